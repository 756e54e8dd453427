/*
 * Binds the input controls of three criteria pages to database columns and reads each page into
 * the criteria lists. Constant rows name a control, its caption and in nearly every case a column;
 * a block joins a page, the object types it belongs to and its rows. A reader merely hands its
 * block to fsLesen, and the same blocks are also given out as one list, so both uses work from a
 * single set of rows. Nothing here changes at run time: what a search gets depends on the source,
 * the object type in the environment and the order of the rows.
 */
#include "search/engine/freieselektion_zeilen.h"

// The rows of the hereditary-building-right, condominium and buildings
// pages.

namespace qz::search {
namespace fs_zeilen {

// --- hereditary building right ---------------------------------------------

const fsZeile kErbbaurecht_Zeilen[] = {
    Schluessel("SE_Kaeufer", "ERBBAU.KAEUFER", "{Label31|Käufer:}", "SC_Kaeufer"),
    Schluessel("SE_Ankaufsbesonderheiten", "ERBBAU.ANKAUFSBESONDERHEITEN", "{Label36|Ankaufsbesonderheiten:}",
               "SC_Ankaufsbesonderheiten"),
    Ganzzahl("SE_Laufzeit_Von", "ERBBAU.JAHR_VON", "{Label3|(Begründung)}{Label1|von}"),
    Ganzzahl("SE_Laufzeit_Bis", "ERBBAU.JAHR_BIS", "{Label6|(Beendigung)}{Label4|bis}"),
    Ganzzahl("SE_Restlaufzeit", "ERBBAU.RESTLAUFZEIT", "{Label9|Restlaufzeit}"),
    Dezimal("SE_Erbbauzins_Ursprung", "ERBBAU.ERBBAUZINS_URSPRUNG", "{Label11|ursprünglicher Erbbauzins:}"),
    Dezimal("SE_Erbbauzins_Kaufdatum", "ERBBAU.ERBBAUZINS_GEZAHLT",
            "{lbl_Erbbauzins_Kaufdatum_1|am Kaufdatum gezahlter Erbbauzins:}[{lbl_Erbbauzins_Kaufdatum_2|€/Jahr}]"),
    Dezimal("SE_Erbbauzins_QM_Kaufdatum", "ERBBAU.ERBBAUZINS_GEZAHLT_QM",
            "{lbl_Erbbauzins_Kaufdatum_1|am Kaufdatum gezahlter Erbbauzins:}"
            "[{lbl_Erbbauzins_QM_Kaufdatum_2|€/m² pro Jahr}]"),
    Dezimal("SE_Erbbauzins_Proz", "ERBBAU.ERBBAUZINS_PROZ",
            "{lbl_Erbbauzins_Kaufdatum_1|am Kaufdatum gezahlter Erbbauzins:}[{lbl_Erbbauzins_Proz|%}]"),
    Schluessel("SE_Zahlungsweise", "ERBBAU.ZAHLWEISE", "{Label34|Zahlungsweise:}", "SC_Zahlungsweise"),
    Text("SE_Nutzungszweck", "ERBBAU.NUTZUNGSZWECK", "{Label35|Nutzungszweck:}"),
    Text("SE_Erbbauberechtigter", "ERBBAU.ERBBAUBERECHTIGTER", "{Label20|Erbbauberechtigter:}"),
    Text("SE_Erbbaurechtsgeber", "ERBBAU.ERBBAURECHTSGEBER", "{Label38|Erbbaurechtsgeber:}"),
    Text("SE_Anpassungsmassstab", "ERBBAU.ANPASSUNGSMASSTAB", "{Label24|Anpassungsmaßstab:}"),
    Dezimal("SE_Mindestanstieg", "ERBBAU.ANPMASS_PROZENT", "{Label32|bei Mindestanstieg von:}[{Label25|%}]"),
    Ganzzahl("SE_Anpassungsintervall", "ERBBAU.ANPMASS_JAHRE", "{Label26|Anpassungsintervall:}"),
    Dezimal("SE_Gebaeudeentschaedigung", "ERBBAU.GEBAEUDEENTSCHAEDIGUNG",
            "{Label28|Gebäudeentschädigung} {Label29|bei Ablauf:}[{Label30|%}]"),
    Dezimal("SE_Bodenwert", "ERBBAU.BODENWERT", "{Label14|Bodenwert am Kaufdatum:}[{Label16|€}]"),
    Dezimal("SE_Erbbauzins_Ueblich", "ERBBAU.ERBBAUZINS", "{Label17|üblicher Erbbauzinssatz:}[{Label19|%}]"),
    Schluessel("SE_Heimfallvereinbarung", "ERBBAU.HEIMFALLVEREINBARUNG", "{Label23|Heimfallvereinbarung:}",
               "SC_Heimfallvereinbarung"),
    // the single reversion rows
    Text("SE_HeimfallEinzel", "HEIMFALL.BEZ", "{Label23|Heimfallvereinbarung:}"),
};

// --- condominium and part ownership ------------------------------------------

const fsZeile kObjekt_Zeilen[] = {
    Text("QZ_SE_BEZEICHNUNG", "GEBAEUDE.BEZEICHNUNG", "{Label21|Gebäudebez.}"),
    Ganzzahl("QZ_SE_Baujahr", "GEBAEUDE.Baujahr", "{Label11|Baujahr}"),
    // living area for flats, usable area for part ownership; nothing for
    // the hereditary-building-right types 11 and 12 (a stated value still
    // joins the buildings)
    Dezimal("QZ_SE_WOHNNUTZFLAECHE", "GEBAEUDE.FLAECHE_MEH_P", "{Label23|Wohnfläche}")
        .nur(fsNur({5, 13}))
        .mit(fsVerbindetUngelesen),
    Dezimal("QZ_SE_WOHNNUTZFLAECHE", "GEBAEUDE.FLAECHE_MEH_G", "{Label23|Wohnfläche}")
        .nur(fsNur({6, 14}))
        .mit(fsVerbindetUngelesen),
    Dezimal("Se_Energiebedarf_Kw", "GEBAEUDE.ENERGIEBEDARF_KW",
            "{lbl_Energiebedarf_Kw_1| Energiebedarf }[{lbl_Energiebedarf_Kw_2|kWh/m²a}]"),
    Schluessel("SE_Energiebedarf_Nach", "GEBAEUDE.ENERGIEBEDARF_NACH", "{lbl_Energiebedarf_Kw_1| Energiebedarf } nach",
               "SC_Energiebedarf_Nach"),
    JaNein("CB_Passivhaus", "GEBAEUDE.PASSIVHAUS", "{CB_Passivhaus|Passivhaus}"),
    JaNein("CB_Denkmalschutz", "GEBAEUDE.DENKMALSCHUTZ", "{CB_Denkmalschutz|Denkmalschutz}"),
    // totals of the condominium record (hidden values of the page)
    Dezimal("FSS_BBW_QZ_SE_WERT", "TEILEIGENTUM.BESBAUT_WERT", "Besondere Bauteile: Wert [€]"),
    Dezimal("FSS_BEW_QZ_SE_WERT", "TEILEIGENTUM.BESEINR_WERT", "Besondere Einrichtungen: Wert [€]"),
    Dezimal("FSS_Inventar_QZ_SE_WERT", "TEILEIGENTUM.INVENTAR_WERT", "Inventar: Wert [€]"),
    // single entries: the aliased rows of their kind, counted on the table
    Text("FSS_BBW_QZ_SE_Einzel_BEZ", "BBWWTE.BEZEICHNUNG", "Besondere Bauteile Einzel: Bez")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =1"),
    Text("FSS_BEW_QZ_SE_Einzel_BEZ", "BEWWTE.BEZEICHNUNG", "Besondere Einrichtungen Einzel: Bez")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =3"),
    Text("FSS_Inventar_QZ_SE_Einzel_BEZ", "InventarWTE.BEZEICHNUNG", "Inventar Einzel: Bez")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =5"),
    Dezimal("FSS_BBW_QZ_SE_Einzel_Wert", "BBWWTE.WERT", "Besondere Bauteile Einzel: Wert")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =1"),
    Dezimal("FSS_BEW_QZ_SE_Einzel_Wert", "BEWWTE.WERT", "Besondere Einrichtungen Einzel: Wert")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =3"),
    Dezimal("FSS_Inventar_QZ_SE_Einzel_Wert", "InventarWTE.WERT", "Inventar Einzel: Wert")
        .gezaehlt("BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ART =5"),
    Ganzzahl("QZ_SE_ANZAHL_GESCHOSSE", "TEILEIGENTUM.ANZAHL_GESCHOSSE", "{Label9|Anz. Geschosse}"),
    Ganzzahl("QZ_SE_ANZAHL_WTE", "TEILEIGENTUM.ANZAHL_WTE", "{Label22|Anz. Sondereigentume im Gebäude}"),
    Ganzzahl("QZ_SE_ANZAHL_ANLAGE", "TEILEIGENTUM.ANZAHL_ANLAGE", "{Label12|in Anlage}"),
    Dezimal("QZ_SE_REL_KAUFPREIS", "TEILEIGENTUM.REL_KAUFPREIS", "{Label19|rel. Kaufpreis}"),
    Schluessel("QZ_SE_TEILMARKT", "TEILEIGENTUM.TEILMARKT", "{Label26|Teilmarkt}", "QZ_SC_TEILMARKT"),
    Schluessel("QZ_SE_VERMIETUNGSSITUATION", "TEILEIGENTUM.VERMIETUNGSSITUATION", "{Label14|Vermietungssituation}",
               "QZ_SC_VERMIETUNGSSITUATION"),
    Text("QZ_SE_STANDARD", "TEILEIGENTUM.STANDARD", "{Label3|Ausstattungsstandard}"),
    Dezimal("QZ_SE_AUSSTATTUNGSFAKTOR", "TEILEIGENTUM.AUSSTATTUNGSFAKTOR", "Ausstattungsstandard Faktor"),
    Ganzzahl("QZ_SE_MODERNISIERUNGSJAHR", "TEILEIGENTUM.MODERNISIERUNGSJAHR",
             "{Label4|Modernisierungsjahr} {Label6|(Wohnung)}"),
    Dezimal("QZ_SE_MODERNISIERUNGSGRAD", "TEILEIGENTUM.MODERNISIERUNGSGRAD", "Modernisierungsgrad"),
    Ganzzahl("QZ_SE_RAUMANZAHL", "TEILEIGENTUM.RAUMANZAHL", "{Label2|Raumanzahl}"),
    Text("QZ_SE_WOHNLAGE", "TEILEIGENTUM.WOHNLAGE", "{Label5|Wohnlage}"),
    Dezimal("QZ_SE_LAGEFAKTOR", "TEILEIGENTUM.LAGEFAKTOR", "Wohnlage Faktor"),
    Dezimal("QZ_SE_BODENWERTANTEIL", "TEILEIGENTUM.BODENWERTANTEIL", "Bodenwertanteil [%]"),
    // the four co-ownership shares, numerator and denominator
    Dezimal("QZ_SE_ME_ANTEIL", "TEILEIGENTUM.ME_ANTEIL", "{Label1|Miteigentumsanteil}: {Label47|ME}Zähler:"),
    Ganzzahl("QZ_SE_ME_VON", "TEILEIGENTUM.ME_VON", "{Label1|Miteigentumsanteil}: {Label47|ME}Nenner:"),
    Dezimal("QZ_SE_VK_ANTEIL", "TEILEIGENTUM.VK_ANTEIL", "{Label1|Miteigentumsanteil}: {Label57|VK}Zähler:"),
    Ganzzahl("QZ_SE_VK_VON", "TEILEIGENTUM.VK_VON", "{Label1|Miteigentumsanteil}: {Label57|VK}Nenner:"),
    Dezimal("QZ_SE_VE_ANTEIL", "TEILEIGENTUM.VE_ANTEIL", "{Label1|Miteigentumsanteil}: {Label59|VE}Zähler:"),
    Ganzzahl("QZ_SE_VE_VON", "TEILEIGENTUM.VE_VON", "{Label1|Miteigentumsanteil}: {Label59|VE}Nenner:"),
    Dezimal("QZ_SE_RE_ANTEIL", "TEILEIGENTUM.RE_ANTEIL", "{Label1|Miteigentumsanteil}: {Label61|RE}Zähler:"),
    Ganzzahl("QZ_SE_RE_VON", "TEILEIGENTUM.RE_VON", "{Label1|Miteigentumsanteil}: {Label61|RE}Nenner:"),
    Text("QZ_SE_Sondereigentum_BEZ", "MIETEINHEITEN.NUTZUNG", "{Label13|Sondereigentum}"),
    Text("QZ_SE_Sondereigentum_GESCHOSS", "MIETEINHEITEN.ETAGE", "{Label15|Geschoss}"),
    Text("QZ_SE_Sondereigentum_ORIENTIERUNG", "MIETEINHEITEN.ORIENTIERUNG", "{Label16|Orientierung}"),
    Text("QZ_SE_Sondereigentum_PLAN_NR", "MIETEINHEITEN.PLAN_NR", "{Label17|Aufteilungsplan Nr.}"),
    Text("QZ_SE_Stellplaetze_Art", "STELLPLAETZE.Art", "{Label18|Art}"),
    Dezimal("QZ_SE_Stellplaetze_Wert", "STELLPLAETZE.WERT",
            "{Label_Stellplaetze_Wert|Wert} [{Label_Stellplaetze_Wert_Einheit|€}]"),
    Text("QZ_SE_Stellplaetze_EIGENTUMSFORM", "STELLPLAETZE.EIGENTUMSFORM", "{Label20|Eigentumsform}"),
    Text("QZ_SE_SONDERNUTZUNGsrechte", "SONDERNUTZUNG.BEZ", "{Label30| weitere Sondernutzungsrechte }"),
    Dezimal("QZ_SE_SONDERNUTZUNGsrechte_Wert", "SONDERNUTZUNG.WERT",
            "{Label_Sondernutzung_Wert|Wert} [{Label_Sondernutzung_Wert_Einheit|€}]"),
};

// --- buildings and income ------------------------------------------------------

// Fittings of a building (special facilities 3, 4; special parts 1, 2):
// counted on every such fitting without a contract of its own.
constexpr fsZeile fsbEinrichtung(const char *steuer, const char *spalte, const char *beschriftung, const char *zusatz)
{
    // The braces fill fsZeile by position, caption before column, while the parameters here, as in
    // the other row helpers, come column first. All of them are plain character pointers, so a
    // swapped pair would still compile and put the caption where the column belongs. The column is
    // written with an alias such as BAUEIN1, but the count runs on BAUTEILEINRICHTUNG itself; the
    // extra condition therefore has to use the real table name and not the alias.
    return fsZeile {fsArt::Einrichtung, steuer, beschriftung, spalte}.gezaehlt("BAUTEILEINRICHTUNG", zusatz);
}

// The part of a column before the dot names its table, and verbindet states another table to join
// where that one is not enough. QZ_SearchEdit9, for example, compares GEBAEUDE.GEW_ANTEIL_RE but
// joins MIETEINHEITEN. The outbuildings row has no column at all, so its table can only come from
// verbindet. Two aliases keep the fittings apart: BAUEIN1 goes with kinds 3 and 4, BAUEIN2 with 1
// and 2, so alias and condition must be changed together. Those conditions carry outer
// parentheses, which hold their AND together inside a longer expression.
const fsZeile kGebaeude_Zeilen[] = {
    Text("SE_Geb_Bezeichnung", "GEBAEUDE.BEZEICHNUNG", "{Label_Geb_Bezeichnung|Bezeichnung:}"),
    Text("SE_Geb_Folgenutzung", "GEBAEUDE.FOLGENUTZUNG", "{Label_Geb_Folgenutzung|Folgenutzung:}"),
    // the standard-construction-cost value of the open tab only (either
    // stated value joins the buildings)
    Dezimal("SE_NHK_WERT_2010", "GEBAEUDE.NHK_BASIS", "{Label_NHK_Wert_2010|Wert:}")
        .auf_karte(kGebaeude_Karte_NHK2010)
        .mit(fsVerbindetUngelesen),
    Dezimal("SE_NHK_WERT_2000", "GEBAEUDE.NHK_BASIS", "{Label_NHK_Wert_2000|Wert:}")
        .auf_karte(kGebaeude_Karte_NHK2000)
        .mit(fsVerbindetUngelesen),
    Schluessel("SE_Objektzustand", "GEBAEUDE.OBJEKTZUSTAND", "{lblObjektzustand|Objektzustand}", "SC_Objektzustand"),
    Schluessel("SE_Ausstattungsstandard", "NHK_2000.AUSSTATTUNGSSTANDARD",
               "{Label_Ausstattungsstandard|Ausstattungsstandard:}", "SC_Ausstattungsstandard"),
    Text("Ed_Nutzungsgruppe", "NHK_2000.NUTZUNGSGRUPPE", "{Label22|Nutzungsgruppe:}"),
    Text("Ed_Gebaeudeart", "NHK_2000.GEBAEUDEART", "{Label23|Gebäudeart:}"),
    Text("Ed_Nutzungsgruppe2010", "NHK_2010.NUTZUNGSGRUPPE", "{Label34|Nutzungsgruppe:}"),
    Text("Ed_Gebaeudeart2010", "NHK_2010.GEBAEUDEART", "{Label35|Gebäudetyp:}"),
    Dezimal("SE_Ausstattungsstandard2010", "NHK_2010.STANDARD_WERT", "{Label36|Standard:}"),
    fsbEinrichtung("Ed_BesEinr", "BAUEIN1.BEZEICHNUNG", "{Lbl_BesEinr|Bes. Einrichtungen:}",
                   "((BAUTEILEINRICHTUNG.ART IN (3,4)) AND (ID_VERTRAGSDATEN is NULL))"),
    fsbEinrichtung("Ed_BesBaut", "BAUEIN2.BEZEICHNUNG", "{Lbl_BesBaut|Besondere Bauteile:}",
                   "((BAUTEILEINRICHTUNG.ART IN (1,2)) AND (ID_VERTRAGSDATEN is NULL))"),
    Dezimal("SE_Geb_Herstellungswert", "GEBAEUDE.GEBAEUDEWERT",
            "{Label_Geb_Herstellungswert|Gebäude- sachwert}[{Label_Geb_Herstellungswert2|€}]"),
    JaNein("CheckBox_Hauptgebaeude", "GEBAEUDE.HAUPTGEBAEUDE", "{CheckBox_Hauptgebaeude|Hauptgebäude}"),
    Ganzzahl("Ed_Baujahr", "GEBAEUDE.Baujahr", "{Label24|Baujahr:}"),
    Ganzzahl("Ed_Alter", "GEBAEUDE.ALTER_GEB", "{Label29|Alter:}"),
    Ganzzahl("Ed_FiktBj", "NHK_2000.BAUJAHR", "{Label25|(fikt.) Baujahr:}"),
    Ganzzahl("ED_FiktAlter", "GEBAEUDE.GEB_ALTER", "{LabelFiktAlter|(fikt.) Alter:}"),
    Ganzzahl("Ed_RND", "GEBAEUDE.RND", "{LabelRND|angesetzte RND:}"),
    Ganzzahl("Ed_RND_OLD", "GEBAEUDE.RND_OLD", "{LabelRND_OLD|RND:}"),
    Ganzzahl("ed_Geschossanzahl", "GEBAEUDE.ANZ_GESCHOSSE", "{lb_geschossanzahl|Anz. Geschosse:}"),
    Ganzzahl("ed_einheitenanzahl_wohnen", "GEBAEUDE.ANZ_EINHEITEN_WOHNEN",
             "{lb_einheitenanzahl_wohnen|Anzahl WE im Gebäude:}"),
    Ganzzahl("ed_einheitenanzahl_gewerbe", "GEBAEUDE.ANZ_EINHEITEN_GEWERBE",
             "{lb_einheitenanzahl_gewerbe|Anzahl GE im Gebäude:}"),
    // the counts of the whole estate are kept with the contract but join
    // the buildings
    Ganzzahl("ed_einheitenanzahl_wohnen_anlage", "VERTRAGSDATEN.ANZ_EINHEITEN_WOHNEN_ANLAGE",
             "{lb_einheitenanzahl_wohnen_anlage|Anzahl WE in Anlage:}")
        .verbindet("GEBAEUDE"),
    Ganzzahl("ed_einheitenanzahl_gewerbe_anlage", "VERTRAGSDATEN.ANZ_EINHEITEN_GEWERBE_ANLAGE",
             "{lb_einheitenanzahl_gewerbe_anlage|Anzahl GE in Anlage:}")
        .verbindet("GEBAEUDE"),
    Ganzzahl("ed_Garagen", "GEBAEUDE.ANZ_GARAGEN", "{lb_Garagen|Anz. Gar./Stellpl.:}"),
    Ganzzahl("ed_Unterkellerung", "GEBAEUDE.UNTERKELLERUNG", "{lb_Unterkellerung|Unterkellerung:}[{Label38|%}]"),
    Ganzzahl("Ed_GND", "GEBAEUDE.GND", "{LabelGND|GND:}"),
    Schluessel("SE_VERMIETUNGSSITUATION", "GEBAEUDE.VERMIETUNGSSITUATION",
               "{lbl_VERMIETUNGSSITUATION|Vermietungssituation}", "SC_VERMIETUNGSSITUATION"),
    Schluessel("se_Dachform", "GEBAEUDE.DACHFORM_AUSBAU", "{lb_Dachform|Dachform/-ausbau:}", "sc_Dachform"),
    Dezimal("Se_Energiebedarf_Kw", "GEBAEUDE.ENERGIEBEDARF_KW",
            "{lbl_Energiebedarf_Kw_1|Energiebedarf}[{lbl_Energiebedarf_Kw_2|kWh/m²a}]"),
    Schluessel("SE_Energiebedarf_Nach", "GEBAEUDE.ENERGIEBEDARF_NACH", "{lbl_Energiebedarf_Nach|nach}",
               "SC_Energiebedarf_Nach"),
    JaNein("CB_Passivhaus", "GEBAEUDE.PASSIVHAUS", "{CB_Passivhaus|Passivhaus}"),
    // outbuildings: a count of the contract's buildings, not listed
    fsZeile {fsArt::Nebengebaeude, "CB_Nebengebaeude", ""}.verbindet("GEBAEUDE"),
    JaNein("CB_Denkmalschutz", "GEBAEUDE.DENKMALSCHUTZ", "{CB_Denkmalschutz|Denkmalschutz}"),
    // volume and floor area count only the buildings costed by them
    Dezimal("Ed_BRI", "GEBAEUDE.KUBUS", "{Label30|BRI:}[{Label31|m³}]").gezaehlt("GEBAEUDE", "GEBAEUDE.NHK_BERART=3"),
    Dezimal("Ed_BGF", "GEBAEUDE.FLAECHE", "{Label32|BGF:}[{Label33|m²}]").gezaehlt("GEBAEUDE", "GEBAEUDE.NHK_BERART=2"),
    Dezimal("SE_Flaeche_WF", "GEBAEUDE.FLAECHE_MEH_P", "{Label4|insgesamt:}[{Label5|m² WF}]"),
    Dezimal("SE_Flaeche_NF", "GEBAEUDE.FLAECHE_MEH_G", "{Label4|insgesamt:}[{Label2|m² NF}]"),
    Dezimal("QZ_SearchEdit_D_MOD", "RND_BESTIMMUNG.GESAMT_D", "{Label_D_MOD|Durchgeführte Mod.:}"),
    Dezimal("QZ_SearchEdit_U_MOD", "RND_BESTIMMUNG.GESAMT_U", "{Label_U_MOD|Unterstellte Mod.:}"),
    Dezimal("QZ_SearchEdit_G_MOD", "RND_BESTIMMUNG.RND_NACH_MODERNISIERUNG", "{Label_G_MOD|Gesamte Mod.:}"),
    fsZeile {fsArt::Nutzung_Privat, "RadioGroup1", "{Label6|Nutzung}", "MIETEINHEITEN.NUTZUNG_PRIVAT"},
    Text("QZ_SearchEdit1", "MIETEINHEITEN.NUTZUNG", "{Label6|Nutzung}"),
    Text("QZ_SearchEdit2", "MIETEINHEITEN.ETAGE", "{Label7|Geschoss}"),
    Text("QZ_SearchEdit3", "MIETEINHEITEN.LAGE", "{Label11|Lage}"),
    Text("QZ_SE_Meh_Ausstattung", "MIETEINHEITEN.AUSSTATTUNG", "{Label18|Ausstattung}"),
    Text("QZ_SearchEditAV", "MIETEINHEITEN.MIETE_AV", "{Label40|Anp\r\nVereinb.}"),
    Dezimal("QZ_SearchEdit4", "MIETEINHEITEN.FLAECHE", "Fläche"),
    Datum("SE_MEH_Mietaenderung", "MIETEINHEITEN.MIETAENDERUNG", "{Label20|Datum der letzten\r\nMietänderung}"),
    Datum("SE_MEH_Mietlaufzeit", "MIETEINHEITEN.MIETLAUFZEIT", "{Label39|Laufzeit\r\nMietvertrag}"),
    Dezimal("QZ_SearchEdit5", "MIETEINHEITEN.MIETE_ORT_QM", "{Label8|marktüb. NKM/m²}[{Label10|€}]"),
    Dezimal("QZ_SearchEdit6", "MIETEINHEITEN.MIETE_ORT_GES", "{Label17|marktüb. NKM/Monat}[{Label16|€}]"),
    Dezimal("QZ_SearchEdit7", "MIETEINHEITEN.MIETE_TAT_QM", "{Label12|tats.NKM/m²}[{Label13|€}]"),
    Dezimal("QZ_SearchEdit8", "MIETEINHEITEN.MIETE_TAT_GES", "{Label15|tats.NKM/Monat}[{Label14|€}]"),
    // building values of the rental block: they join the rental units
    Dezimal("QZ_SearchEdit9", "GEBAEUDE.GEW_ANTEIL_RE", "{Label3|gew. Ant. RE:}[{Label26|%}]")
        .verbindet("MIETEINHEITEN"),
    Dezimal("QZ_SearchEdit10", "GEBAEUDE.DKS_VERGLEICHSMIETE", "{Label27|Vergleichsm.:}[{Label28|€/m²}]")
        .verbindet("MIETEINHEITEN"),
    Dezimal("QZ_SearchEdit11", "MIETEINHEITEN.LFD_NR", "{Label37|lfd. Nr.}"),
    Dezimal("Ed_VorlSW", "SACHWERT.ZWSUMME1", "{LabelVorlSW|vorläufiger Sachwert:}[{LabelVorlSW2|€ }]"),
    Dezimal("SE_Rohertrag", "SACHWERT.MIETE_ORT_JAHR", "{LabelRohertrag|Rohertrag:}[{LabelRohertrag2|€ }]"),
    Dezimal("SE_Marktanpassung", "SACHWERT.MARKTANPASSUNGSFAKTOR", "{lblSE_Marktanpassung|Sachwertfaktor ki:}"),
    Dezimal("SE_Liegenschaftszins", "SACHWERT.LIEGENSCHAFTSZINS",
            "{lblSE_Liegenschaftszins|Liegenschaftszinssatz pi:}"),
    Dezimal("ed_pauschWert", "SACHWERT.PAUSCH_NGEB", "{lb_pauschWert|pausch. Wert von Nebengebäuden:}"),
    Dezimal("SE_Geb_Zeitwert", "SACHWERT.ZEITWERT",
            "{Label_Geb_Zeitwert|Sachwert der Gebäude und Außenanlagen}[{Label_Geb_Zeitwert2|€}]"),
    Dezimal("SE_Bodenwert_qm", "UNBEBAURLAND.BW_BA_ZUST_FREI",
            "{lblSE_Bodenwert_qm|Bodenwert:}[{lbl2SE_Bodenwert_qm|€/m²}]"),
    Dezimal("SE_Bodenwert", "UNBEBAURLAND.BODENWERT", "{lblSE_Bodenwert|Bodenwert:}[{lbl2SE_Bodenwert|€ }]"),
};

// Object types 7 to 14 open this page, and no row of its table narrows that further, so a type
// added here gets the whole set of rows. The type lists of the three blocks overlap on purpose of
// the data: type 9 is found only here, type 8 here and in the buildings block, type 13 in all
// three. Type 0, a whole sub-market or no choice, is in none of them.
const fsBlock kBlock_Erbbaurecht {FS_Seite::Erbbaurecht, fsNur({7, 8, 9, 10, 11, 12, 13, 14}), {kErbbaurecht_Zeilen}};
// Types 11 and 12 are listed here but not in the buildings block, so for them this is the only one
// of the three pages whose rows reach GEBAEUDE, for instance through the designation or the year
// of construction. A type added to this list gets all rows except the two for
// QZ_SE_WOHNNUTZFLAECHE, which have type lists of their own and need the new type in one of them
// if the area is to be compared.
const fsBlock kBlock_Objekt {FS_Seite::Objekt, fsNur({5, 6, 11, 12, 13, 14}), {kObjekt_Zeilen}};
// For types 5, 6, 13 and 14 both this page and the condominium page belong to the selection, and
// both have controls such as CB_Passivhaus and Se_Energiebedarf_Kw bound to the same columns. The
// page named in the block keeps them apart, since a control name is unique only within its page.
// No row here is limited by object type; only the two construction-cost rows depend on something
// further, the open tab.
const fsBlock kBlock_Gebaeude {FS_Seite::Gebaeude, fsNur({2, 5, 6, 8, 10, 13, 14}), {kGebaeude_Zeilen}};

// The list holds addresses, so it shares the blocks with the readers and a changed row takes
// effect in both. The readers name their block directly and do not go through this list: a block
// left out here would still be read by its own reader, but whoever walks the list would not see
// its rows. A new page therefore needs an entry here as well as a reader.
const fsBlock *const kObjektseiten[] = {&kBlock_Erbbaurecht, &kBlock_Objekt, &kBlock_Gebaeude};

} // namespace fs_zeilen

// Gives access to the rows of all three pages without running a reader, so that questions about
// them, such as which tables they touch, can be answered from the same data. No object type is
// applied here: the result is the same for every selection, and the caller has to compare each
// block's page and types with the current one. The order is hereditary building right,
// condominium, buildings.
std::span<const fsBlock *const> fsBloecke_Objekt()
{
    // The span takes its length from the array, so another entry is picked up without a count to
    // adjust. It refers to static storage and stays valid after the return; nothing is copied and
    // the caller has nothing to free.
    return fs_zeilen::kObjektseiten;
}

// Adds the criteria of the hereditary-building-right page in the order of its rows. A stated
// agreement on reversion can come from two controls with the same caption: SE_Heimfallvereinbarung
// compares a key in ERBBAU, SE_HeimfallEinzel a text in HEIMFALL, so the two need different
// tables.
void Lese_Kriterien_Erbbaurecht(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                FreieSelektion_Umgebung &Umgebung)
{
    // No test for a missing page or a foreign object type stands here; that condition rests on
    // fsLesen together with the page and type list of the block. With type 9 the block applies,
    // with type 5 it does not.
    fsLesen(Listen, Quelle, Umgebung, fs_zeilen::kBlock_Erbbaurecht);
}

// Adds the criteria of the condominium page. The single entries for special parts, special
// facilities and inventory read one table, BAUTEILEINRICHTUNG, under three aliases; the kinds 1, 3
// and 5 in their count conditions tell them apart.
void Lese_Kriterien_Objekt(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                           FreieSelektion_Umgebung &Umgebung)
{
    // The living or usable area shows how the type decides within the block: the control has two
    // rows with separate type lists, so at most one compares. Type 6 skips the first and uses
    // FLAECHE_MEH_G; type 12 matches neither, and the value only joins the buildings.
    fsLesen(Listen, Quelle, Umgebung, fs_zeilen::kBlock_Objekt);
}

// Adds the criteria of the buildings page, which reach beyond GEBAEUDE to rental units,
// construction costs, asset value, remaining life and land value. Each group has its own table, so
// one stated value can bring a further table into the search.
void Lese_Kriterien_Gebaeude(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                             FreieSelektion_Umgebung &Umgebung)
{
    // The entries follow the row order, so moving a row in the table moves its criterion in the
    // lists. A stated Ed_BRI, for example, compares GEBAEUDE.KUBUS and is counted with
    // NHK_BERART=3, whereas Ed_BGF compares FLAECHE with NHK_BERART=2.
    fsLesen(Listen, Quelle, Umgebung, fs_zeilen::kBlock_Gebaeude);
}

} // namespace qz::search
