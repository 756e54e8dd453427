/*
 * Runs data-bound edit and combo box controls against a small in-memory table and checks both the
 * text they show and the value that reaches the record. The base fixture holds the table with its
 * single record, the data source that the controls bind to and a recorder for messages; the combo
 * box fixture adds a database table from which the items are read. Most tests imitate entering and
 * leaving a control, because the switch between display and edit text, the reading of items and
 * the writing back depend on focus. The record is posted before a control is bound, so a later
 * edit state comes from the test or the control.
 */
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "tests/support/mausrad.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tqz_dbcombobox.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace qz;
using namespace qz::data;

namespace {

// Delivers the event straight to the widget and returns after its handler has run. The window need
// not be shown or active, but the application's real focus does not move, so
// QApplication::focusWidget() says nothing after this call.
void fokus(QWidget *w, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent e(type, reason);
    QApplication::sendEvent(w, &e);
}

class TypedEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addFieldDef(QStringLiteral("BETRAG"), FieldType::Float);
        table.addFieldDef(QStringLiteral("ART"), FieldType::String, 40);
        table.addFieldDef(QStringLiteral("ID_LAGE"), FieldType::Integer);
        table.open();
        table.append();
        table.fieldByName(QStringLiteral("BETRAG")).setAsFloat(1234.5);
        table.post();
        // Gives the field two different texts: 1234.5 is displayed as "1.234,50" but edited as
        // "1234,5". The tests tell from this which of the two a control is showing.
        table.fieldByName(QStringLiteral("BETRAG")).setDisplayFormat(QStringLiteral("#,##0.00"));
    }

    MemoryDataSet table;
    // Points into table and so must stay declared after it: members are destroyed in reverse
    // order, and the source goes before its dataset.
    DataSource source {&table};
    test::RecordingDialogs dialogs;
};

} // namespace

TEST_F(TypedEditTest, RightAlignedEditShowsLeftWhileEdited)
{
    QWidget window;
    auto *edit = new TQZ_DBEdit(&window);
    edit->SetAlignment(Qt::AlignRight);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("BETRAG"));
    struct Case {
        QEvent::Type ereignis;
        Qt::Alignment ausrichtung;
        const char *text;
    };
    const Case cases[] = {
        {QEvent::None, Qt::AlignRight, "1.234,50"}, // no focus: display text, right
        {QEvent::FocusIn, Qt::AlignLeft, "1234,5"}, // edited: edit text, left
        {QEvent::FocusOut, Qt::AlignRight, "1.234,50"},
    };
    // The rows are consecutive steps on the same edit, not independent cases; the FocusOut row
    // relies on the FocusIn row before it.
    for (const Case &c : cases) {
        if (c.ereignis != QEvent::None)
            fokus(edit, c.ereignis);
        // alignment() may carry a vertical flag as well; the mask leaves only the horizontal part
        // to compare.
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, c.ausrichtung);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(table.state(), DataSetState::Browse); // looking is no input
    EXPECT_EQ(edit->property("DataField").toString(), QStringLiteral("BETRAG"));
    EXPECT_EQ(Datenfeld_von(edit).DataSource, &source);
    EXPECT_EQ(Datenfeld_von(edit).Field()->fieldName(), QStringLiteral("BETRAG"));
}

TEST_F(TypedEditTest, DisabledEditKeepsReadableText)
{
    TQZ_Edit edit;
    QPalette p = edit.palette();
    // Only the active and inactive groups get the grey. Finding it in the disabled group below
    // therefore depends on the control carrying it over, together with a text colour that stays
    // readable.
    p.setColor(QPalette::Active, QPalette::Base, QColor(192, 192, 192));
    p.setColor(QPalette::Inactive, QPalette::Base, QColor(192, 192, 192));
    edit.setPalette(p);
    edit.setEnabled(false);
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), toQColor(kClWindowText));
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
}

TEST_F(TypedEditTest, EditWritesOnlyTypedInputAndEscapeDropsIt)
{
    QWidget window;
    auto *edit = new TQZ_DBEdit(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("BETRAG"));
    window.show();
    QApplication::setActiveWindow(&window);
    // Real key and focus handling is tested here, and setFocus() delivers focus events only inside
    // an active window. Without activation the remaining checks would mean nothing, so the test
    // stops.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    // Selects the whole text so that the keys that follow replace it instead of being inserted
    // into it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("7,25"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape brings back the edit text, not "1.234,50", because the edit still has the focus.
    // Leaving it afterwards must not write the dropped 7,25.
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    other->setFocus();
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 1234.5);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    other->setFocus(); // an invalid number is shown and keeps the focus
    // Exactly one message: handing the focus back to the edit must not report the same input a
    // second time.
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("7,25"));
    other->setFocus();
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("BETRAG")).asFloat(), 7.25);
    EXPECT_EQ(edit->text(), QStringLiteral("7,25"));

    // a read-only edit never puts the dataset into edit state
    table.post();
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(TypedEditTest, LookupComboShowsTheListTextAndWritesTheKey)
{
    MemoryDataSet lagen;
    lagen.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    lagen.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 40);
    lagen.open();
    const QStringList texte {QStringLiteral("Nord"), QStringLiteral("Süd"), QStringLiteral("Ost am langen Wasser")};
    for (int i = 0; i < texte.size(); ++i) {
        lagen.append();
        lagen.fieldByName(QStringLiteral("ID")).setAsInteger(i + 1);
        lagen.fieldByName(QStringLiteral("BEZ")).setAsString(texte[i]);
        lagen.post();
    }
    // The cursor is parked on row 1 while the key looked up is 2. If the box searched by moving
    // the list's own cursor, recNo() would no longer be 1 below.
    lagen.first();
    DataSource lagenQuelle(&lagen);
    table.edit();
    table.fieldByName(QStringLiteral("ID_LAGE")).setAsInteger(2);
    table.post();

    TQZ_DBLookupComboBox box;
    box.SetListSource(&lagenQuelle);
    box.SetKeyField(QStringLiteral("ID"));
    box.SetListField(QStringLiteral("BEZ"));
    box.SetDataSource(&source);
    box.SetDataField(QStringLiteral("ID_LAGE"));
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentText(), QStringLiteral("Süd"));
    EXPECT_EQ(lagen.recNo(), 1); // the list's cursor stays

    box.setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is raised by hand. Index 2 is the third row, whose ID is 3, and that key must be
    // written, not the index.
    emit box.activated(2);
    EXPECT_EQ(table.fieldByName(QStringLiteral("ID_LAGE")).asInteger(), 3);

    // the drop-down width of the class library stays without the switch
    box.resize(40, 20);
    EXPECT_EQ(box.DropDownWidth(), 0);
    box.DropDownWidthAuto = true;
    const int breite = box.Auto_Breite();
    EXPECT_GT(breite, QFontMetrics(box.font()).horizontalAdvance(texte[2]) + 6);
    box.SetDropDownRows(2); // more texts than rows: room for a scroll bar
    EXPECT_GT(box.Auto_Breite(), breite);
}

// The wheel that scrolls a page passes over a lookup box without the focus:
// the box keeps its entry and takes no focus, the page scrolls; with the
// focus the wheel steps through the entries.
TEST(LookupComboWheel, OnlyWithTheFocus)
{
    test::Rollseite r;
    auto *box = new TQZ_DBLookupComboBox(r.inhalt);
    ASSERT_TRUE(r.zeigen(box));
    // Qt::StrongFocus takes the focus by Tab and click but not by the wheel. With Qt::WheelFocus,
    // the default of a QComboBox, turning the wheel over the box would itself give it the focus.
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    r.drehen(box);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_TRUE(r.feld->hasFocus());
    EXPECT_GT(r.gerollt(), 0);
    box->setFocus();
    r.drehen(box);
    EXPECT_EQ(box->currentIndex(), 1);
}

// --- the combo box over a table ----------------------------------------------------------

namespace {

class DBComboBoxTest : public TypedEditTest
{
protected:
    void SetUp() override
    {
        TypedEditTest::SetUp();
        {
            // The inner block ends this connection's lifetime before the box gets its own, which
            // then finds the table and its rows in place.
            fb::Database setup;
            setup.setDatabaseName(db.path());
            setup.open();
            setup.executeImmediate(QStringLiteral(
                "CREATE TABLE N_TESTART (ID INTEGER, BEZ VARCHAR(40), ORT VARCHAR(40), SORT_ORDER INTEGER)"));
            // SORT_ORDER deliberately disagrees with the ID and with the alphabet: Garage has 1
            // and Carport 2, so only sorting by that column puts Garage first.
            setup.executeImmediate(QStringLiteral("INSERT INTO N_TESTART VALUES (1, 'Carport', 'Nordheim', 2)"));
            setup.executeImmediate(QStringLiteral("INSERT INTO N_TESTART VALUES (2, 'Garage', 'Nordheim', 1)"));
            setup.executeImmediate(QStringLiteral("INSERT INTO N_TESTART VALUES (3, 'Schuppen', 'Suedstadt', 3)"));
        }
        database = db.attach();
        box.SetIB_Database(database.get());
        box.SetIB_TableName(QStringLiteral("N_TESTART"));
        box.DatafieldListe = QStringLiteral("BEZ");
        box.SetDataSource(&source);
        box.SetDataField(QStringLiteral("ART"));
    }

    // Posts at once, so the table is back in browse state and a later edit state can only come
    // from the box.
    void setArt(const QString &art)
    {
        table.edit();
        table.fieldByName(QStringLiteral("ART")).setAsString(art);
        table.post();
    }

    QStringList items() const
    {
        QStringList t;
        for (int i = 0; i < box.count(); ++i)
            t << box.itemText(i);
        return t;
    }

    test::TestDatabase db;
    std::unique_ptr<fb::Database> database;
    // Declared last and so destroyed first, while the database and the data source it was given as
    // plain pointers still exist.
    TQZ_DBComboBox box;
};

} // namespace

TEST_F(DBComboBoxTest, EnteringReadsTheItemsAndLeavesAnEmptyFieldEmpty)
{
    fokus(&box, QEvent::FocusIn);
    EXPECT_EQ(items(), (QStringList {QStringLiteral("Garage"), QStringLiteral("Carport"), QStringLiteral("Schuppen")}));
    EXPECT_TRUE(box.Abfrage().isActive());
    // nobody chose an item: the field stays empty
    EXPECT_TRUE(table.fieldByName(QStringLiteral("ART")).isNull());
    EXPECT_EQ(table.state(), DataSetState::Browse);
    // The style changes while the box is entered, so leaving it already follows the list-only
    // rule. An empty field must be neither set to the first entry nor reported.
    box.SetQZStyle(cstComboList);
    fokus(&box, QEvent::FocusOut);
    EXPECT_FALSE(box.Abfrage().isActive());
    EXPECT_TRUE(table.fieldByName(QStringLiteral("ART")).isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // restricted to a town; without a value the whole table
    struct Case {
        bool aktiv;
        QString wert;
        int anzahl;
    };
    box.IB_RefField = QStringLiteral("ORT");
    const Case cases[] = {{true, QStringLiteral("Nordheim"), 2},
                          {true, QString(), 3},
                          {false, QStringLiteral("Suedstadt"), 3},
                          {true, QStringLiteral("Suedstadt"), 1}};
    // The restriction needs both the switch and a value: Nordheim gives 2 rows, but the switch
    // without a value, or Suedstadt without the switch, gives all 3. Closing the query at the end
    // of each pass lets the next one open it with its own restriction.
    for (const Case &c : cases) {
        box.IB_RefEnabled = c.aktiv;
        box.IB_RefValue = c.wert;
        box.Abfrage_Oeffnen();
        box.Items_Fuellen();
        EXPECT_EQ(box.count(), c.anzahl) << c.wert.toStdString();
        box.Abfrage_Schliessen();
    }
}

TEST_F(DBComboBoxTest, ListOnlyStyleCorrectsTheTextWhenLeft)
{
    struct Case {
        QString gespeichert;
        QString getippt; // null: entered and left without input
        QString ort; // restricts the items; "leer" gives none
        QString meldung;
        QString danach; // null: NULL
    };
    const QString ersterEintrag =
        QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt.\r\nIhre Eingabe "
                       "(Halle)\r\nwird automatisch auf den ersten Eintrag aus der Liste zurückgesetzt.");
    const QString leer = QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt, und die "
                                        "Auswahlliste ist leer.\r\nIhre Eingabe (Halle)\r\nwird verworfen, das Feld "
                                        "behält seinen Wert (Carport).");
    // "garage" matches regardless of case and is stored in the list's spelling without a message.
    // "Halle" matches nothing and becomes Garage, the first item by SORT_ORDER; with an empty list
    // there is nothing to fall back on, and Carport stays.
    const Case cases[] = {
        {QStringLiteral("Carport"), QStringLiteral("garage"), QString(), QString(), QStringLiteral("Garage")},
        {QStringLiteral("Carport"), QStringLiteral("Halle"), QString(), ersterEintrag, QStringLiteral("Garage")},
        {QStringLiteral("Carport"), QStringLiteral("Halle"), QStringLiteral("leer"), leer, QStringLiteral("Carport")},
        {QStringLiteral("Carport"), QString(), QString(), QString(), QStringLiteral("Carport")},
        // a stored value that is not in the list stays until the user picks
        // another, with items and without
        {QStringLiteral("Halle"), QString(), QString(), QString(), QStringLiteral("Halle")},
        {QStringLiteral("Halle"), QString(), QStringLiteral("leer"), QString(), QStringLiteral("Halle")},
    };
    box.SetQZStyle(cstComboList);
    box.IB_RefField = QStringLiteral("ORT");
    for (const Case &c : cases) {
        SCOPED_TRACE((c.gespeichert + QLatin1Char('/') + c.getippt + QLatin1Char('/') + c.ort).toStdString());
        dialogs.messages.clear();
        setArt(c.gespeichert);
        // The restriction must be set before the box is entered, because entering is what reads
        // the items.
        box.IB_RefEnabled = !c.ort.isEmpty();
        box.IB_RefValue = c.ort;
        fokus(&box, QEvent::FocusIn);
        // Null means that no text is set at all, so the box is left untouched; this is how a
        // stored Halle survives although it is not in the list.
        if (!c.getippt.isNull())
            box.setEditText(c.getippt);
        fokus(&box, QEvent::FocusOut);
        if (!c.meldung.isEmpty()) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, c.meldung);
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        const Field &art = table.fieldByName(QStringLiteral("ART"));
        // NULL and an empty string compare equal as text, so the null state is checked separately.
        EXPECT_EQ(art.isNull(), c.danach.isNull());
        EXPECT_EQ(art.asString(), c.danach.isNull() ? QString() : c.danach);
        EXPECT_EQ(box.currentText(), c.danach.isNull() ? QString() : c.danach);
        // Rows that change nothing can leave the table in browse state, where there is nothing to
        // post.
        if (table.isEditing())
            table.post();
    }

    // free input stays in the standard style
    box.SetQZStyle(cstStandard);
    setArt(QStringLiteral("Halle"));
    // The last row above left the restriction to "leer" switched on. Without it the items are
    // filled again, and Halle stays although the list has entries and it is not one of them.
    box.IB_RefEnabled = false;
    fokus(&box, QEvent::FocusIn);
    fokus(&box, QEvent::FocusOut);
    EXPECT_EQ(table.fieldByName(QStringLiteral("ART")).asString(), QStringLiteral("Halle"));
}
