#pragma once

// The settings objects of the GIS links the main window looks at when it
// starts: each reads its own group of EINSTELLUNGEN at creation and answers
// whether the installation uses the link (TGISEinstellungen). Every entry of
// a group is a field named after its key.

#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/tgiseinstellungen.h"

// group RBGIS; any read error raises "Fehler beim Laden der Einstellungen."
class TRBGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TRBGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig XmlAustauschdatei {QStringLiteral("XmlAustauschdatei"), {}};
    DBConfig GIS_URL {QStringLiteral("GIS_URL"), {}};
    DBConfig Scale {QStringLiteral("Scale"), {}};
};

// group UVGIS; any read error raises "Fehler beim Laden der Einstellungen."
class TUVGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TUVGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig Server {QStringLiteral("Server"), {}};
    DBConfig Port {QStringLiteral("Port"), {}};
    DBConfig Service {QStringLiteral("Service"), {}};
    DBConfig AppID {QStringLiteral("AppID"), {}};
    DBConfig GDBObject {QStringLiteral("GDBObject"), {}};
    DBConfig BundeslandKennung {QStringLiteral("BundeslandKennung"), {}};
    DBConfig XmlAustauschdatei {QStringLiteral("XmlAustauschdatei"), {}};
};

// group KML_GIS
class TKMLGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TKMLGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig GIS_URL {QStringLiteral("GIS_URL"), {}};
    DBConfig Bundesland {QStringLiteral("Bundesland"), {}};
};

// group KVWMAP_GIS
class TKMGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TKMGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig GIS_URL {QStringLiteral("GIS_URL"), {}};
    DBConfig Bundesland {QStringLiteral("Bundesland"), {}};
};

// The exchange files and program of the Poly-GIS and AED links.
class TDateiGISEinstellungen : public TGISEinstellungen
{
public:
    DBConfig ImportFile {QStringLiteral("ImportFile"), {}};
    DBConfig ExportFile {QStringLiteral("ExportFile"), {}};
    DBConfig ExportEXE {QStringLiteral("ExportEXE"), {}};

protected:
    using TGISEinstellungen::TGISEinstellungen;
};

// group POLY_GIS
class TPYGISEinstellungen : public TDateiGISEinstellungen
{
public:
    explicit TPYGISEinstellungen(qz::fb::Database *datenbank);
};

// group AED_GIS; a read error is shown ("AED-GIS Fehler: ...") and not raised
class TAEDGISEinstellungen : public TDateiGISEinstellungen
{
public:
    explicit TAEDGISEinstellungen(qz::fb::Database *datenbank);
};

// group MAPSOLUTION-GIS; a read error is shown and not raised. The four file
// entries have %NAME% replaced by the environment variable.
class TMSGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TMSGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig Quendra2GIS_InfoText_Datei {QStringLiteral("Quendra2GIS_InfoText_Datei"), {}};
    DBConfig Quendra2GIS_Koordinaten_Datei {QStringLiteral("Quendra2GIS_Koordinaten_Datei"), {}};
    // The program that shows the files in the GIS (in place of its COM
    // component) and the name handed to it first.
    DBConfig Quendra2GIS_COMSchnittstelle_Name {QStringLiteral("Quendra2GIS_COMSchnittstelle_Name"), {}};
    DBConfig Quendra2GIS_COMSchnittstelle_Class_Name {QStringLiteral("Quendra2GIS_COMSchnittstelle_Class_Name"), {}};
    DBConfig Quendra2GIS_InfoText_Datei_ID_FELD {QStringLiteral("Quendra2GIS_InfoText_Datei_ID_FELD"), {}};
    DBConfig Quendra2GIS_VexaLink_Token_File {QStringLiteral("Quendra2GIS_VexaLink_Token_File"), {}};
    DBConfig GIS2Quendra_Koordinaten_manuell_File {QStringLiteral("GIS2Quendra_Koordinaten_manuell_File"), {}};
    DBConfig GIS2Quendra_Koordinaten_COMSchnittstelle_Name {
        QStringLiteral("GIS2Quendra_Koordinaten_COMSchnittstelle_Name"), {}};
    DBConfig GIS2Quendra_Koordinaten_COMSchnittstelle_Class_Name {
        QStringLiteral("GIS2Quendra_Koordinaten_COMSchnittstelle_Class_Name"), {}};
    DBConfig GIS2Quendra_Koordinaten_Adresse_URL {QStringLiteral("GIS2Quendra_Koordinaten_Adresse_URL"), {}};
    DBConfig GIS2Quendra_Koordinaten_Flurstueck_URL {QStringLiteral("GIS2Quendra_Koordinaten_Flurstueck_URL"), {}};
    DBConfig HttpCallReadTimeout {QStringLiteral("HttpCallReadTimeout"), {}};
    DBConfig GIS2Quendra_Koordinaten_No_Dlg_Default_Action {
        QStringLiteral("GIS2Quendra_Koordinaten_No_Dlg_Default_Action"), {}};
    DBConfig GIS2Quendra_Koordinaten_Adresse_HsNr_Optional {
        QStringLiteral("GIS2Quendra_Koordinaten_Adresse_HsNr_Optional"), {}};
    DBConfig GIS2Quendra_Koordinaten_Adresse_PLZ_Optional {
        QStringLiteral("GIS2Quendra_Koordinaten_Adresse_PLZ_Optional"), {}};
    DBConfig GIS2Quendra_Import_Use_RegNrRegJahr {QStringLiteral("GIS2Quendra_Import_Use_RegNrRegJahr"), {}};
    DBConfig GIS2Quendra_Import_Use_RegNrRegJahr_Delimiter {
        QStringLiteral("GIS2Quendra_Import_Use_RegNrRegJahr_Delimiter"), {}};
    DBConfig Quendra2GIS_Use_RegNrRegJahr {QStringLiteral("Quendra2GIS_Use_RegNrRegJahr"), {}};
    DBConfig Quendra2GIS_Use_RegNrRegJahr_Delimiter {QStringLiteral("Quendra2GIS_Use_RegNrRegJahr_Delimiter"), {}};
    DBConfig Quendra2GIS_Use_VerfahrenID {QStringLiteral("Quendra2GIS_Use_VerfahrenID"), {}};
    DBConfig GIS2Quendra_Use_VerfahrenID {QStringLiteral("GIS2Quendra_Use_VerfahrenID"), {}};
    DBConfig KREISKENNUNG {QStringLiteral("KREISKENNUNG"), {}};
    DBConfig Quendra2GIS_Use_TM {QStringLiteral("Quendra2GIS_Use_TM"), {}};
};

// group CSO_GIS
class TCSOGISEinstellungen : public TGISEinstellungen
{
public:
    explicit TCSOGISEinstellungen(qz::fb::Database *datenbank);
    DBConfig Quendra_Port {QStringLiteral("Quendra_Port"), {}};
    DBConfig Quendra_Timeout {QStringLiteral("Quendra_Timeout"), {}};
    DBConfig GIS_DomainName {QStringLiteral("GIS_DomainName"), {}};
    DBConfig GIS_AnwendungsName {QStringLiteral("GIS_AnwendungsName"), {}};
    DBConfig GIS_DateiName {QStringLiteral("GIS_DateiName"), {}};
    DBConfig GIS_TIMEOUT_DateiName {QStringLiteral("GIS_TIMEOUT_DateiName"), {}};
    // Hosts besides this machine from which the GIS program may send its
    // requests (addresses separated by ";" or ","); empty: this machine only.
    DBConfig Erlaubte_Hosts {QStringLiteral("Erlaubte_Hosts"), {}};
};
