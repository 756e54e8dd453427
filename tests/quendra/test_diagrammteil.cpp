// The parts that draw with Qt Charts: the names the program's stand-ins
// register are those the parts register themselves, and the program, which
// starts without Qt Charts, loads the module and draws with it.

#include "apps/quendra/diagrammteil.h"
#include "core/mainf_anbindung.h"
#include "search/engine/tsucheauswertung.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace {

TEST(Diagrammteil, TheStandInsRegisterWhatThePartsRegister)
{
    // The registration is static and may still be set from earlier. Cleared here, it can only be
    // set again by Diagrammteil_Anbinden, which is what the check further down relies on.
    TSucheAuswertung::Ableitungen_Registrieren({});
    qz::mainf::TMainF_Anbindung anbindung;
    qz::quendra::Diagrammteil_Anbinden(anbindung, {});
    EXPECT_TRUE(anbindung.Diagramm);
    EXPECT_TRUE(anbindung.Diagrammgruppe_Oeffnen);
    EXPECT_TRUE(TSucheAuswertung::Registrierte_Ableitungen());
    std::set<QString> fenster;
    for (const auto &[name, f] : anbindung.Fenster)
        fenster.insert(name);
    std::set<QString> standIns;
    for (const char *name : qz::quendra::kDiagrammteilFenster)
        standIns.insert(QString::fromLatin1(name));
    // Comparing sets ignores the order and catches a name missing on either side.
    EXPECT_EQ(fenster, standIns);
    TSucheAuswertung::Ableitungen_Registrieren({});
}

TEST(Diagrammteil, TheProgramStartsWithoutQtChartsAndDrawsWithTheModule)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Settings, data and cache go to the temporary directory, so the run neither reads nor changes
    // those of the user.
    for (const char *name : {"QZ_CONFIG_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        e.insert(QString::fromLatin1(name), ordner.path());
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The probe runs inside the program, writes its findings to the result file and ends the
    // process, so no one has to close a window.
    e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QZ_DIAGRAMMPROBE));
    e.insert(QStringLiteral("QZ_PROBE_MODUL"), QStringLiteral(QZ_DIAGRAMMTEIL_MODUL));
    e.insert(QStringLiteral("QZ_PROBE_ERGEBNIS"), ordner.filePath(QStringLiteral("ergebnis.txt")));
    e.insert(QStringLiteral("QZ_PROBE_BILD"), ordner.filePath(QStringLiteral("kauffaelle.png")));
    QProcess p;
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(QZ_QUENDRA), {});
    // If the probe never runs, the program would stay in its message loop. It is killed and waited
    // for, so that no running process is left when p is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "the program did not end";
    }
    QFile f(ordner.filePath(QStringLiteral("ergebnis.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Charts goes from 0 at the start to 1 once the module is loaded. The new pane has no series
    // yet, and the final 1 means that the picture was drawn.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("Charts beim Start: 0\n"
                                                             "Modul: geladen, Charts 1\n"
                                                             "Reihen: 0\n"
                                                             "Bild: 1"));
    const QImage bild(ordner.filePath(QStringLiteral("kauffaelle.png")));
    // An unreadable picture has width and height 0 and fails here too.
    EXPECT_GE(bild.width(), 900);
    EXPECT_GE(bild.height(), 560);
}

} // namespace
