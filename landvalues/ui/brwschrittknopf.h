#pragma once

// A button of the wizard's step bar: its long caption wraps inside the
// button's width (a label on the button); the caption's mnemonic clicks
// the button as it would on any button.

#include <QPushButton>

class QLabel;
class QShortcut;

namespace qz::brw {

class BRWSchrittknopf : public QPushButton
{
    Q_OBJECT
public:
    explicit BRWSchrittknopf(QWidget *parent = nullptr);

    void Setze_Beschriftung(const QString &Text);
    QString Beschriftung() const;
    QLabel *Beschriftungsfeld() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Breite) const override;

protected:
    void changeEvent(QEvent *e) override;

private:
    QLabel *m_text;
    QShortcut *m_kuerzel;
};

} // namespace qz::brw
