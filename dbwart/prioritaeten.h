#pragma once

// Ordered lookup tables: the rows are kept in order by PRIORITAET
// (10, 20, 30, ... from top to bottom) with ZEILE = PRIORITAET / 10. A
// priority that is no multiple of 10 marks a row just moved or inserted
// that still has to be put in place. Each routine takes an open dataset
// ordered by PRIORITAET, keeps the dataset's post and scroll handlers and
// its controls out of its own edits, ignores errors while it renumbers and
// puts the handlers back at the end.

#include "platform/data/dataset.h"

namespace qz::dbwart {

// The handlers a routine takes out of a dataset while it works.
struct Ereignisse {
    data::DataSet::Handler beforePost, afterPost, beforeScroll, afterScroll;
};
// Disables the controls, keeps the four handlers and clears them.
void Sichere_Ereignisse(data::DataSet &ds, Ereignisse &gesichert);
// Puts the handlers back and enables the controls.
void Stelle_Ereignisse_Her(data::DataSet &ds, const Ereignisse &gesichert);

// Moves the current row one place up (nothing on the first row).
void Prioritaet_Nach_Oben(data::DataSet &ds);
// Moves the current row one place down (nothing on the last row).
void Prioritaet_Nach_Unten(data::DataSet &ds);
// Numbers every row 10, 20, 30 ... in the order read; back to the first.
void Nummeriere_Prioritaeten(data::DataSet &ds);
// The priority of a new row (the current row, inserting): at the end
// referenz + 10, else referenz - 5 (put in place after posting).
void Setze_Prioritaet_Neu(data::DataSet &ds, int referenz = 0);
// After posting: a row not yet in place is put there, the rows from the
// end up to it renumbered.
void Ordne_Prioritaet_Nach_Post(data::DataSet &ds);
// After deleting: closes the gaps and goes to the first row changed.
void Schliesse_Prioritaetsluecken(data::DataSet &ds);

} // namespace qz::dbwart
