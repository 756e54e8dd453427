// The maintenance countdown and the timers of the main window, on a clock of
// the test's own.

#include "shell/wartung.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace qz;
using qz::test::RecordingDialogs;

namespace {

const QString kAufforderung = QStringLiteral(
    "Der Datenbankadministrator fordert Sie auf, Ihre Arbeiten mit Tarnholt-Quendra unverzüglich abzuschließen und "
    "das Programm zu beenden. Dieser Schritt ist notwendig, da allgemeine Wartungsarbeiten an der Datenbank "
    "durchgeführt werden müssen. ");

class WartungTest : public ::testing::Test
{
public:
    WartungTest()
        : wartung(Wartung::Hooks {
            [this](const QStringList &a, bool an) {
                aktionen = a;
                aktionenAn = an;
            },
            [this] { ++beendet; },
            [this] { ++arbeitsbereich; },
            [this] { ++proSekunde; },
            [this] { return naechsteUhr ? naechsteUhr() : uhr; },
        })
    { }

    // A tick of the countdown at minutes:seconds after the notice, and the
    // turn of the event loop that shows its reminder.
    void tickNach(int minuten, int sekunden)
    {
        uhr = start.addSecs(minuten * 60 + sekunden);
        wartung.Timer_Wartung_CloseTimer();
        QCoreApplication::sendPostedEvents(&wartung);
    }

    void ankuendigen()
    {
        uhr = start;
        wartung.Wartung_Ankuendigen();
        dialogs.messages.clear();
    }

    RecordingDialogs dialogs;
    // a clock of its own for the runs of the real timer
    std::function<QDateTime()> naechsteUhr;
    const QDateTime start = QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0));
    QDateTime uhr = start;
    QStringList aktionen;
    bool aktionenAn = true;
    int beendet = 0;
    int arbeitsbereich = 0;
    int proSekunde = 0;
    Wartung wartung;
};

// The notice locks the main actions and starts the countdown as it comes:
// both hold while the notice is still shown, whether anybody answers it or
// not.
TEST_F(WartungTest, NoticeLocksTheMainActionsAndStartsTheCountdownBeforeItIsAnswered)
{
    EXPECT_FALSE(wartung.Timer_Wartung_Close.isActive());
    EXPECT_EQ(wartung.Timer_Wartung_Close.interval(), 30000);

    struct Pruefer final : Dialogs {
        WartungTest *t;
        QList<MessageRequest> gesehen;
        bool aktionenAusBeimZeigen = false;
        bool laeuftBeimZeigen = false;
        QDateTime startBeimZeigen;
        ModalResult message(const MessageRequest &r) override
        {
            gesehen << r;
            aktionenAusBeimZeigen = !t->aktionen.isEmpty() && !t->aktionenAn;
            laeuftBeimZeigen = t->wartung.Timer_Wartung_Close.isActive();
            startBeimZeigen = t->wartung.Wartung_Start;
            return ModalResult::Ok;
        }
    } pruefer;
    pruefer.t = this;
    Dialogs::install(&pruefer);
    uhr = start;
    wartung.Wartung_Ankuendigen();
    Dialogs::install(&dialogs);

    ASSERT_EQ(pruefer.gesehen.size(), 1);
    EXPECT_EQ(pruefer.gesehen[0].text,
              kAufforderung
                  + QStringLiteral("Das Programm wird sich in 5min selbst beenden (um 10:05:00 Uhr); ein geöffneter "
                                   "Vertrag wird dabei mit den erfassten Angaben gespeichert."));
    EXPECT_EQ(pruefer.gesehen[0].type, MessageType::Information);
    EXPECT_EQ(pruefer.gesehen[0].buttons, DialogButtons(DialogButton::Ok));
    EXPECT_TRUE(pruefer.aktionenAusBeimZeigen);
    EXPECT_TRUE(pruefer.laeuftBeimZeigen);
    EXPECT_EQ(pruefer.startBeimZeigen, start);

    EXPECT_EQ(aktionen,
              (QStringList {"ActionKaufpreiserfassung", "ActionKaufpreisauskunft", "ActionStatistiken",
                            "Action_Suche_freie_Selektion", "ActionAuswerten", "ActionTabellen", "ActionEinstellungen",
                            "ActionExtras", "Action_Buero_Orts_Infodatenbank", "Action_Extras_Taschenrechner",
                            "Action_Extras_Website", "Action_Hilfe_Info", "Action_Hilfe_Gesetze"}));
    EXPECT_FALSE(aktionenAn);
    EXPECT_EQ(wartung.Wartung_Start, start);
    EXPECT_TRUE(wartung.Timer_Wartung_Close.isActive());
    EXPECT_FALSE(wartung.Wartung_Beenden);
}

// Nobody answers the notice: the ticks run inside the open notice and end
// the program at the time it announced, while the notice is still open; no
// reminder piles up over it (the notice names the end by the clock).
TEST_F(WartungTest, AnUnansweredNoticeEndsTheProgramAtTheAnnouncedTime)
{
    struct Niemand final : Dialogs {
        WartungTest *t;
        QStringList gesehen;
        int beendetWaehrendHinweis = -1;
        QDateTime uhrBeimEnde;
        ModalResult message(const MessageRequest &r) override
        {
            gesehen << r.text;
            // the notice's own message loop delivers every tick of the countdown
            if (gesehen.size() == 1) {
                for (int i = 1; i <= 13 && t->beendet == 0; ++i)
                    t->tickNach(i / 2, (i % 2) * 30);
                beendetWaehrendHinweis = t->beendet;
                uhrBeimEnde = t->uhr;
            }
            return ModalResult::None;
        }
    } niemand;
    niemand.t = this;
    Dialogs::install(&niemand);
    uhr = start;
    wartung.Wartung_Ankuendigen();
    Dialogs::install(&dialogs);
    EXPECT_EQ(niemand.beendetWaehrendHinweis, 1);
    EXPECT_EQ(niemand.uhrBeimEnde, start.addSecs(5 * 60));
    EXPECT_EQ(wartung.Wartung_Ende(), start.addSecs(5 * 60));
    EXPECT_TRUE(wartung.Wartung_Beenden);
    EXPECT_FALSE(wartung.Timer_Wartung_Close.isActive());
    ASSERT_EQ(niemand.gesehen.size(), 1);
    EXPECT_TRUE(niemand.gesehen[0].contains(QStringLiteral("in 5min selbst beenden (um 10:05:00 Uhr)")));
}

// A clerk who answers each box: a reminder in the first half of every
// minute, counting down to one minute, with the end by the clock; the last
// tick comes at the announced end and closes the program.
TEST_F(WartungTest, TicksEveryHalfMinuteRemindOnceAMinuteAndCloseAtTheAnnouncedTime)
{
    ankuendigen();
    struct Fall {
        int minuten, sekunden;
        const char *erinnerung; // null: nothing shown
        int naechsterTick; // ms
    };
    const Fall faelle[] = {
        {0, 30, nullptr, 30000},
        {1, 0, "Tarnholt-Quendra wird in 4 min. automatisch beendet (um 10:05:00 Uhr).", 30000},
        {1, 30, nullptr, 30000},
        {2, 0, "Tarnholt-Quendra wird in 3 min. automatisch beendet (um 10:05:00 Uhr).", 30000},
        {2, 30, nullptr, 30000},
        {3, 1, "Tarnholt-Quendra wird in 2 min. automatisch beendet (um 10:05:00 Uhr).", 30000},
        {4, 0, "Tarnholt-Quendra wird in 1 min. automatisch beendet (um 10:05:00 Uhr).", 30000},
        {4, 29, "Tarnholt-Quendra wird in 1 min. automatisch beendet (um 10:05:00 Uhr).", 30000},
        {4, 40, nullptr, 20000},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(f.minuten).arg(f.sekunden).toStdString());
        dialogs.messages.clear();
        tickNach(f.minuten, f.sekunden);
        if (f.erinnerung) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(f.erinnerung));
            EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Warnung"));
            EXPECT_EQ(dialogs.messages[0].buttons, DialogButtons(DialogButton::Ok));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        EXPECT_EQ(wartung.Timer_Wartung_Close.interval(), f.naechsterTick);
        EXPECT_EQ(beendet, 0);
        EXPECT_FALSE(wartung.Wartung_Beenden);
    }

    dialogs.messages.clear();
    tickNach(5, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(wartung.Wartung_Beenden);
    EXPECT_FALSE(wartung.Timer_Wartung_Close.isActive());
}

TEST_F(WartungTest, LateTickClosesAtOnce)
{
    ankuendigen();
    tickNach(7, 5);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(wartung.Wartung_Beenden);
}

TEST_F(WartungTest, SecondNoticeRestartsTheCountdown)
{
    ankuendigen();
    tickNach(4, 10);
    dialogs.messages.clear();
    uhr = start.addSecs(4 * 60 + 20);
    wartung.Wartung_Ankuendigen();
    EXPECT_EQ(wartung.Wartung_Start, uhr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("(um 10:09:20 Uhr)")));
    dialogs.messages.clear();

    // five minutes after the first notice, but only 50 s after the second
    tickNach(5, 10);
    EXPECT_EQ(beendet, 0);
    tickNach(5, 30);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Tarnholt-Quendra wird in 4 min. automatisch beendet (um 10:09:20 Uhr)."));
    tickNach(9, 19);
    EXPECT_EQ(beendet, 0);
    tickNach(9, 20);
    EXPECT_EQ(beendet, 1);
}

// A reminder the clerk leaves open does not hold the countdown: the later
// ticks run inside the open box, put no second box over it and close the
// program from there.
TEST_F(WartungTest, CloseHappensWhileAReminderIsOpen)
{
    ankuendigen();
    struct OffenerHinweis final : Dialogs {
        WartungTest *t;
        int offen = 0;
        int beendetWaehrendOffen = 0;
        ModalResult message(const MessageRequest &) override
        {
            ++offen;
            // the box's own message loop delivers the next ticks
            if (offen == 1) {
                t->tickNach(4, 15); // the next minute's reminder waits for this box
                t->tickNach(5, 0);
                beendetWaehrendOffen = t->beendet;
            }
            return ModalResult::Ok;
        }
    } hinweis;
    hinweis.t = this;
    Dialogs::install(&hinweis);
    tickNach(3, 0);
    Dialogs::install(&dialogs);

    EXPECT_EQ(hinweis.offen, 1);
    EXPECT_EQ(hinweis.beendetWaehrendOffen, 1);
    EXPECT_TRUE(wartung.Wartung_Beenden);
    EXPECT_EQ(beendet, 1);
}

// The real timer, nobody at the workstation: the notice stays open (a
// message loop of its own) and the countdown goes on under it to its end;
// a timer does not tick again while one of its ticks waits in a box, so no
// box may wait inside a tick.
TEST_F(WartungTest, TheCountdownGoesOnUnderBoxesNobodyAnswers)
{
    // half a minute on at each look at the clock; a tick every 5 ms
    int blicke = 0;
    naechsteUhr = [&] { return start.addSecs(30 * blicke++); };
    wartung.Timer_Wartung_Close.setInterval(5);
    struct Niemand final : Dialogs {
        WartungTest *t;
        QStringList gesehen;
        ModalResult message(const MessageRequest &r) override
        {
            gesehen << r.text;
            // the box stays until the program ends (at most 10 s, so that
            // a countdown that stands fails the test instead of hanging it)
            QEventLoop offen;
            QTimer ende;
            QObject::connect(&ende, &QTimer::timeout, &offen, [&] {
                if (t->beendet > 0)
                    offen.quit();
            });
            ende.start(1);
            QTimer::singleShot(10000, &offen, &QEventLoop::quit);
            offen.exec();
            if (t->beendet == 0)
                ++stehengeblieben;
            return ModalResult::None;
        }
        int stehengeblieben = 0; // boxes left by the 10 s, the countdown standing
    } niemand;
    niemand.t = this;
    Dialogs::install(&niemand);
    wartung.Wartung_Ankuendigen();
    Dialogs::install(&dialogs);
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(niemand.stehengeblieben, 0);
    EXPECT_TRUE(wartung.Wartung_Beenden);
    // the notice alone stood on the screen
    ASSERT_EQ(niemand.gesehen.size(), 1);
    EXPECT_TRUE(niemand.gesehen.first().contains(QStringLiteral("Das Programm wird sich in 5min selbst beenden")));
}

TEST_F(WartungTest, InformationOnlyShowsTheRequest)
{
    dialogs.answers << ModalResult::Ok;
    EXPECT_EQ(wartung.Information_Anzeigen(), ModalResult::Ok);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kAufforderung);
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Information);
    EXPECT_TRUE(aktionen.isEmpty());
    EXPECT_FALSE(wartung.Timer_Wartung_Close.isActive());
    EXPECT_FALSE(wartung.Wartung_Start.isValid());
    EXPECT_EQ(beendet, 0);
}

TEST_F(WartungTest, WorkAreaTimerRunsOnceAndSecondTimerHandsOnItsTicks)
{
    EXPECT_TRUE(wartung.TimerFullscreen.isActive());
    EXPECT_EQ(wartung.TimerFullscreen.interval(), 250);
    wartung.TimerFullscreenTimer();
    EXPECT_FALSE(wartung.TimerFullscreen.isActive());
    EXPECT_EQ(arbeitsbereich, 1);

    EXPECT_FALSE(wartung.TimerProSek.isActive());
    EXPECT_EQ(wartung.TimerProSek.interval(), 1000);
    wartung.TimerProSekTimer();
    EXPECT_EQ(proSekunde, 1);
}

} // namespace
