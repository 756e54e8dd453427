#include "shell/ui/mainf_xmllog.h"

#include "core/qz_allgemein.h"

#include <QDir>
#include <QFile>

#include <log4cxx/fileappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/xml/xmllayout.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qz::mainf {

struct XmlLog::Impl {
    log4cxx::AppenderPtr appender;
    int sperre = -1; // descriptor holding the lock of the file for the run
};

XmlLog::XmlLog()
    : d(std::make_unique<Impl>())
{ }

XmlLog::~XmlLog()
{
    if (d->appender) {
        log4cxx::Logger::getRootLogger()->removeAppender(d->appender);
        d->appender->close();
    }
    if (d->sperre >= 0)
        ::close(d->sperre);
}

QString XmlLog::Dateiname(const QDateTime &start, const QString &benutzer)
{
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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Ergebnis::In_Benutzung;
    }
    try {
        auto layout = std::make_shared<log4cxx::xml::XMLLayout>();
        layout->setLocationInfo(false);
        auto appender = std::make_shared<log4cxx::FileAppender>(layout, datei.toStdString(), true);
        appender->setName(LOG4CXX_STR("THQuendra_XML"));
        log4cxx::LoggerPtr wurzel = log4cxx::Logger::getRootLogger();
        wurzel->setLevel(log4cxx::Level::getInfo());
        wurzel->addAppender(appender);
        d->appender = appender;
    } catch (const std::exception &e) {
        ::close(fd);
        m_fehler = QString::fromLocal8Bit(e.what());
        return Ergebnis::Fehler;
    }
    d->sperre = fd;
    m_datei = datei;
    return Ergebnis::Gestartet;
}

void XmlLog::Info(const QString &text)
{
    log4cxx::LoggerPtr wurzel = log4cxx::Logger::getRootLogger();
    LOG4CXX_INFO(wurzel, text.toStdString());
}

} // namespace qz::mainf
