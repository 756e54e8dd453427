// The NHK 2000 equipment-standard forms without their windows: a building's
// grid filled, stored and restored, the rating question, the office's
// individual shares, and the condominium form with its two models.

#include "standards/nhk2000_standardform.h"
#include "tests/standards/nhk2000_standardtest.h"

using namespace qz;
using namespace qz::standards;
using namespace qz::test;

// Columns run opposite to the level IDs: column 1 is einfach (ID 5) and column 5 is luxus (ID 1),
// so column c shows level 6 - c. Slots and columns count from 1 in the grid's calls, while
// Ueberschriften counts from 0.
TEST_F(NHK2000StandardTest, BuildingGridIsFilledStoredAndRestored)
{
    TDM_NHK2000 &nhk = vertragMitGebaeude();
    // Written before the form is filled: a weight stored in the record takes precedence over the
    // catalogue share, here 12.5 over 13 for part 3.
    setze(nhk.IBQuery_NHK_2000(), {{"STD_PROZ_3", 12.5}});
    TNHK2000_Standardform form(dm->Dienste(), nhk, *listen2000);
    form.Felder_Fuellen();
    EXPECT_EQ(form.Caption, QStringLiteral("Ausstattungsstandard (AS) für \"Ein- und Zweifamilienhäuser / "
                                           "Freistehendes EFH\""));
    EXPECT_EQ(form.Ueberschriften[0], QStringLiteral("AS einfach"));
    EXPECT_EQ(form.Ueberschriften[4], QStringLiteral("AS luxus"));
    TNHK2000_Standardraster &r = form.Raster;
    EXPECT_TRUE(r.Slot(6).Vorhanden);
    EXPECT_FALSE(r.Slot(7).Vorhanden);
    EXPECT_TRUE(r.Slot(2).Kombiniert);
    EXPECT_EQ(r.Slot(3).Gewicht_Text, QStringLiteral("12,5"));
    EXPECT_EQ(r.Slot(3).Referenz, QStringLiteral("13,0%")); // the reference stays the default share
    EXPECT_EQ(r.Zelle(1, 1).Text, QStringLiteral("Teil 1 Stufe 5"));
    // Column 3 is gehoben, so slot 1 adds nothing to the mittel weight checked below.
    r.Ankreuzen(1, 3, true);
    r.Ankreuzen(2, 2, true); // weighed with slot 3
    for (int k = 4; k <= 6; ++k)
        r.Ankreuzen(k, 1, true);
    // The tick on slot 2 counts with the weight of its partner, slot 3: 12.5 and not the 12 of its
    // own catalogue row.
    EXPECT_DOUBLE_EQ(r.Gewicht_Mittel(), 12.5);
    EXPECT_DOUBLE_EQ(r.Gewicht_Einfach(), 14 + 15 + 16);
    ASSERT_TRUE(form.Schliessen_mit_OK());
    EXPECT_TRUE(dialogs.messages.isEmpty()); // every building part rated
    // Five rows for six parts: slots 1, 2, 4, 5 and 6 are ticked, and slot 3 is rated through the
    // combination without a row of its own.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2000_AUSST_STD WHERE ID_GEBAEUDEART = 100 AND ANTEIL = "
                                    "1")),
              5);
    // The pair's tick is stored under the combination's own number, and column 2 is saved as level
    // ID 4, mittel.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2000_AUSST_STD WHERE AUSSTD_NR = 2 AND ID_STANDARD = 4")),
              1);
    data::DataSet &rec = nhk.IBQuery_NHK_2000();
    EXPECT_DOUBLE_EQ(F(rec, "STD_PROZ_1").asFloat(), 11.0);
    EXPECT_TRUE(F(rec, "STD_PROZ_2").isNull()); // the combination has no weight
    EXPECT_DOUBLE_EQ(F(rec, "STD_PROZ_3").asFloat(), 12.5);
    EXPECT_TRUE(F(rec, "STD_PROZ_7").isNull());

    TNHK2000_Standardform wieder(dm->Dienste(), nhk, *listen2000);
    // Has to be set before Felder_Fuellen, which restores stored cells for the saved kind. The
    // third form below leaves it out and shows no tick although the rows exist.
    wieder.ID_Gebaeudeart_AusstStd = kHaus2000;
    wieder.Felder_Fuellen();
    EXPECT_TRUE(wieder.Raster.Zelle(2, 2).Haken);
    EXPECT_TRUE(wieder.Raster.Zelle(6, 1).Haken);
    EXPECT_DOUBLE_EQ(wieder.Raster.Gewicht_Einfach(), 45.0);
    TNHK2000_Standardform ohne(dm->Dienste(), nhk, *listen2000);
    ohne.Felder_Fuellen(); // no saved kind: nothing ticked
    EXPECT_FALSE(ohne.Raster.Zelle(2, 2).Haken);
}

// Kind 200 has fourteen parts, but the grid ends at slot 12. Parts 13 and 14 are still counted by
// Anzahl_Ausstattungen, yet they get no texts and no share in the sum.
TEST_F(NHK2000StandardTest, OnlyTwelveBuildingPartsAreOfferedAndAKindWithoutTableHasNone)
{
    TDM_NHK2000 &nhk = vertragMitGebaeude(kGross2000);
    TNHK2000_Standardform form(dm->Dienste(), nhk, *listen2000);
    EXPECT_EQ(form.Anzahl_Ausstattungen(), 14);
    form.Felder_Fuellen();
    EXPECT_TRUE(form.Raster.Slot(12).Vorhanden);
    // Twelve slots with five levels each give 60 keys.
    EXPECT_EQ(form.Raster.Textschluessel.size(), 60);
    EXPECT_DOUBLE_EQ(form.Raster.Gesamt, 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18 + 19 + 20 + 21 + 22);
    // The count follows the kind set in the data module at the time of the call, so the form need
    // not be filled again.
    nhk.Gebaeudeart_ID = kOhneTabelle2000;
    EXPECT_EQ(form.Anzahl_Ausstattungen(), 0);
}

TEST_F(NHK2000StandardTest, AnUnratedBuildingPartIsAskedAboutAndNoWritesNothing)
{
    TDM_NHK2000 &nhk = vertragMitGebaeude();
    TNHK2000_Standardform form(dm->Dienste(), nhk, *listen2000);
    form.Felder_Fuellen();
    form.Raster.Ankreuzen(1, 1, true);
    // One queued answer for the first question; the recorder answers Yes to the one after it.
    dialogs.answers = {ModalResult::No};
    EXPECT_FALSE(form.Schliessen_mit_OK());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Der Ausstattungsstandard mind. eines Gebäudeteils wurde "
                                                           "nicht bewertet, wollen Sie trotzdem fortfahren?")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2000_AUSST_STD")), 0);
    // The refusal comes before any writing, so the weights stay out of the record as well as the
    // cells out of their table.
    EXPECT_TRUE(F(nhk.IBQuery_NHK_2000(), "STD_PROZ_1").isNull());
    EXPECT_TRUE(form.Schliessen_mit_OK()); // Yes
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2000_AUSST_STD")), 1);
}

TEST_F(NHK2000StandardTest, IndividualSharesNeedTheRightAndAreCommittedWhenSaved)
{
    TDM_NHK2000 &nhk = vertragMitGebaeude();
    TNHK2000_Standardform form(dm->Dienste(), nhk, *listen2000);
    // The right is taken away before the form is filled, which hides the fetch button. Saving is
    // refused with one message, and the later count of messages builds on that 1.
    dm->Recht_Change_Nachschlag = false;
    form.Felder_Fuellen();
    EXPECT_FALSE(form.Individuell_Abrufen_Sichtbar());
    form.Individuelle_Werte_Speichern();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_NHK2000_AUSST_IND")).toInt(), 0);

    // The same form can save now without being filled again, so the right is looked up when
    // saving.
    dm->Recht_Change_Nachschlag = true;
    EXPECT_FALSE(form.Individuell_Verfuegbar);
    // The typed 30 differs from the default 11, so the row read below shows that the weights on
    // screen are saved and not the catalogue shares. Its key 10001 is kind 100 times 100 plus part
    // 1.
    form.Raster.Gewicht_Uebernehmen(1, QStringLiteral("30"));
    form.Individuelle_Werte_Speichern(); // none yet: no question
    EXPECT_EQ(dialogs.messages.size(), 1);
    // committed at once, one row per building part with a weight
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_NHK2000_AUSST_IND")).toInt(), 5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PROZENT_INDIVIDUELL FROM N_NHK2000_AUSST_IND WHERE "
                                           "ID_N_NHK2000_AUSSTATTUNGEN = 10001"))
                         .toDouble(),
                     30.0);

    TNHK2000_Standardform naechste(dm->Dienste(), nhk, *listen2000);
    // With no weight in the building's record, the individual share fills both the weight and the
    // reference. The catalogue share of 11 stays available in Standardanteile.
    naechste.Felder_Fuellen();
    EXPECT_TRUE(naechste.Individuell_Verfuegbar);
    EXPECT_EQ(naechste.Raster.Slot(1).Gewicht_Text, QStringLiteral("30,0"));
    EXPECT_EQ(naechste.Raster.Slot(1).Referenz, QStringLiteral("30,0%"));
    EXPECT_DOUBLE_EQ(naechste.Raster.Standardanteile[0], 11.0);
    dialogs.answers = {ModalResult::No};
    // The 5 stays on screen only: after No the table still holds 30.
    naechste.Raster.Gewicht_Uebernehmen(1, QStringLiteral("5"));
    naechste.Individuelle_Werte_Speichern();
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Sollen die aktuellen individuellen Vorgaben überschrieben werden?"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PROZENT_INDIVIDUELL FROM N_NHK2000_AUSST_IND WHERE "
                                           "ID_N_NHK2000_AUSSTATTUNGEN = 10001"))
                         .toDouble(),
                     30.0);
}

// A stored model 0 is kept even against a default of 1. The default decides just for a record
// without a value, and an unknown value such as 2 falls back to 0 and not to the default.
TEST_F(NHK2000StandardTest, CondominiumModelFollowsTheDefaultAndIsCorrected)
{
    struct Fall {
        QVariant gespeichert;
        int vorgabe;
        int modell;
        int art;
        const char *label;
    };
    const Fall faelle[] = {
        {QVariant(), 1, 1, kKopfhaus2000, "Modell: WertR"}, // a new record takes the default
        {2, 1, 0, kMfh2000, "Modell: Tarnholt"}, // an unknown model becomes the maker's
        {0, 1, 0, kMfh2000, "Modell: Tarnholt"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.label);
        // The default has to be in place before Initialisiere_Formular, which picks the model.
        vorgabeModell(f.vorgabe);
        te(f.gespeichert);
        TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
        form.Initialisiere_Formular();
        EXPECT_EQ(form.Basistabelle(), f.modell);
        EXPECT_EQ(form.Label_Modell, QString::fromUtf8(f.label));
        // The kind is kept in the data module and in the form; both must move together with the
        // model.
        EXPECT_EQ(teileigentum->Gebaeudeart_Ausst_Std, f.art);
        EXPECT_EQ(form.ID_Gebaeudeart_AusstStd, f.art);
        EXPECT_TRUE(form.Raster.Slot(2).Vorhanden);
        form.Abbrechen();
    }
}

TEST_F(NHK2000StandardTest, CondominiumOkStoresEverythingAndCancelDropsAModelChange)
{
    data::DataSet &t = te(0);
    setze(t, {{"STD_PROZ_1", 12.5}});
    {
        TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
        form.Initialisiere_Formular();
        EXPECT_EQ(form.Caption, QStringLiteral("Ausstattungsstandard (AS) für \"Mehrfamilien-Wohnhäuser (MFH) / MFH - "
                                               "zweigeschossig\""));
        // The change reaches the data module at once, before OK, which is why cancelling has to
        // bring the record back to model 0.
        form.Modell_Aendern(1);
        EXPECT_EQ(teileigentum->Gebaeudeart_Ausst_Std, kKopfhaus2000);
        form.Abbrechen();
    }
    EXPECT_EQ(F(t, "BASISTABELLE").asInteger(), 0);

    TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
    form.Initialisiere_Formular();
    EXPECT_EQ(form.Raster.Slot(1).Gewicht_Text, QStringLiteral("12,5"));
    // Slot 3 is left unrated on purpose, so that OK has something to ask about.
    form.Raster.Ankreuzen(1, 2, true); // mittel
    form.Raster.Ankreuzen(2, 3, true); // gehoben
    // the question comes first; No writes nothing at all
    dialogs.answers = {ModalResult::No};
    EXPECT_FALSE(form.Schliessen_mit_OK());
    EXPECT_TRUE(F(t, "GEWICHT_MITTEL").isNull());
    // -1 is the fallback passed by vorgabeModell() when reading, so it shows that no default was
    // written.
    EXPECT_EQ(vorgabeModell(), -1);
    EXPECT_TRUE(form.Schliessen_mit_OK());
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_MITTEL").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_GEHOBEN").asFloat(), 12.0);
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_EINFACH").asFloat(), 0.0);
    EXPECT_EQ(F(t, "STANDARD").asString(), QStringLiteral("mittel bis gehoben"));
    // Worked out: 11.5 + 12 = 23.5, divided by 24.5 gives 0.959, stored with two decimals as 0.96.
    EXPECT_DOUBLE_EQ(F(t, "AUSSTATTUNGSFAKTOR").asFloat(), 0.96); // (0.92·12.5 + 1.0·12) / 24.5
    EXPECT_DOUBLE_EQ(F(t, "STD_PROZ_1").asFloat(), 12.5);
    // The weight of a part is stored even when the part is unrated. Kind 300 has three parts, so
    // STD_PROZ_4 stays null.
    EXPECT_DOUBLE_EQ(F(t, "STD_PROZ_3").asFloat(), 13.0);
    EXPECT_TRUE(F(t, "STD_PROZ_4").isNull());
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM TEILEIGENTUM_AUSST_STD WHERE ID_GEBAEUDEART = 300")), 2);
    EXPECT_EQ(vorgabeModell(), 0);

    // reopened: the saved cells show ticked
    TWTE_Standardform wieder(dm->Dienste(), *teileigentum, *listen2000);
    wieder.Initialisiere_Formular();
    EXPECT_TRUE(wieder.Raster.Zelle(2, 3).Haken);
    EXPECT_FALSE(wieder.Raster.Zelle(3, 3).Haken);
}

TEST_F(NHK2000StandardTest, CondominiumWithoutAnyGradedLevelHasNoFactor)
{
    data::DataSet &t = te(0);
    TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
    form.Initialisiere_Formular();
    // Luxus contributes no factor of its own. With nothing else ticked there is no average to
    // form, and the field is left null instead of 0.
    for (int k = 1; k <= 3; ++k)
        form.Raster.Ankreuzen(k, 5, true); // luxus only
    ASSERT_TRUE(form.Schliessen_mit_OK());
    EXPECT_TRUE(F(t, "AUSSTATTUNGSFAKTOR").isNull());
    EXPECT_EQ(F(t, "STANDARD").asString(), QStringLiteral("luxus"));
}

TEST_F(NHK2000StandardTest, ReadOnlyCondominiumShowsItsCellsAndWritesNothing)
{
    te(0);
    {
        TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
        form.Initialisiere_Formular();
        form.Raster.Ankreuzen(1, 1, true);
        form.Raster.Ankreuzen(2, 1, true);
        // Slot 3 is unrated, so this OK already asks its question and gets Yes. It stores two
        // cells and 11 + 12 = 23 for einfach.
        ASSERT_TRUE(form.Schliessen_mit_OK());
    }
    // The ID is read while the contract is open, since it is needed to open the same contract
    // again. Committing first makes sure the two cells are there after the close.
    const int vertrag = dm->Offene_Vertrags_ID();
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    // The second argument opens the contract for reading, which turns the grid's Aenderbar off.
    ASSERT_TRUE(dm->Open_Vertragsdaten(vertrag, true));
    ASSERT_TRUE(teileigentum->Open_Teileigentum());
    data::DataSet &t = *teileigentum->IBQuery_Teileigentum();

    // Drops the question from the first OK, so that the count below covers the read-only form
    // alone.
    dialogs.messages.clear();
    TWTE_Standardform form(dm->Dienste(), *teileigentum, *listen2000);
    form.Initialisiere_Formular();
    EXPECT_FALSE(form.Raster.Aenderbar);
    EXPECT_TRUE(form.Raster.Zelle(1, 1).Haken);
    form.Raster.Ankreuzen(3, 1, true);
    EXPECT_FALSE(form.Raster.Zelle(3, 1).Haken);
    // Has no effect on a read-only contract: the record keeps model 0.
    form.Modell_Aendern(1);
    EXPECT_EQ(F(t, "BASISTABELLE").asInteger(), 0);
    // OK reports success here too, so the form can close normally although nothing is stored.
    EXPECT_TRUE(form.Schliessen_mit_OK()); // slot 3 unrated: asked, nothing written
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(t.isEditing());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEILEIGENTUM_AUSST_STD")).toInt(), 2);
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_EINFACH").asFloat(), 23.0);
}
