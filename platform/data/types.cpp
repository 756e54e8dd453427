/*
 * Sorts field types into numeric, integer and text groups for the data layer; Boolean, Blob,
 * Unknown and the date and time types belong to none of them.
 */
#include "platform/data/types.h"

namespace qz::data {

bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::BCD: return true;
    default: return false;
    }
}

bool isIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::LargeInt;
}

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

} // namespace qz::data
