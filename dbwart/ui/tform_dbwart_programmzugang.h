#pragma once

#include "dbwart/ui/tform_stddlg.h"

class QLineEdit;

namespace qz::dbwart {

// "Programmzugang": asks for the tool's access password at the start.
class TForm_DBWart_Programmzugang : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_DBWart_Programmzugang(QWidget *parent = nullptr);

    QLineEdit *Edit_Pwd_1;
};

} // namespace qz::dbwart
