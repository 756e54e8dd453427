/*
 * Pins down how numbers and dates turn into German text and back, with decimal comma, dot grouping
 * and German month and day names. Formatting checks compare whole strings. Parsing checks look at
 * the returned bool and, on success, at the value written to the out parameter, which successive
 * checks reuse. One test switches the process locale and puts it back, because the results must
 * not depend on it.
 */
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace qz::text;

TEST(NumberFormat, Patterns)
{
    struct Case {
        const char *pattern;
        double value;
        const char *expected;
    };
    // Patterns use the comma for grouping and the dot for decimals; the output swaps them. A 0
    // forces a digit and # drops an empty one, so 7 under "0000" gives "0007" while 0 under "#"
    // gives an empty text. Semicolons separate the sections for positive, negative and zero
    // values. A negative section supplies its own sign: -2 under "(0.00)" becomes "(2,00)" without
    // a minus.
    const Case cases[] = {
        {"#,###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,###,##0.00", 0.5, "0,50"},
        {"#,###,##0.00", -1234.5, "-1.234,50"},
        {"#0.00", 2.675, "2,68"}, // half away from zero on the decimal value
        {"#0.00", 0.125, "0,13"},
        {"0.000", -0.0004, "0,000"}, // no minus sign on a rounded zero
        {"#,###,##0.##;-#,###,##0.##", -1500.5, "-1.500,5"},
        {"#,###,##0.##", 1500, "1.500"},
        {"0000", 7, "0007"},
        {"#0.##", 12, "12"},
        {"0.00 €", 3, "3,00 €"},
        {"0.00;(0.00);'null'", 0, "null"},
        {"0.00;(0.00)", -2, "(2,00)"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"#", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

TEST(NumberFormat, GeneralFormAndParsing)
{
    EXPECT_EQ(floatToStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(floatToStr(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(floatToStr(-3), QStringLiteral("-3"));
    EXPECT_EQ(floatToStr(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(floatToStr(1.5e-6), QStringLiteral("1,5E-6"));
    // The double sum is 0.30000000000000004, so the general form must round to fewer than 17
    // significant digits.
    EXPECT_EQ(floatToStr(0.1 + 0.2), QStringLiteral("0,3"));

    double v = 0;
    EXPECT_TRUE(strToFloat(QStringLiteral(" -12,75 "), v));
    EXPECT_DOUBLE_EQ(v, -12.75);
    EXPECT_TRUE(strToFloat(QStringLiteral("1,5E3"), v));
    EXPECT_DOUBLE_EQ(v, 1500);
    // The plain parser refuses a dot even where it would group correctly, as in "1.234,5".
    for (const char *bad : {"1.234,5", "1.5", "", "abc", "1,2,3", "-", "1E"})
        EXPECT_FALSE(strToFloat(QString::fromUtf8(bad), v)) << bad;
    struct Gruppen {
        const char *text;
        const char *ohne; // nullptr: refused
    };
    // Dots count as grouping only before the comma, after one to three leading digits and with
    // exactly three digits behind each. "310.50" has two behind its dot and "1234.567" four in
    // front, so both are refused rather than read as a different amount.
    const Gruppen gruppen[] = {
        {"1.234,5", "1234,5"}, {"-31.050", "-31050"},  {"1.234.567,891", "1234567,891"},
        {"8,50", "8,50"},      {"310.50", nullptr},    {"1.5", nullptr},
        {"1234.567", nullptr}, {"1.000,5.0", nullptr}, {".500", nullptr},
        {"1..000", nullptr},
    };
    for (const Gruppen &g : gruppen) {
        QString ohne;
        EXPECT_EQ(removeThousandSeparators(QString::fromUtf8(g.text), ohne), g.ohne != nullptr) << g.text;
        if (g.ohne) {
            EXPECT_EQ(ohne, QString::fromUtf8(g.ohne)) << g.text;
        }
        EXPECT_EQ(strToFloatGrouped(QString::fromUtf8(g.text), v), g.ohne != nullptr) << g.text;
    }
    EXPECT_TRUE(strToFloatGrouped(QStringLiteral("1.234.567,891"), v));
    EXPECT_DOUBLE_EQ(v, 1234567.891);
    EXPECT_EQ(formatFixed(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(formatFixed(1234.5, 2, true), QStringLiteral("1.234,50"));
    // 0.125 is exact in binary, so this is a true tie: it rounds away from zero, where
    // half-to-even would give -0,12.
    EXPECT_EQ(formatFixed(-0.125, 2), QStringLiteral("-0,13"));
    EXPECT_EQ(formatFixed(570075, 0, true), QStringLiteral("570.075"));
    qint64 i = 0;
    // The $ prefix marks hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_TRUE(strToInt(QStringLiteral("$1F"), i));
    EXPECT_EQ(i, 31);
    EXPECT_FALSE(strToInt(QStringLiteral("1,5"), i));
}

// The clerks' locale writes the decimal comma in the C library: the German
// texts read the same under it.
TEST(NumberFormat, ParsingIgnoresTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returns.
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    double v = 0;
    EXPECT_TRUE(strToFloat(QStringLiteral("1234,565"), v));
    EXPECT_DOUBLE_EQ(v, 1234.565);
    EXPECT_TRUE(strToFloat(QStringLiteral("+2,5E-1"), v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_EQ(floatToStr(1234.565), QStringLiteral("1234,565"));
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.565), QStringLiteral("1.234,57"));
    // The locale is process-wide and would leak into later tests. The checks above use EXPECT,
    // which carries on after a failure, so this line is still reached.
    std::setlocale(LC_ALL, vorher.c_str());
}

TEST(DateFormat, PatternsAndParsing)
{
    const QDateTime dt(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yyyy"), dt), QStringLiteral("05.03.2026"));
    // nn means minutes wherever it stands, while mm after the year is the month.
    EXPECT_EQ(formatDateTime(QStringLiteral("yyyymmdd_hhnnss"), dt), QStringLiteral("20260305_140709"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), dt), QStringLiteral("14:07")); // minutes after an hour
    EXPECT_EQ(formatDateTime(QStringLiteral("d. mmmm yyyy"), dt), QStringLiteral("5. März 2026"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dddd, 'den' d.m.yy"), dt), QStringLiteral("Donnerstag, den 5.3.26"));
    EXPECT_EQ(dateTimeToStr(dt), QStringLiteral("05.03.2026 14:07:09"));
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05.03.2026"));

    QDate d;
    EXPECT_TRUE(strToDate(QStringLiteral("31.1.24"), d));
    EXPECT_EQ(d, QDate(2024, 1, 31));
    // Without a year, the current one is filled in.
    EXPECT_TRUE(strToDate(QStringLiteral("01.02."), d));
    EXPECT_EQ(d, QDate(QDate::currentDate().year(), 2, 1));
    EXPECT_FALSE(strToDate(QStringLiteral("31.02.2024"), d));
    EXPECT_FALSE(strToDate(QStringLiteral("2024-01-31"), d));
    QDateTime t;
    EXPECT_TRUE(strToDateTime(QStringLiteral("05.03.2026 14:07:09"), t));
    EXPECT_EQ(t, dt);
}
