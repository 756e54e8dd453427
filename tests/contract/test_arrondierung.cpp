// The kinds of rounding-off areas: key and kind mapped both ways, their
// errors, and what OK of the dialog writes.

#include "contract/arrondierung.h"
#include "core/qzexception.h"

#include <gtest/gtest.h>

using namespace qz::contract;

// Checks a sample of kinds in both directions, then walks the whole table. The sample includes
// kind 0, which has the empty key and is no entry of the table, and both ends of the first group,
// 1A and 1G.
TEST(Arrondierung, KeysAndKindsMapBothWays)
{
    struct Fall {
        int art;
        const char *key;
    };
    const Fall faelle[] = {{0, ""},    {1, "1A"},  {4, "1D"},  {7, "1G"},  {10, "2C"}, {11, "2D"},
                           {13, "2F"}, {15, "3A"}, {19, "4C"}, {20, "5A"}, {21, "6A"}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(Arrondierungskey(f.art).toStdString(), f.key) << f.art;
        EXPECT_EQ(Arrondierungstyp(QString::fromLatin1(f.key)), f.art) << f.key;
    }
    // every kind of the table maps back to itself, numbered 1 .. 21
    int n = 0;
    for (const Arrondierungsart &a : Arrondierungsarten()) {
        // The numbers must run without a gap in table order, because PagesOfTheKinds below reaches
        // an entry by its number minus one.
        EXPECT_EQ(a.nummer, ++n);
        EXPECT_EQ(Arrondierungstyp(QString::fromLatin1(a.key)), a.nummer);
        EXPECT_FALSE(Arrondierungsbeschreibung(a).isEmpty()) << a.key;
    }
    // The loop alone would also pass with a table that is too short, so the count is checked as
    // well.
    EXPECT_EQ(n, 21);
}

TEST(Arrondierung, KeysAreTrimmedAndUpperCased)
{
    EXPECT_EQ(Arrondierungstyp(QStringLiteral(" 2d ")), 11);
    EXPECT_EQ(Arrondierungstyp(QStringLiteral("6a")), 21);
    // Blanks alone become the empty key after trimming and so give kind 0, not the error for
    // unknown keys.
    EXPECT_EQ(Arrondierungstyp(QStringLiteral("   ")), 0);
}

TEST(Arrondierung, UnknownKeysAndKindsRaise)
{
    // The samples are a group after the last one, a letter after 1G, letter and digit swapped, and
    // a digit without a letter.
    for (const char *key : {"7A", "1H", "A1", "1"}) {
        try {
            Arrondierungstyp(QString::fromLatin1(key));
            // Reached only if the call did not raise. ADD_FAILURE records the key and lets the
            // loop go on with the next one.
            ADD_FAILURE() << key;
        } catch (const qz::Exception &e) {
            EXPECT_STREQ(e.what(), "Ungültiger Arrondierungskey");
        }
    }
    // -1 and 22 are the direct neighbours of the valid range 0 to 21.
    for (int art : {-1, 22, 100}) {
        try {
            Arrondierungskey(art);
            ADD_FAILURE() << art;
        } catch (const qz::Exception &e) {
            EXPECT_STREQ(e.what(), "Ungültiger Arrondierungstyp");
        }
    }
}

TEST(Arrondierung, PagesOfTheKinds)
{
    // kind 13 lies on the second inner page of the second tab, 2C on the first
    const Arrondierungsart &f = Arrondierungsarten()[12];
    EXPECT_EQ(f.gruppe, 2);
    EXPECT_EQ(f.seite, 2);
    EXPECT_EQ(Arrondierungsbuchstabe(f), QStringLiteral("f)"));
    // Index 9 is kind 10 with the key 2C, as the table counts from 0 and the kinds from 1.
    const Arrondierungsart &c = Arrondierungsarten()[9];
    EXPECT_EQ(c.gruppe, 2);
    EXPECT_EQ(c.seite, 1);
    EXPECT_EQ(Arrondierungsarten()[20].gruppe, 6);
    // The last kind, 21 with the key 6A, has page 0, whereas the two kinds of group 2 above have
    // pages from 1.
    EXPECT_EQ(Arrondierungsarten()[20].seite, 0);
}

TEST(Arrondierung, ValuesWrittenByOk)
{
    struct Fall {
        bool flaeche;
        const char *key;
        int flag;
        // Tells a kind that is written as 0 from one that is not written. The value of art is 0 in
        // three of the four cases and cannot show the difference.
        bool gesetzt;
        int art;
    };
    const Fall faelle[] = {
        {true, "2C", 1, true, 10},
        {true, "", 1, true, 0}, // a rounding-off area without a kind
        {false, "2C", 0, false, 0}, // unchecked: the kind stays empty
        {false, "", 0, false, 0},
    };
    for (const Fall &f : faelle) {
        const Arrondierungswerte w = Arrondierung_Werte(f.flaeche, QString::fromLatin1(f.key));
        EXPECT_EQ(w.flag, f.flag) << f.key;
        EXPECT_EQ(w.art_gesetzt, f.gesetzt) << f.key;
        EXPECT_EQ(w.art, f.art) << f.key;
    }
}

// --- the checks of the condominium object page ---------------------------------------------

#include "contract/objektseite.h"

TEST(Objektseite, SharesWhoseNumeratorExceedsTheDenominator)
{
    struct Fall {
        QVariant zaehler, nenner;
        bool widerspruch;
    };
    // Only a numerator greater than the denominator is a contradiction: 1200/1000 is one,
    // 1000/1000 is not. If either value is missing there is nothing to compare. Text with a
    // decimal comma is compared as a number, so "12,5" exceeds "12".
    const Fall faelle[] = {
        {1200, 1000, true},
        {1000, 1000, false},
        {1200, QVariant(), false},
        {QVariant(), 10, false},
        {3, 2, true},
        {2, 3, false},
        {QStringLiteral("12,5"), QStringLiteral("12"), true},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Anteil_Widerspruch(f.zaehler, f.nenner), f.widerspruch)
            << f.zaehler.toString().toStdString() << "/" << f.nenner.toString().toStdString();
}

TEST(Objektseite, ModernisationYearBeforeTheConstructionYear)
{
    // The construction year comes first and the modernisation year second. The result is the year
    // to put in place of the modernisation year, here 1995 for 1990, or nothing if the years are
    // equal, in order or incomplete.
    EXPECT_EQ(Modernisierungsjahr_Korrektur(1995, 1990), std::optional<int>(1995));
    EXPECT_EQ(Modernisierungsjahr_Korrektur(1995, 1995), std::nullopt);
    EXPECT_EQ(Modernisierungsjahr_Korrektur(1995, 2005), std::nullopt);
    EXPECT_EQ(Modernisierungsjahr_Korrektur(QVariant(), 1990), std::nullopt);
    EXPECT_EQ(Modernisierungsjahr_Korrektur(1995, QVariant()), std::nullopt);
    // The message takes the two years the other way round, modernisation year first. Both are
    // plain numbers here, so a swap would show only in the text.
    EXPECT_EQ(Modernisierungsjahr_Meldung(1990, 1995),
              QStringLiteral("Das Modernisierungsjahr (1990) liegt vor dem Baujahr (1995). Das Modernisierungsjahr "
                             "wird auf das Baujahr umgestellt."));
}

TEST(Objektseite, HelpContextsByObjectType)
{
    // Each line looks at another object type and another field, and for type 5 the expected value
    // is 0.
    EXPECT_EQ(Objekthilfen_von(12).bauteile, 109740);
    EXPECT_EQ(Objekthilfen_von(13).sondernutzung, 110930);
    EXPECT_EQ(Objekthilfen_von(5).sondereigentum, 0);
    EXPECT_EQ(Objekthilfen_von(6).besonderheiten, 101460);
}
