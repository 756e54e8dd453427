/*
 * Turns the inherited single-field password entry into a dialog that asks for the old SYSDBA
 * password, the new one twice and whether to keep it. The constructor looks up the inherited field
 * by its object name and builds the further rows around it in the same form layout. accept() then
 * lets OK through only when its checks pass. Neither the server nor the registry is touched here,
 * so the caller reads the entries and Speichern() once the dialog has closed.
 */
#include "dbwart/ui/tform_dbwart_changepwdsysdba.h"

#include "dbwart/ui/passwortfelder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace qz::dbwart {

TForm_DBWart_ChangePwdSysdba::TForm_DBWart_ChangePwdSysdba(QWidget *parent)
    : qz::indexupdater::TForm_DBWart_ChangePwdSysdba(parent)
    , edtPWDOld(Passwortfeld("edtPWDOld"))
    , Edit_Pwd_1(findChild<QLineEdit *>(QStringLiteral("Edit_Pwd_1")))
    , Edit_Pwd_2(Passwortfeld("Edit_Pwd_2"))
    , cb_SYSDBA(new QCheckBox(QStringLiteral("neues Passwort verschlüsselt auf lokalem Rechner ablegen")))
{
    setWindowTitle(QStringLiteral("Passwort für SYSDBA ändern"));
    auto *l = qobject_cast<QFormLayout *>(layout());
    // the entry's own show box would show only one of the two new fields
    if (auto *sichtbar = findChild<QCheckBox *>(QStringLiteral("cb_Sichtbar")))
        sichtbar->hide();
    // The inherited field was not made by Passwortfeld() like the other two, so it gets the marker
    // here and accept() can put all three through the same Unveraendert() test.
    setPasswort(kNochange);
    if (auto *beschriftung = qobject_cast<QLabel *>(l->labelForField(Edit_Pwd_1)))
        beschriftung->setText(QStringLiteral("neues Passwort"));
    cb_SYSDBA->setObjectName(QStringLiteral("cb_SYSDBA"));
    cb_SYSDBA->setToolTip(QStringLiteral("speichert das neue Passwort verschlüsselt in der Registry des aktiven "
                                         "Benutzers ab"));
    // The rows below the new password go in first, while its row number still holds; the two
    // inserts at row 0 shift everything down. Had the field been in row 0, the hint would end in
    // row 0, the old password in 1, the new one in 2, its repetition in 3 and the check box in 4.
    int zeile = 0;
    QFormLayout::ItemRole rolle;
    l->getWidgetPosition(Edit_Pwd_1, &zeile, &rolle);
    l->insertRow(zeile + 1, QStringLiteral("neues Passwort (Wiederholung)"), Edit_Pwd_2);
    l->insertRow(zeile + 2, QString(), cb_SYSDBA);
    l->insertRow(0, QStringLiteral("altes Passwort"), edtPWDOld);
    l->insertRow(0, Hinweis(QStringLiteral("Bitte vergessen Sie das neue Passwort nicht.\n"
                                           "Administrative Zugriffe auf den Datenbankserver sind in Zukunft nur \n"
                                           "noch über das neue Passwort möglich.")));
    // The inherited field is older than the others and would otherwise come first in the tab
    // chain. The order is set after the rows are inserted, because setTabOrder() needs both
    // widgets in the same window.
    setTabOrder(edtPWDOld, Edit_Pwd_1);
    setTabOrder(Edit_Pwd_1, Edit_Pwd_2);
    setTabOrder(Edit_Pwd_2, cb_SYSDBA);
    edtPWDOld->setFocus();
}

bool TForm_DBWart_ChangePwdSysdba::Speichern() const
{
    return cb_SYSDBA->isChecked();
}

void TForm_DBWart_ChangePwdSysdba::accept()
{
    // the old password is not compared: the tool is connected as SYSDBA
    if (Unveraendert(edtPWDOld))
        return Zurueck_Zum_Feld(edtPWDOld, QStringLiteral("Sie haben das alte Passwort nicht eingegeben."));
    if (Unveraendert(Edit_Pwd_1))
        return Zurueck_Zum_Feld(Edit_Pwd_1, kNeuesFehlt);
    if (Unveraendert(Edit_Pwd_2))
        return Zurueck_Zum_Feld(Edit_Pwd_2,
                                QStringLiteral("Sie haben die Wiederholung des neuen Passwortes nicht eingegeben."));
    if (Edit_Pwd_1->text() != Edit_Pwd_2->text())
        return Zurueck_Zum_Feld(Edit_Pwd_1, kWiederholungFalsch);
    // Two emptied fields compare equal and get past the check above, so the empty password is
    // turned away here.
    if (Edit_Pwd_1->text().isEmpty())
        return Zurueck_Zum_Feld(Edit_Pwd_1, kNeuesFehlt);
    QDialog::accept();
}

} // namespace qz::dbwart
