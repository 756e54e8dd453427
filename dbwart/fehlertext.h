#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace qz::dbwart {

// The text of an error for a window: a database error in German, any
// other error as it stands.
QString Fehlertext(const std::exception &e);

// Runs a window's handler; its error is shown (Fehlertext) instead of
// leaving the event loop.
void Fehler_Anzeigen(const std::function<void()> &handler);

} // namespace qz::dbwart
