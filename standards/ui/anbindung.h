#pragma once

// What the equipment-standard forms offer the main window: the NHK 2010
// form of the current building ("TForm_NHK2010_Std_Text", opened by the
// building screen and the NHK 2010 dialog), the condominium page's command
// "Ausstattungsstandards auswählen" ("TForm_NHK2010_Std_Text_WTE", which
// opens the NHK 2000 condominium form "TForm_WTE_Standard_Texte" unless the
// building is of NHK 2010), registered as modal windows in the main
// window's link table; and the NHK 2000 form of a building, handed to the
// building screen and the NHK 2000 dialog.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::standards {

// The forms work on the services of the link table (none before the login).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::standards
