/*
 * Loads and stores the connection settings of one module, the plain values under its registry key
 * and the SYSDBA password apart from them. One table of member pointers drives both reading and
 * writing, so the two cover the same values. The password goes to the keyring, and to secrets.ini
 * only when the keyring does not take it; both places use the name built by te_Name.
 */
#include "indexupdater/teinstellungen.h"

#include "platform/registry/keyring.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace qz::indexupdater {

namespace {

// The plain values of the module key (or of a section below it).
struct te_Wert {
    // Each entry sets exactly one of text and flag; the loops use flag unchecked whenever text is
    // null.
    const char *abschnitt;
    const char *name;
    QString TEinstellungen::*text;
    bool TEinstellungen::*flag;
};
const te_Wert kWerte[] = {
    {"", "Server-IP", &TEinstellungen::s_SERVER_IP, nullptr},
    {"", "TCP-IP", nullptr, &TEinstellungen::b_Remote},
    {"", "Unix", nullptr, &TEinstellungen::b_Unix},
    {"Quendra", "GDB-Pfad", &TEinstellungen::s_Quendra_GDB_Path, nullptr},
};

// Values older versions kept (scrambled) in the settings file.
const char *const kAlteGeheimnisse[] = {"Passwort SYSDBA", "Passwort Zugang"};

// kAlteGeheimnisse holds the same name for deleting the old entry from the settings; here it names
// the secret itself.
const char *const kSysdba = "Passwort SYSDBA";

// The secrets file beside the settings file, readable by the user only (the
// same one the main program uses where no keyring runs).
QString te_Datei()
{
    return QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath() + QStringLiteral("/secrets.ini");
}

QString te_Name(const QString &schluessel, const QString &name)
{
    QString k = schluessel + QLatin1Char('\\') + name;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The module key already ends in a backslash, so joining doubles it; skipping empty parts
    // removes that. For a module Quendra the result is "software/qzsoftware/quendra/passwort
    // sysdba". Changing this form would lose passwords already stored.
    return k.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

TEinstellungen::TEinstellungen(const QString &s_ModulName)
    : QZ_ModulName(s_ModulName)
    , QZ_ModulRegKey(QStringLiteral("Software\\QZSoftware\\") + s_ModulName + QLatin1Char('\\'))
{
    Lese_Registry();
}

void TEinstellungen::Lese_Registry()
{
    const Registry reg;
    for (const te_Wert &w : kWerte) {
        const QString name = QLatin1String(w.name);
        const QString schluessel = QZ_ModulRegKey + QLatin1String(w.abschnitt);
        // The member's current value is passed as the default, so "localhost" survives a first
        // read without an entry.
        if (w.text)
            this->*w.text = reg.readString(schluessel, name, this->*w.text);
        else
            this->*w.flag = reg.readBool(schluessel, name, this->*w.flag);
    }
    const QString k = te_Name(QZ_ModulRegKey, QLatin1String(kSysdba));
    QString geheim;
    // The file is consulted only if the keyring gives no password, so a keyring entry wins over
    // one in the file.
    if (Keyring::read(k, geheim) != Keyring::Result::Ok && QFile::exists(te_Datei()))
        geheim = QSettings(te_Datei(), QSettings::IniFormat).value(k).toString();
    s_SYSDBA_Passwort = geheim;
}

// The plain values are written first; if storing the password then throws, they remain written.
void TEinstellungen::Schreibe_Registry()
{
    Registry reg;
    for (const te_Wert &w : kWerte) {
        const QString name = QLatin1String(w.name);
        const QString schluessel = QZ_ModulRegKey + QLatin1String(w.abschnitt);
        if (w.text)
            reg.writeString(schluessel, name, this->*w.text);
        else
            reg.writeBool(schluessel, name, this->*w.flag);
    }
    for (const char *alt : kAlteGeheimnisse)
        if (reg.valueExists(QZ_ModulRegKey, QLatin1String(alt)))
            reg.deleteValue(QZ_ModulRegKey, QLatin1String(alt));

    const QString k = te_Name(QZ_ModulRegKey, QLatin1String(kSysdba));
    const QString datei = te_Datei();
    const bool imSchluesselbund = Keyring::write(k, s_SYSDBA_Passwort) == Keyring::Result::Ok;
    // Without a file there is no older copy to remove, so the work is done.
    if (imSchluesselbund && !QFile::exists(datei))
        return;
    if (!imSchluesselbund) {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        // The file is created empty and its permissions are narrowed before the password goes in,
        // so it is not written into a file with wider default rights.
        if (!QFile::exists(datei)) {
            QFile neu(datei);
            if (!neu.open(QIODevice::WriteOnly))
                throw std::runtime_error("Die Datei der Kennwörter kann nicht angelegt werden.");
        }
        QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(datei, QSettings::IniFormat);
    if (imSchluesselbund)
        s.remove(k); // kept in the keyring: no copy stays in the file
    else
        s.setValue(k, s_SYSDBA_Passwort);
    // QSettings writes lazily; only after sync() does status() show whether the file could be
    // written.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error("Das Kennwort kann nicht gespeichert werden.");
}

} // namespace qz::indexupdater
