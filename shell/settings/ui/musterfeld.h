#pragma once

// Pieces the font and colour dialogs share: the framed sample box with its
// grey shadow, and the row of OK and Abbrechen at the bottom right.

#include <QList>
#include <QSize>

class QBoxLayout;
class QFrame;
class QWidget;
class TQZBitBtn;

namespace qz::einstellungen {

// A white framed box of at least the size, with a grey shadow to the lower
// right; its content goes into its vertical layout. `traeger` receives the
// widget that holds box and shadow, the one to put into the dialog's layout.
QFrame *Musterfeld(QWidget *dialog, QFrame *&traeger, QSize mindestens);

// The buttons side by side at the right.
QBoxLayout *Knopfzeile(const QList<QWidget *> &knoepfe);

// OK, which leaves closing to its click handler (it takes the values
// first), and Abbrechen; neither is the dialog's default button.
void OK_Und_Abbrechen(QWidget *dialog, TQZBitBtn *&ok, TQZBitBtn *&abbrechen);

} // namespace qz::einstellungen
