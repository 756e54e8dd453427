/*
 * Reads and writes secrets by name, asking the keyring on every call and turning to secrets.ini
 * when it does not report Ok. Both stores get the name as passed, so reader and writer must form
 * it alike, which Name is for.
 */
#include "core/geheimablage.h"

#include "platform/registry/keyring.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <stdexcept>

namespace qz::Geheimablage {

namespace {

QString datei()
{
    return QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath() + QStringLiteral("/secrets.ini");
}

void nurFuerBenutzer(const QString &pfad)
{
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString Name(const QString &key, const QString &wertName)
{
    // "Software\A\B" with "Wert" becomes "software/a/b/wert"; doubled or trailing separators drop
    // out.
    QString k = key + QLatin1Char('\\') + wertName;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QString Lesen(const QString &name)
{
    QString imSchluesselbund;
    // Any other result leads to the file, so a secret written there while the keyring failed is
    // still found.
    if (Keyring::read(name, imSchluesselbund) == Keyring::Result::Ok)
        return imSchluesselbund;
    const QString pfad = datei();
    if (!QFile::exists(pfad))
        return QString();
    return QSettings(pfad, QSettings::IniFormat).value(name).toString();
}

void Schreiben(const QString &name, const QString &wert)
{
    const QString pfad = datei();
    if (Keyring::write(name, wert) == Keyring::Result::Ok) {
        // kept in the keyring: no copy stays in the file
        if (QFile::exists(pfad)) {
            QSettings s(pfad, QSettings::IniFormat);
            // A copy left here would come back as an outdated secret whenever the keyring does not
            // answer.
            if (s.contains(name)) {
                s.remove(name);
                s.sync();
            }
        }
        return;
    }
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    // Permissions can only be set on an existing file, hence the empty one.
    if (!QFile::exists(pfad)) {
        QFile neu(pfad);
        if (neu.open(QIODevice::WriteOnly))
            neu.close();
    }
    // closed to others before the secret is written into it
    nurFuerBenutzer(pfad);
    QSettings s(pfad, QSettings::IniFormat);
    s.setValue(name, wert);
    // Writes at once, so that status() can report a failure.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("Die Einstellungen können nicht gespeichert werden: %1").arg(pfad).toStdString());
    // Saving may have replaced the file, so the permissions are set again.
    nurFuerBenutzer(pfad);
}

} // namespace qz::Geheimablage
