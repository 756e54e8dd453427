#pragma once

// "Export einer neuen Kaufpreisauskunft nach Tarnholt-Talvo": the comparison
// prices of the chosen hits of a search as the CSV file the valuation product
// reads, in the condominium layout (export kind 4) or the land layout.

#include "exports/ttalvoexport.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TDM_Text;

namespace qz {
struct Dienste;
namespace data {
class DataSet;
}
} // namespace qz

class TForm_Export_Talvo : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Export_Talvo(QWidget *owner, qz::Dienste &dienste, TDM_Text &text, qz::data::DataSet &ausgabe, int exportart);

    int Exportart() const { return m_exportart; }
    QGroupBox *gbKaufpreis;
    QLabel *lblErklaerung;
    QComboBox *cbKaufpreis;
    QGroupBox *gbStellplatz;
    QComboBox *cbStellplatz;
    QLineEdit *Ed_Datei;
    QToolButton *SB_SaveDialog;
    QProgressBar *ProgressBar1;

    // The layout of the kind and the proposed file.
    void FormShow() override;
    void Passe_Layout_An();
    bool Pruefe_Eingaben();
    void Button_OKClick();
    void SB_SaveDialogClick();

    // The save dialog (the chosen file, empty: cancelled); tests replace it.
    static std::function<QString(QWidget *besitzer, const QString &vorschlag)> &Speicherdialog();

    // OK runs the export; the window closes after a written file.
    void done(int r) override;

private:
    qz::Dienste &m_dienste;
    qz::data::DataSet &m_ausgabe;
    TTalvoExport m_export;
    int m_exportart;
};
