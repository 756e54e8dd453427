/*
 * Recomputes index selectivity and, where that fails after a bulk load, leaves a note to do it
 * later. Indexstatistik_Nach_Massenladen tries at once and on fb::Error writes a row into
 * EINSTELLUNGEN; Indexstatistik_Nachholen looks for that row, repeats the work and deletes it. The
 * row is the only state the two share, and being in the database it outlasts the program run.
 */
#include "schema/indexstatistik.h"

#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/beispielbestand.h"

#include <QRegularExpression>

namespace qz::schema {

QStringList Indexstatistik_Neu_Berechnen(fb::Database &db, const QStringList &tabellen)
{
    QStringList indizes;
    {
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        fb::Statement s(&db, &t);
        // The catalogue may pad names with blanks, which would defeat both the table comparison
        // and the name pattern, hence TRIM; a NULL system flag counts as a user index.
        s.setSql(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$RELATION_NAME, RDB$INDEX_NAME"));
        for (s.execute(); !s.eof(); s.next())
            if (tabellen.isEmpty() || tabellen.contains(s.asString(1)))
                indizes << s.asString(0);
        s.close();
        t.commit();
    }
    // dialect 1 knows no quoted names: a name that is no plain identifier
    // (none of the schema's) is left alone
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QStringList berechnet;
    // Names the engine gives to constraint indexes, such as RDB$PRIMARY1, pass too, since the
    // pattern admits $ after the first letter.
    for (const QString &index : std::as_const(indizes))
        if (bezeichner.match(index).hasMatch()) {
            db.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(index));
            berechnet << index;
        }
    return berechnet;
}

namespace {

const QString kMarkeWhere = QStringLiteral("WHERE GRUPPE = 'DATENBANK' AND KUERZEL = 'INDEXSTATISTIK'");

// Sets (or with an empty text clears) the mark, in a transaction of its own.
void markieren(fb::Database &db, const QString &wert)
{
    fb::Transaction t(&db);
    t.start();
    fb::Statement s(&db, &t);
    if (wert.isEmpty()) {
        s.setSql(QStringLiteral("DELETE FROM EINSTELLUNGEN ") + kMarkeWhere);
        s.execute();
    } else {
        // Updating first and inserting only when no row was hit keeps a repeated mark to one row.
        s.setSql(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = :WERT ") + kMarkeWhere);
        s.param(QStringLiteral("WERT")).setValue(wert);
        s.execute();
        if (s.rowsAffected() == 0) {
            s.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES "
                                    "('DATENBANK', GEN_ID(G_EINSTELLUNGEN, 1), 'INDEXSTATISTIK', :WERT)"));
            s.param(QStringLiteral("WERT")).setValue(wert);
            s.execute();
        }
    }
    t.commit();
}

// The row's presence alone is the mark; WERT is not read.
bool markiert(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT 1 FROM EINSTELLUNGEN ") + kMarkeWhere);
    s.execute();
    const bool da = !s.eof();
    s.close();
    t.commit();
    return da;
}

} // namespace

bool Indexstatistik_Nach_Massenladen(fb::Database &db, QString *fehler)
{
    try {
        Indexstatistik_Neu_Berechnen(db, Beispieltabellen());
        return true;
    } catch (const fb::Error &e) {
        if (fehler)
            *fehler = e.germanMessage();
    }
    // Stands outside the try, so an error while marking reaches the caller as an exception.
    markieren(db, QStringLiteral("veraltet"));
    return false;
}

QStringList Indexstatistik_Nachholen(fb::Database &db)
{
    if (!markiert(db))
        return {};
    const QStringList berechnet = Indexstatistik_Neu_Berechnen(db, Beispieltabellen());
    // Cleared last: if recomputing throws, the mark stays and the next call starts over with all
    // the tables.
    markieren(db, QString());
    return berechnet;
}

} // namespace qz::schema
