#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace qz::fb {

class Database;

// Listens for database events (POST_EVENT) on one attachment. Firebird
// reports them on a thread of its own; the listener hands them to the
// thread it lives on (the main thread) before it emits eventAlert. Names
// compare exactly, case included.
class EventListener : public QObject
{
    Q_OBJECT
public:
    explicit EventListener(Database *database = nullptr, const QStringList &events = {}, QObject *parent = nullptr);
    ~EventListener() override;

    void setDatabase(Database *database);
    Database *database() const { return m_database; }
    void setEvents(const QStringList &events); // at most 15
    const QStringList &events() const { return m_events; }

    // Registers again whenever the database connects.
    void setAutoRegister(bool on);
    void registerEvents();
    void unregisterEvents();
    bool isRegistered() const;

signals:
    void eventAlert(const QString &name, int count);

private:
    Q_INVOKABLE void deliver(const QByteArray &counts);
    void queue();

    struct Impl;
    std::unique_ptr<Impl> d;
    QPointer<Database> m_database;
    QStringList m_events;
    bool m_autoRegister = false;
    QMetaObject::Connection m_onConnect, m_onDisconnect;
};

} // namespace qz::fb
