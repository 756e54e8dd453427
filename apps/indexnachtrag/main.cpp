#include "core/ui/qtuebersetzung.h"
#include "shell/controls/ui/programmsymbol.h"

#include <QApplication>
#include <QMainWindow>

// The index updater: its windows come with its subsystem.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Indexnachtrag"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setWindowIcon(qz::Programmsymbol());
    qz::Qt_Uebersetzung_Laden();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Indexnachtrag"));
    window.show();
    return app.exec();
}
