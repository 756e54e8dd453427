// The start of the main program up to its login window, against a plain Qt
// program up to its main window, started the same way in the same run, on
// the platform the run chooses (offscreen, or a real X server): within 1.5x
// in time. Each start is a new process on a configuration and
// databases of its own (made once, as run.sh makes them); a library loaded
// into both (bench/startmessung.cpp) takes the time when the window shows
// and closes it, so that the program ends the ordinary way.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {

// The platform the windows show on: offscreen, unless the run names another
// (QZ_BENCH_PLATTFORM=xcb with DISPLAY: a real X server).
QString plattform()
{
    const QString p = qEnvironmentVariable("QZ_BENCH_PLATTFORM");
    return p.isEmpty() ? QStringLiteral("offscreen") : p;
}

struct Stand {
    QTemporaryDir ordner;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    Stand()
    {
        for (const char *unter : {"config", "data", "cache", "run"})
            QDir(ordner.path()).mkpath(QString::fromLatin1(unter));
        QFile::setPermissions(ordner.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        umgebung.insert(QStringLiteral("QZ_CONFIG_DIR"), ordner.filePath(QStringLiteral("config")));
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.filePath(QStringLiteral("config")));
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("data")));
        umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), ordner.filePath(QStringLiteral("cache")));
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner.filePath(QStringLiteral("run")));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform());
        // the databases of a new installation, with its first user
        QProcess einrichten;
        QProcessEnvironment e = umgebung;
        e.insert(QStringLiteral("QZ_ERSTER_BENUTZER"), QStringLiteral("Verwalter"));
        e.insert(QStringLiteral("QZ_ERSTES_PASSWORT"), QStringLiteral("messung"));
        einrichten.setProcessEnvironment(e);
        einrichten.setProcessChannelMode(QProcess::MergedChannels);
        einrichten.start(QStringLiteral(QZ_QZSCHEMA), {QStringLiteral("einrichten")});
        if (!einrichten.waitForFinished(300000) || einrichten.exitCode() != 0)
            throw std::runtime_error("qzschema einrichten: " + einrichten.readAll().toStdString());
        umgebung.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QZ_STARTMESSUNG));
    }

    // Seconds from before the start of `programm` until its first window
    // of class `fenster` showed.
    double starten(const char *programm, const char *fenster)
    {
        const QString meldung = ordner.filePath(QStringLiteral("meldung"));
        QFile::remove(meldung);
        QProcessEnvironment e = umgebung;
        e.insert(QStringLiteral("QZ_STARTFENSTER"), QString::fromLatin1(fenster));
        e.insert(QStringLiteral("QZ_STARTMELDUNG"), meldung);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        const qint64 start =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        e.insert(QStringLiteral("QZ_STARTZEIT"), QString::number(start));
        p.setProcessEnvironment(e);
        p.start(QString::fromLocal8Bit(programm), {});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            throw std::runtime_error(std::string(programm) + " did not end after its window was closed");
        }
        QFile f(meldung);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string(programm) + " showed no window of class " + fenster);
        return f.readAll().toDouble() / 1e9;
    }
};

Stand &stand()
{
    static Stand s = [] {
        std::printf("Plattform der Fenster: %s\n", qPrintable(plattform()));
        return Stand();
    }();
    return s;
}

void messen(benchmark::State &state, const char *programm, const char *fenster)
{
    Stand &s = stand();
    for (auto _ : state)
        state.SetIterationTime(s.starten(programm, fenster));
}

void BM_Start_Anmeldung(benchmark::State &state)
{
    messen(state, QZ_QUENDRA, "TAnmeldungF");
}

void BM_Start_Qt_Fenster(benchmark::State &state)
{
    messen(state, QZ_QTFENSTER, "QMainWindow");
}

// On a shared virtual machine the starts of either program fall into two
// levels some 15 ms apart (even /bin/true takes 20 to 24 ms there), about
// half of them on each: the median of one side then takes the fast level
// and of the other the slow one. The lower quartiles of 21 starts each
// (interleaved) are both of the fast level and tell the ratio of what the
// programs themselves do.
const qz::bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Start bis Anmeldefenster / Start eines Qt-Fensters",
     "BM_Start_Anmeldung",
     "BM_Start_Qt_Fenster",
     1.5,
     {},
     qz::bench::Kennwert::UnteresQuartil},
};

// A start takes some 40 to 80 ms and single starts of the same program
// differ by a third on a shared machine: 21 starts each, five would not do.
void startmessung(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Iterations(1)->Repetitions(qz::bench::Umfang(21, 1))->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Start_Anmeldung)->Apply(startmessung);
BENCHMARK(BM_Start_Qt_Fenster)->Apply(startmessung);
