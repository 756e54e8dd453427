/*
 * Checks the text rules for search criteria and the widgets that apply them, using GoogleTest.
 * Table-driven cases feed the static SearchCriteria functions first; later tests drive an edit
 * with an operator menu, a value box and a calendar button, and read back the resulting text,
 * geometry and focus. The value box and the calendar button are both tied to a separate line edit
 * through SetEdit and append to whatever text it holds at that moment. The widget tests need a
 * QApplication to exist before they run.
 */
#include "widgets/controls/dateinput.h"
#include "widgets/controls/searchcriteria.h"
#include "widgets/controls/ui/tbmcalendar.h"
#include "widgets/controls/ui/tbmdtcalpop.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchdate.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using qz::SearchCriteria;

// --- the text rules ------------------------------------------------------------

struct TextCase {
    // The text already in the field, then what is added to it, then the joined result.
    const char *text;
    const char *value;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase; failed cases then show both inputs in readable form.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" + \"" << c.value << '"';
}

class AppendValue : public ::testing::TestWithParam<TextCase>
{ };

// A value is joined with "|" unless the text is empty or already ends in "|", ":", "<", ">" or
// "\". A trailing "%" or blank counts as ordinary text, so "A%" plus "B" gives "A%|B".
TEST_P(AppendValue, JoinsWithOderUnlessAnOperatorEnds)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(SearchCriteria::appendValue(QString::fromUtf8(c.text), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Faelle, AppendValue,
                         ::testing::Values(TextCase {"A", "B", "A|B"}, TextCase {"A:", "B", "A:B"},
                                           TextCase {"", "B", "B"}, TextCase {"A|", "B", "A|B"},
                                           TextCase {"A<", "B", "A<B"}, TextCase {"A>", "B", "A>B"},
                                           TextCase {"A\\", "B", "A\\B"}, TextCase {"A%", "B", "A%|B"},
                                           TextCase {"A ", "B", "A |B"}));

class InsertOperator : public ::testing::TestWithParam<TextCase>
{ };

// An operator is dropped, leaving the text unchanged, when it may not follow the last character.
// After "|" the wildcard is accepted but "<" and the empty-entry marker are not; after ":" or "\"
// even "%" is refused. "%" itself does not block, so "A%" plus "%" becomes "A%%".
TEST_P(InsertOperator, AfterAnOperatorOnlyWildcardAfterOder)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(SearchCriteria::insertOperator(QString::fromUtf8(c.text), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Faelle, InsertOperator,
                         ::testing::Values(TextCase {"A|", "%", "A|%"}, TextCase {"A|", "<", "A|"},
                                           TextCase {"A:", "%", "A:"}, TextCase {"A\\", "%", "A\\"},
                                           TextCase {"", "<", "<"}, TextCase {"A", "|", "A|"},
                                           TextCase {"A%", "%", "A%%"}, TextCase {"A|", "(LEERER EINTRAG)", "A|"},
                                           TextCase {"A", "(LEERER EINTRAG)", "A(LEERER EINTRAG)"},
                                           TextCase {"", ":", ":"}));

TEST(SearchCriteria, HintSpellsOperatorsOut)
{
    // Each operator is replaced by a word with a blank on both sides, so "|" directly followed by
    // "\" leaves two blanks between ODER and NICHT. The wildcard stays as it is.
    EXPECT_EQ(SearchCriteria::hint(QStringLiteral("1:5|\\7")), QStringLiteral("1 BIS 5 ODER  NICHT 7"));
    EXPECT_EQ(SearchCriteria::hint(QStringLiteral("Bonn%")), QStringLiteral("Bonn%"));
}

TEST(SearchCriteria, MenuItemsByType)
{
    using M = SearchCriteria;
    struct Row {
        TQZ_SearchTypes type;
        // Passed as the third argument; in these rows it decides only the empty-entry item, while
        // the type decides the other four.
        bool empty;
        bool platzhalter, bis, kleiner, groesser, leer;
    };
    const QList<Row> rows {
        {stAllgemein, false, true, true, true, true, false},
        {stString, false, true, false, false, false, false},
        {stNumber, true, false, true, true, true, true},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(M::menuItemVisible(M::MenuPlatzhalter, r.type, r.empty), r.platzhalter) << r.type;
        EXPECT_EQ(M::menuItemVisible(M::MenuBis, r.type, r.empty), r.bis) << r.type;
        EXPECT_EQ(M::menuItemVisible(M::MenuKleiner, r.type, r.empty), r.kleiner) << r.type;
        EXPECT_EQ(M::menuItemVisible(M::MenuGroesser, r.type, r.empty), r.groesser) << r.type;
        EXPECT_EQ(M::menuItemVisible(M::MenuLeeresFeld, r.type, r.empty), r.leer) << r.type;
        // These five items have to stay visible for every row, whatever the type or the flag.
        for (M::MenuItem always : {M::MenuOder, M::MenuNicht, M::MenuLoeschen, M::MenuKopieren, M::MenuEinfuegen})
            EXPECT_TRUE(M::menuItemVisible(always, r.type, r.empty));
    }
}

TEST(SearchCriteria, FourDigitYearFormat)
{
    // Single day and month letters are doubled and a short year grows to four letters, while
    // longer runs such as "mmm" are kept. A format without a year gets "yyyy" put in front with no
    // separator, hence "yyyydd.mm.".
    const QList<QPair<QString, QString>> cases {
        {"d.M.yy", "dd.MM.yyyy"},   {"dd.mm.yyyy", "dd.mm.yyyy"},  {"d/m/y", "dd/mm/yyyy"},
        {"yy.mm.dd", "yyyy.mm.dd"}, {"mmm d, yy", "mmm dd, yyyy"}, {"d.m.", "yyyydd.mm."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TQZ_SearchDate::Format_4stellig(c.first), c.second) << c.first.toStdString();
}

TEST(SearchCriteria, DateTextFourDigitsInAnotherCentury)
{
    // A fixed current date keeps the century comparison independent of the day the test runs.
    const QDate today(2026, 3, 15);
    struct Row {
        QDate date;
        const char *format;
        const char *expected;
    };
    // The year is widened only if the date lies in another century than today and the format is
    // shorter than 9 characters. "dd.mm.yy" has 8 and yields 31.12.1999; "dd.mm.yy hh" has 11 and
    // keeps the two-digit year.
    const QList<Row> rows {
        {QDate(1999, 12, 31), "d.m.yy", "31.12.1999"}, // another century, short format
        {QDate(2026, 1, 5), "d.m.yy", "5.1.26"},
        {QDate(1999, 12, 31), "dd.mm.yyyy", "31.12.1999"},
        {QDate(1999, 12, 31), "dd.mm.yy", "31.12.1999"},
        {QDate(1999, 12, 31), "dd.mm.yy hh", "31.12.99 00"}, // 9 characters: as it is
    };
    for (const Row &r : rows)
        EXPECT_EQ(SearchCriteria::dateText(r.date, dtfShort, today, QString::fromUtf8(r.format)),
                  QString::fromUtf8(r.expected))
            << r.format;
    // With the long format the short format string has no effect; the result equals that of
    // DateInput.
    EXPECT_EQ(SearchCriteria::dateText(QDate(1999, 12, 31), dtfLong, today, QStringLiteral("d.m.yy")),
              qz::DateInput::displayText(QDate(1999, 12, 31), dtfLong, today));
}

// --- the criteria edit ----------------------------------------------------------

TEST(SearchEdit, MenuInsertsAndHintFollows)
{
    TQZ_SearchEdit edit;
    EXPECT_EQ(edit.KompVersion, QStringLiteral("0.1"));
    EXPECT_TRUE(edit.AllowLoad);
    EXPECT_EQ(edit.Menue()->actions().size(), SearchCriteria::kMenuItems);
    EXPECT_EQ(edit.Menue()->actions().at(0)->text(), QStringLiteral("|   (oder)"));
    EXPECT_TRUE(edit.Menue()->actions().at(SearchCriteria::MenuTrenner)->isSeparator());

    // The steps build on each other: "1:5" becomes "1:5|", NICHT is refused, then "%" is accepted
    // after the "|".
    edit.setText(QStringLiteral("1:5"));
    edit.Menue_Klick(SearchCriteria::MenuOder);
    edit.Menue_Klick(SearchCriteria::MenuNicht); // after "|": ignored
    EXPECT_EQ(edit.text(), QStringLiteral("1:5|"));
    edit.Menue_Klick(SearchCriteria::MenuPlatzhalter);
    EXPECT_EQ(edit.text(), QStringLiteral("1:5|%"));
    // The cursor has to end up behind the inserted text so that typing continues there.
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    EXPECT_EQ(edit.toolTip(), QStringLiteral("1 BIS 5 ODER %"));
    edit.Menue_Klick(SearchCriteria::MenuLoeschen);
    EXPECT_TRUE(edit.text().isEmpty());
    edit.Menue_Klick(SearchCriteria::MenuLeeresFeld);
    EXPECT_EQ(edit.text(), QStringLiteral("(LEERER EINTRAG)"));

    // a window that assigns OnChange replaces the hint
    int changes = 0;
    edit.OnChange = [&changes](TQZ_SearchEdit *) { ++changes; };
    edit.setText(QStringLiteral("7:8"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit.toolTip(), QStringLiteral("(LEERER EINTRAG)")); // the hint of the text before
}

TEST(SearchEdit, StringSearchOffersWildcardButNoRanges)
{
    TQZ_SearchEdit edit;
    edit.SetSearchType(stString);
    // QAction visibility can be read without popping up the menu.
    EXPECT_TRUE(edit.Menuepunkt(SearchCriteria::MenuPlatzhalter)->isVisible());
    EXPECT_FALSE(edit.Menuepunkt(SearchCriteria::MenuBis)->isVisible());
    EXPECT_FALSE(edit.Menuepunkt(SearchCriteria::MenuKleiner)->isVisible());
    EXPECT_FALSE(edit.Menuepunkt(SearchCriteria::MenuGroesser)->isVisible());
    EXPECT_FALSE(edit.Menuepunkt(SearchCriteria::MenuLeeresFeld)->isVisible());
    // The flag brings the empty-entry item back even for a string search, and takes effect at once
    // on the existing menu.
    edit.SetShowSearchEmpty(true);
    EXPECT_TRUE(edit.Menuepunkt(SearchCriteria::MenuLeeresFeld)->isVisible());
}

// --- the value box ---------------------------------------------------------------

TEST(SearchCombo, CoversTheEditWhileOpenAndAppendsTheChoice)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 100, 21);
    auto *box = new TQZ_SearchCombo(&form);
    // The edit ends at x = 110, so the closed box overlaps it by 2 pixels.
    box->move(108, 10);
    EXPECT_EQ(box->size(), QSize(20, 21));
    EXPECT_EQ(box->focusPolicy() & Qt::TabFocus, 0);
    box->addItems({QStringLiteral("B"), QStringLiteral("C")});
    box->SetEdit(edit);

    box->Aufklappen();
    // Opened, the box starts at the left edge of the edit and keeps its own right edge: 108 + 20 -
    // 10 = 118 wide.
    EXPECT_EQ(box->geometry(), QRect(10, 10, 118, 21));
    // The text is set after opening, which shows that the choice is joined to the current text and
    // not to a copy taken on opening.
    edit->setText(QStringLiteral("A"));
    box->Auswahl(0);
    EXPECT_EQ(box->geometry(), QRect(108, 10, 20, 21));
    EXPECT_EQ(edit->text(), QStringLiteral("A|B"));

    edit->setText(QStringLiteral("A:"));
    box->Auswahl(1);
    EXPECT_EQ(edit->text(), QStringLiteral("A:C"));
    edit->clear();
    box->Auswahl(0);
    EXPECT_EQ(edit->text(), QStringLiteral("B"));

    // Leaving without a choice must also restore the closed geometry.
    box->Aufklappen();
    box->Verlassen();
    EXPECT_EQ(box->geometry(), QRect(108, 10, 20, 21));
}

// --- the calendar button ---------------------------------------------------------

namespace {

struct DateForm {
    // Declared first because the following initialisers pass its address; as their parent it also
    // deletes the three child widgets.
    QWidget form;
    QLineEdit *edit = new QLineEdit(&form);
    TQZ_SearchDate *button = new TQZ_SearchDate(&form);
    // Created after the button, so it follows the button in Qt's default tab order; the focus test
    // relies on this.
    QLineEdit *next = new QLineEdit(&form);
    int validated = 0;

    DateForm()
    {
        edit->setGeometry(10, 10, 100, 21);
        button->move(110, 10);
        next->setGeometry(10, 40, 100, 21);
        button->SetEdit(edit);
        // Pins today, which sets both the date the calendar opens on and the century used for
        // short formats.
        button->Heute = [] { return QDate(2026, 3, 15); };
        button->OnValidateClick = [this](QObject *) { ++validated; };
    }

    // Opens the drop-down, moves it to the date and closes it.
    void pick(const QDate &date, bool cancel)
    {
        button->Kalender_Oeffnen();
        tBmDtCalPop *pop = button->Kalender();
        // ASSERT_NE returns from pick only, so the calling test goes on after a failure here.
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(pop->isVisible());
        EXPECT_EQ(pop->Calendar->Date(), QDate(2026, 3, 15)); // opened on today
        // Moves the calendar only; the key handler below decides whether the date is taken over.
        pop->Calendar->SetDate(date);
        if (cancel)
            pop->CalendarKeyCancel();
        else
            pop->CalendarKeyEnter();
    }
};

} // namespace

TEST(SearchDate, AppendsThePickedDate)
{
    DateForm f;
    EXPECT_EQ(f.button->DateFormat(), dtfShort);
    f.edit->setText(QStringLiteral("A"));
    f.pick(QDate(2026, 2, 1), false);
    EXPECT_EQ(f.edit->text(), QStringLiteral("A|01.02.2026"));
    EXPECT_EQ(f.button->Date(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    // The callback runs once per closed drop-down, after the date has been appended.
    EXPECT_EQ(f.validated, 1);

    // another century with a short format of fewer than 9 characters
    f.button->ShortDateFormat = QStringLiteral("d.m.yy");
    f.edit->setText(QStringLiteral("A:"));
    f.pick(QDate(1998, 7, 4), false);
    EXPECT_EQ(f.edit->text(), QStringLiteral("A:04.07.1998")); // "dd.mm.yyyy"
}

// Cancelling skips the append but still runs OnValidateClick, so the count rises to 1 with the
// text unchanged.
TEST(SearchDate, CancelLeavesTheEditButMovesOn)
{
    DateForm f;
    f.edit->setText(QStringLiteral("A"));
    f.pick(QDate(2026, 2, 1), true);
    EXPECT_EQ(f.edit->text(), QStringLiteral("A"));
    EXPECT_EQ(f.validated, 1);

    // without OnValidateClick the window's next control gets the focus
    f.button->OnValidateClick = nullptr;
    f.form.show();
    f.form.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    // Starting in the edit makes sure that finding the focus on the last field proves a move.
    f.edit->setFocus();
    QApplication::processEvents();
    f.pick(QDate(2026, 2, 1), true);
    QApplication::processEvents();
    EXPECT_EQ(f.form.focusWidget(), f.next);
}

TEST(SearchDate, ChangingTheFormatAppendsTheDateAgain)
{
    DateForm f;
    // Setting a date from code writes to the edit just as a pick does; the edit is empty, so no
    // "|" is put in front.
    f.button->SetDate(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_EQ(f.edit->text(), QStringLiteral("01.02.2026"));
    // The new format does not replace the earlier text: the same date is appended again behind
    // "|". The expected value uses the same today as the fixture.
    f.button->SetDateFormat(dtfLong);
    EXPECT_EQ(f.edit->text(), QStringLiteral("01.02.2026|")
                                  + qz::DateInput::displayText(QDate(2026, 2, 1), dtfLong, QDate(2026, 3, 15)));
}
