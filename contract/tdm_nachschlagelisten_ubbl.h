#pragma once

#include "core/feldlogikdienste.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class Query;
}

// The lookup lists of the land pages and the standard land values. One
// instance for the run; it registers with the central data module while it
// exists.
class TDM_Nachschlagelisten_ubbl : public QObject, public TDM_Datenbanken::UBBL_Listen_Dienst
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_ubbl(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_ubbl() override;

    // The latest key date of N_BODENRICHTWERTE as a day number; today's
    // day number when the table is empty; -1 (logged) on an error.
    int GetLast_Stichtag() override;
    // Whether N_BODENRICHTWERTE has a row; false (logged) on an error.
    bool StichtageVorhanden();

    // The lookup transaction of the lists and the standard-plot-size query,
    // whose statement its user sets.
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Nach_UBBL;
    qz::data::Query *IBQuery_N_GRDST_REGELGR() override { return m_grdstRegelgr.get(); }

private:
    void Protokolliere(const QString &Routine, const std::exception &Fehler);

    QPointer<TDM_Datenbanken> m_dm;
    std::unique_ptr<qz::data::Query> m_grdstRegelgr;
};
