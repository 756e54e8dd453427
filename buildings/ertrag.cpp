/*
 * Computes rents, areas, operating costs and their shares from plain numbers, and answers the
 * dialogs' questions about pages, captions and closing. The functions keep no state between calls
 * except Schliesspruefung, which remembers that it has warned. An empty optional stands for "no
 * result", mostly where a reference is 0, so that callers can leave a column alone instead of
 * storing a meaningless number. Component numbers 0 .. 4 link the enum, the column table and the
 * focus order, so these must change together.
 */
#include "buildings/ertrag.h"

#include "core/calcrout.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace qz::buildings::ertrag {

namespace {

// The rounded value is a double again, so a sum of rounded parts can still carry a tiny binary
// remainder.
double ertrag_R(int stellen, double wert)
{
    return static_cast<double>(Runden(static_cast<qint16>(stellen), wert));
}

std::optional<double> ertrag_Wenn_Nicht_Null(double wert)
{
    return wert == 0.0 ? std::nullopt : std::optional<double>(wert);
}

// Component columns by number; a unit's record has the same columns.
constexpr Anteilspalten kErtragAnteile[kAnteile] = {
    {"KOSTEN_VERW", "KOSTEN_VERW_ART", "KOSTEN_VERW_PROZ", "KOSTEN_VERW_QM", "Verwaltungskosten", "&Verwaltungskosten",
     2},
    {"KOSTEN_INST", "KOSTEN_INST_ART", "KOSTEN_INST_PROZ", "KOSTEN_INST_QM", "Instandhaltungskosten (*)",
     "&Instandhaltungskosten", 3},
    {"SCHOENHEIT", "SCHOENHEIT_ART", "SCHOENHEIT_PROZ", "SCHOENHEIT_QM", "Schönheitsreparaturen",
     "&Schönheitsreparaturen", 3},
    {"MIETAUSFALLWAGNIS", "MIETAUSFALLWAGNIS_ART", "MIETAUSFALLWAGNIS_PROZ", "MIETAUSFALLWAGNIS_QM",
     "Mietausfallwagnis", "&Mietausfallwagnis", 3},
    {"KOSTEN_BETRIEB", "KOSTEN_BETRIEB_ART", "KOSTEN_BETRIEB_PROZ", "KOSTEN_BETRIEB_QM", "Betriebskosten",
     "Betriebs&kosten", 4},
};

// Line Nr stands at index Nr - 1. Betriebskostenzeile checks against a literal 14, which has to
// change with the number of entries.
constexpr const char *kErtragZeilen[] = {
    "laufende öffentliche Lasten und Abgaben",
    "Grundsteuer",
    "Wasserversorgung",
    "Betrieb der zentralen Warmwasserversorgung",
    "Betrieb der zentralen Heizungsanlage",
    "Betrieb der Aufzugsanlage",
    "Straßenreinigung und Müllabfuhr",
    "Entwässerung",
    "Hausreinigung",
    "Gartenpflege",
    "Beleuchtung",
    "Schornsteinreinigung",
    "Sach- und Haftpflichtversicherung",
    "Hauswart",
};

} // namespace

double Mietprodukt(double Miete_QM, double Flaeche)
{
    return Miete_QM * Flaeche;
}

double Jahresmiete(double Miete_Monat)
{
    return ertrag_R(2, Miete_Monat * 12);
}

// Holds a value even without units, namely 0, unlike the area below.
std::optional<double> Mietsummen::Miete_Ort_Jahr() const
{
    return Miete_Ort_Jahr_P + Miete_Ort_Jahr_G;
}

// One missing area counts as 0: 80 m² residential and no commercial area give 80.
std::optional<double> Mietsummen::Flaeche_Mieteinheiten() const
{
    if (!Flaeche_P && !Flaeche_G)
        return std::nullopt;
    return Flaeche_P.value_or(0) + Flaeche_G.value_or(0);
}

// Units whose use is neither 0 nor 1 are left out entirely. Residential units at 500 with 60 m²
// and 700 without an area, plus a commercial one at 1000 with 100 m², give 2200 a month, 14400 and
// 12000 a year, and areas of 60 and 100.
Mietsummen Summiere(const QList<Einheit> &Einheiten)
{
    double ortP = 0, tatP = 0, ortG = 0, tatG = 0;
    Mietsummen s;
    for (const Einheit &e : Einheiten) {
        const bool privat = e.Nutzung_Privat == 1;
        if (!privat && e.Nutzung_Privat != 0)
            continue;
        (privat ? ortP : ortG) += e.Miete_Ort_Ges;
        (privat ? tatP : tatG) += e.Miete_Tat_Ges;
        if (e.Flaeche) {
            // Starting from value_or(0) turns the empty total into a number at the first unit with
            // an area, so a captured area of 0 still counts as present.
            std::optional<double> &f = privat ? s.Flaeche_P : s.Flaeche_G;
            f = f.value_or(0) + *e.Flaeche;
        }
    }
    s.Miete_Ort_Monat = ertrag_Wenn_Nicht_Null(ortP + ortG);
    s.Miete_Tat_Monat = ertrag_Wenn_Nicht_Null(tatP + tatG);
    s.Miete_Ort_Jahr_P = 12 * ortP;
    s.Miete_Tat_Jahr_P = 12 * tatP;
    s.Miete_Ort_Jahr_G = 12 * ortG;
    s.Miete_Tat_Jahr_G = 12 * tatG;
    return s;
}

// Rents of 1000 commercial and 1200 residential give 1000 / 2200 = 45.45, rounded to 45.
std::optional<double> Gewerbeanteil(const QList<Einheit> &Einheiten)
{
    long double gewerblich = 0, gesamt = 0;
    for (const Einheit &e : Einheiten) {
        if (e.Nutzung_Privat == 0)
            gewerblich += e.Miete_Ort_Ges;
        if (e.Nutzung_Privat == 0 || e.Nutzung_Privat == 1)
            gesamt += e.Miete_Ort_Ges;
    }
    if (gesamt == 0)
        return std::nullopt;
    return static_cast<double>(Runden(0, gewerblich / gesamt * 100));
}

std::optional<double> BWK_Prozent(double BWK_Wert, double Rohertrag)
{
    if (Rohertrag == 0)
        return std::nullopt;
    return ertrag_R(3, BWK_Wert / Rohertrag * 100);
}

// Left unrounded so that multiplying by the area leads back to the amount, apart from
// floating-point error.
std::optional<double> BWK_je_QM(double BWK_Wert, double Flaeche)
{
    if (Flaeche == 0)
        return std::nullopt;
    return BWK_Wert / Flaeche;
}

// The way back from a stored percentage is not exact: 2500 of 12000 is 20.833 percent, and that
// gives 2499.96. BWK_Rechner::Prozent_Verlassen computes the same product without rounding.
double BWK_aus_Prozent(double Prozent, double Rohertrag)
{
    return ertrag_R(2, Prozent / 100 * Rohertrag);
}

// The pointer leads into a static table; callers do not own it and may keep it.
const Anteilspalten *Spalten(int Anteil)
{
    return Anteil >= 0 && Anteil < kAnteile ? &kErtragAnteile[Anteil] : nullptr;
}

// The position in the list is the number of the kind. Anteilspalten::Arten says how many entries
// from the front a component offers, so the itemised list at position 3 is open to the running
// costs alone.
QList<QString> Bewertungsansaetze()
{
    // the second entry keeps its trailing blank
    return {QStringLiteral("prozentual vom Rohertrag"), QStringLiteral("pauschal "), QStringLiteral("pauschal je m²"),
            QStringLiteral("Einzelaufstellung")};
}

// When redecoration lies in maintenance its step is skipped, so 1 leads to 3 instead of 2. The
// last component and unknown numbers give -1.
int Naechster_Anteil(int Anteil, bool Schoenheit_Inklusive)
{
    switch (Anteil) {
    case Verwaltung: return Instandhaltung;
    case Instandhaltung: return Schoenheit_Inklusive ? Mietausfall : Schoenheit;
    case Schoenheit: return Mietausfall;
    case Mietausfall: return Betrieb;
    default: return -1;
    }
}

double Komponentensumme_Gebaeude(const Komponenten &k, bool Je_Mieteinheit, double Summe_Mieteinheiten)
{
    // Rounding comes before adding: 100.004 and 200.004 count as 300.00, while their raw sum would
    // round to 300.01.
    double summe =
        ertrag_R(2, k.Verwaltung) + ertrag_R(2, k.Instandhaltung) + ertrag_R(2, k.Mietausfall) + ertrag_R(2, k.Betrieb);
    if (!k.Schoenheit_Inklusive)
        summe = ertrag_R(2, k.Schoenheit) + (Je_Mieteinheit ? Summe_Mieteinheiten : summe);
    return summe;
}

double Komponentensumme_Einheit(const Komponenten &k)
{
    double summe = k.Verwaltung + k.Instandhaltung + k.Mietausfall + k.Betrieb;
    if (!k.Schoenheit_Inklusive)
        summe += k.Schoenheit;
    return summe;
}

double Summe_Einzelaufstellung(const QList<std::optional<double>> &Werte)
{
    double summe = 0;
    for (const std::optional<double> &w : Werte)
        summe += w.value_or(0);
    return summe;
}

const char *Betriebskostenzeile(int Nr)
{
    return Nr >= 1 && Nr <= 14 ? kErtragZeilen[Nr - 1] : nullptr;
}

// The total adds the parts already rounded, so it agrees with them as shown. Four flats at 300,
// two garages at 40 and 3 percent of a commercial income of 20000 give 1200 + 80 + 600 = 1880.
Verwaltungskosten_2021 Verwaltungskosten(const Verwaltung_2021 &v, double Rohertrag_Gewerbe)
{
    Verwaltungskosten_2021 k;
    k.Wohnung = ertrag_R(2, v.Wohnungen * v.Pauschale_Wohnung);
    k.Garage = ertrag_R(2, v.Garagen * v.Pauschale_Garage);
    k.Garage_G = ertrag_R(2, v.Garagen_G * v.Pauschale_Garage_G);
    k.Gewerbe = ertrag_R(2, v.Prozent_Gewerbe / 100 * Rohertrag_Gewerbe);
    k.Summe = k.Wohnung + k.Garage + k.Gewerbe + k.Garage_G;
    return k;
}

Mietausfall_2021 Mietausfallwagnis(double Prozent_W, double Rohertrag, double Prozent_G, double Rohertrag_Gewerbe)
{
    Mietausfall_2021 m;
    m.Wohnen = ertrag_R(2, Prozent_W / 100 * Rohertrag);
    m.Gewerbe = ertrag_R(2, Prozent_G / 100 * Rohertrag_Gewerbe);
    m.Summe = m.Wohnen + m.Gewerbe;
    return m;
}

// The choices are tested in order of rank: an earlier one that applies makes the later ones
// irrelevant. Choices 0, 0, 2 give Pauschal_QM with an area and Pauschal without; an unknown
// Art_Ansatz also ends at Pauschal.
BWK_Seite Seite(int Art_Berechnung, int Art_Form, int Art_Ansatz, bool Mit_Flaeche)
{
    if (Art_Berechnung == 1)
        return BWK_Seite::Einheiten;
    if (Art_Form == 1)
        return BWK_Seite::Komponenten;
    if (Art_Ansatz == 0)
        return BWK_Seite::Prozent;
    // without a rental area the per-m² choice shows the lump sum
    return Art_Ansatz == 2 && Mit_Flaeche ? BWK_Seite::Pauschal_QM : BWK_Seite::Pauschal;
}

// Joins word and number without a separator, as in "ANSATZ2". The word is read as UTF-8 because
// one of the keys contains an umlaut.
QString Modellschluessel(const char *Wort, int Modell)
{
    return QString::fromUtf8(Wort) + QString::number(Modell);
}

QList<QString> Modelle()
{
    return {QString(), QStringLiteral("Tarnholt"), QStringLiteral("ImmoWertV21")};
}

std::optional<double> Vergleichsmiete(const QString &Text)
{
    // "0" and "-1" are recognised as text before parsing, so that -1 does not come back as a rent.
    const QString t = Text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("-1"))
        return std::nullopt;
    double w = 0;
    if (!qz::text::strToFloatGrouped(t, w))
        return std::nullopt;
    return w;
}

// The current building is tested first, so its own message wins when others lack costs too. An
// amount of 0 counts as missing. A check that finds nothing leaves the flag unset, and the next
// call checks again; after a warning the check resumes only if the caller resets the flag.
Schliesspruefung::Ergebnis Schliesspruefung::Pruefe(std::optional<double> Aktuelles,
                                                    const QList<std::optional<double>> &Andere)
{
    if (Bereits_Gewarnt)
        return Ergebnis::Schliessen;
    auto fehlt = [](const std::optional<double> &w) { return !w || Ist_Null(*w); };
    if (fehlt(Aktuelles)) {
        Bereits_Gewarnt = true;
        return Ergebnis::Warnung_Aktuelles;
    }
    for (const std::optional<double> &w : Andere)
        if (fehlt(w)) {
            Bereits_Gewarnt = true;
            return Ergebnis::Warnung_Anderes;
        }
    return Ergebnis::Schliessen;
}

QString Schliesspruefung::Meldung(Ergebnis e)
{
    switch (e) {
    case Ergebnis::Warnung_Aktuelles:
        return QStringLiteral("Es wurden für das aktive Gebäude noch keine \r\nBewirtschaftungskosten eingegeben.");
    case Ergebnis::Warnung_Anderes:
        return QStringLiteral(
            "Es wurden (für mindestens eins der Gebäude) noch keine \r\nBewirtschaftungskosten eingegeben.");
    default: return QString();
    }
}

} // namespace qz::buildings::ertrag
