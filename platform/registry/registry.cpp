/*
 * Keeps registry-like keys and values in two INI files, one for the user and one for the machine.
 * Reads go through atKey to a RegistrySnapshot of the whole file, while writes and deletions open
 * the file with QSettings. Names are matched without case but keep their stored spelling, which
 * resolveGroup and resolveValue look up before a change. After a change checkWritten saves the
 * file and drops the snapshot, so that the next read sees the new state.
 */
#include "platform/registry/registry.h"

#include "platform/registry/registrysnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <stdexcept>

namespace qz {

namespace {

// Files set by setFileFor, index 0 for the user and 1 for the machine; an empty entry means none
// is set.
QString g_files[2];

// Both separators are accepted and empty parts dropped: "\A/B\\C\" gives A, B and C.
QStringList splitKey(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The stored spelling of a path, found case-insensitively; parts that do
// not exist yet keep the spelling asked for.
QStringList childGroupsOf(QSettings &s, const QString &group)
{
    if (group.isEmpty())
        return s.childGroups();
    s.beginGroup(group);
    const QStringList out = s.childGroups();
    s.endGroup();
    return out;
}

// Walks down level by level and takes over the stored spelling. With "Foo/Bar" in the file,
// "foo\bar\New" becomes "Foo/Bar/New" and exists is false. After the first missing part nothing
// below can exist, so the rest is appended as asked.
QString resolveGroup(QSettings &s, const QStringList &parts, bool *exists = nullptr)
{
    QString path;
    bool found = true;
    for (const QString &part : parts) {
        QString actual = part;
        if (found) {
            found = false;
            for (const QString &c : childGroupsOf(s, path))
                if (c.compare(part, Qt::CaseInsensitive) == 0) {
                    actual = c;
                    found = true;
                    break;
                }
        }
        path = path.isEmpty() ? actual : path + QLatin1Char('/') + actual;
    }
    // The empty key never counts as existing. This keeps deleteKey from passing an empty group to
    // QSettings::remove, which would clear the whole file.
    if (exists)
        *exists = found && !parts.isEmpty();
    return path;
}

// Value names as the INI file keeps them. The unnamed default value of a
// key is stored under the name "@", as in exported registry files (an
// empty name would address the key itself); "/" and "\" would start a
// subkey there and are written as %2F and %5C, "%" as %25.
const QString kDefaultValueName = QStringLiteral("@");

QString storedName(const QString &name)
{
    if (name.isEmpty())
        return kDefaultValueName;
    QString out = name;
    // "%" must be replaced first, or the "%" of a new "%2F" would be escaped again. "a/b%" becomes
    // "a%2Fb%25".
    out.replace(QLatin1Char('%'), QLatin1String("%25"));
    out.replace(QLatin1Char('/'), QLatin1String("%2F"));
    out.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return out;
}

QString valueNameOf(const QString &stored)
{
    if (stored == kDefaultValueName)
        return QString();
    QString out = stored;
    out.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
    out.replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive);
    // Undone last, in reverse of storedName: the stored "%252F" must give "%2F" and not "/".
    out.replace(QLatin1String("%25"), QLatin1String("%"));
    return out;
}

// Returns the stored spelling of the value name, or the escaped requested name when there is none,
// ready for fullKey in either case.
QString resolveValue(QSettings &s, const QString &group, const QString &requested, bool *exists = nullptr)
{
    const QString name = storedName(requested);
    s.beginGroup(group);
    const QStringList keys = s.childKeys();
    s.endGroup();
    for (const QString &k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0) {
            if (exists)
                *exists = true;
            return k;
        }
    if (exists)
        *exists = false;
    return name;
}

QString fullKey(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// The file as this process wrote it is read afresh by the next read.
void checkWritten(QSettings &s, const QString &file)
{
    s.sync();
    // Dropped before the status is checked, so that a failed write does not leave an old snapshot
    // behind either.
    RegistrySnapshot::forget(file);
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("Die Einstellungen können nicht gespeichert werden: %1").arg(s.fileName()).toStdString());
}

} // namespace

// Calls `f` with the key `key` of the file as last read (nullptr when it
// does not exist); reads take the whole file at once and again only after
// it changed.
template <typename F>
auto Registry::atKey(const QString &key, F f) const
{
    // The local pointer keeps the snapshot alive while f runs. The key is valid only that long, so
    // f must return copies and no pointers into it.
    const std::shared_ptr<const RegistrySnapshot> snapshot = RegistrySnapshot::of(fileName());
    return f(snapshot->key(key));
}

Registry::Registry(RegistryRoot root)
    : m_root(root)
{ }

QString Registry::fileFor(RegistryRoot root)
{
    const int i = root == RegistryRoot::CurrentUser ? 0 : 1;
    // A file set by setFileFor takes precedence over the environment.
    if (!g_files[i].isEmpty())
        return g_files[i];
    // Every read asks for the file: the name found last is kept as long as
    // the variables it came from read the same (each thread its own).
    struct Gefunden {
        QByteArray testDir, configHome, home;
        QString file;
        bool gueltig = false;
    };
    thread_local Gefunden gefunden[2];
    Gefunden &g = gefunden[i];
    const char *testDir = ::getenv("QZ_CONFIG_DIR");
    const char *configHome = ::getenv("XDG_CONFIG_HOME");
    const char *home = ::getenv("HOME");
    // Unset and empty variables compare as equal here.
    if (g.gueltig && qstrcmp(g.testDir, testDir) == 0 && qstrcmp(g.configHome, configHome) == 0
        && qstrcmp(g.home, home) == 0)
        return g.file;
    // The values are copied into byte arrays, because the memory behind getenv may change with the
    // environment.
    g = Gefunden {testDir, configHome, home, {}, true};
    // With QZ_CONFIG_DIR=/tmp/t the files are /tmp/t/user.ini and /tmp/t/machine.ini; an empty
    // variable counts as unset.
    if (testDir && *testDir)
        g.file = QFile::decodeName(testDir) + (i == 0 ? QStringLiteral("/user.ini") : QStringLiteral("/machine.ini"));
    else if (root == RegistryRoot::LocalMachine)
        g.file = QStringLiteral("/etc/xdg/QZSoftware/registry.ini");
    else
        g.file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/QZSoftware/registry.ini");
    return g.file;
}

void Registry::setFileFor(RegistryRoot root, const QString &file)
{
    g_files[root == RegistryRoot::CurrentUser ? 0 : 1] = file;
}

bool Registry::keyExists(const QString &key) const
{
    return atKey(key, [](const RegistrySnapshot::Key *k) { return k != nullptr; });
}

bool Registry::valueExists(const QString &key, const QString &name) const
{
    return atKey(key, [&name](const RegistrySnapshot::Key *k) {
        // The snapshot holds names in their stored form, so the requested one is escaped before
        // the search.
        return k && RegistrySnapshot::valueIndex(*k, storedName(name)) >= 0;
    });
}

QStringList Registry::subKeys(const QString &key) const
{
    return atKey(key, [](const RegistrySnapshot::Key *k) { return k ? k->groups : QStringList(); });
}

QStringList Registry::valueNames(const QString &key) const
{
    return atKey(key, [](const RegistrySnapshot::Key *k) {
        // A copy, so that turning the names back does not touch the shared snapshot.
        QStringList out = k ? k->names : QStringList();
        for (QString &n : out)
            n = valueNameOf(n);
        return out;
    });
}

QString Registry::readString(const QString &key, const QString &name, const QString &defaultValue) const
{
    return atKey(key, [&](const RegistrySnapshot::Key *k) {
        const int i = k ? RegistrySnapshot::valueIndex(*k, storedName(name)) : -1;
        return i < 0 ? defaultValue : k->values[i];
    });
}

// A missing value, an empty text, something that is no number and a number outside the range of
// int all give the default.
int Registry::readInteger(const QString &key, const QString &name, int defaultValue) const
{
    bool ok = false;
    const int v = readString(key, name).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

// Numbers are tried first, then the words: "2" and " TRUE " are true, "0" is false, and an unknown
// word such as "yes" gives the default.
bool Registry::readBool(const QString &key, const QString &name, bool defaultValue) const
{
    const QString v = readString(key, name).trimmed();
    if (v.isEmpty())
        return defaultValue;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i != 0;
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

void Registry::writeString(const QString &key, const QString &name, const QString &value)
{
    const QString file = fileName();
    // The result is not looked at: if the folder cannot be created, the write fails and
    // checkWritten throws.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    // Both names are resolved before writing, so that another spelling replaces the existing value
    // instead of adding a second one that differs only in case.
    const QString group = resolveGroup(s, splitKey(key));
    const QString valueName = resolveValue(s, group, name);
    s.setValue(fullKey(group, valueName), value);
    checkWritten(s, file);
}

void Registry::writeInteger(const QString &key, const QString &name, int value)
{
    writeString(key, name, QString::number(value));
}

void Registry::writeBool(const QString &key, const QString &name, bool value)
{
    // Written as a digit, which readBool recognises in its number branch.
    writeString(key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Registry::deleteValue(const QString &key, const QString &name)
{
    const QString file = fileName();
    QSettings s(file, QSettings::IniFormat);
    bool exists = false;
    const QString group = resolveGroup(s, splitKey(key), &exists);
    // A missing key or value is no error, and the file is then not written.
    if (!exists)
        return;
    const QString valueName = resolveValue(s, group, name, &exists);
    if (!exists)
        return;
    s.remove(fullKey(group, valueName));
    checkWritten(s, file);
}

void Registry::deleteKey(const QString &key)
{
    const QString file = fileName();
    QSettings s(file, QSettings::IniFormat);
    bool exists = false;
    const QString group = resolveGroup(s, splitKey(key), &exists);
    if (!exists)
        return;
    // Removes the group with its values and all subkeys.
    s.remove(group);
    checkWritten(s, file);
}

} // namespace qz
