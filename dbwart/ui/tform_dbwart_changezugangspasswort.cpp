/*
 * Asks for the tool's access password twice and, on OK, hands it to the settings and has them
 * written, so the caller has nothing left to save. The first-start switch picks the title and the
 * hint, begins with blank fields and makes accept() insist on an entry. The settings are held by
 * reference and must outlive the dialog.
 */
#include "dbwart/ui/tform_dbwart_changezugangspasswort.h"

#include "core/dialogs.h"
#include "dbwart/tdbwart_ini.h"
#include "dbwart/ui/passwortfelder.h"
#include "dbwart/ui/tform_std.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace qz::dbwart {

TForm_DBWart_ChangeZugangspasswort::TForm_DBWart_ChangeZugangspasswort(TDBWart_Ini &einstellungen, QWidget *parent,
                                                                       bool ersterStart)
    : QDialog(parent)
    , Edit_Pwd_1(Passwortfeld("Edit_Pwd_1"))
    , Edit_Pwd_2(Passwortfeld("Edit_Pwd_2"))
    , m_einstellungen(einstellungen)
    , m_ersterStart(ersterStart)
{
    setObjectName(QStringLiteral("Form_DBWart_ChangeZugangspasswort"));
    setWindowTitle(ersterStart ? QStringLiteral("Zugangspasswort festlegen")
                               : QStringLiteral("Zugangspasswort ändern"));
    const QString hinweis =
        ersterStart ? QStringLiteral("Für DBWart ist auf diesem Rechner noch kein Zugangspasswort festgelegt.\n"
                                     "Bitte legen Sie es jetzt fest; es wird bei jedem Start abgefragt.")
                    : QStringLiteral("Das geänderte Zugangspasswort gilt nur für diesen Rechner/Benutzer.\n"
                                     "Es wird in der lokalen Registry abgelegt (nur als Prüfwert, nicht im Klartext).");
    auto *knoepfe = Knopfleiste(this);
    auto *l = new QFormLayout(this);
    l->addRow(Hinweis(hinweis));
    l->addRow(QStringLiteral("Passwort"), Edit_Pwd_1);
    l->addRow(QStringLiteral("Passwort (Wiederholung)"), Edit_Pwd_2);
    l->addRow(knoepfe);
    if (ersterStart) {
        Edit_Pwd_1->clear();
        Edit_Pwd_2->clear();
    }
    Edit_Pwd_1->setFocus();
}

// Enter_Weiter() gets each key first; only what it does not take reaches QDialog, whose own
// handling would press the default button on Enter.
void TForm_DBWart_ChangeZugangspasswort::keyPressEvent(QKeyEvent *e)
{
    if (!Enter_Weiter(this, e))
        QDialog::keyPressEvent(e);
}

void TForm_DBWart_ChangeZugangspasswort::accept()
{
    // This check has to stand before the next one: an untouched field closes the dialog with OK
    // there, and at the first start the tool would then be left without an access password.
    if (m_ersterStart && (Edit_Pwd_1->text().isEmpty() || Unveraendert(Edit_Pwd_1)))
        return Zurueck_Zum_Feld(Edit_Pwd_1, kNeuesFehlt);
    if (Unveraendert(Edit_Pwd_1))
        return QDialog::accept();
    if (Edit_Pwd_1->text() != Edit_Pwd_2->text())
        return Zurueck_Zum_Feld(Edit_Pwd_1, kWiederholungFalsch);
    // The first call changes only the settings object, the second stores it; both run before the
    // message, so the user is told of the new password after it has been written.
    m_einstellungen.Zugangspasswort_Setzen(Edit_Pwd_1->text());
    m_einstellungen.Schreibe_Registry();
    ShowMessage(m_ersterStart ? kPasswortFestgelegt : kPasswortGeaendert);
    QDialog::accept();
}

} // namespace qz::dbwart
