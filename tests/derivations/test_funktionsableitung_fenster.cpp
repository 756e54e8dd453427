// The windows of the function derivations: the Sachwertfaktor derivation
// through its three steps with their tables and charts, the
// capitalisation-rate function on the formula of its derivation, and the
// chart bar every derivation window shares (labels, settings by double
// click, progress).

#include "core/dialogs.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/tformliegenschaftmittelableitung.h"
#include "derivations/ui/tformliegenschaftszinssatzableitung.h"
#include "derivations/ui/tformliegenschaftszinssatzformel.h"
#include "derivations/ui/tformmanpableitung.h"
#include "search/ui/tform_stdsuchform.h"
#include "tests/derivations/fensterbild.h"
#include "tests/derivations/funktionsdatenbank.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>

using namespace qz;
using namespace qz::derivations;
using qz::test::FunktionsableitungTest;

namespace {

// Returns the series names in the order the chart holds them, so that a test can ask which curves
// were drawn without relying on their position.
QStringList faTitel(Ableitungschart *c)
{
    QStringList t;
    for (QAbstractSeries *s : c->chart()->series())
        t << s->name();
    return t;
}

} // namespace

// The windows work on the datasets of the fixture's profile: moving the current group there moves
// it in the window, and the tests read the window's results from the same place.
class FunktionsfensterTest : public FunktionsableitungTest
{
protected:
    // Two more groups on parts of the sales, with step-1 parameters: the
    // land value levels 135 (group 401), 110 and 160.
    void SetUp() override
    {
        FunktionsableitungTest::SetUp();
        // The base class leaves the grouping open. It is closed before rows are added by SQL, and
        // each window opens it again for itself.
        profile->Marktanpassungsgruppierung_Schliessen();
        // Parameters are written directly, so groups 402 and 403 are ready for step 2 without an
        // estimation. No land value level is stored; it comes from the sales, of which 402 gets
        // the first two and 403 the last two.
        exec({QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG, DIAGRAMM_DARSTELLUNG, "
                             "MARKTANPASSUNG_A, MARKTANPASSUNG_B) VALUES (402, 2621, 400, 'Klein', 1, 0.7, -0.12)"),
              QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG, DIAGRAMM_DARSTELLUNG, "
                             "MARKTANPASSUNG_A, MARKTANPASSUNG_B) VALUES (403, 2621, 400, 'Gross', 1, 1.0, -0.08)"),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                             "VALUES (700, 402, %1, 1)")
                  .arg(v[0]),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                             "VALUES (701, 402, %1, 1)")
                  .arg(v[1]),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                             "VALUES (702, 403, %1, 1)")
                  .arg(v[2]),
              QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                             "VALUES (703, 403, %1, 1)")
                  .arg(v[3])});
        suchform.setObjectName(QStringLiteral("Form_SucheSWMarktanpassung"));
    }
    // The windows receive a plain pointer to this form. As a member of the fixture it outlives the
    // windows created inside the test bodies.
    TForm_StdSuchForm suchform;
};

// The steps build on each other: step 1 gives group 401 its parameters, step 2 turns the three
// groups into a table over the cost values, and step 3 reads the parameters of that table. The
// order of the calls cannot be changed.
TEST_F(FunktionsfensterTest, TheSachwertfaktorWindowRunsItsThreeSteps)
{
    TFormManpAbleitung w(121, {}, nullptr, &suchform, {dm->Dienste()});
    ASSERT_TRUE(w.Profil_Oeffnen(400));
    w.show();
    w.resize(1280, 720);
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ableitung Sachwertfaktor-Funktion"));
    EXPECT_FALSE(w.Button_Cancel->isVisible());
    profile->Marktanpassung.Gruppen().next(); // group 401
    // The result grid follows the current group, so it shows the four sales of 401 after the move
    // above.
    EXPECT_EQ(w.Grid_Ergebnis->model()->rowCount(), 4);
    EXPECT_EQ(w.Grid_Gruppierung->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("BRW-Niveau [€/m²]"));
    // Estimates the current group, here 401, and writes to the open dataset, from which the next
    // checks read without closing the grouping.
    w.Schaetzung();
    EXPECT_NEAR(profile->Marktanpassung.Gruppen().fieldByName(QStringLiteral("MARKTANPASSUNG_B")).asFloat(), -0.1,
                1e-9);
    EXPECT_EQ(profile->Marktanpassung.Gruppen().fieldByName(QStringLiteral("BRW_NIVEAU")).asFloat(), 135.0);
    w.CheckBox9->setChecked(true);
    w.Diagramm_Aktualisieren();
    const QStringList t1 = faTitel(w.ChartSchritt1);
    // Series names join the group name with a suffix for the kind of series. The groups added by
    // the fixture must appear too, not just the current one.
    for (const char *s : {"Gruppe (aktiv)", "Gruppe (Kurve)", "Gruppe (Kurve +30%)", "Gruppe (Kurve -30%)",
                          "Klein (aktiv)", "Gross (Kurve)"})
        EXPECT_TRUE(t1.contains(QString::fromUtf8(s))) << s;
    // Drawing covers several groups but has to end on the one that was current before, or the next
    // estimation would hit another group.
    EXPECT_EQ(profile->Marktanpassung.Gruppen().fieldByName(QStringLiteral("ID")).asInteger(), 401);
    // The controls of the chart bar are found by object name, made of a prefix and the name of
    // their chart.
    auto *fortschritt = w.findChild<QProgressBar *>(QStringLiteral("ProgressBarChartSchritt1"));
    ASSERT_NE(fortschritt, nullptr);
    // The bar has to reach its maximum, whatever number of steps the drawing announced.
    EXPECT_EQ(fortschritt->value(), fortschritt->maximum());
    qz::test::Fensterbild(w, QStringLiteral("TFormManpAbleitung_Schritt1"));

    // step 2 over the three levels, then step 3 with the default levels
    w.PageControl->setCurrentIndex(1);
    // The hidden flag of the button itself is tested, because visibility would also depend on the
    // page and the window around it.
    EXPECT_TRUE(w.BitBtnGMM3->isHidden());
    // Three is the largest count that is still refused, as the message asks for more than 3.
    w.EditSchritt2Anzahl->setText(QStringLiteral("3"));
    w.Schritt2();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Ungültiger Wert für Anzahl der Schritte (muss > 3)."));
    // The button appears after the first call of step 2, even though that call refused the step
    // count.
    EXPECT_FALSE(w.BitBtnGMM3->isHidden());
    w.EditSchritt2Anzahl->setText(QStringLiteral("20"));
    // Remembers the number of messages so far; a successful step 2 must not add one.
    const int meldungen = int(dialogs.messages.size());
    w.Schritt2();
    EXPECT_EQ(dialogs.messages.size(), meldungen) << dialogs.texts().last().toStdString();
    // Twenty steps have 21 grid values, and the heading makes 22 rows.
    ASSERT_EQ(w.Tabelle2().size(), 22);
    // The level columns follow the order of the groups (401, 402, 403) and are not sorted by
    // value.
    EXPECT_EQ(w.Tabelle2()[0][1], QStringLiteral("135,00 €"));
    EXPECT_EQ(w.Tabelle2()[0][2], QStringLiteral("110,00 €"));
    EXPECT_EQ(w.Tabelle2()[0][3], QStringLiteral("160,00 €"));
    EXPECT_EQ(w.Tabelle2()[1][0], QStringLiteral("160.000,00")); // 15.5 rounds to 16
    // Column 4 is the first one after the three levels and holds a. It is filled only if the fit
    // of the row succeeded.
    EXPECT_FALSE(w.Tabelle2()[1][4].isEmpty());
    EXPECT_TRUE(w.StringGridSchritt2->isVisible());
    EXPECT_EQ(w.StringGridSchritt2->rowCount(), 22);
    w.Diagramm_Aktualisieren();
    // Two series for each of the 21 rows of the table.
    EXPECT_EQ(w.ChartSchritt2->chart()->series().size(), 42);
    qz::test::Fensterbild(w, QStringLiteral("TFormManpAbleitung_Schritt2"));
    w.PageControl->setCurrentIndex(2);
    // at the default levels from 20 EUR/m² the factors fall below zero: their logarithm fails
    w.Schritt3();
    // The 22 rows of step 2 plus five rows for the parameters below them.
    ASSERT_EQ(w.Tabelle3().size(), 27);
    // The levels double from the start value: 20, 40, 80, 160, 320. The fifth is the last by
    // default.
    EXPECT_EQ(w.Tabelle3()[0][5], QStringLiteral("320,00 €"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Ungültige Gleitkommaoperation."));
    // Row 22 follows the heading and 21 grid rows and holds a. Level 20 got no parameters, but the
    // table itself was still built.
    EXPECT_TRUE(w.Tabelle3()[22][1].isEmpty());
    // Starting at 80 with three levels gives 80, 160 and 320, which leaves out the low levels that
    // failed.
    w.EditBWNiveauStart->setText(QStringLiteral("80"));
    w.EditBWNiveauAnzahl->setText(QStringLiteral("3"));
    w.Schritt3();
    // One label column and three levels.
    ASSERT_EQ(w.Tabelle3()[0].size(), 4);
    EXPECT_EQ(w.Tabelle3()[0][3], QStringLiteral("320,00 €"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_FALSE(w.Tabelle3()[22][c].isEmpty()) << c; // a of each level
    w.Diagramm_Aktualisieren();
    // Two series for each of the three levels.
    EXPECT_EQ(w.ChartSchritt3->chart()->series().size(), 6);
    qz::test::Fensterbild(w, QStringLiteral("TFormManpAbleitung_Schritt3"));
    EXPECT_EQ(w.BitBtn_Std_Help->property("HelpContext").toInt(), 1100070);
    w.accept();
    // Closing the window also closes the grouping it had opened on the shared profile.
    EXPECT_FALSE(profile->Marktanpassung.Offen());
}

// The formula is followed from the main row into the window (button text, column heading), from a
// new derivation back into its main row, and through the dialog that asks for it when no main row
// can be read.
TEST_F(FunktionsfensterTest, TheCapitalisationRateWindowKeepsTheFormulaOfItsDerivation)
{
    // The base fixture leaves this grouping open, and the window opens it itself.
    profile->Liegenschaftszinsgruppierung_Schliessen();
    // an empty formula on the main row opens with the gross income, without asking
    {
        // The window lives in its own block, so it is destroyed before the formula is changed and
        // the next one is opened.
        auto w = TFormLiegenschaftsZinssatzAbleitung::Mit_Profil(300, 124, {}, nullptr, &suchform, {dm->Dienste()});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Formel(), 0);
        // The ampersand marks the shortcut letter of the button and is part of its text.
        EXPECT_EQ(w->BitBtnGMM->text(), QStringLiteral("Schätzung &i=a*ln(R)+b"));
        w->reject();
    }
    // Written while no window is open; the next window has to pick it up from the main row.
    Zinssatzfunktion_Ableitung::Formel_Schreiben(dm->IBDatabase_Quendra, 300, 1);
    auto w = TFormLiegenschaftsZinssatzAbleitung::Mit_Profil(300, 124, {}, nullptr, &suchform, {dm->Dienste()});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Formel(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ableitung Liegenschaftszinssatzfunktion"));
    EXPECT_EQ(w->BitBtnGMM->text(), QStringLiteral("Schätzung &i=a*ln(RND)+b"));
    // The heading of the value column names the variable of the formula, so it has to change
    // together with the button text.
    EXPECT_EQ(w->Grid_Ergebnis->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("RND"));
    w->show();
    w->resize(1280, 720);
    QApplication::processEvents();
    profile->Liegenschaftszins.Gruppen().next(); // group 301
    w->Schaetzung();
    EXPECT_FALSE(profile->Liegenschaftszins.Gruppen().fieldByName(QStringLiteral("MARKTANPASSUNG_A")).isNull());
    w->Diagramm_Aktualisieren();
    const QStringList t = faTitel(w->Chart5);
    // An inactive contract is still drawn, in a series of its own, although it takes no part in
    // the estimation.
    EXPECT_TRUE(t.contains(QStringLiteral("Gruppe (inaktiv)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Gruppe (Kurve)")));
    EXPECT_FALSE(t.contains(QStringLiteral("Gruppe (Kurve +30%)")));
    // the point labels by the button of the bar
    auto *beschriftung = w->findChild<QPushButton *>(QStringLiteral("BtnBeschriftungChart5"));
    ASSERT_NE(beschriftung, nullptr);
    beschriftung->click();
    EXPECT_TRUE(w->Chart5->Beschriftung_Sichtbar());
    qz::test::Fensterbild(*w, QStringLiteral("TFormLiegenschaftsZinssatzAbleitung"));
    w->reject();

    // a new derivation keeps the formula chosen on its main row
    TFormLiegenschaftsZinssatzAbleitung::Dienste d {dm->Dienste()};
    // Stands in for the dialog that asks for the profile name: it fills in the name and returns
    // true, as if the user had confirmed.
    d.Profildialog = [](QWidget *, mainf::Profildialog &p) {
        p.Profilname = QStringLiteral("Neu");
        return true;
    };
    // The second argument is the chosen formula, 1 for the remaining useful life; it has to end up
    // in LIZI_ABH of the new main row.
    TFormLiegenschaftsZinssatzAbleitung neu(124, 1, {}, nullptr, &suchform, d);
    neu.show();
    QApplication::processEvents();
    // A second turn of the event loop lets work that was put off during the first one run before
    // the window is closed.
    QApplication::processEvents();
    neu.reject();
    // The row is expected although the window was left with reject, so cancelling does not remove
    // a new derivation.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ART=2124 AND BEZEICHNUNG='Neu' AND "
                                  "LIZI_ABH=1")),
              1);

    // a derivation whose main row cannot be read asks for the formula, then cannot be opened
    bool gefragt = false;
    // The timer is set before the call because the dialog blocks inside it; the timer then fires
    // in the dialog's own event loop. Any other modal window fails the cast and leaves the flag
    // false.
    QTimer::singleShot(0, [&gefragt] {
        if (auto *d = qobject_cast<TFormLiegenschaftsZinssatzFormel *>(QApplication::activeModalWidget())) {
            gefragt = true;
            d->accept();
        }
    });
    EXPECT_FALSE(TFormLiegenschaftsZinssatzAbleitung::Mit_Profil(4711, 124, {}, nullptr, &suchform, {dm->Dienste()}));
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Gruppierung läßt sich nicht öffnen."));

    TFormLiegenschaftsZinssatzFormel f;
    // The dialog starts on 1, the remaining useful life, whereas an empty formula on an existing
    // main row reads as 0. The two defaults must not be mixed up.
    EXPECT_EQ(f.Get_Formel(), 1);
    f.RadioRoE->setChecked(true);
    EXPECT_EQ(f.Get_Formel(), 0);
    qz::test::Fensterbild(f, QStringLiteral("TFormLiegenschaftsZinssatzFormel"));
}

// Uses the mean-rate window to check the chart bar: drawing fills the progress, the button creates
// the point labels, and a double click opens the settings.
TEST_F(FunktionsfensterTest, TheMeanRateChartHasLabelsSettingsAndProgress)
{
    profile->Liegenschaftszinsgruppierung_Schliessen();
    TFormLiegenschaftMittelAbleitung w(124, {}, nullptr, &suchform, {dm->Dienste()});
    ASSERT_TRUE(w.Profil_Oeffnen(300));
    w.show();
    QApplication::processEvents();
    // The x axis is chosen before drawing, since the axis title checked below comes from this
    // selection.
    w.ComboBox_XAchse->setCurrentIndex(6); // RND
    w.Diagramm_Aktualisieren();
    auto *fortschritt = w.findChild<QProgressBar *>(QStringLiteral("ProgressBarChart1"));
    ASSERT_NE(fortschritt, nullptr);
    EXPECT_EQ(fortschritt->maximum(), 2);
    EXPECT_EQ(fortschritt->value(), 2);
    EXPECT_EQ(w.Chart1->Achse_Xwert->titleText(), QStringLiteral("RND"));
    w.findChild<QPushButton *>(QStringLiteral("BtnBeschriftungChart1"))->click();
    ASSERT_FALSE(w.Chart1->Punktbeschriftungen().isEmpty());
    EXPECT_TRUE(w.Chart1->Punktbeschriftungen().first()->text().contains(QLatin1Char('/')));
    // a double click on the chart opens its settings dialog
    QString geoeffnet;
    // Set up beforehand, because the double click does not return until the dialog is closed. The
    // lambda notes the class name and closes the dialog, without which the test would hang.
    QTimer::singleShot(0, [&geoeffnet] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            geoeffnet = QString::fromLatin1(d->metaObject()->className());
            static_cast<QDialog *>(d)->reject();
        }
    });
    // The event takes the position twice, relative to the chart and on the screen; both describe
    // the same point.
    QMouseEvent klick(QEvent::MouseButtonDblClick, QPointF(50, 50), w.Chart1->mapToGlobal(QPointF(50, 50)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Mouse events of a graphics view arrive at its viewport, not at the view. Sending is
    // synchronous, so the class name is already filled in when the call returns.
    QApplication::sendEvent(w.Chart1->viewport(), &klick);
    // The class name may carry its namespace in front, so only the end is compared.
    EXPECT_TRUE(geoeffnet.endsWith(QStringLiteral("TFormChartKonfig"))) << geoeffnet.toStdString();
    w.reject();
}
