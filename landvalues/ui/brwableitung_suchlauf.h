#pragma once

// The run of search kind 126 through its criteria window, registered with
// the search engine: one window for all engines, created on first use.

class TForm_Suche_BRWAbleitung;

namespace qz::brw {

// The window (created when asked and missing; none otherwise).
TForm_Suche_BRWAbleitung *BRWAbleitung_Suchfenster(bool Erzeugen);
void BRWAbleitung_Suchfenster_Freigeben();
// Registers the run of kind 126 with the search engine.
void BRWAbleitung_Suche_Registrieren();

} // namespace qz::brw
