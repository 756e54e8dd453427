#pragma once

#include "platform/data/types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace qz::data {

class DataSet;

// One column of a dataset. Values live in the dataset's row buffers; a
// field reads and writes the active row. Fields outlive open and close:
// handlers and formats set once stay with the field.
class Field
{
public:
    Field(DataSet *dataSet, QString name, FieldKind kind, FieldType type = FieldType::Unknown, int size = 0);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    // Identity and shape
    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldKind fieldKind() const { return m_kind; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; } // texts: characters
    int scale() const { return m_scale; } // decimals of BCD fields
    // The largest magnitude the field's column holds: whole numbers by their
    // type, exact numerics (BCD) by their storage and scale; 0 where the
    // column sets no bound of its own (floating point, texts, dates).
    double maximum() const;
    int index() const { return m_index; } // position among the dataset's fields
    const QString &origin() const { return m_origin; } // "TABLE.COLUMN"
    const QString &relation() const { return m_relation; } // table of a data field
    bool isNumeric() const { return isNumericType(m_type); }
    bool isFloat() const { return m_type == FieldType::Float || m_type == FieldType::BCD; }
    bool isInteger() const { return isIntegerType(m_type); }
    bool isText() const { return isTextType(m_type); }
    bool isBlob() const { return m_type == FieldType::Memo || m_type == FieldType::Blob; }
    bool isDateTime() const
    {
        return m_type == FieldType::Date || m_type == FieldType::Time || m_type == FieldType::DateTime;
    }

    // Properties
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    const QString &editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &format) { m_editFormat = format; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool isRequired() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    int displayWidth() const { return m_displayWidth > 0 ? m_displayWidth : defaultDisplayWidth(); }
    void setDisplayWidth(int chars) { m_displayWidth = chars; }
    // Texts are cut to the field's size on assignment unless this is off;
    // a field of a database column never cuts (the dataset's text check or
    // the statement refuses a text longer than its column).
    void setTrimOnAssign(bool on) { m_trimOnAssign = on; }

    // Calculated and lookup fields are declared by the dataset's owner.
    // Lookup: the value of `lookupResultField` in the row of
    // `lookupDataSet` whose `lookupKeyFields` equal this dataset's
    // `keyFields` (names separated by ";").
    DataSet *lookupDataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;

    // Handlers. onChange runs after every assignment while editing (also of
    // the same value); onValidate before the value is stored (throw to
    // refuse); onSetText replaces the parsing of setText; onGetText replaces
    // the formatting of text() (displayText = false) and displayText().
    std::function<void(Field &)> onChange;
    std::function<void(Field &)> onValidate;
    std::function<void(Field &, const QString &)> onSetText;
    std::function<void(Field &, QString &, bool displayText)> onGetText;

    // Values of the active row
    QVariant value() const;
    void setValue(const QVariant &v);
    bool isNull() const;
    void clear();
    QVariant oldValue() const; // value before the current edit
    QVariant newValue() const { return value(); }

    QString asString() const;
    void setAsString(const QString &v);
    int asInteger() const;
    qint64 asLargeInt() const;
    void setAsInteger(qint64 v);
    double asFloat() const;
    void setAsFloat(double v);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &v);
    QDate asDate() const { return asDateTime().date(); }
    void setAsDate(const QDate &v);
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray &v);

    // Text for editing (edit format) and for display (display format),
    // German number and date forms.
    QString text() const;
    QString displayText() const;
    // Assigns a typed text: the onSetText handler when set, else the text
    // is parsed for the field's type; an empty text clears the field.
    void setText(const QString &text);
    // The parsing of setText without the handler (what a handler calls to
    // assign "in the field's usual way").
    void assignText(const QString &text);

    // Internal: set by the dataset when it (re)binds its fields.
    void bind(int index, int slot)
    {
        m_index = index;
        m_slot = slot;
    }
    int slot() const { return m_slot; }
    // Sets the shape from the source's column; true when it changed.
    bool describe(FieldType type, int size, int scale, const QString &relation, const QString &column, int bytes = 0);

    // Converts a value into the field's type (used for assignment).
    QVariant coerce(const QVariant &v) const;
    QString formatValue(const QVariant &v, bool forDisplay) const;

private:
    int defaultDisplayWidth() const;

    DataSet *m_dataSet;
    QString m_name;
    FieldKind m_kind;
    FieldType m_type;
    int m_size;
    int m_scale = 0;
    int m_bytes = 0; // storage of exact numerics
    int m_index = -1;
    int m_slot = -1;
    QString m_origin;
    QString m_relation;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_trimOnAssign = true;
};

} // namespace qz::data
