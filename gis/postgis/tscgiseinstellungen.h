#pragma once

// The settings of the SC GIS link (group "SCGIS" of EINSTELLUNGEN): the two
// PostGIS databases it mirrors into and reads from, the names of its tables,
// the SC server and the answer file of a selection. Read once at creation;
// every user creates its own object (the synchronisation after a save or a
// deletion, the selection command).
//
// The passwords of the two databases are secrets of the workstation
// (core/geheimablage), never rows of the settings table: Passwortname()
// names them. A password that is not stored is asked for once when a
// connection needs it (TPostGISSync) and stored then.

#include "gis/tgiseinstellungen.h"

#include <QString>

class TSCGISEinstellungen : public TGISEinstellungen
{
public:
    // Reads the group; any failure raises qz::Exception "Fehler beim Laden
    // der Einstellungen.".
    explicit TSCGISEinstellungen(qz::fb::Database *datenbank);

    QString PGAustauschfeld;
    QString PGAlkServer, PGAlkPort, PGAlkDatenbank, PGAlkBenutzername, PGAlkPasswort;
    QString PGKpsServer, PGKpsPort, PGKpsDatenbank, PGKpsBenutzername, PGKpsPasswort;
    QString PGHistorieTab, PGFlurstTab, PGGrafikTab;
    QString PGSRID; // read and held; the geometries keep the reference of their source
    QString SCServer, SCPort, SCTimeout;
    QString SCXmlInput; // read and held
    QString SCXmlOutput;
    QString SCReadXmlCmd; // read and held
    QString DBMessageLog;

    // "TRUE" exactly: the synchronisation writes its protocol lines into
    // GIS_SYNCHRONISIERUNG.
    bool DB_Protokoll_Aktiv() const;

    // The name under which the password of a database ("PGKpsPasswort",
    // "PGAlkPasswort") is kept in the secret store.
    static QString Passwortname(const QString &schluessel);
    // Stores a password and keeps it in this object.
    void Passwort_Speichern(const QString &schluessel, const QString &passwort);
};
