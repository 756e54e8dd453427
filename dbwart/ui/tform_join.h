#pragma once

// "Join-Bedingung": the joins a capture field needs, shown without
// changing the rule.

#include "dbwart/ui/tform_stddlg.h"

class QPlainTextEdit;

namespace qz::dbwart {

class TForm_Join : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Join(QWidget *owner = nullptr);
    QPlainTextEdit *Memo1;
};

} // namespace qz::dbwart
