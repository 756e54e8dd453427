/*
 * Reads and stores the rows of one group of the table EINSTELLUNGEN as pairs of key and value.
 * Lesen collects them into a hash; Schreiben looks up the row of each key and changes or adds it.
 * Both open a transaction of their own on the main database and share only the group name.
 */
#include "webexport/tzkps_stammdaten.h"

#include "core/dienste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

namespace qz::webexport {

// Both statements filter by this name, and rows already stored are found only under it.
const QString TZKPS_Stammdaten::Gruppe = QStringLiteral("ZKPS_STAMMDATEN");

QHash<QString, QString> TZKPS_Stammdaten::Lesen()
{
    // Declared before the query, which holds its bare pointer, and so destroyed after it.
    std::unique_ptr<fb::Transaction> t = m_db.Create_IBTransaction();
    data::Query q(&m_db.Hauptdatenbank(), t.get());
    q.sql().setText(QStringLiteral("SELECT KUERZEL, WERT FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE"));
    q.paramByName(QStringLiteral("GRUPPE")).setAsString(Gruppe);
    q.open();
    // A key that stands in two rows keeps the value delivered last.
    QHash<QString, QString> werte;
    for (q.first(); !q.eof(); q.next())
        werte.insert(q.fieldAt(0).asString(), q.fieldAt(1).asString());
    q.close();
    // Nothing was changed, so a rollback is enough to end the transaction.
    if (t->isActive())
        t->rollback();
    return werte;
}

// The search runs in the writing transaction and sees its new rows: a key given twice is inserted
// first and then updated, so the last value stays.
void TZKPS_Stammdaten::Schreiben(const QList<std::pair<QString, QString>> &werte)
{
    std::unique_ptr<fb::Transaction> t = m_db.Create_IBTransaction();
    data::Query suchen(&m_db.Hauptdatenbank(), t.get());
    suchen.sql().setText(QStringLiteral("SELECT ID FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE AND KUERZEL=:KUERZEL"));
    data::Query schluessel(&m_db.Hauptdatenbank(), t.get());
    schluessel.sql().setText(QStringLiteral("SELECT GEN FROM p_EINSTELLUNGEN"));
    data::Query aendern(&m_db.Hauptdatenbank(), t.get());
    aendern.sql().setText(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT=:WERT WHERE ID=:ID"));
    data::Query einfuegen(&m_db.Hauptdatenbank(), t.get());
    einfuegen.sql().setText(
        QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (:ID, :GRUPPE, :KUERZEL, :WERT)"));
    for (const auto &[kuerzel, wert] : werte) {
        // Closed first, so that the next open runs with the new parameters.
        suchen.close();
        suchen.paramByName(QStringLiteral("GRUPPE")).setAsString(Gruppe);
        suchen.paramByName(QStringLiteral("KUERZEL")).setAsString(kuerzel);
        suchen.open();
        if (!suchen.isEmpty()) {
            aendern.paramByName(QStringLiteral("WERT")).setAsString(wert);
            aendern.paramByName(QStringLiteral("ID")).setAsInteger(suchen.fieldAt(0).asInteger());
            aendern.execSQL();
        } else {
            // Reopened for each insert, because every new row needs an ID of its own.
            schluessel.close();
            schluessel.open();
            einfuegen.paramByName(QStringLiteral("ID")).setAsInteger(schluessel.fieldAt(0).asInteger());
            einfuegen.paramByName(QStringLiteral("GRUPPE")).setAsString(Gruppe);
            einfuegen.paramByName(QStringLiteral("KUERZEL")).setAsString(kuerzel);
            einfuegen.paramByName(QStringLiteral("WERT")).setAsString(wert);
            einfuegen.execSQL();
        }
    }
    suchen.close();
    schluessel.close();
    // An exception above skips this line, so either all values are committed or none.
    t->commit();
}

} // namespace qz::webexport
