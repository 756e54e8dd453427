/*
 * Opens one of three tables of statistics columns for editing, each object with a query and
 * transaction of its own. The kind given to the constructor fixes the table, and the check set as
 * beforePost runs ahead of each save. Oeffnen and Schliessen bracket the work, and the destructor
 * closes what is still open.
 */
#include "dbwart/statistik_dyn.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/allgemein.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

namespace qz::dbwart {

void Pruefe_Statistik_Dyn_Zeile(data::DataSet &ds)
{
    const auto leer = [&ds](const char *feld) {
        return ds.fieldByName(QLatin1String(feld)).asString().trimmed().isEmpty();
    };
    // One of the two is enough. Blanks count as empty, so " " in both is turned away, while a "0"
    // as VORGABEWERT passes.
    if (leer("VORGABEWERT") && leer("SQL")) {
        MessageDlg(kStatistikDynLeer, MessageType::Information, DialogButton::Ok);
        data::abortOperation();
    }
}

QString TStatistikDynSpalten::Tabelle(StatistikDynArt art)
{
    switch (art) {
    case StatistikDynArt::Laender:
        return QStringLiteral("STATISTIK_DYN_LAENDER");
    case StatistikDynArt::Marktsegmente:
        return QStringLiteral("STATISTIK_DYN_MARKTSEGMENTE");
    case StatistikDynArt::Allgemein:
        break;
    }
    // Also reached by a kind without a case of its own, so a new table needs its case above.
    return QStringLiteral("STATISTIK_DYN");
}

TStatistikDynSpalten::TStatistikDynSpalten(fb::Database &db, StatistikDynArt art)
    : m_tr(std::make_unique<fb::Transaction>(&db))
    , m_update(std::make_unique<data::UpdateSQL>(Tabelle(art)))
    , m_query(std::make_unique<data::Query>(&db, m_tr.get()))
{
    // Indexed by the numeric value of art: the order must match that of the enumeration, and a new
    // kind needs an entry here, or the access runs past the end.
    static const char *const kNamen[] = {"IBQuery_Statistik_Dyn", "IBQuery_Statistik_Dyn_Laender",
                                         "IBQuery_Statistik_Dyn_Ms"};
    m_tr->setDefaultAction(fb::TransactionAction::Commit);
    m_tr->setOptions(fb::TransactionOptions::editing());
    data::Query &q = *m_query;
    q.setObjectName(QLatin1String(kNamen[static_cast<int>(art)]));
    q.sql().setText(QStringLiteral("select * from %1 ORDER BY SPALTENNR DESC").arg(Tabelle(art)));
    q.setUpdateObject(m_update.get());
    // The generator is the same whichever table is open.
    q.generatorField = {QStringLiteral("ID"), QStringLiteral("G_STATISTIK_DYN")};
    q.beforePost = Pruefe_Statistik_Dyn_Zeile;
}

TStatistikDynSpalten::~TStatistikDynSpalten()
{
    // The destructor must not let an exception out, so a failed close shows only to those who call
    // Schliessen themselves.
    try {
        Schliessen();
    } catch (...) {
        // closing at the end of the run goes without a word
    }
}

void TStatistikDynSpalten::Oeffnen()
{
    Eigenen_Datensatz_Oeffnen(*m_query, *m_tr);
}

void TStatistikDynSpalten::Schliessen()
{
    Eigenen_Datensatz_Schliessen(*m_query, *m_tr);
}

} // namespace qz::dbwart
