#pragma once

#include "contract/vertragstabelle.h"
#include "core/feldlogikdienste.h"
#include "core/vertragsmodul.h"

#include <QObject>
#include <QPointer>

#include <functional>

// The land features of the open contract: special features taken off the
// price, the value influence of modernisation costs, the deviating
// sub-areas, the unusual and personal circumstances, the single plot-width
// and plot-shape deductions and the other location features of
// agricultural land. Whenever their rows change it writes the sums and
// factors into the contract's land row. All six tables run in the central
// edit transaction. One instance for the run; it registers with the
// central data module while it exists.
class TDM_Besonderheiten : public QObject, public TDM_Datenbanken::Besonderheiten_Dienst, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_Besonderheiten(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Besonderheiten() override;

    qz::data::Query *IBQuery_UBL_Besonderheiten() const { return m_besonderheiten.query.get(); }
    qz::data::Query *IBQuery_UBL_Besonderheiten_Wert() const { return m_besonderheitenWert.query.get(); }
    qz::data::Query *IBQuery_UBL_ABW_Teilbereiche() const { return m_teilbereiche.query.get(); }
    qz::data::Query *IBQuery_Verhaeltnisse() const { return m_verhaeltnisse.query.get(); }
    qz::data::Query *IBQuery_GRDST_ABSCHLAG() const { return m_grdstAbschlag.query.get(); }
    qz::data::Query *IBQuery_UBL_LAGE_FL_SONSTIGE() const { return m_lageSonstige.query.get(); }
    qz::data::DataSource *DS_UBL_Besonderheiten;
    qz::data::DataSource *DS_UBL_Besonderheiten_Wert;
    qz::data::DataSource *DS_UBL_ABW_Teilbereiche;
    qz::data::DataSource *DS_Verhaeltnisse;
    qz::data::DataSource *DS_GRDST_ABSCHLAG;
    qz::data::DataSource *DS_UBL_LAGE_FL_SONSTIGE;

    // The four feature tables (ordered by NUMMER); false, all closed, on
    // any error.
    bool Open_Besonderheiten();
    void Close_Besonderheiten();
    void Post_Besonderheiten();
    // Posts, then recomputes the relative land value and the land value.
    void Speichern_Besonderheiten();
    bool Open_Grdst_Abschlag();
    void Close_Grdst_Abschlag();
    void Post_Grdst_Abschlag();
    void Speichern_Grdst_Abschlag() { Post_Grdst_Abschlag(); }
    bool Open_Lage_Sonstige();
    void Close_Lage_Sonstige();
    void Post_Lage_Sonstige();
    void Speichern_Lage_Sonstige() { Post_Lage_Sonstige(); }

    // SUMME_BESONDERHEITEN and FLAECHE_ABW_TEILB of the land row: into the
    // open land row, else written into the stored row.
    void Calc_Summe_Besonderheiten() override;
    // GRDST_ZUSCHNITT_FAKT / LAGE_SONSTIGE_FAKT: 1 + Σ (FAKTOR − 1) over the
    // rows (an empty factor counts 0); NULL without rows.
    void Calc_Grdst_Zuschnitt_Faktor();
    void Calc_Lage_Sonstige_Faktor();
    // Removes (true) or restores the update statements; raises
    // EVertragBenutzt while any of the six tables is open.
    void Set_Read_Only(bool Read_Only) override;

    // The running number (highest NUMMER) of one of the tables, which a
    // dialog that throws away an inserted row lowers again; null for a
    // table without numbers.
    int *Laufende_Nummer(const qz::data::DataSet &DataSet);

    // the contract cycle: no rows stay open between contracts
    void Vertrag_Schliessen() override;

    // The building value after the features changed (object types with
    // buildings); set by the buildings module while it exists.
    std::function<void()> Berechne_Sachwert;

private:
    bool Oeffne(std::initializer_list<qz::contract::Vertragstabelle *> Tabellen);
    void Setze_Faktor(qz::contract::Vertragstabelle &Tabelle, const QString &Ziel);
    void Teilbereich_Wert();
    qz::contract::Vertragstabelle *Tabelle_zu(const qz::data::DataSet &DataSet);

    QPointer<TDM_Datenbanken> m_dm;
    qz::contract::Vertragstabelle m_besonderheiten;
    qz::contract::Vertragstabelle m_besonderheitenWert;
    qz::contract::Vertragstabelle m_teilbereiche;
    qz::contract::Vertragstabelle m_verhaeltnisse;
    qz::contract::Vertragstabelle m_grdstAbschlag;
    qz::contract::Vertragstabelle m_lageSonstige;
    // re-entrance counter of the sub-area value
    int m_teilbereichAktiv = 0;
};

// The instance of the run; null while there is none.
extern QPointer<TDM_Besonderheiten> DM_Besonderheiten;
