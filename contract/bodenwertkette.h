#pragma once

// The land value of a built-up plot: the standard land value with the
// contributions it does not contain, adjusted by a chain of factors to the
// location value level at the date of purchase and to the land value per
// m². All values are columns of the land row.

#include <array>

namespace qz::data {
class DataSet;
}

namespace qz::contract {

// The adjustment rows in the order of the chain: time, location, kind of
// use (these three give the location value level), floor-space index, site
// coverage, plot area, construction method, plot shape.
enum class Bodenwertzeile { Zeit, Lage, BaulNutz, GFZ, GRZ, Flaeche, Bauweise, Grdstform };
constexpr int kBodenwertzeilen = 8;

struct Bodenwert_Auswahl {
    bool Anpassen = false; // "Anpassungen an den Bodenrichtwert übernehmen"
    std::array<bool, kBodenwertzeilen> Zeilen {};
};

// The flag and factor columns of a row.
const char *Bodenwert_Flagspalte(Bodenwertzeile z);
const char *Bodenwert_Faktorspalte(Bodenwertzeile z);

// The choice as the flag columns store it (1 set, anything else not).
Bodenwert_Auswahl Bodenwert_Auswahl_aus(const qz::data::DataSet &Land);
// Writes the flag columns (1 or 0); the row must be in edit state.
void Bodenwert_Auswahl_Schreiben(qz::data::DataSet &Land, const Bodenwert_Auswahl &Auswahl);

// BRW_BAFREI, BW_ANP_LZK_WERT (only when adjusting; not rounded) and
// BW_BA_ZUST_FREI (the product of BRW_BAFREI and the chosen factors, each
// and the result rounded to 2 places; empty factors left out).
void Berechne_Bodenwert(qz::data::DataSet &Land, const Bodenwert_Auswahl &Auswahl);

// BW_ANP_LAGE_FAKT from the four partial location factors: emptied when all
// are zero or empty, else their product (2 places each and for the result).
void Berechne_Lagefaktor_Bodenwert(qz::data::DataSet &Land);

} // namespace qz::contract
