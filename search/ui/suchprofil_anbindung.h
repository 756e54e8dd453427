#pragma once

// What the search profiles offer the main window: the shared stores of the
// search profiles and the SQL profiles, the profile dialog, the save of a
// profile without form, and the SQL profile dialog.

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::search {

// zentrale: the connected central data module the profile dialogs work on
// (null before the login).
void Suchprofile_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale);

} // namespace qz::search
