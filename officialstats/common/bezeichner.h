#pragma once

// Whether a text is a plain SQL identifier (letters, digits, "_" and "$",
// not beginning with a digit): the table and column names the statistics
// exports put into statement texts.

#include <QRegularExpression>
#include <QString>

namespace qz::officialstats {

inline bool Ist_Bezeichner(const QString &name)
{
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return bezeichner.match(name).hasMatch();
}

} // namespace qz::officialstats
