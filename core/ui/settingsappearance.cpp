/*
 * Converts stored fonts and colours into Qt's types and colours back again. A stored colour is
 * either three packed bytes or a flagged index, which is resolved against the application's
 * current palette.
 */
#include "core/ui/settingsappearance.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/utils_einstellungen.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

namespace qz {

QFont toQFont(const FontSetting &font)
{
    QFont out(font.Schriftart);
    // setPointSize needs a positive size; without one the font keeps its default size.
    if (font.Schriftgrad > 0)
        out.setPointSize(font.Schriftgrad);
    applyFontStyles(out, Index_zu_Schriftstil(font.Schriftschnitt));
    return out;
}

namespace {

// The classic system colours by index, as roles of the palette.
QColor systemColour(int index)
{
    // The palette is read at each call, so a changed desktop theme shows in the next conversion.
    const QPalette p = QApplication::palette();
    switch (index) {
    case 5: // window background
        return p.color(QPalette::Base);
    case 7: // menu text
    case 9: // caption text
        return p.color(QPalette::WindowText);
    case 8: // window text
        return p.color(QPalette::Text);
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: // button face
        return p.color(QPalette::Button);
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

} // namespace

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. With the
// kSystemColour bit set, the low byte is an index instead.
QColor toQColor(qint32 colour)
{
    if (colour & kSystemColour)
        return systemColour(colour & 0xFF);
    const quint32 c = quint32(colour);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped, and a colour that came from a
// system index is stored as a fixed value that no longer follows the palette.
qint32 fromQColor(const QColor &colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace qz
