#pragma once

// What the official statistics exports offer the main window: the criteria
// windows of the reports to the upper committee and to the statistics
// bodies, and the reports as generators of the document dialog.

#include <QPointer>

#include <functional>

class TDM_Datenbanken;
class TdmDBXStatistischeLandesaemter;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::officialstats {

// The windows work on the services of the link table; zentrale: the
// connected central data module the reports work on (null before the
// login).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale);
// The reports in the document dialog's table of generators.
void Generatoren_Registrieren(std::function<TDM_Datenbanken *()> zentrale);
// The statistics data module the main window created for the export dialog
// it is showing (null when none).
QPointer<TdmDBXStatistischeLandesaemter> &Statistikmodul();

} // namespace qz::officialstats
