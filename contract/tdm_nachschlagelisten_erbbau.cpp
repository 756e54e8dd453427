#include "contract/tdm_nachschlagelisten_erbbau.h"

#include "contract/fehlereintrag.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

using namespace qz;

QPointer<TDM_Nachschlagelisten_Erbbau> DM_Nachschlagelisten_Erbbau;

namespace {

struct ErbbauListe {
    const char *tabelle, *query, *quelle, *sql;
};
// in the order of their opening
const ErbbauListe kErbbauListen[] = {
    {"N_HEIMFALLVEREINBARUNG", "IBQuery_N_HEIMFALLVEREINBARUNG", "DS_N_HEIMFALLVEREINBARUNG",
     "select BEZ, ID from N_HEIMFALLVEREINBARUNG"},
    {"N_ZAHLWEISE", "IBQuery_N_Zahlweise", "DS_N_Zahlweise", "select BEZ, ID from N_ZAHLWEISE"},
    {"N_ERBBAUGRDST_KAEUFER", "IBQuery_N_ERBBAUGRDST_KAEUFER", "DS_N_ERBBAUGRDST_KAEUFER",
     "select BEZ, ID from N_ERBBAUGRDST_KAEUFER"},
    {"N_ERBBAURECHT_KAEUFER", "IBQuery_N_ERBBAURECHT_KAEUFER", "DS_N_ERBBAURECHT_KAEUFER",
     "select BEZ, ID from N_ERBBAURECHT_KAEUFER"},
    {"N_ANKAUFSBESONDERHEITEN", "IBQuery_N_ANKAUFSBESONDERHEITEN", "DS_N_ANKAUFSBESONDERHEITEN",
     "select BEZ, ID, SORT_ORDER from N_ANKAUFSBESONDERHEITEN"},
};

} // namespace

TDM_Nachschlagelisten_Erbbau::TDM_Nachschlagelisten_Erbbau(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Erbbau(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_Erbbau"));
    IBTransaction_Erbbau->setOptions(fb::TransactionOptions::lists());
    IBTransaction_Erbbau->setDefaultAction(fb::TransactionAction::Rollback);
    for (size_t i = 0; i < m_listen.size(); ++i) {
        const ErbbauListe &l = kErbbauListen[i];
        m_listen[i].query = std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Erbbau.get());
        m_listen[i].query->setObjectName(QString::fromLatin1(l.query));
        m_listen[i].query->sql().setText(QString::fromLatin1(l.sql));
        m_listen[i].quelle = new data::DataSource(m_listen[i].query.get(), this);
        m_listen[i].quelle->setObjectName(QString::fromLatin1(l.quelle));
    }
    if (!DM_Nachschlagelisten_Erbbau)
        DM_Nachschlagelisten_Erbbau = this;
}

TDM_Nachschlagelisten_Erbbau::~TDM_Nachschlagelisten_Erbbau() = default;

bool TDM_Nachschlagelisten_Erbbau::Open_Erbbau()
{
    Close_Erbbau();
    try {
        if (!IBTransaction_Erbbau->isActive())
            IBTransaction_Erbbau->start();
        for (Eintrag &e : m_listen) {
            e.query->open();
            e.query->moveBy(20);
            e.query->first();
        }
        return true;
    } catch (const std::exception &e) {
        if (m_dm)
            contract::Fehler_Eintragen(*m_dm, QStringLiteral("function TDM_Nachschlagelisten_Erbbau.Open_Erbbau"), e);
        Close_Erbbau();
        return false;
    }
}

void TDM_Nachschlagelisten_Erbbau::Close_Erbbau()
{
    for (Eintrag &e : m_listen)
        e.query->close();
}

// The place of a list table in the table above; -1 for an unknown one.
static int erbbauIndex(const QString &Tabelle)
{
    for (size_t i = 0; i < std::size(kErbbauListen); ++i)
        if (Tabelle.compare(QLatin1String(kErbbauListen[i].tabelle), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

data::Query *TDM_Nachschlagelisten_Erbbau::Liste(const QString &Tabelle) const
{
    const int i = erbbauIndex(Tabelle);
    return i < 0 ? nullptr : m_listen[static_cast<size_t>(i)].query.get();
}

data::DataSource *TDM_Nachschlagelisten_Erbbau::Quelle(const QString &Tabelle) const
{
    const int i = erbbauIndex(Tabelle);
    return i < 0 ? nullptr : m_listen[static_cast<size_t>(i)].quelle;
}
