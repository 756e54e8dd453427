/*
 * Fills the selection list from a dataset that a data module keeps open, and writes the list's
 * changes back into it. Loading and writing both get the dataset from Listendaten, so without an
 * active one neither does anything. Writing first finds the highest key, then lets m_sync apply
 * the changes and calls neueZeile to give new rows their keys.
 */
#include "widgets/controls/ui/tqzdbcomboedit.h"

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "widgets/controls/lookuptablecatalog.h"

using qz::data::DataSet;

TQZDBComboEdit::TQZDBComboEdit(QWidget *parent)
    : qz::LookupComboEdit(parent)
{ }

DataSet *TQZDBComboEdit::Listendaten() const
{
    DataSet *ds = m_listSource ? m_listSource->dataSet() : nullptr;
    return ds && ds->isActive() ? ds : nullptr;
}

void TQZDBComboEdit::Liste_Laden()
{
    DataSet *ds = Listendaten();
    if (!ds)
        return;
    qz::data::Field &id = ds->fieldByName(DatafieldID);
    qz::data::Field &text = ds->fieldByName(DatafieldListe);
    qz::data::Field &sort = ds->fieldByName(DatafieldSort);
    Liste().Leeren();
    for (qz::data::Walk walk(*ds, qz::data::RowKeeper::Controls::Disable); !ds->eof(); ds->next())
        Liste().Hinzufuegen(id.asInteger(), text.asString(), sort.asInteger());
    Liste_Geladen();
}

void TQZDBComboEdit::Liste_Speichern()
{
    DataSet *ds = Listendaten();
    if (!ds || ReadOnly() || !Liste().Geaendert)
        return;
    // The change mark comes down before writing starts; the catch below sets it again, so a failed
    // write is repeated at the next call.
    Liste().Gespeichert();

    // a list in memory counts on from its highest key
    int hoechste = -1;
    // Keys 3, 7 and 5 give 7, so the first counted row gets 8; an empty dataset leaves -1 and
    // counting starts at 0.
    for (qz::data::Walk walk(*ds); !ds->eof(); ds->next())
        hoechste = std::max(hoechste, ds->fieldByName(DatafieldID).asInteger());

    const auto neueZeile = [&](DataSet &rows) {
        qz::data::Field &id = rows.fieldByName(DatafieldID);
        if (!id.isNull())
            return; // the data module's new-record handling gave the key
        auto *q = qobject_cast<qz::data::Query *>(&rows);
        if (q && q->generatorField.isSet() && q->generatorField.applyEvent == qz::data::GeneratorApply::OnPost
            && q->generatorField.field.compare(DatafieldID, Qt::CaseInsensitive) == 0)
            return; // the query draws it when posting
        // A key column without a table behind it, or a query without a transaction, falls through
        // to the counter.
        if (q && q->database() && !id.relation().isEmpty()) {
            qz::fb::Transaction *t = q->transaction() ? q->transaction() : q->database()->defaultTransaction();
            if (t) {
                id.setAsInteger(qz::nextLookupKey(*q->database(), *t, id.relation()));
                return;
            }
        }
        id.setAsInteger(++hoechste);
    };
    ds->disableControls();
    try {
        m_sync.apply(Liste(), *ds, {DatafieldID, DatafieldListe, DatafieldSort}, neueZeile);
    } catch (...) {
        // Only the row in work is dropped here, as the transaction belongs to the data module.
        if (ds->isEditing())
            ds->cancel();
        ds->enableControls();
        Liste().Geaendert_Melden(); // still to be written
        throw;
    }
    ds->enableControls();
}
