/*
 * Edits one user row in place: showEvent puts the current row of the shared dataset into editing
 * and loads the name, accept checks the entries and posts the name and the password hash, and done
 * cancels whatever is still being edited. QDialog::accept itself ends in done, so the row has to
 * be posted before the base call, or done would discard the changes.
 */
#include "dbwart/ui/tform_dbwart_user_password.h"

#include "core/benutzerpasswort.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/fehlertext.h"
#include "dbwart/ui/passwortfelder.h"
#include "dbwart/ui/tform_std.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace qz::dbwart {

namespace {
const QString kName = QStringLiteral("NAME");
const QString kPasswort = QStringLiteral("PASSWORT");
} // namespace

TForm_DBWart_User_Password::TForm_DBWart_User_Password(data::DataSet &benutzer, QWidget *parent)
    : QDialog(parent)
    , Edit_Name(new QLineEdit)
    , Edit_Pwd_1(Passwortfeld("Edit_Pwd_1"))
    , Edit_Pwd_2(Passwortfeld("Edit_Pwd_2"))
    , m_benutzer(benutzer)
{
    setObjectName(QStringLiteral("Form_DBWart_User_Password"));
    setWindowTitle(QStringLiteral("Benutzer / Passwort"));
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    Edit_Name->setMaxLength(50);
    auto *knoepfe = Knopfleiste(this);
    auto *l = new QFormLayout(this);
    l->addRow(QStringLiteral("Benutzername"), Edit_Name);
    l->addRow(QStringLiteral("Passwort"), Edit_Pwd_1);
    l->addRow(QStringLiteral("Passwort (Wiederholung)"), Edit_Pwd_2);
    l->addRow(knoepfe);
}

void TForm_DBWart_User_Password::showEvent(QShowEvent *e)
{
    Edit_DataSet(m_benutzer);
    Edit_Name->setText(m_benutzer.fieldByName(kName).asString());
    Edit_Name->setFocus();
    QDialog::showEvent(e);
}

// When Enter_Weiter returns true the key stops here; passed on to QDialog, Enter would press the
// default button.
void TForm_DBWart_User_Password::keyPressEvent(QKeyEvent *e)
{
    if (!Enter_Weiter(this, e))
        QDialog::keyPressEvent(e);
}

void TForm_DBWart_User_Password::accept()
{
    const QString name = Edit_Name->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Bitte geben Sie einen Benutzernamen ein."));
        Edit_Name->setFocus();
        return;
    }
    // An empty stored hash marks a row without a password, whether it was just added or not; such
    // a row is refused while the password field is untouched.
    const bool neu = m_benutzer.fieldByName(kPasswort).asString().isEmpty();
    if (Unveraendert(Edit_Pwd_1) && neu)
        return Zurueck_Zum_Feld(Edit_Pwd_1, kNeuesFehlt);
    // The repetition is compared before the test for empty: "abc" against an empty repetition
    // reports a mismatch, while two emptied fields match and are then reported as a missing
    // password.
    if (!Unveraendert(Edit_Pwd_1)) {
        if (Edit_Pwd_1->text() != Edit_Pwd_2->text())
            return Zurueck_Zum_Feld(Edit_Pwd_1, kWiederholungFalsch);
        if (Edit_Pwd_1->text().isEmpty())
            return Zurueck_Zum_Feld(Edit_Pwd_1, kNeuesFehlt);
    }
    try {
        Edit_DataSet(m_benutzer);
        m_benutzer.fieldByName(kName).setAsString(name);
        if (!Unveraendert(Edit_Pwd_1))
            m_benutzer.fieldByName(kPasswort).setAsString(Benutzerpasswort::Hash(Edit_Pwd_1->text()));
        Post_DataSet(m_benutzer);
    } catch (const std::exception &e) {
        // the entries stay for another try
        ShowMessage(QStringLiteral("Der Benutzer kann nicht gespeichert werden:\n") + Fehlertext(e));
        return;
    }
    QDialog::accept();
}

void TForm_DBWart_User_Password::done(int ergebnis)
{
    // After a successful post the row is no longer in editing, so this takes effect when the
    // dialog is left without one.
    if (m_benutzer.isEditing())
        m_benutzer.cancel();
    QDialog::done(ergebnis);
}

} // namespace qz::dbwart
