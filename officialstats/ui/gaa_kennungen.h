#pragma once

// The committee choice of the export dialogs: filled with the committee
// codes (N_GUTACHTERAUSSCHUSSKENNUNG) when they are in use, nothing chosen.

class QComboBox;
class QWidget;

namespace qz {
struct Dienste;
}

namespace qz::officialstats {

// True when committee codes are in use (the box is then filled).
bool Kennungen_Fuellen(QComboBox *box, Dienste &dienste);
// Fills the box (an error is shown) and shows its panel exactly when
// committee codes are in use; true then.
bool Kennungen_Anzeigen(QComboBox *box, QWidget *panel, Dienste &dienste);
// Chooses the committee of the entry settings (case ignored); false after
// the message "Voreingestellter Gutachterausschuss ..." when it is none of
// the box.
bool Vorgabe_Waehlen(QComboBox *box, Dienste &dienste);
// False after the message "Sie haben keinen Gutachterausschuss ausgewählt!"
// when committee codes are in use and none is chosen.
bool Kennung_Gewaehlt(const QComboBox *box, bool aktiv);
// The ID of the chosen committee; -1 when none is chosen.
int Gewaehlte_Kennung(const QComboBox *box);

} // namespace qz::officialstats
