// The row a dataset stands on, kept across a walk over its rows: however the
// walk ends, the dataset is back on the row the clerk's grid highlighted, and
// the grid shows it.

#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbtableview.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qz::data;

namespace {

// Ten rows, ID 101 to 110, the dataset on the sixth (ID 106).
void zehnZeilen(MemoryDataSet &m, bool mitId = true)
{
    m.addFieldDef(mitId ? QStringLiteral("ID") : QStringLiteral("NR"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    m.open();
    for (int i = 1; i <= 10; ++i) {
        m.append();
        m.fieldAt(0).setAsInteger(100 + i);
        m.fieldAt(1).setAsString(QStringLiteral("Zeile %1").arg(i));
        m.post();
    }
    m.setRecNo(6);
}

int kennung(const MemoryDataSet &m)
{
    return m.fieldAt(0).asInteger();
}

// What a walk does between its first row and its end.
enum class Ende { Durchgelaufen, Abgebrochen, Verlassen, Ausnahme };

// A walk that reads every row, left early on the fourth row in the ways a
// walk can end, or run to the end.
int lauf(MemoryDataSet &m, Ende ende)
{
    int gelesen = 0;
    for (Walk walk(m); !m.eof(); m.next()) {
        ++gelesen;
        if (m.recNo() == 4) {
            if (ende == Ende::Abgebrochen)
                break;
            if (ende == Ende::Verlassen)
                return gelesen;
            if (ende == Ende::Ausnahme)
                throw std::runtime_error("Fehler im Durchlauf");
        }
    }
    return gelesen;
}

} // namespace

TEST(Zeilehalten, EveryEndOfAWalkLeavesTheDatasetOnItsRow)
{
    const struct {
        Ende ende;
        int gelesen;
    } faelle[] = {{Ende::Durchgelaufen, 10}, {Ende::Abgebrochen, 4}, {Ende::Verlassen, 4}, {Ende::Ausnahme, 4}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.ende));
        MemoryDataSet m;
        zehnZeilen(m);
        if (f.ende == Ende::Ausnahme)
            EXPECT_THROW(lauf(m, f.ende), std::runtime_error);
        else
            EXPECT_EQ(lauf(m, f.ende), f.gelesen);
        EXPECT_EQ(m.recNo(), 6);
        EXPECT_EQ(kennung(m), 106);
        EXPECT_FALSE(m.eof());
    }
}

// Rows the walk deleted or put in another order: the row is found by its key;
// the kept row deleted leaves the dataset on the row in its place; without a
// key field the position is kept.
TEST(Zeilehalten, TheRowIsFoundByItsKeyElseByItsPlace)
{
    {
        MemoryDataSet m;
        zehnZeilen(m);
        {
            Walk walk(m);
            m.setRecNo(2);
            m.deleteRecord(); // ID 102: the kept row moves up
            m.last();
            m.deleteRecord(); // ID 110
        }
        EXPECT_EQ(kennung(m), 106);
        EXPECT_EQ(m.recNo(), 5);
    }
    {
        MemoryDataSet m;
        zehnZeilen(m);
        {
            RowKeeper halten(m);
            m.deleteRecord(); // the kept row itself
        }
        EXPECT_EQ(m.recNo(), 6);
        EXPECT_EQ(kennung(m), 107);
    }
    {
        MemoryDataSet m;
        zehnZeilen(m);
        {
            RowKeeper halten(m);
            for (int i = 0; i < 5; ++i) { // the last rows go, the kept one among them
                m.last();
                m.deleteRecord();
            }
        }
        EXPECT_EQ(m.recNo(), 5);
        EXPECT_EQ(kennung(m), 105);
    }
    {
        // a key of its own: the name
        MemoryDataSet m;
        zehnZeilen(m, false);
        {
            RowKeeper halten(m, RowKeeper::Controls::Leave, QStringLiteral("NAME"));
            m.first();
            m.deleteRecord();
            m.last();
        }
        EXPECT_EQ(m.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Zeile 6"));
        // without a key: the position
        {
            Walk walk(m);
            m.first();
            m.deleteRecord();
        }
        EXPECT_EQ(m.recNo(), 5);
        EXPECT_EQ(m.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Zeile 7"));
    }
}

// A walk that chose its row keeps it; a dataset closed or empty at the start
// is left alone; a row left in editing is not moved.
TEST(Zeilehalten, AReleasedOrEmptyOrEditedDatasetStaysWhereTheWalkLeftIt)
{
    MemoryDataSet m;
    zehnZeilen(m);
    {
        Walk walk(m);
        while (!m.eof() && kennung(m) != 103)
            m.next();
        walk.release();
    }
    EXPECT_EQ(kennung(m), 103);
    {
        RowKeeper halten(m);
        m.setRecNo(8);
        m.edit();
        m.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("neu"));
    }
    EXPECT_TRUE(m.isEditing());
    EXPECT_EQ(kennung(m), 108);
    m.cancel();

    MemoryDataSet zu;
    zu.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    {
        RowKeeper halten(zu);
        EXPECT_EQ(halten.recNo(), 0);
        zu.open();
        zu.append();
        zu.fieldAt(0).setAsInteger(1);
        zu.post();
        zu.append();
        zu.fieldAt(0).setAsInteger(2);
        zu.post();
    }
    EXPECT_EQ(zu.recNo(), 2);
}

// The controls held still during the walk show the kept row when they come
// back, also when the walk failed.
TEST(Zeilehalten, TheGridHighlightsTheKeptRowAfterAWalkWithItsControlsHeld)
{
    MemoryDataSet m;
    zehnZeilen(m);
    DataSource quelle(&m);
    DBTableView raster;
    raster.setDataSource(&quelle);
    raster.resize(400, 300);
    raster.show();
    ASSERT_EQ(raster.currentIndex().row(), 5);
    int zeilenwechsel = 0;
    QObject::connect(&quelle, &DataSource::dataEvent, [&](DataEvent e, Field *) {
        if (e == DataEvent::DataSetScroll || e == DataEvent::DataSetChange)
            ++zeilenwechsel;
    });
    try {
        for (Walk walk(m, RowKeeper::Controls::Disable); !m.eof(); m.next()) {
            EXPECT_TRUE(m.controlsDisabled());
            if (kennung(m) == 109)
                throw std::runtime_error("Fehler im Durchlauf");
        }
    } catch (const std::runtime_error &) { }
    EXPECT_FALSE(m.controlsDisabled());
    EXPECT_EQ(kennung(m), 106);
    EXPECT_EQ(raster.currentIndex().row(), 5);
    // the grid heard of the walk once, when it was over
    EXPECT_EQ(zeilenwechsel, 1);
}
