/*
 * Keeps two datasets on the same table in step: the upper entries of one kind, and the entries
 * below the current upper one. Opening the upper level or moving in it triggers Ebene2_Folgen,
 * which posts and reopens the lower level for the new parent. Posting only writes into the shared
 * transaction; Commit or Rollback decides about both levels together. Closing the lists does not
 * end that transaction.
 */
#include "dbwart/tdoppelauswahl.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/fehlertext.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

namespace qz::dbwart {

TDoppelauswahl::TDoppelauswahl(fb::Database &db, QObject *parent)
    : QObject(parent)
    , m_tr(std::make_unique<fb::Transaction>(&db))
    , m_update1(std::make_unique<data::UpdateSQL>(QStringLiteral("N_DOPPELAUSWAHL")))
    , m_update2(std::make_unique<data::UpdateSQL>(QStringLiteral("N_DOPPELAUSWAHL")))
    , m_ebene1(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_ebene2(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_quelle1(new data::DataSource(m_ebene1.get(), this))
    , m_quelle2(new data::DataSource(m_ebene2.get(), this))
{
    m_tr->setOptions(fb::TransactionOptions::editing());
    // If the connection goes away with the transaction still active, unconfirmed edits are
    // discarded.
    m_tr->setDefaultAction(fb::TransactionAction::Rollback);
    m_ebene1->setObjectName(QStringLiteral("IBDataSetDoppelauswahl1"));
    m_ebene1->sql().setLines({QStringLiteral("select ID,BEZ,ART from N_DOPPELAUSWAHL"),
                              QStringLiteral("WHERE ID_N_DOPPELAUSWAHL IS NULL"), QStringLiteral("AND ART=:Art"),
                              QStringLiteral("ORDER BY ID")});
    m_ebene2->setObjectName(QStringLiteral("IBDataSetDoppelauswahl2"));
    m_ebene2->sql().setLines({QStringLiteral("select ID,ID_N_DOPPELAUSWAHL,BEZ,ART from N_DOPPELAUSWAHL"),
                              QStringLiteral("WHERE ID_N_DOPPELAUSWAHL=:ID"), QStringLiteral("AND ART=:Art"),
                              QStringLiteral("ORDER BY ID")});
    m_ebene1->setUpdateObject(m_update1.get());
    m_ebene2->setUpdateObject(m_update2.get());
    for (data::Query *q : {m_ebene1.get(), m_ebene2.get()})
        q->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_DOPPELAUSWAHL")};
    // New rows take their kind, and on the lower level also their parent, from the parameters of
    // the running query. Without this they would not meet its WHERE clause and would be missing
    // after the next open.
    m_ebene1->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ART")).setValue(m_ebene1->paramByName(QStringLiteral("Art")).value());
    };
    m_ebene2->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ART")).setValue(m_ebene2->paramByName(QStringLiteral("Art")).value());
        ds.fieldByName(QStringLiteral("ID_N_DOPPELAUSWAHL"))
            .setValue(m_ebene2->paramByName(QStringLiteral("ID")).value());
    };
    m_ebene1->afterOpen = [this](data::DataSet &) { Ebene2_Folgen(); };
    m_ebene1->afterScroll = m_ebene1->afterOpen;
}

TDoppelauswahl::~TDoppelauswahl()
{
    try {
        CloseDoppelauswahl();
        Rollback();
    } catch (...) {
        // what was not confirmed is discarded at the end of the run
    }
}

void TDoppelauswahl::Ebene2_Folgen()
{
    // With no upper entry the ID is null, and since a comparison with NULL matches no row, the
    // lower list comes up empty.
    const QVariant id = m_ebene1->isEmpty() ? QVariant() : m_ebene1->fieldByName(QStringLiteral("ID")).value();
    // Repeated scroll events on the same parent end here and keep the lower position. The kind is
    // not compared, so a change of kind relies on OpenDoppelauswahl closing this level first.
    if (m_ebene2->isActive() && m_ebene2->paramByName(QStringLiteral("ID")).value() == id)
        return;
    Post_DataSet(*m_ebene2);
    m_ebene2->close();
    m_ebene2->paramByName(QStringLiteral("ID")).setValue(id);
    m_ebene2->paramByName(QStringLiteral("Art")).setValue(m_ebene1->paramByName(QStringLiteral("Art")).value());
    m_ebene2->open();
}

bool TDoppelauswahl::OpenDoppelauswahl(int art)
{
    try {
        CloseDoppelauswahl();
        // A transaction still active is continued, so edits made under kind 1 stay pending when
        // kind 2 is opened, and one Commit writes both.
        Starte_Transaktion();
        m_ebene1->paramByName(QStringLiteral("Art")).setValue(art);
        m_ebene1->open();
        m_ebene1->first();
    } catch (const std::exception &e) {
        MessageDlg(Fehlertext(e), MessageType::Error, DialogButton::Ok);
    }
    return true;
}

void TDoppelauswahl::CloseDoppelauswahl()
{
    Post_DataSet(*m_ebene2);
    Post_DataSet(*m_ebene1);
    m_ebene2->close();
    m_ebene1->close();
}

void TDoppelauswahl::Starte_Transaktion()
{
    if (!m_tr->isActive())
        m_tr->start();
}

// Without an active transaction this does nothing. After a commit the next OpenDoppelauswahl
// starts a new one.
void TDoppelauswahl::Commit()
{
    if (m_tr->isActive())
        m_tr->commit();
}

void TDoppelauswahl::Rollback()
{
    if (m_tr->isActive())
        m_tr->rollback();
}

} // namespace qz::dbwart
