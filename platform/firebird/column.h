#pragma once

#include <QString>

namespace qz::fb {

// Kind of a column or parameter as Firebird describes it.
enum class SqlType {
    Null,
    Char, // CHAR(n)
    VarChar, // VARCHAR(n)
    SmallInt,
    Integer,
    BigInt, // also NUMERIC/DECIMAL stored in 64 bits
    Float,
    Double,
    Timestamp, // DATE in dialect 1
    Date,
    Time,
    Blob,
    Boolean,
    Array,
};

// Description of one result column.
struct Column {
    QString name; // alias, as the select list names it
    QString field; // the table's column name, empty for expressions
    QString relation; // the table, empty for expressions
    SqlType type = SqlType::Null;
    int subType = 0; // blobs: 1 = text
    int scale = 0; // negative for NUMERIC/DECIMAL
    int charSet = 0; // Firebird character set id
    int size = 0; // texts: characters; others: bytes
    bool nullable = true;

    bool isText() const { return type == SqlType::Char || type == SqlType::VarChar; }
    bool isTextBlob() const { return type == SqlType::Blob && subType == 1; }
    bool isExactNumeric() const
    {
        return (type == SqlType::SmallInt || type == SqlType::Integer || type == SqlType::BigInt) && scale < 0;
    }
};

} // namespace qz::fb
