/*
 * Fits windows to small screens and decides what the mouse wheel does over value fields. The
 * sizing part derives a new size from the window, its frame and the screen, and resizes only when
 * the screen falls short of 800 x 600. The wheel functions take a receiver and an event as an
 * event filter does, and return true when the event has been dealt with. One turns the wheel into
 * arrow keys for a focused control, the other sends it to the surrounding page when the field
 * lacks the focus.
 */
#include "core/ui/bildschirmanpassung.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace qz {

namespace {

// to the nearest whole number, halves to the even neighbour
int gerade(double wert)
{
    return int(std::nearbyint(wert));
}

} // namespace

std::optional<QSize> Groesse_Fuer_Kleinen_Bildschirm(QSize innen, QSize rahmen, QSize bildschirm)
{
    const int W = bildschirm.width();
    const int H = bildschirm.height();
    // One short side is enough to rescale both. An inner size of 400 x 300 with a frame of 10 x 30
    // on a 640 x 480 screen gives 330 x 270 with the frame; times 1.11 that rounds to 366 x 300,
    // and without the frame 356 x 270 remains.
    if (W >= 800 && H >= 600)
        return std::nullopt;
    const int hoehe = gerade(innen.height() * (H / 600.0) + 0.5) + rahmen.height();
    const int breite = gerade(innen.width() * (W / 800.0) + 0.5) + rahmen.width();
    return QSize(gerade(breite * 1.11) - rahmen.width(), gerade(hoehe * 1.11) - rahmen.height());
}

void Fenster_An_Bildschirm_Anpassen(QWidget *fenster)
{
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    // With no screen known, 800 x 600 stands in, which leaves the window as it is.
    const QSize bildschirm = s ? s->geometry().size() : QSize(800, 600);
    const QSize rahmen = fenster->frameGeometry().size() - fenster->size();
    if (const auto neu = Groesse_Fuer_Kleinen_Bildschirm(fenster->size(), rahmen, bildschirm))
        fenster->resize(*neu);
}

bool Mausrad_Als_Pfeiltaste(QObject *Empfaenger, QEvent *e, std::initializer_list<const char *> klassen)
{
    if (e->type() != QEvent::Wheel)
        return false;
    QWidget *aktiv = QApplication::focusWidget();
    QWidget *ziel = nullptr;
    // The focus may sit in an inner editor, so its parent is tried too. The class name must match
    // exactly; a class derived from a named one with its own meta-object is not recognised.
    for (QWidget *w : {aktiv, aktiv ? aktiv->parentWidget() : nullptr}) {
        if (!w)
            continue;
        for (const char *k : klassen)
            if (qstrcmp(w->metaObject()->className(), k) == 0)
                ziel = w;
        if (ziel)
            break;
    }
    // only while the mouse is over that control
    auto *unter = qobject_cast<QWidget *>(Empfaenger);
    if (!ziel || !unter || (unter != ziel && !ziel->isAncestorOf(unter)))
        return false;
    const int taste = static_cast<QWheelEvent *>(e)->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    return true;
}

namespace {

// The list or spin box the widget is or sits in.
QWidget *mr_Wertfeld(QObject *o)
{
    // Climbs from the inner part under the mouse, such as a spin box's line edit, and stops at the
    // window. The opened popup of a list is a window of its own, so the wheel there finds no field
    // and works as usual.
    for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// A list or spin box takes the focus by click or key only, not by the wheel.
void mr_Fokus_Nur_Durch_Klick(QWidget *w)
{
    if (w && (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        && w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

void Mausrad_Nur_Mit_Fokus_Einrichten(QWidget *fenster)
{
    if (!fenster)
        return;
    // findChildren does not return the window itself, so it is handled separately.
    mr_Fokus_Nur_Durch_Klick(fenster);
    for (QWidget *w : fenster->findChildren<QWidget *>())
        mr_Fokus_Nur_Durch_Klick(w);
}

bool Mausrad_Nur_Mit_Fokus(QObject *Empfaenger, QEvent *e)
{
    if (e->type() == QEvent::Polish) {
        mr_Fokus_Nur_Durch_Klick(qobject_cast<QWidget *>(Empfaenger));
        return false;
    }
    if (e->type() != QEvent::Wheel)
        return false;
    QWidget *feld = mr_Wertfeld(Empfaenger);
    if (!feld || feld->hasFocus() || feld->isAncestorOf(QApplication::focusWidget()))
        return false;
    // the page the field sits on scrolls
    for (QWidget *w = feld->parentWidget(); w; w = w->parentWidget()) {
        auto *seite = qobject_cast<QAbstractScrollArea *>(w);
        if (!seite)
            continue;
        const auto *rad = static_cast<QWheelEvent *>(e);
        QWidget *flaeche = seite->viewport();
        // The local position has to be recomputed for the viewport, as the original one is
        // relative to the widget that received the event.
        QWheelEvent weiter(flaeche->mapFromGlobal(rad->globalPosition()), rad->globalPosition(), rad->pixelDelta(),
                           rad->angleDelta(), rad->buttons(), rad->modifiers(), rad->phase(), rad->inverted());
        QApplication::sendEvent(flaeche, &weiter);
        return true;
    }
    // no page: the event goes on to the parents unhandled
    e->ignore();
    return true;
}

} // namespace qz
