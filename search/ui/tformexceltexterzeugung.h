#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QLineEdit;
class QToolButton;
class TForm_Suchergebnis;
namespace qz {
class Datenbankdienst;
}

// "Excel-Ausgabe": asks for the file name and writes the criteria hit list
// of a result window as a workbook (.xlsx), which the desktop then opens
// when the setting EXCEL_STARTEN of DATENANALYSE of the database handed in
// is on (without a database it opens it).
class TFormExcelTexterzeugung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TFormExcelTexterzeugung(QWidget *owner = nullptr, qz::Datenbankdienst *Datenbank = nullptr);

    // 1: the criteria hit list (any other value writes nothing)
    int Modus = 0;
    TForm_Suchergebnis *Suchergebnis = nullptr;

    QLineEdit *Ed_DateiPfadName;
    QToolButton *SB_SaveDialog;

    void FormShow() override;
    // Writes and saves the workbook; false when nothing was saved.
    bool Trefferliste_Schreiben();
    // "&OK": writes; the dialog closes unless saving failed.
    void Text_erzeugen();
    void done(int r) override;

    // Opens a written workbook (the desktop's opener; tests replace it).
    static std::function<void(const QString &Datei)> Dokument_Oeffnen;
    // The folder of the proposal (the module setting of the statistics
    // folder; tests replace it).
    static std::function<QString()> Statistikordner;

private:
    void SB_SaveDialogClick();
    qz::Datenbankdienst *m_datenbank;
};
