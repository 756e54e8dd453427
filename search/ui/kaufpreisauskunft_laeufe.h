#pragma once

// The runners of the purchase-price enquiry kinds (1 to 14 and 19) and of
// the targeted data sighting and choice of the derivations (120 to 125): each
// creates the window of its kind once (shared by all engines until an
// engine is destroyed), fills its pick lists, resets it unless the call is
// direct, shows it, collects its criteria and opens the result.

#include "search/engine/suchanweisungen.h"

class TForm_Kaufpreisauskunft_Basis;

namespace qz::search {

// Registers the runners with the search engine (once per program).
void Kaufpreisauskunft_Registrieren();

// The window of a dialog kind; created (on the services of the engine's
// central data module) and prepared for the kind when it is missing and
// Erzeugen is set, else null while it does not exist or the engine has no
// central data module.
TForm_Kaufpreisauskunft_Basis *Kaufpreisauskunft_Fenster(Suchformular Formular, int Suchart, bool Erzeugen);

// Releases every enquiry window (the next search creates them anew).
void Kaufpreisauskunft_Freigeben();

} // namespace qz::search
