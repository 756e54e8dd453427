#pragma once

#include "dataanalysis/datenanalyse_mappe.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QWidget;
class TStatistikmodulBerechnungspalten;

// "Datenanalyse": writes the contracts marked in the result list into a
// workbook (.xlsx) or text files, the columns from an export profile
// (profile mode) or from the main window's current field selection
// (selection mode, workbook only). The dialog's settings are kept in the
// user's "Datenanalyse" section.
namespace qz::fb {
class Database;
}

class TForm_Datenanalyse : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Datenbank: the main database (its profiles and settings); null: none.
    explicit TForm_Datenanalyse(qz::fb::Database *Datenbank, QWidget *owner = nullptr);

    // Set by the caller before the dialog is shown.
    bool Selektionsmodus = false;
    QList<int> IDs;
    QList<qz::dataanalysis::Kriterium> Kriterien;
    // The matrix of the field selection (selection mode).
    std::function<TStatistikmodulBerechnungspalten *()> Matrix;
    // Opens a written file on the desktop (when "EXCEL_STARTEN" is set).
    std::function<void(const QString &)> Oeffnen;

    QProgressBar *ProgressBar1;
    QRadioButton *rbExcel;
    QRadioButton *rbText;
    QCheckBox *cb1000Trennzeichen;
    QListWidget *ListBoxProfile;
    QLineEdit *EditZeilentrenner;
    QLabel *LabelZeilentrenner;
    QLineEdit *EditFileNameExcel;
    QLineEdit *Edit2;
    QWidget *PanelDoppelteZeilen;
    QCheckBox *cbEineZeileAusgeben;
    QCheckBox *cbDoppelteWerte;
    QLineEdit *EditFileNameTxt;
    QLineEdit *EditTrennzeichen;
    QLineEdit *EditZeichenkette;
    QCheckBox *cbFeldnamen;

    void FormShow() override;
    void rbExcelClick();
    // The run of OK; the dialog stays open when the clerk keeps an
    // existing file.
    void Button_OKClick();

private:
    bool Exportiere_Profil();
    void Exportiere_Selektion();
    void Einstellungen_Speichern();

    QWidget *m_excelPanel;
    QWidget *m_textPanel;
    bool m_abbruch = false;
    qz::fb::Database *m_db;
};
