/*
 * Pins the results of the string helpers at their edges: empty texts, missing separators, numbers
 * out of range and characters outside ASCII or WIN1252. Most tests run a local table of cases
 * through one helper and compare it with the expected text, which s() decodes from the UTF-8
 * literals. No state is shared between the tests, so their order does not matter. Qt treats a null
 * and an empty QString as equal, so these comparisons do not tell the two apart.
 */
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils_einstellungen.h"
#include "core/utilsstrings.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The tables hold plain char pointers. Decoding them as UTF-8 makes "ä" or "€" one character
// instead of several bytes.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(UtilsStrings, TrimmeZeichenModes)
{
    struct Fall {
        char modus;
        char zeichen;
        const char *text;
        const char *erwartet;
    };
    // R and r strip the character at the end, L at the start, and A removes it throughout. B trims
    // white space at both ends and keeps the inner blank of "ab c". The unknown mode Q yields an
    // empty text.
    const Fall faelle[] = {
        {'R', '0', "12.500", "12.5"}, {'r', '0', "12.500", "12.5"},       {'L', '0', "0070", "70"},
        {'A', 'x', "axbxcx", "abc"},  {'B', 'x', " \t ab c\r\n", "ab c"}, {'Q', '0', "0070", ""},
        {'R', '0', "000", ""},        {'L', ' ', "  a ", "a "},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Trimme_Zeichen(QLatin1Char(f.modus), QLatin1Char(f.zeichen), s(f.text)), s(f.erwartet))
            << f.modus << " " << f.text;
    for (char modus : {'A', 'B', 'L', 'R', 'X'})
        EXPECT_EQ(Trimme_Zeichen(QLatin1Char(modus), QLatin1Char('0'), QString()), QString());
}

TEST(UtilsStrings, SplitAtCharacter)
{
    struct Fall {
        const char *text;
        bool gefunden;
        const char *links;
        const char *rechts;
    };
    // The split is made at the first separator, so "a;b;c" gives "a" and "b;c". Without a
    // separator the left part takes the whole text and the result is false.
    const Fall faelle[] = {
        {"ab;", true, "ab", ""},
        {"abc", false, "abc", ""},
        {"a;b;c", true, "a", "b;c"},
        {";x", true, "", "x"},
    };
    for (const Fall &f : faelle) {
        // Both outputs start with old content, so a helper that left one untouched would fail;
        // "abc" has to clear rechts.
        QString links = QStringLiteral("alt"), rechts = QStringLiteral("alt");
        EXPECT_EQ(Teile_String_an_Zeichen(s(f.text), QLatin1Char(';'), links, rechts), f.gefunden) << f.text;
        EXPECT_EQ(links, s(f.links));
        EXPECT_EQ(rechts, s(f.rechts));
    }
}

TEST(UtilsStrings, FieldOfDelimitedText)
{
    const QString text = QStringLiteral("a;b;c");
    // Fields count from 1. Numbers below that give the first field and numbers past the end the
    // last one, so 5 reads "c" here.
    const struct {
        int n;
        const char *feld;
    } faelle[] = {{-1, "a"}, {0, "a"}, {1, "a"}, {2, "b"}, {3, "c"}, {5, "c"}};
    for (const auto &f : faelle)
        EXPECT_EQ(Teilstring_Nr(text, f.n, QLatin1Char(';')), s(f.feld)) << f.n;
    // A text without a delimiter is a single field, returned even for number 3. An empty field
    // between two delimiters still counts.
    EXPECT_EQ(Teilstring_Nr(QStringLiteral("abc"), 3, QLatin1Char(';')), QStringLiteral("abc"));
    EXPECT_EQ(Teilstring_Nr(QStringLiteral("a;;c"), 2, QLatin1Char(';')), QString());
}

TEST(UtilsStrings, LastOccurrenceCountsOverlaps)
{
    // Positions count from 1, and 0 means not found. In "aaa" the last "aa" starts at 2; a search
    // that skipped past the first hit would stop at 1.
    const struct {
        const char *suchtext;
        const char *text;
        int pos;
    } faelle[] = {{";", "a;b;c;d", 6}, {"aa", "aaa", 2}, {"x", "abc", 0}, {"", "abc", 0}, {"abc", "abc", 1}};
    for (const auto &f : faelle)
        EXPECT_EQ(Position_Letztes_Vorkommen(s(f.suchtext), s(f.text)), f.pos) << f.suchtext << " in " << f.text;
}

TEST(UtilsStrings, ComparisonFormUpperCasesAsciiOnly)
{
    // White space at both ends goes and a to z are raised, but ß and ä stay. That is why "ä" and
    // "Ä" count as different below.
    EXPECT_EQ(Vergleichsform(s(" \tstraße äb\r\n")), s("STRAßE äB"));
    EXPECT_TRUE(Texte_Gleich(QStringLiteral(" abc"), QStringLiteral("ABC\t")));
    EXPECT_FALSE(Texte_Gleich(s("ä"), s("Ä")));
}

TEST(UtilsStrings, Replacing)
{
    QString text = QStringLiteral("abcabc");
    Ersetze_Ersten_Teilstring(QStringLiteral("bc"), QStringLiteral("X"), text);
    EXPECT_EQ(text, QStringLiteral("aXabc"));
    // When the search text does not occur, the replacement is put in front of the text instead of
    // leaving it unchanged.
    Ersetze_Ersten_Teilstring(QStringLiteral("zz"), QStringLiteral("Y"), text);
    EXPECT_EQ(text, QStringLiteral("YaXabc"));

    // "aaa" first becomes "aa" and then "a". Repeating in the same way with "xaby" for "ab" would
    // never end, hence the single pass there. An empty search text changes nothing.
    const struct {
        const char *text;
        const char *such;
        const char *ersatz;
        const char *erwartet;
    } faelle[] = {
        {"aaa", "aa", "a", "a"}, // replacements that form a new occurrence are replaced too
        {"a;;;;b", ";;", ";", "a;b"}, //
        {"abab", "ab", "xaby", "xabyxaby"}, // a replacement holding the search text: once each
        {"abc", "", "x", "abc"}, //
        {"abc", "z", "x", "abc"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Ersetze_Alle_Teilstrings(s(f.text), s(f.such), s(f.ersatz)), s(f.erwartet)) << f.text;
    EXPECT_EQ(Entferne_Zeichen_Ueberall(QStringLiteral("1.234.567"), QLatin1Char('.')), QStringLiteral("1234567"));
    EXPECT_EQ(Anzahl_Zeichen(QStringLiteral("a;b;;c"), QLatin1Char(';')), 3);
    EXPECT_TRUE(Zeichen_in_String(QLatin1Char(';'), QStringLiteral("a;b")));
}

TEST(UtilsStrings, Filling)
{
    // The last argument picks the side: false fills on the left, true on the right. A text longer
    // than the wanted length is not cut.
    EXPECT_EQ(Fuelle_String_Auf(QStringLiteral("7"), QLatin1Char('0'), 3, false), QStringLiteral("007"));
    EXPECT_EQ(Fuelle_String_Auf(QStringLiteral("7"), QLatin1Char('0'), 3, true), QStringLiteral("700"));
    EXPECT_EQ(Fuelle_String_Auf(QStringLiteral("12345"), QLatin1Char('0'), 3, true), QStringLiteral("12345"));
    EXPECT_EQ(Fuelle_Links_Auf(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    EXPECT_EQ(Fuelle_Links_Auf(QStringLiteral("1234"), 3, QLatin1Char('0')), QStringLiteral("1234"));
}

TEST(UtilsStrings, IndexInListIgnoresCase)
{
    // The first match wins regardless of case, so "ABC" at 1 is found before the exact "abc" at 2.
    const QStringList liste {QStringLiteral("x"), QStringLiteral("ABC"), QStringLiteral("abc")};
    EXPECT_EQ(Index_in_Stringliste(QStringLiteral("abc"), liste), 1);
    EXPECT_EQ(Index_in_Stringliste(QStringLiteral("y"), liste), -1);
}

TEST(UtilsStrings, HexRoundTripOverAllBytes)
{
    QString alle;
    // Each byte value has to survive the round trip, including those to which WIN1252 assigns no
    // character. 256 characters give 512 hex digits.
    for (int b = 0; b < 256; ++b)
        alle += qz::win1252Char(b);
    const QString hex = String_zu_Hex(alle);
    EXPECT_EQ(hex.size(), 512);
    EXPECT_EQ(Hex_zu_String(hex), alle);
    EXPECT_EQ(String_zu_Hex(s("€Aä")), QStringLiteral("8041E4"));
    EXPECT_EQ(Hex_zu_String(QStringLiteral("41e")), QStringLiteral("A")); // a last single digit is ignored
    EXPECT_THROW(Hex_zu_String(QStringLiteral("4G")), qz::EConvertError);
    // A general number parser would accept the sign; here both characters must be hex digits.
    EXPECT_THROW(Hex_zu_String(QStringLiteral("-1")), qz::EConvertError);
    EXPECT_THROW(String_zu_Hex(s("Ω")), qz::EConvertError); // not in WIN1252
    // This conversion puts "?" for a character outside WIN1252, where String_zu_Hex throws.
    EXPECT_EQ(qz::win1252Text(s("€Aä Ω")), QByteArray("\x80\x41\xE4 ?"));
}

TEST(UtilsStrings, DigitRuns)
{
    // A text made of digits alone is both the leading and the trailing run.
    const struct {
        const char *text;
        const char *vorn;
        const char *hinten;
    } faelle[] = {{"123abc45", "123", "45"}, {"abc", "", ""}, {"", "", ""}, {"2024", "2024", "2024"}};
    for (const auto &f : faelle) {
        EXPECT_EQ(Fuehrende_Ziffern(s(f.text)), s(f.vorn));
        EXPECT_EQ(Abschliessende_Ziffern(s(f.text)), s(f.hinten));
    }
}

TEST(UtilsStrings, ThousandsSeparators)
{
    // Groups of three are counted leftwards from the comma, so the decimals "12345" stay ungrouped
    // and a sign gets no dot after it.
    const struct {
        const char *text;
        const char *erwartet;
    } faelle[] = {{"-98765,5", "-98.765,5"},
                  {"123", "123"},
                  {"1234", "1.234"},
                  {",5", ",5"},
                  {"+1234567", "+1.234.567"},
                  {"-", "-"},
                  {"100000,12345", "100.000,12345"}};
    for (const auto &f : faelle)
        EXPECT_EQ(Tausendertrennzeichen_Einfuegen(s(f.text), true), s(f.erwartet));
    EXPECT_EQ(Tausendertrennzeichen_Einfuegen(QStringLiteral("-98765,5"), false), QStringLiteral("-98765,5"));
}

TEST(UtilsStrings, FileNameSafeText)
{
    // Eight different characters are replaced one for one, while the dot before the extension
    // stays.
    EXPECT_EQ(Ersetze_Ungueltige_Dateinamenzeichen(s("a b:c?d*e\\f/g'h\"i.txt"), QLatin1Char('_')),
              s("a_b_c_d_e_f_g_h_i.txt"));
}

TEST(UtilsStrings, WholeTextIsInteger)
{
    // A leading blank and the $ form of hex numbers are accepted, a trailing blank is not. The
    // upper limit is that of a signed 32-bit integer.
    const struct {
        const char *text;
        bool ganzzahl;
    } faelle[] = {{"12", true},          {" -12", true}, {"12 ", false}, {"$FF", true}, {"2147483647", true},
                  {"2147483648", false}, {"", false},    {"1,5", false}, {"abc", false}};
    for (const auto &f : faelle)
        EXPECT_EQ(Ist_Ganzzahl(s(f.text)), f.ganzzahl) << f.text;
}

} // namespace
