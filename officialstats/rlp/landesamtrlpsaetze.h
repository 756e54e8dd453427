#pragma once

// The records of the Rhineland-Palatinate statistics office: one record of
// 63 characters per sale of building land ("Statistik der Baulandpreise")
// and three records of 80 characters per sale of arable or grassland
// ("Landwirtschaft"), each a table of fixed-width fields. A field's value
// that is wider than the field refuses the record (the fields that take a
// part of a longer text cut it themselves).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The working values of one sale.
struct RLP_Landesamtvertrag {
    // VERTRAGSDATEN
    int ID = 0;
    int ART = 0;
    QString REG_NR_STR, REG_JAHR;
    QDate VERTRAGSDATUM;
    double KAUFPREIS = 0;
    double GR_GESAMTFLAECHE = 0;
    int GEMEINBEDARF_FELD_3 = 0;
    // the first parcel
    QString GEMARKUNGSSCHLUESSEL;
    // UNBEBAURLAND
    double KAUFPREIS_BEREINIGT = 0;
    double GRUNDSTUECKSFLAECHE_BEREINIGT = 0;
    double BR_WERT = 0;
    int BAUW_ART_NUTZUNG = 0;
    int BAUWEISE = 0;
    int WBAUL_ENTWICKLUNGSSTUFE = 0;
    // codes of the key tables
    QString Gemeinde, Veraeusserer, Erwerber;
    // circumstances: none, a sale between relatives, others
    bool Verhaeltnisse = false;
    bool Verwandtschaft = false;
    // agricultural land: the use names met (comparison form, in the order
    // of their first appearance), the areas and yield figures of arable
    // and grassland, the value of the other sub-areas
    QStringList Nutzungsnamen;
    double Flaeche = 0;
    double EMZ_Alle = 0, EMZ_Acker = 0, EMZ_Gruenland = 0;
    bool Andere_Nutzung = false;
    double Sonstige_Werte = 0;
};

namespace qz::officialstats::rlp {

struct Festfeld {
    const char *Name; // in the protocol line of a refused record
    int Laenge;
    std::function<QString(const RLP_Landesamtvertrag &)> Wert;
};

using Festsatz = QList<Festfeld>;

// The fields of the building-land record and of the three agricultural
// records.
const Festsatz &Baulandsatz();
const QList<Festsatz> &Landwirtschaftssaetze();

// The record: each value filled with blanks on the right up to its field.
// None when a value is wider than its field; `zu_breit` then names the
// field and its value ("Kaufpreis \"1234567890\"").
std::optional<QString> Satz_Bilden(const Festsatz &satz, const RLP_Landesamtvertrag &v, QString &zu_breit);

// Position 57: "4", "3", "1" for object type 1, "2" for 3 at stages 5 to
// 7, none otherwise.
std::optional<QString> Landcode(const RLP_Landesamtvertrag &v);
// Position 58, from the kind of building use.
std::optional<QString> Nutzungscode(const RLP_Landesamtvertrag &v);

// Agricultural land: whether arable ("ACKER", "ACKERLAND") or grassland
// ("GRÜNLAND") uses are among the names.
bool Hat_Acker(const RLP_Landesamtvertrag &v);
bool Hat_Gruenland(const RLP_Landesamtvertrag &v);
// One of the three names.
bool Ist_Landwirtschaft(const QString &vergleichsform);
// The name of a use as the three above are compared: trimmed and in capitals,
// umlauts as well ("Grünland" is "GRÜNLAND").
QString Nutzungsname(const QString &text);
// Record 1 position 35; none when no use is arable or grassland (the sale
// is then not written).
std::optional<QString> Landnutzung(const RLP_Landesamtvertrag &v);
// The yield figure of the sale (record 2, and the numerator of record 3).
double Ertragsmesszahl(const RLP_Landesamtvertrag &v);

} // namespace qz::officialstats::rlp
