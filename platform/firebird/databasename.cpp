/*
 * Splits a Firebird database name into server and path and joins a folder with a file name. Both
 * joining functions go through parseDatabaseName(), so a server prefix never influences which
 * separator is chosen.
 */
#include "platform/firebird/databasename.h"

#include <QRegularExpression>

namespace qz::fb {

namespace {

// host name or bracketed IPv6 address, optional "/port" or "/service"
const QRegularExpression &serverPart()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9][A-Za-z0-9._-]*)(/[A-Za-z0-9_-]+)?:"));
    return re;
}

QChar separatorOf(const QString &path)
{
    // A path that mixes both separators, or holds none, gets "/".
    return path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')) ? QLatin1Char('\\') : QLatin1Char('/');
}

} // namespace

DatabaseName parseDatabaseName(const QString &name)
{
    const QString n = name.trimmed();
    const QRegularExpressionMatch m = serverPart().match(n);
    // one letter with nothing after it is a drive ("C:\daten")
    if (!m.hasMatch() || (m.capturedLength(1) < 2 && m.capturedLength(2) == 0))
        return {QString(), n};
    // For "host:/d/a.gdb" the match is "host:", five characters: the server is the first four,
    // without the colon, and the path starts at index 5.
    return {n.left(m.capturedLength(0) - 1), n.mid(m.capturedLength(0))};
}

QString DatabaseName::toString() const
{
    return onServer() ? server + QLatin1Char(':') + path : path;
}

QString withFolderSeparator(const QString &folder)
{
    const DatabaseName d = parseDatabaseName(folder);
    if (d.path.isEmpty() || d.path.endsWith(QLatin1Char('/')) || d.path.endsWith(QLatin1Char('\\')))
        return d.toString();
    return d.toString() + separatorOf(d.path);
}

DatabaseName DatabaseName::inFolder(const QString &folder, const QString &file)
{
    return parseDatabaseName(withFolderSeparator(folder) + file);
}

} // namespace qz::fb
