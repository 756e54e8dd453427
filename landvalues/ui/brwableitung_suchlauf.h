#pragma once

// The run of search kind 126 through its criteria window, registered with
// the search engine: one window for all engines, created on first use.

#include <functional>

class TForm_Suche_BRWAbleitung;

namespace qz {
struct Dienste;
}

namespace qz::brw {

// The window (created over the services when they are handed in and it is
// missing; none otherwise).
TForm_Suche_BRWAbleitung *BRWAbleitung_Suchfenster(Dienste *Erzeugen);
void BRWAbleitung_Suchfenster_Freigeben();
// Registers the run of kind 126 with the search engine, on the services of
// the run (none while no database is connected: the run does nothing).
void BRWAbleitung_Suche_Registrieren(std::function<Dienste *()> Dienste);

} // namespace qz::brw
