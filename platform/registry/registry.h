#pragma once

#include <QString>
#include <QStringList>

namespace qz {

enum class RegistryRoot { CurrentUser, LocalMachine };

// The settings tree of the programs, kept as INI files: the user's under
// the configuration folder (~/.config/QZSoftware/registry.ini), the
// machine-wide one under /etc/xdg/QZSoftware/registry.ini. Key paths keep
// their classic form with backslashes ("Software\QZSoftware\Quendra");
// key and value names compare case-insensitively, a
// written name keeps the spelling it was first stored with. Every value
// is a text; integers are decimal texts, Booleans "1" and "0". An empty
// value name addresses the key's unnamed default value.
class Registry
{
public:
    explicit Registry(RegistryRoot root = RegistryRoot::CurrentUser);

    // The files used; QZ_CONFIG_DIR (a folder) replaces both for tests.
    static QString fileFor(RegistryRoot root);
    static void setFileFor(RegistryRoot root, const QString &file);

    RegistryRoot root() const { return m_root; }
    QString fileName() const { return fileFor(m_root); }

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &key, const QString &name) const;
    QStringList subKeys(const QString &key) const;
    QStringList valueNames(const QString &key) const;

    QString readString(const QString &key, const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &key, const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &key, const QString &name, bool defaultValue = false) const;

    // Writing raises std::runtime_error when the file cannot be written.
    void writeString(const QString &key, const QString &name, const QString &value);
    void writeInteger(const QString &key, const QString &name, int value);
    void writeBool(const QString &key, const QString &name, bool value);

    void deleteValue(const QString &key, const QString &name);
    void deleteKey(const QString &key);

private:
    template <typename F>
    auto atKey(const QString &key, F f) const;

    RegistryRoot m_root;
};

} // namespace qz
