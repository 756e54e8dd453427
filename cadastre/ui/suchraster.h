#pragma once

#include <QStringList>

#include <functional>

class QEvent;
class QObject;
struct TColumn;
namespace qz::data {
class DataSet;
class DBNavigator;
class DBTableView;
} // namespace qz::data

// What the search grids of the cadastre windows share (an in-memory table
// the clerk types into): the navigator's delete question, and the pick list
// of the first column filled whenever the grid gets the focus, the pending
// row posted when it loses it.
namespace qz::cadastre {

void Suchraster_Navigator(qz::data::DBNavigator &Navigator);
// ausfuehren: the window's way of running a handler and showing its error
void Suchraster_Ereignis(const std::function<void(const std::function<void()> &)> &Ausfuehren,
                         const qz::data::DBTableView *Raster, QObject *Objekt, QEvent *Ereignis, TColumn &Erste_Spalte,
                         const std::function<QStringList()> &Auswahlliste, qz::data::DataSet &Tabelle);

} // namespace qz::cadastre
