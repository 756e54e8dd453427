/*
 * Maps the input fields of a contract search to database columns and has the filled-in criteria
 * read from them. Each table of rows gives the kind of value, the field, the caption and the
 * column; a block ties a table to a window page and to the object types it applies to. The reader
 * functions pass these blocks to fsLesen together with the caller's lists, source and environment,
 * while fsBloecke_Vertrag exposes the same blocks as one ordered list. The tables are constant, so
 * whatever changes during reading lies in the objects the caller passes in. Each reader covers
 * only its own tab or dialog, so a complete contract search has to call all seven.
 */
#include "search/engine/freieselektion_zeilen.h"

// The rows of the window's own tabs, of its sub-dialogs and of the
// comparison-value page, in the order in which they are read.

namespace qz::search {

namespace {

// Restricts a single row instead of a block: the contract table applies to all object types, but
// its Bonität row only to these two. It has to stand above the table, which uses the value in its
// initialiser.
const fsArten kFsvBonitaet = fsNur({4, 19});

// Entries are positional, and trailing ones may be left out; nullptr in fifth place only keeps the
// position when flags or types follow. The meaning of that fifth entry depends on the kind. For a
// key row it names a control, such as SC_Vertragstyp beside SE_Vertragstyp, or the field itself
// for the FSSGemein rows. For TextVerbunden it is a join condition, so the typed text is matched
// with N_ARRONDIERUNG.BEZ and not with the stored ARRONDIERUNG_ART. Buyer and seller type each
// occur twice under one caption, as free text (…_TYP_ERG) and as key.
const fsZeile kFsvVertragsdaten[] = {
    {fsArt::Teilmarkt, "CB_Teilmarkt", "{Label59|Teilmarkt}/{Label31|Objektart}", "VERTRAGSDATEN.VIEW_TEILMARKT"},
    {fsArt::Ganzzahl, "SE_RegNr", "{~Label1|Reg.-Nr.:} (Nr.):", "VERTRAGSDATEN.REG_NR"},
    {fsArt::Ganzzahl, "SE_RegJahr", "{~Label1|Reg.-Nr.:} (Jahr):", "VERTRAGSDATEN.REG_JAHR"},
    {fsArt::Text, "SE_Notar", "Notar / Amtsgericht:", "VERTRAGSDATEN.NOTAR_AMTSGERICHT"},
    {fsArt::Text, "SE_VerkaefertypErg", "Verkäufer Typ:", "VERTRAGSDATEN.VERKAEUFER_TYP_ERG"},
    {fsArt::Text, "SE_KaeufertypErg", "Käufer      Typ:", "VERTRAGSDATEN.KAEUFER_TYP_ERG"},
    {fsArt::Text, "SE_Urkundennr", "Urkundennr. / Az.:", "VERTRAGSDATEN.URKUNDENNR"},
    {fsArt::Schluessel, "SE_Vertragstyp", "Vertragstyp:", "VERTRAGSDATEN.VERTRAGSTYP", "SC_Vertragstyp"},
    {fsArt::Schluessel, "SE_Kaeufer_Typ", "Käufer      Typ:", "VERTRAGSDATEN.KAEUFER_TYP", "SC_Kaeufer_Typ"},
    {fsArt::Schluessel, "SE_VerKaeufer_Typ", "Verkäufer Typ:", "VERTRAGSDATEN.VERKAEUFER_TYP", "SC_VerKaeufer_Typ"},
    {fsArt::Text, "SE_PLZ", "PLZ:", "VERTRAGSDATEN.POSTLEITZAHL"},
    {fsArt::Dezimal, "SE_Kaufpreis", "Kaufpreis", "VERTRAGSDATEN.KAUFPREIS"},
    {fsArt::Schluessel, "SE_Geeignet", "Zur Auswertung / Bewertung geeignet:", "VERTRAGSDATEN.GEEIGNET", "SC_Geeignet"},
    {fsArt::JaNein, "CheckBox_Besonderheiten", "Besonderheiten wurden erfasst", "VERTRAGSDATEN.BESONDERHEITEN_FLAG"},
    {fsArt::JaNein, "CheckBox_Gemeinbedarf", "Gemeinbedarfsflächen", "VERTRAGSDATEN.GEMEINBEDARF_FLAG"},
    {fsArt::Schluessel, "FSSGemein_Flaeche", "Die (Teil-)Fläche ist eine ... Gemeinbedarfsfläche",
     "VERTRAGSDATEN.GEMEINBEDARF_FELD_1", "FSSGemein_Flaeche"},
    {fsArt::Schluessel, "FSSGemein_Ehemalig", "Die (Teil-)Fläche ist eine ... Gemeinbedarfsfläche",
     "VERTRAGSDATEN.GEMEINBEDARF_FELD_2", "FSSGemein_Ehemalig"},
    {fsArt::Schluessel, "FSSGemein_Zukunft", "Die (Teil-)Fläche ist eine ... Gemeinbedarfsfläche",
     "VERTRAGSDATEN.GEMEINBEDARF_FELD_3", "FSSGemein_Zukunft"},
    {fsArt::JaNein, "CheckBox_Arrondierung", "Arrondierungsfläche", "VERTRAGSDATEN.ARRONDIERUNG_FLAG"},
    {fsArt::TextVerbunden, "SE_Arrondierung", "Typ", "N_ARRONDIERUNG.BEZ",
     "N_ARRONDIERUNG.ID = VERTRAGSDATEN.ARRONDIERUNG_ART"},
    {fsArt::Text, "SE_Grdst_PLZ", "Postleitzahl:", "VERTRAGSDATEN.GR_POSTLEITZAHL"},
    {fsArt::Text, "SE_Grdst_Ort", "Ort / Gemeinde:", "VERTRAGSDATEN.GR_ORTSNAME"},
    {fsArt::Text, "SE_Grdst_Strasse", "Straße:", "VERTRAGSDATEN.GR_STRASSE"},
    {fsArt::Text, "SE_Grdst_Hausnr", "Haus-Nr.:", "VERTRAGSDATEN.GR_HAUSNUMMER"},
    {fsArt::Datum, "SE_Vertragsdatum", "Vertragsdatum:", "VERTRAGSDATEN.VERTRAGSDATUM"},
    {fsArt::Datum, "SE_Eingangsdatum", "Eingangsdatum:", "VERTRAGSDATEN.EINGANGSDATUM"},
    {fsArt::Dezimal, "SE_GesamtTeilflaeche", "Gesamtteilfläche[m²]", "VERTRAGSDATEN.GR_GESAMTTEILFLAECHE"},
    {fsArt::Dezimal, "SE_Gesamtflaeche", "Gesamt(teil)fläche[m²]", "VERTRAGSDATEN.GR_GESAMTFLAECHE"},
    {fsArt::Datum, "SE_Geprueft_Am", "Geprüft am", "VERTRAGSDATEN.PLAUSI_PRUEFDATUM"},
    {fsArt::Text, "SE_Pruefstatus", "Prüfstatus", "VERTRAGSDATEN.PLAUSI_MELDUNGSART"},
    {fsArt::Datum, "SE_Erfasst_Am", "Kaufvertrag erfasst am", "VERTRAGSDATEN.DATUM_ERSTELLT"},
    {fsArt::Text, "SE_Erfasst_Durch", "Kaufvertrag erfasst durch", "VERTRAGSDATEN.USER_ERSTELLT", nullptr,
     fsOhneDatenschutz},
    {fsArt::Datum, "SE_Bearbeitet_Am", "zuletzt bearbeitet am", "VERTRAGSDATEN.DATUM_GEAENDERT"},
    {fsArt::Text, "SE_Bearbeitet_Durch", "zuletzt bearbeitet durch", "VERTRAGSDATEN.USER_GEAENDERT", nullptr,
     fsOhneDatenschutz},
    {fsArt::Datum, "SE_Sonstige_Am", "sonstige Daten am", "VERTRAGSDATEN.SONST_DATUM"},
    {fsArt::Text, "SE_Sonstige_Durch", "sonstige Daten durch", "VERTRAGSDATEN.SONST_TEXT"},
    {fsArt::Datum, "SE_Abgesandt_Am", "abgesandt am", "VERTRAGSDATEN.FRAGEBOGEN_DATUM"},
    {fsArt::Text, "SE_Abgesandt_Durch", "abgesandt durch", "VERTRAGSDATEN.FRAGEBOGEN_DURCH"},
    {fsArt::Text, "SE_Abgesandt_An", "abgesandt an", "VERTRAGSDATEN.FRAGEBOGEN_AN"},
    {fsArt::Datum, "SE_Erinnert_Am", "erinnert am", "VERTRAGSDATEN.FRAGEBOGEN_ER_DATUM"},
    {fsArt::Text, "SE_Erinnert_Durch", "erinnert durch", "VERTRAGSDATEN.FRAGEBOGEN_ER_DURCH"},
    {fsArt::Datum, "SE_eingegangen_Am", "eingegangen am", "VERTRAGSDATEN.EINGETRAGEN_AM"},
    {fsArt::Datum, "SE_ausgewertet_Am", "ausgewertet am", "VERTRAGSDATEN.AUSGEWERTET_AM"},
    {fsArt::Text, "SE_ausgewertet_Durch", "ausgewertet durch", "VERTRAGSDATEN.AUSGEWERTET_DURCH"},
    {fsArt::Datum, "SE_Vollst_Am", "vollständig bebarbeitet am", "VERTRAGSDATEN.VOLLSTAENDIG_AM"},
    {fsArt::Text, "SE_Vollst_Durch", "vollständig bebarbeitet durch", "VERTRAGSDATEN.VOLLSTAENDIG_DURCH"},
    {fsArt::JaNein, "CBVertragGesperrt", "Vertrag ist gesperrt", "VERTRAGSDATEN.VERTRAGABGESCHLOSSEN"},
    {fsArt::JaNein, "cbAuswertungBodenpreisindizes", " für Auswertung geeignet  Bodenpreisindizes",
     "VERTRAGSDATEN.FLAG_BPI"},
    {fsArt::JaNein, "cbAuswertungLiegenschaftszinssatz", " für Auswertung geeignet  Liegenschaftszinssatz",
     "VERTRAGSDATEN.FLAG_LIEGZINS"},
    {fsArt::JaNein, "cbAuswertungMarktanpassungsfaktor", " für Auswertung geeignet  Sachwertfaktor",
     "VERTRAGSDATEN.FLAG_MARKTANP"},
    {fsArt::JaNein, "cbAuswertungVergleichsfaktor", " für Auswertung geeignet  Vergleichsfaktor",
     "VERTRAGSDATEN.FLAG_VERGLEICH"},
    {fsArt::JaNein, "cbBodenrichtwertvorschlag", " für Auswertung geeignet  Bodenrichtwertvorschlag",
     "VERTRAGSDATEN.FLAG_BRW_VORSCHLAG"},
    {fsArt::JaNein, "cb_Auswertung_Sonstige1", " für Auswertung geeignet  Sonstiges 1", "VERTRAGSDATEN.FLAG_SONST1"},
    {fsArt::Text, "SE_Auswertung_Sonstige1", " für Auswertung geeignet ", "VERTRAGSDATEN.TEXT_SONST1"},
    {fsArt::JaNein, "cb_Auswertung_Sonstige2", " für Auswertung geeignet  Sonstiges 2", "VERTRAGSDATEN.FLAG_SONST2"},
    {fsArt::Text, "SE_Auswertung_Sonstige2", " für Auswertung geeignet ", "VERTRAGSDATEN.TEXT_SONST2"},
    {fsArt::JaNein, "cb_Auswertung_Sonstige3", " für Auswertung geeignet  Sonstiges 3", "VERTRAGSDATEN.FLAG_SONST3"},
    {fsArt::Text, "SE_Auswertung_Sonstige3", " für Auswertung geeignet ", "VERTRAGSDATEN.TEXT_SONST3"},
    {fsArt::Dezimal, "FSSNutzung_BONITAET", "Bonität", "VERTRAGSDATEN.BONITAET", nullptr, fsImmer, kFsvBonitaet},
    // ticked: contracts with photos, not ticked: without
    {fsArt::Fotos, "CheckBox_Fotos"},
    {fsArt::Schluessel, "SE_GAAKennung", "{lbl_GAAKennung|Gutachterausschusskennung}",
     "VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG", "SC_GAAKennung", fsNurGAA},
    // the purchase-price look-back of the standard-land-value derivation
    {fsArt::Zeitfenster, nullptr},
    // memo texts are searched by containing
    {fsArt::Text, "SE_Bemerkung", "{Label38|Bemerkung}", "MEMOFELDER.TEXT"},
};

// Field and column numbers run from 1 to 8 in both halves, but the label numbers have gaps: text 4
// belongs to Label51, text 5 to Label55 and text 6 to Label60. The label therefore cannot be
// worked out from the index, and each row has to name its own.
const fsZeile kFsvFreieDefinition[] = {
    {fsArt::Text, "QZ_SE_Frei_Text_1", "{Label48|Beschreibung 1}", "FREIE_DEFINITION.FREI_TEXT_1"},
    {fsArt::Text, "QZ_SE_Frei_Text_2", "{Label49|Beschreibung 2}", "FREIE_DEFINITION.FREI_TEXT_2"},
    {fsArt::Text, "QZ_SE_Frei_Text_3", "{Label50|Beschreibung 3}", "FREIE_DEFINITION.FREI_TEXT_3"},
    {fsArt::Text, "QZ_SE_Frei_Text_4", "{Label51|Beschreibung 4}", "FREIE_DEFINITION.FREI_TEXT_4"},
    {fsArt::Text, "QZ_SE_Frei_Text_5", "{Label55|Beschreibung 5}", "FREIE_DEFINITION.FREI_TEXT_5"},
    {fsArt::Text, "QZ_SE_Frei_Text_6", "{Label60|Beschreibung 6}", "FREIE_DEFINITION.FREI_TEXT_6"},
    {fsArt::Text, "QZ_SE_Frei_Text_7", "{Label62|Beschreibung 7}", "FREIE_DEFINITION.FREI_TEXT_7"},
    {fsArt::Text, "QZ_SE_Frei_Text_8", "{Label63|Beschreibung 8}", "FREIE_DEFINITION.FREI_TEXT_8"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_1", "{Label64|Wert 1}", "FREIE_DEFINITION.FREI_ZAHL_1"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_2", "{Label65|Wert 2}", "FREIE_DEFINITION.FREI_ZAHL_2"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_3", "{Label66|Wert 3}", "FREIE_DEFINITION.FREI_ZAHL_3"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_4", "{Label67|Wert 4}", "FREIE_DEFINITION.FREI_ZAHL_4"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_5", "{Label68|Wert 5}", "FREIE_DEFINITION.FREI_ZAHL_5"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_6", "{Label69|Wert 6}", "FREIE_DEFINITION.FREI_ZAHL_6"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_7", "{Label70|Wert 7}", "FREIE_DEFINITION.FREI_ZAHL_7"},
    {fsArt::Dezimal, "QZ_SE_Frei_Zahl_8", "{Label71|Wert 8}", "FREIE_DEFINITION.FREI_ZAHL_8"},
};

// Only the volume is a whole number. Sheet and serial number are text rows, so an entry with a
// letter, such as sheet 12a, can be searched; turning them into Ganzzahl would rule such values
// out.
const fsZeile kFsvGrundbuch[] = {
    {fsArt::Text, "SE_Grundbuch_Bezirk", "{Label10|Grundbuchbezirk:}", "GRUNDBUCH.GRUNDBUCHBEZIRK"},
    {fsArt::Ganzzahl, "SE_Grundbuch_Band", "{Label11|Band:}", "GRUNDBUCH.GRUNDBUCHBAND"},
    {fsArt::Text, "SE_Grundbuch_Blatt", "{Label12|Blatt}", "GRUNDBUCH.GRUNDBUCHBLATT"},
    {fsArt::Text, "SE_Grundbuch_lfdNr", "{Label13|lfd. Nr.}", "GRUNDBUCH.GRUNDBUCH_LFD_NR"},
    {fsArt::Text, "SE_Grundbuch_Rechte", "{lbl_Grundbuch_Rechte|Rechte und Belastungen (Abt. II):}",
     "GRUNDBUCH.RECHTE_BELASTUNGEN"},
};

// The cadastre fields and the values of the cadastre dialog; a radius
// search reads the coordinate ranges the window derived from centre and
// radius instead of the centre.
const fsZeile kFsvKataster[] = {
    {fsArt::Text, "SE_Kataster_Gemarkung", "{Label17|Gemarkung:}", "FLURSTUECKE.GEMARKUNG"},
    {fsArt::Text, "SE_Kataster_Flurstueck_1", "{Label19|Flurstück:}", "FLURSTUECKE.FLURSTUCK_1"},
    {fsArt::Text, "SE_Kataster_Flurstueck_2", "{Label19|Flurstück:}", "FLURSTUECKE.FLURSTUCK_2"},
    {fsArt::Ganzzahl, "SE_Kataster_Flur", "{Label18|Flur:}", "FLURSTUECKE.FLUR"},
    {fsArt::Dezimal, "SE_Kataster_Flaeche", "{Label23|Fläche:}[{Label24|m²}]", "FLURSTUECKE.FLAECHE"},
    {fsArt::Dezimal, "SE_Kataster_Teilflaeche", "{Label27|Teilfläche:}[{Label30|m²}]", "FLURSTUECKE.TEILFLAECHE"},
    {fsArt::Text, "FSSGemarkungsschluessel", "Gemarkungsschlüssel", "FLURSTUECKE.GEMARKUNGSSCHLUESSEL"},
    {fsArt::Text, "FSSKatasterkarte", "Bezeichnung der Katasterkarte", "FLURSTUECKE.KATASTERKARTE"},
    {fsArt::Text, "FSSLagebezeichnung", "Lagebezeichnung", "FLURSTUECKE.LAGE"},
    {fsArt::Dezimal, "FSSGK_R", "Rechtswert", "FLURSTUECKE.GK_R", nullptr, fsImmer, fsAlle, "FSSGK_R_Radius"},
    {fsArt::Dezimal, "FSSGK_H", "Hochwert", "FLURSTUECKE.GK_H", nullptr, fsImmer, fsAlle, "FSSGK_H_Radius"},
    {fsArt::Text, "FSSNutzung", "Nutzung", "FLURSTUECKE.NUTZUNG"},
    {fsArt::Text, "FSSBodenschaetzung", "Bodenschätzung", "FLURSTUECKE.BODENSCHAETZUNG"},
    {fsArt::Text, "FSSHinweis", "Hinweis", "FLURSTUECKE.HINWEISE"},
    {fsArt::JaNein, "Bruchteilseigentum", "Bruchteilseigentum", "FLURSTUECKE.BRUCHTEILSEIGENTUM"},
    {fsArt::JaNein, "Hauptflurstueck", "Hauptflurstueck", "FLURSTUECKE.HAUPTFLURSTUECK"},
};

// The use rows of a parcel (agricultural, forest and other areas).
const fsZeile kFsvNutzungen[] = {
    {fsArt::Text, "FSSNutzung_Teilflaeche", "Nutzung Teilfläche", "NUTZUNGEN.TEILFLAECHE"},
    {fsArt::Text, "FSSNutzung_Art", "Nutzung Nutzungsart", "NUTZUNGEN.NUTZUNGSART"},
    {fsArt::Dezimal, "FSSNutzung_Flaeche", "Nutzung Fläche (m²)", "NUTZUNGEN.FLAECHE"},
    {fsArt::Text, "FSSNutzung_Bodenschaetzung", "Nutzung Ergebnis der Bodenschätzung", "NUTZUNGEN.BODENSCHAETZUNG"},
    {fsArt::Ganzzahl, "FSSNutzung_AZ", "Nutzung AZ", "NUTZUNGEN.AZ"},
    {fsArt::Ganzzahl, "FSSNutzung_GZ", "Nutzung GZ", "NUTZUNGEN.GZ"},
    {fsArt::Dezimal, "FSSNutzung_EMZ", "Nutzung EMZ (m²)", "NUTZUNGEN.EMZ"},
};

// The rows come from four tables, and their captions repeat words such as Beschreibung, Nummer and
// Wert. The group name before the colon is what tells them apart: without it SE_Bes_Nummer,
// SE_Bes_Wert_Nummer, SE_Verhaelt_Nummer and SE_Teilb_Nummer would all read "Nummer".
// VERHAELTNISSE is the one table here without a value row.
const fsZeile kFsvBesonderheiten[] = {
    {fsArt::Text, "SE_Bes_Beschr", "sonstige Besonderheiten: Beschreibung", "BESONDERHEITEN.BEZ"},
    {fsArt::Ganzzahl, "SE_Bes_Nummer", "sonstige Besonderheiten: Nummer", "BESONDERHEITEN.NUMMER"},
    {fsArt::Dezimal, "SE_Bes_Wert", "sonstige Besonderheiten: Wert", "BESONDERHEITEN.WERT"},
    {fsArt::Text, "SE_Bes_Wert_Beschr", "Werteinfluss d. marktangep. Modernisierungskosten: Beschreibung",
     "BESONDERHEITEN_WERT.BEZ"},
    {fsArt::Ganzzahl, "SE_Bes_Wert_Nummer", "Werteinfluss d. marktangep. Modernisierungskosten: Nummer",
     "BESONDERHEITEN_WERT.NUMMER"},
    {fsArt::Dezimal, "SE_Bes_Wert_Wert", "Werteinfluss d. marktangep. Modernisierungskosten: Wert",
     "BESONDERHEITEN_WERT.WERT"},
    {fsArt::Text, "SE_Verhaelt_Beschr", "ungewöhnliche und persönliche Verhältnisse: Beschreibung",
     "VERHAELTNISSE.BEZ"},
    {fsArt::Ganzzahl, "SE_Verhaelt_Nummer", "ungewöhnliche und persönliche Verhältnisse: Nummer",
     "VERHAELTNISSE.NUMMER"},
    {fsArt::Text, "SE_Teilb_Beschr", "abweichende Teilbereiche: Beschreibung", "ABW_TEILBEREICHE.BEZ"},
    {fsArt::Ganzzahl, "SE_Teilb_Nummer", "abweichende Teilbereiche: Nummer", "ABW_TEILBEREICHE.NUMMER"},
    {fsArt::Dezimal, "SE_Teilb_Wert_qm", "abweichende Teilbereiche: Wert/m²", "ABW_TEILBEREICHE.WERT_QM"},
    {fsArt::Dezimal, "SE_Teilb_Flaeche", "abweichende Teilbereiche: Fläche", "ABW_TEILBEREICHE.FLAECHE"},
    {fsArt::Dezimal, "SE_Teilb_Wert", "abweichende Teilbereiche: Wert", "ABW_TEILBEREICHE.WERT"},
};

// The label names are only unique within a page. Label13 is "Stichtag:" here but "lfd. Nr." in the
// land-register table, and Label17 is "IRW:" here but "Gemarkung:" in the cadastre table. The rows
// therefore depend on being placed in a block with the page Vergleichswert; under Fenster the same
// names would mean other labels. The last two columns are also offered on the result pages, under
// SE_Erg_IRW_angKP and SE_Erg_IRW_angKPIRW.
const fsZeile kFsvVergleichswert[] = {
    {fsArt::Datum, "SE_IRW_Stichtag", "{Label13|Stichtag:}", "VERGLEICHSWERT.STICHTAG"},
    {fsArt::Text, "SE_IRW_Zone", "{Label12|IRW-Nr.:}", "VERGLEICHSWERT.ZONE"},
    {fsArt::Text, "SE_IRW_Art", "{Label1|Immobilienart:}", "VERGLEICHSWERT.BEZ"},
    {fsArt::Dezimal, "SE_IRW_Wert", "{Label17|IRW:}", "VERGLEICHSWERT.WERT"},
    {fsArt::Dezimal, "SE_IRW_Vergleich", "{Label5|Vergleichsgröße}", "VERGLEICHSWERT.VERGLEICHSGROESSE_WERT"},
    {fsArt::Dezimal, "SE_IRW_ANGKP", "{Label2|angepasster Kaufpreis}", "VERGLEICHSWERT.ANGEP_KP"},
    {fsArt::Dezimal, "SE_IRW_ANGKPIRW", "{Label4|angep. Kaufpreis / IRW}", "VERGLEICHSWERT.ANGEPKP_IRW"},
};

// Buyers and sellers share one table, and its ART column is searched by the first row. The rows
// after it all carry fsPartei, which marks them as details of a party; a further column of this
// table needs the flag as well. The company name adds fsUngetrimmt, joined with | so that both
// flags hold, and is the only row here to do so. The house number has a kind of its own instead of
// Text or Ganzzahl.
const fsZeile kFsvKaeufer[] = {
    {fsArt::Parteiart, "FSSKaeufer_ART", "Käuferart", "KAEUFER_VERKAUEFER.ART"},
    {fsArt::Text, "FSSKaeufer_Firma", "Firma", "KAEUFER_VERKAUEFER.FIRMA", nullptr, fsPartei | fsUngetrimmt},
    {fsArt::Text, "FSSKaeufer_Vorname", "Vorname", "KAEUFER_VERKAUEFER.VORNAME", nullptr, fsPartei},
    {fsArt::Text, "FSSKaeufer_Nachname", "Nachname", "KAEUFER_VERKAUEFER.NACHNAME", nullptr, fsPartei},
    {fsArt::Text, "FSSKaeufer_PLZ", "Postleitzahl", "KAEUFER_VERKAUEFER.POSTLEITZAHL", nullptr, fsPartei},
    {fsArt::Text, "FSSKaeufer_ORT", "Ort", "KAEUFER_VERKAUEFER.ORTSNAME", nullptr, fsPartei},
    {fsArt::Text, "FSSKaeufer_STRASSE", "Strasse", "KAEUFER_VERKAUEFER.STRASSE", nullptr, fsPartei},
    {fsArt::Hausnummer, "FSSKaeufer_HausNR", "Haus-Nr.", "KAEUFER_VERKAUEFER.HAUSNUMMER", nullptr, fsPartei},
};

// Open to all object types as a block; narrower conditions sit on single rows, such as the type
// set of Bonität and the fsNurGAA flag of SE_GAAKennung. Narrowing the block instead would take
// the general contract fields away from the other types.
const fsBlock kFsvBlockVertragsdaten {FS_Seite::Fenster, fsAlle, {kFsvVertragsdaten}};
// Belongs to the window page, because its captions point to labels of the window such as Label48
// and Label64.
const fsBlock kFsvBlockFreieDefinition {FS_Seite::Fenster, fsAlle, {kFsvFreieDefinition}};
// Shares the page Fenster with the cadastre block, which works because their label numbers do not
// collide: Label10 to Label13 here, Label17 to Label30 there.
const fsBlock kFsvBlockGrundbuch {FS_Seite::Fenster, fsAlle, {kFsvGrundbuch}};
// The coordinate rows spell out nullptr, fsImmer and fsAlle only to reach the last position, which
// names the field used for a radius search. Both rows need such a field: with only FSSGK_R_Radius
// in place, the easting would be limited by the radius and the northing still by the centre. The
// two parcel fields share the caption from Label19 but search separate columns.
const fsBlock kFsvBlockKataster {FS_Seite::Fenster, fsAlle, {kFsvKataster}};
// Separate from the cadastre block because a block has a single type set: the parcel fields apply
// to all types, the use rows only to types 4 and 19. Both are read by the same function.
const fsBlock kFsvBlockNutzungen {FS_Seite::Fenster, fsNur({4, 19}), {kFsvNutzungen}};
// Has a page of its own, so its field names are looked up there and not on the main window,
// although it applies to all object types like most of the window's blocks.
const fsBlock kFsvBlockBesonderheiten {FS_Seite::Besonderheiten, fsAlle, {kFsvBesonderheiten}};
// The types are one built-up type, 2, and the two condominium types, 5 and 6, by the grouping used
// for the result pages. Types 8 and 10 belong to the built-up result page but not to this block.
const fsBlock kFsvBlockVergleichswert {FS_Seite::Vergleichswert, fsNur({2, 5, 6}), {kFsvVergleichswert}};
// Uses the page Fenster although its fields carry the FSS prefix, as do several fields of the
// contract and cadastre tables on the same page.
const fsBlock kFsvBlockKaeufer {FS_Seite::Fenster, fsAlle, {kFsvKaeufer}};

// The order here is the order of the reader functions below, with the use rows directly after the
// cadastre. The readers name their blocks themselves and do not go through this list, so a new
// block has to be entered here and also passed to fsLesen in one of them. Doing only the first
// makes it visible to callers of fsBloecke_Vertrag without its fields being read.
const fsBlock *const kFsvBloecke[] = {&kFsvBlockVertragsdaten,  &kFsvBlockFreieDefinition, &kFsvBlockGrundbuch,
                                      &kFsvBlockKataster,       &kFsvBlockNutzungen,       &kFsvBlockBesonderheiten,
                                      &kFsvBlockVergleichswert, &kFsvBlockKaeufer};

} // namespace

// The only way to the tables from other files, as everything above lies in an unnamed namespace.
// The result is a view of constant data that lives as long as the program.
std::span<const fsBlock *const> fsBloecke_Vertrag()
{
    // The array converts to a span of its full length, now 8 blocks. The seven readers and the
    // eight blocks do not match one to one, because the cadastre reader handles two.
    return kFsvBloecke;
}

// Reads the largest table of this file, which also includes rows that are not plain column
// comparisons: the sub-market, the photo tick box and the look-back window, which has no field
// name at all. A caller that skips this reader loses those as well as the contract fields.
void Lese_Kriterien_Vertragsdaten(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                  FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockVertragsdaten);
}

// Reads the user-defined texts and numbers in one pass, the eight texts before the eight numbers,
// as the table lists them.
void Lese_Kriterien_FreieDefinition(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                    FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockFreieDefinition);
}

// Does not touch the parcels; land register and cadastre are separate calls, and criteria from
// both need both calls.
void Lese_Kriterien_Grundbuch(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                              FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockGrundbuch);
}

// The one reader with two blocks. Callers need no separate call for the uses of a parcel and do
// not have to know that these depend on the object type.
void Lese_Kriterien_Kataster(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                             FreieSelektion_Umgebung &Umgebung)
{
    // Comes first so that the parcel's own criteria are read before those of its uses, in line
    // with the order in kFsvBloecke.
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockKataster);
    // Called for each search without a check of the object type, since the block carries its own
    // set, types 4 and 19. A test here would duplicate that set and could drift away from it.
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockNutzungen);
}

// Covers all four tables of the dialog at once: special features, their effect on value, unusual
// circumstances and deviating sub-areas.
void Lese_Kriterien_Besonderheiten(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockBesonderheiten);
}

// Can be called whatever the object type, because the restriction to types 2, 5 and 6 travels with
// the block.
void Lese_Kriterien_Vergleichswert(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockVergleichswert);
}

// Reads the party table only. The buyer and seller types stored on the contract itself, such as
// VERTRAGSDATEN.KAEUFER_TYP, come from Lese_Kriterien_Vertragsdaten.
void Lese_Kriterien_Kaeufer(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                            FreieSelektion_Umgebung &Umgebung)
{
    fsLesen(Listen, Quelle, Umgebung, kFsvBlockKaeufer);
}

} // namespace qz::search
