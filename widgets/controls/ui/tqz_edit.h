#pragma once

#include "widgets/controls/ui/qztypes.h"

#include <QLineEdit>

// Single-line edit with a type for the base form's colours and an
// alignment for the time it has no input focus: while it is edited it
// shows its text left-justified. Disabled, it keeps its text in the
// window-text colour on its own background, so that calculated values stay
// readable.
class TQZ_Edit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TQZ_EditType QZ_EditType READ QZ_EditType WRITE setQZ_EditType)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
public:
    explicit TQZ_Edit(QWidget *parent = nullptr);

    // Stored only; the base form applies the colours.
    TQZ_EditType QZ_EditType() const { return m_editType; }
    void setQZ_EditType(TQZ_EditType type) { m_editType = type; }

    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    bool Hat_Fokus() const { return m_fokus; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    void Ausrichtung_Anzeigen();
    // The edit is entered or left within its window (a popup or another
    // window taking the focus for a while is neither).
    virtual void Betreten() { }
    virtual void Verlassen() { }

private:
    TQZ_EditType m_editType = ttEdit;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_fokus = false;
};
