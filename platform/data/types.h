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
