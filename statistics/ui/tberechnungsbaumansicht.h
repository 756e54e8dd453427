#pragma once

#include <QTreeView>

class TStatistikmodulBerechnungBaumklasse;

// The calculation tree: a grid over the value matrix's rows. A click on a
// row's first column (and in the outlier mode the space key) changes the
// row as the model's mode says; a header click sorts (a second click on
// the same column reverses); a value column dragged to another place moves
// its matrix column; a double-click on a value column's header asks for
// its renaming.
class TBerechnungsbaumAnsicht : public QTreeView
{
    Q_OBJECT
public:
    explicit TBerechnungsbaumAnsicht(QWidget *parent = nullptr);

    void Setze_Modell(TStatistikmodulBerechnungBaumklasse *modell);
    TStatistikmodulBerechnungBaumklasse *Modell() const { return m_modell; }
    // Column 0 as the model's mode has it.
    void Modus_Anwenden();
    // After the model was rebuilt: the second row focused and selected
    // (a single row gets no focus), the value columns 180 pixels wide.
    void Zeilen_Aufbauen();
    // Every column as wide as its contents (column 0 keeps its mode's
    // width).
    void Spalten_Anpassen();
    // The column sorted by the last header click; -1 when none.
    int Sortierspalte() const { return m_sortierspalte; }

signals:
    // The matrix column whose header was double-clicked.
    void Spalte_Umbenennen(int matrixspalte);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void Kopf_Geklickt(int spalte);
    void Kopf_Verschoben(int logisch, int alt, int neu);
    void Breite_Begrenzen(int spalte, int alt, int neu);

    TStatistikmodulBerechnungBaumklasse *m_modell = nullptr;
    int m_gedrueckt = -1; // the row the mouse went down on in column 0
    int m_sortierspalte = -1;
    Qt::SortOrder m_richtung = Qt::AscendingOrder;
};
