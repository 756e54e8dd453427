#pragma once

// "Liste exportieren": one of the lookup lists that their windows import
// from workbooks, written into a new workbook with the headings the import
// expects.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QLineEdit;
class QProgressBar;
class QToolButton;

namespace qz {
struct Dienste;
}

class TForm_Tabelle_Exportieren : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Tabelle_Exportieren(QWidget *owner, qz::Dienste &dienste, const QString &tabelle, int spalten);

    QProgressBar *ProgressBar1;
    QLineEdit *Ed_Dateiname;
    QToolButton *SpeedButton1;
    QLineEdit *Ed_Intervall;

    // The proposed file in the data-analysis workbook folder.
    void FormShow() override;
    void SpeedButton1Click();
    void Button_OKClick();
    // Writes the list; false when cancelled or not saved.
    bool Exportiere_Tabelle(bool ersetzen);

    // The save dialog (the chosen file, empty: cancelled); tests replace it.
    static std::function<QString(QWidget *besitzer, const QString &vorschlag)> &Speicherdialog();

    // OK runs the export; the window closes after a written file.
    void done(int r) override;

private:
    qz::Dienste &m_dienste;
    QString m_tabelle;
    int m_spalten;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
};
