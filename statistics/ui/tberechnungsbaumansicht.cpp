/*
 * Shows the value matrix as a flat grid and turns mouse, key and header actions into calls on the
 * model. View column 0 carries the row's state and view column c stands for matrix column c - 1.
 * The model's mode decides the width of column 0, whether it sorts and whether it may take the
 * focus. Setze_Modell comes first; after the model is rebuilt, Zeilen_Aufbauen restores widths,
 * sort state and selection.
 */
#include "statistics/ui/tberechnungsbaumansicht.h"

#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/ui/tberechnungsbaumdelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

using qz::statistics::Baummodus;

namespace {

// Column 0 by mode: width, smallest and largest width.
struct Erste_Spalte {
    int breite, minimum, maximum;
};
Erste_Spalte erste(Baummodus modus)
{
    switch (modus) {
    case Baummodus::Aktiv: return {96, 68, 500};
    case Baummodus::Ausreisser: return {112, 60, 500};
    // Smallest and largest width are equal here, so the column cannot change its size.
    default: return {16, 16, 16};
    }
}

constexpr int kSpaltenbreite = 180;

} // namespace

TBerechnungsbaumAnsicht::TBerechnungsbaumAnsicht(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("vtStatistikmodulBerechnung"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TBerechnungsbaumDelegate(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *kopf = header();
    kopf->setStretchLastSection(false);
    kopf->setSectionsClickable(true);
    kopf->setSectionsMovable(true);
    // Column 0 belongs to no matrix column and must stay in front, or the column arithmetic below
    // would no longer hold.
    kopf->setFirstSectionMovable(false);
    // The style's own minimum may be larger and would widen the 16 pixel column.
    kopf->setMinimumSectionSize(16);
    kopf->setDefaultSectionSize(kSpaltenbreite);
    connect(kopf, &QHeaderView::sectionClicked, this, &TBerechnungsbaumAnsicht::Kopf_Geklickt);
    connect(kopf, &QHeaderView::sectionMoved, this, &TBerechnungsbaumAnsicht::Kopf_Verschoben);
    connect(kopf, &QHeaderView::sectionResized, this, &TBerechnungsbaumAnsicht::Breite_Begrenzen);
    // Header column 3 reports matrix column 2; column 0 has nothing to rename.
    connect(kopf, &QHeaderView::sectionDoubleClicked, this, [this](int spalte) {
        if (spalte > 0)
            emit Spalte_Umbenennen(spalte - 1);
    });
}

void TBerechnungsbaumAnsicht::Setze_Modell(TStatistikmodulBerechnungBaumklasse *modell)
{
    // Set before setModel, because signals raised during the change can already reach slots that
    // read it.
    m_modell = modell;
    setModel(modell);
    Modus_Anwenden();
}

void TBerechnungsbaumAnsicht::Modus_Anwenden()
{
    // Without columns the header has no section 0 to resize.
    if (!m_modell || m_modell->columnCount() == 0)
        return;
    const Erste_Spalte e = erste(m_modell->Modus());
    header()->setSectionResizeMode(0, m_modell->Modus() == Baummodus::Marker ? QHeaderView::Fixed
                                                                             : QHeaderView::Interactive);
    header()->resizeSection(0, e.breite);
}

void TBerechnungsbaumAnsicht::Zeilen_Aufbauen()
{
    if (!m_modell)
        return;
    Modus_Anwenden();
    for (int c = 1; c < m_modell->columnCount(); ++c)
        header()->resizeSection(c, kSpaltenbreite);
    // Forgetting the sorted column makes the next header click start ascending again.
    m_sortierspalte = -1;
    header()->setSortIndicatorShown(false);
    if (m_modell->rowCount() >= 2) {
        // Row 1 is the second row. The marker mode takes column 1 at once, since currentChanged
        // would move the focus there anyway.
        const QModelIndex i =
            m_modell->index(1, m_modell->Modus() == Baummodus::Marker && m_modell->columnCount() > 1 ? 1 : 0);
        setCurrentIndex(i);
        selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void TBerechnungsbaumAnsicht::Spalten_Anpassen()
{
    if (!m_modell)
        return;
    for (int c = 1; c < m_modell->columnCount(); ++c)
        resizeColumnToContents(c);
}

// Limits dragging of column 0: in the mode Aktiv a drag to 40 ends at 68 and one to 600 at 500.
// resizeSection calls this slot again, but the clamped width then passes unchanged, which ends the
// recursion.
void TBerechnungsbaumAnsicht::Breite_Begrenzen(int spalte, int, int neu)
{
    if (spalte != 0 || !m_modell)
        return;
    const Erste_Spalte e = erste(m_modell->Modus());
    const int b = std::clamp(neu, e.minimum, e.maximum);
    if (b != neu)
        header()->resizeSection(0, b);
}

void TBerechnungsbaumAnsicht::Kopf_Geklickt(int spalte)
{
    if (!m_modell || (spalte == 0 && m_modell->Modus() == Baummodus::Marker))
        return;
    // Clicks on column 3 sort ascending, descending, ascending in turn; a click on a different
    // column starts ascending.
    m_richtung =
        spalte == m_sortierspalte && m_richtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortierspalte = spalte;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(spalte, m_richtung);
    m_modell->sort(spalte, m_richtung);
    viewport()->update();
}

void TBerechnungsbaumAnsicht::Kopf_Verschoben(int, int alt, int neu)
{
    // the header only shows the move: the model moves the matrix column,
    // so display positions and column numbers stay equal
    {
        // Moving the section back emits sectionMoved too, which would call this slot again without
        // the blocker.
        const QSignalBlocker sperre(header());
        header()->moveSection(neu, alt);
    }
    if (!m_modell || neu < 1)
        return;
    // With the move undone, position and column number agree again, so alt can serve as the column
    // number.
    const int breite = header()->sectionSize(alt);
    // Qt counts the target before the column is taken out: moving 2 to 4 passes 5, moving 4 to 2
    // passes 2. The width follows the column only if the model accepts the move.
    if (m_modell->moveColumn(QModelIndex(), alt, QModelIndex(), neu > alt ? neu + 1 : neu))
        header()->resizeSection(neu, breite);
}

void TBerechnungsbaumAnsicht::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    m_gedrueckt = -1;
    // The row is remembered only if the model accepts the pressed state; otherwise the release
    // changes nothing.
    if (m_modell && e->button() == Qt::LeftButton && i.isValid() && i.column() == 0
        && m_modell->Setze_Gedrueckt(i.row(), true))
        m_gedrueckt = i.row();
    QTreeView::mousePressEvent(e);
}

void TBerechnungsbaumAnsicht::mouseReleaseEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (m_modell && m_gedrueckt >= 0) {
        // The pressed look ends wherever the button is released, but the row changes only over the
        // same cell. Dragging away thus cancels the click.
        m_modell->Setze_Gedrueckt(m_gedrueckt, false);
        if (i.isValid() && i.column() == 0 && i.row() == m_gedrueckt)
            m_modell->Zeile_Umschalten(m_gedrueckt);
    }
    m_gedrueckt = -1;
    QTreeView::mouseReleaseEvent(e);
}

void TBerechnungsbaumAnsicht::keyPressEvent(QKeyEvent *e)
{
    if (m_modell && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier
        && m_modell->Modus() == Baummodus::Ausreisser && currentIndex().isValid()) {
        m_modell->Zeile_Umschalten(currentIndex().row());
        // Returning here keeps the tree view's own handling of the space key from running as well.
        return;
    }
    QTreeView::keyPressEvent(e);
}

void TBerechnungsbaumAnsicht::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // in the marker mode the focus stays out of column 0
    if (m_modell && current.isValid() && current.column() == 0 && m_modell->Modus() == Baummodus::Marker
        && m_modell->columnCount() > 1) {
        // This calls the method again with column 1, which then reaches the base class. The column
        // count is tested first because a missing sibling would be an invalid index and clear the
        // focus.
        setCurrentIndex(current.siblingAtColumn(1));
        return;
    }
    QTreeView::currentChanged(current, previous);
}
