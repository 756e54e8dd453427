#pragma once

#include "core/feldlogikdienste.h"
#include "core/vertragsmodul.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace qz::data {
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

// The condominium data of the open contract: the condominium record (one
// TEILEIGENTUM row) and its parking spaces, in the central data module's
// edit transaction. It follows the contract (read-only switch, closing) and
// gives the central module the values its price and land-value
// computations need. One instance for the run.
class TDM_WohnungsTeileigentum : public QObject, public TDM_Datenbanken::Teileigentum_Dienst, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_WohnungsTeileigentum(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_WohnungsTeileigentum() override;

    qz::data::DataSet *IBQuery_Teileigentum() override;
    qz::data::Query *IBQuery_Stellplaetze() const { return m_stellplaetze.get(); }
    qz::data::DataSource *DS_Teileigentum = nullptr;
    qz::data::DataSource *DS_Stellplaetze = nullptr;

    bool Open_Teileigentum() override;
    bool Open_Teileigentum_Queries() override;
    void Close_Teileigentum();
    // Removes (true) or restores the update objects; raises EVertragBenutzt
    // while the datasets are open.
    void Set_Read_Only(bool Read_Only) override;

    double Get_Sondernutzung_Wert() override;
    double Get_Stellplaetze_Wert() override;
    bool Get_BauteilEinrichtung_Werte(double &Besbaut, double &Beseinr, double &Inventar) override;
    bool Get_Miteigentumsanteil(double &Anteil) override;
    bool Get_Miteigentumsanteil_Vertrag(int ID, double &Anteil);
    bool Get_Teileigentum_Werte(qz::data::DataSet &DataSet, double &Besbaut, double &Beseinr, double &Inventar,
                                double &Sondernutzung, double &Stellplaetze) override;

    // the contract cycle
    void Vertrag_Schliessen() override { Close_Teileigentum(); }

private:
    // A column of the open record, or of the stored row of the open contract.
    double Wert(const char *Spalte);
    void IBQuery_TeileigentumAfterInsert(qz::data::DataSet &DataSet);
    void IBQuery_StellplaetzeAfterInsert(qz::data::DataSet &DataSet);
    void Miteigentumsanteil_Geaendert();

    QPointer<TDM_Datenbanken> m_dm;
    std::unique_ptr<qz::data::Query> m_teileigentum;
    std::unique_ptr<qz::data::Query> m_stellplaetze;
    std::unique_ptr<qz::data::UpdateSQL> m_teileigentumUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_stellplaetzeUpdate;
};
