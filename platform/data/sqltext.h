#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::data {

// The lines of an SQL text as the data modules build them
// (clear, add line by line); its owner learns of every change.
class SqlText
{
public:
    void clear();
    void add(const QString &line);
    SqlText &operator<<(const QString &line)
    {
        add(line);
        return *this;
    }
    void setText(const QString &text);
    void setLines(const QStringList &lines);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return m_lines; }
    bool isEmpty() const;
    int count() const { return static_cast<int>(m_lines.size()); }

    std::function<void()> onChange;

private:
    void changed()
    {
        if (onChange)
            onChange();
    }
    QStringList m_lines;
};

} // namespace qz::data
