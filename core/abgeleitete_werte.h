#pragma once

// The derived figures of a contract, each with the inputs it is computed
// from, declared once: the entry window's opening and save and the
// recalculation ask this table whether a figure may be computed. A figure
// that lacks an input (empty, not readable at an import and so empty, or 0
// where 0 is no value) is left as it is, as captured or empty, and a
// protocol line names it; so is a figure of the building's value chain
// whose production cost or depreciation cannot be computed (the chain
// stops where a value stays).
//
// The same table reads the figures of a contract as stored, before and
// after a save or a recalculation, and writes the lines of what stayed and
// of what changed although neither the figure nor one of its inputs did.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace qz::data {
class DataSet;
}
namespace qz::fb {
class Statement;
}

namespace qz::abgeleitet {

// The values a figure is judged by. Wert gives the column of the table's
// row that belongs to the figure: the contract's rows, the building's own
// row for GEBAEUDE and its NHK 2010 record for NHK_2010 (the first
// building for a figure of another table); null when the value is empty or
// the row is not there.
class Leser
{
public:
    virtual ~Leser() = default;
    virtual QVariant Wert(std::string_view Tabelle, std::string_view Spalte) const = 0;
    // Whether every building of the contract carries the column (false
    // without a building).
    virtual bool Jedes_Gebaeude(std::string_view Spalte) const = 0;
    // The number of a column, 0 when empty.
    double Zahl(std::string_view Tabelle, std::string_view Spalte) const;
};

// The options of the recalculation a figure waits for.
enum class Option { Keine, GND, NHK, BWK, FBJ };

struct Eingabe {
    const char *tabelle; // "GEBAEUDE_ALLE": every building of the contract
    const char *spalten; // a column, or alternatives "A|B" (the first given counts); "*MENGE": the building's
        // quantity of its reference unit (area or volume by NHK_BERART)
    const char *name; // as the protocol names it
    bool nullIstLeer = false; // 0 is no value
    // An input that is itself a derived figure which cannot be computed
    // keeps this figure from being computed too: the building's value chain
    // stops where its production cost or depreciation stays (otherwise only
    // whether the input is given counts: a captured land value, area or
    // price feeds what follows from it).
    bool kette = false;
    bool (*gilt)(const Leser &) = nullptr; // the input counts only where this holds
};

struct Figur {
    const char *tabelle;
    const char *spalte;
    const char *name; // as the protocol names it
    std::vector<Eingabe> eingaben;
    // the figure is derived only where this holds; elsewhere it is a
    // captured value (an input of others)
    bool (*gilt)(const Leser &) = nullptr;
    Option option = Option::Keine; // the recalculation computes it only with this option
};

// Every declared figure, each table's in the order they are computed.
const std::vector<Figur> &Figuren();
// The figure of a column, null when the column is not a declared figure.
const Figur *Figur_Von(std::string_view Tabelle, std::string_view Spalte);

// Whether the figure is derived for these values (its condition holds).
bool Gilt(const Figur &F, const Leser &L);
// The names of the inputs the figure lacks; empty when it may be computed
// (also when it is not derived here).
QStringList Fehlende_Eingaben(const Figur &F, const Leser &L);
// The same for a column; a column that is no declared figure lacks nothing.
QStringList Fehlende_Eingaben(std::string_view Tabelle, std::string_view Spalte, const Leser &L);
// Whether the road may compute the figure now: it is derived here (its
// condition holds) and lacks no input. A column that is no declared figure
// may be computed.
bool Berechenbar(std::string_view Tabelle, std::string_view Spalte, const Leser &L);

// The line of a figure left as it is: "Bodenwert nicht neu berechnet, es
// fehlt: Grundstücksfläche; der erfasste Wert bleibt bestehen." (or "...
// nicht berechnet, ...; der Wert bleibt leer." when it is empty), with
// "Gebäude '<Name>': " before it and "die erfassten Werte bleiben bestehen." for a building's
// figure.
QString Belassen_Zeile(const Figur &F, const QStringList &Fehlend, bool Erfasst, const QString &Gebaeude = QString());

// A reader over open datasets: the row each table's dataset stands on
// (a closed or empty dataset reads as missing); the NHK 2010 record
// counts only when it belongs to the building. Jedes_Gebaeude asks the
// function handed in (none: false).
class Datenmengen_Leser : public Leser
{
public:
    Datenmengen_Leser(std::map<std::string, const data::DataSet *> Mengen,
                      std::function<bool(std::string_view)> Jedes_Gebaeude = {});
    QVariant Wert(std::string_view Tabelle, std::string_view Spalte) const override;
    bool Jedes_Gebaeude(std::string_view Spalte) const override;

private:
    std::map<std::string, const data::DataSet *> m_mengen;
    std::function<bool(std::string_view)> m_jedes;
};

// A reader that answers some columns with values given (read elsewhere)
// and the others from the reader beneath.
class Ergaenzter_Leser : public Leser
{
public:
    Ergaenzter_Leser(const Leser &Basis, std::map<std::pair<std::string, std::string>, QVariant> Werte);
    QVariant Wert(std::string_view Tabelle, std::string_view Spalte) const override;
    bool Jedes_Gebaeude(std::string_view Spalte) const override;

private:
    const Leser &m_basis;
    std::map<std::pair<std::string, std::string>, QVariant> m_werte;
};

// --- the figures as stored ------------------------------------------------------------------

// The declared figures of a contract and their inputs as the database holds
// them (in the reading transaction): one row per table, one per building.
struct Figurenstand {
    struct Zeile {
        std::string tabelle;
        QString schluessel; // the building's key, empty for the contract's rows
        QString gebaeude; // the building's name
        std::map<std::string, QVariant> werte; // "SPALTE" and, for a building, "NHK_2010.SPALTE"
    };
    std::vector<Zeile> zeilen;
    bool gelesen = false;
};

// A reader of a stand for the figures of one of its rows (the rows are
// kept by the caller).
std::unique_ptr<Leser> Stand_Leser(const Figurenstand &Stand, const Figurenstand::Zeile &Zeile);

// A prepared statement for an SQL text (the caller keeps it).
using Anweisung_Holen = std::function<fb::Statement &(const QString &)>;
Figurenstand Figurenstand_Lesen(const Anweisung_Holen &Anweisung, int Vertrag);

// The same from open datasets (the contract's rows as they hold them; every
// row of the GEBAEUDE dataset), without a statement: the save reads its
// figures so. The NHK 2010 records are not read (their figures wait for an
// option of the recalculation).
Figurenstand Figurenstand_Aus_Datenmengen(const std::map<std::string, const data::DataSet *> &Mengen);

struct Figurenzeilen {
    QStringList belassen; // captured figures that cannot be computed
    QStringList geaendert; // figures that changed while their inputs did not ("old -> new")
    QStringList leer; // empty figures that cannot be computed (of a contract with a Sachwert summary)
};
// The lines of the figures of Nachher: those it holds but cannot compute,
// those it lacks and cannot compute, and those that differ from Vorher
// although none of their inputs does (figures the clerk typed, by column,
// are left out of these). A figure that waits for an option of the
// recalculation is judged only when Optionen holds it (the save computes
// none of them).
Figurenzeilen Figuren_Vergleichen(const Figurenstand &Vorher, const Figurenstand &Nachher,
                                  const QSet<QString> &Getippt = {}, const QList<Option> &Optionen = {});

// The columns the clerk typed into since the contract was opened: the
// controls report them, the save leaves their changes out of its protocol.
void Getippt_Merken(const QString &Spalte);
QSet<QString> Getippt_Nehmen();

} // namespace qz::abgeleitet
