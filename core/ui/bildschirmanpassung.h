#pragma once

// What the base windows of both programs do on small screens and with the
// mouse wheel over lookup lists.

#include <QSize>

#include <initializer_list>
#include <optional>

class QEvent;
class QWidget;

namespace qz {

// The window size on a screen narrower than 800 or lower than 600 pixels:
// the inner size stretched by the screen's share of 800 x 600 (halves to
// the even neighbour), the frame added, the whole enlarged by 1.11 and the
// frame taken off again. Nothing on larger screens.
std::optional<QSize> Groesse_Fuer_Kleinen_Bildschirm(QSize innen, QSize rahmen, QSize bildschirm);

// Applies the size above to a window on its screen.
void Fenster_An_Bildschirm_Anpassen(QWidget *fenster);

// A wheel event while the control with the focus (or the control it sits
// in) is one of the named lookup-list classes becomes the key Down (wheel
// towards the user) or Up sent to that control; true when it was taken.
bool Mausrad_Als_Pfeiltaste(QEvent *e, std::initializer_list<const char *> klassen);

} // namespace qz
