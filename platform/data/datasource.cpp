/*
 * Relays a dataset's events while enabled, first as its own signal and then to the onDataChange
 * and onStateChange handlers. Replacing the dataset or switching the source on or off sends
 * ActiveChange through the signal alone, so listeners look at the dataset anew while the handlers
 * stay uncalled.
 */
#include "platform/data/datasource.h"

namespace qz::data {

DataSource::DataSource(DataSet *dataSet, QObject *parent)
    : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_connection)
        disconnect(m_connection);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_connection = connect(m_dataSet, &DataSet::dataEvent, this, &DataSource::forward);
    emit dataSetReplaced();
    if (m_enabled)
        emit dataEvent(DataEvent::ActiveChange, nullptr);
}

void DataSource::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // Emitted directly, since forward() would swallow it once m_enabled is false.
    emit dataEvent(DataEvent::ActiveChange, nullptr);
}

void DataSource::forward(DataEvent event, Field *field)
{
    if (!m_enabled)
        return;
    emit dataEvent(event, field);
    switch (event) {
    case DataEvent::FieldChange:
        if (onDataChange)
            onDataChange(*this, field);
        break;
    case DataEvent::RecordChange:
    case DataEvent::DataSetChange:
    case DataEvent::DataSetScroll:
        if (onDataChange)
            onDataChange(*this, nullptr);
        break;
    case DataEvent::UpdateState:
    case DataEvent::ActiveChange:
        if (onStateChange)
            onStateChange(*this);
        // Opening counts as a change of the row as well; a closed dataset has no row to report.
        if (event == DataEvent::ActiveChange && onDataChange && m_dataSet && m_dataSet->isActive())
            onDataChange(*this, nullptr);
        break;
    default: break;
    }
}

} // namespace qz::data
