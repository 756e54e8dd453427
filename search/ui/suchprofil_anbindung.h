#pragma once

// What the search profiles offer the main window: the shared stores of the
// search profiles and the SQL profiles, the profile dialog, the save of a
// profile without form, and the SQL profile dialog.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::search {

void Suchprofile_Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::search
