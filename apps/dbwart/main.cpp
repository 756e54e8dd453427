#include "core/ui/qtuebersetzung.h"
#include "shell/controls/ui/programmsymbol.h"

#include <QApplication>
#include <QMainWindow>

// The administration tool: its windows come with its subsystem.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DBWart"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setWindowIcon(qz::Programmsymbol());
    qz::Qt_Uebersetzung_Laden();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("DBWart"));
    window.show();
    return app.exec();
}
