/*
 * Opens a shared library on demand and looks up its functions by name. Symbol() goes through
 * Laden(), which opens the library once and keeps the handle under m_sperre; failures of either
 * step become a Fehler whose text Meldung() builds. The handle is not closed again, so addresses
 * handed out stay valid.
 */
#include "platform/nachladen/bibliothek.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace qz {

Bibliothek::Bibliothek(const char *datei, const char *paket, const char *zweck)
    : m_datei(datei)
    , m_paket(paket)
    , m_zweck(zweck)
{ }

QString Bibliothek::Meldung(const QString &grund) const
{
    return QStringLiteral("Die Bibliothek %1 (Paket %2) fehlt oder ist unvollständig: %3.\r%4")
        .arg(QFileInfo(QString::fromLocal8Bit(m_datei)).fileName(), QString::fromLatin1(m_paket),
             QString::fromUtf8(m_zweck), grund);
}

void Bibliothek::Laden()
{
    std::lock_guard<std::mutex> sperre(m_sperre);
    if (m_handle)
        return;
    // RTLD_LOCAL: the library's names do not stand in for the program's own
    // (the stand-ins of its functions keep their names)
    m_handle = ::dlopen(m_datei.constData(), RTLD_NOW | RTLD_LOCAL);
    // The handle stays null after a failure, so the next call tries to open the library again.
    if (!m_handle) {
        const char *grund = ::dlerror();
        throw Fehler(Meldung(QString::fromLocal8Bit(grund ? grund : "")).toStdString());
    }
}

bool Bibliothek::Geladen() const
{
    std::lock_guard<std::mutex> sperre(m_sperre);
    return m_handle != nullptr;
}

void *Bibliothek::Symbol(const char *name)
{
    Laden();
    // Laden() has given the lock back by now; calling it with the lock held would deadlock, as
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> sperre(m_sperre);
    ::dlerror();
    void *adresse = ::dlsym(m_handle, name);
    if (!adresse)
        throw Fehler(Meldung(QStringLiteral("Die Funktion %1 fehlt.").arg(QString::fromLatin1(name))).toStdString());
    return adresse;
}

QString Bibliothek::Modulpfad(const char *gebaut)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(gebaut)).fileName();
    // The program's directory is known only once a QCoreApplication exists; before that the built
    // path is returned, as it is when no file of that name lies beside the program.
    if (QCoreApplication::instance()) {
        const QFileInfo daneben(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
        if (daneben.exists())
            return daneben.absoluteFilePath();
    }
    return QString::fromLocal8Bit(gebaut);
}

} // namespace qz
