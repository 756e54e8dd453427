#pragma once

// The rules of a contract row that need nothing but its values: the
// mandatory fields, the dates, the register number, the price with its
// cleaned forms and the relative land value, and the sets of object types
// the rules tell apart. The entry window, the field logic of the central
// data module, the recalculation and the documents call them with the row's
// values; they read no database and show nothing.

#include <QDate>
#include <QString>

#include <optional>

namespace qz::data {
class DataSet;
}

namespace qz::vertragsregeln {

// The object types (ART) the rules tell apart.
// Condominium and part ownership, also as hereditary building rights: their
// price includes the extras of the condominium row.
bool Ist_Wohnungseigentum(int art);
// With a co-ownership share (the condominium row): the condominium kinds and
// the unbuilt hereditary building rights of flats and parts.
bool Hat_Miteigentumsanteil(int art);
// Built-up plots, condominiums included.
bool Ist_Bebaut(int art);
// Whose contract may hold buildings: the built-up plots and every type with
// a co-ownership share.
bool Hat_Gebaeude(int art);

// The columns of a party (KAEUFER_VERKAUEFER) that the clerk fills. A party
// with none of them is empty: the parties dialog stores no empty party, and
// a letter goes to the first party of its kind that is not empty.
inline constexpr const char *kParteifelder[] = {"FIRMA",  "FIRMA2",       "FIRMA3",   "ANREDE",  "BERUF",
                                                "TITEL",  "VORNAME",      "NACHNAME", "STRASSE", "HAUSNUMMER",
                                                "NATION", "POSTLEITZAHL", "ORTSNAME"};
// The current row of a party dataset holds nothing of kParteifelder but blanks.
bool Partei_Leer(const data::DataSet &partei);

// The extras a condominium's price includes (TEILEIGENTUM), which come off
// its cleaned price.
struct Wohnungsabzuege {
    double Besbaut = 0; // BESBAUT_WERT
    double Beseinr = 0; // BESEINR_WERT
    double Inventar = 0; // INVENTAR_WERT
    double Sondernutzung = 0; // SONDERNUTZUNG_WERT
    double Stellplaetze = 0; // STELLPLAETZE_WERT
};

// The values of a contract row (VERTRAGSDATEN) the rules look at; an empty
// column is an empty text, an invalid date, 0 or no value.
struct Vertragssatz {
    QString RegNrStr; // REG_NR_STR as typed
    QString RegJahr; // REG_JAHR as text
    QDate Vertragsdatum;
    QDate Eingangsdatum;
    int Vertragstyp = 0;
    std::optional<double> Kaufpreis;
    int Teilmarkt = 0; // VIEW_TEILMARKT
    int GemeinbedarfFlag = 0;
    int GemeinbedarfFeld1 = 0;
    // what the price rules read besides the price: the object type, the
    // total area, the sum of the special features of the land row
    // (SUMME_BESONDERHEITEN), the area of the deviating sub-areas
    // (ABW_TEILBEREICHE) and the condominium's extras
    int Art = 0;
    std::optional<double> Gesamtflaeche; // GR_GESAMTFLAECHE
    double Summe_Besonderheiten = 0;
    double Flaeche_Abw_Teilbereiche = 0;
    Wohnungsabzuege Abzuege;
};

// The values of the current row of a dataset over VERTRAGSDATEN.
Vertragssatz Vertragssatz_Lesen(const data::DataSet &vertrag);
// Only what the price rules read of that row: KAUFPREIS, ART and
// GR_GESAMTFLAECHE (a column the dataset lacks stays empty); the land row's
// and the condominium's values are the caller's to add.
Vertragssatz Preissatz_Lesen(const data::DataSet &vertrag);

// The caption of the first mandatory field left empty, as its label names
// it ("Reg.-Nr.", "Jahr", "Vertragsdatum", "Vertragstyp", "Kaufpreis",
// "Teilmarkt"); empty when every one is filled. The price is not needed for
// contract type 3, the sub-market not for land of public use.
QString Fehlendes_Mussfeld(const Vertragssatz &v);

// The first date that does not fit: the receipt or the contract after
// today, the contract after its receipt; empty when both fit.
QString Datumsfehler(const Vertragssatz &v, const QDate &heute);

// A register year typed with more than four digits keeps its first four.
inline constexpr int kRegJahrStellen = 4;
bool RegJahr_Zu_Lang(const QString &text);
QString RegJahr_Meldung();

// REG_NR: the number of the leading digits of REG_NR_STR ("12a" -> 12);
// none when the text does not start with a digit; a number beyond the
// integer range raises EConvertError.
std::optional<int> RegNr_aus_Text(const QString &regNrStr);
// Why a register number typed cannot be used, empty when it can or when
// it is empty (an empty mandatory field is the mandatory check's matter): it
// must begin with a digit (no sign), its number must be above zero and within
// the whole numbers its column holds.
QString RegNr_Fehler(const QString &regNrStr);
// A register number text as numbers compare: trimmed, without leading zeros,
// in capitals ("007a" -> "7A"); empty for an empty or all-zero text.
QString RegNr_Vergleichstext(const QString &regNrStr);

// The price is a mandatory field except for contract type 3 (no price).
bool Kaufpreis_Pflicht(int vertragstyp);
// The highest price a contract can carry: its cents and those of the
// figures derived from it stay within the whole numbers the rounding to
// cents computes in.
inline constexpr double kHoechsterKaufpreis = 999'999'999'999.99;
// The message for a price the row must not take (below zero, above
// kHoechsterKaufpreis); empty when it fits.
QString Kaufpreisfehler(std::optional<double> kaufpreis);
// The price per m²: price / total area; none for an empty or zero area.
std::optional<long double> Kaufpreis_qm(std::optional<double> kaufpreis, std::optional<double> gesamtflaeche);
// The cleaned price (KAUFPREIS_BEREINIGT): the price less the special
// features, rounded to cents; a condominium's extras come off as well, in
// the order of Wohnungsabzuege; the result is rounded to cents.
long double Kaufpreis_Bereinigt(const Vertragssatz &v);
// The cleaned plot area (GRUNDSTUECKSFLAECHE_BEREINIGT): the total area less
// the deviating sub-areas, rounded to cents of a m².
long double Flaeche_Bereinigt(const Vertragssatz &v);
// A cleaned price per m² of a cleaned area, rounded to cents; none when the
// area is zero.
std::optional<long double> Preis_je_qm_Bereinigt(long double preis, long double flaeche);
// The cleaned price per m² (KAUFPREIS_BEREINIGT_QM) of the cleaned area.
std::optional<long double> Kaufpreis_Bereinigt_qm(const Vertragssatz &v);
// The relative land value (BODENWERT_RELATIV): the price less the special
// features per m² of the cleaned area, rounded to cents; none without a
// price (a contract without one has no relative value, not 0), without a
// total area or when the sub-areas take all of it. A remainder that only
// rounds to zero raises EMathError (the caller decides: the entry window
// keeps the old value, the recalculation empties it).
std::optional<long double> Bodenwert_Relativ(const Vertragssatz &v);
// The land value (BODENWERT): the cleaned area times the adjusted standard
// land value (the standard land value where the adjusted one is 0) times a
// condominium's share (1 for the others), rounded to cents. Whether it may
// be computed at all the declaration of the derived figures says.
long double Bodenwert(long double flaeche_bereinigt, double zustandsfrei, double richtwert, long double anteil);
// GEMEINBEDARF_FLAG follows the first public-use field.
int Gemeinbedarf_Flag(int gemeinbedarfFeld1);
// Whether the standard land value differs from the relative land value by
// more than 25% (the ratio outside 0.75 to 1.25).
bool RelBodenwert_Weicht_Ab(long double richtwert, long double relativ);

} // namespace qz::vertragsregeln
