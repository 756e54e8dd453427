/*
 * Keeps twelve month names, month 1 at index 0, each cut to kMaxLength characters; a month outside
 * 1 to 12 reads as an empty string and is ignored when set.
 */
#include "shell/controls/ui/tmonthname.h"

#include <QLocale>

TMonthName::TMonthName()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int m = 1; m <= 12; ++m)
        m_names[m - 1] = german.monthName(m, QLocale::LongFormat).left(kMaxLength);
}

QString TMonthName::Name(int month) const
{
    return month >= 1 && month <= 12 ? m_names[month - 1] : QString();
}

void TMonthName::SetName(int month, const QString &name)
{
    if (month < 1 || month > 12)
        return;
    const QString v = name.left(kMaxLength);
    if (m_names[month - 1] == v)
        return;
    m_names[month - 1] = v;
    if (OnChange)
        OnChange();
}

void TMonthName::Assign(const TMonthName &other)
{
    // Equal lists, including assignment to itself, return without a notification.
    if (m_names == other.m_names)
        return;
    m_names = other.m_names;
    if (OnChange)
        OnChange();
}
