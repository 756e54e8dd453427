/*
 * Reads a password from the first line of a file after checking its kind, owner and rights; a
 * refusal returns at once with a message in Fehler and no password.
 */
#include "shell/passwortdatei.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace qz {

Passwortdatei Lies_Passwortdatei(const QString &Dateiname)
{
    Passwortdatei p;
    const QFileInfo info(Dateiname);
    if (!info.exists() || !info.isFile()) {
        p.Fehler = QStringLiteral("Die Passwortdatei \"%1\" gibt es nicht.").arg(Dateiname);
        return p;
    }
    // only its owner may read or write it: nobody else learns the password
    const QFileDevice::Permissions fremd = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Compared with the effective user. Mode 0400 passes, while 0640 is refused because of the
    // group's read right.
    if (info.ownerId() != ::geteuid() || (info.permissions() & fremd)) {
        p.Fehler = QStringLiteral("Die Passwortdatei \"%1\" darf nur für ihren Besitzer lesbar sein "
                                  "(Rechte 600, Besitzer der Benutzer, der das Programm startet).")
                       .arg(Dateiname);
        return p;
    }
    QFile datei(Dateiname);
    if (!datei.open(QIODevice::ReadOnly)) {
        p.Fehler = QStringLiteral("Die Passwortdatei \"%1\" kann nicht gelesen werden: %2")
                       .arg(Dateiname, datei.errorString());
        return p;
    }
    QByteArray zeile = datei.readLine(4096);
    // The file is opened without text conversion, so "abc\r\n" loses both end characters here.
    // Spaces stay, as they may belong to the password.
    while (zeile.endsWith('\n') || zeile.endsWith('\r'))
        zeile.chop(1);
    p.Passwort = QString::fromUtf8(zeile);
    return p;
}

} // namespace qz
