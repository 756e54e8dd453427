/*
 * Hands the name list a function giving German short day names, 1 being Monday.
 */
#include "widgets/controls/ui/tdayname.h"

#include <QLocale>

TDayName::TDayName()
    : TNamensliste([](int d) { return QLocale(QLocale::German, QLocale::Germany).dayName(d, QLocale::ShortFormat); })
{ }
