#pragma once

// Fonts and colours of the settings (core/tmodulspezifische_einstellungen.h,
// core/tstandardeinstellungen.h) as the widgets use them.

#include <QtGlobal>

class QColor;
class QFont;

namespace qz {

struct FontSetting;

// Family, size in points and the style index (0 regular, 1 italic, 2 bold,
// 3 bold italic).
QFont toQFont(const FontSetting &font);
// A settings colour: 0x00BBGGRR, or a system colour (kSystemColour | index
// of the classic system colours) taken from the application's palette.
QColor toQColor(qint32 colour);
// The settings form of a colour (0x00BBGGRR).
qint32 fromQColor(const QColor &colour);

} // namespace qz
