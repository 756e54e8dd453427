#pragma once

#include "core/feldlogikdienste.h"

#include <QObject>
#include <QPointer>

// The land features of the open contract: special features taken off the
// price, the value influence of modernisation costs and the differing
// sub-areas, whose sums the land row carries. One instance for the run;
// it registers with the central data module while it exists.
class TDM_Besonderheiten : public QObject, public TDM_Datenbanken::Besonderheiten_Dienst
{
    Q_OBJECT
public:
    explicit TDM_Besonderheiten(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Besonderheiten() override;

    // SUMME_BESONDERHEITEN and FLAECHE_ABW_TEILB of the land row: into the
    // open land row, else written into the stored row.
    void Calc_Summe_Besonderheiten() override;

private:
    QPointer<TDM_Datenbanken> m_dm;
};
