// The criteria pages of the free selection and their small dialogs on a
// fresh database: every control, label, hidden value and key list the
// readers look up by name, the key-date lists, the dialogs' hand-over of
// hidden values with OK and Cancel, visibility by object type and the
// field resets.

#include "search/criteria/tsearchstring.h"
#include "search/ui/freieselektion_aufbau.h"
#include "search/ui/freieselektion_bodenseiten.h"
#include "search/ui/freieselektion_ergebnisseiten.h"
#include "search/ui/freieselektion_objektseiten.h"
#include "search/ui/freieselektion_seiten.h"
#include "search/ui/freieselektion_seitendialoge.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "tests/search/suchmodul.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace qz;
using namespace qz::search;

namespace {

// Fixture shared by the page tests. The base class supplies the database access (admin, dm), the
// recorded messages (dialogs) and verbinden(). The constructor adds a few key rows with known
// numbers, and seite() then builds one page from the services of dm. Tests that open a dialog put
// a lambda into FS_Seitendienste_(), which is shared by all tests of the process, so the
// destructor has to clear it again.
class FS_Seiten : public test::Suchmodul
{
protected:
    // Writes the key rows through admin before verbinden() runs, so they are in place for whatever
    // is read from then on. A row that one test alone needs is inserted in that test, before it
    // builds its page. The N_DOPPELAUSWAHL rows are out of order on purpose: 9003 belongs to 9002
    // and stands before 9004 and 9005, which belong to 9001, so a list sorted by ID differs from
    // one grouped by upper entry.
    FS_Seiten()
    {
        for (const char *sql : {
                 "INSERT INTO N_ERBBAURECHT_KAEUFER (ID, BEZ) VALUES (1, 'Gemeinde')",
                 "INSERT INTO N_ERBBAUGRDST_KAEUFER (ID, BEZ) VALUES (1, 'Kirche')",
                 "INSERT INTO N_ERBBAUGRDST_KAEUFER (ID, BEZ) VALUES (2, 'Privat')",
                 "INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ, SORT_ORDER) VALUES (901, 'Bauland', 1)",
                 "INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ, SORT_ORDER) VALUES (902, 'Rohbauland', 2)",
                 "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (9001, NULL, 'Zentrum', 2)",
                 "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (9002, NULL, 'Rand', 2)",
                 "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (9003, 9002, 'Gewerbe', 2)",
                 "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (9004, 9001, 'Altstadt', 2)",
                 "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (9005, 9001, 'Markt', 2)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        // Comes after the inserts; a row added later is seen by a page only if the page is built
        // after it.
        verbinden();
    }
    // Resets the shared hooks to empty ones. The lambdas the tests store there capture locals by
    // reference, so one left behind would refer to variables that no longer exist as soon as a
    // later test opened a dialog.
    ~FS_Seiten() override { FS_Seitendienste_() = {}; }

    // Builds a page without a parent widget, which is why the caller owns it through the
    // unique_ptr. The result is null if the factory has no page for the value, as with
    // FS_Seite::Fenster.
    std::unique_ptr<TForm_StdTS_Suche> seite(FS_Seite s)
    {
        // The null parent matters: with a parent, Qt would delete the page as well and the
        // unique_ptr would delete it a second time.
        return std::unique_ptr<TForm_StdTS_Suche>(FS_Seite_Erzeugen(s, dm->Dienste(), nullptr));
    }
};

// Cuts a blank-separated name list into its names. Empty parts are skipped, so a doubled or
// trailing blank does not produce an empty name, which findChildren would not treat as a name to
// search for.
QStringList namen(const char *liste)
{
    // Latin-1 is enough because the object names in the table are plain ASCII.
    return QString::fromLatin1(liste).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What the readers and the window look up on each page: edits, pick lists
// with key lists, labels whose texts become captions, check boxes, radio
// groups, tabs and hidden values.
struct Seitennamen {
    // The page the names belong to; it is handed to seite() as it stands.
    FS_Seite seite;
    // Names separated by single blanks, spelled exactly as the object names. Upper and lower case
    // count, because Qt compares object names exactly: one page has SE_BRW_Wert, another
    // SE_BRW_WErt.
    const char *namen;
};

// One entry for each page the factory can build here; FS_Seite::Fenster is missing because it
// yields no page. The compiler joins neighbouring literals without a separator, so each piece but
// the last of an entry must end in a blank. Without it two names fuse, for example "Label13" and
// "SC_BRW_Stichtag" into "Label13SC_BRW_Stichtag", and the test reports a name that is found zero
// times.
const Seitennamen kNamen[] = {
    {FS_Seite::UBBL,
     "SE_BRW_Zone Label12 SE_BRW_Wert Label17 SE_BRW_Flaeche Label26 SE_BRW_Tiefe Label27 SE_BRW_Stichtag Label13 "
     "SC_BRW_Stichtag SpeedButton5 SE_BRW_Entwicklungsstufe SC_BRW_Entwicklungsstufe Label18 SE_BRW_Art SC_BRW_Art "
     "Label23 SE_BRW_ArtErg SC_BRW_ArtErg Label3 SE_BRW_Mass SC_BRW_Mass Label11 SE_BRW_Mass_Fakt SE_BRW_Mass_2 "
     "SC_BRW_Mass_2 SE_BRW_Mass_Fakt_2 SE_BRW_baSituation SC_BRW_baSituation Label1 SE_Lage_Rel_BRW Label30 "
     "SE_Lage_Himmel Label31 SE_Lage_Erschliessung Label32 SE_Lage_Sonstige Label33 SE_Lage_Rel_BRW_Fakt "
     "SE_Lage_Himmel_Fakt SE_Lage_Erschliessung_Fakt SE_Lage_Sonstige_Fakt SE_Bauweise_Planung SC_Bauweise_Planung "
     "Label34 SE_Bauweise_Art SC_Bauweise_Art Label35 SE_Bauweise_Typ Label37 SE_Bauweise_Bauweise "
     "SC_Bauweise_Bauweise Label39 SE_Bauweise_Vollgesch Label38 SE_Bauplaetze Label2 QZ_SE_GENEHMIGUNG35 "
     "QZ_SC_GENEHMIGUNG35 Label4 SE_Mass_1 SE_Mass_2 SE_Mass_3 SC_Mass_1 SC_Mass_2 SC_Mass_3 Label49 SE_Mass_Tat_1 "
     "SE_Mass_Tat_2 SE_Mass_Tat_3 Label51 SE_Mass_Gem_1 SE_Mass_Gem_2 SE_Mass_Gem_3 Label50 "
     "FSS_SE_ERSCHL_DETAIL_STRASSEN FSS_SE_ERSCHL_DETAIL_WASSER FSS_SE_ERSCHL_DETAIL_ABWASSER "
     "FSS_SE_ERSCHL_DETAIL_ENERGIE SC_ERSCHL_DETAIL_STRASSEN SC_ERSCHL_DETAIL_WASSER SC_ERSCHL_DETAIL_ABWASSER "
     "SC_ERSCHL_DETAIL_ENERGIE SE_AngKP lbl_AngKP lbl_AngKP2 SE_BerKP lbl_BerKP lbl_BerKP2 SE_BoPAE lbl_BoPAE "
     "SE_Erschliessung WM_GB_Erschliessung SE_Zustand SC_Zustand Label52 SE_Beitrag SC_Beitrag Label53 "
     "FSS_SE_ANP_ERSCHL FSS_SE_ANP_STR_AUSBAU FSS_SE_ANP_KANALBAU FSS_SE_ANP_NATURSCHUTZ FSS_SE_ANP_SONST1_TEXT "
     "FSS_SE_ANP_SONST1_WERT FSS_SE_ANP_SONST2_TEXT FSS_SE_ANP_SONST2_WERT SE_Zuschnitt Label55 SE_Breite Label56 "
     "SE_Tiefe Label57 SE_Zuschnitt_Fakt SE_BW_LZK lbl_BW_LZK WM_SB_Besonderheiten btnErschliessungDetails "
     "SpeedButton29"},
    {FS_Seite::BodenII,
     "SE_Gebietsgliederung lbl_Gebietsgliederung1 SE_Lagequalitaet lbl_Lagequalitaet SE_BPIGebiet lblBPIGebiet "
     "SE_Verfahrensgebiet lbl_Verfahrensgebiet SE_Siedlungscharakter1 SC_Siedlungscharakter1 lbl_Siedlungscharakter "
     "SE_Siedlungscharakter2 SC_Siedlungscharakter2 SE_Quartiercharakter1 SC_Quartiercharakter1 "
     "lbl_Quartiercharakter SE_Quartiercharakter2 SC_Quartiercharakter2 SE_Nutzungsart_Oben SC_Nutzungsart_Oben "
     "lbNutzungsart SE_Nutzungsart_Unten SC_Nutzungsart_Unten"},
    {FS_Seite::WerdendesBauland,
     "CB_Erschliessung Lbl_Erschliessung CB_Planungsrecht Lbl_Planungsrecht CB_Bodenordnung Lbl_Bodenordnung "
     "SE_Planungsrecht SC_Planungsrecht SE_FNP_Darstellung SC_FNP_Darstellung Label1 SE_Bodenordnung Label2 Label3 "
     "SE_Entwicklungsstufe SC_Entwicklungsstufe Label15 SE_BRW_Zone Label12 SE_BRW_WErt Label17 SE_BRW_Flaeche "
     "Label26 SE_BRW_Tiefe Label27 SE_BRW_Lage Label8 Label9 SE_BRW_Stichtag SC_BRW_Stichtag SpeedButton7 Label13 "
     "SE_BRW_Entwicklungsstufe SC_BRW_Entwicklungsstufe Label18 SE_BRW_Art SC_BRW_Art Label23 SE_BRW_Mass "
     "SC_BRW_Mass Label11 SE_BRW_Mass_Fakt SE_BRW_ba_Situation SC_BRW_ba_Situation Label14 SE_Bauweise_Art "
     "SC_Bauweise_Art Label35 SE_Bauweise_Typ SC_Bauweise_Typ Label37 SE_Bauweise_Bauweise SC_Bauweise_Bauweise "
     "Label39 SE_Bauweise_Vollgeschosse Label38 SE_Mass_1 SE_Mass_2 SE_Mass_3 SC_Mass_1 SC_Mass_2 SC_Mass_3 Label49 "
     "SE_Mass_Tat_1 SE_Mass_Tat_2 SE_Mass_Tat_3 Label51 SE_Mass_BPlan_1 SE_Mass_BPlan_2 SE_Mass_BPlan_3 Label50 "
     "SE_Erschliessung WM_GB_Erschliessung SE_Zustand SC_Zustand Label52 SE_Beitrag SC_Beitrag Label53 Label54 "
     "FSS_SE_WZEIT_BODEN_NACH FSS_SE_WZEIT_BODEN_BIS FSS_SE_WZEIT_BPLAN_BIS FSS_SE_WZEIT_BPLANAUF_BIS "
     "FSS_SE_WZEIT_WARTEZ_JAHRE FSS_SE_WZEIT_WARTEZ_TXT FSS_SE_ERSCHL_DETAIL_STRASSEN FSS_SE_ERSCHL_DETAIL_WASSER "
     "FSS_SE_ERSCHL_DETAIL_ABWASSER FSS_SE_ERSCHL_DETAIL_ENERGIE FSS_SE_RISIKEN_ERSCHLIESS FSS_SE_RISIKEN_RECHTSKRAFT "
     "FSS_SE_RISIKEN_FNP FSS_SE_RISIKEN_FREI_TXT FSS_SE_RISIKEN_FREI_PROZ FSS_SE_ANP_ERSCHL FSS_SE_ANP_STR_AUSBAU "
     "FSS_SE_ANP_KANALBAU FSS_SE_ANP_NATURSCHUTZ FSS_SE_ANP_SONST1_TEXT FSS_SE_ANP_SONST1_WERT FSS_SE_ANP_SONST2_TEXT "
     "FSS_SE_ANP_SONST2_WERT SE_Grdst_Zuschnitt Label55 SE_Grdst_Breite Label56 SE_Grdst_Tiefe Label57 "
     "SE_Grdst_Zuschnitt_Fakt SE_Wartezeit Label5 Label6 SE_Risiken Label4 Label7 SE_BoPAEBRW lbl_BoPAEBRW "
     "SpeedButton8 SpeedButton9 WM_SB_Besonderheiten"},
    {FS_Seite::FlLandForst,
     "SE_BesFlLFWegen CheckBoxBesFlLFWegen SE_Nutzungsart Label2 SE_Erwerbszweck_A SC_Erwerbszweck_A Label14 "
     "SE_Erwerbszweck_B SC_Erwerbszweck_B SE_BRW_Zone Label13 SE_BRW_Wert Label17 SE_BRW_Flaeche Label26 "
     "SE_BRW_Tiefe Label27 SE_BRW_Stichtag SC_BRW_Stichtag Label15 SE_BRW_Entwicklungsstufe SC_BRW_Entwicklungsstufe "
     "Label18 SE_BRW_Art SC_BRW_Art Label23 SE_BRW_Mass SC_BRW_Mass Label16 SE_BRW_Mass_Fakt Label11 SE_BRW_Mass_2 "
     "SC_BRW_Mass_2 SE_BRW_Mass_Fakt_2 SE_BRW_ba_Situation SC_BRW_ba_Situation Label35 SE_BR_Zone Label20 SE_BR_Wert "
     "Label22 SE_BR_Flaeche Label25 SE_BR_Wertzahl Label29 SE_BR_Stichtag SC_BR_Stichtag Label21 "
     "SE_BR_Entwicklungsstufe SC_BR_Entwicklungsstufe Label24 SE_BR_Art SC_BR_Art Label28 SE_BR_Sonstige Label34 "
     "SE_BR_ba_Situation SC_BR_ba_Situation Label36 SE_Hoehenlage Label19 SE_Hoehenlage_Fakt SE_Himmelsrichtung "
     "Label31 SE_Himmelsrichtung_Fakt SE_Entfernung Label30 SE_Entfernung_Fakt SE_Erwerber Label32 Label4 "
     "SE_Erwerber_Fakt SE_Wegeerschl Label33 SE_Wegeerschl_Fakt SE_Waldrand Label1 SE_Waldrand_Fakt SE_FNP_Darst "
     "Label5 SE_FNP_Darst_Fakt SE_Lage_Sonstige_Fakt Label37 SE_Breite Label56 SE_Breite_Fakt SE_Tiefe Label57 "
     "SE_Tiefe_Fakt SE_Zuschnitt Label55 SE_Zuschnitt_Fakt SE_Haengigkeit Label7 SE_Haengigkeit_Fakt SE_Gueteklasse "
     "lbl_Gueteklasse SE_Gueteklasse_Fakt SE_Lage_Sonstige SpeedButton7 SpeedButton9 WM_SB_Besonderheiten"},
    {FS_Seite::Erbbaurecht,
     "SE_Kaeufer SC_Kaeufer Label31 SE_Ankaufsbesonderheiten SC_Ankaufsbesonderheiten Label36 SE_Laufzeit_Von "
     "Label3 Label1 SE_Laufzeit_Bis Label6 Label4 SE_Restlaufzeit Label9 SE_Erbbauzins_Ursprung Label11 "
     "SE_Erbbauzins_Kaufdatum lbl_Erbbauzins_Kaufdatum_1 lbl_Erbbauzins_Kaufdatum_2 SE_Erbbauzins_QM_Kaufdatum "
     "lbl_Erbbauzins_QM_Kaufdatum_2 SE_Erbbauzins_Proz lbl_Erbbauzins_Proz SE_Zahlungsweise SC_Zahlungsweise Label34 "
     "SE_Nutzungszweck Label35 SE_Erbbauberechtigter Label20 SE_Erbbaurechtsgeber Label38 SE_Anpassungsmassstab "
     "Label24 SE_Mindestanstieg Label32 Label25 SE_Anpassungsintervall Label26 SE_Gebaeudeentschaedigung Label28 "
     "Label29 Label30 SE_Bodenwert Label14 Label16 SE_Erbbauzins_Ueblich Label17 Label19 SE_Heimfallvereinbarung "
     "SC_Heimfallvereinbarung Label23 SE_HeimfallEinzel"},
    {FS_Seite::Objekt,
     "QZ_SE_BEZEICHNUNG Label21 QZ_SE_Baujahr Label11 QZ_SE_WOHNNUTZFLAECHE Label23 Se_Energiebedarf_Kw "
     "lbl_Energiebedarf_Kw_1 lbl_Energiebedarf_Kw_2 SE_Energiebedarf_Nach SC_Energiebedarf_Nach CB_Passivhaus "
     "CB_Denkmalschutz FSS_BBW_QZ_SE_WERT FSS_BEW_QZ_SE_WERT FSS_Inventar_QZ_SE_WERT FSS_BBW_QZ_SE_Einzel_BEZ "
     "FSS_BEW_QZ_SE_Einzel_BEZ FSS_Inventar_QZ_SE_Einzel_BEZ FSS_BBW_QZ_SE_Einzel_Wert FSS_BEW_QZ_SE_Einzel_Wert "
     "FSS_Inventar_QZ_SE_Einzel_Wert QZ_SE_ANZAHL_GESCHOSSE Label9 QZ_SE_ANZAHL_WTE Label22 QZ_SE_ANZAHL_ANLAGE "
     "Label12 QZ_SE_REL_KAUFPREIS Label19 QZ_SE_TEILMARKT QZ_SC_TEILMARKT Label26 QZ_SE_VERMIETUNGSSITUATION "
     "QZ_SC_VERMIETUNGSSITUATION Label14 QZ_SE_STANDARD Label3 QZ_SE_AUSSTATTUNGSFAKTOR QZ_SE_MODERNISIERUNGSJAHR "
     "Label4 Label6 QZ_SE_MODERNISIERUNGSGRAD QZ_SE_RAUMANZAHL Label2 QZ_SE_WOHNLAGE Label5 QZ_SE_LAGEFAKTOR "
     "QZ_SE_BODENWERTANTEIL QZ_SE_ME_ANTEIL Label1 Label47 QZ_SE_ME_VON QZ_SC_ME_VON QZ_SE_VK_ANTEIL Label57 "
     "QZ_SE_VK_VON QZ_SE_VE_ANTEIL Label59 QZ_SE_VE_VON QZ_SE_RE_ANTEIL Label61 QZ_SE_RE_VON "
     "QZ_SE_Sondereigentum_BEZ Label13 QZ_SE_Sondereigentum_GESCHOSS Label15 QZ_SE_Sondereigentum_ORIENTIERUNG "
     "Label16 QZ_SE_Sondereigentum_PLAN_NR Label17 QZ_SE_Stellplaetze_Art Label18 QZ_SE_Stellplaetze_Wert "
     "Label_Stellplaetze_Wert Label_Stellplaetze_Wert_Einheit QZ_SE_Stellplaetze_EIGENTUMSFORM Label20 "
     "QZ_SE_SONDERNUTZUNGsrechte Label30 QZ_SE_SONDERNUTZUNGsrechte_Wert Label_Sondernutzung_Wert "
     "Label_Sondernutzung_Wert_Einheit WM_SB_Besonderheiten Button_BBW Button_BEW Button_Inventar"},
    {FS_Seite::Gebaeude,
     "SE_Geb_Bezeichnung Label_Geb_Bezeichnung SE_Geb_Folgenutzung Label_Geb_Folgenutzung SE_NHK_WERT_2010 "
     "SE_NHK_WERT_2000 Label_NHK_Wert_2010 Label_NHK_Wert_2000 TS_NHK2010 TS_NHK2000 PageControl1 SE_Objektzustand "
     "SC_Objektzustand lblObjektzustand SE_Ausstattungsstandard SC_Ausstattungsstandard Label_Ausstattungsstandard "
     "Ed_Nutzungsgruppe Label22 Ed_Gebaeudeart Label23 Ed_Nutzungsgruppe2010 Label34 Ed_Gebaeudeart2010 Label35 "
     "SE_Ausstattungsstandard2010 Label36 Ed_BesEinr Lbl_BesEinr Ed_BesBaut Lbl_BesBaut SE_Geb_Herstellungswert "
     "Label_Geb_Herstellungswert Label_Geb_Herstellungswert2 CheckBox_Hauptgebaeude Ed_Baujahr Label24 Ed_Alter "
     "Label29 Ed_FiktBj Label25 ED_FiktAlter LabelFiktAlter Ed_RND LabelRND Ed_RND_OLD LabelRND_OLD "
     "ed_Geschossanzahl lb_geschossanzahl ed_einheitenanzahl_wohnen lb_einheitenanzahl_wohnen "
     "ed_einheitenanzahl_gewerbe lb_einheitenanzahl_gewerbe ed_einheitenanzahl_wohnen_anlage "
     "lb_einheitenanzahl_wohnen_anlage ed_einheitenanzahl_gewerbe_anlage lb_einheitenanzahl_gewerbe_anlage "
     "ed_Garagen lb_Garagen ed_Unterkellerung lb_Unterkellerung Label38 Ed_GND LabelGND SE_VERMIETUNGSSITUATION "
     "SC_VERMIETUNGSSITUATION lbl_VERMIETUNGSSITUATION se_Dachform sc_Dachform lb_Dachform Se_Energiebedarf_Kw "
     "lbl_Energiebedarf_Kw_1 lbl_Energiebedarf_Kw_2 SE_Energiebedarf_Nach SC_Energiebedarf_Nach "
     "lbl_Energiebedarf_Nach CB_Passivhaus CB_Nebengebaeude CB_Denkmalschutz Ed_BRI Label30 Label31 Ed_BGF Label32 "
     "Label33 SE_Flaeche_WF Label4 Label5 SE_Flaeche_NF Label2 QZ_SearchEdit_D_MOD Label_D_MOD QZ_SearchEdit_U_MOD "
     "Label_U_MOD QZ_SearchEdit_G_MOD Label_G_MOD RadioGroup1 Label6 QZ_SearchEdit1 QZ_SearchEdit2 Label7 "
     "QZ_SearchEdit3 Label11 QZ_SE_Meh_Ausstattung Label18 QZ_SearchEditAV Label40 QZ_SearchEdit4 "
     "SE_MEH_Mietaenderung SD_MEH_Mietaenderung Label20 SE_MEH_Mietlaufzeit QZ_SearchDate1 Label39 QZ_SearchEdit5 "
     "Label8 Label10 QZ_SearchEdit6 Label17 Label16 QZ_SearchEdit7 Label12 Label13 QZ_SearchEdit8 Label15 Label14 "
     "QZ_SearchEdit9 Label3 Label26 QZ_SearchEdit10 Label27 Label28 QZ_SearchEdit11 Label37 Ed_VorlSW LabelVorlSW "
     "LabelVorlSW2 SE_Rohertrag LabelRohertrag LabelRohertrag2 SE_Marktanpassung lblSE_Marktanpassung "
     "SE_Liegenschaftszins lblSE_Liegenschaftszins ed_pauschWert lb_pauschWert SE_Geb_Zeitwert Label_Geb_Zeitwert "
     "Label_Geb_Zeitwert2 SE_Bodenwert_qm lblSE_Bodenwert_qm lbl2SE_Bodenwert_qm SE_Bodenwert lblSE_Bodenwert "
     "lbl2SE_Bodenwert QZ_SearchCombo1 QZ_SearchCombo2 QZ_SearchCombo3 QZ_SC_Meh_Ausstattung QZ_SearchComboAV "
     "SC_Nutzungsgruppe SC_Gebaeudeart SC_Nutzungsgruppe2010 SC_Gebaeudeart2010 SC_BesEinr SC_BesBaut"},
    {FS_Seite::Vergleichswert,
     "SE_IRW_Stichtag SC_IRW_Stichtag Label13 SE_IRW_Zone Label12 SE_IRW_Art SC_IRW_Art Label1 SE_IRW_Wert Label17 "
     "SE_IRW_Vergleich Label5 SE_IRW_ANGKP Label2 SE_IRW_ANGKPIRW Label4 SpeedButton5"},
    {FS_Seite::Erg_UnBebaut,
     "SE_Erg_Kaufpreis lbl_Erg_Kaufpreis1 lbl_Erg_Kaufpreis2 SE_Erg_KaufpreisQM lbl_Erg_KaufpreisQM2 "
     "SE_Erg_Gesamtflaeche lbl_Erg_Gesamtflaeche1 lbl_Erg_Gesamtflaeche2 SE_Erg_KaufpreisBereinigt "
     "lbl_Erg_KaufpreisBereinigt1 lbl_Erg_KaufpreisBereinigt2 SE_Erg_KaufpreisBereinigtQM "
     "lbl_Erg_KaufpreisBereinigtQM2 SE_Erg_Anpassung cb_Erg_Anpassung lbl_Erg_Anpassung2 "
     "SE_Erg_KaufpreisBABEitraege_Wert lbl_Erg_KaufpreisBABEitraege1 lbl_Kaufpreis_BABeitraege2 SE_Erg_Anpassungen "
     "lbl_Erg_Anpassungen SE_Erg_Anpassungen_10 lbl_Erg_Anpassungen_10 SE_Erg_Angp_KP_Wert lbl_Erg_Angp_KP1 "
     "lbl_Erg_Angp_KP2 SE_Erg_Angp_KP_10_Wert lbl_Erg_Angp_KP_10_Wert_1 lbl_Erg_Angp_KP_10_Wert_2 "
     "lbl_Erg_Angp_KP_10_Wert_3 SE_Erg_GesamtflaecheBereinigt lbl_Erg_GesamtflaecheBereinigt1 "
     "lbl_Erg_GesamtflaecheBereinigt2 SE_Erg_Basis_Bodenrichtwert rb_Erg_Basis_Bodenrichtwert "
     "lbl_Erg_Basis_Bodenrichtwert2 SE_Erg_Bodenrichtwert rb_Erg_Bodenrichtwert lbl_Erg_Bodenrichtwert2 "
     "SE_Erg_Bodenpreisaenderung lbl_Erg_Bodenpreisaenderung SE_Erg_KaufpreisBABEitraege SC_Erg_KaufpreisBABEitraege"},
    {FS_Seite::Erg_FlaechenLandForst,
     "SE_Erg_Kaufpreis lbl_Erg_Kaufpreis1 lbl_Erg_Kaufpreis2 SE_Erg_KaufpreisQM lbl_Erg_KaufpreisQM2 "
     "SE_Erg_Gesamtflaeche lbl_Erg_Gesamtflaeche1 lbl_Erg_Gesamtflaeche2 SE_Erg_KaufpreisBereinigt "
     "lbl_Erg_KaufpreisBereinigt1 lbl_Erg_KaufpreisBereinigt2 SE_Erg_KaufpreisBereinigtQM "
     "lbl_Erg_KaufpreisBereinigtQM2 SE_Nutzungsart SC_Nutzungsart lbl_Ueberw_Nutzungsart "
     "SE_Erg_GesamtflaecheBereinigt lbl_Erg_GesamtflaecheBereinigt1 lbl_Erg_GesamtflaecheBereinigt2 "
     "SE_Erg_Bodenrichtwert lbl_Erg_Bodenrichtwert lbl_Erg_Bodenrichtwert2"},
    {FS_Seite::Erg_Bebaut,
     "SE_Erg_Kaufpreis lbl_Erg_Kaufpreis1 lbl_Erg_Kaufpreis2 SE_Erg_Kaufpreis_Bereinigt lbl_Erg_Kaufpreis_Bereinigt1 "
     "lbl_Erg_Kaufpreis_Bereinigt2 SE_Erg_EW_Bodenwert lbl_Erg_EW_Bodenwert1 lbl_Erg_EW_Bodenwert2 "
     "SE_Erg_SW_Bodenwert lbl_Erg_SW_Bodenwert1 lbl_Erg_SW_Bodenwert2 SE_Erg_GesamtflaecheBereinigt "
     "lbl_Erg_GesamtflaecheBereinigt1 lbl_Erg_GesamtflaecheBereinigt2 SE_Erg_IRW_angKP lbl_Erg_IRW_angKP "
     "SE_Erg_IRW_angKPIRW lbl_Erg_IRW_angKPIRW SE_Erg_Rohertrag lbl_Erg_Rohertrag1 lbl_Erg_Rohertrag2 SE_Erg_BWK "
     "lbl_Erg_BWK1 lbl_Erg_BWK2 SE_Erg_Reinertrag lbl_Erg_Reinertrag1 lbl_Erg_Reinertrag2 SE_Erg_Anteil_Baul_Anlagen "
     "lbl_Erg_Anteil_Baul_Anlagen1 lbl_Erg_Anteil_Baul_Anlagen2 SE_Erg_Liegenschaftszinssatz "
     "lbl_Erg_Liegenschaftszinssatz SE_Erg_WFNF lbl_Erg_WFNF1 lbl_Erg_WFNF2 SE_Erg_BerKP_WFNF lbl_Erg_BerKP_WFNF1 "
     "lbl_Erg_BerKP_WFNF3 lbl_Erg_BerKP_WFNF2 SE_Erg_BerKP_BRIBGFUR lbl_Erg_BerKP_BRIBGFUR1 "
     "lbl_Erg_BerKP_BRIBGFUR3 lbl_Erg_BerKP_BRIBGFUR2 SE_Erg_BerKP_Rohertrag lbl_Erg_BerKP_Rohertrag1 "
     "lbl_Erg_BerKP_Rohertrag3 SE_Erg_BerKP_Reinertrag lbl_Erg_BerKP_Reinertrag1 lbl_Erg_BerKP_Reinertrag3 "
     "SE_Erg_SW_Zeitwert lbl_Erg_SW_Zeitwert1 lbl_Erg_SW_Zeitwert2 SE_Erg_SW_Vorl lbl_Erg_SW_Vorl1 lbl_Erg_SW_Vorl2 "
     "SE_Erg_Marktanpassungsfaktor lbl_Erg_Marktanpassungsfaktor1 SE_Erg_bKPNG Label1 Label3 SE_Erg_bKPNGWF Label2 "
     "Label4"},
    {FS_Seite::Erg_WohnungsTeileigentum,
     "SE_Erg_Kaufpreis lbl_Erg_Kaufpreis1 lbl_Erg_Kaufpreis2 SE_Erg_Kaufpreis_Bereinigt lbl_Erg_Kaufpreis_Bereinigt1 "
     "lbl_Erg_Kaufpreis_Bereinigt2 SE_TEILMARKT SC_TEILMARKT lbl_Teilmarkt QZ_SE_ME_ANTEIL QZ_SE_ME_VON QZ_SC_ME_VON "
     "lbl_Miteigentumsanteil SE_Erg_EW_Bodenwert lbl_Erg_EW_Bodenwert1 lbl_Erg_EW_Bodenwert2 SE_Erg_SW_Bodenwert "
     "lbl_Erg_SW_Bodenwert1 lbl_Erg_SW_Bodenwert2 SE_Erg_GesamtflaecheBereinigt lbl_Erg_GesamtflaecheBereinigt1 "
     "lbl_Erg_GesamtflaecheBereinigt2 SE_Erg_IRW_angKP lbl_Erg_IRW_angKP SE_Erg_IRW_angKPIRW lbl_Erg_IRW_angKPIRW "
     "SE_Erg_Rohertrag lbl_Erg_Rohertrag1 lbl_Erg_Rohertrag2 SE_Erg_BWK lbl_Erg_BWK1 lbl_Erg_BWK2 SE_Erg_Reinertrag "
     "lbl_Erg_Reinertrag1 lbl_Erg_Reinertrag2 SE_Erg_Anteil_Baul_Anlagen lbl_Erg_Anteil_Baul_Anlagen1 "
     "lbl_Erg_Anteil_Baul_Anlagen2 SE_Erg_Liegenschaftszinssatz lbl_Erg_Liegenschaftszinssatz SE_Erg_WFNF "
     "lbl_Erg_WFNF1 lbl_Erg_WFNF2 SE_Erg_BerKP_WFNF lbl_Erg_BerKP_WFNF1 lbl_Erg_BerKP_WFNF3 lbl_Erg_BerKP_WFNF2 "
     "SE_Erg_BerKP_BRIBGFUR lbl_Erg_BerKP_BRIBGFUR1 lbl_Erg_BerKP_BRIBGFUR3 lbl_Erg_BerKP_BRIBGFUR2 "
     "SE_Erg_BerKP_Rohertrag lbl_Erg_BerKP_Rohertrag1 lbl_Erg_BerKP_Rohertrag3 SE_Erg_BerKP_Reinertrag "
     "lbl_Erg_BerKP_Reinertrag1 lbl_Erg_BerKP_Reinertrag3 SE_Erg_SW_Zeitwert lbl_Erg_SW_Zeitwert1 "
     "lbl_Erg_SW_Zeitwert2 SE_Erg_SW_Vorl lbl_Erg_SW_Vorl1 lbl_Erg_SW_Vorl2 SE_Erg_Marktanpassungsfaktor "
     "lbl_Erg_Marktanpassungsfaktor1"},
    {FS_Seite::Erg_BleibendeGBF,
     "SE_Erg_Kaufpreis lbl_Erg_Kaufpreis1 lbl_Erg_Kaufpreis2 SE_Erg_KaufpreisQM lbl_Erg_KaufpreisQM2 "
     "SE_Erg_Gesamtflaeche lbl_Erg_Gesamtflaeche1 lbl_Erg_Gesamtflaeche2 SE_Erg_KaufpreisBereinigt "
     "lbl_Erg_KaufpreisBereinigt1 lbl_Erg_KaufpreisBereinigt2 SE_Erg_KaufpreisBereinigtQM "
     "lbl_Erg_KaufpreisBereinigtQM2 SE_Erg_GesamtflaecheBereinigt lbl_Erg_GesamtflaecheBereinigt1 "
     "lbl_Erg_GesamtflaecheBereinigt2 Bevel1"},
};

// Walks the name table, builds each page and looks up each name in its whole object tree. The
// prefix of a name then decides which class the object must have. A control that is renamed,
// dropped, doubled or built with another class shows up here under its name.
TEST_F(FS_Seiten, JedeSeiteHatJedenGelesenenNamenGenauEinmal)
{
    for (const Seitennamen &s : kNamen) {
        // A new page for each entry, so no state carries over from one page to the next.
        auto w = seite(s.seite);
        // An assertion rather than an expectation, since the next line already dereferences the
        // page.
        ASSERT_NE(w, nullptr);
        // Adds the page's object name to each failure below. Names such as Label12 occur on
        // several pages and would not tell by themselves which page is meant.
        SCOPED_TRACE(w->objectName().toStdString());
        for (const QString &n : namen(s.namen)) {
            // findChildren searches all levels below the page, so controls inside group boxes and
            // tabs count too. Collecting all matches instead of the first is what makes a
            // duplicate visible: findChild would return one of the two without a hint.
            const QList<QObject *> treffer = w->findChildren<QObject *>(n);
            EXPECT_EQ(treffer.size(), 1) << n.toStdString();
            // The failed count is already recorded, so the loop goes on with the next name;
            // first() on an empty list is not allowed.
            if (treffer.isEmpty())
                continue;
            QObject *o = treffer.first();
            // Tells whether the current name starts with one of the given prefixes. Case is
            // ignored because the names mix spellings: "ed_Garagen" and "ED_FiktAlter" both have
            // to match "Ed_", and "Se_Energiebedarf_Kw" has to match "SE_".
            const auto beginnt = [&n](std::initializer_list<const char *> vorsilben) {
                for (const char *v : vorsilben)
                    if (n.startsWith(QLatin1String(v), Qt::CaseInsensitive))
                        return true;
                return false;
            };
            // The prefix groups do not overlap, so at most one branch applies. Names that fit
            // none, such as WM_SB_Besonderheiten, SpeedButton5, Bevel1 or lbNutzungsart (neither
            // "lbl" nor "lb_"), are checked for being there once and not for their class.
            if (beginnt({"FSS_"})) {
                // qobject_cast gives null for an object of another class, so a plain edit under an
                // FSS_ name fails here.
                EXPECT_NE(qobject_cast<TSearchString *>(o), nullptr) << n.toStdString();
            } else if (beginnt({"Label", "lbl", "lb_"})) {
                EXPECT_NE(qobject_cast<QLabel *>(o), nullptr) << n.toStdString();
            } else if (beginnt({"SE_", "QZ_SE_", "Ed_", "QZ_SearchEdit"})) {
                // The search edit class is demanded, not just a line edit, because the search type
                // and the empty-entry flag checked in the next test are members of TQZ_SearchEdit.
                EXPECT_NE(qobject_cast<TQZ_SearchEdit *>(o), nullptr) << n.toStdString();
            } else if (beginnt({"SC_", "QZ_SC_", "QZ_SearchCombo"})) {
                // The base class QComboBox suffices at this point; the tie to an edit is checked
                // below for the lists that are TQZ_SearchCombo.
                EXPECT_NE(qobject_cast<QComboBox *>(o), nullptr) << n.toStdString();
            }
        }
        // every pick list is tied to the edit beside it
        for (TQZ_SearchCombo *c : w->findChildren<TQZ_SearchCombo *>())
            EXPECT_NE(c->Edit(), nullptr) << c->objectName().toStdString();
        // three-state check boxes start grayed
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            EXPECT_EQ(c->checkState(), Qt::PartiallyChecked) << c->objectName().toStdString();
    }
    // The window's own enum value is not a criteria page: the factory answers with null instead of
    // throwing.
    EXPECT_EQ(FS_Seite_Erzeugen(FS_Seite::Fenster, dm->Dienste(), nullptr), nullptr);
    // Building all the pages must not have raised a message, for instance about a key table that
    // could not be read.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Checks samples of two settings of the search edits. The sample has string edits with and without
// the flag, SE_HeimfallEinzel and SE_Zustand, so the flag does not follow from the search type and
// both are compared.
TEST_F(FS_Seiten, EditsTragenIhrenSuchtypUndDenLeereintrag)
{
    // One edit with its expected settings; leer is the expected answer of ShowSearchEmpty().
    struct Fall {
        FS_Seite seite;
        const char *edit;
        TQZ_SearchTypes typ;
        bool leer;
    };
    const Fall faelle[] = {
        {FS_Seite::UBBL, "SE_Zustand", stString, false},
        {FS_Seite::UBBL, "SE_BRW_Zone", stAllgemein, true},
        {FS_Seite::UBBL, "SE_BRW_Wert", stNumber, true},
        {FS_Seite::Erbbaurecht, "SE_HeimfallEinzel", stString, true},
        {FS_Seite::Gebaeude, "Ed_BRI", stNumber, true},
        {FS_Seite::Erg_UnBebaut, "SE_Erg_Anpassung", stNumber, true},
        {FS_Seite::BodenII, "SE_Quartiercharakter1", stString, false},
    };
    for (const Fall &f : faelle) {
        auto w = seite(f.seite);
        auto *e = w->findChild<TQZ_SearchEdit *>(QString::fromLatin1(f.edit));
        // Stops the test with the edit's name if it is missing, because the lines below
        // dereference it.
        ASSERT_NE(e, nullptr) << f.edit;
        EXPECT_EQ(e->SearchType(), f.typ) << f.edit;
        EXPECT_EQ(e->ShowSearchEmpty(), f.leer) << f.edit;
    }
}

// Needs neither page nor database and therefore does without the fixture. The fill function takes
// the day as a parameter, so the expected list can be written for a fixed date.
TEST(FS_Stichtage, EinJahrUndSechsDavor)
{
    TQZ_SearchCombo liste;
    // Any day inside 2024 would do; the middle of the year keeps clear of both key dates.
    fsStichtage_Fuellen(&liste, QDate(2024, 6, 15));
    // The list opens with an empty entry. Then come two dates a year, 31.12. before 01.01., from
    // 2024 down to 2018: 1 + 7 * 2 = 15 entries, ending with 01.01.2018.
    QStringList erwartet {QString()};
    for (int j = 2024; j >= 2018; --j)
        erwartet << QStringLiteral("31.12.%1").arg(j) << QStringLiteral("01.01.%1").arg(j);
    // Collected into a list of its own so that one comparison covers the texts, their order and
    // their number, and a failure prints both lists.
    QStringList ist;
    for (int i = 0; i < liste.count(); ++i)
        ist << liste.itemText(i);
    EXPECT_EQ(ist, erwartet);
    // on New Year's Eve the list still starts with the current year
    fsStichtage_Fuellen(&liste, QDate(2024, 12, 31));
    // Entry 0 is the empty one, so entry 1 holds the newest key date.
    EXPECT_EQ(liste.itemText(1), QStringLiteral("31.12.2024"));
}

// Checks on a real page what the function test above leaves open: that the key-date lists are
// filled for today's year, that two groups of controls get the same key table, and that a second
// list can share the keys of the first.
TEST_F(FS_Seiten, StichtaglistenDerSeitenUndGeteilteSchluessel)
{
    // The page takes no date from the test, so the expected year comes from the clock.
    const QString jahr = QString::number(QDate::currentDate().year());
    auto fl = seite(FS_Seite::FlLandForst);
    for (const char *n : {"SC_BRW_Stichtag", "SC_BR_Stichtag"}) {
        auto *c = fl->findChild<QComboBox *>(QString::fromLatin1(n));
        // The empty entry plus two dates for each of seven years. The assertion also guards the
        // access to entry 1 below.
        ASSERT_EQ(c->count(), 15) << n;
        EXPECT_EQ(c->itemText(1), QStringLiteral("31.12.") + jahr);
    }
    // both standard-land-value groups use the development stages with keys
    for (const char *n : {"SC_BRW_Entwicklungsstufe", "SC_BR_Entwicklungsstufe"}) {
        auto *c = fl->findChild<QComboBox *>(QString::fromLatin1(n));
        // This list starts with a real entry, without the empty one that leads the key-date lists.
        // Bauland comes first through its SORT_ORDER of 1.
        EXPECT_EQ(c->itemText(0), QStringLiteral("Bauland")) << n;
        // The keys hang on the combo box as a dynamic property, in step with the entries: position
        // 0 is 901 for Bauland, position 1 is 902 for Rohbauland. Whoever changes the entries has
        // to change this list with them, or a chosen text leads to the wrong key.
        EXPECT_EQ(c->property("Schluesselliste").toStringList(),
                  (QStringList {QStringLiteral("901"), QStringLiteral("902")}))
            << n;
    }
    // The reader that looks controls up by name. It gets a bare pointer and is declared after the
    // page, so it goes out of scope first.
    Formular_Kriterienquelle q(fl.get());
    // Compares the two lists with each other and not with fixed keys, so the check holds whatever
    // the key table contains.
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_BRW_Mass_2")), q.Schluessel(QStringLiteral("SC_BRW_Mass")));
}

// Uses the N_DOPPELAUSWAHL rows of the fixture. Rows without an upper row fill the first list,
// rows that point to an upper row fill the second, and both carry their keys in the same order as
// their entries.
TEST_F(FS_Seiten, ZweistufigeListenNachOberemEintrag)
{
    auto w = seite(FS_Seite::BodenII);
    Formular_Kriterienquelle q(w.get());
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Quartiercharakter1")),
              (QStringList {QStringLiteral("Zentrum"), QStringLiteral("Rand")}));
    // Position by position the keys of the entries above: Zentrum is 9001, Rand is 9002.
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_Quartiercharakter1")),
              (QStringList {QStringLiteral("9001"), QStringLiteral("9002")}));
    // the lower entries of every upper entry, grouped by upper entry
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Quartiercharakter2")),
              (QStringList {QStringLiteral("Altstadt"), QStringLiteral("Markt"), QStringLiteral("Gewerbe")}));
    // Altstadt (9004) and Markt (9005) belong to Zentrum and come first; Gewerbe (9003) belongs to
    // Rand and comes last although its ID is the smallest. A plain sort by ID would give 9003,
    // 9004, 9005 and fail.
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_Quartiercharakter2")),
              (QStringList {QStringLiteral("9004"), QStringLiteral("9005"), QStringLiteral("9003")}));
    // The fixture's rows all have ART 2 and feed the Quartiercharakter lists. The other pair of
    // lists must not pick them up and stays empty.
    EXPECT_TRUE(q.Eintraege(QStringLiteral("SC_Siedlungscharakter1")).isEmpty());
}

// The modal showing of a dialog replaced by a step that types into it.
struct Dialogfall {
    // The page that has the button and keeps the hidden value.
    FS_Seite seite;
    // Opens the dialog the way a user does, by a click on a button of the page.
    std::function<void(TForm_StdTS_Suche *)> klick;
    // Name of the hidden value on the page, with its FSS_ prefix.
    const char *wert;
    // Name of the edit inside the dialog. It is listed separately because it cannot be derived
    // from the hidden value by one rule: FSS_SE_ERSCHL_DETAIL_ENERGIE goes with
    // SE_ERSCHL_DETAIL_ENERGIE, FSS_SE_ANP_SONST2_WERT with QZ_SE_ANP_SONST2_WERT.
    const char *edit;
    // Expected window title in UTF-8, since one of them contains an ß.
    const char *titel;
};

// Presses a button of the page by name. click() runs the connected slots before it returns, so
// with a replaced Modal_Zeigen the dialog has been opened, answered and evaluated when this
// function comes back. The button must exist; the pointer is used unchecked.
void klicke(TForm_StdTS_Suche *s, const char *knopf)
{
    s->findChild<QAbstractButton *>(QString::fromLatin1(knopf))->click();
}

// Follows one hidden value per dialog through two rounds. The value starts as 1; the first round
// sees 1, types 5 and accepts, so the page holds 5. The second round sees 5, types 9 and rejects,
// so the page must still hold 5.
TEST_F(FS_Seiten, DialogUebernimmtMitOKUndBehaeltBeiAbbrechen)
{
    // The two buttons of the object page open dialogs whose edits have names without the button's
    // own part: QZ_SE_Wert in the dialog belongs to FSS_Inventar_QZ_SE_WERT on the page when
    // Button_Inventar was pressed. A mix-up of these prefixes would store a value under the wrong
    // kind.
    const Dialogfall faelle[] = {
        {FS_Seite::UBBL, [](TForm_StdTS_Suche *s) { klicke(s, "btnErschliessungDetails"); },
         "FSS_SE_ERSCHL_DETAIL_ENERGIE", "SE_ERSCHL_DETAIL_ENERGIE", "Details (Erschließungszustand)"},
        {FS_Seite::UBBL, [](TForm_StdTS_Suche *s) { klicke(s, "SpeedButton29"); }, "FSS_SE_ANP_SONST2_WERT",
         "QZ_SE_ANP_SONST2_WERT", "Beitragsanpassung (Kaufpreis)"},
        {FS_Seite::WerdendesBauland, [](TForm_StdTS_Suche *s) { klicke(s, "SpeedButton8"); }, "FSS_SE_WZEIT_WARTEZ_TXT",
         "QZ_SE_WZEIT_WARTEZ_TXT", "Wartezeiten"},
        {FS_Seite::WerdendesBauland, [](TForm_StdTS_Suche *s) { klicke(s, "SpeedButton9"); },
         "FSS_SE_RISIKEN_FREI_PROZ", "QZ_SE_RISIKEN_FREI_PROZ", "Risiken"},
        {FS_Seite::Objekt, [](TForm_StdTS_Suche *s) { klicke(s, "Button_Inventar"); }, "FSS_Inventar_QZ_SE_WERT",
         "QZ_SE_Wert", "Inventar"},
        {FS_Seite::Objekt, [](TForm_StdTS_Suche *s) { klicke(s, "Button_BBW"); }, "FSS_BBW_QZ_SE_Einzel_Wert",
         "QZ_SE_Einzel_Wert", "besondere Bauteile"},
    };
    for (const Dialogfall &f : faelle) {
        SCOPED_TRACE(f.wert);
        // Has to stand before the next line, because from there on the local variable seite hides
        // the fixture's method of the same name.
        auto w = seite(f.seite);
        auto *seite = static_cast<TForm_FS_Seite *>(w.get());
        const QString wert = QString::fromLatin1(f.wert);
        // A value known beforehand, so that the dialog can be seen to take it over on opening.
        seite->Setze_Verborgen(wert, QStringLiteral("1"));
        QString gesehen, titel;
        // Read by the lambda at the time of the call. Changing it further down turns the same hook
        // from OK to Cancel.
        int antwort = QDialog::Accepted;
        // Takes the place of the modal loop, which would otherwise wait for a user. The lambda
        // refers to locals of this loop pass, so it is valid just for the clicks below; the next
        // pass overwrites it and the fixture's destructor removes the last one.
        FS_Seitendienste_().Modal_Zeigen = [&](QDialog *d) {
            auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(f.edit));
            // Read before the edit is changed: this is what the page handed over.
            gesehen = e->text();
            titel = d->windowTitle();
            // Different texts for the two answers, so that a Cancel that still writes would show
            // up as 9.
            e->setText(antwort == QDialog::Accepted ? QStringLiteral("5") : QStringLiteral("9"));
            return antwort;
        };
        // First round, accepted.
        f.klick(w.get());
        EXPECT_EQ(gesehen, QStringLiteral("1"));
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(seite->Verborgen(wert), QStringLiteral("5"));
        // Second round on the same page, this time with Cancel.
        antwort = QDialog::Rejected;
        f.klick(w.get());
        // The dialog starts from the value accepted before, not from the original 1, so the
        // hand-over reads the current hidden value each time.
        EXPECT_EQ(gesehen, QStringLiteral("5"));
        // The typed 9 is gone together with the rejected dialog.
        EXPECT_EQ(seite->Verborgen(wert), QStringLiteral("5"));
    }
    // Neither OK nor Cancel may raise a message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The pick lists of the development details live in the dialog, but the readers ask the page for
// them by name. After OK the page must therefore answer with the same entries and keys the dialog
// showed, even though the dialog is closed.
TEST_F(FS_Seiten, DetailsUebergebenIhreListenNachOK)
{
    // Has to come before the page is built and the dialog opened. The row gives the test an entry
    // whose text and key it knows.
    admin.executeImmediate(QStringLiteral("INSERT INTO N_BOOLEAN (ID, BEZ, SORT_ORDER) VALUES (9901, 'vorhanden', 1)"));
    auto w = seite(FS_Seite::WerdendesBauland);
    QStringList texte, schluessel;
    // Copies entries and keys while the dialog is open, then accepts it. The combo box belongs to
    // the dialog, so the copies are what the later comparisons rest on.
    FS_Seitendienste_().Modal_Zeigen = [&](QDialog *d) {
        auto *c = d->findChild<QComboBox *>(QStringLiteral("SC_ERSCHL_DETAIL_ENERGIE"));
        for (int i = 0; i < c->count(); ++i)
            texte << c->itemText(i);
        schluessel = c->property("Schluesselliste").toStringList();
        return int(QDialog::Accepted);
    };
    klicke(w.get(), "btnErschliessungDetails");
    // Asks for the one known entry instead of the full list, which leaves room for other rows in
    // the key table.
    EXPECT_TRUE(texte.contains(QStringLiteral("vorhanden")));
    EXPECT_TRUE(schluessel.contains(QStringLiteral("9901")));
    Formular_Kriterienquelle q(w.get());
    // The same name as in the dialog, now answered by way of the page. Equality covers the order
    // too, which the keys depend on.
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_ERSCHL_DETAIL_ENERGIE")), texte);
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_ERSCHL_DETAIL_ENERGIE")), schluessel);
    // the page's reset keeps them
    static_cast<TForm_FS_Seite *>(w.get())->Felder_ZuruecksetzenClick();
    // A reset empties what the user entered. The lists are not input, and without their keys a
    // text could no longer be turned into its key.
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_ERSCHL_DETAIL_ENERGIE")), schluessel);
}

// Prepares one and the same page for several object types in turn. The expected state runs on,
// off, off, on, on, off, off, so the test also shows that controls hidden for one type come back
// for the next.
TEST_F(FS_Seiten, GebaeudeseiteZeigtVermietungEnergieUndEinheitenNachArt)
{
    auto w = seite(FS_Seite::Gebaeude);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // Tells whether a tab is visible, given the name of its page widget. indexOf gives -1 for a
    // widget that is not a tab of this control, and Qt reports such an index as not visible.
    const auto reiter = [&](const char *n) {
        return tabs->isTabVisible(tabs->indexOf(w->findChild<QWidget *>(QString::fromLatin1(n))));
    };
    for (int art : {2, 5, 6, 8, 10, 13, 14}) {
        SCOPED_TRACE(art);
        // The second member of the braces is the special-features dialog, which this page can do
        // without.
        FS_Seite_Vorbereiten(w.get(), FS_Seite::Gebaeude, {art, nullptr});
        // Types 2, 8 and 10 get the full set of fields; 5, 6, 13 and 14 get the reduced one.
        const bool voll = art == 2 || art == 8 || art == 10;
        for (const char *n : {"SE_VERMIETUNGSSITUATION", "lbl_VERMIETUNGSSITUATION", "SC_VERMIETUNGSSITUATION",
                              "ed_Geschossanzahl", "ed_Garagen", "ed_einheitenanzahl_wohnen", "CB_Passivhaus",
                              "Se_Energiebedarf_Kw", "lbl_Energiebedarf_Nach"})
            EXPECT_EQ(w->findChild<QWidget *>(QString::fromLatin1(n))->isHidden(), !voll) << n;
        // Two whole tabs follow the same rule as the single controls above.
        EXPECT_EQ(reiter("TS_Energie"), voll);
        EXPECT_EQ(reiter("TS_Einheiten"), voll);
        // Counter-check: this tab and the edit below do not depend on the type, so hiding too much
        // would be noticed.
        EXPECT_TRUE(reiter("TS_NHK2000"));
        EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("Ed_BRI"))->isHidden());
    }
}

// Two pages whose fields depend on the object type. The first also needs the special-features
// dialog handed to it.
TEST_F(FS_Seiten, BodenseitenNachArt)
{
    auto ubbl = seite(FS_Seite::UBBL);
    // An empty form stands in for the special-features dialog; the page just needs an object to
    // refer to.
    TForm_StdSuchForm besonderheiten;
    // without the special-features dialog the page refuses
    EXPECT_THROW(FS_Seite_Vorbereiten(ubbl.get(), FS_Seite::UBBL, {1, nullptr}), qz::Exception);
    // Type 1 shows the price fields and their group box, type 2 hides them.
    for (int art : {1, 2}) {
        FS_Seite_Vorbereiten(ubbl.get(), FS_Seite::UBBL, {art, &besonderheiten});
        // isHidden() is used because the page is never shown and isVisible() would be false for
        // each control. isHidden() reports whether the control itself was hidden.
        for (const char *n : {"SE_AngKP", "SE_BerKP", "SE_BoPAE", "lbl_AngKP", "GB_Bodenpreisaenderung"})
            EXPECT_EQ(ubbl->findChild<QWidget *>(QString::fromLatin1(n))->isHidden(), art != 1) << n;
    }
    auto boden2 = seite(FS_Seite::BodenII);
    // Expected visibility for one type: charakter covers the two character groups, nutzungsart the
    // two-stage list of uses.
    struct Fall {
        int art;
        bool charakter, nutzungsart;
    };
    // The three cases cover the first group alone, the second alone and both together, so neither
    // flag can be derived from the other. They run on one page, which makes each case undo the one
    // before.
    for (const Fall f : {Fall {4, false, true}, Fall {19, true, true}, Fall {3, true, false}}) {
        FS_Seite_Vorbereiten(boden2.get(), FS_Seite::BodenII, {f.art, nullptr});
        for (const char *n : {"lbl_Quartiercharakter", "SE_Quartiercharakter2", "SC_Siedlungscharakter1"})
            EXPECT_EQ(!boden2->findChild<QWidget *>(QString::fromLatin1(n))->isHidden(), f.charakter) << f.art << n;
        for (const char *n : {"lbNutzungsart", "SE_Nutzungsart_Oben", "SC_Nutzungsart_Unten"})
            EXPECT_EQ(!boden2->findChild<QWidget *>(QString::fromLatin1(n))->isHidden(), f.nutzungsart) << f.art << n;
    }
}

// The buyer list depends on the object type and comes from two different key tables. Type 9 takes
// N_ERBBAUGRDST_KAEUFER (Kirche, Privat), type 13 takes N_ERBBAURECHT_KAEUFER (Gemeinde). The
// title of the group box changes along with it.
TEST_F(FS_Seiten, ErbbaurechtKaeuferUndRahmenNachArt)
{
    auto w = seite(FS_Seite::Erbbaurecht);
    // Created once and used across both preparations; it has to see the page's current lists, not
    // those from the time it was made.
    Formular_Kriterienquelle q(w.get());
    FS_Seite_Vorbereiten(w.get(), FS_Seite::Erbbaurecht, {9, nullptr});
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Kaeufer")),
              (QStringList {QStringLiteral("Kirche"), QStringLiteral("Privat")}));
    EXPECT_EQ(w->findChild<QGroupBox *>(QStringLiteral("GB_Wertfaktoren"))->title(),
              QStringLiteral(" Daten zur Ableitung der Wertfaktoren f2 "));
    FS_Seite_Vorbereiten(w.get(), FS_Seite::Erbbaurecht, {13, nullptr});
    // Exactly one entry: the second preparation replaces the list of the first instead of adding
    // to it.
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Kaeufer")), QStringList {QStringLiteral("Gemeinde")});
    // ID 1 exists in both buyer tables, as Gemeinde and as Kirche. The key alone does not tell
    // which table was read, which is why the entry's text is checked as well.
    EXPECT_EQ(q.Schluessel(QStringLiteral("SC_Kaeufer")), QStringList {QStringLiteral("1")});
    EXPECT_EQ(w->findChild<QGroupBox *>(QStringLiteral("GB_Wertfaktoren"))->title(),
              QStringLiteral(" Daten zur Ableitung der Wertfaktoren f1 "));
}

// Fills each edit, hidden value and check box of the page plus one edit in the special-features
// dialog, resets once, and expects all of them back at their starting state.
TEST_F(FS_Seiten, ZuruecksetzenLeertFelderUndVerborgeneWerte)
{
    // the special-features dialog with one criterion of its own
    TForm_StdSuchForm besonderheiten;
    // The form is the parent and deletes the edit, so there is no delete here.
    auto *merkmal = new TQZ_SearchEdit(&besonderheiten);
    merkmal->setObjectName(QStringLiteral("SE_Bes_Beschr"));

    auto w = seite(FS_Seite::WerdendesBauland);
    // The concrete class is needed for the getters of the hidden values further down.
    auto *s = static_cast<TForm_Suche_werdendesbauland *>(w.get());
    // Makes the dialog known to the page. This is the link by which the page's reset later reaches
    // merkmal.
    FS_Seite_Vorbereiten(s, FS_Seite::WerdendesBauland, {3, &besonderheiten});
    for (TQZ_SearchEdit *e : s->findChildren<TQZ_SearchEdit *>())
        e->setText(QStringLiteral("7"));
    for (TSearchString *v : s->findChildren<TSearchString *>())
        v->Wert = QStringLiteral("7");
    // Checked differs from the grayed starting state, so a reset that skips a box is noticed.
    for (QCheckBox *c : s->findChildren<QCheckBox *>())
        c->setCheckState(Qt::Checked);
    merkmal->setText(QStringLiteral("Altlast"));
    // Confirms before the reset that the getter reads the hidden value just set; otherwise an
    // empty result afterwards would prove nothing.
    EXPECT_EQ(s->Get_WZEIT_BODEN_NACH(), QStringLiteral("7"));

    s->Felder_ZuruecksetzenClick();
    for (TQZ_SearchEdit *e : s->findChildren<TQZ_SearchEdit *>())
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // Keeps the next loop from passing on an empty set. The sum is 6 waiting-time values, 4
    // development details, 5 risks and 8 price adjustments = 23; a new hidden value on this page
    // changes the number here and needs an entry in the name table.
    EXPECT_EQ(s->findChildren<TSearchString *>().size(), 23);
    for (TSearchString *v : s->findChildren<TSearchString *>())
        EXPECT_TRUE(v->Wert.isEmpty()) << v->objectName().toStdString();
    // The starting state of a check box is the grayed one, not unchecked.
    for (const char *n : {"CB_Erschliessung", "CB_Planungsrecht", "CB_Bodenordnung"})
        EXPECT_EQ(s->findChild<QCheckBox *>(QString::fromLatin1(n))->checkState(), Qt::PartiallyChecked) << n;
    // This edit is not a child of the page; it is emptied through the dialog passed in when the
    // page was prepared.
    EXPECT_TRUE(merkmal->text().isEmpty());
    EXPECT_TRUE(s->Get_RISIKEN_FREI_PROZ().isEmpty());
}

// Covers choices that do not go back to an empty text: a radio group with a default button on the
// building page, and two radio buttons on the result page that may both be off.
TEST_F(FS_Seiten, GebaeudeUndErgebnisseiteSetzenIhreWahlZurueck)
{
    auto geb = seite(FS_Seite::Gebaeude);
    Formular_Kriterienquelle q(geb.get());
    // The readers see the group as one control with an index. RB_Beides is index 2 and the
    // default, RB_Privat is index 0.
    EXPECT_EQ(q.Index(QStringLiteral("RadioGroup1")), 2);
    geb->findChild<QRadioButton *>(QStringLiteral("RB_Privat"))->setChecked(true);
    EXPECT_EQ(q.Index(QStringLiteral("RadioGroup1")), 0);
    // Moved away from its starting state so that the reset has something to put back.
    geb->findChild<QCheckBox *>(QStringLiteral("CB_Nebengebaeude"))->setCheckState(Qt::Unchecked);
    geb->Felder_ZuruecksetzenClick();
    EXPECT_EQ(q.Index(QStringLiteral("RadioGroup1")), 2);
    EXPECT_TRUE(geb->findChild<QRadioButton *>(QStringLiteral("RB_Beides"))->isChecked());
    EXPECT_EQ(q.Status(QStringLiteral("CB_Nebengebaeude")), 2);

    auto erg = seite(FS_Seite::Erg_UnBebaut);
    // without the setting the normed price is offered
    EXPECT_TRUE(erg->findChild<QWidget *>(QStringLiteral("SE_Erg_Angp_KP_10_Wert"))->isVisibleTo(erg.get()));
    auto *brw = erg->findChild<QRadioButton *>(QStringLiteral("rb_Erg_Bodenrichtwert"));
    auto *basis = erg->findChild<QRadioButton *>(QStringLiteral("rb_Erg_Basis_Bodenrichtwert"));
    // Neither button is preset, unlike the radio group of the building page.
    EXPECT_FALSE(brw->isChecked());
    EXPECT_FALSE(basis->isChecked());
    brw->setChecked(true);
    // a double click on the chosen button unchooses it
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // Delivered straight to the button and handled before the call returns, so the page need not
    // be shown. Qt does not let a click switch off the checked button of an exclusive group, which
    // is why the page needs the double click as a way back to no choice.
    QApplication::sendEvent(brw, &doppel);
    EXPECT_FALSE(brw->isChecked());
    // Switching off one button must not switch on its neighbour.
    EXPECT_FALSE(basis->isChecked());
    // Chosen anew, so that the reset below is tested from a state with a choice in place.
    basis->setChecked(true);
    erg->findChild<QCheckBox *>(QStringLiteral("cb_Erg_Anpassung"))->setCheckState(Qt::Checked);
    erg->Felder_ZuruecksetzenClick();
    // The reset also gets back to no choice at all, not just to a default button.
    EXPECT_FALSE(basis->isChecked());
    EXPECT_EQ(erg->findChild<QCheckBox *>(QStringLiteral("cb_Erg_Anpassung"))->checkState(), Qt::PartiallyChecked);
}

// The counterpart to the check in the test above, where the setting is missing and the normed
// price is offered. With the value '0' in the settings its controls are gone.
TEST_F(FS_Seiten, NormierterKaufpreisNachEinstellung)
{
    // Stored before the page is built, which is when it is taken into account here; no preparation
    // call follows.
    admin.executeImmediate(QStringLiteral(
        "INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (99001, 'INFOANZEIGEN', 'GFZ', '0')"));
    auto w = seite(FS_Seite::Erg_UnBebaut);
    // isVisibleTo answers whether a control would show up if the page were shown. It also counts
    // hidden parents, so it does not matter whether the edit or the group box around it was
    // hidden.
    for (const char *n : {"GB_Erg_Normiert", "SE_Erg_Angp_KP_10_Wert", "SE_Erg_Anpassungen_10"})
        EXPECT_FALSE(w->findChild<QWidget *>(QString::fromLatin1(n))->isVisibleTo(w.get())) << n;
}

// Replaces the selection of a standard land value by a hook that supplies the fields. The page
// copies plain values as they are, while for fields with a pick list it gets a key and must write
// the matching text into the edit.
TEST_F(FS_Seiten, BodenrichtwertUebernahmeSetztBezeichnungenDerSchluessel)
{
    auto w = seite(FS_Seite::UBBL);
    // 120 and 4711 are plain values. 902 is a key of the fixture and stands for Rohbauland; 77777
    // is a key that the list of measures does not have. The depth is left out altogether.
    QMap<QString, QString> felder {{QStringLiteral("brwWert"), QStringLiteral("120")},
                                   {QStringLiteral("brwZone"), QStringLiteral("4711")},
                                   {QStringLiteral("brwEntwicklungsStufe"), QStringLiteral("902")},
                                   {QStringLiteral("brwMass1Text"), QStringLiteral("77777")}};
    bool waehlen = false;
    // Fills the map in both rounds and changes just the return value, so the page has to go by the
    // answer and not by whether fields arrived.
    FS_Seitendienste_().Bodenrichtwert_Waehlen = [&](QWidget *, QMap<QString, QString> &f) {
        f = felder;
        return waehlen;
    };
    auto *s = static_cast<TForm_FS_Seite *>(w.get());
    // Filled beforehand, so that the last check can tell an edit that was emptied from one that
    // was never touched.
    s->Suchedit(QStringLiteral("SE_BRW_Tiefe"))->setText(QStringLiteral("30"));
    klicke(w.get(), "SpeedButton5");
    EXPECT_TRUE(s->Suchedit(QStringLiteral("SE_BRW_Wert"))->text().isEmpty()); // cancelled: nothing written
    // The hook holds this variable by reference, so the second click is answered with a selection.
    waehlen = true;
    klicke(w.get(), "SpeedButton5");
    EXPECT_EQ(s->Suchedit(QStringLiteral("SE_BRW_Wert"))->text(), QStringLiteral("120"));
    EXPECT_EQ(s->Suchedit(QStringLiteral("SE_BRW_Zone"))->text(), QStringLiteral("4711"));
    // The edit shows the text and not the key 902, because the search edits work with the texts of
    // their lists.
    EXPECT_EQ(s->Suchedit(QStringLiteral("SE_BRW_Entwicklungsstufe"))->text(), QStringLiteral("Rohbauland"));
    // a key the list does not hold, and an empty field, empty the edit
    EXPECT_TRUE(s->Suchedit(QStringLiteral("SE_BRW_Mass"))->text().isEmpty());
    // The 30 from above is gone: a selection replaces the former values, so nothing of an earlier
    // entry remains beside the new zone.
    EXPECT_TRUE(s->Suchedit(QStringLiteral("SE_BRW_Tiefe"))->text().isEmpty());
}

// One dialog class serves three kinds of parts and sets its title and value label by Art. It is
// built directly here, without a page, so that the kinds can be compared side by side.
TEST_F(FS_Seiten, BauteildialogNachArt)
{
    // Expected window title and value label for one kind.
    struct Fall {
        int art;
        const char *titel, *wert;
    };
    for (const Fall f : {Fall {1, "besondere Bauteile", "Herstellungskosten"},
                         Fall {3, "besondere Einrichtungen", "Herstellungskosten"}, Fall {5, "Inventar", "Inventar"}}) {
        TForm_Suche_BauteilEinrichtung d(dm->Dienste());
        // Must be set before Anzeige_Einrichten(), which derives the texts from it.
        d.Art = f.art;
        d.Anzeige_Einrichten();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(f.titel));
        // Kinds 1 and 3 share this label and differ in the title; kind 5 uses the same word for
        // both.
        EXPECT_EQ(d.Label_Sondernutzung_Wert->text(), QString::fromUtf8(f.wert));
        // Hidden for each of the three kinds.
        EXPECT_TRUE(d.findChild<QWidget *>(QStringLiteral("QZ_SE_Prozent"))->isHidden());
    }
}

} // namespace
