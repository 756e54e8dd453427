#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <QString>

#include <optional>
#include <vector>

// What the formula assistant computes: a free formula with the values of
// its parameters, a stored regression with its estimates and the values of
// its independent columns, and a stored significance analysis as its
// constant plus one chosen category per text column plus estimate times
// value per numeric column. A computation that yields no number gives no
// value and says why, never 0: a caller would take 0 for a factor.
namespace qz::statistics {

// A value, or none with the message that tells the user why.
struct Formelwert {
    std::optional<long double> Wert;
    QString Meldung;
};

// A parameter of a free formula or a regression, its value as typed
// (in the German number format; empty: no value).
struct Formelparameter {
    QString Parameter;
    QString Wert;
    QString Eingabefeld; // regression: the caption of the column's field
    QString Eingabemaske; // regression: the caption of that field's mask
};

// A column of the profile an analysis was made on.
struct Profilspalte {
    QString Kuerzel;
    bool Berechnet = false;
    QString Formel;
    int Nachkommastellen = 0;
    QString Eingabefeld;
    QString Eingabemaske;
};

// A category of a text column of a significance analysis.
struct Qualitativer_Faktor {
    bool Auswahl = false;
    QString Eingabefeld;
    QString Parameter;
    QString Koeffizient;
    QString Merkmal;
    std::optional<double> Schaetzwert;
    QString Eingabemaske;
    int ID = 0;
};

// A numeric column of a significance analysis with the value to put in.
struct Quantitativer_Faktor {
    QString Eingabefeld;
    QString Parameter;
    QString Koeffizient;
    std::optional<double> Schaetzwert;
    QString Wert;
    QString Eingabemaske;
};

struct Signifikanzmodell {
    bool Hat_Konstante = false;
    double Konstante = 0;
    std::vector<Qualitativer_Faktor> Qualitativ;
    std::vector<Quantitativer_Faktor> Quantitativ;
};

struct Regressionsmodell {
    QString Formel;
    std::vector<Koeffizient_Satz> Koeffizienten;
    std::vector<Formelparameter> Parameter;
};

// Names compare trimmed and without regard to case.
bool Gleicher_Name(const QString &a, const QString &b);

// A typed number in the German format (blanks around it allowed); none
// for an empty or unreadable text.
std::optional<long double> Zahl_aus_Text(const QString &text);

// Brings the parameter list in line with the formula's variables: a
// variable not yet listed is appended without value, a parameter no longer
// in the formula is removed. Returns the row of the first parameter without
// value (else 0; -1 for an empty list).
int Parameter_Abgleichen(const QString &formel, std::vector<Formelparameter> &parameter);

// A free formula: a variable takes the value of the parameter of its name
// (0 when the value is left empty).
Formelwert Freie_Formel_Berechnen(const QString &formel, const std::vector<Formelparameter> &parameter);

// A stored regression: the coefficients with their estimates, and as
// parameters every other variable of the formula, with the field and mask
// captions of the profile column of that abbreviation.
Regressionsmodell Regression_Laden(const Analyse_Satz &analyse, const std::vector<Koeffizient_Satz> &koeffizienten,
                                   const std::vector<Profilspalte> &spalten);
// A variable is a coefficient with an estimate or a parameter with a
// value; anything else leaves the formula without value.
Formelwert Regression_Berechnen(const Regressionsmodell &modell);

// A stored significance analysis from its active coefficients (constant
// first): the first category of every text column chosen, the captions
// (and for a calculation column its formula) from the profile's columns.
Signifikanzmodell Signifikanz_Laden(const std::vector<Koeffizient_Satz> &koeffizienten,
                                    const std::vector<Profilspalte> &spalten);
// The user clicks the category in row zeile: it is chosen, the other
// categories of its column are not (one category per column, the last
// one clicked).
void Kategorie_Waehlen(std::vector<Qualitativer_Faktor> &qualitativ, int zeile);
Formelwert Signifikanz_Berechnen(const Signifikanzmodell &modell);

// Whether a stored formula's name is shown under the filter text: without
// its "*" and "%" an empty filter shows all; a filter beginning with "*"
// or "%" shows the names containing it, any other the names beginning with
// it, both without regard to case.
bool Filter_Passt(const QString &filter, const QString &name);

// A number as the assistant shows it: German, up to 15 significant digits,
// without thousands separators.
QString Zahl_Text(long double wert);

// The result as shown: rounded to the decimals (up to 15 significant
// digits) or unrounded; "kein Wert" without a value.
QString Ergebnis_Text(const std::optional<long double> &wert, bool runden, int stellen);

} // namespace qz::statistics
