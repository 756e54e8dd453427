#pragma once

#include <QHash>
#include <QString>

#include <functional>

class TQZNachschlageliste;

namespace qz::data {
class DataSet;
}

namespace qz {

// The columns of a lookup table that a selection list reads and writes.
struct LookupListColumns {
    QString id; // key column
    QString text; // the texts users see
    QString sort; // position column
};

// Remembers a selection list as it was loaded and writes back only what the
// user changed since: the rows of the entries the user deleted are deleted,
// changed texts and positions are updated, new entries become new rows.
// Rows that are not in the loaded list (another workstation added them
// meanwhile) are never touched, and an entry whose row another workstation
// deleted is not written again.
class LookupListSync
{
public:
    // Remembers the keys, texts and positions of the list as loaded.
    void take(const TQZNachschlageliste &list);
    void clear() { m_loaded.clear(); }
    bool wasLoaded(int id) const { return m_loaded.contains(id); }

    // Writes the changes into the rows of an open dataset over the table.
    // For each new row, newRow is called right after the append (the row is
    // current) to fill in further columns and the key, when the dataset's own
    // new-record handling left it empty. The list's new entries take the
    // keys of their rows; afterwards the list as written is the loaded one.
    void apply(TQZNachschlageliste &list, data::DataSet &rows, const LookupListColumns &columns,
               const std::function<void(data::DataSet &)> &newRow);

private:
    struct Loaded {
        QString text;
        int position = 0;
    };
    QHash<int, Loaded> m_loaded;
};

} // namespace qz
