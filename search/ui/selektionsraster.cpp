/*
 * Shows the retrieval's rows through a colouring proxy that stays the view's model for good;
 * Setze_Modell only swaps the source behind it. Header clicks set column and direction, tell the
 * proxy which header to tint and sort through it. A reset of the source restores the column widths
 * and then reports Neu_Gefuellt.
 */
#include "search/ui/selektionsraster.h"

#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include <QColor>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace {

// Rows alternate white and light blue by their position among the shown
// rows; the sort column's header is light grey.
class SelektionsrasterFarben : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // -1 matches no section, so no header is tinted before the first sort.
    int sortierspalte = -1;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Row 0 is white, row 1 blue. The colour depends on the position and not on the contract,
        // so the stripes stay regular after a sort.
        if (role == Qt::BackgroundRole)
            return index.row() % 2 == 1 ? QColor(215, 232, 252) : QColor(Qt::white);
        return QIdentityProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::BackgroundRole && orientation == Qt::Horizontal && section == sortierspalte)
            return QColor(247, 247, 247);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

Selektionsraster::Selektionsraster(QWidget *parent)
    : QTableView(parent)
    , m_farben(new SelektionsrasterFarben(this))
{
    setObjectName(QStringLiteral("VirtualStringTree1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultSectionSize(180);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { Kopf_Geklickt(spalte, Qt::LeftButton); });
    setModel(m_farben);
}

void Selektionsraster::Setze_Modell(TStatistikmodulBerechnungBaumklasse *modell)
{
    if (m_modell == modell)
        return;
    m_modell = modell;
    m_farben->setSourceModel(modell);
    horizontalHeader()->resizeSection(0, 16);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { emit Zeile_Gewechselt(); });
    if (modell)
        connect(modell, &QAbstractItemModel::modelReset, this, [this] {
            // A reset builds the header sections anew, so the widths are set again: 16 for the
            // first column, 180 for the others. Listeners hear of it only afterwards.
            horizontalHeader()->resizeSection(0, 16);
            for (int i = 1; i < m_farben->columnCount(); ++i)
                horizontalHeader()->resizeSection(i, 180);
            emit Neu_Gefuellt();
        });
}

TGridLine *Selektionsraster::Aktuelle_Zeile() const
{
    const QModelIndex i = currentIndex();
    return m_modell && i.isValid() ? m_modell->Zeile(i.row()) : nullptr;
}

void Selektionsraster::Gehe_Zu(int zeile)
{
    // A row outside the list leaves the current row as it is.
    if (zeile < 0 || zeile >= m_farben->rowCount())
        return;
    // Column 1 is made current rather than the narrow column 0; with a single column the minimum
    // gives 0.
    const QModelIndex i = m_farben->index(zeile, std::min(1, m_farben->columnCount() - 1));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i, QAbstractItemView::EnsureVisible);
}

void Selektionsraster::Kopf_Geklickt(int spalte, Qt::MouseButton knopf)
{
    if (knopf != Qt::LeftButton || !m_modell)
        return;
    // Clicking column 3 twice sorts it ascending, then descending; a click on column 4 starts
    // ascending again.
    if (spalte == m_sortierspalte)
        m_richtung = m_richtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_richtung = Qt::AscendingOrder;
    m_sortierspalte = spalte;
    static_cast<SelektionsrasterFarben *>(m_farben)->sortierspalte = spalte;
    // The identity proxy passes the sort on to the source model, so row numbers in view and model
    // stay equal, which Aktuelle_Zeile relies on.
    m_farben->sort(spalte, m_richtung);
    // Covers all columns, so that the header tinted before loses its colour too.
    emit m_farben->headerDataChanged(Qt::Horizontal, 0, m_farben->columnCount() - 1);
}
