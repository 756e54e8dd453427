/*
 * Stacks two arrow buttons in a 16-pixel column and passes their clicks on as the widget's own
 * signals.
 */
#include "widgets/controls/ui/tqz_spinbutton.h"

#include <QToolButton>
#include <QVBoxLayout>

TQZ_SpinButton::TQZ_SpinButton(QWidget *parent)
    : QWidget(parent)
    , UpButton(new QToolButton(this))
    , DownButton(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *b : {UpButton, DownButton}) {
        // The focus policy of the outer widget does not extend to its children, so each button
        // needs its own.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        // Expanding vertically lets both buttons share whatever height the widget is given.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        b->setFixedWidth(16);
        layout->addWidget(b);
    }
    UpButton->setArrowType(Qt::UpArrow);
    DownButton->setArrowType(Qt::DownArrow);
    connect(UpButton, &QToolButton::clicked, this, &TQZ_SpinButton::UpClick);
    connect(DownButton, &QToolButton::clicked, this, &TQZ_SpinButton::DownClick);
    setFixedWidth(16);
}
