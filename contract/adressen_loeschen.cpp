/*
 * Deletes the party rows of the given contracts one contract at a time, so that a locked contract
 * or an abort never undoes earlier deletions. The right is checked before anything is touched, and
 * the counts gathered in the loop feed both the closing message and the result.
 */
#include "contract/adressen_loeschen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::contract {

Adressen_Loeschen_Ergebnis Adressen_Loeschen(qz::Dienste &dm, const QList<int> &Vertrags_IDs,
                                             const std::function<bool(int)> &Weiter)
{
    Adressen_Loeschen_Ergebnis e;
    if (!dm.Anmeldung.Hat_Recht(Benutzerrecht::Vertraege_Loeschen)) {
        MessageDlg(QStringLiteral("Sie haben nicht das Recht, die Adressen von Verträgen zu löschen."),
                   MessageType::Information, DialogButton::Ok);
        return e;
    }
    int erledigt = 0;
    for (const int id : Vertrags_IDs) {
        // Skipped contracts count as done too, so the third contract is always announced with 2.
        // After an abort the closing message still appears with the counts so far.
        if (Weiter && !Weiter(erledigt)) {
            e.Abgebrochen = true;
            break;
        }
        ++erledigt;
        std::unique_ptr<fb::Transaction> t = dm.Datenbank.Create_IBTransaction();
        t->start();
        // a contract that another workstation holds (open or locked by its
        // user) stays as it is
        if (dm.Vertrag.Vertrag_Locked(id)) {
            t->rollback();
            e.Uebersprungen << id;
            continue;
        }
        fb::Statement loeschen(&dm.Datenbank.Hauptdatenbank(), t.get());
        loeschen.setSql(QStringLiteral("DELETE FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID"));
        loeschen.param(QStringLiteral("ID")).setValue(id);
        loeschen.execute();
        const int n = loeschen.rowsAffected();
        t->commit();
        e.Parteien += n;
        // A contract without parties is counted neither as cleared nor as skipped.
        if (n > 0)
            ++e.Vertraege;
    }
    QString text = QStringLiteral("Es wurden %1 Adressen aus %2 Verträgen gelöscht.").arg(e.Parteien).arg(e.Vertraege);
    if (!e.Uebersprungen.isEmpty())
        text += QStringLiteral(" %1 zur Zeit gesperrte Verträge wurden übersprungen.").arg(e.Uebersprungen.size());
    MessageDlg(text, MessageType::Information, DialogButton::Ok);
    return e;
}

} // namespace qz::contract
