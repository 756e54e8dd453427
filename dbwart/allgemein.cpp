/*
 * Builds the names of database and backup files from a folder, a server and the connection
 * settings, and offers a wait that keeps messages running and an open/close pair for datasets.
 * Ort_Der_Datenbank settles server and folder first; the name routines then only add the file. The
 * open/close pair expects a transaction used by that one dataset, since opening rolls it back.
 */
#include "dbwart/allgemein.h"

#include "core/db_utils.h"
#include "platform/data/dataset.h"
#include "platform/firebird/databasename.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace qz::dbwart {

QString Ordner_Mit_Trenner(const QString &ordner, bool remote, bool unix)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')))
        return ordner;
    // On this machine "C:\db" gets a backslash, while "C:/db" and a plain "db" get "/"; unix wins
    // over remote.
    const bool backslash =
        !unix && (remote || (ordner.contains(QLatin1Char('\\')) && !ordner.contains(QLatin1Char('/'))));
    return ordner + (backslash ? QLatin1Char('\\') : QLatin1Char('/'));
}

Datenbankort Ort_Der_Datenbank(const QString &ordner, bool remote, const QString &server, bool unix)
{
    const fb::DatabaseName eigener = fb::parseDatabaseName(ordner);
    if (eigener.onServer())
        return {true, eigener.server, fb::withFolderSeparator(eigener.path)};
    return {remote, remote ? server.trimmed() : QString(), Ordner_Mit_Trenner(ordner, remote, unix)};
}

QString Datenbankort::Name(const QString &datei) const
{
    return fb::DatabaseName {remote ? server : QString(), ordner + datei}.toString();
}

QString Datenbankname(const QString &ordner, const QString &datei, bool remote, const QString &server, bool unix)
{
    return Ort_Der_Datenbank(ordner, remote, server, unix).Name(datei);
}

QString Standard_Sicherungsdatei(const QString &ordner, const QString &datei, bool remote, bool unix)
{
    // Only the last extension is replaced: "quendra.gdb" becomes "quendra.GBK". A server named in
    // the folder is left out of the result.
    const int punkt = datei.lastIndexOf(QLatin1Char('.'));
    return Ort_Der_Datenbank(ordner, remote, QString(), unix).ordner + (punkt < 0 ? datei : datei.left(punkt))
           + QStringLiteral(".GBK");
}

void Warte_Millisekunden(int millisekunden)
{
    QDeadlineTimer ende(millisekunden);
    while (!ende.hasExpired()) {
        auto *app = QCoreApplication::instance();
        if (!app || QCoreApplication::closingDown())
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void Eigenen_Datensatz_Oeffnen(data::DataSet &ds, fb::Transaction &tr)
{
    if (tr.isActive())
        tr.rollback();
    tr.start();
    ds.open();
    ds.first();
}

void Eigenen_Datensatz_Schliessen(data::DataSet &ds, fb::Transaction &tr)
{
    if (!ds.isActive())
        return;
    // The pending edit has to be posted while the dataset is open, and the commit comes last so
    // that it includes it.
    Post_DataSet(ds);
    ds.close();
    if (tr.isActive())
        tr.commit();
}

} // namespace qz::dbwart
