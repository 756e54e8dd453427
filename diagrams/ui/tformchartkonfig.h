#pragma once

// "Diagramm-Einstellungen": the look of a chart that another window shows
// (view, background, series, legend, title, footer). Every change reaches
// the chart at once; on show the dialog takes a snapshot of the chart's
// settings and reads it back when it is cancelled, so the chart returns to
// its former look. Shown modally by the chart's window, which frees it.

#include "diagrams/charteinstellungen.h"
#include "diagrams/ui/chartbindung.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <functional>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;

class TFormChartKonfig : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Without Steuerung the chart is zoomed and shifted by QChart itself.
    TFormChartKonfig(QWidget *owner, QChartView *Chart, qz::diagrams::Chartsteuerung Steuerung = {});
    ~TFormChartKonfig() override;

    QString Einstellungen_als_XML() const;
    // Applies a snapshot to the chart; answers false.
    bool Einstellungen_aus_XML(const QString &Xml);
    QString Schnappschuss() const { return m_schnappschuss; }

    // The colour, font and text choices (tests put their own answers here);
    // false when the choice was cancelled.
    static std::function<bool(QWidget *, QColor &)> Farbwahl;
    static std::function<bool(QWidget *, QFont &, QColor &)> Schriftwahl;
    static std::function<bool(QWidget *, const QString &, const QString &, QString &)> Textwahl;

    QTabWidget *PageControl;
    // "Ansicht"
    QPushButton *BtnVergroessern, *BtnVerkleinern, *BtnStandard, *BtnZuruecksetzen;
    QCheckBox *CheckBox3D;
    QScrollBar *ScrollTiefe, *ScrollRotation, *ScrollElevation;
    // "Hintergrund"
    QPushButton *BtnBereichsfarbe, *BtnStartfarbe, *BtnEndfarbe;
    QCheckBox *CheckBoxRand, *CheckBoxVerlauf;
    QComboBox *ComboRichtung;
    QLabel *MusterStart, *MusterEnde;
    // "Datenreihen"
    QListWidget *ListeReihen;
    QPushButton *BtnTitel, *BtnHoch, *BtnRunter, *BtnKurvenfarbe;
    QCheckBox *CheckBoxInLegende, *CheckBoxLegende, *CheckBoxDimension;
    QComboBox *ComboStil, *ComboMuster;
    QSpinBox *SpinBreite, *SpinHoehe;
    QGroupBox *GroupMarken;
    QPushButton *BtnMarkenHg, *BtnMarkenSchrift, *BtnPfeilfarbe;
    QCheckBox *CheckBoxTransparent, *CheckBoxPfeile;
    QSpinBox *SpinLaenge;
    // "Titel"
    QComboBox *ComboText;
    QPlainTextEdit *MemoTitel = nullptr;
    QPushButton *BtnTitelSchrift, *BtnTitelHg;
    QCheckBox *CheckBoxTitelSichtbar;
    QLabel *Vorschau;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *Seite_Ansicht();
    QWidget *Seite_Hintergrund();
    QWidget *Seite_Datenreihen();
    QWidget *Seite_Titel();
    void Seite_Laden(int Seite);
    void Reihe_Laden();
    void Titel_Laden();
    int Aktuelle_Reihe() const;
    qz::diagrams::Textbereich &Bereich(qz::diagrams::Charteinstellungen &e) const;
    void Aendern(const std::function<void(qz::diagrams::Charteinstellungen &)> &Schritt);
    void Reihe_Aendern(const std::function<void(qz::diagrams::Reiheneinstellung &)> &Schritt);
    void Reihe_Verschieben(int Richtung);
    void Farbe_Aendern(const std::function<quint32 &(qz::diagrams::Charteinstellungen &)> &Ziel);

    QPointer<QChartView> m_chart;
    qz::diagrams::Chartsteuerung m_steuerung;
    QString m_schnappschuss;
    bool m_blockiert = false;
    bool m_geladen = false;
};
