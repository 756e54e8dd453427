#pragma once

// "Bodenrichwerte importieren" and "Immobilienrichtwerte importieren": runs
// the import from the stored source, optionally replacing the old rows, and
// keeps a protocol of the names without a key that can be printed.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
namespace qz {
class Datenbankdienst;
}

class TForm_Richtwert_Import : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum class Art { Bodenrichtwerte, Immobilienrichtwerte };
    TForm_Richtwert_Import(qz::Datenbankdienst &Datenbank, Art Was, QWidget *owner = nullptr);

    QCheckBox *CheckBox_Loeschen;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *Memo_Protokoll;
    TQZBitBtn *BitBtn_Import;
    TQZBitBtn *BitBtn_Einstellungen; // standard land values only
    TQZBitBtn *SpeedButton_Drucken;
    // Whether an import reached its end.
    bool Importiert = false;

    // "&Import starten": true when the import reached its end.
    bool Import_Starten();
    // "Meldungen ausdrucken".
    void Protokoll_Drucken();
    // How the printer is chosen (the print dialog by default; false:
    // cancelled). Tests set up a PDF printer instead.
    std::function<bool(QPrinter &)> Drucker_Waehlen;
    // The settings dialog of the source (modal).
    static std::function<void(QWidget *Besitzer)> Einstellungen_Zeigen;

private:
    qz::Datenbankdienst &m_datenbank;
    Art m_art;
};
