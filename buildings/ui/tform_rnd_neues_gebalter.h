#pragma once

#include "buildings/kernsanierung_assistent.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDM_Gebaeude;
namespace qz {
struct Dienste;
}

// The assistant "Assistent zur Bestimmung des "vorläufigen fiktiven"
// Baujahres nach Kernsanierung" over qz::buildings::Kernsanierung_Assistent:
// the preserved parts with their shares, the total, the fictitious age and
// the new year of construction.
class TForm_RND_neues_Gebalter : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_RND_neues_Gebalter(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste, QWidget *owner = nullptr);

    std::array<QCheckBox *, 4> CB; // foundations, ceilings, walls, further part
    std::array<QLineEdit *, 4> Anteil;
    QComboBox *Gebaeudeteil;
    QLineEdit *Gesamtanteil;
    QLineEdit *QZ_EditJahr_Kernsan;
    QLineEdit *edtGND;
    QLineEdit *QZ_Edit1; // the fictitious age
    QLineEdit *Neues_Baujahr;
    QLabel *Label_Ueberschrift;
    QToolButton *BitBtn13;
    qz::buildings::Kernsanierung_Assistent &Logik() { return m_logik; }

    void FormShow() override;
    void done(int r) override;

private:
    void Anzeigen();
    TDM_Gebaeude &m_geb;
    qz::buildings::Kernsanierung_Assistent m_logik;
    bool m_zeigt = false;
};
