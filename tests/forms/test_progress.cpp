#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"
#include "widgets/forms/baranimation.h"
#include "widgets/forms/ui/shelldialogs.h"
#include "widgets/forms/ui/tform_progress.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using namespace qz;

TEST(BarAnimation, FourPhasesOfAbout51Frames)
{
    BarAnimation a(303);
    EXPECT_EQ(a.step(), 6);
    int frames = 0;
    QList<int> phaseLengths;
    int phase = a.phase();
    int length = 0;
    while (phaseLengths.size() < 4 && frames < 1000) {
        a.advance();
        ++frames;
        ++length;
        EXPECT_LE(a.start(), a.end());
        EXPECT_LE(a.end(), 303);
        if (a.phase() != phase) {
            phaseLengths << length;
            length = 0;
            phase = a.phase();
        }
    }
    EXPECT_EQ(phaseLengths, (QList<int> {51, 51, 51, 51}));
    EXPECT_EQ(a.start(), 0);
    EXPECT_EQ(a.end(), 0);

    BarAnimation narrow(49); // step 0: the bar stays empty
    for (int i = 0; i < 100; ++i)
        narrow.advance();
    EXPECT_EQ(narrow.end(), 0);
}

TEST(WaitWindow, ShowsMessageAndBarAtOnce)
{
    TForm_Progress w;
    w.Meldung = QStringLiteral("Datenbanken werden geöffnet");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bitte warten!"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Datenbanken werden geöffnet"));
    w.Form_Aktivieren();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Datenbanken werden geöffnet"));
    EXPECT_TRUE(w.Panel1->laeuft());
    w.close();
    EXPECT_FALSE(w.Panel1->laeuft());
}

TEST(WaitWindow, GlobalPairKeepsOneWindow)
{
    Progress_Schliessen(); // nothing open: nothing happens
    Progress_Anzeigen(nullptr, QStringLiteral("eins"));
    QPointer<TForm_Progress> first = Progress_Fenster();
    Progress_Anzeigen(nullptr, QStringLiteral("zwei"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(Progress_Fenster());
    EXPECT_EQ(Progress_Fenster()->Label1->text(), QStringLiteral("zwei"));
    Progress_Schliessen();
    EXPECT_EQ(Progress_Fenster(), nullptr);
}

TEST(WaitWindow, ShellDialogsPutItIntoTheMdiArea)
{
    QMdiArea area;
    area.show();
    ShellDialogs dialogs([&area] { return &area; });
    {
        auto wait = dialogs.showWait(QStringLiteral("Vertragsdaten werden aufbereitet."), WaitPlacement::MdiChild);
        ASSERT_EQ(area.subWindowList().size(), 1);
        auto *form = area.subWindowList().first()->findChild<TForm_Progress *>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Label1->text(), QStringLiteral("Vertragsdaten werden aufbereitet."));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// A calculation's wait window inside the MDI area: when it ends the window
// the person worked in stays in front, not an older one of the area (the
// search result behind the statistics module).
TEST(WaitWindow, TheWindowWorkedInStaysInFrontAfterTheWait)
{
    QMainWindow haupt;
    auto *area = new QMdiArea(&haupt);
    haupt.setCentralWidget(area);
    haupt.setGeometry(120, 90, 1000, 700);
    QMdiSubWindow *suchergebnis = area->addSubWindow(new QLabel(QStringLiteral("Suchergebnis")));
    QMdiSubWindow *statistik = area->addSubWindow(new QLabel(QStringLiteral("Statistikmodul")));
    haupt.show();
    haupt.activateWindow();
    QApplication::setActiveWindow(&haupt);
    suchergebnis->show();
    statistik->show();
    area->setActiveSubWindow(statistik);
    QApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow(), statistik);
    ShellDialogs dialogs([area] { return area; });
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        auto warten =
            dialogs.showWait(QStringLiteral("Regressionsanalyse wird durchgeführt."), WaitPlacement::MdiChild);
        QApplication::processEvents();
        warten.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(area->activeSubWindow(), statistik);
        const QList<QMdiSubWindow *> stapel = area->subWindowList(QMdiArea::StackingOrder);
        ASSERT_FALSE(stapel.isEmpty());
        EXPECT_EQ(stapel.last(), statistik);
    }
}

// The login's wait window, on its own and inside the MDI area: in the middle
// of the main window, with its text and running bar, without a close button,
// deaf to the window manager's close, and hidden before a message or a
// dialog that asks.
TEST(WaitWindow, CentredOnTheMainWindowNotClosableAndGoneBeforeAMessage)
{
    struct Fall {
        const char *name;
        WaitPlacement platz;
    };
    for (const Fall &f :
         {Fall {"eigenes Fenster", WaitPlacement::Screen}, Fall {"im MDI-Bereich", WaitPlacement::MdiChild}}) {
        SCOPED_TRACE(f.name);
        QMainWindow haupt;
        auto *area = new QMdiArea(&haupt);
        haupt.setCentralWidget(area);
        haupt.setGeometry(120, 90, 1000, 700);
        haupt.show();
        QApplication::processEvents();
        ShellDialogs dialogs([area] { return area; });
        auto warten = dialogs.showWait(QStringLiteral("Anmeldung wird geprüft."), f.platz);
        auto *form = haupt.findChild<TForm_Progress *>();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Label1->text(), QStringLiteral("Anmeldung wird geprüft."));
        EXPECT_TRUE(form->Panel1->laeuft());

        // the window the person sees: the form itself or its MDI frame
        QWidget *fenster = form;
        QPoint mitte = form->frameGeometry().center();
        QPoint soll = haupt.frameGeometry().center();
        if (f.platz == WaitPlacement::MdiChild) {
            ASSERT_EQ(area->subWindowList().size(), 1);
            fenster = area->subWindowList().first();
            mitte = fenster->geometry().center();
            soll = area->viewport()->rect().center();
        }
        // within the frame, which the window gets only once it is shown
        EXPECT_LE((mitte - soll).manhattanLength(), 4) << mitte.x() << "," << mitte.y();
        const Qt::WindowFlags art = fenster->windowFlags();
        EXPECT_FALSE(art.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(art.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(art.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(art.testFlag(Qt::WindowTitleHint));

        // the person's close (the window manager's, or the MDI frame's) does nothing
        if (f.platz == WaitPlacement::Screen) {
            QCloseEvent schliessen;
            QSpontaneKeyEvent::setSpontaneous(&schliessen);
            QApplication::instance()->notify(form, &schliessen); // as QTest delivers its events
            EXPECT_FALSE(schliessen.isAccepted());
        } else {
            EXPECT_FALSE(fenster->close());
        }
        QApplication::processEvents();
        EXPECT_TRUE(fenster->isVisible());

        // a dialog that asks (the options of "Vertrag neu berechnen" after
        // the contract was saved) shows without it, with its buttons free
        {
            TForm_StdDlg frage(&haupt);
            bool sichtbar_bei_frage = true;
            QTimer::singleShot(0, [&] {
                sichtbar_bei_frage = fenster->isVisible();
                frage.reject();
            });
            frage.exec();
            EXPECT_FALSE(sichtbar_bei_frage);
            fenster->show();
        }

        // a message (the failed login) shows without it
        bool sichtbar_bei_meldung = true;
        QTimer::singleShot(0, [&] {
            sichtbar_bei_meldung = fenster->isVisible();
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        MessageRequest r;
        r.text = QStringLiteral("Benutzername oder Passwort ist falsch.");
        dialogs.message(r);
        EXPECT_FALSE(sichtbar_bei_meldung);

        // ended: gone at once, not only when the event loop deletes it
        fenster->show();
        warten.reset();
        EXPECT_FALSE(fenster->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

// Database work that holds the user-interface thread (the login, opening a
// contract) keeps the bar moving: the frames are drawn between the calls
// into the engine, although the event loop and the window's timer are held.
TEST(WaitWindow, BarMovesWhileDatabaseWorkHoldsTheThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fb::Database db;
    db.setDatabaseName(test::TestDatabase::createEmpty(dir.path()));
    db.open();

    TForm_Progress w;
    w.Meldung = QStringLiteral("Datenbanken werden geöffnet");
    w.show();
    w.Form_Aktivieren();
    const int vorher = w.Panel1->bilder();

    QElapsedTimer zeit;
    zeit.start();
    int aufrufe = 0;
    // no event is processed in this loop; a slow machine (or a sanitizer
    // build) makes fewer calls in the same time, so it runs on to the eleventh
    while (zeit.elapsed() < 300 || aufrufe <= 10) {
        fb::Transaction tr(&db);
        tr.start();
        fb::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        st.execute();
        tr.commit();
        ++aufrufe;
        QThread::msleep(5);
    }
    // 300 ms make 12 frames of 25 ms; scheduling may lose a few
    EXPECT_GE(w.Panel1->bilder() - vorher, 8);
    EXPECT_GT(w.Panel1->animation().end(), 0);

    // a stopped bar is no longer drawn from the hook
    w.close();
    const int gestoppt = w.Panel1->bilder();
    QThread::msleep(60);
    fb::Transaction tr(&db);
    tr.start();
    tr.commit();
    EXPECT_EQ(w.Panel1->bilder(), gestoppt);
}
