/*
 * Holds the rows of a provider query in memory, works out what was changed in them and writes that
 * back. Opening runs through openSource, which opens the provider and takes the rows it has
 * already read, and fetchRows, which hands over the rest at once and closes the provider. A
 * modifiable dataset keeps the rows as loaded in m_loaded, and changes() compares them by key with
 * the current rows; a read-only one keeps m_loadPosition to undo sorting. While m_fromSnapshot is
 * set, refresh() takes the same path but reads m_loaded instead of the query.
 */
#include "platform/data/clientdataset.h"

#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QHash>

namespace qz::data {

ClientDataSet::ClientDataSet(QObject *parent)
    : DataSet(parent)
{ }

// The provider is not owned. The QPointer turns null when the query is destroyed, which is why the
// methods below test it before use.
void ClientDataSet::setProvider(Query *provider)
{
    m_provider = provider;
}

Query *ClientDataSet::provider() const
{
    return m_provider;
}

const std::vector<DataSet::ColumnDef> &ClientDataSet::openSource()
{
    // Reset here as well, because fetchRows delivers once per opening and would otherwise return
    // no rows.
    m_delivered = false;
    if (m_fromSnapshot)
        return m_columns;
    if (!m_provider)
        raise(QStringLiteral("Der Datenmenge ist keine Quelle zugeordnet."));
    // Closed first, so that a provider somebody left open is read afresh from its first row.
    Query &q = *m_provider;
    q.close();
    q.open();
    m_columns.clear();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const Field &f = q.fieldAt(i);
        // Calculated and lookup fields of the provider are not copied. bindFields puts data fields
        // first, so column i here is also slot i of the provider's rows.
        if (f.fieldKind() != FieldKind::Data)
            continue;
        ColumnDef c;
        c.name = f.fieldName();
        c.type = f.dataType();
        c.size = f.size();
        c.scale = f.scale();
        c.relation = f.relation();
        // The part after the first dot: an origin "KUNDE.NAME" gives the column "NAME".
        c.column = f.origin().section(QLatin1Char('.'), 1);
        m_columns.push_back(c);
    }
    // the rows go from the provider's cursor to this dataset without a
    // stop in the provider
    m_snapshot = !m_readOnly;
    // Rows and positions of the previous opening would not fit the new rows. The snapshot path has
    // returned above and keeps them.
    m_loaded.clear();
    m_loadPosition.clear();
    m_pending = takeFetchedRows(q);
    return m_columns;
}

// The requested count is ignored: everything goes out in the first call, and the return value
// false tells the base class that nothing more follows.
bool ClientDataSet::fetchRows(int, std::deque<Row> &out)
{
    if (m_delivered)
        return false;
    m_delivered = true;
    if (m_fromSnapshot) {
        // Copied, not moved: m_loaded must survive for later comparisons and a further
        // cancelUpdates.
        for (const Row &r : m_loaded)
            out.push_back(r);
        return false;
    }
    // Rows may already stand in out; the steps below touch just those added from this index on.
    const size_t first = out.size();
    for (Row &r : m_pending)
        out.push_back(std::move(r));
    m_pending.clear();
    if (m_provider && m_provider->isActive()) {
        fetchRowsOf(*m_provider, -1, out);
        m_provider->close();
    }
    // Rows the provider had already widened for its own calculated fields are cut back to the data
    // columns. This dataset widens them again for its own fields in afterFetch.
    const size_t width = m_columns.size();
    for (size_t i = first; i < out.size(); ++i)
        if (out[i].size() > width)
            out[i].resize(width);
    if (m_snapshot)
        m_loaded.assign(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    return false;
}

// m_loaded and m_columns stay, since refresh() closes the source before it reads them again
// through m_fromSnapshot.
void ClientDataSet::closeSource()
{
    m_delivered = false;
    m_pending.clear();
    if (m_provider && m_provider->isActive())
        m_provider->close();
}

// Names are unique without regard to case. The field list is not checked here; an unknown field
// raises in setIndexName when the rows are sorted.
void ClientDataSet::addIndex(const QString &name, const QString &fields, bool caseInsensitive, bool descending)
{
    for (const IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            raise(QStringLiteral("Index '%1' ist bereits vorhanden.").arg(name));
    m_indexDefs.append({name, fields, caseInsensitive, descending});
}

// The rows stay in their present order and m_sorted is kept, so setIndexName with an empty name
// can still undo the sorting.
void ClientDataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    m_indexName.clear();
}

void ClientDataSet::setIndexName(const QString &name)
{
    m_indexName = name;
    // On a closed dataset the name is stored without being looked up.
    if (!isActive())
        return;
    if (name.isEmpty()) {
        // A read-only dataset reorders the rows it has; a modifiable one loads them again from
        // m_loaded, which would lose edits and is therefore done with no changes pending.
        if (m_sorted && !m_snapshot) {
            restoreLoadOrder();
        } else if (m_sorted && changeCount() == 0) {
            m_fromSnapshot = true;
            try {
                refresh();
            } catch (...) {
                m_fromSnapshot = false;
                throw;
            }
            m_fromSnapshot = false;
        }
        m_sorted = false;
        return;
    }
    const IndexDef *def = nullptr;
    for (const IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            def = &d;
    if (!def)
        raise(QStringLiteral("Index '%1' nicht gefunden.").arg(name));
    std::vector<const Field *> fields;
    for (const QString &n : def->fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(&fieldByName(n.trimmed()));
    const bool ci = def->caseInsensitive;
    const bool desc = def->descending;
    auto compare = [&](const QVariant &a, const QVariant &b, const Field &f) -> int {
        // Null sorts below every value: first in an ascending index, last in a descending one.
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        if (f.isText())
            return a.toString().compare(b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (f.isNumeric()) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (f.isDateTime()) {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return QVariant::compare(a, b) == QPartialOrdering::Less ? -1 : (a == b ? 0 : 1);
    };
    const std::vector<int> from = sortRows([&](const Row &a, const Row &b) {
        for (const Field *f : fields) {
            const size_t s = static_cast<size_t>(f->slot());
            const int c = compare(a[s], b[s], *f);
            if (c != 0)
                return desc ? c > 0 : c < 0;
        }
        // Rows equal in all index fields must compare as not less; the stable sort then leaves
        // them in their previous order.
        return false;
    });
    if (!m_snapshot) {
        // where the rows stood when loaded, through this and earlier orders
        std::vector<int> position(from.size());
        // Example: with m_loadPosition {2, 0, 1} and from {0, 2, 1}, the new positions are {2, 1,
        // 0}, still counted from loading and not from the last order.
        for (size_t i = 0; i < from.size(); ++i)
            position[i] = m_loadPosition.empty() ? from[i] : m_loadPosition[static_cast<size_t>(from[i])];
        m_loadPosition = std::move(position);
    }
    m_sorted = true;
}

// Inverts m_loadPosition into the form permuteRows expects. {2, 0, 1} says that the first row was
// loaded third; inverted it is {1, 2, 0}, so the second row moves to the front.
void ClientDataSet::restoreLoadOrder()
{
    if (m_loadPosition.empty())
        return;
    std::vector<int> from(m_loadPosition.size());
    for (size_t i = 0; i < m_loadPosition.size(); ++i)
        from[static_cast<size_t>(m_loadPosition[i])] = static_cast<int>(i);
    m_loadPosition.clear();
    permuteRows(from);
}

std::vector<int> ClientDataSet::keySlots() const
{
    std::vector<int> keySlotList;
    for (const QString &k : m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keySlotList.push_back(fieldByName(k.trimmed()).slot());
    return keySlotList;
}

// Joins the key values with a control character, so that ("1", "23") and ("12", "3") give
// different keys. Null gets a text of its own.
QString ClientDataSet::keyOf(const Row &row) const
{
    QStringList parts;
    for (int s : keySlots())
        parts << (row[static_cast<size_t>(s)].isNull() ? QStringLiteral("<null>")
                                                       : row[static_cast<size_t>(s)].toString());
    return parts.join(QChar(0x1f));
}

// No log is written during editing: each call compares all rows with m_loaded. A row whose key was
// altered shows up as an insert and a delete.
std::vector<ClientDataSet::Change> ClientDataSet::changes() const
{
    std::vector<Change> out;
    if (!isActive() || !m_snapshot)
        return out; // read-only: nothing can have changed
    // Data columns only; calculated and lookup fields lie behind them and are not compared.
    const size_t width = m_columns.size();
    QHash<QString, const Row *> loaded;
    for (const Row &r : m_loaded)
        loaded.insert(keyOf(r), &r);
    QHash<QString, bool> seen;
    // the rows as they are now (a row being edited counts with its edits)
    for (int i = 0; i < recordCount(); ++i) {
        Row now;
        for (size_t c = 0; c < width; ++c)
            now.push_back(valueAt(i, fieldAt(static_cast<int>(c))));
        const QString key = keyOf(now);
        // a second row under a key would be written over the first one's
        // stored row: nothing is written until the key is unique
        if (seen.contains(key) && !keySlots().empty())
            raise(QStringLiteral("Der Schlüssel %1 kommt in der Liste zweimal vor; die Änderungen können so nicht "
                                 "gespeichert werden.")
                      .arg(key.split(QChar(0x1f)).join(QStringLiteral(", "))));
        seen.insert(key, true);
        const Row *before = loaded.value(key);
        if (!before)
            out.push_back({Change::Insert, {}, now});
        else if (*before != now)
            out.push_back({Change::Modify, *before, now});
    }
    for (const Row &r : m_loaded)
        if (!seen.contains(keyOf(r)))
            out.push_back({Change::Delete, r, {}});
    return out;
}

// Runs the full comparison, so its cost grows with the number of rows, and it raises on a
// duplicate key as changes() does.
int ClientDataSet::changeCount() const
{
    return static_cast<int>(changes().size());
}

void ClientDataSet::cancelUpdates()
{
    if (!isActive())
        return;
    // Must come before refresh(), whose checkBrowseMode would post the open edit instead of
    // dropping it.
    if (isEditing())
        cancel();
    if (!m_snapshot) {
        restoreLoadOrder();
        return;
    }
    m_fromSnapshot = true;
    try {
        refresh();
    } catch (...) {
        m_fromSnapshot = false;
        throw;
    }
    m_fromSnapshot = false;
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    checkActive();
    // Posts an edit still open, so that its values belong to the transfer.
    checkBrowseMode();
    const std::vector<Change> list = changes();
    if (list.empty())
        return 0;
    if (!m_provider || !m_provider->database())
        raise(QStringLiteral("Der Datenmenge ist keine Quelle zugeordnet."));
    if (!m_updateObject)
        raise(QStringLiteral("Für diese Änderung ist keine SQL-Anweisung hinterlegt."));
    fb::Database *db = m_provider->database();
    fb::Transaction t(db);
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();
    int errors = 0;
    for (const Change &ch : list) {
        const SqlText &text = ch.kind == Change::Insert   ? m_updateObject->insertSQL
                              : ch.kind == Change::Modify ? m_updateObject->modifySQL
                                                          : m_updateObject->deleteSQL;
        fb::Statement s(db, &t);
        s.setSql(text.text());
        for (int i = 0; i < s.params().count(); ++i) {
            fb::Param &p = s.params()[i];
            QString name = p.name();
            // ":OLD_NAME" reads NAME from the row as loaded, unless the dataset really has a field
            // called OLD_NAME. A delete has no new row and takes all its parameters from the old
            // one.
            const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && !findField(name);
            if (old)
                name = name.mid(4);
            const Field &f = fieldByName(name);
            const Row &source = old || ch.kind == Change::Delete ? ch.oldRow : ch.newRow;
            p.setValue(source[static_cast<size_t>(f.slot())]);
        }
        try {
            s.execute();
        } catch (const fb::Error &) {
            ++errors;
            // With maxErrors 0 the first refusal ends the transfer, with 2 the third. A negative
            // value never ends it.
            if (maxErrors >= 0 && errors > maxErrors) {
                t.rollback();
                throw;
            }
        }
    }
    t.commit();
    // what was applied is the new state as loaded
    m_loaded.clear();
    for (int i = 0; i < recordCount(); ++i) {
        Row now;
        for (size_t c = 0; c < m_columns.size(); ++c)
            now.push_back(valueAt(i, fieldAt(static_cast<int>(c))));
        m_loaded.push_back(std::move(now));
    }
    return errors;
}

} // namespace qz::data
