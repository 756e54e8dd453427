#pragma once

#include "platform/data/datasetmodel.h"
#include "platform/data/datasource.h"

#include <QPointer>
#include <QTableView>

namespace qz::data {

// A grid over a data source: its current row is the dataset's cursor,
// both ways.
class DBTableView : public QTableView
{
    Q_OBJECT
public:
    explicit DBTableView(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DataSetModel *dataModel() const { return m_model; }

private:
    void followDataSet();
    void currentRowChanged(const QModelIndex &current, const QModelIndex &previous);

    QPointer<DataSource> m_source;
    DataSetModel *m_model;
    bool m_syncing = false;
};

} // namespace qz::data
