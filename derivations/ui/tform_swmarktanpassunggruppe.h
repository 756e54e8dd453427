#pragma once

// The group dialog of the derivations: "Ausgabe" (drawn in the chart),
// "Bezeichnung", and colour and symbol of the active and the inactive
// contracts; the section " Funktion " with the curve colour can be hidden.
// OK writes the values into the current row of the grouping and posts it.

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
namespace qz::data {
class DataSet;
}

class TForm_SWMarktanpassunggruppe : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_SWMarktanpassunggruppe(qz::data::DataSet &Gruppe, QWidget *owner = nullptr);

    void Funktion_Ausblenden();

    QCheckBox *CheckBox_Ausgabe;
    QLineEdit *Edit_Bezeichnung;
    // active, passive, curve
    std::array<QComboBox *, 3> Farbe {};
    // active, passive
    std::array<QComboBox *, 2> Symbol {};
    QGroupBox *GroupBox_Funktion;

    void accept() override;
    void reject() override;

private:
    qz::data::DataSet &m_gruppe;
};
