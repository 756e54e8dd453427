#pragma once

#include <QTableView>

#include <utility>

class TGridLine;
class TStatistikmodulBerechnungBaumklasse;
class QIdentityProxyModel;

// The selection grid of the result list: the rows of the field-driven
// retrieval over the grid model, in alternating row colours; a left click
// on a header sorts by that column (again: the other direction).
// The page to read is kept here for the selection object the main window
// creates on this grid.
class Selektionsraster : public QTableView
{
    Q_OBJECT
public:
    explicit Selektionsraster(QWidget *parent = nullptr);

    void Setze_Modell(TStatistikmodulBerechnungBaumklasse *modell);
    TStatistikmodulBerechnungBaumklasse *Modell() const { return m_modell; }
    int Seite() const { return m_seite; }
    void Setze_Seite(int seite) { m_seite = seite; }
    // Set when a search ran again: its contracts are written anew for the
    // session before the next retrieval (taken by the selection object).
    bool Neue_Suche_Nehmen() { return std::exchange(m_neueSuche, false); }
    void Neue_Suche() { m_neueSuche = true; }

    // The grid line of the current row (null without one), and moving to
    // a row (selected, focused, scrolled into view).
    TGridLine *Aktuelle_Zeile() const;
    void Gehe_Zu(int zeile);
    int Sortierspalte() const { return m_sortierspalte; }
    Qt::SortOrder Sortierrichtung() const { return m_richtung; }
    void Kopf_Geklickt(int spalte, Qt::MouseButton knopf = Qt::LeftButton);

signals:
    void Zeile_Gewechselt();
    // the model was filled anew (its columns may have changed)
    void Neu_Gefuellt();

private:
    TStatistikmodulBerechnungBaumklasse *m_modell = nullptr;
    QIdentityProxyModel *m_farben;
    int m_seite = 1;
    bool m_neueSuche = false;
    int m_sortierspalte = -1;
    Qt::SortOrder m_richtung = Qt::AscendingOrder;
};
