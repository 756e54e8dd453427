// Backup and restore of a 500 MB database through the administration
// tool's services (verbose, the restore with 4096-byte pages) against gbak
// on the same files with the same options. The database and its backup are
// built once in the folder of the kept databases and kept for all runs;
// every run measures on a copy of the database and writes its backups and
// restored databases into a temporary folder, so that the kept files stay
// as they are (an attachment alone changes a database's header).
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "platform/firebird/database.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

const qint64 kZielgroesse = qz::bench::Umfang(500, 1) * 1024LL * 1024;

struct Bestand {
    QTemporaryDir arbeit;
    QString datenbank, sicherung; // kept
    QString kopie, neueSicherung, ziel; // of this run

    Bestand()
    {
        const QString ordner = qz::bench::Bestandsordner();
        QDir().mkpath(ordner);
        datenbank = QDir(ordner).filePath(QStringLiteral("sicherung_quelle.fdb"));
        sicherung = QDir(ordner).filePath(QStringLiteral("sicherung.gbk"));
        kopie = arbeit.filePath(QStringLiteral("sicherung_quelle.fdb"));
        neueSicherung = arbeit.filePath(QStringLiteral("sicherung.gbk"));
        ziel = arbeit.filePath(QStringLiteral("sicherung_ziel.fdb"));
        if (QFileInfo(datenbank).size() < kZielgroesse || !QFileInfo::exists(sicherung))
            anlegen();
        if (!arbeit.isValid() || !QFile::copy(datenbank, kopie))
            throw std::runtime_error("cannot copy the kept database " + datenbank.toStdString());
        QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
    }

    // the kept database and its backup, made once
    void anlegen() const
    {
        QFile::remove(datenbank);
        QFile::remove(sicherung);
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
        qz::fb::ServiceManager().backup(datenbank, sicherung);
    }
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
        qz::fb::ServiceManager().backup(b.kopie, b.neueSicherung, [&](const QString &) { ++zeilen; });
    benchmark::DoNotOptimize(zeilen);
}

void BM_Backup_gbak(benchmark::State &state)
{
    Bestand &b = bestand();
    for (auto _ : state)
        gbak(state, {QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-v"), b.kopie, b.neueSicherung});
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

// The backups of both sides fall into two levels about a third apart (1.3
// and 1.8 s on the build machine, writing 480 MB into the temporary folder,
// about half of the runs on each), so that the median of one side may take
// the fast level and of the other the slow one: the lower quartiles compare
// the fast levels.
static const qz::bench::Verhaeltnis kBackup("Backup 500 MB gegen gbak", "BM_Backup_Dienst", "BM_Backup_gbak", 1.1, {},
                                            qz::bench::Kennwert::UnteresQuartil);
static const qz::bench::Verhaeltnis kRestore("Restore 500 MB gegen gbak", "BM_Restore_Dienst", "BM_Restore_gbak", 1.1);
