// The keyring module: the QtKeychain jobs behind qz::Keyring.
#include "platform/registry/keyring_modul.h"
#include "platform/registry/keyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// Errors other than a missing entry, such as a refused access, become Unavailable, after which
// Keyring stops asking.
int ergebnis(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError: return int(qz::Keyring::Result::Ok);
    case QKeychain::EntryNotFound: return int(qz::Keyring::Result::NotFound);
    default: return int(qz::Keyring::Result::Unavailable);
    }
}

// Runs a QtKeychain job to its end.
int ausfuehren(QKeychain::Job &job)
{
    // The jobs are local variables of the callers, so they must not delete themselves.
    job.setAutoDelete(false);
    // Without a keyring the job shall fail rather than store the secret unencrypted.
    job.setInsecureFallback(false);
    QEventLoop loop;
    // Connected before the start, so that the end of the job cannot be missed.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Waits without handling clicks and keys; timers and other events still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ergebnis(job);
}

} // namespace

extern "C" Q_DECL_EXPORT int qz_keyring_lesen(const QString *dienst, const QString *schluessel, QString *wert)
{
    QKeychain::ReadPasswordJob job(*dienst);
    job.setKey(*schluessel);
    const int r = ausfuehren(job);
    // On any other result the caller's text stays untouched.
    if (r == int(qz::Keyring::Result::Ok))
        *wert = job.textData();
    return r;
}

extern "C" Q_DECL_EXPORT int qz_keyring_schreiben(const QString *dienst, const QString *schluessel, const QString *wert)
{
    QKeychain::WritePasswordJob job(*dienst);
    job.setKey(*schluessel);
    job.setTextData(*wert);
    return ausfuehren(job);
}

extern "C" Q_DECL_EXPORT int qz_keyring_entfernen(const QString *dienst, const QString *schluessel)
{
    QKeychain::DeletePasswordJob job(*dienst);
    job.setKey(*schluessel);
    // A missing entry is answered as NotFound here; Keyring's backend turns it into Ok.
    return ausfuehren(job);
}
