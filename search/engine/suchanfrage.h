#pragma once

// A search request as one value: the kind, what the caller hands over for
// it, the criteria its window collected, the statement that ran, the caption
// of its criteria window and the hit list it opened. The caller hands it to
// the search engine, the engine opens its hit list with the statement and
// hands the request with the list back to its caller (the result window);
// nobody parks it in a shared place on the way, and who shows or prints the
// criteria or the hits reads them here.

#include <QString>
#include <QStringList>

#include <memory>

namespace qz::search {

class Trefferliste;

// The search kinds. The numbers are those the profiles, the derivation
// groupings and the outside programs store and hand over.
enum class Sucharten : int {
    Keine = 0,
    Unbebautes_Bauland = 1,
    Bebaute_Grundstuecke = 2,
    Werdendes_Bauland = 3,
    Land_Forst = 4,
    Wohnungseigentum = 5,
    Teileigentum = 6,
    Erbbaurecht_Unbebaut = 7,
    Erbbaurecht_Bebaut = 8,
    Erbbaugrundstueck_Unbebaut = 9,
    Erbbaugrundstueck_Bebaut = 10,
    Wohnungserbbaurecht_Unbebaut = 11,
    Teileigentumserbbaurecht_Unbebaut = 12,
    Wohnungserbbaurecht_Bebaut = 13,
    Teileigentumserbbaurecht_Bebaut = 14,
    Sonstige_Flaechen = 19,
    Geschaeftsbuch = 101,
    SW_Sichtung = 120,
    SW_Auswahl = 121,
    LZ_Sichtung = 122,
    LZ_Auswahl = 123,
    LZ_Mittel = 124,
    Bodenpreisindizes = 125,
    BRW_Ableitung = 126,
    GMB_Anweisung = 128,
    Freie_Selektion = 201,
    FS_SW_Sichtung = 202,
    FS_SW_Auswahl = 203,
    FS_LZ_Sichtung = 204,
    FS_LZ_Auswahl = 205,
    FS_LZ_Mittel = 206,
    FS_Bodenpreisindizes = 207,
    FS_BRW_Ableitung = 208,
    FS_GMB = 209,
    Flurstueck = 220,
    GIS_Infotexte = 221,
    Vertrags_IDs = 222,
    Registernummern = 223,
    Vertrags_IDs_Eingrenzen = 224,
    SQL_Profil = 230,
};

// The stored number of a kind; a stored number compares with a kind as is.
constexpr int Nummer(Sucharten Art)
{
    return static_cast<int>(Art);
}
constexpr bool operator==(int Suchart, Sucharten Art)
{
    return Suchart == Nummer(Art);
}
constexpr bool Im_Bereich(int Suchart, Sucharten Von, Sucharten Bis)
{
    return Suchart >= Nummer(Von) && Suchart <= Nummer(Bis);
}

// The enquiries for one object type (1 to 14 and 19).
constexpr bool Ist_Kaufpreisauskunft(int Suchart)
{
    return Im_Bereich(Suchart, Sucharten::Unbebautes_Bauland, Sucharten::Teileigentumserbbaurecht_Bebaut)
           || Suchart == Sucharten::Sonstige_Flaechen;
}
// The targeted data choices of the derivations (120 to 125).
constexpr bool Ist_Gezielte_Auswahl(int Suchart)
{
    return Im_Bereich(Suchart, Sucharten::SW_Sichtung, Sucharten::Bodenpreisindizes);
}
// The free selections that show their hits (201 to 207).
constexpr bool Ist_Freie_Selektion(int Suchart)
{
    return Im_Bereich(Suchart, Sucharten::Freie_Selektion, Sucharten::FS_Bodenpreisindizes);
}
// The kinds handed over by outside programs with lines (220 to 224).
constexpr bool Ist_Uebergabe(int Suchart)
{
    return Im_Bereich(Suchart, Sucharten::Flurstueck, Sucharten::Vertrags_IDs_Eingrenzen);
}

// What one search has stated: the tables of its FROM clause, the join and
// criteria predicates of its WHERE clause, and for every stated criterion the
// table its hits are counted on, its predicate written with that table or
// alias, a further condition of the count, its caption and its text as typed.
// The five criterion lists always have the same length.
struct Kriteriensammlung {
    QStringList Tabellen;
    QStringList Bedingungen;
    QStringList Kriterium_Tabellen;
    QStringList Kriterium_Bedingungen;
    QStringList Kriterium_Zusatzbedingungen;
    QStringList Kriterium_Beschriftungen;
    QStringList Kriterium_Texte;
};

struct Suchanfrage {
    Sucharten Art = Sucharten::Keine;
    // The lines handed over for the kinds 220 to 224 (parcel parts, GIS
    // info texts, contract keys, register numbers).
    QStringList ID_Liste;
    // The statement text after "FROM" handed over for kind 128.
    QStringList SQL_Liste;
    // The criteria the kind's window collected (empty before the search ran
    // and for the kinds without criteria window).
    Kriteriensammlung Kriterien;
    // The statement that ran (empty before the search opened its list).
    QStringList Anweisung;
    // The caption of the kind's criteria window when the search ran.
    QString Beschriftung;
    // The hit list the search opened (null before it ran). An engine opens
    // the same list for each of its runs; whoever holds the request holds
    // the list.
    std::shared_ptr<Trefferliste> Treffer;

    int Suchart() const { return Nummer(Art); }
    bool Hat_Anweisung() const { return !Anweisung.join(QString()).trimmed().isEmpty(); }
    // What the criteria window's caption adds to the caption of its kind
    // (a free selection: "  Teilmarkt: ..." or "  Objektart: ..."); empty
    // when it adds nothing.
    QString Beschriftung_Zusatz() const;

    // A new run of a kind with the lines this request handed over (a kind
    // run again keeps them, as the outside program handed them once); no
    // statement, no caption yet.
    Suchanfrage Wiederholung(int Suchart) const;
    // A request of a kind with the lines it hands over.
    static Suchanfrage Mit_IDListe(int Suchart, const QStringList &ID_Liste);
    static Suchanfrage Mit_SQL(int Suchart, const QStringList &SQL_Liste);
};

} // namespace qz::search
