#pragma once

// The page "GIS Einstellungen": the rows of the GIS group in a grid (key
// read-only, value editable), written by ID when the page is left or the
// database closed, and the load of further rows from a settings file.

#include "dbwart/gis_einstellungen.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TFrame_GIS_Einstellungen : public QWidget
{
    Q_OBJECT
public:
    // Builds into the page (which has no layout yet).
    explicit TFrame_GIS_Einstellungen(QWidget *seite);

    // Fills the grid with the rows of the group (Open_GISEinstellungen).
    void Oeffnen(fb::Database &db, const QString &gruppe);
    // Writes changed values and empties the grid (Close_GISEinstellungen).
    void Schliessen();
    // Transfers the settings of the file into the group, then fills the grid
    // anew; a file that cannot be read gets the warning naming it.
    void Lade_GIS_Einstellungen(const QString &datei);
    // "Einstellungen laden": asks for the file.
    void cxBtnGisEinstellungenClick();

    QTableWidget *Grid;
    QPushButton *cxBtnGisEinstellungen;

private:
    fb::Database *m_db = nullptr;
    QString m_gruppe;
    std::vector<GIS_Einstellung> m_zeilen;
};

} // namespace qz::dbwart
