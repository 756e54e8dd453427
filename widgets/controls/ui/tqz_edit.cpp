/*
 * Switches a line edit between its resting alignment and left-justified editing, steered by its
 * own flag m_fokus. The flag outlasts popups and window switches, so Betreten() and Verlassen()
 * run once per real entry and leaving, after the alignment has changed.
 */
#include "widgets/controls/ui/tqz_edit.h"

#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <QEvent>
#include <QFocusEvent>

TQZ_Edit::TQZ_Edit(QWidget *parent)
    : QLineEdit(parent)
{
    qz::Deaktiviert_Lesbar(this);
}

void TQZ_Edit::SetAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped, since Ausrichtung_Anzeigen() adds the vertical centring itself.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Ausrichtung_Anzeigen();
}

void TQZ_Edit::Ausrichtung_Anzeigen()
{
    setAlignment((m_fokus ? Qt::AlignLeft : m_alignment) | Qt::AlignVCenter);
}

void TQZ_Edit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (m_fokus)
        return; // back from a popup or another window
    m_fokus = true;
    Ausrichtung_Anzeigen();
    Betreten();
}

void TQZ_Edit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!m_fokus || qz::Nur_Fensterwechsel(e))
        return; // a context menu or another window does not end the input
    m_fokus = false;
    Ausrichtung_Anzeigen();
    Verlassen();
}

void TQZ_Edit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    // The readable disabled look is set again whenever the palette or the enabled state changes.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        qz::Deaktiviert_Lesbar(this);
}
