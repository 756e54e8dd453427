#pragma once

// The arithmetic of step 4 of the derivation: the weights of the adjusted
// sales and previous standard land values by their age, and the weighted
// mean of a zone with the iterative exclusion of entries too far from it.

#include <QDate>
#include <qnamespace.h>

#include <vector>

namespace qz::brw {

// The day a sale counts from: its contract date, or 1 July of its
// registration year when the look-back goes by registration number.
QDate Verkaufstag(const QDate &Vertragsdatum, int Reg_Jahr, bool Rueckschau_RegJahr);

// The weight of a sale reciprocal to its age in whole years, counted from 1
// (a sale up to 364 days before the reference day has age 1). A reference
// day of 1 January counts from 31 December of the year before. A sale on or
// after the reference day has age 1, too. Rounded to 2 places; 1.0 without
// a date.
double Gewicht_Vertrag(const QDate &Stichtag, const QDate &Verkaufstag);

// The weight of a previous standard land value reciprocal to its age in
// years of 365.25 days (a fraction), rounded to 2 places; 1.0 for a value
// of the reference day itself or without a date.
double Gewicht_BRW(const QDate &Stichtag, const QDate &BRW_Stichtag);

// One entry of a zone: its value, weight and inclusion status. Checked
// entries always count, mixed ones unless they lie outside the limit,
// unchecked ones never.
struct Schritt4Eintrag {
    double Wert = 0;
    double Gewicht = 1.0;
    Qt::CheckState Status = Qt::PartiallyChecked;
    bool Ausreisser = false; // set by the computation
    bool Verwendet() const { return Status != Qt::Unchecked && !Ausreisser; }
};

struct Schritt4Mittel {
    double Mittelwert = 0;
    double Sigma = 0; // standard deviation of the mean, unweighted
    int Anzahl = 0; // entries used
};

// The weighted mean of the entries. With a limit of d percent, mixed entries
// outside [m·(100−d)/100, m·(100+d)/100] (bounds included) are flagged and
// the mean is formed again until no entry is flagged anew; a flagged entry
// is not tested again. A sum of weights of zero gives mean 0. The
// deviation needs at least two used entries.
Schritt4Mittel Berechne_Schritt4_Mittel(std::vector<Schritt4Eintrag> &Eintraege, double Grenze);

// The comparison of a zone's two means: ratio (rounded to 2 places) and
// difference, both 0 when one of the means is zero.
struct Schritt4Vergleich {
    double Verhaeltnis = 0;
    double Differenz = 0;
};
Schritt4Vergleich Vergleiche_Schritt4(double KP_Mittel, double BRW_Mittel);

} // namespace qz::brw
