/*
 * Runs one headless LibreOffice process for the program and holds the UNO connection to it.
 * Kontext and Desktop start the office when needed and otherwise return the references kept in
 * Daten. Starten clears away any earlier run, launches soffice with a temporary profile and a
 * named pipe, and tries the pipe until the office answers or the time is up. Beenden asks the
 * office to quit, while the destructor only kills what is still running.
 */
#include "documents/uno/modul/bueroprozess.h"
#include "documents/uno/modul/unotext.h"

#include "documents/tutilsword.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <csignal>

using namespace css;

namespace qz::documents {

namespace {

// The limit for the connection loop in Starten, counted once the process is up. With pauses of 200
// ms that allows at most about 450 attempts.
constexpr int kStartzeitMs = 90000;

} // namespace

// Lokal is built once and survives Beenden; the remote references and the profile belong to a
// single run. Members are destroyed from the bottom up, so the references go before the profile
// folder and the process object.
struct Bueroprozess::Daten {
    QProcess Prozess;
    std::unique_ptr<QTemporaryDir> Profil;
    QString Leitung;
    uno::Reference<uno::XComponentContext> Lokal;
    uno::Reference<uno::XComponentContext> Entfernt;
    uno::Reference<frame::XComponentLoader> Desktop;
};

Bueroprozess &Bueroprozess::Instanz()
{
    static Bueroprozess instanz;
    return instanz;
}

Bueroprozess::Bueroprozess()
    : d(std::make_unique<Daten>())
{ }

Bueroprozess::~Bueroprozess()
{
    // without an orderly end the process is killed with its owner
    if (d->Prozess.state() != QProcess::NotRunning) {
        d->Prozess.kill();
        // Waits so that the process is gone before the members, and with them its profile folder,
        // are destroyed.
        d->Prozess.waitForFinished(5000);
    }
}

QString &Bueroprozess::Programmordner()
{
    // The build sets the default. A changed folder counts for the next start of the program file,
    // but a local context already built keeps the types of the earlier folder.
    static QString ordner = QStringLiteral(QZ_LO_PROGRAMM);
    return ordner;
}

// An empty result means that Writer is not usable here; Starten turns it into the message for the
// clerk.
QString Bueroprozess::Programm()
{
    const QString programm = Programmordner() + QStringLiteral("/soffice");
    // the word processor is a module of its own in the office packages
    if (!QFileInfo(programm).isExecutable() || !QFileInfo::exists(Programmordner() + QStringLiteral("/libswlo.so")))
        return QString();
    return programm;
}

bool Bueroprozess::Laeuft() const
{
    // Both tests are needed: the reference outlives an office that has crashed, and a running
    // process may not be connected yet.
    return d->Desktop.is() && d->Prozess.state() == QProcess::Running;
}

uno::Reference<uno::XComponentContext> Bueroprozess::Kontext()
{
    // An office that has died is replaced here, which makes references fetched earlier useless;
    // fetch them anew instead of keeping them.
    if (!Laeuft())
        Starten();
    return d->Entfernt;
}

uno::Reference<frame::XComponentLoader> Bueroprozess::Desktop()
{
    if (!Laeuft())
        Starten();
    return d->Desktop;
}

void Bueroprozess::Starten()
{
    // the bridge still sends its releases while the office ends: a closed
    // pipe is an error of the bridge, not the end of the program
    std::signal(SIGPIPE, SIG_IGN);
    // The same QProcess is used for every run and can start only when its last process has ended.
    Beenden();
    const QString programm = Programm();
    if (programm.isEmpty())
        throw Textverarbeitungsfehler(QStringLiteral(
            "LibreOffice Writer wurde nicht gefunden.\r\rBitte lassen Sie LibreOffice Writer installieren (Paket "
            "libreoffice-writer-nogui), damit Dokumente bearbeitet und gespeichert werden können."));
    try {
        // The type path has to be set before the context is created, because it is read during
        // that step. Later restarts skip the block.
        if (!d->Lokal.is()) {
            // the office's own types (offapi) beside the runtime's
            rtl::Bootstrap::set(rtl::OUString("URE_MORE_TYPES"),
                                ou(QUrl::fromLocalFile(Programmordner() + QStringLiteral("/types/offapi.rdb"))
                                       .toString(QUrl::FullyEncoded)));
            d->Lokal = cppu::defaultBootstrap_InitialComponentContext(
                ou(QUrl::fromLocalFile(Programmordner() + QStringLiteral("/unorc")).toString(QUrl::FullyEncoded)));
        }
    } catch (const uno::Exception &e) {
        throw Textverarbeitungsfehler(QStringLiteral("Die Verbindung zu LibreOffice kann nicht eingerichtet werden:\r")
                                      + qs(e.Message));
    }

    // With a profile of its own the office does not hand over to a LibreOffice the user already
    // has open, which would take the request and let this process exit.
    d->Profil = std::make_unique<QTemporaryDir>();
    // Process id and object address keep programs running side by side apart: id 4711 and address
    // 0x55d0 give quendra_4711_55d0.
    d->Leitung = QStringLiteral("quendra_%1_%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16);
    // The office listens on this text and the resolver calls it, so both must use the same string.
    const QString verbindung = QStringLiteral("pipe,name=") + d->Leitung + QStringLiteral(";urp;");
    d->Prozess.setProgram(programm);
    d->Prozess.setArguments(
        {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
         QStringLiteral("--norestore"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
         QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(d->Profil->path()).toString(QUrl::FullyEncoded),
         QStringLiteral("--accept=") + verbindung + QStringLiteral("StarOffice.ComponentContext")});
    // the office's own notes (Java, fonts) are not the program's
    d->Prozess.setStandardOutputFile(QProcess::nullDevice());
    d->Prozess.setStandardErrorFile(QProcess::nullDevice());
    d->Prozess.start();
    // Covers only the launch by the system; the office opens its pipe some time later, hence the
    // loop below.
    if (!d->Prozess.waitForStarted(10000))
        throw Textverarbeitungsfehler(QStringLiteral("LibreOffice konnte nicht gestartet werden."));

    uno::Reference<bridge::XUnoUrlResolver> aufloeser = bridge::UnoUrlResolver::create(d->Lokal);
    const rtl::OUString url = ou(QStringLiteral("uno:") + verbindung + QStringLiteral("StarOffice.ComponentContext"));
    const QDeadlineTimer frist(kStartzeitMs);
    while (true) {
        // NoConnectException means the pipe is not open yet and leads to another attempt. It
        // derives from uno::Exception, so its handler has to stand first; any other UNO error ends
        // the start.
        try {
            uno::Reference<uno::XComponentContext> kontext(aufloeser->resolve(url), uno::UNO_QUERY_THROW);
            d->Entfernt = kontext;
            d->Desktop = uno::Reference<frame::XComponentLoader>(frame::Desktop::create(kontext), uno::UNO_QUERY_THROW);
            return;
        } catch (const connection::NoConnectException &) {
        } catch (const uno::Exception &e) {
            Beenden();
            throw Textverarbeitungsfehler(QStringLiteral("Die Verbindung zu LibreOffice ist fehlgeschlagen:\r")
                                          + qs(e.Message));
        }
        // Tested after a failed attempt, so at least one is made. Beenden runs before the throw so
        // that no half-started office is left behind.
        if (d->Prozess.state() == QProcess::NotRunning || frist.hasExpired()) {
            Beenden();
            throw Textverarbeitungsfehler(QStringLiteral("Zeitüberlauf: LibreOffice wurde nicht gestartet."));
        }
        QThread::msleep(200);
    }
}

// Can be called in any state; with nothing running it only clears the fields.
void Bueroprozess::Beenden()
{
    if (d->Desktop.is()) {
        try {
            uno::Reference<frame::XDesktop> desktop(d->Desktop, uno::UNO_QUERY);
            if (desktop.is())
                desktop->terminate();
        } catch (const uno::Exception &) {
            // the office ends while it answers: the bridge breaks
        }
    }
    d->Desktop.clear();
    d->Entfernt.clear();
    // An office that has not ended after 10 seconds is killed, so the call can block for about 15
    // seconds in all.
    if (d->Prozess.state() != QProcess::NotRunning && !d->Prozess.waitForFinished(10000)) {
        d->Prozess.kill();
        d->Prozess.waitForFinished(5000);
    }
    // Deletes the profile folder, and so comes after the end of the process that uses it.
    d->Profil.reset();
}

} // namespace qz::documents
