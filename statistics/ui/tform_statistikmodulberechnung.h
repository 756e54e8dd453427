#pragma once

#include "widgets/forms/ui/tform_std.h"

#include <functional>

class QAction;
class QGroupBox;
class QSplitter;
class QTreeView;
class TDM_Datenbanken;
class TForm_StatistikmodulDatenzusammenstellung;
class TStatistikmodulBerechnungspalten;
class TStatistikmodulStatistikBaumklasse;

// The right-hand part of the statistics module window: the commands of the
// module on the tool panel "Daten", the data compilation and, below it, the
// statistics result tree, which keeps its columns in step with the
// calculation tree.
class TForm_StatistikmodulBerechnung : public TForm_Std
{
    Q_OBJECT
public:
    TForm_StatistikmodulBerechnung(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikmodulBerechnung() override;

    QGroupBox *toolBarBerechnung;
    QSplitter *Splitter;
    QTreeView *vtStatistik;
    TForm_StatistikmodulDatenzusammenstellung *Datenzusammenstellung;

    QAction *ActionDatenAbrufen;
    QAction *ActionSave;
    QAction *ActionCalcStatistik;
    QAction *ActionDiagramm;
    QAction *ActionKlassenbildung;
    QAction *ActionSpalteRename;
    QAction *ActionAddBerechnungsspalte;
    QAction *ActionDeleteBerechnungsspalte;
    QAction *ActionDatenausgabe;
    QAction *ActionStatistikmodul;

    TStatistikmodulStatistikBaumklasse &Statistikbaum() const { return *m_statistik; }
    TStatistikmodulBerechnungspalten &GetBerechnungspalten() const;

    // The general-profile dialog (kind, mode 0 saving / 1 opening); true
    // with the new profile's ID after OK.
    std::function<bool(QWidget *besitzer, int art, int modus, int &profil)> Profildialog;
    // "stat. Auswertung" (the statistics module window's command).
    std::function<void()> Statistische_Auswertung;
    // The criteria line of the search the data came from (for the output).
    std::function<QString()> Selektionskriterien;

    void Setze_SQL(const QString &sql);
    void Setze_Profil(int profil);
    void Setze_Quelle(int quelle);
    void Daten_Abrufen();
    // Saves the compilation as a profile of the kind data compilation
    // (kind flag set) or statistical evaluation: the profile dialog, then
    // the columns and contracts; a failed write removes the profile again
    // and says so. False without columns, when cancelled or failed.
    bool Speichern(int &profil, QString &name, bool datenzusammenstellung);
    void Statistiken_Berechnen();
    void Klassenbildung();
    void Spalte_Umbenennen(int matrixspalte);
    void Berechnungsspalte_Anlegen();
    void Berechnungsspalte_Loeschen();
    void Diagramm();
    void Datenausgabe();
    // Every group of the statistics tree open, its caption over the row.
    void Gruppen_Aufklappen();

private:
    void Statistikspalten_Angleichen();
    // Ends what the trees tell this window (their columns, widths and
    // scrolling).
    void Baeume_Trennen();

    TDM_Datenbanken &m_dm;
    TStatistikmodulStatistikBaumklasse *m_statistik;
    bool m_sperre = false;
};
