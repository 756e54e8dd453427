#pragma once

// The diagnostic start-up log: when debugging is switched on (the file
// "debug.debug" in the program folder, or "-debug" / "/debug" on the
// command line, any case), the program writes "HHDebug.txt" into its
// folder (or the temporary folder when that is not writable) with a
// header that describes the workstation. Without the switch an old log is
// deleted and nothing is written.
//
// The program calls Debuglog_Initialisieren once after the application
// object exists and Debuglog_Beenden at its end.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class TDLogFile;

namespace qz::fb {
class Database;
}

namespace logfile {

// What the start-up found, set once by Debuglog_Initialisieren.
struct Zustand {
    QString _ModulePath; // full file name of the running program
    QString _ModuleDir; // its folder, without closing separator
    QString _ModuleName; // its file name
    QString _RunDir; // folder of the program file, without closing separator
    QString LogVerzeichnis;
    QString TempVerzeichnis;
    QStringList Argumente; // the command line, the program first
    QString Programmversion;
    bool DebugSchalter = false;
    // HTML Help and Internet Explorer do not exist here: not installed.
    bool _hhInstalled = false;
    QString _hhVerStr;
    QString _hhFriendlyVerStr;
    bool _ieInstalled = false;
    QString _ieVerStr;
    QString _ieFriendlyVerStr;
    // What stands in their place in the header.
    QString QtVersion;
    QString FirebirdClientVersion;
};

const Zustand &zustand();

// The surroundings the start-up looks at; the program's own are taken
// when a field is empty.
struct Umgebung {
    QString programmPfad; // default: QCoreApplication::applicationFilePath()
    QStringList argumente; // default: QCoreApplication::arguments()
    QString tempVerzeichnis; // default: QDir::tempPath()
};

// --- pure helpers --------------------------------------------------------------

// Whether a file can be created in the folder: creates "$_Temp_$.$$$" in it
// for reading and writing, closes and deletes it.
bool Verzeichnis_Beschreibbar(const QString &verzeichnis);

// Whether debugging is switched on for a program in this folder with these
// command-line parameters (the program itself not included).
bool Debug_Schalter(const QString &programmVerzeichnis, const QStringList &parameter);

// A file version as its four 16-bit parts.
using Dateiversion = std::array<quint16, 4>;
// "5.2.3669.0" -> {5, 2, 3669, 0}; missing or unreadable parts are 0.
Dateiversion Lese_Version(const QString &text);
QString Versionstext(const Dateiversion &version);
// The Internet Explorer library of old versions numbered its builds in the
// fourth part: for 4.x with x <= 70 and third part 0, the fourth part moves
// to the third place.
Dateiversion Korrigiere_IE_Version(const Dateiversion &version);
// The names under which HTML Help and Internet Explorer versions are
// known ("1.4a", "Internet Explorer 6 SP1", ...); empty for an empty text.
QString Get_hhFriendlyVerStr(const QString &verStr);
QString Get_ieFriendlyVerStr(const QString &verStr);

// Version of the Firebird client library this program has loaded (from the
// library's file name), empty when none is loaded.
QString Firebird_Client_Version();

} // namespace logfile

// Fills the unit state and creates the one log instance (HHDebug.txt in the
// log folder, append off, header dump and time stamps on, debug mode from
// the switch), which deletes an old log and writes the header in debug
// mode. A second call replaces the instance.
void Debuglog_Initialisieren();
void Debuglog_Initialisieren(const logfile::Umgebung &umgebung);
// Frees the instance.
void Debuglog_Beenden();
// The instance (null before Debuglog_Initialisieren and after
// Debuglog_Beenden).
TDLogFile *Debuglog();
// In debug mode, adds the version of the server behind an open attachment
// to the log ("Firebird Server =").
void Debuglog_Serverversion(qz::fb::Database &database);
