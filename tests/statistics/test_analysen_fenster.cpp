// The analyses window on a stored compilation: opened from the main
// window's registration, a regression made through its dialog, computed,
// drawn and deleted, and a significance analysis beside it.

#include "core/mainf_anbindung.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "documents/selektionskriterien.h"
#include "search/ui/suchergebnis_anbindung.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/statistik_anbindung.h"
#include "statistics/ui/tform_statistikgmm.h"
#include "statistics/ui/tform_statistikgmmdiagramm.h"
#include "statistics/ui/tform_statistikgmmneu.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmodulformel.h"
#include "statistics/ui/tform_statistikmodulkovarianz.h"
#include "tests/statistics/statistikdatenbank.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Each test starts with a stored compilation for profile 1 and a registered but unopened window.
// The tests open it through anbindung, reach its controls through TForm_StatistikGMM::Instanz and
// check the outcome in the database.
class AnalysenFensterTest : public test::StatistikDatenbankTest
{
protected:
    void SetUp() override
    {
        // Has to run first, since the compilation below already needs the database that the base
        // class provides.
        StatistikDatenbankTest::SetUp();
        // profile 1: the price and the price / 100 (the contract's number) of contracts 1 to 12
        TStatistikDatenzusammenstellung z(*dm, matrix);
        ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 10));
        // Column B is the price A divided by 100. Contract 7, for example, has the price 700 and B
        // = 7, so A = 100*B holds without any remainder, and the tests can expect exact
        // coefficients and a correlation of 1.
        matrix.Spalte_Hinzufuegen(QStringLiteral("A/100"), QStringLiteral("B"), 0);
        z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 12"));
        ASSERT_TRUE(z.Daten_Abrufen());
        // The window works on what is stored under profile 1, not on z, which is gone when SetUp
        // ends.
        ASSERT_TRUE(z.Speichern(1));
        DM_Datenbanken = dm.get();
        // The lambda reads the global pointer on each call instead of capturing its present value,
        // so the window follows whatever DM_Datenbanken points to at that moment.
        statistics::Anbinden(
            anbindung, nullptr, [] { return DM_Datenbanken; },
            search::Statistikmodul_Suchteile(&documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    }
    void TearDown() override
    {
        // The window goes before the pointer is cleared, so it is not left alive without a
        // database. If a test never opened it, the delete gets a null pointer and does nothing.
        delete TForm_StatistikGMM::Instanz.data();
        DM_Datenbanken = nullptr;
    }
    // answers the next dialog of a new analysis
    static void neu(std::function<void(TForm_StatistikGMMNeu &)> ausfuellen)
    {
        // Must be set up before the action is triggered: the trigger blocks inside the modal
        // dialog, and only the dialog's own event loop gets this timer to fire. The function is
        // captured by value because neu has long returned by then.
        QTimer::singleShot(0, [ausfuellen] {
            auto *d = qobject_cast<TForm_StatistikGMMNeu *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ausfuellen(*d);
            d->Button_OK->click();
            // A dialog still visible after OK has refused the input. Without the reject its event
            // loop would go on and the test would hang instead of failing.
            if (d->isVisible())
                d->reject();
        });
    }
    mainf::TMainF_Anbindung anbindung;
    QTemporaryDir tempOrdner;
};

TEST_F(AnalysenFensterTest, RegressionFromItsDialogIsComputedDrawnAndDeleted)
{
    ASSERT_TRUE(anbindung.StatistikGMM);
    mainf::Statistikfenster *s = anbindung.StatistikGMM(true);
    ASSERT_NE(s, nullptr);
    TForm_StatistikGMM *f = TForm_StatistikGMM::Instanz;
    // Closing the window must not destroy it, since f is used through the whole test and TearDown
    // does the deleting.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // without a profile the start is refused
    EXPECT_THROW(f->Starte(), qz::Exception);
    s->Setze_Profil(1);
    s->Starten();
    EXPECT_EQ(f->Datenzusammenstellung()->Wertematrix().Zeilenanzahl(), 12);
    // no analysis: the two buttons, nothing to delete, start or draw
    EXPECT_FALSE(f->CheckDBGridGruppierung->isVisible());
    EXPECT_FALSE(f->ActionDelete->isEnabled());
    EXPECT_FALSE(f->ActionCalc->isEnabled());
    EXPECT_FALSE(f->ActionDiagramm->isEnabled());

    // a refused formula keeps the dialog open with its message
    neu([this](TForm_StatistikGMMNeu &d) {
        d.MemoFormel->setPlainText(QStringLiteral("C*B+C"));
        // This first click is the refused one. The dialog stays open, the formula is corrected,
        // and the click in neu then accepts it.
        d.Button_OK->click();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Einer oder mehrere Koeffizienten (C) werden in der Formel "
                                                         "mehrfach verwendet. Dies ist unzulässig."));
        d.MemoFormel->setPlainText(QStringLiteral("C*B+D"));
        EXPECT_EQ(d.cbLinkeSeite->currentText(), QStringLiteral("A(Kaufpreis)"));
    });
    f->ActionAddParameterschaetzung->trigger();
    ASSERT_TRUE(f->CheckDBGridGruppierung->isVisible());
    EXPECT_TRUE(f->Formel->isVisible());
    EXPECT_EQ(f->ActionCalc->text(), QStringLiteral("Regressionsanalyse starten"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMEL FROM STATISTIK_GMM")).toString(), QStringLiteral("C*B+D"));
    // A and B are columns of the data, so only C and D of "C*B+D" become coefficients.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM_KOEFF")).toInt(), 2);
    // The derivative of C*B+D with respect to C is B, and that is what the row of C has to hold.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ABLEITUNG FROM STATISTIK_GMM_KOEFF WHERE VARIABLENNAME = 'C'")).toString(),
              QStringLiteral("B"));

    f->Formel->edExpUnten->setValue(1);
    f->Formel->edExpOben->setValue(2);
    f->ActionCalc->trigger();
    // From A = 100*B follows C = 100 and D = 0; contract 7 gives 100*7 + 0 = 700. The results are
    // read right after the trigger, so the calculation has to be finished and stored when it
    // returns.
    EXPECT_NEAR(
        scalar(QStringLiteral("SELECT SCHAETZWERT FROM STATISTIK_GMM_KOEFF WHERE VARIABLENNAME = 'C'")).toDouble(), 100,
        1e-6);
    EXPECT_NEAR(
        scalar(QStringLiteral("SELECT SCHAETZWERT FROM STATISTIK_GMM_KOEFF WHERE VARIABLENNAME = 'D'")).toDouble(), 0,
        1e-6);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KORRELATIONSKOEFF FROM STATISTIK_GMM")).toDouble(), 1, 1e-9);
    EXPECT_FALSE(f->Berechnung_aktiv());
    EXPECT_EQ(f->Formel->PageControl->currentIndex(), 1);

    // drawn with its points
    f->CheckDBGridGruppierung->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DIAGRAMM_AUSREISSER FROM STATISTIK_GMM")).toInt(), 1);
    f->ActionDiagramm->trigger();
    EXPECT_EQ(f->Diagramm->Anzahl_Reihen(), 3);
    // with the chart's pane open its button shows in the bar of the middle
    // pane, also on a narrow window (a bar outside a main window cannot
    // fold it away)
    f->resize(900, 600);
    // Lets the pending resize and layout events take effect before the visibility of the buttons
    // is checked.
    QApplication::processEvents();
    int knoepfe = 0;
    for (QToolButton *k : f->findChildren<QToolButton *>())
        if (k->defaultAction() == f->ActionDiagramm) {
            ++knoepfe;
            EXPECT_TRUE(k->isVisible());
        }
    // Exactly one button may carry the action. A second one, even a hidden one, would fail here or
    // in the loop.
    EXPECT_EQ(knoepfe, 1);

    // deleted after the question
    dialogs.answers << ModalResult::Yes;
    // The answer to the question has to be queued before the trigger, because the question is
    // asked while the trigger is still running.
    f->ActionDelete->trigger();
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Soll die komplette Regressionsanalyse gelöscht werden?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM_KOEFF")).toInt(), 0);
    EXPECT_FALSE(f->ActionDelete->isEnabled());
}

// The assistant's templates work on the data they are offered for: with a
// column B the coefficient b of "linear [a*X+b]" would be read as that column
// (the names compare without case), so the template's coefficients are
// renamed. Before, B as the left side was refused.
TEST_F(AnalysenFensterTest, TheLinearTemplateFitsDataWithAColumnB)
{
    mainf::Statistikfenster *s = anbindung.StatistikGMM(true);
    ASSERT_NE(s, nullptr);
    TForm_StatistikGMM *f = TForm_StatistikGMM::Instanz;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    s->Setze_Profil(1);
    s->Starten();
    QString formel;
    neu([&formel](TForm_StatistikGMMNeu &d) {
        // The entries carry a label after the column name, as in "A(Kaufpreis)", so only the
        // beginning is compared.
        d.cbLinkeSeite->setCurrentIndex(d.cbLinkeSeite->findText(QStringLiteral("B"), Qt::MatchStartsWith));
        d.cbFormeln->setCurrentIndex(d.cbFormeln->findText(QStringLiteral("linear [a*X+b]")));
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Formel einfügen"))
                b->click();
        // X is the template's placeholder for a column. With B on the left side A takes its place,
        // turning "k1*X+k2" into "k1*A+k2".
        formel = d.MemoFormel->toPlainText().replace(u'X', u'A');
        d.MemoFormel->setPlainText(formel);
    });
    f->ActionAddParameterschaetzung->trigger();
    // An empty list shows that OK accepted the formula without a message. Otherwise the dialog
    // would have been rejected and no analysis stored.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(formel, QStringLiteral("k1*A+k2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMEL FROM STATISTIK_GMM")).toString(), formel);
    f->ActionCalc->trigger();
    // The fit runs the other way round here, B = 0.01*A + 0, and is just as exact.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KORRELATIONSKOEFF FROM STATISTIK_GMM")).toDouble(), 1, 1e-9);
}

TEST_F(AnalysenFensterTest, SignificanceAnalysisOfTheTickedColumns)
{
    anbindung.StatistikGMM(true);
    TForm_StatistikGMM *f = TForm_StatistikGMM::Instanz;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Setze_Profil(1);
    f->Starte();
    neu([](TForm_StatistikGMMNeu &d) {
        ASSERT_EQ(d.lbSpalten->count(), 2);
        // Item 1 is column B, the only one ticked, so the formula gets a single term K1*B beside
        // the constant MITTELWERT, and a single hypothesis is stored.
        d.lbSpalten->item(1)->setCheckState(Qt::Checked);
    });
    f->ActionAddKovarianz->trigger();
    EXPECT_TRUE(f->Kovarianz->isVisible());
    EXPECT_EQ(f->ActionAdd->text(), QStringLiteral("Neue Signifikanzanalyse anlegen"));
    EXPECT_TRUE(f->CheckDBGridGruppierung->isColumnHidden(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMEL FROM STATISTIK_GMM")).toString(), QStringLiteral("MITTELWERT+K1*B"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM_HYPO")).toInt(), 1);
    // price = 100 * B: the constant 0, the coefficient 100
    f->ActionCalc->trigger();
    // Stops here if the calculation failed and prints the dialog texts, as the estimates checked
    // next would mean nothing.
    ASSERT_EQ(scalar(QStringLiteral("SELECT CALC_SUCCESS FROM STATISTIK_GMM")).toInt(), 1)
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SCHAETZWERT FROM STATISTIK_GMM_KOEFF WHERE PARAM = 'B'")).toDouble(), 100,
                1e-6);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SCHAETZWERT FROM STATISTIK_GMM_KOEFF WHERE KONSTANTE = 1")).toDouble(), 0,
                1e-6);
    // the workbook of the results
    const QString mappe = QDir(tempOrdner.path()).filePath(QStringLiteral("signifikanz.xlsx"));
    ASSERT_TRUE(f->Kovarianz->Exportiere_nach_Excel(mappe));
    EXPECT_GT(QFileInfo(mappe).size(), 0);
    // unticked in the grid: out of the formula
    f->Kovarianz->DBGrid1->item(1, 0)->setCheckState(Qt::Unchecked);
    // Row 1 of the grid belongs to B, the constant stands above it. Unticking it rewrites the
    // stored formula at once, without a new calculation.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMEL FROM STATISTIK_GMM")).toString(), QStringLiteral("MITTELWERT"));
}

// Selecting an analysis does not load its marks at once; that happens a little later, when the
// event loop runs. The test fixes both halves: analyses merely passed over leave no rows, while a
// changed mark is stored for the analysis being left.
TEST_F(AnalysenFensterTest, QuickScrollingLoadsTheMarksOnceAndStoresThoseLeft)
{
    anbindung.StatistikGMM(true);
    TForm_StatistikGMM *f = TForm_StatistikGMM::Instanz;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Setze_Profil(1);
    f->Starte();
    // analysis 110 has contract 3 as an outlier
    exec(QStringLiteral("INSERT INTO STATISTIK_GMM_AUSR (ID_STATISTIK_GMM, ID_VERTRAGSDATEN, ART, AUSREISSER_AUTO, "
                        "AUSREISSER_MANUELL) VALUES (110, 3, 1, 1, 0)"));
    // Index i stands for ID 101 + i, so index 9 is analysis 110, the one with the stored outlier.
    // The list is handed straight to the window.
    std::vector<statistics::Diagrammanalyse> liste(10);
    for (int i = 0; i < 10; ++i) {
        liste[size_t(i)].Analyse.ID = 101 + i;
        liste[size_t(i)].Analyse.Variablenname = QStringLiteral("A");
        liste[size_t(i)].Analyse.Formel = QStringLiteral("C*B");
    }
    f->Analysen_Zeigen(std::move(liste));
    // a mark in analysis 101, then quickly to the last one
    TStatistikmodulBerechnungspalten &m = f->Datenzusammenstellung()->Wertematrix();
    // The manual mark is set with the automatic turned off for this row. Ausreisser_Geaendert then
    // has to be set by hand, as the fields are written directly.
    m.Get_Zeile(0)->Automatik = false;
    m.Get_Zeile(0)->Ausreisser_Manuell = true;
    m.Ausreisser_Geaendert = true;
    // No events are processed within this loop, so a delayed load cannot run between two
    // selections.
    for (int i = 1; i < 10; ++i)
        f->Waehle_Analyse(i);
    // Row 2 is contract 3. Analysis 110 is already selected, but its mark must not have arrived
    // yet.
    EXPECT_FALSE(m.Get_Zeile(2)->Ist_Ausreisser());
    // Waiting runs the event loop and leaves time for the delayed load of the last selection.
    QTest::qWait(120);
    EXPECT_TRUE(m.Get_Zeile(2)->Ist_Ausreisser());
    // The manual mark belonged to analysis 101 and must not stay on the rows now shown for 110.
    EXPECT_FALSE(m.Get_Zeile(0)->Ist_Ausreisser());
    // The mark was stored under 101, the analysis in which it was made, although nine selections
    // followed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUSREISSER_MANUELL FROM STATISTIK_GMM_AUSR WHERE ID_STATISTIK_GMM = 101 "
                                    "AND ID_VERTRAGSDATEN = 1"))
                  .toInt(),
              1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM_AUSR WHERE ID_STATISTIK_GMM BETWEEN 102 AND 109"))
            .toInt(),
        0);
}

} // namespace
