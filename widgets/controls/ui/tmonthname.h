#pragma once

#include "widgets/controls/ui/tnamensliste.h"

// The month names of the calendar's title and month menu (month 1..12).
// Longer texts are cut to 15 characters; initially the German month names.
class TMonthName : public TNamensliste<12, 15>
{
public:
    TMonthName();

    QZ_NAMENSEIGENSCHAFT(January, SetJanuary, 1)
    QZ_NAMENSEIGENSCHAFT(February, SetFebruary, 2)
    QZ_NAMENSEIGENSCHAFT(March, SetMarch, 3)
    QZ_NAMENSEIGENSCHAFT(April, SetApril, 4)
    QZ_NAMENSEIGENSCHAFT(May, SetMay, 5)
    QZ_NAMENSEIGENSCHAFT(June, SetJune, 6)
    QZ_NAMENSEIGENSCHAFT(July, SetJuly, 7)
    QZ_NAMENSEIGENSCHAFT(August, SetAugust, 8)
    QZ_NAMENSEIGENSCHAFT(September, SetSeptember, 9)
    QZ_NAMENSEIGENSCHAFT(October, SetOctober, 10)
    QZ_NAMENSEIGENSCHAFT(November, SetNovember, 11)
    QZ_NAMENSEIGENSCHAFT(December, SetDecember, 12)
};
