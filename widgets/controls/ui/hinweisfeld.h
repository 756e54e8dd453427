#pragma once

class QWidget;

namespace qz {

// A hint text on a window (a label or a read-only memo): black on the
// light yellow of hints, framed, readable and never greyed out like a
// disabled control; a memo takes no focus.
void Als_Hinweis(QWidget *feld);

} // namespace qz
