/*
 * Builds example databases that are kept between runs, prepares them for measuring and reads the
 * engine's own counters. A database is filled under a ".neu" name and renamed last, so the mere
 * existence of the final name means it is complete. The counter functions all go through one
 * helper that reads a single number from the monitoring tables, filtered to the calling
 * attachment; the numbers are running totals, so a measurement takes one before and one after and
 * subtracts.
 */
#include "bench/vertragsbestand.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/beispielbestand.h"
#include "schema/schemaupdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qz::bench {

void Vertraege_Anlegen(fb::Database &db, int anzahl, const std::function<void(int)> &fortschritt)
{
    schema::Beispielvertraege_Anlegen(db, anzahl, schema::kBeispielSaat, fortschritt);
}

QString Bestand(const QString &ordner, int anzahl, const std::function<void(int)> &fortschritt)
{
    QDir().mkpath(ordner);
    // A count of 500 gives beispiel_500.fdb. Only the count is in the name, so a change to the
    // example data does not replace a file already kept.
    const QString datei = QDir(ordner).absoluteFilePath(QStringLiteral("beispiel_%1.fdb").arg(anzahl));
    // a kept file is never opened here: its working copies get what the
    // schema has added since it was made (Schema_Nachziehen)
    if (QFileInfo::exists(datei))
        return datei;
    // made under another name and renamed when complete, so a run broken
    // off leaves no half-filled database behind
    const QString werdend = datei + QStringLiteral(".neu");
    // A run broken off earlier may have left this file; it has to go before the database is
    // created afresh. When there is none, remove just returns false, which is ignored.
    QFile::remove(werdend);
    schema::Beispieldatenbank_Anlegen(werdend, anzahl, schema::kBeispielSaat, QStringLiteral("SYSDBA"), QString(),
                                      fortschritt);
    // QFile::rename does not overwrite: if the final name has appeared in the meantime, this fails
    // and throws instead of replacing that file.
    if (!QFile::rename(werdend, datei))
        throw std::runtime_error("cannot rename the filled database");
    return datei;
}

// The name alone decides whether a file is reused. After a change to what `fuellen` writes, use a
// new name or delete the kept file, as the callback is not called while the file exists.
QString Eigener_Bestand(const QString &name, const std::function<void(fb::Database &db)> &fuellen)
{
    const QString ordner = Bestandsordner();
    const QString datei = QDir(ordner).absoluteFilePath(name);
    if (QFileInfo::exists(datei))
        return datei;
    QDir().mkpath(ordner);
    const QString werdend = datei + QStringLiteral(".neu");
    QFile::remove(werdend);
    schema::SchemaUpdater::createDatabase(werdend, schema::DatabaseKind::Main);
    {
        // The inner block closes the attachment and destroys the database object before the
        // rename, so the file is not moved while this program has it open.
        fb::Database db;
        db.setDatabaseName(werdend);
        db.open();
        fuellen(db);
        db.close();
    }
    if (!QFile::rename(werdend, datei))
        throw std::runtime_error("cannot rename the filled database");
    return datei;
}

void Schema_Nachziehen(const QString &datei)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply();
    db.close();
}

void Altversionen_Entfernen(fb::Database &db)
{
    // a fresh transaction reads every row of the contracts' tables; the
    // engine removes the versions no transaction can see any more as it
    // passes them
    for (const QString &tabelle : schema::Beispieltabellen()) {
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        fb::Statement s(&db, &t);
        // The count itself is not read. Firebird has to visit each record to count it, since an
        // index does not tell which rows a transaction can see, and that visit is what triggers
        // the cleanup.
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle));
        s.execute();
        s.close();
        t.commit();
    }
}

namespace {

// Each reading needs its own transaction: Firebird fixes the monitoring tables at their first use
// in a transaction, so a second query in the same one would return the old numbers. No row counts
// as 0.
qint64 zaehler(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    const qint64 n = s.eof() ? 0 : s.asInteger(0);
    s.close();
    t.commit();
    return n;
}

// A counter of the attachment's page traffic (a column of MON$IO_STATS).
qint64 seitenzaehler(fb::Database &db, const char *spalte)
{
    // The join on MON$STAT_ID narrows the statistics to the row of this connection, leaving out
    // other attachments and the totals of the database. The column name is inserted as text
    // because it cannot be a parameter; the callers below pass literals.
    return zaehler(db, QStringLiteral("SELECT I.%1 FROM MON$IO_STATS I JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = "
                                      "I.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                           .arg(QLatin1String(spalte)));
}

} // namespace

qint64 Seitenschreibvorgaenge(fb::Database &db)
{
    return seitenzaehler(db, "MON$PAGE_WRITES");
}

qint64 Seitenlesevorgaenge(fb::Database &db)
{
    return seitenzaehler(db, "MON$PAGE_READS");
}

qint64 Seitenabrufe(fb::Database &db)
{
    return seitenzaehler(db, "MON$PAGE_FETCHES");
}

qint64 Zeilenschreibvorgaenge(fb::Database &db)
{
    // Ten inserts, four updates and one delete give 15.
    return zaehler(db, QStringLiteral("SELECT R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES "
                                      "FROM MON$RECORD_STATS R JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = R.MON$STAT_ID "
                                      "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

// A purge drops outdated versions of a row that lives on, an expunge removes a deleted row
// altogether; the sum covers both kinds of cleanup.
qint64 Altversionen_Bereinigt(fb::Database &db)
{
    return zaehler(db, QStringLiteral("SELECT R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES FROM MON$RECORD_STATS R "
                                      "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = R.MON$STAT_ID "
                                      "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

// A variable that is set but empty counts as unset. The default depends on the current folder, so
// starting from elsewhere builds the databases again there.
QString Bestandsordner()
{
    const QString ordner = qEnvironmentVariable("QZ_BENCH_ORDNER");
    return ordner.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("bench-daten")) : ordner;
}

} // namespace qz::bench
