/*
 * Reads the colour depth of the primary screen and translates between a widget's font and the
 * style flags of the settings.
 */
#include "core/ui/utils_einstellungen.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

qint64 Anzahl_Bildschirmfarben()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int bits = screen ? screen->depth() : 0;
    // A depth of 24 gives 16777216. Without a screen, or with a depth that would not fit a
    // positive qint64, the result is 0.
    return bits > 0 && bits < 63 ? qint64(1) << bits : 0;
}

int Schriftstil_zu_Index(const QWidget *control)
{
    if (!control || !(qobject_cast<const QLabel *>(control) || qobject_cast<const QLineEdit *>(control)))
        return 0;
    // Calls the overload for style flags, not itself.
    return Schriftstil_zu_Index(qz::fontStylesOf(control->font()));
}

namespace qz {

FontStyles fontStylesOf(const QFont &font)
{
    FontStyles s;
    s.setFlag(FontStyle::Bold, font.bold());
    s.setFlag(FontStyle::Italic, font.italic());
    s.setFlag(FontStyle::Underline, font.underline());
    s.setFlag(FontStyle::StrikeOut, font.strikeOut());
    return s;
}

// Sets all four attributes, so a style missing from the flags is switched off; fontStylesOf reads
// the same four back.
void applyFontStyles(QFont &font, FontStyles styles)
{
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

} // namespace qz
