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
// Usual order: Init_Verbindung (false ends the repair) ->
// Alle_User_Vorhanden, when false Erzeuge_User -> Rechte_Vorhanden on the
// main database, when false Vergebe_Rechte on it.

#include "platform/firebird/servicemanager.h"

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
    // Adds every missing program user with its password, then fetches the
    // list again. A user whose password this workstation does not keep yet
    // gets a random one (Datenbankbenutzer::Zufallspasswort), stored before
    // the user is created.
    void Erzeuge_User();
    // The administration tool's change of a program user's password: on the
    // server, then in this workstation's store. Raises qz::Exception for a
    // name that is no program user, an empty password or a user the server
    // does not have; errors of the server pass to the caller.
    void Passwort_Aendern(const QString &userName, const QString &passwort);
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
    // Grants QZDBUser ALL on every table and view and EXECUTE on every
    // procedure, SQL_TESTER SELECT on every table and view, in one
    // transaction; a failing grant rolls it back and passes its error on.
    void Vergebe_Rechte(const QString &datenbank);

    // The name the administrator connection uses for a database file.
    QString Admin_Datenbankname(const QString &datenbank) const;
    // host + ":" + file, unless the file names a server already (a ":" at
    // the third character or later; a drive letter such as "C:" does not
    // count).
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
    QObject *m_owner;
    QString m_dbaPasswort;
    QString m_host;
    bool m_remote;
    bool m_lokalErlaubt = false;
    bool m_initialisiert = false;
    std::unique_ptr<qz::fb::ServiceManager> m_service;
    QList<qz::fb::ServerUser> m_users;
};
