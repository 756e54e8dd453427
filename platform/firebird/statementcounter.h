#pragma once

// How many statements the process has prepared and executed so far, over
// every attachment: measurements take the difference around the work
// they count, to know its round trips to the engine.

#include <QtGlobal>

namespace qz::fb {

quint64 preparedStatements();
quint64 executedStatements();

} // namespace qz::fb
