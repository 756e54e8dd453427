#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QPlainTextEdit;

// The hint "Hinweis" about a remaining useful life below 0: a yellow
// read-only text and only the OK button.
class TForm_AWM_Hinweis : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_AWM_Hinweis(QWidget *owner = nullptr);
    QPlainTextEdit *Memo1;
};
