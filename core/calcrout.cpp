/*
 * Rounds numbers, tests them for zero, reads money texts and roman numerals, multiplies dataset
 * fields, interpolates, correlates, and evaluates or fits index functions. All of it is free
 * functions that share no changing state; the two static tables are built once and then only read.
 * Rounding and the zero tests take their power of ten from zehnHoch, and the field products are
 * rounded by Runden at every factor and once more at the end. Interpolation, correlation and the
 * index functions send their results through endlich or endlichDouble, which turn an infinity or
 * NaN into an error before it reaches the caller.
 */
#include "core/calcrout.h"

#include "core/ematherror.h"
#include "core/qzexception.h"
#include "core/roundingmodeguard.h"
#include "core/tmatrix.h"
#include "platform/data/field.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

using qz::EMathError;

namespace {

// 10^n for n >= 0 by repeated squaring; exact up to 10^27.
long double zehnHoch(unsigned n)
{
    long double ergebnis = 1.0L;
    long double basis = 10.0L;
    // Each set bit of n multiplies the current square into the result. For n = 5 (binary 101)
    // these are 10 and 10^4, while 10^2 only serves to form the next square.
    while (n != 0) {
        if (n & 1u)
            ergebnis *= basis;
        n >>= 1;
        if (n != 0)
            basis *= basis;
    }
    // Without this check an overflowing power would make the reciprocal in faktor 0 and every
    // rounded value with it.
    if (std::isinf(ergebnis))
        throw EMathError(EMathError::ueberlauf());
    return ergebnis;
}

// The scale of Runden: 10^n, for negative n the reciprocal of 10^|n|.
long double faktor(qint16 stellen)
{
    if (stellen >= 0)
        return zehnHoch(unsigned(stellen));
    return 1.0L / zehnHoch(unsigned(-int(stellen)));
}

// A result that is no finite number becomes the error the operation would
// have raised.
long double endlich(long double wert)
{
    if (std::isnan(wert))
        throw EMathError(EMathError::ungueltigeOperation());
    if (std::isinf(wert))
        throw EMathError(EMathError::ueberlauf());
    return wert;
}

// The same for a result stored as a double, which may overflow on the way.
double endlichDouble(long double wert)
{
    // The value is tested before and after narrowing: 1e400 is finite in extended precision but
    // infinite as a double.
    const double d = static_cast<double>(endlich(wert));
    endlich(d);
    return d;
}

// A German number: sign, digits with an optional decimal comma, optional
// exponent. Blanks around it are removed by the caller.
bool deutscheZahl(const QString &text, long double &wert)
{
    // The pattern keeps out words such as inf and nan, which from_chars would read. "12," and ",5"
    // are numbers, a lone comma is not.
    static const QRegularExpression muster(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    if (!muster.match(text).hasMatch())
        return false;
    QByteArray c = text.toLatin1();
    c.replace(',', '.');
    // from_chars takes no leading plus sign, though the pattern allows one.
    if (c.startsWith('+'))
        c.remove(0, 1);
    const auto res = std::from_chars(c.constData(), c.constData() + c.size(), wert);
    // The number must use up the whole text; a value beyond the range of long double shows up in
    // res.ec.
    return res.ec == std::errc() && res.ptr == c.constData() + c.size() && std::isfinite(wert);
}

// The text before the first of the markers, all of it when none occurs.
QString vorErstem(const QString &text, std::initializer_list<QStringView> marken)
{
    qsizetype ende = text.size();
    for (const auto &marke : marken) {
        const qsizetype i = text.indexOf(marke);
        // The earliest position wins, whatever the order of the markers in the list.
        if (i >= 0 && i < ende)
            ende = i;
    }
    return text.left(ende);
}

} // namespace

long double Runden(qint16 stellen, long double wert)
{
    // Stands before the first calculation, so that scaling and division run to nearest as well.
    const qz::RoundingModeGuard naechster(FE_TONEAREST);
    const long double f = faktor(stellen);
    const long double skaliert = wert * f;
    // (rint rounds as nearbyint does in the mode the guard set; it only
    // leaves the inexact flag, which nothing reads, and saves the floating
    // point environment's store and reload at each call)
    const long double ganz = std::rint(skaliert);
    // the range of a signed 64-bit integer; both bounds are exact in extended
    if (!(ganz >= -9223372036854775808.0L && ganz <= 9223372036854775807.0L))
        throw EMathError(EMathError::ungueltigeOperation());
    // Runden(1, 1.25) scales to 12.5, takes the even 12 and gives 1.2; 1.75 scales to 17.5 and
    // gives 1.8. Going through an integer also turns a negative zero into a plain 0, as for -0.001
    // at two places.
    const qint64 r = static_cast<qint64>(ganz);
    return static_cast<long double>(r) / f;
}

long double Runde_Produkt(quint8 stellen, long double a, long double b)
{
    // Both factors are rounded before they are multiplied: with one place, 1.26 and 2 give 1.3 * 2
    // = 2.6, not the 2.5 that rounding 2.52 once would give.
    return Runden(stellen, Runden(stellen, b) * Runden(stellen, a));
}

bool Ist_Null(double wert)
{
    return Ist_Null_Stellen(5, wert);
}

bool Ist_Null_Stellen(qint16 stellen, long double wert)
{
    // 10^-n: the reciprocal of 10^n, or for negative places 10^|n| itself
    const long double schwelle = stellen >= 0 ? 1.0L / zehnHoch(unsigned(stellen)) : zehnHoch(unsigned(-int(stellen)));
    // The threshold itself is not zero any more, and a NaN is not zero either because the
    // comparison fails.
    return std::fabs(wert) < schwelle;
}

long double Betrag_aus_Text(const QString &text)
{
    QString zahl = vorErstem(text, {u" DM", u" €"}).trimmed();
    // Points are dropped as thousands separators wherever they stand, so "1.234,50 €" becomes
    // "1234,50" and is read as 1234.5.
    zahl.remove(QLatin1Char('.'));
    if (zahl.isEmpty())
        return 0.0L;
    long double wert = 0.0L;
    if (!deutscheZahl(zahl, wert))
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(zahl));
    return wert;
}

QString Betragstext_Bereinigen(const QString &text)
{
    QString teil = vorErstem(text, {u" DM"});
    teil.remove(QLatin1Char('.'));
    return teil;
}

int Roemisch_zu_Zahl(const QString &text, QString &rest)
{
    // The order of the table matters: CM must go before M and C, IV before V and I, or the pair
    // would be counted as two single numerals.
    static const struct {
        QLatin1StringView zeichen;
        int wert;
    } ziffern[] = {
        {QLatin1StringView("CM"), 900}, {QLatin1StringView("M"), 1000}, {QLatin1StringView("CD"), 400},
        {QLatin1StringView("D"), 500},  {QLatin1StringView("XC"), 90},  {QLatin1StringView("C"), 100},
        {QLatin1StringView("XL"), 40},  {QLatin1StringView("L"), 50},   {QLatin1StringView("IX"), 9},
        {QLatin1StringView("X"), 10},   {QLatin1StringView("IV"), 4},   {QLatin1StringView("V"), 5},
        {QLatin1StringView("I"), 1},
    };
    QString t = text;
    qint64 summe = 0;
    for (const auto &z : ziffern) {
        // Each hit shortens the text, so the loop ends. MCMXCIV loses CM (900), M (1000), XC (90)
        // and IV (4), which makes 1994; "Haus IV" gives 4 and leaves "Haus".
        for (qsizetype i = t.indexOf(z.zeichen); i >= 0; i = t.indexOf(z.zeichen)) {
            summe += z.wert;
            t.remove(i, z.zeichen.size());
        }
    }
    rest = t.trimmed();
    if (summe > std::numeric_limits<int>::max())
        throw EMathError(EMathError::ueberlauf());
    return int(summe);
}

int Interpoliere_Linear(double x, double x0, double y0, double x1, double y1, double &y)
{
    // Widened before subtracting, so that two large doubles of opposite sign do not overflow.
    const long double dx = static_cast<long double>(x1) - x0;
    if (dx == 0.0L)
        throw EMathError(EMathError::divisionDurchNull());
    const long double steigung = (static_cast<long double>(y1) - y0) / dx;
    // endlichDouble raises before the assignment takes place, so y keeps its old value on an
    // error. Through (100, 1) and (200, 2), x = 150 gives 1.5 and the answer 1, x = 250 gives 2.5
    // and the answer 2.
    y = endlichDouble(y0 + (static_cast<long double>(x) - x0) * steigung);
    const bool zwischen = (x0 <= x && x <= x1) || (x1 <= x && x <= x0);
    return zwischen ? 1 : 2;
}

long double Berechne_Feldprodukt(const QList<qz::data::Field *> &felder, quint8 faktorStellen, quint8 ergebnisStellen,
                                 bool nullenUeberspringen, bool &keinWert)
{
    keinWert = true;
    double produkt = 1.0;
    for (qz::data::Field *feld : felder) {
        if (!feld || feld->isNull())
            continue;
        const double wert = feld->asFloat();
        // The test sees the unrounded value: 0.004 is not skipped, yet at two places it rounds to
        // 0 and makes the whole product 0.
        if (nullenUeberspringen && Ist_Null(wert))
            continue;
        keinWert = false;
        // Narrowed to double after each factor, so the order of the fields can change the last
        // digits.
        produkt = static_cast<double>(produkt * Runden(faktorStellen, wert));
    }
    if (keinWert)
        return 0.0L;
    return Runden(ergebnisStellen, produkt);
}

double Produkt_der_Felder(const QList<qz::data::Field *> &felder, quint8 faktorStellen, quint8 ergebnisStellen)
{
    bool keinWert = false;
    return static_cast<double>(Berechne_Feldprodukt(felder, faktorStellen, ergebnisStellen, false, keinWert));
}

void Setze_Feld_auf_Produkt(qz::data::Field &ziel, const QList<qz::data::Field *> &felder, quint8 stellen,
                            bool nullenUeberspringen)
{
    bool keinWert = false;
    const long double produkt = Berechne_Feldprodukt(felder, stellen, stellen, nullenUeberspringen, keinWert);
    // An empty target thus stays distinct from a calculated 0.
    if (keinWert)
        ziel.clear();
    else
        ziel.setAsFloat(static_cast<double>(produkt));
}

long double CalcPearson(const TMatrix &matrix)
{
    const int n = matrix.Zeilenanzahl();
    double sxy = 0, sx = 0, sxx = 0, sy = 0, syy = 0;
    for (int i = 1; i <= n; ++i) {
        // Rows and columns of the matrix count from 1.
        const long double x = matrix.Element(i, 1);
        const long double y = matrix.Element(i, 2);
        sxy = static_cast<double>(sxy + x * y);
        sx = static_cast<double>(sx + x);
        sxx = static_cast<double>(sxx + x * x);
        sy = static_cast<double>(sy + y);
        syy = static_cast<double>(syy + y * y);
    }
    const long double nn = n;
    // For the pairs (1,2), (2,4), (3,6) this is (3*14 - 36) * (3*56 - 144) = 144, the root is 12,
    // the numerator 3*28 - 72 = 12 and the coefficient 1. Without rows, all sums are 0 and the
    // zero test below raises.
    const long double radikand =
        (nn * sxx - static_cast<long double>(sx) * sx) * (nn * syy - static_cast<long double>(sy) * sy);
    if (radikand < 0)
        throw EMathError(QStringLiteral("CalcPearson: Wurzel einer neg. Zahl kann nicht berechnet werden."));
    const long double wurzel = std::sqrt(endlich(radikand));
    if (Ist_Null_Stellen(12, wurzel))
        throw EMathError(QStringLiteral("CalcPearson: Division durch Null."));
    return endlich((nn * sxy - static_cast<long double>(sx) * sy) / wurzel);
}

double Berechne_Funktionswert(qint16 typ, double x, double a, double b, double c, double d)
{
    const long double lx = x;
    switch (typ) {
    case 2:
        // Zero and negative arguments raise different errors; the negated comparison below also
        // catches a NaN.
        if (x == 0)
            throw EMathError(EMathError::divisionDurchNull());
        if (!(x > 0))
            throw EMathError(EMathError::ungueltigeOperation());
        return endlichDouble(a * std::log(lx) + b);
    case 3: return endlichDouble(a * lx * lx + b * lx + c);
    case 4: return endlichDouble(a * lx * lx * lx + b * lx * lx + c * lx + d);
    case 5: return endlichDouble(a);
    default: return endlichDouble(a * lx + b);
    }
}

bool Berechne_Naeherungswerte_3(long double x1, long double y1, long double x2, long double y2, long double x3,
                                long double y3, long double &a, long double &b, long double &c)
{
    const long double d = (x3 - x2) * (x1 - x1 * x1);
    // The difference is tested on its own as well, because c divides by it alone: with x1 = 1000
    // and x3 - x2 = 10^-6, d is about -1 and would pass.
    if (Ist_Null(static_cast<double>(d)) || Ist_Null(static_cast<double>(x3 - x2)))
        return false;
    // All three values are worked out before the first output is set, so an error raised by
    // endlich leaves a, b and c as they were.
    const long double na = endlich((x2 * y1 - x1 * y2 + x1 * y3 - x3 * y1 - x2 * y3 + x3 * y2) / d);
    const long double nb = endlich((x3 * y2 + x2 * y1 - x3 * y1 - x2 * y3 + x1 * x1 * (y3 - y2)) / -d);
    const long double nc = endlich((x3 * y2 - x2 * y3) / (x3 - x2));
    a = na;
    b = nb;
    c = nc;
    return true;
}

namespace {

using Zeile4 = std::array<long double, 4>;

long double det3(long double a, long double b, long double c, long double d, long double e, long double f,
                 long double g, long double h, long double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Determinant by expansion along the first row.
long double det4(const std::array<Zeile4, 4> &m)
{
    long double summe = 0.0L;
    for (int s = 0; s < 4; ++s) {
        long double r[3][3];
        for (int z = 1; z < 4; ++z)
            for (int k = 0, rk = 0; k < 4; ++k)
                if (k != s)
                    r[z - 1][rk++] = m[size_t(z)][size_t(k)];
        const long double minor = det3(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
        // m[0][s] is weighted by the determinant left after striking row 0 and column s, with
        // signs alternating from plus.
        summe += (s % 2 == 0 ? 1.0L : -1.0L) * m[0][size_t(s)] * minor;
    }
    return summe;
}

} // namespace

bool Berechne_Naeherungswerte_4(long double x1, long double y1, long double x2, long double y2, long double x3,
                                long double y3, long double x4, long double y4, long double &a, long double &b,
                                long double &c, long double &d)
{
    const long double x[4] = {x1, x2, x3, x4};
    const long double y[4] = {y1, y2, y3, y4};
    // rows (x^3, x^2, x, 1): the determinant is the product of all xj - xi, i < j
    long double det = 1.0L;
    // For x = 0, 1, 2, 3 the product is 1*2*3*1*2*1 = 12. Two equal x values make one factor 0, as
    // no single cubic is fixed by them.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            det *= x[j] - x[i];
    if (Ist_Null_Stellen(13, det))
        return false;
    std::array<Zeile4, 4> m;
    for (size_t i = 0; i < 4; ++i)
        m[i] = {x[i] * x[i] * x[i], x[i] * x[i], x[i], 1.0L};
    long double koeff[4];
    // Cramer's rule: column s is replaced by the y values in a fresh copy of m, and the quotient
    // of the determinants is coefficient s. The outputs are set only after all four have passed
    // endlich.
    for (size_t s = 0; s < 4; ++s) {
        std::array<Zeile4, 4> ms = m;
        for (size_t i = 0; i < 4; ++i)
            ms[i][s] = y[i];
        koeff[s] = endlich(det4(ms) / det);
    }
    a = koeff[0];
    b = koeff[1];
    c = koeff[2];
    d = koeff[3];
    return true;
}
