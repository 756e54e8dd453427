/*
 * Drives the calculator form through its widgets and handlers and reads back what they leave
 * behind. In the fixture tests, input goes into the edit fields or grids, a handler is called
 * directly, and the outcome is read from Edit1, the line into which the calculations also put
 * their result. Messages are collected by a recorder, whose list grows over a whole test, so a
 * comparison with one expected text also shows that the earlier steps raised none. Numbers are
 * typed and expected in German form, with a decimal comma and a dot for thousands. The last test
 * opens the dialog modally and operates it from a timer callback.
 */
#include "core/ematherror.h"
#include "core/qzexception.h"
#include "shell/ui/tform_calculator.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace {

// A new form and a new recorder exist for each test, so fields, grid contents and recorded
// messages do not carry over from one test to the next.
class CalculatorTest : public ::testing::Test
{
protected:
    // The fixture does not show the form, so FormShow is run by hand before a test touches a
    // field.
    CalculatorTest() { calc.FormShow(); }

    QString zeile() const { return calc.Edit1->text(); }
    void tippe(const QString &text) { calc.Edit1->setText(text); }
    // Takes column before row, the reverse of QTableWidget::item. An existing item keeps its other
    // properties and gets new text; for an unused cell a new item is created, which the grid then
    // owns.
    static void setze(QTableWidget *grid, int spalte, int zeile, const QString &text)
    {
        if (QTableWidgetItem *it = grid->item(zeile, spalte))
            it->setText(text);
        else
            grid->setItem(zeile, spalte, new QTableWidgetItem(text));
    }
    // A cell without an item reads as an empty string, so the isEmpty checks accept both a cleared
    // cell and one that was never filled.
    static QString zelle(const QTableWidget *grid, int spalte, int zeile)
    {
        const QTableWidgetItem *it = grid->item(zeile, spalte);
        return it ? it->text() : QString();
    }

    // Declared before the form so that it is built first and destroyed last; the recorder is thus
    // in place for the form's whole life.
    qz::test::RecordingDialogs dialogs;
    TForm_Calculator calc;
};

TEST_F(CalculatorTest, EveryTabIsReachableWithItsWholeCaption)
{
    EXPECT_EQ(calc.PageControl1->count(), 7);
    // Scroll buttons and ElideNone belong together: captions are not cut with dots, and tabs that
    // do not fit are reached by scrolling.
    EXPECT_TRUE(calc.PageControl1->usesScrollButtons());
    EXPECT_EQ(calc.PageControl1->elideMode(), Qt::ElideNone);
}

TEST_F(CalculatorTest, KeypadBuildsAndEvaluatesExpressions)
{
    // Gives (2+3)*4 = 20; if the brackets were lost, 2+3*4 would show 14.
    for (const char *taste : {"(", "2", "+", "3", ")", "*", "4", "="})
        calc.NumPadClick(QString::fromLatin1(taste));
    EXPECT_EQ(zeile(), QStringLiteral("20"));

    tippe(QStringLiteral("4"));
    // This key wraps what is already in the line instead of appending to it: 4 becomes 1/(4), and
    // "=" then turns that into 0,25.
    calc.NumPadClick(QStringLiteral("1/"));
    EXPECT_EQ(zeile(), QStringLiteral("1/(4)"));
    calc.NumPadClick(QStringLiteral("="));
    EXPECT_EQ(zeile(), QStringLiteral("0,25"));

    // decimal comma, powers, and a line the parser refuses stays as typed
    tippe(QStringLiteral("1,5*2^3"));
    // The power binds tighter than the product: 1,5 * 8 = 12, not 3^3 = 27.
    calc.Auswerten();
    EXPECT_EQ(zeile(), QStringLiteral("12"));
    tippe(QStringLiteral("2+*3"));
    calc.Auswerten();
    EXPECT_EQ(zeile(), QStringLiteral("2+*3"));
    // Auswerten refuses a line silently, whereas Button4Click below reports a line it can't use.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CalculatorTest, RoundingHalvesToEvenAndRefusesNonNumbers)
{
    struct Fall {
        const char *zeile;
        int stellen;
        const char *erwartet;
    };
    // Halves go to the even neighbour, so 2,5 gives 2 but 3,5 gives 4. A negative digit count
    // rounds left of the comma: -2 turns 1234,5678 into 1200. The line is evaluated before
    // rounding, so 10/4 becomes 2,5.
    for (const Fall &f : {Fall {"2,5", 0, "2"}, Fall {"3,5", 0, "4"}, Fall {"1234,5678", 2, "1234,57"},
                          Fall {"1234,5678", -2, "1200"}, Fall {"10/4", 1, "2,5"}}) {
        tippe(QString::fromLatin1(f.zeile));
        calc.SpinEdit1->setValue(f.stellen);
        calc.Button4Click();
        EXPECT_EQ(zeile(), QString::fromLatin1(f.erwartet)) << f.zeile;
    }
    tippe(QStringLiteral("abc"));
    calc.Button4Click();
    // Exactly one message in the list means that the five roundings above passed without one.
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Ungültiges Ergebnis!")});
    EXPECT_EQ(zeile(), QStringLiteral("abc"));
}

TEST_F(CalculatorTest, InterAndExtrapolation)
{
    calc.Edit_Y1->setText(QStringLiteral("10"));
    calc.Edit_Y2->setText(QStringLiteral("20"));
    calc.Edit_X1->setText(QStringLiteral("1"));
    calc.Edit_X2->setText(QStringLiteral("3"));
    // Y = 10 + (2 - 1) * (20 - 10) / (3 - 1) = 15. With Xi = 5, outside the range from X1 to X2,
    // the same line continues to 10 + 4 * 5 = 30.
    calc.Edit_Xi->setText(QStringLiteral("2"));
    calc.Button3Click();
    EXPECT_EQ(zeile(), QStringLiteral("15"));
    calc.Edit_Xi->setText(QStringLiteral("5"));
    calc.Button3Click();
    EXPECT_EQ(zeile(), QStringLiteral("30"));

    // the first field that is no number is named, the result stays
    calc.Edit_X1->setText(QStringLiteral("x"));
    // X1 and Xi are both unusable now, yet just X1 is reported, because the check stops at the
    // first bad field.
    calc.Edit_Xi->setText(QStringLiteral("y"));
    calc.Button3Click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Ungültiger X1-Wert!")});
    EXPECT_EQ(zeile(), QStringLiteral("30"));

    // X1 = X2 is a division by zero for the general error display
    calc.Edit_X1->setText(QStringLiteral("3"));
    // Xi has to be a number again, otherwise the call would end with a field message before it
    // reached the division.
    calc.Edit_Xi->setText(QStringLiteral("2"));
    EXPECT_THROW(calc.Button3Click(), qz::EMathError);
}

TEST_F(CalculatorTest, PresentValueOfAnAnnuity)
{
    struct Fall {
        const char *dynamik;
        int zahlungen;
        bool vorschuessig;
        const char *faktor;
        const char *barwert;
    };
    calc.Edit_Wert->setText(QStringLiteral("1000"));
    calc.Edit_Dauer->setText(QStringLiteral("10"));
    calc.Edit_Zins->setText(QStringLiteral("5"));
    // The formula label follows the edit field at once, before a button is pressed.
    EXPECT_EQ(calc.Label_Formel_Wert->text(), QStringLiteral("1000"));
    // At 5 % over 10 years the factor is (1 - 1,05^-10) / 0,05 = 7,722, and payment in advance
    // multiplies it by 1,05 to 8,108. The present value uses the factor rounded to three places:
    // 1000 * 7,722 = 7.722,00, where the unrounded factor would give 7.721,73. In the last row
    // growth equals interest, so the two cancel and ten years count as 10,000.
    for (const Fall &f : {Fall {"0", 1, false, "7,722", "7.722,00"}, Fall {"0", 1, true, "8,108", "8.108,00"},
                          Fall {"5", 12, true, "10,000", "10.000,00"}}) {
        calc.Edit_Dynamik->setText(QString::fromLatin1(f.dynamik));
        // Unless the box is editable, setCurrentText takes effect only when the text matches one
        // of its entries.
        calc.ComboBox_Zahlungen->setCurrentText(QString::number(f.zahlungen));
        (f.vorschuessig ? calc.RadioButton_Vorschuessig : calc.RadioButton_Nachschuessig)->setChecked(true);
        calc.Button5Click();
        EXPECT_EQ(calc.Edit_Barwertfaktor->text(), QString::fromLatin1(f.faktor));
        EXPECT_EQ(zeile(), QString::fromLatin1(f.barwert));
    }

    // the payment-mode factor is q * S, one for annual payments in arrears
    calc.Edit_Dynamik->setText(QStringLiteral("0"));
    // The last table row left twelve payments in advance behind, so both settings must be put
    // back.
    calc.ComboBox_Zahlungen->setCurrentText(QStringLiteral("1"));
    calc.RadioButton_Nachschuessig->setChecked(true);
    calc.Button5Click();
    EXPECT_EQ(calc.Edit_Faktor_Zahlungsweise->text(), QStringLiteral("1,000"));
    EXPECT_EQ(calc.Edit_Faktor_Rente->text(), QStringLiteral("7,722"));

    // no interest: nothing happens; a bad duration is named
    calc.Edit1->clear();
    calc.Edit_Zins->setText(QStringLiteral("0"));
    calc.Button5Click();
    EXPECT_TRUE(zeile().isEmpty());
    // The interest is still 0 here. That the duration is reported all the same shows that the
    // fields are checked before zero interest ends the calculation.
    calc.Edit_Dauer->setText(QStringLiteral("zehn"));
    calc.Button5Click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Ungültiger Eingabewert für die Dauer!")});
}

TEST_F(CalculatorTest, InterestFactorsAndEuroConversion)
{
    // 1,05^10 = 1,629 is the compounding factor; Button7Click gives its reciprocal, 0,614.
    calc.Edit_Zinssatz->setText(QStringLiteral("5"));
    calc.Edit_Laufzeit->setText(QStringLiteral("10"));
    calc.Button6Click();
    EXPECT_EQ(zeile(), QStringLiteral("1,629"));
    calc.Button7Click();
    EXPECT_EQ(zeile(), QStringLiteral("0,614"));

    // The form starts in the direction from Euro to DM: 100 * 1,95583 = 195,583. The radio button
    // below reverses it and changes the label immediately, so the same figure leads back to
    // 100,000.
    calc.Edit_Betrag->setText(QStringLiteral("100"));
    calc.Button8Click();
    EXPECT_EQ(zeile(), QStringLiteral("195,583"));
    calc.RadioButton_DM_Euro->setChecked(true);
    EXPECT_EQ(calc.Label_Betrag->text(), QStringLiteral("Betrag in DM"));
    calc.Edit_Betrag->setText(QStringLiteral("195,583"));
    calc.Button8Click();
    EXPECT_EQ(zeile(), QStringLiteral("100,000"));

    calc.Edit_Zinssatz->setText(QStringLiteral("fünf"));
    calc.Button6Click();
    // An empty amount counts as an invalid entry, not as zero.
    calc.Edit_Betrag->clear();
    calc.Button8Click();
    EXPECT_EQ(dialogs.texts(), (QStringList {QStringLiteral("Ungültiger Eingabewert für den Zinssatz!"),
                                             QStringLiteral("Ungültiger Eingabewert für den eingegebenen Betrag!")}));
}

TEST_F(CalculatorTest, WeightedMeanStopsAtTheFirstIncompleteRow)
{
    // Row 0 holds the headings. Column 0 takes the value, column 1 the weight, and column 2
    // receives their product.
    QTableWidget *g = calc.StringGrid1;
    EXPECT_EQ(zelle(g, 1, 0), QStringLiteral("        Gewicht"));
    setze(g, 0, 1, QStringLiteral("100"));
    setze(g, 1, 1, QStringLiteral("1"));
    setze(g, 0, 2, QStringLiteral("200"));
    setze(g, 1, 2, QStringLiteral("3"));
    setze(g, 0, 3, QStringLiteral("999")); // no weight: ends the rows
    setze(g, 0, 4, QStringLiteral("1"));
    setze(g, 1, 4, QStringLiteral("1"));
    // 100 * 1 + 200 * 3 = 700 over a weight of 4 gives 175. Row 4 is complete but lies behind the
    // gap, so it gets no product and enters neither sum.
    calc.BitBtn3Click();
    EXPECT_EQ(zelle(g, 2, 1), QStringLiteral("100"));
    EXPECT_EQ(zelle(g, 2, 2), QStringLiteral("600"));
    EXPECT_TRUE(zelle(g, 2, 4).isEmpty());
    EXPECT_EQ(calc.Edit_Summe_Gewicht->text(), QStringLiteral("4,00"));
    EXPECT_EQ(calc.Edit_Formel_Gewichtet->text(), QStringLiteral("700,00"));
    EXPECT_EQ(calc.Edit_Mittel->text(), QStringLiteral("175"));
    EXPECT_EQ(zeile(), QStringLiteral("175"));

    // a cell that is no number ends with the conversion error
    setze(g, 1, 2, QStringLiteral("drei"));
    EXPECT_THROW(calc.BitBtn3Click(), qz::EConvertError);
}

TEST_F(CalculatorTest, PolygonAreaWithGapsAndScale)
{
    QTableWidget *g = calc.StringGrid2;
    EXPECT_EQ(zelle(g, 1, 1), QStringLiteral("          [cm]"));
    // a square of side 1 cm, clockwise, with an empty row between corners
    const QList<QStringList> ecken = {{"1", "0", "0"}, {"2", "0", "1"}, {}, {"3", "1", "1"}, {"4", "1", "0"}};
    // This local hides the fixture's zeile(), which is why the result line is read through this->
    // further down.
    int zeile = TForm_Calculator::kErsteZeileFlaeche;
    for (const QStringList &e : ecken) {
        for (int c = 0; c < e.size(); ++c)
            setze(g, c, zeile, e[c]);
        // Counts on for the empty entry too; that is what leaves the gap in the grid.
        ++zeile;
    }
    calc.BitBtn1Click();
    EXPECT_EQ(calc.Edit_Flaeche->text(), QStringLiteral("1,00"));
    EXPECT_EQ(zelle(g, 0, TForm_Calculator::kErsteZeileFlaeche + 2), QStringLiteral("3")); // gap closed
    EXPECT_TRUE(zelle(g, 0, TForm_Calculator::kErsteZeileFlaeche + 4).isEmpty());

    calc.Edit_Massstab->setText(QStringLiteral("1000"));
    // At 1:1000 one centimetre stands for 10 m, so the unit square becomes 10 * 10 = 100.
    calc.BitBtn1Click();
    EXPECT_EQ(this->zeile(), QStringLiteral("100,00"));

    // anticlockwise gives a negative area
    setze(g, 1, TForm_Calculator::kErsteZeileFlaeche + 1, QStringLiteral("1"));
    setze(g, 2, TForm_Calculator::kErsteZeileFlaeche + 1, QStringLiteral("0"));
    setze(g, 1, TForm_Calculator::kErsteZeileFlaeche + 3, QStringLiteral("0"));
    setze(g, 2, TForm_Calculator::kErsteZeileFlaeche + 3, QStringLiteral("1"));
    // Back to 1:100, where one centimetre is one metre and the size of the area is 1 again.
    calc.Edit_Massstab->setText(QStringLiteral("100"));
    calc.BitBtn1Click();
    EXPECT_EQ(calc.Edit_Flaeche->text(), QStringLiteral("-1,00"));
}

TEST_F(CalculatorTest, ClearEmptiesEveryFieldButKeepsTheHeaders)
{
    // Fills fields that belong to different calculations as well as a data cell in both grids, so
    // clearing just one part of the form would show.
    calc.Edit_Y1->setText(QStringLiteral("1"));
    calc.Edit_Betrag->setText(QStringLiteral("2"));
    setze(calc.StringGrid1, 0, 1, QStringLiteral("3"));
    setze(calc.StringGrid2, 1, 5, QStringLiteral("4"));
    tippe(QStringLiteral("5"));
    calc.Button_ClearClick();
    EXPECT_TRUE(zeile().isEmpty());
    EXPECT_TRUE(calc.Edit_Y1->text().isEmpty());
    EXPECT_TRUE(calc.Edit_Betrag->text().isEmpty());
    EXPECT_TRUE(zelle(calc.StringGrid1, 0, 1).isEmpty());
    EXPECT_TRUE(zelle(calc.StringGrid2, 1, 5).isEmpty());
    EXPECT_EQ(zelle(calc.StringGrid1, 0, 0), QStringLiteral("         Wert"));
    EXPECT_EQ(zelle(calc.StringGrid2, 2, 1), QStringLiteral("          [cm]"));
}

// OK through the opening function: a line of letters keeps the dialog
// open with a message; a valid line is handed back.
TEST(CalculatorDialog, OkHandsBackTheEvaluatedLine)
{
    qz::test::RecordingDialogs dialogs;
    QString ergebnis = QStringLiteral("unverändert");
    // Ausfuehren blocks until the dialog closes, so the clicks must be queued beforehand. The
    // timer fires once the dialog's own event loop runs, when the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [] {
        auto *calc = qobject_cast<TForm_Calculator *>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(calc->Edit1->text(), QStringLiteral("12,5"));
        calc->Edit1->setText(QStringLiteral("abc"));
        calc->Button_OK->click();
        EXPECT_TRUE(calc->isVisible());
        // The text is evaluated on OK, so the caller receives 6 and not the typed 2*3.
        calc->Edit1->setText(QStringLiteral("2*3"));
        calc->Button_OK->click();
    });
    EXPECT_TRUE(TForm_Calculator::Ausfuehren(nullptr, QStringLiteral("12,5"), ergebnis));
    EXPECT_EQ(ergebnis, QStringLiteral("6"));
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Ungültiger Wert!")});

    QTimer::singleShot(0, [] {
        auto *calc = qobject_cast<TForm_Calculator *>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        calc->Button_Cancel->click();
    });
    // The variable holds 6 from the first run; it is reset so that a write on Cancel would be
    // noticed.
    ergebnis = QStringLiteral("unverändert");
    EXPECT_FALSE(TForm_Calculator::Ausfuehren(nullptr, QStringLiteral("1"), ergebnis));
    EXPECT_EQ(ergebnis, QStringLiteral("unverändert"));
}

} // namespace
