/*
 * Builds the object pages of the free selection from static tables and adds the behaviour that
 * depends on the object kind ART. Each constructor hands its table to Aufbauen, which creates the
 * widgets; after that they are reached by name, through findChild, Knopf, Suchedit or
 * Auswahlliste. A name used further down is therefore tied to its table entry and has to change in
 * both places. Where a page depends on ART, Vorbereiten and FormShow fit lists, captions and
 * visibility to it, so ART must be set before they run.
 */
#include "search/ui/freieselektion_objektseiten.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "search/ui/freieselektion_seitendialoge.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QGroupBox>
#include <QTabWidget>

#include <exception>

namespace qz::search {

namespace {

using fsoQ = fsQuelle;

// The flag set of fields such as SE_Bodenwert; kfsoI, used for years and counts such as
// Ed_Baujahr, differs in the last flag alone. Other number fields, among them those of the rental
// units, pass fsN | fsE with neither.
const int kfsoF = fsN | fsE | fsF;
const int kfsoI = fsN | fsE | fsI;

// One table row of caption, search edit and selection list. Edit and list are separate widgets and
// both names are passed in full; nothing derives one from the other, as pairs like QZ_SearchEdit1
// and QZ_SearchCombo1 show.
fsZeile fsoListe(const char *text, const char *label, const char *edit, int code, const char *liste, fsoQ quelle,
                 const char *tabelle)
{
    // The table may be null when the source needs none: SC_Kaeufer comes with Spaeter and no
    // table, and TForm_Suchen_Erbbaurecht::Vorbereiten supplies its entries.
    return {fsL(text, label), fsS(edit, code), fsC(liste, quelle, tabelle)};
}

// One table row of caption and search edit, with a unit behind them if one is given. Baujahr with
// "(Wohnung)" gives three cells, Anz. Geschosse gives two. An empty caption, as for
// SE_Erbbauzins_Proz, still takes the first cell, so the edit stays in second place.
fsZeile fsoWert(const char *text, const char *label, const char *edit, int code, const char *einheit = nullptr,
                const char *einheit_label = nullptr)
{
    fsZeile z {fsL(text, label), fsS(edit, code)};
    if (einheit)
        z.push_back(fsL(einheit, einheit_label));
    return z;
}

// Table of the hereditary-building-right page. GB_Wertfaktoren comes first and has no rows of its
// own; the buyer, term and ground-rent frames name it in their last value, GB_Bodenwert does not.
// The constructor looks the frame up again by this name.
const fsTabelle &fsoErbbaurecht()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later page objects use the same table. The caption with f1 is only the starting
    // text, since Vorbereiten sets f1 or f2.
    static const fsTabelle t = {
        {"GB_Wertfaktoren", " Daten zur Ableitung der Wertfaktoren f1 ", {}},
        {"GB_Kaeufer",
         " Käufer ",
         {fsoListe("Käufer:", "Label31", "SE_Kaeufer", fsT | fsK, "SC_Kaeufer", fsoQ::Spaeter, nullptr),
          fsoListe("Ankaufsbesonderheiten:", "Label36", "SE_Ankaufsbesonderheiten", fsT | fsK,
                   "SC_Ankaufsbesonderheiten", fsoQ::Schluessel, "N_ANKAUFSBESONDERHEITEN"),
          fsoListe("Erbbauberechtigter:", "Label20", "SE_Erbbauberechtigter", fsT | fsE, "SC_Erbbauberechtigter",
                   fsoQ::Liste, "N_ERBBAUBERECHTIGTER"),
          fsoListe("Erbbaurechtsgeber:", "Label38", "SE_Erbbaurechtsgeber", fsT | fsE, "SC_Erbbaurechtsgeber",
                   fsoQ::Liste, "N_ERBBAUBERECHTIGTER")},
         0,
         nullptr,
         "GB_Wertfaktoren"},
        {"GB_Laufzeit",
         " Laufzeit des Erbbaurechts ",
         {{fsL("von", "Label1"), fsS("SE_Laufzeit_Von", fsN | fsE | fsW), fsL("Jahr", "Label2"),
           fsL("(Begründung)", "Label3")},
          {fsL("bis", "Label4"), fsS("SE_Laufzeit_Bis", fsN | fsE | fsW), fsL("Jahr", "Label5"),
           fsL("(Beendigung)", "Label6")},
          {fsL("=>", "Label7"), fsS("SE_Restlaufzeit", kfsoI), fsL("Jahre", "Label8"), fsL("Restlaufzeit", "Label9")},
          {fsL("Heimfallvereinbarung:", "Label23"), fsS("SE_Heimfallvereinbarung", fsT | fsK),
           fsC("SC_Heimfallvereinbarung", fsoQ::Schluessel, "N_HEIMFALLVEREINBARUNG"),
           fsS("SE_HeimfallEinzel", fsT | fsK | fsE), fsC("SC_HeimfallEinzel", fsoQ::Liste, "N_HEIMFALL")}},
         0,
         nullptr,
         "GB_Wertfaktoren"},
        {"GB_Erbbauzins",
         " Erbbauzins ",
         {fsoWert("ursprünglicher Erbbauzins:", "Label11", "SE_Erbbauzins_Ursprung", kfsoF, "€/Jahr", "Label12"),
          fsoWert("am Kaufdatum gezahlter Erbbauzins:", "lbl_Erbbauzins_Kaufdatum_1", "SE_Erbbauzins_Kaufdatum", kfsoF,
                  "€/Jahr", "lbl_Erbbauzins_Kaufdatum_2"),
          fsoWert("", nullptr, "SE_Erbbauzins_QM_Kaufdatum", kfsoF, "€/m² pro Jahr", "lbl_Erbbauzins_QM_Kaufdatum_2"),
          fsoWert("", nullptr, "SE_Erbbauzins_Proz", kfsoF, "%", "lbl_Erbbauzins_Proz"),
          fsoListe("Zahlungsweise:", "Label34", "SE_Zahlungsweise", fsT | fsK, "SC_Zahlungsweise", fsoQ::Schluessel,
                   "N_ZAHLWEISE"),
          fsoListe("Nutzungszweck:", "Label35", "SE_Nutzungszweck", fsT | fsE, "SC_Nutzungszweck", fsoQ::Liste,
                   "N_NUTZUNGSZWECK"),
          fsoListe("Anpassungsmaßstab:", "Label24", "SE_Anpassungsmassstab", fsT | fsE, "SC_Anpassungsmassstab",
                   fsoQ::Liste, "N_ANPASSUNGSMASSTAB"),
          fsoWert("bei Mindestanstieg von:", "Label32", "SE_Mindestanstieg", kfsoF, "%", "Label25"),
          fsoWert("Anpassungsintervall:", "Label26", "SE_Anpassungsintervall", kfsoI, "Jahre", "Label27"),
          {fsL("Gebäudeentschädigung", "Label28")},
          fsoWert("bei Ablauf:", "Label29", "SE_Gebaeudeentschaedigung", kfsoF, "%", "Label30")},
         1,
         nullptr,
         "GB_Wertfaktoren"},
        {"GB_Bodenwert",
         nullptr,
         {fsoWert("Bodenwert am Kaufdatum:", "Label14", "SE_Bodenwert", kfsoF, "€", "Label16"),
          fsoWert("üblicher Erbbauzinssatz:", "Label17", "SE_Erbbauzins_Ueblich", kfsoF, "%", "Label19")}},
    };
    return t;
}

// A share of the co-ownership: caption, numerator, "/", denominator with
// its list.
fsZeile fsoAnteil(const char *text, const char *label, const char *anteil, const char *von, const char *liste)
{
    // The four shares ME, VK, VE and RE differ in names only: each denominator list reads
    // N_TEILEIGENTUM_ANTEIL through Spalte_VON. Numerator and denominator carry different flag
    // sets, and the slash is passed without a widget name.
    return {fsL(text, label), fsS(anteil, kfsoF), fsL("/"), fsS(von, kfsoI),
            fsC(liste, fsoQ::Spalte_VON, "N_TEILEIGENTUM_ANTEIL")};
}

// Table of the page for condominium and part-ownership units. The buttons at its end are only
// placed here; the constructor of TForm_Suchen_Objekt attaches the clicks of Button_BBW,
// Button_BEW and Button_Inventar by exactly these names.
const fsTabelle &fsoObjekt()
{
    // Flags and list source go together on this page: lists read through Schluessel stand beside
    // edits with fsT | fsK, those read through Liste beside edits with fsT | fsE. A new list row
    // has to keep the pair.
    static const fsTabelle t = {
        {"GB_Miteigentum",
         " Wohnungseigentum ",
         {{fsL("Miteigentumsanteil", "Label1")},
          fsoAnteil("ME", "Label47", "QZ_SE_ME_ANTEIL", "QZ_SE_ME_VON", "QZ_SC_ME_VON"),
          fsoAnteil("VK", "Label57", "QZ_SE_VK_ANTEIL", "QZ_SE_VK_VON", "QZ_SC_VK_VON"),
          fsoAnteil("VE", "Label59", "QZ_SE_VE_ANTEIL", "QZ_SE_VE_VON", "QZ_SC_VE_VON"),
          fsoAnteil("RE", "Label61", "QZ_SE_RE_ANTEIL", "QZ_SE_RE_VON", "QZ_SC_RE_VON")}},
        {"GB_Objekt",
         nullptr,
         {fsoListe("Teilmarkt", "Label26", "QZ_SE_TEILMARKT", fsT | fsK, "QZ_SC_TEILMARKT", fsoQ::Schluessel,
                   "N_TEILMARKT"),
          fsoListe("Gebäudebez.", "Label21", "QZ_SE_BEZEICHNUNG", fsT | fsE, "QZ_SC_BEZEICHNUNG", fsoQ::Liste,
                   "N_NUTZUNG_BEBAUT"),
          fsoWert("Baujahr", "Label11", "QZ_SE_Baujahr", kfsoI, "(Wohnung)", "Label6"),
          fsoWert("Anz. Geschosse", "Label9", "QZ_SE_ANZAHL_GESCHOSSE", kfsoI),
          {fsL("Anz. Sondereigentume im Gebäude", "Label22"), fsS("QZ_SE_ANZAHL_WTE", kfsoI),
           fsL("in Anlage", "Label12"), fsS("QZ_SE_ANZAHL_ANLAGE", kfsoI)},
          fsoWert("Wohnfläche", "Label23", "QZ_SE_WOHNNUTZFLAECHE", kfsoF, "m²"),
          fsoWert("rel. Kaufpreis", "Label19", "QZ_SE_REL_KAUFPREIS", kfsoF, "€/m²"),
          fsoWert("Raumanzahl", "Label2", "QZ_SE_RAUMANZAHL", kfsoI),
          fsoListe("Ausstattungsstandard", "Label3", "QZ_SE_STANDARD", fsT | fsE, "QZ_SC_STANDARD", fsoQ::Liste,
                   "N_AUSSTATTUNGSSTANDARD"),
          fsoWert("Ausstattungsfaktor", "Label_Ausstattungsfaktor", "QZ_SE_AUSSTATTUNGSFAKTOR", kfsoF),
          {fsL("Modernisierungsjahr", "Label4"), fsS("QZ_SE_MODERNISIERUNGSJAHR", kfsoI),
           fsL("-grad", "Label_Modernisierungsgrad"), fsS("QZ_SE_MODERNISIERUNGSGRAD", kfsoF)},
          fsoListe("Wohnlage", "Label5", "QZ_SE_WOHNLAGE", fsT | fsE, "QZ_SC_WOHNLAGE", fsoQ::Liste, "N_WOHNLAGE"),
          fsoWert("Wohnlagefaktor", "Label_Wohnlagefaktor", "QZ_SE_LAGEFAKTOR", kfsoF),
          fsoWert("Bodenwertanteil", "Label_Bodenwertanteil", "QZ_SE_BODENWERTANTEIL", kfsoF, "%"),
          fsoListe("Vermietungssituation", "Label14", "QZ_SE_VERMIETUNGSSITUATION", fsT | fsK,
                   "QZ_SC_VERMIETUNGSSITUATION", fsoQ::Schluessel, "N_VERMIETUNGSSITUATION")}},
        {"GB_Sondereigentum",
         " Sondereigentum ",
         {fsoListe("Sondereigentum", "Label13", "QZ_SE_Sondereigentum_BEZ", fsT | fsE, "QZ_SC_Sondereigentum_BEZ",
                   fsoQ::Liste, "N_SONDEREIGENTUM"),
          fsoListe("Geschoss", "Label15", "QZ_SE_Sondereigentum_GESCHOSS", fsT | fsE, "QZ_SC_Sondereigentum_GESCHOSS",
                   fsoQ::Liste, "N_GESCHOSS"),
          fsoListe("Orientierung", "Label16", "QZ_SE_Sondereigentum_ORIENTIERUNG", fsT | fsE,
                   "QZ_SC_Sondereigentum_ORIENTIERUNG", fsoQ::Liste, "N_ORIENTIERUNG"),
          fsoWert("Aufteilungsplan Nr.", "Label17", "QZ_SE_Sondereigentum_PLAN_NR", fsG | fsE)},
         1},
        {"GB_Stellplaetze",
         " Stellplätze ",
         {fsoListe("Art", "Label18", "QZ_SE_Stellplaetze_Art", fsT | fsE, "QZ_SC_Stellplaetze_Art", fsoQ::Liste,
                   "N_STELLPL_ART"),
          fsoWert("Wert", "Label_Stellplaetze_Wert", "QZ_SE_Stellplaetze_Wert", kfsoF, "€",
                  "Label_Stellplaetze_Wert_Einheit"),
          fsoListe("Eigentumsform", "Label20", "QZ_SE_Stellplaetze_EIGENTUMSFORM", fsT | fsE,
                   "QZ_SC_Stellplaetze_EIGENTUMSFORM", fsoQ::Liste, "N_STELLPL_EIGTFORM")},
         1},
        {"GB_Sondernutzung",
         " weitere Sondernutzungsrechte ",
         {fsoListe(" weitere Sondernutzungsrechte ", "Label30", "QZ_SE_SONDERNUTZUNGsrechte", fsT | fsE,
                   "QZ_SC_SONDERNUTZUNGsrechte", fsoQ::Liste, "N_SONDERNUTZUNG"),
          fsoWert("Wert", "Label_Sondernutzung_Wert", "QZ_SE_SONDERNUTZUNGsrechte_Wert", kfsoF, "€",
                  "Label_Sondernutzung_Wert_Einheit")},
         1},
        {"GB_Energiebedarf",
         " Energiebedarf ",
         {fsoWert(" Energiebedarf ", "lbl_Energiebedarf_Kw_1", "Se_Energiebedarf_Kw", kfsoF, "kWh/m²a",
                  "lbl_Energiebedarf_Kw_2"),
          fsoListe("nach", "lbl_Energiebedarf_Nach", "SE_Energiebedarf_Nach", fsT | fsK, "SC_Energiebedarf_Nach",
                   fsoQ::Schluessel, "N_ENERGIEBEDARF_NACH"),
          {fsX("CB_Passivhaus", "Passivhaus"), fsX("CB_Denkmalschutz", "Denkmalschutz")}},
         1},
        {"GB_Knoepfe",
         nullptr,
         {{fsB("WM_SB_Besonderheiten", "Besonderheiten")},
          {fsB("Button_BBW", "Besondere &Bauteile")},
          {fsB("Button_BEW", "Besondere &Einrichtungen")},
          {fsB("Button_Inventar", "Inventar")}},
         1},
    };
    return t;
}

// Table of the buildings page: the building list, the rental units with their radio group, and the
// five tabs of PageControl1. Setze_Sichtbarkeit refers to many of these names, so a row renamed or
// dropped here must be changed there too.
const fsTabelle &fsoGebaeude()
{
    // The entries that name PageControl1 become its tabs, and FormShow and Setze_Sichtbarkeit find
    // three of them again by name. Flags and list source are paired more loosely than on the unit
    // page: Dachform and the NHK 2000 standard read their lists through Schluessel, yet their
    // edits carry fsE and not fsK. Lookups by name are case-sensitive, so Se_Energiebedarf_Kw has
    // to keep its spelling.
    static const fsTabelle t = {
        {"GB_Gebaeudeliste",
         " Gebäudeliste ",
         {fsoListe("Bezeichnung:", "Label_Geb_Bezeichnung", "SE_Geb_Bezeichnung", fsT | fsE, "SC_Geb_Bezeichnung",
                   fsoQ::Liste, "N_NUTZUNG_BEBAUT"),
          {fsX("CheckBox_Hauptgebaeude", "Hauptgebäude"), fsX("CB_Denkmalschutz", "Denkmalschutz"),
           fsX("CB_Nebengebaeude", "Nebengebäude vorhanden")},
          fsoListe("Folgenutzung:", "Label_Geb_Folgenutzung", "SE_Geb_Folgenutzung", fsT | fsE, "SC_Geb_Folgenutzung",
                   fsoQ::Liste, "N_NUTZUNG_BEBAUT"),
          fsoListe("Objektzustand", "lblObjektzustand", "SE_Objektzustand", fsT | fsK, "SC_Objektzustand",
                   fsoQ::Schluessel, "N_OBJEKTZUSTAND"),
          fsoListe("Vermietungssituation", "lbl_VERMIETUNGSSITUATION", "SE_VERMIETUNGSSITUATION", fsT | fsK,
                   "SC_VERMIETUNGSSITUATION", fsoQ::Schluessel, "N_VERMIETUNGSSITUATION"),
          {fsL("Baujahr:", "Label24"), fsS("Ed_Baujahr", kfsoI), fsL("(fikt.) Baujahr:", "Label25"),
           fsS("Ed_FiktBj", kfsoI)},
          {fsL("Alter:", "Label29"), fsS("Ed_Alter", kfsoI), fsL("(fikt.) Alter:", "LabelFiktAlter"),
           fsS("ED_FiktAlter", kfsoI)},
          {fsL("GND:", "LabelGND"), fsS("Ed_GND", kfsoI), fsL("angesetzte RND:", "LabelRND"), fsS("Ed_RND", kfsoI)},
          fsoWert("RND:", "LabelRND_OLD", "Ed_RND_OLD", kfsoI),
          fsoWert("BRI:", "Label30", "Ed_BRI", kfsoF, "m³", "Label31"),
          fsoWert("BGF:", "Label32", "Ed_BGF", kfsoF, "m²", "Label33"),
          fsoWert("Gebäude- sachwert", "Label_Geb_Herstellungswert", "SE_Geb_Herstellungswert", kfsoF, "€",
                  "Label_Geb_Herstellungswert2"),
          fsoWert("vorläufiger Sachwert:", "LabelVorlSW", "Ed_VorlSW", kfsoF, "€ ", "LabelVorlSW2"),
          fsoWert("Sachwert der Gebäude und Außenanlagen", "Label_Geb_Zeitwert", "SE_Geb_Zeitwert", kfsoF, "€",
                  "Label_Geb_Zeitwert2"),
          fsoWert("Bodenwert:", "lblSE_Bodenwert", "SE_Bodenwert", kfsoF, "€ ", "lbl2SE_Bodenwert"),
          fsoWert("Bodenwert:", "lblSE_Bodenwert_qm", "SE_Bodenwert_qm", kfsoF, "€/m²", "lbl2SE_Bodenwert_qm"),
          fsoWert("Sachwertfaktor ki:", "lblSE_Marktanpassung", "SE_Marktanpassung", kfsoF),
          fsoWert("Liegenschaftszinssatz pi:", "lblSE_Liegenschaftszins", "SE_Liegenschaftszins", kfsoF),
          fsoWert("Rohertrag:", "LabelRohertrag", "SE_Rohertrag", kfsoF, "€ ", "LabelRohertrag2"),
          fsoWert("pausch. Wert von Nebengebäuden:", "lb_pauschWert", "ed_pauschWert", kfsoF),
          fsoWert("Anz. Geschosse:", "lb_geschossanzahl", "ed_Geschossanzahl", kfsoI),
          fsoWert("Anz. Gar./Stellpl.:", "lb_Garagen", "ed_Garagen", kfsoI),
          fsoWert("gew. Ant. RE:", "Label3", "QZ_SearchEdit9", fsN | fsE, "%", "Label26"),
          fsoWert("Vergleichsm.:", "Label27", "QZ_SearchEdit10", fsN | fsE, "€/m²", "Label28"),
          fsoWert("Unterkellerung:", "lb_Unterkellerung", "ed_Unterkellerung", kfsoI, "%", "Label38"),
          fsoListe("Dachform/-ausbau:", "lb_Dachform", "se_Dachform", fsT | fsE, "sc_Dachform", fsoQ::Schluessel,
                   "N_DACHFORM_AUSBAU"),
          fsoWert("Durchgeführte Mod.:", "Label_D_MOD", "QZ_SearchEdit_D_MOD", kfsoI),
          fsoWert("Unterstellte Mod.:", "Label_U_MOD", "QZ_SearchEdit_U_MOD", kfsoI),
          fsoWert("Gesamte Mod.:", "Label_G_MOD", "QZ_SearchEdit_G_MOD", kfsoI)}},
        {"GB_Mieteinheiten",
         " Mieteinheiten ",
         {fsoWert("lfd. Nr.", "Label37", "QZ_SearchEdit11", fsN | fsE),
          {fsL("insgesamt:", "Label4"), fsS("SE_Flaeche_WF", fsN | fsE), fsL("m² WF", "Label5"),
           fsS("SE_Flaeche_NF", fsN | fsE), fsL("m² NF", "Label2")},
          fsoListe("Nutzung", "Label6", "QZ_SearchEdit1", fsT | fsE, "QZ_SearchCombo1", fsoQ::Liste,
                   "N_MIETEINHEIT_NUTZUNGSART"),
          fsoListe("Geschoss", "Label7", "QZ_SearchEdit2", fsT | fsE, "QZ_SearchCombo2", fsoQ::Liste,
                   "N_MIETEINHEIT_GESCHOSS"),
          fsoListe("Lage", "Label11", "QZ_SearchEdit3", fsT | fsE, "QZ_SearchCombo3", fsoQ::Liste,
                   "N_MIETEINHEIT_LAGE"),
          fsoWert("Fläche der einzelnen \r\nMieteinheiten", "Label9", "QZ_SearchEdit4", fsN | fsE, "m²"),
          fsoWert("marktüb. NKM/m²", "Label8", "QZ_SearchEdit5", fsN | fsE, "€", "Label10"),
          fsoWert("marktüb. NKM/Monat", "Label17", "QZ_SearchEdit6", fsN | fsE, "€", "Label16"),
          fsoWert("tats.NKM/m²", "Label12", "QZ_SearchEdit7", fsN | fsE, "€", "Label13"),
          fsoWert("tats.NKM/Monat", "Label15", "QZ_SearchEdit8", fsN | fsE, "€", "Label14"),
          fsoListe("Ausstattung", "Label18", "QZ_SE_Meh_Ausstattung", fsT | fsE, "QZ_SC_Meh_Ausstattung", fsoQ::Liste,
                   "N_MEH_AUSSTATTUNG"),
          {fsL("Datum der letzten\r\nMietänderung", "Label20"), fsS("SE_MEH_Mietaenderung", fsG | fsE | fsD),
           fsDat("SD_MEH_Mietaenderung")},
          {fsL("Laufzeit\r\nMietvertrag", "Label39"), fsS("SE_MEH_Mietlaufzeit", fsG | fsE | fsD),
           fsDat("QZ_SearchDate1")},
          fsoListe("Anp\r\nVereinb.", "Label40", "QZ_SearchEditAV", fsT | fsE, "QZ_SearchComboAV", fsoQ::Liste,
                   "N_MIET_AV")},
         1},
        {"RadioGroup1",
         "",
         {{fsR("RB_Privat", "&privat"), fsR("RB_Gewerblich", "&gew."), fsR("RB_Beides", "&beides", 1)}},
         1,
         nullptr,
         "GB_Mieteinheiten"},
        {"TS_NHK2000",
         "NHK 2000",
         {fsoListe("Nutzungsgruppe:", "Label22", "Ed_Nutzungsgruppe", fsT | fsE, "SC_Nutzungsgruppe", fsoQ::Nach_ID,
                   "N_NHK2000_NUTZUNGSGRUPPE"),
          fsoListe("Gebäudeart:", "Label23", "Ed_Gebaeudeart", fsT | fsE, "SC_Gebaeudeart", fsoQ::Nach_ID,
                   "N_NHK2000_GEBAEUDEART"),
          fsoListe("Ausstattungsstandard:", "Label_Ausstattungsstandard", "SE_Ausstattungsstandard", fsT | fsE,
                   "SC_Ausstattungsstandard", fsoQ::Schluessel, "N_NHK2000_AUSSTATTUNGSSTD"),
          fsoWert("Wert:", "Label_NHK_Wert_2000", "SE_NHK_WERT_2000", fsN | fsE)},
         2,
         "PageControl1"},
        {"TS_NHK2010",
         "NHK 2010",
         {fsoListe("Nutzungsgruppe:", "Label34", "Ed_Nutzungsgruppe2010", fsT | fsE, "SC_Nutzungsgruppe2010",
                   fsoQ::Nach_ID, "N_NHK2010_NUTZUNGSGRUPPE"),
          fsoListe("Gebäudetyp:", "Label35", "Ed_Gebaeudeart2010", fsT | fsE, "SC_Gebaeudeart2010", fsoQ::Nach_ID,
                   "N_NHK2010_GEBAEUDEART"),
          fsoWert("Standard:", "Label36", "SE_Ausstattungsstandard2010", fsN | fsE),
          fsoWert("Wert:", "Label_NHK_Wert_2010", "SE_NHK_WERT_2010", fsN | fsE)},
         2,
         "PageControl1"},
        {"TS_Einheiten",
         "Einheiten",
         {fsoWert("Anzahl WE im Gebäude:", "lb_einheitenanzahl_wohnen", "ed_einheitenanzahl_wohnen", kfsoI),
          fsoWert("Anzahl GE im Gebäude:", "lb_einheitenanzahl_gewerbe", "ed_einheitenanzahl_gewerbe", kfsoI),
          fsoWert("Anzahl WE in Anlage:", "lb_einheitenanzahl_wohnen_anlage", "ed_einheitenanzahl_wohnen_anlage",
                  kfsoI),
          fsoWert("Anzahl GE in Anlage:", "lb_einheitenanzahl_gewerbe_anlage", "ed_einheitenanzahl_gewerbe_anlage",
                  kfsoI)},
         2,
         "PageControl1"},
        {"TS_BesEinr",
         "Besondere Einrichtungen",
         {fsoListe("Bes. Einrichtungen:", "Lbl_BesEinr", "Ed_BesEinr", fsT | fsE, "SC_BesEinr", fsoQ::Liste,
                   "N_BESONDERE_EINRICHTUNG"),
          fsoListe("Besondere Bauteile:", "Lbl_BesBaut", "Ed_BesBaut", fsT | fsE, "SC_BesBaut", fsoQ::Liste,
                   "N_BESONDERE_BAUTEILE")},
         2,
         "PageControl1"},
        {"TS_Energie",
         "Energie",
         {fsoWert("Energiebedarf", "lbl_Energiebedarf_Kw_1", "Se_Energiebedarf_Kw", kfsoF, "kWh/m²a",
                  "lbl_Energiebedarf_Kw_2"),
          fsoListe("nach", "lbl_Energiebedarf_Nach", "SE_Energiebedarf_Nach", fsT | fsK, "SC_Energiebedarf_Nach",
                   fsoQ::Schluessel, "N_ENERGIEBEDARF_NACH"),
          {fsX("CB_Passivhaus", "Passivhaus")}},
         2,
         "PageControl1"},
    };
    return t;
}

// Table of the comparison-value page. SpeedButton5Click names SE_IRW_Wert, SE_IRW_Stichtag,
// SE_IRW_Zone and SE_IRW_Art as its targets; the adjusted price, its ratio to the reference value
// and the comparison size are not among them.
const fsTabelle &fsoVergleichswert()
{
    static const fsTabelle t = {
        {"GB_Vergleichswert",
         nullptr,
         {fsoWert("IRW-Nr.:", "Label12", "SE_IRW_Zone", fsG | fsE),
          {fsL("Stichtag:", "Label13"), fsS("SE_IRW_Stichtag", fsG | fsE | fsD),
           fsC("SC_IRW_Stichtag", fsoQ::Stichtage)},
          fsoWert("IRW:", "Label17", "SE_IRW_Wert", kfsoF),
          {fsL("Immobilienart:", "Label1"), fsS("SE_IRW_Art", fsG | fsE),
           fsC("SC_IRW_Art", fsoQ::Schluessel, "N_IRW_IMMOBILIENART"), fsB("SpeedButton5", "IRW")},
          fsoWert("angepasster Kaufpreis", "Label2", "SE_IRW_ANGKP", kfsoF),
          fsoWert("angep. Kaufpreis / IRW", "Label4", "SE_IRW_ANGKPIRW", kfsoF),
          fsoWert("Vergleichsgröße", "Label5", "SE_IRW_Vergleich", kfsoF)}},
    };
    return t;
}

} // namespace

} // namespace qz::search

using namespace qz::search;

TForm_Suchen_Erbbaurecht::TForm_Suchen_Erbbaurecht(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Erbbaurecht")
{
    // Must come first: GB_Wertfaktoren is one of the widgets the table creates, and a lookup
    // before this call would return null.
    Aufbauen(fsoErbbaurecht());
    // Kept as a member for Vorbereiten, which changes the caption through it without a null test.
    // The frame is a child of this page and lives as long as the page does.
    GB_Wertfaktoren = findChild<QGroupBox *>(QStringLiteral("GB_Wertfaktoren"));
}

void TForm_Suchen_Erbbaurecht::Vorbereiten()
{
    // ART 9 and 10 choose f2 and N_ERBBAUGRDST_KAEUFER, every other value f1 and
    // N_ERBBAURECHT_KAEUFER, so ART 8 gets the f1 caption. Caption and buyer table hang on this
    // one flag and cannot disagree.
    const bool grundstueck = ART == 9 || ART == 10;
    // Set in both cases because the page is used again: after a showing with ART 9, one with ART 8
    // has to get f1 back.
    GB_Wertfaktoren->setTitle(grundstueck ? QStringLiteral(" Daten zur Ableitung der Wertfaktoren f2 ")
                                          : QStringLiteral(" Daten zur Ableitung der Wertfaktoren f1 "));
    QStringList texte, schluessel;
    try {
        // A failed read does not keep the page from opening; an exception derived from
        // std::exception ends in an empty buyer list.
        Fill_Listen_Bez_ID(m_dienste.Datenbank.Hauptdatenbank(),
                           grundstueck ? QStringLiteral("N_ERBBAUGRDST_KAEUFER")
                                       : QStringLiteral("N_ERBBAURECHT_KAEUFER"),
                           texte, schluessel);
    } catch (const std::exception &) {
        // The read may have failed half-way, and clearing both lists keeps texts and keys at the
        // same length.
        texte.clear();
        schluessel.clear();
    }
    // Also called after a failure, so that the empty lists are handed over instead of leaving
    // buyers that belong to an earlier ART.
    fsListe_Setzen(Auswahlliste(QStringLiteral("SC_Kaeufer")), texte, schluessel);
    Suchedit(QStringLiteral("SE_Kaeufer"))->setFocus();
}

TForm_Suchen_Objekt::TForm_Suchen_Objekt(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Objekt")
{
    // Creates the buttons that the Knopf calls below address by name, so it has to run before
    // them.
    Aufbauen(fsoObjekt());
    // The macro expands to nine names, from FSS_BBW_QZ_SE_WERT to FSS_Inventar_QZ_SE_Einzel_Wert,
    // each with a trailing comma that the braced list allows. The getters of the class come from
    // the same FS_BAUTEILE list, so a value added there gets both its hidden field and its
    // accessor.
    fsVerborgen_Anlegen(this, {FS_BAUTEILE(FS_NAME_BAUTEIL)});
    Knopf("Button_BBW", [this] { Button_BBWClick(); });
    Knopf("Button_BEW", [this] { Button_BEWClick(); });
    Knopf("Button_Inventar", [this] { Button_InventarClick(); });
}

void TForm_Suchen_Objekt::Vorbereiten()
{
    fsListen_Fuellen(this, m_dienste.Datenbank);
}

// Opens the dialog for one kind of building part and ties three fields to the hidden values of
// this page. Kind 1 selects the FSS_BBW_ values, 3 the FSS_BEW_ values, and everything else the
// inventory, for which the button handler passes 5.
void TForm_Suchen_Objekt::Bauteile_Zeigen(int Art)
{
    const char *vorsilbe = Art == 1 ? "FSS_BBW_" : Art == 3 ? "FSS_BEW_" : "FSS_Inventar_";
    auto *dlg = new TForm_Suche_BauteilEinrichtung(m_dienste, this);
    // Kind and origin are set before Anzeige_Einrichten, which takes no arguments and can only go
    // by what the dialog already holds.
    dlg->Art = Art;
    dlg->Von_Teileigentum = true;
    dlg->Anzeige_Einrichten();
    // Prefix and first list together give the hidden names, for kind 1 FSS_BBW_QZ_SE_WERT,
    // FSS_BBW_QZ_SE_Einzel_BEZ and FSS_BBW_QZ_SE_Einzel_Wert. The second list goes with the first
    // by position and is no plain copy: QZ_SE_WERT stands against QZ_SE_Wert. Keep the order and
    // the capitals of both.
    Dialog_Zeigen(dlg, {vorsilbe,
                        "",
                        {"QZ_SE_WERT", "QZ_SE_Einzel_BEZ", "QZ_SE_Einzel_Wert"},
                        {"QZ_SE_Wert", "QZ_SE_Einzel_BEZ", "QZ_SE_Einzel_Wert"}});
}

TForm_Suchen_Gebaeude::TForm_Suchen_Gebaeude(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Gebaeude")
{
    Aufbauen(fsoGebaeude());
}

void TForm_Suchen_Gebaeude::FormShow()
{
    TForm_FS_Seite::FormShow();
    auto *seiten = findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // Setze_Sichtbarkeit does not hide TS_NHK2000. Choosing it first means the current tab is not
    // one about to vanish, in which case Qt would pick another by itself.
    seiten->setCurrentWidget(findChild<QWidget *>(QStringLiteral("TS_NHK2000")));
    Setze_Sichtbarkeit();
}

// Sets both states from ART, so a later showing with another kind brings the widgets back, and
// repeated calls from Vorbereiten and FormShow give the same result. Texts in hidden fields are
// not cleared here.
void TForm_Suchen_Gebaeude::Setze_Sichtbarkeit()
{
    const bool voll = ART == 2 || ART == 8 || ART == 10;
    // Captions, edits, lists and units are separate widgets, so each has to be listed; a name left
    // out would leave, say, a caption standing without its field. Spelling and capitals must match
    // fsoGebaeude.
    static const char *const kNamen[] = {
        "lbl_VERMIETUNGSSITUATION",
        "SE_VERMIETUNGSSITUATION",
        "SC_VERMIETUNGSSITUATION",
        "lbl_Energiebedarf_Kw_1",
        "lbl_Energiebedarf_Kw_2",
        "lbl_Energiebedarf_Nach",
        "Se_Energiebedarf_Kw",
        "SE_Energiebedarf_Nach",
        "SC_Energiebedarf_Nach",
        "lb_geschossanzahl",
        "ed_Geschossanzahl",
        "lb_Garagen",
        "ed_Garagen",
        "lb_einheitenanzahl_wohnen",
        "ed_einheitenanzahl_wohnen",
        "lb_einheitenanzahl_gewerbe",
        "ed_einheitenanzahl_gewerbe",
        "lb_einheitenanzahl_wohnen_anlage",
        "ed_einheitenanzahl_wohnen_anlage",
        "lb_einheitenanzahl_gewerbe_anlage",
        "ed_einheitenanzahl_gewerbe_anlage",
        "CB_Passivhaus",
    };
    // The result of findChild is used without a null test, so each name has to exist on the page.
    // Latin-1 is enough for the conversion because the names are plain ASCII.
    for (const char *n : kNamen)
        findChild<QWidget *>(QString::fromLatin1(n))->setVisible(voll);
    auto *seiten = findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // Hiding the fields alone would leave empty tabs in the bar, so the tabs are switched too.
    // setTabVisible wants an index, and taking it from indexOf keeps this right when the order of
    // the tabs in the table changes.
    for (const char *n : {"TS_Energie", "TS_Einheiten"})
        seiten->setTabVisible(seiten->indexOf(findChild<QWidget *>(QString::fromLatin1(n))), voll);
}

TForm_Suchen_Vergleichswert::TForm_Suchen_Vergleichswert(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Vergleichswert")
{
    Aufbauen(fsoVergleichswert());
    Knopf("SpeedButton5", [this] { SpeedButton5Click(); });
}

void TForm_Suchen_Vergleichswert::SpeedButton5Click()
{
    // Each entry pairs a field of the chosen reference value with the edit that receives it. The
    // kind also names SC_IRW_Art, the list that goes with its edit, since it arrives as a key and
    // is shown as a designation.
    Richtwert_Uebernehmen(true, {{"IrwWert", "SE_IRW_Wert"},
                                 {"IrwStichtag", "SE_IRW_Stichtag"},
                                 {"IrwZone", "SE_IRW_Zone"},
                                 {"IrwArt", "SE_IRW_Art", "SC_IRW_Art"}});
}
