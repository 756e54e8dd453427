// Fills a main database with contracts for measurements:
//   qzbestand <datei> <anzahl>
// A missing file is created with the schema first; the contracts are
// appended to those already there, and the index statistics recomputed.
#include "bench/vertragsbestand.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "schema/indexstatistik.h"
#include "schema/schemaupdater.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using namespace qz;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    bool ok = false;
    const int anzahl = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok || anzahl <= 0) {
        err << "Aufruf: qzbestand <datei> <anzahl>" << Qt::endl;
        return 2;
    }
    const QString datei = args[1];
    try {
        if (!QFileInfo::exists(datei))
            schema::SchemaUpdater::createDatabase(datei, schema::DatabaseKind::Main);
        fb::Database db;
        db.setDatabaseName(datei);
        // the rows go in without waiting for each page on the disk; the
        // file gets its forced writes back at the end
        db.setForcedWrites(false);
        db.open();
        bench::Vertraege_Anlegen(db, anzahl, [&](int n) { out << n << " Verträge geschrieben\r" << Qt::flush; });
        out << Qt::endl;
        // the optimiser's view of the indexes after the load
        schema::Indexstatistik_Neu_Berechnen(db);
        db.close();
        db.setForcedWrites(true);
        db.open();
        db.close();
    } catch (const fb::Error &e) {
        err << e.germanMessage() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
