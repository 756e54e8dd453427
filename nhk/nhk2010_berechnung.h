#pragma once

// The arithmetic of the NHK 2010 cost approach, free of datasets and
// windows: level shares from the equipment-standard cells, the standard
// level by the level factors or by the cost values of a building type, the
// weighted NHK with its order of rounding, the cost value of a level given
// as a number, the weights of such a level, the product of the ticked
// correction factors and the total useful life as a weighted mean.
// Roundings are Runden (half to even) as each routine states.

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qz::nhk2010 {

constexpr int kStufen = 5;
constexpr int kZeilen = 12;

// One stored cell of the standard form: building-part row 1..12, level
// 1..5, the row weight in percent and the relative share (0..1).
struct Zelle {
    int Zeile = 0;
    int Stufe = 0;
    double Anteil = 0;
    double Proz_Wert = 0;
};

// P_i = Σ ANTEIL / 100 × PROZ_WERT over the cells of level i (unrounded);
// Gezaehlt[i] when level i has at least one cell.
struct Stufenanteile {
    std::array<long double, kStufen> P {};
    std::array<bool, kStufen> Gezaehlt {};
    bool Irgendeine = false;
    long double Summe() const;
};

// Cells outside rows 1..12 or levels 1..5 do not count; a second cell of
// the same row and level is ignored (the first one counts).
Stufenanteile Anteile_der_Stufen(const std::vector<Zelle> &Zellen);

// A level of N_NHK2010_STANDARD: its factor on the standard scale and its
// number (0 and 0 for a missing level).
struct Stufe {
    double Faktor = 0;
    int Bez_Nr = 0;
};

// The standard level of usage group 1 from A = Σ P_i and B = Σ P_i ×
// FAKTOR_i: the share-weighted mean factor B / A placed between the two
// neighbouring level factors, rounded to one decimal. Equal neighbouring
// factors give the lower level's number.
double Standardwert_aus_Faktoren(long double A, long double B, const std::array<Stufe, kStufen> &Stufen);

// One value-list row of a building type: its level and cost value.
struct Kostenstufe {
    int Stufe = 0;
    double Wert = 0;
};

// The standard level read off the cost values of a type (rows in level
// order): the first row whose value reaches w is the upper point, the row
// before it the lower one (level 0, value 0 before the first row and after
// the last one); rounded to one decimal. Equal values of both points give
// the lower level.
double Standardwert_aus_Kostenwerten(double w, const std::vector<Kostenstufe> &Reihen);

// The weighted NHK of a building part from the level shares and the cost
// values N_i: S_i = R1(100 × P_i), w = R2(Σ R2(N_i × S_i)) / Σ S_i (0 when
// the S_i sum to 0). NHK_Anteil[i] = R2(N_i × S_i / 100).
struct Gewichtung {
    double NHK = 0;
    std::array<double, kStufen> Gebaeudeanteil {};
    std::array<double, kStufen> NHK_Anteil {};
};
Gewichtung Gewichtete_NHK(const Stufenanteile &Anteile, const std::array<double, kStufen> &N);

// The cost value of a level given as a number x: N(⌊x⌋) and N(⌊x⌋ + 1)
// interpolated by the tenths digit of R1(x); N gives 0 for a level without
// a value (0 and 6 too).
double NHK_aus_Standardwert(double x, const std::function<double(int)> &N);

// The weights of the two levels around x (x = 2,3: level 2 70, level 3 30);
// false, and nothing changed, for x below 1 or from 5 on.
bool Verteile_Standardwert(double x, std::array<std::optional<double>, kStufen> &Gewichte);

// The check of a typed standard value (NHK 2010 panel and dialog): empty or
// 1.0 .. 5.0.
bool Standardwert_Zulaessig(std::optional<double> Wert);
inline const char *kStandardwertMeldung = "Es sind nur Eingaben im Bereich 1,0 bis 5,0 erlaubt.";

// A correction factor with its tick column.
struct Korrekturfaktor {
    int Haken = 0;
    std::optional<double> Faktor;
};
// The product of the factors ticked with 1 and greater than 0, formed in
// extended precision; no rounding.
long double Produkt_Korrekturfaktoren(const std::vector<Korrekturfaktor> &Faktoren);

// The corrected NHK, product × NHK in extended precision, and that value
// rounded to whole units by Runden: a two-family house's 1.05 on 690 gives
// 724.5 and a little more, so 725, where a product formed in double lands
// on 724.5 exactly and rounds to the even 724.
struct Korrigierte_NHK {
    double Wert = 0;
    double Gerundet = 0;
};
Korrigierte_NHK Korrigiere_NHK(long double Produkt, double NHK);

// Σ weight_k × GND_k / Σ weight_k over the levels with a weight, to the
// whole year half to even (GND_k read as whole years); nothing when the
// weights sum to 0.001 or less.
std::optional<int> Gesamtnutzungsdauer(const std::array<std::optional<double>, kStufen> &Gewichte,
                                       const std::array<double, kStufen> &GND);

} // namespace qz::nhk2010

namespace qz::nhk2010 {

// What the computation of a building part's NHK hands to the dialog that
// shows it: the weighted NHK w (Panel3 of the dialog), the product of the
// ticked correction factors, the corrected value v = product × w (Panel6)
// and v rounded to whole units (the currency edit); the level shares when
// the value came from the cells. Berechnet is false when nothing was
// computed (a read-only contract or a closed record).
struct Ergebnis {
    bool Berechnet = false;
    bool Aus_Anteilen = false;
    double Gewichtete_NHK = 0;
    double Korrekturprodukt = 1;
    double Korrigierte_NHK = 0;
    double Gerundete_NHK = 0;
    std::array<double, kStufen> Gebaeudeanteil {};
    std::array<double, kStufen> NHK_Anteil {};
};

} // namespace qz::nhk2010
