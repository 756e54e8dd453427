#pragma once

// The GIS links' part of the main window's link table: the PostGIS mirror
// of the SC GIS link after a contract was saved or deleted (through the
// contract clean-up's hooks) and the readers of the GIS entry.
//
// Call after the lookup tables' Anbinden: the clean-up's factory, which that
// routine registers, is extended here.

#include <QPointer>

#include <functional>

class QWidget;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gis {

// What the links need of the main window.
struct Programmumgebung {
    // Whether the installation uses the SC GIS link (known after the
    // start-up of the GIS links).
    std::function<bool()> SCGIS_Aktiv;
    // The owner of the links' windows.
    std::function<QWidget *()> Besitzer;
};

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Programmumgebung umgebung);

} // namespace qz::gis
