#pragma once

// The settings of the example installation (run.sh --beispiel) as an office
// enters them on the settings pages: the name of the committee the example
// contracts belong to, its address, and the members of its four areas,
// which the market report lists in its chapter on the committee. Invented
// names; a value the installation holds already stays.

namespace qz {

// Writes the values into the user's settings of the program; a failed
// write raises the registry's error (std::runtime_error).
void Beispieleinstellungen_Eintragen();

} // namespace qz
