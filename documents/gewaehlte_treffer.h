#pragma once

#include <functional>

class TDM_Text;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;

// Runs through the hits chosen for output (DRUCKFLAG 1) of a hit list: each
// contract is opened in the text data module with its tables and the step
// gets its sub-market and object kind (the hit list's columns, or the
// contract's own when the list has none). The progress is told once per
// hit (position from 1) and at the end (0, 0); the hit list ends on its
// first row. With an object type (ART) only the hits of that type are
// taken. False when the clerk cancelled.
bool Gewaehlte_Treffer(TTexterzeugung &t, data::DataSet &treffer, TDM_Text &text,
                       const std::function<void(int position, int anzahl)> &fortschritt,
                       const std::function<void(int teilmarkt, int objektart)> &schritt, int art = 0);

} // namespace qz::documents
