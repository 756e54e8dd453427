// The main program Quendra: the application, the root logger, the main
// window and its message loop.
#include "buildings/anbindung.h"
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "contract/anbindung.h"
#include "core/dialogs.h"
#include "core/logfile.h"
#include "core/ui/qtuebersetzung.h"
#include "core/waitcursor.h"
#include "lookup/anbindung.h"
#include "lookup/ui/fensteranbindung.h"
#include "nhk/anbindung.h"
#include "nhk/ui/fensteranbindung.h"
#include "platform/firebird/terminationsignal.h"
#include "recalc/ui/anbindung.h"
#include "search/ui/suchergebnis_anbindung.h"
#include "search/ui/suchprofil_anbindung.h"
#include "search/ui/tform_suche_plz.h"
#include "shell/controls/ui/programmsymbol.h"
#include "shell/forms/ui/shelldialogs.h"
#include "shell/ui/tmainf.h"
#include "standards/ui/anbindung.h"
#include "statistics/ui/statistik_anbindung.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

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
    log4cxx::Logger::getRootLogger();
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    // no display name: Qt would append it to every window title
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    QApplication::setWindowIcon(qz::Programmsymbol());
    qz::Qt_Uebersetzung_Laden();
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
        // the subsystems of this installation register what the main
        // window opens through its link table
        qz::lookup::Anbinden(mainWindow.Anbindung);
        qz::lookup::Fenster_Anbinden(mainWindow.Anbindung);
        qz::contract::Anbinden(mainWindow.Anbindung, [&mainWindow] { return mainWindow.mdiArea(); });
        qz::nhk::Anbinden(mainWindow.Anbindung);
        qz::nhk::Fenster_Anbinden(mainWindow.Anbindung);
        qz::buildings::Anbinden(mainWindow.Anbindung);
        qz::buildings::Gebaeudeseiten_Registrieren(mainWindow.Anbindung);
        qz::standards::Anbinden(mainWindow.Anbindung);
        qz::search::Suchprofile_Anbinden(mainWindow.Anbindung);
        qz::search::PLZ_Suche_Anbinden();
        qz::recalc::Anbinden(mainWindow.Anbindung);
        qz::statistics::Anbinden(mainWindow.Anbindung, [&mainWindow] { return mainWindow.mdiArea(); });
        qz::search::Suchergebnis_Anbinden(
            mainWindow.Anbindung,
            {[&mainWindow] { return mainWindow.mdiArea(); },
             [&mainWindow](QObject *raster, QObject *liste) { mainWindow.Selektion_Baum_Aktualisieren(raster, liste); },
             [&mainWindow] { mainWindow.Selektion_Zuruecksetzen(); },
             [&mainWindow] {
                 const TKommandozeile &k = mainWindow.Schalter;
                 return Suchergebnis_Ausgaben::Programmstart {
                     k.GMViewer_Start, k.Ingrada_Start || k.Vertis_Start || k.Vertis_BS_Start,
                     mainWindow.SCGIS_Aktiv || mainWindow.CSOGIS_Aktiv || mainWindow.GIS_Basis_Aktiv};
             },
             [&mainWindow] { return mainWindow.Selektion_Hilfsklasse.get(); },
             [&mainWindow](bool ergebnisliste) {
                 for (const char *name : {"Action_Formbrief_K_unbeb_Grdst", "Action_Formbrief_K_Wohnungseigentum",
                                          "Action_Formbrief_K_Teileigentum", "Action_Formbrief_K_Wohnungserbbaurecht",
                                          "Action_Formbrief_K_Teileigentumserbbaurecht"})
                     if (QAction *a = mainWindow.Aktion(QString::fromLatin1(name)))
                         a->setVisible(!ergebnisliste);
                 if (QAction *a = mainWindow.Aktion(QStringLiteral("Action_Formbrief_K_verschiedene")))
                     a->setVisible(ergebnisliste);
             }});
        qz::ShellDialogs dialogs([&mainWindow] { return mainWindow.mdiArea(); });
        qz::Dialogs::install(&dialogs);
        qz::WaitCursor::install([](bool busy) {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        });
        // logout or kill: the windows close the ordinary way, so open work
        // is finished on attachments that are still there
        qz::fb::interceptTerminationSignals([] { QApplication::closeAllWindows(); });
        mainWindow.Fenster_Zeigen();
        rc = app.exec();
        qz::fb::interceptTerminationSignals({});
        qz::Dialogs::install(nullptr);
    }
    Debuglog_Beenden();
    log4cxx::LogManager::shutdown();
    return rc;
}
