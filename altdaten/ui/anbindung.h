#pragma once

// What the import of an older database offers the main window: its window,
// opened by the hidden action (Ctrl+Shift+F12) or, in batch mode, by the
// start with "\MDB_IMPORT".

#include <functional>

namespace qz {
struct Dienste;
}

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::altdaten {

// dienste: the services of the run (null before the central data module is
// made), which the import takes; hauptdatenbankNeu: disconnects the main
// database and connects it again, for the reconnection of long runs.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste,
              std::function<void()> hauptdatenbankNeu);

// The reconnection of a long run: closes the lookup database, disconnects
// the main database, connects it again (hauptdatenbankNeu) and opens the
// lookup database again (the lookup routines the main window's link table
// holds).
void Neu_Verbinden(const std::function<void()> &hauptdatenbankNeu, const qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::altdaten
