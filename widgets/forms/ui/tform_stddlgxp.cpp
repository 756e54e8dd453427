#include "widgets/forms/ui/tform_stddlgxp.h"

TForm_StdDlgXP::TForm_StdDlgXP(QWidget *owner)
    : TForm_StdDlg(owner)
{
    Button_Cancel->setText(QStringLiteral("Abbrechen"));
}
