#pragma once

// A column of the check-box grid (widgets/controls/ui/tcheckdbgrid.h): with Check set
// it shows a check box instead of its value and a click or Space toggles
// the field between ValueChecked and ValueUnchecked. The rules live here,
// without widgets.

#include <QObject>
#include <QString>

namespace qz::data {
class DataSet;
class Field;
} // namespace qz::data

class TCheckColumn : public QObject
{
    Q_OBJECT
public:
    explicit TCheckColumn(QObject *parent = nullptr);

    // What a cell of the column shows.
    enum class Kaestchen { Keins, Leer, Angekreuzt };

    bool Check = false;
    // The column is not to be changed (the field's own read-only flag
    // counts as well).
    bool ReadOnly = false;
    // A field of the row whose value (trimmed, in upper case) equal to
    // NoCheckBoxValue (likewise) leaves the cell without a box.
    QString NoCheckBoxField;
    QString NoCheckBoxValue;

    quint8 ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(quint8 value);
    quint8 ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(quint8 value);

    // The column may be toggled on this field.
    bool Schreibbar(const qz::data::Field *field) const;
    // Toggles the field of the current row: the dataset goes into edit
    // state, a Boolean field is negated, any other is read as an integer
    // and becomes ValueUnchecked when it equals ValueChecked, else
    // ValueChecked; a dataset that is then editing or inserting is posted.
    void Umschalten(qz::data::Field &field) const;
    // The value that toggling an integer value gives.
    int Umgeschaltet(qint64 value) const;
    // What the cell of the field in a row of its dataset shows: no box
    // where NoCheckBoxField says so, else ticked for an integer value
    // greater than 0.
    Kaestchen Zustand(const qz::data::DataSet &dataSet, int row, const qz::data::Field &field) const;

signals:
    // A value changed that the grid shows: repaint.
    void changed();

private:
    quint8 m_valueChecked = 1;
    quint8 m_valueUnchecked = 0;
};
