/*
 * Decides by the art of a land row which of its columns are unused. The name lists below are
 * merged into one hash table that maps a column name to group bits, and three predicates say which
 * art uses which group. A column counts as unused when it carries the bit of a group that its art
 * does not use; a column in no list is never reported. The public lock-step field rule at the end
 * is separate and works on the value of one field alone.
 */
#include "core/ungenutzte_spalten.h"

#include "platform/data/caselessname.h"

#include <QString>

#include <algorithm>
#include <unordered_map>

namespace qz::ungenutzt {

// Used by art 4 and 19. GRDST_BREITE_FAKT and GRDST_TIEFE_FAKT are listed, but GRDST_BREITE and
// GRDST_TIEFE are in no group and so are not reported as unused for any art.
const Spalten kLandwirtschaft = {"BR_ZONE",
                                 "BR_WERT",
                                 "BR_STICHTAG",
                                 "BR_FLAECHE",
                                 "BR_SONSTIGE",
                                 "BR_WERTZAHL",
                                 "BR_ART",
                                 "BR_ENTWICKLUNGSSTUFE",
                                 "BR_BASITUATION",
                                 "UEBERW_NUTZUNGSART",
                                 "NUTZUNG_A",
                                 "NUTZUNG_B",
                                 "LAGE_HOEHE",
                                 "LAGE_HOEHE_FAKT",
                                 "LAGE_ENTFERNUNG",
                                 "LAGE_ENTFERNUNG_FAKT",
                                 "LAGE_ENTF_ERWERBER",
                                 "LAGE_ENTF_ERWERBER_FAKT",
                                 "LAGE_WEGEERSCHL",
                                 "LAGE_WEGEERSCHL_FAKT",
                                 "LAGE_WALDRAND",
                                 "LAGE_WALDRAND_FAKT",
                                 "LAGE_FNP_DARSTELLUNG",
                                 "LAGE_FNP_DARST_FAKT",
                                 "GRDST_HAENGIGKEIT",
                                 "GRDST_HAENGIGKEIT_FAKT",
                                 "GRDST_GUETEKLASSE",
                                 "GRDST_GUETEKLASSE_FAKT",
                                 "GRDST_BREITE_FAKT",
                                 "GRDST_TIEFE_FAKT"};

// Used by art 1. The table takes over the whole list, so a name added here takes effect in both
// lookups without further change, while a name left out counts as used by every art.
const Spalten kUmrechnung = {"KAUFPREIS_ANGEPASST",
                             "KAUFPREIS_ANGEPASST_10",
                             "BODENPREIS_AENDERUNG",
                             "BP_ANP_BAULNUTZ_FAKT",
                             "BP_ANP_BAUWEISE_FAKT",
                             "BP_ANP_FLAECHE_BWO",
                             "BP_ANP_FLAECHE_FAKT",
                             "BP_ANP_FLAECHE_VGO",
                             "BP_ANP_GFZ_BWO",
                             "BP_ANP_GFZ10_NORM",
                             "BP_ANP_BAULNUTZ_FLAG",
                             "BP_ANP_BAUWEISE_FLAG",
                             "BP_ANP_FLAECHE_FLAG",
                             "BP_ANP_GFZ_FLAG",
                             "BP_ANP_GRDSTFORM_FLAG",
                             "BP_ANP_GRZ_FLAG",
                             "BP_ANP_LAGE_FLAG",
                             "BP_ANPASSUNG_FLAG",
                             "BODENPREISAENDERUNG_FLAG",
                             "BP_ANP_BAULNUTZ_GRUPPE",
                             "BP_ANP_BAULNUTZ_QUELLE",
                             "BP_ANP_BAUWEISE_GRUPPE",
                             "BP_ANP_BAUWEISE_QUELLE",
                             "BP_ANP_FLAECHE_GRUPPE",
                             "BP_ANP_FLAECHE_QUELLE",
                             "BP_ANP_GFZ_GRUPPE",
                             "BP_ANP_GFZ_QUELLE",
                             "BP_ANP_GRZ_GRUPPE",
                             "BP_ANP_GRZ_QUELLE",
                             "BP_ANP_FLAECHE_ART",
                             "BP_ANP_FLAECHE_ART2",
                             "BP_ANP_GFZ_ART2",
                             "BP_ANP_GRZ_ART2",
                             "BP_ANP_BASIS_BRW_FLAG",
                             "BP_ANP_BASIS_BRW",
                             "BP_ANP_BRW_BAFREI",
                             "BP_ANP_KAUFPREIS_BAFREI",
                             "BP_ANP_PRODUKT",
                             "BP_ANP_PRODUKT_10",
                             "BP_ANP_GRZ_FAKT",
                             "BP_ANP_GRDSTFORM_FAKT",
                             "BP_ANP_ZUSCHLAEGE_FLAG",
                             "BP_ANP_BASIS_BRW_ZONE",
                             "BP_ANP_BASIS_BRW_STICHTAG",
                             "BP_ANP_BASIS_BRW_ENTWICKLUNGSS",
                             "BP_ANP_BASIS_BRW_FLAECHE",
                             "BP_ANP_BASIS_BRW_ART",
                             "BP_ANP_BASIS_BRW_TIEFE",
                             "BP_ANP_BASIS_BRW_MASS_TEXT",
                             "BP_ANP_BASIS_BRW_MASS_FAKT",
                             "BP_ANP_BASIS_BRW_MASS_TEXT_2",
                             "BP_ANP_BASIS_BRW_MASS_FAKT_2",
                             "BP_ANP_BASIS_BRW_BASITUATION",
                             "BP_ANP_BASIS_BRW_BAUWEISE",
                             "BP_ANP_BASIS_BRW_VOLLGESCHOSSE",
                             "BP_ANP_BASIS_BRW_LAGE_VG_BRW",
                             "BP_ANP_BASIS_BRW_BREITE",
                             "BP_ANP_BASIS_BRW_ERSCHLV",
                             "BP_ANP_BASIS_BRW_GEMSCHL",
                             "BP_ANP_BASIS_BRW_GK_H",
                             "BP_ANP_BASIS_BRW_GK_R",
                             "BP_ANP_BASIS_BRW_GUETEKLASSE",
                             "BP_ANP_BASIS_BRW_AUFWUCHS",
                             "BP_ANP_BASIS_BRW_HAENGIGKEIT",
                             "BP_ANP_BASIS_BRW_SONSTIGE",
                             "BP_ANP_BASIS_BRW_VERFAHRENSG",
                             "BP_ANP_BASIS_BRW_WERTZAHL",
                             "BP_ANP_GFZ_VGO",
                             "BP_ANP_GRZ_BWO",
                             "BP_ANP_GFZ_PROPSATZ",
                             "BP_ANP_BASIS_BRW_BEITRAEGE",
                             "BP_ANP_GFZ_FAKT",
                             "BP_ANP_GFZ10_FAKT",
                             "BP_ANP_GRZ_VGO",
                             "BP_ANP_LAGE_FAKT",
                             "BP_ANP_BASIS_BRW_BABEITRAEGE"};

// These three names also stand in kUmrechnung, and the group table is filled from there and not
// from this list; a renamed column has to be changed in both.
const Spalten kGFZ10 = {"BP_ANP_GFZ10_NORM", "BP_ANP_GFZ10_FAKT", "KAUFPREIS_ANGEPASST_10"};

// Used by art 3. Names are compared whole, so BRW_LAGE_VG_BRW here and
// BP_ANP_BASIS_BRW_LAGE_VG_BRW in kUmrechnung are two separate columns.
const Spalten kWerdendesBauland = {"PLRECHT_SICHERUNG_FLAG",
                                   "PLRECHT_VERBINDL_FLAG",
                                   "PLRECHT_VERBINDL_FNP",
                                   "PLRECHT_BODENORD_FLAG",
                                   "PLRECHT_BODENORD_PROZ",
                                   "ENTWICKLUNGSSTUFE_AUTOM",
                                   "WBAUL_ENTWICKLUNGSSTUFE",
                                   "BRW_LAGE_VG_BRW",
                                   "WBAUL_WARTEZEIT",
                                   "WBAUL_RISIKEN",
                                   "WZEIT_BODEN_NACH",
                                   "WZEIT_BODEN_BIS",
                                   "WZEIT_BPLAN_BIS",
                                   "WZEIT_BPLANAUF_BIS",
                                   "WZEIT_WARTEZ_JAHRE",
                                   "WZEIT_WARTEZ_TXT",
                                   "RISIKEN_ERSCHLIESS",
                                   "RISIKEN_RECHTSKRAFT",
                                   "RISIKEN_FNP",
                                   "RISIKEN_FREI_TXT",
                                   "RISIKEN_FREI_PROZ",
                                   "BER_KP_BRW"};

// The three predicates accept art 4 and 19, 1, and 3, with no overlap; for any other value, such
// as 2, the columns of all three groups are unused.
bool Nutzt_Landwirtschaft(int art)
{
    return art == 4 || art == 19;
}

bool Nutzt_Umrechnung(int art)
{
    return art == 1;
}

bool Nutzt_Werdendes_Bauland(int art)
{
    return art == 3;
}

namespace {

// The groups a land-row column belongs to, by its name in any case (read
// once: the defaults ask for every column of the row at every edit).
enum Gruppe : unsigned { Landwirtschaft = 1, Umrechnung = 2, Werdend = 4 };

using Gruppentabelle = std::unordered_map<QString, unsigned, data::CaselessNameHash, data::CaselessNameEqual>;

// Gives the table by reference, so a lookup copies nothing. It is a local static, built at the
// first call and only read afterwards; threads that arrive during the building wait for it.
const Gruppentabelle &gruppen()
{
    static const Gruppentabelle tabelle = [] {
        Gruppentabelle t;
        auto dazu = [&t](Spalten spalten, unsigned gruppe) {
            // The bit is added with |=, which starts from 0 for a new name and keeps bits already
            // there. No name stands in two groups now; one that did would be unused for every art,
            // because no art uses two groups.
            for (const char *s : spalten)
                t[QString::fromLatin1(s)] |= gruppe;
        };
        dazu(kLandwirtschaft, Landwirtschaft);
        dazu(kUmrechnung, Umrechnung);
        // This column gets the group's bit here only and is not in kUmrechnung, so code that walks
        // that list does not meet it, while the lookups below do.
        dazu({"ANZAHL_BAUPLAETZE"}, Umrechnung);
        dazu(kWerdendesBauland, Werdend);
        return t;
    }();
    return tabelle;
}

// The groups of a land-row column (0: none)
unsigned gruppeDer(const QString &spalte)
{
    const auto &t = gruppen();
    const auto it = t.find(spalte);
    // An unknown name gives 0, which both callers take as belonging to no group.
    return it == t.end() ? 0 : it->second;
}

} // namespace

// For BR_ZONE the bit is Landwirtschaft: art 1 gives true, art 4 gives false. The table ignores
// case, so br_zone gives the same. With no bit set, each of the three terms is false and the
// column counts as used.
bool Landspalte_Ungenutzt(int art, const QString &spalte)
{
    const unsigned g = gruppeDer(spalte);
    return ((g & Landwirtschaft) && !Nutzt_Landwirtschaft(art)) || ((g & Umrechnung) && !Nutzt_Umrechnung(art))
           || ((g & Werdend) && !Nutzt_Werdendes_Bauland(art));
}

// Tells whether the answer of Landspalte_Ungenutzt can depend on the art at all; for a column
// where this is false, that function is false for every art.
bool Landspalte_Nach_Art(const QString &spalte)
{
    return gruppeDer(spalte) != 0;
}

// Lists which of the two further fields are unused for a value of the first: 1 leaves out field 2,
// 2 leaves out field 3, and 3 uses both.
Spalten Gemeinbedarf_Ungenutzt(int feld1)
{
    static const Spalten zwei = {"GEMEINBEDARF_FELD_2"}, drei = {"GEMEINBEDARF_FELD_3"}, keins = {},
                         beide = {"GEMEINBEDARF_FELD_2", "GEMEINBEDARF_FELD_3"};
    switch (feld1) {
    case 1: return zwei;
    case 2: return drei;
    case 3: return keins;
    // Any other value, 0 and negative ones included, leaves both further fields unused.
    default: return beide;
    }
}

} // namespace qz::ungenutzt
