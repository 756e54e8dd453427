#pragma once

namespace qz::search {

// Offers the result list to the entry window's "&nächster Vertrag" and
// "&voriger Vertrag": the rows of the page shown in its selection grid, the
// page field and count, and its page buttons, which load the neighbouring
// page when the entry window moves past the page's edge. While no result
// list exists the entry window finds none.
void Suchergebnis_Navigation_Anbinden();

} // namespace qz::search
