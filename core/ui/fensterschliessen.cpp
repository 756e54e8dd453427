#include "core/ui/fensterschliessen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace qz {

namespace {

// How long the next step waits for the loop of a closed dialog at most (a
// dialog shown modally without a loop of its own has none that returns).
constexpr qint64 kLangstesWarten = 3000;

} // namespace

void Fenster_Von_Oben_Schliessen()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog) {
        QApplication::closeAllWindows();
        return;
    }
    const int ebene = QThread::currentThread()->loopLevel();
    if (!dialog->close())
        return;
    auto *uhr = new QTimer(QCoreApplication::instance());
    uhr->setInterval(10);
    QElapsedTimer seit;
    seit.start();
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, ebene, seit] {
        if (QThread::currentThread()->loopLevel() >= ebene && seit.elapsed() < kLangstesWarten)
            return;
        uhr->stop();
        uhr->deleteLater();
        Fenster_Von_Oben_Schliessen();
    });
    uhr->start();
}

} // namespace qz
