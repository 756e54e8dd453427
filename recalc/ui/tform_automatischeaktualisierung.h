#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QTabWidget;
class TDM_Datenbanken;
class TDM_Gebaeude;
class TDM_Bodenpreisindex;

namespace qz::data {
class DataSet;
}

// "Aktualisierung der Bodenrichtwerte": the options of the automatic
// update, its run over the marked contracts of the output list with a
// progress bar and the protocol, which can be printed.
class TForm_AutomatischeAktualisierung : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_AutomatischeAktualisierung(TDM_Datenbanken &Datenbanken, qz::data::DataSet *Vertraege, TDM_Gebaeude *Gebaeude,
                                     TDM_Bodenpreisindex *Bodenpreisindex, QWidget *owner = nullptr);

    QTabWidget *PageControl1; // "Einstellungen", "Ablauf"
    QCheckBox *cbBRW;
    QCheckBox *cbUnbebautErgebnis;
    QCheckBox *cbBebautErgebnis;
    QCheckBox *cbWTEErgebnis;
    QCheckBox *cbGesperrteVertraege;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *Memo1;
    TQZBitBtn *sbPrint;
    TQZBitBtn *BitBtn1; // "Datensätze aktualisieren"
    TQZBitBtn *Button_Abbrechen; // "&Abbrechen" while running
    TQZBitBtn *Button_Schliessen; // "&Schliessen"

    // The run after the confirmation; false when it was not confirmed or
    // ended by an error.
    bool Datensaetze_Aktualisieren();
    QStringList Protokoll() const;
    bool Abbruch_Angefordert() const { return m_abbruch; }

private:
    TDM_Datenbanken &m_dm;
    qz::data::DataSet *m_vertraege;
    TDM_Gebaeude *m_gebaeude;
    TDM_Bodenpreisindex *m_bodenpreisindex;
    bool m_abbruch = false;
};

namespace qz::mainf {
struct TMainF_Anbindung;
}
namespace qz::recalc {
// Registers the dialog in the main window's link table (it works on the
// central data module's output list).
void Aktualisierung_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale);
} // namespace qz::recalc
