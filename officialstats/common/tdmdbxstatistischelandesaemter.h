#pragma once

// The database work of the official statistics exports: the period
// selections of contracts for each recipient and kind of land with their
// counts, the per-contract detail datasets an export reads while it writes
// one record, the difference table of delivered contracts (TLS_PROTOKOLL)
// and the registration of a delivery file in table CORE. One instance
// lives for one export dialog; its own transaction runs from its creation
// and is committed when it is freed.
//
// A selection's statement is rebuilt line by line at every call: the
// period (TagVon, TagBis, both days included) is bound as dates, the
// committee clause "AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung" is added
// (to every part of a UNION) for a committee key of 0 or above, the
// closed-contracts option adds "AND V.VERTRAGABGESCHLOSSEN=1", the
// difference option leaves out the contracts of TLS_PROTOKOLL.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace qz {
class Datenbankdienst;
namespace fb {
class Transaction;
}
namespace data {
class Query;
}
} // namespace qz

class TdmDBXStatistischeLandesaemter : public QObject
{
    Q_OBJECT
public:
    explicit TdmDBXStatistischeLandesaemter(qz::Datenbankdienst &datenbank, QObject *parent = nullptr);
    ~TdmDBXStatistischeLandesaemter() override;

    qz::fb::Transaction &IBTransactionStatistiken() { return *m_transaktion; }

    // --- detail datasets: each selects by one integer parameter ID ----------------
    enum class Detail {
        Flurstuecke, // sqlFlurstuecke: the parcels of a contract
        Nutzungen, // sqlNUTZUNGEN: the usages of a parcel (parcel ID)
        Unbebautes_Land, // sqlUNBEBAURLAND
        Verhaeltnisse, // sqlVerhaeltnisse
        Abweichende_Teilbereiche, // IBQuery_ABW_Teilbereiche
        Teileigentum, // sqlTeileigentum
        Stellplaetze, // sqlStellplaetze: per ART the sum of WERT as SumWert
        Stellplaetze_ohne, // sqlStellplaetze2: the sum of WERT but of one parking kind
        Erbbau, // sqlERBBAU
        Freie_Definition, // sqlFreieDefinition
        Gebaeude, // sqlGEBAEUDE
        WTEBesEinr2, // sqlWTEBesEinr2: the number of lift entries of a contract
    };
    // Closes the dataset, sets its parameter(s) and opens it again.
    qz::data::Query &Oeffne(Detail d, int id, const QString &ausschluss = QString());
    void Schliesse(Detail d);
    qz::data::Query &Datensatz(Detail d);

    // --- selections ---------------------------------------------------------------------
    enum class Auswahl {
        Sachsen_Bauland,
        Sachsen_Landwirtschaft,
        MV_Bauland,
        MV_Landwirtschaft,
        Saarland_Bauland,
        Saarland_Landwirtschaft,
        Thueringen_Bauland,
        Thueringen_Landwirtschaft,
        Bayern_Bauland,
        Kaufwerte_Bauland, // message 0239
        Kaufwerte_Landwirtschaft, // message 0240
    };
    struct Kriterien {
        int Kennung = -1; // committee key; below 0 all committees
        bool Abgeschlossen = false; // closed contracts only
        bool Differenz = false; // leave out the contracts of TLS_PROTOKOLL
        QDate Von, Bis;
        QString PLZ; // purchase values: empty adds no postcode condition
        QString Empfaenger; // purchase values: recipient code ("16": extra rules)
    };
    // The statement of a selection or of its count, one line list per part
    // of a UNION.
    static QList<QStringList> Anweisung(Auswahl a, const Kriterien &k, bool zaehlen);
    qz::data::Query &Oeffne(Auswahl a, const Kriterien &k);
    // The number of contracts the count statement selects (the parts of a
    // UNION added).
    int Zaehle(Auswahl a, const Kriterien &k);
    void Schliesse(Auswahl a);

    // --- house price index -------------------------------------------------------------
    enum class HPI_Satzart {
        Bebaute_Grundstuecke = 0, // one- and two-family houses
        Wohnungseigentum = 1, // condominiums
        Mehrfamilienhaus = 2,
    };
    // The record filters of every house-price-index selection.
    struct HPI_Filter {
        int Kennung = -1; // committee key; below 0 all committees
        bool Abgeschlossen = false;
        QString PLZ; // empty: no postcode filter
        bool Differenz = false;
        QString RegJahr; // empty: no registration-year filter
        bool Kaeufertyp = false; // buyer types 0, 1, 7, 14 or none
        QDate Von, Bis;
        QString Land; // the state code: the first two characters of the reporting unit
    };
    // The sales selection of a record type or its count.
    static QStringList HPI_Anweisung(HPI_Satzart s, const HPI_Filter &f, bool zaehlen);
    qz::data::Query &Oeffne_HPI(HPI_Satzart s, const HPI_Filter &f);
    int Zaehle_HPI(HPI_Satzart s, const HPI_Filter &f);
    void Schliesse_HPI();
    // The rental units of a building.
    qz::data::Query &Oeffne_HPI_Mieteinheiten(int gebaeude);
    void Schliesse_HPI_Mieteinheiten();
    // BAUW_TYP 2, 3, 4, 5, 24, 30 "1"; 6 "2"; else empty.
    static QString Ermittle_HPI_Gebaeudetyp(int bauwTyp);
    // The parking code of a contract for record type 0 (houses) or 1
    // (condominiums): "0" none, "1" outside places, "2" garages.
    QString Ermittle_Stellplatz(int vertrag, HPI_Satzart s);
    // Transactions and money turnover of one kind by the age of the
    // building against the year: Bestand, Neubau (at most 2 years), Baujahr
    // unbekannt.
    struct Transaktionen {
        qint64 Anzahl[3] = {0, 0, 0};
        qint64 Geld[3] = {0, 0, 0};
    };
    void Zaehle_HPI_Transaktionen(HPI_Satzart s, HPI_Filter f, int jahr, Transaktionen &t);

    // --- Rhineland-Palatinate: the finance administration's record types and
    // the state office's lists, on the creation date DATUM_ERSTELLT ------------
    enum class RLP_Auswahl {
        FinanzRLP_F1, // sqlFinanzRLPF1: building land, object types 1 and 3
        FinanzRLP_F2, // sqlFinanzRLPF2: built-up plots
        FinanzRLP_F4, // sqlFinanzRLPF4: special agricultural uses, public-need areas
        FinanzRLP_F5, // sqlFinanzRLPF5: residential property and part ownership
        LandesamtRLP_Bauland, // sqlStatLandesamtRLP: building land above 100 m²
        LandesamtRLP_Landwirtschaft, // sqlStatLandesamtRLP: arable and grassland above 1000 m²
    };
    // The statement of a selection, line by line (the committee line for a
    // key of 0 or above).
    static QStringList RLP_Anweisung(RLP_Auswahl a, int kennung);
    // Closes the selection's dataset, binds the period (both days whole) and
    // opens it (Oeffne_FinanzRLP_F1 ... Oeffne_LandesamtRLP_Landwirtschaft).
    qz::data::Query &Oeffne_RLP(RLP_Auswahl a, int kennung, const QDate &von, const QDate &bis);
    void Schliesse_RLP(RLP_Auswahl a);
    // Record type F3: the agricultural contracts of the period are written
    // under the session into the temporary table STAT_RLP_TEMP (rows the
    // session left behind are removed first), then read back with their land
    // row, leaving out the special areas; gives their number and leaves the
    // list open (FinanzRLP_F3()).
    int Oeffne_FinanzRLP_F3(int kennung, const QDate &von, const QDate &bis, int session);
    qz::data::Query &FinanzRLP_F3();
    // Closes the list and removes the session's rows of the work table.
    void Schliesse_FinanzRLP_F3(int session);

    // --- other operations ----------------------------------------------------------------
    // "SELECT COUNT(<spalte>) FROM <tabelle> WHERE <spalte>=<zahl>" in the
    // module's transaction (names of the program's own).
    int Zaehle_Zeilen(const QString &tabelle, const QString &spalte, int zahl);

    // The difference-table writers: the list of contract IDs (decimal texts)
    // is emptied; each contract that cannot be written adds "Vertrag (ID=<id>)
    // kann nicht in Differenztabelle geschrieben werden." to the protocol.
    // Insert only: a contract already in the table is such a failure.
    void Trage_Differenztabelle_Ein(QStringList &ids, QStringList &protokoll);
    // Insert or update DATUM (today).
    void Schreibe_Differenzprotokoll(QStringList &ids, QStringList &protokoll);
    void Schreibe_Differenztabelle(QStringList &ids, QStringList &protokoll);

    // Registers a delivery file in CORE (ART 1) with the contracts it holds
    // and commits; gives the new row's ID. A null quarter stays null.
    int Registriere_Core(int jahr, std::optional<int> quartal, const QString &datei, const QList<int> &vertraege);

private:
    void Differenz_Schreiben(QStringList &ids, QStringList &protokoll, bool aktualisieren);
    qz::data::Query &Auswahlmenge(Auswahl a, bool zaehlen);

    qz::data::Query &HPI_Menge(const char *name);

    qz::Datenbankdienst &m_db;
    std::map<QString, std::unique_ptr<qz::data::Query>> m_hpi;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::map<Detail, std::unique_ptr<qz::data::Query>> m_details;
    std::map<std::pair<Auswahl, bool>, std::unique_ptr<qz::data::Query>> m_auswahlen;
    std::map<RLP_Auswahl, std::unique_ptr<qz::data::Query>> m_rlp;
    std::unique_ptr<qz::data::Query> m_f3;
};
