#pragma once

#include "core/mainf_anbindung.h"
#include "search/ui/suchergebnis_ausgaben.h"
#include "statistics/ui/statistikmodul_suchteile.h"

#include <functional>

class QMdiArea;
class TDM_Datenbanken;

namespace qz::search {

// What the main window reaches of the result list: the window (created in
// the MDI area on first use) and the selection object of its grid. The
// main window's own services (its selection object, the entry window, the
// MDI area's size) are handed in here.
struct Suchergebnis_Hauptfenster {
    std::function<QMdiArea *()> mdiBereich;
    std::function<void(QObject *raster, QObject *tabellenliste, const QStringList &anweisung)> selektionAktualisieren;
    std::function<void()> selektionFreigeben;
    // the switches of the start that the outputs follow, and the main
    // window's selection object of the grid
    std::function<Suchergebnis_Ausgaben::Programmstart()> programmstart;
    std::function<qz::mainf::Selektionsobjekt *()> selektion;
    std::function<void(bool ergebnisliste)> fragebogenaktionen;
};

// zentrale: the connected central data module the windows work on (null
// before the login).
void Suchergebnis_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, const Suchergebnis_Hauptfenster &hauptfenster,
                           std::function<TDM_Datenbanken *()> zentrale);

// What the statistics module window takes of the search: the field-selection
// panel TForm_Feldauswahl and the criteria of the result window's search,
// spelt out by kriterientext (captions and criteria as plain text).
qz::statistics::Statistikmodul_Suchteile Statistikmodul_Suchteile(
    std::function<QString(const QStringList &bezeichnungen, const QStringList &kriterien)> kriterientext);

} // namespace qz::search
