#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QCheckBox;
class TDM_Datenbanken;
class Vertragsauswahlraster;

// "Verträge Auswählen" before the deletion of several contracts; OK asks
// whether the ticked contracts are to be deleted for good (unless the
// caller asks itself, naming their number).
class TForm_Vertraege_Auswaehlen_Loeschen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Vertraege_Auswaehlen_Loeschen(TDM_Datenbanken &dm, QWidget *owner = nullptr);

    Vertragsauswahlraster *Raster;
    QCheckBox *CBFotoExport;
    // Whether OK asks the confirmation.
    bool Bestaetigen = true;

    void FormShow() override;
    void Button_OKClick();
};
