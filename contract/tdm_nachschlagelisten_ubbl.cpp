/*
 * Tells whether N_BODENRICHTWERTE holds rows and what its latest STICHTAG is, and offers this to
 * the central data module as its UBBL list service from construction to destruction. Both lookups
 * run on queries made by Create_SQLQuery, not on the module's own list transaction. When a query
 * fails, Protokolliere adds the error to the central Fehlerliste and the lookup returns a fallback
 * value.
 */
#include "contract/tdm_nachschlagelisten_ubbl.h"

#include "core/qzexception.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QDate>

#include <cxxabi.h>
#include <typeinfo>

using namespace qz;

TDM_Nachschlagelisten_ubbl::TDM_Nachschlagelisten_ubbl(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Nach_UBBL(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , m_dm(Datenbanken)
    , m_grdstRegelgr(std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Nach_UBBL.get()))
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_ubbl"));
    IBTransaction_Nach_UBBL->setOptions(fb::TransactionOptions::lists());
    IBTransaction_Nach_UBBL->setDefaultAction(fb::TransactionAction::Rollback);
    m_grdstRegelgr->setObjectName(QStringLiteral("IBQuery_N_GRDST_REGELGR"));
    m_dm->Set_UBBL_Listen_Dienst(this);
}

TDM_Nachschlagelisten_ubbl::~TDM_Nachschlagelisten_ubbl()
{
    if (m_dm)
        m_dm->Set_UBBL_Listen_Dienst(nullptr);
}

void TDM_Nachschlagelisten_ubbl::Protokolliere(const QString &Routine, const std::exception &Fehler)
{
    int status = 0;
    // The demangled class name is allocated by the runtime and must be freed here; if demangling
    // fails, the raw type name is logged instead.
    char *name = abi::__cxa_demangle(typeid(Fehler).name(), nullptr, nullptr, &status);
    const QString klasse = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(Fehler).name());
    std::free(name);
    QString text = QString::fromUtf8(Fehler.what());
    if (auto *x = dynamic_cast<const qz::Exception *>(&Fehler))
        text = x->message();
    m_dm->Fehlerliste << QStringLiteral("function TDM_Nachschlagelisten_UBBL.") + Routine + QStringLiteral("\r\n")
                             + klasse + QStringLiteral("\r\n") + text;
}

bool TDM_Nachschlagelisten_ubbl::StichtageVorhanden()
{
    try {
        std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
        q->sql().setText(QStringLiteral("select COUNT(*) from N_BODENRICHTWERTE"));
        q->open();
        const bool vorhanden = q->fieldAt(0).asInteger() > 0;
        q->close();
        return vorhanden;
    } catch (const std::exception &e) {
        Protokolliere(QStringLiteral("StichtageVorhanden"), e);
        return false;
    }
}

int TDM_Nachschlagelisten_ubbl::GetLast_Stichtag()
{
    // Today as days since 1899-12-30, so 1900-01-01 would be 2; it stands in when no date is
    // stored.
    const int heute = static_cast<int>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    try {
        // StichtageVorhanden catches its own errors and returns false, so a failed query there
        // yields today, while one below yields -1.
        if (!StichtageVorhanden())
            return heute;
        std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
        // Descending order puts the latest date in the first row, the only one read.
        q->sql().setText(QStringLiteral("select STICHTAG from N_BODENRICHTWERTE ORDER BY STICHTAG DESC"));
        q->open();
        const int tag = q->isEmpty() ? heute : q->fieldAt(0).asInteger();
        q->close();
        return tag;
    } catch (const std::exception &e) {
        Protokolliere(QStringLiteral("GetLast_Stichtag"), e);
        return -1;
    }
}
