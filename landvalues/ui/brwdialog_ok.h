#pragma once

// OK of a dialog of the derivation that closes the dialog only after what
// the dialog takes over was taken over.

#include <functional>

class TForm_StdDlg;

namespace qz::brw {

// OK no longer closes Dialog by itself: it runs Uebernehmen and closes
// (accepts) the dialog when that answers true; else the dialog stays open
// with what the clerk entered.
void OK_Nach_Uebernahme(TForm_StdDlg &Dialog, std::function<bool()> Uebernehmen);

} // namespace qz::brw
