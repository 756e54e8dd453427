// The main program Quendra: the application, the root logger, the main
// window and its message loop.
#include "apps/quendra/programmanbindung.h"
#include "core/logfile.h"
#include "core/ui/fensterschliessen.h"
#include "core/ui/qtuebersetzung.h"
#include "platform/firebird/terminationsignal.h"
#include "platform/protokoll/xmlprotokoll.h"
#include "platform/text/germanlocale.h"
#include "shell/ui/tmainf.h"
#include "shell/updatecheck.h"
#include "widgets/controls/ui/programmsymbol.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Errors that no handler caught reach the exception log of the main window
// and are shown; the program goes on.
class Anwendung : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *empfaenger, QEvent *ereignis) override
    {
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (const std::exception &e) {
            if (MainF)
                MainF->Ausnahme_Behandeln(e);
        } catch (...) {
            if (MainF)
                MainF->Ausnahme_Protokollieren(QStringLiteral("Unbekannter Fehler"));
        }
        return false;
    }
};

// Started by a GIS program as an automation server ("-Automation" or
// "/Automation" on the command line).
bool automatisierung(const QStringList &argumente)
{
    for (const QString &a : argumente.mid(1))
        if (a.compare(QLatin1String("-Automation"), Qt::CaseInsensitive) == 0
            || a.compare(QLatin1String("/Automation"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    // no display name: Qt would append it to every window title
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setApplicationVersion(qz::kQuendraVersion);
    QApplication::setWindowIcon(qz::Programmsymbol());
    qz::Qt_Uebersetzung_Laden();
    // Qt's own controls (spin boxes, calendars) speak German numbers and
    // dates, whatever locale the desktop session has
    QLocale::setDefault(qz::text::germanLocale());
    if (automatisierung(QApplication::arguments())) {
        QMessageBox::information(nullptr, QStringLiteral("Tarnholt-Quendra"),
                                 QStringLiteral("Bitte starten Sie Tarnholt-Quendra manuell, bevor Sie eine Verbindung "
                                                "über das GIS-System herstellen."));
        return 0;
    }
    Debuglog_Initialisieren();
    int rc = 0;
    {
        TMainF mainWindow;
        qz::quendra::Programmanbindung anbindung(mainWindow);
        // logout or kill: the windows close the ordinary way, so open work
        // is finished on attachments that are still there
        qz::fb::interceptTerminationSignals([] { qz::Fenster_Von_Oben_Schliessen(); });
        mainWindow.Fenster_Zeigen();
        rc = app.exec();
        qz::fb::interceptTerminationSignals({});
    }
    Debuglog_Beenden();
    // the logging package was loaded only when the XML log was started
    qz::xmlprotokoll::Beenden();
    return rc;
}
