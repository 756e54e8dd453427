#pragma once

#include "platform/firebird/error.h"

#include <QString>

namespace qz::data {

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class FieldKind { Data, Calculated, InternalCalc, Lookup };

enum class FieldType {
    Unknown,
    String, // VARCHAR
    FixedChar, // CHAR
    SmallInt,
    Integer,
    LargeInt,
    Boolean,
    Float,
    BCD, // exact numeric with decimals, kept as double
    Date,
    Time,
    DateTime,
    Memo, // text blob
    Blob, // binary blob
};

bool isNumericType(FieldType t);
bool isIntegerType(FieldType t);
bool isTextType(FieldType t);

// Errors of the dataset layer (wrong state, missing field, invalid text).
class DataSetError : public qz::DatabaseError
{
public:
    using DatabaseError::DatabaseError;
    // The message with the field named by the caption the clerk sees above
    // or beside it (a grid's column title); the message itself unless the
    // error names a field.
    virtual QString messageFor(const QString &caption) const
    {
        Q_UNUSED(caption);
        return message();
    }
};

// The refusal of a value by a field, in the words every road uses: the field
// by its caption, then the reason (without a closing full stop).
inline QString fieldRefusal(const QString &caption, const QString &reason)
{
    return QStringLiteral("Das Feld \"%1\" kann den Wert nicht aufnehmen: %2.").arg(caption, reason);
}

// A text a field cannot read as a value of its type ("'abc' ist kein
// gültiger Gleitkommawert."); named by the field's caption where the
// control or column that took it knows it.
class ConversionError : public DataSetError
{
public:
    explicit ConversionError(const QString &reason)
        : DataSetError(reason + QLatin1Char('.'))
        , m_reason(reason)
    { }
    QString messageFor(const QString &caption) const override { return fieldRefusal(caption, m_reason); }

private:
    QString m_reason;
};

// Silent cancellation: an event handler throws it to stop the operation
// that called it (an insert, a post) without any message.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Abort"; }
};

[[noreturn]] inline void abortOperation()
{
    throw Abort();
}

} // namespace qz::data
