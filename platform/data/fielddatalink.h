#pragma once

#include "platform/data/datasource.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace qz::data {

// The link of one bound control to one field of a data source. The control
// reports the user's typing (modified()), the link puts the dataset into
// edit state for it and, when the dataset asks for pending input (before a
// post, before the row is left) or the control is left, calls
// onUpdateData so that the control writes its value into the field. A
// control that the user did not change never writes.
class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldDataLink(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }

    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    Field *field() const;
    bool isActive() const;
    // The field may be changed: the dataset can be modified and the field
    // is writable, and the control is not read-only.
    bool canModify() const;
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }
    bool isEditing() const;

    // Called by the control when the user starts typing: puts the dataset
    // into edit state; false when the field cannot be changed.
    bool edit();
    // The control holds input that is not yet in the field.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes pending input through onUpdateData (the control leaves).
    void updateRecord();
    // Drops pending input and shows the field's value again.
    void reset();

    std::function<void()> onDataChange; // show the field's value
    std::function<void()> onUpdateData; // write the control's value into the field
    std::function<void()> onEditingChange;
    std::function<void()> onActiveChange;

private:
    void dataEvent(DataEvent event, Field *field);

    QPointer<DataSource> m_source;
    QMetaObject::Connection m_connection;
    QString m_fieldName;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_editing = false;
    bool m_updating = false;
    bool m_ownEdit = false;
};

} // namespace qz::data
