#pragma once

// "Bodenrichtwerte exportieren" and "Immobilienrichtwerte exportieren": the
// rows of a list of standard land values or reference values, as the
// window shows them, into a workbook or a delimited text file whose
// columns carry the names the imports read. Folders and text options are
// those of the data-analysis export.

#include "landvalues/richtwertexport.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QRadioButton;
namespace qz::data {
class DataSet;
}

class TForm_Richtwerte_Exportieren : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum class Art { Bodenrichtwerte, Immobilienrichtwerte };
    TForm_Richtwerte_Exportieren(Art Was, qz::data::DataSet &Liste, QWidget *owner = nullptr);

    QRadioButton *rbExcel;
    QRadioButton *rbText;
    QFrame *PanelExcel;
    QFrame *PanelText;
    QLineEdit *EditFileNameExcel;
    QLineEdit *EditIntervall; // always 150
    QLineEdit *EditFileNameTxt;
    QLineEdit *EditTrennzeichen;
    QLineEdit *EditZeichenkette;
    QCheckBox *cbFeldnamen;
    QCheckBox *cb1000Trennzeichen;
    QProgressBar *ProgressBar1;

    // Opens a written workbook (empty: nothing is opened).
    static std::function<void(const QString &Datei)> Oeffnen;

    void FormShow() override;
    void done(int r) override;
    // The export to the chosen target; false when nothing was written
    // (refused, cancelled or failed).
    bool Exportieren();

private:
    void Ziel_Zeigen();
    Art m_art;
    qz::data::DataSet &m_liste;
    bool m_abgebrochen = false;
    bool m_laeuft = false;
};
