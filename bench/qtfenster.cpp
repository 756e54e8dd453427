// The yardstick of the start-up benchmark: a plain Qt program that shows a
// main window with a menu bar, a status line and a text, and runs its
// message loop until the window is closed.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Fenster"));
    fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
    fenster.statusBar()->showMessage(QStringLiteral("Bereit"));
    fenster.setCentralWidget(new QLabel(QStringLiteral("Ein Fenster")));
    fenster.resize(800, 600);
    fenster.show();
    return app.exec();
}
