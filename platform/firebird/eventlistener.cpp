/*
 * Turns Firebird's event notifications into eventAlert signals on the listener's own thread. Each
 * request to the engine is good for one answer: the callback object receives the new counts on
 * Firebird's thread and posts them to deliver(), which queues the next request and compares the
 * counts with the previous ones. The counts last seen serve both as the base of that comparison
 * and as the block of the next request.
 */
#include "platform/firebird/eventlistener.h"

#include "platform/firebird/database.h"
#include "platform/firebird/fbapi_p.h"

#include <ibase.h>

#include <QMetaObject>

#include <atomic>
#include <mutex>

namespace qz::fb {

using namespace Firebird;
using detail::call;

// (named, so the record below may hold its types in a unity build)
namespace ereignis_intern {

// The object Firebird calls back on its own thread. It outlives the
// listener as long as Firebird holds a reference.
class Callback final : public IEventCallbackImpl<Callback, ThrowStatusWrapper>
{
public:
    explicit Callback(EventListener *listener)
        : m_listener(listener)
    { }

    // Takes the same lock as eventCallbackFunction(), so it waits for a notification in progress.
    // Once it returns, this object posts nothing more to the listener, which may then be
    // destroyed.
    void detach()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = nullptr;
    }

    void addRef() override { ++m_refs; }
    // The result only tells whether the object still exists, it is not the number of references
    // left.
    int release() override
    {
        if (--m_refs == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    void eventCallbackFunction(unsigned length, const ISC_UCHAR *events) override
    {
        if (length == 0 || !events)
            return; // cancelled or the attachment went away
        // A deep copy, since deliver() runs later, when Firebird's buffer may no longer hold these
        // counts.
        const QByteArray counts(reinterpret_cast<const char *>(events), static_cast<qsizetype>(length));
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_listener)
            QMetaObject::invokeMethod(m_listener, "deliver", Qt::QueuedConnection, Q_ARG(QByteArray, counts));
    }

private:
    std::mutex m_mutex;
    EventListener *m_listener;
    // Starts at 1 for the listener's own reference, which unregisterEvents() gives back.
    std::atomic<int> m_refs {1};
};

// Builds the request with all counts at zero: after the version byte, each name has a length byte,
// its UTF-8 bytes and a four-byte count. The single name "neu" gives 1 + 1 + 3 + 4 = 9 bytes.
QByteArray eventBlock(const QStringList &names)
{
    QByteArray b;
    b.append(static_cast<char>(1) /* EPB version 1 */);
    for (const QString &n : names) {
        const QByteArray name = n.toUtf8();
        b.append(static_cast<char>(name.size()));
        b.append(name);
        b.append(4, '\0');
    }
    return b;
}

// Counts of a block, in the order of the names.
QList<quint32> countsOf(const QByteArray &block)
{
    QList<quint32> counts;
    // Index 0 is the version byte.
    qsizetype i = 1;
    while (i < block.size()) {
        const int len = static_cast<unsigned char>(block[i]);
        i += 1 + len;
        if (i + 4 > block.size())
            break;
        const auto *p = reinterpret_cast<const unsigned char *>(block.constData() + i);
        counts << (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        i += 4;
    }
    return counts;
}

} // namespace ereignis_intern

using namespace ereignis_intern;

struct EventListener::Impl {
    Callback *callback = nullptr;
    IEvents *handle = nullptr;
    QByteArray block; // what was queued last
    bool initialised = false;
};

EventListener::EventListener(Database *database, const QStringList &events, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
    , m_events(events)
{
    setDatabase(database);
}

EventListener::~EventListener()
{
    unregisterEvents();
}

void EventListener::setDatabase(Database *database)
{
    if (database == m_database)
        return;
    // Has to come before m_database changes, because cancelling the request depends on the old
    // database's connection.
    unregisterEvents();
    disconnect(m_onConnect);
    disconnect(m_onDisconnect);
    m_database = database;
    if (m_database) {
        m_onConnect = connect(m_database, &Database::connected, this, [this] {
            if (m_autoRegister)
                registerEvents();
        });
        // This signal comes while the attachment still exists, so the request can be cancelled
        // properly.
        m_onDisconnect = connect(m_database, &Database::aboutToDisconnect, this, [this] { unregisterEvents(); });
    }
}

void EventListener::setEvents(const QStringList &events)
{
    // Checked before anything changes, so a refused list leaves the present registration running.
    if (events.size() > 15)
        throw Error(QStringLiteral("Es können höchstens 15 Ereignisse überwacht werden."));
    const bool wasRegistered = isRegistered();
    unregisterEvents();
    m_events = events;
    if (wasRegistered)
        registerEvents();
}

// Switching it on registers at once if the database is already open; switching it off leaves an
// existing registration alone.
void EventListener::setAutoRegister(bool on)
{
    m_autoRegister = on;
    if (on && m_database && m_database->isConnected() && !isRegistered())
        registerEvents();
}

bool EventListener::isRegistered() const
{
    return d->handle != nullptr;
}

void EventListener::registerEvents()
{
    if (isRegistered() || m_events.isEmpty())
        return;
    if (!m_database || !m_database->isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    d->callback = new Callback(this);
    d->block = eventBlock(m_events);
    d->initialised = false;
    queue();
}

void EventListener::queue()
{
    IAttachment *att = m_database->attachment();
    const QByteArray block = d->block;
    d->handle = call([&](ThrowStatusWrapper *st) {
        return att->queEvents(st, d->callback, static_cast<unsigned>(block.size()),
                              reinterpret_cast<const unsigned char *>(block.constData()));
    });
}

void EventListener::unregisterEvents()
{
    if (d->callback)
        d->callback->detach();
    // A successful cancel() gives up the handle itself, so release() is called only when there is
    // no connection to cancel on or when cancel() failed.
    if (d->handle) {
        IEvents *h = d->handle;
        d->handle = nullptr;
        try {
            if (m_database && m_database->isConnected())
                call([&](ThrowStatusWrapper *st) { h->cancel(st); });
            else
                h->release();
        } catch (const Error &) {
            h->release();
        }
    }
    if (d->callback) {
        // Gives back the listener's reference only; the object lives on while Firebird holds its
        // own.
        d->callback->release();
        d->callback = nullptr;
    }
}

void EventListener::deliver(const QByteArray &counts)
{
    if (!d->handle)
        return; // unregistered meanwhile
    // the handle has fired and is spent; queue the next round first
    d->handle->release();
    d->handle = nullptr;
    const QList<quint32> before = countsOf(d->block);
    const QList<quint32> after = countsOf(counts);
    const bool first = !d->initialised;
    d->initialised = true;
    // The new counts become the base of the next request, so it fires only once an event goes
    // beyond them.
    d->block = counts;
    try {
        queue();
    } catch (const Error &) {
        // the attachment is gone; nothing more will arrive
    }
    if (first)
        return; // the first answer only reports the current counts
    // A count that went from 3 to 5 emits one signal with 2, so several posts between two answers
    // arrive as one alert.
    for (qsizetype i = 0; i < m_events.size() && i < after.size() && i < before.size(); ++i)
        if (after[i] > before[i])
            emit eventAlert(m_events[i], static_cast<int>(after[i] - before[i]));
}

} // namespace qz::fb
