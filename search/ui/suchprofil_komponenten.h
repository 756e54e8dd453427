#pragma once

// The profile store's access to the widgets of the criteria forms: criteria
// edits (TQZ_SearchEdit, loaded only while AllowLoad is set), check boxes
// ("Ja", "Nein", nothing while greyed) and the item index of combo boxes.

namespace qz::search {

// Installs the widget access for the store (once; later calls do nothing).
void Suchkomponenten_Installieren();

} // namespace qz::search
