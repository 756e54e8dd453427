#pragma once

// Text for files in code page 1252.

#include <QByteArray>
#include <QString>

namespace qz {

// The text in WIN1252 bytes; a character the code page cannot hold becomes
// "?".
QByteArray win1252Text(const QString &text);

} // namespace qz
