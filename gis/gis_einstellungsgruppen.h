#pragma once

// The settings objects of the nine GIS links the main window looks at when
// it starts: each reads its own group of EINSTELLUNGEN at creation and
// answers whether the installation uses the link (TGISEinstellungen).
// So far they read what the start-up needs; the links add their own keys.

#include "gis/tgiseinstellungen.h"

// group RBGIS
class TRBGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TRBGISEinstellungen(qz::fb::Database *datenbank);
};

// group SCGIS
class TSCGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TSCGISEinstellungen(qz::fb::Database *datenbank);
};

// group UVGIS
class TUVGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TUVGISEinstellungen(qz::fb::Database *datenbank);
};

// group KML_GIS
class TKMLGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TKMLGISEinstellungen(qz::fb::Database *datenbank);
};

// group KVWMAP_GIS
class TKMGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TKMGISEinstellungen(qz::fb::Database *datenbank);
};

// group POLY_GIS
class TPYGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TPYGISEinstellungen(qz::fb::Database *datenbank);
};

// group AED_GIS; a read error is shown ("AED-GIS Fehler: ...") and not raised
class TAEDGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TAEDGISEinstellungen(qz::fb::Database *datenbank);
};

// group MAPSOLUTION-GIS; a read error is shown and not raised
class TMSGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TMSGISEinstellungen(qz::fb::Database *datenbank);
};

// group CSO_GIS
class TCSOGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TCSOGISEinstellungen(qz::fb::Database *datenbank);
};
