#pragma once

#include "widgets/controls/bmdtmisc.h"
#include "widgets/controls/ui/tnamensliste.h"

// The two-letter day names of the calendar's day-name row. Longer texts
// are cut to two characters; initially the German short day names ("Mo",
// "Di", ...). Numbered as TDayOfWeek: 1 Monday .. 7 Sunday.
class TDayName : public TNamensliste<7, 2>
{
public:
    TDayName();

    QZ_NAMENSEIGENSCHAFT(Monday, SetMonday, 1)
    QZ_NAMENSEIGENSCHAFT(Tuesday, SetTuesday, 2)
    QZ_NAMENSEIGENSCHAFT(Wednesday, SetWednesday, 3)
    QZ_NAMENSEIGENSCHAFT(Thursday, SetThursday, 4)
    QZ_NAMENSEIGENSCHAFT(Friday, SetFriday, 5)
    QZ_NAMENSEIGENSCHAFT(Saturday, SetSaturday, 6)
    QZ_NAMENSEIGENSCHAFT(Sunday, SetSunday, 7)
};
