// The windows of the NHK 2000 equipment-standard forms and their entries in
// the link tables of the building screen, the NHK 2000 dialog and the
// condominium page.

#include "buildings/ui/gebaeude_ui.h"
#include "core/mainf_anbindung.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "standards/ui/anbindung.h"
#include "standards/ui/tform_nhk2000_std_text.h"
#include "tests/standards/nhk2000_standardtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using namespace qz;
using namespace qz::test;

namespace {

// Runs `schritt` on the next modal window that is not `ausser`.
void n2f_Beim_Naechsten_Dialog(std::function<void(QDialog *)> schritt, QWidget *ausser = nullptr)
{
    // Arm this before the call that opens the window, because a modal window holds up its caller
    // until it closes. The timer then fires inside that window's own event loop, looks for a
    // matching dialog every 20 ms and keeps waiting while there is none.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, schritt, ausser] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d == ausser)
            return;
        // Stopped before the step runs: a step may open a further modal window, whose event loop
        // would otherwise fire this timer again and run the same step on the wrong dialog.
        timer->stop();
        // deleteLater instead of delete, since the timer is still delivering the signal that runs
        // this code.
        timer->deleteLater();
        schritt(d);
    });
    timer->start(20);
}

} // namespace

// The sums follow from the catalogue share of 10 + n for part n. The window's arrays count from 0,
// so CheckBoxen[0][1] is slot 1 in the second column, mittel.
TEST_F(NHK2000StandardTest, BuildingFormTicksSumsRefusesALetterWeightAndHandsBackTheSums)
{
    vertragMitGebaeude();
    TForm_NHK2000_Std_Text form(dm->Dienste());
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Ausstattungsstandard (AS) für \"Ein- und Zweifamilienhäuser / Freistehendes EFH\""));
    EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Seite &2"));
    EXPECT_EQ(form.Ueberschrift[2][0]->text(), QStringLiteral("AS einfach"));
    EXPECT_FALSE(form.Gewichtsfelder[1]->isVisibleTo(&form)); // slot 2 is a combination
    EXPECT_FALSE(form.Bezeichnungen[1][4]->isVisibleTo(&form));
    EXPECT_FALSE(form.CheckBoxen[6][0]->isVisibleTo(&form)); // slot 7 is empty

    form.CheckBoxen[0][0]->click();
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label93"))->text(), QStringLiteral("11,0%"));
    EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->text(), QStringLiteral("ausgewählt"));
    // A slot carries one tick, so mittel takes over from einfach and the 11 percent move to the
    // second column.
    form.CheckBoxen[0][1]->click();
    EXPECT_FALSE(form.CheckBoxen[0][0]->isChecked());
    EXPECT_EQ(form.Label104->text(), QStringLiteral("69,0%")); // 11 + 13 + 14 + 15 + 16, slot 2 not counted

    QLineEdit *gewicht = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    // setText does not emit editingFinished, so the signal is sent by hand. The refused text is
    // cleared from the field, yet the column keeps its 11,0% because the last valid weight goes on
    // counting.
    gewicht->setText(QStringLiteral("abc"));
    emit gewicht->editingFinished();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Ihre Eingabe ist kein gültiger Wert."));
    EXPECT_TRUE(gewicht->text().isEmpty());
    EXPECT_EQ(form.Spaltensumme[1]->text(), QStringLiteral("11,0%"));

    // There are three pages, so the third step from index 0 leads back to it, and one step back
    // from there lands on index 2.
    form.Button_Next->click();
    form.Button_Next->click();
    form.Button_Next->click();
    EXPECT_EQ(form.PageControl1->currentIndex(), 0); // next wraps around
    form.Button_Prev->click();
    EXPECT_EQ(form.PageControl1->currentIndex(), 2);

    form.Button_OK->click(); // unrated parts: the recorder answers Yes
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.Gewicht_Mittel, 11.0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NHK_2000_AUSST_STD")), 1);
}

TEST_F(NHK2000StandardTest, LinkTablesOpenTheFormsAndAKindWithoutTableClosesAfterCancel)
{
    mainf::TMainF_Anbindung anbindung;
    anbindung.Dienste = [this] { return &dm->Dienste(); };
    standards::Anbinden(anbindung);
    ASSERT_TRUE(buildings::Fenster().NHK2000_Std_Text);
    ASSERT_TRUE(TForm_NHK_2000::Ausstattungsstandard_Formular);
    vertragMitGebaeude();

    // the building screen: ticks and OK, the shares einfach first
    n2f_Beim_Naechsten_Dialog([](QDialog *d) {
        auto *f = qobject_cast<TForm_NHK2000_Std_Text *>(d);
        ASSERT_TRUE(f);
        // Index 1 is left out because slot 2 is a combination and is rated together with slot 3.
        // The other five give 11 + 13 + 14 + 15 + 16 = 69, found at index 4 as luxus comes last in
        // this order.
        for (int k : {0, 2, 3, 4, 5})
            f->CheckBoxen[k][4]->click(); // luxus
        f->Button_OK->click();
    });
    double anteile[5] = {};
    EXPECT_EQ(buildings::Fenster().NHK2000_Std_Text(nullptr, kHaus2000, 0, anteile), 1);
    EXPECT_DOUBLE_EQ(anteile[4], 69.0);
    EXPECT_DOUBLE_EQ(anteile[0], 0.0);

    // the NHK 2000 dialog: luxus first
    n2f_Beim_Naechsten_Dialog([](QDialog *d) { d->accept(); });
    std::array<double, 5> gewichte {};
    // The step ticks nothing. The 69 comes from the cells stored by the first call, restored
    // because the saved kind is passed as third argument, where the first call gave 0.
    EXPECT_TRUE(TForm_NHK_2000::Ausstattungsstandard_Formular(nullptr, kHaus2000, kHaus2000, gewichte));
    EXPECT_DOUBLE_EQ(gewichte[0], 69.0);

    // a kind without a table: the usage-group choice, cancelled, closes the form
    n2f_Beim_Naechsten_Dialog([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nutzungsgruppen"));
        d->reject();
    });
    EXPECT_FALSE(TForm_NHK_2000::Ausstattungsstandard_Formular(nullptr, kOhneTabelle2000, 0, gewichte));
}

TEST_F(NHK2000StandardTest, CondominiumFormChangesItsModelThroughTheModelDialog)
{
    // Starts from model 0, so that the switch to model 1 and its kind 301 shows in the label, the
    // title and the record.
    te(0);
    mainf::TMainF_Anbindung anbindung;
    anbindung.Dienste = [this] { return &dm->Dienste(); };
    standards::Anbinden(anbindung);
    // The local name hides the fixture's oeffnen(), which te() has already called.
    auto oeffnen = anbindung.Fenster.at(QStringLiteral("TForm_WTE_Standard_Texte"));
    n2f_Beim_Naechsten_Dialog([](QDialog *d) {
        auto *f = qobject_cast<TForm_WTE_Standard_Texte *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Label_Modell->text(), QStringLiteral("Modell: Tarnholt"));
        // Armed inside the outer step, as the model dialog opens on top of this form. The form is
        // passed as the window to ignore because it is a modal dialog too and would match while it
        // is in front.
        n2f_Beim_Naechsten_Dialog(
            [](QDialog *m) {
                auto *modell = qobject_cast<TForm_WTE_Standard_Modell *>(m);
                ASSERT_TRUE(modell);
                EXPECT_TRUE(modell->rbTarnholt->isChecked());
                modell->rbWertR->setChecked(true);
                modell->accept();
            },
            f);
        // The click returns once the model dialog has closed, so the lines below see the form
        // after the change.
        f->Button1->click();
        EXPECT_EQ(f->Label_Modell->text(), QStringLiteral("Modell: WertR"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ausstattungsstandard (AS) für \"Mehrfamilien - Wohnhäuser / "
                                                   "Kopfhaus\""));
        // Kind 301 has two parts with shares 11 and 12, so these ticks rate it in full and give
        // GEWICHT_EINFACH 23.
        f->CheckBoxen[0][0]->click();
        f->CheckBoxen[1][0]->click();
        f->Button_OK->click();
    });
    EXPECT_EQ(oeffnen(nullptr, 0), QDialog::Accepted);
    data::DataSet &t = *teileigentum->IBQuery_Teileigentum();
    EXPECT_EQ(F(t, "BASISTABELLE").asInteger(), 1);
    EXPECT_DOUBLE_EQ(F(t, "GEWICHT_EINFACH").asFloat(), 23.0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM TEILEIGENTUM_AUSST_STD WHERE ID_GEBAEUDEART = 301")), 2);
    // OK also stores the chosen model as the default that a new record takes.
    EXPECT_EQ(vorgabeModell(), 1);
}

// No contract is opened here; the hint and the type choice work without one.
TEST_F(NHK2000StandardTest, BuildingScreenReachesTheNhk2000HintAndTypeChoice)
{
    mainf::TMainF_Anbindung anbindung;
    anbindung.Dienste = [this] { return &dm->Dienste(); };
    standards::Anbinden(anbindung);
    auto &f = buildings::Fenster();
    ASSERT_TRUE(f.NHK_Hinweis);
    ASSERT_TRUE(f.NHK2000_GebaeudeTyp);
    // No step is armed for this call, so an unknown hint has to return without opening a window
    // that would wait for an answer.
    EXPECT_EQ(f.NHK_Hinweis(nullptr, 7), 0); // no such hint
    QStringList gezeigt;
    // The texts are collected while the dialog is still open; the list is filled by reference and
    // outlives the step.
    n2f_Beim_Naechsten_Dialog([&gezeigt](QDialog *d) {
        for (QLabel *l : d->findChildren<QLabel *>())
            gezeigt << l->text();
        d->accept();
    });
    EXPECT_EQ(f.NHK_Hinweis(nullptr, 0), QDialog::Accepted); // the filling station's hint
    EXPECT_TRUE(gezeigt.join(QLatin1Char(' ')).contains(QStringLiteral("Kelleranteil")));
    n2f_Beim_Naechsten_Dialog([](QDialog *d) { d->reject(); });
    QString typ = QStringLiteral("freistehend");
    EXPECT_FALSE(f.NHK2000_GebaeudeTyp(nullptr, QStringLiteral("Ein- und Zweifamilienhäuser"),
                                       QStringLiteral("Freistehendes EFH"), typ));
    EXPECT_EQ(typ, QStringLiteral("freistehend"));
}
