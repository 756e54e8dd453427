/*
 * Turns the model's roles into style options before Qt paints a cell, on top of what the base
 * class has already filled in. The sort column's tint is asked from the parent, so it appears only
 * where the delegate is a child of the tree view.
 */
#include "statistics/ui/tberechnungsbaumdelegate.h"

#include "core/ui/settingsappearance.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/ui/tberechnungsbaumansicht.h"
#include "statistics/ui/tberechnungsbaumbilder.h"

#include <QIcon>

using Modell = TStatistikmodulBerechnungBaumklasse;

void TBerechnungsbaumDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(Modell::Durchgestrichenrolle).toBool())
        option->font.setStrikeOut(true);
    const QVariant farbe = index.data(Modell::Klassenfarbrolle);
    const auto *baum = qobject_cast<const TBerechnungsbaumAnsicht *>(parent());
    // The class colour wins over the sort tint. A focused cell skips its class colour and falls
    // through to the sort tint if it lies in that column.
    if (farbe.isValid() && !(option->state & QStyle::State_HasFocus))
        option->backgroundBrush = qz::toQColor(farbe.toInt());
    else if (baum && index.column() == baum->Sortierspalte())
        option->backgroundBrush = QColor(0xF7, 0xF7, 0xF7); // the sort column
    const QVariant bild = index.data(Modell::Bildrolle);
    if (bild.isValid()) {
        const QPixmap p = TBerechnungsbaumBilder::Spaltenbild(index.data(Modell::Zustandsbildrolle).toInt(),
                                                              bild.toInt(), index.data(Modell::Geisterrolle).toBool());
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon(p);
        // The pair is wider than one icon; at the view's default decoration size it could be
        // scaled down.
        option->decorationSize = p.size();
    }
}
