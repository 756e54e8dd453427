#pragma once

// The administration tool's server users and grants: the logon to the
// server's security service as SYSDBA, the program users (listed, created
// when missing), the change of the SYSDBA password and the grants of the
// program users on a database. The work on users and grants is the
// installation repair of core/tqzdbsecurity.h; this class adds the logon
// of the window and the SYSDBA password.
//
// "lokal" means the embedded engine on this machine's database files: it
// checks no password and keeps no server users, so the logon succeeds
// without a server, and users, grants and the SYSDBA password are a
// matter of servers only (Eingebettet()).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class TQZDBSecurity;

namespace qz::dbwart {

class TQZDBSecurity
{
public:
    TQZDBSecurity(QObject *owner, const QString &dbaPasswort, const QString &host, bool remote);
    ~TQZDBSecurity();
    TQZDBSecurity(const TQZDBSecurity &) = delete;
    TQZDBSecurity &operator=(const TQZDBSecurity &) = delete;

    // The connection test: fetches the server's users; false on any error.
    bool Init_Verbindung();
    // Raises qz::Exception "Verbindung wurde nicht initialisiert." until
    // Init_Verbindung succeeded.
    void Check_Verbindung() const;
    bool Eingebettet() const { return !m_remote; }

    bool User_Exists(const QString &name) const;
    bool Alle_User_Vorhanden() const;
    // Creates only the missing program users, then fetches the list again.
    void Erzeuge_User();
    // Sets the new password of the server user SYSDBA (the name is not
    // used); false when the server has no SYSDBA. Later operations of this
    // object use the new password. Errors of the server pass to the caller.
    bool Aendere_SYSDBA_Passwort(const QString &name, const QString &neuesPasswort);
    // After a change of the SYSDBA password: the server's copies of the
    // program users' passwords, sealed with the old one, are sealed with the
    // new one (with a database; nothing on an embedded engine).
    void Kopien_Neu_Versiegeln(const QString &altesPasswort);

    // The main database of the server, through which the copies of the
    // program users' passwords are kept (core/tqzdbsecurity.h); empty for
    // none.
    void setDatenbank(const QString &datenbank);
    // New random passwords for every program user: on the server, in this
    // workstation's store and as the server's copies (needs a database).
    // The other workstations learn them when they are set up again.
    void Kennwoerter_Neu_Vergeben();

    // Whether every program user holds a delete, execute or select right on
    // every table and view, and all but SQL_TESTER on every procedure, of
    // the database (a name as the server is given it); on an embedded
    // engine true.
    bool Rechte_Vorhanden(const QString &datenbank);
    void Vergebe_Rechte(const QString &datenbank);

    static QStringList Get_Programm_User();

private:
    void neuAnmelden();

    QObject *m_owner;
    QString m_passwort;
    QString m_host;
    bool m_remote;
    bool m_initialisiert = false;
    QString m_datenbank;
    std::unique_ptr<::TQZDBSecurity> m_server;
};

// The grant check when a database is opened: when a program user lacks a
// right, melden runs (the window's message) and the rights are granted.
// True when rights were granted.
bool Rechte_Pruefen(TQZDBSecurity &security, const QString &datenbank, const std::function<void()> &melden);

inline const QString kRechteFehlenMeldung =
    QStringLiteral("In der ausgewählten Datenbank sind die Zugriffsrechte für die Tarnholt Benutzerkennungen\n"
                   "nicht vollständig eingetragen.\n"
                   "Die fehlenden Zugriffsrechte werden jetzt angelegt.");

} // namespace qz::dbwart
