// The result-overview pages of the free selection: the computed results of
// a contract (prices, areas, standard land values and their adjustments,
// income and cost-approach values, ratios), one page per group of object
// types and one for permanent public-use areas.

#include "search/engine/freieselektion_zeilen.h"

#include <array>

namespace qz::search {
namespace fs_zeilen {

// Rows several pages share.
constexpr fsZeile kErg_Kaufpreis = Dezimal("SE_Erg_Kaufpreis", "VERTRAGSDATEN.KAUFPREIS",
                                           "{lbl_Erg_Kaufpreis1|Kaufpreis (gem. Vertrag)}[{lbl_Erg_Kaufpreis2|€}]");
// Takes its caption text from the same label as kErg_Kaufpreis, so the two rows differ to the user
// only in the unit part, €/m² instead of €. A change to lbl_Erg_Kaufpreis1 therefore shows in both
// captions.
constexpr fsZeile kErg_KaufpreisQM =
    Dezimal("SE_Erg_KaufpreisQM", "VERTRAGSDATEN.KAUFPREIS_QM",
            "{lbl_Erg_Kaufpreis1|Kaufpreis (gem. Vertrag)}[{lbl_Erg_KaufpreisQM2|€/m²}]");
// Reaches the pages through kErg_Preise, so the built-up and the condominium page do not offer it;
// they carry only the adjusted area. The column is also searched by SE_Gesamtflaeche on the
// contract tab, so one contract search can have two input fields for it.
constexpr fsZeile kErg_Gesamtflaeche =
    Dezimal("SE_Erg_Gesamtflaeche", "VERTRAGSDATEN.GR_GESAMTFLAECHE",
            "{lbl_Erg_Gesamtflaeche1|Gesamt(Teil)fläche}[{lbl_Erg_Gesamtflaeche2|m²}]");
// The field name has no underscore before "Bereinigt", unlike kErg_Kaufpreis_Bereinigt, which
// reads the same column. The two constants are not interchangeable: this one belongs to the pages
// built from kErg_Preise, the other to the built-up and condominium pages, and a swap would ask a
// page for the other group's field name.
constexpr fsZeile kErg_KaufpreisBereinigt =
    Dezimal("SE_Erg_KaufpreisBereinigt", "UNBEBAURLAND.KAUFPREIS_BEREINIGT",
            "{lbl_Erg_KaufpreisBereinigt1|Kaufpreis (bereinigt)}[{lbl_Erg_KaufpreisBereinigt2|€}]");
// Closes kErg_Preise. It is a stored column of its own, so a search on it compares the saved price
// per square metre and does not divide price by area here.
constexpr fsZeile kErg_KaufpreisBereinigtQM =
    Dezimal("SE_Erg_KaufpreisBereinigtQM", "UNBEBAURLAND.KAUFPREIS_BEREINIGT_QM",
            "{lbl_Erg_KaufpreisBereinigt1|Kaufpreis (bereinigt)}[{lbl_Erg_KaufpreisBereinigtQM2|€/m²}]");
// Kept out of kErg_Preise because its place differs from page to page: after the price adjustments
// for building land, after the type of use for agricultural land, inside kErg_Werte_Bebaut for the
// two built pages and last for public-use areas. Each of the five pages still gets it exactly
// once.
constexpr fsZeile kErg_GesamtflaecheBereinigt =
    Dezimal("SE_Erg_GesamtflaecheBereinigt", "UNBEBAURLAND.GRUNDSTUECKSFLAECHE_BEREINIGT",
            "{lbl_Erg_GesamtflaecheBereinigt1|Gesamt(Teil)fläche (bereinigt)}[{lbl_Erg_GesamtflaecheBereinigt2|m²}]");
// the built-up and the condominium page
constexpr fsZeile kErg_Kaufpreis_Bereinigt =
    Dezimal("SE_Erg_Kaufpreis_Bereinigt", "UNBEBAURLAND.KAUFPREIS_BEREINIGT",
            "{lbl_Erg_Kaufpreis_Bereinigt1|Kaufpreis (bereinigt)}[{lbl_Erg_Kaufpreis_Bereinigt2|€}]");
// land value of the income and of the cost approach: the same column
constexpr fsZeile kErg_EW_Bodenwert = Dezimal("SE_Erg_EW_Bodenwert", "UNBEBAURLAND.BODENWERT",
                                              "{lbl_Erg_EW_Bodenwert1|Bodenwert}[{lbl_Erg_EW_Bodenwert2|€}]");
// Stands directly beside kErg_EW_Bodenwert in kErg_Werte_Bebaut, because the page has one input
// field per valuation approach. A change of column has to be made in both rows, or the two fields
// would search different land values.
constexpr fsZeile kErg_SW_Bodenwert = Dezimal("SE_Erg_SW_Bodenwert", "UNBEBAURLAND.BODENWERT",
                                              "{lbl_Erg_SW_Bodenwert1|Bodenwert}[{lbl_Erg_SW_Bodenwert2|€}]");
// the values of the income approach and the ratios of a built contract
constexpr std::array kErg_Werte_Bebaut = {
    kErg_EW_Bodenwert,
    kErg_SW_Bodenwert,
    kErg_GesamtflaecheBereinigt,
    Dezimal("SE_Erg_IRW_angKP", "VERGLEICHSWERT.ANGEP_KP", "{lbl_Erg_IRW_angKP|angepasster Kaufpreis}"),
    Dezimal("SE_Erg_IRW_angKPIRW", "VERGLEICHSWERT.ANGEPKP_IRW", "{lbl_Erg_IRW_angKPIRW|angep. Kaufpreis / IRW}"),
    Dezimal("SE_Erg_Rohertrag", "SACHWERT.MIETE_ORT_JAHR", "{lbl_Erg_Rohertrag1|Rohertrag}[{lbl_Erg_Rohertrag2|€}]"),
    Dezimal("SE_Erg_BWK", "SACHWERT.BWK_WERT", "{lbl_Erg_BWK1|BWK}[{lbl_Erg_BWK2|€}]"),
    Dezimal("SE_Erg_Reinertrag", "SACHWERT.REINERTRAG", "{lbl_Erg_Reinertrag1|Reinertrag}[{lbl_Erg_Reinertrag2|€}]"),
    Dezimal("SE_Erg_Anteil_Baul_Anlagen", "SACHWERT.ANTEIL_BAUL_ANLAGEN",
            "{lbl_Erg_Anteil_Baul_Anlagen1|Anteil d. baul. Anlagen (G)}[{lbl_Erg_Anteil_Baul_Anlagen2|€}]"),
    Dezimal("SE_Erg_Liegenschaftszinssatz", "SACHWERT.LIEGENSCHAFTSZINS",
            "{lbl_Erg_Liegenschaftszinssatz|Liegenschaftszinssatz}"),
    Dezimal("SE_Erg_WFNF", "SACHWERT.FLAECHE_MIETEINHEITEN", "{lbl_Erg_WFNF1|WF/NF}[{lbl_Erg_WFNF2|m²}]"),
};
// Only the caption is shared, not the row, because the column depends on the page:
// SACHWERT.BER_KP_WFNF for built-up plots and TEILEIGENTUM.REL_KAUFPREIS for condominiums. The
// label parts come in the order 1, 3, 2, that is numerator, denominator, unit.
constexpr const char *kErg_BerKP_WFNF_Beschriftung =
    "{lbl_Erg_BerKP_WFNF1|bereinigter Kaufpreis}/{lbl_Erg_BerKP_WFNF3|WF+NF}[{lbl_Erg_BerKP_WFNF2|€/m²}]";
// the price ratios of the income values and the cost approach
constexpr std::array kErg_Sachwert = {
    Dezimal("SE_Erg_BerKP_Rohertrag", "SACHWERT.BER_KP_ROHERTRAG",
            "{lbl_Erg_BerKP_Rohertrag1|bereinigter Kaufpreis}/{lbl_Erg_BerKP_Rohertrag3|Rohertrag}"),
    Dezimal("SE_Erg_BerKP_Reinertrag", "SACHWERT.BER_KP_REINERTRAG",
            "{lbl_Erg_BerKP_Reinertrag1|bereinigter Kaufpreis}/{lbl_Erg_BerKP_Reinertrag3|Reinertrag}"),
    Dezimal("SE_Erg_SW_Zeitwert", "SACHWERT.ZEITWERT",
            "{lbl_Erg_SW_Zeitwert1|(Zeit)Wert der Gebäude und Außenanlagen}[{lbl_Erg_SW_Zeitwert2|€}]"),
    Dezimal("SE_Erg_SW_Vorl", "SACHWERT.ZWSUMME1", "{lbl_Erg_SW_Vorl1|vorläufiger Sachwert}[{lbl_Erg_SW_Vorl2|€}]"),
    Dezimal("SE_Erg_Marktanpassungsfaktor", "SACHWERT.MARKTANPASSUNGSFAKTOR",
            "{lbl_Erg_Marktanpassungsfaktor1|Sachwertfaktor}"),
};
// prices and areas of the land pages
constexpr std::array kErg_Preise = {kErg_Kaufpreis, kErg_KaufpreisQM, kErg_Gesamtflaeche, kErg_KaufpreisBereinigt,
                                    kErg_KaufpreisBereinigtQM};

// --- undeveloped building land ---------------------------------------------------

constexpr auto kErg_UnBebaut_Zeilen =
    Folge(kErg_Preise,
          std::array {
              Dezimal("SE_Erg_Anpassung", "UNBEBAURLAND.ANP_ZUSCHLAEGE",
                      "{cb_Erg_Anpassung|Anpassung (Beiträge u.ä.)}[{lbl_Erg_Anpassung2|€/m ²}]"),
              Dezimal("SE_Erg_KaufpreisBABEitraege_Wert", "UNBEBAURLAND.BP_ANP_KAUFPREIS_BAFREI",
                      "{lbl_Erg_KaufpreisBABEitraege1|Kaufpreis}[{lbl_Kaufpreis_BABeitraege2|€/m ²}]"),
              Dezimal("SE_Erg_Anpassungen", "UNBEBAURLAND.BP_ANP_PRODUKT",
                      "{lbl_Erg_Anpassungen|Anpassungen an den Bodenrichtwert}"),
              Dezimal("SE_Erg_Anpassungen_10", "UNBEBAURLAND.BP_ANP_PRODUKT_10",
                      "{lbl_Erg_Anpassungen_10|Anpassungen an den BRW}"),
              Dezimal("SE_Erg_Angp_KP_Wert", "UNBEBAURLAND.KAUFPREIS_ANGEPASST",
                      "{lbl_Erg_Angp_KP1|angepasster Kaufpreis}[{lbl_Erg_Angp_KP2|€/m ²}]"),
              Dezimal("SE_Erg_Angp_KP_10_Wert", "UNBEBAURLAND.KAUFPREIS_ANGEPASST_10",
                      "{lbl_Erg_Angp_KP_10_Wert_1|angepasster Kaufpreis} {lbl_Erg_Angp_KP_10_Wert_2|bei GFZ = 1,0 } "
                      "[{lbl_Erg_Angp_KP_10_Wert_3|€/m ²}]"),
              kErg_GesamtflaecheBereinigt,
              Dezimal("SE_Erg_Basis_Bodenrichtwert", "UNBEBAURLAND.BP_ANP_BASIS_BRW",
                      "{rb_Erg_Basis_Bodenrichtwert|Basis-Bodenrichtwert}[{lbl_Erg_Basis_Bodenrichtwert2|€/m ²}]"),
              Dezimal("SE_Erg_Bodenrichtwert", "UNBEBAURLAND.BRW_WERT",
                      "{rb_Erg_Bodenrichtwert|Bodenrichtwert}[{lbl_Erg_Bodenrichtwert2|€/m ²}]"),
              Dezimal("SE_Erg_Bodenpreisaenderung", "UNBEBAURLAND.BODENPREIS_AENDERUNG",
                      "{lbl_Erg_Bodenpreisaenderung|angep. KP/BRW}"),
              JaNein("cb_Erg_Anpassung", "UNBEBAURLAND.BP_ANP_ZUSCHLAEGE_FLAG",
                     "{cb_Erg_Anpassung|Anpassung (Beiträge u.ä.)}"),
              // the base of the adjustment: base standard land value (flag 1) or
              // the standard land value (flag 0 or missing); neither: nothing
              fsZeile {fsArt::Option_Ja, "rb_Erg_Basis_Bodenrichtwert",
                       "{rb_Erg_Basis_Bodenrichtwert|Basis-Bodenrichtwert}", "UNBEBAURLAND.BP_ANP_BASIS_BRW_FLAG"},
              fsZeile {fsArt::Option_Nein, "rb_Erg_Bodenrichtwert", "Basis-Bodenrichtwert (bei nein -> Bodenrichtwert)",
                       "UNBEBAURLAND.BP_ANP_BASIS_BRW_FLAG"},
              Schluessel("SE_Erg_KaufpreisBABEitraege", "UNBEBAURLAND.KAUFPREIS_BABEITRAEGE",
                         "{lbl_Erg_KaufpreisBABEitraege1|Kaufpreis}", "SC_Erg_KaufpreisBABEitraege"),
          });

// --- agricultural and forest land -------------------------------------------------

constexpr auto kErg_FlaechenLandForst_Zeilen =
    Folge(kErg_Preise,
          std::array {
              Text("SE_Nutzungsart", "UNBEBAURLAND.UEBERW_NUTZUNGSART", "{lbl_Ueberw_Nutzungsart|überw. Nutzungsart:}"),
              kErg_GesamtflaecheBereinigt,
              // the standard land value of agricultural and forest land
              Dezimal("SE_Erg_Bodenrichtwert", "UNBEBAURLAND.BR_WERT",
                      "{lbl_Erg_Bodenrichtwert|Bodenrichtwert}[{lbl_Erg_Bodenrichtwert2|€/m ²}]"),
          });

// --- built-up plots ----------------------------------------------------------------

constexpr auto kErg_Bebaut_Zeilen = Folge(
    std::array {kErg_Kaufpreis, kErg_Kaufpreis_Bereinigt}, kErg_Werte_Bebaut,
    std::array {Dezimal("SE_Erg_BerKP_WFNF", "SACHWERT.BER_KP_WFNF", kErg_BerKP_WFNF_Beschriftung),
                Dezimal("SE_Erg_BerKP_BRIBGFUR", "SACHWERT.BER_KP_BRIBGFUR",
                        "{lbl_Erg_BerKP_BRIBGFUR1|bereinigter Kaufpreis}/{lbl_Erg_BerKP_BRIBGFUR3|Rauminhalt/Fläche}"
                        "[{lbl_Erg_BerKP_BRIBGFUR2|€/m}]")},
    kErg_Sachwert,
    std::array {Dezimal("SE_Erg_bKPNG", "SACHWERT.BERKP_O_NG", "{Label1|ber. Kaufpreis ohne Nebengebäude}[{Label3|€}]"),
                Dezimal("SE_Erg_bKPNGWF", "SACHWERT.BERKP_O_NG_WF",
                        "{Label2|ber. Kaufpreis ohne Nebengebäude / WF}[{Label4|€/m²}]")});

// --- condominium and part ownership --------------------------------------------------

constexpr auto kErg_WohnungsTeileigentum_Zeilen = Folge(
    std::array {
        kErg_Kaufpreis,
        kErg_Kaufpreis_Bereinigt,
        Schluessel("SE_TEILMARKT", "TEILEIGENTUM.TEILMARKT", "{lbl_Teilmarkt|Teilmarkt}", "SC_TEILMARKT"),
        Dezimal("QZ_SE_ME_ANTEIL", "TEILEIGENTUM.ME_ANTEIL", "{lbl_Miteigentumsanteil|Miteigentumsanteil ME}Zähler:"),
        Ganzzahl("QZ_SE_ME_VON", "TEILEIGENTUM.ME_VON", "{lbl_Miteigentumsanteil|Miteigentumsanteil ME}Nenner:"),
    },
    kErg_Werte_Bebaut,
    // the price per living and usable area is the condominium's relative
    // price; the price per volume is captioned "BRI"
    std::array {Dezimal("SE_Erg_BerKP_WFNF", "TEILEIGENTUM.REL_KAUFPREIS", kErg_BerKP_WFNF_Beschriftung),
                Dezimal("SE_Erg_BerKP_BRIBGFUR", "SACHWERT.BER_KP_BRIBGFUR",
                        "{lbl_Erg_BerKP_BRIBGFUR1|bereinigter Kaufpreis}/{lbl_Erg_BerKP_BRIBGFUR3|BRI}"
                        "[{lbl_Erg_BerKP_BRIBGFUR2|€/m²}]")},
    kErg_Sachwert);

// --- permanent public-use areas --------------------------------------------------------

constexpr auto kErg_BleibendeGBF_Zeilen = Folge(kErg_Preise, std::array {kErg_GesamtflaecheBereinigt});

// The type sets of this block and the next three do not overlap, and the pages rely on that
// because they reuse field names for different columns. SE_Erg_Bodenrichtwert, for example, means
// UNBEBAURLAND.BRW_WERT here for type 1 but UNBEBAURLAND.BR_WERT for types 4 and 19. Giving one
// type to two blocks would tie one field name to two columns.
const fsBlock kErgBlock_UnBebaut {FS_Seite::Erg_UnBebaut, fsNur({1}), {kErg_UnBebaut_Zeilen}};
// The same pair of types is written out again in the contract tables, for the Bonität row and for
// the use rows of a parcel. A further type of this group has to be added in all three places.
const fsBlock kErgBlock_FlaechenLandForst {
    FS_Seite::Erg_FlaechenLandForst, fsNur({4, 19}), {kErg_FlaechenLandForst_Zeilen}};
// Covers more types than the comparison-value block of the contract tables, which lists 2, 5 and
// 6. Types 8 and 10 therefore get the columns ANGEP_KP and ANGEPKP_IRW from this page, while type
// 2 can have them from both.
const fsBlock kErgBlock_Bebaut {FS_Seite::Erg_Bebaut, fsNur({2, 8, 10}), {kErg_Bebaut_Zeilen}};
// The ownership share is searched as two separate rows, a decimal numerator and a whole-number
// denominator. A share of 12.5/1000 is entered as 12.5 in QZ_SE_ME_ANTEIL and 1000 in
// QZ_SE_ME_VON; the quotient 0.0125 is not what these columns are compared with.
const fsBlock kErgBlock_WohnungsTeileigentum {
    FS_Seite::Erg_WohnungsTeileigentum, fsNur({5, 6}), {kErg_WohnungsTeileigentum_Zeilen}};
// by the window's test of the sub-market, whatever the object type
const fsBlock kErgBlock_BleibendeGBF {FS_Seite::Erg_BleibendeGBF, 0, {kErg_BleibendeGBF_Zeilen}, true};

// Both the accessor and the reader below work from this list, so a new page takes effect only once
// its block is entered here. It holds addresses, not copies; the blocks are namespace-scope
// constants and stay valid for the whole run.
const fsBlock *const kErgebnisseiten[] = {&kErgBlock_UnBebaut, &kErgBlock_FlaechenLandForst, &kErgBlock_Bebaut,
                                          &kErgBlock_WohnungsTeileigentum, &kErgBlock_BleibendeGBF};

} // namespace fs_zeilen

// Gives other files a read-only view of the pages, since the constants themselves have internal
// linkage and cannot be named from outside. The caller owns nothing and must not free the blocks.
std::span<const fsBlock *const> fsBloecke_Ergebnis()
{
    // The span takes its length from the array type, 5 at present, so adding a page needs no count
    // to be adjusted.
    return fs_zeilen::kErgebnisseiten;
}

// Reads the whole result overview in one call, unlike the contract tabs, which have a reader each.
// Listen and Umgebung are passed on by non-const reference, so whatever fsLesen changes in them
// for one page is there when the next page is read.
void Lese_Kriterien_Ergebnisuebersicht(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                       FreieSelektion_Umgebung &Umgebung)
{
    // The loop tests neither the object type nor the sub-market. It hands over each block whole,
    // with its page, type set and final flag, and leaves the choice to fsLesen. If fsLesen throws,
    // the pages before it have already been processed and the later ones are skipped.
    for (const fsBlock *b : fsBloecke_Ergebnis())
        fsLesen(Listen, Quelle, Umgebung, *b);
}

} // namespace qz::search
