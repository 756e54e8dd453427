#include "contract/tdm_nachschlagelisten_teileigentum.h"

#include "contract/fehlereintrag.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

using namespace qz;

TDM_Nachschlagelisten_Teileigentum::TDM_Nachschlagelisten_Teileigentum(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Teileigentum(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , IBQuery_N_TEILMARKT(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Teileigentum.get()))
    , DS_N_TEILMARKT(new data::DataSource(IBQuery_N_TEILMARKT.get(), this))
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_Teileigentum"));
    IBTransaction_Teileigentum->setOptions(fb::TransactionOptions::lists());
    IBTransaction_Teileigentum->setDefaultAction(fb::TransactionAction::Rollback);
    IBQuery_N_TEILMARKT->setObjectName(QStringLiteral("IBQuery_N_TEILMARKT"));
    IBQuery_N_TEILMARKT->sql().setText(QStringLiteral("select *  from N_TEILMARKT;"));
}

TDM_Nachschlagelisten_Teileigentum::~TDM_Nachschlagelisten_Teileigentum() = default;

bool TDM_Nachschlagelisten_Teileigentum::Open_Teileigentum()
{
    Close_Teileigentum();
    try {
        if (!IBTransaction_Teileigentum->isActive())
            IBTransaction_Teileigentum->start();
        IBQuery_N_TEILMARKT->open();
        IBQuery_N_TEILMARKT->moveBy(20);
        IBQuery_N_TEILMARKT->first();
        return true;
    } catch (const std::exception &e) {
        if (m_dm)
            contract::Fehler_Eintragen(
                *m_dm, QStringLiteral("function TDM_Nachschlagelisten_Teileigentum.Open_Teileigentum"), e);
        Close_Teileigentum();
        return false;
    }
}

void TDM_Nachschlagelisten_Teileigentum::Close_Teileigentum()
{
    IBQuery_N_TEILMARKT->close();
}
