// The PostGIS module: Qt's PostgreSQL driver behind TPostGISDBConnection.
#include "gis/postgis/postgis_modul.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <memory>

namespace {

// Wraps named Qt database connections in functions with C linkage that report success or failure
// as a number. The state lies in Qt's connection registry and in the statement cache, both keyed
// by the connection name. qz_postgis_anlegen must come first, then qz_postgis_oeffnen, before
// statements or transactions can run. Closing empties the cache but keeps the connection
// registered, so it can be opened again.
const QString kTreiber = QStringLiteral("QPSQL");

QString fehlertext(const QSqlError &e)
{
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

// The prepared statements of each connection, by their text (a statement
// sent again is only executed).
std::map<QString, std::map<QString, std::unique_ptr<QSqlQuery>>> &anweisungen()
{
    // The map is never deleted, so no QSqlQuery is destroyed during program exit, when the driver
    // may already be gone.
    static auto *a = new std::map<QString, std::map<QString, std::unique_ptr<QSqlQuery>>>;
    return *a;
}

} // namespace

extern "C" Q_DECL_EXPORT int qz_postgis_treiber()
{
    return QSqlDatabase::isDriverAvailable(kTreiber) ? 1 : 0;
}

extern "C" Q_DECL_EXPORT void qz_postgis_anlegen(const QString *name, const QString *server, int port,
                                                 const QString *datenbank, const QString *benutzer,
                                                 const QString *passwort)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kTreiber, *name);
    db.setHostName(*server);
    // A port of 0 or less leaves the driver's default in place.
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(*datenbank);
    db.setUserName(*benutzer);
    db.setPassword(*passwort);
    db.setConnectOptions(QStringLiteral("connect_timeout=15"));
    // High precision makes the driver deliver numeric columns as text, so no digits are lost in a
    // double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

extern "C" Q_DECL_EXPORT void qz_postgis_schliessen(const QString *name)
{
    // The statements go first, while their connection is still open, because they belong to it and
    // must not outlive the session.
    anweisungen().erase(*name);
    QSqlDatabase db = QSqlDatabase::database(*name, false);
    if (db.isOpen())
        db.close();
}

extern "C" Q_DECL_EXPORT void qz_postgis_passwort(const QString *name, const QString *passwort)
{
    // A new password takes effect at the next open, so the running session is closed first.
    qz_postgis_schliessen(name);
    QSqlDatabase::database(*name, false).setPassword(*passwort);
}

extern "C" Q_DECL_EXPORT int qz_postgis_oeffnen(const QString *name, int nurLesen, QString *fehler)
{
    QSqlDatabase db = QSqlDatabase::database(*name, false);
    // An open connection is kept as it is, and nurLesen is not applied to it again.
    if (db.isOpen())
        return 0;
    if (!db.open()) {
        *fehler = fehlertext(db.lastError());
        return 1;
    }
    if (nurLesen) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"))) {
            *fehler = fehlertext(q.lastError());
            // Result 2 means the read-only mode was refused; closing keeps a writable session from
            // staying open.
            db.close();
            return 2;
        }
    }
    return 0;
}

extern "C" Q_DECL_EXPORT int qz_postgis_ausfuehren(const QString *name, const QString *sql, const QVariantList *werte,
                                                   QStringList *spalten, QList<QVariantList> *zeilen, int *anzahl,
                                                   QString *fehler)
{
    std::unique_ptr<QSqlQuery> &q = anweisungen()[*name][*sql];
    if (!q) {
        auto neu = std::make_unique<QSqlQuery>(QSqlDatabase::database(*name, false));
        neu->setForwardOnly(true);
        if (!neu->prepare(*sql)) {
            *fehler = fehlertext(neu->lastError());
            // This destroys the entry q refers to, so q must not be used afterwards.
            anweisungen()[*name].erase(*sql);
            return 1;
        }
        q = std::move(neu);
    }
    for (int i = 0; i < werte->size(); ++i)
        q->bindValue(i, werte->at(i));
    if (!q->exec()) {
        // The error is copied because qz_postgis_schliessen below destroys the query. Result 2
        // tells the caller the connection is gone and must be reopened; after 1 it stays open and
        // the statement stays cached.
        const QSqlError f = q->lastError();
        q->finish();
        *fehler = fehlertext(f);
        const QSqlDatabase db = QSqlDatabase::database(*name, false);
        if (f.type() == QSqlError::ConnectionError || !db.isOpen()
            || db.lastError().type() == QSqlError::ConnectionError) {
            qz_postgis_schliessen(name);
            return 2;
        }
        return 1;
    }
    // Rows are collected when both lists are given, and are appended to what the lists already
    // hold.
    if (spalten && zeilen) {
        const QSqlRecord r = q->record();
        for (int i = 0; i < r.count(); ++i)
            *spalten << r.fieldName(i).toLower();
        while (q->next()) {
            QVariantList zeile;
            for (int i = 0; i < r.count(); ++i)
                zeile << q->value(i);
            *zeilen << zeile;
        }
    }
    // The count must be read before finish, which makes the query inactive; the prepared statement
    // itself survives for the next call.
    if (anzahl)
        *anzahl = q->numRowsAffected();
    q->finish();
    return 0;
}

// schritt 0 begins, 1 commits, and any other value rolls back, which returns 0 whatever the
// outcome.
extern "C" Q_DECL_EXPORT int qz_postgis_transaktion(const QString *name, int schritt, QString *fehler)
{
    QSqlDatabase db = QSqlDatabase::database(*name, false);
    switch (schritt) {
    case 0:
        if (!db.transaction()) {
            *fehler = fehlertext(db.lastError());
            return 1;
        }
        return 0;
    case 1:
        if (!db.commit()) {
            *fehler = fehlertext(db.lastError());
            return 1;
        }
        return 0;
    default:
        if (db.isOpen())
            db.rollback();
        return 0;
    }
}
