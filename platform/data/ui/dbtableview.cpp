#include "platform/data/ui/dbtableview.h"

#include "platform/data/ui/headerfit.h"

#include <QHeaderView>
#include <QMessageBox>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qz::data {

DBTableView::RefusalHandler &DBTableView::refusalHandler()
{
    static RefusalHandler handler = [](QWidget *w, const QString &message) {
        QMessageBox::warning(w, QStringLiteral("Fehler"), message);
    };
    return handler;
}

void DBTableView::setRefusalHandler(RefusalHandler handler)
{
    refusalHandler() = std::move(handler);
}

DBTableView::DBTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetModel(nullptr, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // typing into an editable cell edits it, as in a data grid
    setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBTableView::currentRowChanged);
    // the current cell moving while a value is taken (the dataset walked
    // its rows) closes the cell's editor
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_committing)
            m_movedWhileCommitting = true;
    });
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (currentIndex().isValid())
            m_lastColumn = currentIndex().column();
        if (m_committing)
            m_movedWhileCommitting = true;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBTableView::followDataSet);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // the header keeps its sections while their number stays
        if (m_model->columnCount() == 0)
            m_hiddenWidths.clear();
    });
    horizontalHeader()->setSectionsMovable(true);
    HeaderFit::install(horizontalHeader());
}

void DBTableView::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_model->setDataSet(source ? source->dataSet() : nullptr);
    if (m_source) {
        connect(m_source, &DataSource::dataSetReplaced, this, [this] { m_model->setDataSet(m_source->dataSet()); });
        connect(m_source, &DataSource::dataEvent, this, [this](DataEvent e, Field *) {
            if (e == DataEvent::DataSetScroll || e == DataEvent::RecordChange)
                followDataSet();
        });
    }
    followDataSet();
}

void DBTableView::followDataSet()
{
    DataSet *ds = m_model->dataSet();
    if (!ds || !ds->isActive() || m_syncing)
        return;
    const int row = ds->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : m_lastColumn;
    setCurrentIndex(m_model->index(row, std::clamp(column, 0, std::max(0, m_model->columnCount() - 1))));
    m_syncing = false;
}

void DBTableView::currentRowChanged(const QModelIndex &current, const QModelIndex &)
{
    DataSet *ds = m_model->dataSet();
    if (m_syncing || !ds || !ds->isActive() || !current.isValid() || current.row() == ds->currentRow())
        return;
    m_syncing = true;
    try {
        ds->setRecNo(current.row() + 1);
    } catch (const qz::DatabaseError &e) {
        QMessageBox::warning(this, QStringLiteral("Fehler"), e.message());
    }
    m_syncing = false;
    // the row could not be left, or moving to it rebuilt the rows
    if (ds->currentRow() != current.row() || !currentIndex().isValid())
        followDataSet();
}

void DBTableView::commitData(QWidget *editor)
{
    // taking the value or posting it may rebuild the rows (a field's
    // handler, the dataset's after-post work)
    m_committing = true;
    m_movedWhileCommitting = false;
    struct Ende {
        bool &b;
        ~Ende() { b = false; }
    } ende {m_committing};
    // A value the field refuses is kept from the row, and so is nothing
    // else: the editor closes as usual (an editor left open by an error
    // would leave the view editing and drop every later edit unseen), the
    // row keeps the clerk's other edits, and the refusal is shown once the
    // editor is closed, naming the column by its title.
    QTableView::commitData(editor);
    m_refusal = m_model->takeRefusal();
    if (!m_refusal.isEmpty())
        return;
    DataSet *ds = m_model->dataSet();
    if (!m_postAfterEdit || !ds || !ds->isEditing() || !ds->isModified())
        return;
    try {
        ds->post();
    } catch (const qz::DatabaseError &) {
        // the row stays in editing: leaving it posts and says why not
    }
}

void DBTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool verschoben = std::exchange(m_movedWhileCommitting, false);
    if (!m_refusal.isEmpty()) {
        // the refused cell: its editor closes, the clerk stays on it and
        // reads why
        const QString meldung = takeRefusal();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        refusalHandler()(this, meldung);
        return;
    }
    if (!verschoben) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // the editor was released when the rows were rebuilt or the edited row
    // moved; the current cell is the edited one in its new place: move on
    // from there as Tab would have
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem)
        return;
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    if (next.flags() & Qt::ItemIsEditable)
        edit(next);
}

int DBTableView::gridColumnCount() const
{
    return m_model->columnCount();
}

int DBTableView::logicalAt(int position) const
{
    if (position < 0 || position >= gridColumnCount())
        throw std::out_of_range(QStringLiteral("Spaltenposition %1 außerhalb der %2 Spalten")
                                    .arg(position)
                                    .arg(gridColumnCount())
                                    .toStdString());
    return horizontalHeader()->logicalIndex(position);
}

QString DBTableView::fieldNameAt(int position) const
{
    return m_model->columnFieldName(logicalAt(position));
}

int DBTableView::widthAt(int position) const
{
    const int logical = logicalAt(position);
    const QHeaderView *h = horizontalHeader();
    if (h->isSectionHidden(logical))
        return m_hiddenWidths.value(logical, h->defaultSectionSize());
    return h->sectionSize(logical);
}

void DBTableView::setWidthAt(int position, int width)
{
    const int logical = logicalAt(position);
    if (horizontalHeader()->isSectionHidden(logical))
        m_hiddenWidths[logical] = width;
    horizontalHeader()->resizeSection(logical, width); // kept by a hidden section for its return
}

QString DBTableView::titleAt(int position) const
{
    return m_model->headerData(logicalAt(position), Qt::Horizontal).toString();
}

void DBTableView::setTitleAt(int position, const QString &title)
{
    m_model->setColumnTitle(logicalAt(position), title);
}

bool DBTableView::isVisibleAt(int position) const
{
    return !horizontalHeader()->isSectionHidden(logicalAt(position));
}

void DBTableView::setVisibleAt(int position, bool visible)
{
    const int logical = logicalAt(position);
    QHeaderView *h = horizontalHeader();
    if (visible == !h->isSectionHidden(logical))
        return;
    if (visible) {
        h->showSection(logical);
        if (m_hiddenWidths.contains(logical))
            h->resizeSection(logical, m_hiddenWidths.take(logical));
    } else {
        m_hiddenWidths[logical] = h->sectionSize(logical);
        h->hideSection(logical);
    }
}

void DBTableView::moveColumn(int from, int to)
{
    logicalAt(from);
    logicalAt(to);
    if (from != to)
        horizontalHeader()->moveSection(from, to);
}

QList<GridColumn> DBTableView::columnLayout() const
{
    QList<GridColumn> out;
    for (int p = 0; p < gridColumnCount(); ++p)
        out.append({fieldNameAt(p), widthAt(p), m_model->columnTitle(logicalAt(p)), isVisibleAt(p)});
    return out;
}

void DBTableView::setColumnLayout(const QList<GridColumn> &columns)
{
    QStringList names;
    QStringList titles;
    for (const GridColumn &c : columns) {
        names << c.fieldName;
        titles << c.title;
    }
    m_model->setColumns(names, titles);
    // the header keeps order, widths and hidden sections while the number
    // of columns stays: start from the plain order
    QHeaderView *h = horizontalHeader();
    m_hiddenWidths.clear();
    for (int logical = 0; logical < gridColumnCount(); ++logical) {
        if (h->visualIndex(logical) != logical)
            h->moveSection(h->visualIndex(logical), logical);
        h->showSection(logical);
        const int width = logical < columns.size() ? columns[logical].width : -1;
        h->resizeSection(logical, width >= 0 ? width : h->defaultSectionSize());
        if (logical < columns.size() && !columns[logical].visible)
            setVisibleAt(logical, false);
    }
}

} // namespace qz::data
