#pragma once

#include "platform/registry/registry.h"

#include <QString>

class QWidget;
namespace qz::data {
class DBTableView;
}

// Column widths and positions of the windows' grids, per user in the
// settings tree: below Programm_Schluessel + "Fenster\<window>\<grid>" one
// subkey per column, named by its field name, with the values Width
// (pixels) and Index (position, 0 = first). Window and grid are named by
// their object names (the class name where a window has none). The main
// window keeps one instance for the whole run; the base form's
// DBGrid_Load and DBGrid_Save call it.
class TForm_Einstellung
{
public:
    TForm_Einstellung(qz::RegistryRoot wurzel = qz::RegistryRoot::CurrentUser,
                      const QString &programmname = QStringLiteral("QUENDRA\\"),
                      const QString &praefix = QStringLiteral("Software\\QZSoftware\\"));

    qz::RegistryRoot Wurzelschluessel;
    QString Schluessel_Praefix;
    QString Programm_Schluessel; // Schluessel_Praefix + program name

    // Makes sure the program's key can be written (its folder exists); keys
    // themselves come into being with their first value.
    void Erzeuge_Schluessel();
    // Applies the stored widths and positions. Position by position, the
    // column standing there at that moment gets its width and is moved to
    // its stored position; the walk does not start over after a move, so a
    // column moved in front of the walk is not visited and one moved behind
    // it may be visited twice. A stored position outside the columns raises
    // qz::EListError; the columns handled before keep their changes.
    void Lese_Gridlayout(const QWidget &fenster, qz::data::DBTableView &grid);
    // Stores width and position of every column under its field name.
    void Schreibe_Gridlayout(const QWidget &fenster, const qz::data::DBTableView &grid);

    // The steps of one column (at the display position) below the grid's key.
    void Lese_Spalte(const QString &gridSchluessel, qz::data::DBTableView &grid, int position);
    void Schreibe_Spalte(const QString &gridSchluessel, const qz::data::DBTableView &grid, int position);

    // The position, size and state of a top-level window (value Geometrie
    // below Programm_Schluessel + "Fenster\<window>"); false, changing
    // nothing, when none is stored or it does not fit any screen.
    bool Lese_Fenstergeometrie(QWidget &fenster) const;
    void Schreibe_Fenstergeometrie(const QWidget &fenster) const;

    // Programm_Schluessel + "Fenster\<window>\<grid>".
    QString Grid_Schluessel(const QWidget &fenster, const qz::data::DBTableView &grid) const;
};
