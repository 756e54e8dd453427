/*
 * Runs a group of lookup lists that open and close together in one transaction. The constructor
 * turns each row of the caller's table into a query with its data source; Listen_Oeffnen then
 * opens them in that order and closes them all at the first failure. Liste and Quelle find an
 * entry by its table name.
 */
#include "contract/tdm_listenmodul.h"

#include "core/fehlereintrag.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

using namespace qz;

TDM_Listenmodul::TDM_Listenmodul(TDM_Datenbanken *Datenbanken, QObject *owner, const QString &Name,
                                 std::span<const Listendefinition> Listen)
    : QObject(owner)
    , m_transaktion(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , m_dm(Datenbanken)
{
    setObjectName(Name);
    m_transaktion->setOptions(fb::TransactionOptions::lists());
    m_transaktion->setDefaultAction(fb::TransactionAction::Rollback);
    for (const Listendefinition &l : Listen) {
        Eintrag e;
        // Only a pointer is kept, so the caller's table has to outlive the module.
        e.definition = &l;
        e.query = std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, m_transaktion.get());
        e.query->setObjectName(QString::fromLatin1(l.query));
        e.query->sql().setText(QString::fromLatin1(l.sql));
        e.quelle = new data::DataSource(e.query.get(), this);
        e.quelle->setObjectName(QString::fromLatin1(l.quelle));
        m_listen.push_back(std::move(e));
    }
}

// m_listen is declared after m_transaktion and so is destroyed first, which frees the queries
// before the transaction they run in.
TDM_Listenmodul::~TDM_Listenmodul() = default;

bool TDM_Listenmodul::Listen_Oeffnen(const QString &Kopf)
{
    Listen_Schliessen();
    try {
        if (!m_transaktion->isActive())
            m_transaktion->start();
        for (Eintrag &e : m_listen) {
            e.query->open();
            // Moving ahead makes the query fetch its first rows now instead of at first use.
            e.query->moveBy(20);
            e.query->first();
        }
        return true;
    } catch (const std::exception &e) {
        if (m_dm)
            qz::Fehler_Eintragen(*m_dm, Kopf, e);
        Listen_Schliessen();
        return false;
    }
}

void TDM_Listenmodul::Listen_Schliessen()
{
    // The transaction stays active, which is why Listen_Oeffnen starts it only when it is not.
    for (Eintrag &e : m_listen)
        e.query->close();
}

const TDM_Listenmodul::Eintrag *TDM_Listenmodul::Finde(const QString &Tabelle) const
{
    for (const Eintrag &e : m_listen)
        if (Tabelle.compare(QLatin1String(e.definition->tabelle), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

data::Query *TDM_Listenmodul::Liste(const QString &Tabelle) const
{
    const Eintrag *e = Finde(Tabelle);
    return e ? e->query.get() : nullptr;
}

data::DataSource *TDM_Listenmodul::Quelle(const QString &Tabelle) const
{
    const Eintrag *e = Finde(Tabelle);
    return e ? e->quelle : nullptr;
}
