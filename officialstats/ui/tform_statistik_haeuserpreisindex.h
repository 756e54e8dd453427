#pragma once

// "Statistik: Häuserpreisindex": the quarterly delivery of sales for the
// federal house price index. For a reporting year and quarter it writes
// one message per calendar quarter of the reporting window into the
// statistics folder, registers each for the delivery and opens the dialog
// "eSTATISTIK.core" on the last of them.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QToolButton;
class TdmDBXStatistischeLandesaemter;

namespace qz {
struct Dienste;
}

class TForm_Statistik_Haeuserpreisindex : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Statistik_Haeuserpreisindex(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul);

    QLineEdit *edtJahr;
    QComboBox *cbQuartal;
    QLineEdit *edtRegJahr;
    QLineEdit *EditBerichtseinheit;
    QToolButton *SpeedButton2;
    QGroupBox *grpBox_TransSchaetzung;
    QLabel *lb_Quatal[5];
    QLineEdit *txtTranSchae[5]; // txtTranSchae, txtTranSchae2 .. txtTranSchae5
    QToolButton *SpeedButton3;
    QCheckBox *cbGesperrteVertraege;
    QCheckBox *cbDifferenzdatenabgabe;
    QLineEdit *txtPLZ;
    QWidget *pnlGAAKennung;
    QComboBox *cbGAAKennung;
    QComboBox *ComboBox_Satzart;
    QCheckBox *CB_Testkennung;
    QPushButton *Button2;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *Memo_Protokoll;
    QToolButton *SpeedButton1;

    void FormShow() override;
    void Setze_Schaetzungsfelder(int quartal);
    void Button2Click();
    void SpeedButton2Click(QToolButton *knopf);
    // Prints the protocol: to the printer given, or through the print
    // dialog.
    void Drucke_Protokoll(QPrinter *ziel = nullptr);
    // Stores the settings of the dialog (the close button).
    void Button_OKClick();
    // Opens the delivery dialog on the last new CORE row (the tests
    // replace it).
    std::function<void(int id)> Core_Oeffnen;

protected:
    void done(int r) override;

private:
    qz::Dienste &m_dienste;
    TdmDBXStatistischeLandesaemter &m_modul;
    bool m_kennungenAktiv = false;
};
