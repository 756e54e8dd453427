#pragma once

// What the GIS links offer the main window's menu: the coordinate export
// and import.

#include <functional>

namespace qz {
struct Dienste;
}
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gis {

void Koordinaten_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste);

} // namespace qz::gis
