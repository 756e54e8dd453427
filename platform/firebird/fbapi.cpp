/*
 * Reaches the Firebird client library for the database layer: shared interface objects fetched on
 * first use, one status object per thread, and a builder for parameter blocks. The builder's
 * methods go through call(), which resets the thread's status, runs the library function and
 * passes a Firebird exception to raise(), where it becomes an Error.
 */
#include "platform/firebird/fbapi_p.h"

#include <ibase.h>

#include <QList>

namespace qz::fb {

namespace detail {
std::atomic<BusyHook> g_busyHook {nullptr};
}

void setBusyHook(BusyHook hook)
{
    // Relaxed order publishes the pointer alone; other data the hook relies on gets no ordering
    // from this store.
    detail::g_busyHook.store(hook, std::memory_order_relaxed);
}

BusyHook busyHook()
{
    return detail::g_busyHook.load(std::memory_order_relaxed);
}

} // namespace qz::fb

namespace qz::fb::detail {

using namespace Firebird;

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

IProvider *provider()
{
    // The dispatcher: it routes "host:path" to a server and a plain path to
    // the embedded engine.
    static IProvider *p = master()->getDispatcher();
    return p;
}

IStatus *threadStatus()
{
    struct Holder {
        IStatus *status = master()->getStatus();
        ~Holder() { status->dispose(); }
    };
    // Disposed of when the thread ends. Its contents last only until the next call() on this
    // thread, so raise() copies what it needs into the Error.
    static thread_local Holder holder;
    return holder.status;
}

void raise(const IStatus *status)
{
    const ISC_STATUS *vector = status->getErrors();
    char text[4096];
    text[0] = 0;
    util()->formatStatus(text, sizeof text, const_cast<IStatus *>(status));
    QList<long> codes;
    int systemfehler = 0;
    for (const ISC_STATUS *v = vector; v && *v != isc_arg_end;) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds)
            codes.append(static_cast<long>(v[1]));
        if (kind == isc_arg_unix && systemfehler == 0)
            systemfehler = static_cast<int>(v[1]);
        // A cstring argument takes three elements (kind, length, pointer), the others two; a wrong
        // step would read a value as a kind. For example gds, A, unix, 2, end gives codes [A] and
        // system error 2.
        if (kind == isc_arg_cstring)
            v += 3;
        else
            v += 2;
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    throw Error(QString::fromUtf8(text).trimmed(), sqlCode, codes.isEmpty() ? 0 : codes.first(), codes, systemfehler);
}

Xpb::Xpb(unsigned kind, const unsigned char *buf, unsigned len)
{
    m_b = call([&](ThrowStatusWrapper *st) { return util()->getXpbBuilder(st, kind, buf, len); });
}

Xpb::~Xpb()
{
    m_b->dispose();
}

void Xpb::tag(unsigned char t)
{
    call([&](ThrowStatusWrapper *st) { m_b->insertTag(st, t); });
}

void Xpb::intValue(unsigned char t, int v)
{
    call([&](ThrowStatusWrapper *st) { m_b->insertInt(st, t, v); });
}

void Xpb::string(unsigned char t, const QString &v)
{
    const QByteArray utf8 = v.toUtf8();
    call([&](ThrowStatusWrapper *st) { m_b->insertString(st, t, utf8.constData()); });
}

void Xpb::bytes(unsigned char t, const QByteArray &v)
{
    call([&](ThrowStatusWrapper *st) { m_b->insertBytes(st, t, v.constData(), static_cast<unsigned>(v.size())); });
}

const unsigned char *Xpb::buffer()
{
    return call([&](ThrowStatusWrapper *st) { return m_b->getBuffer(st); });
}

unsigned Xpb::length()
{
    return call([&](ThrowStatusWrapper *st) { return m_b->getBufferLength(st); });
}

} // namespace qz::fb::detail
