#pragma once

#include "widgets/forms/ui/tform_std.h"

#include <QList>

#include <functional>

class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class TAnalysenkopf;
class TForm_StatistikGMM;
class TStatistikmodulBerechnungspalten;

// Base of the regression and significance forms docked in the analyses
// window: the formula head above the pages, the value matrix and the
// profile handed in by the window.
class TAnalysenform : public TForm_Std
{
    Q_OBJECT
public:
    TAnalysenform(TForm_StatistikGMM *fenster, const QString &name);

    void Setze_Spalten(TStatistikmodulBerechnungspalten *matrix) { m_matrix = matrix; }
    void Setze_Profil(int profil);

    TAnalysenkopf *Kopf;
    QTabWidget *PageControl;

protected:
    // A page of the form; it scrolls when the window is low.
    void Seite_Hinzufuegen(QWidget *seite, const QString &titel);
    // The hypothesis test page: in its head the start button, the buttons
    // weitere makes on the page and the significance level in percent
    // (1..99, initially 5); below it the test table, whose first column
    // names what is tested.
    void Hypothesenseite_Anlegen(const QString &ersteSpalte,
                                 const std::function<QList<QPushButton *>(QWidget *seite)> &weitere,
                                 QPushButton *&start, QSpinBox *&signifikanz, QTableWidget *&tabelle);
    void showEvent(QShowEvent *e) override;

    TForm_StatistikGMM *m_fenster;
    TStatistikmodulBerechnungspalten *m_matrix = nullptr;
    bool m_fuellt = false;

private:
    bool m_profilGesetzt = false;
};
