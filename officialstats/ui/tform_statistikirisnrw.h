#pragma once

// "IRIS.NRW": hands the contracts of the active search result to IRIS.NRW as
// a workbook with the sheet "etw" (condominiums) or "efh" (single-family
// houses). The fixed values of the delivery are remembered in the settings;
// the protocol names every contract left out and can be printed.

#include "widgets/forms/ui/tform_stddlg.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qz {
struct Dienste;
}

class TForm_StatistikIrisNRW : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikIrisNRW(QWidget *owner, qz::Dienste &dienste);

    QRadioButton *rbGemeindeListe;
    QRadioButton *rbGemeindeDirekt;
    QLineEdit *edtGemeindekennzeichen;
    QLineEdit *edtGemeinde;
    QLineEdit *edtGutachterausschusskennziffer;
    QLineEdit *edtBezeichnung;
    QLineEdit *edtBezugssystem;
    QCheckBox *cbBRWSchluesseltabelle;
    QLineEdit *edtZusatzRW;
    QRadioButton *rbImGebaeude;
    QRadioButton *rbInAnlage; // RG_Sondereigentume
    QRadioButton *RadioButton1; // Wohnungseigentum
    QRadioButton *RadioButton2; // Einfamilienwohnhäuser
    QLineEdit *edtFileName;
    QToolButton *SpeedButton2;
    QPushButton *BtnStart;
    QPlainTextEdit *Memo_Protokoll;
    QToolButton *SpeedButton1;

    void FormShow() override;
    void SpeedButton2Click();
    void BtnStartClick();
    void Protokoll_Drucken(QPrinter *ziel = nullptr);
    // Opens the written workbook (the tests replace it).
    std::function<void(const QString &)> Mappe_Oeffnen;

private:
    qz::Dienste &m_dienste;
};
