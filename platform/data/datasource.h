#pragma once

#include "platform/data/dataset.h"

#include <QObject>
#include <QPointer>

namespace qz::data {

// Joins a dataset with the controls and detail datasets that follow it.
// It passes the dataset's events on while it is enabled.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(DataSet *dataSet = nullptr, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    DataSetState state() const { return m_dataSet ? m_dataSet->state() : DataSetState::Inactive; }

    // The data module's own handler of row and field changes (OnDataChange):
    // field is null when the row changed as a whole.
    std::function<void(DataSource &, Field *)> onDataChange;
    std::function<void(DataSource &)> onStateChange;

signals:
    void dataEvent(qz::data::DataEvent event, qz::data::Field *field);
    void dataSetReplaced();

private:
    void forward(DataEvent event, Field *field);

    QPointer<DataSet> m_dataSet;
    QMetaObject::Connection m_connection;
    bool m_enabled = true;
};

} // namespace qz::data
