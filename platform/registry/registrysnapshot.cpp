#include "platform/registry/registrysnapshot.h"

#include <QFile>
#include <QMutex>
#include <QSettings>

#include <algorithm>

#include <sys/stat.h>

namespace qz {

namespace {

QString joined(const QString &path, const QString &part)
{
    return path.isEmpty() ? part : path + QLatin1Char('/') + part;
}

// What tells a changed file: another program writes it anew (QSettings
// replaces it, so a new inode), or writes it in place (size, times).
struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    static Stamp of(const QByteArray &file)
    {
        Stamp out;
        struct stat st { };
        if (::stat(file.constData(), &st) != 0)
            return out;
        out.exists = true;
        out.device = st.st_dev;
        out.inode = st.st_ino;
        out.size = st.st_size;
        out.modified = st.st_mtim;
        out.changed = st.st_ctim;
        return out;
    }

    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// As QString::toCaseFolded(); for a path with "\\" as "/", without
// separators around it and with none doubled within it. An ASCII text (the
// settings' names) in one pass: folding an ASCII letter lowers it.
QString caseFolded(const QString &text, bool path)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *const anfang = out.data();
    QChar *o = anfang;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            out = text.toCaseFolded();
            if (path) {
                out.replace(QLatin1Char('\\'), QLatin1Char('/'));
                out = out.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
            }
            return out;
        }
        if (path && (u == u'/' || u == u'\\')) {
            if (o != anfang && o[-1] != QLatin1Char('/'))
                *o++ = QLatin1Char('/');
            continue;
        }
        *o++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    if (o != anfang && o[-1] == QLatin1Char('/'))
        --o;
    out.truncate(o - anfang);
    return out;
}

struct Cached {
    QByteArray encodedName;
    Stamp stamp;
    std::shared_ptr<const RegistrySnapshot> snapshot;
};

QMutex g_mutex;
QHash<QString, Cached> &cache()
{
    static QHash<QString, Cached> c;
    return c;
}

} // namespace

int RegistrySnapshot::addKey(const QString &path)
{
    m_keys.push_back(Key {path, {}, {}, {}, {}});
    return int(m_keys.size()) - 1;
}

RegistrySnapshot::RegistrySnapshot(const QString &file)
{
    QSettings s(file, QSettings::IniFormat);
    // the keys by their stored path; each QSettings key is a value name
    // below the keys of its leading parts
    QHash<QString, int> byPath;
    byPath.insert(QString(), addKey(QString()));
    for (const QString &full : s.allKeys()) {
        const QStringList parts = full.split(QLatin1Char('/'));
        QString path;
        int parent = 0;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const QString child = joined(path, parts[i]);
            auto it = byPath.constFind(child);
            if (it == byPath.cend()) {
                it = byPath.insert(child, addKey(child));
                m_keys[parent].groups << parts[i];
            }
            parent = *it;
            path = child;
        }
        Key &k = m_keys[parent];
        k.names << parts.last();
        k.values << s.value(full).toString();
    }
    for (Key &k : m_keys) {
        // the order QSettings lists them in
        std::sort(k.groups.begin(), k.groups.end());
        std::vector<qsizetype> order(k.names.size());
        for (qsizetype i = 0; i < k.names.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&k](qsizetype a, qsizetype b) { return k.names[a] < k.names[b]; });
        QStringList names, values;
        for (const qsizetype i : order) {
            names << k.names[i];
            values << k.values[i];
        }
        k.names = names;
        k.values = values;
        // of names equal but for case, a look-up finds the first
        for (qsizetype i = k.names.size() - 1; i >= 0; --i)
            k.nameIndex.insert(k.names[i].toCaseFolded(), int(i));
    }
    // a part of a path finds the first of its siblings that matches it
    // case-insensitively; the others cannot be reached by a look-up
    std::vector<std::pair<int, QString>> open {{0, QString()}};
    while (!open.empty()) {
        const auto [index, folded] = open.back();
        open.pop_back();
        for (const QString &g : m_keys[index].groups) {
            const QString childFolded = joined(folded, g.toCaseFolded());
            if (m_byFoldedPath.contains(childFolded))
                continue;
            const int child = byPath.value(joined(m_keys[index].path, g));
            m_byFoldedPath.insert(childFolded, child);
            open.emplace_back(child, childFolded);
        }
    }
}

const RegistrySnapshot::Key *RegistrySnapshot::key(const QString &path) const
{
    const QString folded = caseFolded(path, true);
    if (folded.isEmpty())
        return nullptr;
    const auto it = m_byFoldedPath.constFind(folded);
    return it == m_byFoldedPath.cend() ? nullptr : &m_keys[*it];
}

int RegistrySnapshot::valueIndex(const Key &k, const QString &storedName)
{
    return k.nameIndex.value(caseFolded(storedName, false), -1);
}

std::shared_ptr<const RegistrySnapshot> RegistrySnapshot::of(const QString &file)
{
    Cached known;
    {
        QMutexLocker lock(&g_mutex);
        known = cache().value(file);
    }
    if (known.encodedName.isEmpty())
        known.encodedName = QFile::encodeName(file);
    // the file's state before it is read: a change while it is read shows
    // at the next call
    const Stamp stamp = Stamp::of(known.encodedName);
    if (known.snapshot && known.stamp == stamp)
        return known.snapshot;
    auto snapshot = std::make_shared<const RegistrySnapshot>(file);
    QMutexLocker lock(&g_mutex);
    cache().insert(file, Cached {known.encodedName, stamp, snapshot});
    return snapshot;
}

void RegistrySnapshot::forget(const QString &file)
{
    QMutexLocker lock(&g_mutex);
    cache().remove(file);
}

} // namespace qz
