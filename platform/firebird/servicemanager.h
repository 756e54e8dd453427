#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qz::fb {

// A user of the server's security database.
struct ServerUser {
    QString userName;
    QString firstName;
    QString middleName;
    QString lastName;
    bool admin = false;
};

// One output line of a running service (verbose backup, restore, sweep).
using ServiceLine = std::function<void(const QString &line)>;

// The services manager of a Firebird server (or of the embedded engine
// when no host is given): the server's version, its users and the
// maintenance of a database (shutdown, online, backup, restore, sweep).
// The database names are those on the server. A failing action throws the
// server's error after the lines read so far have been handed on.
class ServiceManager
{
public:
    ServiceManager(const QString &host = QString(), const QString &user = QStringLiteral("SYSDBA"),
                   const QString &password = QString());
    ~ServiceManager();
    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;

    // Changing the server or the login detaches first.
    void setServer(const QString &host);
    void setLogin(const QString &user, const QString &password);
    const QString &server() const;

    void attach();
    void detach();
    bool isAttached() const;

    // E.g. "LI-V3.0.11.33703 Firebird 3.0".
    QString serverVersion();

    QList<ServerUser> users();
    void addUser(const ServerUser &user, const QString &password);
    // An empty password leaves the password as it is.
    void modifyUser(const ServerUser &user, const QString &password = QString());
    void deleteUser(const QString &userName);

    // Forced shutdown: attachments still there after `seconds` are ended.
    void shutdownDatabase(const QString &database, int seconds);
    // A database that is online already is left as it is.
    void bringOnline(const QString &database);
    // The sweep interval as the server keeps it (a 4-byte value; 0 turns
    // the automatic sweep off).
    void setSweepInterval(const QString &database, quint32 interval);
    void sweep(const QString &database, const ServiceLine &line = {});
    // Backup ignoring limbo transactions; verbose only for a caller that
    // reads the lines (the server's report of every object costs it more
    // than a small database's data).
    void backup(const QString &database, const QString &backupFile, const ServiceLine &line = {});
    // Restore replacing an existing file, verbose.
    void restore(const QString &backupFile, const QString &database, int pageSize, int buffers,
                 const ServiceLine &line = {});

private:
    void runAction(const QByteArray &spb, const ServiceLine &line = {});
    QByteArray query(unsigned char item);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qz::fb
