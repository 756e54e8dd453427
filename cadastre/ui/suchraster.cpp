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
    Navigator.confirmDelete = [] {
        return MessageDlg(QStringLiteral("Datensatz löschen?"), MessageType::Confirmation,
                          DialogButton::Ok | DialogButton::Cancel)
               == ModalResult::Ok;
    };
}

void Suchraster_Ereignis(const std::function<void(const std::function<void()> &)> &Ausfuehren,
                         qz::data::DBTableView &Raster, QObject *Objekt, QEvent *Ereignis, TColumn &Erste_Spalte,
                         const std::function<QStringList()> &Auswahlliste, qz::data::DataSet &Tabelle)
{
    if (Objekt != &Raster)
        return;
    if (Ereignis->type() == QEvent::FocusIn)
        Ausfuehren([&] { Erste_Spalte.PickList = Auswahlliste(); });
    else if (Ereignis->type() == QEvent::FocusOut && !Raster.isAncestorOf(QApplication::focusWidget()))
        Ausfuehren([&] { Post_DataSet(Tabelle); });
}

} // namespace qz::cadastre
