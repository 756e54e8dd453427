/*
 * Tests two wait windows: one that counts steps towards a maximum and estimates the time left, and
 * one with a cancel button that callers reach through free functions. The first takes its time
 * from a function given to its constructor, so a test can move the clock between calls of Schritt
 * and read the labels without real waiting. The second exists once globally; its caller polls
 * ProgressCancel_Abgebrochen, which is also true while no window is open. A closed cancel window
 * is deleted only later, so the tests flush pending deletions before they check a QPointer.
 */
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_progress2.h"
#include "widgets/forms/ui/tform_progress_cancel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

// A clock the test moves by hand.
struct TestClock {
    QDateTime now = QDateTime(QDate(2026, 6, 3), QTime(8, 0));
    std::function<QDateTime()> fn()
    {
        // The lambda reads now through this at each call, so a later assignment to now also
        // changes the time the window sees. The clock must outlive that window; the tests declare
        // it first, so it is destroyed last.
        return [this] { return now; };
    }
};

void flushDeletes()
{
    // processEvents() outside a running event loop does not carry out a deleteLater(), so the
    // deferred deletes are sent explicitly afterwards. Without that the QPointer checks would
    // still find the closed window.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Progress2, PercentElapsedAndRemainingTime)
{
    struct Case {
        int maximum;
        int steps;
        qint64 elapsedSeconds;
        const char *percent;
        const char *elapsed;
        const char *remaining;
    };
    // The remaining time is elapsed * (maximum - steps) / steps. Row one: 10 s * 150 / 50 = 30 s.
    // Row three: 59 s * 1 / 7 = 8.4 s, shown as 8. The last row shows that hours run on past 24
    // instead of turning into days.
    const Case cases[] = {
        {200, 50, 10, "25,00%", "Laufzeit: 00:00:10", "Restzeit: 00:00:30"},
        {3, 1, 3725, "33,33%", "Laufzeit: 01:02:05", "Restzeit: 02:04:10"},
        {8, 7, 59, "87,50%", "Laufzeit: 00:00:59", "Restzeit: 00:00:08"},
        {4, 4, 100 * 3600, "100,00%", "Laufzeit: 100:00:00", "Restzeit: 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        TestClock clock;
        const QDateTime start = clock.now;
        TForm_Progress2 w(nullptr, clock.fn());
        w.SetMax(c.maximum);
        EXPECT_EQ(w.GetMax(), c.maximum);
        w.Starten(QStringLiteral("Verträge werden berechnet"));
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Verträge werden berechnet"));
        // All steps but the last come while the clock stands still, and they count although no
        // label changes: in the first case 49 of them plus the one below make 50 of 200, which is
        // 25 %.
        for (int i = 1; i < c.steps; ++i)
            w.Schritt(); // within the first second: no refresh
        EXPECT_TRUE(w.LabelLaufzeit->text().isEmpty());
        clock.now = start.addSecs(c.elapsedSeconds);
        w.Schritt();
        EXPECT_EQ(w.LabelProzent->text(), QString::fromUtf8(c.percent));
        EXPECT_EQ(w.LabelLaufzeit->text(), QString::fromUtf8(c.elapsed));
        EXPECT_EQ(w.LabelRestzeit->text(), QString::fromUtf8(c.remaining));
        EXPECT_TRUE(w.LabelProzent->isVisible());
        w.Beenden();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.LabelProzent->isVisible());
        EXPECT_FALSE(w.LabelLaufzeit->isVisible());
    }
}

// The refresh at 2 s shows 1 of 10. At 2.9 s only 0.9 s have passed since then, so the second step
// leaves the text alone. At 3 s the full second is reached and the label jumps to 30 %, because
// the skipped step was counted.
TEST(Progress2, LabelsChangeAtMostOncePerSecond)
{
    TestClock clock;
    const QDateTime start = clock.now;
    TForm_Progress2 w(nullptr, clock.fn());
    w.SetMax(10);
    w.Starten(QStringLiteral("x"));
    clock.now = start.addSecs(2);
    w.Schritt();
    EXPECT_EQ(w.LabelProzent->text(), QStringLiteral("10,00%"));
    clock.now = start.addMSecs(2900);
    w.Schritt();
    EXPECT_EQ(w.LabelProzent->text(), QStringLiteral("10,00%"));
    clock.now = start.addSecs(3);
    w.Schritt();
    EXPECT_EQ(w.LabelProzent->text(), QStringLiteral("30,00%"));
}

TEST(Progress2, PositionPastTheMaximumIsReported)
{
    TestClock clock;
    TForm_Progress2 w(nullptr, clock.fn());
    w.SetMax(2);
    w.Starten(QStringLiteral("x"));
    w.Schritt();
    w.Schritt();
    EXPECT_TRUE(w.LabelProzent->text().isEmpty()); // within the first second
    // The third step of two passes the maximum. The message appears although the clock has not
    // moved, so it does not wait for the one-second limit. The bar stops at 2 while Position()
    // still gives the real 3.
    w.Schritt();
    EXPECT_EQ(w.Position(), 3);
    EXPECT_EQ(w.LabelProzent->text(), QStringLiteral("Maximum falsch angegeben."));
    EXPECT_TRUE(w.LabelLaufzeit->text().isEmpty());
    EXPECT_EQ(w.ProgressBar1->value(), 2);
    // Fertig sets the position to the maximum, here from 3 back to 2.
    w.Fertig();
    EXPECT_EQ(w.Position(), 2);
    w.Beenden();
}

// The percentage divides by the maximum and the remaining time by the position, so neither can be
// worked out when its divisor is 0. The labels are then shown without text, even seconds after the
// start.
TEST(Progress2, NoMaximumOrNoStepLeavesTheLabelsEmpty)
{
    TestClock clock;
    const QDateTime start = clock.now;
    TForm_Progress2 w(nullptr, clock.fn());
    w.Starten(QStringLiteral("x")); // maximum 0
    clock.now = start.addSecs(5);
    w.Schritt();
    w.Schritt();
    EXPECT_TRUE(w.LabelProzent->isVisible());
    EXPECT_TRUE(w.LabelProzent->text().isEmpty());
    EXPECT_TRUE(w.LabelLaufzeit->text().isEmpty());
    w.Beenden();

    TForm_Progress2 v(nullptr, clock.fn());
    v.SetMax(5);
    clock.now = start.addSecs(10);
    v.Starten(QStringLiteral("y")); // position 0: nothing to estimate
    EXPECT_TRUE(v.LabelLaufzeit->text().isEmpty());
    EXPECT_TRUE(v.LabelRestzeit->text().isEmpty());
    v.Beenden();
}

// Verschieben is on unless switched off. Both windows have the same size and no owner, so their
// positions differ by exactly one window height, downwards.
TEST(Progress2, ShownOneHeightLowerUnlessAsked)
{
    TForm_Progress2 centred;
    centred.Verschieben = false;
    centred.Starten(QStringLiteral("x"));
    const QPoint place = centred.pos();
    centred.Beenden();

    TForm_Progress2 moved;
    moved.Starten(QStringLiteral("x"));
    EXPECT_EQ(moved.pos(), place + QPoint(0, moved.height()));
    moved.Beenden();
}

TEST(Progress2, StepsAsideWhileAModalDialogOfTheProgramAsks)
{
    QWidget eigner;
    eigner.show();
    TForm_Progress2 f(&eigner);
    f.Starten(QStringLiteral("Verträge werden neu berechnet.."));
    const QPoint ort = f.pos();
    // whether the window shows while the dialog of the owner asks
    auto sichtbarWaehrend = [&f](QWidget *besitzer) {
        bool sichtbar = true;
        QDialog frage(besitzer);
        // The timer fires only inside the event loop that exec() runs, so the visibility is read
        // while the dialog is open; accept() then lets exec() return.
        QTimer::singleShot(0, &frage, [&] {
            sichtbar = f.isVisible();
            frage.accept();
        });
        frage.exec();
        return sichtbar;
    };
    // the options of the run, asked while the window shows: not covered
    EXPECT_FALSE(sichtbarWaehrend(&eigner));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pos(), ort); // not moved down once more
    // a dialog of its own leaves it in place
    EXPECT_TRUE(sichtbarWaehrend(&f));
    // ended while hidden it stays hidden
    f.Beenden();
    EXPECT_FALSE(f.isVisible());
}

TEST(ProgressCancel, AbgebrochenFollowsTheGlobalWindow)
{
    ProgressCancel_Schliessen(); // nothing shown: nothing happens
    EXPECT_TRUE(ProgressCancel_Abgebrochen());

    ProgressCancel_Anzeigen(nullptr, QStringLiteral("Warte auf die Auswahl im GIS"));
    ASSERT_TRUE(ProgressCancel_Fenster());
    EXPECT_FALSE(ProgressCancel_Abgebrochen());
    TForm_Progress_Cancel *w = ProgressCancel_Fenster();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bitte warten!"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Warte auf die Auswahl im GIS"));
    EXPECT_EQ(w->Button_Cancel->text(), QStringLiteral("&Abbrechen"));
    EXPECT_TRUE(w->Panel1->laeuft());

    // the person gives up: closed at once, the caller sees it at its next poll
    QPointer<TForm_Progress_Cancel> shown = w;
    // The click closes the window but does not delete it yet, so the checks below may still use
    // the pointer. The object goes only in flushDeletes().
    w->Button_Cancel->click();
    EXPECT_TRUE(ProgressCancel_Abgebrochen());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(shown->Panel1->laeuft());
    ProgressCancel_Schliessen(); // the caller's own close does nothing more
    flushDeletes();
    EXPECT_TRUE(shown.isNull());
}

TEST(ProgressCancel, OneWindowAtATime)
{
    ProgressCancel_Anzeigen(nullptr, QStringLiteral("eins"));
    QPointer<TForm_Progress_Cancel> first = ProgressCancel_Fenster();
    ProgressCancel_Anzeigen(nullptr, QStringLiteral("zwei"));
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(ProgressCancel_Fenster());
    EXPECT_EQ(ProgressCancel_Fenster()->Label1->text(), QStringLiteral("zwei"));
    EXPECT_FALSE(ProgressCancel_Abgebrochen());
    ProgressCancel_Schliessen();
    EXPECT_TRUE(ProgressCancel_Abgebrochen());
    // Carries out the pending deletion here, so that no closed window is left over for a later
    // test.
    flushDeletes();
}
