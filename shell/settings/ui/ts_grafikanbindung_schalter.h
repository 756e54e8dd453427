#pragma once

// Which graphics-link controls the command line switches on, and the link
// kinds the settings store (Grafikanbindung\ArtGrafikanbindung).

#include <QString>

struct TEinstellungskontext;

// Whether the switch is on the command line. A switch matches by prefix as
// on the command line itself: "VEXALINK_ENABLE2" also counts as
// "VEXALINK_ENABLE". Names without the leading backslash, any case.
bool Schalter_Gesetzt(const TEinstellungskontext &k, const QString &name);

// The link kinds of the setting ArtGrafikanbindung.
enum TArtGrafikanbindung : int {
    agKeine = 0,
    agXMLIP = 1,
    agArcIMS = 2,
    agArcMap = 3,
    agMapReader = 4,
    agRiwa = 5,
    agBTGIS = 6,
    agCismet = 7,
    agHDGIS = 8,
    agWebGisIntergraph = 13,
    agGeoMediaViewer = 14,
    agIngradaWeb = 15,
};

// The web GIS the command line asks for (first match: GeoMedia viewer,
// VertisGIS, Ingrada-Web, WEBGIS-Intergraph); with one of them the page
// "WEBGIS-Intergraph" replaces the page "Grafikanbindung".
enum class TWebGisVariante { Keine, GeoMedia, VertisGIS, IngradaWeb, Intergraph };
TWebGisVariante WebGis_Variante(const TEinstellungskontext &k);
// Caption of the web GIS page ("GIS-GeoMedia (Viewer)", "VertisGIS",
// "Ingrada-Web", "WEBGIS-Intergraph"; default "WEBGIS-Intergraph").
QString WebGis_Caption(TWebGisVariante v);

// The switches that show the options of one link.
bool VexaLink_Sichtbar(const TEinstellungskontext &k); // \VEXALINK_ENABLE or \VEXALINK_ENABLE2
bool MapReader_Sichtbar(const TEinstellungskontext &k); // \VEXALINK_ENABLE2
bool Riwa_Sichtbar(const TEinstellungskontext &k); // \GIS_RIWA and the two customer switches
bool BTGIS_Sichtbar(const TEinstellungskontext &k); // \BTGIS_START
bool Cismet_Sichtbar(const TEinstellungskontext &k); // the customer switch of Cismet
bool HDGIS_Sichtbar(const TEinstellungskontext &k); // \HDGIS_START
