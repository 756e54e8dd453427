#pragma once

#include <functional>

namespace qz::fb {

// Firebird's client library catches SIGINT and SIGTERM itself: it then cuts
// every attachment of the process, and the process runs on with dead
// connections and cannot be ended by its session. After this call the two
// signals no longer reach the library: `onSignal` runs instead, on the
// thread that made the call (it needs a running Qt event loop there), and
// the program ends itself the ordinary way. Calling it again replaces the
// handler; an empty handler ignores the signals.
void interceptTerminationSignals(std::function<void()> onSignal);

// The client library sets its handlers up (again) with the process's first
// attachment, whenever that comes: every attachment calls this, and while
// the signals are intercepted they are taken back at once.
void reclaimTerminationSignals();

// Whether the two signals reach `onSignal` now (and not the client library).
bool terminationSignalsIntercepted();

} // namespace qz::fb
