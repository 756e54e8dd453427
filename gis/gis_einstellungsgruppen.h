#pragma once

// The settings objects of the nine GIS links the main window looks at when
// it starts: each reads its own group of EINSTELLUNGEN at creation and
// answers whether the installation uses the link (TGISEinstellungen).
// So far they read what the start-up needs; the links add their own keys.

#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/tgiseinstellungen.h"

// One settings class: its constructor reads the group.
#define QZ_GIS_EINSTELLUNGSGRUPPE(Klasse)                                                                              \
    class Klasse : public TGISEinstellungen                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Klasse(qz::fb::Database *datenbank);                                                                  \
    };

// group RBGIS
QZ_GIS_EINSTELLUNGSGRUPPE(TRBGISEinstellungen)
// group UVGIS
QZ_GIS_EINSTELLUNGSGRUPPE(TUVGISEinstellungen)
// group KML_GIS
QZ_GIS_EINSTELLUNGSGRUPPE(TKMLGISEinstellungen)
// group KVWMAP_GIS
QZ_GIS_EINSTELLUNGSGRUPPE(TKMGISEinstellungen)
// group POLY_GIS
QZ_GIS_EINSTELLUNGSGRUPPE(TPYGISEinstellungen)
// group AED_GIS; a read error is shown ("AED-GIS Fehler: ...") and not raised
QZ_GIS_EINSTELLUNGSGRUPPE(TAEDGISEinstellungen)
// group MAPSOLUTION-GIS; a read error is shown and not raised
QZ_GIS_EINSTELLUNGSGRUPPE(TMSGISEinstellungen)
// group CSO_GIS
QZ_GIS_EINSTELLUNGSGRUPPE(TCSOGISEinstellungen)

#undef QZ_GIS_EINSTELLUNGSGRUPPE
