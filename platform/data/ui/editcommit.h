#pragma once

class QWidget;

namespace qz::data {

// Hands the text of every open cell editor below `bereich` (a window, a
// page) to its model, as leaving the cell would: OK, Save, a navigator
// button or a page change call it before they read the data, also when
// the editor still has the focus (a button that takes no focus, a key).
// The editors stay open. Returns the number of editors committed.
int Offene_Eingaben_Uebernehmen(QWidget *bereich);

} // namespace qz::data
