#pragma once

// Small statement helpers of the profile stores: one statement with named
// parameters in a given transaction, and the values of its current row.

#include <QString>
#include <QVariantMap>

#include <memory>

namespace qz::fb {
class Database;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::search {

// Prepared, bound and executed; the caller reads and frees it.
std::unique_ptr<fb::Statement> Profil_Anweisung(fb::Database *db, fb::Transaction &t, const QString &sql,
                                                const QVariantMap &parameter = {});
// A column of the current row; null gives the empty text or the substitute.
QString Profil_Text(const fb::Statement &s, const char *spalte);
int Profil_Zahl(const fb::Statement &s, const char *spalte, int ersatz = 0);

} // namespace qz::search
