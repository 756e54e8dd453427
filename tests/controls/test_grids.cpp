/*
 * Tests four groups of controls: a check-box column with its grid, a colour gradient, a coloured
 * string grid and a page control. The check-box tests first call the column's rules directly on an
 * in-memory table, then send clicks and keys to a grid on the same kind of table and read the
 * field values back. The gradient and the cell colours are checked as plain calculations, and the
 * string grid also by sampling painted pixels. The page control test follows when a page gives up
 * its native window.
 */
#include "core/tstandardeinstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "widgets/controls/qz_colorstringgrid.h"
#include "widgets/controls/tcheckcolumn.h"
#include "widgets/controls/tqzfarbverlauf.h"
#include "widgets/controls/ui/tcheckdbgrid.h"
#include "widgets/controls/ui/tdestroyhandlespagecontrol.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

using namespace qz::data;

namespace {

// ID, AUSWAHL (integer flag), AKTIV (Boolean), FEST (text).
struct Table {
    // Declared before source, which takes its address.
    MemoryDataSet ds;
    DataSource source {&ds};

    // Creates one record per value: ID counts from 1, AKTIV is true for the first record and then
    // alternates, FEST stays unset. The table ends on the first record.
    explicit Table(const QList<QVariant> &auswahl)
    {
        ds.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
        ds.addFieldDef(QStringLiteral("AUSWAHL"), FieldType::Integer);
        ds.addFieldDef(QStringLiteral("AKTIV"), FieldType::Boolean);
        ds.addFieldDef(QStringLiteral("FEST"), FieldType::String, 10);
        ds.open();
        for (int i = 0; i < auswahl.size(); ++i) {
            ds.append();
            ds.fieldByName(QStringLiteral("ID")).setAsInteger(i + 1);
            ds.fieldByName(QStringLiteral("AUSWAHL")).setValue(auswahl[i]);
            ds.fieldByName(QStringLiteral("AKTIV")).setAsBoolean(i % 2 == 0);
            ds.post();
        }
        ds.first();
    }
    // Refers to the record on which the dataset currently stands, so a test must position it
    // first.
    Field &field(const char *name) { return ds.fieldByName(QString::fromLatin1(name)); }
};

} // namespace

// --- the check column's rules -------------------------------------------------------

struct ToggleCase {
    QVariant value;
    // Checked and unchecked values are unsigned bytes, so a field value such as -1 can match
    // neither.
    quint8 checked;
    quint8 unchecked;
    int expected;
};

// Exactly ValueChecked turns into ValueUnchecked; anything else, NULL included, turns into
// ValueChecked. With 5 and 3 as the pair, 5 becomes 3, while 3 and 0 both become 5.
TEST(CheckColumn, OnlyTheCheckedValueTurnsUnchecked)
{
    const QList<ToggleCase> cases {
        {2, 1, 0, 1}, // a ticked box whose value is not ValueChecked: written ValueChecked
        {1, 1, 0, 0}, {0, 1, 0, 1}, {QVariant(), 1, 0, 1}, {-1, 1, 0, 1}, {5, 5, 3, 3}, {3, 5, 3, 5}, {0, 5, 3, 5},
    };
    for (const ToggleCase &c : cases) {
        Table t({c.value});
        TCheckColumn column;
        column.SetValueChecked(c.checked);
        column.SetValueUnchecked(c.unchecked);
        column.Umschalten(t.field("AUSWAHL"));
        EXPECT_EQ(t.field("AUSWAHL").asInteger(), c.expected) << c.value.toString().toStdString();
        // Umschalten opens the edit and posts it itself; the test calls neither.
        EXPECT_EQ(t.ds.state(), DataSetState::Browse); // posted
    }
}

// A Boolean field is simply inverted, and the column's two values play no part. The first record
// starts with true.
TEST(CheckColumn, BooleanFieldIsNegated)
{
    Table t({0});
    TCheckColumn column;
    EXPECT_TRUE(t.field("AKTIV").asBoolean());
    column.Umschalten(t.field("AKTIV"));
    EXPECT_FALSE(t.field("AKTIV").asBoolean());
    column.Umschalten(t.field("AKTIV"));
    EXPECT_TRUE(t.field("AKTIV").asBoolean());
}

TEST(CheckColumn, ValueChangesRepaint)
{
    TCheckColumn column;
    int changes = 0;
    QObject::connect(&column, &TCheckColumn::changed, [&changes] { ++changes; });
    // 1 is already the default, so no signal is sent. The two real changes below make the expected
    // count of 2.
    column.SetValueChecked(1); // unchanged
    column.SetValueChecked(2);
    column.SetValueUnchecked(7);
    EXPECT_EQ(changes, 2);
}

// A number ticks the box when it is above zero, so 2 shows a tick although the toggle does not
// treat it as ValueChecked. Zero, NULL and -3 show an empty box.
TEST(CheckColumn, BoxStateOfARow)
{
    Table t({2, 0, QVariant(), -3, 1});
    t.ds.edit();
    t.field("FEST").setAsString(QStringLiteral(" ja "));
    t.ds.post();
    // Record numbers start at 1 but the rows passed to Zustand at 0: record 5 is row 4 below.
    t.ds.setRecNo(5);
    t.ds.edit();
    t.field("FEST").setAsString(QStringLiteral("nein"));
    t.ds.post();
    TCheckColumn column;
    using K = TCheckColumn::Kaestchen;
    const QList<K> plain {K::Angekreuzt, K::Leer, K::Leer, K::Leer, K::Angekreuzt};
    // The dataset was left on record 5, so the differing results come from the row argument, not
    // from the current record.
    for (int row = 0; row < plain.size(); ++row)
        EXPECT_EQ(column.Zustand(t.ds, row, t.field("AUSWAHL")), plain[row]) << row;

    // A row whose FEST equals the given value has no box at all. Case and surrounding blanks do
    // not count in the comparison.
    column.NoCheckBoxField = QStringLiteral("FEST");
    column.NoCheckBoxValue = QStringLiteral("JA");
    EXPECT_EQ(column.Zustand(t.ds, 0, t.field("AUSWAHL")), K::Keins); // " ja " is "JA"
    EXPECT_EQ(column.Zustand(t.ds, 1, t.field("AUSWAHL")), K::Leer); // empty is not "JA"
    EXPECT_EQ(column.Zustand(t.ds, 4, t.field("AUSWAHL")), K::Angekreuzt);
    // A field name that the dataset lacks switches the condition off, and the row gets its normal
    // box again.
    column.NoCheckBoxField = QStringLiteral("GIBTESNICHT");
    EXPECT_EQ(column.Zustand(t.ds, 0, t.field("AUSWAHL")), K::Angekreuzt);
    EXPECT_EQ(column.Zustand(t.ds, 0, t.field("AKTIV")), K::Angekreuzt); // Boolean true
    EXPECT_EQ(column.Zustand(t.ds, 1, t.field("AKTIV")), K::Leer);
}

// --- the check-box grid ---------------------------------------------------------------

namespace {

struct GridFixture {
    // Declared before window, so the grid is deleted with the window while the table still exists.
    // The values cover a tick that is not ValueChecked, an empty box and a normal tick.
    Table table {{2, 0, 1}};
    QWidget window;
    TCheckDBGrid *grid = new TCheckDBGrid(&window);

    GridFixture()
    {
        grid->setDataSource(&table.source);
        QList<GridColumn> columns;
        for (const char *name : {"ID", "AUSWAHL", "FEST"}) {
            GridColumn c;
            c.fieldName = QString::fromLatin1(name);
            columns << c;
        }
        grid->setColumnLayout(columns);
        // Only possible after setColumnLayout, which creates the columns; index 1 is AUSWAHL.
        grid->Columns(1)->Check = true;
        grid->resize(400, 200);
        window.resize(420, 220);
        window.show();
    }
    // The result is in viewport coordinates, which is why the clicks go to viewport() and not to
    // the grid.
    QPoint cellCentre(int row, int column) const
    {
        return grid->visualRect(grid->dataModel()->index(row, column)).center();
    }
    // Moves the table to the record before reading it, so the current record changes as a side
    // effect.
    int auswahl(int recNo)
    {
        table.ds.setRecNo(recNo);
        return table.field("AUSWAHL").asInteger();
    }
};

} // namespace

TEST(CheckDBGrid, ClickAndSpaceToggleAndPost)
{
    GridFixture f;
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 1));
    EXPECT_EQ(f.table.ds.recNo(), 1);
    EXPECT_EQ(f.table.field("AUSWAHL").asInteger(), 1); // 2 was ticked, but only 1 turns to 0
    EXPECT_EQ(f.table.ds.state(), DataSetState::Browse);
    // The click made the check column current, so Space acts on the same cell and takes 1 to 0.
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.table.field("AUSWAHL").asInteger(), 0);

    // a click into another row moves there and toggles that row
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(1, 1));
    // Grid row 1 is record 2; its 0 became 1, so the move and the toggle happen with a single
    // click.
    EXPECT_EQ(f.table.ds.recNo(), 2);
    EXPECT_EQ(f.table.field("AUSWAHL").asInteger(), 1);

    // columns without Check keep their values
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(1, 0));
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.table.field("ID").asInteger(), 2);
}

// Either lock is enough, the column's ReadOnly or the field's own. The value stays 2, where a
// toggle would have written 1.
TEST(CheckDBGrid, ReadOnlyColumnIgnoresClickAndSpace)
{
    GridFixture f;
    f.grid->Columns(1)->ReadOnly = true;
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 1));
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.auswahl(1), 2);

    f.grid->Columns(1)->ReadOnly = false;
    f.table.field("AUSWAHL").setReadOnly(true);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 1));
    EXPECT_EQ(f.auswahl(1), 2);
}

// Entering a check column switches the edit triggers off and leaving it restores the former ones.
TEST(CheckDBGrid, NoTextEditorInACheckColumn)
{
    GridFixture f;
    const auto triggers = f.grid->editTriggers();
    ASSERT_NE(triggers, QAbstractItemView::NoEditTriggers);
    f.grid->setCurrentIndex(f.grid->dataModel()->index(0, 1));
    EXPECT_EQ(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Moving between two rows of the check column must not store the switched-off state as the one
    // to restore; the next move shows that the original triggers come back.
    f.grid->setCurrentIndex(f.grid->dataModel()->index(1, 1));
    EXPECT_EQ(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    f.grid->setCurrentIndex(f.grid->dataModel()->index(1, 2));
    EXPECT_EQ(f.grid->editTriggers(), triggers);

    // an option that was off stays off
    f.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.grid->setCurrentIndex(f.grid->dataModel()->index(1, 1));
    f.grid->setCurrentIndex(f.grid->dataModel()->index(1, 0));
    EXPECT_EQ(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(CheckDBGrid, DownOnTheLastRowAppendsOnlyWhenAllowed)
{
    GridFixture f;
    // Row 2 is the third and last record, so Down has no further row to go to.
    f.grid->setCurrentIndex(f.grid->dataModel()->index(2, 0));
    ASSERT_EQ(f.table.ds.recNo(), 3);
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.table.ds.state(), DataSetState::Browse);
    EXPECT_EQ(f.table.ds.recordCount(), 3);

    f.grid->AllowAppend = true;
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.table.ds.state(), DataSetState::Insert);
    // Cancelling drops the appended record, which brings the count back to 3.
    f.table.ds.cancel();
    EXPECT_EQ(f.table.ds.recordCount(), 3);
}

// --- the colour gradient ------------------------------------------------------------------

TEST(Farbverlauf, ColourAtAStep)
{
    // Red is the low byte and blue the high byte, the reverse of the usual RRGGBB notation.
    constexpr qint32 schwarz = 0x000000, weiss = 0xFFFFFF, rot = 0x0000FF, blau = 0xFF0000;
    struct Row {
        qint32 start, ende;
        quint16 stufen;
        int i;
        qint32 erwartet;
    };
    // Each channel's change is rounded, halves to the even number, and then added to the start.
    // Rising from 0 to 255, half way gives 127.5, so 128 or 0x80; falling, the same 128 is taken
    // from 255 and leaves 127 or 0x7F. Steps at or below 0 give the start colour and those from
    // the step count on the end colour. At step 0 a system colour is returned unresolved, with its
    // marker bit.
    const QList<Row> rows {
        {schwarz, weiss, 10, 5, 0x808080}, // 127.5 rounds to 128
        {schwarz, weiss, 10, 1, 0x1A1A1A}, // 25.5 to 26
        {schwarz, weiss, 10, 3, 0x4C4C4C}, // 76.5 to 76
        {schwarz, weiss, 10, 0, schwarz},
        {schwarz, weiss, 10, -4, schwarz},
        {schwarz, weiss, 10, 10, weiss},
        {schwarz, weiss, 10, 11, weiss},
        {rot, blau, 4, 2, 0x80007F}, // red 255 - 127.5 -> 127, blue 127.5 -> 128
        {weiss, schwarz, 3, 1, 0xAAAAAA}, // 255 - 85
        {qz::kSystemColour | 5, schwarz, 2, 1, 0x7F7F7F}, // the window colour, white
        {qz::kSystemColour | 5, schwarz, 2, 0, qz::kSystemColour | 5},
    };
    for (const Row &r : rows) {
        TQZFarbverlauf verlauf(r.start, r.ende);
        verlauf.SetStufen(r.stufen);
        EXPECT_EQ(verlauf.GetFarbe(r.i), r.erwartet) << std::hex << r.start << "->" << r.ende << " " << r.i;
    }
    TQZFarbverlauf standard(schwarz, weiss);
    // Ten steps are the default, so step 5 is the middle. Both colours can be exchanged later, and
    // the result then follows the falling case, 0x7F.
    EXPECT_EQ(standard.Stufen(), 10);
    standard.SetStartfarbe(weiss);
    standard.SetEndfarbe(schwarz);
    EXPECT_EQ(standard.GetFarbe(5), 0x7F7F7F);

    // Replaces the lookup of system colours for the whole class, not for one gradient. The start
    // now resolves to black, and step 1 of 2 towards white gives 0x80 per channel.
    TQZFarbverlauf::SetSystemfarbe([](qint32) { return 0x000000; });
    TQZFarbverlauf system(qz::kSystemColour | 5, weiss);
    system.SetStufen(2);
    EXPECT_EQ(system.GetFarbe(1), 0x808080);
    // The lookup is static and would otherwise stay in force for later gradients.
    TQZFarbverlauf::SetSystemfarbe(nullptr);
}

// --- the coloured string grid ----------------------------------------------------------------

TEST(ColorStringGrid, EntferneZeichen)
{
    struct Row {
        const char *modus;
        char zeichen;
        const char *text;
        const char *erwartet;
    };
    // L removes the character only at the front, so 00120 becomes 120; A, in either case, takes
    // the trailing one too and leaves 12. An unknown or empty mode yields an empty text, not the
    // unchanged input.
    const QList<Row> rows {
        {"L", '0', "00120", "120"}, {"A", '0', "00120", "12"},        {"a", '0', "00120", "12"},
        {"L", '0', "120", "120"},   {"A", '"', "\"C:\\x\"", "C:\\x"}, {"X", '0', "00120", ""},
        {"", '0', "00120", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Entferne_Zeichen(QString::fromLatin1(r.modus), QLatin1Char(r.zeichen), QString::fromLatin1(r.text)),
                  QString::fromLatin1(r.erwartet))
            << r.modus << " " << r.text;
}

TEST(ColorStringGrid, CellColours)
{
    using Z = qz::Zellfarbe;
    // two header rows, one header column
    const QList<QList<Z>> expected {
        {Z::Ecke, Z::Kopfzeile, Z::Kopfzeile},
        {Z::Ecke, Z::Kopfzeile, Z::Kopfzeile},
        {Z::Kopfspalte, Z::Gerade, Z::Gerade},
        {Z::Kopfspalte, Z::Ungerade, Z::Ungerade},
    };
    // The arguments are column, row, header columns and header rows, while the table above is
    // indexed by row first.
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(qz::Zellfarbe_von(c, r, 1, 2), expected[r][c]) << c << "," << r;
}

// Here row 1 is painted as odd and row 2 as even, so the parity follows the row index with the
// header row counted.
TEST(ColorStringGrid, PaintsTheRowsInTheirColours)
{
    TQZ_ColorStringGrid grid;
    EXPECT_EQ(grid.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid.font().pointSize(), 10);
    EXPECT_EQ(grid.FixedColColor(), QColor(0xF7, 0x82, 0x91)); // 9182F7, blue in the high byte
    EXPECT_EQ(grid.FixedRowColor(), QColor(0xAA, 0xD5, 0xFF));
    EXPECT_EQ(grid.EvenRowColor(), QColor(0xFF, 0xFF, 0xDF));
    EXPECT_EQ(grid.OddRowColor(), QColor(0xBD, 0xFF, 0xDE));
    EXPECT_EQ(grid.InterpolColor(), QColor(0, 128, 0));

    grid.SetColCount(3);
    grid.SetRowCount(4);
    // Cells and SetCells take the column first, unlike item() and index() below, which take the
    // row first.
    grid.SetCells(1, 0, QStringLiteral("Spalte"));
    grid.SetCells(1, 1, QStringLiteral("Wert"));
    grid.SetOddRowColor(QColor(10, 20, 30));
    grid.resize(400, 200);
    const QImage image = grid.viewport()->grab().toImage();
    auto colourAt = [&](int col, int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, col));
        // Samples two pixels in from the lower right corner, to hit the background and not the
        // text or the grid line.
        return QColor(image.pixel(cell.right() - 2, cell.bottom() - 2));
    };
    EXPECT_EQ(colourAt(0, 0), grid.FixedColor());
    EXPECT_EQ(colourAt(1, 0), grid.FixedRowColor());
    EXPECT_EQ(colourAt(0, 2), grid.FixedColColor());
    // The colour set above, not the default, which shows that the painting uses the changed
    // property.
    EXPECT_EQ(colourAt(1, 1), QColor(10, 20, 30));
    EXPECT_EQ(colourAt(2, 2), grid.EvenRowColor());
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("Wert"));
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable); // a header cell
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);
}

// --- the page control ---------------------------------------------------------------------------

TEST(DestroyHandlesPageControl, LeavingAPageGivesItsWindowBack)
{
    TDestroyHandlesPageControl pages;
    // Created without a parent; addTab hands the page over to the tab widget, which deletes it.
    auto *eins = new QWidget;
    new QLabel(QStringLiteral("Käufer"), eins);
    auto *zwei = new QWidget;
    pages.addTab(eins, QStringLiteral("Eins"));
    pages.addTab(zwei, QStringLiteral("Zwei"));
    pages.resize(300, 200);
    pages.show();
    QApplication::processEvents();
    // In Qt winId() creates a native window if there is none, whereas internalWinId() only reports
    // it and gives 0 without one. The checks therefore use the second, as the first would recreate
    // what they look for.
    eins->winId(); // a page with a window of its own
    ASSERT_NE(eins->internalWinId(), 0u);

    auto clickTab = [&](int index) {
        // Clicks the tab as a user would, so that OnChanging is asked before the page changes.
        QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(index).center());
        QApplication::processEvents();
    };
    clickTab(1);
    EXPECT_EQ(pages.currentIndex(), 1);
    // The page that was left has lost its native window, but the widget itself lives on and can be
    // shown again.
    EXPECT_EQ(eins->internalWinId(), 0u);
    clickTab(0);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_NE(eins->internalWinId(), 0u); // created again when shown

    // a refused change keeps page and window
    pages.OnChanging = [](TDestroyHandlesPageControl *) { return false; };
    clickTab(1);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_NE(eins->internalWinId(), 0u);

    pages.OnChanging = nullptr;
    // With the option off, the page changes as usual but the page left behind keeps its window.
    pages.DestroyHandles = false;
    clickTab(1);
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_NE(eins->internalWinId(), 0u);
}
