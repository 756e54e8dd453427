#pragma once

// The criteria rows of the free selection: every page of the window (its
// own tabs and sub-dialogs, the land pages, the comparison value, the
// hereditary building right, condominium, buildings and result-overview
// pages) is a table of rows, read by one piece of code (fsLesen). The same
// rows answer the table determination's question "does the page state a
// criterion on this table" (Kriterium_Auf_Tabelle), so a join and the
// criteria behind it never disagree.
//
// A row names the control or hidden value that holds the criteria text,
// the column "TABLE.FIELD" it reads (the table may be an alias of the FROM
// clause), its caption, the kind of criterion and, where a row needs them,
// its lists, its count table and count restriction, a further table a
// stated row joins, the object types it is read for, the conditions it is
// read under and the tab of the page's inner page control it is read on.

#include "search/engine/freieselektion.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace qz::search {

// The object types a row or block belongs to, one bit per ART (0 to 31).
using fsArten = std::uint32_t;

constexpr fsArten fsNur(std::initializer_list<int> Arten)
{
    fsArten maske = 0;
    for (int art : Arten)
        maske |= fsArten(1) << art;
    return maske;
}

constexpr fsArten fsVon_Bis(int Von, int Bis)
{
    fsArten maske = 0;
    for (int art = Von; art <= Bis; ++art)
        maske |= fsArten(1) << art;
    return maske;
}

constexpr fsArten fsAlle = ~fsArten(0);

inline bool fsGehoert(fsArten Maske, int Art)
{
    return Art >= 0 && Art < 32 && ((Maske >> Art) & 1U) != 0;
}

// The tabs of the buildings page's inner page control "PageControl1", in
// their order; the page reports the open one through Karte("PageControl1").
inline constexpr int kGebaeude_Karte_NHK2000 = 0;
inline constexpr int kGebaeude_Karte_NHK2010 = 1;

enum class fsArt {
    Text,
    Dezimal,
    Ganzzahl,
    Datum,
    Schluessel, // through the row's item and key lists
    JaNein, // a check box: ticked, not ticked, grayed (nothing)
    Option_Ja, // a selected radio button, as a ticked check box
    Option_Nein, // a selected radio button, as a cleared check box
    // Text on a lookup table that the row joins itself first (the row's
    // "liste" holds the join predicate); the table is added once.
    TextVerbunden,
    // As TextVerbunden; "\" alone: land whose type is 1 or missing, a
    // predicate without a criterion entry and without the join.
    Bautyp,
    // Text when the value holds a "\", whole number otherwise.
    Hausnummer,
    // Whole number with the text as stored; nothing for "\" alone.
    Parteiart,
    // The sub-market with the object kind (entry written by hand).
    Teilmarkt,
    // The photo count: a predicate without a criterion entry.
    Fotos,
    // The look-back window of kind 208: a predicate without an entry.
    Zeitfenster,
    // Fittings of a building: counted on every fitting of a building.
    Einrichtung,
    // A count of the contract's buildings, no criterion entry.
    Nebengebaeude,
    // Radio group "&privat" / "&gew." / "&beides".
    Nutzung_Privat,
};

// Conditions of a row besides its object types and tab.
enum fsBedingung : unsigned {
    fsImmer = 0,
    fsNurSichtbar = 1, // only while the control is shown
    fsOhneDatenschutz = 2, // not while the users who edited are hidden
    fsNurGAA = 4, // only while several committees share the database
    // A party value: states a criterion only when its trimmed text is
    // neither empty nor "\" (the window writes "\ " into every address
    // value when only kinds were chosen), and is read trimmed ...
    fsPartei = 8,
    fsUngetrimmt = 16, // ... unless this flag keeps it as stored
    // The table determination counts the stated row whatever object type
    // or tab it is read for: a value is joined for even where the reader
    // passes it over.
    fsVerbindetUngelesen = 32,
};

// One criterion row. The caption is a template: text outside braces as it
// stands, "{Label|Text}" the label's text at run time (Text when the source
// has no such label), "{~Label|Text}" the same without its last character.
struct fsZeile {
    fsArt art;
    const char *steuer; // control or hidden value
    const char *beschriftung = nullptr;
    const char *spalte = nullptr; // "TABLE.COLUMN"; null: the row reads no column
    // Schluessel: the lists' name; TextVerbunden and Bautyp: the join predicate
    const char *liste = nullptr;
    unsigned bedingung = fsImmer;
    fsArten arten = fsAlle;
    // The source read instead while the window holds a radius (the derived
    // coordinate ranges of the radius search).
    const char *mit_radius = nullptr;
    const char *zaehlen = nullptr; // count table, when not the column's table
    const char *zusatz = nullptr; // count restriction
    const char *auch = nullptr; // a further table a stated row joins
    int karte = -1; // -1: whatever tab is open

    constexpr fsZeile gezaehlt(const char *tabelle, const char *einschraenkung) const
    {
        fsZeile z = *this;
        z.zaehlen = tabelle;
        z.zusatz = einschraenkung;
        return z;
    }
    constexpr fsZeile verbindet(const char *tabelle) const
    {
        fsZeile z = *this;
        z.auch = tabelle;
        return z;
    }
    constexpr fsZeile nur(fsArten menge) const
    {
        fsZeile z = *this;
        z.arten = menge;
        return z;
    }
    constexpr fsZeile auf_karte(int index) const
    {
        fsZeile z = *this;
        z.karte = index;
        return z;
    }
    constexpr fsZeile mit(unsigned weitere) const
    {
        fsZeile z = *this;
        z.bedingung |= weitere;
        return z;
    }
};

// The rows of one page read for the object types of the block (or, for the
// page of permanent public-use areas, by the window's test of the
// sub-market instead), in order: the tables of its parts one after the
// other (pages share some parts).
struct fsBlock {
    FS_Seite seite;
    fsArten arten;
    std::array<std::span<const fsZeile>, 7> teile;
    bool bleibende_gbf = false;
};

// Adds the criteria of the stated rows of a block (nothing when the page
// does not exist or does not belong to the selection).
// The predicate of a type criterion "\" alone: land whose type of
// building use has the key 1 or none.
const QString &fsBautyp_Leer();

void fsLesen(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle, FreieSelektion_Umgebung &Umgebung,
             const fsBlock &Block);

// Whether a stated row of the block reads the table or joins it besides.
bool fsBlock_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                         const fsBlock &Block, const QString &Tabelle);

// The caption of a template (see fsZeile).
QString fsBeschriftung(const Kriterienquelle &Quelle, const char *Vorlage);

// The blocks of the row files: the window's own tabs, sub-dialogs and the
// comparison value; the land pages; the hereditary building right,
// condominium and buildings; the result-overview pages in the order their
// reader runs them.
std::span<const fsBlock *const> fsBloecke_Vertrag();
std::span<const fsBlock *const> fsBloecke_Boden();
std::span<const fsBlock *const> fsBloecke_Objekt();
std::span<const fsBlock *const> fsBloecke_Ergebnis();

// Short forms for writing rows.
namespace fs_zeilen {

constexpr fsZeile Text(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {fsArt::Text, steuer, beschriftung, spalte};
}
constexpr fsZeile Dezimal(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {fsArt::Dezimal, steuer, beschriftung, spalte};
}
constexpr fsZeile Ganzzahl(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {fsArt::Ganzzahl, steuer, beschriftung, spalte};
}
constexpr fsZeile Datum(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {fsArt::Datum, steuer, beschriftung, spalte};
}
constexpr fsZeile Schluessel(const char *steuer, const char *spalte, const char *beschriftung, const char *liste)
{
    return {fsArt::Schluessel, steuer, beschriftung, spalte, liste};
}
constexpr fsZeile JaNein(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {fsArt::JaNein, steuer, beschriftung, spalte};
}

// Rows of several groups, one after another (groups that pages share).
template <std::size_t... N>
constexpr std::array<fsZeile, (N + ...)> Folge(const std::array<fsZeile, N> &...Gruppen)
{
    std::array<fsZeile, (N + ...)> zeilen {};
    auto ziel = zeilen.begin();
    ((ziel = std::copy(Gruppen.begin(), Gruppen.end(), ziel)), ...);
    return zeilen;
}

} // namespace fs_zeilen
} // namespace qz::search
