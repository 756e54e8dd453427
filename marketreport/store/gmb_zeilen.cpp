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
        for (; !s.eof(); s.next()) {
            QVariantMap z;
            for (int i = 0; i < s.columnCount(); ++i)
                z.insert(s.column(i).name.toUpper(), s.value(i));
            r << z;
        }
    s.close();
    return r;
}

} // namespace qz::gmb
