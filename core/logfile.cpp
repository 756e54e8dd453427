/*
 * Collects what the debug log needs to know about the running program (paths, arguments, log
 * folder, versions) in one process-wide state and keeps the one log object written to HHDebug.txt.
 * Debuglog_Initialisieren fills the state first and then builds the log from it; Debuglog hands
 * out the log until Debuglog_Beenden destroys it. The Firebird server's version is added by a
 * separate call, since it needs a database. The version helpers split a text into four numbers and
 * look them up in tables sorted from the newest version down.
 */
#include "core/logfile.h"

#include "core/qz_allgemein.h"
#include "core/tdlogfile.h"
#include "platform/firebird/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <link.h>

#include <algorithm>
#include <cstring>

#include <memory>

namespace logfile {

namespace {

// The static inside the function is built on first use, so it does not depend on the order in
// which other files initialise theirs. Outside code gets the state only as const, through
// zustand().
Zustand &zustandSchreibbar()
{
    static Zustand z;
    return z;
}

// Owns the log; empty before Debuglog_Initialisieren and after Debuglog_Beenden.
std::unique_ptr<TDLogFile> &instanz()
{
    static std::unique_ptr<TDLogFile> p;
    return p;
}

int vergleiche(const Dateiversion &a, const Dateiversion &b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The lowest version that bears the name; it holds up to the version of the entry above it.
struct Stufe {
    Dateiversion version;
    const char *name;
};

// The first entry whose version is reached gives the name.
QString ersteErreichte(const Dateiversion &v, const Stufe *stufen, size_t anzahl, const char *darunter)
{
    // Works only while the table descends: 4.73.8500.0 misses 4.73.8561 and stops at 4.73.8474,
    // giving "1.21a". An entry placed too low would never be reached.
    for (size_t i = 0; i < anzahl; ++i)
        if (vergleiche(v, stufen[i].version) >= 0)
            return QString::fromLatin1(stufen[i].name);
    return QString::fromLatin1(darunter);
}

const Stufe kHtmlHelp[] = {
    {{5, 2, 3626, 0}, "1.4"},  {{4, 74, 9273, 0}, "1.33"}, {{4, 74, 8857, 0}, "1.32"},  {{4, 74, 8793, 0}, "1.31"},
    {{4, 74, 8702, 0}, "1.3"}, {{4, 73, 8561, 0}, "1.22"}, {{4, 73, 8474, 0}, "1.21a"}, {{4, 73, 8412, 0}, "1.21"},
    {{4, 73, 8252, 0}, "1.2"}, {{4, 72, 8164, 0}, "1.1b"}, {{4, 72, 7325, 0}, "1.1a"},  {{4, 72, 7323, 0}, "1.1"},
    {{4, 72, 7290, 0}, "1.0"},
};

// Descending down to the last part: 5.50.4134.600 has to stand before 5.50.4134.100, or the lower
// entry would catch both.
const Stufe kInternetExplorer[] = {
    {{6, 0, 3790, 0}, "Internet Explorer 6 (Windows Server 2003)"},
    {{6, 0, 3718, 0}, "Internet Explorer 6 (Windows Server 2003 RC2)"},
    {{6, 0, 3663, 0}, "Internet Explorer 6 (Windows Server 2003 RC1)"},
    {{6, 0, 2900, 2180}, "Internet Explorer 6 (Windows XP SP2)"},
    {{6, 0, 2800, 1106}, "Internet Explorer 6 SP1"},
    {{6, 0, 2712, 300}, "Internet Explorer 6 (Windows XP + minor update)"},
    {{6, 0, 2600, 0}, "Internet Explorer 6 (Windows XP)"},
    {{6, 0, 2479, 6}, "Internet Explorer 6 Public Preview (Beta) Refresh"},
    {{6, 0, 2462, 0}, "Internet Explorer 6 Public Preview (Beta)"},
    {{5, 50, 4807, 2300}, "Internet Explorer 5.5 Service Pack 2"},
    {{5, 50, 4522, 1800}, "Internet Explorer 5.5 Service Pack 1"},
    {{5, 50, 4308, 2900}, "Internet Explorer 5.5 Advanced Security Privacy Beta"},
    {{5, 50, 4134, 600}, "Internet Explorer 5.5"},
    {{5, 50, 4134, 100}, "Internet Explorer 5.5 for Windows Me (4.90.3000)"},
    {{5, 50, 4030, 2400}, "Internet Explorer 5.5 & Internet Tools Beta"},
    {{5, 50, 3825, 1300}, "Internet Explorer 5.5 Developer Preview"},
    {{5, 0, 2919, 6307}, "Internet Explorer 5.01"},
    {{5, 0, 2919, 3800}, "Internet Explorer 5.01 (Windows 2000 RC2, build 5.00.2128)"},
    {{5, 0, 2919, 800}, "Internet Explorer 5.01 (Windows 2000 RC1, build 5.00.2072)"},
    {{5, 0, 2721, 1400}, "Internet Explorer 5.0 updated"},
    {{5, 0, 2614, 0}, "Internet Explorer 5.0b"},
    {{5, 0, 2314, 0}, "Internet Explorer 5.0a"},
    {{5, 0, 2014, 0}, "Internet Explorer 5.0"},
    {{5, 0, 910, 0}, "Internet Explorer 5 Beta (Beta 2)"},
    {{5, 0, 518, 0}, "Internet Explorer 5 Developer Preview (Beta 1)"},
    {{4, 72, 3612, 0}, "Internet Explorer 4.01 Service Pack 2 (SP2)"},
    {{4, 72, 3110, 0}, "Internet Explorer 4.01 Service Pack 1 (SP1)"},
    {{4, 72, 2106, 0}, "Internet Explorer 4.01"},
    {{4, 71, 1712, 0}, "Internet Explorer 4.0"},
    {{4, 71, 1008, 0}, "Internet Explorer 4.0 Platform Preview 2.0 (PP2)"},
    {{4, 71, 544, 0}, "Internet Explorer 4.0 Platform Preview 1.0 (PP1)"},
    {{4, 70, 1300, 0}, "Internet Explorer 3.02"},
    {{4, 70, 1215, 0}, "Internet Explorer 3.01"},
    {{4, 70, 1158, 0}, "Internet Explorer 3.0 (OSR2)"},
    {{4, 70, 1155, 0}, "Internet Explorer 3.0"},
    {{4, 40, 520, 0}, "Internet Explorer 2.0"},
    {{4, 40, 308, 0}, "Internet Explorer 1.0 (Plus!)"},
};

QString ohneSchlussTrenner(QString pfad)
{
    // The size check keeps a lone "/" from becoming an empty path.
    while (pfad.size() > 1 && (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\'))))
        pfad.chop(1);
    return pfad;
}

// A version set on the application wins over the built-in one.
QString programmversion()
{
    const QString v = QCoreApplication::applicationVersion();
    if (!v.isEmpty())
        return v;
    return qz::Programmversion();
}

} // namespace

const Zustand &zustand()
{
    return zustandSchreibbar();
}

// Tries the folder by creating a file in it and removing it again, which shows more than
// permission flags do. An empty path or one that is no folder counts as not writable.
bool Verzeichnis_Beschreibbar(const QString &verzeichnis)
{
    if (verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir())
        return false;
    QFile probe(QDir(verzeichnis).filePath(QStringLiteral("$_Temp_$.$$$")));
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    probe.remove();
    return true;
}

// The mere presence of debug.debug is enough, its content is not read. A parameter must match as a
// whole in any case: "/DEBUG" counts, "/debug=1" does not.
bool Debug_Schalter(const QString &programmVerzeichnis, const QStringList &parameter)
{
    if (QFileInfo::exists(QDir(programmVerzeichnis).filePath(QStringLiteral("debug.debug"))))
        return true;
    for (const QString &p : parameter)
        if (p.compare(QLatin1String("/debug"), Qt::CaseInsensitive) == 0
            || p.compare(QLatin1String("-debug"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Never fails: missing parts, parts that are no number and parts above 65535 become 0, and parts
// after the fourth are ignored. "4.74.x" gives 4.74.0.0.
Dateiversion Lese_Version(const QString &text)
{
    Dateiversion v {0, 0, 0, 0};
    const QStringList teile = text.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < teile.size() && i < 4; ++i)
        v[static_cast<size_t>(i)] = teile.at(i).trimmed().toUShort();
    return v;
}

QString Versionstext(const Dateiversion &version)
{
    return QStringLiteral("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

// Moves the build number from the fourth place to the third, where the table expects it:
// 4.70.0.1300 becomes 4.70.1300.0, "Internet Explorer 3.02". Get_ieFriendlyVerStr does not do this
// itself and would name the uncorrected version "Internet Explorer 2.0".
Dateiversion Korrigiere_IE_Version(const Dateiversion &version)
{
    if (version[0] == 4 && version[1] <= 70 && version[2] == 0)
        return {version[0], version[1], version[3], 0};
    return version;
}

QString Get_hhFriendlyVerStr(const QString &verStr)
{
    if (verStr.trimmed().isEmpty())
        return QString();
    const Dateiversion v = Lese_Version(verStr);
    // The table ends at "1.4", so 1.4a and anything newer are settled here; 5.2.3668.0 still falls
    // through to "1.4".
    const int c = vergleiche(v, {5, 2, 3669, 0});
    if (c > 0)
        return QStringLiteral("> 1.4a");
    if (c == 0)
        return QStringLiteral("1.4a");
    return ersteErreichte(v, kHtmlHelp, std::size(kHtmlHelp), "< 1.0");
}

QString Get_ieFriendlyVerStr(const QString &verStr)
{
    if (verStr.trimmed().isEmpty())
        return QString();
    const Dateiversion v = Lese_Version(verStr);
    if (v[0] > 6)
        return QStringLiteral(">= Internet Explorer ") + verStr;
    return ersteErreichte(v, kInternetExplorer, std::size(kInternetExplorer), "< Internet Explorer 1.0 (Plus!)");
}

// Looks among the libraries loaded into the process, so the result is empty while the client
// library is not loaded, and also when its file name carries no version.
QString Firebird_Client_Version()
{
    QString pfad;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) -> int {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libfbclient")) {
                *static_cast<QString *>(data) = QString::fromLocal8Bit(info->dlpi_name);
                // A value other than 0 ends the iteration, so the first match counts.
                return 1;
            }
            return 0;
        },
        &pfad);
    if (pfad.isEmpty())
        return QString();
    // libfbclient.so.2 is a link to libfbclient.so.3.0.11 and the like
    const QString datei = QFileInfo(QFileInfo(pfad).canonicalFilePath()).fileName();
    // the numbers after the last ".so.": digits in groups parted by dots
    const qsizetype so = datei.lastIndexOf(QLatin1String(".so."));
    if (so < 0)
        return QString();
    const QString nummer = datei.mid(so + 4);
    const QStringList gruppen = nummer.split(QLatin1Char('.'));
    // An empty group is refused, which also covers a name ending in ".so.", since splitting an
    // empty text yields one empty group.
    const bool gueltig = std::all_of(gruppen.begin(), gruppen.end(), [](const QString &g) {
        return !g.isEmpty() && std::all_of(g.begin(), g.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    return gueltig ? nummer : QString();
}

} // namespace logfile

void Debuglog_Initialisieren()
{
    Debuglog_Initialisieren(logfile::Umgebung {});
}

// Values given in umgebung take precedence; empty ones are taken from the application object, if
// there is one, and from the system. May be called again: state and log are then replaced.
void Debuglog_Initialisieren(const logfile::Umgebung &umgebung)
{
    using namespace logfile;
    Zustand &z = zustandSchreibbar();
    z = Zustand {};
    const bool app = QCoreApplication::instance() != nullptr;
    z._ModulePath = !umgebung.programmPfad.isEmpty() ? umgebung.programmPfad
                                                     : (app ? QCoreApplication::applicationFilePath() : QString());
    z.Argumente =
        !umgebung.argumente.isEmpty() ? umgebung.argumente : (app ? QCoreApplication::arguments() : QStringList());
    const QFileInfo modul(z._ModulePath);
    z._ModuleDir = ohneSchlussTrenner(modul.absolutePath());
    z._ModuleName = modul.fileName();
    // the program is one file: module and program folder are the same
    z._RunDir = z._ModuleDir;

    QString temp = !umgebung.tempVerzeichnis.isEmpty() ? umgebung.tempVerzeichnis : QDir::tempPath();
    if (!QFileInfo(temp).isDir())
        temp = QDir::rootPath();
    z.TempVerzeichnis = ohneSchlussTrenner(temp);
    // The program folder is preferred; the temporary folder is taken without a write test.
    z.LogVerzeichnis = Verzeichnis_Beschreibbar(z._ModuleDir) ? z._ModuleDir : z.TempVerzeichnis;
    // The first argument is the program itself and is no switch.
    z.DebugSchalter = Debug_Schalter(z._ModuleDir, z.Argumente.mid(1));
    z.Programmversion = programmversion();

    // HTML Help and Internet Explorer: no such files on this system
    z._hhVerStr = QString();
    z._hhInstalled = !z._hhVerStr.isEmpty();
    z._hhFriendlyVerStr = Get_hhFriendlyVerStr(z._hhVerStr);
    z._ieVerStr = QString();
    z._ieInstalled = !z._ieVerStr.isEmpty();
    z._ieFriendlyVerStr = Get_ieFriendlyVerStr(z._ieVerStr);
    z.QtVersion = QString::fromLatin1(qVersion());
    z.FirebirdClientVersion = Firebird_Client_Version();

    // The old log goes first; otherwise it would still exist while the new one is built, possibly
    // on the same path.
    instanz().reset();
    instanz() = std::make_unique<TDLogFile>(z.LogVerzeichnis + QStringLiteral("/HHDebug.txt"), false, true, true,
                                            z.DebugSchalter);
}

void Debuglog_Beenden()
{
    logfile::instanz().reset();
}

// The log stays owned here: callers check for null and do not keep the pointer past
// Debuglog_Beenden or another Debuglog_Initialisieren.
TDLogFile *Debuglog()
{
    return logfile::instanz().get();
}

void Debuglog_Serverversion(qz::fb::Database &database)
{
    TDLogFile *log = Debuglog();
    // Without debug mode the server is not even asked.
    if (!log || !log->DebugMode())
        return;
    QString version;
    try {
        version = database.serverVersion();
    } catch (...) {
        // The version is only extra information for the log, so a failed query must not reach the
        // caller.
        return;
    }
    log->Schreibe(QStringLiteral("!Firebird Server =   %s"), {QStringLiteral("\t") + version});
}
