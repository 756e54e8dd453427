#pragma once

// What the entry editors of the market report are handed: the profile
// store in which they keep their criteria, and the search result list into
// which a cell's contracts are listed (a window of its own, not inside the
// main window, while the market report is shown modally).

#include <functional>

class QWidget;
class TDM_Suchprofile;
class TForm_Suchergebnis;

namespace qz::gmb {

struct Editordienste {
    TDM_Suchprofile *Profile = nullptr;
    // The shared result list, created when missing; null when the
    // installation has none.
    std::function<TForm_Suchergebnis *(QWidget *Besitzer)> Ergebnisliste;
};

} // namespace qz::gmb
