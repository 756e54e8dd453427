#pragma once

// The turnover blocks of the report to the BBR, in the order of the report:
// building land (object type 1 by building use, developing land 3),
// built-up plots (2 by building use) and flats (5, then their first sales
// with the sub-market table). The Word report and the text file read the
// same blocks.

#include "officialstats/tdm_statistiken.h"

#include <QList>
#include <QString>

struct BBR_Block {
    QString Titel;
    int Art = 0; // object type
    bool Boden = false; // with the land table (UNBEBAURLAND)
    QList<int> Bauweisen; // building-use IDs (none: no line)
    int Teilmarkt = 0; // 0: without the condominium table
};

const QList<BBR_Block> &BBR_Bloecke();

// Prepares the block's query (the year's turnover query, its building-use
// line, the condominium table with the sub-market) and reads its row.
Statistikumsatz BBR_Umsatz(TDM_Statistiken &st, const BBR_Block &block, int jahr, bool bedingt, int kennung);

// The mean prices per m² of living area of the year's flats: all rows with
// a relative price, and those of sub-market 1 (first sales).
struct BBR_Wohnflaechenpreise {
    double Summe = 0, Summe_Erstverkauf = 0;
    int Anzahl = 0, Anzahl_Erstverkauf = 0;
};
BBR_Wohnflaechenpreise BBR_Wohnflaechenpreise_Lesen(TDM_Statistiken &st, int jahr, bool bedingt, int kennung);
