#include "core/ui/messageboxdialogs.h"
#include "shell/ui/tmainf.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    qz::MessageBoxDialogs dialogs;
    qz::Dialogs::install(&dialogs);
    TMainF mainWindow;
    mainWindow.show();
    const int rc = app.exec();
    qz::Dialogs::install(nullptr);
    return rc;
}
