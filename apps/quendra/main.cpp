#include "shell/ui/tmainf.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendra"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    TMainF mainWindow;
    mainWindow.show();
    return app.exec();
}
