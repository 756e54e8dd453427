/*
 * Reads the access data of a running PostGIS server from a folder and, given them, sets up three
 * tables under names of their own in two databases, dropping them when the object goes.
 * postgisZugang comes first: its result is what the constructor of PostGISTabellen needs. From
 * then on the SQL of the class runs through ausfuehren, which finds the connection by its name and
 * turns a database error into a std::runtime_error. Tests fill the cadastre table with flurstueck
 * and read results back as texts with zeilen.
 */
#pragma once

// The private PostGIS server of a test run (scripts/pgserver.sh, started by
// test.sh; QZ_TEST_POSTGIS names its folder) and tables of the SC GIS
// installation in its databases "kps" and "alk": each user gets tables of
// its own (a suffix), so that test processes running at once do not meet.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <stdexcept>

namespace qz::test {

struct PostGISZugang {
    QString server = QStringLiteral("127.0.0.1");
    QString port;
    QString benutzer;
    QString passwort;
};

// The server of the run, or nothing (with the reason) when none runs.
inline std::optional<PostGISZugang> postgisZugang(QString *grund = nullptr)
{
    const QString ordner = qEnvironmentVariable("QZ_TEST_POSTGIS");
    // A file that cannot be opened and an empty one give the same empty text. The trimming takes
    // off the line end, which would otherwise end up in the password or the port.
    auto lies = [&ordner](const char *name) {
        QFile f(ordner + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    // Just the port decides whether a server counts as running; a missing user or password file
    // leaves its field empty. The folder is tested first, since with an empty one the port would
    // be looked for in "/port".
    if (ordner.isEmpty() || lies("port").isEmpty()) {
        if (grund)
            *grund = QStringLiteral("kein PostGIS-Testserver: test.sh startet ihn mit scripts/pgserver.sh "
                                    "(QZ_TEST_POSTGIS nennt seinen Ordner)");
        return std::nullopt;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        if (grund)
            *grund = QStringLiteral("der PostgreSQL-Treiber von Qt (libqt6sql6-psql) fehlt");
        return std::nullopt;
    }
    return PostGISZugang {QStringLiteral("127.0.0.1"), lies("port"), lies("benutzer"), lies("passwort")};
}

// The tables of the SC GIS installation with a suffix of their own, and a
// connection of the test to each database.
class PostGISTabellen
{
public:
    // The suffix is 12 hexadecimal digits of a fresh UUID, so the table names need no quoting in
    // SQL. The three names are built from it in the initialiser list, which follows the order of
    // the fields and not the order written here.
    explicit PostGISTabellen(const PostGISZugang &z)
        : zugang(z)
        , suffix(QUuid::createUuid().toString(QUuid::Id128).left(12))
        , historie(QStringLiteral("kp_historie_") + suffix)
        , grafik(QStringLiteral("kp_grafik_") + suffix)
        , flurstuecke(QStringLiteral("alk_flurstuecke_") + suffix)
    {
        kps = verbinden(QStringLiteral("kps"));
        alk = verbinden(QStringLiteral("alk"));
        ausfuehren(
            kps,
            QStringLiteral("CREATE TABLE %1 (hid serial PRIMARY KEY, objektname text, gemarkung integer, gemktext text,"
                           " flur integer, zaehler integer, nenner integer, geometrie geometry, id_vertragsdaten "
                           "integer,"
                           " reg_nr_str text, reg_jahr integer, vertragsdatum date, objektart text, teilmarkt text,"
                           " geb_bezeichnung text, kaufpreis numeric, kaufpreis_qm numeric, kaufpreis_bereinigt "
                           "numeric,"
                           " kaufpreis_bereinigt_qm numeric, stadt text, memo text, teilflaeche numeric, flaeche "
                           "numeric,"
                           " gesamtteilflaeche numeric, geeignet text)")
                .arg(historie));
        ausfuehren(kps,
                   QStringLiteral("CREATE TABLE %1 (gid serial PRIMARY KEY, quendra_id integer, vertragsdatum date,"
                                  " status text, geometrie geometry, kaufpreis_qm numeric, kaufpreis numeric, art "
                                  "text,"
                                  " gebaeude_bezeichnung text, stadt text, memo text, reg_nr_str text, reg_jahr "
                                  "integer,"
                                  " objektart text, gesamtteilflaeche numeric, kaufpreis_bereinigt numeric,"
                                  " kaufpreis_bereinigt_qm numeric, geeignet text)")
                       .arg(grafik));
        ausfuehren(alk, QStringLiteral("CREATE TABLE %1 (objektname text, gemarkung integer, flur integer, zaehler "
                                       "integer,"
                                       " nenner integer, geometrie geometry)")
                            .arg(flurstuecke));
    }

    ~PostGISTabellen()
    {
        // A destructor that lets an exception out ends the program, so a failed DROP is swallowed
        // here.
        try {
            ausfuehren(kps, QStringLiteral("DROP TABLE IF EXISTS %1, %2").arg(historie, grafik));
            ausfuehren(alk, QStringLiteral("DROP TABLE IF EXISTS %1").arg(flurstuecke));
        } catch (...) { }
        // Qt wants no connection object in use when a connection is removed. The temporary one is
        // gone at the end of its statement, and false keeps database() from opening a closed
        // connection again.
        for (const QString &n : {kps, alk}) {
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
    }

    // A square parcel of the cadastre, 10 m wide, its lower left corner at
    // (x, y) in the reference system 25832; nenner 0: none.
    void flurstueck(int gemarkung, int flur, int zaehler, int nenner, double x, double y, const QString &name = {})
    {
        // %1 and %2 are the lower left corner, %3 and %4 the upper right one, and the ring ends on
        // its first point. For x = 100, y = 200 it runs 100.00 200.00, 110.00 200.00, 110.00
        // 210.00, 100.00 210.00 and back.
        const QString wkt = QStringLiteral("POLYGON((%1 %2,%3 %2,%3 %4,%1 %4,%1 %2))")
                                .arg(x, 0, 'f', 2)
                                .arg(y, 0, 'f', 2)
                                .arg(x + 10, 0, 'f', 2)
                                .arg(y + 10, 0, 'f', 2);
        // The table name cannot be bound and is put into the text; the values are bound. A nenner
        // of 0 becomes an invalid QVariant, which is stored as NULL.
        ausfuehren(alk,
                   QStringLiteral("INSERT INTO %1 (objektname, gemarkung, flur, zaehler, nenner, geometrie) VALUES"
                                  " (?, ?, ?, ?, ?, ST_GeomFromText(?, 25832))")
                       .arg(flurstuecke),
                   {name.isEmpty() ? QStringLiteral("Flurstück %1").arg(zaehler) : name, gemarkung, flur, zaehler,
                    nenner ? QVariant(nenner) : QVariant(), wkt});
    }

    // The values of a query of the test, row by row, as texts ("" for NULL).
    QList<QStringList> zeilen(const QString &verbindung, const QString &sql, const QVariantList &werte = {})
    {
        QSqlQuery q = ausfuehren(verbindung, sql, werte);
        QList<QStringList> ergebnis;
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                QString t = q.isNull(i) ? QString() : v.toString();
                if (!q.isNull(i) && v.typeId() == QMetaType::Double) {
                    // Floating-point values get six decimals and then lose their trailing zeros:
                    // 12.5 becomes "12.500000" and then "12.5". The point stops the loop, so 10
                    // goes through "10." to "10" and keeps its own zero.
                    t = QString::number(v.toDouble(), 'f', 6);
                    while (t.endsWith(QLatin1Char('0')))
                        t.chop(1);
                    if (t.endsWith(QLatin1Char('.')))
                        t.chop(1);
                }
                z << t;
            }
            ergebnis << z;
        }
        return ergebnis;
    }

    // Returns the executed query, which stands before its first row: the caller has to call next()
    // before reading a value.
    QSqlQuery ausfuehren(const QString &verbindung, const QString &sql, const QVariantList &werte = {})
    {
        QSqlQuery q(QSqlDatabase::database(verbindung));
        if (werte.isEmpty()) {
            if (!q.exec(sql))
                throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
            return q;
        }
        if (!q.prepare(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        // Values go to the question marks by position, the first one to index 0.
        for (int i = 0; i < werte.size(); ++i)
            q.bindValue(i, werte.at(i));
        if (!q.exec())
            throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
        return q;
    }

    PostGISZugang zugang;
    // Must stay above the three table names, which are initialised from it.
    QString suffix;
    QString historie;
    QString grafik;
    QString flurstuecke;
    // These are names of connections, not connection objects: a QSqlDatabase kept as a field would
    // still be in use when the destructor removes the connection.
    QString kps;
    QString alk;

private:
    QString verbinden(const QString &datenbank)
    {
        const QString name = QStringLiteral("test_%1_%2").arg(datenbank, suffix);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(zugang.server);
        db.setPort(zugang.port.toInt());
        db.setDatabaseName(datenbank);
        db.setUserName(zugang.benutzer);
        db.setPassword(zugang.passwort);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        return name;
    }
};

} // namespace qz::test
