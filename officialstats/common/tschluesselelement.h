#pragma once

// One pair of a key table: the program's own code and the code the
// recipient expects, both trimmed when the element is made.

#include <QString>

class TSchluesselelement
{
public:
    TSchluesselelement(const QString &schluessel, const QString &wert);

    // Leading and trailing blanks and control characters (every character
    // up to and including the blank) removed.
    static QString Trimmen(const QString &text);

    QString Schluessel;
    QString Wert;
};
