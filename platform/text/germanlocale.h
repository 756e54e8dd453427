#pragma once

#include <QLocale>

namespace qz::text {

// The fixed German locale of the program's display (decimal comma,
// thousands point, German day and month names), for Qt's own controls and
// charts that take a QLocale. It never follows the process locale: the
// program looks the same under C, de_DE or en_US.
const QLocale &germanLocale();

} // namespace qz::text
