#pragma once

// The index updater's settings under the module key of the chosen target
// program ("Software\QZSoftware\<Modul>\"): the server, whether it is reached
// over TCP/IP and whether it runs Unix (and the path "GDB-Pfad" of section
// "Quendra", kept as it is). The SYSDBA password lives in the
// desktop keyring (or, where none runs, in the user's own secrets file),
// never in the settings file; it has no default and is written only after a
// connection with it succeeded.

#include <QString>

namespace qz::indexupdater {

class TEinstellungen
{
public:
    // Reads the values of the module at once.
    explicit TEinstellungen(const QString &s_ModulName);

    bool b_Unix = false;
    bool b_Remote = false;
    QString s_SYSDBA_Passwort;
    QString s_SERVER_IP = QStringLiteral("localhost");
    // A database path of section "Quendra", only read and written back.
    QString s_Quendra_GDB_Path;

    const QString &Modulschluessel() const { return QZ_ModulRegKey; }

    void Lese_Registry();
    // Writes server, TCP/IP and Unix, and the SYSDBA password into the
    // keyring. Stored passwords of older versions are removed from the
    // settings file. Raises std::runtime_error when nothing could be written.
    void Schreibe_Registry();

private:
    QString QZ_ModulName;
    QString QZ_ModulRegKey;
};

} // namespace qz::indexupdater
