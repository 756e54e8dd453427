#pragma once

// The ways a value is estimated in the cost approach (lump sum, percentage
// of a reference, itemised list) with their two numberings, the
// percentage rules of the entry dialogs and the table of special building
// parts, fittings and inventory by owner and kind.

#include <QString>

#include <optional>

namespace qz::buildings {

// --- the generic dialog: kinds tied to the entry text ---------------------------------

// 0 "pauschal", 1 "prozentual", 2 "Einzelaufstellung".
std::optional<int> Art_aus_Eintrag(const QString &Eintrag);
QString Eintrag_aus_Art(int Art);
// "\"<kind>\" Ungültiger Menüeintrag in der Datenbank!"
QString Meldung_Ungueltige_Art(const QString &Art);
// "\"<text>\" ist kein gültiger Menüeintrag!"
QString Meldung_Ungueltiger_Eintrag(const QString &Eintrag);

// The percentage that a value makes of its reference, as shown ("%.2f")
// and as stored (the shown text read back). A reference of 0 leaves the
// stored percentage alone and shows nothing (Anzeige empty, Prozent none);
// a result that is no finite number shows nothing and stores 0.
struct Prozentanteil {
    QString Anzeige;
    std::optional<double> Prozent;
};
Prozentanteil Calc_Proz(double Wert, double Bezug);
// Reference x percent / 100, not rounded (the outdoor facilities); none
// when it is no finite number.
std::optional<double> Wert_aus_Prozent(double Bezug, double Prozent);
// Runden(2, reference x Runden(2, percent) / 100) (special parts of a
// building).
std::optional<double> Wert_aus_Prozent_Gerundet(double Bezug, double Prozent);

// --- special parts, fittings, inventory --------------------------------------------------

// The special-parts dialog numbers its ways by list position: 0 itemised,
// 1 lump sum, 2 percentage (buildings only).
constexpr int kEinzelaufstellung = 0;
constexpr int kPauschal = 1;
constexpr int kProzentual = 2;

struct Bauteilart_Info {
    bool Teileigentum;
    int Art; // 1 .. 5
    const char *Art_Feld, *Wert_Feld, *Proz_Feld;
    const char *Bezug_Feld; // nullptr: none
    const char *Caption; // window caption
    const char *Wertspalte; // title of the value column
    const char *Bezug_Caption;
    const char *Tabelle; // designations
    const char *Tabellenart; // table kind of the lookup button
    int Hilfekontext; // 0: the opener's
    int Rechte_ID;
};
// The row of owner and kind; nullptr for any other combination.
const Bauteilart_Info *Bauteilart_Suchen(bool Teileigentum, int Art);
// Field-rights ID by owner and kind (246 for any other combination).
int Bauteil_Rechte_ID(bool Teileigentum, int Art);
// The row assistant's caption, value label and lookup table by kind.
struct Bauteil_Assistent_Info {
    const char *Caption, *Wertlabel, *Tabelle;
};
Bauteil_Assistent_Info Bauteil_Assistent(int Art);

} // namespace qz::buildings
