/*
 * Stores secrets in the desktop keyring through an exchangeable backend. The static methods of
 * Keyring all go through mitBackend, which holds the mutex, creates the QtKeychain backend when
 * first needed and remembers a failure. That backend calls the module's functions and translates
 * their int answers into Result.
 */
#include "platform/registry/keyring.h"

#include "platform/nachladen/stellvertreter.h"
#include "platform/registry/keyring_modul.h"

#include <QMutex>

QZ_MODUL(modul, QZ_KEYRING_MODUL, "libqt6keychain1",
         "Geheimnisse können nicht im Schlüsselbund des Desktops gespeichert werden")

QZ_STELLVERTRETER(modul(), int, qz_keyring_lesen, (const QString *d, const QString *s, QString *w), (d, s, w))
QZ_STELLVERTRETER(modul(), int, qz_keyring_schreiben, (const QString *d, const QString *s, const QString *w), (d, s, w))
QZ_STELLVERTRETER(modul(), int, qz_keyring_entfernen, (const QString *d, const QString *s), (d, s))

namespace qz {

namespace {

// Entries are filed under this name, so a changed text would no longer find those stored earlier.
const QString kService = QStringLiteral("QZSoftware Quendra");

// QtKeychain, in the keyring module: a module that cannot be loaded is a
// keyring that does not answer.
class QtKeychainBackend final : public Keyring::Backend
{
public:
    Keyring::Result read(const QString &key, QString &value) override
    {
        return aufrufen([&] { return qz_keyring_lesen(&kService, &key, &value); });
    }
    Keyring::Result write(const QString &key, const QString &value) override
    {
        return aufrufen([&] { return qz_keyring_schreiben(&kService, &key, &value); });
    }
    Keyring::Result remove(const QString &key) override
    {
        const Keyring::Result r = aufrufen([&] { return qz_keyring_entfernen(&kService, &key); });
        // An entry that does not exist is already removed, so deleting twice succeeds.
        return r == Keyring::Result::NotFound ? Keyring::Result::Ok : r;
    }

private:
    template <class F>
    static Keyring::Result aufrufen(F &&f)
    {
        try {
            // The int is converted straight into the enum, so module and program must agree on the
            // order of Result.
            return Keyring::Result(f());
        } catch (const Bibliothek::Fehler &) {
            return Keyring::Result::Unavailable;
        }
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

// Runs f with the mutex held, so calls from several threads follow one another. A backend must not
// call Keyring again from within, as the mutex is not recursive.
template <class F>
Keyring::Result mitBackend(F &&f)
{
    Zustand &z = zustand();
    QMutexLocker lock(&z.mutex);
    // The environment is asked only while there is no backend: one set through setBackend works
    // even with QZ_KEYRING=0.
    if (z.gescheitert || (!z.backend && !Keyring::enabled()))
        return Keyring::Result::Unavailable;
    if (!z.backend)
        z.backend = std::make_unique<QtKeychainBackend>();
    const Keyring::Result r = f(*z.backend);
    // NotFound is a proper answer and does not count; only Unavailable blocks later calls, until
    // setBackend.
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
    // Exactly "0" switches off; an unset or empty variable leaves the keyring on.
    return qEnvironmentVariable("QZ_KEYRING") != QLatin1String("0");
}

} // namespace qz
