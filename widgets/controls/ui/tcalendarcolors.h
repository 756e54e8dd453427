#pragma once

#include <QColor>

#include <functional>

// The colours of the month calendar: arrow triangles, ordinary days,
// weekend days, title and week numbers. OnChange tells the owner when a
// colour actually changes.
class TCalendarColors
{
public:
    QColor ColorArrow() const { return m_arrow; }
    QColor ColorDates() const { return m_dates; }
    QColor ColorWeekEnd() const { return m_weekEnd; }
    QColor ColorTitle() const { return m_title; }
    void SetColorArrow(const QColor &c) { set(m_arrow, c); }
    void SetColorDates(const QColor &c) { set(m_dates, c); }
    void SetColorWeekEnd(const QColor &c) { set(m_weekEnd, c); }
    void SetColorTitle(const QColor &c) { set(m_title, c); }

    // Copies all colours (the owner is told once when any changed).
    void Assign(const TCalendarColors &other);

    std::function<void()> OnChange;

private:
    void set(QColor &member, const QColor &c);

    QColor m_arrow = Qt::black;
    QColor m_dates = Qt::black;
    QColor m_weekEnd = QColor(255, 0, 0);
    QColor m_title = QColor(0, 0, 128);
};
