#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QChart;
class QChartView;
class QComboBox;
class QPushButton;
class QRadioButton;
class TStatistikmodulBerechnungspalten;

// "Diagramm": the histogram of the classes or a point cloud of two columns
// of the value matrix (a third column sizes the points), and saving the
// chart as a picture.
class TForm_StatistikmodulDiagramm : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulDiagramm(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix);

    QChartView *Chart1;
    QComboBox *cbXAchse;
    QComboBox *cbYAchse;
    QComboBox *cbZAchse;
    QRadioButton *rbHistogramm;
    QRadioButton *rbDaten;
    QPushButton *BtnDatenreihe;
    QPushButton *BtnSpeichern;

    QChart *Diagramm() const;
    void FormShow() override;
    void BtnDatenreiheClick();
    void Histogramm_Hinzufuegen();
    void Datenreihe_Hinzufuegen();
    void Diagramm_Speichern();
    // Saves the chart under the name with the filter's extension ("" for
    // the first filter, which keeps an extension given); false on failure.
    bool Speichern_Unter(const QString &name, int filter);

private:
    int Spalte(const QComboBox *box) const;

    const TStatistikmodulBerechnungspalten &m_matrix;
    QList<int> m_x, m_y, m_z; // entry -> matrix column (-1 for "(Keine Darstellung)")
};
