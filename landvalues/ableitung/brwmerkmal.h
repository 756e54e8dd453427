#pragma once

// The characteristics and computation kinds of the standard land value
// derivation with their stored codes and captions, and the rounding of a
// proposed standard land value.

#include <QString>

namespace qz::brw {

// The 33 characteristics, held as their position in the fixed list; the
// derivation's tables store them by code (see Get_BRWMerkmalscode).
enum class TBRWMerkmal : int {
    Wertverhaeltnisse = 0,
    Lage = 1,
    Flaeche = 2,
    Tiefe = 3,
    Breite = 4,
    Zuschnitt = 5,
    GFZ = 6,
    GRZ = 7,
    BMZ = 8,
    Art_Baul_Nutzung = 9,
    Bauweise_Typ = 10,
    Bauweise = 11,
    Vollgeschosse = 12,
    Himmelsrichtung = 13,
    Erschliessung_Beitrag = 14,
    Erschliessung_Beitrag_KP = 15,
    Erschliessung_Beitrag_BRW = 16,
    Ueberw_Nutzungsart = 17,
    Erwerbszweck = 18,
    Lage_Gemeinde = 19,
    Entfernung_Ort = 20,
    Entfernung_Erwerber = 21,
    Wegeerschliessung = 22,
    Waldrand = 23,
    Haengigkeit = 24,
    Gueteklasse = 25,
    Ackerzahl = 26,
    Gruenlandzahl = 27,
    Wartezeit = 28,
    FNP_Darstellung = 29,
    Erschliessungssystem = 30,
    Sonstige = 31,
    Bonitaet = 32,
};
inline constexpr int kBRWMerkmalAnzahl = 33;

// The nine kinds of computing an adjustment, stored as position + 1.
enum class TBRWBerechnungsart : int {
    Oertlich = 0,
    Linear = 1,
    Prozent_Jahr = 2,
    Individuell = 3,
    WertR = 4,
    Baureifes_Land_BRD = 5,
    GFZ_bereinigt = 6,
    Nicht_GFZ_bereinigt = 7,
    Bundesdurchschnitt = 8,
};
inline constexpr int kBerechnungsartAnzahl = 9;

// Stored code of a characteristic; raises qz::Exception "Unbekannte Kennung
// für BRW Mittel/Anpassung Auswahl." for a position outside the list.
int Get_BRWMerkmalscode(TBRWMerkmal Merkmal);
// Characteristic of a stored code; raises "Ungültige ID Auswahl für BRW
// Mittel/Anpassung Auswahl." for a code outside 1 to 33.
TBRWMerkmal Get_BRWMerkmal(int Code);
QString Get_BRWMerkmal_Bezeichnung(TBRWMerkmal Merkmal);
// The characteristic at a list position, checked like the code above.
TBRWMerkmal BRWMerkmal_an_Position(int Position);

int Get_Berechnungsartcode(TBRWBerechnungsart Art);
TBRWBerechnungsart Get_Berechnungsart(int Code);
QString Get_Berechnungsart_Bezeichnung(TBRWBerechnungsart Art);

// How the new definition of a characteristic is typed in step 2: no
// editor, a plain field, or a list of the column BEZ of a lookup table
// (ordered by SORT_ORDER or by ID; only its entries, or free text too).
struct BRWMerkmalEditor {
    enum Art { Keiner, Feld, Liste } art = Keiner;
    const char *tabelle = nullptr;
    bool nach_Sortierung = false;
    bool nur_Auswahl = true;
};
BRWMerkmalEditor Merkmal_Editor(TBRWMerkmal Merkmal);

// The rounding of a proposed standard land value in euro per m²: finer
// steps for small values, steps of 0.5, 1, 2, 5, 10 and 25 above.
double Runde_Bodenrichtwert(double x);

} // namespace qz::brw
