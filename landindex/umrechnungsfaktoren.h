#pragma once

// The computations of the conversion assistants: floor-space index, site
// coverage and plot area by curve, local lookup table, typed coefficients
// or linear ratio; kind of use and construction method from a two-
// dimensional table; the date adjustment by the federal series of building
// land, a local index table, typed index values or a growth rate. They work
// on a row with the land columns; the columns of one assistant carry the
// prefix of its mode ("BW_" for the land value of a built-up plot, "BP_"
// for the conversion of a sale price). Every computation writes straight
// into the row (putting it into edit state) and never posts.

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace qz::data {
class DataSet;
class Field;
} // namespace qz::data

namespace qz::landindex {

// The characteristic an assistant converts.
enum class Umrechnungsmerkmal { GFZ, GRZ, Flaeche };

// Method codes of the assistants.
namespace Methode {
inline constexpr int Bundesdurchschnitt = 1;
inline constexpr int WertR = 2;
inline constexpr int Oertlich = 3;
inline constexpr int Individuell = 4;
inline constexpr int Linear = 5;
inline constexpr int GFZ_Bereinigt = 6;
inline constexpr int Nicht_GFZ_Bereinigt = 7;
inline constexpr int Bundesindex = 8; // date: "Baureifes Land (BRD)"
inline constexpr int Prozent = 9; // date: growth per year
inline constexpr int Grundstuecksgroessen = 10;
} // namespace Methode

// The column prefix of a mode: 0 "BW_", 1 "BP_", any other none.
QString Praefix(int Modus);

// The lookup table of an assistant.
QString Tabelle(Umrechnungsmerkmal m);
inline const char *const kTabelleBaulNutz = "Art der baul Nutzung Umrechnung";
inline const char *const kTabelleBauweise = "Bauweise Umrechnung";
inline const char *const kTabelleBodenpreisIndizes = "Bodenpreis-Indizes";

// The column prefix + "ANP_<characteristic>_" + suffix of an assistant.
QString Umrechnungsspalte(Umrechnungsmerkmal m, int Modus, const char *Suffix);

// The value of a characteristic: whether the row has one of the kind
// ("bound") and its value (none when empty).
struct Merkmalswert {
    bool Gebunden = false;
    std::optional<double> Wert;
};

// The object's characteristic: the (W)GFZ is the lowest-numbered measure of
// kind 1 or 4, the GRZ of kind 2, the area GRUNDSTUECKSFLAECHE_BEREINIGT.
Merkmalswert Merkmal_Objekt(const qz::data::DataSet &Land, Umrechnungsmerkmal m);
// The standard land value's: its second measure wins over its first; in
// mode 1 with a base standard land value that one's columns.
Merkmalswert Merkmal_BRW(const qz::data::DataSet &Land, Umrechnungsmerkmal m, int Modus);

// The factor of two coefficients: mode 0 object over standard land value,
// mode 1 the other way round, rounded to 2 places; none in another mode or
// when either is zero.
std::optional<double> Faktor_aus(double BWO, double VGO, int Modus);

// "Es wurde bereits eine GFZ-Anpassung durchgeführt!" is due when the
// row's floor-space factor is filled and differs from 1 by more than 0.001.
bool GFZ_Anpassung_Vorhanden(const qz::data::Field *GFZ_Faktor);
QString GFZ_Anpassung_Hinweis();

// The assistant of one characteristic in one mode on a row. Pfad is the
// folder of the lookup tables.
class Umrechnung
{
public:
    Umrechnung(qz::data::DataSet &Land, Umrechnungsmerkmal Merkmal, int Modus, QString Pfad);

    QString Feld(const char *Suffix) const; // prefix + "ANP_<characteristic>_" + suffix
    qz::data::Field &F(const char *Suffix) const;
    int Methode() const; // the stored code (0: none)
    void Setze_Methode(int Code);

    // Runs the computation of the stored method. Errors of the local
    // lookup pass to the caller (the values written before stay); the area
    // curves swallow theirs.
    void Anwenden();
    // The typed coefficients were left: the factor from them when neither
    // is zero, else it keeps its value (the normalised block likewise).
    void Individuell_Verlassen();

    // The surcharge in percent of a factor ("%.0f" or with the given
    // places); empty when the factor is empty.
    static QString Zuschlag(const qz::data::Field &Faktor, int Stellen = 0);

    // Set by Anwenden when the area method "nicht GFZ bereinigt" met a row
    // that already carries a floor-space adjustment.
    bool Hinweis_GFZ = false;

    // The plot-size method, which the area assistant leaves to the central
    // data module; set by the caller (no computation when empty).
    std::function<void(qz::data::DataSet &, const QString &Feldname)> Regelgroessen_Faktor;

private:
    void Kurve_GFZ();
    void Kurve_Flaeche();
    void Oertlich();
    void Linear();
    double Koeffizient(double x) const;
    void Faktor_Setzen(const char *Suffix, double BWO, double VGO) const;
    qz::data::DataSet &m_land;
    Umrechnungsmerkmal m_merkmal;
    int m_modus;
    QString m_pfad;
};

// The kind of use (Art 1) or the construction method (Art 2): the cell of
// its table at (standard land value's name, object's name) of the chosen
// source and group, rounded to 2 places, into prefix + "ANP_BAULNUTZ_FAKT"
// or "ANP_BAUWEISE_FAKT". Nothing without source, group or a name; an empty
// cell leaves the factor as it was; other errors pass on. True when a
// factor was written.
bool Nutz_Faktor_Berechnen(qz::data::DataSet &Land, int Art, int Modus, const QString &Pfad, const QString &Name_BRW,
                           const QString &Name_Objekt);
QString Nutz_Spalte(int Art, int Modus, const char *Suffix);

// --- date adjustment ------------------------------------------------------------------

// One row of the federal series of building land: day number and index.
struct Indexpunkt {
    int Tag;
    double Index;
};
// The federal index at a day: a row's index on its day, interpolated
// between two rows, past the last row extrapolated at 6.62 % per year of
// 365 days; rounded to 2 places. None before the first row (or without
// rows). The rows are taken in the order of their days.
std::optional<double> Bundesindex(QVector<Indexpunkt> Reihe, int Tag);
// The percent method: years on a year of 360 days, the total percent of
// the growth, both as shown ("%.2f"), and the factor from the shown total.
struct Prozentanpassung {
    QString Jahre;
    QString Prozent;
    double Faktor;
};
Prozentanpassung Prozent_Anpassung(int Vertragstag, int Stichtag, double Dynamik);
// BW_ANP_ZEIT_FAKT := BW_ANP_ZEIT_WERT / BW_ANP_ZEIT_BRW rounded to 2 places
// when both are filled; a zero divisor clears it.
void Zeitfaktor_Berechnen(qz::data::DataSet &Land);
// The local method: both index values from the table "Bodenpreis-Indizes"
// of the row's source and group at the contract date and at the key date,
// then the factor; without source or group the three columns are cleared.
void Zeit_Oertlich(qz::data::DataSet &Land, const QString &Pfad, int Vertragstag, int Stichtag);

} // namespace qz::landindex
