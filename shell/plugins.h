#pragma once

// The outside libraries of the maker that the main program loads by name
// for one call and releases afterwards: the contract export and import
// ("QuendraIEX", entries "StarteExport" and "StarteImport"), the town
// information ("Infodaten", entry "StarteInfodaten") and the market-data
// shop ("Datenkiosk", entry "StarteDatenkiosk").
//
// A library is looked for only in the given folders (the program folder),
// never on the search path of the system, under its name with the
// platform's prefix and suffix ("libQuendraIEX.so"). Its entries are C
// functions that take one of the structures of shell/plugins_abi.h.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "shell/plugins_abi.h"

namespace qz::plugins {

enum class Aufruf {
    Erfolg, // the entry ran and reported success
    Misserfolg, // the entry ran and reported failure
    Nicht_Geladen, // the library was not found or could not be loaded
    Eintrag_Fehlt, // the library lacks the entry
};

// Loads the library, resolves the entry and calls it; the library is
// released on every path.
Aufruf Rufe_Auf(const QStringList &ordner, const QString &bibliothek, const char *eintrag,
                const std::function<int(void (*)())> &aufruf);
// The same for several entries of one load: every entry is resolved before
// the call (one missing gives Eintrag_Fehlt and nothing is called), so that
// a text one entry returns can be handed to another entry of the same
// loaded library before it is released.
Aufruf Rufe_Auf(const QStringList &ordner, const QString &bibliothek, const QList<const char *> &eintraege,
                const std::function<int(const QList<void (*)()> &)> &aufruf);

// Tells the user that a library could not be loaded or lacks its entry
// (`eintragFehlt`); the outcome of an entry that ran is left to the caller.
// Given the library's name and the folders looked in, a library that could
// not be loaded is named with its file and folder (missing, or the
// loader's reason).
void Zeige_Bibliotheksfehler(Aufruf ergebnis, const QString &eintragFehlt, const QString &bibliothek = QString(),
                             const QStringList &ordner = QStringList());
// "DLL konnte nicht geladen werden." and why: the file of the library that
// is missing in the folders, or the loader's reason for the one that is
// there.
QString Nicht_Geladen_Text(const QString &bibliothek, const QStringList &ordner);

// The outside libraries' names and entries.
inline const QString kQuendraIEX = QStringLiteral("QuendraIEX");
inline const QString kInfodaten = QStringLiteral("Infodaten");
inline const QString kDatenkiosk = QStringLiteral("Datenkiosk");

// What the export, import and town-information entries all begin with:
// the window, the database access and the calling module.
struct Zugang {
    unsigned long long Fenster = 0;
    QString Datenbank, Benutzer, Passwort, Zeichensatz, Modul;
    int Wurzel = 1;
};
// The main program's access: its window, the database file, the program's
// database user with its password, WIN1252 and "Quendra".
void Zugang_Des_Programms(Zugang &a, unsigned long long fenster, const QString &datenbank);

struct Exportaufruf : Zugang {
    QStringList IDs;
    QString Datei;
    bool GAA_Kennung = false;
    bool Auswahl = false;
    QString Version;
    QString Systemordner;
    bool Export_Felder = false;
};
Aufruf Starte_Export(const QStringList &ordner, const Exportaufruf &a);

struct Importaufruf : Zugang {
    QString Datei;
    bool GAA_Kennung = false;
    QString Version;
    bool Schnellimport = false;
};
Aufruf Starte_Import(const QStringList &ordner, const Importaufruf &a);

struct Infodatenaufruf : Zugang {
    bool Unix_Pfade = false;
    QString PLZ, Ort;
};
Aufruf Starte_Infodaten(const QStringList &ordner, const Infodatenaufruf &a);

struct Datenkioskaufruf {
    unsigned long long Fenster = 0;
    QString Datenbank, Benutzer;
    int *Ergebnis1 = nullptr;
    int *Ergebnis2 = nullptr;
    QString *Werte[6] = {};
    bool Flag1 = false, Flag2 = false, Flag3 = false;
    QString Gebaeude_ID;
    QString Objektart;
    QString Tempordner;
    int Vertrag_ID = 0;
    QString Passwort;
    QString Konto_EMail, Konto_Passwort;
};
Aufruf Starte_Datenkiosk(const QStringList &ordner, const Datenkioskaufruf &a);

} // namespace qz::plugins
