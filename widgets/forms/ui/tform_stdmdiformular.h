#pragma once

#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_std.h"

class QFrame;
class QVBoxLayout;

// Base of the MDI list windows: the bottom panel Panel_X with help and
// close buttons; closing frees the window. Descendants put their controls
// above the panel (Hauptlayout, before Panel_X).
class TForm_StdMDIFormular : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StdMDIFormular(QWidget *owner = nullptr);

    QFrame *Panel_X;
    TQZBitBtn *BitBtn_Std_Help;
    TQZBitBtn *BitBtn2;

    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    QVBoxLayout *Hauptlayout;
};
