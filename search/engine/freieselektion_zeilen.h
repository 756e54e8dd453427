#pragma once

// The criteria rows of the free selection's own readers (contract data,
// free definition, land register, cadastre, special features, land pages,
// comparison value, parties): one table of rows per page block, read by one
// piece of code. The same rows answer the table determination's question
// "does the page state a criterion on this table", so a join and the
// criteria behind it never disagree.

#include "search/engine/freieselektion.h"

#include <QString>
#include <QStringList>

#include <array>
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

enum class fsArt {
    Text,
    Dezimal,
    Ganzzahl,
    Datum,
    Schluessel, // through the row's item and key lists
    JaNein, // a check box: ticked, not ticked, grayed (nothing)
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
};

// Conditions of a row besides its object types.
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
};

// One criterion row. The caption is a template: text outside braces as it
// stands, "{Label|Text}" the label's text at run time (Text when the source
// has no such label), "{~Label|Text}" the same without its last character.
struct fsZeile {
    fsArt art;
    const char *quelle; // control or hidden value
    const char *beschriftung = nullptr;
    const char *spalte = nullptr; // "TABLE.COLUMN"
    const char *liste = nullptr; // Schluessel: the lists' name; TextVerbunden/Bautyp: the join predicate
    unsigned bedingung = fsImmer;
    fsArten arten = fsAlle;
    // The source read instead while the window holds a radius (the derived
    // coordinate ranges of the radius search).
    const char *mit_radius = nullptr;
};

// The rows of one page read for the object types of the block, in order:
// the tables of its parts one after the other (pages share some parts).
struct fsBlock {
    FS_Seite seite;
    fsArten arten;
    std::array<std::span<const fsZeile>, 7> teile;
};

// Adds the criteria of the stated rows of a block (nothing when the page
// does not exist or ART is not among the block's object types).
void fsLesen(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle, FreieSelektion_Umgebung &Umgebung,
             const fsBlock &Block);

// Whether a page states a criterion, through the rows of all blocks of
// that page, on one of the tables.
bool fsKriterium_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                             FS_Seite Seite, const QStringList &Tabellen);

// Whether the rows of this side read the page at all (otherwise the pages
// of the hereditary building right, condominium, buildings and results).
bool fsEigene_Seite(FS_Seite Seite);

// The caption of a template (see fsZeile).
QString fsBeschriftung(const Kriterienquelle &Quelle, const char *Vorlage);

// The blocks of the two row files.
std::span<const fsBlock *const> fsBloecke_Vertrag();
std::span<const fsBlock *const> fsBloecke_Boden();

} // namespace qz::search
