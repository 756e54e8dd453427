#pragma once

#include "contract/vertragstabelle.h"
#include "core/feldlogikdienste.h"
#include "core/vertragsmodul.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TDM_Nachschlagelisten_Teileigentum;

// The condominium data of the open contract: the condominium record (one
// TEILEIGENTUM row), its parking spaces, special-use rights, itemised
// special parts, fittings and inventory, and the equipment grading of the
// condominium cost approach (NHK 2000 and NHK 2010), all in the central
// data module's edit transaction; it never commits by itself. It follows
// the contract (read-only switch, closing) and gives the central module and
// the other modules the values they need. One instance for the run, with
// its companion list of sub-markets.
class TDM_WohnungsTeileigentum : public QObject, public TDM_Datenbanken::Teileigentum_Dienst, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_WohnungsTeileigentum(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_WohnungsTeileigentum() override;

    // --- datasets ------------------------------------------------------------------
    qz::data::DataSet *IBQuery_Teileigentum() override;
    qz::data::Query *IBQuery_Stellplaetze() const { return m_stellplaetze.query.get(); }
    qz::data::Query *IBQuery_SONDERNUTZUNGsrechte() const { return m_sondernutzung.query.get(); }
    qz::data::Query *IBQuery_BauteilEinrichtung() const { return m_bauteile.query.get(); }
    qz::data::Query *IBQuery_WTE_Ausstattungsstandards() const { return m_ausstStd.query.get(); }
    qz::data::Query *IBQuery_WTE_Ausstattungsstandards_2010() const { return m_ausstStd2010.query.get(); }
    qz::data::DataSource *DS_Teileigentum;
    qz::data::DataSource *DS_Stellplaetze;
    qz::data::DataSource *DS_SONDERNUTZUNGsrechte;
    qz::data::DataSource *DS_BauteilEinrichtung;
    qz::data::DataSource *DS_WTE_Ausstattungsstandards;
    qz::data::DataSource *DS_WTE_Ausstattungsstandards_2010;
    // The sub-market list of the condominium pages (owned by this module).
    TDM_Nachschlagelisten_Teileigentum *Nachschlagelisten_Teileigentum;

    // The kind (1, 3, 5) the itemised rows are open for; 0 when closed.
    int Art_BauteilEinrichtung = 0;
    // The building kind new and posted NHK 2000 grading rows receive.
    int Gebaeudeart_Ausst_Std = 0;

    // --- opening and closing (all on the open contract) ----------------------------------
    bool Open_Teileigentum() override;
    bool Open_Teileigentum_Queries() override;
    void Close_Teileigentum();
    bool Open_Sondernutzungsrecht_Queries();
    void Close_Sondernutzungsrecht();
    void BauteilEinrichtung_Open(int Art);
    void BauteilEinrichtung_Close();
    bool Open_WTE_Ausstattungsstandards();
    void Close_WTE_Ausstattungsstandards();
    bool Open_WTE_Ausstattungsstandards_2010();
    void Close_WTE_Ausstattungsstandards_2010();
    // Removes (true) or restores the update statements of the record, the
    // parking spaces, special-use rights and itemised rows.
    void Set_Read_Only(bool Read_Only) override;

    // --- values for other modules -------------------------------------------------------
    double Get_Sondernutzung_Wert() override;
    double Get_Stellplaetze_Wert() override;
    bool Get_BauteilEinrichtung_Werte(double &Besbaut, double &Beseinr, double &Inventar) override;
    bool Get_Miteigentumsanteil(double &Anteil) override;
    bool Get_Miteigentumsanteil_Vertrag(int ID, double &Anteil);
    bool Get_Teileigentum_Werte(qz::data::DataSet &DataSet, double &Besbaut, double &Beseinr, double &Inventar,
                                double &Sondernutzung, double &Stellplaetze) override;
    // Whether the open contract has a special-use right; false on any error.
    bool Sondernutzungsrechte_Vorhanden();
    // Whether the contract of the dataset's ID_VERTRAGSDATEN (or the one
    // given) has special parts of the kind (1, 3 or 5).
    bool Hat_BauteilEinrichtung(qz::data::DataSet &DataSet, int Art);
    bool Hat_BauteilEinrichtung_Vertrag(qz::data::DataSet &DataSet, int Art, int ID);

    // --- computations and checks --------------------------------------------------------
    void Calc_Summe_BauteilEinrichtung();
    void Update_Summe_Stellplaetze();
    void Update_Summe_Sondernutzung();
    // STANDARD from the five NHK 2000 weights, then AUSSTATTUNGSFAKTOR.
    void Setze_Standard_aus_Gewichten();
    void Berechne_Ausstattungsfaktor();
    // "einfach" .. "luxus", "mittel bis gehoben" ...; empty when no weight
    // exceeds 0.001.
    static QString Standard_Text_aus_Gewichten(double Luxus, double Stark_Gehoben, double Gehoben, double Mittel,
                                               double Einfach);
    int Anzahl_WTE_Ausst_Std(int Gebaeudeart, int Nummer, int Standard);
    int Anzahl_WTE_Ausst_Std_2010(int Gebaeudeart, int Nummer, int Standard);
    void Loesche_WTE_Ausst_Std();
    // The letting situation "unvermietet" against an actual rent of the
    // current rental unit (its MIETE_TAT_QM and MIETE_TAT_GES).
    void Warnung_WTE_Unvermietet(const qz::data::DataSet &Mieteinheit);

    // the contract cycle
    void Vertrag_Schliessen() override { Close_Teileigentum(); }

private:
    // A column of the open record, or of the stored row of the open contract.
    double Wert(const char *Spalte);
    // The contract of the condominium record (the open contract when the
    // record is closed).
    int Vertrag_ID() const;
    void Setze_Vertrag(qz::data::DataSet &ds);
    void IBQuery_TeileigentumAfterInsert(qz::data::DataSet &DataSet);
    void Miteigentumsanteil_Geaendert();
    // SUM(WERT) of the contract's rows of a table (ART given: of that kind).
    double Summe_Wert(const QString &Tabelle, int Art = -1);
    // The sum of a table's values into a column of the record.
    void Update_Summe(const QString &Tabelle, const QString &Ziel);
    int Anzahl_Ausst_Std(const QString &Tabelle, int Gebaeudeart, int Nummer, int Standard);
    bool Open_Ausst_Std(qz::contract::Vertragstabelle &t);

    QPointer<TDM_Datenbanken> m_dm;
    qz::contract::Vertragstabelle m_teileigentum;
    qz::contract::Vertragstabelle m_stellplaetze;
    qz::contract::Vertragstabelle m_sondernutzung;
    qz::contract::Vertragstabelle m_bauteile;
    qz::contract::Vertragstabelle m_ausstStd;
    qz::contract::Vertragstabelle m_ausstStd2010;
};
