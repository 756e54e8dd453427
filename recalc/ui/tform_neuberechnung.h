#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QCheckBox;
class QLabel;
namespace qz::fb {
class Database;
}

// "Vertrag neu berechnen": the options of a recalculation, four check boxes
// preset from the settings group "NEUBERECHNUNG" when the dialog shows. The
// run shows it before a recalculation unless the administration tool made
// the settings binding ("ASSISTENT_AKTIV").
class TForm_Neuberechnung : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Datenbank: the main database whose settings preset the boxes.
    explicit TForm_Neuberechnung(qz::fb::Database *Datenbank, QWidget *owner = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QCheckBox *CB_GND;
    QCheckBox *CB_NHK;
    QCheckBox *CB_BWK;
    QCheckBox *CB_FBJ;
    QLabel *Label3;

    void FormShow() override;

private:
    qz::fb::Database *m_datenbank;
};
