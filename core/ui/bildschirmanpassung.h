#pragma once

// What the base windows of both programs do on small screens and with the
// mouse wheel over lookup lists.

#include <QSize>

#include <initializer_list>
#include <optional>

class QEvent;
class QObject;
class QWidget;

namespace qz {

// The window size on a screen narrower than 800 or lower than 600 pixels:
// the inner size stretched by the screen's share of 800 x 600 (halves to
// the even neighbour), the frame added, the whole enlarged by 1.11 and the
// frame taken off again. Nothing on larger screens.
std::optional<QSize> Groesse_Fuer_Kleinen_Bildschirm(QSize innen, QSize rahmen, QSize bildschirm);

// Applies the size above to a window on its screen.
void Fenster_An_Bildschirm_Anpassen(QWidget *fenster);

// A wheel event over the control with the focus (Empfaenger, the widget
// under the mouse, is that control or sits in it) that is one of the named
// lookup-list classes becomes the key Down (wheel towards the user) or Up
// sent to that control; true when it was taken. The wheel elsewhere stays
// a wheel event.
bool Mausrad_Als_Pfeiltaste(QObject *Empfaenger, QEvent *e, std::initializer_list<const char *> klassen);

// The wheel over a closed list or a spin box without the focus scrolls the
// page instead of changing the value: such controls take the focus by
// click or key only (on their polish), and a wheel event for one without
// the focus goes to its parent. True when the event was taken here.
bool Mausrad_Nur_Mit_Fokus(QObject *Empfaenger, QEvent *e);

// The same focus rule for every list and spin box in the window as it
// shows: a box polished before it was placed in the window (a list made
// editable before its panel joined the window) was not seen on its polish.
void Mausrad_Nur_Mit_Fokus_Einrichten(QWidget *fenster);

} // namespace qz
