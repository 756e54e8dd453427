#pragma once

// The rules of the NHK 2010 dialog that need no window and no database:
// the derivation table of the weighted NHK level by level, the note on the
// maker's cost values, the German number texts of the dialogs and their
// reading back, the correction-factor rows offered for a building kind and
// type with their columns per building part, the exclusion of the
// object-size factor, the building-size factor over its steps and the
// flat-size coefficient of the conversion table.

#include "nhk/nhk2010_berechnung.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qz::nhk2010 {

// --- number texts -----------------------------------------------------------------------------

// A number with thousands separators and `stellen` decimals in German
// notation ("1.234,56").
QString Zahltext(double wert, int stellen);
// A displayed number read back: every "." removed, the rest read with the
// decimal comma; an empty text gives 0.
double Zahl_aus_Anzeige(const QString &text);
// The standard value as the level box names it ("%.1n": "2,0").
QString Standardtext(double standardwert);

// --- derivation table -------------------------------------------------------------------------

// One row of the table: the eleven texts of a level (rows 0 to 4 stand for
// the levels 1 to 5, rows 5 to 10 are not shown).
using Tabellenzeile = std::array<QString, 11>;
using TAStandard = std::vector<Tabellenzeile>;

// What the table is computed from: the stored cells (building-part row,
// level, row weight, share), the cost value N, the value-kind flag and the
// maker's level flag of each level, the record's STANDARD (null: 0) and
// STANDARD_WERT, and the value of a building part without cells
// (Get_NHK10Wert for STANDARD 1 to 5, else NHK_aus_Standardwert).
struct Tabellenquelle {
    std::vector<Zelle> Zellen;
    std::array<double, kStufen> N {};
    std::array<int, kStufen> Wertart {};
    std::array<int, kStufen> TH_Stufe {};
    int Standard = 0;
    double Standard_Wert = 0;
    double Wert_ohne_Anteile = 0;
};

struct Tabellenergebnis {
    TAStandard Tabelle;
    bool Anteile_Vorhanden = false;
    double Gewichtete_NHK = 0;
};

// The 11 × 11 table with its initial texts.
TAStandard Leere_Tabelle();
Tabellenergebnis Berechne_NHK_Tabelle(const Tabellenquelle &quelle);

// The shown rows of the view: row index, level name shown, the texts of
// the columns share, cost value and contribution, the value-kind flag and
// the maker's flag.
struct Ermittlungszeile {
    int Zeile = 0;
    bool Mit_Namen = true;
    QString Anteil, Kosten, Beitrag, Wertart;
    int TH_Stufe = 0;
};
std::vector<Ermittlungszeile> Gezeigte_Zeilen(const TAStandard &tabelle);

// The note about the maker's values, shown once per view: each flag in row
// order is offered; a flag counts only when it is not greater than every
// flag counted before it.
class Hinweiswahl
{
public:
    explicit Hinweiswahl(int bezugseinheit)
        : m_einheit(bezugseinheit)
    { }
    // The note for the flag text, when one is due now.
    std::optional<QString> Anbieten(const QString &flag);
    bool Angezeigt() const { return m_angezeigt; }

private:
    int m_einheit;
    bool m_angezeigt = false;
    int m_kleinstes = 99;
};

// --- correction-factor rows -------------------------------------------------------------------

// The rows of the dialog's block, in the order of the columns' table.
enum class Reihe {
    Regel1,
    Regel2,
    Regel3,
    Regel4,
    Regel5,
    Regel6,
    Regel7,
    Objektgroesse,
    Eigen1,
    Eigen2,
    Eigen3,
    Eigen4,
    Eigen5,
    Eigen6,
    Eigen7,
    Eigen8,
    Eigen9,
    Sonstige
};
constexpr int kReihen = 18;
constexpr int kRegelzeilen = 7;
constexpr int kEigenzeilen = 9;
Reihe Regelreihe(int k); // k = 1..7
Reihe Eigenreihe(int k); // k = 1..9

// The tick and factor columns of a row for the building part (part 2: the
// mix twins).
struct Spaltenpaar {
    QString Haken;
    QString Faktor;
};
Spaltenpaar Spalten(Reihe reihe, int gebaeudeteil);

// One row of a catalogue list of correction factors with what the walk
// reads of it; Ref_REF_ID and Ref_BEZ are those of the row it refers to.
struct Katalogzeile {
    bool Hat_Gebaeudeart = true;
    std::optional<int> Massstab;
    std::optional<int> Ref_ID;
    QString Ref_REF_ID;
    QString Ref_BEZ;
    QString BEZ;
    std::optional<double> Wert;
    std::optional<int> Assistent;
    std::optional<int> Hilfe;
};

// A taken row: its position in its group (0-based; beyond the group's
// rows it is counted but shown nowhere), its caption, assistant, help
// context and the catalogue value a tick fills in (0 for a referring row).
struct Faktorzeile {
    int Position = 0;
    QString Beschriftung;
    std::optional<int> Assistent;
    std::optional<int> Hilfe;
    double Vorgabe = 0;
};

// Walks one list: rows without building kind, rows of another reference
// unit and referring rows whose reference text was met before (the texts
// are shared by both lists of one pass) are skipped; an empty type text
// takes no row.
std::vector<Faktorzeile> Waehle_Faktorzeilen(const std::vector<Katalogzeile> &liste, const QString &typtext,
                                             int bezugseinheit, QStringList &referenzen);

// Both lists of one pass: the regulation rows 1..7 and the maker's rows
// 1..9 with their rows (null: hidden).
struct Faktorbelegung {
    std::array<std::optional<Faktorzeile>, kRegelzeilen> Regel;
    std::array<std::optional<Faktorzeile>, kEigenzeilen> Eigen;
    int Anzahl_Regel = 0;
    int Anzahl_Eigen = 0;
};
Faktorbelegung Belege_Faktorzeilen(const std::vector<Katalogzeile> &regel, const std::vector<Katalogzeile> &eigen,
                                   const QString &typtext, int bezugseinheit);

// The row whose tick is cleared when `reihe` is ticked: for usage groups
// 2 and 3 the regulation factor 1 and the object-size factor exclude each
// other; otherwise none.
std::optional<Reihe> Ausgeschlossene_Reihe(int nutzungsgruppe, Reihe reihe, bool angehakt);

// --- size factors -----------------------------------------------------------------------------

// A step of the building-size correction: size (IEPOLIEREN), factor
// (WERT); rows without REF_ID are passed over.
struct Groessenstufe {
    double Groesse = 0;
    double Wert = 0;
    bool Hat_Ref = true;
};
// The factor at size a over the steps in the order of largest size first:
// the step's factor on a step, linear between the neighbouring steps, and
// extrapolated along the two outermost steps beyond them (unrounded);
// nothing with fewer than two usable steps where two are needed.
std::optional<double> Groessenfaktor(const std::vector<Groessenstufe> &stufen, double a);

// A row of the flat-size conversion table: size and coefficient, in
// ascending order of size.
struct Umrechnungszeile {
    double Groesse = 0;
    double Koeffizient = 0;
};
// The coefficient at size v: the row's coefficient on a row, linear
// between two rows rounded to two decimals (half to even); nothing below
// the first or above the last row.
std::optional<double> Umrechnungskoeffizient(const std::vector<Umrechnungszeile> &tabelle, double v);
// W_KM / W_KS rounded to two decimals; 0 when W_KS is empty or 0.
double Modifizierungsfaktor(std::optional<double> w_km, std::optional<double> w_ks);

// --- type choice ------------------------------------------------------------------------------

// The type name of a picture label: the text from the second character
// after the first ":" on, or the whole label without ":".
QString Typ_aus_Beschriftung(const QString &beschriftung);

// The question of the other corrections: asked for the parts of a building
// mix when the product is below 0.001 in magnitude.
bool Nullprodukt_Fragen(int gebaeudeteil, double produkt);

} // namespace qz::nhk2010
