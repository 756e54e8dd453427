#pragma once

// The rows of the dialog that chooses the characteristics of steps 2 and 3
// of the derivation, one per characteristic: caption, control suffix, the
// fields of mean mode with their remembered names and defaults, when the
// row is shown, and the conversion assistant of adjustment mode. The same
// table drives the dialog's layout, its remembered defaults and the
// report's reading of the choices.

#include "landvalues/ableitung/brwmerkmal.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <array>

namespace qz::brw {

// One field of mean mode: the name its remembered default is kept under
// (empty: the row has no such field) and its value after creation.
struct BRWAuswahlFeld {
    const char *name = "";
    double vorgabe = 0;
    bool vorhanden() const { return *name != '\0'; }
};

// When a row is shown: in which modes, for which object types (bit n set
// for object type n) and whether step 3 must adjust the prices.
struct BRWAuswahlSicht {
    enum Modus { Beide, NurMittel, NurAnpassung, Nie } modus = Beide;
    unsigned objektarten = ~0u;
    bool nur_angepasst = false;
};

struct BRWAuswahlZeile {
    TBRWMerkmal merkmal;
    const char *beschriftung;
    const char *suffix;
    // mean-mode fields: sign before the range, the unit after range and
    // rounding, whole numbers (at least 1) instead of decimals
    const char *zeichen;
    const char *einheit;
    bool ganzzahlig;
    BRWAuswahlFeld bereich;
    BRWAuswahlFeld rundung;
    BRWAuswahlFeld schranke;
    BRWAuswahlSicht sicht;
    // the conversion assistant: lookup table and window caption (null: none)
    const char *tabelle;
    const char *assistent_titel;

    bool hat_Felder() const { return bereich.vorhanden(); }
    bool hat_Assistent() const { return tabelle != nullptr; }
};

// The rows by characteristic position 0 to 32.
const std::array<BRWAuswahlZeile, kBRWMerkmalAnzahl> &BRWAuswahlZeilen();
const BRWAuswahlZeile &BRWAuswahlZeile_von(TBRWMerkmal Merkmal);
// The row of a control suffix (case ignored); null for none.
const BRWAuswahlZeile *BRWAuswahlZeile_von_Suffix(const QString &Suffix);
// Whether a row's check box (and so the row) is shown.
bool BRWAuswahl_Sichtbar(const BRWAuswahlZeile &Zeile, bool Mittelwertmodus, int Objektart, bool Preise_angepasst);
// The order in which the shown rows are placed.
const std::array<TBRWMerkmal, kBRWMerkmalAnzahl> &BRWAuswahl_Reihenfolge();
inline constexpr int kBRWAuswahlZeilenProSpalte = 12;

// Remembered defaults of the dialog
inline constexpr const char *kVorgabenMittelwerte = "BRWABLEITUNGMITTELWERTE";
inline constexpr const char *kVorgabenAnpassungen = "BRWABLEITUNGANPASSUNGEN";

// --- the computation choice of an adjustment ------------------------------------

// The caption of the choice button of a computation kind ("&örtlich" ...).
QString Berechnungsart_Knopftext(TBRWBerechnungsart Art);
// Whether the kind is offered for the characteristic.
bool Berechnungsart_angeboten(TBRWBerechnungsart Art, TBRWMerkmal Merkmal);
// The kinds offered, in kind order.
QList<TBRWBerechnungsart> Angebotene_Berechnungsarten(TBRWMerkmal Merkmal);
// Place of the i-th shown button relative to the first: three columns
// 144 pixels apart, lines 24 pixels apart.
QPoint Berechnungsknopf_Position(int i);

} // namespace qz::brw
