#pragma once

// The report to the BBR ("Mitteilung_BBR.rtf"): sales, money and area
// turnover of one calendar year for building land, built-up plots and
// flats, by building use, with the mean price per m² of living area of
// flats.

#include "documents/tauschobjekt.h"

#include <QString>

class TDM_Datenbanken;
class TDM_Statistiken;

namespace qz::documents {

class TTexterzeugung;

class Bericht_BBR
{
public:
    struct Kriterien {
        QString Berichtsjahr;
        QString Berichtsraum, Ansprechpartner, Telefon;
        bool Geeignet_Ja_Bedingt = false;
    };

    // The 73 slots in their order; the year must be a whole number.
    // `gezaehlt` takes the sum of the blocks' counts (0: the year has no
    // sale).
    static Tauschliste Paare(TDM_Statistiken &st, const Kriterien &k, int jahr, int kennung, const Tauschliste &auswahl,
                             const Tauschliste &standard, int *gezaehlt = nullptr);
    // The report: the path written, empty when none (an invalid year is
    // reported, so is a year without sales).
    static QString Erzeuge_RTF_Dokument_BBR(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                            const QString &dialogpfad);
};

} // namespace qz::documents
