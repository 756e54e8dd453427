/*
 * Gives search grids their shared behaviour: a question before deleting, a fresh pick list on
 * entry and a posted row on leaving. The window passes on the events it sees, and its own runner
 * executes the handlers.
 */
#include "cadastre/ui/suchraster.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "platform/data/dataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tcolumnliste.h"

#include <QApplication>
#include <QEvent>

namespace qz::cadastre {

void Suchraster_Navigator(qz::data::DBNavigator &Navigator)
{
    // The row is deleted on OK; closing the question in another way keeps it.
    Navigator.confirmDelete = [] {
        return MessageDlg(QStringLiteral("Datensatz löschen?"), MessageType::Confirmation,
                          DialogButton::Ok | DialogButton::Cancel)
               == ModalResult::Ok;
    };
}

void Suchraster_Ereignis(const std::function<void(const std::function<void()> &)> &Ausfuehren,
                         const qz::data::DBTableView *Raster, QObject *Objekt, QEvent *Ereignis, TColumn &Erste_Spalte,
                         const std::function<QStringList()> &Auswahlliste, qz::data::DataSet &Tabelle)
{
    // the form base watches the whole application, also while the window
    // is still being built and has no grid yet
    if (!Raster || Objekt != Raster)
        return;
    // When focus goes to a child of the grid, such as a cell editor, the clerk is still typing in
    // the row, so it is not posted yet.
    if (Ereignis->type() == QEvent::FocusIn)
        Ausfuehren([&] { Erste_Spalte.PickList = Auswahlliste(); });
    else if (Ereignis->type() == QEvent::FocusOut && !Raster->isAncestorOf(QApplication::focusWidget()))
        Ausfuehren([&] { Post_DataSet(Tabelle); });
}

} // namespace qz::cadastre
