/*
 * Connects a control's callbacks to the event stream of a data source. Events that bring a new or
 * refreshed row drop the modified flag and ask the control to show the field again, while a
 * request for pending input runs updateRecord, which enters edit state if needed and lets
 * onUpdateData write. Two flags keep the link from reacting to itself: m_ownEdit covers the
 * dataset's switch into edit state, m_updating the write into the field.
 */
#include "platform/data/fielddatalink.h"

namespace qz::data {

FieldDataLink::FieldDataLink(QObject *parent)
    : QObject(parent)
{ }

void FieldDataLink::setDataSource(DataSource *source)
{
    if (m_source == source)
        return;
    // Otherwise the link would go on receiving the old source's events beside the new one's.
    if (m_connection)
        disconnect(m_connection);
    m_source = source;
    if (m_source)
        m_connection = connect(m_source, &DataSource::dataEvent, this, &FieldDataLink::dataEvent);
    m_modified = false;
    if (onActiveChange)
        onActiveChange();
    if (onDataChange)
        onDataChange();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

// Looked up anew at each call instead of cached; null while the dataset is missing or closed.
Field *FieldDataLink::field() const
{
    DataSet *ds = dataSet();
    return ds && ds->isActive() ? ds->findField(m_fieldName) : nullptr;
}

bool FieldDataLink::isActive() const
{
    DataSet *ds = dataSet();
    return ds && ds->isActive() && m_source->isEnabled();
}

// Lookup and calculated fields are refused whatever their read-only flag says.
bool FieldDataLink::canModify() const
{
    Field *f = field();
    return !m_readOnly && f && !f->isReadOnly() && f->fieldKind() != FieldKind::Lookup
           && f->fieldKind() != FieldKind::Calculated && dataSet()->canModify();
}

bool FieldDataLink::isEditing() const
{
    DataSet *ds = dataSet();
    return ds && ds->isEditing();
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    DataSet *ds = dataSet();
    if (!ds->isEditing()) {
        // the control already shows the user's input: the dataset's
        // notifications of this edit must not overwrite it
        m_ownEdit = true;
        // The flag must fall on both paths: left set after a failed edit, it would make dataEvent
        // ignore later row changes.
        try {
            ds->edit();
        } catch (...) {
            m_ownEdit = false;
            throw;
        }
        m_ownEdit = false;
    }
    return ds->isEditing();
}

void FieldDataLink::updateRecord()
{
    // m_updating also stops a nested call, should onUpdateData lead to another request for pending
    // input.
    if (!m_modified || m_updating || !field())
        return;
    m_updating = true;
    try {
        if (!isEditing())
            edit();
        if (onUpdateData)
            onUpdateData();
        // Skipped when the write throws, so that refused input still counts as pending.
        m_modified = false;
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
}

void FieldDataLink::reset()
{
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

void FieldDataLink::dataEvent(DataEvent event, Field *field)
{
    switch (event) {
    case DataEvent::UpdateRecord: updateRecord(); break;
    case DataEvent::FieldChange:
        if (m_updating)
            break; // our own write; the control shows it afterwards
        if (field && field->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0) {
            m_modified = false;
            if (onDataChange)
                onDataChange();
        }
        break;
    case DataEvent::RecordChange:
    case DataEvent::DataSetChange:
    case DataEvent::DataSetScroll:
    case DataEvent::ActiveChange:
        if (m_ownEdit)
            break;
        m_modified = false;
        if (event == DataEvent::ActiveChange && onActiveChange)
            onActiveChange();
        if (onDataChange)
            onDataChange();
        break;
    case DataEvent::UpdateState: {
        const bool editing = isEditing();
        if (editing != m_editing) {
            m_editing = editing;
            if (onEditingChange)
                onEditingChange();
        }
        if (!editing && m_modified && !m_ownEdit) {
            // the row was posted or cancelled without us: show the field again
            m_modified = false;
            if (onDataChange)
                onDataChange();
        }
        break;
    }
    default: break;
    }
}

} // namespace qz::data
