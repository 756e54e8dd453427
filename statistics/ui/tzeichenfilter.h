#pragma once

#include <QObject>

#include <functional>

// Drops the typed characters an edit does not take (keys without text, such
// as the cursor keys and backspace, pass). Installed on one edit only.
class TZeichenfilter : public QObject
{
public:
    TZeichenfilter(QObject *edit, std::function<bool(QChar)> erlaubt);
    bool eventFilter(QObject *o, QEvent *e) override;

    // Letters A to Z, a to z, the umlauts and ß, digits and the decimal
    // comma: what an abbreviation may hold.
    static bool Kuerzelzeichen(QChar c);
    // Those and the operators and parentheses of a formula.
    static bool Formelzeichen(QChar c);

private:
    std::function<bool(QChar)> m_erlaubt;
};
