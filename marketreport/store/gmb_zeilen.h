#pragma once

// One statement of the market report's modules in a given transaction:
// named parameters bound, the rows read as column name (upper case) ->
// value. Statements without result give no rows.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace qz::fb {
class Database;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::gmb {

QList<QVariantMap> Zeilen_Lesen(fb::Database &Datenbank, fb::Transaction &Transaktion, const QString &Sql,
                                const QVariantMap &Parameter = {});
// The row an open statement stands on, in the same form.
QVariantMap Zeile_Lesen(const fb::Statement &Anweisung);

} // namespace qz::gmb
