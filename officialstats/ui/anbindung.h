#pragma once

// What the official statistics exports offer the main window: the criteria
// windows of the reports to the upper committee and to the statistics
// bodies, and the reports as generators of the document dialog.

#include <QPointer>

class TdmDBXStatistischeLandesaemter;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::officialstats {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);
// The reports in the document dialog's table of generators.
void Generatoren_Registrieren();
// The statistics data module the main window created for the export dialog
// it is showing (null when none).
QPointer<TdmDBXStatistischeLandesaemter> &Statistikmodul();

} // namespace qz::officialstats
