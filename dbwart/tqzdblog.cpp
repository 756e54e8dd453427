/*
 * Appends rows to QZ_DB_LOG, either over a connection the object opens for itself or over one the
 * caller already holds. The constructor configures and opens the connection and starts its
 * transaction, and Beenden commits and closes again. Schreibe_Eintrag hands the object's database
 * to the free function, which inserts in a second transaction, so a row does not depend on the
 * commit in Beenden.
 */
#include "dbwart/tqzdblog.h"

#include "core/db_utils.h"
#include "dbwart/allgemein.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/dateformat.h"

#include <QDate>
#include <QTime>

namespace qz::dbwart {

TQZDBLog::TQZDBLog(const QString &zeichensatz, const QString &passwort, const QString &userName,
                   const QString &datenbank)
    : m_db(std::make_unique<fb::Database>())
    , m_tr(std::make_unique<fb::Transaction>(m_db.get()))
{
    // Dialect, default transaction, name and logon parameters are all set before open(), which
    // connects with them.
    m_db->setSqlDialect(1);
    m_db->setDefaultTransaction(m_tr.get());
    m_tr->setDefaultAction(fb::TransactionAction::Commit);
    m_db->setDatabaseName(datenbank);
    m_db->setParams({QStringLiteral("user_name=") + userName, QStringLiteral("password=") + passwort,
                     QStringLiteral("lc_ctype=") + zeichensatz});
    Warte_Millisekunden(250);
    m_db->open();
    Warte_Millisekunden(250);
    m_tr->start();
}

TQZDBLog::~TQZDBLog()
{
    // An exception leaving a destructor would end the program, so a failed commit is swallowed
    // here. A caller who must know of it calls Beenden first.
    try {
        Beenden();
    } catch (...) {
        // the connection goes with the object in any case
    }
}

void TQZDBLog::Beenden()
{
    // Commit comes before close because the transaction runs on this connection. The two checks
    // let the destructor call this again after an explicit Beenden.
    if (m_tr->isActive())
        m_tr->commit();
    if (m_db->isConnected())
        m_db->close();
}

bool TQZDBLog::Schreibe_Eintrag(const QString &aktion, const QString &version)
{
    return Schreibe_Log_Eintrag(*m_db, aktion, version);
}

bool Schreibe_Log_Eintrag(fb::Database &datenbank, const QString &aktion, const QString &version)
{
    // The connection is tested first, so the table lookup is not tried on a closed one.
    if (!datenbank.isConnected() || !Table_Exists(datenbank, QStringLiteral("QZ_DB_LOG")))
        return false;
    fb::Transaction t(&datenbank);
    // Only the commit at the end keeps the row. An exception from the key procedure or the insert
    // skips it and leaves rollback as the default action.
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();
    fb::Statement schluessel(&datenbank, &t);
    schluessel.setSql(QStringLiteral("SELECT GEN FROM p_QZ_DB_LOG"));
    schluessel.execute();
    const qint64 id = schluessel.value(0).toLongLong();
    schluessel.close();
    fb::Statement einfuegen(&datenbank, &t);
    einfuegen.setSql(QStringLiteral("INSERT INTO QZ_DB_LOG (ID, DATUM, ZEIT, AKTION, VERSION) VALUES "
                                    "(:ID, :DATUM, :ZEIT, :AKTION, :VERSION)"));
    einfuegen.param(QStringLiteral("ID")).setValue(id);
    einfuegen.param(QStringLiteral("DATUM")).setValue(qz::text::dateToStr(QDate::currentDate()));
    einfuegen.param(QStringLiteral("ZEIT")).setValue(qz::text::timeToStr(QTime::currentTime()));
    einfuegen.param(QStringLiteral("AKTION")).setValue(aktion);
    einfuegen.param(QStringLiteral("VERSION")).setValue(version);
    einfuegen.execute();
    t.commit();
    return true;
}

} // namespace qz::dbwart
