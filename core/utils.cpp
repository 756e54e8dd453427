/*
 * Reserves temporary files, finds the program for a document through xdg-mime and desktop entries,
 * reads processes from /proc, expands environment variables, words errno values and shows dialogs
 * with own button texts. The file, program and process lookups report failure through their result
 * (an empty text, "0" or 0), so callers must test it. Finde_Prozess_ID depends on the ascending
 * order that runningProcesses establishes. Both dialog routines meet in one helper and differ only
 * in the centring flag.
 */
#include "core/utils.h"

#include "core/qz_allgemein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

// --- temporary files and documents -----------------------------------------------

QString Temp_Dateiname()
{
    return Temp_Dateiname_mit_Praefix(QStringLiteral("~tm"));
}

QString Temp_Dateiname_mit_Praefix(const QString &praefix)
{
    QString p = praefix;
    // A slash in the prefix would point into a subfolder of the temporary folder; "a/b" becomes
    // "a_b".
    p.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QTemporaryFile datei(QDir::tempPath() + QLatin1Char('/') + p + QStringLiteral("XXXXXX"));
    // Without this the destructor would delete the file on return and the name would no longer be
    // reserved. Removing the file is therefore left to the caller.
    datei.setAutoRemove(false);
    if (!datei.open())
        return QString();
    // QTemporaryFile knows the unique name only after open() has replaced the six X.
    const QString name = datei.fileName();
    datei.close();
    return name;
}

namespace {

// The Exec line of a desktop entry, "" when none.
QString execZeile(const QString &desktopDatei)
{
    QFile f(desktopDatei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&f);
    // Tracks whether the current group is the main one, because groups such as "[Desktop Action
    // ...]" carry Exec lines of their own.
    bool imEintrag = false;
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        if (zeile.startsWith(QLatin1Char('[')))
            imEintrag = zeile == QLatin1String("[Desktop Entry]");
        else if (imEintrag && zeile.startsWith(QLatin1String("Exec=")))
            return zeile.mid(5).trimmed();
    }
    return QString();
}

} // namespace

// Goes from the document to its MIME type, from there to the default desktop entry, to that
// entry's Exec line and finally to the executable; a step that yields nothing ends the search with
// "0".
QString Finde_Programm_zu_Datei(const QString &dokument)
{
    const QString keins = QStringLiteral("0");
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(qz::nativeSeparators(dokument));
    // The default type, application/octet-stream, only means that nothing matched, so asking for
    // its program would be pointless.
    if (!typ.isValid() || typ.isDefault())
        return keins;
    QProcess abfrage;
    abfrage.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), typ.name()});
    // Blocks the calling thread, up to five seconds for each wait; a failed start skips the
    // remaining checks.
    if (!abfrage.waitForStarted(5000) || !abfrage.waitForFinished(5000) || abfrage.exitCode() != 0)
        return keins;
    const QString eintrag = QString::fromLocal8Bit(abfrage.readAllStandardOutput()).trimmed();
    if (eintrag.isEmpty())
        return keins;
    QString desktopDatei = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, eintrag);
    if (desktopDatei.isEmpty()) // "vendor-name.desktop" may lie in the subfolder "vendor"
        desktopDatei = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                              QString(eintrag).replace(QLatin1Char('-'), QLatin1Char('/')));
    // splitCommand keeps a quoted path with blanks in one word. Placeholders such as %U stand in
    // later words and are dropped. An entry that was not located gives an empty path, which
    // execZeile cannot open, so the list is empty.
    const QStringList worte = QProcess::splitCommand(execZeile(desktopDatei));
    if (worte.isEmpty())
        return keins;
    const QString programm = worte.first();
    // An absolute path is taken as it stands, a bare name is looked up in PATH.
    const QString pfad = QFileInfo(programm).isAbsolute() ? programm : QStandardPaths::findExecutable(programm);
    return pfad.isEmpty() || !QFileInfo(pfad).isExecutable() ? keins : pfad;
}

// --- processes --------------------------------------------------------------------------

namespace qz {

QList<ProcessEntry> runningProcesses()
{
    QList<ProcessEntry> liste;
    const QStringList eintraege = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : eintraege) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        // Folders of /proc that are not processes, such as "sys", fail the number conversion.
        if (!ok || pid <= 0)
            continue;
        const QString ordner = QStringLiteral("/proc/") + e;
        QString name = QFileInfo(QFile::symLinkTarget(ordner + QStringLiteral("/exe"))).fileName();
        // The kernel appends this to the link target when the executable was removed or replaced
        // while the process runs.
        name.remove(QStringLiteral(" (deleted)"));
        if (name.isEmpty()) { // another user's process: the name it was started with
            QFile cmd(ordner + QStringLiteral("/cmdline"));
            if (cmd.open(QIODevice::ReadOnly)) {
                // Arguments are separated by NUL bytes; value(0) gives the first one.
                const QByteArray argv0 = cmd.readAll().split('\0').value(0);
                name = QFileInfo(QFile::decodeName(argv0)).fileName();
            }
        }
        // Kernel threads have neither an exe target nor a command line, only this short name.
        if (name.isEmpty()) {
            QFile comm(ordner + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly))
                name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        // A process that ended since the folder was listed yields no name and is left out.
        if (!name.isEmpty())
            liste.append({pid, name});
    }
    // The folder list is sorted as text, with "10" before "9"; Finde_Prozess_ID needs numeric
    // order.
    std::sort(liste.begin(), liste.end(), [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
    return liste;
}

} // namespace qz

qint64 Finde_Prozess_ID(const QString &text)
{
    // Every name contains the empty text, so the highest id would come back.
    if (text.isEmpty())
        return 0;
    qint64 gefunden = 0;
    // Runs on after a match so that later ones overwrite it: with matches 120 and 450 the result
    // is 450.
    for (const qz::ProcessEntry &p : qz::runningProcesses())
        if (p.exeName.contains(text, Qt::CaseSensitive))
            gefunden = p.pid;
    return gefunden;
}

qint64 Session_ID_von_Prozess(qint64 prozessId)
{
    // getsid(0) means the calling process, so 0 must not get through.
    if (prozessId <= 0)
        return 0;
    const pid_t sitzung = ::getsid(static_cast<pid_t>(prozessId));
    return sitzung < 0 ? 0 : sitzung;
}

bool Prozess_Existiert(qint64 prozessId)
{
    // Holds only for the moment of the call: the process may end right after, and its id may be
    // given to another.
    return prozessId > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(prozessId));
}

// --- environment and errors --------------------------------------------------------

QString Lese_Umgebungsvariable(const QString &name)
{
    if (name.isEmpty())
        return QString();
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString Ersetze_Umgebungsvariablen(const QString &text)
{
    QString out;
    QString name;
    bool imNamen = false;
    for (QChar c : text) {
        if (c == QLatin1Char('%')) {
            // The first percent sign opens a name. One that follows directly finds the name still
            // empty and changes nothing, so "%%A%" gives the same as "%A%".
            if (!imNamen) {
                imNamen = true;
                name.clear();
            } else if (!name.isEmpty()) {
                // The value is not scanned again; a %NAME% inside it stays as it is.
                out += Lese_Umgebungsvariable(name);
                imNamen = false;
            }
        } else if (imNamen) {
            name += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString Letzter_Windowsfehler_Text()
{
    // Call this directly after the failing call, since later library calls may overwrite errno.
    return Letzter_Windowsfehler_Text(errno);
}

QString Letzter_Windowsfehler_Text(int fehlernummer)
{
    // Stays in place for every number without a case, 0 included.
    const char *text = "General Failure";
    switch (fehlernummer) {
    case ENOENT: text = "File Not Found"; break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: text = "Path Not Found"; break;
    case EACCES:
    case EPERM: text = "Access Denied"; break;
    case ENOMEM: text = "Insufficient Memory"; break;
    case EROFS: text = "Media Is Write Protected"; break;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: text = "Device Not Ready"; break;
    case EBUSY:
    case ETXTBSY: text = "File In Use"; break;
    case ENOSPC:
    case EDQUOT: text = "Disk Full"; break;
    case EIO:
    case EUCLEAN: text = "Corrupt File Or Disk"; break;
    case ENOEXEC: text = "Not A Windows Or MSDos Program"; break;
    default: break;
    }
    return QStringLiteral("[Error:%1] ").arg(fehlernummer) + QLatin1String(text);
}

// --- message dialogs ------------------------------------------------------------------------

namespace {

qz::ModalResult zeigeMitButtontexten(const QString &nachricht, qz::MessageType typ, qz::DialogButtons buttons,
                                     const QStringList &buttontexte, bool zentriert)
{
    qz::MessageRequest r;
    r.text = nachricht;
    r.type = typ;
    r.buttons = buttons;
    r.buttonTexts = buttontexte;
    r.centredButtons = zentriert;
    return qz::Dialogs::current().message(r);
}

} // namespace

qz::ModalResult MessageDlg_Buttontexte(const QString &nachricht, qz::MessageType typ, qz::DialogButtons buttons,
                                       const QStringList &buttontexte)
{
    return zeigeMitButtontexten(nachricht, typ, buttons, buttontexte, false);
}

qz::ModalResult MessageDlg_Buttontexte_Zentriert(const QString &nachricht, qz::MessageType typ,
                                                 qz::DialogButtons buttons, const QStringList &buttontexte)
{
    return zeigeMitButtontexten(nachricht, typ, buttons, buttontexte, true);
}
