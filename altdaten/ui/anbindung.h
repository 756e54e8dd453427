#pragma once

// What the import of an older database offers the main window: its window,
// opened by the hidden action (Ctrl+Shift+F12) or, in batch mode, by the
// start with "\MDB_IMPORT".

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::altdaten {

// datenbanken: the central data module of the run (null before it is
// made); the import takes its services and reconnects it in long runs.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> datenbanken);

// The reconnection of a long run: closes the lookup database, disconnects
// the main database, connects it again and opens the lookup database again
// (the lookup routines the main window's link table holds).
void Neu_Verbinden(TDM_Datenbanken &dm, const qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::altdaten
