// Loaded into the main program by test_diagrammteil (LD_PRELOAD): once the
// program's message loop runs, it notes whether Qt Charts is loaded yet,
// loads the chart module the way the program's stand-ins do, makes the
// statistics chart pane and draws a market report chart into the file
// QZ_PROBE_BILD, writes what it found to QZ_PROBE_ERGEBNIS and ends the
// program.
#include "apps/quendra/diagrammteil.h"
#include "marketreport/output/gmb_diagramm.h"
#include "statistics/ui/statistikdiagramme.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace {

bool geladen(const char *name)
{
    std::pair<const char *, bool> suche(name, false);
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *daten) {
            auto *s = static_cast<std::pair<const char *, bool> *>(daten);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->first))
                s->second = true;
            return 0;
        },
        &suche);
    return suche.second;
}

void pruefen()
{
    QStringList zeilen;
    zeilen << QStringLiteral("Charts beim Start: %1").arg(geladen("libQt6Charts") ? 1 : 0);
    void *modul = ::dlopen(qgetenv("QZ_PROBE_MODUL").constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modul) {
        zeilen << QStringLiteral("Modul: %1").arg(QString::fromLocal8Bit(::dlerror()));
    } else {
        auto tabelle = reinterpret_cast<decltype(&qz_diagrammteil)>(::dlsym(modul, "qz_diagrammteil"));
        const qz::quendra::Diagrammteil *teil = tabelle ? tabelle() : nullptr;
        zeilen << QStringLiteral("Modul: geladen, Charts %1").arg(geladen("libQt6Charts") ? 1 : 0);
        if (teil) {
            TStatistikDiagrammflaeche *flaeche = teil->GMM_Diagramm_Erzeugen(nullptr);
            zeilen << QStringLiteral("Reihen: %1").arg(flaeche->Anzahl_Reihen());
            delete flaeche;
            qz::gmb::Diagramm d;
            d.Daten = QStringLiteral("; 2020; 2021;# Kauffälle; 12; 15;#");
            d.Titel = QStringLiteral("Kauffälle");
            zeilen << QStringLiteral("Bild: %1")
                          .arg(teil->Chartzeichner_Erzeugen()->Zeichnen(d, qEnvironmentVariable("QZ_PROBE_BILD")) ? 1
                                                                                                                  : 0);
        }
    }
    QFile f(qEnvironmentVariable("QZ_PROBE_ERGEBNIS"));
    if (f.open(QIODevice::WriteOnly))
        f.write(zeilen.join(QLatin1Char('\n')).toUtf8());
    f.close();
    ::_exit(0);
}

void einhaengen()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &pruefen);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(einhaengen)
