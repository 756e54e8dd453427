#pragma once

// The switches of the main program's command line. Every switch begins
// with a backslash and is matched by prefix: a parameter matches when its
// first characters, taken in upper case, equal the switch (so anything may
// follow a flag, and "\VEXALINK_ENABLE2" also matches "\VEXALINK_ENABLE").
// A value switch ends with a colon; its value is the rest of the parameter
// with its case kept. Parameters that match no switch are ignored; a switch
// given twice keeps its last value.
//
// Lese runs the two passes: the flags first, then the values (the switches
// of the import of an older database only when "\MDB_IMPORT" was found).

#include <QSet>
#include <QString>
#include <QStringList>

#include <climits>

class TKommandozeile
{
public:
    // --- flags (first pass) ----------------------------------------------------------
    bool SQL_Anzeigen = false;
    bool Logging_Aktiv = false;
    bool Unix_Pfade = false;
    bool Schnellimport = false;
    bool VexaLink_Aktiv = false;
    bool VexaLink2_Aktiv = false;
    bool GIS_Riwa_Aktiv = false;
    bool GIS_CIS_Aktiv = false;
    bool BTGIS_Start = false;
    bool WebGIS_Intergraph_Start = false;
    bool GMViewer_Start = false;
    bool Ingrada_Start = false;
    bool Vertis_Start = false;
    bool Vertis_BS_Start = false;
    bool HDGIS_Start = false;
    // "\MDB_IMPORT": the start-up imports an older database and ends.
    bool MDB_Import = false;

    // --- values (second pass) ---------------------------------------------------------
    QString Korvel_Pfad; // \WE_PFAD:
    bool WE_Benutzer_Gegeben = false;
    QString WE_Benutzer; // \WE_BENUTZER:
    QString WE_Passwort; // \WE_PASSWORT: (empty when not given)
    // \WE_PASSWORTDATEI: the file the login's password is read from (it
    // does not show in a process list, as \WE_PASSWORT: does); it takes the
    // place of a password given by a switch
    QString WE_Passwortdatei;
    QString ID_Einheit; // \ID_EINHEIT:
    QString Server; // \SERVER:
    QString Pfad; // \PFAD:
    bool Server_Gegeben = false;
    bool Pfad_Gegeben = false;
    bool GMB_Master = false; // \GMB_MASTER
    QString THP_Basispfad; // \THPBASISPFAD:
    QString THP_DB; // \THPDB:
    QString THP_Servername; // \THPSERVERNAME:
    QString THP_Exe; // \THPEXE:
    // import mode only
    bool Stiller_Import = false; // \MDB_UNSICHTBAR
    QString MDB_Datei;
    QString MDB_Log;
    QString MDB_Benutzer;
    // \MDB_PASSWORTDATEI: the file the import's login password is read
    // from (mode 0600); without it the password is read from standard
    // input. "\MDB_PASSWORT:" is not read: a password on the command line
    // shows in every process list.
    QString MDB_Passwortdatei;
    // The register numbers of the import: -1 when not given; "\MDB_IMPORT"
    // alone spans every integer.
    int MDB_Start = -1;
    int MDB_Ende = -1;

    // The login without dialog: whichever of "\WE_BENUTZER:"/"\MDB_BENUTZER:"
    // (and of the two password switches) comes last sets the value.
    QString Login_Benutzer;
    QString Login_Passwort;

    // The names of the switches found (upper case, without the backslash and
    // without a value: "FAST_IMPORT", "WE_PFAD"), for the settings dialog.
    QSet<QString> Schalternamen;

    // Reads the parameters (without the program name) in two passes. A
    // value of "\MDB_START:" or "\MDB_ENDE:" that is not an integer raises
    // qz::EConvertError ("'<text>' ist kein gültiger Integerwert.").
    void Lese(const QStringList &parameter);

    // The first and the smallest register number of "\MDB_IMPORT" alone.
    static constexpr int kMDB_Start_Alle = -2147483647;
    static constexpr int kMDB_Ende_Alle = 2147483647;

    // The names of the customer-specific GIS switches.
    static const QString kSchalter_Cismet;
    static const QString kSchalter_Riwa2;
    static const QString kSchalter_Riwa3;
};
