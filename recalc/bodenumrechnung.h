#pragma once

// What the steps of the recalculation share: the switches and numbers of a
// row, the measure of use of the plot and of the
// standard land value it is compared with, the coefficient of a local
// lookup table, and the rule that a factor of 0 counts as not given.

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

namespace qz::data {
class DataSet;
class Field;
} // namespace qz::data

class TDM_Datenbanken;

namespace qz::recalc::boden {

// x rounded to n places (halves to even).
double R(int Stellen, long double x);

// A number of the row: null or a missing column read as 0.
double Wert(const qz::data::DataSet &Land, const char *Feld);
// A switch that counts as set when it is not 0.
bool Gesetzt(const qz::data::DataSet &Land, const char *Feld);
// A switch that counts as set only when it holds 1.
bool Eins(const qz::data::DataSet &Land, const char *Feld);
qz::data::Field &F(const qz::data::DataSet &Land, const char *Feld);
// Sets the field to the value, or clears it when there is none.
void Setze(qz::data::Field &Feld, std::optional<double> Wert);

// A measure of use: whether a slot of one of the wanted kinds was found,
// and its value (none when the slot's value is empty).
struct Mass {
    bool Gefunden = false;
    std::optional<double> Wert;
    bool Gueltig() const { return Gefunden && Wert.has_value(); }
    double Zahl() const { return Wert.value_or(0.0); }
};
// The plot's measure: slot 1 wins over slot 2 and slot 2 over slot 3.
Mass Mass_Objekt(const qz::data::DataSet &Land, std::initializer_list<int> Arten);
// The reference's measure (columns Praefix + "MASS_TEXT"/"MASS_FAKT" and
// their "_2"): slot 1 wins over slot 2.
Mass Mass_Referenz(const qz::data::DataSet &Land, const QString &Praefix, std::initializer_list<int> Arten);

// The coefficient of a local lookup table at x, rounded to 2 places.
double Koeffizient(const QString &Pfad, const QString &Tabelle, const QString &Quelle, const QString &Gruppe, double x);

// The fields of a product without the factors that hold 0; Hinweis is
// called with the name of each factor left out.
QList<qz::data::Field *> Ohne_Nullfaktoren(const QList<qz::data::Field *> &Faktoren,
                                           const std::function<void(const QString &)> &Hinweis);

// The factor of a two-key table, kind of use (Art 1) or building style
// (Art 2), at the reference's name and the sale's name. Modus 1 converts
// the price: a name that is missing, an empty cell or a failed lookup
// clears the factor. Modus 0 converts the land value: an empty cell leaves
// the factor, other errors pass on. False when nothing was looked up
// because the source, the group or a code is missing.
bool Tabellenfaktor(TDM_Datenbanken &dm, qz::data::DataSet &Land, int Art, int Modus, const QString &Pfad,
                    const char *Objekt, const char *Referenz, const char *Liste, const char *Faktor);

} // namespace qz::recalc::boden
