#pragma once

// The income approach's arithmetic without datasets or windows: rents of
// rental units and their sums into the building, the commercial share of the
// gross income, the operating costs (Bewirtschaftungskosten, BWK) as a total,
// as a sum of components or per rental unit, the administration costs and
// the rent-loss risk of the ImmoWertV 2021 model, the pages the operating-cost
// dialogs show, the comparison rent the market-data shop returns and the
// closing check of the income dialog. The buildings module and the dialogs
// read their columns into these structures and write the results back.

#include <QList>
#include <QString>

#include <optional>

namespace qz::buildings::ertrag {

// --- rental units -------------------------------------------------------------------------------

// A rent per m² and month times the area; no rounding.
double Mietprodukt(double Miete_QM, double Flaeche);
// The yearly market rent of a unit: 12 × the monthly rent, 2 places.
double Jahresmiete(double Miete_Monat);

struct Einheit {
    int Nutzung_Privat = 1; // 1 residential, 0 commercial
    std::optional<double> Flaeche;
    double Miete_Ort_Ges = 0; // per month
    double Miete_Tat_Ges = 0;
};

// The building totals of its units: monthly totals (empty when 0), yearly
// residential and commercial rents, and the rental areas of the units that
// have one (empty when no unit of that use has an area).
struct Mietsummen {
    std::optional<double> Miete_Ort_Monat, Miete_Tat_Monat;
    double Miete_Ort_Jahr_P = 0, Miete_Tat_Jahr_P = 0;
    double Miete_Ort_Jahr_G = 0, Miete_Tat_Jahr_G = 0;
    std::optional<double> Flaeche_P, Flaeche_G;
    // the building's derived columns
    std::optional<double> Miete_Ort_Jahr() const;
    std::optional<double> Flaeche_Mieteinheiten() const;
};
Mietsummen Summiere(const QList<Einheit> &Einheiten);

// The commercial share of the market rents in whole percent; empty when the
// total of residential and commercial rents is 0.
std::optional<double> Gewerbeanteil(const QList<Einheit> &Einheiten);

// --- operating costs ------------------------------------------------------------------------------

// BWK_PROZ: operating costs in percent of the gross income, 3 places; empty
// for a zero gross income.
std::optional<double> BWK_Prozent(double BWK_Wert, double Rohertrag);
// BWK_WERT_QM: per m² of rental area, not rounded; empty for a zero area.
std::optional<double> BWK_je_QM(double BWK_Wert, double Flaeche);
// BWK_WERT from a percentage of the gross income, 2 places (the income
// dialog's percentage field).
double BWK_aus_Prozent(double Prozent, double Rohertrag);

// The five components of an operating-cost record, in the order of their
// number (Anteil 0 .. 4).
enum Anteil { Verwaltung = 0, Instandhaltung = 1, Schoenheit = 2, Mietausfall = 3, Betrieb = 4 };
constexpr int kAnteile = 5;
struct Anteilspalten {
    const char *Betrag, *Art, *Prozent, *QM;
    const char *Titel; // caption of the component dialog
    const char *Knopf; // caption of its button in the operating-cost dialogs
    int Arten; // kinds offered in the list "Bewertungsansatz" (0 .. Arten-1)
};
// The columns of a component; nullptr outside 0 .. 4.
const Anteilspalten *Spalten(int Anteil);
// The list "Bewertungsansatz" of the component dialog, all four kinds.
QList<QString> Bewertungsansaetze();
// The component the focus moves to after a component dialog ended with
// OK (-1: the OK button).
int Naechster_Anteil(int Anteil, bool Schoenheit_Inklusive);

struct Komponenten {
    double Verwaltung = 0, Instandhaltung = 0, Schoenheit = 0, Mietausfall = 0, Betrieb = 0;
    bool Schoenheit_Inklusive = false; // FLAG_SCHOENHEIT = 1: redecoration lies in maintenance
};
// The building's sum of its components, each rounded to 2 places; with the
// costs set per rental unit the sum of the units stands for all but the
// redecoration costs.
double Komponentensumme_Gebaeude(const Komponenten &k, bool Je_Mieteinheit, double Summe_Mieteinheiten);
// A rental unit's sum of its components, not rounded.
double Komponentensumme_Einheit(const Komponenten &k);
// The sixteen itemised running costs (empty lines count 0, no rounding).
double Summe_Einzelaufstellung(const QList<std::optional<double>> &Werte);
// The itemised lines' captions (the last two are the clerk's own).
const char *Betriebskostenzeile(int Nr); // 1 .. 14, nullptr otherwise

// ImmoWertV 2021: administration costs of residential use as lump sums per
// flat and garage, of commercial use as a percentage of the commercial gross
// income plus lump sums per garage.
struct Verwaltung_2021 {
    double Wohnungen = 0, Pauschale_Wohnung = 0;
    double Garagen = 0, Pauschale_Garage = 0;
    double Garagen_G = 0, Pauschale_Garage_G = 0;
    double Prozent_Gewerbe = 0;
};
struct Verwaltungskosten_2021 {
    double Wohnung = 0, Garage = 0, Garage_G = 0, Gewerbe = 0, Summe = 0;
};
Verwaltungskosten_2021 Verwaltungskosten(const Verwaltung_2021 &v, double Rohertrag_Gewerbe);

// ImmoWertV 2021: rent-loss risk; the residential part is a percentage of the
// whole gross income, the commercial part of the commercial gross income.
struct Mietausfall_2021 {
    double Wohnen = 0, Gewerbe = 0, Summe = 0;
};
Mietausfall_2021 Mietausfallwagnis(double Prozent_W, double Rohertrag, double Prozent_G, double Rohertrag_Gewerbe);

// The page of the operating-cost dialogs for the three choices.
enum class BWK_Seite { Einheiten, Prozent, Pauschal, Pauschal_QM, Komponenten };
BWK_Seite Seite(int Art_Berechnung, int Art_Form, int Art_Ansatz, bool Mit_Flaeche);

// The settings of a cost model (group "BWK_ANTEILE", keys with the model's
// number).
QString Modellschluessel(const char *Wort, int Modell);
// The models of the list "Bewirtschaftungskosten nach folgenden Modell".
QList<QString> Modelle();
constexpr int kModell_ImmoWertV21 = 2;

// --- market-data shop --------------------------------------------------------------------------

// The comparison rent the shop returned as text (German decimal comma);
// empty for "0", "-1", nothing, or a text that is no number.
std::optional<double> Vergleichsmiete(const QString &Text);

// --- closing check of the income dialog ---------------------------------------------------------

// Warns once when the current building or another one has no operating
// costs; a second "Schließen" after a warning closes without checking.
class Schliesspruefung
{
public:
    enum class Ergebnis { Schliessen, Warnung_Aktuelles, Warnung_Anderes };
    // BWK_WERT of the current building and of the others (empty = none).
    Ergebnis Pruefe(std::optional<double> Aktuelles, const QList<std::optional<double>> &Andere);
    bool Bereits_Gewarnt = false;
    static QString Meldung(Ergebnis e);
};

} // namespace qz::buildings::ertrag
