#pragma once

// The kinds of rounding-off areas (Arrondierungsflächen) a sold plot may be:
// number (ARRONDIERUNG_ART of the contract row), two-character key, the tab
// and inner page of the dialog that shows it, its letter and description.

#include <QString>

#include <span>

namespace qz::contract {

struct Arrondierungsart {
    int nummer; // 1 .. 21
    const char *key; // "1A" .. "6A"
    int gruppe; // 1 .. 6: the tab of the dialog
    int seite; // 1 or 2 for the groups 1 and 2 (a-d, e-g); 0 for the others
    const char *beschreibung; // a new line after each ";"
};

// The 21 kinds in the order of their numbers.
std::span<const Arrondierungsart> Arrondierungsarten();

// The captions of the six tabs and their group boxes.
struct Arrondierungsgruppe {
    const char *reiter;
    const char *titel;
};
std::span<const Arrondierungsgruppe> Arrondierungsgruppen();

// The key of a kind: "" for 0, "1A" .. "6A" for 1 .. 21; any other number
// raises qz::Exception "Ungültiger Arrondierungstyp".
QString Arrondierungskey(int Art);
// The kind of a key (upper-cased and trimmed): 0 for "", 1 .. 21 for the
// keys; anything else raises qz::Exception "Ungültiger Arrondierungskey".
int Arrondierungstyp(const QString &Key);

// The description of a kind.
QString Arrondierungsbeschreibung(const Arrondierungsart &Art);

// The letter of a kind's radio button ("a)" ...): the second key character.
QString Arrondierungsbuchstabe(const Arrondierungsart &Art);

// What OK writes: ARRONDIERUNG_FLAG 1 or 0 and ARRONDIERUNG_ART (null: empty).
struct Arrondierungswerte {
    int flag = 0;
    bool art_gesetzt = false;
    int art = 0;
};
// The box checked or not, and the key of the checked radio button (empty
// when none is checked).
Arrondierungswerte Arrondierung_Werte(bool Flaeche, const QString &Gewaehlter_Key);

} // namespace qz::contract
