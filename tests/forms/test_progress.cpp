#include "shell/forms/baranimation.h"
#include "shell/forms/ui/shelldialogs.h"
#include "shell/forms/ui/tform_progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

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

TEST(WaitWindow, ShowsMessageBelowItsPlace)
{
    TForm_Progress w;
    w.Meldung = QStringLiteral("Datenbanken werden geöffnet");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bitte warten!"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Datenbanken werden geöffnet"));
    const int y = w.y();
    w.Form_Aktivieren();
    EXPECT_EQ(w.y(), y + w.height());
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
