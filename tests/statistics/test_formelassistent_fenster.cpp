// The formula assistant as the main window and the conversion dialogs
// reach it: free formulas stored and loaded by name, the analyses it
// offers, and no value (never 0) when nothing was computed.

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/selektionskriterien.h"
#include "statistics/ui/statistik_anbindung.h"
#include "statistics/ui/tform_statistikmodulformelassistent.h"
#include "statistics/ui/tform_statistikmodulformelassistentopen.h"
#include "statistics/ui/tform_statistikmodulformelauswahl.h"
#include "statistics/ui/tformeltastatur.h"
#include "tests/statistics/statistikdatenbank.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Connects the statistics module to an empty set of main window hooks for each test, so the tests
// open the dialogs by the same entry points as the main window. Modal dialogs are operated by
// danach, which has to be called before the dialog opens.
class FormelassistentFensterTest : public test::StatistikDatenbankTest
{
protected:
    void SetUp() override
    {
        // The base class goes first: the next line needs its dm.
        StatistikDatenbankTest::SetUp();
        // The global only borrows the pointer. The hook below reads it when it is called instead
        // of keeping a copy, so it follows whatever the global holds at that time.
        DM_Datenbanken = dm.get();
        statistics::Anbinden(
            anbindung, nullptr, [] { return DM_Datenbanken; },
            &documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF);
    }
    // Takes the borrowed pointer away, so that the global does not outlast the test with an
    // address in it.
    void TearDown() override { DM_Datenbanken = nullptr; }

    // answers the next modal dialog of the class
    template <class Dialog>
    static void danach(std::function<void(Dialog &)> tun)
    {
        // The timer fires once the modal dialog runs its event loop, which is after danach has
        // returned. That is why tun is captured by value: a reference would be dangling by then.
        QTimer::singleShot(0, [tun] {
            // The cast gives null when no modal dialog is open or when it is one of another class.
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            tun(*d);
            // A dialog that tun left open is cancelled here. Otherwise its event loop would go on
            // and the call that opened it would never return.
            if (d->isVisible())
                d->reject();
        });
    }
    // Sets the formula and then brings the parameter grid in line with it by a direct call, so the
    // rows can be used at once.
    static void formel(TForm_StatistikmodulFormelassistent &f, const QString &text)
    {
        f.EditFormel->setText(text);
        f.Parameter_Ermitteln();
    }
    // Writes through the existing item, which makes the table emit itemChanged as it does after
    // typing. The cell must already have an item.
    static void wert(QTableWidget *t, int zeile, int spalte, const QString &text)
    {
        t->item(zeile, spalte)->setText(text);
    }
    mainf::TMainF_Anbindung anbindung;
};

} // namespace

TEST_F(FormelassistentFensterTest, FreeFormulaWithAnEmptyVariableHandsBackItsValue)
{
    ASSERT_TRUE(anbindung.Formelassistent);
    danach<TForm_StatistikmodulFormelassistent>([](TForm_StatistikmodulFormelassistent &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Formelassistent"));
        EXPECT_EQ(f.LabelErgebnis->text(), QStringLiteral("kein Wert"));
        // Outside the reference value mode the key for MV is hidden.
        EXPECT_FALSE(f.Tastatur->Knopf(QStringLiteral("MV"))->isVisible());
        formel(f, QStringLiteral("a*x+1,5"));
        ASSERT_EQ(f.GridParameter->rowCount(), 2);
        // The first parameter is selected, ready for typing.
        EXPECT_EQ(f.GridParameter->currentRow(), 0);
        // Only A gets a value. X stays blank and counts as 0, so the result is 2 * 0 + 1,5 = 1,5.
        wert(f.GridParameter, 0, 1, QStringLiteral("2"));
        f.btnBerechnen->click();
        EXPECT_EQ(f.LabelErgebnis->text(), QStringLiteral("1,5"));
        // Changing the rounding renews the displayed text without another click on btnBerechnen;
        // with no decimals 1,5 shows as 2.
        f.cxCheckBox1->setChecked(true);
        f.cxSpinEdit1->setValue(0);
        EXPECT_EQ(f.LabelErgebnis->text(), QStringLiteral("2"));
        f.Button_OK->click();
    });
    // The 7 differs from both the true result and 0, so a value that was never written would be
    // noticed.
    double w = 7;
    // Opens the modal dialog and returns after the steps above have clicked OK; true means that w
    // was written.
    EXPECT_TRUE(anbindung.Formelassistent(nullptr, 0, w));
    // the unrounded value
    EXPECT_DOUBLE_EQ(w, 1.5);
}

TEST_F(FormelassistentFensterTest, FailedEvaluationHandsBackNoValue)
{
    danach<TForm_StatistikmodulFormelassistent>([this](TForm_StatistikmodulFormelassistent &f) {
        // The blank x counts as 0, so the evaluation fails with a division by zero.
        formel(f, QStringLiteral("1/x"));
        f.btnBerechnen->click();
        EXPECT_EQ(f.LabelErgebnis->text(), QStringLiteral("kein Wert"));
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            QStringLiteral("Die Formel kann mit diesen Werten nicht berechnet werden")));
        // OK after a failed evaluation explains that nothing is taken over, instead of passing on
        // 0.
        f.Button_OK->click();
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Es wurde kein Wert berechnet; es wird kein Wert übernommen."));
    });
    double w = 7;
    // Besides returning false, the call must leave the caller's variable as it was.
    EXPECT_FALSE(anbindung.Formelassistent(nullptr, 0, w));
    EXPECT_DOUBLE_EQ(w, 7);
}

TEST_F(FormelassistentFensterTest, SavingOverAnExistingNameAsksAndReplacesIt)
{
    // The stored name differs from the one entered below only in case, so saving has to find this
    // row and replace it.
    exec(QStringLiteral("INSERT INTO N_FREIE_FORMEL (ID, ART, BEZEICHNUNG, FORMEL) VALUES (50, 0, 'Bodenwert', 'a')"));
    TForm_StatistikmodulFormelassistent f(nullptr, *dm);
    // The blanks around the formula must be gone when it is stored.
    formel(f, QStringLiteral(" 2*b "));
    // the name in other case: the question; No keeps the dialog open, Yes replaces
    danach<TForm_StatistikmodulFormelassistentOpen>([this](TForm_StatistikmodulFormelassistentOpen &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Formel speichern"));
        ASSERT_EQ(d.Liste->rowCount(), 1);
        // The filter hides the only row. The question below still appears, so the check for an
        // existing name does not depend on what the list displays.
        d.EditFilter->setText(QStringLiteral("x"));
        EXPECT_EQ(d.Liste->rowCount(), 0);
        d.EditName->setText(QStringLiteral("BODENWERT"));
        d.MemoBeschreibung->setPlainText(QStringLiteral("neu"));
        // The answer is set before the click, because the question is asked and answered within
        // click().
        dialogs.answers = {ModalResult::No};
        d.Button_OK->click();
        // After No the user can still choose another name; nothing typed is lost.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Der eingegebene Name existiert bereits. Soll das vorhandene "
                                                         "Formel überschrieben werden?"));
        dialogs.answers = {ModalResult::Yes};
        d.Button_OK->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.Formel_Speichern();
    // One row is left, with the new formula and with the name in its new spelling.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_FREIE_FORMEL")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMEL FROM N_FREIE_FORMEL")).toString(), QStringLiteral("2*b"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM N_FREIE_FORMEL")).toString(), QStringLiteral("BODENWERT"));

    // loading it again: an unknown name is refused, a known one opens
    formel(f, QStringLiteral("z"));
    danach<TForm_StatistikmodulFormelassistentOpen>([this](TForm_StatistikmodulFormelassistentOpen &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Formel öffnen"));
        // The description can be edited when saving but only read when opening.
        EXPECT_TRUE(d.MemoBeschreibung->isReadOnly());
        d.EditName->setText(QStringLiteral("Grundwert"));
        d.Button_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(
            dialogs.texts().last(),
            QStringLiteral("Der eingegebene Name existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."));
        // The signal is emitted by hand in place of a mouse click. It fills in the description and
        // also the name, since OK would refuse "Grundwert" again.
        emit d.Liste->cellClicked(0, 0);
        EXPECT_EQ(d.MemoBeschreibung->toPlainText(), QStringLiteral("neu"));
        d.Button_OK->click();
    });
    f.Formel_Laden();
    EXPECT_EQ(f.EditFormel->text(), QStringLiteral("2*b"));
    ASSERT_EQ(f.GridParameter->rowCount(), 1);
    // The grid shows the parameter in capitals although the formula says b.
    EXPECT_EQ(f.GridParameter->item(0, 0)->text(), QStringLiteral("B"));
}

TEST_F(FormelassistentFensterTest, SignificanceWithCategoriesAndTheMissingValueMessage)
{
    // One analysis with three active categories of L and one number, A. K3 is active here, so
    // three rows are expected.
    exec(QStringList {
        "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL) "
        "VALUES (1, 1, 0, 20, 'L')",
        "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL) "
        "VALUES (2, 1, 0, 10, 'A')",
        "INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL) VALUES (2, 1, 1, 'P', 'x')",
        "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, KONSTANTE, SCHAETZWERT) "
        "VALUES (3, 2, 'MITTELWERT', 1, 1000)",
        "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
        "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (4, 2, 'K1', 'L', 'B1', 1, 1, 10)",
        "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
        "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (5, 2, 'K2', 'L', 'B2', 1, 1, 20)",
        "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
        "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (6, 2, 'K3', 'L', 'B3', 1, 1, 30)",
        "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, KOVARIANZ_ART, "
        "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (7, 2, 'K4', 'A', 0, 1, 2)",
        "INSERT INTO STATISTIK_FORMELASSISTENT (ID_STATISTIK_GMM, BEZEICHNUNG) VALUES (2, 'Lagewert')",
    });
    TForm_StatistikmodulFormelassistent f(nullptr, *dm);
    f.show();
    // The one offered analysis has to be in the list, as the button below needs something to use.
    ASSERT_EQ(f.ListeSignifikanz->rowCount(), 1);
    // Page 2 holds the significance analyses.
    f.Seiten->setCurrentIndex(2);
    f.btnSignifikanzVerwenden->click();
    EXPECT_EQ(f.GroupSignifikanz->title(), QStringLiteral("Werte (für Signifikanzanalyse \"Lagewert\")"));
    EXPECT_EQ(f.LabelMittelwert->text(), QStringLiteral("Mittelwert: 1000"));
    QTableWidget *q = f.GridQualitativ;
    ASSERT_EQ(q->rowCount(), 3);
    // Reads the ticks from the table itself, so it checks what the user sees and not only the
    // model behind it.
    auto haken = [q] {
        std::vector<bool> h;
        for (int i = 0; i < q->rowCount(); ++i)
            h.push_back(q->item(i, 0)->checkState() == Qt::Checked);
        return h;
    };
    EXPECT_EQ(haken(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(q->item(0, 1)->text(), QStringLiteral("Blatt"));
    // Ticking one category has to clear the other one of the same column.
    q->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(haken(), std::vector<bool>({false, false, true}));
    // Removing the tick from the chosen category is undone at once, as exactly one must remain.
    q->item(2, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(haken(), std::vector<bool>({false, false, true}));

    // A has no value yet. The result must stay empty and the label must say so; a sum of the
    // constant and the category would look like a real price.
    f.btnBerechnen->click();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Bitte tragen Sie für alle quantitativen Parameter einen Wert ein."));
    EXPECT_FALSE(f.Ergebnis.has_value());
    EXPECT_EQ(f.LabelErgebnis->text(), QStringLiteral("kein Wert"));
    // The value is typed into column 4, with a decimal comma.
    wert(f.GridQuantitativ, 0, 4, QStringLiteral("1,5"));
    f.btnBerechnen->click();
    ASSERT_TRUE(f.Ergebnis.has_value());
    // 1000 + 30 + 2 * 1,5 = 1033, with 30 from the category ticked last.
    EXPECT_DOUBLE_EQ(double(*f.Ergebnis), 1000 + 30 + 2 * 1.5);
    f.close();
}

TEST_F(FormelassistentFensterTest, ChoiceOfOfferedAnalysesFromTheMainWindow)
{
    // Two regressions on different profiles; none is offered yet.
    exec(QStringList {"INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL) VALUES "
                      "(1, 1, 0, 'A', 'C*B')",
                      "INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL) VALUES "
                      "(2, 2, 0, 'A', 'D*B')"});
    // Windows are found by their class name and opened by calling the function stored there. The
    // iterator is used for both openings, so the entry has to remain in place.
    const auto it = anbindung.Fenster.find(QStringLiteral("TForm_StatistikmodulFormelauswahl"));
    ASSERT_NE(it, anbindung.Fenster.end());
    // Cancel after browsing still keeps the links of the analyses visited
    danach<TForm_StatistikmodulFormelauswahl>([this](TForm_StatistikmodulFormelauswahl &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Regressionsanalysen auswählen"));
        ASSERT_EQ(d.Grid->rowCount(), 2);
        // A tick without a name: OK must refuse and keep the dialog open.
        d.Grid->item(0, 0)->setCheckState(Qt::Checked);
        d.Button_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Bei allen ausgewählten Analysen muss eine Bezeichnung angegeben werden."));
        // Moving to the second row makes that analysis a visited one too. The dialog is still open
        // afterwards, so danach cancels it.
        d.Grid->setCurrentCell(1, 1);
    });
    it->second(nullptr, 0);
    // Two links, one for each analysis visited, but no offered row: Cancel drops the tick and
    // keeps the links.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMEL_ART")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMELASSISTENT")).toInt(), 0);

    danach<TForm_StatistikmodulFormelauswahl>([](TForm_StatistikmodulFormelauswahl &d) {
        // This time the second analysis is ticked and named, so OK passes the check and closes the
        // dialog.
        d.Grid->item(1, 0)->setCheckState(Qt::Checked);
        d.Grid->item(1, 1)->setText(QStringLiteral("Preis"));
        d.Button_OK->click();
        EXPECT_FALSE(d.isVisible());
    });
    it->second(nullptr, 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BEZEICHNUNG FROM STATISTIK_FORMELASSISTENT WHERE ID_STATISTIK_GMM=2")).toString(),
        QStringLiteral("Preis"));
    // the assistant offers it
    TForm_StatistikmodulFormelassistent f(nullptr, *dm);
    f.show();
    ASSERT_EQ(f.ListeRegression->rowCount(), 1);
    // The list shows the whole equation, with the dependent variable in front of the stored right
    // side.
    EXPECT_EQ(f.ListeRegression->item(0, 1)->text(), QStringLiteral("A=D*B"));
    f.close();
}

TEST_F(FormelassistentFensterTest, ReferenceValueModeEditsTheFormulaOnly)
{
    TForm_StatistikmodulFormelassistent f(nullptr, *dm);
    // The mode is set before show(), and the checks on tabs, groups and columns follow after it.
    f.IRW_Modus = true;
    f.EditFormel->setText(QStringLiteral("MV*1,1"));
    f.cxCheckBox1->setChecked(true);
    f.cxSpinEdit1->setValue(3);
    f.show();
    EXPECT_FALSE(f.Seiten->isTabVisible(1));
    EXPECT_FALSE(f.Seiten->isTabVisible(2));
    EXPECT_FALSE(f.GroupErgebnis->isVisible());
    // A widget counts as visible only when its parents are visible too, so the rounding panel must
    // stay outside the hidden GroupErgebnis.
    EXPECT_TRUE(f.PanelRunden->isVisible());
    // With no evaluation in this mode there is nothing to type in, so the value column is hidden
    // and only the names remain.
    EXPECT_TRUE(f.GridParameter->isColumnHidden(1));
    // MV is the only variable; "1,1" is one number with a decimal comma.
    ASSERT_EQ(f.GridParameter->rowCount(), 1);
    // The keys insert at the cursor, so it is moved to the end first.
    f.EditFormel->setCursorPosition(f.EditFormel->text().size());
    f.Tastatur->Knopf(QStringLiteral("MB"))->click();
    f.Tastatur->Knopf(QStringLiteral("SQRT"))->click();
    // MB is added straight after the number, without an operator: the keys insert text and do not
    // check the formula. A function key adds a pair of brackets.
    EXPECT_EQ(f.EditFormel->text(), QStringLiteral("MV*1,1MBSQRT()"));
    // The cursor stands between the brackets, one place before the end, so the argument can be
    // typed at once.
    EXPECT_EQ(f.EditFormel->cursorPosition(), f.EditFormel->text().size() - 1);
    // OK without a value asks nothing in this mode
    const int vorher = int(dialogs.texts().size());
    f.Button_OK->click();
    EXPECT_EQ(int(dialogs.texts().size()), vorher);
}
