/*
 * Sets up a flat button that takes no keyboard focus, and loads a built-in image only when its
 * type changes.
 */
#include "widgets/controls/ui/tqzspeedbutton.h"

#include "widgets/controls/ui/buttonglyphs.h"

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
    m_numGlyphs = qz::setzeGlyphe(this, type);
}
