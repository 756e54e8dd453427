/*
 * Writes a diagnostic log as plain text, one line per call. The constructor settles the final file
 * path, falling back to the temporary folder, and then lets Schreibe_Kopf clear the old file and
 * write the header. Each line takes the same way: Formatiere fills in the arguments, Zeile handles
 * markers and the time stamp, and Schreibe opens the file, appends and closes it. No handle is
 * kept between calls, so the path and the four flags are the only state.
 */
#include "core/tdlogfile.h"

#include "core/logfile.h"
#include "platform/text/dateformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// Read and write for the owner alone. It is applied to a file found on disk and also passed to
// open, where it takes effect only when the file is created.
constexpr QFileDevice::Permissions kNurBenutzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString tempVerzeichnis()
{
    const QString t = logfile::zustand().TempVerzeichnis;
    return t.isEmpty() ? QDir::tempPath() : t;
}

// The size check keeps a lone "/" as the root folder: "/tmp//" becomes "/tmp", "/" stays "/".
QString ohneSchlussTrenner(QString pfad)
{
    while (pfad.size() > 1 && (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\'))))
        pfad.chop(1);
    return pfad;
}

// The operating system as name, kernel major, minor and patch number and
// the kernel's own text.
QVariantList betriebssystem()
{
    int major = 0, minor = 0, patch = 0;
    const QString kernel = QSysInfo::kernelVersion();
    // The patch number is optional: "6.8.0-45" gives 6, 8 and 0, while "10.0" leaves the third
    // capture empty, which toInt turns into 0. Text that does not match leaves all three at 0.
    static const QRegularExpression muster(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = muster.match(kernel);
    if (m.hasMatch()) {
        major = m.captured(1).toInt();
        minor = m.captured(2).toInt();
        patch = m.captured(3).toInt();
    }
    // Five values in the order of the placeholders in the "Operating System" line of
    // Schreibe_Kopf; the first one brings its own tab.
    return {QStringLiteral("\t") + QSysInfo::prettyProductName(), major, minor, patch,
            QSysInfo::kernelType() + QLatin1Char(' ') + kernel};
}

// The command line as it may be logged: the value of every switch whose
// name speaks of a password (\WE_PASSWORT:, \MDB_PASSWORT:,
// /Password=) is replaced by "***".
QStringList ohnePasswoerter(const QStringList &argumente)
{
    // The first group ends at the separator and is kept, so "/Password=abc" is logged as
    // "/Password=***". The final dot asks for at least one character of value; a switch with
    // nothing behind the separator stays as it is.
    static const QRegularExpression schalter(QStringLiteral("^([^:=]*PASSW(?:ORT|ORD)[^:=]*[:=])."),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList ergebnis;
    ergebnis.reserve(argumente.size());
    for (const QString &a : argumente) {
        const QRegularExpressionMatch m = schalter.match(a);
        ergebnis << (m.hasMatch() ? m.captured(1) + QStringLiteral("***") : a);
    }
    return ergebnis;
}

// Joins the arguments with blanks and puts quotes around an empty one or one with a blank, so that
// it still shows as a single argument.
QString kommandozeile(const QStringList &argumente)
{
    QStringList teile;
    for (const QString &a : argumente)
        teile << (a.contains(QLatin1Char(' ')) || a.isEmpty() ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return teile.join(QLatin1Char(' '));
}

QString jaNein(bool wert)
{
    return wert ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString tab(const QString &wert)
{
    return QStringLiteral("\t") + wert;
}

} // namespace

TDLogFile::TDLogFile(const QString &dateiname, bool appendMode, bool headerDump, bool timeStamp, bool debugMode)
    : FFilename(dateiname)
    , FAppendMode(appendMode)
    , FHeaderDump(headerDump)
    , FTimeStamp(timeStamp)
    , FDebugMode(debugMode)
{
    if (FFilename.isEmpty()) {
        QString ordner = logfile::zustand().LogVerzeichnis;
        if (ordner.isEmpty())
            ordner = tempVerzeichnis();
        FFilename = ordner + QStringLiteral("/HHDebug.txt");
    }
    const QFileInfo info(FFilename);
    // absolutePath resolves a relative name against the current directory, so the folder check
    // below tests the place where the file would really be created.
    const QString ordner = info.absolutePath();
    if (!QFileInfo(ordner).isDir() || !logfile::Verzeichnis_Beschreibbar(ordner))
        FFilename = ohneSchlussTrenner(tempVerzeichnis()) + QLatin1Char('/') + info.fileName();
    // the log may hold what the user typed: for the user's eyes only
    if (QFileInfo::exists(FFilename))
        QFile::setPermissions(FFilename, kNurBenutzer);
    // Runs last because it deletes and writes under FFilename, which must have its final value by
    // now.
    Schreibe_Kopf();
}

QString TDLogFile::Formatiere(const QString &format, const QVariantList &argumente)
{
    // Without arguments nothing is interpreted: a percent sign in plain text survives, and "%%"
    // stays two characters.
    if (argumente.isEmpty())
        return format;
    QString out;
    out.reserve(format.size() + 32);
    int naechstes = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar art = format.at(i + 1).toLower();
        if (art == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // An unknown letter leaves the percent sign in the text, and the letter follows in the
        // next round. "%5d" is therefore written as it stands and uses up no argument.
        if (art != QLatin1Char('s') && art != QLatin1Char('d') && art != QLatin1Char('u') && art != QLatin1Char('x')) {
            out += c;
            continue;
        }
        // A missing argument becomes an invalid QVariant, which prints as empty text for "%s" and
        // as 0 for the numeric forms. Surplus arguments are ignored.
        const QVariant wert = naechstes < argumente.size() ? argumente.at(naechstes) : QVariant();
        ++naechstes;
        if (art == QLatin1Char('s'))
            out += wert.toString();
        else if (art == QLatin1Char('x'))
            out += QString::number(wert.toULongLong(), 16).toUpper();
        else
            out += QString::number(wert.toLongLong());
        // Skips the letter of the placeholder; the loop itself moves past the percent sign.
        ++i;
    }
    return out;
}

QString TDLogFile::Zeile(const QString &format, const QVariantList &argumente, const QString &zeit) const
{
    QString zeile = Formatiere(format, argumente);
    // The rule made here begins with its own marker, so the next check takes off one character and
    // returns it without a time stamp.
    if (zeile == QLatin1String("-") || zeile == QLatin1String("="))
        zeile = QString(80, zeile.at(0));
    // The check sees the filled line, not the format, so a marker that comes from the first
    // argument counts as well.
    if (zeile.startsWith(QLatin1Char('!')) || zeile.startsWith(QLatin1Char('-')) || zeile.startsWith(QLatin1Char('=')))
        return zeile.mid(1);
    if (FTimeStamp)
        return zeit + QStringLiteral("   ") + zeile;
    return zeile;
}

void TDLogFile::Schreibe(const QString &format, const QVariantList &argumente)
{
    try {
        // Formatting stands inside the try block too, so an exception thrown there costs only this
        // line.
        const QString zeile = Zeile(format, argumente, qz::text::timeToStr(QTime::currentTime()));
        QFile datei(FFilename);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Append, kNurBenutzer))
            return;
        datei.write(zeile.toUtf8());
        datei.write("\n");
        datei.flush();
        datei.close();
    } catch (...) {
        // the log never raises: a line that cannot be written is dropped (logging it would write to this log again)
    }
}

void TDLogFile::Schreibe_Kopf()
{
    // Runs whatever the debug and header flags say. The result of remove is not checked: if the
    // file stays, new lines are appended to its old content.
    if (!FAppendMode && QFileInfo::exists(FFilename)) {
        QFile::setPermissions(FFilename, kNurBenutzer);
        QFile::remove(FFilename);
    }
    if (!(FDebugMode && FHeaderDump))
        return;
    const logfile::Zustand &z = logfile::zustand();
    // The number format shown is the German one, whatever the system is set to; the system's
    // locale name appears in brackets beside it.
    const QLocale deutsch(QLocale::German, QLocale::Germany);

    Schreibe(QStringLiteral("="));
    Schreibe(QStringLiteral("!Log File:             %s"), {tab(FFilename)});
    Schreibe(QStringLiteral("!Date:                 %s"), {tab(qz::text::dateTimeToStr(QDateTime::currentDateTime()))});
    Schreibe(QStringLiteral("!Operating System:      %s %d.%d (Build %d) %s"), betriebssystem());
    Schreibe(QStringLiteral("!Locale:                %s (%s)"), {tab(deutsch.name()), QLocale::system().name()});
    Schreibe(QStringLiteral("!DecimalSeparator:      %s"), {tab(deutsch.decimalPoint())});
    Schreibe(QStringLiteral("-"));
    Schreibe(QStringLiteral("!EXE Path =          %s"), {tab(z._ModulePath)});
    Schreibe(QStringLiteral("!EXE Version =       %s"), {tab(z.Programmversion)});
    // Both command line entries below are built from this masked list, so that no password reaches
    // the log through either of them. The first entry leaves out the program name with mid(1).
    const QStringList argumente = ohnePasswoerter(z.Argumente);
    Schreibe(QStringLiteral("!Cmdline Param(s) =  %s"), {tab(argumente.mid(1).join(QStringLiteral(" | ")))});
    Schreibe(QStringLiteral("!Actual CmdLine =  %s"), {tab(kommandozeile(argumente))});
    Schreibe(QStringLiteral("!_RunDir =           %s"), {tab(z._RunDir)});
    Schreibe(QStringLiteral("!_ModuleName =       %s"), {tab(z._ModuleName)});
    Schreibe(QStringLiteral("!_ModuleDir =        %s"), {tab(z._ModuleDir)});
    Schreibe(QStringLiteral("!_ModulePath =        %s"), {tab(z._ModulePath)});
    Schreibe(QStringLiteral("!Module Version =       %s"), {tab(z.Programmversion)});
    Schreibe(QStringLiteral("-"));
    Schreibe(QStringLiteral("!_hhInstalled =      %s"), {tab(jaNein(z._hhInstalled))});
    Schreibe(QStringLiteral("!_hhVerStr =         %s"), {tab(z._hhVerStr)});
    Schreibe(QStringLiteral("!_hhFriendlyVerStr = %s"), {tab(z._hhFriendlyVerStr)});
    Schreibe(QStringLiteral("-"));
    Schreibe(QStringLiteral("!_ieInstalled =      %s"), {tab(jaNein(z._ieInstalled))});
    Schreibe(QStringLiteral("!_ieVerStr =         %s"), {tab(z._ieVerStr)});
    Schreibe(QStringLiteral("!_ieFriendlyVerStr = %s"), {tab(z._ieFriendlyVerStr)});
    Schreibe(QStringLiteral("-"));
    Schreibe(QStringLiteral("!Qt Version =        %s"), {tab(z.QtVersion)});
    Schreibe(QStringLiteral("!Firebird Client =   %s"), {tab(z.FirebirdClientVersion)});
    Schreibe(QStringLiteral("="));
}
