#pragma once

// "eSTATISTIK.core": the delivery rows of the statistics messages, opened
// by the main window (no row) and by the exports on the row they have just
// written. The close button commits what was done.

#include "officialstats/ui/tframe_coresenden.h"
#include "widgets/forms/ui/tform_stddlg.h"

class TForm_Core : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Core(QWidget *owner, qz::Datenbankdienst &datenbank, int id, TCoreSenden::Umgebung umgebung);

    TFrame_CoreSenden *Frame_CoreSenden;

    void Button_CancelClick();

protected:
    void done(int r) override;
};
