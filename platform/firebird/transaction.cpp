/*
 * Runs a transaction on a Firebird attachment, from building its parameter block to its commit or
 * rollback. The interface pointer m_handle is the state everything turns on: start() sets it, a
 * hard end clears it, and isActive() tests it. The four public ways to end all pass through end(),
 * which tells the registered clients first and then calls the engine. The transaction registers
 * itself with its database, which can in turn cut it loose through databaseDestroyed().
 */
#include "platform/firebird/transaction.h"

#include "platform/firebird/database.h"
#include "platform/firebird/fbapi_p.h"
#include "platform/firebird/statementtrace.h"

#include <ibase.h>

namespace qz::fb {

using namespace Firebird;
using detail::call;

Transaction::Transaction(Database *database, const TransactionOptions &options)
    : m_options(options)
{
    setDefaultDatabase(database);
}

Transaction::~Transaction()
{
    // A destructor must not throw, so each failure falls back to a harder step: the default
    // action, then a rollback, then releasing the interface. After a failed commit the handle is
    // still set, so the rollback passes through end() and tells the clients a second time.
    if (isActive()) {
        try {
            endByDefaultAction();
        } catch (const Error &) {
            try {
                rollback();
            } catch (const Error &) {
                if (m_handle) {
                    m_handle->release();
                    m_handle = nullptr;
                }
            }
        }
    }
    if (m_database)
        m_database->unregisterTransaction(this);
}

void Transaction::setDefaultDatabase(Database *database)
{
    if (database == m_database)
        return;
    // The handle belongs to the attachment it was started on, so the database can change only
    // between transactions.
    if (isActive())
        throw Error(QStringLiteral("Die Datenbank einer aktiven Transaktion kann nicht gewechselt werden."));
    if (m_database)
        m_database->unregisterTransaction(this);
    m_database = database;
    if (m_database)
        m_database->registerTransaction(this);
}

void Transaction::databaseDestroyed()
{
    // Clearing both pointers without any engine call leaves the transaction inactive, and the
    // destructor then neither ends it nor unregisters from a database that is gone.
    m_database = nullptr;
    m_handle = nullptr;
}

void Transaction::setOptions(const TransactionOptions &options)
{
    // Options are read when start() builds the parameter block, so a change during an active
    // transaction counts from the next start.
    m_options = options;
}

void Transaction::setParams(const QStringList &params)
{
    m_options = TransactionOptions::fromParams(params);
}

void Transaction::start()
{
    if (isActive())
        throw Error(QStringLiteral("Die Transaktion ist bereits aktiv."));
    if (!m_database || !m_database->isConnected())
        throw Error(QStringLiteral("Die Datenbank der Transaktion ist nicht geöffnet."));
    detail::Xpb tpb(IXpbBuilder::TPB);
    tpb.tag(m_options.readOnly ? isc_tpb_read : isc_tpb_write);
    switch (m_options.isolation) {
    case Isolation::Concurrency: tpb.tag(isc_tpb_concurrency); break;
    case Isolation::Consistency: tpb.tag(isc_tpb_consistency); break;
    case Isolation::ReadCommitted:
        tpb.tag(isc_tpb_read_committed);
        // The record version choice is written for read committed only; the other isolation levels
        // ignore recordVersion.
        tpb.tag(m_options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        break;
    }
    if (m_options.wait) {
        tpb.tag(isc_tpb_wait);
        // A timeout of 0 writes no timeout item, which leaves the wait unlimited; 5 makes a lock
        // conflict fail after five seconds.
        if (m_options.lockTimeout > 0)
            tpb.intValue(isc_tpb_lock_timeout, m_options.lockTimeout);
    } else {
        tpb.tag(isc_tpb_nowait);
    }
    const unsigned char *buf = tpb.buffer();
    const unsigned len = tpb.length();
    IAttachment *att = m_database->attachment();
    // When the engine call throws, the assignment does not happen: the transaction stays inactive
    // and no START is traced.
    m_handle = call([&](ThrowStatusWrapper *st) { return att->startTransaction(st, len, buf); });
    StatementTrace::note(m_database, StatementTrace::Kind::Transaction, QStringLiteral("START"));
}

void Transaction::ensureStarted()
{
    if (isActive())
        return;
    if (!m_autoStart)
        throw Error(QStringLiteral("Die Transaktion ist nicht aktiv."));
    start();
}

void Transaction::notifyClients(bool retaining)
{
    // A client may remove itself while it is told.
    const QList<TransactionClient *> clients = m_clients;
    // The loop runs over a copy because clients may leave m_clients meanwhile. The check against
    // the live list skips a client that an earlier one removed, and whose pointer may no longer be
    // valid.
    for (TransactionClient *c : clients)
        if (m_clients.contains(c))
            c->transactionEnding(retaining);
}

void Transaction::end(bool commit, bool retaining)
{
    if (!isActive())
        throw Error(QStringLiteral("Die Transaktion ist nicht aktiv."));
    // Clients hear of the end while the handle is still valid, so they can still close cursors in
    // it. They and the trace are told before the engine answers, so a commit that then fails has
    // been announced and recorded too.
    notifyClients(retaining);
    StatementTrace::note(m_database, StatementTrace::Kind::Transaction,
                         QLatin1String(commit ? "COMMIT" : "ROLLBACK") + QLatin1String(retaining ? " RETAINING" : ""));
    ITransaction *h = m_handle;
    if (retaining) {
        call([&](ThrowStatusWrapper *st) {
            if (commit)
                h->commitRetaining(st);
            else
                h->rollbackRetaining(st);
        });
        // The handle stays set: after a retaining end the transaction is still active and takes
        // further statements.
        return;
    }
    call([&](ThrowStatusWrapper *st) {
        if (commit)
            h->commit(st);
        else
            h->rollback(st);
    });
    // Reached only on success; a failed commit or rollback throws before this and leaves the
    // transaction active, so the caller can still roll back.
    m_handle = nullptr; // commit and rollback release the interface
}

void Transaction::commit()
{
    end(true, false);
}
void Transaction::commitRetaining()
{
    end(true, true);
}
void Transaction::rollback()
{
    end(false, false);
}
void Transaction::rollbackRetaining()
{
    end(false, true);
}

void Transaction::endByDefaultAction()
{
    if (!isActive())
        return;
    if (m_defaultAction == TransactionAction::Commit)
        commit();
    else
        rollback();
}

void Transaction::executeImmediate(const QString &sql)
{
    Pruefe_Anweisungstext(sql);
    ensureStarted();
    StatementTrace::note(m_database, StatementTrace::Kind::Immediate, sql);
    const QByteArray text = sql.toUtf8();
    IAttachment *att = m_database->attachment();
    call([&](ThrowStatusWrapper *st) {
        // The length is that of the UTF-8 bytes, not of the QString. The four null pointers mean
        // that the statement has neither input parameters nor output data.
        att->execute(st, m_handle, static_cast<unsigned>(text.size()), text.constData(), m_database->sqlDialect(),
                     nullptr, nullptr, nullptr, nullptr);
    });
}

void Transaction::addClient(TransactionClient *client)
{
    // A client is listed once however often it is added, so one end tells it once.
    if (!m_clients.contains(client))
        m_clients.append(client);
}

void Transaction::removeClient(TransactionClient *client)
{
    m_clients.removeAll(client);
}

} // namespace qz::fb
