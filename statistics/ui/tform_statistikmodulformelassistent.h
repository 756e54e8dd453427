#pragma once

#include "statistics/formelassistent_rechnung.h"
#include "statistics/tdm_formelassistent.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TFormeltastatur;

// "Formelassistent": computes one value from a free formula with the
// values of its parameters, from a stored regression analysis or from a
// stored significance analysis. Ergebnis holds the last computed value;
// it has none before a computation and after a failed one (the user is
// told why), so that a caller never takes a made-up 0. In the mode for
// reference-value formulas (IRW_Modus) only the formula with the names MV
// and MB and the rounding are edited.
class TForm_StatistikmodulFormelassistent : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulFormelassistent(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikmodulFormelassistent() override;

    // set by the caller before showing
    int Formelart = 0;
    bool IRW_Modus = false;
    std::optional<long double> Ergebnis;

    QTabWidget *Seiten;
    // free formula
    QLineEdit *EditFormel = nullptr;
    TFormeltastatur *Tastatur;
    QTableWidget *GridParameter;
    QPushButton *btnFormelLaden;
    QPushButton *btnFormelSpeichern;
    // regression
    QTableWidget *ListeRegression;
    QPlainTextEdit *MemoRegression;
    QPushButton *btnRegressionVerwenden;
    QGroupBox *GroupRegression;
    QTableWidget *GridKoeffizienten;
    QTableWidget *GridRegressionParameter;
    // significance
    QTableWidget *ListeSignifikanz;
    QPlainTextEdit *MemoSignifikanz;
    QPushButton *btnSignifikanzVerwenden;
    QGroupBox *GroupSignifikanz;
    QLabel *LabelMittelwert;
    QTableWidget *GridQualitativ;
    QTableWidget *GridQuantitativ;
    // result and rounding
    QGroupBox *GroupErgebnis;
    QLabel *LabelErgebnis;
    QWidget *PanelRunden;
    QCheckBox *cxCheckBox1;
    QSpinBox *cxSpinEdit1;
    QPushButton *btnBerechnen;

    // the formula field was left: the parameters follow its variables
    void Parameter_Ermitteln();
    // "&Berechnen" on the active page
    void Berechnen();
    void Formel_Laden();
    void Formel_Speichern();
    void Regression_Verwenden();
    void Signifikanz_Verwenden();
    void Ergebnis_Zeigen();
    // OK: false leaves the dialog open
    bool Bestaetigen();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *Seite_Formel();
    QWidget *Seite_Analysen(bool regression);
    void Modus_Anwenden();
    void Listen_Oeffnen();
    void Parameter_Zeigen(const std::vector<qz::statistics::Formelparameter> &p);
    std::vector<qz::statistics::Formelparameter> Parameter_Lesen() const;
    void Qualitativ_Zeigen();
    void Haken_Setzen();
    void Berechnet(const qz::statistics::Formelwert &w);

    TDM_Datenbanken &m_dm;
    std::unique_ptr<TDM_FormelAssistent> m_store;
    std::vector<TDM_FormelAssistent::Angebotene_Analyse> m_regressionen;
    std::vector<TDM_FormelAssistent::Angebotene_Analyse> m_signifikanzen;
    std::optional<qz::statistics::Regressionsmodell> m_regression;
    std::optional<qz::statistics::Signifikanzmodell> m_signifikanz;
    bool m_modusAngewendet = false;
};
