/*
 * Reads and writes single settings rows, with each database access in a short transaction of its
 * own. The public methods pass their work as a lambda to ausfuehren, which opens the transaction
 * and statement, runs the lambda, closes, commits and puts class and routine before an error text.
 * binden supplies the two search values for the statements that look a row up. Nothing is cached,
 * so every call goes to the database.
 */
#include "cadastre/talkisdatabasemanager.h"

#include "core/dienste.h"
#include "core/qzexception.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <functional>

namespace {

const QString kDatenbankKlasse = QStringLiteral("TAlkisDatabaseManager");

// Runs the work on a statement of its own transaction, committed at the
// end; every error comes back as "<class> : <routine> : <message>".
template <class Ergebnis>
Ergebnis ausfuehren(qz::Datenbankdienst &db, const char *routine,
                    const std::function<Ergebnis(qz::fb::Statement &)> &arbeit)
{
    try {
        // The transaction is declared before the statement that uses it, so the statement is
        // destroyed first, also when an error skips close() and commit().
        std::unique_ptr<qz::fb::Transaction> t = db.Create_IBTransaction();
        qz::fb::Statement s(&db.Hauptdatenbank(), t.get());
        if constexpr (std::is_void_v<Ergebnis>) {
            arbeit(s);
            s.close();
            t->commit();
        } else {
            // The result is taken while the statement is still open, since the work reads its row
            // there. A void result cannot be held in a variable, hence the two branches.
            Ergebnis e = arbeit(s);
            s.close();
            t->commit();
            return e;
        }
    } catch (const std::exception &e) {
        throw qz::Exception(
            QStringLiteral("%1 : %2 : %3").arg(kDatenbankKlasse, QString::fromLatin1(routine), qz::Meldung_Von(e)));
    }
}

// Brings both values to upper case to fit the UPPER() on the columns, so "Aktiv" finds a row
// stored as "AKTIV". A value passed on unchanged would miss it. The SQL text has to be set before
// this call.
void binden(qz::fb::Statement &s, const QString &Gruppe, const QString &Kuerzel)
{
    s.param(QStringLiteral("GRUPPE")).setAsString(Gruppe.toUpper());
    s.param(QStringLiteral("KUERZEL")).setAsString(Kuerzel.toUpper());
}

} // namespace

TAlkisDatabaseManager::TAlkisDatabaseManager(qz::Datenbankdienst &Datenbank)
    : m_datenbank(Datenbank)
{ }

bool TAlkisDatabaseManager::einstellungExists(const QString &Gruppe, const QString &Kuerzel)
{
    return ausfuehren<bool>(m_datenbank, "einstellungExists", [&](qz::fb::Statement &s) {
        s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE UPPER(GRUPPE) = :GRUPPE AND UPPER(KUERZEL) = "
                                ":KUERZEL"));
        binden(s, Gruppe, Kuerzel);
        s.execute();
        return !s.eof();
    });
}

// With several matching rows the lowest ID wins. An empty answer can mean no row or an empty WERT;
// einstellungExists tells the two apart.
QString TAlkisDatabaseManager::readEinstellung(const QString &Gruppe, const QString &Kuerzel)
{
    return ausfuehren<QString>(m_datenbank, "readEinstellung", [&](qz::fb::Statement &s) {
        s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE UPPER(GRUPPE) = :GRUPPE AND UPPER(KUERZEL) = "
                                ":KUERZEL ORDER BY ID"));
        binden(s, Gruppe, Kuerzel);
        s.execute();
        return s.eof() ? QString() : s.asString(0);
    });
}

void TAlkisDatabaseManager::writeEinstellung(const QString &Gruppe, const QString &Kuerzel, const QString &Wert)
{
    // This check runs in its own transaction, finished before the write begins. Its errors
    // therefore carry the name einstellungExists, not writeEinstellung.
    const bool vorhanden = einstellungExists(Gruppe, Kuerzel);
    ausfuehren<void>(m_datenbank, "writeEinstellung", [&](qz::fb::Statement &s) {
        if (vorhanden) {
            s.setSql(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = :WERT WHERE UPPER(GRUPPE) = :GRUPPE AND "
                                    "UPPER(KUERZEL) = :KUERZEL"));
            binden(s, Gruppe, Kuerzel);
        } else {
            // The group is stored as given and only the key in upper case, so binden does not fit
            // here. Later lookups still find the row, as they compare UPPER(GRUPPE).
            s.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                                    "(GEN_ID(G_EINSTELLUNGEN, 1), :GRUPPE, :KUERZEL, :WERT)"));
            s.param(QStringLiteral("GRUPPE")).setAsString(Gruppe);
            s.param(QStringLiteral("KUERZEL")).setAsString(Kuerzel.toUpper());
        }
        s.param(QStringLiteral("WERT")).setAsString(Wert);
        s.execute();
    });
}

// Takes out every row that matches group and key, not just the one readEinstellung would return.
void TAlkisDatabaseManager::deleteEinstellung(const QString &Gruppe, const QString &Kuerzel)
{
    ausfuehren<void>(m_datenbank, "deleteEinstellung", [&](qz::fb::Statement &s) {
        s.setSql(
            QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE UPPER(GRUPPE) = :GRUPPE AND UPPER(KUERZEL) = :KUERZEL"));
        binden(s, Gruppe, Kuerzel);
        s.execute();
    });
}
