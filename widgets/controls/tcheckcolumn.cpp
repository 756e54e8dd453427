/*
 * Holds the check-box rules of a grid column: Zustand decides what a cell shows, Schreibbar
 * whether it may be toggled, and Umschalten writes the toggled value through the field's dataset.
 * The setters emit changed() when a value really differs.
 */
#include "widgets/controls/tcheckcolumn.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

TCheckColumn::TCheckColumn(QObject *parent)
    : QObject(parent)
{ }

void TCheckColumn::SetValueChecked(quint8 value)
{
    if (value == m_valueChecked)
        return;
    m_valueChecked = value;
    emit changed();
}

void TCheckColumn::SetValueUnchecked(quint8 value)
{
    if (value == m_valueUnchecked)
        return;
    m_valueUnchecked = value;
    emit changed();
}

bool TCheckColumn::Schreibbar(const qz::data::Field *field) const
{
    // Umschalten uses the dataset without a null check, so this test has to come before it.
    return !ReadOnly && field && !field->isReadOnly() && field->dataSet() && field->dataSet()->canModify();
}

int TCheckColumn::Umgeschaltet(qint64 value) const
{
    // With the defaults 1 and 0, 1 becomes 0, and 0 or 5 becomes 1.
    return value == m_valueChecked ? m_valueUnchecked : m_valueChecked;
}

void TCheckColumn::Umschalten(qz::data::Field &field) const
{
    qz::data::DataSet *ds = field.dataSet();
    if (!ds->isEditing())
        ds->edit();
    if (field.dataType() == qz::data::FieldType::Boolean)
        field.setAsBoolean(!field.asBoolean());
    else
        field.setAsInteger(Umgeschaltet(field.asLargeInt()));
    if (ds->isEditing())
        ds->post();
}

TCheckColumn::Kaestchen TCheckColumn::Zustand(const qz::data::DataSet &dataSet, int row,
                                              const qz::data::Field &field) const
{
    if (!NoCheckBoxField.isEmpty()) {
        if (const qz::data::Field *f = dataSet.findField(NoCheckBoxField)) {
            if (dataSet.valueAt(row, *f).toString().trimmed().toUpper() == NoCheckBoxValue.trimmed().toUpper())
                return Kaestchen::Keins;
        }
    }
    const QVariant v = dataSet.valueAt(row, field);
    bool ok = false;
    // Null leaves ok false, as does a value that is no integer, so both show an empty box.
    const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
    return ok && n > 0 ? Kaestchen::Angekreuzt : Kaestchen::Leer;
}
