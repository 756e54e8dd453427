/*
 * Copies the table catalogue from the database into a list, within a transaction of its own that
 * is committed once the last row is read. The overload for the data module hands its
 * IBDatabase_Quendra to the one that does the reading, so both fill the entries alike.
 */
#include "core/feldauswahltabellen.h"
#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

namespace qz {

Feldauswahl_Tabellen Feldauswahl_Tabellen_Laden(fb::Database &db)
{
    Feldauswahl_Tabellen tabellen;
    fb::Transaction tr(&db);
    tr.setOptions(fb::TransactionOptions::lists());
    fb::Statement q(&db, &tr);
    // The order by ID becomes the list order, which later decides the sequence of sibling tables
    // in the joins and the sort items.
    q.setSql(QStringLiteral(
        "SELECT  EIGENE_ID, ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG,  ORDER_ANWEISUNG, PFLICHTTABELLE, "
        "TABELLE, TABELLE_AS, TABLE_PREFIX, RELATION, WHERE_ANWEISUNG FROM N_FELDAUSWAHL_TABELLEN ORDER BY ID"));
    for (q.execute(); !q.eof(); q.next()) {
        auto text = [&](const char *n) { return q.value(QString::fromLatin1(n)).toString(); };
        auto zahl = [&](const char *n) { return q.value(QString::fromLatin1(n)).toInt(); };
        // The auswahl mark keeps its default false, so at first only mandatory tables count as
        // needed.
        Feldauswahl_Tabelle t;
        t.id = zahl("ID");
        t.eltern = zahl("ID_N_FELDAUSWAHL_TABELLEN");
        t.tabelle = text("TABELLE");
        t.tabelleAs = text("TABELLE_AS");
        t.prefix = text("TABLE_PREFIX");
        t.join = text("JOIN_ANWEISUNG");
        t.order = text("ORDER_ANWEISUNG");
        t.where = text("WHERE_ANWEISUNG");
        t.eigeneId = zahl("EIGENE_ID") != 0;
        t.pflicht = zahl("PFLICHTTABELLE") != 0;
        t.relation = zahl("RELATION") != 0;
        tabellen.push_back(t);
    }
    q.close();
    tr.commit();
    return tabellen;
}

Feldauswahl_Tabellen Feldauswahl_Tabellen_Laden(TDM_Datenbanken &dm)
{
    return Feldauswahl_Tabellen_Laden(*dm.IBDatabase_Quendra);
}

} // namespace qz
