#pragma once

// The connection to the Oracle database of the bridge, shared by the bridge
// window and every synchronisation run of the program run: the site's
// Oracle ODBC driver, the database text host:port/database, user and
// password. It stays open between runs; only a test connect closes it.
// One user at a time: whoever works on it holds its lock.

#include "platform/odbc/odbcverbindung.h"

#include <QMutex>
#include <QString>

namespace qz::orabruecke {

class Oracleverbindung
{
public:
    // The connection of this program run.
    static Oracleverbindung &Gemeinsam();

    // The driver and the attribute that carries the database text (from
    // the bridge's settings).
    QString Treiber = QStringLiteral("Oracle");
    QString Datenbankattribut = QStringLiteral("DBQ");

    // host ":" port "/" database, the texts as typed
    static QString DataBase(const QString &Host, const QString &Port, const QString &Datenbank);

    // Opens with the given values unless it is open; raises odbc::OdbcError.
    void Oeffnen(const QString &DataBase, const QString &Benutzer, const QString &Passwort);
    void Schliessen();
    bool Offen() const { return m_odbc.Verbunden(); }
    // The database text it was last opened with.
    const QString &Offen_Mit() const { return m_database; }

    odbc::Verbindung &Odbc() { return m_odbc; }
    QMutex &Sperre() { return m_sperre; }

private:
    odbc::Verbindung m_odbc;
    QString m_database;
    QMutex m_sperre;
};

} // namespace qz::orabruecke
