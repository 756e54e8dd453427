/*
 * Shows check columns of a data grid as check boxes and toggles them by Space or a left click. The
 * delegate asks the column settings how each cell looks, while key and mouse events end in
 * Umschalten, which changes the field and repaints. Entering a check column saves the edit
 * triggers and switches them off; leaving it or losing the focus puts them back. Down on the last
 * row gets its own treatment, depending on AllowAppend.
 */
#include "widgets/controls/ui/tcheckdbgrid.h"

#include "core/dialogs.h"
#include "core/qzexception.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws the cells of check columns as check boxes on the background.
class CheckDelegate : public QStyledItemDelegate
{
public:
    explicit CheckDelegate(TCheckDBGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TCheckColumn *column = m_grid->Columns(index.column());
        qz::data::Field *field = m_grid->dataModel()->fieldAtColumn(index.column());
        qz::data::DataSet *ds = m_grid->dataModel()->dataSet();
        // Without a check column, a field or an active data set the cell is drawn as ordinary
        // text.
        if (!column || !column->Check || !field || !ds || !ds->isActive()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        // The background is filled before the state is looked at, so a cell with Keins stays blank
        // but still shows the selection.
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const TCheckColumn::Kaestchen zustand = column->Zustand(*ds, index.row(), *field);
        if (zustand == TCheckColumn::Kaestchen::Keins)
            return;
        QStyleOptionButton box;
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget));
        box.rect = QRect(QPoint(), size);
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled
                    | (zustand == TCheckColumn::Kaestchen::Angekreuzt ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
    }

private:
    TCheckDBGrid *m_grid;
};

} // namespace

TCheckDBGrid::TCheckDBGrid(QWidget *parent)
    : DBTableView(parent)
    , m_editTriggers(editTriggers())
{
    setItemDelegate(new CheckDelegate(this));
}

TCheckColumn *TCheckDBGrid::Columns(int column)
{
    if (column < 0)
        return nullptr;
    // Settings are created up to the requested column: Columns(2) on an empty list creates 0, 1
    // and 2. A request therefore never returns null for an index of 0 or more.
    while (m_columns.size() <= column) {
        auto *c = new TCheckColumn(this);
        connect(c, &TCheckColumn::changed, viewport(), qOverload<>(&QWidget::update));
        m_columns << c;
    }
    return m_columns[column];
}

TCheckColumn *TCheckDBGrid::SelectedColumn()
{
    // Without a current cell the column is -1, for which Columns returns null.
    return Columns(currentIndex().column());
}

bool TCheckDBGrid::istCheckSpalte(int column)
{
    TCheckColumn *c = Columns(column);
    return c && c->Check;
}

void TCheckDBGrid::Umschalten()
{
    TCheckColumn *column = SelectedColumn();
    qz::data::Field *field = dataModel()->fieldAtColumn(currentIndex().column());
    if (!column || !column->Schreibbar(field))
        return;
    // Both kinds of error are shown here, so that they do not travel out through Qt's event
    // handling.
    try {
        column->Umschalten(*field);
    } catch (const qz::Exception &e) {
        qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
    } catch (const qz::DatabaseError &e) {
        qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    viewport()->update();
}

void TCheckDBGrid::ColEnter()
{
    // A second call while editing is off must do nothing: it would save NoEditTriggers as the
    // state to restore.
    if (!istCheckSpalte(currentIndex().column()) || m_editingSwitchedOff)
        return;
    m_editTriggers = editTriggers();
    m_editingWasOn = m_editTriggers != NoEditTriggers;
    setEditTriggers(NoEditTriggers);
    m_editingSwitchedOff = true;
}

void TCheckDBGrid::ColExit()
{
    if (!m_editingSwitchedOff)
        return;
    m_editingSwitchedOff = false;
    // A grid that was not editable before stays so.
    if (m_editingWasOn)
        setEditTriggers(m_editTriggers);
}

void TCheckDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    DBTableView::currentChanged(current, previous);
    // Moving between rows of the same check column changes nothing. On a change of column ColExit
    // has to come first, so that ColEnter saves the restored triggers even when both are check
    // columns.
    if (current.column() != previous.column() || !m_editingSwitchedOff) {
        ColExit();
        ColEnter();
    }
}

void TCheckDBGrid::focusInEvent(QFocusEvent *event)
{
    DBTableView::focusInEvent(event);
    ColEnter();
}

void TCheckDBGrid::focusOutEvent(QFocusEvent *event)
{
    DBTableView::focusOutEvent(event);
    ColExit();
}

bool TCheckDBGrid::amEnde() const
{
    qz::data::DataSet *ds = dataModel()->dataSet();
    if (!ds || !ds->isActive())
        return false;
    // recordCount is taken as the end only once all rows are fetched: record 3 of 3 is then the
    // last one.
    return ds->eof() || (ds->allFetched() && ds->recNo() >= ds->recordCount());
}

void TCheckDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && istCheckSpalte(currentIndex().column())) {
        Umschalten();
        event->accept();
        return;
    }
    const bool down = event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier;
    // Asked before the base class moves the cursor. With 3 rows, Down on row 2 lands on row 3; a
    // test made afterwards would take that for a step past the end and append a row at once.
    const bool warAmEnde = down && amEnde();
    DBTableView::keyPressEvent(event);
    if (!warAmEnde)
        return;
    qz::data::DataSet *ds = dataModel()->dataSet();
    event->accept();
    try {
        if (!AllowAppend) {
            // Down past the last row leaves no new row behind
            if (ds->state() == qz::data::DataSetState::Insert)
                ds->cancel();
        } else if (ds->canModify() && !ds->isEditing()) {
            ds->append();
        }
    } catch (const qz::DatabaseError &e) {
        qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TCheckDBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    DBTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The release has to land on the current cell; beside the rows the index is invalid and
    // nothing toggles.
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex())
        CellClick(index);
}

void TCheckDBGrid::CellClick(const QModelIndex &index)
{
    if (istCheckSpalte(index.column()))
        Umschalten();
}
