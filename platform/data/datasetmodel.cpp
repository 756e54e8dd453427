/*
 * Shows the fetched rows of a dataset as a Qt table while storing little more than a list of field
 * pointers and a row count; cell values are read from the dataset when the view asks. rebuild()
 * derives both anew when the dataset opens, closes or reports DataSetChange, so that the pointers
 * match the fields it has then. Growth takes a cheaper path: fetchMore() asks for a chunk and
 * onRowsFetched() appends the rows it is told of. Edits run the other way, through setData() into
 * the field, and come back as data events that repaint the row.
 */
#include "platform/data/datasetmodel.h"

namespace qz::data {

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(DataSet *dataSet)
{
    // The old dataset may live on with other listeners, so its connections to this model are cut;
    // otherwise its events would keep rebuilding a model that shows another dataset.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::dataEvent, this, &DataSetModel::onDataEvent);
        connect(m_dataSet, &DataSet::rowsFetched, this, &DataSetModel::onRowsFetched);
    }
    rebuild();
}

void DataSetModel::setColumns(const QStringList &fieldNames, const QStringList &titles)
{
    m_columnNames = fieldNames;
    m_titles = titles.mid(0, fieldNames.size());
    // Padding keeps the titles as long as the names, which setColumnTitle() relies on when it
    // writes by index: three names with one title get two empty titles.
    while (m_titles.size() < m_columnNames.size())
        m_titles << QString();
    rebuild();
}

void DataSetModel::rebuild()
{
    beginResetModel();
    m_columns.clear();
    m_rowCount = 0;
    const bool active = m_dataSet && m_dataSet->isActive();
    if (!m_columnNames.isEmpty()) {
        // A null pointer holds the place of a column without a field, so whoever takes an entry of
        // m_columns in list mode must test it.
        for (const QString &n : m_columnNames)
            m_columns << (active && !n.isEmpty() ? m_dataSet->findField(n) : nullptr);
    } else if (active) {
        for (int i = 0; i < m_dataSet->fieldCount(); ++i)
            if (m_dataSet->fieldAt(i).isVisible())
                m_columns << &m_dataSet->fieldAt(i);
    }
    if (active)
        m_rowCount = m_dataSet->recordCount();
    endResetModel();
}

Field *DataSetModel::fieldAtColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : nullptr;
}

QString DataSetModel::columnFieldName(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    if (!m_columnNames.isEmpty())
        return m_columnNames.value(column);
    // Without a name list rebuild() enters existing fields only, so the pointer is not null here.
    return m_columns[column]->fieldName();
}

QString DataSetModel::columnTitle(int column) const
{
    return m_titles.value(column);
}

void DataSetModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (m_columnNames.isEmpty()) {
        // a title of its own makes the shown fields a list (same columns)
        for (const Field *f : std::as_const(m_columns))
            m_columnNames << f->fieldName();
        m_titles = QStringList(m_columnNames.size(), QString());
    }
    m_titles[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DataSetModel::columnOf(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (columnFieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    Field *f = fieldAtColumn(index.column());
    if (!f || !m_dataSet || index.row() >= m_rowCount)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return m_dataSet->displayTextAt(index.row(), *f);
    case Qt::EditRole: {
        // text() reads the active row and lets an onGetText handler shape the edit text. Other
        // rows would need the cursor moved for that, so they get the plain edit format.
        if (index.row() == m_dataSet->currentRow())
            return f->text();
        return f->formatValue(m_dataSet->valueAt(index.row(), *f), false);
    }
    case Qt::TextAlignmentRole:
        return f->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size()) {
        if (!m_titles.value(section).isEmpty())
            return m_titles[section];
        if (Field *f = fieldAtColumn(section))
            return f->displayLabel();
        return columnFieldName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    Field *f = fieldAtColumn(index.column());
    // Lookup and calculated values are derived from other data, so typing into them is ruled out
    // even where the field is not marked read-only.
    if (f && m_dataSet && !m_readOnly && m_dataSet->canModify() && !f->isReadOnly()
        && f->fieldKind() != FieldKind::Lookup && f->fieldKind() != FieldKind::Calculated)
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *f = fieldAtColumn(index.column());
    if (role != Qt::EditRole || !f || !m_dataSet)
        return false;
    // edit() and setText() work on the current row, so the cursor has to be there first. Rows
    // count from 0 here and from 1 in setRecNo(): row 4 is record 5.
    if (m_dataSet->currentRow() != index.row())
        m_dataSet->setRecNo(index.row() + 1);
    try {
        m_dataSet->edit();
        f->setText(value.toString());
    } catch (const DataSetError &e) {
        const QString titel = headerData(index.column(), Qt::Horizontal).toString();
        m_refusal = titel.trimmed().isEmpty() ? e.message() : e.messageFor(titel);
        return false;
    } catch (const Abort &) {
        return false; // refused without a word by the dataset's own handler
    }
    return true;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no rows below them.
    return !parent.isValid() && m_dataSet && m_dataSet->isActive() && !m_dataSet->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_dataSet->fetchMore(kFetchChunk);
}

void DataSetModel::onRowsFetched(int first, int last)
{
    // rows fetched while the dataset inserts or deletes arrive with the
    // following DataSetChange; plain growth is appended
    if (!m_dataSet || first != m_rowCount || m_columns.isEmpty())
        return;
    // Qt wants the count changed between the begin and end calls. With 256 rows shown, a report of
    // rows 256 to 511 passes the test above and makes the count 512.
    beginInsertRows(QModelIndex(), first, last);
    m_rowCount = last + 1;
    endInsertRows();
}

void DataSetModel::onDataEvent(DataEvent event, Field *field)
{
    switch (event) {
    case DataEvent::ActiveChange:
    case DataEvent::DataSetChange: rebuild(); break;
    case DataEvent::FieldChange:
    case DataEvent::RecordChange: {
        const int row = m_dataSet ? m_dataSet->currentRow() : -1;
        // The current row may lie outside the rows counted here; an index built for it would be
        // invalid, so everything is read again.
        if (row < 0 || row >= m_rowCount) {
            rebuild();
            break;
        }
        // a changed field may change calculated columns as well: the whole row
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    }
    default: break;
    }
}

} // namespace qz::data
