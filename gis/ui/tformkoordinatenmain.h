#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
namespace qz {
struct Dienste;
}

// "Koordinaten Ex-/Import": the parcels' Gauss-Krueger coordinates written
// to a CSV file or read back from one, with the separator, the number of
// decimals and the decimal-comma option kept per user.
class TFormKoordinatenMain : public TForm_StdDlg
{
    Q_OBJECT
public:
    TFormKoordinatenMain(QWidget *owner, qz::Dienste &Dienste);

    void Lese_Einstellungen();
    void Schreibe_Einstellungen();
    void Button_OK1Click();
    // "Ex-/Import &starten"
    void cxButton2Click();

    // The file of a run (a file dialog by default; tests answer): empty
    // when cancelled.
    // vorschlag: the folder or file the dialog starts with.
    static std::function<QString(QWidget *, bool speichern, const QString &vorschlag)> &Datei_Waehlen();

    QRadioButton *RB_Export;
    QRadioButton *RB_Import;
    QLineEdit *cxTextEdit1;
    QLineEdit *cxTextEdit2;
    QCheckBox *CheckBox1;
    QPushButton *cxButton2;
    QPushButton *Button_OK1;

private:
    QString Schluessel() const;
    qz::Dienste &m_dienste;
};
