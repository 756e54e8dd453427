#include "schema/indexstatistik.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>

namespace qz::schema {

QStringList Indexstatistik_Neu_Berechnen(fb::Database &db, const QStringList &tabellen)
{
    QStringList indizes;
    {
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        fb::Statement s(&db, &t);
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
    for (const QString &index : std::as_const(indizes))
        if (bezeichner.match(index).hasMatch()) {
            db.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(index));
            berechnet << index;
        }
    return berechnet;
}

} // namespace qz::schema
