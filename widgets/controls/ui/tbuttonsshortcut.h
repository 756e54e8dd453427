#pragma once

#include <QKeySequence>

#include <functional>

class QKeyEvent;

// The keys of the date edit's three buttons: clear (Ctrl+Delete), drop-down
// (Ctrl+Down) and validate (Ctrl+Enter). OnChange tells the owner when a
// key actually changes.
class TButtonsShortCut
{
public:
    QKeySequence BtnClear() const { return m_clear; }
    QKeySequence BtnPopup() const { return m_popup; }
    QKeySequence BtnValidate() const { return m_validate; }
    void SetBtnClear(const QKeySequence &k) { set(m_clear, k); }
    void SetBtnPopup(const QKeySequence &k) { set(m_popup, k); }
    void SetBtnValidate(const QKeySequence &k) { set(m_validate, k); }

    // Copies all keys (the owner is told once when any changed).
    void Assign(const TButtonsShortCut &other);

    // Whether a pressed key with its modifiers is the given shortcut (the
    // Enter of the keypad counts as Return).
    static bool Passt(const QKeySequence &shortcut, const QKeyEvent *event);

    std::function<void()> OnChange;

private:
    void set(QKeySequence &member, const QKeySequence &k);

    QKeySequence m_clear = QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QKeySequence m_popup = QKeySequence(Qt::CTRL | Qt::Key_Down);
    QKeySequence m_validate = QKeySequence(Qt::CTRL | Qt::Key_Return);
};
