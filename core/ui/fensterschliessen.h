#pragma once

// The end of the program after a logout or a kill: the windows close the
// ordinary way, from the top. The topmost dialog closes first, and the next
// window only once that dialog's own event loop has returned, so that what
// opened the dialog finishes against windows and data that are still there;
// at last every window closes. A window that asks the person instead of
// closing (a question during a run) stops it there: the person decides.

namespace qz {

void Fenster_Von_Oben_Schliessen();

} // namespace qz
