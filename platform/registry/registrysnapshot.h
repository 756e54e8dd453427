#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qz {

// One settings file as QSettings reads it, taken at once: every key with
// its subkeys and values in their stored spelling, found by the case-folded
// path. A read of the settings tree then costs a hash look-up instead of
// listing the children of every part of the path in QSettings.
//
// of() hands out the view of a file and takes it again when the file changed
// on disk (another program, e.g. a second instance, may write it) or when
// this process wrote it (forget()).
class RegistrySnapshot
{
public:
    struct Key {
        QString path; // stored spelling, parts joined by "/"
        QStringList groups; // child keys as QSettings lists them
        QStringList names; // value names as QSettings lists them (stored form)
        QStringList values; // the values of `names`, as texts
        QHash<QString, int> nameIndex; // folded stored name -> first index into names
    };

    explicit RegistrySnapshot(const QString &file);

    // The key of the path (parts separated by "\\" or "/") compared
    // case-insensitively, each part matching the first of its siblings in
    // their stored order; nullptr when a part is missing or the path has
    // none.
    const Key *key(const QString &path) const;
    // The index into `k.names` of the value `storedName`, or -1.
    static int valueIndex(const Key &k, const QString &storedName);

    static std::shared_ptr<const RegistrySnapshot> of(const QString &file);
    static void forget(const QString &file);

private:
    int addKey(const QString &path);

    std::vector<Key> m_keys;
    QHash<QString, int> m_byFoldedPath;
};

} // namespace qz
