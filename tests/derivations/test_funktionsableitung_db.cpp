// The Sachwertfaktor and capitalisation-rate function derivations on their
// groupings: the estimation stores its parameters, the land value level,
// the correlation and the protocol; a failed estimation keeps what the
// group held; step 2 reads the active groups; the formula of a
// capitalisation-rate derivation is kept on its main row.

#include "core/etabellegeschlossen.h"
#include "tests/derivations/funktionsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::derivations;

using qz::test::FunktionsableitungTest;

// The estimation runs first and the grouping is closed before the stored columns of row 401 are
// checked, so the checks do not lean on a dataset that is still open. Step 2 then works on a
// freshly opened grouping.
TEST_F(FunktionsableitungTest, Step1StoresParametersLevelCorrelationAndProtocol)
{
    // The result carries its own message, which the assertion prints on failure, since every later
    // check depends on a successful run.
    const Zweiparameterergebnis r = sw->Schaetzung();
    ASSERT_EQ(r.Ausgang, Zweiparameterergebnis::Ausgangsart::Ergebnis) << r.Meldung.toStdString();
    // A wait message that was opened has to be closed again by the end of the run. The text below
    // is looked up in the list of those shown, not among open ones.
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Parameterschätzung wird durchgeführt."));
    profile->Marktanpassungsgruppierung_Schliessen();
    EXPECT_NEAR(wert("MARKTANPASSUNG_A", 401).toDouble(), 0.8, 1e-9);
    EXPECT_NEAR(wert("MARKTANPASSUNG_B", 401).toDouble(), -0.1, 1e-9);
    EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 401).toInt(), 4);
    // the average standard land value 135.25 rounded
    EXPECT_EQ(wert("BRW_NIVEAU", 401).toDouble(), 135.0);
    // The coefficient is +1 although the curve falls (b is -0.1), so its sign does not tell the
    // direction of the curve.
    EXPECT_NEAR(wert("KORRELATIONSKOEFF", 401).toDouble(), 1.0, 1e-9);
    // This column stays null even after a successful estimation, while the standard deviation of a
    // is filled.
    EXPECT_TRUE(wert("MARKTANPASSUNG_PROBE_OK", 401).isNull());
    EXPECT_FALSE(wert("MARKTANPASSUNG_SIGMA_A", 401).isNull());
    const QString p = protokoll(401);
    // The protocol counts the preliminary cost value in million euros with a decimal comma: the
    // smallest value 150000 appears as 0,15. Its line breaks are CR LF, which the comparison
    // includes.
    EXPECT_TRUE(p.startsWith(QStringLiteral("****** Bestimmung der Näherungswerte ******\r\nX-Min:0,15")));
    EXPECT_TRUE(p.contains(QStringLiteral("Pearsonscher-Korrelationskoeff. :1,00000000")));

    // step 2 reads the active group with its level and parameters
    swOeffnen();
    // The result is empty when step 2 refuses, so it is asserted before the groups are looked at.
    const std::optional<Schritt2_Gruppen> s = sw->Schritt2_Lesen();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->Gruppen.size(), 1);
    EXPECT_EQ(s->MinSW, 150000);
    EXPECT_EQ(s->MaxSW, 2300000);
    // Step 2 works with the unrounded average 135.25, although the column BRW_NIVEAU holds 135.
    // Taking the level from the rounded column would shift it by 0.25.
    EXPECT_EQ(s->Gruppen[0].Niveau, 135.25);
    // Reading the groups has to leave the dataset on group 401, because the estimation and the
    // result list work on the current group.
    EXPECT_EQ(profile->Marktanpassung.Gruppen().fieldByName(QStringLiteral("ID")).asInteger(), 401);
}

// A first successful run fills group 401. Each case then spoils the data, estimates again, checks
// that the old values are still stored and repairs the data for the next case. The last part
// covers the two refusals of step 2.
TEST_F(FunktionsableitungTest, AFailedEstimationKeepsTheGroupsResults)
{
    ASSERT_EQ(sw->Schaetzung().Ausgang, Zweiparameterergebnis::Ausgangsart::Ergebnis);
    profile->Marktanpassungsgruppierung_Schliessen();
    // Each case holds the statements that spoil the data and the one message expected from them.
    // Both leave two of the four rows ticked, yet their messages differ, so the cost value in the
    // first case is refused before the number of rows is.
    struct Fall {
        QStringList sql;
        QString meldung;
        MessageType art;
    } faelle[] = {
        // the smallest ticked preliminary cost value of exactly one million euros
        {{QStringLiteral("UPDATE SACHWERT SET ZWSUMME1=1000000 WHERE ID_VERTRAGSDATEN=%1").arg(v[0]),
          QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=0 WHERE ID IN (601, 602)")},
         QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden."),
         MessageType::Information},
        // two ticked rows
        {{QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=0 WHERE ID IN (600, 601)")},
         QStringLiteral("Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM kann nicht gerechnet werden."),
         MessageType::Error},
    };
    for (const Fall &f : faelle) {
        exec(f.sql);
        swOeffnen();
        // Clearing the list here makes the count of one below cover this estimation alone.
        dialogs.messages.clear();
        // The check is for "not a result" because the cases need not end with the same outcome;
        // the message type tells them apart.
        EXPECT_NE(sw->Schaetzung().Ausgang, Zweiparameterergebnis::Ausgangsart::Ergebnis);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.texts().last(), f.meldung);
        EXPECT_EQ(dialogs.messages.last().type, f.art);
        // A refused estimation must not leave the group row in edit mode, or half-entered values
        // could still be posted later.
        EXPECT_FALSE(profile->Marktanpassung.Gruppen().isEditing());
        profile->Marktanpassungsgruppierung_Schliessen();
        EXPECT_NEAR(wert("MARKTANPASSUNG_A", 401).toDouble(), 0.8, 1e-9);
        EXPECT_NEAR(wert("KORRELATIONSKOEFF", 401).toDouble(), 1.0, 1e-9);
        EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 401).toInt(), 4);
        // The repair undoes both cases at once, whichever has just run: the cost value goes back
        // to 150000 and every row of group 401 is ticked. Without it the second case would start
        // from the data of the first.
        exec({QStringLiteral("UPDATE SACHWERT SET ZWSUMME1=150000 WHERE ID_VERTRAGSDATEN=%1").arg(v[0]),
              QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=1 WHERE ID_SUCHPROFILE=401")});
    }
    // step 2 without parameters on an active group
    exec(QStringLiteral("UPDATE SUCHPROFILE SET MARKTANPASSUNG_B=NULL WHERE ID=401"));
    swOeffnen();
    EXPECT_FALSE(sw->Schritt2_Lesen());
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Sie müssen für alle aktiven Gruppen zuerst eine Parameterschätzung durchführen."));
    profile->Marktanpassungsgruppierung_Schliessen();
    // Parameter b is still null on 401 here. The other message therefore shows that a group taken
    // out of the diagram is not checked for parameters; with no active group left, that is what
    // gets reported.
    exec(QStringLiteral("UPDATE SUCHPROFILE SET DIAGRAMM_DARSTELLUNG=0 WHERE ID IN (400, 401)"));
    swOeffnen();
    EXPECT_FALSE(sw->Schritt2_Lesen());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Es wurde keine Gruppe aktiviert."));
}

// Copying replaces the four sales of the group by the two of the query, after the user has agreed.
// The new rows are ticked in AUSWAHL, but AUSWAHL_ANPASSUNG stays null.
TEST_F(FunktionsableitungTest, CopiedSalesAreTickedButNotChosenForTheConversion)
{
    const QString sql = QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID IN "
                                       "(%1, %2)")
                            .arg(v[0])
                            .arg(v[1]);
    const QString frage = QStringLiteral("Durch diese Auswahl wird Ihr bisheriges Suchergebnis und eventuelle "
                                         "Berechnunsergebnisse verworfen. Wollen Sie fortfahren?");
    // One prepared answer for the one question that the copy asks. The test supplies Yes because
    // the earlier results are discarded.
    dialogs.answers = {ModalResult::Yes};
    // The query is handed over as a function that returns the SQL text, and the lambda holds its
    // own copy of that text.
    EXPECT_TRUE(sw->Suchergebnis_Kopieren(frage, false, [sql] { return sql; }));
    EXPECT_EQ(dialogs.texts().last(), frage);
    EXPECT_EQ(profile->Marktanpassung.Ergebnisliste()->recordCount(), 2);
    profile->Marktanpassungsgruppierung_Schliessen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=401 AND AUSWAHL=1 AND "
                                  "AUSWAHL_ANPASSUNG IS NULL")),
              2);
    // The grouping was closed above, so there is no group to copy into and the call ends in an
    // exception instead of a return value.
    EXPECT_THROW(sw->Suchergebnis_Kopieren(frage, false, [sql] { return sql; }), ETabelleGeschlossen);
}

// The last constructor argument selects the variable: 1 takes the remaining useful life, 0 the
// gross income. The same contracts succeed with the first and are refused with the second.
TEST_F(FunktionsableitungTest, CapitalisationRateOverTheRemainingUsefulLife)
{
    lzOeffnen();
    Zinssatzfunktion_Ableitung rnd(dm->IBDatabase_Quendra, *profile, 1);
    // The rows include contracts that are not active: four are listed here, while the stored count
    // further down is 3.
    const QList<Beobachtung> z = rnd.Zeilen();
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[1].x, 35.0);
    EXPECT_EQ(z[1].y, 5.0);
    EXPECT_FALSE(z[3].Aktiv);
    ASSERT_EQ(rnd.Schaetzung().Ausgang, Zweiparameterergebnis::Ausgangsart::Ergebnis);
    profile->Liegenschaftszinsgruppierung_Schliessen();
    EXPECT_FALSE(wert("MARKTANPASSUNG_A", 301).isNull());
    EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 301).toInt(), 3);
    // The remaining useful life goes into the protocol as it is, 50 as 50,00, unlike the cost
    // values, which are scaled to millions.
    EXPECT_TRUE(protokoll(301).contains(QStringLiteral("X-Max:50,00")));
    // the gross income is the same on every contract: the formula's message
    lzOeffnen();
    Zinssatzfunktion_Ableitung roe(dm->IBDatabase_Quendra, *profile, 0);
    // With the same x on every contract no slope can be determined, so the outcome is a message
    // and not a result.
    EXPECT_EQ(roe.Schaetzung().Ausgang, Zweiparameterergebnis::Ausgangsart::Meldung);
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("der Rohertrag identisch ist")));
    profile->Liegenschaftszinsgruppierung_Schliessen();
    // The refused run leaves the count of the earlier run over the remaining useful life in place.
    EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 301).toInt(), 3);

    // the formula on the main row: empty reads as 0, a missing row as none
    EXPECT_EQ(Zinssatzfunktion_Ableitung::Formel_Lesen(dm->IBDatabase_Quendra, 300), 0);
    Zinssatzfunktion_Ableitung::Formel_Schreiben(dm->IBDatabase_Quendra, 300, 1);
    EXPECT_EQ(Zinssatzfunktion_Ableitung::Formel_Lesen(dm->IBDatabase_Quendra, 300), 1);
    // An optional that holds 0 still counts as true, so this checks for a missing value and not
    // for formula 0.
    EXPECT_FALSE(Zinssatzfunktion_Ableitung::Formel_Lesen(dm->IBDatabase_Quendra, 999));
}
