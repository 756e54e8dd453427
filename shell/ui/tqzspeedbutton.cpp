/*
 * Shows a flat button whose icon, icon size and glyph count all follow from the one glyph type set
 * on it.
 */
#include "shell/ui/tqzspeedbutton.h"

#include "shell/ui/buttonglyphs.h"

TQZSpeedButton::TQZSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TQZSpeedButton::SetQZButtonGlyphType(TQZButtonGlyphType type)
{
    if (type == m_glyphType)
        return;
    m_glyphType = type;
    // Cleared first, so that btnGlyphNone leaves no former icon behind.
    setIcon(QIcon());
    m_numGlyphs = 1;
    if (type == btnGlyphNone)
        return;
    const qz::GlyphInfo &g = qz::glyphInfo(type);
    setIcon(qz::glyphIcon(QLatin1String(g.name), g.images));
    setIconSize(g.size);
    m_numGlyphs = g.images;
}
