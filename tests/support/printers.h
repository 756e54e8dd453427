/*
 * Found by GoogleTest through argument-dependent lookup, these overloads print a QString or
 * QStringList as quoted UTF-8, an empty list as {}.
 */
#pragma once
// Readable test failures for Qt texts.

#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE
