#pragma once

#include "widgets/controls/ui/qzbuttontypes.h"

#include <QToolButton>

// The flat speed button of the tool bars, with the built-in images of
// TQZBitBtn.
class TQZSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(TQZButtonGlyphType QZButtonGlyphType READ QZButtonGlyphType WRITE SetQZButtonGlyphType)
public:
    explicit TQZSpeedButton(QWidget *parent = nullptr);

    TQZButtonGlyphType QZButtonGlyphType() const { return m_glyphType; }
    void SetQZButtonGlyphType(TQZButtonGlyphType type);
    int NumGlyphs() const { return m_numGlyphs; }

private:
    TQZButtonGlyphType m_glyphType = btnGlyphNone;
    int m_numGlyphs = 1;
};
