// The land row of one contract outside the entry window: read and written
// in the module's own edit transaction while the module holds the
// contract's row lock, for the conversion of several contracts.

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/evertragexistiertnicht.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

using namespace qz;

namespace {

void bpvEnde(fb::Transaction *t, bool commit)
{
    if (t && t->isActive())
        commit ? t->commit() : t->rollback();
}

// One statement in a transaction, with the contract as parameter ID.
void bpvAusfuehren(fb::Database &db, fb::Transaction &t, const QString &sql, int ID, const QString &name = {})
{
    if (!t.isActive())
        t.start();
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.param(QStringLiteral("ID")).setValue(ID);
    if (!name.isNull())
        s.param(QStringLiteral("NAME")).setValue(name);
    s.execute();
}

} // namespace

bool TDM_Bodenpreisindex::Open_Vertrag_Boden(int ID)
{
    if (!m_dienste)
        return false;
    if (!IBQuery_UnbebautesBaureifesLand) {
        // both transactions report a lock held elsewhere at once
        IBTransaction_Edit = std::make_unique<fb::Transaction>(&m_dienste->Datenbank.Hauptdatenbank());
        IBTransaction_Edit->setOptions(fb::TransactionOptions::editing());
        IBTransaction_Edit->setDefaultAction(fb::TransactionAction::Rollback);
        IBTransaction_User = std::make_unique<fb::Transaction>(&m_dienste->Datenbank.Hauptdatenbank());
        IBTransaction_User->setOptions(fb::TransactionOptions::editing());
        IBTransaction_User->setDefaultAction(fb::TransactionAction::Rollback);
        IBQuery_UnbebautesBaureifesLand =
            std::make_unique<data::Query>(&m_dienste->Datenbank.Hauptdatenbank(), IBTransaction_Edit.get());
        IBQuery_UnbebautesBaureifesLand->setObjectName(QStringLiteral("IBQuery_UnbebautesBaureifesLand"));
        IBQuery_UnbebautesBaureifesLand->sql().setText(
            QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID"));
        m_landUpdate =
            std::make_unique<data::UpdateSQL>(QStringLiteral("UNBEBAURLAND"), QStringLiteral("ID_VERTRAGSDATEN"));
        IBQuery_UnbebautesBaureifesLand->setUpdateObject(m_landUpdate.get());
    }
    Close_Vertrag_Boden();
    data::Query &q = *IBQuery_UnbebautesBaureifesLand;
    try {
        if (!IBTransaction_Edit->isActive())
            IBTransaction_Edit->start();
        q.paramByName(QStringLiteral("ID")).setValue(ID);
        q.open();
    } catch (const std::exception &e) {
        m_dienste->Vertrag.Protokolliere_Fehler(QStringLiteral("Open_Vertrag_Boden"), e, false);
        Verwerfen_Vertrag_Boden();
        return false;
    }
    if (q.isEmpty()) {
        Verwerfen_Vertrag_Boden();
        throw EVertragExistiertNicht(QStringLiteral("Für den Vertrag ID(%1) existiert kein Eintrag Boden.").arg(ID));
    }
    if (!Lock_Vertrag(ID)) {
        Verwerfen_Vertrag_Boden();
        return false;
    }
    return true;
}

void TDM_Bodenpreisindex::Close_Vertrag_Boden()
{
    if (!IBQuery_UnbebautesBaureifesLand)
        return;
    data::Query &q = *IBQuery_UnbebautesBaureifesLand;
    if (q.isActive() && q.isEditing())
        Post_DataSet(q);
    q.close();
    bpvEnde(IBTransaction_Edit.get(), true);
}

void TDM_Bodenpreisindex::Verwerfen_Vertrag_Boden()
{
    if (!IBQuery_UnbebautesBaureifesLand)
        return;
    data::Query &q = *IBQuery_UnbebautesBaureifesLand;
    if (q.isActive() && q.isEditing())
        q.cancel();
    q.close();
    bpvEnde(IBTransaction_Edit.get(), false);
    bpvEnde(IBTransaction_User.get(), false);
}

bool TDM_Bodenpreisindex::Lock_Vertrag(int ID)
{
    if (!m_dienste || !IBTransaction_Edit)
        return false;
    // The holder's row exists before the lock is taken: made after it, its
    // reference to the contract would wait for this very lock.
    try {
        bpvAusfuehren(m_dienste->Datenbank.Hauptdatenbank(), *IBTransaction_User,
                      QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN) SELECT V.ID FROM VERTRAGSDATEN V "
                                     "WHERE V.ID = :ID AND NOT EXISTS "
                                     "(SELECT 1 FROM VERTRAG_USER U WHERE U.ID_VERTRAGSDATEN = V.ID)"),
                      ID);
        bpvEnde(IBTransaction_User.get(), true);
    } catch (const std::exception &) {
        // another workstation made it meanwhile, or holds the contract
        bpvEnde(IBTransaction_User.get(), false);
    }
    // The row lock: a dummy update that never waits. A refusal keeps the
    // name of the one who holds the contract.
    try {
        bpvAusfuehren(m_dienste->Datenbank.Hauptdatenbank(), *IBTransaction_Edit,
                      QStringLiteral("Update VERTRAGSDATEN\nSet REG_NR=REG_NR\nWhere ID=:ID"), ID);
    } catch (const std::exception &e) {
        m_dienste->Vertrag.Protokolliere_Fehler(QStringLiteral("Lock_Vertrag"), e, false);
        return false;
    }
    try {
        bpvAusfuehren(m_dienste->Datenbank.Hauptdatenbank(), *IBTransaction_User,
                      QStringLiteral("UPDATE VERTRAG_USER SET USER_GESPERRT=:NAME WHERE ID_VERTRAGSDATEN=:ID"), ID,
                      m_dienste->Anmeldung.Benutzer_Name());
        bpvEnde(IBTransaction_User.get(), true);
    } catch (const std::exception &e) {
        m_dienste->Vertrag.Protokolliere_Fehler(QStringLiteral("Lock_Vertrag"), e, false);
        bpvEnde(IBTransaction_User.get(), false);
    }
    return true;
}
