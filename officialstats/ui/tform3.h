#pragma once

// "Statistik: Kaufwerte": the purchase-values statistics for the state
// statistics office. For a report year (and, for building land, a quarter)
// it writes the DatML-RAW-D message of building land (0239) or of
// agricultural land (0240) into the statistics folder, registers it for
// the delivery and opens the dialog "eSTATISTIK.core" on it.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TdmDBXStatistischeLandesaemter;

namespace qz {
struct Dienste;
}

class TForm3 : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm3(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul);

    QLineEdit *edtJahr;
    QComboBox *cbQuartal;
    QLineEdit *txtBerichtsKennung;
    QLineEdit *EditBerichtseinheit;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton2;
    QLineEdit *txtPLZ;
    QCheckBox *cbGesperrteVertraege;
    QCheckBox *CheckBox1;
    QWidget *pnlGAAKennung;
    QComboBox *cbGAAKennung;
    QComboBox *ComboBox_Satzart;
    QCheckBox *CB_Testkennung;
    QPushButton *Button1;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *Memo_Protokoll;

    void FormShow() override;
    void Button1Click();
    void SpeedButton2Click(QToolButton *knopf);
    // Opens the delivery dialog on a new CORE row (the tests replace it).
    std::function<void(int id)> Core_Oeffnen;

private:
    qz::Dienste &m_dienste;
    TdmDBXStatistischeLandesaemter &m_modul;
    bool m_kennungenAktiv = false;
};
