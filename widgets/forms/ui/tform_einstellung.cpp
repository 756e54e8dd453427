/*
 * Saves and restores window geometry and grid column layout through qz::Registry. Keys are built
 * from the program key, the window name, the grid name and the field name, so reading and writing
 * meet only while these names stay the same. The grid routines walk the display positions and
 * leave each column to the single-column routines. Each access opens its own Registry object on
 * Wurzelschluessel.
 */
#include "widgets/forms/ui/tform_einstellung.h"

#include "core/elisterror.h"
#include "platform/data/ui/dbtableview.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Objects without an object name share their class name, so two such grids in one window would use
// the same key; name them to keep them apart.
QString nameOf(const QObject &object)
{
    return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className()) : object.objectName();
}

QString spaltenSchluessel(const QString &gridSchluessel, const QString &feldname)
{
    // a column without field name uses the grid's key itself
    return feldname.isEmpty() ? gridSchluessel : gridSchluessel + QLatin1Char('\\') + feldname;
}

const QString kWidth = QStringLiteral("Width");
const QString kIndex = QStringLiteral("Index");
const QString kGeometrie = QStringLiteral("Geometrie");

} // namespace

// The parts are joined without a separator, so praefix and programmname must each bring their own
// trailing backslash.
TForm_Einstellung::TForm_Einstellung(qz::RegistryRoot wurzel, const QString &programmname, const QString &praefix)
    : Wurzelschluessel(wurzel)
    , Schluessel_Praefix(praefix)
    , Programm_Schluessel(praefix + programmname)
{ }

void TForm_Einstellung::Erzeuge_Schluessel()
{
    QDir().mkpath(QFileInfo(qz::Registry::fileFor(Wurzelschluessel)).absolutePath());
}

QString TForm_Einstellung::Grid_Schluessel(const QWidget &fenster, const qz::data::DBTableView &grid) const
{
    return Programm_Schluessel + QStringLiteral("Fenster\\") + nameOf(fenster) + QLatin1Char('\\') + nameOf(grid);
}

bool TForm_Einstellung::Lese_Fenstergeometrie(QWidget &fenster) const
{
    const qz::Registry reg(Wurzelschluessel);
    const QString key = Programm_Schluessel + QStringLiteral("Fenster\\") + nameOf(fenster);
    const QByteArray geometrie = QByteArray::fromBase64(reg.readString(key, kGeometrie).toLatin1());
    if (geometrie.isEmpty())
        return false;
    // restoreGeometry changes the window before the screen can be checked, so place and state are
    // kept for putting back.
    const QRect vorher = fenster.geometry();
    const Qt::WindowStates zustand = fenster.windowState();
    if (!fenster.restoreGeometry(geometrie))
        return false;
    // a screen that is gone: the window keeps its place
    if (!QGuiApplication::screenAt(fenster.geometry().center())) {
        // The state goes back first, then the rectangle that was read under it.
        fenster.setWindowState(zustand);
        fenster.setGeometry(vorher);
        return false;
    }
    return true;
}

void TForm_Einstellung::Schreibe_Fenstergeometrie(const QWidget &fenster) const
{
    qz::Registry reg(Wurzelschluessel);
    reg.writeString(Programm_Schluessel + QStringLiteral("Fenster\\") + nameOf(fenster), kGeometrie,
                    QString::fromLatin1(fenster.saveGeometry().toBase64()));
}

void TForm_Einstellung::Lese_Spalte(const QString &gridSchluessel, qz::data::DBTableView &grid, int position)
{
    const qz::Registry reg(Wurzelschluessel);
    const QString key = spaltenSchluessel(gridSchluessel, grid.fieldNameAt(position));
    // The current width is the default, so a column with nothing stored keeps it. The width is set
    // before the index is checked and thus stays even when the index raises the error.
    grid.setWidthAt(position, reg.readInteger(key, kWidth, grid.widthAt(position)));
    // The default is the column's own position, which means no move.
    const int index = reg.readInteger(key, kIndex, position);
    if (index == position)
        return;
    if (index < 0 || index >= grid.gridColumnCount())
        throw qz::EListError(index);
    grid.moveColumn(position, index);
}

void TForm_Einstellung::Schreibe_Spalte(const QString &gridSchluessel, const qz::data::DBTableView &grid, int position)
{
    qz::Registry reg(Wurzelschluessel);
    const QString key = spaltenSchluessel(gridSchluessel, grid.fieldNameAt(position));
    reg.writeInteger(key, kWidth, grid.widthAt(position));
    // This is the display position at the time of saving, the same numbering Lese_Spalte passes to
    // moveColumn.
    reg.writeInteger(key, kIndex, position);
}

void TForm_Einstellung::Lese_Gridlayout(const QWidget &fenster, qz::data::DBTableView &grid)
{
    const QString key = Grid_Schluessel(fenster, grid);
    // Moving columns leaves their number unchanged, so one count serves the whole walk. With A, B,
    // C stored at 2, 0, 1, position 0 moves A to the end, giving B, C, A; positions 1 and 2 then
    // find C and A in place.
    const int n = grid.gridColumnCount();
    for (int p = 0; p < n; ++p)
        Lese_Spalte(key, grid, p);
}

void TForm_Einstellung::Schreibe_Gridlayout(const QWidget &fenster, const qz::data::DBTableView &grid)
{
    const QString key = Grid_Schluessel(fenster, grid);
    for (int p = 0; p < grid.gridColumnCount(); ++p)
        Schreibe_Spalte(key, grid, p);
}
