#pragma once

// The criteria rows of the free selection's object pages (hereditary
// building right, condominium, buildings) and of its result-overview pages.
// Every page is a table of rows: the control that holds the criteria text,
// the column "TABLE.FIELD" it reads (the table may be an alias of the FROM
// clause), the caption, the kind of criterion and, where a row needs them,
// its drop-down, its count table and count restriction, a further table a
// stated row joins, the object types it is read for and the tab of the
// page's inner page control it is read on. One piece of code reads every
// table (Seite_Lesen) and answers which tables a page states criteria on
// (Seite_Auf_Tabelle).
//
// Captions are templates: literal text with labels written as
// {LabelName|text the label carries on the form}; a label the page reports
// (Kriterienquelle::Beschriftung) replaces the form's text.

#include "search/engine/freieselektion.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace qz::search {

// The tabs of the buildings page's inner page control "PageControl1", in
// their order; the page reports the open one through Karte("PageControl1").
inline constexpr int kGebaeude_Karte_NHK2000 = 0;
inline constexpr int kGebaeude_Karte_NHK2010 = 1;

namespace fs_zeilen {

enum class Art {
    Text,
    Dezimal,
    Ganzzahl,
    Datum,
    Schluessel, // the edit's text through the drop-down's items and keys
    JaNein, // three-state check box
    Option_Ja, // a selected radio button, as a ticked check box
    Option_Nein, // a selected radio button, as a cleared check box
    Einrichtung, // fittings of a building: counted on every fitting of a building
    Nebengebaeude, // a building count, no criterion entry
    Nutzung_Privat, // radio group "&privat" / "&gew." / "&beides"
};

// A set of object types.
constexpr quint32 Arten(std::initializer_list<int> arten)
{
    quint32 menge = 0;
    for (int art : arten)
        menge |= 1u << art;
    return menge;
}

struct Zeile {
    Art art;
    const char *steuer;
    const char *spalte; // null: the row reads no column
    const char *beschriftung;
    const char *liste = nullptr; // Schluessel: the drop-down
    const char *zaehlen = nullptr; // count table, when not the column's table
    const char *zusatz = nullptr; // count restriction
    const char *auch = nullptr; // a further table a stated row joins
    quint32 arten = 0; // 0: every object type of the page
    int karte = -1; // -1: whatever tab is open

    constexpr Zeile gezaehlt(const char *tabelle, const char *bedingung) const
    {
        Zeile z = *this;
        z.zaehlen = tabelle;
        z.zusatz = bedingung;
        return z;
    }
    constexpr Zeile verbindet(const char *tabelle) const
    {
        Zeile z = *this;
        z.auch = tabelle;
        return z;
    }
    constexpr Zeile nur(quint32 menge) const
    {
        Zeile z = *this;
        z.arten = menge;
        return z;
    }
    constexpr Zeile auf_karte(int index) const
    {
        Zeile z = *this;
        z.karte = index;
        return z;
    }
};

constexpr Zeile Text(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {Art::Text, steuer, spalte, beschriftung};
}
constexpr Zeile Dezimal(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {Art::Dezimal, steuer, spalte, beschriftung};
}
constexpr Zeile Ganzzahl(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {Art::Ganzzahl, steuer, spalte, beschriftung};
}
constexpr Zeile Datum(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {Art::Datum, steuer, spalte, beschriftung};
}
constexpr Zeile Schluessel(const char *steuer, const char *spalte, const char *beschriftung, const char *liste)
{
    return {Art::Schluessel, steuer, spalte, beschriftung, liste};
}
constexpr Zeile JaNein(const char *steuer, const char *spalte, const char *beschriftung)
{
    return {Art::JaNein, steuer, spalte, beschriftung};
}

// Rows of several groups, one after another (groups that pages share).
template <std::size_t... N>
constexpr std::array<Zeile, (N + ...)> Folge(const std::array<Zeile, N> &...Gruppen)
{
    std::array<Zeile, (N + ...)> zeilen {};
    auto ziel = zeilen.begin();
    ((ziel = std::copy(Gruppen.begin(), Gruppen.end(), ziel)), ...);
    return zeilen;
}

// One page: the part of the window, its object types (or the test for
// permanent public-use areas instead) and its rows.
struct Seite {
    FS_Seite seite;
    quint32 arten;
    bool bleibende_gbf;
    std::span<const Zeile> zeilen;
};

// The page's source when the page exists and belongs to the selection.
const Kriterienquelle *Seite_Offen(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                                   const Seite &Blatt);

// Adds the page's stated criteria, in the order of its rows.
void Seite_Lesen(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                 const FreieSelektion_Umgebung &Umgebung, const Seite &Blatt);

// Whether a stated row of the page reads the table or joins it besides.
// For the table determination a row counts whatever object type or tab it
// is read for: a value is joined for even where the reader passes it over.
bool Seite_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung, const Seite &Blatt,
                       const QString &Tabelle);

// The hereditary-building-right, condominium and buildings pages, and the
// result-overview pages in the order their reader runs them.
std::span<const Seite> Objektseiten();
std::span<const Seite> Ergebnisseiten();

} // namespace fs_zeilen
} // namespace qz::search
