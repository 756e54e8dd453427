/*
 * Holds the criteria of the land pages as constant data and runs them through one shared reader. A
 * row names its kind, the control, the caption template, the column and, where needed, a drop-down
 * or join condition, a visibility rule and a set of object types. Rows are gathered into groups, a
 * block ties groups to a page and its object types, and the block list feeds both the reader and
 * the accessor, so the two cannot disagree. Order matters throughout: rows within a group, groups
 * within a block and blocks within the list give the sequence in which everything is handed to
 * fsLesen.
 */
#include "search/engine/freieselektion_zeilen.h"

// The rows of the four land pages of the "Boden" tab: the page for
// undeveloped building land, built-up plots, condominium and hereditary
// building right, the Boden II page, the developing-land page and the page
// for agricultural, forest and other areas. Nearly every criterion reads
// the land record UNBEBAURLAND of a contract.

namespace qz::search {

namespace {

// This set is used twice: as the type set of the FlLandForst block and as the restriction on the
// two Nutzungsart rows of Boden II. Sharing the constant keeps both in step, so a type added here
// gets its own page and its kind-of-use rows together. Such a type must also be in the Boden II
// block's set, which is written out separately, and must not be in kFsbSiedlung.
const fsArten kFsbLandForst = fsNur({4, 19});
// The counterpart of kFsbLandForst for Boden II: with both range ends counted, it covers 1, 2, 3
// and 5 to 14, leaving out exactly 4, while 19 lies beyond it. The two sets therefore do not
// overlap, and a type gets either the settlement and quarter rows or the kind-of-use rows, not
// both. Type 3 belongs here although its main page is the developing-land one.
const fsArten kFsbSiedlung = fsVon_Bis(1, 3) | fsVon_Bis(5, 14);

// The rows both building-land pages share: the measures of use, the
// development details and the contribution adjustments (hidden values of
// the pages, written by their sub-dialogs).
const fsZeile kFsbMass[] = {
    {fsArt::Schluessel, "SE_Mass_1", "{Label49|Maß:}", "UNBEBAURLAND.MASS_1", "SC_Mass_1"},
    {fsArt::Schluessel, "SE_Mass_2", "{Label49|Maß:}", "UNBEBAURLAND.MASS_2", "SC_Mass_2"},
    {fsArt::Schluessel, "SE_Mass_3", "{Label49|Maß:}", "UNBEBAURLAND.MASS_3", "SC_Mass_3"},
    {fsArt::Dezimal, "SE_Mass_Tat_1", "{Label51|tatsächlich möglich:}", "UNBEBAURLAND.MASS_TATS_1"},
    {fsArt::Dezimal, "SE_Mass_Tat_2", "{Label51|tatsächlich möglich:}", "UNBEBAURLAND.MASS_TATS_2"},
    {fsArt::Dezimal, "SE_Mass_Tat_3", "{Label51|tatsächlich möglich:}", "UNBEBAURLAND.MASS_TATS_3"},
};

// Here the control and the drop-down carry the same name in all four rows, unlike the SE_ and SC_
// pairs of the visible edits, so the repeated string is intended and must be changed in both
// places. The captions contain no label in braces, which means that no label text from the page
// can replace them; they have to name the criterion completely on their own.
const fsZeile kFsbDetails[] = {
    {fsArt::Schluessel, "FSS_SE_ERSCHL_DETAIL_STRASSEN", "Detail Zustand Erschließungseinr. Straßenausbau",
     "UNBEBAURLAND.ERSCHL_DETAIL_STRASSEN", "FSS_SE_ERSCHL_DETAIL_STRASSEN"},
    {fsArt::Schluessel, "FSS_SE_ERSCHL_DETAIL_WASSER", "Detail Zustand Erschließungseinr. Wasseranschluss",
     "UNBEBAURLAND.ERSCHL_DETAIL_WASSER", "FSS_SE_ERSCHL_DETAIL_WASSER"},
    {fsArt::Schluessel, "FSS_SE_ERSCHL_DETAIL_ABWASSER", "Detail Zustand Erschließungseinr. Abwasseranschluss",
     "UNBEBAURLAND.ERSCHL_DETAIL_ABWASSER", "FSS_SE_ERSCHL_DETAIL_ABWASSER"},
    {fsArt::Schluessel, "FSS_SE_ERSCHL_DETAIL_ENERGIE", "Detail Zustand Erschließungseinr. Energieanschluss",
     "UNBEBAURLAND.ERSCHL_DETAIL_ENERGIE", "FSS_SE_ERSCHL_DETAIL_ENERGIE"},
};

// The two free entries each take two rows, a text and an amount, with separate columns: the first
// entry reads ANP_SONST1_TEXT as text and ANP_SONST1_WERT as a decimal. Their captions differ only
// in the ending, "Text" or the unit, so that ending is what tells the two criteria apart in a
// result. Since both building-land blocks include this group, a row added here takes effect on
// both pages.
const fsZeile kFsbAnpassungen[] = {
    {fsArt::Dezimal, "FSS_SE_ANP_ERSCHL", "Beitragsanpassung (Kaufpreis): (erstmalige) Erschließung [€/m²]",
     "UNBEBAURLAND.ANP_ERSCHL"},
    {fsArt::Dezimal, "FSS_SE_ANP_STR_AUSBAU", "Beitragsanpassung (Kaufpreis): (nachmaliger Straßen-) Ausbau [€/m²]",
     "UNBEBAURLAND.ANP_STR_AUSBAU"},
    {fsArt::Dezimal, "FSS_SE_ANP_KANALBAU", "Beitragsanpassung (Kaufpreis): Kanalbau (Abwasser) [€/m²]",
     "UNBEBAURLAND.ANP_KANALBAU"},
    {fsArt::Dezimal, "FSS_SE_ANP_NATURSCHUTZ", "Beitragsanpassung (Kaufpreis): Naturschutzmaßnahmen [€/m²]",
     "UNBEBAURLAND.ANP_NATURSCHUTZ"},
    {fsArt::Text, "FSS_SE_ANP_SONST1_TEXT", "Beitragsanpassung (Kaufpreis): Sonstige 1 Text",
     "UNBEBAURLAND.ANP_SONST1_TEXT"},
    {fsArt::Dezimal, "FSS_SE_ANP_SONST1_WERT", "Beitragsanpassung (Kaufpreis): Sonstige 1 [€/m²]",
     "UNBEBAURLAND.ANP_SONST1_WERT"},
    {fsArt::Text, "FSS_SE_ANP_SONST2_TEXT", "Beitragsanpassung (Kaufpreis): Sonstige 2 Text",
     "UNBEBAURLAND.ANP_SONST2_TEXT"},
    {fsArt::Dezimal, "FSS_SE_ANP_SONST2_WERT", "Beitragsanpassung (Kaufpreis): Sonstige 2 [€/m²]",
     "UNBEBAURLAND.ANP_SONST2_WERT"},
};

// The page for undeveloped building land, built-up plots, condominium and
// hereditary building right; the edits of the adjusted and cleaned price
// count only while the page shows them (for undeveloped land).
const fsZeile kFsbUBBL1[] = {
    {fsArt::Text, "SE_BRW_Zone", "{Label12|BRW-Zone:}", "UNBEBAURLAND.BRW_ZONE"},
    {fsArt::Dezimal, "SE_BRW_Wert", "{Label17|Wert (€/m ²):}", "UNBEBAURLAND.BRW_WERT"},
    {fsArt::Dezimal, "SE_BRW_Flaeche", "{Label26|Fläche (m ²):}", "UNBEBAURLAND.BRW_FLAECHE"},
    {fsArt::Dezimal, "SE_BRW_Tiefe", "{Label27|Tiefe (m):}", "UNBEBAURLAND.BRW_TIEFE"},
    {fsArt::Datum, "SE_BRW_Stichtag", "{Label13|Stichtag:}", "UNBEBAURLAND.BRW_STICHTAG"},
    {fsArt::Schluessel, "SE_BRW_Entwicklungsstufe", "{Label18|Entwicklungsstufe:}",
     "UNBEBAURLAND.BRW_ENTWICKLUNGSSTUFE", "SC_BRW_Entwicklungsstufe"},
    {fsArt::Schluessel, "SE_BRW_Art", "{Label23|Art der (baul.) Nutzg.:}", "UNBEBAURLAND.BRW_ART", "SC_BRW_Art"},
    {fsArt::Schluessel, "SE_BRW_ArtErg", "{Label3|Ergänzung zur Art der Nutzg.:}", "UNBEBAURLAND.BRW_ART_ERG",
     "SC_BRW_ArtErg"},
    {fsArt::Schluessel, "SE_BRW_Mass", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_TEXT", "SC_BRW_Mass"},
    {fsArt::Dezimal, "SE_BRW_Mass_Fakt", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_FAKT"},
    {fsArt::Schluessel, "SE_BRW_Mass_2", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_TEXT_2",
     "SC_BRW_Mass_2"},
    {fsArt::Dezimal, "SE_BRW_Mass_Fakt_2", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_FAKT_2"},
    {fsArt::Schluessel, "SE_BRW_baSituation", "{Label1|br-Zustand:}", "UNBEBAURLAND.BRW_BASITUATION",
     "SC_BRW_baSituation"},
    {fsArt::Text, "SE_Lage_Rel_BRW", "{Label30|relativ in der BRW-Zone:}", "UNBEBAURLAND.LAGE_RELATIV_TXT"},
    {fsArt::Text, "SE_Lage_Himmel", "{Label31|zur Himmelsrichtung:}", "UNBEBAURLAND.LAGE_HIMMEL_TXT"},
    {fsArt::Text, "SE_Lage_Erschliessung", "{Label32|im Erschließungssystem:}", "UNBEBAURLAND.LAGE_ERSCHLIESS_TXT"},
    {fsArt::Text, "SE_Lage_Sonstige", "{Label33|Sonstige:}", "UNBEBAURLAND.LAGE_SONSTIGE_TXT"},
    {fsArt::Dezimal, "SE_Lage_Rel_BRW_Fakt", "{Label30|relativ in der BRW-Zone:}", "UNBEBAURLAND.LAGE_RELATIV_FAKT"},
    {fsArt::Dezimal, "SE_Lage_Himmel_Fakt", "{Label31|zur Himmelsrichtung:}", "UNBEBAURLAND.LAGE_HIMMEL_FAKT"},
    {fsArt::Dezimal, "SE_Lage_Erschliessung_Fakt", "{Label32|im Erschließungssystem:}",
     "UNBEBAURLAND.LAGE_ERSCHLIESS_FAKT"},
    {fsArt::Dezimal, "SE_Lage_Sonstige_Fakt", "{Label33|Sonstige:}", "UNBEBAURLAND.LAGE_SONSTIGE_FAKT"},
    {fsArt::Schluessel, "SE_Bauweise_Planung", "{Label34|Planungsrecht:}", "UNBEBAURLAND.BAUW_PLANUNGSRECHT",
     "SC_Bauweise_Planung"},
    {fsArt::Schluessel, "SE_Bauweise_Art", "{Label35|Art der baul. Nutzung:}", "UNBEBAURLAND.BAUW_ART_NUTZUNG",
     "SC_Bauweise_Art"},
    {fsArt::Bautyp, "SE_Bauweise_Typ", "{Label37|Typ:}", "N_TYP_BAUL_NUTZ.BEZ",
     "N_TYP_BAUL_NUTZ.ID = UNBEBAURLAND.BAUW_TYP"},
    {fsArt::Schluessel, "SE_Bauweise_Bauweise", "{Label39|Bauweise:}", "UNBEBAURLAND.BAUWEISE", "SC_Bauweise_Bauweise"},
    {fsArt::Ganzzahl, "SE_Bauweise_Vollgesch", "{Label38|Vollgeschosse:}", "UNBEBAURLAND.BAUW_VOLLGESCHOSSE"},
    {fsArt::Ganzzahl, "SE_Bauplaetze", "{Label2|Anz. d. Bauplätze:}", "UNBEBAURLAND.ANZAHL_BAUPLAETZE"},
    {fsArt::Schluessel, "QZ_SE_GENEHMIGUNG35", "{Label4|Genehmigung nach §35:}", "UNBEBAURLAND.GENEHMIGUNG35",
     "QZ_SC_GENEHMIGUNG35"},
};

// These rows read the same columns as the first three rows of kFsbWerdend2, but the controls are
// named differently (SE_Mass_Gem_1 here, SE_Mass_BPlan_1 there), so they cannot move into the
// shared kFsbMass. They complete its three numbered measures: for number 2, MASS_2 holds the key,
// MASS_TATS_2 the actual value and MASS_BPLAN_2 the one from the plan. The three captions are
// identical, so only the column tells the numbers apart.
const fsZeile kFsbUBBL2[] = {
    {fsArt::Dezimal, "SE_Mass_Gem_1", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_1"},
    {fsArt::Dezimal, "SE_Mass_Gem_2", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_2"},
    {fsArt::Dezimal, "SE_Mass_Gem_3", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_3"},
};

// The fields are filled by position, so the nullptr holds the place of the drop-down and lets
// fsNurSichtbar land in the visibility field behind it. The last three rows carry no such rule. A
// caption may join several labels with literal text: with the form's own texts the first one reads
// "ang.Kaufpreis:[€/m²]", the square brackets being literal, and each label in it can be replaced
// separately.
const fsZeile kFsbUBBL3[] = {
    {fsArt::Dezimal, "SE_AngKP", "{lbl_AngKP|ang.Kaufpreis:}[{lbl_AngKP2|€/m²}]", "UNBEBAURLAND.KAUFPREIS_ANGEPASST",
     nullptr, fsNurSichtbar},
    {fsArt::Dezimal, "SE_BerKP", "{lbl_BerKP|(ber.) KP:}[{lbl_BerKP2|€/m²}]", "UNBEBAURLAND.KAUFPREIS_BEREINIGT_QM",
     nullptr, fsNurSichtbar},
    {fsArt::Dezimal, "SE_BoPAE", "{lbl_BoPAE|ang. KP / BRW:}", "UNBEBAURLAND.BODENPREIS_AENDERUNG", nullptr,
     fsNurSichtbar},
    {fsArt::Dezimal, "SE_Erschliessung", "{WM_GB_Erschliessung| Erschließung }Wert [€/m²]",
     "UNBEBAURLAND.ANP_ZUSCHLAEGE"},
    {fsArt::Schluessel, "SE_Zustand", "{Label52|Zustand:}", "UNBEBAURLAND.ERSCHL_ZUSTAND", "SC_Zustand"},
    {fsArt::Schluessel, "SE_Beitrag", "{Label53|Beiträge:}", "UNBEBAURLAND.ERSCHL_BEITRAG", "SC_Beitrag"},
};

// The shape of the plot is stated twice under one caption, once as text and once as a factor; the
// rows differ in control, column and kind, so both can be stated side by side. They are apart in
// the list because rows follow the order given here, with width and depth in between. This group
// is separate from kFsbUBBL3 only because the shared kFsbAnpassungen is read between them.
const fsZeile kFsbUBBL4[] = {
    {fsArt::Text, "SE_Zuschnitt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_TXT"},
    {fsArt::Dezimal, "SE_Breite", "{Label56|Breite (m):}", "UNBEBAURLAND.GRDST_BREITE"},
    {fsArt::Dezimal, "SE_Tiefe", "{Label57|Tiefe (m):}", "UNBEBAURLAND.GRDST_TIEFE"},
    {fsArt::Dezimal, "SE_Zuschnitt_Fakt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_FAKT"},
    {fsArt::Dezimal, "SE_BW_LZK", "{lbl_BW_LZK|Bodenwert: Lagewertniveau zum Kaufzeitpunkt}",
     "UNBEBAURLAND.BW_ANP_LZK_WERT"},
};

// Four text rows, then the two-level lists: settlement and quarter
// character, or for agricultural, forest and other areas the kind of use.
const fsZeile kFsbBodenII[] = {
    {fsArt::Text, "SE_Gebietsgliederung", "{lbl_Gebietsgliederung1|Gebietsgliederung:}",
     "UNBEBAURLAND.GEBIETSGLIEDERUNG"},
    {fsArt::Text, "SE_Lagequalitaet", "{lbl_Lagequalitaet|Lagequalität}", "UNBEBAURLAND.LAGEQUALITAET"},
    {fsArt::Text, "SE_BPIGebiet", "{lblBPIGebiet|Bodenpreisindex-Gebiet:}", "UNBEBAURLAND.BODENPREISINDEX_GEBIET"},
    {fsArt::Text, "SE_Verfahrensgebiet", "{lbl_Verfahrensgebiet|Verfahrensgebiet}", "UNBEBAURLAND.VERFAHRENSGEBIET"},
    {fsArt::Schluessel, "SE_Siedlungscharakter1", "{lbl_Siedlungscharakter|Siedlungscharakter}",
     "UNBEBAURLAND.SIEDLUNGSCHARAKTER1", "SC_Siedlungscharakter1", fsImmer, kFsbSiedlung},
    {fsArt::Schluessel, "SE_Siedlungscharakter2", "{lbl_Siedlungscharakter|Siedlungscharakter}",
     "UNBEBAURLAND.SIEDLUNGSCHARAKTER2", "SC_Siedlungscharakter2", fsImmer, kFsbSiedlung},
    {fsArt::Schluessel, "SE_Quartiercharakter1", "{lbl_Quartiercharakter|Quartiercharakter}",
     "UNBEBAURLAND.QUARTIERCHARAKTER1", "SC_Quartiercharakter1", fsImmer, kFsbSiedlung},
    {fsArt::Schluessel, "SE_Quartiercharakter2", "{lbl_Quartiercharakter|Quartiercharakter}",
     "UNBEBAURLAND.QUARTIERCHARAKTER2", "SC_Quartiercharakter2", fsImmer, kFsbSiedlung},
    {fsArt::Schluessel, "SE_Nutzungsart_Oben", "{lbNutzungsart|Nutzungsart}", "UNBEBAURLAND.NUTZUNGSART_OBEN",
     "SC_Nutzungsart_Oben", fsImmer, kFsbLandForst},
    {fsArt::Schluessel, "SE_Nutzungsart_Unten", "{lbNutzungsart|Nutzungsart}", "UNBEBAURLAND.NUTZUNGSART_UNTEN",
     "SC_Nutzungsart_Unten", fsImmer, kFsbLandForst},
};

// The developing-land page: waiting times and risks are hidden values of
// the page as well; the type of building use is a plain key here.
const fsZeile kFsbWerdend1[] = {
    {fsArt::JaNein, "CB_Erschliessung", "{Lbl_Erschliessung|Sicherung der Erschließung}",
     "UNBEBAURLAND.PLRECHT_SICHERUNG_FLAG"},
    {fsArt::JaNein, "CB_Planungsrecht", "{Lbl_Planungsrecht|verbindliches Planungsrecht}",
     "UNBEBAURLAND.PLRECHT_VERBINDL_FLAG"},
    {fsArt::JaNein, "CB_Bodenordnung", "{Lbl_Bodenordnung|Bodenordnung}", "UNBEBAURLAND.PLRECHT_BODENORD_FLAG"},
    {fsArt::Schluessel, "SE_Planungsrecht", "{Lbl_Planungsrecht|verbindliches Planungsrecht}",
     "UNBEBAURLAND.BAUW_PLANUNGSRECHT", "SC_Planungsrecht"},
    {fsArt::Schluessel, "SE_FNP_Darstellung", "{Label1|Flächennutzungsplan-Darstellung}",
     "UNBEBAURLAND.PLRECHT_VERBINDL_FNP", "SC_FNP_Darstellung"},
    {fsArt::Dezimal, "SE_Bodenordnung",
     "{Lbl_Bodenordnung|Bodenordnung} {Label2|Wertschöpfung in der Umlegung} [{Label3|%}]",
     "UNBEBAURLAND.PLRECHT_BODENORD_PROZ"},
    {fsArt::Schluessel, "SE_Entwicklungsstufe", "{Label15|Entwicklungsstufe}", "UNBEBAURLAND.WBAUL_ENTWICKLUNGSSTUFE",
     "SC_Entwicklungsstufe"},
    {fsArt::Text, "SE_BRW_Zone", "{Label12|BRW-Zone:}", "UNBEBAURLAND.BRW_ZONE"},
    {fsArt::Dezimal, "SE_BRW_WErt", "{Label17|Wert (€/m ²):}", "UNBEBAURLAND.BRW_WERT"},
    {fsArt::Dezimal, "SE_BRW_Flaeche", "{Label26|Fläche (m ²):}", "UNBEBAURLAND.BRW_FLAECHE"},
    {fsArt::Dezimal, "SE_BRW_Tiefe", "{Label27|Tiefe (m):}", "UNBEBAURLAND.BRW_TIEFE"},
    {fsArt::Dezimal, "SE_BRW_Lage", "{Label8|Lage VG-G/BRW-G:}[{Label9|%}]", "UNBEBAURLAND.BRW_LAGE_VG_BRW"},
    {fsArt::Datum, "SE_BRW_Stichtag", "{Label13|Stichtag:}", "UNBEBAURLAND.BRW_STICHTAG"},
    {fsArt::Schluessel, "SE_BRW_Entwicklungsstufe", "{Label18|Entwicklungsstufe:}",
     "UNBEBAURLAND.BRW_ENTWICKLUNGSSTUFE", "SC_BRW_Entwicklungsstufe"},
    {fsArt::Schluessel, "SE_BRW_Art", "{Label23|Art der (baul.) Nutzg.:}", "UNBEBAURLAND.BRW_ART", "SC_BRW_Art"},
    {fsArt::Schluessel, "SE_BRW_Mass", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_TEXT", "SC_BRW_Mass"},
    {fsArt::Dezimal, "SE_BRW_Mass_Fakt", "{Label11|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_FAKT"},
    {fsArt::Schluessel, "SE_BRW_ba_Situation", "{Label14|br-Zustand:}", "UNBEBAURLAND.BRW_BASITUATION",
     "SC_BRW_ba_Situation"},
    {fsArt::Schluessel, "SE_Bauweise_Art", "{Label35|Art der baul. Nutzung:}", "UNBEBAURLAND.BAUW_ART_NUTZUNG",
     "SC_Bauweise_Art"},
    {fsArt::Schluessel, "SE_Bauweise_Typ", "{Label37|Typ:}", "UNBEBAURLAND.BAUW_TYP", "SC_Bauweise_Typ"},
    {fsArt::Schluessel, "SE_Bauweise_Bauweise", "{Label39|Bauweise:}", "UNBEBAURLAND.BAUWEISE", "SC_Bauweise_Bauweise"},
    {fsArt::Ganzzahl, "SE_Bauweise_Vollgeschosse", "{Label38|Vollgeschosse:}", "UNBEBAURLAND.BAUW_VOLLGESCHOSSE"},
};

// The waiting times are independent criteria with a column each; nothing here adds them up, and
// the total on the page is a row of its own in kFsbWerdend4 reading WBAUL_WARTEZEIT. The free
// entry consists of a number and a text whose captions differ only by "[Jahre]". The caption of
// SE_Beitrag also has a unit label that the same column lacks in kFsbUBBL3, so that row is not
// interchangeable between the pages.
const fsZeile kFsbWerdend2[] = {
    {fsArt::Dezimal, "SE_Mass_BPlan_1", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_1"},
    {fsArt::Dezimal, "SE_Mass_BPlan_2", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_2"},
    {fsArt::Dezimal, "SE_Mass_BPlan_3", "{Label50|gem. Bebauungsplan:}", "UNBEBAURLAND.MASS_BPLAN_3"},
    {fsArt::Dezimal, "SE_Erschliessung", "{WM_GB_Erschliessung| Erschließung }Wert [€/m²]",
     "UNBEBAURLAND.ANP_ZUSCHLAEGE"},
    {fsArt::Schluessel, "SE_Zustand", "{Label52|Zustand:}", "UNBEBAURLAND.ERSCHL_ZUSTAND", "SC_Zustand"},
    {fsArt::Schluessel, "SE_Beitrag", "{Label53|Beiträge:}[{Label54|€/m²}]", "UNBEBAURLAND.ERSCHL_BEITRAG",
     "SC_Beitrag"},
    {fsArt::Dezimal, "FSS_SE_WZEIT_BODEN_NACH",
     "Wartezeiten: nach Abschluss Bodenordnung bis zur Sicherung der Erschließung [Jahre]",
     "UNBEBAURLAND.WZEIT_BODEN_NACH"},
    {fsArt::Dezimal, "FSS_SE_WZEIT_BODEN_BIS",
     "Wartezeiten: bis Abschluss Bodenordnung nach Rechtskraft des Bebauungsplans [Jahre]",
     "UNBEBAURLAND.WZEIT_BODEN_BIS"},
    {fsArt::Dezimal, "FSS_SE_WZEIT_BPLAN_BIS", "Wartezeiten: bis Rechtskraft des Bebauungsplans [Jahre]",
     "UNBEBAURLAND.WZEIT_BPLAN_BIS"},
    {fsArt::Dezimal, "FSS_SE_WZEIT_BPLANAUF_BIS", "Wartezeiten: bis Bebauungsplan Aufstellungsbeschluss [Jahre]",
     "UNBEBAURLAND.WZEIT_BPLANAUF_BIS"},
    {fsArt::Dezimal, "FSS_SE_WZEIT_WARTEZ_JAHRE", "Wartezeiten: freie Eingabe [Jahre]",
     "UNBEBAURLAND.WZEIT_WARTEZ_JAHRE"},
    {fsArt::Text, "FSS_SE_WZEIT_WARTEZ_TXT", "Wartezeiten: freie Eingabe", "UNBEBAURLAND.WZEIT_WARTEZ_TXT"},
};

// The "(0-10%)" in the captions is display text only: the rows hold no bounds, so changing the
// caption does not change which values are accepted. As with the waiting times, each risk reads
// its own column, and the total is the separate row SE_Risiken in kFsbWerdend4. The free risk
// again pairs a text row with a decimal row.
const fsZeile kFsbWerdend3[] = {
    {fsArt::Dezimal, "FSS_SE_RISIKEN_ERSCHLIESS", "Risiken: wegen noch nicht gesicherter Erschließung [% (0-10%)]",
     "UNBEBAURLAND.RISIKEN_ERSCHLIESS"},
    {fsArt::Dezimal, "FSS_SE_RISIKEN_RECHTSKRAFT",
     "Risiken: wegen fehlender Rechtskraft des Bebauungsplans [% (0-10%)]", "UNBEBAURLAND.RISIKEN_RECHTSKRAFT"},
    {fsArt::Dezimal, "FSS_SE_RISIKEN_FNP", "Risiken: wegen fehlender Rechtskraft des Flächennutzungsplans [% (0-10%)]",
     "UNBEBAURLAND.RISIKEN_FNP"},
    {fsArt::Text, "FSS_SE_RISIKEN_FREI_TXT", "Risiken: freie Eingabe Text", "UNBEBAURLAND.RISIKEN_FREI_TXT"},
    {fsArt::Dezimal, "FSS_SE_RISIKEN_FREI_PROZ", "Risiken: freie Eingabe [%]", "UNBEBAURLAND.RISIKEN_FREI_PROZ"},
};

// The plot rows read the same columns as those of kFsbUBBL4 but through controls with the prefix
// SE_Grdst_, which is why the pages do not share one group. The two totals read stored columns
// rather than deriving anything from the single waiting times and risks, so a total can be stated
// without any of its parts. With the form's texts the first total's caption becomes "Wartezeit
// insgesamt:[Jahre]".
const fsZeile kFsbWerdend4[] = {
    {fsArt::Text, "SE_Grdst_Zuschnitt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_TXT"},
    {fsArt::Dezimal, "SE_Grdst_Breite", "{Label56|Breite (m):}", "UNBEBAURLAND.GRDST_BREITE"},
    {fsArt::Dezimal, "SE_Grdst_Tiefe", "{Label57|Tiefe (m):}", "UNBEBAURLAND.GRDST_TIEFE"},
    {fsArt::Dezimal, "SE_Grdst_Zuschnitt_Fakt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_FAKT"},
    {fsArt::Dezimal, "SE_Wartezeit", "{Label5|Wartezeit insgesamt:}[{Label6|Jahre}]", "UNBEBAURLAND.WBAUL_WARTEZEIT"},
    {fsArt::Dezimal, "SE_Risiken", "{Label4|Risiken insgesamt:}[{Label7|%}]", "UNBEBAURLAND.WBAUL_RISIKEN"},
    {fsArt::Dezimal, "SE_BoPAEBRW", "{lbl_BoPAEBRW|ber. KP / BRW:}", "UNBEBAURLAND.BER_KP_BRW"},
};

// The last row reads the other-location rows of the contract, the factor
// beside the same edit the land record.
const fsZeile kFsbFlLandForst[] = {
    {fsArt::Text, "SE_BesFlLFWegen", "{CheckBoxBesFlLFWegen|bes. Flächen d. L.- u. Fw. wg.}",
     "UNBEBAURLAND.BES_FL_LF_WEGEN_TEXT"},
    {fsArt::JaNein, "CheckBoxBesFlLFWegen", "{CheckBoxBesFlLFWegen|bes. Flächen d. L.- u. Fw. wg.}",
     "UNBEBAURLAND.BES_FL_LF_WEGEN_FLAG"},
    {fsArt::Text, "SE_Nutzungsart", "{Label2|überw. Nutzungsart:}", "UNBEBAURLAND.UEBERW_NUTZUNGSART"},
    {fsArt::Schluessel, "SE_Erwerbszweck_A", "{Label14|Erwerbszweck:}", "UNBEBAURLAND.NUTZUNG_A", "SC_Erwerbszweck_A"},
    {fsArt::Schluessel, "SE_Erwerbszweck_B", "{Label14|Erwerbszweck:}", "UNBEBAURLAND.NUTZUNG_B", "SC_Erwerbszweck_B"},
    {fsArt::Text, "SE_BRW_Zone", "{Label13|BRW-Zone:}", "UNBEBAURLAND.BRW_ZONE"},
    {fsArt::Dezimal, "SE_BRW_Wert", "{Label17|Wert (€/m ²):}", "UNBEBAURLAND.BRW_WERT"},
    {fsArt::Dezimal, "SE_BRW_Flaeche", "{Label26|Fläche (m ²):}", "UNBEBAURLAND.BRW_FLAECHE"},
    {fsArt::Dezimal, "SE_BRW_Tiefe", "{Label27|Tiefe (m):}", "UNBEBAURLAND.BRW_TIEFE"},
    {fsArt::Datum, "SE_BRW_Stichtag", "{Label15|Stichtag:}", "UNBEBAURLAND.BRW_STICHTAG"},
    {fsArt::Schluessel, "SE_BRW_Entwicklungsstufe", "{Label18|Entwicklungsstufe:}",
     "UNBEBAURLAND.BRW_ENTWICKLUNGSSTUFE", "SC_BRW_Entwicklungsstufe"},
    {fsArt::Schluessel, "SE_BRW_Art", "{Label23|Art der (baul.) Nutzg.:}", "UNBEBAURLAND.BRW_ART", "SC_BRW_Art"},
    {fsArt::Schluessel, "SE_BRW_Mass", "{Label16|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_TEXT", "SC_BRW_Mass"},
    {fsArt::Dezimal, "SE_BRW_Mass_Fakt", "{Label11| für das nächste Baugebiet }", "UNBEBAURLAND.BRW_MASS_FAKT"},
    {fsArt::Schluessel, "SE_BRW_Mass_2", "{Label16|Maß der baul. Nutzg.:}", "UNBEBAURLAND.BRW_MASS_TEXT_2",
     "SC_BRW_Mass_2"},
    {fsArt::Dezimal, "SE_BRW_Mass_Fakt_2", "{Label11| für das nächste Baugebiet }", "UNBEBAURLAND.BRW_MASS_FAKT_2"},
    {fsArt::Schluessel, "SE_BRW_ba_Situation", "{Label35|br-Zustand:}", "UNBEBAURLAND.BRW_BASITUATION",
     "SC_BRW_ba_Situation"},
    {fsArt::Text, "SE_BR_Zone", "{Label20|BRW-Zone:}", "UNBEBAURLAND.BR_ZONE"},
    {fsArt::Dezimal, "SE_BR_Wert", "{Label22|Wert (€/m ²):}", "UNBEBAURLAND.BR_WERT"},
    {fsArt::Dezimal, "SE_BR_Flaeche", "{Label25|Fläche (m ²):}", "UNBEBAURLAND.BR_FLAECHE"},
    {fsArt::Dezimal, "SE_BR_Wertzahl", "{Label29|Wertzahl:}", "UNBEBAURLAND.BR_WERTZAHL"},
    {fsArt::Datum, "SE_BR_Stichtag", "{Label21|Stichtag:}", "UNBEBAURLAND.BR_STICHTAG"},
    {fsArt::Schluessel, "SE_BR_Entwicklungsstufe", "{Label24|Entwicklungsstufe:}", "UNBEBAURLAND.BR_ENTWICKLUNGSSTUFE",
     "SC_BR_Entwicklungsstufe"},
    {fsArt::Schluessel, "SE_BR_Art", "{Label28|Nutzungsart:}", "UNBEBAURLAND.BR_ART", "SC_BR_Art"},
    {fsArt::Text, "SE_BR_Sonstige", "{Label34|Sonstige:}", "UNBEBAURLAND.BR_SONSTIGE"},
    {fsArt::Schluessel, "SE_BR_ba_Situation", "{Label36|br-Zustand:}", "UNBEBAURLAND.BR_BASITUATION",
     "SC_BR_ba_Situation"},
    {fsArt::Dezimal, "SE_Hoehenlage", "{Label19|Höhenlage in der Gemeinde:}", "UNBEBAURLAND.LAGE_HOEHE"},
    {fsArt::Dezimal, "SE_Hoehenlage_Fakt", "{Label19|Höhenlage in der Gemeinde:}", "UNBEBAURLAND.LAGE_HOEHE_FAKT"},
    {fsArt::Text, "SE_Himmelsrichtung", "{Label31|Lage zur Himmelsrichtung:}", "UNBEBAURLAND.LAGE_HIMMEL_TXT"},
    {fsArt::Dezimal, "SE_Himmelsrichtung_Fakt", "{Label31|Lage zur Himmelsrichtung:}", "UNBEBAURLAND.LAGE_HIMMEL_FAKT"},
    {fsArt::Dezimal, "SE_Entfernung", "{Label30|Entfernung zum nächsten Ort (m):}", "UNBEBAURLAND.LAGE_ENTFERNUNG"},
    {fsArt::Dezimal, "SE_Entfernung_Fakt", "{Label30|Entfernung zum nächsten Ort (m):}",
     "UNBEBAURLAND.LAGE_ENTFERNUNG_FAKT"},
    {fsArt::Dezimal, "SE_Erwerber", "{Label32|Entfernung zum Grundstück des} {Label4|Erwerbers (m):}",
     "UNBEBAURLAND.LAGE_ENTF_ERWERBER"},
    {fsArt::Dezimal, "SE_Erwerber_Fakt", "{Label32|Entfernung zum Grundstück des} {Label4|Erwerbers (m):}",
     "UNBEBAURLAND.LAGE_ENTF_ERWERBER_FAKT"},
    {fsArt::Text, "SE_Wegeerschl", "{Label33|Wegeerschließung:}", "UNBEBAURLAND.LAGE_WEGEERSCHL"},
    {fsArt::Dezimal, "SE_Wegeerschl_Fakt", "{Label33|Wegeerschließung:}", "UNBEBAURLAND.LAGE_WEGEERSCHL_FAKT"},
    {fsArt::Text, "SE_Waldrand", "{Label1|Waldrand:}", "UNBEBAURLAND.LAGE_WALDRAND"},
    {fsArt::Dezimal, "SE_Waldrand_Fakt", "{Label1|Waldrand:}", "UNBEBAURLAND.LAGE_WALDRAND_FAKT"},
    {fsArt::Text, "SE_FNP_Darst", "{Label5|FNP-Darstellung:}", "UNBEBAURLAND.LAGE_FNP_DARSTELLUNG"},
    {fsArt::Dezimal, "SE_FNP_Darst_Fakt", "{Label5|FNP-Darstellung:}", "UNBEBAURLAND.LAGE_FNP_DARST_FAKT"},
    {fsArt::Dezimal, "SE_Lage_Sonstige_Fakt", "{Label37|Sonstige:}", "UNBEBAURLAND.LAGE_SONSTIGE_FAKT"},
    {fsArt::Dezimal, "SE_Breite", "{Label56|Breite (m):}", "UNBEBAURLAND.GRDST_BREITE"},
    {fsArt::Dezimal, "SE_Breite_Fakt", "{Label56|Breite (m):}", "UNBEBAURLAND.GRDST_BREITE_FAKT"},
    {fsArt::Dezimal, "SE_Tiefe", "{Label57|Tiefe (m):}", "UNBEBAURLAND.GRDST_TIEFE"},
    {fsArt::Dezimal, "SE_Tiefe_Fakt", "{Label57|Tiefe (m):}", "UNBEBAURLAND.GRDST_TIEFE_FAKT"},
    {fsArt::Text, "SE_Zuschnitt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_TXT"},
    {fsArt::Dezimal, "SE_Zuschnitt_Fakt", "{Label55|Zuschnitt:}", "UNBEBAURLAND.GRDST_ZUSCHNITT_FAKT"},
    {fsArt::Text, "SE_Haengigkeit", "{Label7|Hängigkeit:}", "UNBEBAURLAND.GRDST_HAENGIGKEIT"},
    {fsArt::Dezimal, "SE_Haengigkeit_Fakt", "{Label7|Hängigkeit:}", "UNBEBAURLAND.GRDST_HAENGIGKEIT_FAKT"},
    {fsArt::Text, "SE_Gueteklasse", "{lbl_Gueteklasse|Güteklasse:}", "UNBEBAURLAND.GRDST_GUETEKLASSE"},
    {fsArt::Dezimal, "SE_Gueteklasse_Fakt", "{lbl_Gueteklasse|Güteklasse:}", "UNBEBAURLAND.GRDST_GUETEKLASSE_FAKT"},
    {fsArt::Text, "SE_Lage_Sonstige", "{Label37|Sonstige:}", "LAGE_FL_SONSTIGE.BEZ"},
};

// The type set leaves out 3, 4 and 19, which have main pages of their own, so a type is covered by
// only one of the three main blocks. The page's own rows are cut into four groups just so that the
// shared ones can stand between them: the measures' keys and actual values come before the plan
// values of kFsbUBBL2, and the development details before the prices of kFsbUBBL3. Merging or
// reordering groups changes the order in which rows are read.
const fsBlock kFsbBlockUBBL {FS_Seite::UBBL,
                             fsNur({1, 2}) | fsVon_Bis(5, 14),
                             {kFsbUBBL1, kFsbMass, kFsbUBBL2, kFsbDetails, kFsbUBBL3, kFsbAnpassungen, kFsbUBBL4}};
// This set must equal kFsbSiedlung and kFsbLandForst together: 1 to 3 and 5 to 14 from the one, 4
// and 19 from the other, make 1 to 14 and 19. For type 5 the four text rows and the four
// settlement and quarter rows apply, for type 4 the four text rows and the two kind-of-use rows. A
// type added here but to neither of those sets would be left with the text rows alone.
const fsBlock kFsbBlockBodenII {FS_Seite::BodenII, fsVon_Bis(1, 14) | fsNur({19}), {kFsbBodenII}};
// The same three shared groups as in the UBBL block are used here, so their control names have to
// fit both pages. The building type is one criterion that the pages treat differently: here it is
// a key compared on BAUW_TYP through a drop-down, while kFsbUBBL1 reads N_TYP_BAUL_NUTZ.BEZ and
// gives a join condition in the drop-down's place.
const fsBlock kFsbBlockWerdendesBauland {
    FS_Seite::WerdendesBauland,
    fsNur({3}),
    {kFsbWerdend1, kFsbMass, kFsbWerdend2, kFsbDetails, kFsbWerdend3, kFsbAnpassungen, kFsbWerdend4}};
// The restriction to object types sits on the block, so its rows need none of their own. No shared
// group is included: measures, development details and contribution adjustments are not criteria
// of this page. Its last row is the one in the land pages whose column lies in LAGE_FL_SONSTIGE
// instead of the land record or the building-type list.
const fsBlock kFsbBlockFlLandForst {FS_Seite::FlLandForst, kFsbLandForst, {kFsbFlLandForst}};

// The list holds pointers, so the blocks stay single objects, and a new block has no effect until
// it is entered here. Its order decides the order across pages: for type 3 Boden II comes before
// the developing-land page, for type 4 before the land and forest page, but for type 7 the UBBL
// page comes first.
const fsBlock *const kFsbBloecke[] = {&kFsbBlockUBBL, &kFsbBlockBodenII, &kFsbBlockWerdendesBauland,
                                      &kFsbBlockFlLandForst};

} // namespace

// Gives other code the same blocks that Lese_Kriterien_Boden reads, in the same order, without
// running the reader. The span is only a view of static data: it stays valid for the whole run of
// the program, callers own nothing and must not free it, and the const types keep them from
// changing the rows.
std::span<const fsBlock *const> fsBloecke_Boden()
{
    // The span takes its length from the array's type, so a further block needs no count to be
    // adjusted here.
    return kFsbBloecke;
}

// Results go into the caller's Listen; the function returns nothing and does not empty the lists
// beforehand. It makes no choice by object type or page itself: the block goes to fsLesen whole,
// with its page, type set and row groups. Umgebung is passed on as a modifiable reference, so
// callers cannot hand in a constant or a temporary object.
void Lese_Kriterien_Boden(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                          FreieSelektion_Umgebung &Umgebung)
{
    // The same Listen and Umgebung go through all the blocks, so whatever one call changes in them
    // is there for the next. Changing this sequence would therefore affect more than the order of
    // the results.
    for (const fsBlock *b : kFsbBloecke)
        fsLesen(Listen, Quelle, Umgebung, *b);
}

} // namespace qz::search
