#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

// Dialog base of the small start-up dialogs: the button panel of the
// standard dialog, with the cancel button captioned "Abbrechen" (no
// accelerator). Cancel answers the Escape key.
class TForm_StdDlgXP : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_StdDlgXP(QWidget *owner = nullptr);
};
