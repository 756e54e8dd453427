#include "core/cipherconstants.h"
#include "core/qz_allgemein.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QChar zeichen(int byte)
{
    return qz::win1252Char(byte);
}

TEST(PasswortChiffre, RoundTripOfAlphabetTexts)
{
    QString alleDruckbaren;
    for (int b = 0; b < 256; ++b)
        if (qz::cipher::kAlphabet[b])
            alleDruckbaren += zeichen(b);
    const QString texte[] = {s("Geheim123"), s("ÄÖÜß € x"), alleDruckbaren, s("a"), QString()};
    const QString schluessel[] = {s("abcdefgh"), s("k"), s("Schlüssel-ÿ"), alleDruckbaren};
    for (const QString &t : texte)
        for (const QString &k : schluessel) {
            const QString geheim = Text_Verschluesseln(t, k);
            EXPECT_EQ(geheim.size(), t.size());
            EXPECT_EQ(Text_Entschluesseln(geheim, k), t) << t.toStdString() << " / " << k.toStdString();
        }
    EXPECT_NE(Text_Verschluesseln(s("Geheim123"), s("abcdefgh")), s("Geheim123"));
    EXPECT_EQ(Text_Verschluesseln(s("Geheim123"), QString()), s("Geheim123"));
    EXPECT_EQ(Text_Entschluesseln(s("Geheim123"), QString()), s("Geheim123"));
}

TEST(PasswortChiffre, PositionParityChoosesDirectionAndKeyRepeats)
{
    // key "ab": positions 1 and 3 use 'a', 2 and 4 use 'b'; odd positions
    // move forward, even ones backward, whatever the key position
    const QString geheim = Text_Verschluesseln(s("QQQQQ"), s("ab"));
    const QChar q = QLatin1Char('Q');
    EXPECT_EQ(geheim[0], Zeichen_Vorwaerts_Verschieben(q, 'a' + qz::cipher::kOddOffset));
    EXPECT_EQ(geheim[1], Zeichen_Rueckwaerts_Verschieben(q, 'b' + qz::cipher::kEvenOffset));
    EXPECT_EQ(geheim[2], geheim[0]);
    EXPECT_EQ(geheim[3], geheim[1]);
    EXPECT_EQ(geheim[4], geheim[0]);
    // a one-character key: the parity still alternates
    const QString einzeln = Text_Verschluesseln(s("QQ"), s("a"));
    EXPECT_EQ(einzeln[1], Zeichen_Rueckwaerts_Verschieben(q, 'a' + qz::cipher::kEvenOffset));
}

TEST(PasswortChiffre, CharactersOutsideTheAlphabet)
{
    // exclusive-or with the key character; restored only when that again
    // lies outside the alphabet
    const QString tab = QStringLiteral("\t");
    EXPECT_EQ(Text_Verschluesseln(tab, QStringLiteral("\x01")), QStringLiteral("\x08"));
    EXPECT_EQ(Text_Entschluesseln(QStringLiteral("\x08"), QStringLiteral("\x01")), tab);
    EXPECT_EQ(Text_Verschluesseln(tab, s("a")), s("h")); // 0x09 ^ 0x61
    EXPECT_NE(Text_Entschluesseln(s("h"), s("a")), tab);
    // a character WIN1252 cannot hold passes unchanged both ways
    EXPECT_EQ(Text_Verschluesseln(s("Ω"), s("a")), s("Ω"));
    EXPECT_EQ(Text_Entschluesseln(s("Ω"), s("a")), s("Ω"));
}

TEST(PasswortChiffre, MovingSkipsNonMembersAndWraps)
{
    const int zyklus = qz::cipher::kCycleLength;
    const struct {
        int von;
        int anzahl;
        bool vorwaerts;
        int nach;
    } faelle[] = {
        {'A', 1, true, 'B'},          {'A', -1, true, '@'},  {'B', 1, false, 'A'},
        {'B', -1, false, 'C'},        {0x7E, 1, true, 0x80}, // DEL is no member
        {0x80, 1, true, 0x82}, // 0x81 is undefined in WIN1252
        {0xFF, 1, true, 0x20}, // wraps from 255 to 0 and on to the blank
        {0x20, 1, false, 0xFF}, //
        {'A', zyklus, true, 'A'}, // counts are reduced by the cycle length
        {'A', zyklus + 1, true, 'B'}, {'A', 0, false, 'A'},
    };
    for (const auto &f : faelle) {
        const QChar c = zeichen(f.von);
        const QChar r =
            f.vorwaerts ? Zeichen_Vorwaerts_Verschieben(c, f.anzahl) : Zeichen_Rueckwaerts_Verschieben(c, f.anzahl);
        EXPECT_EQ(qz::win1252Byte(r), f.nach) << f.von << (f.vorwaerts ? " + " : " - ") << f.anzahl;
    }
}

TEST(Verwuerfeln, RoundTripAndRange)
{
    QString bereich; // 33 .. 122
    for (int c = 33; c <= 122; ++c)
        bereich += QChar(char16_t(c));
    for (qint32 seed : {0, 1, 4711, -12345678, 2147483647}) {
        const QString verwuerfelt = Text_Verwuerfeln(bereich, seed, false);
        EXPECT_EQ(verwuerfelt, Text_Verwuerfeln(bereich, seed, false)); // same seed, same result
        EXPECT_EQ(verwuerfelt.size(), bereich.size());
        for (QChar c : verwuerfelt)
            EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 121) << int(c.unicode());
        EXPECT_EQ(Text_Verwuerfeln(verwuerfelt, seed, true), bereich) << seed;
    }
    EXPECT_NE(Text_Verwuerfeln(bereich, 1, false), Text_Verwuerfeln(bereich, 2, false));
}

TEST(Verwuerfeln, EdgeCharacters)
{
    // seed 0 draws 0 first: 122 becomes 32 and back
    EXPECT_EQ(Text_Verwuerfeln(s("z"), 0, false), s(" "));
    EXPECT_EQ(Text_Verwuerfeln(s(" "), 0, true), s("z"));
    // above 122 and below 32: unchanged, nothing drawn
    EXPECT_EQ(Text_Verwuerfeln(s("äöü€{}~\t"), 4711, false), s("äöü€{}~\t"));
    EXPECT_EQ(Text_Verwuerfeln(QString(), 4711, false), QString());
    // blanks come back as well
    const QString mitBlank = s("mein Passwort 12");
    EXPECT_EQ(Text_Verwuerfeln(Text_Verwuerfeln(mitBlank, 99, false), 99, true), mitBlank);
}

} // namespace
