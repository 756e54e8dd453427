#include "widgets/forms/ui/bildschirmanpassung.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

namespace qz {
namespace {

// The window frame: the platform's once the window is mapped, before that
// an ordinary title bar and border.
QMargins Rahmen(const QWidget *fenster)
{
    const QWindow *w = fenster->windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    return m.isNull() ? QMargins(4, 30, 4, 4) : m;
}

// The widgets of a layout and its inner layouts that are not hidden.
QList<QWidget *> Gezeigte_Widgets(QLayout *layout)
{
    QList<QWidget *> w;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() && !item->widget()->isHidden())
            w << item->widget();
        else if (item->layout())
            w << Gezeigte_Widgets(item->layout());
    }
    return w;
}

} // namespace

QScrollArea *Rollbar_Machen(QWidget *besitzer, QBoxLayout *layout, int bis)
{
    auto *bereich = new QScrollArea(besitzer);
    bereich->setObjectName(QLatin1String(kRollbereich));
    bereich->setWidgetResizable(true);
    bereich->setFrameShape(QFrame::NoFrame);
    auto *inhalt = new QWidget(bereich);
    inhalt->setObjectName(QStringLiteral("Rollinhalt"));
    auto *spalte = new QBoxLayout(layout->direction(), inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(layout->spacing());
    for (int i = 0; i < bis; ++i) {
        const int dehnung = layout->stretch(0);
        QLayoutItem *item = layout->takeAt(0);
        if (QWidget *w = item->widget()) {
            // a new parent hides a widget: what showed shows on
            const bool zeigen = !w->isHidden();
            spalte->addWidget(w, dehnung, item->alignment());
            w->setVisible(zeigen);
            delete item;
        } else if (QLayout *l = item->layout()) {
            const QList<QWidget *> sichtbar = Gezeigte_Widgets(l);
            spalte->addLayout(l, dehnung);
            for (QWidget *w : sichtbar)
                w->setVisible(true);
        } else {
            spalte->addItem(item);
            spalte->setStretch(spalte->count() - 1, dehnung);
        }
    }
    bereich->setWidget(inhalt);
    layout->insertWidget(0, bereich, 1);
    bereich->setVisible(true); // also in a window already on its way to the screen
    return bereich;
}

namespace {

// Moves the items above the button bar into a scroll area that takes their
// place (once).
void Inhalt_In_Rollbereich(QWidget *fenster, QBoxLayout *hauptlayout, QWidget *knopfleiste)
{
    if (fenster->findChild<QScrollArea *>(QLatin1String(kRollbereich), Qt::FindDirectChildrenOnly))
        return;
    Rollbar_Machen(fenster, hauptlayout, knopfleiste ? hauptlayout->indexOf(knopfleiste) : hauptlayout->count());
}

} // namespace

void An_Bildschirm_Anpassen(QWidget *fenster, QBoxLayout *hauptlayout, QWidget *knopfleiste)
{
    if (!fenster || !fenster->isWindow())
        return;
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frei = s->availableGeometry();
    const QMargins rahmen = Rahmen(fenster);
    const QSize platz = frei.size().shrunkBy(rahmen);
    if (fenster->layout())
        fenster->layout()->activate();
    // at least what its layout needs, also where a smaller minimum was set
    QSize noetig = fenster->size().expandedTo(fenster->minimumSize());
    if (fenster->layout())
        noetig = noetig.expandedTo(fenster->layout()->totalMinimumSize());
    // wide enough for its title beside the title bar's buttons
    const int titel = fenster->fontMetrics().horizontalAdvance(fenster->windowTitle()) + 120;
    if (noetig.width() < titel && titel <= platz.width() && fenster->maximumWidth() >= titel)
        noetig.setWidth(titel);
    if (noetig.width() > platz.width() || noetig.height() > platz.height()) {
        if (hauptlayout)
            Inhalt_In_Rollbereich(fenster, hauptlayout, knopfleiste);
        if (fenster->layout())
            fenster->layout()->activate();
        fenster->setMinimumSize(fenster->minimumSize().boundedTo(platz));
        fenster->resize(noetig.boundedTo(platz));
    } else {
        if (fenster->layout())
            fenster->setMinimumSize(fenster->minimumSize().expandedTo(fenster->layout()->totalMinimumSize()));
        if (noetig != fenster->size())
            fenster->resize(noetig);
    }
    // into the free area
    QRect r(fenster->pos(), fenster->size().grownBy(rahmen));
    if (r.right() > frei.right())
        r.moveRight(frei.right());
    if (r.bottom() > frei.bottom())
        r.moveBottom(frei.bottom());
    if (r.left() < frei.left())
        r.moveLeft(frei.left());
    if (r.top() < frei.top())
        r.moveTop(frei.top());
    fenster->move(r.topLeft());
}

} // namespace qz
