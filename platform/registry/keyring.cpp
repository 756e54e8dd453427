#include "platform/registry/keyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QMutex>

namespace qz {

namespace {

const QString kService = QStringLiteral("QZSoftware Quendra");

Keyring::Result ergebnis(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError: return Keyring::Result::Ok;
    case QKeychain::EntryNotFound: return Keyring::Result::NotFound;
    default: return Keyring::Result::Unavailable;
    }
}

// Runs a QtKeychain job to its end.
Keyring::Result ausfuehren(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ergebnis(job);
}

class QtKeychainBackend final : public Keyring::Backend
{
public:
    Keyring::Result read(const QString &key, QString &value) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        const Keyring::Result r = ausfuehren(job);
        if (r == Keyring::Result::Ok)
            value = job.textData();
        return r;
    }
    Keyring::Result write(const QString &key, const QString &value) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(value);
        return ausfuehren(job);
    }
    Keyring::Result remove(const QString &key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        const Keyring::Result r = ausfuehren(job);
        return r == Keyring::Result::NotFound ? Keyring::Result::Ok : r;
    }
};

struct Zustand {
    QMutex mutex;
    std::unique_ptr<Keyring::Backend> backend;
    bool gescheitert = false;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

template <class F>
Keyring::Result mitBackend(F &&f)
{
    Zustand &z = zustand();
    QMutexLocker lock(&z.mutex);
    if (z.gescheitert || (!z.backend && !Keyring::enabled()))
        return Keyring::Result::Unavailable;
    if (!z.backend)
        z.backend = std::make_unique<QtKeychainBackend>();
    const Keyring::Result r = f(*z.backend);
    if (r == Keyring::Result::Unavailable)
        z.gescheitert = true;
    return r;
}

} // namespace

Keyring::Result Keyring::read(const QString &key, QString &value)
{
    return mitBackend([&](Backend &b) { return b.read(key, value); });
}

Keyring::Result Keyring::write(const QString &key, const QString &value)
{
    return mitBackend([&](Backend &b) { return b.write(key, value); });
}

Keyring::Result Keyring::remove(const QString &key)
{
    return mitBackend([&](Backend &b) { return b.remove(key); });
}

void Keyring::setBackend(std::unique_ptr<Backend> backend)
{
    Zustand &z = zustand();
    QMutexLocker lock(&z.mutex);
    z.backend = std::move(backend);
    z.gescheitert = false;
}

bool Keyring::enabled()
{
    return qEnvironmentVariable("QZ_KEYRING") != QLatin1String("0");
}

} // namespace qz
