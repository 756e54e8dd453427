/*
 * Fills the month list with the long German month names, whatever the system's locale.
 */
#include "widgets/controls/ui/tmonthname.h"

#include <QLocale>

TMonthName::TMonthName()
    : TNamensliste([](int m) { return QLocale(QLocale::German, QLocale::Germany).monthName(m, QLocale::LongFormat); })
{ }
