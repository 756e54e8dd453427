#pragma once

#include "search/fields/feldauswahlbaum.h"

#include <QObject>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
namespace qz {
class Datenbankdienst;
}
class TEingabefeld;
class TObjektarten;
class TObjektartenBaumklasse;

// The tree of input masks and their fields ("Dialogfeld /
// Erfassungsfeld"), showing only what applies to every checked object
// type of its object-type tree. Mode 0 serves the statistics module, 1 the
// selection grid, 2 the real-estate reference values.
class TFeldauswahlBaumklasse : public QObject
{
    Q_OBJECT
public:
    TFeldauswahlBaumklasse(qz::Datenbankdienst &datenbank, TObjektartenBaumklasse *objektarten, int modus,
                           int hoechsteObjektart, QTreeWidget *baum);
    ~TFeldauswahlBaumklasse() override;

    // Told whether the focused node is a field.
    std::function<void(bool)> Aenderung;
    // Modes 0 and 1: whether a field has a column already (drawn blue).
    std::function<bool(int feldId)> Hat_Spalte;

    void Baum_Aufbauen();
    void Filtern(const TObjektarten &auswahl);
    TEingabefeld *GetGewaehltesFeld() const;
    bool IstFeldGewaehlt() const { return GetGewaehltesFeld() != nullptr; }
    void Alle_Aufklappen();
    void Alle_Zuklappen();
    void Baum_Leeren();
    // Draws the column fields blue again after columns changed.
    void Markierung_Erneuern() { Items_Abgleichen(); }
    const qz::search::Feldauswahlknoten_Liste &Knoten() const { return m_knoten; }
    // The caption a node shows now.
    static QString Text(QTreeWidgetItem *item);

private:
    void Items_Abgleichen();

    qz::Datenbankdienst &m_datenbank;
    TObjektartenBaumklasse *m_objektarten;
    int m_modus;
    int m_hoechste;
    QTreeWidget *m_baum;
    int m_ergebnismaske = -1;
    qz::search::Feldauswahlknoten_Liste m_knoten;
};
