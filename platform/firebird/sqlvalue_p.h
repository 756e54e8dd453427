#pragma once
// Private: conversion between QVariant and Firebird's message formats.

#include "platform/firebird/column.h"

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace qz::fb::detail {

SqlType sqlTypeOf(unsigned rawType);
int bytesPerChar(int charSet);

// What Firebird expects for one input slot.
struct InputTarget {
    unsigned rawType = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
};

// One value in the form we send it.
struct EncodedValue {
    bool isNull = true;
    bool isBlob = false;
    unsigned rawType = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    QByteArray bytes; // the value's bytes (text without length word, blob content)
};

EncodedValue encodeInput(const QVariant &value, const InputTarget &target);

QVariant decodeValue(const unsigned char *p, unsigned rawType, unsigned length, const Column &column);
QVariant decodeText(const char *p, qsizetype bytes, int charSet);

// Firebird's day count and our dates.
constexpr qint64 kJulianDayOfFirebirdZero = 2400001; // 17.11.1858
QDateTime timestampToDateTime(int date, unsigned time);
void dateTimeToTimestamp(const QDateTime &dt, int &date, unsigned &time);
// The day count since 30.12.1899 of a DATE or TIMESTAMP value (the time in
// whole milliseconds as the fraction); nothing for other types.
std::optional<double> dayCount(const unsigned char *p, unsigned rawType);

} // namespace qz::fb::detail
