#include "platform/data/ui/editcommit.h"

#include "platform/data/ui/dbtableview.h"

#include <QAbstractItemView>
#include <QMetaObject>

namespace {

// The editing state of a view is kept protected; the pointer to that member
// reads it on any view.
struct Zustand : QAbstractItemView {
    using QAbstractItemView::EditingState;
    using QAbstractItemView::state;
};
constexpr auto kZustand = &Zustand::state;

} // namespace

int qz::data::Offene_Eingaben_Uebernehmen(QWidget *bereich)
{
    if (!bereich)
        return 0;
    QList<QAbstractItemView *> ansichten = bereich->findChildren<QAbstractItemView *>();
    if (auto *selbst = qobject_cast<QAbstractItemView *>(bereich))
        ansichten.prepend(selbst);
    int anzahl = 0;
    for (QAbstractItemView *ansicht : ansichten) {
        if ((ansicht->*kZustand)() != Zustand::EditingState)
            continue;
        // the editor of the current cell (indexWidget also answers open editors)
        QWidget *editor = ansicht->indexWidget(ansicht->currentIndex());
        if (!editor)
            continue;
        // the view's own slot: the delegate writes the editor's value
        QMetaObject::invokeMethod(ansicht, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
        ++anzahl;
        // a value the grid's field refused: the editor stays open with it
        if (auto *grid = qobject_cast<DBTableView *>(ansicht))
            if (const QString meldung = grid->takeRefusal(); !meldung.isEmpty())
                throw DataSetError(meldung);
    }
    return anzahl;
}
