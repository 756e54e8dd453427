#pragma once

// The columns of the IRIS.NRW sheets as one table per kind: the header, the
// number format (German notation) and the value rule of every column.
// Columns 1 to 7 are the same for condominiums ("etw", 37 columns) and
// single-family houses ("efh", 38 columns).

#include "officialstats/iris/tirisnrwexport.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace qz::data {
class Query;
}

// What the rules of one contract share: the row of the main query, the
// run, the row flag and the coordinates read for the row.
struct TIrisNRWExport::Kontext {
    TIrisNRWExport &Lauf;
    const qz::data::Query &Zeile;
    bool Verwendbar = true;
    QString Format; // the format the current column registers
    bool Koordinaten_Gelesen = false;
    std::optional<double> Rechtswert, Hochwert;

    Kontext(TIrisNRWExport &lauf, const qz::data::Query &zeile)
        : Lauf(lauf)
        , Zeile(zeile)
    { }

    // Clears the row flag and names the contract in the protocol, unless it
    // is already left out.
    void Auslassen(const QString &meldung);
    // Names the contract in the protocol.
    void Melden(const QString &meldung);
};

namespace qz::officialstats::iris {

struct Spalte {
    const char *Titel;
    const char *Format;
    std::function<QVariant(TIrisNRWExport::Kontext &)> Wert;
};

// The columns of a kind, in order.
const std::vector<Spalte> &Spalten(bool etw);

// The building-use types (keys of N_TYP_BAUL_NUTZ) the single-family-house
// sheet takes, in the order its message names them: row house, end-of-
// terrace house, semi-detached house, one-family house, two-family house.
const QList<int> &Haustypen();
// Column 22, the supplementary kind of building, of a type among them
// (4, 5, 2, 1); none for the two-family house, whose kind the building's
// NHK 2010 record gives.
std::optional<int> Ergaenzende_Gebaeudeart(int bauwTyp);

// A rule that stopped the contract's remaining columns (after its error
// box); the contract stays in the sheet.
struct Zeilenabbruch { };

// A date as the workbook's day number (days from 30 December 1899).
QVariant Tageszahl(const QDate &datum);

} // namespace qz::officialstats::iris
