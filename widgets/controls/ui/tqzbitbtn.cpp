/*
 * Derives a button's caption, modal result, default and Escape roles and glyph from its kind, and
 * acts on the surrounding window when clicked. A click first takes over open inputs, then ends the
 * dialog with the modal result; the close kind skips both and closes the window. Escape triggers
 * click(), so it takes the same path as the mouse.
 */
#include "widgets/controls/ui/tqzbitbtn.h"

#include "platform/data/ui/editcommit.h"

#include "widgets/controls/ui/buttonglyphs.h"

#include <QDialog>
#include <QShortcut>

TQZBitBtn::TQZBitBtn(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TQZBitBtn::Klick);
}

TQZBitBtn::TQZBitBtn(const QString &caption, QWidget *parent)
    : TQZBitBtn(parent)
{
    setText(caption);
}

void TQZBitBtn::SetQZButtonGlyphType(TQZButtonGlyphType type)
{
    if (type == m_glyphType)
        return;
    m_glyphType = type;
    m_numGlyphs = qz::setzeGlyphe(this, type);
}

void TQZBitBtn::SetGlyph(const QString &name, int numGlyphs)
{
    setIcon(qz::glyphIcon(name, numGlyphs));
    // Without an icon the count falls back to 1, whatever the caller passed.
    m_numGlyphs = icon().isNull() ? 1 : numGlyphs;
}

QString TQZBitBtn::Kind_Caption(TBitBtnKind kind)
{
    switch (kind) {
    case bkOK: return QStringLiteral("OK");
    case bkCancel: return QStringLiteral("Abbrechen");
    case bkHelp: return QStringLiteral("&Hilfe");
    case bkYes: return QStringLiteral("&Ja");
    case bkNo: return QStringLiteral("&Nein");
    case bkClose: return QStringLiteral("&Schließen");
    case bkAbort: return QStringLiteral("Abbrechen");
    case bkRetry: return QStringLiteral("&Wiederholen");
    case bkIgnore: return QStringLiteral("&Ignorieren");
    case bkAll: return QStringLiteral("&Alle");
    case bkCustom: break;
    }
    return QString();
}

qz::ModalResult TQZBitBtn::Kind_ModalResult(TBitBtnKind kind)
{
    using qz::ModalResult;
    switch (kind) {
    case bkOK: return ModalResult::Ok;
    case bkCancel: return ModalResult::Cancel;
    case bkYes: return ModalResult::Yes;
    case bkNo: return ModalResult::No;
    case bkAbort: return ModalResult::Abort;
    case bkRetry: return ModalResult::Retry;
    case bkIgnore: return ModalResult::Ignore;
    case bkAll: return ModalResult::All;
    // These kinds carry no result, so a help button leaves its dialog open; bkClose is handled by
    // Klick() itself.
    case bkCustom:
    case bkHelp:
    case bkClose: break;
    }
    return ModalResult::None;
}

void TQZBitBtn::SetKind(TBitBtnKind kind)
{
    // Setting the current kind again does not restore a caption or result that was changed since.
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Going back to bkCustom keeps the caption, result, roles and glyph of the kind before.
    if (kind == bkCustom)
        return;
    setText(Kind_Caption(kind));
    m_modalResult = Kind_ModalResult(kind);
    // Both roles are set for each standard kind, so a change from bkOK to bkCancel takes the
    // default role away and adds Escape.
    setDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
    const qz::GlyphInfo &g = qz::glyphInfo(kind);
    setIcon(qz::glyphIcon(QLatin1String(g.name), g.images));
    setIconSize(g.size);
    m_numGlyphs = g.images;
}

void TQZBitBtn::SetCancel(bool on)
{
    if (on == Cancel())
        return;
    if (on) {
        m_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // The shortcut works wherever the focus is within the window, not just on the button.
        m_cancel->setContext(Qt::WindowShortcut);
        connect(m_cancel, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible())
                click();
        });
    } else {
        delete m_cancel;
        m_cancel = nullptr;
    }
}

static_assert(static_cast<int>(qz::ModalResult::Ok) == QDialog::Accepted);

void TQZBitBtn::Klick()
{
    if (m_kind == bkClose) {
        window()->close();
        return;
    }
    // this handler runs before the others of the button (it was connected
    // first): what they read includes a cell still being edited
    qz::data::Offene_Eingaben_Uebernehmen(window());
    // A button without a result ends here, after the open inputs were taken over.
    if (m_modalResult == qz::ModalResult::None)
        return;
    auto *dialog = qobject_cast<QDialog *>(window());
    // In a window that is not a QDialog the modal result has no effect.
    if (!dialog)
        return;
    // OK goes through accept(): a dialog that stores or checks its input
    // there is not closed past it (accept() ends in done(Accepted), the
    // value of Ok)
    if (m_modalResult == qz::ModalResult::Ok)
        dialog->accept();
    else
        dialog->done(static_cast<int>(m_modalResult));
}
