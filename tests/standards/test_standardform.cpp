// The NHK 2010 equipment-standard form without its window: filling from the
// lookup tables and the stored cells, closing with OK for a building and for
// a condominium, a read-only contract, and the individual weights.

#include "tests/standards/standardformtest.h"

using namespace qz;
using namespace qz::standards;
using qz::test::kEfh;
using qz::test::StandardformTest;

// Row 2 shows the 12.5 stored in STD_PROZ_2, while rows 1 and 3 count with 23 and 11. What the
// first form stores on closing is checked twice: by counting the table rows in SQL and by filling
// a second form from them.
TEST_F(StandardformTest, BuildingFormFillsStoresAndComesBackTheSame)
{
    TDM_NHK2010 &nhk = vertragMitGebaeude();
    setze(nhk.IBQuery_NHK_2010(), {{"STD_PROZ_2", 12.5}});
    // The target is created outside the inner block because the second form below is built on it
    // again. The first form is destroyed at the end of the block, so nothing read back later can
    // come from its grid.
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), &nhk);
    {
        TNHK2010_Standardform form(dm->Dienste(), *ziel);
        const QStringList abweichend = form.Felder_Fuellen();
        EXPECT_EQ(form.Caption, QStringLiteral("Standard für \"Wohnhäuser / Einfamilienhaus\""));
        EXPECT_EQ(form.Ueberschriften[2], QStringLiteral("3,0"));
        // The returned list names the rows whose stored weight differs from the table's. Here that
        // is row 2, "Dach", with 12.5 in place of 15.
        EXPECT_EQ(abweichend, QStringList {QStringLiteral("- Dach")});
        EXPECT_EQ(form.Raster.Zeilen[1].Gewicht, QStringLiteral("12,5"));
        EXPECT_EQ(form.Raster.Zeilen[0].SWRL, QStringLiteral("23,0%"));
        EXPECT_FALSE(form.Raster.Zeilen[3].Vorhanden);
        // With five levels to a row and counting from 0, index 7 is row 2, level 3: 1 * 5 + 2 = 7.
        // The key holds the row and the level with four digits each.
        EXPECT_EQ(form.Raster.Zellen_Schluessel.value(7), QStringLiteral("00020003"));
        EXPECT_EQ(form.Logo_Waegung(), 1);
        ankreuzen(form.Raster, 1, 3);
        ankreuzen(form.Raster, 2, 3);
        form.Raster.Anteil_Uebernehmen(3, 3, QStringLiteral("0,5"));
        form.Raster.Anteil_Betreten(3, 4); // the remainder 0,5
        // Level 3 gets rows 1 and 2 whole and half of row 3: 23 + 12.5 + 0.5 * 11 = 41.0.
        EXPECT_EQ(form.Raster.Stufentext(3), QStringLiteral("41,0%"));
        ASSERT_TRUE(form.Schliessen_mit_OK());
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    // Three building parts give four table rows, because row 3 is split between levels 3 and 4 and
    // a table row stands for a ticked cell.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDEART = 11")), 4);
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STD_PROZ_2").asFloat(), 12.5);
    // Row 4 does not exist for this kind of building (Vorhanden is false above), so its weight has
    // to be null and not 0.
    EXPECT_TRUE(F(nhk.IBQuery_NHK_2010(), "STD_PROZ_4").isNull());
    EXPECT_NEAR(nhk.Summe_Standardanteile(), (23 + 12.5 + 11) / 100.0, 1e-12);

    TNHK2010_Standardform wieder(dm->Dienste(), *ziel);
    wieder.Felder_Fuellen();
    EXPECT_TRUE(wieder.Raster.Zelle(3, 4).Haken);
    EXPECT_EQ(wieder.Raster.Zelle(3, 4).Anteil, QStringLiteral("0,5"));
    // No share was typed here: ticking a cell in an empty row took the whole remainder, 1,0, and
    // that was stored.
    EXPECT_EQ(wieder.Raster.Zelle(1, 3).Anteil, QStringLiteral("1,0"));
    EXPECT_FALSE(wieder.Raster.Zelle(1, 2).Haken);
    // The other half of row 3's weight: 0.5 * 11 = 5.5.
    EXPECT_EQ(wieder.Raster.Stufentext(4), QStringLiteral("5,5%"));
}

// Without descriptions in the lists every level of a building part is
// still a cell to tick, stored and read back by row and level.
TEST_F(StandardformTest, LevelsWithoutDescriptionsCanBeTicked)
{
    // The descriptions have to be gone before Felder_Fuellen runs, since the form takes its cell
    // texts from the lists at that moment.
    exec(QStringLiteral("DELETE FROM N_NHK2010_STD_TEXTE"));
    TDM_NHK2010 &nhk = vertragMitGebaeude();
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), &nhk);
    {
        TNHK2010_Standardform form(dm->Dienste(), *ziel);
        form.Felder_Fuellen();
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= kStufen; ++k) {
                // The cell must be visible although its text is empty, so visibility may not be
                // derived from the description.
                EXPECT_TRUE(form.Raster.Zelle(r, k).Sichtbar) << r << "/" << k;
                EXPECT_TRUE(form.Raster.Zelle(r, k).Text.isEmpty());
            }
        ankreuzen(form.Raster, 1, 3);
        ankreuzen(form.Raster, 2, 4);
        ankreuzen(form.Raster, 3, 4);
        EXPECT_EQ(form.Raster.Stufentext(3), QStringLiteral("23,0%"));
        // Rows 2 and 3 are both on level 4: 15 + 11 = 26. Row 1 alone makes up the 23 of level 3.
        EXPECT_EQ(form.Raster.Stufentext(4), QStringLiteral("26,0%"));
        ASSERT_TRUE(form.Schliessen_mit_OK());
    }
    TNHK2010_Standardform wieder(dm->Dienste(), *ziel);
    wieder.Felder_Fuellen();
    EXPECT_TRUE(wieder.Raster.Zelle(1, 3).Haken);
    EXPECT_TRUE(wieder.Raster.Zelle(2, 4).Haken);
    // The neighbour of the ticked cell stays empty, which would fail if stored cells were matched
    // by anything that shifts the level.
    EXPECT_FALSE(wieder.Raster.Zelle(2, 3).Haken);
    EXPECT_EQ(wieder.Raster.Stufentext(4), QStringLiteral("26,0%"));
}

// Row 2 holds 1,0 on level 2 and then 0,6 on level 3, so it sums to 1.6. Closing must name that
// row, return false and write no cell at all, not even those of the valid rows 1 and 3.
TEST_F(StandardformTest, OkIsRefusedWhileARowSumsAboveOne)
{
    vertragMitGebaeude();
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), DM_NHK2010());
    TNHK2010_Standardform form(dm->Dienste(), *ziel);
    form.Felder_Fuellen();
    // All three rows get a tick so that the question about unrated rows cannot come up and the row
    // sum is the one reason left for refusing.
    for (int r = 1; r <= 3; ++r)
        ankreuzen(form.Raster, r, 2);
    form.Raster.Anteil_Uebernehmen(2, 3, QStringLiteral("0,6"));
    // Taking over the share 0,6 already reports the row once. The list is emptied so that the
    // single message counted below comes from closing.
    dialogs.messages.clear();
    EXPECT_FALSE(form.Schliessen_mit_OK());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Gesamtsumme des Gebäudeteils \"Dach\" ist größer als 1!"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD")), 0);
}

// Closing asks about unrated rows first and about missing weights second. A No to either keeps the
// form open, and the cells are written after both have been answered with Yes.
TEST_F(StandardformTest, QuestionsAtClosingKeepTheFormOpen)
{
    vertragMitGebaeude();
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), DM_NHK2010());
    TNHK2010_Standardform form(dm->Dienste(), *ziel);
    form.Felder_Fuellen();
    // One tick in row 1 leaves rows 2 and 3 unrated, which raises the first question.
    ankreuzen(form.Raster, 1, 1);
    dialogs.answers = {ModalResult::No};
    EXPECT_FALSE(form.Schliessen_mit_OK());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Der Standard mind. eines Gebäudeteils")));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD")), 0);
    // yes to the unrated rows, then a missing weight: no
    form.Raster.Waegungsanteil_Uebernehmen(3, QString());
    // The answers are in the order of the questions: Yes to the unrated rows, then No to the
    // weight that was just emptied in row 3.
    dialogs.answers = {ModalResult::Yes, ModalResult::No};
    EXPECT_FALSE(form.Schliessen_mit_OK());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Der Wägungsanteil mind. eines")));
    dialogs.answers = {ModalResult::Yes, ModalResult::Yes};
    EXPECT_TRUE(form.Schliessen_mit_OK());
    // Just the cell (1, 1) was ticked, so one table row is stored in spite of the two earlier
    // attempts.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD")), 1);
}

// The same target is saved twice through two forms. The second save has to replace the cells of
// the first: with plain inserts the count would be 6 and not 3.
TEST_F(StandardformTest, CondominiumSavedTwiceKeepsOneRowPerTickedCellOfKind4)
{
    vertragMitGebaeude();
    data::DataSet &t = te();
    const auto ziel = WTE_Ziel(dm->Dienste(), DM_NHK2010(), teileigentum.get());
    for (int lauf = 0; lauf < 2; ++lauf) {
        TNHK2010_Standardform form(dm->Dienste(), *ziel);
        form.Felder_Fuellen();
        EXPECT_EQ(form.Caption, QStringLiteral("Standard für \"Wohnhäuser / Wohnungseigentum\""));
        if (lauf == 0) {
            ankreuzen(form.Raster, 1, 3);
            ankreuzen(form.Raster, 2, 3);
            ankreuzen(form.Raster, 3, 4);
        } else {
            // The second run ticks nothing itself; it relies on the cells read back from the
            // first, and saves them again.
            EXPECT_TRUE(form.Raster.Zelle(3, 4).Haken);
            EXPECT_EQ(form.Raster.Zelle(3, 4).Anteil, QStringLiteral("1,0"));
        }
        ASSERT_TRUE(form.Schliessen_mit_OK()) << lauf;
    }
    const int vertrag = dm->Offene_Vertrags_ID();
    const QString zeilen =
        QStringLiteral("SELECT COUNT(*) FROM TEILEIGENTUM_AUSST_STD_2010 WHERE ID_VERTRAGSDATEN = %1").arg(vertrag);
    EXPECT_EQ(anzahl(zeilen), 3);
    EXPECT_EQ(anzahl(zeilen + QStringLiteral(" AND ID_GEBAEUDEART = 4")), 3);
    // Rows 1 and 2 are on level 3, so its weight is 23 + 15 = 38; row 3 gives level 4 its 11.
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_3").asFloat(), 38.0);
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_4").asFloat(), 11.0);
    // A level without ticks is stored as 0, whereas the weight of the row that does not exist
    // stays null below.
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_1").asFloat(), 0.0);
    EXPECT_DOUBLE_EQ(F(t, "STD_PROZ_1_2010").asFloat(), 23.0);
    EXPECT_TRUE(F(t, "STD_PROZ_4_2010").isNull());
    // w = (825 × 38 + 985 × 11) / 49 = 860,92 lies between levels 3 and 4
    EXPECT_DOUBLE_EQ(F(t, "AUSSTATTUNGSFAKTOR").asFloat(), 3.2);
}

// A contract is filled and committed while it can be changed, then opened again read-only. The
// form must still show the stored ticks, but toggling, closing and both calculations may change
// nothing.
TEST_F(StandardformTest, ReadOnlyContractIsLeftUntouched)
{
    TDM_NHK2010 &nhk = vertragMitGebaeude();
    // The id is noted here because it is needed to open the building's data again after the
    // contract has been closed.
    const int gebaeudeId = nhk.ID_Gebaeude;
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), &nhk);
    {
        TNHK2010_Standardform form(dm->Dienste(), *ziel);
        form.Felder_Fuellen();
        for (int r = 1; r <= 3; ++r)
            ankreuzen(form.Raster, r, 3);
        ASSERT_TRUE(form.Schliessen_mit_OK());
    }
    // A value that the later calculation with 4,0 would visibly replace if it wrote in spite of
    // the read-only contract.
    setze(nhk.IBQuery_NHK_2010(), {{"STANDARD_WERT", 2.5}});
    const int vertrag = dm->Offene_Vertrags_ID();
    // The commit has to come before closing, so that the reopened contract finds the three cells
    // and the 2.5.
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();

    ASSERT_TRUE(dm->Open_Vertragsdaten(vertrag, true));
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    ASSERT_TRUE(nhk.Open_NHK2010(3, gebaeudeId, true));
    nhk.ID_Gebaeudeart = kEfh;
    TNHK2010_Standardform form(dm->Dienste(), *ziel);
    form.Felder_Fuellen();
    EXPECT_FALSE(form.Raster.Aenderbar);
    EXPECT_TRUE(form.Raster.Zelle(2, 3).Haken);
    EXPECT_FALSE(form.Raster.Zelle_Umschalten(2, 3));
    EXPECT_FALSE(form.Individuell_Speichern_Erlaubt());
    // Closing with OK succeeds on a read-only contract, so the user can leave the form; the counts
    // below show that the cells stay as they were.
    EXPECT_TRUE(form.Schliessen_mit_OK());
    EXPECT_FALSE(nhk.Berechne_NHK2010().Berechnet);
    nhk.Berechne_Standardkennzahl(QStringLiteral("4,0"));
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 2.5);
    EXPECT_FALSE(nhk.IBQuery_NHK_2010().isEditing());
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD")).toInt(), 3);
}

// The right is taken away and granted again while one form is open, so it has to be looked up at
// the time of saving and not when the form is filled. Without it, saving gives one message and
// writes nothing.
TEST_F(StandardformTest, IndividualWeightsNeedTheRightAndAreCommittedWhenSaved)
{
    vertragMitGebaeude();
    const auto ziel = Gebaeude_Ziel(dm->Dienste(), DM_NHK2010());
    TNHK2010_Standardform form(dm->Dienste(), *ziel);
    dm->Recht_Change_Nachschlag = false;
    form.Felder_Fuellen();
    EXPECT_FALSE(form.Individuell_Abrufen_Sichtbar());
    form.Individuelle_Werte_Speichern();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_AUSST_IND")).toInt(), 0);

    dm->Recht_Change_Nachschlag = true;
    EXPECT_FALSE(form.Raster.Individuell_Verfuegbar);
    form.Raster.Waegungsanteil_Uebernehmen(1, QStringLiteral("30"));
    form.Individuelle_Werte_Speichern(); // none yet: no question
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(form.Raster.Individuell_Verfuegbar);
    // committed at once: a cancelled form loses nothing, a later one commits nothing of it
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PROZENT_INDIVIDUELL FROM N_NHK2010_AUSST_IND WHERE "
                                           "ID_N_NHK2010_AUSSTATTUNGEN = 111 AND ID_GEBAEUDEART = 11"))
                         .toDouble(),
                     30.0);
    // the next form takes the individual weights where nothing is stored
    const auto ziel2 = Gebaeude_Ziel(dm->Dienste(), DM_NHK2010());
    TNHK2010_Standardform naechste(dm->Dienste(), *ziel2);
    // A weight stored with the building would take precedence, so it is emptied before filling;
    // only then can row 1 show the individual 30,0.
    setze(DM_NHK2010()->IBQuery_NHK_2010(), {{"STD_PROZ_1", QVariant()}});
    naechste.Felder_Fuellen();
    EXPECT_TRUE(naechste.Raster.Individuell_Verfuegbar);
    EXPECT_EQ(naechste.Raster.Zeilen[0].Gewicht, QStringLiteral("30,0"));
    // This time individual weights exist, so saving has to ask before overwriting them. The first
    // save above found none and asked nothing.
    dialogs.answers = {ModalResult::No};
    naechste.Individuelle_Werte_Speichern();
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Sollen die aktuellen individuellen Vorgaben überschrieben werden?"));
}
