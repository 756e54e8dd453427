#pragma once

#include <QList>
#include <QString>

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

// The services manager of a Firebird server (or of the embedded engine
// when no host is given): the server's version and its users.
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

private:
    void runAction(const QByteArray &spb);
    QByteArray query(unsigned char item);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qz::fb
