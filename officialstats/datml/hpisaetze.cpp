/*
 * Writes the sales records of the house price index and the record of its counts and turnover into
 * a message. One static table holds the fields of the three sales types, and Schreibe_Verkauf
 * walks it from top to bottom, so the order of the table is the order in the message. A value
 * function runs only after the type bit and the condition of its row have let it through, which is
 * why it may dereference an optional that the condition tested. The transaction record is built by
 * loops instead and adds up its totals while writing.
 */
#include "officialstats/datml/hpisaetze.h"

#include "core/calcrout.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/hpivertrag.h"
#include "officialstats/datml/tdatmlnachricht.h"

#include <QLocale>

#include <functional>
#include <vector>

namespace qz::officialstats::hpi {

namespace {

using V = HPIVertrag;

// A field of the sales records: the record types it belongs to (bits 0-2),
// when it is written (null: always) and its value.
struct Feld {
    // Converted with fromLatin1, so the names must stay plain ASCII; an umlaut in UTF-8 would
    // arrive as two wrong characters.
    const char *Name;
    unsigned Satzarten;
    std::function<bool(const V &)> Bedingung;
    std::function<QString(const V &)> Wert;
};

// The bit of a type is 1 shifted left by Satzart, so type 1 is 0b010. A further type would need a
// bit of its own, in kAlle as well.
constexpr unsigned kAlle = 0b111;
constexpr unsigned kHaus = 0b001;
constexpr unsigned kWohnung = 0b010;
constexpr unsigned kMehrfamilien = 0b100;

// Rounding comes before the cast, which would otherwise just cut the fraction: 3.7 gives "4", and
// a half goes to the even neighbour, 2.5 to "2".
QString Ganz(double wert)
{
    return QString::number(static_cast<qint64>(Runden(0, wert)));
}

bool Gesetzt(const QString &s)
{
    return !s.trimmed().isEmpty();
}

// A text field written trimmed when it holds text.
Feld Text(const char *name, unsigned satzarten, QString V::*wert)
{
    // The member pointer is captured by value, so one row serves any contract. Condition and value
    // trim alike, so a text of blanks leaves the field out instead of writing it empty.
    return {name, satzarten, [wert](const V &v) { return Gesetzt(v.*wert); },
            [wert](const V &v) { return (v.*wert).trimmed(); }};
}

// Trimmed after joining, so only the outer ends lose their blanks. The underscore is present even
// when both parts are empty.
QString Kennnummer(const V &v)
{
    return (v.REG_NR_STR + QLatin1Char('_') + v.REG_JAHR).trimmed();
}

const std::vector<Feld> &Felder()
{
    // Built once, at the first call. A name may stand in two rows, as Anzahl_Geschosse does, as
    // long as their type bits do not overlap; otherwise the field would be written twice in one
    // record. A Kennnummer of more than 20 characters, underscore and year included, leaves out
    // that field but not the record.
    static const std::vector<Feld> f = {
        {"Kennummer_Kauffall", kAlle, [](const V &v) { return Kennnummer(v).size() <= 20; }, &Kennnummer},
        {"Kaufdatum_TT", kAlle, {}, [](const V &v) { return v.VERTRAGSDATUM.toString(QStringLiteral("dd")); }},
        {"Kaufdatum_MM", kAlle, {}, [](const V &v) { return v.VERTRAGSDATUM.toString(QStringLiteral("MM")); }},
        {"Kaufdatum_JJJJ", kAlle, {}, [](const V &v) { return v.VERTRAGSDATUM.toString(QStringLiteral("yyyy")); }},
        Text("Gemeindeschluessel", kAlle, &V::Gemeindeschluessel),
        Text("Gemarkungsschluessel", kAlle, &V::Gemarkungsschluessel),
        Text("Veraeusserer", kAlle, &V::Veraeusserer),
        Text("Erwerber", kAlle, &V::Erwerber),
        {"Kaufpreis", kAlle, [](const V &v) { return v.KAUFPREIS_BEREINIGT.has_value(); },
         [](const V &v) { return Ganz(*v.KAUFPREIS_BEREINIGT); }},
        {"Bodenrichtwert", kAlle, [](const V &v) { return v.BRW_WERT.has_value(); },
         [](const V &v) { return Ganz(*v.BRW_WERT); }},
        Text("Baujahr", kAlle, &V::BAUJAHR),
        Text("Lagequalitaet", kAlle, &V::Lagequalitaet),
        Text("Strasse", kAlle, &V::GR_STRASSE),
        Text("Hausnummer", kAlle, &V::GR_HAUSNUMMER),
        Text("Postleitzahl", kAlle, &V::GR_POSTLEITZAHL),
        Text("Flur", kAlle, &V::Flur),
        {"Flurstueck", kAlle, [](const V &v) { return Gesetzt(v.Flurstueck_1); },
         [](const V &v) {
             // "12" and "3" give "12/3"; without a second part the slash goes too and "12"
             // remains.
             return Gesetzt(v.Flurstueck_2) ? v.Flurstueck_1.trimmed() + QLatin1Char('/') + v.Flurstueck_2.trimmed()
                                            : v.Flurstueck_1.trimmed();
         }},
        {"Bezugssystem", kAlle, [](const V &v) { return Gesetzt(v.Bezugssystem); },
         [](const V &v) { return v.Bezugssystem; }},
        {"Koordinatensystem", kAlle, [](const V &v) { return Gesetzt(v.Koordinatensystem); },
         [](const V &v) { return v.Koordinatensystem; }},
        Text("EPSG_Code", kAlle, &V::EPSG_Code),
        Text("X_Wert", kAlle, &V::X_Wert),
        Text("Y_Wert", kAlle, &V::Y_Wert),
        {"Ungewoehnlicher_Geschaeftsverkehr", kAlle, [](const V &v) { return Gesetzt(v.GEEIGNET); },
         [](const V &v) {
             // The meaning is turned round: GEEIGNET "1" is written as "0", any other text as "1".
             // An empty GEEIGNET does not get here, because the condition drops the field.
             return v.GEEIGNET.trimmed() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
         }},
        {"Modernisierungsgrad", kAlle, [](const V &v) { return Gesetzt(v.RMOD); },
         [](const V &v) { return Modernisierungsgrad(v.RMOD); }},
        {"Stellplatz", kHaus | kWohnung, {}, [](const V &v) { return v.Stellplatz; }},
        {"Wohnflaeche", kHaus | kWohnung, [](const V &v) { return v.SFLAECHEP && Runden(0, *v.SFLAECHEP) != 0; },
         [](const V &v) { return Ganz(*v.SFLAECHEP); }},
        {"Grundstuecksflaeche",
         kHaus | kMehrfamilien,
         {},
         [](const V &v) { return Ganz(v.GRUNDSTUECKSFLAECHE_BEREINIGT.value_or(0)); }},
        {"Gebaeudeart", kHaus, [](const V &v) { return !Gebaeudeart(v.BAUW_TYP).isEmpty(); },
         [](const V &v) { return Gebaeudeart(v.BAUW_TYP); }},
        {"Gebaeudetyp", kHaus,
         [](const V &v) {
             // The test for a missing type must stay first, since the lookup dereferences it.
             return v.BAUW_TYP && !TdmDBXStatistischeLandesaemter::Ermittle_HPI_Gebaeudetyp(*v.BAUW_TYP).isEmpty();
         },
         [](const V &v) { return TdmDBXStatistischeLandesaemter::Ermittle_HPI_Gebaeudetyp(*v.BAUW_TYP); }},
        Text("Anzahl_Wohneinheiten", kWohnung, &V::ANZAHL_WTE),
        Text("Anzahl_Geschosse", kWohnung, &V::ANZAHL_GESCHOSSE),
        {"Vertragsart", kWohnung, [](const V &v) { return v.TEILMARKT != 0; },
         [](const V &v) { return v.TEILMARKT == 1 ? QStringLiteral("1") : QStringLiteral("2"); }},
        Text("Stockwerk", kWohnung, &V::Stockwerk),
        {"Fahrstuhl", kWohnung, [](const V &v) { return v.Fahrstuhl.has_value(); },
         [](const V &v) { return *v.Fahrstuhl > 0 ? QStringLiteral("1") : QStringLiteral("0"); }},
        {"Vermietung", kWohnung, [](const V &v) { return v.VERMIETUNGSSITUATION != 0; },
         [](const V &v) {
             // The codes are mapped, not passed through: 2 becomes "0" and 3 becomes "2". 0 does
             // not reach the switch, because the condition leaves the field out.
             switch (v.VERMIETUNGSSITUATION) {
             case 1: return QStringLiteral("1");
             case 2: return QStringLiteral("0");
             case 3: return QStringLiteral("2");
             default: return QString();
             }
         }},
        Text("Anzahl_Wohneinheiten", kMehrfamilien, &V::ANZ_EINHEITEN_WOHNEN),
        {"Flaeche_Wohneinheiten", kMehrfamilien, [](const V &v) { return v.SFLAECHEP && Runden(0, *v.SFLAECHEP) > 0; },
         [](const V &v) { return Ganz(*v.SFLAECHEP); }},
        Text("Anzahl_Geschosse", kMehrfamilien, &V::ANZ_GESCHOSSE),
        Text("Anzahl_Einheiten_Gewerbe", kMehrfamilien, &V::ANZ_EINHEITEN_GEWERBE),
        {"Flaeche_Gewerbe", kMehrfamilien, [](const V &v) { return v.SFLAECHEG && Runden(0, *v.SFLAECHEG) > 0; },
         [](const V &v) { return Ganz(*v.SFLAECHEG); }},
    };
    return f;
}

} // namespace

QString Gebaeudeart(std::optional<int> bauwTyp)
{
    // A missing type reads as 0, which has no case, and the empty result makes the field table
    // skip Gebaeudeart.
    switch (bauwTyp.value_or(0)) {
    case 5: return QStringLiteral("1");
    case 2:
    case 3: return QStringLiteral("2");
    case 4: return QStringLiteral("3");
    default: return {};
    }
}

// Any number other than 0 and 1 ends up with the multi-family name, so a wrong type does not show
// here.
QString Satzkennung(int satzart)
{
    switch (satzart) {
    case 0: return QStringLiteral("SA_bebaute_Grundstücke");
    case 1: return QStringLiteral("SA_Wohnungseigentum");
    default: return QStringLiteral("SA_Mehrfamilienhaus");
    }
}

QString Koordinate(const std::optional<double> &wert)
{
    // Rounding to whole units comes first, so the three decimals are zeros: 3456789.6 gives
    // "3456790,000".
    if (!wert)
        return {};
    // a decimal comma whatever the workstation's locale
    return QLocale::c()
        .toString(static_cast<double>(Runden(0, *wert)), 'f', 3)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Modernisierungsgrad(const QString &rmod)
{
    bool zahl = false;
    // The notation with a dot is tried first and the German one only when that fails. "7.5" and
    // "7,5" both read as 7.5, round to 8 and give "2"; "1.234" is taken as a little over one, not
    // as a thousand.
    double wert = rmod.trimmed().toDouble(&zahl);
    if (!zahl)
        wert = QLocale(QLocale::German).toDouble(rmod.trimmed(), &zahl);
    if (!zahl)
        return {};
    // Rounding before the comparison closes the gaps between the ranges: 5.4 becomes 5 and gives
    // "1", 5.6 becomes 6 and gives "2".
    const long double r = Runden(0, wert);
    if (r >= 0 && r <= 5)
        return QStringLiteral("1");
    if (r >= 6 && r <= 10)
        return QStringLiteral("2");
    if (r >= 11 && r <= 20)
        return QStringLiteral("3");
    return {};
}

void Schreibe_Verkauf(const HPIVertrag &v, TDatMLNachricht &nachricht)
{
    nachricht.Satz_Beginnen(Satzkennung(v.Satzart));
    // The record counts the types from 1 while HPIVertrag counts from 0; "4" belongs to the
    // transaction record.
    nachricht.Feld(QStringLiteral("Satzart"), QString::number(v.Satzart + 1));
    // Needs a Satzart of 0, 1 or 2: a larger one matches no row, and a negative shift is
    // undefined.
    const unsigned bit = 1u << v.Satzart;
    for (const Feld &f : Felder())
        if ((f.Satzarten & bit) && (!f.Bedingung || f.Bedingung(v)))
            nachricht.Feld(QString::fromLatin1(f.Name), f.Wert(v));
    nachricht.Satz_Beenden();
}

void Schreibe_Transaktionen(const Transaktionszahlen &z, const QString &schaetzung, TDatMLNachricht &nachricht)
{
    static const char *const arten[] = {"bebaute_Grundstuecke", "Wohnungseigentum", "Mehrfamilienhaeuser"};
    static const char *const klassen[] = {"_Bestand", "_Neubau", "_Baujahr_unbekannt"};
    nachricht.Satz_Beginnen(QStringLiteral("SA_Transaktionsanzahlen_Geldumsätze"));
    nachricht.Feld(QStringLiteral("Satzart"), QStringLiteral("4"));
    qint64 anzahlGesamt = 0;
    qint64 geldGesamt = 0;
    for (int a = 0; a < 3; ++a) {
        const QString art = QString::fromLatin1(arten[a]);
        // The pairs hold pointers to the rows of `z`, not copies, so `z` must outlive the loop, as
        // it does here.
        for (const auto &[was, werte] : {std::pair {QStringLiteral("Transaktionsanzahl_"), z.Anzahl[a]},
                                         std::pair {QStringLiteral("Geldumsatz_"), z.Geld[a]}}) {
            qint64 summe = 0;
            for (int k = 0; k < 3; ++k) {
                nachricht.Feld(was + art + QString::fromLatin1(klassen[k]), QString::number(werte[k]));
                summe += werte[k];
            }
            // The sum follows its three parts: 4, 2 and 1 are followed by a field with 7. It then
            // goes to the grand total picked by the first letter of the prefix, so renaming
            // "Transaktionsanzahl_" to begin with another letter would book the counts as money.
            nachricht.Feld(was + art, QString::number(summe));
            (was.startsWith(QLatin1Char('T')) ? anzahlGesamt : geldGesamt) += summe;
        }
    }
    // The estimate is only passed on as text; the counted total below does not include it.
    if (!schaetzung.trimmed().isEmpty())
        nachricht.Feld(QStringLiteral("Transaktionsanzahl_gesamt_Schaetzung"), schaetzung.trimmed());
    nachricht.Feld(QStringLiteral("Transaktionsanzahl_gesamt"), QString::number(anzahlGesamt));
    nachricht.Feld(QStringLiteral("Geldumsatz_gesamt"), QString::number(geldGesamt));
    nachricht.Satz_Beenden();
}

} // namespace qz::officialstats::hpi
