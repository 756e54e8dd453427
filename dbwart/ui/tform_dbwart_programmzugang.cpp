/*
 * Builds a dialog with a single masked password field in the content area of the standard dialog;
 * comparing the entry is left to the code that opens it and reads the public Edit_Pwd_1.
 */
#include "dbwart/ui/tform_dbwart_programmzugang.h"

#include <QFormLayout>
#include <QLineEdit>

namespace qz::dbwart {

TForm_DBWart_Programmzugang::TForm_DBWart_Programmzugang(QWidget *parent)
    : TForm_StdDlg(parent)
    , Edit_Pwd_1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Form_DBWart_Programmzugang"));
    setWindowTitle(QStringLiteral("Programmzugang"));
    Edit_Pwd_1->setObjectName(QStringLiteral("Edit_Pwd_1"));
    Edit_Pwd_1->setEchoMode(QLineEdit::Password);
    Edit_Pwd_1->setMinimumWidth(200);
    auto *zeile = new QFormLayout;
    zeile->addRow(QStringLiteral("Passwort"), Edit_Pwd_1);
    Inhalt->addLayout(zeile);
    Edit_Pwd_1->setFocus();
}

} // namespace qz::dbwart
