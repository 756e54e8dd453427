/*
 * Holds one Firebird attachment together with its connection settings and the transactions,
 * clients and statement cache that depend on it. The setters only store values; attachOrCreate()
 * packs them into a parameter block, so a change takes effect at the next open() or create().
 * Closing and dropping follow a fixed order: announce, end the transactions, notify the clients,
 * give up the attachment, announce again.
 */
#include "platform/firebird/database.h"

#include "platform/firebird/fbapi_p.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementcache.h"
#include "platform/firebird/terminationsignal.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <ibase.h>

#include <QList>

namespace qz::fb {

using namespace Firebird;
using detail::call;

// The attachment pointer doubles as the connection state: null means not connected. Transactions
// and clients are plain pointers that are entered and removed through the register and client
// methods; nothing here deletes them.
struct Database::Impl {
    QString name;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    int dialect = 1;
    int forcedWrites = -1; // -1: as the database has it
    Transaction *defaultTransaction = nullptr;
    IAttachment *attachment = nullptr;
    QList<Transaction *> transactions;
    QList<DatabaseClient *> clients;
    std::function<void(const QString &)> prepareObserver;
    std::unique_ptr<StatementCache> cache;
};

Database::Database(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{ }

Database::~Database()
{
    // An exception leaving a destructor would end the program, so a failed close is only logged.
    try {
        close();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Datenbank: Schließen beim Abbau");
    }
    // Released explicitly so that the cached statements go before the transactions lose their
    // database; left to the destruction of d, they would go after.
    d->cache.reset();
    // Unlike close(), this walks the list itself and not a copy, so databaseDestroyed() must not
    // change the list.
    for (Transaction *t : std::as_const(d->transactions))
        t->databaseDestroyed();
}

void Database::setDatabaseName(const QString &name)
{
    d->name = name;
}
QString Database::databaseName() const
{
    return d->name;
}
void Database::setUserName(const QString &user)
{
    d->user = user;
}
QString Database::userName() const
{
    return d->user;
}
void Database::setPassword(const QString &password)
{
    d->password = password;
}
void Database::setRole(const QString &role)
{
    d->role = role;
}
QString Database::role() const
{
    return d->role;
}
void Database::setSqlDialect(int dialect)
{
    d->dialect = dialect;
}
int Database::sqlDialect() const
{
    return d->dialect;
}

// Reads "key=value" lines and ignores unknown keys. The split is at the first "=", so
// "password=a=b" gives "a=b". Keys are trimmed and compared without regard to case, values are
// taken as they stand, and a known key without "=" sets an empty value.
void Database::setParams(const QStringList &params)
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (key == QLatin1String("user_name"))
            d->user = value;
        else if (key == QLatin1String("password"))
            d->password = value;
        else if (key == QLatin1String("sql_role_name"))
            d->role = value;
    }
}

// The password is left out, so passing this list back to setParams() leaves the stored one
// unchanged.
QStringList Database::params() const
{
    QStringList p {QStringLiteral("user_name=") + d->user, QStringLiteral("lc_ctype=UTF8")};
    if (!d->role.isEmpty())
        p << QStringLiteral("sql_role_name=") + d->role;
    return p;
}

void Database::setDefaultTransaction(Transaction *transaction)
{
    d->defaultTransaction = transaction;
}
Transaction *Database::defaultTransaction() const
{
    return d->defaultTransaction;
}

void Database::setPrepareObserver(std::function<void(const QString &sql)> observer)
{
    d->prepareObserver = std::move(observer);
}

const std::function<void(const QString &sql)> &Database::prepareObserver() const
{
    return d->prepareObserver;
}

bool Database::isConnected() const
{
    return d->attachment != nullptr;
}
IAttachment *Database::attachment() const
{
    return d->attachment;
}

void Database::open()
{
    if (isConnected())
        return;
    attachOrCreate(false, QString(), 0);
}

void Database::setForcedWrites(bool on)
{
    d->forcedWrites = on ? 1 : 0;
}

void Database::create(const QString &defaultCharset, int pageSize)
{
    if (isConnected())
        throw Error(QStringLiteral("Die Datenbank ist bereits geöffnet."));
    attachOrCreate(true, defaultCharset, pageSize);
}

void Database::attachOrCreate(bool create, const QString &charset, int pageSize)
{
    if (d->name.isEmpty())
        throw Error(QStringLiteral("Es ist kein Datenbankname angegeben."));
    detail::Xpb dpb(IXpbBuilder::DPB);
    dpb.string(isc_dpb_user_name, d->user);
    // An empty password or role is not sent at all.
    if (!d->password.isEmpty())
        dpb.string(isc_dpb_password, d->password);
    if (!d->role.isEmpty())
        dpb.string(isc_dpb_sql_role_name, d->role);
    dpb.string(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    // Declares the file name to be UTF-8, which matches the toUtf8() below.
    dpb.tag(isc_dpb_utf8_filename);
    if (d->forcedWrites >= 0)
        dpb.intValue(isc_dpb_force_write, d->forcedWrites);
    // Dialect, character set and page size are properties of a new database, so they are sent only
    // when creating one.
    if (create) {
        dpb.intValue(isc_dpb_sql_dialect, d->dialect);
        if (!charset.isEmpty())
            dpb.string(isc_dpb_set_db_charset, charset);
        if (pageSize > 0)
            dpb.intValue(isc_dpb_page_size, pageSize);
    }
    const QByteArray file = d->name.toUtf8();
    const unsigned char *buf = dpb.buffer();
    const unsigned len = dpb.length();
    // If the call throws, the assignment does not happen: the object stays unconnected and
    // connected() is not emitted.
    d->attachment = call([&](ThrowStatusWrapper *st) {
        return create ? detail::provider()->createDatabase(st, file.constData(), len, buf)
                      : detail::provider()->attachDatabase(st, file.constData(), len, buf);
    });
    reclaimTerminationSignals();
    emit connected();
}

void Database::close()
{
    if (!isConnected())
        return;
    // Emitted while the attachment still exists, so listeners can still use the connection.
    emit aboutToDisconnect();
    // Transactions end first, by their default action.
    for (Transaction *t : QList<Transaction *>(d->transactions)) {
        // The loop walks a copy of the list, so a transaction may unregister itself while it ends.
        if (t->isActive()) {
            try {
                t->endByDefaultAction();
            } catch (const Error &) {
                // When the default action fails, a rollback is tried. If that fails too it is only
                // logged, so that the other transactions are still ended and the detach is
                // reached.
                try {
                    t->rollback();
                } catch (const Error &) {
                    qz::Ausnahme_Protokollieren("Datenbank: Zurücknehmen einer Transaktion beim Schließen");
                }
            }
        }
    }
    // Clients are told after the transactions have ended but while the attachment is still set.
    for (DatabaseClient *c : QList<DatabaseClient *>(d->clients))
        c->databaseClosing();
    IAttachment *att = d->attachment;
    // Cleared before detaching, so isConnected() is already false if the detach throws, and a
    // second close() returns at once.
    d->attachment = nullptr;
    try {
        // A successful detach also releases the interface; only the failed one needs the release()
        // below.
        call([&](ThrowStatusWrapper *st) { att->detach(st); });
    } catch (const Error &) {
        // A lost connection cannot be detached cleanly; release it anyway.
        att->release();
        // Listeners hear of the end in the failure case too, before the error goes on to the
        // caller.
        emit disconnected();
        throw;
    }
    emit disconnected();
}

void Database::drop()
{
    if (!isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    emit aboutToDisconnect();
    // Rolls back instead of using the default action, as the data is about to be deleted. An error
    // here goes to the caller with the database still attached.
    for (Transaction *t : QList<Transaction *>(d->transactions))
        if (t->isActive())
            t->rollback();
    for (DatabaseClient *c : QList<DatabaseClient *>(d->clients))
        c->databaseClosing();
    IAttachment *att = d->attachment;
    d->attachment = nullptr;
    call([&](ThrowStatusWrapper *st) { att->dropDatabase(st); });
    emit disconnected();
}

// Runs the statement in a transaction of its own, apart from the default one. The commit is
// reached only when the statement succeeded.
void Database::executeImmediate(const QString &sql)
{
    Transaction t(this);
    t.start();
    t.executeImmediate(sql);
    t.commit();
}

QString Database::serverVersion()
{
    if (!isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[1024];
    call([&](ThrowStatusWrapper *st) { d->attachment->getInfo(st, sizeof items, items, sizeof buffer, buffer); });
    // isc_info_firebird_version: count, then length-prefixed texts.
    if (buffer[0] != isc_info_firebird_version)
        return QString();
    // Skips the item code and its two-byte length. For the bytes that follow, a count of 1, a
    // length of 5 and five characters give one text of five characters.
    const unsigned char *p = buffer + 3;
    const int count = *p++;
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        const int len = *p++;
        parts << QString::fromUtf8(reinterpret_cast<const char *>(p), len);
        p += len;
    }
    return parts.isEmpty() ? QString() : parts.first();
}

void Database::registerTransaction(Transaction *t)
{
    if (!d->transactions.contains(t))
        d->transactions.append(t);
}

void Database::unregisterTransaction(Transaction *t)
{
    d->transactions.removeAll(t);
    // Tests the pointer directly, because statementCache() would create a cache just to tell it
    // about a transaction it never saw.
    if (d->cache)
        d->cache->transactionDestroyed(t);
}

StatementCache &Database::statementCache()
{
    if (!d->cache)
        d->cache = std::make_unique<StatementCache>(this);
    return *d->cache;
}

// Without a transaction the default one is used, and it must belong to this database. The
// statement comes from the cache by reference, so the caller does not delete it.
Statement &Database::prepared(const QString &sql, Transaction *transaction)
{
    if (!transaction)
        transaction = d->defaultTransaction;
    if (!transaction)
        throw Error(QStringLiteral("Der Anweisung ist keine Transaktion zugeordnet."));
    if (transaction->defaultDatabase() != this)
        throw Error(QStringLiteral("Die Transaktion gehört zu einer anderen Datenbank."));
    return statementCache().statement(sql, transaction);
}

void Database::addClient(DatabaseClient *client)
{
    // Entered once at most, so each client gets a single databaseClosing() call when the database
    // closes.
    if (!d->clients.contains(client))
        d->clients.append(client);
}

void Database::removeClient(DatabaseClient *client)
{
    d->clients.removeAll(client);
}

} // namespace qz::fb
