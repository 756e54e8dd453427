#pragma once

#include <functional>

namespace qz {

// The hourglass while logic works on the user-interface thread. Logic has
// no windows, so the program installs a handler that shows the busy cursor
// (true) and restores the normal one (false); without a handler nothing is
// shown. Nested instances show the cursor once: the handler hears true
// when the first begins and false when the last ends.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    using Handler = std::function<void(bool busy)>;
    // Replaces the handler; an empty one switches the cursor off.
    static void install(Handler handler);
};

} // namespace qz
