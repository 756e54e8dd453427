#pragma once

// The data module of one export run for the web edition: it reads every
// chosen contract through a fixed set of datasets (each with the parameter
// ID, the contract key) in a read-only transaction of its own and maps the
// contract into a TVertrag record. The master data and the key tables are
// read once, when the first contract is built; the look-ups of lookup lists
// are kept for the run.

#include "webexport/tvertrag.h"
#include "webexport/tzkps_schluesseltabellen.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qz {
class Datenbankdienst;
namespace data {
class Query;
class Field;
} // namespace data
namespace fb {
class Transaction;
}
} // namespace qz

namespace qz::webexport {

class TVorratsabfrage;

class TDM_ZKPS_Export
{
public:
    explicit TDM_ZKPS_Export(qz::Datenbankdienst &datenbank);
    ~TDM_ZKPS_Export();
    TDM_ZKPS_Export(const TDM_ZKPS_Export &) = delete;
    TDM_ZKPS_Export &operator=(const TDM_ZKPS_Export &) = delete;

    // Set by the run: the folder of the export file (with a trailing
    // separator; photo files go there) and whether photos are exported.
    QString Exportordner;
    bool Mit_Fotos = false;
    // The office's folders: a photo kept outside the database is copied
    // into the export only from a file inside one of them.
    QStringList Erlaubte_Ordner;

    // Builds the record of one contract. A contract whose datasets could
    // not be read is left out: its record carries `teilmarkt` "-1" and its
    // registration is added to Ausgelassen.
    std::unique_ptr<TVertrag> Erzeuge_Vertrag(int vertragId);
    // The contracts the run will build, in order: their rows are then read
    // for blocks of contracts at once instead of contract by contract (the
    // records stay the same). Without it every contract is read alone.
    void Vertraege_Ankuendigen(const std::vector<int> &ids);
    // The contracts left out so far, as "<REG_NR>/<REG_JAHR>" (the key
    // when the row itself could not be read).
    QStringList Ausgelassen;

    // --- working fields of the mapping ---------------------------------------------------
    TVertrag *Vertrag = nullptr;
    int Vertrag_ID = -1;
    int Objektart = -1;
    int Teilmarkt = -1;
    bool Bauteile_geschrieben = false;
    double Summe_Garagenwert = 0;
    double Wert_Nebengebaeude = 0;
    double Wert_Hauptgebaeude = 0;
    double Summe_Nebengebaeudewert = 0;
    double Summe_ZW_Einrichtungen = 0;
    double Summe_Rechte = 0;
    double Summe_Kaufpreiskorrekturen = 0;
    double Summe_Bauteile_HG = 0;
    double Summe_Hausanschluesse = 0;

    // --- datasets of the contract ----------------------------------------------------------
    std::unique_ptr<qz::data::Query> IBQuery_Vertragsdaten;
    std::unique_ptr<qz::data::Query> IBQuery_UnbebautesBaureifesLand;
    std::unique_ptr<qz::data::Query> IBQuery_Teileigentum;
    std::unique_ptr<qz::data::Query> IBQuery_Gebaeude;
    std::unique_ptr<qz::data::Query> IBQuery_Sachwert;
    std::unique_ptr<qz::data::Query> IBQuery_Vergleichswert;
    std::unique_ptr<qz::data::Query> IBQuery_Freie_Definition;
    std::unique_ptr<qz::data::Query> IBQuery_Erbbau;

    // Opens the datasets for Vertrag_ID (a dataset the table does not keep
    // open when empty is closed again); false when one could not be read
    // (those not yet opened stay closed).
    bool Open_AllgemeineTabellen();
    void Close_AllgemeineTabellen();
    // The protocol hook of the run: the texts go to the debug log only.
    void Protokolliere(int stufe, const QString &text);
    void Protokolliere_Vertrag();

    // --- the contract head -----------------------------------------------------------------
    int Ermittle_Teilmarkt();
    bool Ist_Gartenland();
    bool Ist_Sonstige_Flaeche(int vertragId);
    void Fuelle_Vertrag();
    void Schreibe_Vertragsdaten();
    void Schreibe_Bearbeitung();
    void Schreibe_Stammdaten();
    // The name of a sub-market code ("VERTRAG_BEB_GS"); empty for none.
    static QString Teilmarkt_Name(int teilmarkt);

    // --- look-ups ------------------------------------------------------------------------------
    // The column of the row of a lookup table whose ID is the code; empty for
    // an empty code or no row. A failed read shows
    // "Fehler beim Auslesen der Nachschlagetabelle <table> bei ID <code>".
    QString Lese_Nachschlagewert(const QString &tabelle, const QString &code,
                                 const QString &spalte = QStringLiteral("BEZ"));
    QString Lese_Stammdatum(const QString &schluessel);
    QString Lese_Mandant(const QString &kennung);
    QString Lese_Memotext(const QString &memoId);
    QString Ermittle_Bemerkungen(int vertragId);
    // Whether a circumstance of sale is one the web edition knows (a text of
    // N_VERHAELTNISSE 0-14 that the key table "l_verkaufsumstand" holds).
    bool Ist_Exportierbarer_Umstand(const QString &bez);

    // --- features, secondary areas, photos, parking spaces ----------------------------------
    // (area, value) summed over the contract's deviating part areas.
    std::pair<double, double> Summiere_Abweichende_Teilbereiche();
    // The contract's deviating part areas, on their first row.
    qz::data::Query &Teilbereiche();
    void Schreibe_Besonderheiten();
    void Schreibe_Nebenflaechen();
    // The photos and documents of the contract, copied or written into the
    // export folder under names of the run's counter.
    void Schreibe_Fotos();
    QString Fotodateiname(const QString &typ);
    qz::data::Query &Open_Stellplaetze();
    static QString Stellplatzart(const QString &art, const QString &eigentumsform, int teilmarkt);
    void Schreibe_Stellplaetze();
    double Ermittle_Preisanteil_Stellplaetze();
    void Zaehle_Gebaeude_OGA();

    // --- rental units and management costs -----------------------------------------------------
    // The rental units of the current building (parameter IDG), positioned
    // by Schreibe_Mieteinheiten on the unit being handled.
    std::unique_ptr<qz::data::Query> IBQuery_Mieteinheiten;
    // Every rental unit of the current building, in order, as an income
    // record of its kind.
    void Schreibe_Mieteinheiten();
    void Schreibe_Ertrag_Wohnen();
    void Schreibe_Ertrag_Gewerbe();
    void Schreibe_Ertrag_Garage(bool wohnen);
    // Garages, garage yards, carports and parking spaces (the use, or the
    // building's designation when the unit has none).
    static bool Ist_Garage_Text(const QString &nutzung, const QString &gebaeude);
    bool Ist_Garage_Mieteinheit(qint64 einheitId);
    // Monthly market rents of the building's units that are not garage-like.
    struct Marktmieten {
        double Wohnen = 0;
        double Gewerbe = 0;
    };
    Marktmieten Lese_Marktmieten(qint64 gebaeudeId);
    // The rental units of a building (kept for the contract), on the first.
    qz::data::Query &Einheiten_des_Gebaeudes(qint64 gebaeudeId);
    // 12 x the monthly rents of every garage-like unit of the contract.
    double Jahresmiete_Garagen();
    // Positions the unit's cost row (BWK); none reads as 0 everywhere.
    qz::data::Query &Open_MEH_BWK(const QString &bwkId);

    // --- land, land register, parties, derived values, condominium ------------------------------
    void Schreibe_Grundstueck();
    void Schreibe_Lage();
    void Schreibe_Grundbuch();
    void Schreibe_Beteiligte();
    void Schreibe_Verfahrensgebiet();
    void Schreibe_Bodenwerte();
    void Schreibe_Indexwerte();
    void Schreibe_Freie_Felder();
    void Schreibe_Erbbaurecht();
    void Schreibe_Wohnungseigentum();
    void Schreibe_Ausstattung_WTE();

    // --- buildings ----------------------------------------------------------------------------
    void Schreibe_Gebaeude();
    int Ermittle_Fiktives_Baujahr();
    double Lese_Wohnflaeche();
    int Zaehle_Balkone();
    // Designation tests of a building: wide (garage, carport, parking space),
    // strict (exactly garage(n), or carport, parking space), narrow (garage,
    // carport).
    static bool Garage_Weit(const QString &bezeichnung);
    static bool Garage_Streng(const QString &bezeichnung);
    static bool Garage_Eng(const QString &bezeichnung);
    // The position of a house kind among the one- to three-family houses; -1
    // for any other text.
    static int Index_Hausart(const QString &text);
    static QString Gebaeudeart_Ergaenzt(const QString &typ, const QString &bezeichnung);

    // --- NHK 2010, equipment standard, special parts, modernisation, cost values -------------
    void Schreibe_NHK2010();
    // The shares of the levels of the nine building parts, of the contract's
    // condominium or of the current building.
    void Schreibe_Ausstattungsstandard(bool teileigentum);
    // Special building parts and fixtures of the main building (100) or of
    // secondary buildings (110).
    void Schreibe_Bauteile_Einrichtungen(int art);
    qz::data::Query &Open_NHK_2010();
    void Schreibe_Modernisierung();
    void Schreibe_Sachwert();
    static QString Waehle_Punkte(const QString &erster, const QString &zweiter);
    static QString Modernisierungsgrad(double punkte);
    static QString Modernisierungstyp(double punkte);
    static QString Ermittle_Ausstattungsklasse(double stufe);
    double Summe_ZW_Einrichtungen_NG = 0;

    // --- key-text mappings -------------------------------------------------------------------
    QString Ermittle_Art_baulicher_Nutzung();
    QString Ermittle_Vermietungssituation();
    QString Ermittle_Wertrelevante_Nutzung();
    static QString Ermittle_Urkundennummer(const QString &urkundennr);
    static QString Ermittle_Urkundenjahr(const QString &urkundennr);
    QString Ermittle_Energiebedarf_nach();
    QString Ermittle_Dachform();
    QString Ermittle_Dachausbau();
    QString Ermittle_Erschliessungsbeitrag();
    QString Ermittle_Abgabensituation(int teilmarkt);
    QString Ermittle_Gemeinbedarf();
    QString Ermittle_Erschliessungsdetail(const QString &code);
    QString Ermittle_Anbauweise(bool hauptgebaeude);
    // Whether an NHK 2010 kind is that of the detached houses: the
    // delivered lists' "freistehend" (of old "offen").
    static bool Ist_Freistehende_Art(const QString &gebaeudeart);
    static QString Ermittle_NHK2010_Typ(const QString &gebaeudetyp, const QString &gebaeudeart,
                                        const QString &nutzungsgruppe);
    static QString Ermittle_Wahrheitswert(const QString &text);
    // The pure tables behind the look-ups (for the sub-market given).
    static QString Art_baulicher_Nutzung(const QString &bez, int teilmarkt);
    static QString Wertrelevante_Nutzung(const QString &bez, const QString &bauweise);
    static QString Dachform(const QString &bez);
    static QString Dachausbau(const QString &bez);
    static QString Erschliessungsdetail(const QString &bez);

    // --- reading the datasets ------------------------------------------------------------------
    // The field of an open dataset with a row; null when the dataset is
    // closed or empty (every value of it then reads as empty and 0).
    static const qz::data::Field *Feld(const qz::data::Query &menge, const QString &spalte);
    static QString Text(const qz::data::Query &menge, const QString &spalte);
    static double Zahl(const qz::data::Query &menge, const QString &spalte);
    // The general number form of a value (decimal comma; the setters turn
    // it into a point).
    static QString G(double wert);
    // A value with n decimals and a point.
    static QString N(int stellen, double wert);
    // Setze_Feldwert / Setze_Wert of the contract record.
    void F(const QString &feldname, const qz::data::Query &menge, const QString &spalte);
    void W(const QString &feldname, const QString &text);

    const TZKPS_Schluesseltabellen &Schluesseltabellen() const { return m_tabellen; }
    qz::Datenbankdienst &Datenbank() { return m_db; }
    // A query in the run's transaction (the caller keeps it for the run).
    std::unique_ptr<qz::data::Query> Neue_Abfrage(const QString &sql);
    // Starts the run: reads the master data and loads the key tables (raises
    // the load error of a key table). Called by the first Erzeuge_Vertrag.
    void Lauf_Beginnen();

private:
    // The cost sums of a building's units (per unit only when its cost row
    // is set per unit).
    struct Kostensummen {
        double Wohnen = 0;
        double Gewerbe = 0;
        double Garagen = 0;
    };
    Kostensummen Summiere_Kosten(qint64 gebaeudeId, bool proEinheit);
    // The amounts of the current building that the income records use.
    struct Kostenlage {
        qint64 Gebaeude_ID = 0;
        double P = 0, Q = 0;
        double J_W = 0, J_G = 0, J_Ga = 0;
        double E_W = 0, E_G = 0, E_Ga = 0;
        double S_W = 0, S_G = 0, S_Ga = 0;
        int B_Berechnung = 0, B_Form = 0, B_Ansatz = 0;
    };
    Kostenlage Lese_Kostenlage();
    // The cost and rent elements of housing ("wohnen", "woh") or commerce
    // ("gewerbe", "gew").
    void Schreibe_Kosten(const Kostenlage &l, const QString &art, const QString &kurz, double euro, double summe,
                         double jahresmiete);
    void Schreibe_Hauptgebaeude();
    // Columns of the land row: text, number, Setze_Feldwert, the kind of use
    // of a code column, a date in the German form.
    QString L(const char *spalte) const;
    double LZ(const char *spalte) const;
    void FL(const char *feld, const char *spalte);
    QString Art_Nutzung(const char *spalte);
    QString Datum(const char *spalte) const;
    void Schreibe_Entwicklungsstufe(const char *spalte);
    // The contract's special parts, fixtures or inventory (kind 1, 3, 5) as
    // price corrections.
    void Preiskorrekturen_aus_Teilen(int art, bool aufzug);
    void Schreibe_Erstes_Nebengebaeude(bool ausF);
    void Garage_Als_Stellplatz(const QString &bezeichnung);
    qz::data::Query &NHK_des_Gebaeudes();
    double Einheit_BWK(const QString &spalte) const;
    void Schreibe_Einheitsfelder(TBaseClass &satz, bool mitNutzung);
    bool Nutzung_Ohne_Stellplatz() const;

    qz::data::Query &Abfrage(const QString &sql);
    // A kept query opened with one integer parameter, on its first row.
    qz::data::Query &Zeilen(const QString &sql, const QString &parameter, qint64 wert);
    void Menge_Oeffnen(qz::data::Query &menge, bool leerOffen);
    QString Registrierung() const;

    qz::Datenbankdienst &m_db;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    TZKPS_Schluesseltabellen m_tabellen;
    bool m_begonnen = false;
    QHash<QString, QString> m_stammdaten;
    QHash<QString, QString> m_nachschlag; // "table|column|code" -> text
    std::map<QString, std::unique_ptr<qz::data::Query>> m_abfragen; // by statement
    QStringList m_verhaeltnisse; // BEZ of N_VERHAELTNISSE 0-14
    bool m_verhaeltnisseGelesen = false;
    int m_fotos = 0; // photo files of the run
    qz::data::Query *m_einheitBWK = nullptr; // the unit's cost row
    // kept for the contract: the parameter each kept query was opened with,
    // the cost figures of each building, the contract's garage rents
    std::map<QString, qint64> m_zeilenParameter;
    std::map<qint64, Kostenlage> m_kostenlagen;
    std::optional<double> m_garagenmiete;
    std::optional<QString> m_bemerkungen;
    // the memos the contract's rows name (the IDs asked for and the texts
    // found), read in one statement
    struct Memotexte {
        QSet<qint64> Ids;
        QHash<qint64, QString> Texte;
    };
    std::optional<Memotexte> m_memotexte;
    void Lese_Memotexte_des_Vertrags();
    // the announced contracts (with the first place of each), the contracts
    // whose rows are kept, and the queries that keep rows, by statement
    std::vector<int> m_angekuendigt;
    std::unordered_map<int, size_t> m_position;
    std::unordered_set<int> m_imVorrat;
    std::map<QString, TVorratsabfrage *> m_vorraete;
    // Reads the rows of the block of announced contracts that begins with
    // this one, unless they are kept already.
    void Vorrat_Bereitstellen(int vertragId);
};

} // namespace qz::webexport
