/*
 * Holds the edits of an SQL text's lines, each reporting to the owner through onChange; clearing
 * or setting what is already there stays silent.
 */
#include "platform/data/sqltext.h"

namespace qz::data {

void SqlText::clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    changed();
}

void SqlText::add(const QString &line)
{
    m_lines << line;
    changed();
}

void SqlText::setText(const QString &text)
{
    // Splitting an empty text would give one empty line; this way count() is 0.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (lines == m_lines)
        return;
    m_lines = lines;
    changed();
}

void SqlText::setLines(const QStringList &lines)
{
    if (lines == m_lines)
        return;
    m_lines = lines;
    changed();
}

bool SqlText::isEmpty() const
{
    for (const QString &l : m_lines)
        if (!l.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace qz::data
