/*
 * Checks the selection fields whose list the clerk can extend: completion while typing, stepping,
 * the list-only style, the drop-down, and the writing of list changes to the database. Most tests
 * follow one path: set the stored value, enter the field, which reads the list, press keys, and
 * leave it, which stores the input and writes the changed list. Results are read over a second
 * connection, so only committed rows count. Input depends on real focus changes, hence an active
 * window and a second edit to move to. The last test exercises the list class without a control.
 */
#include "core/listenaenderung.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/tqznachschlageliste.h"
#include "widgets/controls/ui/tformqzdbcomboedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzdbcomboedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace qz;

namespace {

using Taste = std::pair<int, Qt::KeyboardModifiers>;
// Modifiers for the key tables: with Alt a key works on the list or its drop-down, without it on
// the text.
const Qt::KeyboardModifiers Alt = Qt::AltModifier;
const Qt::KeyboardModifiers Ohne = Qt::NoModifier;

// A window with a selection field bound to the text field WERT of a
// memory row, an edit to move the focus to, and the lookup tables
// N_TESTLISTE (rows of ART 2 and 3) and N_GRUBU_GEMARKUNG.
class ComboEditTest : public ::testing::Test
{
protected:
    // Leaves a posted row with a null WERT and the focus in the other edit, so that a test's first
    // betreten() is a real entry into the field.
    void SetUp() override
    {
        db = tdb.attach();
        // The generators start at 100 and 500, clear of the keys inserted below, so new keys can
        // be foretold: the first new row gets 101 in N_TESTLISTE and 501 in N_GRUBU_GEMARKUNG.
        // Statements run one by one in this order, as the rows need the tables and the procedures
        // need their generators.
        for (const char *sql : {
                 "CREATE TABLE N_TESTLISTE (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(50), SORT_ORDER INTEGER, "
                 "ART INTEGER, NUMMER INTEGER)",
                 "CREATE GENERATOR G_N_TESTLISTE",
                 "SET GENERATOR G_N_TESTLISTE TO 100",
                 "CREATE PROCEDURE P_N_TESTLISTE RETURNS (GEN INTEGER) AS BEGIN GEN = GEN_ID(G_N_TESTLISTE, 1); "
                 "SUSPEND; END",
                 // N_GRUBU_GEMARKUNG comes with the schema; its key procedure
                 // is replaced by an executable one: the key comes in the
                 // first output parameter
                 "CREATE GENERATOR G_GRUBU_TEST",
                 "SET GENERATOR G_GRUBU_TEST TO 500",
                 "CREATE OR ALTER PROCEDURE p_N_GRUBU_GEMARKUNG RETURNS (NEUE_ID INTEGER) AS BEGIN "
                 "NEUE_ID = GEN_ID(G_GRUBU_TEST, 1); END",
             })
            db->executeImmediate(QString::fromLatin1(sql));
        // "Dach" belongs to another list in the same table and must never be touched by changes to
        // the list of ART 2. The last two districts differ in NULL against an empty text, which
        // the test of the reference value treats alike.
        for (const char *sql : {
                 "INSERT INTO N_TESTLISTE VALUES (1, 'Garage', 1, 2, 1)",
                 "INSERT INTO N_TESTLISTE VALUES (2, 'Garten', 2, 2, 1)",
                 "INSERT INTO N_TESTLISTE VALUES (3, 'Keller', 3, 2, 1)",
                 "INSERT INTO N_TESTLISTE VALUES (4, 'Dach', 1, 3, 1)",
                 "INSERT INTO N_GRUBU_GEMARKUNG VALUES (1, 'Endenich', 1, 'Bonn')",
                 "INSERT INTO N_GRUBU_GEMARKUNG VALUES (2, 'Poppelsdorf', 2, 'Bonn')",
                 "INSERT INTO N_GRUBU_GEMARKUNG VALUES (3, 'Beuel-Mitte', 1, 'Beuel')",
                 "INSERT INTO N_GRUBU_GEMARKUNG VALUES (4, 'Ohne Bezirk', 1, NULL)",
                 "INSERT INTO N_GRUBU_GEMARKUNG VALUES (5, 'Leerer Bezirk', 2, '')",
             })
            db->executeImmediate(QString::fromLatin1(sql));

        werte.addFieldDef(QStringLiteral("WERT"), data::FieldType::String, 50);
        werte.open();
        werte.append();
        werte.post();

        anderes = new QLineEdit(&fenster);
        feld = new TQZIBComboEdit(&fenster);
        feld->setGeometry(0, 30, 150, 24);
        feld->SetIB_Database(db.get());
        feld->SetIB_TableName(QStringLiteral("N_TESTLISTE"));
        feld->DatafieldListe = QStringLiteral("BEZ");
        // Each entry reads column=value. It restricts the rows read and is also written into the
        // rows the field adds.
        feld->SetIB_Params({QStringLiteral("ART=2"), QStringLiteral("NUMMER=1")});
        feld->SetDataSource(&quelle);
        feld->SetDataField(QStringLiteral("WERT"));
        fenster.resize(300, 200);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        // Without an active window setFocus() delivers no focus events, and then neither entering
        // nor leaving the field would do anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        anderes->setFocus(Qt::TabFocusReason);
    }

    // Writes through the data set, past the control, which follows through its data source. Tests
    // also use it inside an entered field, to give Alt+Insert the text it is to add without typing
    // and completing it.
    void wertSetzen(const QString &wert)
    {
        werte.edit();
        werte.fieldByName(QStringLiteral("WERT")).setAsString(wert);
        werte.post();
    }
    // Gives a null, not an empty text; entering and leaving must keep the two apart.
    void wertLeeren()
    {
        werte.edit();
        werte.fieldByName(QStringLiteral("WERT")).clear();
        werte.post();
    }
    QString wert() const { return werte.fieldByName(QStringLiteral("WERT")).asString(); }

    static void betreten(QWidget *w) { w->setFocus(Qt::TabFocusReason); }
    // Leaving is the step that matters: it stores the input, checks it in the list-only style and
    // saves a changed list. Look at the table only after this.
    void verlassen() { anderes->setFocus(Qt::TabFocusReason); }
    static void druecken(QWidget *w, const std::vector<Taste> &tasten)
    {
        for (const auto &[key, mods] : tasten)
            QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
    }

    // Texts of the table's rows (under the condition) by position, as
    // another workstation reads them.
    QStringList tabelle(const QString &sql) const
    {
        // A connection of its own sees only what the field has committed; a change still held in
        // the field or in an open transaction does not appear.
        auto leser = tdb.attach();
        fb::Transaction t(leser.get());
        fb::Statement s(leser.get(), &t);
        s.setSql(sql);
        QStringList texte;
        for (s.execute(); !s.eof(); s.next())
            texte << s.asString(0);
        s.close();
        t.commit();
        return texte;
    }
    // The key as second sort criterion keeps the result fixed when two rows share a position.
    QStringList art2() const
    {
        return tabelle(QStringLiteral("SELECT BEZ FROM N_TESTLISTE WHERE ART = 2 ORDER BY SORT_ORDER, ID"));
    }
    static QStringList liste(LookupComboEdit &e)
    {
        QStringList texte;
        e.Liste().In_Strings(texte);
        return texte;
    }

    // The order of these members counts: they are destroyed from the last to the first, so the
    // window goes with its controls while the data source, the row and the database they point to
    // still exist.
    test::TestDatabase tdb;
    std::unique_ptr<fb::Database> db;
    test::RecordingDialogs dialogs;
    data::MemoryDataSet werte;
    data::DataSource quelle {&werte};
    QWidget fenster;
    QLineEdit *anderes = nullptr;
    TQZIBComboEdit *feld = nullptr;
};

// The completed rest is selected, so the next character replaces it. After "Ga" with "rage"
// selected, "r" gives "Gar", still "Garage", and "t" gives "Gart", which completes to "Garten".
// "x" then replaces "en", and as no entry begins with "Gartx", nothing is added.
TEST_F(ComboEditTest, TypingCompletesFromTheListAndSelectsTheRest)
{
    betreten(feld);
    EXPECT_EQ(liste(*feld), (QStringList {"Garage", "Garten", "Keller"}));
    QTest::keyClicks(feld, QStringLiteral("Ga"));
    EXPECT_EQ(feld->text(), QStringLiteral("Garage"));
    EXPECT_EQ(feld->selectedText(), QStringLiteral("rage"));
    // A completion reaches the data field at once, before the field is left.
    EXPECT_EQ(wert(), QStringLiteral("Garage"));
    QTest::keyClicks(feld, QStringLiteral("rt")); // "Gart" completes to the next entry
    EXPECT_EQ(feld->text(), QStringLiteral("Garten"));
    EXPECT_EQ(feld->selectedText(), QStringLiteral("en"));
    QTest::keyClicks(feld, QStringLiteral("x")); // no entry: typed as it is
    EXPECT_EQ(feld->text(), QStringLiteral("Gartx"));
    verlassen();
    EXPECT_EQ(wert(), QStringLiteral("Gartx"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ComboEditTest, EnteringAnEmptyFieldStoresNothing)
{
    betreten(feld);
    // Still browsing: an entry alone must neither put the row into editing nor turn its null into
    // an empty text.
    EXPECT_EQ(werte.state(), data::DataSetState::Browse);
    EXPECT_TRUE(werte.fieldByName(QStringLiteral("WERT")).isNull());
    verlassen();
    EXPECT_EQ(werte.state(), data::DataSetState::Browse);
    EXPECT_TRUE(werte.fieldByName(QStringLiteral("WERT")).isNull());
}

// From a listed text the keys go to the neighbour and stop at both ends without wrapping round.
// From a text outside the list, Down takes the first entry and Up the last; an empty field counts
// as outside too.
TEST_F(ComboEditTest, UpAndDownStepThroughTheList)
{
    const struct {
        const char *start;
        int key;
        const char *erwartet;
    } faelle[] = {
        {"Garage", Qt::Key_Down, "Garten"},  {"Keller", Qt::Key_Down, "Keller"}, // the last stays
        {"Carport", Qt::Key_Down, "Garage"}, // not in the list: the first
        {"Carport", Qt::Key_Up, "Keller"}, // ... or the last
        {"Garage", Qt::Key_Up, "Garage"},    {"", Qt::Key_Down, "Garage"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.start);
        // An empty start means a null value here, not an empty text.
        if (*f.start)
            wertSetzen(QString::fromUtf8(f.start));
        else
            wertLeeren();
        betreten(feld);
        QTest::keyClick(feld, static_cast<Qt::Key>(f.key));
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.erwartet));
        verlassen();
        EXPECT_EQ(wert(), QString::fromUtf8(f.erwartet));
    }
}

TEST_F(ComboEditTest, ListKeysAreWrittenBackWhenTheFieldIsLeft)
{
    // The order of the rows matters for the check after the loop. The generator is never set back,
    // so the three "Carport" rows of the first two cases use the keys 101 to 103 and "Anbau" gets
    // 104. Another inserting case ahead of the last one would shift that key.
    const struct {
        const char *name;
        const char *wert;
        std::vector<Taste> tasten;
        QStringList tabelle;
    } faelle[] = {
        {"Alt+Einfg fügt an", "Carport", {{Qt::Key_Insert, Alt}}, {"Garage", "Garten", "Keller", "Carport"}},
        {"Alt+Plus zweimal",
         "Carport",
         {{Qt::Key_Plus, Alt}, {Qt::Key_Plus, Alt}},
         {"Garage", "Garten", "Keller", "Carport", "Carport"}},
        {"Alt+Entf löscht", "Garten", {{Qt::Key_Delete, Alt}}, {"Garage", "Keller"}},
        {"Alt+Minus löscht", "Garage", {{Qt::Key_Minus, Alt}}, {"Garten", "Keller"}},
        {"Alt+Bild hoch", "Keller", {{Qt::Key_PageUp, Alt}}, {"Garage", "Keller", "Garten"}},
        {"Alt+Bild runter", "Garage", {{Qt::Key_PageDown, Alt}}, {"Garten", "Garage", "Keller"}},
        {"Alt+F1 sortiert",
         "Anbau",
         {{Qt::Key_Insert, Alt}, {Qt::Key_F1, Alt}},
         {"Anbau", "Garage", "Garten", "Keller"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Restores the list for the next case: added rows go, the positions are numbered anew, and
        // the rows with the keys 1 and 2, which a case may have deleted, come back. "Keller" is
        // not deleted by a case and needs no such step.
        db->executeImmediate(QStringLiteral("DELETE FROM N_TESTLISTE WHERE ID > 4 OR ID < 1"));
        db->executeImmediate(QStringLiteral("UPDATE N_TESTLISTE SET SORT_ORDER = ID WHERE ART = 2"));
        db->executeImmediate(QStringLiteral("INSERT INTO N_TESTLISTE SELECT 1, 'Garage', 1, 2, 1 FROM RDB$DATABASE "
                                            "WHERE NOT EXISTS (SELECT 1 FROM N_TESTLISTE WHERE ID = 1)"));
        db->executeImmediate(QStringLiteral("INSERT INTO N_TESTLISTE SELECT 2, 'Garten', 2, 2, 1 FROM RDB$DATABASE "
                                            "WHERE NOT EXISTS (SELECT 1 FROM N_TESTLISTE WHERE ID = 2)"));
        wertSetzen(QString::fromUtf8(f.wert));
        betreten(feld);
        druecken(feld, f.tasten);
        // Until the field is left, the change lives in memory alone: the flag and the button's
        // glyph show it, the table does not.
        EXPECT_TRUE(feld->Liste().Geaendert);
        EXPECT_EQ(feld->Button_Glyph(), QStringLiteral("QZIBBTNDRPDWNMOD"));
        EXPECT_EQ(art2(), (QStringList {"Garage", "Garten", "Keller"})); // nothing written yet
        verlassen();
        EXPECT_EQ(art2(), f.tabelle);
        EXPECT_EQ(feld->Button_Glyph(), QStringLiteral("QZIBBTNDROPDOWN"));
        EXPECT_EQ(wert(), QString::fromUtf8(f.wert)); // the list keys leave the value alone
        // another list of the same table is not touched
        EXPECT_EQ(tabelle(QStringLiteral("SELECT BEZ FROM N_TESTLISTE WHERE ART <> 2")), QStringList {"Dach"});
    }
    // new rows: keys from the table's key procedure, restrictions written in
    EXPECT_EQ(tabelle(QStringLiteral("SELECT ID || '/' || ART || '/' || NUMMER || '/' || SORT_ORDER FROM N_TESTLISTE "
                                     "WHERE BEZ = 'Anbau'")),
              QStringList {"104/2/1/1"});
}

// The field must save the clerk's own steps, not its whole copy of the list. That copy still holds
// "Keller" and lacks "Schuppen", so writing it as a whole would bring back the deleted row and
// lose the new one.
TEST_F(ComboEditTest, OnlyTheUsersOwnChangesReachTheTable)
{
    wertSetzen(QStringLiteral("Garten"));
    betreten(feld);
    // meanwhile another workstation adds a row and deletes one
    auto zweite = tdb.attach();
    // Position 4 and key 50. "Carport" gets the higher key 101, so it can only be read before
    // "Schuppen" if it was saved with a position below 4.
    zweite->executeImmediate(QStringLiteral("INSERT INTO N_TESTLISTE VALUES (50, 'Schuppen', 4, 2, 1)"));
    zweite->executeImmediate(QStringLiteral("DELETE FROM N_TESTLISTE WHERE BEZ = 'Keller'"));
    QTest::keyClick(feld, Qt::Key_Delete, Alt);
    // Alt+Insert adds the current text, so the value is changed first; "Garten" was already taken
    // from the list by the key before.
    wertSetzen(QStringLiteral("Carport"));
    QTest::keyClick(feld, Qt::Key_Insert, Alt);
    verlassen();
    // "Garten" is gone, "Carport" is new, the other user's row survives and
    // the row the other user deleted is not written again
    EXPECT_EQ(art2(), (QStringList {"Garage", "Carport", "Schuppen"}));
    EXPECT_EQ(tabelle(QStringLiteral("SELECT ID FROM N_TESTLISTE WHERE BEZ = 'Carport'")), QStringList {"101"});
    // Entering again reads the table afresh, so the other workstation's row now appears in the
    // field's own list.
    betreten(feld);
    EXPECT_EQ(liste(*feld), (QStringList {"Garage", "Carport", "Schuppen"}));
}

// Saving the list tells the holders of its copies; a field left without
// a change to the list tells nobody.
TEST_F(ComboEditTest, SavingTheListTellsItsCopies)
{
    QStringList gemeldet;
    // The number is needed to sign off again. The callback refers to a local variable, so it must
    // be removed before the test ends.
    const int nummer = qz::Listenaenderung::Anmelden([&](const QString &t) { gemeldet << t; });
    wertSetzen(QStringLiteral("Garten"));
    betreten(feld);
    verlassen();
    EXPECT_TRUE(gemeldet.isEmpty());
    betreten(feld);
    wertSetzen(QStringLiteral("Carport"));
    QTest::keyClick(feld, Qt::Key_Insert, Alt);
    verlassen();
    qz::Listenaenderung::Abmelden(nummer);
    // One message with the table's name for the one save; the first visit, without a change to the
    // list, added none.
    EXPECT_EQ(gemeldet, QStringList {QStringLiteral("N_TESTLISTE")});
}

// In this style a key that leads to no entry is dropped, except for the full stop and Backspace,
// which may leave an incomplete text. On leaving, such a text is replaced by the first entry with
// a message: "Garte" becomes "Garage", not the nearest match "Garten". A stored value outside the
// list is only replaced once the clerk has changed it.
TEST_F(ComboEditTest, ListOnlyStyle)
{
    const struct {
        const char *name;
        const char *wert;
        const char *tippen;
        std::vector<Taste> tasten;
        const char *text; // after typing and the keys
        const char *gespeichert; // the field after leaving
        bool meldung;
    } faelle[] = {
        {"Zeichen ohne Eintrag werden verworfen", "", "x", {}, "", "", false},
        {"Vervollständigung", "", "K", {}, "Keller", "Keller", false},
        {"Punkt bleibt erlaubt, beim Verlassen erster Eintrag", "", ".", {}, ".", "Garage", true},
        {"Entf wird verworfen", "Garten", "", {{Qt::Key_Delete, Ohne}}, "Garten", "Garten", false},
        {"Rücktaste bleibt erlaubt",
         "Garten",
         "",
         {{Qt::Key_End, Ohne}, {Qt::Key_Backspace, Ohne}},
         "Garte",
         "Garage",
         true},
        // a stored value not in the list stays until the clerk picks another
        {"Alt+Einfg ändert die Liste nicht", "Carport", "", {{Qt::Key_Insert, Alt}}, "Carport", "Carport", false},
        {"gespeicherter Wert außerhalb der Liste bleibt", "Carport", "", {}, "Carport", "Carport", false},
        {"verändert wird er zum ersten Eintrag",
         "Carport",
         "",
         {{Qt::Key_End, Ohne}, {Qt::Key_Backspace, Ohne}},
         "Carpor",
         "Garage",
         true},
        {"gewählt wird er zum Eintrag", "Carport", "", {{Qt::Key_Down, Ohne}}, "Garage", "Garage", false},
        {"leer verlassen bleibt leer", "", "", {}, "", "", false},
    };
    // Set before the field is first entered; the style also shows in a glyph of its own.
    feld->SetQZStyle(cstComboList);
    EXPECT_EQ(feld->Button_Glyph(), QStringLiteral("QZIBBTNLIST"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        dialogs.messages.clear();
        if (*f.wert)
            wertSetzen(QString::fromUtf8(f.wert));
        else
            wertLeeren();
        betreten(feld);
        // Puts the cursor at the start and drops a selection made on entry, so that typing does
        // not replace the whole text and a later End with Backspace removes just one character.
        feld->home(false);
        QTest::keyClicks(feld, QString::fromUtf8(f.tippen));
        druecken(feld, f.tasten);
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.text));
        // The list keys are dead in this style, so even Alt+Insert leaves the list unchanged.
        EXPECT_FALSE(feld->Liste().Geaendert);
        verlassen();
        EXPECT_EQ(wert(), QString::fromUtf8(f.gespeichert));
        // The message quotes the text as it stood on leaving, not the value that replaces it.
        if (f.meldung) {
            EXPECT_EQ(dialogs.texts(),
                      QStringList {QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste "
                                                  "erlaubt.\r\nIhre Eingabe (%1)\r\nwird automatisch auf den ersten "
                                                  "Eintrag aus der Liste zurückgesetzt.")
                                       .arg(QString::fromUtf8(f.text))});
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        EXPECT_EQ(art2(), (QStringList {"Garage", "Garten", "Keller"}));
    }
}

// An empty list restricted to its entries: the drop-down says that it is
// empty and offers nothing to take; the stored value stays on entering and
// leaving, and an input goes back to it with a message.
TEST_F(ComboEditTest, ListOnlyWithAnEmptyList)
{
    // Emptied before the field is entered, since that is when the list is read.
    db->executeImmediate(QStringLiteral("DELETE FROM N_TESTLISTE"));
    feld->SetQZStyle(cstComboList);
    wertSetzen(QStringLiteral("Notar Ebert"));
    betreten(feld);
    EXPECT_TRUE(liste(*feld).isEmpty());
    feld->Button_Klick();
    tFormQZDBComboEdit *d = feld->Dropdown();
    ASSERT_TRUE(d);
    // The single row is a notice, not an entry. Without any item flags it can be neither selected
    // nor activated, so Down and Return below must not put its text into the field.
    ASSERT_EQ(d->ListBox->count(), 1);
    EXPECT_EQ(d->ListBox->item(0)->text(), QStringLiteral("Die Auswahlliste ist leer."));
    EXPECT_EQ(d->ListBox->item(0)->flags(), Qt::NoItemFlags);
    QTest::keyClick(d->ListBox, Qt::Key_Down);
    QTest::keyClick(d->ListBox, Qt::Key_Return);
    EXPECT_EQ(feld->text(), QStringLiteral("Notar Ebert"));
    verlassen();
    EXPECT_EQ(wert(), QStringLiteral("Notar Ebert"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    betreten(feld);
    feld->end(false);
    // Makes "Notar Eber" of the value. With no first entry to fall back on, leaving returns to the
    // stored value instead and names both texts in the message.
    QTest::keyClick(feld, Qt::Key_Backspace);
    verlassen();
    EXPECT_EQ(wert(), QStringLiteral("Notar Ebert"));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt, und "
                                          "die Auswahlliste ist leer.\r\nIhre Eingabe (Notar Eber)\r\nwird "
                                          "verworfen, das Feld behält seinen Wert (Notar Ebert).")});
    EXPECT_TRUE(art2().isEmpty());
}

TEST_F(ComboEditTest, WithoutTheRightToChangeListsTheListStays)
{
    // Concerns changes to the list only: "Carport" still stands as the field's value, though it
    // may not be added.
    feld->AllowChange = false;
    wertSetzen(QStringLiteral("Carport"));
    betreten(feld);
    // Escape follows to show that nothing is pending: with a changed list it would ask a question,
    // and the check for messages below would fail.
    druecken(feld, {{Qt::Key_Insert, Alt}, {Qt::Key_Escape, Ohne}});
    EXPECT_FALSE(feld->Liste().Geaendert);
    verlassen();
    EXPECT_EQ(art2(), (QStringList {"Garage", "Garten", "Keller"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Escape has two meanings. With a changed list the field keeps the key and asks; with nothing to
// discard it lets the key through to the dialog's Cancel button. Were it passed on in the first
// case, the dialog would close together with the clerk's changes.
TEST_F(ComboEditTest, EscapeAsksBeforeDiscardingAndKeepsTheDialogOpen)
{
    QDialog dialog;
    auto *erstes = new QLineEdit(&dialog);
    auto *e = new TQZIBComboEdit(&dialog);
    e->move(0, 30);
    e->SetIB_Database(db.get());
    e->SetIB_TableName(QStringLiteral("N_TESTLISTE"));
    // the text column is BEZ unless a window names another
    e->SetIB_Params({QStringLiteral("ART=2")});
    e->SetDataSource(&quelle);
    e->SetDataField(QStringLiteral("WERT"));
    auto *abbrechen = new TQZBitBtn(&dialog);
    abbrechen->SetKind(bkCancel);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The first edit takes the focus, so that entering the field afterwards is a real change of
    // focus that reads the list.
    erstes->setFocus(Qt::TabFocusReason);
    wertSetzen(QStringLiteral("Carport"));
    betreten(e);
    QTest::keyClick(e, Qt::Key_Insert, Alt);

    // Answering No keeps the change: three entries from the table and the added "Carport" make
    // four.
    dialogs.answers = {ModalResult::No};
    QTest::keyClick(e, Qt::Key_Escape);
    ASSERT_EQ(dialogs.texts(),
              QStringList {"Wollen Sie alle Änderungen an dem erweiterbaren Auswahlfeld zurücknehmen?"});
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Confirmation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(e->Liste().Anzahl(), 4);

    // Answering Yes brings back the list as it was and clears the changed flag, but the dialog
    // stays open.
    dialogs.answers = {ModalResult::Yes};
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(liste(*e), (QStringList {"Garage", "Garten", "Keller"}));
    EXPECT_FALSE(e->Liste().Geaendert);

    QTest::keyClick(e, Qt::Key_Escape); // nothing to discard: the dialog's Escape
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), static_cast<int>(ModalResult::Cancel));
    // Two questions for three presses of Escape: the last one was not asked about.
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(ComboEditTest, DropDownChoosesAndEditsTheList)
{
    wertSetzen(QStringLiteral("Garten"));
    betreten(feld);
    QTest::keyClick(feld, Qt::Key_Down, Alt);
    tFormQZDBComboEdit *d = feld->Dropdown();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->ListBox->count(), 3);
    // The row of the stored value "Garten", counted from 0.
    EXPECT_EQ(d->ListBox->currentRow(), 1);
    // Allows three pixels of overlap with the field's lower edge.
    EXPECT_GE(d->y(), feld->mapToGlobal(QPoint(0, feld->height())).y() - 3); // below the field
    EXPECT_GE(d->width(), feld->width());

    QTest::keyClick(d->ListBox, Qt::Key_Down);
    QTest::keyClick(d->ListBox, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    // The choice is stored at once, without leaving the field.
    EXPECT_EQ(wert(), QStringLiteral("Keller"));

    feld->Button_Klick();
    // The same pointer is used again: a choice only hides the drop-down, and the field keeps it
    // for the next opening.
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->ListBox->currentRow(), 2);
    // The list keys work in the drop-down too. They move the entry and the selection with it, and
    // like those of the field they are saved only on leaving.
    QTest::keyClick(d->ListBox, Qt::Key_PageUp, Alt); // "Keller" one up
    EXPECT_EQ(d->ListBox->currentItem()->text(), QStringLiteral("Keller"));
    QTest::keyClick(d->ListBox, Qt::Key_Down, Alt); // closes without a choice
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(wert(), QStringLiteral("Keller"));
    verlassen();
    // Must not be used through d from here on, as the field has let go of the drop-down.
    EXPECT_EQ(feld->Dropdown(), nullptr); // freed on leaving
    EXPECT_EQ(art2(), (QStringList {"Garage", "Keller", "Garten"}));
}

// The list shows only rows whose reference column equals the given value. An empty value makes the
// query invalid and the list empty, unless empty values are allowed; then it finds the rows
// without a district, both with NULL and with an empty text.
TEST_F(ComboEditTest, RestrictionByAReferenceValue)
{
    const struct {
        const char *wert;
        bool leerErlaubt;
        QStringList liste;
        bool gueltig;
    } faelle[] = {
        {"Bonn", false, {"Endenich", "Poppelsdorf"}, true},
        {"", false, {}, false},
        {"", true, {"Ohne Bezirk", "Leerer Bezirk"}, true},
    };
    auto *e = new TQZIBComboEdit(&fenster);
    e->SetIB_Database(db.get());
    e->move(0, 60);
    e->show();
    e->SetIB_TableName(QStringLiteral("N_GRUBU_GEMARKUNG"));
    e->DatafieldListe = QStringLiteral("BEZ");
    e->IB_RefEnabled = true;
    e->IB_RefField = QStringLiteral("GRUNDBUCHBEZIRK");
    // The key comes from a procedure named by hand. It is an executable one that returns the key
    // as its first output parameter, unlike the selectable one for N_TESTLISTE.
    e->IB_StoredProcName = QStringLiteral("p_N_GRUBU_GEMARKUNG");
    e->SetDataSource(&quelle);
    e->SetDataField(QStringLiteral("WERT"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wert);
        e->IB_RefValue = QString::fromUtf8(f.wert);
        e->IB_RefUseEmptyString = f.leerErlaubt;
        betreten(e);
        EXPECT_EQ(liste(*e), f.liste);
        EXPECT_EQ(e->Abfrage_Gueltig(), f.gueltig);
        verlassen();
    }
    // a new row takes the reference value and its key from the procedure
    e->IB_RefValue = QStringLiteral("Beuel");
    wertSetzen(QStringLiteral("Vilich"));
    betreten(e);
    QTest::keyClick(e, Qt::Key_Insert, Alt);
    verlassen();
    EXPECT_EQ(tabelle(QStringLiteral("SELECT ID || '/' || GRUNDBUCHBEZIRK || '/' || SORT_ORDER FROM N_GRUBU_GEMARKUNG "
                                     "WHERE BEZ = 'Vilich'")),
              QStringList {"501/Beuel/2"});
    // Five rows from the set-up and the new one: nothing was doubled or lost.
    EXPECT_EQ(tabelle(QStringLiteral("SELECT COUNT(*) FROM N_GRUBU_GEMARKUNG")), QStringList {"6"});
}

// Table and column must each be one plain name known to the database. "N_TESTLISTE WHERE 1=0" is
// looked up as a whole and not found, although its first word is a table, and "BEZ, ID" is refused
// as a name. Either way the field gets an empty list and one error message, and no query is made
// of the text.
TEST_F(ComboEditTest, NamesAreCheckedAgainstTheCatalogue)
{
    const struct {
        const char *tabelle;
        const char *spalte;
        const char *meldung;
    } faelle[] = {
        {"N_TESTLISTE WHERE 1=0", "BEZ", "Die Tabelle \"N_TESTLISTE WHERE 1=0\" gibt es in der Datenbank nicht."},
        {"N_UNBEKANNT", "BEZ", "Die Tabelle \"N_UNBEKANNT\" gibt es in der Datenbank nicht."},
        {"N_TESTLISTE", "BEZ, ID", "\"BEZ, ID\" ist kein zulässiger Spaltenname."},
        {"N_TESTLISTE", "TITEL", "Die Spalte \"TITEL\" gibt es in der Tabelle \"N_TESTLISTE\" nicht."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Cleared for each case, since the check below expects exactly one message.
        dialogs.messages.clear();
        feld->SetIB_TableName(QString::fromUtf8(f.tabelle));
        feld->DatafieldListe = QString::fromUtf8(f.spalte);
        betreten(feld);
        EXPECT_EQ(feld->Liste().Anzahl(), 0);
        EXPECT_EQ(dialogs.texts(), QStringList {QString::fromUtf8(f.meldung)});
        EXPECT_EQ(dialogs.messages.value(0).type, MessageType::Error);
        verlassen();
    }
}

// Here the list comes from an open query of a data module instead of a table name. The changes go
// into that query and its transaction. The row the module appends after the field has read its
// list must survive the save.
TEST_F(ComboEditTest, DataModuleListTakesTheChanges)
{
    fb::Transaction t(db.get(), fb::TransactionOptions::editing());
    data::UpdateSQL update(QStringLiteral("N_TESTLISTE"));
    data::Query liste(db.get(), &t);
    liste.sql().setText(
        QStringLiteral("SELECT ID, BEZ, SORT_ORDER FROM N_TESTLISTE WHERE ART = 2 ORDER BY SORT_ORDER"));
    // Gives the query the statements it needs to write its rows back to N_TESTLISTE.
    liste.setUpdateObject(&update);
    liste.open();
    data::DataSource listenquelle(&liste);

    auto *e = new TQZDBComboEdit(&fenster);
    e->move(0, 60);
    e->show();
    e->SetDataSourceListe(&listenquelle);
    e->DatafieldListe = QStringLiteral("BEZ");
    // With position and key columns named, the field can number the entries and give a new row its
    // key; "Carport" gets 101.
    e->DatafieldSort = QStringLiteral("SORT_ORDER");
    e->DatafieldID = QStringLiteral("ID");
    e->SetDataSource(&quelle);
    e->SetDataField(QStringLiteral("WERT"));

    wertSetzen(QStringLiteral("Garage"));
    betreten(e);
    // The class name is needed because the local query of the same name hides the helper function.
    EXPECT_EQ(ComboEditTest::liste(*e), (QStringList {"Garage", "Garten", "Keller"}));
    // the data module appends a row meanwhile
    liste.append();
    liste.fieldByName(QStringLiteral("ID")).setAsInteger(60);
    liste.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Schuppen"));
    liste.fieldByName(QStringLiteral("SORT_ORDER")).setAsInteger(9);
    liste.post();
    // The order runs from Garage, Garten, Keller to Garten, Garage, Keller. The next key deletes
    // "Garage" by the field's text at its new place, and "Carport" is then added behind "Keller".
    // "Schuppen", at position 9, stays last.
    QTest::keyClick(e, Qt::Key_PageDown, Alt);
    QTest::keyClick(e, Qt::Key_Minus, Alt); // deletes "Garage"
    wertSetzen(QStringLiteral("Carport"));
    QTest::keyClick(e, Qt::Key_Insert, Alt);
    verlassen();
    // The field has written within the module's transaction; without this commit the second
    // connection would still read the old rows.
    t.commit();
    EXPECT_EQ(tabelle(QStringLiteral("SELECT BEZ || '/' || ID FROM N_TESTLISTE WHERE ID <> 4 ORDER BY SORT_ORDER, ID")),
              (QStringList {"Garten/2", "Keller/3", "Carport/101", "Schuppen/60"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Each added text and each successful move reports true, and saving reports false. Numbering the
// positions and moves that are refused report nothing, which gives three times true, then false,
// then true.
TEST(Nachschlageliste, MovesAtTheEdgesAndReportsChanges)
{
    TQZNachschlageliste l;
    QList<bool> meldungen;
    l.OnAenderung = [&](TQZNachschlageliste *, bool geaendert) { meldungen << geaendert; };
    for (const char *t : {"B", "a", "C"})
        l.Hinzufuegen_Text(QString::fromLatin1(t));
    l.Positionen_Nummerieren();
    l.Gespeichert();
    // Refused are the first entry up, the last one down, and an index just past the end.
    EXPECT_FALSE(l.Nach_Oben(0));
    EXPECT_FALSE(l.Nach_Unten(2));
    EXPECT_FALSE(l.Nach_Oben(3));
    EXPECT_TRUE(l.Nach_Unten(0));
    QStringList texte;
    l.In_Strings(texte);
    EXPECT_EQ(texte, (QStringList {"a", "B", "C"}));
    EXPECT_EQ(meldungen, (QList<bool> {true, true, true, false, true}));
    // The sort ignores case: by character code the capitals "B" and "C" would come before "a".
    l.Sortiere_Alphabetisch();
    l.In_Strings(texte);
    EXPECT_EQ(texte, (QStringList {"a", "B", "C"}));
    QString text;
    int p = 0;
    int n = 0;
    // An empty text completes to nothing, although formally each entry begins with it.
    EXPECT_FALSE(l.Vervollstaendigen(QString(), text, p, n));
    EXPECT_FALSE(l.Vervollstaendigen(QStringLiteral("b"), text, p, n)); // case-sensitive
}

} // namespace
