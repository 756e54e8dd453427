#include "platform/data/ui/dbtableview.h"

#include <QMessageBox>

namespace qz::data {

DBTableView::DBTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetModel(nullptr, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBTableView::currentRowChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBTableView::followDataSet);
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
    const int column = std::max(0, currentIndex().column());
    setCurrentIndex(m_model->index(row, column));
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
    if (ds->currentRow() != current.row())
        followDataSet(); // the row could not be left
}

} // namespace qz::data
