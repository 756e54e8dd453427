#pragma once

// The text of the Rhineland-Palatinate statistics office's files: code page
// 850 (the OEM character set of German DOS workstations), one byte a
// character; a character the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

namespace qz::officialstats {

QByteArray OEM_Text(const QString &text);

} // namespace qz::officialstats
