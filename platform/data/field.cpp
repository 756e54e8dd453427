/*
 * Converts between what callers and controls hand over and the values a dataset keeps in its rows;
 * a field stores no value itself. Writes pass through coerce(), which turns a value into the
 * field's own type or throws, and then go to the dataset. Typed getters read the raw value back,
 * while text() and displayText() add formats and the onGetText handler. Text typed by a user
 * enters by setText(), which leaves it to onSetText or to assignText(). Null stays distinct from
 * zero or blank in storage, though the numeric getters return 0 for it.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <cmath>
#include <limits>

namespace qz::data {

using namespace qz::text;

// The dataset is where values live, so reading or writing one needs a field that has a dataset;
// describing a field does not.
Field::Field(DataSet *dataSet, QString name, FieldKind kind, FieldType type, int size)
    : m_dataSet(dataSet)
    , m_name(std::move(name))
    , m_kind(kind)
    , m_type(type)
    , m_size(size)
{ }

// Returns false, with nothing written, when the description is the same as before. Unlike
// setReadOnly() it does not call fieldsChanged(); the caller learns of a change from the result.
bool Field::describe(FieldType type, int size, int scale, const QString &relation, const QString &column, int bytes)
{
    // the origin "relation.column" compared in its parts, without building it
    const bool sameOrigin =
        relation.isEmpty() ? m_origin.isEmpty()
                           : m_origin.size() == relation.size() + 1 + column.size() && m_origin.startsWith(relation)
                                 && m_origin.at(relation.size()) == QLatin1Char('.') && m_origin.endsWith(column);
    if (m_type == type && m_size == size && m_scale == scale && m_bytes == bytes && m_relation == relation
        && sameOrigin)
        return false;
    m_type = type;
    m_size = size;
    m_scale = scale;
    m_bytes = bytes;
    m_relation = relation;
    m_origin = relation.isEmpty() ? QString() : relation + QLatin1Char('.') + column;
    return true;
}

void Field::setReadOnly(bool on)
{
    if (m_readOnly == on)
        return;
    m_readOnly = on;
    // Raises the dataset's fieldsVersion(), so that whatever was derived from the fields counts as
    // stale. The early return above keeps an unchanged flag from causing that.
    if (m_dataSet)
        m_dataSet->fieldsChanged();
}

// The largest value the storage can hold, 0 where the type or an unknown storage size gives no
// bound. Exact numerics are stored as scaled integers: 4 bytes with scale 2 give 2147483647 / 100
// = 21474836.47.
double Field::maximum() const
{
    const auto groesste = [](int bytes) {
        switch (bytes) {
        case 2: return double(std::numeric_limits<qint16>::max());
        case 4: return double(std::numeric_limits<qint32>::max());
        case 8: return double(std::numeric_limits<qint64>::max());
        default: return 0.0;
        }
    };
    switch (m_type) {
    case FieldType::SmallInt: return groesste(2);
    case FieldType::Integer: return groesste(4);
    case FieldType::LargeInt: return groesste(8);
    case FieldType::BCD: return groesste(m_bytes) / std::pow(10.0, m_scale);
    default: return 0;
    }
}

// Widths are in characters: 6 and 11 just hold the longest values with their sign, -32768 and
// -2147483648. A text field of size 0 still gets one character.
int Field::defaultDisplayWidth() const
{
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar: return std::max(1, m_size);
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::LargeInt: return 15;
    case FieldType::Boolean: return 5;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::DateTime: return 18;
    case FieldType::Memo:
    case FieldType::Blob: return 10;
    default: return 10;
    }
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(*this);
}

void Field::setValue(const QVariant &v)
{
    // The conversion comes first, so a value that cannot be converted throws before the dataset is
    // touched.
    m_dataSet->setFieldValue(*this, coerce(v));
}

bool Field::isNull() const
{
    return value().isNull();
}

void Field::clear()
{
    m_dataSet->setFieldValue(*this, QVariant());
}

QVariant Field::oldValue() const
{
    return m_dataSet->fieldOldValue(*this);
}

namespace {

[[noreturn]] void conversionError(const QString &what, const QString &text)
{
    // Both parts go into one arg() call, so a "%2" within the offending text is left alone;
    // chained calls would replace it. For "abc" in an integer field the message reads 'abc' ist
    // kein gültiger Integerwert.
    throw ConversionError(QStringLiteral("'%1' ist kein gültiger %2").arg(text, what));
}

qint64 roundToInteger(double v)
{
    // round half to even, as the assignment of a float to an integer field does
    return static_cast<qint64>(std::nearbyint(v));
}

} // namespace

// Turns a value into the type the field keeps: qlonglong for the integer types, double for Float
// and BCD, QDateTime for Date and DateTime. Null and invalid input both become an invalid
// QVariant, the one form of null, and skip the type's conversion. Text that cannot be read as the
// type throws ConversionError.
QVariant Field::coerce(const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        // Floats and dates are written by the same functions asString() uses, so that a number
        // assigned to a text field looks as it would when read as text.
        QString s;
        if (v.typeId() == QMetaType::Double)
            s = floatToStr(v.toDouble());
        else if (v.typeId() == QMetaType::QDateTime)
            s = dateTimeToStr(v.toDateTime());
        else if (v.typeId() == QMetaType::QDate)
            s = dateToStr(v.toDate());
        else
            s = v.toString();
        // a text for a column of the database keeps its length: the column
        // refuses what it cannot hold instead of losing its end unseen
        if (m_trimOnAssign && m_relation.isEmpty() && m_size > 0 && m_type != FieldType::Memo && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // Floats are rounded explicitly, so that the rule for ties is the one of roundToInteger()
        // wherever an integer is needed.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant::fromValue<qlonglong>(roundToInteger(v.toDouble()));
        if (v.typeId() == QMetaType::QString) {
            qint64 i = 0;
            if (!strToInt(v.toString(), i))
                conversionError(QStringLiteral("Integerwert"), v.toString());
            return QVariant::fromValue<qlonglong>(i);
        }
        if (v.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
        bool ok = false;
        const qlonglong i = v.toLongLong(&ok);
        if (!ok)
            conversionError(QStringLiteral("Integerwert"), v.toString());
        return i;
    }
    case FieldType::Float:
    case FieldType::BCD: {
        if (v.typeId() == QMetaType::QString) {
            double d = 0;
            if (!strToFloat(v.toString(), d))
                conversionError(QStringLiteral("Gleitkommawert"), v.toString());
            return d;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            conversionError(QStringLiteral("Gleitkommawert"), v.toString());
        return d;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            // Case and surrounding blanks do not matter, so " wahr " is true. A word outside these
            // two lists throws instead of counting as false.
            const QString s = v.toString().trimmed().toUpper();
            if (s == QLatin1String("TRUE") || s == QLatin1String("WAHR") || s == QLatin1String("1"))
                return true;
            if (s == QLatin1String("FALSE") || s == QLatin1String("FALSCH") || s == QLatin1String("0"))
                return false;
            conversionError(QStringLiteral("boolescher Wert"), v.toString());
        }
        return v.toBool();
    case FieldType::Date:
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QString) {
            QDateTime dt;
            if (!strToDateTime(v.toString(), dt))
                conversionError(QStringLiteral("Datums- und Zeitwert"), v.toString());
            return dt;
        }
        // A plain date becomes midnight of that day, since both types are kept as QDateTime; the
        // readers take the date out of it again.
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    case FieldType::Time:
        if (v.typeId() == QMetaType::QString) {
            QTime t;
            if (!strToTime(v.toString(), t))
                conversionError(QStringLiteral("Zeitwert"), v.toString());
            return t;
        }
        return v.toTime();
    case FieldType::Blob: return v.toByteArray();
    case FieldType::Unknown: return v;
    }
    return v;
}

// The value as text without the display or edit format and without onGetText. "True" and "False"
// are words coerce() reads back.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Float:
    case FieldType::BCD: return floatToStr(v.toDouble());
    case FieldType::Date: return dateToStr(v.toDateTime().date());
    case FieldType::DateTime: return dateTimeToStr(v.toDateTime());
    case FieldType::Time: return timeToStr(v.toTime());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

void Field::setAsString(const QString &v)
{
    // An empty text is a value only for text fields; elsewhere it means null, where the conversion
    // would have nothing to read.
    if (v.isEmpty() && !isText()) {
        clear();
        return;
    }
    setValue(v);
}

int Field::asInteger() const
{
    return static_cast<int>(asLargeInt());
}

// Null reads as 0, so a caller that must tell the two apart asks isNull(). Stored text is parsed
// and throws when it is no integer.
qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return roundToInteger(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        qint64 i = 0;
        if (!strToInt(v.toString(), i))
            conversionError(QStringLiteral("Integerwert"), v.toString());
        return i;
    }
    return v.toLongLong();
}

void Field::setAsInteger(qint64 v)
{
    setValue(QVariant::fromValue<qlonglong>(v));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!strToFloat(v.toString(), d))
            conversionError(QStringLiteral("Gleitkommawert"), v.toString());
        return d;
    }
    return v.toDouble();
}

void Field::setAsFloat(double v)
{
    // Infinity and NaN are refused before anything is assigned, so the row keeps its value.
    if (!std::isfinite(v))
        throw DataSetError(QStringLiteral("Feld '%1': ungültiger Zahlenwert.").arg(m_name));
    setValue(v);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString)
        return coerce(v).toBool();
    return v.toBool();
}

void Field::setAsBoolean(bool v)
{
    setValue(v);
}

QDateTime Field::asDateTime() const
{
    // Null gives an invalid QDateTime, which setAsDateTime() turns back into null.
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        QDateTime dt;
        if (!strToDateTime(v.toString(), dt))
            conversionError(QStringLiteral("Datums- und Zeitwert"), v.toString());
        return dt;
    }
    return v.toDateTime();
}

void Field::setAsDateTime(const QDateTime &v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

void Field::setAsDate(const QDate &v)
{
    // An invalid date is passed on as null instead of as a variant wrapping an invalid date.
    setValue(v.isValid() ? QVariant(QDateTime(v, QTime(0, 0))) : QVariant());
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Stored text is handed out as UTF-8; null gives an empty array.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setAsBytes(const QByteArray &v)
{
    // A null array clears the field, while an empty one that is not null is assigned as a value of
    // length zero.
    setValue(v.isNull() ? QVariant() : QVariant(v));
}

// Formats any value by this field's type and formats, not just the current one, which lets a grid
// use it for rows away from the cursor. Null gives an empty text, and onGetText is not asked.
QString Field::formatValue(const QVariant &v, bool forDisplay) const
{
    if (v.isNull())
        return QString();
    const QString &fmt = forDisplay ? m_displayFormat : (m_editFormat.isEmpty() ? QString() : m_editFormat);
    switch (m_type) {
    case FieldType::Float:
    case FieldType::BCD:
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const QString f = forDisplay ? m_displayFormat : m_editFormat;
        if (!f.isEmpty())
            return formatFloat(f, v.toDouble());
        if (isFloat())
            return floatToStr(v.toDouble());
        // Without a format an integer is written digit by digit from the 64-bit value and never
        // passes through a double.
        return QString::number(v.toLongLong());
    }
    case FieldType::Date: return fmt.isEmpty() ? dateToStr(v.toDateTime().date()) : formatDateTime(fmt, v.toDateTime());
    case FieldType::DateTime:
        return fmt.isEmpty() ? dateTimeToStr(v.toDateTime()) : formatDateTime(fmt, v.toDateTime());
    case FieldType::Time:
        // formatDateTime() takes a date with the time, so the time is put on a fixed day; it shows
        // only if the format asks for date parts.
        return fmt.isEmpty() ? timeToStr(v.toTime()) : formatDateTime(fmt, QDateTime(QDate(1899, 12, 30), v.toTime()));
    case FieldType::Boolean: {
        if (!m_displayFormat.isEmpty()) {
            // The format holds the words for true and false: "Ja;Nein" gives "Ja" for true and
            // "Nein" for false. With no second part, false gives an empty text.
            const QStringList parts = m_displayFormat.split(QLatin1Char(';'));
            return v.toBool() ? parts.value(0) : parts.value(1);
        }
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    case FieldType::Blob: return forDisplay ? QStringLiteral("(BLOB)") : QString::fromLatin1(v.toByteArray());
    case FieldType::Memo: return forDisplay ? v.toString() : v.toString();
    default: return v.toString();
    }
}

QString Field::text() const
{
    QString t;
    // The handler replaces the formatting entirely: what it leaves in the text is the result, even
    // if that is empty. Its last argument tells the edit text (false) from the display text
    // (true).
    if (onGetText) {
        onGetText(const_cast<Field &>(*this), t, false);
        return t;
    }
    return formatValue(value(), false);
}

QString Field::displayText() const
{
    QString t;
    if (onGetText) {
        onGetText(const_cast<Field &>(*this), t, true);
        return t;
    }
    return formatValue(value(), true);
}

void Field::setText(const QString &text)
{
    // With a handler set, assigning the value is its job, and nothing is written unless it does
    // so. Calling setText() from within the handler would recurse without end; assignText() is the
    // default conversion.
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    assignText(text);
}

// The default way from typed text to a value. Blank input clears a field unless it is a text field
// or of unknown type; numbers are parsed here and the other types are left to coerce().
void Field::assignText(const QString &text)
{
    // Text goes on as it was typed, blanks included, since for these fields a blank can be part of
    // the value.
    if (isText() || m_type == FieldType::Unknown) {
        setValue(text);
        return;
    }
    if (text.trimmed().isEmpty()) {
        clear();
        return;
    }
    if (isNumeric()) {
        // thousands separators of a formatted text do not belong to the value;
        // a point that separates no thousands ("310.50") is refused, never dropped
        QString t = text.trimmed();
        // Separators are taken out only when a format is set, because only then can the text
        // offered for editing contain them; otherwise the parsers see the trimmed text as it is.
        if ((!m_editFormat.isEmpty() || !m_displayFormat.isEmpty()) && !removeThousandSeparators(t, t))
            conversionError(isInteger() ? QStringLiteral("Integerwert") : QStringLiteral("Gleitkommawert"), text);
        if (isInteger()) {
            // The integer parser goes first because a double cannot hold every 64-bit integer:
            // 9007199254740993 would come back as 9007199254740992.
            qint64 i = 0;
            if (strToInt(t, i)) {
                setValue(QVariant::fromValue<qlonglong>(i));
                return;
            }
            double d = 0;
            if (!strToFloat(t, d))
                conversionError(QStringLiteral("Integerwert"), text);
            // A fraction typed into an integer field is rounded by coerce() rather than refused: a
            // text read as 2.5 is stored as 2.
            setValue(d);
            return;
        }
        double d = 0;
        if (!strToFloat(t, d))
            conversionError(QStringLiteral("Gleitkommawert"), text);
        setValue(d);
        return;
    }
    // What is left are the boolean, date, time and blob types, whose text coerce() reads.
    setValue(text);
}

} // namespace qz::data
