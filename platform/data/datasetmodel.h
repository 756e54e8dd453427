#pragma once

#include <utility>

#include "platform/data/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace qz::data {

// Item model of a dataset for grids: one column per visible field, the
// rows the dataset has fetched, more fetched in chunks as the view
// scrolls. The model reads rows without moving the dataset's cursor;
// editing a cell moves the cursor there and assigns the text.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSet *dataSet = nullptr, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    // Shown fields by name, each name one column that stays while the
    // dataset is closed or lacks the field (an empty column then); titles
    // (optional, parallel) replace the fields' display labels where not
    // empty. An empty list: every visible field of the open dataset.
    void setColumns(const QStringList &fieldNames, const QStringList &titles = {});
    bool hasColumnList() const { return !m_columnNames.isEmpty(); }
    Field *fieldAtColumn(int column) const;
    // Field name of a column: the listed name, or the field's.
    QString columnFieldName(int column) const;
    // Title set for a column, empty when it shows the field's label.
    QString columnTitle(int column) const;
    void setColumnTitle(int column, const QString &title);
    int columnOf(const QString &fieldName) const;
    void setReadOnly(bool on) { m_readOnly = on; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A value the field refuses (or a text that is no value of its type) is
    // not taken: setData gives false and keeps the refusal, named by the
    // column's title, for the view to show (takeRefusal). An exception would
    // leave the view committing its editor for good and drop every later
    // edit unseen.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString takeRefusal() { return std::exchange(m_refusal, QString()); }
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    static constexpr int kFetchChunk = 256;

private:
    void rebuild();
    void onDataEvent(DataEvent event, Field *field);
    void onRowsFetched(int first, int last);

    QPointer<DataSet> m_dataSet;
    QStringList m_columnNames;
    QStringList m_titles; // parallel to m_columnNames
    QList<Field *> m_columns;
    int m_rowCount = 0;
    bool m_readOnly = false;
    QString m_refusal;
    bool m_fetching = false;
};

} // namespace qz::data
