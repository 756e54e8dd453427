#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;
class TMathParser;
class TQZBitBtn;

// The calculator "Taschenrechner": typed arithmetic with the formula
// parser, linear inter- and extrapolation, the present value of a
// (dynamic) annuity with payments during the year, compounding and
// discounting factors, DM/euro conversion, a weighted mean and the area of
// a polygon measured on a map. Every computation leaves its result in the
// one result line Edit1; OK hands the line back as Ergebnis.
class TForm_Calculator : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Calculator(QWidget *owner = nullptr);

    // Shows the calculator modally with the text in its result line; true
    // with the confirmed result when it was closed with OK. Serves as the
    // calculator of the base forms.
    static bool Ausfuehren(QWidget *besitzer, const QString &text, QString &ergebnis);

    // The confirmed result (empty after Cancel or an empty line).
    QString Ergebnis;

    // Fixed rate of the euro conversion: 1 euro = 1,95583 DM.
    static constexpr double kUmrechnungskurs = 1.95583;

    // --- controls ------------------------------------------------------------
    QLineEdit *Edit1 = nullptr; // result line
    TQZBitBtn *Button4 = nullptr; // "Runden"
    QSpinBox *SpinEdit1 = nullptr; // decimals for rounding
    TQZBitBtn *Button_Clear = nullptr; // "&Löschen"
    TQZBitBtn *Button_Text; // "Text &erzeugen" (hidden)
    QTabWidget *PageControl1 = nullptr;
    TMathParser *MathParser1 = nullptr;

    // inter-/extrapolation
    QLineEdit *Edit_Y1 = nullptr, *Edit_Y2 = nullptr, *Edit_X1 = nullptr, *Edit_X2 = nullptr, *Edit_Xi = nullptr;
    TQZBitBtn *Button3 = nullptr;
    // present value of an annuity
    QLineEdit *Edit_Wert = nullptr, *Edit_Dauer = nullptr, *Edit_Zins = nullptr, *Edit_Dynamik = nullptr;
    QComboBox *ComboBox_Zahlungen = nullptr;
    QRadioButton *RadioButton_Vorschuessig = nullptr, *RadioButton_Nachschuessig = nullptr;
    QLabel *Label_Formel_Wert = nullptr; // the annual rate, echoed into the formula line
    QLineEdit *Edit_Faktor_Zahlungsweise = nullptr, *Edit_Faktor_Rente = nullptr, *Edit_Barwertfaktor = nullptr;
    TQZBitBtn *Button5 = nullptr;
    // compounding and discounting
    QLineEdit *Edit_Zinssatz = nullptr, *Edit_Laufzeit = nullptr;
    TQZBitBtn *Button6 = nullptr, *Button7 = nullptr;
    // euro conversion
    QRadioButton *RadioButton_DM_Euro = nullptr, *RadioButton_Euro_DM = nullptr;
    QLabel *Label_Betrag = nullptr;
    QLineEdit *Edit_Betrag = nullptr;
    TQZBitBtn *Button8 = nullptr;
    // weighted mean
    QTableWidget *StringGrid1 = nullptr;
    QLineEdit *Edit_Summe_Gewicht = nullptr, *Edit_Summe_Gewichtet = nullptr; // "Summe:" under the grid
    QLineEdit *Edit_Formel_Gewichtet = nullptr, *Edit_Formel_Gewicht = nullptr,
              *Edit_Mittel = nullptr; // formula display
    TQZBitBtn *BitBtn3 = nullptr;
    // polygon area
    QTableWidget *StringGrid2 = nullptr;
    QLineEdit *Edit_Massstab = nullptr, *Edit_Flaeche = nullptr;
    TQZBitBtn *BitBtn1 = nullptr;

    // --- handlers ------------------------------------------------------------
    // Evaluates the result line; an error of the parser leaves it as typed.
    void Auswerten();
    void Button1Click(); // OK
    void Button2Click(); // Cancel
    void NumPadClick(const QString &caption);
    void Button4Click(); // round
    void Button3Click(); // inter-/extrapolation
    void Button5Click(); // present value
    void Button6Click(); // compounding factor
    void Button7Click(); // discounting factor
    void Button8Click(); // euro conversion
    void UmrechnungClick();
    void BitBtn3Click(); // weighted mean
    void StringGrid1Enter(int zeile);
    void BitBtn1Click(); // polygon area
    void Button_ClearClick();
    void PageControl1Change();
    void Edit_WertChange();

    void FormShow() override;
    void FormActivate() override;

    // Grid rows: a header row above the data of both grids, and a unit row
    // above the corners of the polygon.
    static constexpr int kZeilen = 20;
    static constexpr int kErsteZeileMittel = 1;
    static constexpr int kErsteZeileFlaeche = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *Seite_Rechner();
    QWidget *Seite_Interpolation();
    QWidget *Seite_Barwert();
    QWidget *Seite_Zinsen();
    QWidget *Seite_Euro();
    QWidget *Seite_Mittel();
    QWidget *Seite_Flaeche();

    // Reads a number field; false after the message and the focus.
    bool Lese_Zahl(QLineEdit *feld, const QString &meldung, double &wert);
    void Ergebnis_Zeigen(const QString &text);
    QString Zelle(const QTableWidget *grid, int spalte, int zeile) const;
    void Setze_Zelle(QTableWidget *grid, int spalte, int zeile, const QString &text);
    void Zinsfaktor(bool aufzinsen);

    bool m_aktiv = false;
};
