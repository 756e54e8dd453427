/*
 * Drives a date edit through real key presses and focus changes and checks the text, date, colour
 * and messages that result. A window holds the edit and a second control; typed text is completed
 * and checked when the focus moves to that second control, so the tests enter, type and leave
 * before they look at the date. The day taken as today is fixed, which keeps the expected values
 * constant. The later tests bind the edit to a field of an in-memory table and follow when the
 * record goes into edit state and when the field is written.
 */
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/dateinput.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tbmdbdateedit.h"
#include "widgets/controls/ui/tbmdtcalpop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace qz::data;

namespace {

// Completion, the h key and the empty calendar depend on the current day; with a fixed one "15"
// gives 15.06.2026 whenever the test runs.
const QDate kToday(2026, 6, 3);

// Takes the parts in the order in which the edit shows them, whereas QDate wants the year first.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// A window with a date edit and a second control to move the focus to.
struct DateWindow {
    // Parent of both controls, so its destructor deletes them. It is declared first because the
    // initializer of other already needs it.
    QWidget window;
    TBmDateEdit *edit;
    QLineEdit *other;
    // Collects the messages that the edit raises, so that a test can count them and read type and
    // text.
    qz::test::RecordingDialogs dialogs;

    // An edit that is passed in goes over to the window by setParent, so the caller must not
    // delete it.
    explicit DateWindow(TBmDateEdit *e = nullptr)
        : edit(e ? e : new TBmDateEdit)
        , other(new QLineEdit(&window))
    {
        edit->setParent(&window);
        edit->setGeometry(0, 0, 140, 22);
        other->setGeometry(0, 40, 100, 22);
        // Replaces the source of today's date before a test types or opens the calendar.
        edit->Heute = [] { return kToday; };
        window.show();
        QApplication::setActiveWindow(&window);
        // The focus starts outside the edit; otherwise the first enter() would be no focus change
        // and would not trigger the switch to the editing text.
        other->setFocus();
        QApplication::processEvents();
    }
    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Losing the focus is what completes and checks the input, so results of typing are read after
    // this call.
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Replaces the whole text: entering shows the current date's digits, and without selectAll the
    // typed keys would be mixed with them.
    void type(const QString &text)
    {
        enter();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        leave();
    }
};

} // namespace

// Missing parts are filled from today, not from the date held before: with 01.01.2020 set, "15"
// takes month 06 and year 2026.
TEST(DateEdit, ShortInputIsCompletedWithTodaysMonthAndYear)
{
    struct Case {
        const char *typed;
        const char *shown;
        QDate date;
    };
    // Digits without dots are split by position: 1512 is day 15 and month 12, 151226 adds a
    // two-digit year. For 99 the year 2099 would lie 73 years after 2026, beyond the 50, so 1999
    // is taken.
    const Case cases[] = {
        {"15", "15.06.2026", d(15, 6, 2026)},
        {"1512", "15.12.2026", d(15, 12, 2026)},
        {"15.12", "15.12.2026", d(15, 12, 2026)},
        {"151226", "15.12.2026", d(15, 12, 2026)},
        {"151299", "15.12.1999", d(15, 12, 1999)}, // two-digit years within 50 years of today
        {"15122026", "15.12.2026", d(15, 12, 2026)},
        {"1.1.24", "01.01.2024", d(1, 1, 2024)},
        {"29.02.2024", "29.02.2024", d(29, 2, 2024)},
        {"1a5x", "15.06.2026", d(15, 6, 2026)}, // letters are dropped as typed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        DateWindow w;
        w.edit->SetDate(d(1, 1, 2020));
        w.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w.edit->Date(), c.date);
        EXPECT_TRUE(w.edit->Gueltig());
        EXPECT_TRUE(w.dialogs.messages.isEmpty());
    }
}

// A refused input leaves the old date in place while the text stays for correction, so text and
// Date() disagree until the input is valid again.
TEST(DateEdit, BadInputStaysRedKeepsTheDateAndSaysWhy)
{
    struct Case {
        const char *typed;
        const char *kept; // the text after completion
        const char *reason;
    };
    // One or three digits cannot be split and stay as typed. 3102 is first completed to 31022026
    // and only then fails as a day, which is why the kept text is longer than the input. Seven
    // digits are not completed, but the message shows them grouped as 12.34.567.
    const Case cases[] = {
        {"3", "3", "Datumsangabe zu kurz"},
        {"311", "311", "Datumsangabe zu kurz"},
        {"3102", "31022026", "'31.02.2026' ist kein gültiges Datum."},
        {"1234567", "1234567", "'12.34.567' ist kein gültiges Datum."},
        {"32.13.2025", "32.13.2025", "'32.13.2025' ist kein gültiges Datum."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        DateWindow w;
        // Read before the error turns the text red, to compare with the colour after the
        // correction.
        const QColor normal = w.edit->palette().color(QPalette::Text);
        w.edit->SetDate(d(1, 1, 2020));
        w.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(w.edit->Date(), d(1, 1, 2020));
        EXPECT_FALSE(w.edit->Gueltig());
        EXPECT_EQ(w.edit->palette().color(QPalette::Text), QColor(255, 0, 0));
        // Stops this test when the count is wrong, because messages[0] is read next.
        ASSERT_EQ(w.dialogs.messages.size(), 1);
        EXPECT_EQ(w.dialogs.messages[0].type, qz::MessageType::Error);
        // Only the start of the message is compared; what follows the reason may vary.
        EXPECT_TRUE(w.dialogs.messages[0].text.startsWith(QString::fromUtf8(c.reason)))
            << w.dialogs.messages[0].text.toStdString();

        // entering again keeps the typed text; a correction clears the error
        w.enter();
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.kept));
        w.edit->selectAll();
        QTest::keyClicks(w.edit, QStringLiteral("0402"));
        w.leave();
        EXPECT_EQ(w.edit->Date(), d(4, 2, 2026));
        EXPECT_TRUE(w.edit->Gueltig());
        EXPECT_EQ(w.edit->palette().color(QPalette::Text), normal);
        // Still the one message from the bad input: neither entering again nor the valid 0402
        // raised another.
        EXPECT_EQ(w.dialogs.messages.size(), 1);
    }
}

TEST(DateEdit, PlusMinusAndTodayKeys)
{
    struct Case {
        QDate date;
        const char *key;
        QDate expected;
    };
    // The steps cross a year's end and the leap day of 2024. Without a date, + and - have no
    // starting point, while h sets today even then.
    const Case cases[] = {
        {d(31, 12, 2025), "+", d(1, 1, 2026)},
        {d(28, 2, 2024), "+", d(29, 2, 2024)},
        {d(1, 3, 2024), "-", d(29, 2, 2024)},
        {d(1, 1, 2026), "-", d(31, 12, 2025)},
        {d(15, 4, 2024), "h", kToday},
        {d(15, 4, 2024), "H", kToday},
        {QDate(), "+", QDate()}, // no date: nothing to move
        {QDate(), "h", kToday},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.date.toString(Qt::ISODate).toStdString());
        DateWindow w;
        w.edit->SetDate(c.date);
        w.enter();
        QTest::keyClicks(w.edit, QString::fromUtf8(c.key));
        // These keys act at once, before the focus leaves the edit.
        EXPECT_EQ(w.edit->Date(), c.expected);
        EXPECT_EQ(w.edit->text(), qz::text::dateToStr(c.expected));
        w.leave();
        // Leaving reads the text once more and must come to the same date, not move it a second
        // time.
        EXPECT_EQ(w.edit->Date(), c.expected);
    }
}

// With the mask, entering turns the text into eight bare digits and leaving restores the chosen
// format. The date has to survive this round trip, even from the long format with its weekday
// name.
TEST(DateEdit, MaskWhileEditingAndFormatsOutside)
{
    struct Case {
        TDateOptions options;
        TDateFormat format;
        QDate date;
        const char *inside;
        const char *outside;
    };
    // The conversion to TDateOptions makes ~ work on the flag set; the other default options stay
    // on.
    const TDateOptions unmasked = TBmDateEdit::kDefaultOptions & ~TDateOptions(doIsMasked);
    const Case cases[] = {
        {TBmDateEdit::kDefaultOptions, dtfShort, d(15, 12, 2025), "15122025", "15.12.2025"},
        {unmasked, dtfShort, d(15, 12, 2025), "15.12.2025", "15.12.2025"},
        {TBmDateEdit::kDefaultOptions, dtfLong, d(15, 12, 2025), "15122025", "Montag, 15. Dezember 2025"},
        {TBmDateEdit::kDefaultOptions, dtfShort, QDate(), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outside);
        DateWindow w;
        w.edit->SetOptions(c.options);
        w.edit->SetDateFormat(c.format);
        w.edit->SetDate(c.date);
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.outside));
        w.enter();
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.inside));
        w.leave();
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.outside));
        EXPECT_EQ(w.edit->Date(), c.date);
    }
}

// Deleting the whole text removes the date by default. The key press goes to a selected text, so
// the edit sees it as a user's change.
TEST(DateEdit, EmptiedTextClearsOrKeepsTheDate)
{
    DateWindow w;
    w.edit->SetDate(d(15, 12, 2025));
    w.enter();
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    w.leave();
    EXPECT_FALSE(w.edit->Date().isValid());
    EXPECT_TRUE(w.edit->text().isEmpty());

    // With doEmptyAsToday the date held before comes back: 15.12.2025, not kToday.
    DateWindow k;
    k.edit->SetOptions(k.edit->Options() | doEmptyAsToday);
    k.edit->SetDate(d(15, 12, 2025));
    k.enter();
    k.edit->selectAll();
    QTest::keyClick(k.edit, Qt::Key_Backspace);
    k.leave();
    EXPECT_EQ(k.edit->Date(), d(15, 12, 2025));
    EXPECT_EQ(k.edit->text(), QStringLiteral("15.12.2025"));
}

TEST(DateEdit, ButtonsAndTheirShortcuts)
{
    struct Case {
        TDateOptions options;
        bool clearExists;
        bool validateExists;
        bool cleared; // by Ctrl+Delete
    };
    // Without doCanClear both the button and Ctrl+Delete are gone, so the date survives the key.
    const Case cases[] = {
        {TBmDateEdit::kDefaultOptions, true, false, true},
        {TBmDateEdit::kDefaultOptions & ~TDateOptions(doCanClear), false, false, false},
        {TBmDateEdit::kDefaultOptions | doCanValidate, true, true, true},
    };
    for (const Case &c : cases) {
        DateWindow w;
        w.edit->SetOptions(c.options);
        EXPECT_EQ(w.edit->ButtonClear() != nullptr, c.clearExists);
        EXPECT_EQ(w.edit->ButtonValidate() != nullptr, c.validateExists);
        ASSERT_TRUE(w.edit->ButtonPopup());
        w.edit->SetDate(d(15, 12, 2025));
        w.enter();
        QTest::keyClick(w.edit, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(w.edit->Date().isValid(), !c.cleared);
        EXPECT_TRUE(w.edit->hasFocus()); // the clear button gives the focus back
    }

    // buttons sit inside the right edge: validate, drop-down, clear
    DateWindow w;
    w.edit->SetOptions(TBmDateEdit::kDefaultOptions | doCanValidate);
    const QRect v = w.edit->ButtonValidate()->geometry();
    const QRect p = w.edit->ButtonPopup()->geometry();
    const QRect c = w.edit->ButtonClear()->geometry();
    // QRect::right() is left + width - 1, so the last pixel inside the edit is width() - 1, and
    // two buttons touch without a gap when right() + 1 equals the next left().
    EXPECT_LE(v.right(), w.edit->width() - 1);
    EXPECT_EQ(p.right() + 1, v.left());
    EXPECT_EQ(c.right() + 1, p.left());

    // without doCanPopup the drop-down button exists but is disabled
    w.edit->SetOptions(TBmDateEdit::kDefaultOptions & ~TDateOptions(doCanPopup));
    EXPECT_FALSE(w.edit->ButtonPopup()->isEnabled());
    w.edit->setEnabled(false);
    EXPECT_FALSE(w.edit->ButtonClear()->isEnabled());
    // Enabling the edit again must not enable the drop-down button too: its option still forbids
    // it.
    w.edit->setEnabled(true);
    EXPECT_TRUE(w.edit->ButtonClear()->isEnabled());
    EXPECT_FALSE(w.edit->ButtonPopup()->isEnabled());
}

// Closing the calendar by Return or Esc ends the input in both cases. With OnValidateClick set,
// the handler runs once and the focus stays in the edit; without it the focus goes on to the next
// control.
TEST(DateEdit, DropDownPicksOrLeavesTheDateAndMovesOn)
{
    struct Case {
        Qt::Key key;
        bool validateHandler;
        QDate expected;
    };
    const Case cases[] = {
        {Qt::Key_Escape, false, d(15, 12, 2025)},
        {Qt::Key_Escape, true, d(15, 12, 2025)},
        {Qt::Key_Return, false, d(15, 1, 2026)},
        {Qt::Key_Return, true, d(15, 1, 2026)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.validateHandler ? " handler" : ""));
        DateWindow w;
        int validated = 0;
        if (c.validateHandler)
            w.edit->OnValidateClick = [&](QObject *) { ++validated; };
        w.edit->SetDate(d(15, 12, 2025));
        w.enter();
        QTest::keyClick(w.edit, Qt::Key_Down, Qt::ControlModifier);
        tBmDtCalPop *pop = w.edit->Kalender();
        ASSERT_TRUE(pop->isVisible());
        EXPECT_EQ(pop->Calendar->Date(), d(15, 12, 2025));
        // Moves the calendar one month on, from 15.12.2025 to 15.01.2026. Return takes that day
        // over, Esc drops it.
        QTest::keyClick(pop->Calendar, Qt::Key_PageDown);
        QTest::keyClick(pop->Calendar, c.key);
        // Lets pending events run before visibility and focus are checked.
        QApplication::processEvents();
        EXPECT_FALSE(pop->isVisible());
        EXPECT_EQ(w.edit->Date(), c.expected);
        EXPECT_EQ(validated, c.validateHandler ? 1 : 0);
        // the window's focus control (the test platform may leave the
        // window itself inactive after the drop-down)
        EXPECT_EQ(w.window.focusWidget(),
                  c.validateHandler ? static_cast<QWidget *>(w.edit) : static_cast<QWidget *>(w.other));
    }
}

TEST(DateEdit, DropDownOpensOnTodayWithoutADate)
{
    DateWindow w;
    w.enter();
    w.edit->ButtonPopup()->click();
    EXPECT_EQ(w.edit->Kalender()->Calendar->Date(), kToday);
    // Today was only the calendar's starting day; closing with Esc must not make it the edit's
    // date.
    QTest::keyClick(w.edit->Kalender()->Calendar, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.edit->Date().isValid());
}

TEST(DateEdit, CenturyThresholdForTwoDigitYears)
{
    // the display needs a short format to show a two-digit year; with the
    // four-digit format the rule never applies
    struct Case {
        bool use;
        const char *typed;
        QDate date;
    };
    const Case cases[] = {
        {true, "150130", d(15, 1, 2030)},
        {false, "150130", d(15, 1, 2030)},
        {true, "150199", d(15, 1, 1999)},
    };
    for (const Case &c : cases) {
        DateWindow w;
        w.edit->UseThreshold = c.use;
        w.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edit->Date(), c.date) << c.typed;
    }
    // read() is called directly because it accepts a two-digit format. There the threshold
    // applies, and the digits 150130 that gave 2030 above now give 2130.
    const qz::DateInput::Result r =
        qz::DateInput::read(QStringLiteral("150130"), kToday, true, 50, dtfShort, QStringLiteral("dd.mm.yy"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.date, d(15, 1, 2130));
}

// Day and month are widened to two digits and the year to four, while order and separators stay:
// yy.m.d becomes yyyy.mm.dd.
TEST(DateEdit, FourDigitFormats)
{
    const std::pair<const char *, const char *> cases[] = {
        {"dd.mm.yyyy", "dd.mm.yyyy"}, {"d.m.yy", "dd.mm.yyyy"}, {"dd.mm.yy", "dd.mm.yyyy"}, {"yy.m.d", "yyyy.mm.dd"}};
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(TBmDateEdit::Format_Vierstellig(QString::fromUtf8(format)), QString::fromUtf8(expected));
    // The editing mask has no separators, which matches the 15122025 seen on entering.
    EXPECT_EQ(qz::DateInput::maskFormat(), QStringLiteral("ddmmyyyy"));
    // a date of another century is shown four-digit by a two-digit format
    EXPECT_EQ(qz::DateInput::displayText(d(4, 5, 1999), dtfShort, kToday, QStringLiteral("d.m.yy")),
              QStringLiteral("04.05.1999"));
    // 2025 lies in the same century as kToday, so the short format can be used as it is.
    EXPECT_EQ(qz::DateInput::displayText(d(4, 5, 2025), dtfShort, kToday, QStringLiteral("d.m.yy")),
              QStringLiteral("4.5.25"));
}

namespace {

// Binds the edit to a table of two records, the first with a date and the second with NULL. The
// table stands on the first when a test begins.
class DbDateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
        table.addFieldDef(QStringLiteral("VERTRAGSDATUM"), FieldType::Date);
        table.open();
        table.append();
        table.fieldByName(QStringLiteral("ID")).setAsInteger(1);
        table.fieldByName(QStringLiteral("VERTRAGSDATUM")).setAsDate(d(15, 12, 2025));
        table.post();
        table.append();
        table.fieldByName(QStringLiteral("ID")).setAsInteger(2);
        table.post();
        table.first();
        // Connected after the records are filled, so writes holds only changes made during the
        // test. Events without a field are ignored.
        QObject::connect(&table, &DataSet::dataEvent, [this](DataEvent e, Field *f) {
            if (e == DataEvent::FieldChange && f)
                writes << f->fieldName();
        });
        edit = new TBmDbDateEdit;
        edit->SetDataSource(&source);
        edit->SetDataField(QStringLiteral("VERTRAGSDATUM"));
        w = std::make_unique<DateWindow>(edit);
    }

    // Returns the field of the record on which the table currently stands, so the result changes
    // with first() and next().
    Field &datum() { return table.fieldByName(QStringLiteral("VERTRAGSDATUM")); }

    // Members are destroyed in reverse order: w goes first and deletes the edit with its window
    // while source and table still exist.
    MemoryDataSet table;
    DataSource source {&table};
    QStringList writes;
    TBmDbDateEdit *edit = nullptr;
    std::unique_ptr<DateWindow> w;
};

} // namespace

// Outside an edit state the control is read-only, yet the first key puts the table into Edit. The
// field itself is written once, on leaving, not with each key.
TEST_F(DbDateEditTest, ReadOnlyUntilTypingStartsTheEdit)
{
    EXPECT_EQ(edit->text(), QStringLiteral("15.12.2025"));
    EXPECT_TRUE(edit->isReadOnly());
    w->enter();
    EXPECT_EQ(edit->text(), QStringLiteral("15122025"));
    w->leave();
    EXPECT_EQ(table.state(), DataSetState::Browse); // looking is not editing
    EXPECT_TRUE(writes.isEmpty());

    w->enter();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0101"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(writes.isEmpty());
    w->leave();
    EXPECT_EQ(datum().asDate(), d(1, 1, 2026));
    EXPECT_EQ(writes, QStringList {QStringLiteral("VERTRAGSDATUM")});
    // Posting ends the edit state, so the control becomes read-only again and shows the posted
    // value.
    table.post();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("01.01.2026"));
}

TEST_F(DbDateEditTest, EnteringAndLeavingAnEmptyEditWritesNothing)
{
    // Both option sets matter: doEmptyAsToday brings back an earlier date for an emptied text, and
    // that must not happen for a record that never had one.
    for (const TDateOptions options : {TBmDateEdit::kDefaultOptions, TBmDateEdit::kDefaultOptions | doEmptyAsToday}) {
        table.first(); // the edit showed a date before
        edit->SetOptions(options);
        table.next();
        ASSERT_TRUE(datum().isNull());
        EXPECT_TRUE(edit->text().isEmpty());
        // In Edit state a write on leaving would go through and appear in writes; in Browse the
        // test would prove less.
        table.edit();
        w->enter();
        w->leave();
        table.post();
        EXPECT_TRUE(datum().isNull());
        EXPECT_TRUE(writes.isEmpty()) << writes.join(QLatin1Char(',')).toStdString();
    }
}

// Backspace alone starts the edit, and the empty text reaches the field as NULL on leaving, before
// post().
TEST_F(DbDateEditTest, EmptyingTheEditClearsTheField)
{
    w->enter();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    w->leave();
    EXPECT_TRUE(datum().isNull());
    table.post();
    EXPECT_TRUE(datum().isNull());
}

// Invalid input stays in the control and blocks posting until it is corrected or dropped.
TEST_F(DbDateEditTest, BadInputIsNeitherWrittenNorLost)
{
    w->enter();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3102"));
    w->leave();
    EXPECT_EQ(datum().asDate(), d(15, 12, 2025));
    EXPECT_EQ(edit->text(), QStringLiteral("31022026"));
    EXPECT_FALSE(edit->Gueltig());
    ASSERT_EQ(w->dialogs.messages.size(), 1);
    EXPECT_TRUE(writes.isEmpty());

    // the dataset asks for the pending input: its caller hears why
    EXPECT_THROW(table.post(), DataSetError);
    // The failed post leaves the record in Edit, so typed text and field value are both still
    // there.
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(edit->text(), QStringLiteral("31022026"));
    EXPECT_EQ(datum().asDate(), d(15, 12, 2025));

    // Esc gives the field's value back
    w->enter();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit->Gueltig());
    EXPECT_EQ(edit->Date(), d(15, 12, 2025));
    // Succeeds now because no invalid input is pending; the empty writes shows that Esc restored
    // the display without touching the field.
    table.post();
    EXPECT_EQ(datum().asDate(), d(15, 12, 2025));
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(DbDateEditTest, KeysAndCalendarStartTheEditToo)
{
    w->enter();
    // One day on from 15.12.2025; the field gets 16.12.2025 when the focus leaves.
    QTest::keyClicks(edit, QStringLiteral("+"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    w->leave();
    EXPECT_EQ(datum().asDate(), d(16, 12, 2025));
    table.post();

    w->enter();
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(edit->Kalender()->isVisible());
    QTest::keyClick(edit->Kalender()->Calendar, Qt::Key_PageDown);
    QTest::keyClick(edit->Kalender()->Calendar, Qt::Key_Return);
    QApplication::processEvents();
    // The picked day is in the field without a leave() here: PageDown took 16.12.2025 to
    // 16.01.2026 and Return accepted it.
    EXPECT_EQ(datum().asDate(), d(16, 1, 2026));
    table.post();

    // a field that cannot be changed refuses every way
    edit->SetReadOnly(true);
    w->enter();
    // Tries a digit, the today key and the step key in one go; the table must not even enter Edit.
    QTest::keyClicks(edit, QStringLiteral("1h+"));
    w->leave();
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(datum().asDate(), d(16, 1, 2026));
}
