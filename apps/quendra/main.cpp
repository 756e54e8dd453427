#include "shell/ui/shelldialogs.h"
#include "shell/ui/tmainf.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    TMainF mainWindow;
    qz::ShellDialogs dialogs([&mainWindow] { return mainWindow.mdiArea(); });
    qz::Dialogs::install(&dialogs);
    mainWindow.show();
    const int rc = app.exec();
    qz::Dialogs::install(nullptr);
    return rc;
}
