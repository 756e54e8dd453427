#pragma once

// The report queries of the deliveries to the upper expert committee and to
// the statistics bodies (GEWOS, Deutscher Städtetag, BBR). Every preparing
// operation rolls the module's transaction back when it is active, closes
// its query, builds the SQL text line by line and sets the parameters; it
// leaves the query closed, so that the report may append lines before it
// opens it. Dates and place names are bound as parameters; codes and
// object types are numbers of the program's own.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TDM_Datenbanken;
namespace qz {
class Datenbankdienst;
}
namespace qz::fb {
class Transaction;
}
namespace qz::data {
class Query;
}

// The period of a report: registration years (REG_JAHR) or contract dates
// (VERTRAGSDATUM, whole days), both ends included.
struct Statistikzeitraum {
    bool Registrierjahre = false;
    int Jahr_Von = 0;
    int Jahr_Bis = 0;
    QDate Datum_Von;
    QDate Datum_Bis;
};

// The single row of a turnover query.
struct Statistikumsatz {
    int Anzahl = 0; // I_ANZAHL
    double Flaeche = 0; // D_FLAECHE, m²
    double Kaufpreis = 0; // D_KAUFPREIS, €
};

class TDM_Statistiken
{
public:
    explicit TDM_Statistiken(qz::Datenbankdienst &Datenbank);
    explicit TDM_Statistiken(TDM_Datenbanken *Datenbanken);
    ~TDM_Statistiken();

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Edit;
    std::unique_ptr<qz::data::Query> IBQuery_Gewos, IBQuery_Gewos_WTE, IBQuery_Staedtetag, IBQuery_Staedtetag2,
        IBQuery_Staedtetag3, IBQuery_Summe, IBQuery_BBR, IBQuery_BBR_WTE, IBQuery_OGAA, IBQuery_OGAA_LuF_GesFl,
        IBQuery_OGAA_6_1, IBQuery_OGAA_6_2;

    // --- upper expert committee ---------------------------------------------------------
    // An empty place name adds no condition; a committee code below 0 none.
    void Setze_SQL_OGAA(const Statistikzeitraum &z, const QString &ort, bool mitBoden, int kennung,
                        const QList<int> &arten, bool bedingt);
    void Setze_SQL_OGAA_mit_Boden(const Statistikzeitraum &z, const QString &ort, int kennung, const QList<int> &arten,
                                  bool bedingt);
    void Setze_SQL_OGAA_ohne_Boden(const Statistikzeitraum &z, const QString &ort, int kennung, const QList<int> &arten,
                                   bool bedingt);
    void Setze_SQL_OGAA_Art(const Statistikzeitraum &z, const QString &ort, int kennung, const QList<int> &arten,
                            int vertragstyp, bool bedingt);
    void Setze_SQL_OGAA_LuF_Gesamtflaeche(const Statistikzeitraum &z, const QString &ort, int kennung, bool bedingt);
    void Setze_SQL_OGAA_6_1(const Statistikzeitraum &z, const QString &ort, int kennung, double flBis, double flVon,
                            int bjBis, int bjVon, bool bedingt);
    void Setze_SQL_OGAA_6_2(const Statistikzeitraum &z, const QString &ort, int kennung, int teilmarkt, int bjBis,
                            int bjVon, bool bedingt);

    struct Ergebnis_6_1 {
        double Mittel_QM_WF = 0; // mean cleaned price per m² of living area
        double Summe_WF = 0;
        double Summe_Flaeche = 0;
        double Summe_Preis = 0;
        int Anzahl = 0;
    };
    Ergebnis_6_1 Berechne_OGAA_6_1(int bjVon, int bjBis);
    struct Ergebnis_6_2 {
        double Summe_WF = 0;
        double Summe_Rel_Kaufpreis = 0;
        int Anzahl = 0;
    };
    Ergebnis_6_2 Berechne_OGAA_6_2(int bjVon, int bjBis);

    // --- statistics bodies ------------------------------------------------------------------
    // GEWOS: object types (none, one or several), the land table, contract
    // types 1 and 3 (else 3 alone), public-need sales excluded, a postcode.
    void Setze_SQL_Gewos(const Statistikzeitraum &z, int kennung, bool bedingt, const QList<int> &arten, bool mitPLZ,
                         bool mitBoden, bool vertragstypen13, bool ohneGemeinbedarf, int plz);
    void Setze_SQL_Gewos_WTE(const Statistikzeitraum &z, int kennung, bool mitPLZ, bool bedingt, int plz);
    void Setze_SQL_Staedtetag(const QDate &von, const QDate &bis, int kennung, bool bedingt, bool mitTeilmarkt,
                              bool mitBoden, int art);
    void Setze_SQL_Staedtetag_Basis(const QDate &von, const QDate &bis, int kennung, bool bedingt, int art);
    void Setze_SQL_Staedtetag_Baujahr(int art, int bjVon, int kennung, bool bedingt, int bjBis);
    void Setze_SQL_Staedtetag_Mass(const QDate &von, const QDate &bis, int kennung, bool bedingt, int art);
    // The living area of a contract: the sum over its buildings (0 without).
    double Summe_Wohnflaeche_Vertrag(int id);
    void Setze_SQL_BBR(int jahr, bool bedingt, int kennung, bool mitBoden, int art);
    void Setze_SQL_BBR_WTE(int jahr, bool bedingt, int kennung);

    // --- shared lines ---------------------------------------------------------------------------
    static QString Geeignet_Zeile(bool bedingt);
    static QString Kennung_Zeile(int kennung);
    static QString Gemeinbedarf_Zeile();
    // "AND (U.BAUW_TYP IN (2, 3, 4))"; one ID: "AND (U.BAUW_TYP = 2)".
    static QString Bauweise_Zeile(const QList<int> &typen);
    static QString Zahlenliste(const QList<int> &zahlen, const QString &trenner = QStringLiteral(","));

    // Opens a prepared turnover query, reads its row and closes it (also on
    // an error); a sum over no rows reads as 0.
    static Statistikumsatz Lese_Umsatz(qz::data::Query &q);
    // Opens the query, hands every row to the reader and closes it (also
    // on an error).
    static void Zeilen_Lesen(qz::data::Query &q, const std::function<void(const qz::data::Query &)> &zeile);
    // The named fields of the first row as numbers (0 for null or no row).
    static QList<double> Erste_Zeile(qz::data::Query &q, const QStringList &felder);
    // Replaces the from-list line "VERTRAGSDATEN V" by the lines
    // "VERTRAGSDATEN V," and the table given ("TEILEIGENTUM T" ...).
    static void Tabelle_Anfuegen(qz::data::Query &q, const QString &tabelle);

private:
    void Vorbereiten(qz::data::Query &q);
    static QString Zeitraum_Zeile(const Statistikzeitraum &z);
    static void Zeitraum_Setzen(qz::data::Query &q, const Statistikzeitraum &z);
    static void Ort_Anfuegen(qz::data::Query &q, const QString &ort);
    // The suitability, committee and place lines, then the period's values.
    static void Auswahl_Anfuegen(qz::data::Query &q, const Statistikzeitraum &z, const QString &ort, int kennung,
                                 bool bedingt);
    // "AND (" the construction year between :BjVon<n> and :BjBis<n>, or
    // without one, ")".
    static void Baujahr_Anfuegen(qz::data::Query &q, bool mitJahren, const QString &n);
};
