// The window of the NHK 2010 equipment-standard form and its entries in the
// main window's link table.

#include "core/mainf_anbindung.h"
#include "standards/ui/anbindung.h"
#include "standards/ui/tform_nhk2010_std_text.h"
#include "standards/ui/tstandardband.h"
#include "tests/standards/standardformtest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qz;
using qz::test::kEfh;
using qz::test::StandardformTest;

namespace {

// Closes the next modal window with OK; when OK keeps it open, it is
// cancelled after some tries, so that a test never hangs.
void nae_Bestaetigen()
{
    // Start this before the blocking call that opens the window: the modal event loop then
    // delivers the timeouts. It closes one window and ends; while no modal dialog is up it keeps
    // ticking without using up a try.
    auto *timer = new QTimer;
    // The counter must outlive this function, so it is shared with the lambda and freed together
    // with the timer's connection.
    auto versuche = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, versuche] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Counts only ticks that found a dialog: with 20 ms per tick, the 21st one cancels after
        // roughly 0.4 s.
        if (++*versuche > 20) {
            d->reject();
            timer->deleteLater();
            return;
        }
        d->accept();
        // A dialog that refuses OK stays visible, so the timer lives on and tries again at the
        // next tick.
        if (!d->isVisible())
            timer->deleteLater();
    });
    timer->start(20);
}

} // namespace

// Follows one click through the form: cell share, level sum, labels, then the stored row and the
// weight the caller reads.
TEST_F(StandardformTest, ClickOnADescriptionTicksTheCellAndOkStoresIt)
{
    vertragMitGebaeude();
    TForm_NHK2010_Std_Text form(dm->Dienste());
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Standard für \"Wohnhäuser / Einfamilienhaus\""));
    EXPECT_EQ(form.JvSMB[0]->Caption(), QStringLiteral("Außenwände"));
    // isVisibleTo asks whether the band itself is hidden within the form, whatever the state of
    // the form's own window.
    EXPECT_FALSE(form.JvSMB[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.JvSMB[0]->Ausgeklappt());
    form.JvSMB[0]->Ausklappen(true);
    QApplication::processEvents();
    // Both indexes count from 0: [0][2] is row 1 at level 3, the pair the query below looks for as
    // AUSSTD_NR and ID_STANDARD.
    EXPECT_EQ(form.Memos[0][2]->toPlainText(), QStringLiteral("Stufe 3 von Teil 1"));
    // A text edit is a scroll area and gets its mouse events on the viewport, so the click has to
    // go there.
    QTest::mouseClick(form.Memos[0][2]->viewport(), Qt::LeftButton);
    EXPECT_EQ(form.Anteilsfelder[0][2]->text(), QStringLiteral("1,0"));
    // Row 1 weighs 23 and its share at level 3 is now 1,0, which gives 23,0%.
    EXPECT_EQ(form.Stufensumme[2]->text(), QStringLiteral("23,0%"));
    EXPECT_EQ(form.Label104->text(), QStringLiteral("49,0%"));
    EXPECT_EQ(form.Gewicht_Ueberschrift->text(), QStringLiteral("Wägungsanteil (indiv. |      )"));
    // the unrated rows are asked about; the recorder answers yes
    form.Button_OK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.Gewicht_Stufe[2], 23.0);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_AUSST_STD WHERE AUSSTD_NR = 1 AND ID_STANDARD = 3")).toInt(),
        1);
}

// Without descriptions in the lists the level cells are still there to
// click, and the level sums follow.
TEST_F(StandardformTest, ALevelWithoutDescriptionIsTickedByAClick)
{
    // The texts go before the form is built; the placeholder checked below shows only in an empty
    // memo.
    exec(QStringLiteral("DELETE FROM N_NHK2010_STD_TEXTE"));
    vertragMitGebaeude();
    TForm_NHK2010_Std_Text form(dm->Dienste());
    form.show();
    form.JvSMB[0]->Ausklappen(true);
    QApplication::processEvents();
    ASSERT_TRUE(form.Memos[0][2]->isVisibleTo(&form));
    EXPECT_EQ(form.Memos[0][2]->placeholderText(),
              QStringLiteral("Stufe 3 (ohne Beschreibung): zum Auswählen anklicken"));
    QTest::mouseClick(form.Memos[0][2]->viewport(), Qt::LeftButton);
    EXPECT_EQ(form.Anteilsfelder[0][2]->text(), QStringLiteral("1,0"));
    EXPECT_EQ(form.Stufensumme[2]->text(), QStringLiteral("23,0%"));
}

TEST_F(StandardformTest, LinkTableOpensTheFormAndTheLevelSumsBecomeTheRecordsWeights)
{
    TDM_NHK2010 &nhk = vertragMitGebaeude();
    setze(nhk.IBQuery_NHK_2010(),
          {{"NUTZUNGSGRUPPE", QStringLiteral("Wohnhäuser")}, {"GEBAEUDEART", QStringLiteral("Einfamilienhaus")}});
    // One cell stored beforehand, row 1 at level 4 with weight 23 and share 1: confirming the form
    // unchanged must give GEWICHT_4 = 23 and, as no other level has a share, the level 4,0.
    ausfuehren(
        QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, AUSSTD_NR, "
                       "ANTEIL, PROZ_WERT) VALUES (GEN_ID(G_NHK_2010_AUSST_STD, 1), %1, %2, 4, 1, 23, 1)")
            .arg(nhk.ID_Gebaeude)
            .arg(kEfh));
    mainf::TMainF_Anbindung anbindung;
    anbindung.Dienste = [this] { return &dm->Dienste(); };
    standards::Anbinden(anbindung);
    // Indexing a missing name would add an empty entry and call that, so its presence is asserted
    // first.
    ASSERT_TRUE(anbindung.Fenster.count(QStringLiteral("TForm_NHK2010_Std_Text")));
    nae_Bestaetigen();
    EXPECT_EQ(anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text")](nullptr, 0), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "GEWICHT_4").asFloat(), 23.0);
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "GEWICHT_3").asFloat(), 0.0);
    EXPECT_EQ(F(nhk.IBQuery_NHK_2010(), "FLAG_GEWICHTETE_NHK").asInteger(), 1);
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 4.0);
}

TEST_F(StandardformTest, CondominiumCommandOpensTheNhk2000FormForOtherModels)
{
    vertragMitGebaeude();
    te();
    mainf::TMainF_Anbindung anbindung;
    anbindung.Dienste = [this] { return &dm->Dienste(); };
    standards::Anbinden(anbindung);
    int nhk2000 = 0;
    // Replaced after Anbinden: the condominium command has to look this entry up when it runs. The
    // stub opens no window, so the first call needs no confirmation.
    anbindung.Fenster[QStringLiteral("TForm_WTE_Standard_Texte")] = [&nhk2000](QWidget *, int) { return ++nhk2000; };
    setze(g(), {{"NHK_BASISJAHR", 2000}});
    EXPECT_EQ(anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text_WTE")](nullptr, 0), 1);
    setze(g(), {{"NHK_BASISJAHR", 2010}});
    // no cell ticked: go on without rating, do not check the shares again
    dialogs.answers = {ModalResult::Yes, ModalResult::No};
    nae_Bestaetigen();
    EXPECT_EQ(anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text_WTE")](nullptr, 0), QDialog::Accepted);
    // The stub's first return value and QDialog::Accepted are both 1; only the unchanged counter
    // shows that the 2010 call did not go to the stub.
    EXPECT_EQ(nhk2000, 1);
}
