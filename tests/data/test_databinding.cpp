#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace qz::data;

namespace {

class BindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataBinding::setErrorHandler([this](QWidget *, const QString &m) { errors << m; });
        table.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
        table.addFieldDef(QStringLiteral("BETRAG"), FieldType::Float);
        table.addFieldDef(QStringLiteral("FLAG"), FieldType::SmallInt);
        table.open();
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("ID")).setAsInteger(i);
            table.fieldByName(QStringLiteral("BETRAG")).setAsFloat(i * 1000.5);
            table.fieldByName(QStringLiteral("FLAG")).setAsInteger(0);
            table.post();
        }
        table.first();
        table.fieldByName(QStringLiteral("BETRAG")).setDisplayFormat(QStringLiteral("#,##0.00"));
        QObject::connect(&table, &DataSet::dataEvent, [this](DataEvent e, Field *f) {
            if (e == DataEvent::FieldChange && f)
                writes << f->fieldName();
        });
    }

    MemoryDataSet table;
    DataSource source {&table};
    QStringList writes;
    QStringList errors;
};

} // namespace

TEST_F(BindingTest, EditWritesOnlyWhatTheUserChanged)
{
    QWidget window;
    auto *betrag = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    DataBinding::bind(betrag, &source, QStringLiteral("BETRAG"));
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(betrag->text(), QStringLiteral("1.000,50")); // display text without focus

    // focus in and out without typing: nothing is written, no edit state
    betrag->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(betrag->text(), QStringLiteral("1000,5")); // edit text with focus
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();

    // typing puts the row into edit state, leaving writes the value
    betrag->setFocus();
    QApplication::processEvents();
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("42,25"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_TRUE(writes.isEmpty());
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(writes, QStringList {QStringLiteral("BETRAG")});
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 42.25);

    // pending input is written before a post
    betrag->setFocus();
    QApplication::processEvents();
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("7"));
    table.post();
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 7);
    EXPECT_EQ(betrag->text(), QStringLiteral("7"));

    // a change made by code shows at once
    table.edit();
    table.fieldByName(QStringLiteral("BETRAG")).setAsFloat(9);
    EXPECT_EQ(betrag->text(), QStringLiteral("9"));
    table.cancel();

    // an edit destroyed with the focus and typed input loses the focus while
    // it is half gone: the binding leaves it alone then, nothing reads it
    betrag->setFocus();
    QApplication::processEvents();
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("13"));
    writes.clear();
    delete betrag;
    QApplication::processEvents();
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    table.cancel();
}

TEST_F(BindingTest, CheckBoxWritesItsValuesAndGridFollowsCursor)
{
    QWidget window;
    auto *flag = new QCheckBox(&window);
    DataBinding::bind(flag, &source, QStringLiteral("FLAG"));
    auto *grid = new DBTableView(&window);
    grid->setDataSource(&source);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_FALSE(flag->isChecked());
    flag->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(table.fieldByName(QStringLiteral("FLAG")).asInteger(), 1);
    table.post();

    EXPECT_EQ(grid->currentIndex().row(), 0);
    table.next();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    grid->setCurrentIndex(grid->dataModel()->index(2, 0));
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_FALSE(flag->isChecked());
}

namespace {

// The grid's columns of the fields, each at its default width and caption.
QList<GridColumn> Spalten(std::initializer_list<const char *> felder)
{
    QList<GridColumn> spalten;
    for (const char *feld : felder) {
        GridColumn spalte;
        spalte.fieldName = QString::fromLatin1(feld);
        spalten << spalte;
    }
    return spalten;
}

// A shown, active window: an edit that has the focus, a grid and a
// navigator, each on its source.
struct NavigatorFenster {
    NavigatorFenster(DataSource *gridQuelle, DataSource *navQuelle)
    {
        grid->setDataSource(gridQuelle);
        nav->setDataSource(navQuelle);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    DBTableView *grid = new DBTableView(&window);
    DBNavigator *nav = new DBNavigator(&window);
};

} // namespace

TEST_F(BindingTest, InsertThroughTheNavigatorPutsTheFocusOnTheNewRowsFirstEditableCell)
{
    NavigatorFenster f(&source, &source);
    auto *other = f.other;
    auto *grid = f.grid;
    auto *nav = f.nav;
    grid->setColumnLayout(Spalten({"ID", "FLAG", "BETRAG"}));
    struct Fall {
        const char *name;
        std::function<void()> vorher;
        int spalte; // logical column of the cell that gets the focus
    };
    const Fall faelle[] = {
        {"first column", [] {}, 0},
        // a key the user does not type skips to the next column as shown
        {"read-only key", [&] { table.fieldByName(QStringLiteral("ID")).setReadOnly(true); }, 1},
        // the order as shown, hidden columns skipped
        {"moved and hidden",
         [&] {
             grid->moveColumn(1, 0);
             grid->setVisibleAt(0, false);
         },
         2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        other->setFocus();
        table.next();
        nav->click(DBNavigator::Insert);
        ASSERT_TRUE(table.state() == DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex().row(), table.currentRow());
        EXPECT_EQ(grid->currentIndex().column(), f.spalte);
        table.cancel();
    }
    // what is typed goes into the new row: the first key opens the cell's
    // editor, the others go to it
    other->setFocus();
    nav->click(DBNavigator::Insert);
    QTest::keyClick(grid, Qt::Key_4);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor's value is taken over after the key
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(table.state() == DataSetState::Insert);
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 42);
    table.post();
    EXPECT_EQ(table.recordCount(), 4);
}

TEST_F(BindingTest, InsertWithoutAGridOfTheSourceLeavesTheFocus)
{
    MemoryDataSet anderer;
    anderer.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    anderer.open();
    DataSource andereQuelle {&anderer};
    NavigatorFenster f(&andereQuelle, &source);
    auto *other = f.other;
    auto *grid = f.grid;
    auto *nav = f.nav;
    nav->click(DBNavigator::Insert);
    EXPECT_TRUE(table.state() == DataSetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), other);
    table.cancel();
    // a grid given to the navigator takes the focus, whatever source it shows
    nav->setGrid(grid);
    nav->click(DBNavigator::Insert);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    table.cancel();
}

// A cell entered from the one before, by Tab in the grid or from the
// editor of the one before, takes what is typed in place of its value, as
// in every spreadsheet: its text is selected when its editor opens.
TEST_F(BindingTest, TypingIntoAFilledCellReplacesItsValue)
{
    QWidget window;
    auto *grid = new DBTableView(&window);
    grid->setDataSource(&source);
    grid->setColumnLayout(Spalten({"ID", "BETRAG"}));
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    QApplication::processEvents();
    const auto betrag = [&] { return table.fieldByName(QStringLiteral("BETRAG")).asFloat(); };
    // Tab in the grid, then typing
    grid->setCurrentIndex(grid->dataModel()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_EQ(grid->currentIndex().column(), 1);
    QTest::keyClick(grid, Qt::Key_1);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    QTest::keyClicks(editor, QStringLiteral("000"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(betrag(), 1000);
    table.post();
    // Tab from the editor of the cell before: the next cell's editor opens
    // with its whole text selected
    table.next();
    grid->setCurrentIndex(grid->dataModel()->index(1, 0));
    grid->edit(grid->currentIndex());
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), editor->text());
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->text().isEmpty());
    EXPECT_EQ(editor->selectedText(), editor->text());
    QTest::keyClicks(editor, QStringLiteral("1000"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(betrag(), 1000);
    table.cancel();
}
