#pragma once

#include "contract/gebaeudeseiten_dienst.h"
#include "core/vertragsmodul.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

namespace qz {
struct Dienste;
}
namespace qz::abgeleitet {
class Leser;
}
namespace qz::data {
class DataSource;
class Field;
class Query;
class UpdateSQL;
} // namespace qz::data

// The buildings of the contract open in the central data module: one
// GEBAEUDE row per building with its special parts, surcharges, rental
// units and operating costs, the contract's outdoor facilities and its
// Sachwert summary. Derived values are kept in the dataset events; the NHK
// 2000 and NHK 2010 records and the building overview follow the current
// building. Everything runs in the edit transaction of the central data
// module and is stored or discarded with the contract. One instance for
// the run (DM_Gebaeude); it has no windows.
class TDM_Gebaeude : public QObject, public Gebaeudeseiten_Dienst, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_Gebaeude(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Gebaeude() override;
    // The services of the central data module it works on; null without one.
    qz::Dienste *Dienste() const;

    // --- datasets and their sources -------------------------------------------------
    qz::data::DataSet *IBQuery_Gebaeude() override;
    const qz::data::DataSet *Sachwert_Menge() override;
    const qz::data::DataSet *NHK2010_Menge() override;
    // The values of the open contract for the declaration of the derived
    // figures (core/abgeleitete_werte.h).
    std::unique_ptr<qz::abgeleitet::Leser> Werte();
    qz::data::Query &Gebaeude() const { return *m_gebaeude; }
    qz::data::Query &IBQuery_Aussenanlagen() const { return *m_aussenanlagen; }
    qz::data::Query &IBQuery_BauteilEinrichtung() const { return *m_bauteile; }
    qz::data::Query &IBQuery_NHK_ZUABSCHLAG() const { return *m_zuabschlag; }
    qz::data::Query &IBQueryGebBildschirm() const { return *m_uebersicht; }
    qz::data::Query &IBQuery_Sachwert() const override { return *m_sachwert; }
    qz::data::Query &IBQuery_Mieteinheiten() const { return *m_mieteinheiten; }
    qz::data::Query &IBQuery_Geb_BT() const { return *m_gebBT; }
    qz::data::Query &IBQuery_Q_Mieteinheiten() const { return *m_qMieteinheiten; }
    qz::data::Query &IBQueryAllMeh() const { return *m_allMeh; }
    qz::data::Query &IBQuery_DeleteMieteinheiten() const { return *m_deleteMieteinheiten; }
    qz::data::Query &IBQuery_BWK() const { return *m_bwk; }
    qz::data::Query &IBQuery_MEH_BWK() const { return *m_mehBwk; }
    qz::data::Query &IBQuery_Betriebskosten() const { return *m_betriebskosten; }
    qz::data::DataSource *Quelle_Gebaeude() const override { return DS_Gebaeude; }
    qz::data::DataSource *Quelle_Sachwert() const override { return DS_Sachwert; }
    qz::data::DataSource *Quelle_Mieteinheiten() const override { return DS_Mieteinheiten; }
    qz::data::Query *Gebaeudeliste(const QString &Name) override;
    void Open_Gebaeudelisten() override;
    void Close_Gebaeudelisten() override;
    qz::data::DataSource *DS_Gebaeude = nullptr;
    qz::data::DataSource *DS_Aussenanlagen = nullptr;
    qz::data::DataSource *DS_BauteilEinrichtung = nullptr;
    qz::data::DataSource *DS_NHK_ZUABSCHLAG = nullptr;
    qz::data::DataSource *DSGebBildschirm = nullptr;
    qz::data::DataSource *DS_Sachwert = nullptr;
    qz::data::DataSource *DS_Mieteinheiten = nullptr;
    qz::data::DataSource *DS_Geb_BT = nullptr;
    qz::data::DataSource *DS_Q_Mieteinheiten = nullptr;
    qz::data::DataSource *DSAllMeh = nullptr;
    qz::data::DataSource *DS_BWK = nullptr;
    qz::data::DataSource *DS_MEH_BWK = nullptr;
    qz::data::DataSource *DS_Betriebskosten = nullptr;

    // --- hooks of the windows ----------------------------------------------------------
    // After the current building changed (the building screen, while it shows).
    std::function<void()> OnGebaeudeGewechselt;
    // The rental-unit assignment dialog while it shows: which of its lists
    // and move buttons are visible.
    std::function<void(bool Einheiten_Des_Gebaeudes, bool Freie_Einheiten)> Zuordnung_Anzeigen;
    // The database server runs UNIX (the main window's \UNIX switch).
    bool Server_Unix = false;

    // --- buildings, parts, surcharges, outdoor facilities ----------------------------
    bool Open_Gebaeude() override;
    void Close_Gebaeude();
    void Set_Read_Only(bool Read_Only) override;
    void BauteilEinrichtung_Open(int Art);
    void BauteilEinrichtung_Close();
    void Summiere_Bauteile_Einrichtungen();
    bool Open_NHK_Zuabschlag();
    void Close_NHK_Zuabschlag();
    void Summiere_NHK_Zuabschlaege();
    void Summiere_Aussenanlagen();
    void Berechne_BRI();
    void Uebernehme_Folgenutzung();
    // The index of the base year ("2000") of the named index table at the
    // date; 0 without a row. Only the building price index tables are read.
    double Lese_Baupreisindex(const QString &Basisjahr, const QString &Tabelle, const QDate &Datum);
    // The latest index date not after the date; an invalid date without one.
    QDate Letztes_Baupreisindex_Datum(const QString &Tabelle, const QDate &Datum);

    // --- Sachwert summary -----------------------------------------------------------------
    void Berechne_Sachwert();
    // The sums of the buildings into the summary (buildings/sachwertsummen.h):
    // a figure no building carries keeps the stored one, unless a building
    // that carried it was changed or deleted since the last summing
    // (Merke_Sachwertsummen, called before a building is posted or deleted).
    void Summiere_Gebaeude_in_Sachwert();
    void Merke_Sachwertsummen(const qz::data::DataSet &Gebaeude, bool Geloescht);
    bool Gebaeudewert_fehlt(int Vertrag);
    enum class RND_Status { Ok, Kein_Wert, RND_Fehlt };
    double Berechne_gewichtete_RND(int Vertrag, RND_Status &Status);
    double Berechne_Summe_Reinertrag(int Vertrag);
    // The cost-approach value rounded to three leading digits.
    static double Runde_Drei_Stellen(double Wert);
    // The capitalisation rate in percent that the price implies; false when
    // it cannot be formed.
    static bool Berechne_Liegenschaftszins(double Reinertrag, double Kaufpreis, double Bodenwert, double Restnutzung,
                                           double &Zins);

    // --- rental units, income, operating costs ------------------------------------------
    // The building's rents and rental areas from its units. A rent that no
    // unit carries keeps the building's figures (an imported or older
    // contract may hold them without units' rents), unless a unit was just
    // deleted: then the sums follow the units that are left.
    void Summiere_Mieteinheiten(bool Nach_Loeschen = false);
    // The current building's rent totals from its units; a building left
    // without units loses its rents and rental areas.
    void Berechne_Mietsummen();
    // A change of the object kind: a condominium (ART 5 or 13) keeps no
    // commercial, a part ownership (ART 6 or 14) no residential rental
    // area; when residential and part ownership swap, the units of the
    // current building are deleted and its rental areas and rents cleared.
    void Leere_Mietflaechen_WTE(int Art);
    void Wechsel_Wohnungs_Teileigentum();
    void Aktualisiere_Aufteilungsplan_Nr();
    void Kopiere_Mieteinheit();
    int Naechste_Lfd_Nr();
    void Aktualisiere_Mieteinheiten_Zuordnung();
    void Open_BWK();
    void Open_MEH_BWK();
    void Close_MEH_BWK();
    void Open_Betriebskosten(int BWK, int Art);
    void Close_Betriebskosten();
    double Summe_BWK_Mieteinheiten(int Gebaeude);
    void Berechne_BWK_Wert();
    void Berechne_Mietausfallwagnis();
    void Berechne_Verwaltungskosten();
    void Berechne_Gewerbeanteil();
    void Summiere_Mietflaechen();
    void Summiere_Miete_Ort_Jahr();
    void Berechne_Miete_Ort_Jahr();
    void Summiere_Miete_Tat_Jahr();
    void Berechne_Miete_Tat_Jahr();

    // --- building overview -------------------------------------------------------------------
    void Open_Gebaeudeuebersicht();
    void Close_Gebaeudeuebersicht();
    void Aktualisiere_Gebaeudeuebersicht();

    // --- remaining-life determination (tdm_gebaeude_rnd.cpp) -------------------------
    // The building's RND_BESTIMMUNG row and its ten remark texts, in the
    // order of their names (AUSSENWAENDE ... MODERN_BAEDER, each the part
    // after ID_MEMO_ of its key column).
    static constexpr int kRND_Memos = 10;
    static const char *RND_Memo_Name(int Nr);
    qz::data::Query &IBQuery_RND_Bestimmung() const;
    qz::data::Query &IBQuery_RND_BestimmungMEMO(int Nr) const;
    qz::data::DataSource *DS_RND_Bestimmung() const;
    qz::data::DataSource *DS_RND_BestimmungMEMO(int Nr) const;
    // Runs after PROZENTUALER_GESANTEIL or JAHR_ENTKERNUNG changed (set by
    // the remaining-life assistant while it exists).
    std::function<void(qz::data::Field &)> OnRNDBestimmungGeaendert;
    bool Open_RND_Bestimmung();
    void Close_RND_Bestimmung();
    void Lege_RND_Memofelder_an();
    bool Speichere_RND_Bestimmung();
    // PKT_1 ... PKT_18 of N_RND_TL_HM for the relative age; 0 without a row.
    std::array<double, 5> Lese_RND_TL_HM(int RGA);

    // --- age, remaining life and building value (tdm_gebaeude_alter.cpp) ---------------
    // Each does nothing that writes on a read-only contract.
    void Pruefe_Baujahr() override;
    void Berechne_Alter_Geb();
    void Berechne_Gebaeudealter();
    // After the total life or the age changed: with Alter_Eingegeben the
    // age the clerk typed stays and the remaining life follows from it.
    void Aktualisiere_Alter_und_RND(bool Alter_Eingegeben = false);
    void Setze_fiktives_Baujahr();
    void Berechne_Baujahr_aus_RND();
    void Starte_RND_Assistent_verdeckt(int Stichtagsjahr);
    void Berechne_Alterswertminderung();
    void Berechne_AWM_Wert();
    // A building without age depreciation gets the one its age dialog
    // would propose: age, total and remaining life, the linear model.
    void Alterswertminderung_Vorbelegen();
    double Alterswertminderungsfaktor();
    void Berechne_Gebaeudewert();
    // The regional factor of the settings (group BKFR, key FAKTOR, "1,00"),
    // read as a German number.
    double BKFR_Einstellung();
    // Set while the remaining-life assistant runs unseen.
    bool RND_Assistent_laeuft = false;
    // Whether the open contract is read-only (or none is open).
    bool Nur_Lesen() const;
    // Marks the rental units as being written from the building's area (no
    // single sum is cleared then).
    void Mieteinheiten_aus_Flaeche(bool Aktiv);

    // --- the contract cycle ----------------------------------------------------------------
    void Vertrag_Schliessen() override { Close_Gebaeude(); }
    // Posts what is being edited: child rows, the NHK records, the
    // building, the summary.
    void Vor_Post() override;

private:
    int Vertrag_ID() const;
    QVariant Wert(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parameter);
    std::unique_ptr<qz::data::Query> Abfrage(const char *name, const QString &sql);
    void Erzeuge_Gebaeude();
    void Erzeuge_Mieteinheiten();
    void Erzeuge_RND_Bestimmung();
    void Set_Read_Only_RND(bool Read_Only);

    // building events
    void GebaeudeNewRecord(qz::data::DataSet &ds);
    void GebaeudeAfterInsert(qz::data::DataSet &ds);
    void GebaeudeAfterPost(qz::data::DataSet &ds);
    void GebaeudeAfterDelete(qz::data::DataSet &ds);
    void GebaeudeAfterScroll(qz::data::DataSet &ds);
    void BEZEICHNUNGChange(qz::data::Field &f);
    void UebersichtAfterScroll(qz::data::DataSet &ds);
    void SachwertAfterInsert(qz::data::DataSet &ds);
    // What the summary takes from the contract's building rows, read in one
    // statement: whether no building has a value, the remaining life
    // weighted by the local rent (with its status) and the sum of the net
    // incomes.
    struct Gebaeudezahlen {
        bool gebaeudewertFehlt = true;
        RND_Status rndStatus = RND_Status::Kein_Wert;
        double rnd = 0;
        double reinertrag = 0;
    };
    Gebaeudezahlen Lies_Gebaeudezahlen(int Vertrag);
    // Set while a calculation of the summary has not read its inputs yet
    // (the buildings' opening, the summary's edit event); a calculation
    // asked for meanwhile may be left out (noted in m_sachwertWeggelassen).
    bool m_sachwertRechnet = false;
    bool m_sachwertWeggelassen = false;
    // the summary's sums that a changed or deleted building carried
    QSet<QString> m_sachwertNeuAufbauen;
    // No input of the summary can change while it is calculated: the land
    // row is not there or being edited already, no building is being edited.
    bool Sachwert_Eingaben_Ruhen() const;
    // the NHK records follow the current building
    void NHK_Kontext_Verbindung();
    void NHK_Kontext_Gebaeude();
    void NHK_Folgen(bool Listen_Wenn_Geschlossen);
    void Pruefe_Fiktives_Baujahr();
    // field events of the age, remaining life and building mix
    void Erzeuge_Feldfolgen();
    void BAUJAHRChange();
    int Bewertungsjahr() const;
    qz::data::Query *NHK2000_Zeile() const;
    // rental units
    void MieteinheitenBeforeInsert(qz::data::DataSet &ds);
    void MieteinheitenAfterInsert(qz::data::DataSet &ds);
    void MieteinheitenAfterPost(qz::data::DataSet &ds);
    void MieteinheitenAfterDelete(qz::data::DataSet &ds);
    void Einheit_Flaeche_Geaendert();
    void Warnung_Unvermietet();
    void Lege_BWK_An(qz::data::Query &bwk, qz::data::DataSet &besitzer);
    void Setze_Miete_Jahr(const char *monat, const char *jahr, const char *privat, const char *gewerblich);
    void Summiere_Miete_Jahr(const char *jahr, const char *privat, const char *gewerblich);
    void Setze_Mietflaeche(const char *spalte, int Nutzung_Privat, const QList<int> &Objektarten);

    QPointer<TDM_Datenbanken> m_dm;
    struct RND_Daten;
    std::shared_ptr<RND_Daten> m_rnd;
    int Sperre_MEH_BWK = 0;
    bool Synchronisierung_aktiv = false;
    bool Neue_Mieteinheit = false;
    int Neue_Mieteinheit_ID = -1;
    int Aktuelle_Bauteilart = 0;

    std::unique_ptr<qz::data::UpdateSQL> m_gebaeudeUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_aussenanlagenUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_bauteileUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_zuabschlagUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_sachwertUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_mieteinheitenUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_qMieteinheitenUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_allMehUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_bwkUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_mehBwkUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_betriebskostenUpdate;
    std::unique_ptr<qz::data::Query> m_gebaeude;
    std::unique_ptr<qz::data::Query> m_aussenanlagen;
    std::unique_ptr<qz::data::Query> m_bauteile;
    std::unique_ptr<qz::data::Query> m_zuabschlag;
    std::unique_ptr<qz::data::Query> m_uebersicht;
    std::unique_ptr<qz::data::Query> m_sachwert;
    std::unique_ptr<qz::data::Query> m_mieteinheiten;
    std::unique_ptr<qz::data::Query> m_gebBT;
    std::unique_ptr<qz::data::Query> m_qMieteinheiten;
    std::unique_ptr<qz::data::Query> m_allMeh;
    std::unique_ptr<qz::data::Query> m_deleteMieteinheiten;
    std::unique_ptr<qz::data::Query> m_bwk;
    std::unique_ptr<qz::data::Query> m_mehBwk;
    std::unique_ptr<qz::data::Query> m_betriebskosten;
};

// The one instance while it exists (set by its constructor).
extern TDM_Gebaeude *DM_Gebaeude;
