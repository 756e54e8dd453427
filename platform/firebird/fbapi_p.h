#pragma once
// Private to the database layer: the only header that includes Firebird's
// C++ interface. Nothing outside platform/firebird includes it.

#include <firebird/Interface.h>

#include "platform/firebird/busyhook.h"
#include "platform/firebird/error.h"

#include <QByteArray>
#include <QString>

namespace qz::fb::detail {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Turns Firebird's status vector into our exception.
[[noreturn]] void raise(const Firebird::IStatus *status);

// One status object per thread, reused by every call (creating one per
// call costs an allocation on the hot fetch path).
Firebird::IStatus *threadStatus();

// Runs f with a throwing status wrapper and converts Firebird's exception
// into qz::fb::Error.
template <typename F>
auto call(F &&f) -> decltype(f(static_cast<Firebird::ThrowStatusWrapper *>(nullptr)))
{
    busy();
    Firebird::IStatus *raw = threadStatus();
    raw->init();
    Firebird::ThrowStatusWrapper status(raw);
    try {
        return f(&status);
    } catch (const Firebird::FbException &e) {
        raise(e.getStatus());
    }
}

// Parameter blocks (DPB, TPB, SPB) through Firebird's builder.
class Xpb
{
public:
    explicit Xpb(unsigned kind, const unsigned char *buf = nullptr, unsigned len = 0);
    ~Xpb();
    Xpb(const Xpb &) = delete;
    Xpb &operator=(const Xpb &) = delete;

    void tag(unsigned char t);
    void intValue(unsigned char t, int v);
    void string(unsigned char t, const QString &v);
    void bytes(unsigned char t, const QByteArray &v);

    const unsigned char *buffer();
    unsigned length();

private:
    Firebird::IXpbBuilder *m_b;
};

} // namespace qz::fb::detail
