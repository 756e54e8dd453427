/*
 * Keeps seven day names, day 1 being Monday at index 0, and calls OnChange only when a stored name
 * really differs.
 */
#include "shell/controls/ui/tdayname.h"

#include <QLocale>

TDayName::TDayName()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int d = 1; d <= 7; ++d)
        m_names[d - 1] = german.dayName(d, QLocale::ShortFormat).left(kMaxLength);
}

QString TDayName::Name(TDayOfWeek day) const
{
    return day >= 1 && day <= 7 ? m_names[day - 1] : QString();
}

void TDayName::SetName(TDayOfWeek day, const QString &name)
{
    if (day < 1 || day > 7)
        return;
    // Cut before comparing, so with "Mo" stored, setting "Montag" changes nothing and stays
    // silent.
    const QString v = name.left(kMaxLength);
    if (m_names[day - 1] == v)
        return;
    m_names[day - 1] = v;
    if (OnChange)
        OnChange();
}

void TDayName::Assign(const TDayName &other)
{
    if (m_names == other.m_names)
        return;
    m_names = other.m_names;
    if (OnChange)
        OnChange();
}
