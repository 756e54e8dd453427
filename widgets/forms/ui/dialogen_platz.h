#pragma once

class QWidget;

// A wait window stays on top of the program's windows. While a modal
// dialog or message of the program asks something during the work (the
// options of a recalculation, an error), the wait window would cover it:
// it steps aside, hidden while such a window blocks it, and shows again
// once that window has gone. A modal window of its own (one whose parent
// chain leads to the wait window) leaves it as it is.
void Dialogen_Platz_Machen(QWidget *wartefenster);
