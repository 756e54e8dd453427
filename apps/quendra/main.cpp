#include "core/logfile.h"
#include "core/waitcursor.h"
#include "shell/ui/shelldialogs.h"
#include "shell/ui/tmainf.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    Debuglog_Initialisieren();
    TMainF mainWindow;
    qz::ShellDialogs dialogs([&mainWindow] { return mainWindow.mdiArea(); });
    qz::Dialogs::install(&dialogs);
    qz::WaitCursor::install([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    mainWindow.show();
    const int rc = app.exec();
    qz::Dialogs::install(nullptr);
    Debuglog_Beenden();
    return rc;
}
