#include "core/ui/bildschirmanpassung.h"

#include <QApplication>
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
    if (W >= 800 && H >= 600)
        return std::nullopt;
    const int hoehe = gerade(innen.height() * (H / 600.0) + 0.5) + rahmen.height();
    const int breite = gerade(innen.width() * (W / 800.0) + 0.5) + rahmen.width();
    return QSize(gerade(breite * 1.11) - rahmen.width(), gerade(hoehe * 1.11) - rahmen.height());
}

void Fenster_An_Bildschirm_Anpassen(QWidget *fenster)
{
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QSize bildschirm = s ? s->geometry().size() : QSize(800, 600);
    const QSize rahmen = fenster->frameGeometry().size() - fenster->size();
    if (const auto neu = Groesse_Fuer_Kleinen_Bildschirm(fenster->size(), rahmen, bildschirm))
        fenster->resize(*neu);
}

bool Mausrad_Als_Pfeiltaste(QEvent *e, std::initializer_list<const char *> klassen)
{
    if (e->type() != QEvent::Wheel)
        return false;
    QWidget *aktiv = QApplication::focusWidget();
    QWidget *ziel = nullptr;
    for (QWidget *w : {aktiv, aktiv ? aktiv->parentWidget() : nullptr}) {
        if (!w)
            continue;
        for (const char *k : klassen)
            if (qstrcmp(w->metaObject()->className(), k) == 0)
                ziel = w;
        if (ziel)
            break;
    }
    if (!ziel)
        return false;
    const int taste = static_cast<QWheelEvent *>(e)->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    return true;
}

} // namespace qz
