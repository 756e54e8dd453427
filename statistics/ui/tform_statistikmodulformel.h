#pragma once

#include "statistics/regressionsanalyse.h"
#include "statistics/ui/tanalysenform.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TAnalysenkopf;
class TAusreisserSeite;
class TForm_StatistikGMM;
class TStatistikmodulBerechnungspalten;

// The form of a regression analysis, docked in the analyses window: the
// formula, the computation with its protocol, the coefficients with their
// start values and estimates, the outlier marking, the hypothesis test,
// the chart settings and the computation settings.
class TForm_StatistikmodulFormel : public TAnalysenform
{
    Q_OBJECT
public:
    explicit TForm_StatistikmodulFormel(TForm_StatistikGMM *fenster);
    ~TForm_StatistikmodulFormel() override;

    // Shows the current analysis of the window.
    void Anzeigen();

    // The coefficient and hypothesis rows of the current analysis anew.
    void Bilde_Ableitungen();
    // "Berechnung starten": start values and the regression.
    void Berechne();
    void btnAusreisserErmittelnClick();
    void JvXPButton3Click();
    void btnHypothesentestClick();

    QPushButton *btnStart, *btnAbbruch, *btnZuruecksetzen, *btnHypothesentest, *btnDiagramm;
    QProgressBar *ProgressNaeherung;
    QPlainTextEdit *MemoProtokoll;
    QTableWidget *GridKoeffizienten, *GridHypothesen;
    TAusreisserSeite *Ausreisser;
    QSpinBox *edSignifikanz;
    QSpinBox *edExpUnten, *edExpOben, *edRichtwert, *edEinzeltest, *edIterationen, *edEpsilon;
    QComboBox *cbTests;
    QPushButton *colBoxFarbeAktiv, *colBoxFarbeInaktiv, *colBoxFarbeFunktion, *colBoxProzentFunktion,
        *colBoxSigmaFunktion;
    QComboBox *cbSymbolAktiv, *cbSymbolInaktiv;
    QCheckBox *chkProzent, *chkSigma;
    QSpinBox *edProzentKurve, *edSigmaKurve;

private:
    std::unique_ptr<TRegressionsanalyse> Rechner();
    // Runs a computation with the window busy (nothing while one runs).
    bool Rechnen(const std::function<bool(TRegressionsanalyse &)> &auftrag);
    Regressionseinstellungen Einstellungen() const;
    void Diagrammeinstellungen_Uebernehmen();
    void Raster_Fuellen();

    int m_gezeigt = -1; // the analysis shown last
};
