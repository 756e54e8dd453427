#pragma once

// Repair of the server side of an installation: makes sure that the fixed
// database users of the programs (core/qzdbbenutzer.h) exist on the
// Firebird server and hold their rights on every table, view and stored
// procedure of a database. Works as the server's administrator (SYSDBA)
// through the services manager and an administrator connection of its own.
//
// The administrator password is never part of the program: the caller
// passes it on (typed by an operator, or handed over by the set-up or the
// administration tool).
//
// An embedded database (no server) needs no user management: there
// Init_Verbindung answers false and the repair ends, unless the caller
// explicitly allows the local security database
// (setLokaleSicherheitsdatenbankErlaubt).
//
// The workstations: each keeps the program users' passwords in its own
// store (core/qzdbbenutzer.h). The server keeps a copy of each, sealed with
// the administrator's password (Datenbankbenutzer::Versiegeln), as an
// attribute of the user in its security database; a new workstation takes
// the passwords from there when an administrator types that password
// (Arbeitsplatz_Einrichten). The copies are read and written through an
// administrator connection to a database of the server (setDatenbank).
//
// Usual order: Init_Verbindung (false ends the repair) ->
// Alle_User_Vorhanden, when false Erzeuge_User -> Arbeitsplatz_Einrichten
// -> Rechte_Vorhanden on the databases, when false Vergebe_Rechte on them.

#include "core/qzdbbenutzer.h"
#include "platform/firebird/servicemanager.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;

class TQZDBSecurity
{
public:
    // Nothing is contacted yet. The owner becomes the parent of the
    // administrator connections while they exist.
    TQZDBSecurity(QObject *owner, const QString &dbaPasswort, const QString &host, bool remote);
    ~TQZDBSecurity();
    TQZDBSecurity(const TQZDBSecurity &) = delete;
    TQZDBSecurity &operator=(const TQZDBSecurity &) = delete;

    // Allows working on the local security database when no server is
    // given (off by default).
    void setLokaleSicherheitsdatenbankErlaubt(bool erlaubt) { m_lokalErlaubt = erlaubt; }
    bool lokaleSicherheitsdatenbankErlaubt() const { return m_lokalErlaubt; }

    // Fetches the list of server users; true on success, false on any
    // error and on an embedded database that was not allowed.
    bool Init_Verbindung();
    // Raises qz::Exception "Verbindung wurde nicht initialisiert." until
    // Init_Verbindung succeeded.
    void Check_Verbindung() const;
    // Whether the list of the last Init_Verbindung holds the user (both
    // names trimmed and upper-cased); false on any error.
    bool User_Exists(const QString &userName) const;
    // Whether all program users exist (tested in table order, stopping at
    // the first missing one).
    bool Alle_User_Vorhanden() const;
    // The database of the server through which the copies of the
    // passwords are read and written (a name as Admin_Datenbankname takes
    // it); without one no copy is kept.
    void setDatenbank(const QString &datenbank) { m_datenbank = datenbank; }
    const QString &datenbank() const { return m_datenbank; }

    // Adds every missing program user with its password, then fetches the
    // list again. A user whose password this workstation does not keep yet
    // gets a random one (Datenbankbenutzer::Zufallspasswort), stored before
    // the user is created; with a database the server keeps its copy.
    void Erzeuge_User();
    // The administration tool's change of a program user's password: on the
    // server, then in this workstation's store, and the server's copy with a
    // database. Raises qz::Exception for a name that is no program user, an
    // empty password or a user the server does not have; errors of the
    // server pass to the caller.
    void Passwort_Aendern(const QString &userName, const QString &passwort);

    // What setting a workstation up found: the program users whose
    // passwords this workstation now keeps, and those of which the server
    // keeps no copy that opens with the administrator's password and that
    // the server still takes (none, sealed with another administrator
    // password, or outdated), while this workstation knows no valid one
    // either: they need new passwords (Passwoerter_Neu_Vergeben), which the
    // workstations that keep the old ones then learn the same way.
    struct Einrichtung {
        QStringList eingerichtet;
        QStringList ohneKopie;
    };
    // Takes the passwords of the existing program users from the server's
    // copies into this workstation's store; a valid password this
    // workstation keeps and the server has no copy of becomes the copy (an
    // installation of an earlier version). Needs a database (qz::Exception
    // without); errors of the server pass to the caller.
    Einrichtung Arbeitsplatz_Einrichten();
    // New random passwords for the named program users: on the server, in
    // this workstation's store and as the server's copies.
    void Passwoerter_Neu_Vergeben(const QStringList &namen);
    // Seals the server's copies with this object's administrator password
    // anew, after it was changed from the old one (copies that do not open
    // with the old one stay as they are). Needs a database.
    void Kopien_Neu_Versiegeln(const QString &altesDbaPasswort);
    // The attribute of a user in the security database that holds its copy.
    static const QString kKopieSchluessel;
    // Adds a user with the name parts of the program users. Group and user
    // ID are kept for the record: Firebird 3 keeps no numeric IDs. Errors of
    // the server pass to the caller.
    void Add_User(const QString &userName, const QString &passwort, int gruppenId, int userId);
    // The users that receive rights: QZDBUser and SQL_TESTER.
    static QStringList Get_Programm_User();

    // Whether every program user holds the delete right on every user table
    // and view and the execute right on every stored procedure of the
    // database. SQL_TESTER holds only SELECT, so any table makes this false.
    bool Rechte_Vorhanden(const QString &datenbank);
    // Whether the grants are complete as Vergebe_Rechte gives them: every
    // program user holds a delete, execute or select right on every table
    // and view, and all but those that only read hold the execute right on
    // every procedure.
    bool Rechte_Vollstaendig(const QString &datenbank);
    // Grants QZDBUser ALL on every table and view and EXECUTE on every
    // procedure, SQL_TESTER SELECT on every table and view, in one
    // transaction; a failing grant rolls it back and passes its error on.
    void Vergebe_Rechte(const QString &datenbank);

    // The name the administrator connection uses for a database file.
    QString Admin_Datenbankname(const QString &datenbank) const;
    // host + ":" + file, unless the file names a server already
    // (fb::parseDatabaseName; a drive letter such as "C:" is none).
    static QString Remote_Datenbankname(const QString &host, const QString &datenbank);

    bool istEingebettet() const;
    const QList<qz::fb::ServerUser> &serverUser() const { return m_users; }

    // The catalogue's user tables and views, and its stored procedures
    // (dialect 1).
    static const QString kSqlTabellen;
    static const QString kSqlProzeduren;

    // The name parts every program user is created with.
    static const QString kVorname;
    static const QString kMittelname;
    static const QString kNachname;

private:
    bool rechtePruefen(const QString &datenbank, bool vollstaendig);
    // the copies of the database (user name in upper case -> sealed text)
    QHash<QString, QString> kopienLesen() const;
    void kopieSchreiben(const QString &userName, const QString &passwort) const;
    // Whether the server takes the user with the password (an attachment
    // to the database as that user); other errors of the server pass on.
    bool passwortGilt(const QString &userName, const QString &passwort) const;

    // seals and opens the copies with the administrator password
    qz::Datenbankbenutzer::Siegel &siegelFuerDba() const;

    QObject *m_owner;
    QString m_dbaPasswort;
    QString m_datenbank;
    mutable std::unique_ptr<qz::Datenbankbenutzer::Siegel> m_siegel;
    QString m_host;
    bool m_remote;
    bool m_lokalErlaubt = false;
    bool m_initialisiert = false;
    std::unique_ptr<qz::fb::ServiceManager> m_service;
    QList<qz::fb::ServerUser> m_users;
};
