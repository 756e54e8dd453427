#pragma once

// Runs a step on a modal window of the market report as soon as it shows,
// for the tests that walk the program's own dialogs.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace qz::test {

// Runs `schritt` on the modal window of class T as soon as it shows.
template <class T>
void Bei_Fenster(std::function<void(T &)> schritt)
{
    auto *warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, schritt] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w)
            return;
        warten->stop();
        warten->deleteLater();
        schritt(*w);
    });
    warten->start();
}

} // namespace qz::test
