#pragma once

#include "statistics/tdm_formelauswahl.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

// "Regressionsanalysen auswählen" / "Signifikanzanalysen auswählen": which
// analyses of all profiles the formula assistant offers, each under a name
// and with a description of its own.
class TForm_StatistikmodulFormelauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulFormelauswahl(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikmodulFormelauswahl() override;

    // 0 regression analyses, 1 significance analyses
    void Setze_Art(int art);

    QGroupBox *Gruppe;
    QLabel *Hinweis;
    QTableWidget *Grid;
    QLabel *LabelAnalyse;
    QLineEdit *EditProfil;
    QPlainTextEdit *MemoProfil;
    QPlainTextEdit *MemoAnalyse;

    // the rows as the grid holds them
    std::vector<TDM_FormelAuswahl::Zeile> Zeilen() const;
    // OK: false leaves the dialog open
    bool Bestaetigen();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Zeile_Gewaehlt(int zeile);

    std::unique_ptr<TDM_FormelAuswahl> m_dm;
    qz::statistics::Analyseart m_art = qz::statistics::Analyseart::Regression;
    std::vector<TDM_FormelAuswahl::Zeile> m_zeilen;
    bool m_geladen = false;
};
