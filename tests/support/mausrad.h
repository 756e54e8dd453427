#pragma once

// A page that scrolls, with a list on it and a field that holds the focus,
// and the wheel turned over the list as the window system delivers it
// (only such an event goes on to the parents).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace qz::test {

struct Rollseite {
    // The list is made by the caller, with this page's content as parent.
    QScrollArea seite;
    QWidget *inhalt = new QWidget;
    QLineEdit *feld = new QLineEdit(inhalt);

    Rollseite() { inhalt->setFixedSize(300, 2000); }

    // Shows the page with the list on it and the focus in the field.
    bool zeigen(QComboBox *liste)
    {
        liste->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        liste->move(10, 10);
        feld->move(10, 60);
        seite.setWidget(inhalt);
        seite.resize(340, 300);
        seite.show();
        QApplication::setActiveWindow(&seite);
        if (!QTest::qWaitForWindowExposed(&seite))
            return false;
        feld->setFocus();
        return true;
    }

    // One notch towards the user over the widget.
    static void drehen(QWidget *ueber)
    {
        const QPoint mitte = ueber->rect().center();
        QWheelEvent rad(mitte, ueber->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&rad);
        QApplication::instance()->notify(ueber, &rad);
    }

    int gerollt() const { return seite.verticalScrollBar()->value(); }
};

} // namespace qz::test
