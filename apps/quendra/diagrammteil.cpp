/*
 * Registers the derivations, handing them the adjustment function, and then the diagrams with the
 * main window's link table.
 */
#include "apps/quendra/diagrammteil.h"

#include "derivations/ui/anbindung.h"
#include "diagrams/ui/anbindung.h"

namespace qz::quendra {

void Diagrammteil_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Anpassung_an_BRW anpassung)
{
    qz::derivations::Anbinden(anbindung, std::move(anpassung));
    qz::diagrams::Anbinden(anbindung);
}

} // namespace qz::quendra
