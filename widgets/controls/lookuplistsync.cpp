/*
 * Compares a selection list with the snapshot taken when it was loaded and writes the differences
 * to the table. The passes run as deletions, updates, then insertions, and a new snapshot ends the
 * work. ID -1 marks an entry that has no row yet, and the entries' Markiert flag records which
 * ones are already handled.
 */
#include "widgets/controls/lookuplistsync.h"

#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"
#include "widgets/controls/tqznachschlageliste.h"

#include <QSet>

namespace qz {

void LookupListSync::take(const TQZNachschlageliste &list)
{
    m_loaded.clear();
    for (int i = 0; i < list.Anzahl(); ++i) {
        const TQZNachschlEintrag *e = list.Get_Eintrag(i);
        if (e->ID != -1)
            m_loaded.insert(e->ID, Loaded {e->Text, e->Position});
    }
}

void LookupListSync::apply(TQZNachschlageliste &list, data::DataSet &rows, const LookupListColumns &columns,
                           const std::function<void(data::DataSet &)> &newRow)
{
    data::Field &id = rows.fieldByName(columns.id);
    data::Field &text = rows.fieldByName(columns.text);
    data::Field &sort = rows.fieldByName(columns.sort);

    QSet<int> kept;
    // Collected up front so that the pass over the rows needs one lookup per row instead of a
    // search through the list.
    for (int i = 0; i < list.Anzahl(); ++i)
        kept.insert(list.Get_Eintrag(i)->ID);

    // the rows of the entries the user deleted
    const data::RowKeeper halten(rows);
    rows.first();
    while (!rows.eof()) {
        const int key = id.asInteger();
        // Both tests are needed: a key missing from the snapshot belongs to a row added elsewhere
        // and must stay. There is no next() after a deletion, as the loop counts on the cursor
        // then standing on the following row.
        if (!id.isNull() && m_loaded.contains(key) && !kept.contains(key))
            rows.deleteRecord();
        else
            rows.next();
    }

    // texts and positions the user changed
    list.Markierungen_Loeschen();
    for (int i = 0; i < list.Anzahl(); ++i) {
        TQZNachschlEintrag *e = list.Get_Eintrag(i);
        if (e->ID == -1 || !m_loaded.contains(e->ID))
            continue;
        // Set before the comparison, so unchanged entries count as handled too.
        e->Markiert = true;
        const Loaded was = m_loaded.value(e->ID);
        if (e->Text == was.text && e->Position == was.position)
            continue;
        if (!rows.locate(columns.id, e->ID))
            continue; // deleted meanwhile by another workstation
        rows.edit();
        // Only the changed column is assigned, so a new position alone does not write the old text
        // back.
        if (e->Text != was.text)
            text.setAsString(e->Text);
        if (e->Position != was.position)
            sort.setAsInteger(e->Position);
        rows.post();
    }

    // the entries the user added
    for (int i = 0; i < list.Anzahl(); ++i) {
        TQZNachschlEintrag *e = list.Get_Eintrag(i);
        if (e->Markiert || e->ID != -1)
            continue;
        rows.append();
        if (newRow)
            newRow(rows);
        text.setAsString(e->Text);
        sort.setAsInteger(e->Position);
        rows.post();
        // Read after the post, because newRow or the dataset itself may supply the key.
        e->ID = id.asInteger();
        e->Markiert = true;
    }
    // Without the new snapshot, a second apply would compare with outdated texts and would not
    // recognise the rows just added.
    take(list);
}

} // namespace qz
