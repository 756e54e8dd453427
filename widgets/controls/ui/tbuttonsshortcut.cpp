/*
 * Holds the three button shortcuts, reports real changes through OnChange and matches key presses
 * against a shortcut.
 */
#include "widgets/controls/ui/tbuttonsshortcut.h"

#include <QKeyEvent>

void TButtonsShortCut::set(QKeySequence &member, const QKeySequence &k)
{
    if (member == k)
        return;
    member = k;
    if (OnChange)
        OnChange();
}

void TButtonsShortCut::Assign(const TButtonsShortCut &other)
{
    if (m_clear == other.m_clear && m_popup == other.m_popup && m_validate == other.m_validate)
        return;
    m_clear = other.m_clear;
    m_popup = other.m_popup;
    m_validate = other.m_validate;
    if (OnChange)
        OnChange();
}

bool TButtonsShortCut::Passt(const QKeySequence &shortcut, const QKeyEvent *event)
{
    if (shortcut.isEmpty() || !event)
        return false;
    int key = event->key();
    // Ctrl with the keypad's Enter thus becomes Ctrl+Return, the default validate key.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // the keypad flag is not part of a shortcut
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Only the first combination of a sequence counts; the isEmpty test above guarantees that it
    // exists.
    return shortcut[0] == QKeyCombination(mods, static_cast<Qt::Key>(key));
}
