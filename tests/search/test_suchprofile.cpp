// The search profile store on a real database: saving and loading a criteria
// form, replacing by name, the list filter, deletes without orphans, copies,
// single values, the groupings with their result rows, the diagram data and
// the stored SQL profiles.

#include "core/etabellegeschlossen.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofilesql.h"
#include "tests/search/suchprofildatenbank.h"
#include "tests/support/recordingdialogs.h"

using namespace qz;
using qz::test::ProfilDB;
using qz::test::Testsuchformular;

namespace {

// Criteria forms are saved, loaded, filtered and copied through the store, and the outcome is
// mostly read back with plain SQL, so a save is judged by the rows it left and not by the store's
// own view. Testsuchformular supplies the form; werte, zeilen, anzahl and ausfuehren reach the
// tables beside the store. Several tests count whole tables or expect zero rows, so they rely on
// starting without profiles. The groupings have a fixture of their own that plants rows under
// fixed keys, and the SQL profiles are driven through their own data module on the same database.
class Suchprofilspeicher : public ProfilDB
{ };

// Saving and loading are not mirror images: Edit_Fest is written like the other edits but is not
// filled again on load. Edit_Ort occurs on the form and on its page, so only the form name in
// front of the component keeps the two rows apart.
TEST_F(Suchprofilspeicher, SavedFormComesBackWithItsCheckBoxesAndTheAllowLoadRule)
{
    Testsuchformular f;
    f.editA->setText(QStringLiteral("Köln|Bonn"));
    f.editFest->setText(QStringLiteral("1 BIS 5"));
    f.boxJa->setCheckState(Qt::Checked);
    f.boxNein->setCheckState(Qt::Unchecked);
    f.text->Wert = QStringLiteral("12;14");
    f.seitenEdit->setText(QStringLiteral("1990"));
    // The flag after the form permits replacing a profile of the same name, and the -1 stands
    // where other tests pass a folder's key.
    const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Innenstadt"), 1, {QStringLiteral("Zeile 1")},
                                                   &f.form, true, -1, 1);
    ASSERT_GT(id, 0);
    // the greyed box stores nothing; the page stores under its own name
    EXPECT_EQ(werte(id),
              (QStringList {QStringLiteral("Form_Testsuche/Edit_Ort=Köln|Bonn"),
                            QStringLiteral("Form_Testsuche/Edit_Fest=1 BIS 5"),
                            QStringLiteral("Form_Testsuche/CB_Ja=Ja"), QStringLiteral("Form_Testsuche/CB_Nein=Nein"),
                            QStringLiteral("Form_Testsuche/SS_Besonderheiten=12;14"),
                            QStringLiteral("Seite_Gebaeude/Edit_Ort=1990")}));

    // The second form starts with other contents, so a load that did nothing would show up as
    // "anders" in the first edit.
    Testsuchformular g;
    g.editA->setText(QStringLiteral("anders"));
    // A row "1 BIS 5" exists for this edit, yet the text set here must survive the load.
    g.editFest->setText(QStringLiteral("bleibt"));
    g.boxGrau->setCheckState(Qt::Checked); // no row: keeps its state
    store->Suchprofil_Laden(id, 1, &g.form);
    EXPECT_EQ(g.editA->text(), QStringLiteral("Köln|Bonn"));
    EXPECT_EQ(g.editFest->text(), QStringLiteral("bleibt"));
    EXPECT_EQ(g.boxJa->checkState(), Qt::Checked);
    EXPECT_EQ(g.boxNein->checkState(), Qt::Unchecked);
    EXPECT_EQ(g.boxGrau->checkState(), Qt::Checked);
    EXPECT_EQ(g.text->Wert, QStringLiteral("12;14"));
    EXPECT_EQ(g.seitenEdit->text(), QStringLiteral("1990"));
    // Loading has to close whatever it opened; a profile left open would change what the next
    // store call finds.
    EXPECT_FALSE(store->Suchprofil_Offen());
}

// Saving a box writes just "Ja" or "Nein", so the other spellings are planted by SQL. Reading
// trims and ignores case: " ja " gives checked and "NEIN" unchecked, while a word that is neither
// gives the greyed state.
TEST_F(Suchprofilspeicher, CheckBoxReadsItsStoredValueInAnyCaseWithBlanks)
{
    const struct {
        const char *wert;
        Qt::CheckState zustand;
    } faelle[] = {{"Ja", Qt::Checked},
                  {" ja ", Qt::Checked},
                  {"NEIN", Qt::Unchecked},
                  {" nein", Qt::Unchecked},
                  {"vielleicht", Qt::PartiallyChecked}};
    for (const auto &fall : faelle) {
        Testsuchformular f;
        // From the second round on "Box" already exists, so the replace flag must be true here.
        // Replacing also drops the earlier round's rows, which leaves the planted CB_Ja row as the
        // one the load reads.
        const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Box"), 1, {}, &f.form, true, -1, 1);
        ausfuehren(QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) "
                                  "VALUES (GEN_ID(G_SUCHFELDER, 1), ?, 'Form_Testsuche', 'CB_Ja', ?)"),
                   {id, QString::fromUtf8(fall.wert)});
        f.boxJa->setCheckState(Qt::Checked);
        // With tristate off the load itself must be able to bring the box into the greyed state,
        // as "vielleicht" demands.
        f.boxJa->setTristate(false);
        store->Suchprofil_Laden(id, 1, &f.form);
        EXPECT_EQ(f.boxJa->checkState(), fall.zustand) << fall.wert;
    }
}

// Replacing means the same SUCHPROFILE row with new contents. Other tables point at the key, so
// deleting and inserting anew would break those references.
TEST_F(Suchprofilspeicher, ReplacingByNameKeepsTheKeyAndLeavesAFolderOfThatNameAlone)
{
    Testsuchformular f;
    f.editA->setText(QStringLiteral("alt"));
    f.boxJa->setCheckState(Qt::Checked);
    // Folders live in the same table and under the same kind as profiles, so a search by name
    // alone could hit this row instead of the profile.
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Gleich"), QVariant());
    const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Gleich"), 1, {}, &f.form, true, ordner, 1);
    // This user row holds the profile's key and shows later whether the reference outlived the
    // replacement.
    ausfuehren(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, ID_SUCHPROFIL) VALUES (900, 'Pruefer', ?)"),
               {id});

    f.editA->setText(QStringLiteral("neu"));
    // Greying the box must remove its old row: after the replacement just Edit_Ort=neu is left,
    // and a surviving CB_Ja=Ja would bring back a criterion the user has dropped.
    f.boxJa->setCheckState(Qt::PartiallyChecked);
    const int ersetzt = store->Suchprofil_Neu_Speichern(QStringLiteral("Gleich"), 1, {QStringLiteral("zwei")}, &f.form,
                                                        true, ordner, 1);
    EXPECT_EQ(ersetzt, id);
    EXPECT_EQ(werte(id), QStringList {QStringLiteral("Form_Testsuche/Edit_Ort=neu")});
    // Two rows are the folder and the profile. Three would mean the save had inserted instead of
    // replaced, one that the folder had been taken for the profile.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE BEZEICHNUNG='Gleich' AND ART=1")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ID_SUCHPROFIL FROM BENUTZERVERWALTUNG WHERE ID=900")), id);

    // With the replace flag false an existing name raises an exception that carries the name, and
    // a caller can use it to ask before overwriting.
    try {
        store->Suchprofil_Neu_Speichern(QStringLiteral("Gleich"), 1, {}, &f.form, false, ordner, 1);
        FAIL() << "no refusal";
    } catch (const EProfileExistiert &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Profil \"Gleich\" existiert bereits."));
    }
    // a kind of its own is another name space
    EXPECT_NE(store->Suchprofil_Neu_Speichern(QStringLiteral("Gleich"), 2, {}, &f.form, false, -1, 1), id);
}

// A profile is referenced from three sides: its values, its dependent profile rows and the users.
// The first two go with it, while the user stays and loses just the pointers.
TEST_F(Suchprofilspeicher, DeletingAProfileTakesItsRowsAndClearsTheUsersPointer)
{
    Testsuchformular f;
    f.editA->setText(QStringLiteral("x"));
    const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Weg"), 1, {}, &f.form, true, -1, 1);
    // Both pointer columns name the profile, because clearing one alone would leave the other on a
    // deleted key.
    ausfuehren(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, ID_SUCHPROFIL, ID_SUCHPROFIL_DETAIL) "
                              "VALUES (901, 'Nutzer', ?, ?)"),
               {id, id});
    // This row belongs to the profile through ID_SUCHPROFILE, as a group does to its main row, and
    // must be deleted along with it.
    ausfuehren(QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG) "
                              "VALUES (GEN_ID(G_SUCHPROFILE, 1), 501, ?, 'Gruppe')"),
               {id});
    store->Suchprofil_Loeschen(id);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE")), 0);
    const QVariantList benutzer =
        zeilen(QStringLiteral("SELECT ID_SUCHPROFIL, ID_SUCHPROFIL_DETAIL FROM BENUTZERVERWALTUNG WHERE ID=901"))
            .value(0);
    EXPECT_TRUE(benutzer.value(0).isNull());
    EXPECT_TRUE(benutzer.value(1).isNull());
}

// Two refusals with different causes: a widget that is no criteria form, and an overwrite while
// the profile table is not open. Neither may leave rows behind.
TEST_F(Suchprofilspeicher, RefusesAFormThatIsNoCriteriaFormAndAnOpenlessValue)
{
    // A bare QWidget has a name but nothing to collect criteria from; the name is set because the
    // message quotes it.
    QWidget kein;
    kein.setObjectName(QStringLiteral("Form_Kein"));
    try {
        store->Suchprofil_Neu_Speichern(QStringLiteral("X"), 1, {}, &kein, true, -1, 1);
        FAIL();
    } catch (const ENoSearchDialog &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das übergebene Formular \"Form_Kein\" ist kein Suchformular."));
    }
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE")), 0); // rolled back whole

    Testsuchformular f;
    f.editA->setText(QStringLiteral("x"));
    try {
        // No profile was opened before this call, so it must fail before a value is written;
        // otherwise SUCHFELDER would hold rows for key 4711, which has no profile.
        store->Suchprofil_Ueberschreiben(4711, 1, &f.form);
        FAIL();
    } catch (const ETabelleGeschlossen &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die Tabelle für die Suchprofile muss geöffnet, sein bevor ein neuer "
                                              "Eintrag angelegt werden kann."));
    }
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER")), 0);
}

// Without a wildcard the filter matches the beginning of the name, and a leading * or % lets it
// match anywhere. Case and surrounding blanks do not count. So "ros" finds just "rosa Haus", while
// "*ros" finds "Gelbe Rose" as well.
TEST_F(Suchprofilspeicher, NameFilterWithAndWithoutAsterisk)
{
    const struct {
        const char *filter;
        QStringList namen;
    } faelle[] = {
        {"", {QStringLiteral("Abendrot"), QStringLiteral("Gelbe Rose"), QStringLiteral("rosa Haus")}},
        {"ros", {QStringLiteral("rosa Haus")}},
        {"*ros", {QStringLiteral("Gelbe Rose"), QStringLiteral("rosa Haus")}},
        {"%ROS", {QStringLiteral("Gelbe Rose"), QStringLiteral("rosa Haus")}},
        {"  ABEND ", {QStringLiteral("Abendrot")}},
        {"*", {QStringLiteral("Abendrot"), QStringLiteral("Gelbe Rose"), QStringLiteral("rosa Haus")}},
    };
    // The list needs names alone, so the profiles are saved without a form.
    for (const char *n : {"rosa Haus", "Gelbe Rose", "Abendrot"})
        store->Suchprofil_Neu_Speichern(QString::fromUtf8(n), 7, {}, nullptr, true, -1, 1);
    // This name would match "*ros" too, but it belongs to kind 8 and must not appear in the list
    // opened for kind 7.
    store->Suchprofil_Neu_Speichern(QStringLiteral("Fremde Rose"), 8, {}, nullptr, true, -1, 1);
    store->Profilliste_Oeffnen(7);
    for (const auto &fall : faelle) {
        store->Profilliste_Filtern(QString::fromUtf8(fall.filter));
        QStringList namen;
        for (const auto &z : store->Profilliste())
            namen << z.BEZEICHNUNG;
        // The order of the list is not under test. Sorting is case sensitive, which puts "rosa
        // Haus" after the capitalised names, as the expected lists have it.
        namen.sort();
        EXPECT_EQ(namen, fall.namen) << fall.filter;
    }
    // opening again clears the filter
    store->Profilliste_Oeffnen(7);
    EXPECT_EQ(store->Profilliste().size(), 3);
    store->Profilliste_Schliessen();
}

TEST_F(Suchprofilspeicher, StandardProfilesCanBeHiddenFromTheList)
{
    // SUCHPROFILTYP 1 marks the row as a standard profile. It is inserted by SQL with a negative
    // key of its own, so the generator is not involved.
    ausfuehren(QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (-5, 209, "
                              "'Standard', 1)"));
    store->Suchprofil_Neu_Speichern(QStringLiteral("Eigen"), 209, {}, nullptr, true, -1, 1);
    store->Profilliste_Oeffnen(209);
    EXPECT_EQ(store->Profilliste().size(), 2);
    // The switch acts on the list that is already open; it need not be opened again.
    store->Standardprofile_Ausblenden(true);
    ASSERT_EQ(store->Profilliste().size(), 1);
    EXPECT_EQ(store->Profilliste().first().BEZEICHNUNG, QStringLiteral("Eigen"));
}

// A copy keeps name, kind, folder, description and values. It does not take over the calculation
// protocol, and it receives its own key for its rows, so later changes to one profile leave the
// other alone.
TEST_F(Suchprofilspeicher, CopyGetsANewKeyAndItsOwnValuesWithinOneTransaction)
{
    Testsuchformular f;
    f.editA->setText(QStringLiteral("Kopie"));
    f.boxJa->setCheckState(Qt::Checked);
    const int ordner = store->Ordner_Anlegen(3, QStringLiteral("Ordner"), QVariant());
    const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Quelle"), 3, {QStringLiteral("Text")}, &f.form, true,
                                                   ordner, 1);
    // The source gets a protocol reference so that the empty column in the copy proves something;
    // without this it would be empty either way.
    ausfuehren(QStringLiteral("UPDATE SUCHPROFILE SET BERECHNUNGSPROTOKOLL=77 WHERE ID=?"), {id});
    // The leftover entry shows that a copy empties the message list first, so old messages cannot
    // be taken for new ones.
    QStringList meldungen {QStringLiteral("alt")};
    const int kopie = store->Suchprofil_Kopieren(id, meldungen);
    // Keys come from a generator that counts upwards, so a successful copy has a larger key than
    // its source; the failure value -1 fails here and prints the messages.
    ASSERT_GT(kopie, id) << meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(meldungen.isEmpty());
    const QVariantList z = zeilen(QStringLiteral("SELECT BEZEICHNUNG, ART, ID_PARENT, BESCHREIBUNG, "
                                                 "BERECHNUNGSPROTOKOLL, ID_SUCHPROFILE FROM SUCHPROFILE WHERE ID=?"),
                                  {kopie})
                               .value(0);
    EXPECT_EQ(z.value(0).toString(), QStringLiteral("Quelle"));
    EXPECT_EQ(z.value(1).toInt(), 3);
    EXPECT_EQ(z.value(2).toInt(), ordner);
    EXPECT_EQ(z.value(3).toString(), QStringLiteral("Text"));
    EXPECT_TRUE(z.value(4).isNull());
    EXPECT_TRUE(z.value(5).isNull());
    EXPECT_EQ(werte(kopie), werte(id));

    // An unknown key is reported by -1 and one message, not by an exception, so callers have to
    // check the result.
    EXPECT_EQ(store->Suchprofil_Kopieren(999999, meldungen), -1);
    EXPECT_EQ(meldungen, QStringList {QStringLiteral(
                             "Das Suchprofil (ID:999999) konnte in der Datenbank nicht gefunden werden.")});
}

// The component is stored as SS_Besonderheiten and asked for in lower case. The return value tells
// whether a row was found, which an empty text could not.
TEST_F(Suchprofilspeicher, ReadsOneValueByComponentNameInAnyCase)
{
    Testsuchformular f;
    f.text->Wert = QStringLiteral("7");
    const int id = store->Suchprofil_Neu_Speichern(QStringLiteral("Wert"), 1, {}, &f.form, true, -1, 1);
    QString wert;
    EXPECT_TRUE(store->Lese_Suchfeld_Wert(id, QStringLiteral("ss_besonderheiten"), wert));
    EXPECT_EQ(wert, QStringLiteral("7"));
    EXPECT_FALSE(store->Lese_Suchfeld_Wert(id, QStringLiteral("gibtsnicht"), wert));
}

// --- groupings -------------------------------------------------------------------------------

class Gruppierungen : public ProfilDB
{
protected:
    // Plants main row 100 of kind 30 with groups 101 and 102 of kind 530 and one row of kind 531,
    // and returns the main key. Call it once per test, since the keys are fixed.
    int hauptgruppe()
    {
        ausfuehren(QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (100, 30, 'Haupt')"));
        // Group 102 goes in before 101, so the expected order 100, 101, 102 cannot come from the
        // order of insertion.
        ausfuehren(
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG) VALUES (102, 530, 100, "
                           "'Zwei')"));
        ausfuehren(
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG) VALUES (101, 530, 100, "
                           "'Eins')"));
        // It has the same main row but another kind, so a grouping that selects by main row alone
        // would wrongly list it.
        ausfuehren(
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG) VALUES (103, 531, 100, "
                           "'fremd')"));
        // The fixed keys bypass the generator. Setting it to 200 makes the next key 201, beyond
        // the planted ones.
        ausfuehren(QStringLiteral("SET GENERATOR G_SUCHPROFILE TO 200"));
        return 100;
    }
};

// The main row is shown together with its groups and has to lead the list. Appended rows must tie
// themselves to that main row and take their kind and diagram settings from the defaults.
TEST_F(Gruppierungen, MainRowComesFirstAndNewGroupsGetTheirDefaults)
{
    const int id = hauptgruppe();
    // Before opening there is no current row to judge, so the question raises an exception instead
    // of answering false.
    EXPECT_THROW(store->Ist_Marktanpassung_Hauptgruppe(), ETabelleGeschlossen);
    try {
        store->Ist_Diagramm_Hauptgruppe();
    } catch (const ETabelleGeschlossen &e) {
        EXPECT_EQ(e.message(), QStringLiteral("IBDataSetDiagrammGruppierung ist nicht geöffnet."));
    }
    ASSERT_TRUE(store->Marktanpassungsgruppierung_Oeffnen(id, 30, 530));
    data::Query &g = store->Marktanpassung.Gruppen();
    QList<int> ids;
    for (g.first(); !g.eof(); g.next())
        ids << g.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(ids, (QList<int> {100, 101, 102}));
    g.first();
    EXPECT_TRUE(store->Ist_Marktanpassung_Hauptgruppe());
    g.next();
    EXPECT_FALSE(store->Ist_Marktanpassung_Hauptgruppe());

    // Only the name is set; whatever else the row holds after posting comes from the defaults.
    g.append();
    g.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(QStringLiteral("Neu"));
    g.post();
    store->Marktanpassungsgruppierung_Schliessen();
    // The row is read after closing and by a separate statement, so the check sees the stored row
    // and not the dataset's buffer.
    const QVariantList n =
        zeilen(QStringLiteral("SELECT ID_SUCHPROFILE, ART, DIAGRAMM_FARBE_AKTIV, DIAGRAMM_FARBE_PASSIV, "
                              "DIAGRAMM_FARBE_KURVE, DIAGRAMM_SYMBOL_AKTIV, DIAGRAMM_SYMBOL_PASSIV, "
                              "DIAGRAMM_DARSTELLUNG, MARKTANPASSUNG_A, MARKTANPASSUNG_B FROM "
                              "SUCHPROFILE WHERE BEZEICHNUNG='Neu'"))
            .value(0);
    // The check must stop the test here, because the indexed accesses below are not valid on a
    // shorter list.
    ASSERT_EQ(n.size(), 10);
    EXPECT_EQ(n[0].toInt(), 100);
    EXPECT_EQ(n[1].toInt(), 530);
    for (int i : {2, 3, 4})
        EXPECT_EQ(n[i].toInt(), 65535) << i;
    EXPECT_EQ(n[5].toInt(), 8);
    EXPECT_EQ(n[6].toInt(), 6);
    EXPECT_EQ(n[7].toInt(), 1);
    EXPECT_TRUE(n[8].isNull());
    EXPECT_TRUE(n[9].isNull());

    // The kinds are those that worked above, so the missing main row 555 is what makes opening
    // return false.
    EXPECT_FALSE(store->Diagrammgruppierung_Oeffnen(555, 30, 530));
}

// The value is the sum divided by one million and rounded to four decimals: 1234567.89 becomes
// 1.23456789 and then 1.2346. The marks switch between 0 and 1, and a stored mark outside these
// becomes 1.
TEST_F(Gruppierungen, PreliminaryCostValueInMillionsAndToggledMarks)
{
    EXPECT_DOUBLE_EQ(TDM_Suchprofile::VORLSW(1234567.89), 1.2346);
    EXPECT_DOUBLE_EQ(TDM_Suchprofile::VORLSW(0), 0);

    const int id = hauptgruppe();
    ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (1, 5, 2020)"));
    ausfuehren(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, ZWSUMME1) VALUES (1, 1234567.89)"));
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) VALUES (1, 100, "
                       "1, 1)"));
    // The second hit shares the contract but carries mark 5, which the switch has to cope with.
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) VALUES (2, 100, "
                       "1, 5)"));
    ASSERT_TRUE(store->Marktanpassungsgruppierung_Oeffnen(id, 30, 530));
    data::Query *e = store->Marktanpassung.Ergebnisliste();
    ASSERT_TRUE(e && e->isActive());
    EXPECT_DOUBLE_EQ(e->fieldByName(QStringLiteral("VORLSW")).asFloat(), 1.2346);

    // The argument is the key of the hit, not of the contract. The call also moves the list to
    // that hit, which is why the fields can be read straight afterwards.
    store->Marktanpassung_Auswahl_Umschalten(1);
    EXPECT_EQ(e->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(e->fieldByName(QStringLiteral("AUSWAHL")).asInteger(), 0);
    store->Marktanpassung_Auswahl_Umschalten(1);
    EXPECT_EQ(e->fieldByName(QStringLiteral("AUSWAHL")).asInteger(), 1);
    store->Marktanpassung_Auswahl_Umschalten(2); // neither 0 nor 1
    EXPECT_EQ(e->fieldByName(QStringLiteral("AUSWAHL")).asInteger(), 1);
    try {
        // No hit has key 99, so the call raises an exception rather than switching the mark of the
        // row the list happens to stand on.
        store->Marktanpassung_Auswahl_Umschalten(99);
        FAIL();
    } catch (const ENoRecord &x) {
        EXPECT_EQ(x.message(), QStringLiteral("Datensatz existiert nicht in der Ergebnistabelle."));
    }
    double mi = -1, ma = -1;
    // The limits are the plain sums from the table, not the rounded millions the list shows.
    store->Lese_SW_MinMax(100, mi, ma);
    EXPECT_DOUBLE_EQ(ma, 1234567.89);
    store->Marktanpassungsgruppierung_Schliessen();
    // The mark is read again after closing, so the switch must have reached the table and not just
    // the list: 5 has become 1.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT AUSWAHL FROM SUCHERGEBNIS WHERE ID=2")), 1);
}

// The chosen axes decide both the columns and the joins, so the statement is compared as lines of
// text first and then run once.
TEST_F(Gruppierungen, DiagramStatementFollowsTheAxes)
{
    // Axes 1 and 4 need contract columns only, so VERTRAGSDATEN stands alone in the from part.
    const QStringList einfach = TDM_Suchprofile::Diagrammdaten_SQL({7, 8}, 1, 4, {});
    EXPECT_EQ(einfach.mid(0, 5), (QStringList {QStringLiteral("select"), QStringLiteral(" V.KAUFPREIS,"),
                                               QStringLiteral(" V.VERTRAGSDATUM,"), QStringLiteral(" V.REG_NR_STR,"),
                                               QStringLiteral(" V.REG_JAHR")}));
    EXPECT_EQ(einfach.mid(5, 3),
              (QStringList {QStringLiteral("from"), QStringLiteral(" VERTRAGSDATEN V"), QStringLiteral("WHERE ")}));

    // Both axes ask for the same building column. It may be selected once only, and the building's
    // key moves to the front of the column list.
    const QStringList gebaeude = TDM_Suchprofile::Diagrammdaten_SQL({7}, 25, 25, {QStringLiteral("3")});
    const QString text = gebaeude.join(u'\n');
    EXPECT_EQ(gebaeude.value(1), QStringLiteral(" G.ID as ID_GEBAEUDE,"));
    EXPECT_EQ(text.count(QStringLiteral("G.BAUJAHR,")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral(" left outer join NHK_2000 N on N.ID_GEBAEUDE = G.ID")));
    EXPECT_TRUE(text.contains(QStringLiteral(" (GEBAEUDE G right outer join")));

    // Firebird has limited the number of values in one IN list, so many keys are spread over
    // several lists. Three lists for 3000 keys mean equal portions of at least 1000 and fewer than
    // 1500.
    QList<int> viele;
    for (int i = 1; i <= 3000; ++i)
        viele << i;
    const QString gross = TDM_Suchprofile::Diagrammdaten_SQL(viele, 1, 4, {}).join(u'\n');
    EXPECT_EQ(gross.count(QStringLiteral("V.ID IN (")), 3);

    // a contract without building keeps its row
    ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (1, 5, 2020)"));
    // Axis 27 reads RND, which this contract has no row for; an inner join would drop the contract
    // from the diagram.
    ASSERT_TRUE(store->Diagrammdaten_Oeffnen({1}, 1, 27));
    EXPECT_EQ(store->sqldsDiagramm()->recordCount(), 1);
    EXPECT_TRUE(store->sqldsDiagramm()->fieldByName(QStringLiteral("RND")).isNull());
    store->Diagrammdaten_Schliessen();
    // Without keys there is nothing to select, and the call answers false.
    EXPECT_FALSE(store->Diagrammdaten_Oeffnen({}, 1, 4));
}

// --- SQL profiles -------------------------------------------------------------------------------

TEST_F(Suchprofilspeicher, SqlProfileWithoutNameIsRefusedAndFragmentsSplitIntoLines)
{
    // The recorder must exist before the first post, as it collects the message that would
    // otherwise wait for a user.
    test::RecordingDialogs dialoge;
    TDM_SuchprofileSQL sql(db.get());
    sql.Oeffnen();
    data::ClientDataSet &cds = sql.cdsSuchprofileSQL();
    cds.append();
    // The key is already there after append, before the row is posted, so it can be kept for
    // reading the profile later.
    const int schluessel = cds.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_GT(schluessel, 0);
    // A name of blanks counts as empty.
    cds.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(QStringLiteral("   "));
    EXPECT_THROW(cds.post(), data::Abort);
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Das Feld Bezeichnung darf nicht leer sein.")});
    // The refused row stays in editing, so the user can correct the name and post again without
    // losing the entry.
    EXPECT_TRUE(cds.isEditing());
    cds.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(QStringLiteral("Mit Gebäude"));
    // The fragments keep their leading commas, since they continue an existing from list; just the
    // line break separates them into two entries.
    cds.fieldByName(QStringLiteral("SQL_FROM")).setValue(QStringLiteral(", GEBAEUDE G\r\n, SACHWERT S"));
    cds.fieldByName(QStringLiteral("SQL_WHERE")).setValue(QStringLiteral("AND G.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"));
    cds.post();
    sql.Schliessen();
    // The old entry shows that a successful read replaces the list instead of adding to it.
    QStringList from {QStringLiteral("bleibt")}, where;
    ASSERT_TRUE(sql.Lese_SQL(schluessel, from, where));
    EXPECT_EQ(from, (QStringList {QStringLiteral(", GEBAEUDE G"), QStringLiteral(", SACHWERT S")}));
    EXPECT_EQ(where, QStringList {QStringLiteral("AND G.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID")});
    // Filled again to show the other case: when the key is unknown the caller's lists stay as they
    // were.
    from = {QStringLiteral("bleibt")};
    EXPECT_FALSE(sql.Lese_SQL(schluessel + 100, from, where));
    EXPECT_EQ(from, QStringList {QStringLiteral("bleibt")});
}

} // namespace
