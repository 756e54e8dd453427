#pragma once

#include "statistics/regressionsanalyse.h"

#include <QWidget>

class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The page "Ausreißer markieren" of the regression and significance forms:
// the percentage band, the standard-deviation band, all contracts active or
// inactive, which rows are checked, the start button and the progress.
class TAusreisserSeite : public QWidget
{
    Q_OBJECT
public:
    // mitMarkierten: the third choice of rows to check (significance analyses)
    TAusreisserSeite(QWidget *eltern, bool mitMarkierten);

    enum class Auftrag { Prozent, Sigma, Aktivieren, Deaktivieren };
    Auftrag Gewaehlt() const;
    // Band widths and the rows to check into the settings.
    void Einstellungen_Lesen(Regressionseinstellungen &e) const;
    // Runs the chosen marking on a regression or significance analysis.
    template <class Rechner>
    void Ausfuehren(Rechner &r) const
    {
        switch (Gewaehlt()) {
        case Auftrag::Aktivieren: r.Alle_Vertraege(true); break;
        case Auftrag::Deaktivieren: r.Alle_Vertraege(false); break;
        case Auftrag::Prozent: r.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent); break;
        case Auftrag::Sigma: r.Ausreisser_Markieren(TRegressionsanalyse::Band::Sigma); break;
        }
    }

    QRadioButton *rbProzent, *rbSigma, *rbAktivieren, *rbDeaktivieren;
    QSpinBox *edProzent, *edSigma;
    QRadioButton *rbAlle, *rbNichtManuell, *rbNichtMarkiert;
    QPushButton *btnAusreisserErmitteln;
    QProgressBar *Fortschritt;

signals:
    void Starten();
};
