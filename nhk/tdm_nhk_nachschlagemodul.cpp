/*
 * Builds queries on the main database for lookup lists and keeps two transactions apart: reading
 * runs in m_lesen by default, while m_individuell is started and committed explicitly. The
 * constructor creates no query, so a derived class has to fill the query members before the open
 * and close methods here dereference them.
 */
#include "nhk/tdm_nhk_nachschlagemodul.h"

#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

using namespace qz;

TDM_NHK_Nachschlagemodul::TDM_NHK_Nachschlagemodul(qz::Dienste &Dienste, QObject *owner)
    : QObject(owner)
    , m_dienste(Dienste)
    // the lists are only read: read-only read committed, so that this
    // transaction, which lives as long as the program, does not keep the
    // engine from collecting old row versions
    , m_lesen(Dienste.Datenbank.Create_IBTransaction())
    , m_individuell(Dienste.Datenbank.Create_IBTransaction())
{
    m_lesen->setOptions(fb::TransactionOptions::lists());
}

TDM_NHK_Nachschlagemodul::~TDM_NHK_Nachschlagemodul() = default;

std::unique_ptr<data::Query> TDM_NHK_Nachschlagemodul::Abfrage(const QString &sql, fb::Transaction *t)
{
    // A null t selects the read transaction, so a query meant for the individual shares has to be
    // given m_individuell explicitly.
    auto q = std::make_unique<data::Query>(&m_dienste.Datenbank.Hauptdatenbank(), t ? t : m_lesen.get());
    if (!sql.isEmpty())
        q->sql().setText(sql);
    return q;
}

std::unique_ptr<data::Query> TDM_NHK_Nachschlagemodul::Bearbeitungsabfrage(const QString &sql)
{
    std::unique_ptr<data::Query> q = m_dienste.Datenbank.Create_IBQuery();
    if (!sql.isEmpty())
        q->sql().setText(sql);
    return q;
}

QVariant TDM_NHK_Nachschlagemodul::Wert(const QString &sql, nhk::Parameter parameter)
{
    // Reads in m_lesen, so changes still uncommitted in m_individuell are not seen here.
    return nhk::Erster_Wert(&m_dienste.Datenbank.Hauptdatenbank(), m_lesen.get(), sql, parameter);
}

void TDM_NHK_Nachschlagemodul::Close_Ausstattungen()
{
    m_ausstStd->close();
    m_ausstStdTexte->close();
}

void TDM_NHK_Nachschlagemodul::Close_Wohnungsgroessen()
{
    m_whnGr->close();
}

void TDM_NHK_Nachschlagemodul::Open_Proz_Individuell(int Gebaeudeart)
{
    nhk::Oeffne_Liste(*m_ladeProz, {{"ID", Gebaeudeart}});
}

void TDM_NHK_Nachschlagemodul::Close_Proz_Individuell()
{
    m_ladeProz->close();
}

void TDM_NHK_Nachschlagemodul::Open_Sonstige()
{
    nhk::Oeffne_Liste(*m_sonstige);
}

void TDM_NHK_Nachschlagemodul::Close_Sonstige()
{
    m_sonstige->close();
}

void TDM_NHK_Nachschlagemodul::Start_Transaktion_Individuell()
{
    // A repeated call keeps the running transaction: start, start, commit ends in one commit that
    // covers everything since the first start.
    if (!m_individuell->isActive())
        m_individuell->start();
}

void TDM_NHK_Nachschlagemodul::Commit_Transaktion_Individuell()
{
    // Without a started transaction this does nothing, so a caller need not know whether anything
    // was begun.
    if (m_individuell->isActive())
        m_individuell->commit();
}
