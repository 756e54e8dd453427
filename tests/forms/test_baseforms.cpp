/*
 * Checks the base windows, their grids and their input fields by driving real widgets and then
 * reading back values, focus, colours and recorded messages. The tests of field rights write rows
 * into a temporary Firebird database, activate a window and look at what became of its registered
 * columns and fields; the others need only data sets in memory. All windows take their services
 * from one shared object, TForm_Std::Dienste(), so a test that sets an entry there must clear it
 * again before its own locals die. Tests that send keys first wait until the window is active,
 * because focus depends on it.
 */
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "tests/support/mausrad.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqz_panel.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/tform_std.h"
#include "widgets/forms/ui/tform_stddlg.h"
#include "widgets/forms/ui/tform_stdmdichild.h"
#include "widgets/forms/ui/tform_stdmdiformular.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace qz;
using namespace qz::data;

namespace {

// The main window as the base forms see it.

// A table of objects with a kind column whose pick list the window fills.
struct Objekttabelle {
    // Gives three rows with the IDs 1 to 3 whose ART and LAGE stay NULL, and ends on the first
    // row, on which setArt() and art() then work.
    Objekttabelle()
    {
        table.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
        table.addFieldDef(QStringLiteral("ART"), FieldType::String, 40);
        table.addFieldDef(QStringLiteral("LAGE"), FieldType::String, 40);
        table.open();
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("ID")).setAsInteger(i);
            table.post();
        }
        table.first();
    }
    // Stores and posts a value, so that it counts as the stored one and not as the clerk's input.
    // A null string is written as NULL.
    void setArt(const QString &art)
    {
        table.edit();
        if (art.isNull())
            table.fieldByName(QStringLiteral("ART")).clear();
        else
            table.fieldByName(QStringLiteral("ART")).setAsString(art);
        table.post();
    }
    // Reads the current row including an edit that has not been posted yet.
    QString art() const { return table.fieldByName(QStringLiteral("ART")).asString(); }

    // source keeps the address of table, so table has to be declared first and destroyed last.
    MemoryDataSet table;
    DataSource source {&table};
};

// A window with one grid whose columns ART and LAGE fall under field rights.
class GridForm : public TForm_Std
{
public:
    // Builds the grid with two columns that share it. registrierung is still empty here: a test
    // fills it before show() or Erstellung_Abschliessen(), after which the columns are found in
    // Spaltenliste.
    explicit GridForm(DataSource *source)
    {
        grid = new DBTableView(this);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setDataSource(source);
        grid->resize(400, 200);
        art.Grid = grid;
        art.FieldName = QStringLiteral("ART");
        art.PickList = {QStringLiteral("Garage"), QStringLiteral("Carport")};
        lage.Grid = grid;
        lage.FieldName = QStringLiteral("LAGE");
        resize(420, 240);
    }

    void Erweiterte_Rechte_Initialisieren() override
    {
        // The base class goes first, then the columns are added in the order of registrierung. The
        // tests rely on that order when they call Get_Element(i). The grid is hooked in only if
        // something was registered.
        TForm_Std::Erweiterte_Rechte_Initialisieren();
        for (const auto &[spalte, id] : registrierung)
            Spaltenliste->Spalte_Hinzufuegen(spalte, id, false);
        if (!registrierung.empty())
            Grid_Einhaengen(grid);
    }

    DBTableView *grid;
    TColumn art;
    TColumn lage;
    // Pairs of a column and the ID of its field right. The pointers do not own; the columns belong
    // to the form or to the test.
    std::vector<std::pair<TColumn *, int>> registrierung;
};

// A fresh database with one program user (ID 7) and the base forms' help
// and calculator services recorded.
class BaseFormDbTest : public ::testing::Test
{
protected:
    BaseFormDbTest()
        : window(db.folder())
    {
        // From here on the database goes by the name quendra.gdb, under which exec() opens it, and
        // no longer by db.path().
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
    }

    void SetUp() override
    {
        // Connecting comes first, and an ASSERT here ends SetUp with the list of errors if it
        // fails. The user row and window.benutzer have to carry the same ID, 7, which recht() uses
        // as well.
        ASSERT_TRUE(dm.Connect_Datenbanken()) << dm.Fehlerliste.join(QLatin1Char('\n')).toStdString();
        exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (7, 'meier')"));
        window.benutzer = 7;
        // the services the main window hands to every base form
        TForm_Std::Dienste().Programmdienste = [this] { return &dm.Dienste(); };
    }
    // The function captured this fixture and the services object outlives it. Left in place, a
    // window of a later test would call into a destroyed object.
    void TearDown() override { TForm_Std::Dienste().Programmdienste = nullptr; }

    // Runs one statement over a connection of its own, which is closed on return. dm reads over
    // another connection, so the tests depend on the statement being committed by then.
    void exec(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        other.open();
        other.executeImmediate(sql);
    }

    // Gives user 7 a right on one field. The status goes into the statement as it stands, without
    // quotes, which is what lets a case pass NULL or -1.
    void recht(int feld, const QString &status)
    {
        exec(QStringLiteral("INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) "
                            "VALUES (7, %1, %2)")
                 .arg(feld)
                 .arg(status));
    }

    // The order matters: window is built from db.folder(), and dm, declared last, is destroyed
    // first, while the database folder still exists.
    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
    TDM_Datenbanken dm;
};

// The text names the rejected input, so the tests that compare it have to use "Schuppen".
const QString kMeldungSchuppen = QStringLiteral(
    "In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt.\r\nIhre Eingabe (Schuppen)\r\nwird "
    "automatisch auf den ersten Eintrag aus der Liste zurückgesetzt.");

} // namespace

// --- field rights ----------------------------------------------------------------

TEST_F(BaseFormDbTest, StatusOfBenutzerrechteDecidesListOnlyColumns)
{
    struct Case {
        const char *status; // null: no row for the field
        bool vorher;
        bool nachher;
    };
    // The status is cut to 16 bits and then tested for zero: 65536 leaves 0 and frees the column,
    // -1 leaves 65535 and makes it list-only. Each start value is the opposite of the expected
    // one, except where no row exists and both must agree.
    const Case cases[] = {
        {"1", false, true}, // list-only
        {"0", true, false}, // free again
        {nullptr, true, true}, // no row: the window's state stays
        {nullptr, false, false}, //
        {"65536", true, false}, // only the low 16 bits count
        {"-1", false, true}, //
        {"NULL", true, false}, // NULL reads as 0
    };
    Objekttabelle t;
    GridForm form(&t.source);
    std::vector<std::unique_ptr<TColumn>> spalten;
    int feld = 100;
    for (const Case &c : cases) {
        // registrierung keeps plain pointers, so each column lives on the heap; stored directly in
        // the vector, the columns would move as it grows. The names F100 and up do not exist in
        // the table: a right is found by its ID alone.
        spalten.push_back(std::make_unique<TColumn>(TColumn {form.grid, QStringLiteral("F%1").arg(feld), {}}));
        form.registrierung.emplace_back(spalten.back().get(), feld);
        if (c.status)
            recht(feld, QString::fromLatin1(c.status));
        ++feld;
    }
    exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (8, 'schulz')"));
    recht(0, QStringLiteral("1")); // a right of field 0 that nobody registered
    // Field 101 belongs to the second case, where user 7 has the status 0. If the user were not
    // part of the lookup, this row could turn that column list-only.
    exec(QStringLiteral("INSERT INTO BENUTZERRECHTE VALUES (8, 101, 1)")); // another user's right

    form.Erstellung_Abschliessen();
    // The start states can be set only now, after the columns were registered, and before
    // FormActivate applies the rights.
    for (size_t i = 0; i < std::size(cases); ++i)
        form.Spaltenliste->Get_Element(int(i))->Nur_Auswahlliste = cases[i].vorher;
    form.FormActivate();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(form.Spaltenliste->Get_Element(int(i))->Nur_Auswahlliste, cases[i].nachher)
            << "case " << i << " status " << (cases[i].status ? cases[i].status : "no row");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The rights come from the services the program handed to the base forms,
// also while another data module (made later, never connected) exists; a
// base form without services applies none.
TEST_F(BaseFormDbTest, RightsComeFromTheServicesHandedToTheBaseForms)
{
    Objekttabelle t;
    GridForm form(&t.source);
    TColumn spalte {form.grid, QStringLiteral("F7"), {}};
    form.registrierung.emplace_back(&spalte, 7);
    recht(7, QStringLiteral("1"));
    form.Erstellung_Abschliessen();
    {
        TDM_Datenbanken spaeter;
        form.FormActivate();
    }
    EXPECT_TRUE(form.Spaltenliste->Get_Element(0)->Nur_Auswahlliste);

    TForm_Std::Dienste().Programmdienste = nullptr;
    // Set back by hand, since the activation above left it true. That it stays false although the
    // row for field 7 still exists shows that no right was applied.
    form.Spaltenliste->Get_Element(0)->Nur_Auswahlliste = false;
    form.FormActivate();
    EXPECT_FALSE(form.Spaltenliste->Get_Element(0)->Nur_Auswahlliste);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BaseFormDbTest, ListOnlyColumnCorrectsTheValueWhenTheColumnIsLeft)
{
    // One visit to the cell: what is stored, what is entered, which entries the list offers, and
    // what must be there after leaving it.
    struct Case {
        const char *status;
        QString gespeichert; // null: NULL
        QString eingabe; // null: the row is left as stored
        QStringList auswahl;
        bool meldung;
        QString danach;
    };
    const QStringList liste {QStringLiteral("Garage"), QStringLiteral("Carport")};
    const QString schuppen = QStringLiteral("Schuppen");
    const QString carport = QStringLiteral("Carport");
    // Input outside the list is replaced by the first entry, or by the stored value if the list is
    // empty. Input that matches apart from case is taken over silently in the list's spelling. A
    // value that nobody changed is left alone, whether it is in the list or not.
    const Case cases[] = {
        {"1", carport, schuppen, liste, true, QStringLiteral("Garage")},
        // in the list without regard to case: the entry as the list writes it
        {"1", carport, QStringLiteral("garage"), liste, false, QStringLiteral("Garage")},
        {"1", carport, schuppen, {}, true, carport}, // empty list: the stored value comes back
        {"1", QString(), QString(), {}, false, QString()}, // empty value, empty list: passes
        {"1", QString(), QString(), liste, false, QString()}, // nobody chose: stays empty
        // a stored value outside the list stays until the clerk picks another
        {"1", schuppen, QString(), liste, false, schuppen},
        {"1", schuppen, QString(), {}, false, schuppen},
        {"0", carport, schuppen, liste, false, schuppen}, // free input
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gespeichert.toStdString() + " > " + c.eingabe.toStdString() + " status " + c.status);
        // Every case uses field 90, so the previous right has to go before the next one is
        // inserted.
        exec(QStringLiteral("DELETE FROM BENUTZERRECHTE"));
        recht(90, QString::fromLatin1(c.status));
        dialogs.messages.clear();
        Objekttabelle t;
        t.setArt(c.gespeichert);
        GridForm form(&t.source);
        form.art.PickList = c.auswahl;
        form.registrierung = {{&form.art, 90}};
        form.show();
        form.FormActivate();

        const int artSpalte = form.grid->dataModel()->columnOf(QStringLiteral("ART"));
        const int idSpalte = form.grid->dataModel()->columnOf(QStringLiteral("ID"));
        // The cell must be current first, otherwise the later change of the index would not leave
        // the ART column.
        form.grid->setCurrentIndex(form.grid->model()->index(0, artSpalte));
        // Without an input the data set is not even put into edit state, which is how a clerk
        // passing through the cell looks. With one, the value is set in the field and not posted.
        if (!c.eingabe.isNull()) {
            t.table.edit();
            t.table.fieldByName(QStringLiteral("ART")).setAsString(c.eingabe);
        }
        // Moves within the same row, so that leaving the column is what triggers the check and not
        // a change of record.
        form.grid->setCurrentIndex(form.grid->model()->index(0, idSpalte)); // leaves ART
        if (c.meldung) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].type, MessageType::Information);
            // With an empty list there is no first entry to fall back on, so only the number and
            // type of the messages are checked, not the wording.
            if (!c.auswahl.isEmpty()) {
                EXPECT_EQ(dialogs.messages[0].text, kMeldungSchuppen);
            }
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(t.art(), c.danach);
        form.close();
    }
}

TEST_F(BaseFormDbTest, ReadOnlyContractSkipsTheListChecks)
{
    recht(90, QStringLiteral("1"));
    Objekttabelle t;
    t.setArt(QStringLiteral("Schuppen"));
    GridForm form(&t.source);
    form.registrierung = {{&form.art, 90}};
    form.Erstellung_Abschliessen();
    form.FormActivate();
    if (dm.IBTransaction_Edit->isActive())
        dm.IBTransaction_Edit->commit(); // no contract is open
    dm.Set_Read_Only(true);
    // Both ways into the check are called directly, the one for a whole grid and the one for
    // leaving a column; in read-only state neither may report or change anything.
    form.Pruefe_Grid_Auswahllisten(form.grid);
    form.DBGridColExit(form.grid, form.grid->dataModel()->columnOf(QStringLiteral("ART")));
    dm.Set_Read_Only(false);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(t.art(), QStringLiteral("Schuppen"));

    // checked before a post: every registered column of the grid, on the
    // clerk's input (the stored value would stay)
    t.table.edit();
    // Posting "Carport" first gives the row a valid stored value. Only then does "Schuppen" count
    // as input that differs from the stored value and has to be corrected.
    t.table.fieldByName(QStringLiteral("ART")).setAsString(QStringLiteral("Carport"));
    t.table.post();
    t.table.edit();
    t.table.fieldByName(QStringLiteral("ART")).setAsString(QStringLiteral("Schuppen"));
    form.Pruefe_Grid_Auswahllisten(form.grid);
    EXPECT_EQ(dialogs.texts(), QStringList {kMeldungSchuppen});
    // The correction goes into the open edit and does not post it, so posting stays with the
    // caller.
    EXPECT_EQ(t.table.state(), DataSetState::Edit);
    EXPECT_EQ(t.art(), QStringLiteral("Garage"));
}

TEST_F(BaseFormDbTest, TypingIsSwallowedInListOnlyColumns)
{
    // Only ART gets a right. LAGE is registered under 91 without a row and so stays open for
    // typing, as the counterpart in the same window.
    recht(90, QStringLiteral("1"));
    Objekttabelle t;
    GridForm form(&t.source);
    form.registrierung = {{&form.art, 90}, {&form.lage, 91}};
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.Spaltenliste->Get_Element(0)->Nur_Auswahlliste);
    ASSERT_FALSE(form.Spaltenliste->Get_Element(1)->Nur_Auswahlliste);

    // typed into the grid or into the open editor of the cell
    auto tippen = [&](const QString &feld, const QString &text) -> QString {
        const QModelIndex zelle = form.grid->model()->index(0, form.grid->dataModel()->columnOf(feld));
        form.grid->setCurrentIndex(zelle);
        form.grid->setFocus();
        QTest::keyClicks(form.grid, text.left(1));
        if (QApplication::focusWidget() == form.grid)
            form.grid->edit(zelle); // the first key did not open the editor
        QWidget *editor = QApplication::focusWidget();
        EXPECT_NE(editor, form.grid);
        QTest::keyClicks(editor, text.mid(1));
        QString eingabe;
        // The editor may be a combo box, the line edit inside one, or a plain line edit, and each
        // is read in its own way. Any other widget gives an empty text.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            eingabe = box->currentText();
        else if (auto *inBox = qobject_cast<QComboBox *>(editor->parentWidget()))
            eingabe = inBox->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(editor))
            eingabe = e->text();
        // Escape drops the input, so it must come after the text was read.
        QTest::keyClick(editor, Qt::Key_Escape);
        return eingabe;
    };
    // All three keys have to vanish: "x" at the grid and "yz" in the editor.
    EXPECT_EQ(tippen(QStringLiteral("ART"), QStringLiteral("xyz")), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(tippen(QStringLiteral("LAGE"), QStringLiteral("Nord")), QStringLiteral("Nord"));
    // leaving the empty list-only column keeps it empty: nobody chose
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(t.art().isEmpty());

    // the editor of a column with a pick list offers it
    const QModelIndex art = form.grid->model()->index(1, form.grid->dataModel()->columnOf(QStringLiteral("ART")));
    form.grid->setCurrentIndex(art);
    form.grid->edit(art);
    // Item views make their cell editors children of the viewport, so the box is searched there.
    auto *box = form.grid->viewport()->findChild<QComboBox *>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Garage"));
}

TEST_F(BaseFormDbTest, SelectionFieldsFollowTheirRights)
{
    struct Case {
        int id;
        const char *status; // null: no row
        TQZComboStyle vorher;
        TQZComboStyle nachher;
    };
    // Status 1 and 0 switch the style both ways, and without a row the style set at the start
    // remains. The last case has the ID 0, which means no field right.
    const Case cases[] = {
        {90, "1", cstStandard, cstComboList},
        {95, "0", cstComboList, cstStandard},
        {96, nullptr, cstComboList, cstComboList}, // design-time style stays
        {0, nullptr, cstStandard, cstStandard}, // not under field rights
    };
    // A row for field 0 exists on purpose: the field with the ID 0 must not pick it up and has to
    // stay cstStandard.
    recht(0, QStringLiteral("1"));
    // This right belongs to the user and not to a field, so AllowChange becomes true for each
    // field below, the one with the ID 0 included.
    window.changeAuswahl = true;
    TForm_Std form;
    std::vector<TQZIBComboEdit *> felder;
    for (const Case &c : cases) {
        auto *f = new TQZIBComboEdit(&form);
        f->QZIDErweiterteRechte = c.id;
        f->SetQZStyle(c.vorher);
        f->AllowChange = false;
        felder.push_back(f);
        if (c.status)
            recht(c.id, QString::fromLatin1(c.status));
    }
    form.show();
    form.FormActivate();
    for (size_t i = 0; i < felder.size(); ++i) {
        EXPECT_EQ(felder[i]->QZStyle(), cases[i].nachher) << "field " << cases[i].id;
        EXPECT_TRUE(felder[i]->AllowChange); // the user's right to change the lists
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BaseFormDbTest, WindowWithoutRegisteredFieldsNeverAsks)
{
    window.benutzer = 0; // asking for the user would raise
    Objekttabelle t;
    // Nothing is registered, so activation has no reason to look for rights or for the user, and
    // the missing ID goes unnoticed.
    GridForm ohne(&t.source);
    ohne.Erstellung_Abschliessen();
    ohne.FormActivate();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Here the window is activated through the window system instead of a direct call. The
    // exception must therefore be caught inside the window and shown as a message.
    GridForm mit(&t.source);
    mit.registrierung = {{&mit.art, 90}};
    mit.show();
    QApplication::setActiveWindow(&mit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mit));
    // the error of an activation is shown, the window stays as it was
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Die ID des Benutzers wurde noch nicht eingetragen.")));
    EXPECT_EQ(dialogs.messages.last().type, MessageType::Error);
}

// --- grid keys ------------------------------------------------------------------------------

TEST(BaseForm, EnterStepsThroughTheColumnsOfAGridAndWrapsInTheRow)
{
    Objekttabelle t;
    GridForm form(&t.source);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QAbstractItemModel *m = form.grid->model();
    const int last = m->columnCount() - 1;
    struct Case {
        int spalte;
        Qt::KeyboardModifiers mod;
        int danach;
    };
    // Return goes one column to the right and from the last back to the first; with Shift it goes
    // the other way, from column 0 to the last.
    const Case cases[] = {{0, Qt::NoModifier, 1}, {last, Qt::NoModifier, 0}, {0, Qt::ShiftModifier, last}};
    for (const Case &c : cases) {
        // Row 1 is the middle one of three, so a step into the next or the previous row would both
        // be noticed.
        form.grid->setCurrentIndex(m->index(1, c.spalte));
        form.grid->setFocus();
        QTest::keyClick(form.grid, Qt::Key_Return, c.mod);
        EXPECT_EQ(form.grid->currentIndex().column(), c.danach) << "from " << c.spalte;
        EXPECT_EQ(form.grid->currentIndex().row(), 1); // the row does not change
    }
}

TEST(BaseForm, EnterMovesTheFocusExceptInMemos)
{
    TForm_Std form;
    // The focus order follows the creation order: a, b, memo. Return goes forward along it and
    // Shift+Return back.
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    auto *memo = new QPlainTextEdit(&form);
    b->move(0, 30);
    memo->move(0, 60);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    // The key must reach the memo as text: one line break and nothing else.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
}

TEST(BaseForm, MouseWheelStepsThroughAFocusedLookupBox)
{
    MemoryDataSet liste;
    liste.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    liste.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 20);
    liste.open();
    for (int i = 1; i <= 3; ++i) {
        liste.append();
        liste.fieldByName(QStringLiteral("ID")).setAsInteger(i);
        liste.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Eintrag %1").arg(i));
        liste.post();
    }
    DataSource listenQuelle(&liste);
    TForm_Std form;
    form.resize(500, 400);
    auto *box = new TQZ_DBLookupComboBox(&form);
    box->SetListSource(&listenQuelle);
    box->SetKeyField(QStringLiteral("ID"));
    box->SetListField(QStringLiteral("BEZ"));
    // Starts on the middle entry, so that there is room for a step in either direction.
    box->setCurrentIndex(1);
    auto *label = new QLabel(QStringLiteral("daneben"), &form);
    label->move(0, 100);
    form.show();
    EXPECT_EQ(form.size(), QSize(500, 400)); // a screen of 800 x 600 keeps the designed size
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    // Sends one wheel event straight to a widget. A delta of 120 is one notch, and the sign gives
    // the direction. From index 1, -120 leads to 2, and two events of +120 then lead to 0.
    auto rad = [&](QWidget *ueber, int delta) {
        QWheelEvent e(QPointF(5, 5), ueber->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ueber, &e);
    };
    rad(box, -120); // wheel back over the list: next entry
    EXPECT_EQ(box->currentIndex(), 2);
    rad(box, 120);
    rad(box, 120); // wheel forward: previous entry
    EXPECT_EQ(box->currentIndex(), 0);
    // elsewhere on the page the wheel scrolls and leaves the list alone
    rad(label, -120);
    EXPECT_EQ(box->currentIndex(), 0);
}

// The wheel over a closed box without the focus scrolls the page and leaves
// the box's value alone, whatever box it is (a plain list, a list with a
// text part that only shows, as the NHK windows' lists, a spin box), also
// when the wheel is turned over the box's text part; with the focus the box
// takes it.
TEST(BaseForm, MouseWheelChangesABoxOnlyWithTheFocus)
{
    // machen builds the box under the given parent and wert reads its value as a number, so that
    // one loop can treat all kinds of boxes alike.
    struct Fall {
        const char *name;
        std::function<QWidget *(QWidget *)> machen;
        std::function<int(QWidget *)> wert;
    };
    // Returns a factory for a list box. In the editable form the text part is a separate,
    // read-only line edit, which gives the wheel a second widget to hit.
    const auto liste = [](bool editierbar) {
        return [editierbar](QWidget *eltern) -> QWidget * {
            auto *c = new QComboBox(eltern);
            c->setEditable(editierbar);
            if (editierbar)
                c->lineEdit()->setReadOnly(true);
            c->addItems({QStringLiteral("Wohngebäude"), QStringLiteral("Bürogebäude"), QStringLiteral("Hallen")});
            return c;
        };
    };
    // The cast is unchecked, so a reader may be paired only with a factory that makes its kind of
    // box.
    const auto index = [](QWidget *w) { return static_cast<QComboBox *>(w)->currentIndex(); };
    const Fall faelle[] = {
        {"Liste", liste(false), index},
        {"Liste mit Textteil", liste(true), index},
        {"Zahlenfeld",
         [](QWidget *eltern) -> QWidget * {
             auto *s = new QSpinBox(eltern);
             s->setRange(0, 10);
             // The middle of the range leaves room both ways, so an unwanted step would show
             // whichever way the wheel turns.
             s->setValue(5);
             return s;
         },
         [](QWidget *w) { return static_cast<QSpinBox *>(w)->value(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TForm_Std form;
        form.resize(400, 300);
        auto *seite = new QScrollArea(&form);
        seite->resize(380, 280);
        // Made without a parent, because setWidget() below hands it to the scroll area. Its height
        // of 2000 against 280 for the area gives the page something to scroll.
        auto *inhalt = new QWidget;
        inhalt->setFixedSize(340, 2000);
        QWidget *box = f.machen(inhalt);
        box->move(10, 10);
        auto *feld = new QLineEdit(inhalt);
        feld->move(10, 60);
        seite->setWidget(inhalt);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Gives the focus to another field, so that the box certainly starts without it.
        feld->setFocus();
        const int vorher = f.wert(box);
        // An editable list and a spin box contain a line edit that gets the wheel before the box
        // does, so each of these parts is tried as well.
        QList<QWidget *> ziele {box};
        for (QLineEdit *text : box->findChildren<QLineEdit *>())
            ziele << text;
        for (QWidget *ziel : ziele) {
            test::Rollseite::drehen(ziel);
            EXPECT_EQ(f.wert(box), vorher) << ziel->metaObject()->className();
            EXPECT_FALSE(box->hasFocus()) << ziel->metaObject()->className();
        }
        // It is not enough that the box ignores the wheel: the event has to be passed on, so that
        // the page moves.
        EXPECT_GT(seite->verticalScrollBar()->value(), 0);
        // with the focus the wheel changes it
        box->setFocus();
        test::Rollseite::drehen(box);
        EXPECT_NE(f.wert(box), vorher);
    }
}

// --- colours and set-up --------------------------------------------------------------------------

TEST(BaseForm, TypedControlsAreColouredByTheirType)
{
    // The colours have red in the lowest byte: 0x000000FF is red, 0x00800000 navy and 0x00FFFF00
    // aqua. The services keep only the address of s, so it must be taken out again before s ends.
    TStandardeinstellungen s;
    s.HG_Mussfarbe = 0x00FFFF00; // aqua
    s.VG_Mussfarbe = 0x000000FF; // red: not used for mandatory fields
    s.VG_Editfarbe = 0x00008000; // green
    s.HG_Ergebnisfarbe = 0x00C0C0C0;
    s.VG_Ergebnisfarbe = 0x00800000; // navy
    s.Ergebnis_Font = QStringLiteral("Courier");
    TForm_Std::Dienste().Standardeinstellungen = &s;

    TForm_Std form;
    struct Case {
        QWidget *w;
        TQZ_EditType typ;
        qint32 hg;
        qint32 vg;
    };
    // The type is a dynamic property and is set before show(), because the colours are applied by
    // the time the window is shown.
    auto typed = [&](QWidget *w, TQZ_EditType typ) {
        w->setProperty("QZ_EditType", QVariant::fromValue(typ));
        return w;
    };
    // The normal background is a system colour, an index and not a colour value. The way through
    // QColor resolves it, so that it can be compared with what the palette holds.
    const qint32 normalHg = qz::fromQColor(qz::toQColor(qz::kSystemColour | 5));
    // A mandatory field takes its background from HG_Mussfarbe but its text from VG_Editfarbe. A
    // result field takes both of its colours from the result settings.
    const Case cases[] = {
        {typed(new TQZ_DBEdit(&form), ttRequired), ttRequired, s.HG_Mussfarbe, s.VG_Editfarbe},
        {typed(new TQZ_Edit(&form), ttCalc), ttCalc, s.HG_Ergebnisfarbe, s.VG_Ergebnisfarbe},
        {typed(new TQZ_Panel(&form), ttRequired), ttRequired, s.HG_Mussfarbe, s.VG_Editfarbe},
        {typed(new TQZ_Edit(&form), ttEdit), ttEdit, normalHg, qz::kClBlack},
    };
    auto *plain = new QLineEdit(&form);
    // Taken before show(), as the value that the untyped control must still have afterwards.
    const QColor plainBase = plain->palette().color(QPalette::Base);
    form.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w->metaObject()->className());
        EXPECT_EQ(qz::fromQColor(c.w->palette().color(QPalette::Base)), c.hg);
        EXPECT_EQ(qz::fromQColor(c.w->palette().color(QPalette::Text)), c.vg);
    }
    EXPECT_EQ(cases[1].w->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(plain->palette().color(QPalette::Base), plainBase); // any other control is left alone

    // a type changed at run time shows after Farben_Aktualisieren
    typed(cases[3].w, ttRequired);
    form.Farben_Aktualisieren();
    EXPECT_EQ(qz::fromQColor(cases[3].w->palette().color(QPalette::Base)), s.HG_Mussfarbe);
    TForm_Std::Dienste().Standardeinstellungen = nullptr;
}

TEST(BaseForm, HintAndResultBoxesTakeTheirColours)
{
    TStandardeinstellungen s;
    s.HG_Hinweisfarbe = 0x00E0FFFF;
    s.VG_Hinweisfarbe = 0x00000080;
    s.HG_Ergebnisfarbe = 0x00C0C0C0;
    s.VG_Ergebnisfarbe = 0x00800000;
    TForm_Std::Dienste().Standardeinstellungen = &s;
    TForm_Std form;
    auto *memo = new QPlainTextEdit(&form);
    // The designed colour serves as the mark: yellow on a memo or on a panel with a single border
    // is replaced by the hint colours, and the inactive caption colour on a field by the result
    // colours.
    memo->setProperty("Color", qz::kClYellow);
    auto *panel = new QFrame(&form);
    panel->setProperty("Color", qz::kClYellow);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *rahmenlos = new QFrame(&form); // no single border: no hint
    rahmenlos->setProperty("Color", qz::kClYellow);
    auto *ergebnis = new QLineEdit(&form);
    ergebnis->setProperty("Color", qz::kSystemColour | 3); // clInactiveCaption
    form.show();
    // Text widgets are painted with the Base role and a frame with the Window role, so the
    // background is read from different places.
    EXPECT_EQ(qz::fromQColor(memo->palette().color(QPalette::Base)), s.HG_Hinweisfarbe);
    EXPECT_EQ(qz::fromQColor(memo->palette().color(QPalette::Text)), s.VG_Hinweisfarbe);
    EXPECT_EQ(qz::fromQColor(panel->palette().color(QPalette::Window)), s.HG_Hinweisfarbe);
    EXPECT_NE(qz::fromQColor(rahmenlos->palette().color(QPalette::Window)), s.HG_Hinweisfarbe);
    EXPECT_EQ(qz::fromQColor(ergebnis->palette().color(QPalette::Base)), s.HG_Ergebnisfarbe);
    EXPECT_EQ(qz::fromQColor(ergebnis->palette().color(QPalette::Text)), s.VG_Ergebnisfarbe);
    TForm_Std::Dienste().Standardeinstellungen = nullptr;
}

TEST(BaseForm, DataAwareEditsGetLengthAndCalculatorMenu)
{
    MemoryDataSet table;
    table.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    table.addFieldDef(QStringLiteral("BETRAG"), FieldType::Float);
    table.addFieldDef(QStringLiteral("ANZAHL"), FieldType::Integer);
    table.open();
    DataSource source(&table);
    TForm_Std form;
    // Makes an edit bound to the given field; what it receives from the window then depends on the
    // type of that field.
    auto bound = [&](const char *feld) {
        auto *e = new TQZ_DBEdit(&form);
        e->SetDataSource(&source);
        e->SetDataField(QString::fromLatin1(feld));
        return e;
    };
    TQZ_DBEdit *name = bound("NAME");
    TQZ_DBEdit *betrag = bound("BETRAG");
    TQZ_DBEdit *anzahl = bound("ANZAHL");
    TQZ_DBEdit *eigenes = bound("BETRAG");
    // This policy tells the window to leave the edit alone, so it gets no calculator menu although
    // it shows the same float field as betrag.
    eigenes->setContextMenuPolicy(Qt::NoContextMenu); // a menu of its own
    form.show();
    // The limit is the size of the string field, 20.
    EXPECT_EQ(name->maxLength(), 20);
    // Only the float field gets the menu here; the integer field has none.
    EXPECT_EQ(TForm_Std::Popup_von(betrag), form.PopupMenu_Calc);
    EXPECT_EQ(TForm_Std::Popup_von(anzahl), nullptr);
    EXPECT_EQ(TForm_Std::Popup_von(eigenes), nullptr);
    QStringList eintraege;
    for (QAction *a : form.PopupMenu_Calc->actions())
        eintraege << a->text();
    // The empty text in the fourth place is the separator.
    EXPECT_EQ(eintraege, (QStringList {QStringLiteral("&Kopieren"), QStringLiteral("&Ausschneiden"),
                                       QStringLiteral("&Einfügen"), QString(), QStringLiteral("Taschenrechner")}));

    QMenu ersatz;
    // The exchange must also reach edits that already carry the calculator menu.
    form.Set_NewPopupMenu(&ersatz);
    EXPECT_EQ(TForm_Std::Popup_von(betrag), &ersatz);
}

// --- help and calculator ---------------------------------------------------------------------------

TEST(BaseForm, HelpOpensTheFileAtTheControlsContext)
{
    TForm_Std form;
    QList<QPair<QString, int>> geoeffnet;
    // the installed help files
    QTemporaryDir programm;
    const QString pfad = programm.path() + QLatin1Char('/');
    for (const char *name : {"Quendra_Bedienhinweise.chm", "Quendra_Fachbezogene_Hinweise.chm"}) {
        QFile datei(pfad + QLatin1String(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
    TForm_Std::Dienste().Programmpfad = pfad;
    // Records what would be opened and asks for help again from inside the call. If that second
    // request were not ignored, it would recurse without end and the count below would not be 5.
    TForm_Std::Dienste().Hilfe_Oeffnen = [&](const QString &datei, int kontext) {
        geoeffnet << qMakePair(datei, kontext);
        form.Zeige_Hilfe(nullptr, datei); // a second request while the first runs is ignored
    };
    // box has a context of its own. ohne, placed inside it, has none and must inherit 120, while
    // mit keeps its own 45.
    auto *box = new QFrame(&form);
    box->setProperty("HelpContext", 120);
    auto *mit = new QLineEdit(box);
    mit->setProperty("HelpContext", 45);
    auto *ohne = new QLineEdit(box);
    QAction aktion;
    aktion.setProperty("HelpContext", 9);
    struct Case {
        QObject *quelle;
        int kontext;
    };
    const Case cases[] = {{mit, 45}, {ohne, 120}, {&aktion, 9}, {nullptr, 0}};
    for (const Case &c : cases)
        form.Starte_Hilfe(c.quelle);
    form.Starte_Fachhilfe(mit);
    form.Zeige_Hilfe(mit, pfad + QStringLiteral("liesmich.txt")); // no help file
    // Four calls from the cases and one for the other help file. The text file adds nothing.
    ASSERT_EQ(geoeffnet.size(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(geoeffnet[i].first, pfad + QStringLiteral("Quendra_Bedienhinweise.chm"));
        EXPECT_EQ(geoeffnet[i].second, cases[i].kontext);
    }
    EXPECT_EQ(geoeffnet[4].first, pfad + QStringLiteral("Quendra_Fachbezogene_Hinweise.chm"));
    // The counter must be back at zero after the ignored and the refused requests too, otherwise
    // no help could be opened from this window any more.
    EXPECT_EQ(form.Hilfe_Aufrufe, 0);

    // F1 asks for the help of the active control
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    mit->setFocus();
    // The key carries no source, so the 45 below can only come from the control that has the
    // focus.
    QTest::keyClick(mit, Qt::Key_F1);
    ASSERT_EQ(geoeffnet.size(), 6);
    EXPECT_EQ(geoeffnet[5].second, 45);
    // The function refers to locals of this test, so it must not stay in the shared services.
    TForm_Std::Dienste().Hilfe_Oeffnen = nullptr;
    TForm_Std::Dienste().Programmpfad.clear();
}

TEST(BaseForm, CalculatorWritesItsResultIntoTheActiveField)
{
    MemoryDataSet table;
    table.addFieldDef(QStringLiteral("BETRAG"), FieldType::Float);
    table.open();
    table.append();
    table.fieldByName(QStringLiteral("BETRAG")).setAsFloat(1234.5);
    table.post();
    DataSource source(&table);
    TForm_Std form;
    auto *betrag = new TQZ_DBEdit(&form);
    betrag->SetDataSource(&source);
    betrag->SetDataField(QStringLiteral("BETRAG"));
    auto *frei = new QLineEdit(&form);
    frei->setText(QStringLiteral("1.000 DM"));

    QStringList gezeigt;
    bool ok = true;
    // Stands in for the calculator window: it notes the amount it is given and always fills in a
    // result, even when ok is false. A cancelled run thus shows that the result is ignored and not
    // merely missing.
    TForm_Std::Dienste().Taschenrechner = [&](QWidget *besitzer, const QString &text, QString &ergebnis) {
        EXPECT_EQ(besitzer, &form);
        gezeigt << text;
        ergebnis = QStringLiteral("12,5");
        return ok;
    };
    form.show();
    betrag->setFocus();
    form.Action_CalculatorExecute();
    // "12,5" is read with a decimal comma and reaches the data set as 12.5. The record is left in
    // edit state, so the test posts it itself.
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 12.5);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(betrag->text(), QStringLiteral("12,5"));
    table.post();

    ok = false; // cancelled: nothing changes
    frei->setFocus();
    form.Action_CalculatorExecute();
    EXPECT_EQ(frei->text(), QStringLiteral("1.000 DM"));
    ok = true;
    // The cancelled run left the field at "1.000 DM", so this run starts from the same text again.
    form.Action_CalculatorExecute();
    EXPECT_EQ(frei->text(), QStringLiteral("12,5"));
    // The point separates thousands and is dropped together with the currency; read as a decimal
    // point, it would have given 1.
    EXPECT_EQ(gezeigt.last(), QStringLiteral("1000")); // the amount without DM and points
    TForm_Std::Dienste().Taschenrechner = nullptr;
}

// --- the three descendants -----------------------------------------------------------------------------

TEST(BaseForm, MdiChildCentresItselfAndClosingFreesIt)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto *child = new TForm_StdMDIChild;
    child->resize(300, 200);
    QMdiSubWindow *sub = area.addSubWindow(child);
    // Both pointers turn null once their objects are deleted, which is how the end of the test
    // sees that window and frame are gone.
    QPointer<TForm_StdMDIChild> lebt(child);
    QPointer<QMdiSubWindow> rahmen(sub);
    sub->show();
    const QSize mdi = area.viewport()->size();
    // Centred by the size of the frame and not of the child: in an area of 800 x 600 a frame of
    // 310 x 230 would stand at 245, 185.
    EXPECT_EQ(sub->pos(), QPoint((mdi.width() - sub->width()) / 2, (mdi.height() - sub->height()) / 2));

    // a window larger than the area keeps its title bar inside it
    auto *gross = new TForm_StdMDIChild;
    gross->resize(1200, 900);
    QMdiSubWindow *sub2 = area.addSubWindow(gross);
    sub2->show();
    // Centring alone would give a negative position, (800 - 1200) / 2 = -200 across and (600 -
    // 900) / 2 = -150 down, so both are held at 0.
    EXPECT_EQ(sub2->pos(), QPoint(0, 0));
    EXPECT_GE(sub2->width(), 1200);

    child->close();
    // Closing only schedules the deletion and no event loop runs here, so the deferred deletes
    // have to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lebt.isNull());
    EXPECT_TRUE(rahmen.isNull());
}

TEST(BaseForm, MdiFormularClosesWithItsButtonAndDialogHasItsButtons)
{
    QMdiArea area;
    area.show();
    auto *liste = new TForm_StdMDIFormular;
    QPointer<TForm_StdMDIFormular> lebt(liste);
    area.addSubWindow(liste)->show();
    EXPECT_EQ(liste->BitBtn2->text(), QStringLiteral("&Schließen"));
    // The button has to close the whole frame and not just the form in it; otherwise an empty
    // subwindow would remain in the area.
    liste->BitBtn2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lebt.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    TForm_StdDlg dlg;
    EXPECT_EQ(dlg.Button_OK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dlg.Button_Cancel->text(), QStringLiteral("&Abbrechen"));
    EXPECT_EQ(dlg.BitBtn_Std_Help->text(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(dlg.Button_FHelp->toolTip(), QStringLiteral("fachbezogene Hilfe"));
    EXPECT_FALSE(dlg.Button_FHelp->isVisible());
    EXPECT_EQ(dlg.Panel_X->height(), 39);
    // Queued before exec(), because exec() blocks. The timer fires as soon as the dialog's own
    // event loop runs and ends it with OK.
    QTimer::singleShot(0, dlg.Button_OK, &QPushButton::click);
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
}

TEST(ColumnListe, ElementsByColumnObject)
{
    TColumn a, b;
    TColumnListe liste;
    liste.Spalte_Hinzufuegen(&a, 90, false);
    liste.Spalte_Hinzufuegen(&b, 95, true);
    // The same column is entered a second time under another right. Entries are not merged, and
    // IndexOf_Spalte returns the first match, so a is found at 0.
    liste.Spalte_Hinzufuegen(&a, 96, true);
    EXPECT_EQ(liste.IndexOf_Spalte(&a), 0);
    EXPECT_EQ(liste.IndexOf_Spalte(&b), 1);
    // An index outside the list is ignored. Deleting 0 then removes a with the right 90, b moves
    // to 0 and the second entry of a, with the right 96, to 1.
    liste.Loeschen(-1);
    liste.Loeschen(0);
    EXPECT_EQ(liste.Anzahl(), 2);
    EXPECT_EQ(liste.IndexOf_Spalte(&a), 1);
    EXPECT_EQ(liste.Get_Element(1)->Rechte_ID, 96);
    liste.Leeren();
    EXPECT_EQ(liste.IndexOf_Spalte(&a), -1);
}
