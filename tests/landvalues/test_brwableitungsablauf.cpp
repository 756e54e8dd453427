// The order of the steps of a derivation group without windows: enabling
// by the group's counter, loading and saving, what a rerun discards, the
// object types of a free selection and the texts that follow the state.

#include "landvalues/ableitung/brwableitungsablauf.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::brw;

namespace {

// Copies the flags of the six buttons into a vector, which can be compared with a written list in
// one step and is printed by gtest when it differs.
std::vector<bool> knoepfe(const BRWSchrittfreigaben &f)
{
    return std::vector<bool>(f.Knopf.begin(), f.Knopf.end());
}
// The same for the five tabs; index 0 is the first tab.
std::vector<bool> reiter(const BRWSchrittfreigaben &f)
{
    return std::vector<bool>(f.Reiter.begin(), f.Reiter.end());
}

TEST(BRWAblauf, WithoutGroupsOnlyANewGroupIsOffered)
{
    // Without a group the counter must not matter, so a low, a middle and the highest value have
    // to give the same result.
    for (int F : {0, 3, 5}) {
        const BRWSchrittfreigaben f = BRWAbleitungsablauf::Freigaben(false, F);
        EXPECT_TRUE(f.Gruppe_Anlegen);
        EXPECT_FALSE(f.Gruppe_Bearbeiten);
        EXPECT_FALSE(f.Gruppe_Loeschen);
        EXPECT_EQ(knoepfe(f), std::vector<bool>(6, false));
        EXPECT_EQ(reiter(f), std::vector<bool>(5, false));
        EXPECT_FALSE(f.Ausgeben);
        // -1 means that no tab is active.
        EXPECT_EQ(f.Aktiver_Reiter, -1);
    }
}

TEST(BRWAblauf, TheCounterEnablesTheNextButtonAndShowsTheTabsUpToIt)
{
    struct Fall {
        int F;
        std::vector<bool> knopf;
        std::vector<bool> reiter;
        int aktiv;
    };
    // With counter F the buttons up to F + 1 are enabled and the first F tabs are shown, the last
    // of them active. F = 2 gives three buttons, two tabs and active index 1; F = 0 gives one
    // button, no tab and -1.
    const Fall faelle[] = {
        {0, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, -1}, {1, {1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 0},
        {2, {1, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, 1},  {3, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, 2},
        {4, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, 3},  {5, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 4},
    };
    for (const Fall &fall : faelle) {
        const BRWSchrittfreigaben f = BRWAbleitungsablauf::Freigaben(true, fall.F);
        EXPECT_EQ(knoepfe(f), fall.knopf) << fall.F;
        EXPECT_EQ(reiter(f), fall.reiter) << fall.F;
        EXPECT_EQ(f.Aktiver_Reiter, fall.aktiv) << fall.F;
        // There is something to print as soon as the first step is done.
        EXPECT_EQ(f.Ausgeben, fall.F > 0) << fall.F;
        EXPECT_TRUE(f.Gruppe_Anlegen && f.Gruppe_Bearbeiten && f.Gruppe_Loeschen);
    }
}

TEST(BRWAblauf, StepsLoadWhenPassedAndTheEditableOnesSave)
{
    // rows: counter 0..5; columns: steps 2..5
    const char *laden[] = {"0000", "0000", "1000", "1100", "1110", "1111"};
    // The column of step 3 is 0 in every row here, while loading has it set from counter 3 on.
    // With counter 5 all four steps load, but saving reads 1011: steps 2, 4 and 5.
    const char *speichern[] = {"0000", "0000", "1000", "1000", "1010", "1011"};
    for (int F = 0; F <= 5; ++F) {
        QString l, s;
        for (int schritt = 2; schritt <= 5; ++schritt) {
            // Each row is built as a text of four digits, so a failure shows the whole pattern for
            // that counter. With counter 3, steps 2 and 3 load, giving 1100.
            l += BRWAbleitungsablauf::Schritt_Laden(schritt, F) ? QLatin1Char('1') : QLatin1Char('0');
            s += BRWAbleitungsablauf::Schritt_Speichern(schritt, F) ? QLatin1Char('1') : QLatin1Char('0');
        }
        EXPECT_EQ(l, QLatin1String(laden[F])) << F;
        EXPECT_EQ(s, QLatin1String(speichern[F])) << F;
    }
    // Step 1 lies outside the table above; it is not loaded this way even when all steps are done.
    EXPECT_FALSE(BRWAbleitungsablauf::Schritt_Laden(1, 5));
    EXPECT_FALSE(BRWAbleitungsablauf::Schritt_Speichern(3, 5));
}

TEST(BRWAblauf, ARerunDiscardsTheLaterStepsInOrderWithTheGroupBound)
{
    const BRWVerwerfen zwei = BRWAbleitungsablauf::Verwerfen(2);
    // Index 0 of Leeren belongs to step 1. A rerun of step 2 keeps the tree of step 1 and empties
    // those of steps 2 to 5.
    EXPECT_EQ(std::vector<bool>(zwei.Leeren.begin(), zwei.Leeren.end()),
              (std::vector<bool> {false, true, true, true, true}));
    ASSERT_EQ(zwei.Anweisungen.size(), 5);
    EXPECT_TRUE(zwei.Anweisungen[0].startsWith(QLatin1String("DELETE FROM BRWABLEITUNGSCHRITT4BRW ")));
    EXPECT_TRUE(zwei.Anweisungen[1].startsWith(QLatin1String("DELETE FROM BRWABLEITUNGSCHRITT4VER ")));
    EXPECT_TRUE(zwei.Anweisungen[2].startsWith(QLatin1String("DELETE FROM BRWABLEITUNGANPVERTRAG ")));
    EXPECT_TRUE(zwei.Anweisungen[3].startsWith(QLatin1String("DELETE FROM BRWABLEITUNGANPBRW ")));
    // BRWABLEITUNG goes last, since rows of other tables refer to it through ID_BRWABLEITUNG; they
    // have to be gone before the zones they belong to.
    EXPECT_EQ(zwei.Anweisungen[4], QStringLiteral("DELETE FROM BRWABLEITUNG where ID_SUCHPROFILE=:ID"));
    // Each statement must be limited to the group, or a rerun would delete the results of other
    // groups too.
    for (const QString &a : zwei.Anweisungen)
        EXPECT_TRUE(a.contains(QLatin1String("ID_SUCHPROFILE=:ID"))) << a.toStdString();

    const BRWVerwerfen eins = BRWAbleitungsablauf::Verwerfen(1);
    EXPECT_EQ(std::vector<bool>(eins.Leeren.begin(), eins.Leeren.end()), std::vector<bool>(5, true));
    // A rerun of step 1 needs two statements more than one of step 2. They stand at the end and
    // remove the search result and then the profile rows below the group.
    ASSERT_EQ(eins.Anweisungen.size(), 7);
    EXPECT_EQ(eins.Anweisungen[5], QStringLiteral("DELETE FROM SUCHERGEBNIS where ID_SUCHPROFILE=:ID"));
    EXPECT_EQ(eins.Anweisungen[6], QStringLiteral("DELETE FROM SUCHPROFILE where ID_SUCHPROFILE=:ID"));

    const BRWVerwerfen fuenf = BRWAbleitungsablauf::Verwerfen(5);
    EXPECT_EQ(std::vector<bool>(fuenf.Leeren.begin(), fuenf.Leeren.end()),
              (std::vector<bool> {false, false, false, false, true}));
    // A rerun of step 5 empties its own tree and deletes nothing from the database.
    EXPECT_TRUE(fuenf.Anweisungen.isEmpty());
}

TEST(BRWAblauf, AFreeSelectionNeedsOneObjectTypeOfUndevelopedLand)
{
    struct Fall {
        QList<int> arten;
        bool ok;
        int objektart;
        QString meldung;
    };
    // The cases compare with the texts the class returns, so the table states which message is
    // due; the wording itself is checked once after the loop.
    const QString teilmarkt = BRWAbleitungsablauf::Meldung_Teilmarkt();
    const QString arten = BRWAbleitungsablauf::Meldung_Objektarten();
    // An empty selection passes with object type 0. Repeated equal types count as one, so 1, 1, 1
    // gives 1. Types 1, 3 and 4 pass on their own but not mixed, and a refused selection reports
    // type 0.
    const Fall faelle[] = {
        {{}, true, 0, {}},
        {{1, 1, 1}, true, 1, {}},
        {{3}, true, 3, {}},
        {{4, 4}, true, 4, {}},
        {{1, 4}, false, 0, arten},
        {{1, 3, 4}, false, 0, arten},
        {{1, 2}, false, 0, teilmarkt},
        {{2, 1, 4}, false, 0, teilmarkt}, // another type wins over the mix
    };
    for (const Fall &f : faelle) {
        const BRWObjektartpruefung p = BRWAbleitungsablauf::Pruefe_Objektarten(f.arten);
        EXPECT_EQ(p.Ok, f.ok) << f.arten.size();
        EXPECT_EQ(p.Objektart, f.objektart) << f.arten.size();
        EXPECT_EQ(p.Meldung, f.meldung) << f.arten.size();
    }
    EXPECT_EQ(arten,
              QStringLiteral("Ihre Auswahl enthält Verträge mit verschiedenen Objektarten.\r\nDie Definition der "
                             "Grundinformationen ist nur für jeweils eine Objektart\r\nmöglich."));
    EXPECT_TRUE(teilmarkt.startsWith(
        QStringLiteral("Ihre Auswahl enthält Verträge, bei denen der Teilmarkt nicht  \r\n\"unbebaute Grundstücke\"")));
}

TEST(BRWAblauf, TextsFollowThePricesTheSortOrderAndThePage)
{
    // The flag decides whether step 3 names the prices: with true the text speaks of prices and
    // previous values, with false of previous values alone. The button text carries a number with
    // its shortcut, the hint does not.
    EXPECT_EQ(BRWAbleitungsablauf::Knopftext(3, true),
              QStringLiteral("&3. Anpassung der Kaufpreise und der Vorgänger-BRW an die allgemeinen Wertverhältnisse "
                             "zum BRW-Stichtag und die Eigenschaften des BRW"));
    EXPECT_EQ(BRWAbleitungsablauf::Knopfhinweis(3, false),
              QStringLiteral("Anpassung der Vorgänger-BRW an die allgemeinen Wertverhältnisse zum BRW-Stichtag und "
                             "die Eigenschaften des BRW"));
    EXPECT_EQ(BRWAbleitungsablauf::Knopftext(4, false),
              QStringLiteral("&4. Durchschnitt der angepassten Kaufpreise und der  angepassten Vorgänger-BRW und "
                             "Vergleich der Ergebnisse"));
    EXPECT_EQ(BRWAbleitungsablauf::Knopfhinweis(6, true), QStringLiteral("Übernahme der BRW in die BRW-Liste"));
    // Sort order 0 speaks of zones by their BRW-Nr., while 1 and 2 speak of a group; the same
    // choice applies to the buttons, the question and the message.
    EXPECT_EQ(BRWAbleitungsablauf::Zonenknopf_Neu(0), QStringLiteral("&BRW-Nr. anlegen"));
    EXPECT_EQ(BRWAbleitungsablauf::Zonenknopf_Loeschen(2), QStringLiteral("&Gruppe löschen"));
    EXPECT_EQ(BRWAbleitungsablauf::Frage_Zone_Loeschen(0, QStringLiteral("12")),
              QStringLiteral("BRW-Nr. 12 wirklich löschen?"));
    EXPECT_EQ(BRWAbleitungsablauf::Meldung_Nur_Zone(1), QStringLiteral("Es kann nur eine Gruppe gelöscht werden."));
    EXPECT_EQ(BRWAbleitungsablauf::Hilfekontext(0, false), 1301000);
    // With the flag set, each page adds 100: page 0 gives 1301100 and page 4 gives 1301100 + 4 *
    // 100 = 1301500.
    EXPECT_EQ(BRWAbleitungsablauf::Hilfekontext(0, true), 1301100);
    EXPECT_EQ(BRWAbleitungsablauf::Hilfekontext(4, true), 1301500);
}

} // namespace
