#pragma once

// The committee choice of the export dialogs: filled with the committee
// codes (N_GUTACHTERAUSSCHUSSKENNUNG) when they are in use, nothing chosen.

class QComboBox;

namespace qz {
struct Dienste;
}

namespace qz::officialstats {

// True when committee codes are in use (the box is then filled).
bool Kennungen_Fuellen(QComboBox *box, Dienste &dienste);
// The ID of the chosen committee; -1 when none is chosen.
int Gewaehlte_Kennung(const QComboBox *box);

} // namespace qz::officialstats
