#pragma once

// A committee's designation as part of a file name: without the characters
// that would name another folder or an invalid file; blanks stay.

#include <QString>

namespace qz::officialstats {

inline QString Ohne_Pfadzeichen(const QString &name)
{
    QString s;
    for (QChar c : name)
        if (!QStringLiteral("/\\:*?\"<>|").contains(c) && c.unicode() >= 0x20)
            s.append(c);
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

} // namespace qz::officialstats
