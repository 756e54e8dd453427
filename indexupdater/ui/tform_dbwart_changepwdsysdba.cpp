/*
 * Asks for a password in a masked entry that a check box can make readable; the caller may preset
 * the text, runs the dialog and reads the text back when it was accepted.
 */
#include "indexupdater/ui/tform_dbwart_changepwdsysdba.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qz::indexupdater {

TForm_DBWart_ChangePwdSysdba::TForm_DBWart_ChangePwdSysdba(QWidget *parent)
    : QDialog(parent)
    , Edit_Pwd_1(new QLineEdit)
{
    setObjectName(QStringLiteral("Form_DBWart_ChangePwdSysdba"));
    setWindowTitle(QStringLiteral("SYSDBA-Passwort eingeben"));
    Edit_Pwd_1->setObjectName(QStringLiteral("Edit_Pwd_1"));
    Edit_Pwd_1->setEchoMode(QLineEdit::Password);
    auto *cb_Sichtbar = new QCheckBox(QStringLiteral("anzeigen"));
    cb_Sichtbar->setObjectName(QStringLiteral("cb_Sichtbar"));
    // Changes only the display; the text itself is kept when switching.
    connect(cb_Sichtbar, &QCheckBox::toggled, this, [this](bool an) {
        Edit_Pwd_1->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto *knoepfe = new QDialogButtonBox;
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Button_OK"));
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    // The button roles decide the result: OK ends in accept(), Abbrechen in reject(), and the
    // caller tells the two apart by what exec() returns.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *l = new QFormLayout(this);
    l->addRow(QStringLiteral("Passwort: "), Edit_Pwd_1);
    l->addRow(QString(), cb_Sichtbar);
    l->addRow(knoepfe);
}

// Returns the text as typed, blanks included, and also after a rejected dialog, so check the
// result first.
QString TForm_DBWart_ChangePwdSysdba::Passwort() const
{
    return Edit_Pwd_1->text();
}

void TForm_DBWart_ChangePwdSysdba::setPasswort(const QString &text)
{
    Edit_Pwd_1->setText(text);
}

} // namespace qz::indexupdater
