/*
 * Runs one SQL statement with parameters bound by name and collects its rows through Zeile_Lesen;
 * it neither commits nor rolls back, which stays with the owner of the transaction.
 */
#include "marketreport/store/gmb_zeilen.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::gmb {

QList<QVariantMap> Zeilen_Lesen(fb::Database &Datenbank, fb::Transaction &Transaktion, const QString &Sql,
                                const QVariantMap &Parameter)
{
    fb::Statement s(&Datenbank, &Transaktion);
    s.setSql(Sql);
    for (auto it = Parameter.cbegin(); it != Parameter.cend(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    QList<QVariantMap> r;
    if (s.isOpen())
        for (; !s.eof(); s.next())
            r << Zeile_Lesen(s);
    s.close();
    return r;
}

QVariantMap Zeile_Lesen(const fb::Statement &Anweisung)
{
    QVariantMap z;
    // Columns whose names differ only in case share one key, and the later one wins.
    for (int i = 0; i < Anweisung.columnCount(); ++i)
        z.insert(Anweisung.column(i).name.toUpper(), Anweisung.value(i));
    return z;
}

} // namespace qz::gmb
