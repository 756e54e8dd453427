/*
 * Writes doubles as texts with the program's own separators and reads such texts back, independent
 * of the process locale. formatFloat picks one of up to three pattern sections by the value's sign
 * and by whether it rounds to zero; formatSection then measures that section with analyse and puts
 * its literal text around the digits. Rounding works on the decimal digits from toDecimal, not on
 * the binary double. For reading, strToFloatGrouped first drops well-placed thousands separators
 * and then calls strToFloat, which accepts none. No state is kept between calls.
 */
#include "platform/text/numberformat.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace qz::text {

namespace {

// Decimal digits of |value| with 15 significant digits: digits without
// leading zeros and the position of the decimal point (digits before it).
struct Decimal {
    QByteArray digits; // "" for zero
    // 1234.5 is held as "12345" with exponent 4, 0.05 as "5" with exponent -1.
    int exponent = 0; // value = 0.d1d2d3... * 10^exponent
    bool negative = false;
};

// Cutting to 15 significant digits hides the binary error: 2.675, stored as slightly less, comes
// out as "2675" with exponent 1, so that two places give 2.68. Zero and non-finite values both
// return empty digits; formatFloat and floatToStr therefore sort out the non-finite ones first.
Decimal toDecimal(double value, int significant = 15)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // d.ddddde[+-]xx, whatever the process locale says about the point
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
    const char *p = buf;
    QByteArray digits;
    while (p != r.ptr && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            digits += *p;
        ++p;
    }
    int exp10 = 0;
    if (p != r.ptr && *p == 'e') {
        ++p;
        // std::from_chars accepts a leading minus but no plus, so the plus has to be stepped over.
        if (p != r.ptr && *p == '+')
            ++p;
        std::from_chars(p, r.ptr, exp10);
    }
    // Digits end without trailing zeros, which floatToStr relies on to print 0.5 and not a row of
    // zeros.
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    d.digits = digits;
    // The scientific form has its point after the first digit, Decimal before it: 1234.5 is
    // 1.2345e+03 and gets exponent 4.
    d.exponent = exp10 + 1;
    return d;
}

// Rounds to `decimals` places after the point, half away from zero.
Decimal roundDecimal(Decimal d, int decimals)
{
    if (d.digits.isEmpty())
        return d;
    const int keep = d.exponent + decimals; // digits to keep
    if (keep >= d.digits.size())
        return d;
    // The first digit lies beyond the place that decides the rounding: 0.004 to one place has
    // exponent -2, so keep is -1 and the result is zero. With keep at 0 the first digit still
    // decides: 0.05 to one place becomes 0.1, 0.04 becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return d;
    }
    const bool up = d.digits[keep] >= '5';
    QByteArray kept = d.digits.left(keep);
    if (up) {
        // Carries through nines. 9.96 to one place keeps "99", which turns to "00"; the 1 put in
        // front and the raised exponent make it 10. For an empty kept, i starts at -1 and the same
        // branch supplies the 1.
        int i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0) {
            kept.prepend('1');
            d.exponent += 1;
        } else {
            kept[i] = static_cast<char>(kept[i] + 1);
        }
    }
    while (!kept.isEmpty() && kept.endsWith('0'))
        kept.chop(1);
    // Reached with keep at 0 and no rounding up. Empty digits are the sign of zero that
    // roundsToZero tests for.
    if (kept.isEmpty()) {
        d.digits.clear();
        d.exponent = 0;
        return d;
    }
    d.digits = kept;
    return d;
}

// Splits a pattern into its sections, respecting quotes.
QStringList sections(const QString &pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The quotes stay in the section, because analyse and literal scan it again and need
            // them to tell literal text from placeholders.
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the list has at least one entry and formatFloat may take secs[0]
    // unchecked.
    out << cur;
    return out;
}

// What one section asks for. "#,##0.00" gives intZeros 1, decRequired 2, thousands set, firstDigit
// 0 and lastDigit 7; the text outside these two positions is prefix and suffix.
struct PatternInfo {
    int intZeros = 0; // required digits before the point
    int decRequired = 0; // '0' after the point
    int decOptional = 0; // '#' after the point (after the zeros)
    bool thousands = false;
    bool hasPoint = false;
    bool scientific = false;
    bool expSignAlways = false;
    int expDigits = 0;
    int firstDigit = -1; // position of the first placeholder
    int lastDigit = -1; // position of the last placeholder (incl. exponent)
};

// Reads one section in a single pass, skipping quoted text. Once an exponent is found, later
// characters no longer count as placeholders.
PatternInfo analyse(const QString &p)
{
    PatternInfo info;
    QChar quote;
    bool afterPoint = false;
    bool seenZeroBefore = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (info.scientific)
            continue;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (info.firstDigit < 0)
                info.firstDigit = i;
            info.lastDigit = i;
            if (afterPoint) {
                // A zero makes the optional places before it required: "0.#0" ends with two
                // required places and none optional.
                if (c == QLatin1Char('0'))
                    info.decRequired = info.decRequired + info.decOptional + 1, info.decOptional = 0;
                else
                    ++info.decOptional;
            } else if (c == QLatin1Char('0') || seenZeroBefore) {
                // After the first zero a "#" counts as a required digit too, so "0##" pads to
                // three digits.
                seenZeroBefore = true;
                ++info.intZeros;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            info.hasPoint = true;
            // The point belongs to the number range even with no digit beside it; otherwise
            // literal would write it a second time.
            if (info.firstDigit < 0)
                info.firstDigit = i;
            info.lastDigit = std::max(info.lastDigit, i);
        } else if (c == QLatin1Char(',')) {
            // Where the comma stands does not matter: one before the point turns on grouping by
            // three for the whole integer part.
            if (!afterPoint)
                info.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < p.size()
                   && (p[i + 1] == QLatin1Char('+') || p[i + 1] == QLatin1Char('-'))) {
            // An "E" counts as exponent only with a sign right after it; elsewhere it stays
            // literal text.
            info.scientific = true;
            info.expSignAlways = p[i + 1] == QLatin1Char('+');
            int j = i + 2;
            while (j < p.size() && p[j] == QLatin1Char('0')) {
                ++info.expDigits;
                ++j;
            }
            info.lastDigit = j - 1;
        }
    }
    return info;
}

// Counts from the right: with seven digits, separators go in before i = 1 and i = 4, where 6 and 3
// digits remain. The test for i > 0 keeps "123" from starting with one.
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += kThousandSeparator;
        out += digits[i];
    }
    return out;
}

// Literal text of the pattern outside the number (prefix and suffix).
QString literal(const QString &p, int from, int to)
{
    QString out;
    QChar quote;
    for (int i = from; i < to && i < p.size(); ++i) {
        const QChar c = p[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('#') || c == QLatin1Char('0')) {
            // placeholders inside the number range are handled elsewhere
        } else {
            out += c;
        }
    }
    return out;
}

// Expects the absolute value and writes no minus of its own; formatFloat puts the sign in front or
// leaves it to the negative section.
QString formatSection(const QString &p, double absValue)
{
    const PatternInfo info = analyse(p);
    if (info.firstDigit < 0) // no placeholder: literal only
        return literal(p, 0, static_cast<int>(p.size()));

    QString number;
    if (info.scientific) {
        const int intDigits = std::max(1, info.intZeros);
        const int decimals = info.decRequired + info.decOptional;
        Decimal d = toDecimal(absValue, 15);
        int exp = 0;
        if (!d.digits.isEmpty()) {
            // round to intDigits + decimals significant digits
            d = roundDecimal(d, intDigits + decimals - d.exponent);
            // The exponent is taken after rounding, which may have raised it. With "0.00E+00",
            // 1234.5 keeps "123" and gives exponent 3; 9.996 rounds up to 10, gives exponent 1 and
            // is written as 1.00 times ten.
            exp = d.exponent - intDigits;
        }
        const QString mant = QString::fromLatin1(d.digits).leftJustified(intDigits, QLatin1Char('0'));
        QString frac = mant.mid(intDigits);
        while (frac.size() > info.decRequired && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        while (frac.size() < info.decRequired)
            frac += QLatin1Char('0');
        number = mant.left(intDigits);
        if (!frac.isEmpty())
            number += kDecimalSeparator + frac;
        // The zeros in the pattern are a minimum width; a longer exponent is written in full.
        const QString expText = QString::number(std::abs(exp)).rightJustified(info.expDigits, QLatin1Char('0'));
        number += QLatin1Char('E')
                  + (exp < 0 ? QStringLiteral("-") : (info.expSignAlways ? QStringLiteral("+") : QString())) + expText;
    } else {
        const int decimals = info.decRequired + info.decOptional;
        const Decimal d = roundDecimal(toDecimal(absValue, 15), decimals);
        QString intDigits;
        QString fracDigits;
        if (!d.digits.isEmpty()) {
            const QString all = QString::fromLatin1(d.digits);
            if (d.exponent > 0) {
                // Puts back the zeros that were stripped from the digits: 1200 is "12" with
                // exponent 4 and is filled up to "1200".
                intDigits = all.left(d.exponent).leftJustified(d.exponent, QLatin1Char('0'));
                fracDigits = all.mid(d.exponent);
            } else {
                // Values below one need the zeros after the point: 0.05 is "5" with exponent -1,
                // which gives "05".
                fracDigits = QString(-d.exponent, QLatin1Char('0')) + all;
            }
        }
        // With no required integer digit nothing is added, so "#.##" writes 0.5 without a leading
        // zero.
        while (intDigits.size() < info.intZeros)
            intDigits.prepend(QLatin1Char('0'));
        if (fracDigits.size() > decimals)
            fracDigits.truncate(decimals);
        while (fracDigits.size() > info.decRequired && fracDigits.endsWith(QLatin1Char('0')))
            fracDigits.chop(1);
        while (fracDigits.size() < info.decRequired)
            fracDigits += QLatin1Char('0');
        number = info.thousands ? groupThousands(intDigits) : intDigits;
        // Without decimals left the separator goes too: "0.##" writes 5 as "5".
        if (!fracDigits.isEmpty())
            number += kDecimalSeparator + fracDigits;
    }
    // Literal text between the first and the last placeholder is not written, since only the parts
    // before and after them are taken.
    return literal(p, 0, info.firstDigit) + number + literal(p, info.lastDigit + 1, static_cast<int>(p.size()));
}

// Tells whether the section would show only zeros. The scientific form rounds by significant
// digits, so there only a true zero counts.
bool roundsToZero(const QString &p, double absValue)
{
    const PatternInfo info = analyse(p);
    if (info.scientific)
        return absValue == 0;
    return roundDecimal(toDecimal(absValue, 15), info.decRequired + info.decOptional).digits.isEmpty();
}

} // namespace

QString formatFloat(const QString &pattern, double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    if (pattern.isEmpty())
        return floatToStr(value);
    const QStringList secs = sections(pattern);
    const QString &positive = secs[0];
    const double absValue = std::fabs(value);
    // Tested before the sign, and on the rounded value: with "0.00;;'none'" both 0.004 and -0.004
    // give "none".
    if (secs.size() >= 3 && !secs[2].isEmpty() && roundsToZero(positive, absValue))
        return formatSection(secs[2], 0);
    // A negative value that rounds to zero falls through to the last return, so -0.004 under
    // "0.00" shows no minus.
    if (value < 0 && !roundsToZero(positive, absValue)) {
        // The negative section has to bring its own sign: "0.00;(0.00)" writes -5 in brackets
        // without a minus. If it is missing or empty, the first section is used behind a minus.
        if (secs.size() >= 2 && !secs[1].isEmpty())
            return formatSection(secs[1], absValue);
        return QLatin1Char('-') + formatSection(positive, absValue);
    }
    return formatSection(positive, absValue);
}

QString formatFixed(double value, int decimals, bool grouped)
{
    // Two grouped decimals build "#,##0.00"; zero or fewer decimals leave the point out.
    QString muster = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        muster += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatFloat(muster, value);
}

QString floatToStr(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // toDecimal returns no digits for zero, and the code below needs at least one. Negative zero
    // also ends here and loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    const Decimal d = toDecimal(value, 15);
    const QString digits = QString::fromLatin1(d.digits);
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Fixed form reaches up to 15 integer digits, so 1e15, with exponent 16, is already written as
    // "1E15". On the small side 0.00001 is still fixed.
    const bool scientific = d.exponent > 15 || std::fabs(value) < 1e-5;
    if (scientific) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += kDecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(d.exponent - 1);
        return out;
    }
    // Three places for the separator: before the digits (0.05), none at all (1200, filled up with
    // zeros), or among them (12.5).
    if (d.exponent <= 0) {
        out += QLatin1Char('0') + QString(kDecimalSeparator) + QString(-d.exponent, QLatin1Char('0')) + digits;
    } else if (d.exponent >= digits.size()) {
        out += digits + QString(d.exponent - digits.size(), QLatin1Char('0'));
    } else {
        out += digits.left(d.exponent) + kDecimalSeparator + digits.mid(d.exponent);
    }
    return out;
}

// Checks the whole text by hand while copying it to c in the C form. Anything left over, such as a
// unit or a thousands separator, makes it fail.
bool strToFloat(const QString &text, double &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QByteArray c;
    c.reserve(t.size());
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        c += static_cast<char>(t[i++].unicode());
    // Counts digits on both sides of the separator, so one side may be empty but not both.
    int digits = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the cast to char to
    // ASCII.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        c += static_cast<char>(t[i++].unicode());
        ++digits;
    }
    if (i < n && t[i] == kDecimalSeparator) {
        c += '.';
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            c += static_cast<char>(t[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
        c += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            c += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            c += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    // the text is now in the C form; from_chars reads it without the
    // process locale (strtod would want a decimal comma under de_DE)
    double v = 0;
    const char *ende = c.constData() + c.size();
    // from_chars takes no leading plus, hence the offset of 1. A number out of range, such as
    // 1E999, sets r.ec and is refused.
    const auto r = std::from_chars(c.constData() + (c.startsWith('+') ? 1 : 0), ende, v);
    if (r.ec != std::errc() || r.ptr != ende || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Drops the separators only where they form proper groups, so that "1.23" fails instead of turning
// into 123. What follows the groups is left for strToFloat to check.
bool removeThousandSeparators(const QString &text, QString &out)
{
    if (!text.contains(kThousandSeparator)) {
        out = text;
        return true;
    }
    // sign, then 1-3 digits and groups of a point and three digits, then the rest
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const auto ziffern = [&](qsizetype ab) {
        qsizetype j = ab;
        while (j < n && t[j].unicode() >= '0' && t[j].unicode() <= '9')
            ++j;
        return j - ab;
    };
    const qsizetype erste = ziffern(i);
    if (erste < 1 || erste > 3)
        return false;
    i += erste;
    while (i < n && t[i] == kThousandSeparator) {
        if (ziffern(i + 1) != 3)
            return false;
        // Steps over the separator and its three digits.
        i += 4;
    }
    if (t.indexOf(kThousandSeparator, i) >= 0)
        return false;
    out = t;
    out.remove(kThousandSeparator);
    return true;
}

// A text with misplaced separators stops at the first call, and value keeps what it had.
bool strToFloatGrouped(const QString &text, double &value)
{
    QString ohne;
    return removeThousandSeparators(text, ohne) && strToFloat(ohne, value);
}

// A leading "$" marks hexadecimal: "$FF" is 255 and "-$10" is -16. Text that is no number or does
// not fit qint64 clears ok and leaves value as it was.
bool strToInt(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("-$")))
        v = -t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

} // namespace qz::text
