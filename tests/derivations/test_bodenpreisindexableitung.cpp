// The land price index derivation on its grouping: copying a group's hits
// with their marks and the check of the standard land value date, the
// estimation and the mean written to the group, and deleting groups and
// whole derivations with their protocols.

#include "tests/derivations/ableitungsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::derivations;
using qz::test::AbleitungTest;

// The group starts without hits and goes through four copies: accepted, declined, accepted with an
// ambiguous date, and failed. Each step builds on the rows the one before it left.
TEST_F(AbleitungTest, CopiesTheHitsWithTheirMarksAndTheUniqueDate)
{
    QStringList details;
    // The details list receives one entry per copied hit, here three.
    EXPECT_EQ(kopieren(true, suche(3), &details), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    EXPECT_TRUE(dialogs.messages.isEmpty()); // a group without hits asks nothing
    EXPECT_EQ(details.size(), 3);
    EXPECT_EQ(g().Ergebnis().fieldByName(QStringLiteral("AUSWAHL")).asInteger(), 1);
    g().Close_Gruppierung();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=101 AND AUSWAHL=1 "
                                  "AND AUSWAHL_ANPASSUNG=1")),
              3);
    EXPECT_EQ(wert("ANZAHL_DATENSAETZE").toInt(), 3);
    // All three hits share this standard land value date, so it is unique and goes to the group.
    EXPECT_EQ(wert("BODENPREISINDEX_DATUM").toDateTime().date(), QDate(2020, 1, 1));

    // a group with hits asks first; No keeps them
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    // Opening places the cursor on the main group 100; this step reaches group 101, on which the
    // copy works.
    g().Gruppierung().next();
    dialogs.answers = {ModalResult::No};
    EXPECT_EQ(kopieren(true, suche(4)), Bodenpreisindex_Ableitung::Kopie::Abgebrochen);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Suchergebnis aktualisieren? Alle Änderungen im Feld Darstellung gehen dabei verloren."));
    // the action with details asks nothing; a second date makes it ambiguous
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BRW_STICHTAG='01.01.2019' WHERE ID_VERTRAGSDATEN=%1").arg(v[3]));
    dialogs.messages.clear();
    // Contract v[3] now has a date in 2019 while the others keep 2020, so no single date can be
    // stored. The hits are copied all the same, and the notice is the only message, which also
    // proves that no question was asked.
    EXPECT_EQ(kopieren(false, suche(4)), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Ihr Suchergebnis enthält keinen eindeutigen Stichtag.")}));
    // A statement that is no SELECT cannot be taken apart into its clauses, so the copy ends as an
    // error instead of running it.
    EXPECT_EQ(kopieren(false, QStringLiteral("UPDATE VERTRAGSDATEN SET ART=1")),
              Bodenpreisindex_Ableitung::Kopie::Fehler);
    EXPECT_TRUE(
        dialogs.texts().last().startsWith(QStringLiteral("Die SQL-Anweisung konnte nicht zerlegt werden.\r\n")));
    g().Close_Gruppierung();
    // The failed copy does not bring back the earlier hits: the four from the previous copy are
    // gone and the date is empty.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=101")), 0);
    EXPECT_TRUE(wert("BODENPREISINDEX_DATUM").isNull());
}

// Each case sets the function first and then runs the estimation, which works with the fix points
// set last. The second case overwrites the results of the first in the same group.
TEST_F(AbleitungTest, EstimationWithOneAndTwoFixPointsStoresResultsProtocolAndIndexDate)
{
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    const double tag1 = Indexschaetzung::Tageszahl(QDate(2020, 1, 1)),
                 tag2 = Indexschaetzung::Tageszahl(QDate(2021, 1, 1));
    // With one fix point the slope is still estimated and gets a standard deviation. Two fix
    // points determine the line alone: a = 0.2 / 0.0366 = 5.46, because 366 days lie between them
    // and x is the day number divided by 10000. Nothing is left to estimate, so sigma stays null.
    struct Fall {
        Fixpunkt f1, f2;
        bool sigma;
    } faelle[] = {{{tag1, 1.0}, {}, true}, {{tag1, 1.0}, {tag2, 1.2}, false}};
    for (const Fall &c : faelle) {
        abl->Funktion_Setzen(1, c.f1, c.f2);
        const Indexergebnis r = abl->Ausgleichung();
        ASSERT_EQ(r.Ausgang, Indexergebnis::Ausgangsart::Ergebnis) << r.Meldung.toStdString();
        data::Query &q = g().Gruppierung();
        const double a = q.fieldByName(QStringLiteral("MARKTANPASSUNG_A")).asFloat();
        const double b = q.fieldByName(QStringLiteral("MARKTANPASSUNG_B")).asFloat();
        // In both cases the line must pass through the first fix point, whatever slope results.
        EXPECT_NEAR(a * tag1 / 1e4 + b, 1.0, 1e-9);
        EXPECT_EQ(!q.fieldByName(QStringLiteral("MARKTANPASSUNG_SIGMA_A")).isNull(), c.sigma);
        EXPECT_FALSE(q.fieldByName(QStringLiteral("KORRELATIONSKOEFF")).isNull());
        EXPECT_EQ(q.fieldByName(QStringLiteral("ANZAHL_DATENSAETZE")).asInteger(), 4);
        // the period of the contract-date criterion: 01.01. to 31.12.2020
        EXPECT_EQ(q.fieldByName(QStringLiteral("INDEXSTICHTAG")).asDate(), QDate(2020, 7, 1));
        // The value is taken at the exact middle of the period: (43831 + 44196) / 2 = 44013.5,
        // hence 4.40135. The stored date is the whole day 44013, so computing from that date would
        // miss by half a day.
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("INDEXSTICHTAG_WERT")).asFloat(),
                         double(Runden(3, a * 4.40135 + b)));
    }
    g().Close_Gruppierung();
    const QString protokoll = scalar(QStringLiteral("SELECT M.TEXT FROM MEMOFELDER M JOIN SUCHPROFILE S ON "
                                                    "S.BERECHNUNGSPROTOKOLL=M.ID WHERE S.ID=101"))
                                  .toString();
    // The protocol comes from the second case, the last to run; this heading belongs to the
    // solution from two fix points.
    EXPECT_TRUE(protokoll.contains(QStringLiteral("****** Gesuchte Paramter aus Fixpunkten ******")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Pearsonscher-Korrelationskoeff. :")));
    EXPECT_DOUBLE_EQ(wert("FIXPUNKT2_WERT2").toDouble(), 1.2);
}

TEST_F(AbleitungTest, AFailedEstimationKeepsTheGroupAndTheMeanNeedsTwoContracts)
{
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    // Empty fix points leave both parameters to the estimation.
    abl->Funktion_Setzen(1, {}, {});
    ASSERT_EQ(abl->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Ergebnis);
    const double a = g().Gruppierung().fieldByName(QStringLiteral("MARKTANPASSUNG_A")).asFloat();
    // a single used contract: no start values, the last result stays
    // (the copied hits are committed when the grouping closes)
    g().Close_Gruppierung();
    // Only v[0] stays marked. One contract gives one x value, and a line needs two different ones.
    exec(QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=0 WHERE ID_VERTRAGSDATEN<>%1").arg(v[0]));
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next();
    dialogs.messages.clear();
    EXPECT_EQ(abl->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Meldung);
    EXPECT_TRUE(dialogs.texts().value(0).endsWith(QStringLiteral("(x1=x2) berechnet werden können.")))
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The failed run must not leave the row in edit mode, or a later post could write half a
    // result.
    EXPECT_FALSE(g().Gruppierung().isEditing());
    EXPECT_DOUBLE_EQ(g().Gruppierung().fieldByName(QStringLiteral("MARKTANPASSUNG_A")).asFloat(), a);

    // Unlike the failed estimation, the mean of a single contract does clear the old parameter.
    // The index date is still set, since it follows from the search period and not from the hits,
    // while its value becomes 0.
    abl->Mittelwert();
    // This reference is used again after the grouping was closed and reopened below, so the test
    // relies on Gruppierung() returning the same query object throughout.
    data::Query &q = g().Gruppierung();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("MARKTANPASSUNG_A")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("INDEXSTICHTAG")).asDate(), QDate(2020, 7, 1));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("INDEXSTICHTAG_WERT")).asFloat(), 0);
    g().Close_Gruppierung();
    exec(QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=1"));
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next();
    abl->Mittelwert();
    // Kind 5 marks the group as a mean; with all four contracts used again it has a standard
    // deviation.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ART_FUNKTION")).asInteger(), 5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ANZAHL_DATENSAETZE")).asInteger(), 4);
    EXPECT_FALSE(q.fieldByName(QStringLiteral("MARKTANPASSUNG_SIGMA_A")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("INDEXSTICHTAG")).asDate(), QDate(2020, 7, 1));
}

// Before "Anpassung an BRW" the contracts have no land price change: the
// estimation and the mean say so and store nothing (no a = 0 and flat curve).
TEST_F(AbleitungTest, WithoutLandPriceChangesNothingIsEstimated)
{
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    g().Close_Gruppierung();
    // One missing value among four used contracts is enough to stop both calculations, and the
    // message gives that number.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BODENPREIS_AENDERUNG=NULL WHERE ID_VERTRAGSDATEN=%1").arg(v[0]));
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next();
    abl->Funktion_Setzen(1, {}, {});
    dialogs.messages.clear();
    EXPECT_EQ(abl->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Meldung);
    abl->Mittelwert();
    const QString meldung = QStringLiteral("1 der verwendeten Verträge haben noch keine Bodenpreisänderung "
                                           "(BP-Änderung).\r\nBitte führen Sie zuerst \"Anpassung an BRW\" aus; "
                                           "danach kann der Bodenpreisindex abgeleitet werden.");
    // One message from the estimation and one from the mean, with the same text and nothing
    // besides.
    EXPECT_EQ(dialogs.texts(), QStringList({meldung, meldung}));
    data::Query &q = g().Gruppierung();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("MARKTANPASSUNG_A")).isNull());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("MARKTANPASSUNG_B")).isNull());
    // a contract without it that is not used does not hold the others up
    g().Close_Gruppierung();
    // The check counts only contracts marked as used, so unmarking v[0] leaves three that all have
    // a value.
    exec(QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=0 WHERE ID_VERTRAGSDATEN=%1").arg(v[0]));
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    g().Gruppierung().next();
    EXPECT_EQ(abl->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Ergebnis);
    EXPECT_FALSE(g().Gruppierung().fieldByName(QStringLiteral("MARKTANPASSUNG_A")).isNull());
}

TEST_F(AbleitungTest, DeletingAGroupOrTheWholeDerivationTakesItsRowsAlong)
{
    // Counted before the copy, so that the later counts show only the protocols of this test: one
    // for group 101 and one for the new group.
    const int memos = zahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER"));
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    g().Gruppierung().append();
    g().Gruppierung().fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Rand"));
    g().Gruppierung().post();
    abl->Ergebnisse_Zuruecksetzen(); // gives the new group its protocol
    g().Refresh_Gruppierung();
    // After the refresh the cursor must still be on the new group, because the deletion below acts
    // on the current row.
    EXPECT_EQ(abl->Gruppen_ID(), g().Gruppierung().fieldByName(QStringLiteral("ID")).asInteger());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")), memos + 2);
    dialogs.answers = {ModalResult::No};
    EXPECT_EQ(abl->Gruppe_Loeschen(), Bodenpreisindex_Ableitung::Loeschung::Nichts);
    EXPECT_EQ(dialogs.messages.last().caption, QStringLiteral("Bestätigung"));
    // No is the default button, so confirming by reflex deletes nothing.
    EXPECT_EQ(dialogs.messages.last().defaultButton, DialogButton::No);
    dialogs.answers = {ModalResult::Yes};
    EXPECT_EQ(abl->Gruppe_Loeschen(), Bodenpreisindex_Ableitung::Loeschung::Untergruppe);
    g().Close_Gruppierung();
    // Group 101 remains below the main group, and only the protocol of the deleted group has gone.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=100")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")), memos + 1);

    // Reopening puts the cursor on the main group, which turns the same call into the deletion of
    // the whole derivation.
    ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
    bool vorher = false;
    dialogs.answers = {ModalResult::Yes};
    // The callback is expected to run when the whole derivation goes; a caller can use it to let
    // go of what it holds on it.
    EXPECT_EQ(abl->Gruppe_Loeschen([&] { vorher = true; }), Bodenpreisindex_Ableitung::Loeschung::Ableitung);
    EXPECT_TRUE(vorher);
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Sie haben zur Zeit die Obergruppe ausgewählt.")));
    // The test database holds just this one derivation, so the three tables must be empty
    // afterwards.
    for (const char *tabelle : {"SUCHPROFILE", "SUCHERGEBNIS", "SUCHFELDER"})
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabelle))), 0) << tabelle;
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")), memos);
}
