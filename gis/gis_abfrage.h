#pragma once

// A read of the GIS links on the main database: the rows of a statement
// whose "?" placeholders are bound to the values in order, each row by
// column name (upper case), in a read-only transaction of its own. Without
// a database no rows.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qz {
class Datenbankdienst;
}

namespace qz::gis {

QList<QVariantMap> Abfrage(qz::Datenbankdienst *datenbank, const QString &sql, const QVariantList &werte);
// The first column of every row as trimmed text.
QStringList Erste_Spalte(qz::Datenbankdienst *datenbank, const QString &sql, const QVariantList &werte);

} // namespace qz::gis
