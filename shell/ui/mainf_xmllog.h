#pragma once

// The optional XML log of the main program (switch \ENABLE_LOGGING): the
// root logger of the logging package writes its events at level INFO and
// above in the package's XML layout into a file in the folder "Logs" below
// the current folder, named by the start time, the login name and
// "THQuendra_LOG.xml". A file that another run holds (the same user started
// twice in the same second) is refused.

#include <QDateTime>
#include <QString>

#include <memory>

namespace qz::mainf {

class XmlLog
{
public:
    enum class Ergebnis { Gestartet, In_Benutzung, Fehler };

    XmlLog();
    ~XmlLog();

    // "yyyyMMdd_hhmmss_<user>_THQuendra_LOG.xml"; characters a file name
    // cannot hold become "_".
    static QString Dateiname(const QDateTime &start, const QString &benutzer);

    // Creates the folder when missing, locks the file and adds the XML
    // appender to the root logger.
    Ergebnis Starten(const QString &ordner, const QDateTime &start, const QString &benutzer);
    // The file written (empty before a start).
    const QString &Datei() const { return m_datei; }
    QString Fehlertext() const { return m_fehler; }

    // One event at level INFO (used by the start-up and by tests).
    static void Info(const QString &text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_datei;
    QString m_fehler;
};

} // namespace qz::mainf
