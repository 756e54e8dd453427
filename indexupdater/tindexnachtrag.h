#pragma once

// What the updater's main window does, apart from drawing itself: the
// chosen target program with its settings, the entries that name the
// database, the connection, the update run, the SYSDBA password and the
// closing. Messages go through the installed Dialogs.

#include "indexupdater/tdm_main.h"
#include "indexupdater/teinstellungen.h"

#include <QString>

#include <memory>

namespace qz::indexupdater {

class TIndexnachtrag
{
public:
    enum class Lauf { Abgebrochen, Veraltet, Fertig };

    TIndexnachtrag();
    ~TIndexnachtrag();

    // The window's entries.
    QString Datenbankeingabe;
    QString Server = QStringLiteral("localhost");
    bool Remote = false;
    bool Unix = false;
    // The SYSDBA password used for connecting (the hidden entry).
    QString Passwort;
    // The developer mode's workbook entry, and the folder its series files
    // go to (the current folder).
    QString Exceldatei;
    QString Reihenordner;

    // Sets everything up for a target program: its settings, its stored
    // folder; connects when one is stored. A previous connection is
    // committed and closed first.
    void Init_Programm(Programm p);
    Programm ProArt() const { return dm.ProArt(); }

    // Connects to the database the entries name; stores the folder after a
    // success. Messages: a missing server, a failed connection.
    bool Verbinde_Datenbank();

    // "BPI aktualisieren": Veraltet when a table lacks DATUM (the caller
    // shows its dialog); a database error is shown and rolls the run back.
    // Otherwise the message names what changed in each series, or that
    // nothing was to change.
    Lauf Aktualisieren();

    // Developer mode, "BPI Einlesen und aktualisieren": reads the index
    // workbook named by Exceldatei (double quotes removed) into the tables of
    // the series it holds and writes the series files of the shipped format
    // into Reihenordner, in one transaction with the tables. Veraltet when a
    // table lacks DATUM; every other failure is shown and changes nothing.
    Lauf Einlesen();

    // "Passwort SYSDBA": tries the new password; only when the connection
    // succeeds is it kept (keyring) with the server settings.
    bool Passwort_Uebernehmen(const QString &neu);

    // "Anzeigen": true when the viewer may open (connected).
    bool Anzeigen_Vorbereiten();

    // Closing: stores the entry's folder when it is not the connected one,
    // commits and disconnects.
    void Schliessen();

    // "Baupreisindex Update 2. Quartal 2023"
    static QString Titel();

    Tdm_Main dm;

private:
    bool Eingabe_Vorhanden();

    std::unique_ptr<TEinstellungen> Einstellungen;
};

} // namespace qz::indexupdater
