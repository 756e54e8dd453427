/*
 * Converts between Qt variants and the bytes Firebird exchanges. encodeInput picks the wire type
 * mainly from the variant's own type and looks at the target for nulls, blobs, booleans and text;
 * the small helpers above it fill in the matching description and bytes. decodeValue goes the
 * other way for a column, with decodeText choosing the character decoding. Both directions share
 * the same day and time arithmetic.
 */
#include "platform/firebird/sqlvalue_p.h"

#include "platform/firebird/error.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace qz::fb::detail {

namespace {

// Firebird's ids for the character sets NONE, OCTETS and UTF8.
constexpr int kCharsetNone = 0;
constexpr int kCharsetOctets = 1;
constexpr int kCharsetUtf8 = 4;

// Copies the value's memory in the machine's own byte order; meant for plain numbers and structs.
template <typename T>
QByteArray raw(T v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
}

// Bytes 0x80-0x9F of code page 1252; the rest equals Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromCp1252(const char *p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // Byte 0x80 takes table entry 0, while 0xE4 lies outside the range and becomes U+00E4
        // directly.
        out[i] = (c >= 0x80 && c < 0xA0) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return s;
}

EncodedValue textValue(const QString &s)
{
    EncodedValue e;
    e.isNull = false;
    // Holds the text alone, without the 2-byte length that a VARCHAR has in a message buffer;
    // decodeValue does meet that prefix.
    e.bytes = s.toUtf8();
    e.rawType = SQL_VARYING;
    // Counted in bytes, not characters, and at least 1, so that an empty string still declares a
    // usable length.
    e.length = static_cast<unsigned>(std::max<qsizetype>(e.bytes.size(), 1));
    e.charSet = kCharsetUtf8;
    return e;
}

EncodedValue int64Value(qint64 v)
{
    EncodedValue e;
    e.isNull = false;
    e.rawType = SQL_INT64;
    e.length = 8;
    e.bytes = raw(static_cast<ISC_INT64>(v));
    return e;
}

EncodedValue doubleValue(double v)
{
    EncodedValue e;
    e.isNull = false;
    e.rawType = SQL_DOUBLE;
    e.length = 8;
    e.bytes = raw(v);
    return e;
}

EncodedValue boolValue(bool v, bool asBoolean)
{
    // Targets that are not BOOLEAN get the number 1 or 0.
    if (!asBoolean)
        return int64Value(v ? 1 : 0);
    EncodedValue e;
    e.isNull = false;
    e.rawType = SQL_BOOLEAN;
    e.length = 1;
    e.bytes = QByteArray(1, v ? char(1) : char(0));
    return e;
}

EncodedValue timestampValue(const QDateTime &dt)
{
    EncodedValue e;
    e.isNull = false;
    e.rawType = SQL_TIMESTAMP;
    e.length = 8;
    int date = 0;
    unsigned time = 0;
    dateTimeToTimestamp(dt, date, time);
    ISC_TIMESTAMP ts {date, time};
    e.bytes = raw(ts);
    return e;
}

EncodedValue timeValue(const QTime &t)
{
    EncodedValue e;
    e.isNull = false;
    e.rawType = SQL_TYPE_TIME;
    e.length = 4;
    // Firebird counts time in ten-thousandths of a second, ten to the millisecond: 12:00 is
    // 43200000 ms and so 432000000.
    e.bytes = raw(static_cast<ISC_TIME>(t.msecsSinceStartOfDay() * 10u));
    return e;
}

} // namespace

SqlType sqlTypeOf(unsigned rawType)
{
    // The lowest bit of a Firebird type code only says that the value may be null: 449 and 448 are
    // both VARCHAR.
    switch (rawType & ~1u) {
    case SQL_TEXT: return SqlType::Char;
    case SQL_VARYING: return SqlType::VarChar;
    case SQL_SHORT: return SqlType::SmallInt;
    case SQL_LONG: return SqlType::Integer;
    case SQL_INT64: return SqlType::BigInt;
    case SQL_FLOAT: return SqlType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return SqlType::Double;
    case SQL_TIMESTAMP: return SqlType::Timestamp;
    case SQL_TYPE_DATE: return SqlType::Date;
    case SQL_TYPE_TIME: return SqlType::Time;
    case SQL_BLOB: return SqlType::Blob;
    case SQL_BOOLEAN: return SqlType::Boolean;
    case SQL_ARRAY: return SqlType::Array;
    default: return SqlType::Null;
    }
}

int bytesPerChar(int charSet)
{
    // The most bytes one character can take, for turning byte lengths into character counts.
    return charSet == kCharsetUtf8 ? 4 : (charSet == 3 /* UNICODE_FSS */ ? 3 : 1);
}

QDateTime timestampToDateTime(int date, unsigned time)
{
    const QDate d = QDate::fromJulianDay(date + kJulianDayOfFirebirdZero);
    // Ten units make a millisecond; finer fractions are cut off.
    const QTime t = QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10));
    return QDateTime(d, t);
}

void dateTimeToTimestamp(const QDateTime &dt, int &date, unsigned &time)
{
    // The inverse of timestampToDateTime. The caller passes a valid date; encodeInput turns
    // invalid ones into NULL before it gets here.
    date = static_cast<int>(dt.date().toJulianDay() - kJulianDayOfFirebirdZero);
    time = static_cast<unsigned>(dt.time().msecsSinceStartOfDay()) * 10u;
}

std::optional<double> dayCount(const unsigned char *p, unsigned rawType)
{
    // 30.12.1899 (Julian day 2415019) in Firebird's count
    constexpr qint64 kTagNull = 2415019 - kJulianDayOfFirebirdZero;
    constexpr qint64 kMsProTag = 86400000;
    // Compared without masking, so the caller must have cleared the null bit. Types other than
    // timestamp and date have no day count.
    switch (rawType) {
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        // Days and time are added up as whole milliseconds, so that rounding happens only in the
        // one division. Two days after day zero at 06:00 gives (172800000 + 21600000) / 86400000 =
        // 2.25; one day before it at 06:00 gives -0.75.
        return double((ts.timestamp_date - kTagNull) * kMsProTag + qint64(ts.timestamp_time / 10)) / double(kMsProTag);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, p, sizeof v);
        return double((v - kTagNull) * kMsProTag) / double(kMsProTag);
    }
    default: return std::nullopt;
    }
}

// Expects the target's type code without the null bit. Nulls are settled first and blobs second;
// after that the type of the value decides.
EncodedValue encodeInput(const QVariant &value, const InputTarget &target)
{
    const unsigned t = target.rawType;
    // an empty date or time (invalid, e.g. from an empty field) is NULL; its
    // day number would otherwise overflow the engine's
    const bool leereZeit = (value.typeId() == QMetaType::QDate && !value.toDate().isValid())
                           || (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid())
                           || (value.typeId() == QMetaType::QTime && !value.toTime().isValid());
    if (value.isNull() || !value.isValid() || leereZeit) {
        EncodedValue e;
        e.isNull = true;
        // A NULL still needs a type to be described with. If the target has none, VARCHAR stands
        // in, and with it UTF-8 as the character set below.
        e.rawType = t == 0 || t == SQL_NULL ? SQL_VARYING : t;
        e.subType = target.subType;
        e.length = std::max(target.length, 1u);
        e.scale = target.scale;
        e.charSet = e.rawType == SQL_VARYING && t != SQL_VARYING ? kCharsetUtf8 : target.charSet;
        return e;
    }

    if (t == SQL_BLOB) {
        EncodedValue e;
        e.isNull = false;
        // Marks bytes as blob content, which does not travel in the message itself; length 8 is
        // the size of the blob id that does.
        e.isBlob = true;
        e.rawType = SQL_BLOB;
        e.length = 8;
        e.subType = target.subType;
        // Sub type 1 is text and is sent as UTF-8. Other blobs take a byte array as it is and the
        // UTF-8 text of any other value.
        if (target.subType == 1) {
            e.charSet = kCharsetUtf8;
            e.bytes = value.toString().toUtf8();
        } else {
            e.charSet = target.charSet;
            e.bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        }
        return e;
    }

    switch (value.typeId()) {
    case QMetaType::Bool: return boolValue(value.toBool(), t == SQL_BOOLEAN);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The number 5 becomes true for a BOOLEAN, "5" for a text target and a 64-bit integer for
        // the rest, which the engine converts to the column's type.
        if (t == SQL_BOOLEAN)
            return boolValue(value.toLongLong() != 0, true);
        if (t == SQL_TEXT || t == SQL_VARYING)
            return textValue(value.toString());
        return int64Value(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits are enough to get exactly the same double back from the text.
        if (t == SQL_TEXT || t == SQL_VARYING)
            return textValue(QString::number(value.toDouble(), 'g', 17));
        return doubleValue(value.toDouble());
    // Sent as a timestamp at midnight, so dates and date-times share one encoding.
    case QMetaType::QDate: return timestampValue(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: return timestampValue(value.toDateTime());
    case QMetaType::QTime: return timeValue(value.toTime());
    case QMetaType::QByteArray: {
        EncodedValue e;
        e.isNull = false;
        e.bytes = value.toByteArray();
        e.rawType = SQL_VARYING;
        e.length = static_cast<unsigned>(std::max<qsizetype>(e.bytes.size(), 1));
        // OCTETS keeps the engine from converting the bytes between character sets.
        e.charSet = kCharsetOctets;
        return e;
    }
    default:
        // Strings are left out because Qt reads any text except "", "0" and "false" as true; as
        // text, the engine judges them.
        if (t == SQL_BOOLEAN && value.canConvert<bool>() && value.typeId() != QMetaType::QString)
            return boolValue(value.toBool(), true);
        return textValue(value.toString());
    }
}

QVariant decodeText(const char *p, qsizetype bytes, int charSet)
{
    // OCTETS is binary and stays a byte array, so callers can get either type from here.
    if (charSet == kCharsetOctets)
        return QByteArray(p, bytes);
    // NONE names no encoding; the bytes are read as code page 1252. The remaining character sets
    // are taken to arrive as UTF-8.
    if (charSet == kCharsetNone)
        return fromCp1252(p, bytes);
    return QString::fromUtf8(p, bytes);
}

// Takes the type code without the null bit and does not test for NULL, which the caller has to do
// first. Numbers are copied out with memcpy because p need not be aligned for them.
QVariant decodeValue(const unsigned char *p, unsigned rawType, unsigned length, const Column &c)
{
    switch (rawType) {
    case SQL_TEXT: {
        if (c.charSet == kCharsetOctets)
            return QByteArray(reinterpret_cast<const char *>(p), length);
        // In UTF-8 a CHAR(3) holding "ab" arrives as 12 bytes, "ab" and 10 blanks; cutting to the
        // column size leaves "ab" and one blank.
        QString s = decodeText(reinterpret_cast<const char *>(p), length, c.charSet).toString();
        // A multi-byte connection pads CHAR(n) to n * 4 bytes: keep n characters.
        if (s.size() > c.size)
            s.truncate(c.size);
        return s;
    }
    case SQL_VARYING: {
        // The buffer starts with the actual length in 2 bytes, then the text; the length parameter
        // is not used here.
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        return decodeText(reinterpret_cast<const char *>(p + 2), len, c.charSet);
    }
    case SQL_SHORT: {
        short v;
        std::memcpy(&v, p, sizeof v);
        // A negative scale is the number of decimal places of a NUMERIC or DECIMAL: 1234 with
        // scale -2 gives 12.34 as a double. With scale 0 the value stays an integer. INTEGER and
        // BIGINT below work alike.
        if (c.scale < 0)
            return static_cast<double>(v) / std::pow(10.0, -c.scale);
        return static_cast<int>(v);
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, p, sizeof v);
        if (c.scale < 0)
            return static_cast<double>(v) / std::pow(10.0, -c.scale);
        return static_cast<int>(v);
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, p, sizeof v);
        if (c.scale < 0)
            return static_cast<double>(v) / std::pow(10.0, -c.scale);
        return static_cast<qlonglong>(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<double>(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return timestampToDateTime(ts.timestamp_date, ts.timestamp_time);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, p, sizeof v);
        // The same day shift as in timestampToDateTime, but the result is a QDate without a time.
        return QDate::fromJulianDay(v + kJulianDayOfFirebirdZero);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, p, sizeof v);
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(v / 10));
    }
    case SQL_BOOLEAN: return *p != 0;
    // Blobs and arrays end here too: their buffer holds only an id, not the content.
    default: return QVariant();
    }
}

} // namespace qz::fb::detail
