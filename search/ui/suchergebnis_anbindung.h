#pragma once

#include "shell/mainf_anbindung.h"

#include <functional>

class QMdiArea;

namespace qz::search {

// What the main window reaches of the result list: the window (created in
// the MDI area on first use) and the selection object of its grid. The
// main window's own services (its selection object, the entry window, the
// MDI area's size) are handed in here.
struct Suchergebnis_Hauptfenster {
    std::function<QMdiArea *()> mdiBereich;
    std::function<void(QObject *raster, QObject *tabellenliste)> selektionAktualisieren;
    std::function<void()> selektionFreigeben;
};

void Suchergebnis_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, const Suchergebnis_Hauptfenster &hauptfenster);

} // namespace qz::search
