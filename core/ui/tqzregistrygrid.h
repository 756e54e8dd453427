#pragma once

#include "platform/data/ui/dbtableview.h"
#include "platform/registry/registry.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

// Keeps the column layout of one grid in the settings tree: every column
// in display order with its field name, width, title and visibility, as
// one value per layout below Section. The user's layout is the value
// Ident; the layout the window gives the grid is kept as "Standard", so
// the user can return to it.
//
// A window sets DBGrid, RootKey, Section and Ident, calls
// Spaltenlayout_Laden when it is shown (while the grid has its designed
// columns), Spaltenlayout_Speichern when it closes and
// Standardlayout_Laden for the user's reset. Without a grid every
// operation does nothing.
class TQZRegistryGrid : public QObject
{
    Q_OBJECT
public:
    static const QString kStandard; // "Standard"

    explicit TQZRegistryGrid(QObject *owner = nullptr);

    qz::RegistryRoot RootKey = qz::RegistryRoot::CurrentUser;
    QString Section; // full key path below RootKey
    QString Ident; // value name of the user's layout

    qz::data::DBTableView *DBGrid() const { return m_grid; }
    void SetDBGrid(qz::data::DBTableView *grid);

    // Writes the grid's columns under the value name (replacing it); a
    // failed write raises the registry's error.
    void Speichere_Spaltenlayout(const QString &name);
    // Replaces the grid's columns by the layout stored under the value name;
    // a missing or empty value leaves the grid alone, a damaged one raises
    // qz::Exception.
    void Lade_Spaltenlayout(const QString &name);
    // Stores the grid's layout as "Standard", then loads the user's.
    void Spaltenlayout_Laden();
    void Spaltenlayout_Speichern();
    void Standardlayout_Laden();

    // The stored form of a grid's columns and back (qz::Exception for data
    // that is no layout).
    static QByteArray Spalten_Speichern(const qz::data::DBTableView &grid);
    static void Spalten_Laden(qz::data::DBTableView &grid, const QByteArray &daten);

private:
    QPointer<qz::data::DBTableView> m_grid;
};
