#pragma once

// A tree view on a tree of the derivation: the view shows the model's
// columns that are not hidden, and the choice, the focus and the expanded
// zones go both ways between view and model, so that what a step does with
// its tree (e.g. step 3 mirroring its two trees) shows in the view.

class QTreeView;

namespace qz::brw {

class BRWAbleitungsbaum;

// Sets the model on the view and connects both; the connections end with
// either of them.
void Verbinde_Baumansicht(QTreeView &Ansicht, BRWAbleitungsbaum &Baum);

} // namespace qz::brw
