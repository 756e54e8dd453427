#pragma once

#include "core/mainf_anbindung.h"
#include "statistics/analysendiagramm.h"
#include "widgets/forms/ui/tform_stdmdichild.h"

#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class TDM_Datenbanken;
class TDMStatistikmodulGMM;
class TStatistikDiagrammflaeche;
class TForm_StatistikmodulDatenzusammenstellung;
class TForm_StatistikmodulFormel;
class TForm_StatistikmodulKovarianz;
class TKlapptafel;

// "Statistikmodul" of a stored statistical evaluation: the data
// compilation with its outlier tree on the left, the list of regression
// and significance analyses with the form of the current one in the
// middle, the chart on the right. One window at a time.
class TForm_StatistikGMM : public TForm_StdMDIChild, public qz::mainf::Statistikfenster
{
    Q_OBJECT
public:
    TForm_StatistikGMM(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikGMM() override;

    static QPointer<TForm_StatistikGMM> Instanz;

    // --- Statistikfenster -------------------------------------------------------------------
    bool Sichtbar() const override { return isVisible(); }
    bool Schliesst() const override { return m_schliesst; }
    void Schliessen() override { close(); }
    void Nach_Vorne() override;
    void Setze_Profil(int profil) override;
    void Starten() override { Starte(); }

    // Loads the profile's compilation and analyses; raises without a profile.
    void Starte();
    int Get_Profil_ID() const { return m_profil; }

    // --- the computation protocol of the forms ------------------------------------------------
    void Setze_Berechnung_aktiv(bool aktiv);
    bool Berechnung_aktiv() const { return m_berechnungAktiv; }
    void Setze_Abbruchwunsch(bool wunsch);
    bool Abbruch_bestaetigt();

    // The current analysis with its rows; null while the list is empty.
    qz::statistics::Diagrammanalyse *Aktuelle_Analyse();
    // Writes the current analysis with its rows and shows the list and the
    // form anew; from inside a grid's change signal (sofort false) the
    // showing waits for the event loop, so that the grid's items live on.
    void Analyse_Speichern(bool sofort = true);
    TForm_StatistikmodulDatenzusammenstellung *Datenzusammenstellung() const { return m_zusammenstellung; }

    // Loads the outlier marks of the current analysis into the matrix when
    // those of another are loaded (the list's scrolling defers it 50 ms).
    void Ausreisser_Nachladen();
    // Shows these analyses as the profile's list (no store read), the
    // first one current.
    void Analysen_Zeigen(std::vector<qz::statistics::Diagrammanalyse> analysen);

    void Aktualisiere_Aktionen();
    // The actions of the tool panel.
    void Neue_Analyse(qz::statistics::Analyseart art);
    void Analyse_Loeschen();
    void Berechnung_Starten();
    void Zeige_Funktionsdiagramm();
    void Waehle_Analyse(int index);

    QAction *ActionAdd, *ActionAddParameterschaetzung, *ActionAddKovarianz, *ActionDelete, *ActionCalc,
        *ActionAbortCalc, *ActionDiagramm, *ActionExcel;
    QTableWidget *CheckDBGridGruppierung;
    TForm_StatistikmodulFormel *Formel;
    TForm_StatistikmodulKovarianz *Kovarianz;
    TStatistikDiagrammflaeche *Diagramm;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Liste_Lesen(int waehlen);
    void Liste_Zeigen();
    void Ausreisser_Sichern();
    void Gitterklick(int zeile, int spalte);

    TDM_Datenbanken &m_dm;
    std::unique_ptr<TDMStatistikmodulGMM> m_speicher;
    TForm_StatistikmodulDatenzusammenstellung *m_zusammenstellung;
    TKlapptafel *m_links, *m_mitte, *m_rechts;
    QSplitter *m_teiler;
    QStackedWidget *m_formen;
    QWidget *m_leer;
    QToolButton *m_knopf3, *m_knopf4;
    std::vector<qz::statistics::Diagrammanalyse> m_analysen;
    int m_aktuell = -1;
    int m_geladen = -1; // the analysis whose outlier marks the matrix holds
    QTimer *m_scrollTimer;
    int m_profil = 0;
    bool m_hatProfil = false;
    bool m_berechnungAktiv = false;
    bool m_abbruchwunsch = false;
    bool m_schliesst = false;
    bool m_fuellt = false;
};
