#pragma once

#include "statistics/ui/tanalysenform.h"

#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TAnalysenkopf;
class TAusreisserSeite;
class TForm_StatistikGMM;
class TSignifikanzanalyse;
class TStatistikmodulBerechnungspalten;

// The form of a significance analysis, docked in the analyses window: the
// coefficients with their ticks and estimates, the hypothesis tests, the
// outlier marking and the protocol; the workbook of the results.
class TForm_StatistikmodulKovarianz : public TAnalysenform
{
    Q_OBJECT
public:
    explicit TForm_StatistikmodulKovarianz(TForm_StatistikGMM *fenster);
    ~TForm_StatistikmodulKovarianz() override;

    void Anzeigen();
    bool Laeuft() const { return m_laeuft; }

    void Berechne();
    void btnHypothesentestClick();
    void btnHypoMarkierenClick();
    void btnAusreisserErmittelnClick();
    void Exportiere_nach_Excel();
    // Into this file (without asking); false after the message.
    bool Exportiere_nach_Excel(const QString &datei);

    QTableWidget *DBGrid1, *GridHypothesen;
    QPushButton *btnStart, *btnAbbruch, *btnHypothesentest, *btnHypoMarkieren;
    QSpinBox *edSignifikanz;
    TAusreisserSeite *Ausreisser;
    QPlainTextEdit *MemoProtokoll;

private:
    std::unique_ptr<TSignifikanzanalyse> Rechner();
    // Runs a computation with the window busy (nothing while one runs).
    bool Rechnen(const std::function<bool(TSignifikanzanalyse &)> &auftrag);
    void Raster_Fuellen();

    bool m_laeuft = false;
};
