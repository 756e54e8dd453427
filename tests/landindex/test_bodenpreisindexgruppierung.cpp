// The grouping of a land price index derivation in the land price index
// module: groups, their result rows and marks, the protocol memo and the
// stored derivations.

#include "core/etabellegeschlossen.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using qz::landindex::Bodenpreisindex_Gruppierung;

namespace {

// Fixture whose SetUp stores one derivation with two groups and three results. The tests move
// cursors through g(), check the row a cursor stands on with aktuell(), and read stored marks back
// with marke().
class GruppierungTest : public test::VertragsDatenbankTest
{
protected:
    // A derivation 100 (free selection) with groups 101 and 102; group 101
    // holds the results 1001 (marked 1) and 1002 (mark empty), group 102 the
    // result 1003 (mark 0).
    void SetUp() override
    {
        // Results 1001 and 1003 share contract c[0], so one contract stands in two groups. A
        // change made by contract instead of by result row would show up in the other group.
        int c[2];
        for (int &id : c) {
            auto dm = arbeitsplatz(QStringLiteral("Anleger"));
            // ASSERT_TRUE leaves SetUp at once when the contract cannot be opened. The id is taken
            // while the contract is still open, before commit and close.
            ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
            id = dm->Offene_Vertrags_ID();
            dm->Commit_Vertrag();
            dm->Close_Vertragsdaten();
        }
        // Parents go in before their children: derivation 100, then its groups, then their
        // results. ART 2207 and 2707 are the values the tests later hand to Open_Gruppierung.
        exec({QStringLiteral("INSERT INTO N_AUSGLEICHUNG_FUNKTION (ID, BEZ) VALUES (1, 'linear')"),
              QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (100, 2207, 'Index')"),
              QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE) VALUES (101, 2707, 100)"),
              QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE) VALUES (102, 2707, 100)"),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL, "
                             "AUSWAHL_ANPASSUNG) VALUES (1001, 101, %1, 1, 1)")
                  .arg(c[0]),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL, "
                             "AUSWAHL_ANPASSUNG) VALUES (1002, 101, %1, 0, NULL)")
                  .arg(c[1]),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL, "
                             "AUSWAHL_ANPASSUNG) VALUES (1003, 102, %1, 1, 0)")
                  .arg(c[0])});
        // This sets the member; the dm inside the loop above is a local that shadows it. modul
        // receives a pointer to dm's services, so dm has to be there first.
        dm = arbeitsplatz(QStringLiteral("Meier"));
        modul = std::make_unique<TDM_Bodenpreisindex>(&dm->Dienste());
    }

    Bodenpreisindex_Gruppierung &g() { return modul->Gruppierung(); }
    int aktuell(data::Query &q) { return q.fieldByName(QStringLiteral("ID")).asInteger(); }
    // Reads the mark with its own SQL statement, past the open datasets, so it shows what reached
    // the table. The column name is pasted into the statement as text.
    QVariant marke(int id, const char *spalte = "AUSWAHL_ANPASSUNG")
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM SUCHERGEBNIS WHERE ID=%2").arg(QString::fromLatin1(spalte)).arg(id));
    }

    // Members are destroyed in reverse order, so modul goes before the dm whose services it was
    // given. Keep this order.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Bodenpreisindex> modul;
};

} // namespace

TEST_F(GruppierungTest, OpensTheDerivationAndFollowsTheCurrentGroup)
{
    // EXPECT_THROW comes first because the try block below would pass silently if nothing were
    // thrown.
    EXPECT_THROW(g().Ist_Hauptgruppe(), ETabelleGeschlossen);
    try {
        g().Ist_Hauptgruppe();
    } catch (const ETabelleGeschlossen &e) {
        EXPECT_EQ(e.message(), QStringLiteral("IBDataSetBodenpreisindizesGruppierung ist nicht geöffnet."));
    }
    // An unknown derivation is reported by the return value, and both the grouping and its results
    // stay closed.
    EXPECT_FALSE(g().Open_Gruppierung(999, 2207, 2707));
    EXPECT_FALSE(g().Offen());
    EXPECT_FALSE(g().Ergebnis().isActive());

    // The cursor starts on the derivation itself, which counts as the main group. Its result list
    // is empty because the results hang on groups 101 and 102.
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    EXPECT_EQ(aktuell(g().Gruppierung()), 100);
    EXPECT_TRUE(g().Ist_Hauptgruppe());
    EXPECT_TRUE(g().Ergebnis().isEmpty());
    // Moving the group cursor is enough to switch the results; nothing is reopened by hand.
    g().Gruppierung().next();
    EXPECT_EQ(aktuell(g().Gruppierung()), 101);
    EXPECT_FALSE(g().Ist_Hauptgruppe());
    ASSERT_FALSE(g().Ergebnis().isEmpty());
    EXPECT_EQ(aktuell(g().Ergebnis()), 1001);
    EXPECT_FALSE(g().Ergebnis().fieldByName(QStringLiteral("REG_JAHR")).isNull());
    g().Gruppierung().next();
    EXPECT_EQ(aktuell(g().Ergebnis()), 1003);

    // a new group carries the defaults of the derivation's groups
    g().Gruppierung().append();
    // ID_SUCHPROFILE is the opened derivation and ART the third argument of Open_Gruppierung.
    // ART_FUNKTION 1 resolves to the 'linear' row from SetUp.
    EXPECT_EQ(g().Gruppierung().fieldByName(QStringLiteral("ID_SUCHPROFILE")).asInteger(), 100);
    EXPECT_EQ(g().Gruppierung().fieldByName(QStringLiteral("ART")).asInteger(), 2707);
    EXPECT_EQ(g().Gruppierung().fieldByName(QStringLiteral("DIAGRAMM_FARBE_FIX")).asInteger(), 255);
    EXPECT_EQ(g().Gruppierung().fieldByName(QStringLiteral("ART_FUNKTION")).asInteger(), 1);
    EXPECT_EQ(g().Gruppierung().fieldByName(QStringLiteral("LU_AUSGLEICHUNG_FUNKTION")).asString(),
              QStringLiteral("linear"));
    // SetUp stores no function 4, so the lookup turns empty as soon as the key changes, before the
    // row is posted.
    g().Gruppierung().fieldByName(QStringLiteral("ART_FUNKTION")).setAsInteger(4);
    EXPECT_TRUE(g().Gruppierung().fieldByName(QStringLiteral("LU_AUSGLEICHUNG_FUNKTION")).isNull());
    g().Gruppierung().cancel();
    g().Close_Gruppierung();
    EXPECT_FALSE(g().Offen());
}

TEST_F(GruppierungTest, MarksAreToggledAndInvertedOnlyInTheGroupOnDisplay)
{
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next(); // group 101
    // Stand on the last row, so that a jump back to the first one would be noticed after the
    // change.
    g().Ergebnis().last(); // 1002
    g().Auswahl_Umschalten(1002);
    EXPECT_EQ(aktuell(g().Ergebnis()), 1002);
    EXPECT_EQ(g().Ergebnis().fieldByName(QStringLiteral("AUSWAHL")).asInteger(), 1);

    g().Auswahl_Anpassung_Invertieren();
    EXPECT_EQ(aktuell(g().Ergebnis()), 1002);
    // The marks are checked after closing, from the table itself, which proves that the inversion
    // was stored.
    g().Close_Gruppierung();
    EXPECT_EQ(marke(1001).toInt(), 0); // marked: unmarked
    EXPECT_EQ(marke(1002).toInt(), 1); // empty: marked
    EXPECT_EQ(marke(1003).toInt(), 0); // another group: untouched
    // The inversion works on AUSWAHL_ANPASSUNG and leaves the AUSWAHL toggled above at 1.
    EXPECT_EQ(marke(1002, "AUSWAHL").toInt(), 1);

    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    // After reopening, the cursor is on derivation 100 with no results on display. Toggling by id
    // still reaches 1003 in group 102 and turns its 0 into 1.
    g().Auswahl_Anpassung_Umschalten(1003);
    EXPECT_THROW(g().Auswahl_Umschalten(4711), qz::Exception);
    g().Close_Gruppierung();
    EXPECT_EQ(marke(1003).toInt(), 1);
}

TEST_F(GruppierungTest, RefreshKeepsGroupAndRowAndTheProtocolIsMadeOnce)
{
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next();
    // Group and result both stand off their first row, otherwise a refresh that lost the position
    // would go unnoticed.
    g().Ergebnis().last();
    g().Refresh_Gruppierung();
    EXPECT_EQ(aktuell(g().Gruppierung()), 101);
    EXPECT_EQ(aktuell(g().Ergebnis()), 1002);

    // Counting beforehand keeps the check independent of memos that exist already.
    const int vorher = scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt();
    g().Open_Berechnungsprotokoll();
    ASSERT_TRUE(g().Memo().isActive());
    const int memo = g().Memo().fieldByName(QStringLiteral("ID")).asInteger();
    // The second call has to find the memo through the group's BERECHNUNGSPROTOKOLL instead of
    // adding another, hence the count of vorher + 1 below.
    g().Open_Berechnungsprotokoll();
    EXPECT_EQ(g().Memo().fieldByName(QStringLiteral("ID")).asInteger(), memo);
    g().Close_Gruppierung();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt(), vorher + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BERECHNUNGSPROTOKOLL FROM SUCHPROFILE WHERE ID=101")).toInt(), memo);
}

TEST_F(GruppierungTest, StoredDerivationsShowTheirGroups)
{
    g().Open_Gespeicherte_Ableitungen();
    ASSERT_EQ(g().Ableitungen().recordCount(), 1);
    EXPECT_EQ(aktuell(g().Ableitungen()), 100);
    // The three rows are derivation 100 itself and its groups 101 and 102, while the list of
    // derivations above holds just 100.
    EXPECT_EQ(g().Ableitungsgruppen().recordCount(), 3);
    g().Close_Gespeicherte_Ableitungen();
    EXPECT_FALSE(g().Ableitungen().isActive());
}
