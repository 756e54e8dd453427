/*
 * Stores the calendar's colours and calls OnChange only for real changes.
 */
#include "widgets/controls/ui/tcalendarcolors.h"

void TCalendarColors::set(QColor &member, const QColor &c)
{
    if (member == c)
        return;
    member = c;
    if (OnChange)
        OnChange();
}

void TCalendarColors::Assign(const TCalendarColors &other)
{
    if (m_arrow == other.m_arrow && m_dates == other.m_dates && m_weekEnd == other.m_weekEnd
        && m_title == other.m_title)
        return;
    // All four are copied before OnChange runs, so its handler sees the complete new set.
    m_arrow = other.m_arrow;
    m_dates = other.m_dates;
    m_weekEnd = other.m_weekEnd;
    m_title = other.m_title;
    if (OnChange)
        OnChange();
}
