// The value blocks of the calculation log: per contract and per building,
// one line per value, its fixed label followed directly by the value.

#include "core/eine_von.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/vertragsregeln.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QLocale>

using qz::recalc::Datensatz;

namespace {

// One log line as data: the label, the dataset to read and the column in it. The label is joined
// to the value without a separator, so its trailing blank is what keeps the two apart. It holds
// umlauts and the euro sign and is decoded with fromUtf8; the column names are plain Latin-1.
struct Wertzeile {
    const char *label;
    Datensatz menge;
    const char *feld;
};

// Short names that keep the tables below to one row per value. A row stores the key of a dataset
// and not the query itself, so the value is fetched through Menge when the line is written.
constexpr Datensatz V = Datensatz::Vertragsdaten;
constexpr Datensatz L = Datensatz::UnbebautesBaureifesLand;
constexpr Datensatz S = Datensatz::Sachwert;
constexpr Datensatz T = Datensatz::Teileigentum;
constexpr Datensatz C = Datensatz::Vergleichswert;
constexpr Datensatz G = Datensatz::Gebaeude;
constexpr Datensatz N = Datensatz::NHK_2010;
constexpr Datensatz R = Datensatz::RND_Bestimmung;

// Used for object types 1, 7, 9, 11 and 12. The order of the rows is the order in the log. The
// numbers in brackets are fixed text within the labels; nothing counts them, so a new row must
// bring its own.
const Wertzeile kGruppeL[] = {
    {"Summe Besonderheiten (1): ", L, "SUMME_BESONDERHEITEN"},
    {"Kaufpreis (bereinigt)(2): ", L, "KAUFPREIS_BEREINIGT"},
    {"Gesamt(Teil)fläche (bereinigt)(3): ", L, "GRUNDSTUECKSFLAECHE_BEREINIGT"},
    {"relativ rd. (4): ", V, "BODENWERT_RELATIV"},
    {"Bodenrichtwert (5): ", L, "BP_ANP_BRW_BAFREI"},
    {"Kaufpreis (bereinigt) €/qm² (6): ", L, "KAUFPREIS_BEREINIGT_QM"},
    {"Kaufpreis (7): ", L, "BP_ANP_KAUFPREIS_BAFREI"},
    {"angep. Kaufpreis (8): ", L, "KAUFPREIS_ANGEPASST"},
    {"ang. KP/BRW (9): ", L, "BODENPREIS_AENDERUNG"},
    {"angepasster Kaufpreis bei GFZ=1,0 (10): ", L, "KAUFPREIS_ANGEPASST_10"},
    {"Anpassungen an den Bodenrichtwert (11): ", L, "BP_ANP_PRODUKT"},
};
// Used for object type 3. Numbers are local to a table: BODENWERT_RELATIV is (2) here but (4) in
// kGruppeL.
const Wertzeile kGruppeW[] = {
    {"Summe Besonderheiten (1): ", L, "SUMME_BESONDERHEITEN"},
    {"relativ rd. (2): ", V, "BODENWERT_RELATIV"},
    {"ber. KP/BRW (4): ", L, "BER_KP_BRW"},
};
// Used for object types 4 and 19. The columns also occur in kGruppeL, but under other numbers: the
// cleaned price per m² is (4) here and (6) there.
const Wertzeile kGruppeF[] = {
    {"Summe Besonderheiten (1): ", L, "SUMME_BESONDERHEITEN"},
    {"Gesamt(Teil)fläche (bereinigt)(2): ", L, "GRUNDSTUECKSFLAECHE_BEREINIGT"},
    {"Kaufpreis (bereinigt)(3): ", L, "KAUFPREIS_BEREINIGT"},
    {"Kaufpreis (bereinigt) €/qm² (4): ", L, "KAUFPREIS_BEREINIGT_QM"},
};
// the line "(34)" takes its value by object type, "(8)" only for condominiums
const Wertzeile kGruppeB[] = {
    {"Summe Besonderheiten (0,2) / bes. obj. Grundstücksm. (23): ", L, "SUMME_BESONDERHEITEN"},
    {"Kaufpreis (bereinigt)(0,5): ", L, "KAUFPREIS_BEREINIGT"},
    {"Gesamt(Teil)fläche (bereinigt)(0,8): ", L, "GRUNDSTUECKSFLAECHE_BEREINIGT"},
    {"Sachwert der Gebäude (17,5): ", S, "GEBAEUDEWERT"},
    {"Sachwert der Gebäude und Außenanlagen (18): ", S, "ZEITWERT"},
    {"Bodenrichtwert (19): ", L, "BRW_BAFREI"},
    {"Bodenwert (20): ", L, "BW_BA_ZUST_FREI"},
    {"vorläufiger Sachwert (21): ", S, "ZWSUMME1"},
    {"Sachwertfaktor (24): ", S, "MARKTANPASSUNGSFAKTOR"},
    {"Liegenschaftszinssatz (30): ", S, "LIEGENSCHAFTSZINS"},
    {"Reinertrag (32): ", S, "REINERTRAG"},
    {"Anteil d. baul. Anlagen (33): ", S, "ANTEIL_BAUL_ANLAGEN"},
    {"ber. Kaufpreis / WF+NF (34): ", S, "BER_KP_WFNF"},
    {"ber. Kaufpreis / Fläche (34,5): ", S, "BER_KP_BRIBGFUR"},
    {"ber. Kaufpreis / Rohertrag (35): ", S, "BER_KP_ROHERTRAG"},
    {"ber. Kaufpreis / Reinertrag (35,5): ", S, "BER_KP_REINERTRAG"},
    {"ber. Kaufpreis ohne Nebengebäude (36): ", S, "BERKP_O_NG"},
    {"ber. Kaufpreis ohne Nebengebäude / WF (37): ", S, "BERKP_O_NG_WF"},
    {"angepasster Kaufpreis (38): ", C, "ANGEP_KP"},
    {"angep. Kaufpreis / IRW (39): ", C, "ANGEPKP_IRW"},
    {"rel. Kaufpreis (8): ", T, "REL_KAUFPREIS"},
};
// The building lines that come before (8) and (9). Those two are written by
// Protokoll_Gebaeudewerte itself, because their columns depend on whether the building is a mix.
const Wertzeile kGebaeudeVor[] = {
    {"Standard NHK 2010 (1): ", N, "STANDARD_WERT"},
    {"GND (2): ", G, "GND"},
    {"Abschlag im Erneuerungsjahr (3): ", R, "PROZENTUALER_GESANTEIL"},
    {"vorläufiges fiktives neues Baujahr (5): ", R, "NEUES_BAUJAHR"},
    {"RND (7): ", G, "RND"},
};
// The building lines that follow (8) and (9), hence the separate table.
const Wertzeile kGebaeudeNach[] = {
    {"rd. (10): ", G, "NHK_BASIS"},
    {"vorläufige Herstellungskosten (11): ", G, "NHK_WERT_O_ZUAB"},
    {"Herstellungskosten des Normgebäudes (12): ", G, "HERSTELLUNGSWERT"},
    {"Wertminderung (13): ", G, "AWM_PROZ"},
    {"Gebäudeherstellungskosten (inkl. BNK) (14): ", G, "HERSTELLUNGSWERT_IBNK"},
    {"Alterswertminderung (15): ", G, "AWM_WERT"},
    {"(Gebäude)Zeitwert (inkl. BNK) (16): ", G, "ZEITWERT"},
    {"Gebäudesachwert (17): ", G, "GEBAEUDEWERT"},
    {"marktüb. NHK/Monat (25): ", G, "MIETE_ORT_MONAT"},
    {"tats. NHK/Monat (26): ", G, "MIETE_TAT_MONAT"},
    {"gew. Ant. RE (26,5): ", G, "GEW_ANTEIL_RE"},
    {"BWK insg. (27): ", G, "BWK_PROZ"},
    {"Rohertrag pro Jahr (28): ", G, "MIETE_ORT_JAHR"},
    {"BWK insg. pro Jahr (29): ", G, "BWK_WERT"},
};

using qz::Eine_Von;
using qz::vertragsregeln::Ist_Bebaut;
using qz::vertragsregeln::Ist_Wohnungseigentum;

} // namespace

namespace qz::recalc {

// A field's value as plain text: numbers in their shortest form with the
// German decimal separator and no grouping; empty when the field is null or
// its dataset closed or without a row.
QString Protokollwert(const qz::data::Query &q, const char *feld)
{
    // Tested before the field lookup, so a missing record yields an empty text and the caller
    // still logs the label.
    if (!q.isActive() || q.isEmpty())
        return QString();
    // An unknown column gives a null pointer here and is treated like a null value, so a wrong
    // name in a table shows up as a label without a value and not as an error.
    const qz::data::Field *f = q.findField(QString::fromLatin1(feld));
    if (!f || f->isNull())
        return QString();
    const QVariant v = f->value();
    // Only floating-point values take the locale path. Whole numbers, dates and texts go through
    // asString.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale de(QLocale::German, QLocale::Germany);
        // Without this option the German locale groups thousands: 1234567.5 would read
        // "1.234.567,5" and not "1234567,5".
        de.setNumberOptions(QLocale::OmitGroupSeparator);
        // The format 'f' rules out exponents, and the shortest precision writes just the digits
        // needed to read the same number back: 0.1 becomes "0,1" and 250000.0 becomes "250000".
        return de.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    default: return f->asString();
    }
}

} // namespace qz::recalc

// Writes a headline and then the table that fits the object type; a type that fits none gets the
// headline alone. The flag changes the headline only. The values are whatever the datasets hold at
// the moment of the call.
void TDM_Vertrag_Komplettberechnung::Protokoll_Vertragswerte(bool Ausgangswerte)
{
    // the value blocks only feed the log file
    if (!Protokoll_Aktiv)
        return;
    Protokoll(2, QString());
    Protokoll(2, Ausgangswerte ? QStringLiteral("* Ausgangswerte (pro Vertrag)*")
                               : QStringLiteral("* Berechnungswerte (pro Vertrag)*"));
    // Generic because the tables are arrays of different lengths and therefore of different types.
    auto zeilen = [this](const auto &tabelle) {
        for (const Wertzeile &z : tabelle) {
            Datensatz menge = z.menge;
            const char *feld = z.feld;
            // For a condominium the line (34) keeps its label but takes REL_KAUFPREIS from the
            // Teileigentum record, so the same value appears again under (8) at the end of the
            // table.
            if (QLatin1String(feld) == QLatin1String("BER_KP_WFNF") && Ist_Wohnungseigentum(Objektart)) {
                menge = Datensatz::Teileigentum;
                feld = "REL_KAUFPREIS";
            } else if (QLatin1String(z.label).startsWith(QLatin1String("rel. Kaufpreis (8)"))
                       && !Ist_Wohnungseigentum(Objektart)) {
                // Drops the whole line for other built-up objects. The row is recognised by the
                // start of its label, so a change to that label text in kGruppeB must be made in
                // this test too.
                continue;
            }
            Protokoll(2, QString::fromUtf8(z.label) + qz::recalc::Protokollwert(Menge(menge), feld));
        }
    };
    // The listed types are tested first; Ist_Bebaut decides only about those that are left.
    if (Eine_Von(Objektart, {1, 7, 9, 11, 12}))
        zeilen(kGruppeL);
    else if (Objektart == 3)
        zeilen(kGruppeW);
    else if (Eine_Von(Objektart, {4, 19}))
        zeilen(kGruppeF);
    else if (Ist_Bebaut(Objektart))
        zeilen(kGruppeB);
}

// Logs the current row of the building dataset, so the caller must have positioned it. The order
// is the first table, the lines (8) and (9), then the second table.
void TDM_Vertrag_Komplettberechnung::Protokoll_Gebaeudewerte(bool Ausgangswerte)
{
    if (!Protokoll_Aktiv)
        return;
    Protokoll(2, QString());
    Protokoll(2, (Ausgangswerte ? QStringLiteral("* Ausgangswerte (Gebäude: ")
                                : QStringLiteral("* Berechnungswerte (Gebäude: "))
                     + qz::recalc::Protokollwert(Menge(Datensatz::Gebaeude), "BEZEICHNUNG") + QStringLiteral(") *"));
    // Left only after the headline, which an object without buildings therefore still gets.
    if (!Ist_Bebaut(Objektart))
        return;
    auto zeilen = [this](const auto &tabelle) {
        for (const Wertzeile &z : tabelle)
            Protokoll(2, QString::fromUtf8(z.label) + qz::recalc::Protokollwert(Menge(z.menge), z.feld));
    };
    zeilen(kGebaeudeVor);
    const qz::data::Query &nhk = Menge(Datensatz::NHK_2010);
    // The flag is compared as log text. Null, a closed dataset and a missing row all give an empty
    // text and so count as no mix.
    const bool mix = qz::recalc::Protokollwert(nhk, "FLAG_GEBAEUDEMIX") == QLatin1String("1");
    const qz::data::Query &g = Menge(Datensatz::Gebaeude);
    const QString nhk8 = QStringLiteral("standardbezogenene NHK 2010");
    if (mix) {
        // A mix has two values per line number: first (8) for both parts, then (9) for both, each
        // from the column with the matching 1 or 2 in its name.
        for (int i : {1, 2})
            Protokoll(2, nhk8 + QStringLiteral(" (Gebäudemix%1) (8): ").arg(i)
                             + qz::recalc::Protokollwert(g, i == 1 ? "NHK10_NHKGEW1" : "NHK10_NHKGEW2"));
        for (int i : {1, 2})
            Protokoll(2, nhk8 + QStringLiteral(" inkl. Korrekturen (Gebäudemix%1) (9): ").arg(i)
                             + qz::recalc::Protokollwert(g, i == 1 ? "NHK10_BASIS1_NRUND" : "NHK10_BASIS2_NRUND"));
    } else {
        // A building without a mix uses the columns without a part number.
        Protokoll(2, nhk8 + QStringLiteral(" (8): ") + qz::recalc::Protokollwert(g, "NHK10_NHKGEW"));
        Protokoll(2, nhk8 + QStringLiteral(" inkl. Korrekturen (9): ")
                         + qz::recalc::Protokollwert(g, "NHK10_BASIS_NRUND"));
    }
    zeilen(kGebaeudeNach);
}
