/*
 * Checks and rounds numbers typed as text and interpolates between four table values. Berechnen
 * turns the texts into numbers, computes the four edge values and then the centre from two of
 * them, and writes rounded texts back into the same structure. Missing input empties a single
 * target, while unreadable input or an empty span leaves the whole computation by way of Abbruch.
 */
#include "lookup/kreuzinterpolation.h"

#include "platform/text/numberformat.h"

#include <cmath>
#include <optional>

bool Zelleninhalt_Formatieren(const QString &aText, QString &aGeprueft, bool &aFehler)
{
    // A point is a decimal sign here, not a thousands sign: "1.234" becomes "1,234", and "12 m"
    // becomes "12".
    QString t;
    for (QChar c : aText) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            t += qz::text::kDecimalSeparator;
        else if (c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            t += c;
    }
    t.remove(qz::text::kThousandSeparator);
    aGeprueft.clear();
    // Both outputs stand at invalid from here on, so the early returns need not set them.
    aFehler = true;
    const QString komma(qz::text::kDecimalSeparator);
    if (t.isEmpty() || t.contains(QLatin1Char('+')) || t.lastIndexOf(QLatin1Char('-')) > 0 || t == QLatin1String("-")
        || t == komma)
        return false;
    double wert = 0;
    if (!qz::text::strToFloat(t, wert) || !std::isfinite(wert) || wert > 99999999)
        return false;
    // The typed decimals are kept: "1,50" has its comma at 1 and length 4, so 2 decimals and
    // "1,50" again; "007" becomes "7".
    const int k = t.indexOf(qz::text::kDecimalSeparator);
    const int stellen = k < 0 ? 0 : int(t.size() - k - 1);
    aGeprueft = QString::number(wert, 'f', stellen).replace(QLatin1Char('.'), qz::text::kDecimalSeparator);
    aFehler = false;
    return true;
}

double Runde_Stellen(qint8 n, double x)
{
    double d = 1;
    for (int i = 0; i < std::abs(int(n)); ++i)
        d *= 10;
    const double t = x * d;
    const double w = std::trunc(t);
    // The threshold just below one half catches products that fall short in binary: 1.005 * 100 is
    // slightly under 100.5 and still gives 1.01. For a negative x the difference is never
    // positive, so -1.9 with n = 0 gives -1.
    return t - w >= 0.499999 ? (w + 1) / d : w / d;
}

namespace {

// Thrown by wert and teile, caught in Berechnen.
struct Abbruch { };

// A shown number: blanks and thousands points do not count.
std::optional<double> wert(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    double w = 0;
    QString t = text.trimmed();
    t.remove(qz::text::kThousandSeparator);
    if (!qz::text::strToFloat(t, w))
        throw Abbruch {};
    return w;
}

double teile(double a, double b)
{
    if (b == 0)
        throw Abbruch {};
    return a / b;
}

} // namespace

void TKreuzinterpolation::Berechnen()
{
    const QString muster = Nachkommastellen > 0 ? QStringLiteral("#,##0.") + QString(Nachkommastellen, QLatin1Char('0'))
                                                : QStringLiteral("#,##0");
    auto zeige = [&](double v) { return qz::text::formatFloat(muster, Runde_Stellen(qint8(Nachkommastellen), v)); };
    // a + (b - a) / (k2 - k1) * (ki - k1), empty when an input is missing
    auto linear = [&](const QString &a, const QString &b, const QString &k1, const QString &k2, const QString &ki,
                      QString &ziel) {
        // All five texts are read before the test for missing ones, so an unreadable text ends the
        // computation even when another is empty.
        const auto va = wert(a), vb = wert(b), v1 = wert(k1), v2 = wert(k2), vi = wert(ki);
        if (!va || !vb || !v1 || !v2 || !vi) {
            ziel.clear();
            return;
        }
        ziel = zeige(*va + teile(*vb - *va, *v2 - *v1) * (*vi - *v1));
    };
    try {
        // With S1 = 10, S2 = 20, Si = 15, T11 = 1 and T12 = 2, T1i becomes 1 + 1 / 10 * 5 = 1,50.
        // Tii must come last: it reads the texts of T1i and T2i, rounding included.
        linear(T11, T12, S1, S2, Si, T1i);
        linear(T21, T22, S1, S2, Si, T2i);
        linear(T11, T21, Z1, Z2, Zi, Ti1);
        linear(T12, T22, Z1, Z2, Zi, Ti2);
        linear(T1i, T2i, Z1, Z2, Zi, Tii);
    } catch (const Abbruch &) {
        // a value that is not a number or a span of nothing ends the interpolation: the targets not reached stay empty
    }
}

void TKreuzinterpolation::Leeren()
{
    // The number of decimals is a setting and outlives the reset.
    const int stellen = Nachkommastellen;
    *this = TKreuzinterpolation();
    Nachkommastellen = stellen;
}
