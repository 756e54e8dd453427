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

    QString Monday() const { return Name(1); }
    QString Tuesday() const { return Name(2); }
    QString Wednesday() const { return Name(3); }
    QString Thursday() const { return Name(4); }
    QString Friday() const { return Name(5); }
    QString Saturday() const { return Name(6); }
    QString Sunday() const { return Name(7); }
    void SetMonday(const QString &v) { SetName(1, v); }
    void SetTuesday(const QString &v) { SetName(2, v); }
    void SetWednesday(const QString &v) { SetName(3, v); }
    void SetThursday(const QString &v) { SetName(4, v); }
    void SetFriday(const QString &v) { SetName(5, v); }
    void SetSaturday(const QString &v) { SetName(6, v); }
    void SetSunday(const QString &v) { SetName(7, v); }
};
