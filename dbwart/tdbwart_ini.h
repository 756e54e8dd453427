#pragma once

// The administration tool's own settings under
// "Software\QZSoftware\<Modul>\": how it reaches the server, where the two
// databases and their backup files lie, the access password and a
// remembered SYSDBA password.
//
// Nothing is built in: the access password is set at the first start and
// kept only as a salted slow hash (Argon2id) under "Passwort Zugang"; the
// SYSDBA password has no default and is kept, when the administrator asks
// for it, as the programs keep secrets (core/geheimablage.h), never in the
// settings file.

#include <QString>

namespace qz::dbwart {

class TDBWart_Ini
{
public:
    // The paths of one database.
    struct Datenbankpfade {
        QString GDB_Pfad;
        QString Backupdatei;
        QString Restoredatei;
    };

    // Sets the defaults and reads the stored values at once.
    explicit TDBWart_Ini(const QString &modulName = QStringLiteral("DBWart"));

    bool Unix = false;
    bool TCP_IP = false;
    QString Server_IP = QStringLiteral("localhost");
    QString SYSDBA_Passwort; // empty: none remembered
    Datenbankpfade Quendra;
    Datenbankpfade Nachschlag;

    const QString &Schluessel() const { return m_schluessel; }

    void Setze_Standardwerte();
    void Lese_Registry();
    // Writes every value; the SYSDBA password only when one is given. A
    // password an older version kept in the settings file is removed.
    // Raises std::runtime_error when nothing could be written.
    void Schreibe_Registry();

    // Whether an access password was set (a hash is stored).
    bool Zugangspasswort_Gesetzt() const;
    // Whether the typed text is the access password (exact, case-sensitive).
    bool Zugangspasswort_Pruefen(const QString &eingabe) const;
    // Keeps the hash of the new access password (written by
    // Schreibe_Registry).
    void Zugangspasswort_Setzen(const QString &passwort);

private:
    QString m_modulName;
    QString m_schluessel;
    QString m_zugangHash;
};

} // namespace qz::dbwart
