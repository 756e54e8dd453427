#pragma once

#include "core/dialogs.h"
#include "widgets/controls/ui/qzbuttontypes.h"

#include <QPushButton>

class QShortcut;

// The bitmap button of the windows. QZButtonGlyphType puts one of the
// built-in images on it, so that a function looks the same everywhere.
// Kind gives a standard button its caption, modal result and image; a
// button with a modal result ends its dialog with that result when it is
// clicked, a bkClose button closes its window. Default buttons answer
// Enter, Cancel buttons Escape.
class TQZBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TQZButtonGlyphType QZButtonGlyphType READ QZButtonGlyphType WRITE SetQZButtonGlyphType)
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE SetKind)
public:
    explicit TQZBitBtn(QWidget *parent = nullptr);
    explicit TQZBitBtn(const QString &caption, QWidget *parent = nullptr);

    TQZButtonGlyphType QZButtonGlyphType() const { return m_glyphType; }
    void SetQZButtonGlyphType(TQZButtonGlyphType type);

    TBitBtnKind Kind() const { return m_kind; }
    void SetKind(TBitBtnKind kind);
    qz::ModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(qz::ModalResult result) { m_modalResult = result; }
    bool Cancel() const { return m_cancel != nullptr; }
    void SetCancel(bool on);
    TButtonStyle Style = bsAutoDetect; // kept with the form

    // Images side by side in the glyph: 1, or 2 for normal and disabled.
    int NumGlyphs() const { return m_numGlyphs; }
    // A glyph of the window's own (a named image of the resources).
    void SetGlyph(const QString &name, int numGlyphs = 1);

    // Caption and modal result of a kind.
    static QString Kind_Caption(TBitBtnKind kind);
    static qz::ModalResult Kind_ModalResult(TBitBtnKind kind);

private:
    void Klick();

    TQZButtonGlyphType m_glyphType = btnGlyphNone;
    TBitBtnKind m_kind = bkCustom;
    qz::ModalResult m_modalResult = qz::ModalResult::None;
    QShortcut *m_cancel = nullptr;
    int m_numGlyphs = 1;
};
