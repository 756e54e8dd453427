/*
 * Runs the XML log of one program run. Starten creates the file, locks it and hands its name to
 * the log module, whose appender stays attached until the destructor; Info passes messages on to
 * that module.
 */
#include "shell/ui/mainf_xmllog.h"

#include "core/qz_allgemein.h"

#include <QDir>
#include <QFile>

#include "platform/protokoll/xmlprotokoll.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qz::mainf {

struct XmlLog::Impl {
    void *appender = nullptr; // in the log module
    int sperre = -1; // descriptor holding the lock of the file for the run
};

XmlLog::XmlLog()
    : d(std::make_unique<Impl>())
{ }

XmlLog::~XmlLog()
{
    // The appender is removed before the lock is released, so the file stays locked while the
    // module may still write to it.
    if (d->appender)
        qz_xmlprotokoll_entfernen(d->appender);
    if (d->sperre >= 0)
        ::close(d->sperre);
}

QString XmlLog::Dateiname(const QDateTime &start, const QString &benutzer)
{
    // Accurate to the second: two starts by the same user within one second give the same name,
    // and the lock then decides.
    return start.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('_')
           + Ersetze_Ungueltige_Dateinamenzeichen(benutzer, QLatin1Char('_')) + QStringLiteral("_THQuendra_LOG.xml");
}

XmlLog::Ergebnis XmlLog::Starten(const QString &ordner, const QDateTime &start, const QString &benutzer)
{
    if (!QDir().mkpath(ordner)) {
        m_fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner);
        return Ergebnis::Fehler;
    }
    const QString datei = QDir(ordner).filePath(Dateiname(start, benutzer));
    const int fd = ::open(QFile::encodeName(datei).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_fehler = QString::fromLocal8Bit(strerror(errno));
        return Ergebnis::Fehler;
    }
    // Does not wait: a lock held elsewhere is reported at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Ergebnis::In_Benutzung;
    }
    char fehler[512] = {};
    try {
        d->appender = qz_xmlprotokoll_starten(datei.toStdString().c_str(), "THQuendra_XML", fehler, sizeof fehler);
    } catch (const std::exception &e) { // the module or the logging package is missing
        // Cuts longer messages to the buffer and always terminates them.
        qstrncpy(fehler, e.what(), sizeof fehler);
    }
    if (!d->appender) {
        ::close(fd);
        m_fehler = QString::fromUtf8(fehler);
        return Ergebnis::Fehler;
    }
    // Kept open because closing the descriptor would release the lock.
    d->sperre = fd;
    m_datei = datei;
    return Ergebnis::Gestartet;
}

void XmlLog::Info(const QString &text)
{
    // before a log was started no event reaches a file
    qz::xmlprotokoll::Ereignis(0, text.toUtf8().constData(), false);
}

} // namespace qz::mainf
