#pragma once

#include "shell/controls/bmdtmisc.h"

#include <QString>

#include <array>
#include <functional>

// The two-letter day names of the calendar's day-name row. Longer texts
// are cut to two characters; initially the German short day names ("Mo",
// "Di", ...). OnChange tells the owner when a name actually changes.
class TDayName
{
public:
    TDayName();

    QString Name(TDayOfWeek day) const;
    void SetName(TDayOfWeek day, const QString &name);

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

    // Copies all names (the owner is told once when any changed).
    void Assign(const TDayName &other);

    std::function<void()> OnChange;

    static constexpr int kMaxLength = 2;

private:
    std::array<QString, 7> m_names;
};
