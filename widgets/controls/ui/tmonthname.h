#pragma once

#include "widgets/controls/ui/tnamensliste.h"

// The month names of the calendar's title and month menu (month 1..12).
// Longer texts are cut to 15 characters; initially the German month names.
class TMonthName : public TNamensliste<12, 15>
{
public:
    TMonthName();

    QString January() const { return Name(1); }
    QString February() const { return Name(2); }
    QString March() const { return Name(3); }
    QString April() const { return Name(4); }
    QString May() const { return Name(5); }
    QString June() const { return Name(6); }
    QString July() const { return Name(7); }
    QString August() const { return Name(8); }
    QString September() const { return Name(9); }
    QString October() const { return Name(10); }
    QString November() const { return Name(11); }
    QString December() const { return Name(12); }
    void SetJanuary(const QString &v) { SetName(1, v); }
    void SetFebruary(const QString &v) { SetName(2, v); }
    void SetMarch(const QString &v) { SetName(3, v); }
    void SetApril(const QString &v) { SetName(4, v); }
    void SetMay(const QString &v) { SetName(5, v); }
    void SetJune(const QString &v) { SetName(6, v); }
    void SetJuly(const QString &v) { SetName(7, v); }
    void SetAugust(const QString &v) { SetName(8, v); }
    void SetSeptember(const QString &v) { SetName(9, v); }
    void SetOctober(const QString &v) { SetName(10, v); }
    void SetNovember(const QString &v) { SetName(11, v); }
    void SetDecember(const QString &v) { SetName(12, v); }
};
