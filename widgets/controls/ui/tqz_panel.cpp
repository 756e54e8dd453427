/*
 * Sets up a label as a raised, filled, centred panel.
 */
#include "widgets/controls/ui/tqz_panel.h"

TQZ_Panel::TQZ_Panel(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}
