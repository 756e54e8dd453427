/*
 * Deletes a derivation group once the user has agreed, by one of two paths. A subgroup goes
 * through the open dataset and the caller's transaction, which is left uncommitted here. The main
 * group takes its subgroups with it: the grouping is closed by callback, and Ableitung_Loeschen
 * then works in a transaction of its own that commits or rolls back as a whole.
 */
#include "derivations/gruppenloeschung.h"

#include "core/dialogs.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::derivations {

namespace {

bool glFragen(const QString &text)
{
    MessageRequest r;
    r.text = text;
    r.type = MessageType::Confirmation;
    r.buttons = DialogButton::Yes | DialogButton::No;
    r.caption = QStringLiteral("Bestätigung");
    // No is preselected, so a hasty Enter deletes nothing.
    r.defaultButton = DialogButton::No;
    return Dialogs::current().message(r) == ModalResult::Yes;
}

} // namespace

Gruppenloeschung Ableitungsgruppe_Loeschen(fb::Database *Datenbank, data::Query &Gruppen, fb::Transaction &Transaktion,
                                           bool Hauptgruppe, const std::function<void()> &Schliessen,
                                           const std::function<void()> &Vorher)
{
    if (!Gruppen.isActive() || Gruppen.isEmpty())
        return Gruppenloeschung::Nichts;
    if (Hauptgruppe) {
        if (!glFragen(QStringLiteral("Sie haben zur Zeit die Obergruppe ausgewählt. Wenn Sie diese Gruppe löschen, "
                                     "werden auch alle anderen Gruppen gelöscht. Sind Sie sicher, dass Sie die "
                                     "Gruppe löschen wollen?")))
            return Gruppenloeschung::Nichts;
        // Read before Schliessen closes the dataset that holds it.
        const int id = Gruppen.fieldByName(QStringLiteral("ID")).asInteger();
        if (Vorher)
            Vorher();
        if (Schliessen)
            Schliessen();
        Ableitung_Loeschen(Datenbank, id);
        return Gruppenloeschung::Ableitung;
    }
    if (!glFragen(QStringLiteral("Sind Sie sicher, dass Sie die Gruppe löschen wollen?")))
        return Gruppenloeschung::Nichts;
    // An open edit is dropped, since the row is about to go.
    if (Gruppen.isEditing())
        Gruppen.cancel();
    // Fetched while the row still exists; after deleteRecord the field no longer belongs to this
    // group.
    const QVariant protokoll = Gruppen.fieldByName(QStringLiteral("BERECHNUNGSPROTOKOLL")).value();
    Gruppen.deleteRecord();
    // the group's protocol goes with it (hits and criteria by cascade)
    if (protokoll.isValid() && !protokoll.isNull()) {
        fb::Statement s(Datenbank, &Transaktion);
        s.setSql(QStringLiteral("DELETE FROM MEMOFELDER WHERE ID=:ID"));
        s.param(QStringLiteral("ID")).setValue(protokoll);
        s.execute();
    }
    return Gruppenloeschung::Untergruppe;
}

void Ableitung_Loeschen(fb::Database *Datenbank, int ID)
{
    fb::Transaction t(Datenbank, fb::TransactionOptions::editing());
    t.start();
    try {
        // The order matters: the protocols are found through SUCHPROFILE and must go while its
        // rows exist, then the subgroups, then the main row they refer to.
        for (const char *sql :
             {"DELETE FROM MEMOFELDER WHERE ID IN (SELECT BERECHNUNGSPROTOKOLL FROM SUCHPROFILE WHERE ID=:ID OR "
              "ID_SUCHPROFILE=:ID)",
              "DELETE FROM SUCHPROFILE WHERE ID_SUCHPROFILE=:ID", "DELETE FROM SUCHPROFILE WHERE ID=:ID"}) {
            fb::Statement s(Datenbank, &t);
            s.setSql(QString::fromLatin1(sql));
            s.param(QStringLiteral("ID")).setValue(ID);
            s.execute();
        }
        t.commit();
    } catch (...) {
        t.rollback();
        throw;
    }
}

} // namespace qz::derivations
