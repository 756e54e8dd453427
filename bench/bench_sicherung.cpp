// Backup and restore of a 500 MB database through the administration
// tool's services (verbose, the restore with 4096-byte pages) against gbak
// on the same files with the same options. The database is built once in a
// temporary folder (QZ_BENCH_ORDNER names another) and kept for all runs.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "platform/firebird/database.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

const qint64 kZielgroesse = qz::bench::Umfang(500, 1) * 1024LL * 1024;

struct Bestand {
    std::unique_ptr<QTemporaryDir> tmp;
    QString ordner, datenbank, sicherung, ziel;

    Bestand()
    {
        ordner = qEnvironmentVariable("QZ_BENCH_ORDNER");
        if (ordner.isEmpty()) {
            tmp = std::make_unique<QTemporaryDir>();
            ordner = tmp->path();
        }
        datenbank = QDir(ordner).filePath(QStringLiteral("sicherung_quelle.fdb"));
        sicherung = QDir(ordner).filePath(QStringLiteral("sicherung.gbk"));
        ziel = QDir(ordner).filePath(QStringLiteral("sicherung_ziel.fdb"));
        if (QFileInfo(datenbank).size() >= kZielgroesse)
            return;
        QFile::remove(datenbank);
        qz::fb::Database db;
        db.setDatabaseName(datenbank);
        db.create();
        db.executeImmediate(QStringLiteral("CREATE TABLE ZEILEN (ID INTEGER NOT NULL PRIMARY KEY, "
                                           "NAME VARCHAR(60), TEXT VARCHAR(1000))"));
        // rows of about 1 KB that the record compression cannot shrink
        for (int teil = 0; QFileInfo(datenbank).size() < kZielgroesse; ++teil) {
            db.executeImmediate(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                               "WHILE (I < 50000) DO BEGIN "
                                               "INSERT INTO ZEILEN VALUES (%1 * 50000 + :I, UUID_TO_CHAR(GEN_UUID()), "
                                               "LPAD('', 1000, UUID_TO_CHAR(GEN_UUID()))); I = I + 1; END END")
                                    .arg(teil));
        }
        db.executeImmediate(QStringLiteral("CREATE INDEX IX_ZEILEN_NAME ON ZEILEN (NAME)"));
        db.close();
        sichern();
    }
    void sichern() const { qz::fb::ServiceManager().backup(datenbank, sicherung); }
};

Bestand &bestand()
{
    static Bestand b;
    return b;
}

// gbak with its verbose output read and dropped, as the service's lines are
void gbak(benchmark::State &state, const QStringList &argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("gbak"), argumente);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        state.SkipWithError("gbak");
}

void BM_Backup_Dienst(benchmark::State &state)
{
    Bestand &b = bestand();
    int zeilen = 0;
    for (auto _ : state)
        qz::fb::ServiceManager().backup(b.datenbank, b.sicherung, [&](const QString &) { ++zeilen; });
    benchmark::DoNotOptimize(zeilen);
}

void BM_Backup_gbak(benchmark::State &state)
{
    Bestand &b = bestand();
    for (auto _ : state)
        gbak(state, {QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-v"), b.datenbank, b.sicherung});
}

void BM_Restore_Dienst(benchmark::State &state)
{
    Bestand &b = bestand();
    for (auto _ : state)
        qz::fb::ServiceManager().restore(b.sicherung, b.ziel, 4096, 2048, [](const QString &) {});
}

void BM_Restore_gbak(benchmark::State &state)
{
    Bestand &b = bestand();
    for (auto _ : state)
        gbak(state, {QStringLiteral("-rep"), QStringLiteral("-p"), QStringLiteral("4096"), QStringLiteral("-bu"),
                     QStringLiteral("2048"), QStringLiteral("-v"), b.sicherung, b.ziel});
}

} // namespace

BENCHMARK(BM_Backup_Dienst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Backup_gbak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Restore_Dienst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Restore_gbak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static const qz::bench::Verhaeltnis kBackup("Backup 500 MB gegen gbak", "BM_Backup_Dienst", "BM_Backup_gbak", 1.1);
static const qz::bench::Verhaeltnis kRestore("Restore 500 MB gegen gbak", "BM_Restore_Dienst", "BM_Restore_gbak", 1.1);
