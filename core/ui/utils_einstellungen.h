#pragma once

// Settings routines that need the screen or widgets.

#include "core/utils_einstellungen.h"

#include <QtGlobal>

class QFont;
class QWidget;

// 2 to the power of the screen's bits per pixel.
qint64 Anzahl_Bildschirmfarben();

// For a label or a line edit the style index of its font (see
// Schriftstil_zu_Index(qz::FontStyles)); any other control gives 0.
int Schriftstil_zu_Index(const QWidget *control);

namespace qz {
FontStyles fontStylesOf(const QFont &font);
// Sets bold, italic, underline and strike-out of the font from the styles.
void applyFontStyles(QFont &font, FontStyles styles);
} // namespace qz
