#pragma once

#include <QString>

#include <exception>

namespace qz::dbwart {

// The text of an error for a window: a database error in German, any
// other error as it stands.
QString Fehlertext(const std::exception &e);

} // namespace qz::dbwart
