/*
 * Runs one cadastre request by way of an external Java program. Fuehre_Anfrage_Aus checks the
 * request type, the exchange folder and the program file, writes the request file, starts the
 * client and waits for it, then has a TAlkisResponseReader turn the files left behind into the
 * result. The exchange files lie in the alkis folder below the configured temp path. The waiting
 * loop keeps the application's events running and can be ended by the time limit or the
 * Abgebrochen callback.
 */
#include "cadastre/talkisschnittstellexml.h"

#include "cadastre/alkislog.h"
#include "cadastre/ealkisexception.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/talkisrequestfilebuilder.h"
#include "cadastre/talkisresponsereader.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString mitTrenner(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')) ? ordner : ordner + QLatin1Char('/');
}

} // namespace

TAlkisSchnittstelleXML::TAlkisSchnittstelleXML(qz::Einstellungsdienst &Einstellungen, const QString &Programmordner)
    : m_einstellungen(Einstellungen)
{
    QString ordner = Programmordner.isEmpty() ? Standard_Programmordner() : Programmordner;
    if (ordner.isEmpty())
        ordner = QCoreApplication::applicationDirPath();
    m_client = mitTrenner(QDir::fromNativeSeparators(ordner)) + QStringLiteral("alkis/ALKIS.jar");
}

QString &TAlkisSchnittstelleXML::Standard_Programmordner()
{
    // One value for the whole process, returned by reference so that it can be assigned. It must
    // be set before an object is constructed, as the client's path is worked out only there.
    static QString ordner;
    return ordner;
}

QString TAlkisSchnittstelleXML::Ermittle_Alkis_Ordner() const
{
    const QString temp = QDir::fromNativeSeparators(m_einstellungen.Modulspezifische_Einstellungen().Pfad_Temp);
    // C:/Temp gives C:/Temp/alkis/. An empty path gives /alkis/ at the root, which the check
    // before mkpath keeps from being created.
    const QString ordner = mitTrenner(mitTrenner(temp) + QStringLiteral("alkis"));
    if (!QFileInfo(ordner).isDir()) {
        // a new installation has no temp folder yet: every missing level is made
        if (temp.isEmpty() || !QDir().mkpath(ordner))
            return {};
    }
    // the exchange files carry passwords
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(ordner).isDir() ? ordner : QString();
}

TAlkisSchnittstelleXML::Ende TAlkisSchnittstelleXML::Starte_Alkis_Client(const QString &Programm,
                                                                         const QStringList &Argumente, int Zeitlimit,
                                                                         const std::function<bool()> &Abgebrochen)
{
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (java.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Das ALKIS-Programm kann nicht gestartet werden: Die Java-Laufzeitumgebung "
                                      "(java) wurde nicht gefunden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        return Ende::Nicht_Gestartet;
    }
    QProcess p;
    p.setProgram(java);
    p.setArguments(QStringList {QStringLiteral("-jar"), Programm} + Argumente);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted()) {
        qz::MessageDlg(QStringLiteral("Das ALKIS-Programm kann nicht gestartet werden: %1").arg(p.errorString()),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        return Ende::Nicht_Gestartet;
    }
    QElapsedTimer uhr;
    uhr.start();
    while (!p.waitForFinished(100)) {
        // waitForFinished also returns false for a process that has already ended, which can
        // happen while events are processed; without this check the loop would run on to the time
        // limit.
        if (p.state() == QProcess::NotRunning)
            break;
        // Event handlers run here, so other code of the application can be entered while the
        // request is still under way.
        QCoreApplication::processEvents();
        const bool abbruch = Abgebrochen && Abgebrochen();
        if (abbruch || uhr.elapsed() >= Zeitlimit) {
            p.kill();
            // Gives the killed process up to 5 seconds to go before the caller deletes its files.
            p.waitForFinished(5000);
            return abbruch ? Ende::Abgebrochen : Ende::Zeitlimit;
        }
    }
    // Says only that the process ended; its exit code is not looked at, the status file decides.
    return Ende::Beendet;
}

QString TAlkisSchnittstelleXML::Meldung_Client_Fehlt()
{
    return QStringLiteral("Alkis.jar konnte nicht gefunden werden.");
}

std::unique_ptr<TAlkisResponse> TAlkisSchnittstelleXML::Fuehre_Anfrage_Aus(TAlkisRequest &Anfrage)
{
    qz::cadastre::Log_Info(QStringLiteral("Started alkis request..."));
    if (Anfrage.Abruftyp == 0)
        throw EAlkisInvalidRequestException(QStringLiteral("Kein Abruf-Typ angegeben"));
    const QString ordner = Ermittle_Alkis_Ordner();
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        const QString temp = QDir::fromNativeSeparators(m_einstellungen.Modulspezifische_Einstellungen().Pfad_Temp);
        throw EAlkisPathNotExistException(
            QStringLiteral("Alkis-Ordner konnte nicht erstellt werden:\r\n")
            + QDir::toNativeSeparators(mitTrenner(mitTrenner(temp) + QStringLiteral("alkis"))));
    }
    // Tested before the request file is written, so a missing client leaves no such file behind.
    if (!QFileInfo(m_client).isFile())
        throw EAlkisPathNotExistException(Meldung_Client_Fehlt());
    TAlkisRequestFileBuilder builder(ordner);
    // The file names must be in the request before the arguments are built and the reader looks
    // for the files.
    Anfrage.Setze_Dateinamen(builder.Erzeuge_Anfrage(Anfrage));
    const Ende ende = Starte_Alkis_Client(m_client, Anfrage.Ermittle_Argumente(), Zeitlimit, Abgebrochen);
    TAlkisResponseReader leser(Anfrage);
    // Nicht_Gestartet runs on to Lese_Antwort, which finds no status file, clears up and raises
    // the no-response exception.
    if (ende == Ende::Zeitlimit || ende == Ende::Abgebrochen) {
        leser.Loesche_Austauschdateien();
        throw EAlkisNoResponseException(
            ende == Ende::Abgebrochen
                ? QStringLiteral("Der ALKIS-Abruf wurde abgebrochen.")
                : QStringLiteral(
                      "Das ALKIS-Programm hat nicht innerhalb von %1 Sekunden geantwortet und wurde beendet.")
                      .arg(Zeitlimit / 1000));
    }
    leser.Lese_Antwort();
    auto antwort = std::make_unique<TAlkisResponse>();
    antwort->Grundbuecher = leser.Get_Grundbuchliste();
    antwort->Protokoll = leser.Get_Protokoll();
    return antwort;
}
