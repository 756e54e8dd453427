#pragma once

#include "core/feldlogikdienste.h"
#include "core/feldlogikdienste_grundstueck.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

struct BRW_Codevorgabe;
class TBrwDbZuordnungsliste;
class TBrwFelder;
class TIrwDbZuordnungsliste;
class TIrwFelder;
namespace qz {
struct Dienste;
}
namespace qz::fb {
class Transaction;
}
namespace qz::data {
class ClientDataSet;
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

// The lookup lists of the land pages of the contract entry window and the
// lists of the standard-land-value and reference-value editors: the
// read-only N_ lists grouped per page, the two-level choice lists of
// N_DOPPELAUSWAHL (editable and read-only), the editable in-memory lists of
// standard land values, reference values and their kinds, the builders of
// the standard-land-value and reference-value records and mappings, and
// the reads of single values by zone and key date. One instance for the
// run; it registers with the central data module while it exists.
class TDM_Nachschlagelisten_ubbl : public QObject,
                                   public TDM_Datenbanken::UBBL_Listen_Dienst,
                                   public TDM_Datenbanken::UBBL_Filter_Dienst
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_ubbl(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_ubbl() override;
    // The services of the central data module it works on; null without one.
    qz::Dienste *Dienste() const;
    // The main version of the database server its lists are read from (0
    // without a central data module).
    int Server_Hauptversion() const;

    // --- lookup lists of the pages ----------------------------------------------------
    // A list by its dataset name ("IBQuery_N_BAUWEISE" ...) and its data
    // source; null for an unknown name.
    qz::data::Query *Liste(const QString &Name) const;
    qz::data::DataSource *Quelle(const QString &Name) const;
    qz::data::Query *IBQuery_N_GRDST_REGELGR() override { return Liste(QStringLiteral("IBQuery_N_GRDST_REGELGR")); }

    bool Open_Allgemein();
    void Close_Allgemein();
    bool Open_UBBL();
    void Close_UBBL();
    bool Open_WerdendesBauland();
    void Close_WerdendesBauland();
    bool Open_FlLandForst();
    void Close_FlLandForst();
    bool OpenDoppelauswahlBodenII();
    void CloseDoppelauswahlBodenII();

    // --- two-level lists --------------------------------------------------------------
    bool OpenDoppelauswahl(int Art);
    void CloseDoppelauswahl();
    void Starte_Transaktion_Doppelauswahl();
    void Commit_Doppelauswahl();
    void Rollback_Doppelauswahl();
    void Filter_Nutzungsart_Unten(int Oben_ID) override;
    void Filter_Quartiercharakter2(int Oben_ID) override;
    void Filter_Siedlungscharakter2(int Oben_ID) override;
    void Open_Nutzungsart();
    // The supplementary kinds of use that fit the kind of use (by its
    // SORT_ORDER); other kinds leave the list closed.
    void Filter_ZN_Art_Baul_Nutz(int Art_ID) override;
    // Back to the standard range of the supplementary kinds of use (an open
    // list is read again).
    void ZN_Art_Baul_Nutz_Standard();

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Nach_UBBL;
    std::unique_ptr<qz::fb::Transaction> IBTransactionDoppelauswahl;
    std::unique_ptr<qz::fb::Transaction> IBTransactionDoppelauswahl2;
    std::unique_ptr<qz::data::Query> IBDataSetDoppelauswahl1;
    std::unique_ptr<qz::data::Query> IBDataSetDoppelauswahl2;
    qz::data::DataSource *dsDoppelauswahl1;
    qz::data::DataSource *dsDoppelauswahl2;

    // --- single standard land values and reference values ------------------------------
    bool Lese_BRW_Zone_Stichtag(const QString &Zone, int Stichtag, TBrwFelder *Felder);
    bool Pruefe_BRW_Zone_Stichtag(const QString &Zone, int Stichtag);
    bool Pruefe_IRW_Zone_Stichtag(const QString &Zone, const QString &Bezeichnung, int Stichtag);
    // The latest key date of N_BODENRICHTWERTE as a day number; today's
    // day number when the table is empty; -1 (logged) on an error.
    int GetLast_Stichtag() override;
    // Whether N_BODENRICHTWERTE has a row; false (logged) on an error.
    bool StichtageVorhanden();
    // Whether the list of a code column of the standard land values has an
    // entry 0 (brw_liste.h); false without a database.
    bool Hat_Code_Null(const BRW_Codevorgabe &Vorgabe);

    // --- editable value lists -----------------------------------------------------------
    std::unique_ptr<qz::data::ClientDataSet> cdsBRWListe;
    std::unique_ptr<qz::data::ClientDataSet> cdsIRWListe;
    std::unique_ptr<qz::data::ClientDataSet> cdsIRWArt;
    std::unique_ptr<qz::data::ClientDataSet> cdsIRWListe_Alle;
    qz::data::DataSource *DS_BRW_Liste;
    qz::data::DataSource *DS_IRW_Liste;
    qz::data::DataSource *DS_IRW_Art;
    qz::data::DataSource *DS_IRW_Liste_Alle;
    // The whole table ordered by ZONE, STICHTAG; or the rows of a statement
    // over its columns (the search of the standard land value window).
    void Open_BRWListe();
    void Open_BRWListe(const QStringList &Anweisung);
    void Speichern_BRWListe();
    void Close_BRWListe();
    void Open_IRWListe();
    void Speichern_IRWListe();
    void Close_IRWListe();
    void Open_IRWArt();
    void Speichern_IRWArt();
    void Close_IRWArt();
    void Loesche_Alle_BRW();
    void Loesche_Alle_IRW();
    void Sortiere_BRWListe(const QString &Felder, bool Aufsteigend);
    void Sortiere_IRWListe_Alle(const QString &Felder, bool Aufsteigend);
    void Get_IRWArt_Bezeichnung(int ID, QString &Bezeichnung);
    void Abgleich_IRWListe_Alle();
    void Abgleich_IRWListe();

    // --- records and mappings (the caller owns them) --------------------------------------
    std::unique_ptr<TBrwFelder> Erzeuge_BRW_Felder();
    std::unique_ptr<TBrwDbZuordnungsliste> Erzeuge_BRW_DB_Zuordnung();
    std::unique_ptr<TIrwFelder> Erzeuge_IRW_Felder();
    std::unique_ptr<TIrwDbZuordnungsliste> Erzeuge_IRW_DB_Zuordnung();

    // The editors of standard land values and reference values while they
    // exist (subsystem 14); the lists steer their save buttons and fields.
    class BRW_Editor
    {
    public:
        virtual ~BRW_Editor() = default;
        virtual bool Sichtbar() const = 0;
        virtual void Speichern_Aktiv(bool Aktiv) = 0;
        virtual void Zeige_Stichtag(const QString &Text) = 0;
    };
    class IRW_Editor : public BRW_Editor
    {
    public:
        virtual QString Immobilienart() const = 0;
        virtual void Setze_Immobilienart(const QString &Bezeichnung) = 0;
        // the twelve characteristic names shown
        virtual QStringList Merkmale() const = 0;
        virtual void Zeige_Merkmale(const QString &Bezeichnung) = 0;
        virtual void Leere_Merkmale() = 0;
        virtual bool Definitionen_Sichtbar() const = 0;
        virtual void Fuelle_Immobilienarten(const QStringList &Arten) = 0;
    };
    BRW_Editor *BRW_Bearbeitung = nullptr;
    IRW_Editor *IRW_Bearbeitung = nullptr;

private:
    struct Nachschlageliste;
    Nachschlageliste *Suche_Liste(const QString &Name) const;
    bool Oeffne_Familie(const QString &Routine, const QStringList &Listen);
    void Schliesse_Listen(const QStringList &Listen);
    void Protokolliere(const QString &Routine, const std::exception &Fehler);
    void Untere_Liste_Folgen();
    void Filter_Unten(const QString &Oben, const QString &Unten, int Oben_ID);
    void Richte_Wertlisten_Ein();
    void Pruefe_Recht();
    void Sortiere(qz::data::ClientDataSet &Liste, const QString &Felder, bool Aufsteigend);
    void Loesche_Zwilling(qz::data::ClientDataSet &Liste, const QString &Schluessel, const QVariant &Wert);
    void Editorzustand();

    QPointer<TDM_Datenbanken> m_dm;
    std::vector<std::unique_ptr<Nachschlageliste>> m_listen;
    std::unique_ptr<qz::data::Query> m_brwQuelle;
    std::unique_ptr<qz::data::Query> m_irwQuelle;
    std::unique_ptr<qz::data::Query> m_irwArtQuelle;
    std::unique_ptr<qz::data::Query> m_irwAlleQuelle;
    std::unique_ptr<qz::data::UpdateSQL> m_brwUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_irwUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_irwArtUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_doppel1Update;
    std::unique_ptr<qz::data::UpdateSQL> m_doppel2Update;
    // the twin handlers run once at a time
    bool m_abgleich = false;
};
