/*
 * Holds the field layouts of sixteen kinds of record as constant data and hands them out by kind.
 * Each layout is an array of TFeld entries, a field name with a number; Mache joins such an array
 * with a class name and a list name and builds an index from field name to position. Beschreibung
 * does this for all layouts on its first call, keeps the result, and from then on only picks an
 * entry by the value of the Satzart. A change to the kinds of record therefore touches three
 * places that must agree: the array, its row in the table of Beschreibung and the position of its
 * enumerator.
 */
#include "webexport/zkps_satzarten.h"

#include <array>

namespace qz::webexport {

namespace {

// clang-format off
// TVertrag
const TFeld kVertrag[] = {
    {"id", 0}, {"regnr", 0}, {"nrjahr", 0}, {"gakenz", 0}, {"teilmarkt", 0}, {"l_gabez", 1}, {"l_sachbearbeiter", 2},
    {"eingangsdatum", 0}, {"l_notar", 2}, {"urkundenr", 0}, {"urkundejahr", 0}, {"l_bearbeitungsvermerk", 1},
    {"bearbeitungsdatum", 0}, {"l_rechtsvorgang", 1}, {"vertragdatum", 0}, {"gesamtkaufpreis", 0},
    {"verkehrswert_ermit", 0}, {"l_artbezahlung", 1}, {"grossinvestition", 0}, {"anteilgesamtobjekt_zaehler", 0},
    {"anteilgesamtobjekt_nenner", 0}, {"zahlgrundstuecke", 0}, {"objektkennung", 0}, {"plz", 0}, {"l_gemeinde", 2},
    {"l_ortsteil", 2}, {"l_strasse", 2}, {"hausnr", 0}, {"l_gemeindekennzeichen", 2}, {"lagebezeichnung", 0},
    {"gesamtgrundstuecksflaeche", 0}, {"l_kauffallgeeignet", 1}, {"l_verkaufsumstand", 1},
    {"bemerkungen_vertragsdaten", 0}, {"bonitaet", 0}, {"l_gemeinbedarfsflaeche", 1}, {"l_anlass_kauffall", 1},
    {"anzahlmpeinheiten_mp", 0}, {"l_datenquelle_mp", 2}, {"l_siedlungscharakter_mp", 1}, {"l_planungsrecht_mp", 1},
    {"l_lagekategorie_mp", 2}, {"l_nutzungsart_grdst_fluf", 1}, {"l_gebietsunterteilung", 2}, {"l_region", 2},
    {"l_zentralitaet", 2}, {"gebietsnr", 0}, {"l_regionstyp", 2}, {"l_wohnlage", 2}, {"l_gewerbezweig", 2},
    {"l_gewerbelage", 2}, {"l_nutzungsart", 1}, {"l_planungsrecht_oertlich", 1}, {"l_entwicklungszustand_baureif", 1},
    {"l_planungsrecht_ueberoertlich", 1}, {"l_entnahmehinweis", 2}, {"l_art_wertrelevante_nutzung", 1},
    {"l_grundstuecksart", 1}, {"grz", 0}, {"baumassenzahl", 0}, {"frontlaenge", 0}, {"l_grundstueckszuschnitt", 2},
    {"l_grundstuecksausrichtung", 1}, {"vollgeschosse_planungsrecht", 0}, {"l_altlasten", 2}, {"gfz_zulaessig", 0},
    {"wandhoehe", 0}, {"mittlerebreite", 0}, {"l_gelaendeverhaeltnisse", 2}, {"l_immissionen", 2},
    {"gfz_wertrelevant", 0}, {"firsthoehe", 0}, {"mittleretiefe", 0}, {"l_bodenbeschaffenheit", 2},
    {"l_strassenausbauzustand", 1}, {"l_abwasseranschluss", 1}, {"l_erschliessungszustand", 1},
    {"l_nutzungsart_gemeinbedarf", 1}, {"energieanschluss", 0}, {"erschliessungskosten", 0},
    {"l_energie_mobilfunkanlagen", 1}, {"brw_nr", 0}, {"brw_stichtag", 0}, {"brw_wert", 0},
    {"l_brw_erschliessungszustand", 2}, {"brw_flaeche", 0}, {"brw_gfz", 0}, {"l_brw_beitragszustand", 2},
    {"l_brw_nutzungsart", 2}, {"l_brw_erg_nutzungsart", 2}, {"brw_gez", 0}, {"brw_grz", 0}, {"brw_tiefe", 0},
    {"l_brw_breite", 0}, {"l_brw_verfahrenszustand", 2}, {"baulandflaeche", 0}, {"nebenflaeche", 0},
    {"nebenflaeche_relbw", 0}, {"nebenflaeche_absbw", 0}, {"l_erwerbszweck", 1}, {"hoehenlage", 0},
    {"entfernung_naechster_ort", 0}, {"entfernung_grdst_erwerber", 0}, {"l_wegeerschliessung", 2}, {"l_waldrand", 2},
    {"l_bodenschatz", 2}, {"l_fluf_art_bestand", 2}, {"alter_bestand", 0}, {"l_entwicklungszustand_luf", 1},
    {"hauptflaeche_lufw", 0}, {"l_entwicklungszustand_wb", 1}, {"erschliessung_gesichert", 0},
    {"verbindliches_planungsrecht", 0}, {"bodenordnung_durchgefuehrt", 0}, {"wartezeit_jahre", 0},
    {"risiken_prozent", 0}, {"arrondierungstyp", 0}, {"rel_kp_arrondierungsflaeche", 0},
    {"summe_rechte_belastungen", 0}, {"l_nutzungsart_sonstflaechen", 1}, {"l_nichtbaul_nutzung", 2}, {"bauluecke", 0},
    {"angepasster_brw_eur_qm", 0}, {"bodenwert_calc", 0}, {"bodenwert_user", 0}, {"bodenwert_anteilig_calc", 0},
    {"bodenwert_anteilig_user", 0}, {"kaufpreiskorrektur", 0}, {"kaufpreis_bereinigt", 0}, {"ber_KP_WFNF", 0},
    {"l_gebaeudeart_hg", 1}, {"l_gebaeudeart_mp", 1}, {"l_gebaeudeart_erg_hg", 1}, {"l_anbauweise_hg", 1},
    {"l_vermietungssituation_hg", 1}, {"anzahleinheitengebaeude_hg", 0}, {"anzahlgewerbeeinheitengebaeude_hg", 0},
    {"anzahleinheitenanlage_hg", 0}, {"anzahlgeschosse_hg", 0}, {"anzahlvollgeschosse_hg", 0},
    {"unterkellerung_hg", 0}, {"l_dachform_ausbau_hg", 1}, {"l_dachausbau_hg", 1}, {"drempel_hg", 0},
    {"spitzboden_hg", 0}, {"anzahlgaragen_stellplaetze_hg", 0}, {"ausstattungsklasse_hg", 0}, {"l_bauzustand_hg", 2},
    {"modernisierungstyp_hg", 0}, {"trauflaenge_hg", 0}, {"giebelbreite_hg", 0}, {"l_baukonstruktion_hg", 2},
    {"l_geschossdecken_hg", 2}, {"anzahlterrasse_balkon_hg", 0}, {"baujahr_hg", 0}, {"baujahr_fiktiv_hg", 0},
    {"modernisierungsjahr_hg", 0}, {"leerstandsquote_hg", 0}, {"l_heizung_hg", 2}, {"l_brennstoffart_hg", 2},
    {"l_daemmung_hg", 1}, {"solaranlage_hg", 0}, {"engergiebedarf_hg", 0}, {"l_wertnach_hg", 1}, {"gnd_hg", 0},
    {"rnd_hg", 0}, {"gnd_ng1", 0}, {"rnd_ng1", 0}, {"bgf_ng1", 0}, {"wfinsg_hg", 0}, {"bgf_hg", 0},
    {"bgf_hg_anteil", 0}, {"bri_hg", 0}, {"l_grundrissgestaltung_hg", 1}, {"gebgrundflaeche_hg", 0},
    {"geschossflaeche_hg", 0}, {"geschosshoehe_hg", 0}, {"ur_hg", 0}, {"nutzflaeche_insg_hg", 0},
    {"summe_wf_nf_hg", 0}, {"anteil_nutzflaeche_hg", 0}, {"irw_nr", 0}, {"irw_stichtag", 0}, {"irw_wert", 0},
    {"ask_aussenwaende1", 0}, {"ask_aussenwaende2", 0}, {"ask_aussenwaende3", 0}, {"ask_aussenwaende4", 0},
    {"ask_aussenwaende5", 0}, {"ask_aussenwaende_calc", 0}, {"ask_dach1", 0}, {"ask_dach2", 0}, {"ask_dach3", 0},
    {"ask_dach4", 0}, {"ask_dach5", 0}, {"ask_dach_calc", 0}, {"ask_fensteraussentueren1", 0},
    {"ask_fensteraussentueren2", 0}, {"ask_fensteraussentueren3", 0}, {"ask_fensteraussentueren4", 0},
    {"ask_fensteraussentueren5", 0}, {"ask_fensteraussentueren_calc", 0}, {"ask_innenwaendetueren1", 0},
    {"ask_innenwaendetueren2", 0}, {"ask_innenwaendetueren3", 0}, {"ask_innenwaendetueren4", 0},
    {"ask_innenwaendetueren5", 0}, {"ask_innenwaendetueren_calc", 0}, {"ask_deckenkonstruktiontreppen1", 0},
    {"ask_deckenkonstruktiontreppen2", 0}, {"ask_deckenkonstruktiontreppen3", 0},
    {"ask_deckenkonstruktiontreppen4", 0}, {"ask_deckenkonstruktiontreppen5", 0},
    {"ask_deckenkonstruktiontreppen_calc", 0}, {"ask_fussboeden1", 0}, {"ask_fussboeden2", 0}, {"ask_fussboeden3", 0},
    {"ask_fussboeden4", 0}, {"ask_fussboeden5", 0}, {"ask_fussboeden_calc", 0}, {"ask_sanitaereinrichtungen1", 0},
    {"ask_sanitaereinrichtungen2", 0}, {"ask_sanitaereinrichtungen3", 0}, {"ask_sanitaereinrichtungen4", 0},
    {"ask_sanitaereinrichtungen5", 0}, {"ask_sanitaereinrichtungen_calc", 0}, {"ask_heizung1", 0},
    {"ask_heizung2", 0}, {"ask_heizung3", 0}, {"ask_heizung4", 0}, {"ask_heizung5", 0}, {"ask_heizung_calc", 0},
    {"ask_sonstigetechausstattung1", 0}, {"ask_sonstigetechausstattung2", 0}, {"ask_sonstigetechausstattung3", 0},
    {"ask_sonstigetechausstattung4", 0}, {"ask_sonstigetechausstattung5", 0}, {"ask_sonstigetechausstattung_calc", 0},
    {"ask_calc", 0}, {"ask_user", 0}, {"l_einzweihaeuser_mp", 1}, {"l_mehrhaeuser_mp", 1}, {"l_gewerbgebaeude_mp", 1},
    {"l_sonstgebaeude_mp", 2}, {"l_anbauart_mp", 1}, {"anzahlmietpachtgebaeude_mp", 0}, {"wohnblock_mp", 0},
    {"anzahlmietpachtblock_mp", 0}, {"l_modernisiert_mp", 1}, {"modjahr_mp", 0}, {"l_ass_mp", 1}, {"l_basisjahr", 1},
    {"l_bezugsmassstab", 1}, {"gebaeudesachwert_insg", 0}, {"aussenanlagen_o_has", 0}, {"aussenanlagen_pauschal", 0},
    {"aussenanlagen_prozentual", 0}, {"sachwert_vorl", 0}, {"sachwert_maf", 0}, {"sachwert_maf_geeignet", 0},
    {"l_nutzungsgruppe_hg", 1}, {"l_nutzungsgruppe_ng", 1}, {"nhktyp_gemischt_hg", 0}, {"l_nhk_typ1_hg", 1},
    {"nhk_wert_gemischt_hg", 0}, {"nhk_wert1_hg", 0}, {"nhk_anteil1_hg", 0}, {"l_nhk_typ2_hg", 1},
    {"nhk_wert2_hg", 0}, {"nhk_anteil2_hg", 0}, {"faktor_zfh_hg", 0}, {"faktor_drempel_hg", 0}, {"dachneigung_hg", 0},
    {"faktor_staffelgeschoss_hg", 0}, {"faktor_spitzboden_hg", 0}, {"faktor_nutzbarkeit_nausg_hg", 0},
    {"nhk_wert_angepasst_hg", 0}, {"baupreisindex_hg", 0}, {"bes_bauteile_hg", 0}, {"hausanschluss_hg", 0},
    {"gebaeudeherstellungskosten_hg", 0}, {"alterswertminderung_hg", 0}, {"gebaeudezeitwert_hg", 0},
    {"zw_bessere_einrichtung_hg", 0}, {"gebaeudesachwert_hg", 0}, {"nhktyp_gemischt_ng", 0}, {"l_anbauweise_ng", 1},
    {"l_nhk_typ1_ng", 1}, {"nhk_wert_gemischt_ng", 0}, {"nhk_wert1_ng", 0}, {"nhk_anteil1_ng", 0},
    {"l_nhk_typ2_ng", 1}, {"nhk_wert2_ng", 0}, {"nhk_anteil2_ng", 0}, {"baupreisindex_ng", 0}, {"bes_bauteile_ng", 0},
    {"hausanschluss_ng", 0}, {"gebaeudeherstellungskosten_ng", 0}, {"alterswertminderung_ng", 0},
    {"gebaeudezeitwert_ng", 0}, {"zw_bessere_einrichtung_ng", 0}, {"gebaeudesachwert_ng", 0},
    {"ausstattungsklasse_ng", 0}, {"nhk_wert_angepasst_ng", 0}, {"jahresrohertrag_wohnen", 0},
    {"jahresrohertrag_gewerbe", 0}, {"gewerbl_Mietanteil", 0}, {"garagenmiete_jaehrl", 0},
    {"sonst_jaehrl_mieteinnahmen", 0}, {"jahresrohertrag_insg", 0}, {"rohertragsvervielfaeltiger", 0},
    {"bwk_euro_wohnen", 0}, {"bwk_euro_wohnen_prozent", 0}, {"bwk_prozent_wohnen", 0}, {"bwk_euro_gewerbe", 0},
    {"bwk_euro_gewerbe_prozent", 0}, {"bwk_prozent_gewerbe", 0}, {"bwk_euro_garage", 0},
    {"bwk_euro_garage_prozent", 0}, {"bwk_prozent_garage", 0}, {"jahresreinertrag", 0}, {"liegenschaftszinssatz", 0},
    {"lzs_geeignet", 0}, {"bwk_instandhaltungskosten_gew", 0}, {"bwk_instandhaltungskosten_ges_gew", 0},
    {"bwk_verwaltungskosten_gew", 0}, {"bwk_verwaltungskosten_ges_gew", 0}, {"bwk_mietausfallwagnis_gew", 0},
    {"bwk_mietausfallwagnis_ges_gew", 0}, {"bwk_instandhaltungskosten_faktor_gew", 0},
    {"bwk_verwaltungskosten_faktor_gew", 0}, {"bwk_instandhaltungskosten_woh", 0},
    {"bwk_instandhaltungskosten_ges_woh", 0}, {"bwk_verwaltungskosten_woh", 0}, {"bwk_verwaltungskosten_ges_woh", 0},
    {"bwk_mietausfallwagnis_woh", 0}, {"bwk_mietausfallwagnis_ges_woh", 0},
    {"bwk_instandhaltungskosten_faktor_woh", 0}, {"bwk_verwaltungskosten_faktor_woh", 0},
    {"bwk_instandhaltungskosten_gar", 0}, {"bwk_instandhaltungskosten_ges_gar", 0}, {"bwk_verwaltungskosten_gar", 0},
    {"bwk_verwaltungskosten_ges_gar", 0}, {"bwk_mietausfallwagnis_gar", 0}, {"bwk_mietausfallwagnis_ges_gar", 0},
    {"bwk_instandhaltungskosten_faktor_gar", 0}, {"bwk_verwaltungskosten_faktor_gar", 0}, {"bodenwert", 0},
    {"freiesfeld1_bez", 0}, {"freiesfeld2_bez", 0}, {"freiesfeld3_bez", 0}, {"freiesfeld4_bez", 0},
    {"freiesfeld5_bez", 0}, {"freiesfeld6_bez", 0}, {"freiesfeld7_bez", 0}, {"freiesfeld8_bez", 0},
    {"freiesfeld9_bez", 0}, {"freiesfeld10_bez", 0}, {"freiesfeld1", 0}, {"freiesfeld2", 0}, {"freiesfeld3", 0},
    {"freiesfeld4", 0}, {"freiesfeld5", 0}, {"freiesfeld6", 0}, {"freiesfeld7", 0}, {"freiesfeld8", 0},
    {"freiesfeld9", 0}, {"freiesfeld10", 0}, {"freiesfeld1_wert", 0}, {"freiesfeld2_wert", 0},
    {"freiesfeld3_wert", 0}, {"freiesfeld4_wert", 0}, {"freiesfeld5_wert", 0}, {"freiesfeld6_wert", 0},
    {"freiesfeld7_wert", 0}, {"freiesfeld8_wert", 0}, {"freiesfeld9_wert", 0}, {"freiesfeld10_wert", 0},
    {"kaufpreis_bereinigt_blf_eur", 0}, {"kaufpreis_bereinigt_blf_eur_qm", 0}, {"ausstehende_abgaben", 0},
    {"sonst_zuabschlaege", 0}, {"kaufpreis_bereinigt_abgfrei_eur_qm", 0}, {"faktor_lage", 0},
    {"faktor_hoehenlage", 0}, {"faktor_bonitaet", 0}, {"faktor_gfz", 0}, {"faktor_gsflaeche", 0},
    {"faktor_bauweise", 0}, {"faktor_gsform", 0}, {"faktor_gstiefe", 0}, {"faktor_sonstiges", 0},
    {"bereinigter_kaufpreis_abgestellt_eur_qm", 0}, {"bodenpreisaenderung", 0}, {"bodenpreisaenderung_2000", 0},
    {"zbrw20xx", 0}, {"abgestellter_rel_ber_kaufpreis_luf", 0}, {"abgfr_re_ber_kaufpreis_hauptflaeche", 0},
    {"rel_ber_kaufpreis_hauptflaeche", 0}, {"ber_kaufpreis_hauptflaeche", 0}, {"gebaeudekomplexnr", 0},
    {"aufteilungsplannr", 0}, {"l_geschosslage", 1}, {"me_wohnung_zaehler", 0}, {"me_wohnung_nenner", 0},
    {"me_teileigentum_zaehler", 0}, {"me_teileigentum_nenner", 0}, {"anz_einheiten_anlage", 0},
    {"anz_einheiten_gebaeude", 0}, {"raumanzahl", 0}, {"l_alten_und_behindertengerecht", 1},
    {"l_verkaufsumstand_wte", 1}, {"instandhaltungsruecklage", 0}, {"anzahl_stellplaetze_garagen", 0},
    {"preisanteil", 0}, {"garagen_zaehler", 0}, {"garagen_nenner", 0}, {"kaufpreis_bereinigt_wte", 0},
    {"ber_kp_wf_wte", 0}, {"ber_kp_nutzflaeche_wte", 0}, {"kellerraum", 0}, {"dachraum", 0}, {"aufzug", 0},
    {"beginn_erbbaurecht", 0}, {"ende_erbbaurecht", 0}, {"restlaufzeit_erbbaurecht", 0},
    {"l_zweckbestimmung_ebrv", 1}, {"marktuebl_erbbauz_vh", 0}, {"marktuebl_erbbauz_vh_jahr", 0},
    {"tats_erbbauzins_rel_jahr", 0}, {"tats_erbbauzins_rel", 0}, {"tats_erbbauzins_proz", 0},
    {"moegl_erbbauzins_rel_jahr", 0}, {"l_anpassungsklausel", 1}, {"jahr_erbbauzinsanpassung", 0},
    {"gebaeudeentschaedigung_vertrag", 0}, {"gebaeudeentschaedigung_auslauf", 0},
    {"abgezinste_gebaeudeentschaedigung", 0}, {"erbbauinformation", 0}, {"bodenwert_unbelastet", 0},
    {"maf_erbbaurecht", 0}, {"maf_erbbaurecht_ebgs", 0}, {"finanzmathematischer_wert", 0}, {"barwertfaktor", 0},
    {"erbbauzinsvorteil", 0}, {"bw_anteil_ebr", 0}, {"kap_ebz", 0}, {"abzinsungsfaktor_ebr", 0},
    {"bodenwert_abgezinst", 0}, {"l_typ_mp", 1}, {"l_heizung_mp", 2}, {"l_warmwasser_mp", 1}, {"l_aufzug_hg", 1},
    {"l_modernisiert_objekt_mp", 1}, {"modjahr_objekt_mp", 0}, {"l_ass_objekt_mp", 1}, {"l_vermieter_mp", 1},
    {"l_befristung_mp", 1}, {"l_mieter_mp", 1}, {"l_option_verlaengerung_mp", 1}, {"mietpachtvertrag_vom_mp", 0},
    {"l_staffelmiete_mp", 1}, {"mietpachtverhaeltnis_vom_mp", 0}, {"letzte_erhoehung_mp", 0}, {"brutto_KM_mp", 0},
    {"netto_KM_mp", 0}, {"brutto_M_mp", 0}, {"netto_M_mp", 0}, {"nebenkosten_mp", 0}, {"umsatzsteuer_mp", 0},
    {"wfflaechesumme_wohnen_mp", 0}, {"BKM_monatsumme_wohnen_mp", 0}, {"NK_monatsumme_wohnen_mp", 0},
    {"NKM_monatsumme_wohnen_mp", 0}, {"nuflaechesumme_gewerbe_mp", 0}, {"BKM_monatsumme_gewerbe_mp", 0},
    {"NK_monatsumme_gewerbe_mp", 0}, {"NKM_monatsumme_gewerbe_mp", 0}, {"flaechesumme_mp", 0},
    {"BM_monatsumme_wohnen_mp", 0}, {"NM_monatsumme_wohnen_mp", 0}, {"arrondierung_mp", 0}, {"flaecheenergie_mp", 0},
    {"l_nutzungsart_mp", 2}, {"l_nutzung_mp", 1}, {"l_verkaeufer", 2}, {"l_laenderverkaeufer", 2},
    {"plzverkaeufer", 0}, {"gemeindeverkaeufer", 0}, {"l_erwerber", 2}, {"l_anredeerwerber", 2},
    {"vornameerwerber", 0}, {"nameerwerber", 0}, {"l_laendererwerber", 2}, {"plzerwerber", 0},
    {"gemeindeerwerber", 0}, {"strasseerwerber", 0}, {"hausnrerwerber", 0}, {"alkisprotokoll", 0},
    {"mod_dacherneuerung", 0}, {"mod_fenster_aussentueren", 0}, {"mod_leitungssysteme", 0}, {"mod_heizungsanlage", 0},
    {"mod_waermedaemmung", 0}, {"mod_baeder", 0}, {"mod_einbau_baeder", 0}, {"mod_innenausbau", 0},
    {"mod_grundriss", 0}, {"sondernutzungsrechte", 0}, {"l_bad", 0}, {"bwk_pauschal_ges_woh", 0},
    {"bwk_pauschal_woh", 0}, {"bwk_pauschal_gew", 0}, {"bwk_euro_wohnen_summe", 0}, {"DO_modernisierungsgrad_hg", 0},
    {"bwk_pauschal_ges_gar", 0}, {"brw_ackerzahl", 0}, {"brw_gruenlandzahl", 0}, {"anteilgesamtoobjekt_nenner", 0},
    {"verkaufsumstand_wte", 0}, {"bwk_euro_gewerbe_summe", 0}, {"bwk_euro_garage_summe", 0}, {"bwk_pauschal_gar", 0},
    {"l_balkon_terrasse", 0}, {"anzahl_garage_hg", 0}, {"l_planungsrechtliche_festsetzung", 1},
    {"OGA_anzahlgebaeude", 0}, {"oga_rel_kp_arron_proz_brw", 0}, {"kaufpreisaenderung", 0},
    {"l_modernisierungstyp_text_hg", 0}, {"l_modernisierungsgrad_hg", 0}, {"DO_modernisierungstyp_hg_pauschal", 0},
    {"L_DO_ausstattungsklasse_hg_iris", 0}, {"ber_kp_oNG_WF", 0}, {"kaufpreis_bereinigt_oNG", 0},
    {"kaufpreis_bereinigt_oG", 0},
};

// TNebenflaechen_Liste
const TFeld kNebenflaechen_Liste[] = {
    {"id", 0}, {"t_vertrag", 0}, {"nebenflaeche_text", 0}, {"nebenflaeche_flaeche", 0},
    {"nebenflaeche_rel_bodenwert", 0}, {"nebenflaeche_abs_bodenwert", 0},
};

// THausanschluss_HG
const TFeld kHausanschluss_HG[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_hausanschluss", 0}, {"hausanschluss_hg_wert", 0},
};

// TZW_BesondereEinrichtung_HG
const TFeld kZW_BesondereEinrichtung_HG[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_zw_besondere_einrichtung_hg", 0}, {"zw_besondere_einrichtung_hg_wert", 0},
};

// TGaragen_stellplaetze_hg
const TFeld kGaragen_stellplaetze_hg[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_garagen_stellplaetze_hg", 2}, {"garagen_stellplaetze_wert", 0},
    {"garagen_stellplaetze_entn", 0},
};

// TGemarkung_FLuF
const TFeld kGemarkung_FLuF[] = {
    {"id", 0}, {"t_vertrag", 0}, {"flaechenanteil", 0}, {"l_fluf_nutzungart", 2}, {"l_fluf_nutzungart_tats", 2},
    {"l_fluf_bodenschaetzung", 2}, {"az", 0}, {"gz", 0}, {"emz", 0},
};

// TRechteBelastungen
const TFeld kRechteBelastungen[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_rechte_belastungen", 2}, {"l_wertrelevant", 1}, {"rechte_wert", 0},
};

// TFoto
const TFeld kFoto[] = {
    {"id", 0}, {"t_vertrag", 0}, {"bezeichnung", 0}, {"file", 0}, {"dateityp", 0},
};

// TKaufpreiskorrektur
const TFeld kKaufpreiskorrektur[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_kaufpreiskorrektur", 2}, {"kaufpreiskorrektur_wert", 0},
    {"bes_bauteile_hg_wert", 0},
};

// TErtrag_Gewerbe
const TFeld kErtrag_Gewerbe[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_nutzung", 2}, {"l_geschossart", 2}, {"l_geschosslage_mp", 2},
    {"flaeche_ertraege", 0}, {"markt_ueb_nkm_qm", 0}, {"markt_ueb_nkm", 0}, {"tats_ueb_nkm_qm", 0},
    {"tats_ueb_nkm", 0}, {"l_finanzierungsart", 2}, {"beginn_miete", 0}, {"ende_miete", 0}, {"nenuflaeche_mp", 0},
    {"wfflaeche_mp", 0}, {"nuflaeche_mp", 0}, {"BKM_monat_mp", 0}, {"NK_monat_mp", 0}, {"NKM_monat_mp", 0},
    {"NKM_monat_qm_mp", 0}, {"anzahl_raeume_mp", 0}, {"l_geschosslage", 1},
};

// TErtrag_Wohnen
const TFeld kErtrag_Wohnen[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_nutzung", 2}, {"l_geschossart", 2}, {"l_geschosslage_mp", 2},
    {"flaeche_ertraege", 0}, {"markt_ueb_nkm_qm", 0}, {"markt_ueb_nkm", 0}, {"tats_ueb_nkm_qm", 0},
    {"tats_ueb_nkm", 0}, {"l_finanzierungsart", 2}, {"beginn_miete", 0}, {"ende_miete", 0}, {"nenuflaeche_mp", 0},
    {"wfflaeche_mp", 0}, {"nuflaeche_mp", 0}, {"BKM_monat_mp", 0}, {"BM_monat_mp", 0}, {"NK_monat_mp", 0},
    {"NKM_monat_mp", 0}, {"NM_monat_mp", 0}, {"NKM_monat_qm_mp", 0}, {"anzahl_raeume_mp", 0}, {"nr_mp", 0},
    {"l_nutzung_mp", 1}, {"l_geschosslage", 1},
};

// TBes_bauteile_ng
const TFeld kBes_bauteile_ng[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_bes_bauteile_ng", 2}, {"bes_bauteile_ng_wert", 0},
};

// TBes_bauteile_hg
const TFeld kBes_bauteile_hg[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_bes_bauteile_hg", 2}, {"bes_bauteile_hg_wert", 0},
};

// TGemarkung
const TFeld kGemarkung[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_gemarkung", 2}, {"l_gemarkungnr", 2}, {"flurnr", 0}, {"flurstzaehler", 0},
    {"flurstnenner", 0}, {"flurstflaeche", 0}, {"flurstteilflaeche", 0}, {"l_bezugssystem", 1},
    {"geom_point_25832", 0}, {"geom_multipoly_25832", 0}, {"rechtswert", 0}, {"hochwert", 0},
    {"l_gemeindekennzeichen", 0},
};

// TGrundbuch
const TFeld kGrundbuch[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_grundbuch", 2}, {"grundbuchblatt", 0}, {"band", 0}, {"lfdnr", 0},
};

// TNebengebaeude_Liste
const TFeld kNebengebaeude_Liste[] = {
    {"id", 0}, {"t_vertrag", 0}, {"l_gebaeudeart_ng", 2}, {"bgf", 0}, {"bri", 0}, {"gnd_ng", 0}, {"rnd_ng", 0},
    {"baujahr_ng", 0}, {"pausch_wert_ng", 0},
};

// clang-format on

Satzbeschreibung Mache(const char *klasse, const char *liste, std::span<const TFeld> felder)
{
    // The span only views the array and copies no entries, so the array has to outlive the
    // description; those at namespace scope do. Index starts empty and takes each name with its
    // position: for the six entries of kGrundbuch the loop runs from 5 down to 0, and
    // "grundbuchblatt" gets 3. The positions come from the array itself, so a field added in the
    // middle moves the later ones without any edit here. The size is cast to int before 1 is taken
    // off, so an empty array starts at -1 and skips the loop.
    Satzbeschreibung b {klasse, liste, felder, {}};
    // a name that stands twice finds its first entry
    for (int i = int(felder.size()) - 1; i >= 0; --i)
        b.Index.insert(QString::fromLatin1(felder[size_t(i)].Feldname).toLower(), i);
    // The keys of Index are lower case while Feldname keeps its spelling, so a lookup must lower
    // its name first: "NKM_monat_mp" is found as "nkm_monat_mp". Names that differ only in case
    // count as the same name. Because the loop runs backwards, a name at positions 3 and 9 is
    // entered with 9 first and then overwritten with 3; both entries stay in the array, but only
    // position 3 is reachable by name. Names pass through fromLatin1 and should therefore stay
    // ASCII, or a UTF-8 umlaut would turn into two characters.
    return b;
}

} // namespace

// Gives a reference into one table that lives until the program ends, so callers may keep it and
// repeated calls for the same kind yield the same object. The first call pays for building all
// sixteen descriptions with their indexes, whichever kind it asks for; later calls cost one array
// access. The result is const, since all users of a kind share it.
const Satzbeschreibung &Beschreibung(Satzart art)
{
    // A function-local static is initialised once, and the language makes other threads wait for
    // it during the first call. The rows must stand in the order of the enumerators of Satzart,
    // because nothing but the position links the two: swapping two rows would compile and hand out
    // the wrong layout. A new kind needs its row at the matching place and a higher array size.
    // With too small a size the compiler refuses the extra row, but too large a size passes and
    // leaves empty descriptions at the end.
    static const std::array<Satzbeschreibung, 16> tabelle = {
        Mache("TVertrag", "", kVertrag),
        Mache("TNebenflaechen_Liste", "t_nebenflaechen", kNebenflaechen_Liste),
        Mache("THausanschluss_HG", "t_hausanschluss_hg", kHausanschluss_HG),
        Mache("TZW_BesondereEinrichtung_HG", "t_zw_besondere_einrichtung_hg", kZW_BesondereEinrichtung_HG),
        Mache("TGaragen_stellplaetze_hg", "t_garagen_stellplaetze_hg", kGaragen_stellplaetze_hg),
        Mache("TGemarkung_FLuF", "t_gemarkung_fluf", kGemarkung_FLuF),
        Mache("TRechteBelastungen", "t_rechtebelastungen", kRechteBelastungen),
        Mache("TFoto", "t_foto", kFoto),
        Mache("TKaufpreiskorrektur", "t_kaufpreiskorrektur", kKaufpreiskorrektur),
        Mache("TErtrag_Gewerbe", "t_ertraege_gewerbe", kErtrag_Gewerbe),
        Mache("TErtrag_Wohnen", "t_ertraege_wohnen", kErtrag_Wohnen),
        Mache("TBes_bauteile_ng", "t_bes_bauteile_ng", kBes_bauteile_ng),
        Mache("TBes_bauteile_hg", "t_bes_bauteile_hg", kBes_bauteile_hg),
        Mache("TGemarkung", "t_gemarkung", kGemarkung),
        Mache("TGrundbuch", "t_grundbuch", kGrundbuch),
        Mache("TNebengebaeude_Liste", "t_nebengebaeude_liste", kNebengebaeude_Liste),
    };
    // The enumerator's value is used directly as the index: 0 gives the row of "TVertrag", 1 that
    // of "TNebenflaechen_Liste" and 15 that of "TNebengebaeude_Liste". The operator does not check
    // the range, so the precondition is a value from 0 to 15; a number cast to Satzart from
    // elsewhere has to be checked before the call.
    return tabelle[size_t(art)];
}

} // namespace qz::webexport
