/*
 * Describes the two records of the purchase values, building land and farm land, as data: a
 * kennung, a list of checks and a list of fields, whose entries are small functions on the
 * contract. Pruefen runs the checks and collects log lines; Schreiben then writes the fields.
 * Pruefen must have returned true for the same record type first, because some field functions
 * dereference results that only a check has shown to exist. The order of the lists is the order of
 * the log lines and of the fields in the message.
 */
#include "officialstats/datml/kaufwertsaetze.h"

#include "core/calcrout.h"
#include "officialstats/datml/kaufwertcodes.h"
#include "officialstats/datml/kaufwertvertrag.h"
#include "officialstats/datml/tdatmlnachricht.h"

#include <cmath>

namespace qz::officialstats::kaufwerte {

namespace {

using V = Kaufwertvertrag;

// Names the contract in the log lines, quotes included: number 12 of 2020 reads "12/2020". The
// record fields join the same parts with an underscore instead.
QString Nr(const V &v)
{
    return QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QLatin1Char('"');
}

bool Gesetzt(const QString &s)
{
    return !s.trimmed().isEmpty();
}

// Makes a missing number count as 0, so a field written through it cannot show the difference.
// Where the difference matters, a check or a condition has to ask has_value() itself.
double Null(const std::optional<double> &d)
{
    return d.value_or(0);
}

// The codes are "2" for a GEEIGNET of 1 and "1" for any other value, unlike the house price index,
// which writes "0" and "1" for the same question.
QString Ungewoehnlich(const V &v)
{
    return v.GEEIGNET == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

// The legal form of a party, written when table R gives a code.
Satzfeld Rechtsformfeld(const QString &name, QString V::*typ)
{
    // Condition and value look up the same table with the same member, so the dereference is
    // reached only when a code exists. A party type without a code, such as "14", leaves the field
    // out and does not refuse the contract.
    return {name, [typ](const V &v) { return Rechtsform(v.*typ).has_value(); },
            [typ](const V &v) { return *Rechtsform(v.*typ); }};
}

// The checks both record types share at their start.
std::vector<Satzpruefung> Gemeinsame_Pruefungen(const QString &kennnummerEnde, const QString &gemarkungZeile)
{
    // The two texts are captured by value, because the checks live on in static records after the
    // arguments are gone. `gemarkungZeile` must contain %1 for the Gemarkung. The length check
    // counts the trimmed register number alone, without the year. The check of the
    // Gemeindeschluessel has no log line, so it refuses a contract without an entry of its own.
    return {
        {[](const V &v) { return v.REG_NR_STR.trimmed().size() <= 20; },
         [kennnummerEnde](const V &v) {
             return QStringLiteral("Vertrag ") + Nr(v) + QStringLiteral(": Kennnummer_Kauffall > 20 Zeichen")
                    + kennnummerEnde;
         },
         {}},
        {[](const V &v) { return v.VERTRAGSDATUM.isValid(); },
         [](const V &v) {
             return QStringLiteral("Vertrag: ") + Nr(v) + QStringLiteral(" existiert kein Vertragsdatum.");
         },
         {}},
        {[](const V &v) { return Gesetzt(v.Gemeindeschluessel); }, {}, {}},
        {[](const V &v) { return Gesetzt(v.Gemarkungsschluessel); },
         [gemarkungZeile](const V &v) { return Nr(v) + gemarkungZeile.arg(v.Gemarkung); },
         {}},
        {[](const V &v) { return Gesetzt(v.Flurstueck_Zaehler); },
         [](const V &v) { return Nr(v) + QStringLiteral(" wurde keine Flurstuecksnummer gefunden"); },
         {}},
    };
}

} // namespace

const Satzart &SA_Bauland()
{
    // The lambda runs once, at the first call, and later calls return the same object. Nothing of
    // a single contract may therefore be captured here; the functions get it as their argument.
    static const Satzart art = [] {
        Satzart a;
        a.Kennung = QStringLiteral("SA-Bauland");
        a.Pruefungen = Gemeinsame_Pruefungen(
            QString(), QStringLiteral(" Gemarkungsschlüssel \"%1\" konnte im Flurstück nicht gefunden werden."));
        // The field Art_Bauflaeche below dereferences this result without a condition, so dropping
        // the check would leave a dereference of an empty optional, which is undefined.
        a.Pruefungen.push_back({[](const V &v) { return Art_Bauflaeche(v.BAUW_ART_NUTZUNG).has_value(); },
                                [](const V &v) {
                                    return QStringLiteral("Vertrag: ") + Nr(v)
                                           + QStringLiteral(" wurde keine bauliche Nutzung angegeben.");
                                },
                                {}});
        // Guards the field Art_Grundstueck in the same way; both must pass the same three values.
        // The lookup fails only for object type 3 with a building-land type outside stages 5 to 7.
        a.Pruefungen.push_back(
            {[](const V &v) {
                 return Art_Grundstueck(v.VIEW_OBJEKTART, v.BAUW_TYP, v.WBAUL_ENTWICKLUNGSSTUFE).has_value();
             },
             [](const V &v) {
                 return QStringLiteral("Vertrag: ") + Nr(v)
                        + QStringLiteral(" konnte keine Grundstücksart gefunden werden.");
             },
             {}});
        // Refuses a missing area only; a stored 0 passes and is written as "0".
        a.Pruefungen.push_back({[](const V &v) { return v.GRUNDSTUECKSFLAECHE_BEREINIGT.has_value(); },
                                [](const V &v) {
                                    return QStringLiteral("Vertrag: ") + Nr(v)
                                           + QStringLiteral(" ist keine bereinigte Grundfläche vorhanden (Feld: "
                                                            "GRUNDSTUECKSFLAECHE_BEREINIGT)");
                                },
                                {}});
        // The price is demanded only when BP_ANP_ZUSCHLAEGE_FLAG is 1. With another flag a missing
        // price passes, and Vertragspreis is written as "0".
        a.Pruefungen.push_back({[](const V &v) { return v.BP_ANP_ZUSCHLAEGE_FLAG != 1 || v.KAUFPREIS.has_value(); },
                                [](const V &v) {
                                    return QStringLiteral("Vertrag: ") + Nr(v)
                                           + QStringLiteral(" existiert kein Preis_bereinigt/Vertragspreis.");
                                },
                                {}});
        // An entry with {} in second place has no condition and is written for any contract. The
        // Kennnummer is trimmed after joining, so blanks before the underscore stay: "12 " and
        // "2020" give "12 _2020".
        a.Felder = {
            {QStringLiteral("Kennnummer_Kauffall"),
             {},
             [](const V &v) { return (v.REG_NR_STR + QLatin1Char('_') + v.REG_JAHR).trimmed(); }},
            {QStringLiteral("Kaufdatum"), {}, &Datum},
            {QStringLiteral("Gemeindeschluessel"), {}, [](const V &v) { return v.Gemeindeschluessel.trimmed(); }},
            {QStringLiteral("Gemarkung"), {}, &Gemarkung},
            {QStringLiteral("Flur"), [](const V &v) { return Gesetzt(v.Flur); }, [](const V &v) { return v.Flur; }},
            {QStringLiteral("Flurstueck"), {}, &Flurstueck},
            {QStringLiteral("Postleitzahl"), [](const V &v) { return Gesetzt(v.GR_POSTLEITZAHL); },
             [](const V &v) { return v.GR_POSTLEITZAHL.trimmed(); }},
            {QStringLiteral("Strasse"), [](const V &v) { return Gesetzt(v.GR_STRASSE); },
             [](const V &v) { return v.GR_STRASSE.trimmed(); }},
            {QStringLiteral("Hausnummer"), [](const V &v) { return Gesetzt(v.GR_HAUSNUMMER); },
             [](const V &v) { return v.GR_HAUSNUMMER.trimmed(); }},
            {QStringLiteral("Geokoordinate"), [](const V &v) { return !Geokoordinate(v).isEmpty(); }, &Geokoordinate},
            Rechtsformfeld(QStringLiteral("Rechtsform_Veraeusserer"), &V::VERKAEUFER_TYP),
            Rechtsformfeld(QStringLiteral("Rechtsform_Erwerber"), &V::KAEUFER_TYP),
            {QStringLiteral("Familiaere_Beziehung"),
             {},
             [](const V &v) { return Familiaere_Beziehung(v.KAEUFER_TYP, v.VERKAEUFER_TYP); }},
            {QStringLiteral("Art_Bauflaeche"), {}, [](const V &v) { return *Art_Bauflaeche(v.BAUW_ART_NUTZUNG); }},
            {QStringLiteral("Art_Wohnbauflaeche"), [](const V &v) { return v.Art_Wohnbauflaeche.has_value(); },
             [](const V &v) { return *v.Art_Wohnbauflaeche; }},
            {QStringLiteral("Art_Grundstueck"),
             {},
             [](const V &v) { return *Art_Grundstueck(v.VIEW_OBJEKTART, v.BAUW_TYP, v.WBAUL_ENTWICKLUNGSSTUFE); }},
            {QStringLiteral("Grundstuecksflaeche"),
             {},
             [](const V &v) { return Ganzzahl(Null(v.GRUNDSTUECKSFLAECHE_BEREINIGT)); }},
            {QStringLiteral("Preis_bereinigt"),
             [](const V &v) {
                 // The field is left out only when two things hold together: the price free of
                 // contributions times the area rounds to 0, and the adjusted price per square
                 // metre equals that price. With both prices missing it is left out; with 0 and 80
                 // it is written.
                 const double bafrei = Null(v.BP_ANP_KAUFPREIS_BAFREI);
                 // The fraction of the area is cut before multiplying: 0.001 times 400.9 counts as
                 // 0.001 times 400, which is 0.4 and rounds to 0.
                 const double flaeche = std::trunc(Null(v.GRUNDSTUECKSFLAECHE_BEREINIGT));
                 const bool nullpreis = Runden(0, bafrei * flaeche) == 0;
                 return !(nullpreis && Null(v.KAUFPREIS_BEREINIGT_QM) == bafrei);
             },
             [](const V &v) {
                 // Only an ART of 3 falls back to the contract price when the adjusted one is
                 // missing or 0. For other kinds that 0 is written as it is.
                 if (v.ART == 3 && Null(v.KAUFPREIS_BEREINIGT) == 0)
                     return Ganzzahl(Null(v.KAUFPREIS));
                 return Ganzzahl(Null(v.KAUFPREIS_BEREINIGT));
             }},
            {QStringLiteral("Vertragspreis"), {}, [](const V &v) { return Ganzzahl(Null(v.KAUFPREIS)); }},
            {QStringLiteral("Rechtlicher_Zustand"),
             [](const V &v) {
                 // Must stay the same call as in the value function below, which dereferences the
                 // result. A contract without a legal state is still written, just without this
                 // field.
                 return Rechtlicher_Zustand(v.VIEW_OBJEKTART, v.WBAUL_ENTWICKLUNGSSTUFE, v.ERSCHL_BEITRAG).has_value();
             },
             [](const V &v) {
                 return *Rechtlicher_Zustand(v.VIEW_OBJEKTART, v.WBAUL_ENTWICKLUNGSSTUFE, v.ERSCHL_BEITRAG);
             }},
            {QStringLiteral("Bodenrichtwert"), [](const V &v) { return v.BRW_WERT.has_value(); },
             [](const V &v) { return Ganzzahl(*v.BRW_WERT); }},
            {QStringLiteral("Ungewoehnlicher_Geschaeftsverkehr"), {}, &Ungewoehnlich},
        };
        return a;
    }();
    return art;
}

const Satzart &SA_Landwirtschaft()
{
    static const Satzart art = [] {
        Satzart a;
        a.Kennung = QStringLiteral("SA-landwirtschaftliche-Fläche");
        // The shared checks come first here as well, so their log lines precede those of the farm
        // land; only the two texts differ from building land.
        a.Pruefungen = Gemeinsame_Pruefungen(
            QStringLiteral("."), QStringLiteral(" Gemarkung \"%1\" konnte in Schlüsseltabelle nicht gefunden werden."));
        // Only a missing total area is refused; the areas by use are not checked against it.
        a.Pruefungen.push_back(
            {[](const V &v) { return v.GR_GESAMTFLAECHE.has_value(); },
             [](const V &v) {
                 return Nr(v) + QStringLiteral(" wurde keine Gesamt(teil-)flaeche angegeben. (Feld: GR_GESAMTFLAECHE)");
             },
             {}});
        // Asked for without regard to a flag, unlike building land, so the field Kaufpreis below
        // does not turn a missing price into "0".
        a.Pruefungen.push_back({[](const V &v) { return v.KAUFPREIS.has_value(); },
                                [](const V &v) { return Nr(v) + QStringLiteral(" wurde kein Kaufpreis hinterlegt"); },
                                {}});
        a.Pruefungen.push_back(
            {[](const V &v) { return v.Ertragsmesszahl > 0; },
             [](const V &v) {
                 return Nr(v) + QStringLiteral(" wurde zu den Flurstücken keine Ertragsmesszahl hinterlegt.");
             },
             // a negative sum refuses the contract without this line
             [](const V &v) { return v.Ertragsmesszahl == 0; }});
        // Recipient "16" gets neither Flaeche_Sonstige_LF nor Mehrere_Flurstuecke. The functions
        // below hold copies of this lambda, since they outlive the block it is declared in.
        const auto nicht16 = [](const V &v) { return v.Empfaenger != QLatin1String("16"); };
        // Both parts of the Kennnummer are trimmed before joining, so "12 " and "2020" give
        // "12_2020" here. The areas by use are tested after rounding: 0.4 is left out, 0.6 is
        // written as "1". Mehrere_Flurstuecke is "2" for fewer than two parcels and "1" from two
        // on. The status, extent and use texts are passed on just as the contract holds them.
        a.Felder = {
            {QStringLiteral("Kennnummer_Kauffall"),
             {},
             [](const V &v) { return v.REG_NR_STR.trimmed() + QLatin1Char('_') + v.REG_JAHR.trimmed(); }},
            {QStringLiteral("Kaufdatum"), {}, &Datum},
            {QStringLiteral("Gemeindeschluessel"), {}, [](const V &v) { return v.Gemeindeschluessel.trimmed(); }},
            {QStringLiteral("Gemarkung"), {}, &Gemarkung},
            {QStringLiteral("Flur"), [](const V &v) { return Gesetzt(v.Flur); },
             [](const V &v) { return v.Flur.trimmed(); }},
            {QStringLiteral("Flurstueck"), {}, &Flurstueck},
            {QStringLiteral("Geokoordinate"), [](const V &v) { return !Geokoordinate(v).isEmpty(); }, &Geokoordinate},
            Rechtsformfeld(QStringLiteral("Rechtsform_Veraeusserer"), &V::VERKAEUFER_TYP),
            Rechtsformfeld(QStringLiteral("Rechtsform_Erwerber"), &V::KAEUFER_TYP),
            {QStringLiteral("Status_Veraeusserer"), {}, [](const V &v) { return v.Status_Veraeusserer; }},
            {QStringLiteral("Status_Erwerber"), {}, [](const V &v) { return v.Status_Erwerber; }},
            {QStringLiteral("Familiaere_Beziehung"),
             {},
             [](const V &v) { return Familiaere_Beziehung(v.KAEUFER_TYP, v.VERKAEUFER_TYP); }},
            {QStringLiteral("Gesamtflaeche"), {}, [](const V &v) { return Ganzzahl(Null(v.GR_GESAMTFLAECHE)); }},
            {QStringLiteral("Flaeche_Ackerland"), [](const V &v) { return Runden(0, v.Flaeche_Ackerland) > 0; },
             [](const V &v) { return Ganzzahl(v.Flaeche_Ackerland); }},
            {QStringLiteral("Flaeche_Gruenland"), [](const V &v) { return Runden(0, v.Flaeche_Gruenland) > 0; },
             [](const V &v) { return Ganzzahl(v.Flaeche_Gruenland); }},
            {QStringLiteral("Flaeche_Sonstige_LF"),
             [nicht16](const V &v) { return Runden(0, v.Flaeche_Sonstige) > 0 && nicht16(v); },
             [](const V &v) { return Ganzzahl(v.Flaeche_Sonstige); }},
            {QStringLiteral("Kaufpreis"), {}, [](const V &v) { return Ganzzahl(Null(v.KAUFPREIS)); }},
            {QStringLiteral("Mehrere_Flurstuecke"), nicht16,
             [](const V &v) { return v.Flurstuecke < 2 ? QStringLiteral("2") : QStringLiteral("1"); }},
            {QStringLiteral("Umfang_Transaktion"), {}, [](const V &v) { return v.Umfang_Transaktion; }},
            {QStringLiteral("Landw_Nutzung"), {}, [](const V &v) { return v.Landw_Nutzung; }},
            {QStringLiteral("Ertragsmesszahl"), {}, [](const V &v) { return Ganzzahl(v.Ertragsmesszahl); }},
            {QStringLiteral("Ungewoehnlicher_Geschaeftsverkehr"), {}, &Ungewoehnlich},
        };
        return a;
    }();
    return art;
}

bool Pruefen(const Satzart &art, const Kaufwertvertrag &v, QStringList &protokoll)
{
    bool gueltig = true;
    // Does not stop at the first failure, so one run logs what is wrong with a contract: farm land
    // without a date and without a price adds two lines. Lines are appended, and entries already
    // in `protokoll` stay.
    for (const Satzpruefung &p : art.Pruefungen) {
        if (p.Erfuellt(v))
            continue;
        gueltig = false;
        // `Zeile` may be empty and is tested before it is called. `Zeile_Wenn` silences the line
        // only; the contract is already marked as refused above.
        if (p.Zeile && (!p.Zeile_Wenn || p.Zeile_Wenn(v)))
            protokoll << p.Zeile(v);
    }
    return gueltig;
}

void Schreiben(const Satzart &art, const Kaufwertvertrag &v, TDatMLNachricht &nachricht)
{
    // Nothing is validated from here on, so a contract that failed Pruefen must not get this far.
    nachricht.Satz_Beginnen(art.Kennung);
    // The condition has to run before the value: Bodenrichtwert, for one, dereferences BRW_WERT
    // and relies on it. A field whose condition fails is missing from the record, not written
    // empty.
    for (const Satzfeld &f : art.Felder)
        if (!f.Bedingung || f.Bedingung(v))
            nachricht.Feld(f.Name, f.Wert(v));
    nachricht.Satz_Beenden();
}

} // namespace qz::officialstats::kaufwerte
