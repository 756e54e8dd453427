#pragma once

// The computations of the NHK 2000 determination without any window: the
// equipment levels and ranges, the weighted NHK of a building, the modified
// value of one level, the base value with its surcharges and the year
// factor, the object-size coefficients and factors, the adjustment-table
// interpolation and the municipality factor. The dialogs of nhk/ui read
// their inputs from the records and lookup lists and call these routines.
//
// Rounding is Runden (halves to even) unless a routine says otherwise.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qz::nhk2000 {

// --- equipment levels and ranges -------------------------------------------------------

// Levels 1 luxus, 2 stark gehoben, 3 gehoben, 4 mittel, 5 einfach.
constexpr int kStufen = 5;

// "luxus", "stark gehoben", ... ; empty outside 1-5.
QString Stufe_Kurz(int stufe);
// "luxus", "stark gehobener", "gehobener", "mittlerer", "einfacher".
QString Stufe_Adjektiv(int stufe);
// The NHK_2000 columns of a level: GEWICHT_LUXUS ... and SUMME_LUXUS ...
QString Gewichtsspalte(int stufe);
QString Summenspalte(int stufe);

// The texts of the 15 equipment ranges (index 0 "einfach" ... 14
// "stark gehoben bis luxus").
QStringList Ausstattungsbereiche();
// The levels a range includes, the lowest first ("einfach bis gehoben":
// 5, 4, 3); empty for an index outside 0-14.
QList<int> Stufen_des_Bereichs(int bereich);
// The range spanned by the highest and the lowest level whose weight
// exceeds 0.001 (gewichte[0] is level 1, luxus); `bisher` when no weight
// does.
int Bereich_aus_Gewichten(const std::array<double, kStufen> &gewichte, int bisher);

// One level of the weighting: whether it counts (its button is enabled),
// its weight in percent and its NHK (empty values as 0).
struct Stufenanteil {
    bool zaehlt = false;
    double gewicht = 0.0;
    double nhk = 0.0;
};
struct Gewichtung {
    double summe = 0.0; // total weight T of the counting levels
    double nhk = 0.0; // weighted NHK, the weights normalised by T
    double ergebnis = 0.0; // nhk rounded to whole euros
};
// anteile[0] is level 1 (luxus); summed in the order luxus ... einfach.
Gewichtung Berechne_Gewichtung(const std::array<Stufenanteil, kStufen> &anteile);
// "Gewichtung des Ausstattungsstandards (insges. 100%)".
QString Gewichtungstext(double summe);

// --- modified value of one level ----------------------------------------------------------

enum class Objektgroesse { Wohnungsgroesse = 0, Rauminhalt = 1, Tabelle = 2 };

// The factors of a modification record; empty fields count as 0.
struct Modifizierung {
    int BNDL_RF = 2;
    double GRUNDWERT = 0.0;
    double Objektfaktor = 0.0; // W_FAKTOR, W_BRI_FAKTOR or W_TAB_FAKTOR by kind
    double GF_FAKTOR = 0.0;
    double S_FAKTOR = 0.0;
    double GB_FAKTOR = 0.0;
    double GT_FAKTOR = 0.0;
    double BNDL_FAKTOR = 0.0;
    double GEM_FAKTOR = 0.0;
    double LANDKREIS_FAKTOR = 0.0;
    double INDIVIDUELL_FAKTOR = 0.0;
};
// The product of the regional kind BNDL_RF with the other factors, in cents
// (halves to even); none for a BNDL_RF outside 0-3 (WERT then stays).
std::optional<double> Modifizierter_Wert(const Modifizierung &m);
// OK asks only for a value of exactly 0.
bool Wert_Erfordert_Nachfrage(double wert);

// The factor edits of the modifications overview and their zero warnings.
enum class Faktorfeld {
    Objekt_Wohnung,
    Objekt_Rauminhalt,
    Objekt_Tabelle,
    Geschosshoehe,
    Sonstige,
    Landkreis,
    Bundesland,
    Gemeinde,
    Individuell
};
// A factor edit warns when the magnitude is below 0.01.
bool Faktor_Ist_Null(double wert);
// The warning of an edit; `ueberschrift` is the caption of the object-size
// button for the adjustment table.
QString Nullfaktor_Warnung(Faktorfeld feld, const QString &ueberschrift = QString());

// --- value-list checks of the overview ----------------------------------------------------

// Reference units: 0 uR, 1 WF/NF, 2 BGF, 3 BRI.
QString Einheit_Name(int einheit);
// "/m² WF/NF", "/m² BGF" or "/m³ BRI" (every other unit).
QString Einheit_Suffix(int einheit);

// The value-list row as far as the checks read it; a missing row is a
// default row with `gefunden` false.
struct Listenzeile {
    bool gefunden = false;
    double WERT_2000 = 0.0;
    double W_2000_WERTR = 0.0;
    bool TARNH_BGF_FLAG = false; // set and non-zero
    int WERTR_BRI_FLAG = 0;
    bool BRI_WF_da = false;
    bool BRI_BGF_da = false;
    int MODIFIZIERUNG_ART = 0;
    double WFL = 0.0;
    double WERT_BRI = 0.0;
    double WERT_BRI_EM = 0.0;
};
// The model has no tabulated value for the row (|value| < 0.01).
bool Tabellenwert_Fehlt(int modell, const Listenzeile &z);
// The reference units the row holds values for, in the order the hint lists
// them; none for the individual model.
QList<int> Moegliche_Einheiten(int modell, const Listenzeile &z);
// The volume of the standard object (0 when unusable).
double Standardvolumen(const Listenzeile &z, bool em_zuschlag_an);
// Whether the object-size modification has no data (kind 0: flat size,
// kind 1: volume); kind 2 always has.
bool Objektgroesse_Ohne_Daten(int art, const Listenzeile &z, bool em_zuschlag_an);

struct Gebaeudedaten {
    QString Nutzungsgruppe;
    QString Gebaeudeart;
    QString Gebaeudetyp;
    QString Standard; // short level
};
// The hints of the overview: A no tabulated value, B a unit without values,
// C no derivation offered.
QStringList Hinweis_Kein_Tabellenwert(const Gebaeudedaten &d);
QStringList Hinweis_Einheit(const Gebaeudedaten &d, int einheit, int modell, const QList<int> &moeglich);
QStringList Hinweis_Keine_Ableitung(const Gebaeudedaten &d);

// --- base value ------------------------------------------------------------------------------------

// One of the eighteen surcharges (1-16 tabulated, then I1 and I2).
struct Zuschlag {
    bool aktiviert = false; // the tabulated ones count only when enabled
    bool an = false;
    double faktor = 0.0;
};
// WERT / 100 + 1 (7.5 gives 1.075).
double Standard_Zuschlagsfaktor(double wert_prozent);
// The product of the surcharges that count, unrounded; the two individual
// ones (index 16 and 17) count whenever they are on.
long double Zuschlagsprodukt(const std::array<Zuschlag, 18> &zuschlaege);

// The year factor: the correction polynomial of the year (years below 100
// count as 19xx) to two decimals.
double Baujahrfaktor(int baujahr);
// The year factor is fixed at 1.0 ("keine Baujahrskorrektur" with linear or
// no age depreciation).
bool Baujahrfaktor_Fest(int bauj_korrektur, std::optional<int> awm_art);

// The conversion between the value list's unit and the reference unit
// (model "nach Tarnholt").
struct Umrechnung {
    bool sichtbar = false; // the row is shown
    bool aus_liste = false; // the factor comes from the list (BRI_WF, BRI_BGF)
    bool bri_wf = false; // the list's column: BRI_WF (else BRI_BGF)
    QString beschriftung;
};
Umrechnung Umrechnung_Bestimmen(int modell, bool tarnh_bgf_flag_1, int einheit);

struct Grundwertfaktoren {
    double GRUNDWERT_TAB = 0.0;
    double FAKTOR_UMRECHNUNG = 0.0;
    double FAKTOR_BAUJAHR = 0.0;
    double FAKTOR_STANDARD = 0.0;
    double FAKTOR_GEBART = 0.0;
};
// The modified base value; each factor rounded to two places, the product
// rounded to cents; 0 for a model other than 0 and 1.
double Berechne_Grundwert(int modell, bool umrechnung_sichtbar, long double produkt, const Grundwertfaktoren &f);
// A building-kind name longer than 55 characters: its first 52 and "...)".
QString Kurzname_Gebaeudeart(const QString &name);

// --- object size ----------------------------------------------------------------------------------

// One row of the flat-size table: the size of the chosen house kind and its
// coefficient. The rows are ordered by size.
struct Wohnungszeile {
    double groesse = 0.0;
    double koeff = 0.0;
};
// The coefficient of a flat size x: none outside the table; otherwise the
// first row r whose size is at least the whole part of x, its coefficient
// when x equals its size, else the line through the row before r and r at x
// (cents). When r is the first row (x not whole, whole part the first size)
// the first row's coefficient.
std::optional<double> Wohnungskoeffizient(const std::vector<Wohnungszeile> &zeilen, double x);
// round2(W_KM / W_KS); 0 for W_KS = 0.
double Wohnungsfaktor(double w_km, double w_ks);
// The coefficient of a volume, Runden(6.7158 * V^-0.2757, 3); none for V <= 0.
std::optional<double> Volumenkoeffizient(double volumen);
// Runden(M / S, 3); 0 for S = 0.
double Volumenfaktor(double koeff_objekt, double koeff_standard);

struct Anpassungszeile {
    double VON_WERT = 0.0;
    double MITTE_WERT = 0.0;
    double BIS_WERT = 0.0;
    double VON_FAKTOR = 0.0;
    double MITTE_FAKTOR = 0.0;
    double BIS_FAKTOR = 0.0;
};
struct Tabellenfaktor {
    double faktor = 0.0;
    bool extrapoliert = false; // warn "Der Faktor wurde mittels Extrapolation ermittelt. "
};
// The adjustment-table factor of x (three places): 1.0 for x about 0,
// MITTE_FAKTOR within 0.001 of MITTE_WERT, otherwise the line through the
// segment on x's side; 0 for a segment of zero width.
Tabellenfaktor Berechne_Tabellenfaktor(const Anpassungszeile &a, double x);

// --- regional factors ------------------------------------------------------------------------------

struct Gemeindestufe {
    qint64 groesse = 0;
    double faktor = 0.0;
};
// The size classes of a municipality table from its (BEZ, FAKTOR) rows, in
// ascending order of size; the BEZ texts that are no whole numbers go to
// `ungueltig` and are left out.
std::vector<Gemeindestufe> Gemeindestufen(const std::vector<std::pair<QString, double>> &zeilen,
                                          QStringList *ungueltig = nullptr);
// The municipality factor of the dialog: clamped to the first and last
// class, exact classes unrounded, between classes the line (cents). None
// for an empty table.
std::optional<double> Gemeindefaktor_Begrenzt(const std::vector<Gemeindestufe> &stufen, double groesse);

} // namespace qz::nhk2000
