#pragma once

class QBoxLayout;
class QScrollArea;
class QWidget;

namespace qz {

// Fits a top-level window on its screen before it is first shown: a window
// larger than the screen's free area gets its content (the items of its
// main layout above the button bar) in a scroll area, so that the button
// bar stays visible, and is made as large as the free area allows; then it
// is moved into the free area. A window that fits keeps its size; a window
// inside another (an MDI child, a docked page) is left alone.
void An_Bildschirm_Anpassen(QWidget *fenster, QBoxLayout *hauptlayout, QWidget *knopfleiste);

// Moves the first items of a layout (up to index bis) into a scroll area
// that takes their place in it; the scroll area.
QScrollArea *Rollbar_Machen(QWidget *besitzer, QBoxLayout *layout, int bis);

// The object name of the scroll area the content is moved into.
inline constexpr const char *kRollbereich = "Rollbereich";

} // namespace qz
