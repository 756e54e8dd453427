#pragma once

// Excel workbooks read without Excel: .xls through libfreexl, .xlsx as a ZIP
// of XML parts through minizip.

#include "lookup/fremdquellen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qz::lookup {

// The names of the sheets in tab order. Raises Quellfehler.
QStringList Arbeitsmappe_Blaetter(const QString &Datei);

// Every row of a sheet (found regardless of letter case) from the first on,
// each cell at its column (an empty cell: an invalid QVariant; rows without
// cells stay in place, empty). Numbers come as int or double, texts as
// QString;
// date cells of .xls as "yyyy-mm-dd" text, of .xlsx as their serial number.
// Raises Quellfehler.
QList<QVariantList> Arbeitsmappe_Blatt(const QString &Datei, const QString &Blatt);

} // namespace qz::lookup
