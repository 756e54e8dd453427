#pragma once

// The record types F1 to F5 of the finance administration of
// Rhineland-Palatinate: one line per contract, its fields in order, each
// followed by a comma. A record type is a table of fields, each either a
// constant text or a rule that the export evaluates (with its key tables and
// protocol lines); the formats of areas, shares and money are written here.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The working values of one contract.
struct RLP_Finanzvertrag {
    // VERTRAGSDATEN
    int ID = 0;
    int ART = 0;
    QString REG_NR_STR, REG_JAHR;
    QDate VERTRAGSDATUM;
    QString GR_HAUSNUMMER, GR_STRASSE;
    int GEMEINBEDARF_FELD_1 = 0;
    QString GEMEINBEDARF_FELD_2, GEMEINBEDARF_FELD_3;
    QString VERTRAGSTYP;
    QString KAEUFER_TYP, VERKAEUFER_TYP;
    int VIEW_TEILMARKT = 0;
    double BODENWERT_RELATIV = 0;
    // the first parcel
    QString GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, FLURSTUCK_2, LAGE, NUTZUNG;
    // UNBEBAURLAND (codes as texts, the keys of the tables)
    double GRUNDSTUECKSFLAECHE_BEREINIGT = 0;
    double KAUFPREIS_BEREINIGT = 0;
    QString UEBERW_NUTZUNGSART, BAUWEISE, ERSCHL_BEITRAG, WBAUL_ENTWICKLUNGSSTUFE, BAUW_TYP, VERFAHRENSGEBIET,
        BAUW_PLANUNGSRECHT, BAUW_ART_NUTZUNG;
    int BES_FL_LF_WEGEN_FLAG = 0;
    // ERBBAU
    QString ANPASSUNGSMASSTAB;
    std::optional<int> JAHR_VON, JAHR_BIS;
    // the first building (F2), the first use of the first parcel (F3)
    QString Gebaeude;
    QString AZ, GZ;
    // TEILEIGENTUM and the parking values by kind (F5)
    std::optional<double> ME_ANTEIL, ME_VON;
    QList<std::pair<QString, double>> Stellplaetze;
    // F4: the special code of the record
    QString Sondercode;
};

namespace qz::officialstats::rlp {

enum class Regel {
    Text, // the constant text of the field
    Gemarkung,
    Registrierung,
    Vertragsdatum,
    Flur,
    Zaehler,
    Nenner,
    Gemeinde,
    Hausnummer,
    Hausnummernzusatz,
    Strasse,
    Lage,
    Flurstuecksnutzung,
    Flaeche,
    Finanzamt,
    Gemeinbedarf,
    Vertragstyp,
    Anpassungsklausel,
    Bauweise,
    Beitrag,
    Entwicklungszustand,
    Erwerber,
    Gebaeudeart,
    Grundstuecksart,
    Erbbaujahre,
    Veraeusserer,
    Verfahrensgebiet,
    Bodenwert_relativ,
    Bereich,
    Zulaessige_Nutzung,
    Preis,
    AZ,
    GZ,
    GrundstuecksartF3,
    Sondercode,
    Miteigentumsanteil,
    Garage,
    Stellplatz,
    Tiefgarage,
    Stellplatz_Rest,
};

struct Finanzfeld {
    Regel Art;
    const char *Text = nullptr; // Regel::Text
};

// The fields of record type 1 to 5.
const QList<Finanzfeld> &Finanzsatz(int satzart);

// The line of a record: each field followed by ","; within a field every
// "," becomes "." and every "@" ",".
QString Finanzzeile(const QStringList &felder);

// "#0.##", "#0.00" and "#0.0########" with a decimal point.
QString Flaeche_Text(double wert);
QString Zwei_Stellen(double wert);
QString Anteil_Text(double wert);
// The whole euros, the decimals cut off.
QString Ganze(double wert);
// "\"yyyy.mm.dd\"".
QString Datum_Text(const QDate &datum);
// The house number when it holds only digits (its first 4), else empty;
// the addition when it holds other characters (its first 7, "," as "_").
QString Hausnummer(const QString &nummer);
QString Hausnummernzusatz(const QString &nummer);
// The last three characters of a parcel use "21-xxx"; none for another form.
std::optional<QString> Nutzungsschluessel(const QString &nutzung);
// The sum of the parking values of a kind (ignoring case; none when there
// is no such row) and of all kinds but Garage, Stellplatz and
// Tiefgaragenstellplatz.
std::optional<double> Stellplatzsumme(const RLP_Finanzvertrag &v, const QString &art);
double Stellplatzrest(const RLP_Finanzvertrag &v);

} // namespace qz::officialstats::rlp
