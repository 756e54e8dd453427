/*
 * Holds the values of declared database columns against the range of their kind and refuses what
 * falls outside with a Fehler that names the field. The constant table kFelder is turned once into
 * the Feld list and into an index by "TABLE.COLUMN"; both live as long as the process. Grund looks
 * a column up there and answers with a reason, where an empty string means that the value fits.
 * Pruefe and Pruefe_Text wrap such reasons into exceptions, and Einschalten hands both to the
 * datasets. Pruefe_Spaltentext serves statements that bypass a dataset and remembers the column
 * lengths.
 */
#include "core/wertebereiche.h"

#include "core/eingabegrenzen.h"
#include "core/vertragsregeln.h"
#include "core/zeichensatzpruefung.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace qz::Wertebereiche {

namespace {

using A = Art;

// One row of the table below, kept as plain character pointers so that the table is constant data
// and no QString is built at program start. alle() converts each row into a Feld at first use.
struct Zeile {
    const char *tabelle;
    const char *spalte;
    Art art;
    // Read as UTF-8, unlike the two names, since captions hold the euro sign, which Latin-1 lacks.
    const char *beschriftung;
};

// The captured fields of a contract and the standard land value list:
// table, column, kind, caption.
// clang-format off
const Zeile kFelder[] = {
    // the contract
    {"VERTRAGSDATEN", "REG_NR_STR", A::Text, "Reg.-Nr."},
    {"VERTRAGSDATEN", "REG_JAHR", A::Registerjahr, "Jahr"},
    {"VERTRAGSDATEN", "VERTRAGSDATUM", A::Datum, "Vertragsdatum"},
    {"VERTRAGSDATEN", "EINGANGSDATUM", A::Datum, "Eingangsdatum"},
    {"VERTRAGSDATEN", "NOTAR_AMTSGERICHT", A::Text, "Notar/Amtsgericht"},
    {"VERTRAGSDATEN", "URKUNDENNR", A::Text, "Urkundennr. / Az."},
    {"VERTRAGSDATEN", "KAUFPREIS", A::Kaufpreis, "Kaufpreis"},
    {"VERTRAGSDATEN", "VERKAEUFER_TYP_ERG", A::Text, "Verkäufer (Ergänzung)"},
    {"VERTRAGSDATEN", "KAEUFER_TYP_ERG", A::Text, "Käufer (Ergänzung)"},
    {"VERTRAGSDATEN", "AUFTEILUNGSPLAN_NR", A::Text, "Aufteilungsplan-Nr."},
    {"VERTRAGSDATEN", "ANZ_EINHEITEN_WOHNEN_ANLAGE", A::Anzahl, "Anzahl Wohneinheiten der Anlage"},
    {"VERTRAGSDATEN", "ANZ_EINHEITEN_GEWERBE_ANLAGE", A::Anzahl, "Anzahl Gewerbeeinheiten der Anlage"},
    {"VERTRAGSDATEN", "GR_POSTLEITZAHL", A::Text, "Postleitzahl"},
    {"VERTRAGSDATEN", "GR_ORTSNAME", A::Text, "Ort"},
    {"VERTRAGSDATEN", "GR_STRASSE", A::Text, "Straße"},
    {"VERTRAGSDATEN", "GR_HAUSNUMMER", A::Text, "Hausnummer"},
    {"VERTRAGSDATEN", "GR_GESAMTFLAECHE", A::Flaeche, "Grundstücksfläche"},
    {"VERTRAGSDATEN", "GR_GESAMTTEILFLAECHE", A::Flaeche, "Teilfläche gesamt"},
    {"VERTRAGSDATEN", "FRAGEBOGEN_AN", A::Text, "Fragebogen an"},
    {"VERTRAGSDATEN", "TEXT_SONST1", A::Text, "sonstige Bearbeitung 1"},
    {"VERTRAGSDATEN", "TEXT_SONST2", A::Text, "sonstige Bearbeitung 2"},
    {"VERTRAGSDATEN", "TEXT_SONST3", A::Text, "sonstige Bearbeitung 3"},
    // land register and parcels
    {"GRUNDBUCH", "GRUNDBUCHBEZIRK", A::Text, "Grundbuchbezirk"},
    {"GRUNDBUCH", "GRUNDBUCHBAND", A::Text, "Band"},
    {"GRUNDBUCH", "GRUNDBUCHBLATT", A::Text, "Blatt"},
    {"GRUNDBUCH", "GRUNDBUCH_LFD_NR", A::Text, "lfd. Nr."},
    {"GRUNDBUCH", "RECHTE_BELASTUNGEN", A::Text, "Rechte und Belastungen"},
    {"FLURSTUECKE", "GEMARKUNG", A::Text, "Gemarkung"},
    {"FLURSTUECKE", "GEMARKUNGSSCHLUESSEL", A::Text, "Gemarkungsschlüssel"},
    {"FLURSTUECKE", "FLUR", A::Text, "Flur"},
    {"FLURSTUECKE", "FLURSTUCK_1", A::Text, "Flurstück"},
    {"FLURSTUECKE", "FLURSTUCK_2", A::Text, "Flurstück (Nenner)"},
    {"FLURSTUECKE", "FLAECHE", A::Flaeche, "Fläche [m²]"},
    {"FLURSTUECKE", "TEILFLAECHE", A::Flaeche, "Teilfläche [m²]"},
    {"FLURSTUECKE", "LAGE", A::Text, "Lagebezeichnung"},
    {"FLURSTUECKE", "KATASTERKARTE", A::Text, "Bezeichnung der Katasterkarte"},
    {"FLURSTUECKE", "NUTZUNG", A::Text, "Nutzung"},
    {"FLURSTUECKE", "BODENSCHAETZUNG", A::Text, "Bodenschätzung"},
    {"FLURSTUECKE", "HINWEISE", A::Text, "Hinweise"},
    {"NUTZUNGEN", "FLAECHE", A::Flaeche, "Fläche"},
    {"NUTZUNGEN", "NUTZUNGSART", A::Text, "Nutzungsart"},
    {"ABW_TEILBEREICHE", "FLAECHE", A::Flaeche, "Fläche"},
    {"ABW_TEILBEREICHE", "WERT_QM", A::Betrag, "Wert [€/m²]"},
    {"ABW_TEILBEREICHE", "WERT", A::Betrag, "Wert [€]"},
    {"ABW_TEILBEREICHE", "BEZ", A::Text, "Bezeichnung"},
    // the land row: standard land values, the plot, developing land
    {"UNBEBAURLAND", "BRW_ZONE", A::Text, "BRW-Nr."},
    {"UNBEBAURLAND", "BRW_WERT", A::Betrag, "BRW-Wert (€/m²)"},
    {"UNBEBAURLAND", "BRW_FLAECHE", A::Flaeche, "BRW-Fläche (m²)"},
    {"UNBEBAURLAND", "BRW_TIEFE", A::Mass, "BRW-Tiefe (m)"},
    {"UNBEBAURLAND", "BRW_BREITE", A::Mass, "BRW-Breite (m)"},
    {"UNBEBAURLAND", "BRW_VOLLGESCHOSSE", A::Anzahl, "BRW-Vollgeschosse"},
    {"UNBEBAURLAND", "BRW_NICHTENTHBEITR", A::Betrag, "nicht enthaltene Beiträge (€/m²)"},
    {"UNBEBAURLAND", "BR_WERT", A::Betrag, "Bodenrichtwert Bauerwartungsland (€/m²)"},
    {"UNBEBAURLAND", "BR_FLAECHE", A::Flaeche, "Bodenrichtwert-Fläche (m²)"},
    {"UNBEBAURLAND", "BR_TIEFE", A::Mass, "Bodenrichtwert-Tiefe (m)"},
    {"UNBEBAURLAND", "BR_BREITE", A::Mass, "Bodenrichtwert-Breite (m)"},
    {"UNBEBAURLAND", "BR_NICHTENTHBEITR", A::Betrag, "nicht enthaltene Beiträge (€/m²)"},
    {"UNBEBAURLAND", "BAUW_VOLLGESCHOSSE", A::Anzahl, "Vollgeschosse"},
    {"UNBEBAURLAND", "ANZAHL_BAUPLAETZE", A::Anzahl, "Anzahl der Bauplätze"},
    {"UNBEBAURLAND", "GRDST_BREITE", A::Mass, "Grundstücksbreite (m)"},
    {"UNBEBAURLAND", "GRDST_TIEFE", A::Mass, "Grundstückstiefe (m)"},
    {"UNBEBAURLAND", "LAGE_ENTFERNUNG", A::Mass, "Entfernung"},
    {"UNBEBAURLAND", "LAGE_ENTF_ERWERBER", A::Mass, "Entfernung zum Erwerber"},
    {"UNBEBAURLAND", "PLRECHT_BODENORD_PROZ", A::Prozent, "Wertabschöpfung in der Umlegung (%)"},
    {"UNBEBAURLAND", "WBAUL_WARTEZEIT", A::Dauer, "Wartezeit insgesamt (Jahre)"},
    {"UNBEBAURLAND", "RISIKEN_ERSCHLIESS", A::Prozent, "Risiko der Erschließung (%)"},
    {"UNBEBAURLAND", "RISIKEN_RECHTSKRAFT", A::Prozent, "Risiko der Rechtskraft (%)"},
    {"UNBEBAURLAND", "RISIKEN_FNP", A::Prozent, "Risiko des Flächennutzungsplans (%)"},
    {"UNBEBAURLAND", "RISIKEN_FREI_PROZ", A::Prozent, "Risiko (freie Beschreibung) (%)"},
    {"UNBEBAURLAND", "FLAECHE_ABW_TEILB", A::Flaeche, "Fläche abweichender Teilbereiche (m²)"},
    {"UNBEBAURLAND", "BODENWERT", A::Betrag, "Bodenwert"},
    {"UNBEBAURLAND", "LAGE_RELATIV_TXT", A::Text, "Lage relativ in der BRW-Zone"},
    {"UNBEBAURLAND", "LAGE_HIMMEL_TXT", A::Text, "Lage zur Himmelsrichtung"},
    {"UNBEBAURLAND", "LAGE_ERSCHLIESS_TXT", A::Text, "Lage im Erschließungssystem"},
    {"UNBEBAURLAND", "LAGE_SONSTIGE_TXT", A::Text, "Lage sonstige"},
    {"UNBEBAURLAND", "GRDST_ZUSCHNITT_TXT", A::Text, "Zuschnitt"},
    {"UNBEBAURLAND", "UEBERW_NUTZUNGSART", A::Text, "überw. Nutzungs(art)"},
    // hereditary building right
    {"ERBBAU", "JAHR_VON", A::Jahr, "Jahr (Begründung)"},
    {"ERBBAU", "JAHR_BIS", A::Ablaufjahr, "Jahr (Beendigung)"},
    {"ERBBAU", "ERBBAUZINS_URSPRUNG", A::Betrag, "ursprünglicher Erbbauzins (€/Jahr)"},
    {"ERBBAU", "ERBBAUZINS_GEZAHLT", A::Betrag, "am Kaufdatum gezahlter Erbbauzins (€/Jahr)"},
    {"ERBBAU", "ERBBAUZINS_GEZAHLT_QM", A::Betrag, "gezahlter Erbbauzins (€/m² pro Jahr)"},
    {"ERBBAU", "ERBBAUZINS_PROZ", A::Prozent, "Erbbauzins (%)"},
    {"ERBBAU", "ANPMASS_PROZENT", A::Prozent, "bei Mindestanstieg von (%)"},
    {"ERBBAU", "ANPMASS_JAHRE", A::Dauer, "Anpassungsintervall (Jahre)"},
    {"ERBBAU", "GEBAEUDEENTSCHAEDIGUNG", A::Prozent, "Gebäudeentschädigung bei Ablauf (%)"},
    {"ERBBAU", "BODENWERT", A::Betrag, "Bodenwert am Kaufdatum"},
    {"ERBBAU", "ERBBAUZINS", A::Prozent, "üblicher Erbbauzinssatz (%)"},
    {"ERBBAU", "ERBBAUBERECHTIGTER", A::Text, "Erbbauberechtigter"},
    {"ERBBAU", "ERBBAURECHTSGEBER", A::Text, "Erbbaurechtsgeber"},
    {"ERBBAU", "NUTZUNGSZWECK", A::Text, "Nutzungszweck"},
    {"ERBBAU", "ANPASSUNGSMASSTAB", A::Text, "Anpassungsmaßstab"},
    // buildings
    {"GEBAEUDE", "BEZEICHNUNG", A::Text, "Bezeichnung"},
    {"GEBAEUDE", "BAUJAHR", A::Jahr, "Baujahr"},
    {"GEBAEUDE", "MODERNISIERUNGSJAHR", A::Jahr, "Modernisierungsjahr"},
    {"GEBAEUDE", "GND", A::Dauer, "Gesamtnutzungsdauer"},
    {"GEBAEUDE", "ANZ_EINHEITEN", A::Anzahl, "Anzahl Einheiten"},
    {"GEBAEUDE", "ANZ_EINHEITEN_WOHNEN", A::Anzahl, "Anzahl Wohneinheiten"},
    {"GEBAEUDE", "ANZ_EINHEITEN_GEWERBE", A::Anzahl, "Anzahl Gewerbeeinheiten"},
    {"GEBAEUDE", "ANZ_GARAGEN", A::Anzahl, "Anzahl Garagen"},
    {"GEBAEUDE", "ANZ_GESCHOSSE", A::Anzahl, "Anzahl Geschosse"},
    {"GEBAEUDE", "BRI_ANZAHL_VG", A::Anzahl, "Anzahl der Vollgeschosse"},
    {"GEBAEUDE", "BRI", A::Mass, "Bruttorauminhalt (m³)"},
    {"GEBAEUDE", "KUBUS", A::Mass, "Rauminhalt (m³)"},
    {"GEBAEUDE", "BGF", A::Flaeche, "Bruttogrundfläche (m²)"},
    {"GEBAEUDE", "WF_NF", A::Flaeche, "Wohn-/Nutzfläche (m²)"},
    {"GEBAEUDE", "FLAECHE", A::Flaeche, "Fläche (m²)"},
    {"GEBAEUDE", "GEB_MITTLERE_WNF", A::Flaeche, "mittlere Wohn-/Nutzfläche (m²)"},
    {"GEBAEUDE", "BRI_BREITE", A::Mass, "Breite (m)"},
    {"GEBAEUDE", "BRI_LAENGE", A::Mass, "Länge (m)"},
    {"GEBAEUDE", "BRI_HOEHE_KG", A::Mass, "Höhe Kellergeschoss (m)"},
    {"GEBAEUDE", "BRI_HOEHE_VG", A::Mass, "Höhe Vollgeschoss (m)"},
    {"GEBAEUDE", "BRI_HOEHE_DG", A::Mass, "Höhe Dachgeschoss (m)"},
    {"GEBAEUDE", "BRI_HOEHE_KNIESTOCK", A::Mass, "Höhe Kniestock (m)"},
    {"GEBAEUDE", "ENERGIEBEDARF_KW", A::Mass, "Energiebedarf"},
    {"GEBAEUDE", "BNK_PROZ", A::Prozent, "Baunebenkosten (%)"},
    {"GEBAEUDE", "BBW_PROZ", A::Prozent, "besondere Bauteile (%)"},
    {"GEBAEUDE", "BEW_PROZ", A::Prozent, "besondere Einrichtungen (%)"},
    {"GEBAEUDE", "MIETE_ORT_MONAT", A::Miete, "marktüb. NKM/Monat"},
    {"GEBAEUDE", "MIETE_TAT_MONAT", A::Miete, "tats. NKM/Monat"},
    {"GEBAEUDE", "MIETE_ORT_JAHR", A::Miete, "Rohertrag pro Jahr"},
    {"GEBAEUDE", "MIETE_TAT_JAHR", A::Miete, "tatsächlicher Jahresrohertrag"},
    {"GEBAEUDE", "DKS_VERGLEICHSMIETE", A::Miete, "Vergleichsmiete (€/m²)"},
    {"GEBAEUDE", "GEW_ANTEIL_RE", A::Prozent, "gew. Ant. RE (%)"},
    {"GEBAEUDE", "BWK_PROZ", A::Prozent, "BWK insg. (%)"},
    {"GEBAEUDE", "BWK_WERT", A::Betrag, "BWK insg. pro Jahr"},
    {"GEBAEUDE", "FLAECHE_MEH_P", A::Flaeche, "Wohnfläche"},
    {"GEBAEUDE", "FLAECHE_MEH_G", A::Flaeche, "Nutzfläche"},
    {"GEBAEUDE", "FLAECHE_MIETEINHEITEN", A::Flaeche, "Wohn-/Nutzfläche"},
    {"MIETEINHEITEN", "NUTZUNG", A::Text, "Nutzung"},
    {"MIETEINHEITEN", "ETAGE", A::Text, "Geschoss"},
    {"MIETEINHEITEN", "LAGE", A::Text, "Lage"},
    {"MIETEINHEITEN", "AUSSTATTUNG", A::Text, "Ausstattung"},
    {"MIETEINHEITEN", "FLAECHE", A::Flaeche, "Fläche [m²]"},
    {"MIETEINHEITEN", "MIETE_ORT_QM", A::Miete, "marktüb.NKM/m² [€]"},
    {"MIETEINHEITEN", "MIETE_ORT_GES", A::Miete, "marktüb.NKM/Monat [€]"},
    {"MIETEINHEITEN", "MIETE_TAT_QM", A::Miete, "tats.NKM/m² [€]"},
    {"MIETEINHEITEN", "MIETE_TAT_GES", A::Miete, "tats.NKM/Monat [€]"},
    {"MIETEINHEITEN", "BWK_PROZ", A::Prozent, "BWK (%)"},
    {"MIETEINHEITEN", "BWK_WERT", A::Betrag, "BWK insgesamt"},
    {"AUSSENANLAGEN", "WERT", A::Betrag, "Wert der Außenanlage"},
    {"BAUTEILEINRICHTUNG", "WERT", A::Betrag, "Wert des Bauteils"},
    // the cost and income summary
    {"SACHWERT", "AAN_WERT", A::Betrag, "Sachwert der Außenanlagen"},
    {"SACHWERT", "AAN_PROZ", A::Prozent, "Außenanlagen (%)"},
    {"SACHWERT", "PAUSCH_NGEB", A::Betrag, "pauschaler Wert von Nebengebäuden"},
    {"SACHWERT", "MIETE_ORT_MONAT", A::Miete, "marktüb. NKM/Monat"},
    {"SACHWERT", "MIETE_TAT_MONAT", A::Miete, "tats. NKM/Monat"},
    {"SACHWERT", "MIETE_ORT_JAHR", A::Miete, "Rohertrag"},
    {"SACHWERT", "MIETE_TAT_JAHR", A::Miete, "tatsächlicher Jahresrohertrag"},
    {"SACHWERT", "FLAECHE_MIETEINHEITEN", A::Flaeche, "Wohn-/Nutzfläche"},
    {"SACHWERT", "FLAECHE_MEH_P", A::Flaeche, "Wohnfläche"},
    {"SACHWERT", "FLAECHE_MEH_G", A::Flaeche, "Nutzfläche"},
    {"SACHWERT", "BWK_WERT", A::Betrag, "BWK insgesamt"},
    // condominium
    {"TEILEIGENTUM", "ME_ANTEIL", A::Anteil, "Miteigentumsanteil"},
    {"TEILEIGENTUM", "ME_VON", A::Anteil, "Miteigentumsanteil von"},
    {"TEILEIGENTUM", "VK_ANTEIL", A::Anteil, "Anteil verkauft"},
    {"TEILEIGENTUM", "VK_VON", A::Anteil, "Anteil verkauft von"},
    {"TEILEIGENTUM", "VE_ANTEIL", A::Anteil, "Anteil Verwaltungseinheit"},
    {"TEILEIGENTUM", "VE_VON", A::Anteil, "Anteil Verwaltungseinheit von"},
    {"TEILEIGENTUM", "RE_ANTEIL", A::Anteil, "Anteil Rechtseinheit"},
    {"TEILEIGENTUM", "RE_VON", A::Anteil, "Anteil Rechtseinheit von"},
    {"TEILEIGENTUM", "GA_ANTEIL", A::Anteil, "Anteil Garage"},
    {"TEILEIGENTUM", "GA_VON", A::Anteil, "Anteil Garage von"},
    {"TEILEIGENTUM", "RAUMANZAHL", A::Anzahl, "Raumanzahl"},
    {"TEILEIGENTUM", "ANZAHL_WTE", A::Anzahl, "Anz. SE im Gebäude"},
    {"TEILEIGENTUM", "ANZAHL_GESCHOSSE", A::Anzahl, "Anz. Geschosse"},
    {"TEILEIGENTUM", "ANZAHL_ANLAGE", A::Anzahl, "Anz. SE in Anlage"},
    {"TEILEIGENTUM", "MODERNISIERUNGSJAHR", A::Jahr, "Modernisierungsjahr"},
    {"TEILEIGENTUM", "BODENWERTANTEIL", A::Prozent, "Bodenwertanteil"},
    {"TEILEIGENTUM", "BESBAUT_WERT", A::Betrag, "besondere Bauteile"},
    {"TEILEIGENTUM", "BESBAUT_PROZ", A::Prozent, "besondere Bauteile (%)"},
    {"TEILEIGENTUM", "BESEINR_WERT", A::Betrag, "besondere Einrichtungen"},
    {"TEILEIGENTUM", "BESEINR_PROZ", A::Prozent, "besondere Einrichtungen (%)"},
    {"TEILEIGENTUM", "INVENTAR_WERT", A::Betrag, "Inventar"},
    {"TEILEIGENTUM", "INVENTAR_PROZ", A::Prozent, "Inventar (%)"},
    {"TEILEIGENTUM", "SONDERNUTZUNG_WERT", A::Betrag, "Sondernutzungsrechte"},
    {"TEILEIGENTUM", "STELLPLAETZE_WERT", A::Betrag, "Stellplätze"},
    {"TEILEIGENTUM", "STANDARD", A::Text, "Ausstattungsstandard"},
    {"TEILEIGENTUM", "WOHNLAGE", A::Text, "Wohnlage"},
    {"STELLPLAETZE", "WERT", A::Betrag, "Wert des Stellplatzes"},
    // attached pictures and documents
    {"ZUS_OBJEKTE", "BEZ", A::Text, "Beschreibung"},
    {"ZUS_OBJEKTE", "TYP", A::Text, "Typ"},
    {"ZUS_OBJEKTE", "PFAD", A::Text, "Pfad"},
    {"SONDERNUTZUNG", "WERT", A::Betrag, "Wert des Sondernutzungsrechts"},
    // the standard land value list
    {"N_BODENRICHTWERTE", "ZONE", A::Text, "BRW-Nr."},
    {"N_BODENRICHTWERTE", "WERT", A::Betrag, "Wert [€/m²]"},
    {"N_BODENRICHTWERTE", "BAUW_VOLLGESCHOSSE", A::Anzahl, "Vollgeschosse"},
    {"N_BODENRICHTWERTE", "MASS_FAKT", A::Mass, "Wert des Maßes"},
    {"N_BODENRICHTWERTE", "MASS_FAKT_2", A::Mass, "Wert des 2. Maßes"},
    {"N_BODENRICHTWERTE", "FLAECHE", A::Flaeche, "Fläche [m²]"},
    {"N_BODENRICHTWERTE", "TIEFE", A::Mass, "Tiefe [m]"},
    {"N_BODENRICHTWERTE", "BREITE", A::Mass, "Breite [m]"},
    {"N_BODENRICHTWERTE", "WERTZAHL", A::Mass, "Wertzahl"},
    {"N_BODENRICHTWERTE", "BEITRAEGE", A::Betrag, "nicht enthaltene Beiträge [€/m²]"},
    {"N_BODENRICHTWERTE", "SONSTIGE", A::Text, "Sonstige"},
    {"N_BODENRICHTWERTE", "GEMARKUNGSSCHLUESSEL", A::Text, "Gemarkungsschlüssel"},
    {"N_BODENRICHTWERTE", "HAENGIGKEIT", A::Text, "Hängigkeit"},
    {"N_BODENRICHTWERTE", "GUETEKLASSE", A::Text, "Güteklasse"},
    {"N_BODENRICHTWERTE", "AUFWUCHS", A::Text, "Aufwuchs"},
    {"N_BODENRICHTWERTE", "ERSCHLVERHAELTNISSE", A::Text, "Erschließungsverhältnisse"},
    {"N_BODENRICHTWERTE", "VERFAHRENSGRUND", A::Text, "Verfahrensgrund/-zustand"},
    {"N_BODENRICHTWERTE", "LAGEQUALITAET", A::Text, "Lagequalität"},
    {"N_BODENRICHTWERTE", "BODENPREISINDEX_GEBIET", A::Text, "Bodenpreisindex-Gebiet"},
    {"N_BODENRICHTWERTE", "GEBIETSGLIEDERUNG", A::Text, "Gebietsgliederung"},
    {"N_BODENRICHTWERTE", "GEMEINDE", A::Text, "Gemeinde"},
    {"N_BODENRICHTWERTE", "ZONENBEZEICHNUNG", A::Text, "Zonenbezeichnung"},
};
// clang-format on

const std::vector<Feld> &alle()
{
    // Built by the first call and not changed afterwards. That lets Feld_Von and nachOrt() hand
    // out pointers into the vector: a later push_back could move the elements and leave those
    // pointers dangling.
    static const std::vector<Feld> felder = [] {
        std::vector<Feld> f;
        f.reserve(std::size(kFelder));
        for (const Zeile &z : kFelder)
            f.push_back({QString::fromLatin1(z.tabelle), QString::fromLatin1(z.spalte), z.art,
                         QString::fromUtf8(z.beschriftung)});
        return f;
    }();
    return felder;
}

// The index from Ort(), such as "GEBAEUDE.BAUJAHR", to the declared field. Were a column declared
// twice, the later row would replace the earlier one here while Felder() still listed both, so a
// column belongs in the table once.
const QHash<QString, const Feld *> &nachOrt()
{
    // The initialiser calls alle(), so the vector is complete before the index points into it and,
    // static objects being destroyed in reverse order, outlives the index at program end.
    static const QHash<QString, const Feld *> h = [] {
        QHash<QString, const Feld *> n;
        for (const Feld &f : alle())
            n.insert(f.Ort(), &f);
        return n;
    }();
    return h;
}

QString wbZahl(double z)
{
    return text::formatFixed(z, 0, true);
}

// The reason a number outside its kind's range is refused.
QString wbBereichsgrund(Art art)
{
    // No default branch, so that a compiler can warn when a kind added to Art is missing here. A
    // kind with a range needs its sentence: Grund passes this result on, and an empty one would
    // count as acceptance of the value it was meant to refuse.
    switch (art) {
    case A::Betrag: return QStringLiteral("ein Betrag ist nie negativ");
    case A::Flaeche: return QStringLiteral("eine Fläche ist nie negativ");
    case A::Mass: return QStringLiteral("ein Maß ist nie negativ");
    case A::Miete: return QStringLiteral("eine Miete ist nie negativ");
    case A::Anzahl: return QStringLiteral("eine Anzahl ist nie negativ");
    case A::Anteil: return QStringLiteral("ein Anteil ist nie negativ");
    case A::Dauer: return QStringLiteral("eine Dauer in Jahren ist nie negativ");
    case A::Prozent:
        return QStringLiteral("ein Anteil in Prozent liegt zwischen %1 und %2")
            .arg(wbZahl(Kleinster_Wert(art)), wbZahl(Groesster_Wert(art)));
    // One sentence serves the three year kinds, the bounds making the difference: 1000 and 2200
    // for Jahr, 1900 and 2200 for Registerjahr, 1000 and 2999 for Ablaufjahr. The limits are whole
    // numbers, so the cast to int loses nothing.
    case A::Jahr:
    case A::Registerjahr:
    case A::Ablaufjahr:
        return QStringLiteral("ein Jahr liegt zwischen %1 und %2")
            .arg(QString::number(int(Kleinster_Wert(art))), QString::number(int(Groesster_Wert(art))));
    // These kinds do not get here from Grund: texts and dates are answered in its switch, and
    // prices by the contract rules, before a range is compared.
    case A::Datum:
    case A::Kaufpreis:
    case A::Text: break;
    }
    return QString();
}

} // namespace

// The single source of the date limit. Its year is also the lower bound of Registerjahr in
// Kleinster_Wert, so another date here moves both the date check and the register year.
QDate Fruehestes_Datum()
{
    return QDate(1900, 1, 1);
}

QString Meldung(const QString &feldname, const QString &grund)
{
    return Eingabegrenzen::Meldung(feldname, grund);
}

// The base class receives the finished message, and the bare reason is kept beside it, because
// Meldung_Fuer could not win it back from a text that already contains a field name.
Fehler::Fehler(const QString &feldname, const QString &grund)
    : Feldfehler(Meldung(feldname, grund))
    , m_grund(grund)
{ }

QString Fehler::Meldung_Fuer(const QString &Feldname) const
{
    return Meldung(Feldname, m_grund);
}

const std::vector<Feld> &Felder()
{
    return alle();
}

// The key is compared with its case, and the declared names are upper case: "GEBAEUDE.BAUJAHR" is
// found, "gebaeude.baujahr" gives null and so counts as a column without a rule. The pointer leads
// into the static list, so callers must not free it.
const Feld *Feld_Von(const QString &Spalte)
{
    return nachOrt().value(Spalte, nullptr);
}

QString Beschriftung(const QString &Spalte)
{
    const Feld *f = Feld_Von(Spalte);
    return f ? f->Beschriftung : QString();
}

// The lowest value still allowed. Negative infinity for dates and texts means that no number is
// too small. Kaufpreis falls under the default of 0, but Grund answers prices before it compares
// bounds, so this value takes no part in the price check.
double Kleinster_Wert(Art art)
{
    switch (art) {
    case A::Jahr:
    case A::Ablaufjahr: return 1000;
    case A::Registerjahr: return Fruehestes_Datum().year();
    case A::Datum:
    case A::Text: return -std::numeric_limits<double>::infinity();
    default: return 0;
    }
}

// The highest value still allowed. The kinds under default have no upper limit: no number is
// greater than infinity, so that comparison in Grund is false for them and only the lower bound
// acts.
double Groesster_Wert(Art art)
{
    switch (art) {
    case A::Prozent: return 100;
    case A::Jahr:
    case A::Registerjahr: return 2200;
    case A::Ablaufjahr: return 2999;
    default: return std::numeric_limits<double>::infinity();
    }
}

// Text and date kinds are settled in the switch; the others must be finite numbers, then a price
// goes to the contract rules and the rest to their bounds.
QString Grund(const QString &Spalte, const QVariant &Wert)
{
    const Feld *f = Feld_Von(Spalte);
    if (!f || Wert.isNull() || !Wert.isValid())
        return QString();
    switch (f->Wertart) {
    // The length is passed as 0, no bound, because a Feld does not know its column's size;
    // Pruefe_Text and Pruefe_Spaltentext bring the length along. A value of another type than
    // QString is not examined as text.
    case A::Text: return Wert.typeId() == QMetaType::QString ? Textgrund(Wert.toString(), 0) : QString();
    case A::Datum: {
        // A QDate is taken as it is; anything else goes through QDateTime, whose time of day is
        // dropped, so that a moment on 01.01.1900 counts as that day and passes.
        const QDate d = Wert.typeId() == QMetaType::QDate ? Wert.toDate() : Wert.toDateTime().date();
        // The validity test comes first because an invalid QDate sorts before the valid ones and
        // would be reported as too early. 31.12.1899 is refused, 01.01.1900 is accepted.
        if (d.isValid() && d < Fruehestes_Datum())
            return QStringLiteral("das Datum %1 liegt vor dem %2, dem frühesten Datum eines Vertrags")
                .arg(text::dateToStr(d), text::dateToStr(Fruehestes_Datum()));
        return QString();
    }
    default: break;
    }
    bool ok = false;
    const double zahl = Wert.toDouble(&ok);
    if (!ok)
        return QString();
    // Has to stand before the bounds: less-than and greater-than are both false for NaN, so it
    // would pass them, and positive infinity would pass wherever the upper bound is infinite
    // itself.
    if (!std::isfinite(zahl))
        return QStringLiteral("der Wert ist keine endliche Zahl");
    if (f->Wertart == A::Kaufpreis) {
        // the price rule's own message, as a reason after the field's name
        QString grund = vertragsregeln::Kaufpreisfehler(zahl);
        // The reason is placed inside a longer message, so the full stop goes and the first letter
        // becomes small: a rule's answer "Abc def." turns into "abc def".
        if (grund.endsWith(QLatin1Char('.')))
            grund.chop(1);
        return grund.isEmpty() ? QString() : grund.left(1).toLower() + grund.mid(1);
    }
    // (a year of 0 stands for none, as older data and the field logic keep it)
    const bool keinJahr = zahl == 0 && (f->Wertart == A::Jahr || f->Wertart == A::Ablaufjahr);
    // Both bounds belong to the range. A Jahr of 999 or 2201 is refused, while 1000, 2200 and the
    // exempt 0 pass; a Registerjahr of 0 is refused, since only Jahr and Ablaufjahr know the
    // exemption. A Prozent of 100 passes, 100.5 does not.
    if (!keinJahr && (zahl < Kleinster_Wert(f->Wertart) || zahl > Groesster_Wert(f->Wertart)))
        return wbBereichsgrund(f->Wertart);
    return QString();
}

QString Textgrund(const QString &text, int laenge)
{
    return Eingabegrenzen::Textgrund(text, laenge);
}

// A field named BAUJAHR with that same label and the origin GEBAEUDE.BAUJAHR is reported as
// "Baujahr"; a label that differs from the field's name stays. Without an origin there is no
// column to look up, and an undeclared column falls back on the label.
QString Feldname(const data::Field &feld)
{
    const QString label = feld.displayLabel();
    if (label != feld.fieldName() || feld.origin().isEmpty())
        return label;
    const QString beschriftung = Beschriftung(feld.origin());
    return beschriftung.isEmpty() ? label : beschriftung;
}

// A field without an origin belongs to no column and has no rule here; a text field is left to
// Pruefe_Text, which also knows its length. The value is not altered: the function either returns
// or throws.
void Pruefe(const data::Field &feld, const QVariant &wert)
{
    if (feld.origin().isEmpty() || feld.isText())
        return;
    const QString grund = Grund(feld.origin(), wert);
    if (!grund.isEmpty())
        throw Fehler(Feldname(feld), grund);
}

// Unlike Pruefe it does not ask whether the column is declared: characters and length of each text
// handed in are checked, and the declaration only supplies the caption for the message through
// Feldname.
void Pruefe_Text(const data::Field &feld, const QString &text)
{
    // Stands first because Textgrund refuses characters outside WIN1252 as well; in this order
    // such a character is reported by the code page check in its own words.
    Zeichensatzpruefung::Pruefe(feld, text);
    // a text blob (Memo) has no size: only its characters
    const QString grund = Textgrund(text, feld.dataType() == data::FieldType::Memo ? 0 : feld.size());
    if (!grund.isEmpty())
        throw Fehler(Feldname(feld), grund);
}

// For a text that comes without a data::Field: the caller names table, column and caption, and the
// length comes from the database.
void Pruefe_Spaltentext(fb::Database &Datenbank, const QString &Tabelle, const QString &Spalte, const QString &Feldname,
                        const QString &Text)
{
    // the schema is the same in every database the program opens
    static QHash<QString, int> laengen;
    // Upper case on both parts gives one cache entry per column however the caller spells it:
    // "gebaeude" with "bezeichnung" becomes "GEBAEUDE.BEZEICHNUNG".
    const QString ort = Tabelle.toUpper() + QLatin1Char('.') + Spalte.toUpper();
    auto it = laengen.constFind(ort);
    // The catalogue is asked only for a column not met before. The length is read before the
    // insertion, so a read that throws leaves no entry behind and the next call tries again.
    if (it == laengen.cend())
        it = laengen.insert(ort, Eingabegrenzen::Textspalte_Laenge(Datenbank, Tabelle, Spalte));
    // Feldname is the parameter here and hides the function of the same name, so the message
    // carries the caller's caption.
    if (const QString grund = Textgrund(Text, *it); !grund.isEmpty())
        throw Fehler(Feldname, grund);
}

// Puts the two checks into static hooks of DataSet. It has to run before the first assignment that
// is to be checked; calling it again only sets the same two functions.
void Einschalten()
{
    data::DataSet::setTextCheck(&Pruefe_Text);
    data::DataSet::setValueCheck(&Pruefe);
}

} // namespace qz::Wertebereiche
