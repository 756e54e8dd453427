#pragma once

// The GIS links' part of the main window's link table: the coordinate export
// and import, the PostGIS mirror
// of the SC GIS link after a contract was saved or deleted (through the
// contract clean-up's hooks), the readers of the GIS entry, the link objects
// of the start-up (KVWMAP, KML, Poly-GIS, AED, MapSolution, CSO GIS), the
// purchase-price map (the entry window's buttons and the search result's
// action), the graphics-system link and the parcel forms' coordinate fetch.
//
// Call after the lookup tables' Anbinden: the clean-up's factory, which that
// routine registers, is extended here.

#include <QPointer>

#include <functional>

class QWidget;
class TGISBasis;

namespace qz {
struct Dienste;
}

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gis {

// What the links need of the main window.
struct Programmumgebung {
    // Whether the installation uses the SC GIS link (known after the
    // start-up of the GIS links).
    std::function<bool()> SCGIS_Aktiv {};
    // Whether the installation uses the RBGIS link.
    std::function<bool()> RBGIS_Aktiv {};
    // The owner of the links' windows.
    std::function<QWidget *()> Besitzer {};
    // The link object the start-up created (null: none).
    std::function<TGISBasis *()> GIS_Link {};
    // The web browser of the display settings.
    std::function<QString()> Browserpfad {};
    // The VertiGIS start switches: one of them set, and the second office's.
    std::function<bool()> WebOffice_Start {};
    std::function<bool()> WebOffice_Zweitbuero {};
    // The registry of the parcel forms' "GIS-Datenabruf" (the contract's):
    // the retrieval of a GIS kind (0: the additional link of the main
    // window) with contract and parcel ID, and whether the additional link
    // offers it. Unset: the links register nothing there.
    std::function<void(int GIS_Art, std::function<void(const QString &Vertrag, const QString &Flurstueck)> Abruf)>
        Flurstueck_Abruf_Registrieren {};
    std::function<void(std::function<bool()> Moeglich)> Flurstueck_Zusatz_Registrieren {};
};

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Programmumgebung umgebung);

// The coordinate export and import window of the main menu.
void Koordinaten_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste);

} // namespace qz::gis
