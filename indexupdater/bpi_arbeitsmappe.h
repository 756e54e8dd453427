#pragma once

// The index workbook of the developer mode: the quarterly building price
// indices as published, read into the three series of the index tables.
//
// From the third sheet on, the sheet "D - QW (2015)" gives the residential
// series and "D - Gebäudetypen QW (2015)" the office and the commercial
// series; other sheets are ignored. Row 3 holds the headings, data rows run
// from row 4 to the last used row: column 1 the quarter ("3/2023"; without
// "/" a whole year), column 2 a date in the quarter (its year is JAHR). The
// residential sheet takes DATUM from the column two to the left of the last
// used column and its bases from the headings of columns 4 to 18 and 20; the
// building-types sheet takes DATUM from column 2, the office values from
// columns 10 and 13 and the commercial ones from 11 and 14, the base years
// from row 2, columns 9 and 12. Values are rounded to two decimals (half to
// even); rows without DATUM are left out.

#include "lookup/fremdquellen.h"
#include "schema/baupreisindex_daten.h"

#include <QString>
#include <QStringList>

namespace qz::indexupdater {

struct BPI_Einlesung {
    schema::Baupreisindexreihen Reihen; // only the series whose sheet was found
    QStringList Blaetter; // the sheets read
};

// Reads the workbook (.xls or .xlsx). Raises lookup::Quellfehler, its text
// naming the file, or the sheet, row and column of a bad cell.
BPI_Einlesung Lese_BPI_Arbeitsmappe(const QString &Datei);

// The newest row of series: "2. Quartal 2023", or the year of a whole-year
// row; empty without rows.
QString Baupreisindex_Stand(const schema::Baupreisindexreihen &Reihen);

} // namespace qz::indexupdater
