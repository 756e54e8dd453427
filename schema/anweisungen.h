#pragma once

// Statements of the schema's data steps in a transaction they are handed:
// the rows a query reads and the rows a changing statement changed, the
// values bound to the statement's parameters in order.

#include <QList>
#include <QString>
#include <QVariant>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::schema {

// The rows of a query, each with its first `spalten` values in column order.
QList<QVariantList> Zeilen_Lesen(fb::Database &db, fb::Transaction &t, const QString &sql, int spalten,
                                 const QVariantList &parameter = {});

// Runs a changing statement; the number of rows it changed.
int Zeilen_Aendern(fb::Database &db, fb::Transaction &t, const QString &sql, const QVariantList &parameter = {});

} // namespace qz::schema
