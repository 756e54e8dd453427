/*
 * Keeps fetched rows, a cursor and an edit state, while subclasses supply the rows and write the
 * changes. open() takes the columns from openSource, binds the fields to row slots and reads a
 * first chunk; navigation and searches pull further rows through fetchUntil as they need them. An
 * edit runs from edit() or insert() over setFieldValue to post() or cancel(), with m_oldRow
 * holding the edited row as it was before. Methods that move the cursor call checkBrowseMode
 * first, so that an open edit is settled while its row is still current. Controls are told through
 * notify.
 */
#include "platform/data/dataset.h"

#include "platform/text/ausnahmeprotokoll.h"

#include <exception>

#include <QHash>
#include <QScopedValueRollback>

#include <atomic>

namespace qz::data {

namespace {

// The least number of rows fetchUntil asks for, so that stepping forward row by row does not query
// the source for single rows.
constexpr int kFetchChunk = 64;

// Restores a value on scope exit (state during calculated fields).
template <typename T>
struct Restore {
    T &ref;
    T saved;
    explicit Restore(T &r)
        : ref(r)
        , saved(r)
    { }
    // Runs when an exception leaves the scope too, so a throwing handler cannot leave the dataset
    // with a borrowed state, row or cursor.
    ~Restore() { ref = saved; }
};

// One counter serves all datasets and starts at 1, so a version number is never given out twice
// and 0 is never a valid one.
quint64 nextFieldsVersion()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

} // namespace

DataSet::DataSet(QObject *parent)
    : QObject(parent)
    , m_fieldsVersion(nextFieldsVersion())
{ }

DataSet::~DataSet() = default;

// German display text; the empty string after the switch is reached just for a value outside the
// enumeration.
QString DataSet::stateName(DataSetState s)
{
    switch (s) {
    case DataSetState::Inactive: return QStringLiteral("inaktiv");
    case DataSetState::Browse: return QStringLiteral("Anzeigen");
    case DataSetState::Edit: return QStringLiteral("Bearbeiten");
    case DataSetState::Insert: return QStringLiteral("Einfügen");
    case DataSetState::CalcFields: return QStringLiteral("Berechnen");
    }
    return QString();
}

// Always throws. The object name is put in front, so that the message shows which dataset failed.
void DataSet::raise(const QString &message) const
{
    const QString name = objectName();
    throw DataSetError(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

void DataSet::checkActive() const
{
    if (!isActive())
        raise(QStringLiteral("Operation bei geschlossener Datenmenge nicht möglich."));
}

// Sends UpdateState on a real change only. open, close and endInsertAppend assign m_state directly
// instead, because they send the event later, when rows and cursor are settled.
void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    notify(DataEvent::UpdateState);
}

// While controls are disabled the event and its field are dropped and just the fact of a change is
// kept. This holds for UpdateRecord as well: controls are then not asked for their pending input.
void DataSet::notify(DataEvent event, Field *field)
{
    if (m_disableCount > 0) {
        m_pendingChange = true;
        return;
    }
    emit dataEvent(event, field);
}

// Calls nest: after two calls, events flow again with the second enableControls.
void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::refreshControls()
{
    if (isActive())
        notify(DataEvent::RecordChange);
}

// One DataSetChange replaces whatever was held back. A call without a matching disableControls is
// ignored, so the counter cannot go below zero.
void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        emit dataEvent(DataEvent::DataSetChange, nullptr);
    }
}

// --- fields -----------------------------------------------------------------

void DataSet::fieldsChanged()
{
    // A new version makes the name indexes stale and bindSource bind again. It has to follow each
    // change to m_fields, or the indexes would keep pointers to removed fields.
    m_fieldsVersion = nextFieldsVersion();
}

// Rebuilds the name index on the first look-up after a change. The two address caches are emptied
// with it, since they hold pointers to the same fields.
void DataSet::indexFields() const
{
    if (m_indexedVersion == m_fieldsVersion)
        return;
    m_fieldIndex.clear();
    m_latin1Index.clear();
    m_literalIndex.clear();
    m_fieldIndex.reserve(m_fields.size());
    // the first of equal names wins, as in the order of the fields
    for (const auto &f : m_fields)
        m_fieldIndex.try_emplace(f->fieldName(), f.get());
    m_indexedVersion = m_fieldsVersion;
}

// Returns null for an unknown name; fieldByName is the variant that raises.
Field *DataSet::findField(const QString &name) const
{
    indexFields();
    // A name of static storage (QStringLiteral) is found by its text's
    // address after its first look-up; the field counts only while its
    // name is still that text (raw data may have been reused since).
    const bool statisch = !name.data_ptr().isMutable() && !name.isEmpty();
    if (statisch) {
        if (const auto it = m_literalIndex.find(name.constData()); it != m_literalIndex.end()) {
            const QString &feld = it->second->fieldName();
            if (feld.size() == name.size() && (feld == name || feld.compare(name, Qt::CaseInsensitive) == 0))
                return it->second;
        }
    }
    const auto it = m_fieldIndex.find(name);
    Field *f = it == m_fieldIndex.end() ? nullptr : it->second;
    // Only hits are remembered, so a field declared later is found by the same literal.
    if (statisch && f)
        m_literalIndex[name.constData()] = f;
    return f;
}

// Works like findField for plain character names and caches by the address of the text. If the
// text there has changed, the search below runs and overwrites the entry.
Field *DataSet::findFieldLatin1(const char *name) const
{
    indexFields();
    const QLatin1StringView text(name);
    // the text at this address may have changed since: the field counts
    // only while its name is still the text's
    if (const auto it = m_latin1Index.find(name); it != m_latin1Index.end()) {
        const QString &feld = it->second->fieldName();
        if (feld.size() == text.size() && (feld == text || feld.compare(text, Qt::CaseInsensitive) == 0))
            return it->second;
    }
    Field *f = findField(QString(text));
    if (f)
        m_latin1Index[name] = f;
    return f;
}

Field &DataSet::fieldByNameLatin1(const char *name) const
{
    if (Field *f = findFieldLatin1(name))
        return *f;
    raise(QStringLiteral("Feld '%1' nicht gefunden.").arg(QLatin1StringView(name)));
    // raise() has thrown by now; this merely tells the compiler that no return value is missing.
    Q_UNREACHABLE();
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    raise(QStringLiteral("Feld '%1' nicht gefunden.").arg(name));
    Q_UNREACHABLE();
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->fieldName();
    return names;
}

// After bindFields the data fields stand first and in column order, so a column index is also an
// index into m_fields. An index outside the list throws std::out_of_range.
Field *DataSet::dataFieldAt(int columnIndex) const
{
    return m_fields.at(static_cast<size_t>(columnIndex)).get();
}

namespace {
// The dataset remembers which fields its owner declared.
const char *kDeclaredProperty = "qz_declared_fields";
} // namespace

// Declaring the same name and kind again returns the existing field and ignores the type and size
// given. Data fields need a closed dataset, because their slots come from the columns of the
// source.
Field &DataSet::declareField(const QString &name, FieldKind kind, FieldType type, int size)
{
    if (isActive() && kind == FieldKind::Data)
        raise(QStringLiteral("Datenfelder können nur bei geschlossener Datenmenge angelegt werden."));
    QStringList declared = property(kDeclaredProperty).toStringList();
    if (!declared.contains(name, Qt::CaseInsensitive)) {
        declared << name;
        // bindFields reads this list on opening and raises if a declared data field has no column.
        setProperty(kDeclaredProperty, declared);
    }
    if (Field *f = findField(name)) {
        if (f->fieldKind() != kind)
            raise(QStringLiteral("Feld '%1' ist bereits mit einer anderen Art angelegt.").arg(name));
        return *f;
    }
    auto field = std::make_unique<Field>(this, name, kind, type, size);
    Field &ref = *field;
    m_fields.push_back(std::move(field));
    fieldsChanged();
    if (kind == FieldKind::Calculated || kind == FieldKind::InternalCalc)
        m_hasCalcFields = true;
    // calculated fields of an open dataset get their slot at once
    if (isActive() && kind != FieldKind::Data) {
        // The new field stands last, so index and slot are both the field count minus one, and the
        // slots of the other fields stay valid.
        ref.bind(static_cast<int>(m_fields.size()) - 1, static_cast<int>(m_fields.size()) - 1);
        for (Row &r : m_rows) {
            r.reserve(m_fields.size()); // exactly: growing by half would hold a row twice
            r.resize(m_fields.size());
        }
        // Reads without a current row go to m_emptyRow, which therefore needs the new slot as
        // well.
        m_emptyRow.resize(m_fields.size());
        // Rows fetched later get their calculated values in afterFetch; those already here are
        // computed now.
        for (Row &r : m_rows)
            computeCalcFields(r);
    }
    return ref;
}

// Calculated and lookup fields are destroyed, so pointers to them become invalid. A data field
// loses only its declaration and stays until bindFields finds no column for it.
void DataSet::removeDeclaredField(const QString &name)
{
    if (isActive())
        raise(QStringLiteral("Felder können nur bei geschlossener Datenmenge entfernt werden."));
    QStringList declared = property(kDeclaredProperty).toStringList();
    declared.removeIf([&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    setProperty(kDeclaredProperty, declared);
    const auto removed = std::erase_if(m_fields, [&](const auto &f) {
        return f->fieldKind() != FieldKind::Data && f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (removed > 0)
        fieldsChanged();
}

// Rebuilds m_fields as the data fields in column order followed by the calculated and lookup
// fields. Existing Field objects are reused by name, so pointers and handlers set on them survive
// a reopening.
void DataSet::bindFields(const std::vector<ColumnDef> &cols)
{
    const QStringList declared = property(kDeclaredProperty).toStringList();
    // a declared data field must be among the columns
    for (const auto &f : m_fields) {
        if (f->fieldKind() != FieldKind::Data || !declared.contains(f->fieldName(), Qt::CaseInsensitive))
            continue;
        const bool present = std::any_of(cols.begin(), cols.end(), [&](const ColumnDef &c) {
            return c.name.compare(f->fieldName(), Qt::CaseInsensitive) == 0;
        });
        if (!present)
            raise(QStringLiteral("Feld '%1' nicht gefunden.").arg(f->fieldName()));
    }
    // the same columns again keep the fields and their version
    std::vector<const Field *> before;
    // The addresses in their old order, compared at the end to see whether anything was replaced,
    // added, dropped or moved.
    before.reserve(m_fields.size());
    for (const auto &f : m_fields)
        before.push_back(f.get());
    bool described = false;
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    // the columns of a reopening come in the order they came before: the
    // search goes on where the last column was found
    size_t next = 0;
    auto take = [&](const QString &name) -> std::unique_ptr<Field> {
        for (size_t k = 0; k < old.size(); ++k) {
            // The search wraps around: with three old fields and next at 2, it tries 2, 0 and 1.
            // Entries already taken are null and skipped, so two columns of the same name get two
            // separate fields.
            const size_t j = (next + k) % old.size();
            std::unique_ptr<Field> &f = old[j];
            if (f && f->fieldKind() == FieldKind::Data && f->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
                next = j + 1;
                return std::move(f);
            }
        }
        return nullptr;
    };
    for (const ColumnDef &c : cols) {
        std::unique_ptr<Field> f = take(c.name);
        if (!f)
            f = std::make_unique<Field>(this, c.name, FieldKind::Data);
        // The |= calls describe for each column, even when an earlier one has already reported a
        // difference.
        described |= f->describe(c.type, c.size, c.scale, c.relation, c.column, c.bytes);
        // NOT NULL is left to the server (defaults and triggers may fill a
        // column); computed columns cannot be written
        if (c.readOnly)
            f->setReadOnly(true);
        m_fields.push_back(std::move(f));
    }
    m_dataFieldCount = static_cast<int>(m_fields.size());
    // Determined anew from the fields that are carried over.
    m_hasCalcFields = false;
    for (auto &f : old) {
        // data fields left over belong to columns a new SQL text dropped
        if (!f || f->fieldKind() == FieldKind::Data)
            continue;
        if (f->fieldKind() == FieldKind::Calculated || f->fieldKind() == FieldKind::InternalCalc)
            m_hasCalcFields = true;
        m_fields.push_back(std::move(f));
    }
    // Index and slot are the same number after binding; row widths and the column access of
    // subclasses rely on this.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->bind(static_cast<int>(i), static_cast<int>(i));
    m_emptyRow.assign(m_fields.size(), QVariant());
    if (described
        || !std::equal(before.begin(), before.end(), m_fields.begin(), m_fields.end(),
                       [](const Field *a, const auto &b) { return a == b.get(); }))
        fieldsChanged();
}

// Spares a reopening the work of bindFields. A stamp of 0 does not identify any columns and leads
// to binding each time.
void DataSet::bindSource(const std::vector<ColumnDef> &cols)
{
    // the same columns for the same fields stay bound as they are
    const quint64 columns = columnsStamp();
    if (columns != 0 && columns == m_boundColumns && m_fieldsVersion == m_boundFieldsVersion)
        return;
    // Cleared before binding, so that a failure in bindFields does not leave the old stamp behind
    // and make the next opening skip the work.
    m_boundColumns = 0;
    bindFields(cols);
    m_boundColumns = columns;
    m_boundFieldsVersion = m_fieldsVersion;
}

// --- open and close -----------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    // Runs before the source is opened, so the handler can still prepare it; if it throws, nothing
    // has to be undone.
    if (beforeOpen)
        beforeOpen(*this);
    try {
        bindSource(openSource());
    } catch (...) {
        try {
            // The source may be half open. A second failure while closing is only logged, so that
            // the caller gets the first one.
            closeSource();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Datenmenge: Schließen nach fehlgeschlagenem Öffnen");
        }
        throw;
    }
    m_rows.clear();
    m_oldRow.clear();
    m_allFetched = false;
    m_modified = false;
    // Set before the first fetch, as reading field values requires an active dataset. No state
    // event has gone out yet, so a failure can simply set it back.
    m_state = DataSetState::Browse;
    try {
        fetchUntil(0);
    } catch (...) {
        m_state = DataSetState::Inactive;
        m_rows.clear();
        try {
            closeSource();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Datenmenge: Schließen nach fehlgeschlagenem Lesen");
        }
        throw;
    }
    resetCursor();
    nextReadSerial();
    notify(DataEvent::UpdateState);
    notify(DataEvent::ActiveChange);
    notify(DataEvent::DataSetChange);
    if (afterOpen)
        afterOpen(*this);
    // An empty dataset has no row to scroll to, so the handler is not called.
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

// Each opening or refresh gets a number not used before by any dataset, which tells one reading of
// the rows from another.
void DataSet::nextReadSerial()
{
    static std::atomic<quint64> serials {0};
    m_readSerial = ++serials;
}

// Puts the cursor on the first row; -1 means that there is none, and then both end flags are set.
void DataSet::resetCursor()
{
    m_cursor = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A failing before-close handler (a row it posts may be held elsewhere)
    // or source does not keep the dataset open or in edit state: it is
    // closed all the same and the first failure goes to the caller.
    std::exception_ptr failure;
    // Called while the dataset is still active, so the handler can read fields, post a row or
    // close the dataset itself.
    if (beforeClose) {
        try {
            beforeClose(*this);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!isActive()) { // the handler closed it already
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    m_state = DataSetState::Inactive;
    try {
        closeSource();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    m_rows.clear();
    m_oldRow.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    m_modified = false;
    // Nothing is left to fetch, so fetchUntil does not touch the source of a closed dataset.
    m_allFetched = true;
    notify(DataEvent::UpdateState);
    notify(DataEvent::ActiveChange);
    notify(DataEvent::DataSetChange);
    // The handler and the events come before the kept failure is thrown, so controls see the
    // closed dataset in either case.
    if (afterClose)
        afterClose(*this);
    if (failure)
        std::rethrow_exception(failure);
}

// Reads the rows again without going through close and open: their handlers do not run, and
// ActiveChange is sent just on failure. An open edit is posted or dropped first.
void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    // back on the same key afterwards
    Field *key = findField(QStringLiteral("ID"));
    // Taken before the rows are cleared, since it is read from the current row.
    const QVariant keyValue =
        key && m_cursor >= 0 ? m_rows[static_cast<size_t>(m_cursor)][static_cast<size_t>(key->slot())] : QVariant();
    const int oldCursor = m_cursor;
    m_isRefreshing = true;
    try {
        closeSource();
        m_rows.clear();
        bindSource(openSource());
        m_allFetched = false;
        fetchUntil(0);
    } catch (...) {
        m_isRefreshing = false;
        // The old rows are gone and no new ones came, so the dataset counts as closed.
        m_state = DataSetState::Inactive;
        m_rows.clear();
        m_cursor = -1;
        notify(DataEvent::ActiveChange);
        throw;
    }
    m_isRefreshing = false;
    nextReadSerial();
    resetCursor();
    bool placed = false;
    if (key && !keyValue.isNull()) {
        // Fetches only as far as the key is found; for a row that no longer exists this reads the
        // source to its end.
        for (int i = 0;; ++i) {
            fetchUntil(i);
            if (i >= static_cast<int>(m_rows.size()))
                break;
            if (m_rows[static_cast<size_t>(i)][static_cast<size_t>(key->slot())] == keyValue) {
                m_cursor = i;
                placed = true;
                break;
            }
        }
    }
    // The key was not found, so the cursor stays at its old place or at the last row: from index 7
    // with 5 rows left it goes to index 4.
    if (!placed && oldCursor > 0) {
        fetchUntil(oldCursor);
        m_cursor = std::min(oldCursor, static_cast<int>(m_rows.size()) - 1);
    }
    m_bof = m_cursor <= 0;
    m_eof = m_rows.empty();
    notify(DataEvent::DataSetChange);
}

// Returns the permutation applied: from[i] is the former index of the row that now stands at i.
// Indexes are sorted instead of rows, so each row is moved just once.
std::vector<int> DataSet::sortRows(const std::function<bool(const Row &, const Row &)> &less)
{
    checkActive();
    checkBrowseMode();
    // The maximum minus one, because fetchUntil adds 1 to the index and would overflow at the
    // maximum itself.
    fetchUntil(std::numeric_limits<int>::max() - 1);
    std::vector<int> from(m_rows.size());
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<int>(i);
    std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
        return less(m_rows[static_cast<size_t>(a)], m_rows[static_cast<size_t>(b)]);
    });
    permuteRows(from);
    return from;
}

// Expects each row index exactly once, since the rows are moved out of their old places. The
// cursor stays with its row: with from {2, 0, 1} and the cursor at 0, it goes to 1.
void DataSet::permuteRows(const std::vector<int> &from)
{
    std::deque<Row> rows;
    int cursor = m_cursor;
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i] == m_cursor)
            cursor = static_cast<int>(i);
        rows.push_back(std::move(m_rows[static_cast<size_t>(from[i])]));
    }
    m_rows = std::move(rows);
    m_cursor = cursor;
    notify(DataEvent::DataSetChange);
}

// Moves the rows out without copying. The source stays open with no rows and no cursor; what it
// has not yet read can be fetched with fetchRowsOf.
std::deque<DataSet::Row> DataSet::takeFetchedRows(DataSet &source)
{
    std::deque<Row> rows = std::move(source.m_rows);
    source.m_rows.clear();
    source.m_cursor = -1;
    source.m_bof = source.m_eof = true;
    return rows;
}

// The rows go straight to out, past the source's own list and its afterFetch, so they are neither
// widened nor calculated there.
bool DataSet::fetchRowsOf(DataSet &source, int count, std::deque<Row> &out)
{
    return source.fetchRows(count, out);
}

// --- fetching -----------------------------------------------------------------

void DataSet::fetchUntil(int rowIndex)
{
    // Makes sure that rowIndex is loaded if the source has that many rows. With 64 rows present
    // and index 200 wanted, it asks for 137. Callers must check the row count afterwards, as the
    // source may end earlier.
    while (!m_allFetched && rowIndex >= static_cast<int>(m_rows.size())) {
        const int oldCount = static_cast<int>(m_rows.size());
        const int want = std::max(kFetchChunk, rowIndex + 1 - oldCount);
        if (!fetchRows(want, m_rows))
            m_allFetched = true;
        afterFetch(oldCount);
        // Without this a source that reports more rows but delivers none would keep the loop
        // running forever.
        if (static_cast<int>(m_rows.size()) == oldCount && !m_allFetched)
            m_allFetched = true; // no progress: the source is done
    }
}

// Returns whether rows were added, which is what ends the loop in fetchAll. Unlike fetchUntil it
// passes the count on as given.
bool DataSet::fetchMore(int count)
{
    if (!isActive() || m_allFetched)
        return false;
    const int oldCount = static_cast<int>(m_rows.size());
    if (!fetchRows(count, m_rows))
        m_allFetched = true;
    afterFetch(oldCount);
    return static_cast<int>(m_rows.size()) > oldCount;
}

void DataSet::fetchAll()
{
    while (fetchMore(kFetchChunk)) { }
}

// Sources deliver the data columns; here the new rows get the slots for calculated and lookup
// fields. rowsFetched names the first and the last new index, both inclusive.
void DataSet::afterFetch(int oldCount)
{
    const size_t width = m_fields.size();
    const int count = static_cast<int>(m_rows.size());
    for (int i = oldCount; i < count; ++i) {
        Row &r = m_rows[static_cast<size_t>(i)];
        if (r.size() != width) {
            if (r.capacity() < width)
                r.reserve(width); // exactly: a row is never widened again
            r.resize(width);
        }
        if (m_hasCalcFields)
            computeCalcFields(r);
    }
    if (count > oldCount)
        emit rowsFetched(oldCount, count - 1);
}

// Calculated values are cleared first, so that a handler that sets nothing leaves null and not an
// old result. InternalCalc values are kept.
void DataSet::computeCalcFields(Row &row)
{
    if (!m_hasCalcFields)
        return;
    for (const auto &f : m_fields)
        if (f->fieldKind() == FieldKind::Calculated)
            row[static_cast<size_t>(f->slot())] = QVariant();
    if (!onCalcFields)
        return;
    Restore<DataSetState> keepState(m_state);
    Restore<Row *> keepRow(m_calcRow);
    // In this state activeRow returns the row passed in, so the handler reads and writes it
    // through the fields even if the cursor stands elsewhere.
    m_state = DataSetState::CalcFields;
    m_calcRow = &row;
    onCalcFields(*this);
}

// --- values -----------------------------------------------------------------

const DataSet::Row &DataSet::activeRow() const
{
    if (m_state == DataSetState::CalcFields && m_calcRow)
        return *m_calcRow;
    if (m_cursor >= 0 && m_cursor < static_cast<int>(m_rows.size()))
        return m_rows[static_cast<size_t>(m_cursor)];
    // With no current row the fields read null from here instead of accessing a row that does not
    // exist.
    return m_emptyRow;
}

// Gives setFieldValue write access to the row that the getters read; its state checks must have
// passed before.
DataSet::Row &DataSet::mutableActiveRow()
{
    return const_cast<Row &>(activeRow());
}

QVariant DataSet::fieldValue(const Field &field) const
{
    // Lookup values are not stored: each read takes the key values of the active row and searches
    // the other dataset. If one key field is null, the result is null without a search.
    if (field.fieldKind() == FieldKind::Lookup) {
        if (!field.lookupDataSet || !isActive())
            return QVariant();
        QVariantList keys;
        for (const QString &k : field.keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QVariant v = fieldByName(k.trimmed()).value();
            if (v.isNull())
                return QVariant();
            keys << v;
        }
        return field.lookupDataSet->lookup(field.lookupKeyFields, keys, field.lookupResultField);
    }
    if (!isActive())
        return QVariant();
    const Row &row = activeRow();
    const size_t slot = static_cast<size_t>(field.slot());
    // A row not yet widened to all fields yields null for the slots it lacks.
    return slot < row.size() ? row[slot] : QVariant();
}

QVariant DataSet::valueAt(int row, const Field &field) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return QVariant();
    if (field.fieldKind() == FieldKind::Lookup) {
        DataSet *self = const_cast<DataSet *>(this);
        Restore<int> keepCursor(self->m_cursor);
        // fieldValue reads the key fields from the active row, so the cursor is put on the wanted
        // row for the moment. No event is sent and Restore sets it back.
        self->m_cursor = row;
        return fieldValue(field);
    }
    const Row &r = m_rows[static_cast<size_t>(row)];
    const size_t slot = static_cast<size_t>(field.slot());
    return slot < r.size() ? r[slot] : QVariant();
}

QString DataSet::displayTextAt(int row, const Field &field) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return QString();
    DataSet *self = const_cast<DataSet *>(this);
    // The handler may read other fields of the dataset, so it has to find the wanted row as the
    // current one. Plain formatting needs just the value.
    if (field.onGetText) {
        Restore<int> keepCursor(self->m_cursor);
        self->m_cursor = row;
        return field.displayText();
    }
    return field.formatValue(valueAt(row, field), true);
}

// The value before the edit: null for a new row, the saved copy while editing, otherwise the
// current value.
QVariant DataSet::fieldOldValue(const Field &field) const
{
    if (m_state == DataSetState::Insert)
        return QVariant();
    if (m_state == DataSetState::Edit && !m_oldRow.empty())
        return m_oldRow[static_cast<size_t>(field.slot())];
    return fieldValue(field);
}

namespace {

// One check for all datasets of the process; empty until setTextCheck sets it, and an empty one is
// skipped.
DataSet::TextCheck &textCheck()
{
    static DataSet::TextCheck check;
    return check;
}

} // namespace

void DataSet::setTextCheck(TextCheck check)
{
    textCheck() = std::move(check);
}

namespace {

DataSet::ValueCheck &valueCheck()
{
    static DataSet::ValueCheck check;
    return check;
}

} // namespace

// Replaces the check for all datasets at once; an empty function turns it off.
void DataSet::setValueCheck(ValueCheck check)
{
    valueCheck() = std::move(check);
}

// Writes one value into the active row: checks first, then storing with validation, then
// recalculation, and last the events and onChange.
void DataSet::setFieldValue(Field &field, const QVariant &value)
{
    checkActive();
    const bool calcState = m_state == DataSetState::CalcFields;
    // Applies to strings for text fields that belong to a table column. Values set during
    // calculation are not checked, and a check that throws leaves the row untouched.
    if (!calcState && textCheck() && field.fieldKind() == FieldKind::Data && field.isText()
        && !field.relation().isEmpty() && value.typeId() == QMetaType::QString)
        textCheck()(field, value.toString());
    if (!calcState && valueCheck() && field.fieldKind() == FieldKind::Data && !field.relation().isEmpty()
        && !value.isNull() && value.isValid())
        valueCheck()(field, value);
    if (!isEditing() && !calcState)
        raise(QStringLiteral("Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."));
    if (field.fieldKind() == FieldKind::Lookup)
        raise(QStringLiteral("Feld '%1' kann nicht verändert werden.").arg(field.fieldName()));
    // A calculation may fill calculated fields but must not alter the stored data of the row.
    if (calcState && field.fieldKind() == FieldKind::Data)
        raise(QStringLiteral("Feld '%1' kann nicht verändert werden.").arg(field.fieldName()));
    if (field.isReadOnly() && !calcState)
        raise(QStringLiteral("Feld '%1' kann nicht verändert werden.").arg(field.fieldName()));
    Row &row = mutableActiveRow();
    const size_t slot = static_cast<size_t>(field.slot());
    if (slot >= row.size())
        row.resize(m_fields.size());
    if (field.onValidate && !calcState) {
        QVariant previous = row[slot];
        // The value is stored before onValidate runs, so the handler sees it through the field. If
        // the handler throws, the previous value comes back.
        row[slot] = value;
        try {
            field.onValidate(field);
        } catch (...) {
            row[slot] = previous;
            throw;
        }
    } else {
        row[slot] = value;
    }
    if (calcState)
        return;
    // Calculated fields do not count as an edit: checkBrowseMode cancels a row in which nothing
    // else was set.
    if (field.fieldKind() == FieldKind::Data || field.fieldKind() == FieldKind::InternalCalc)
        m_modified = true;
    // the calculated fields follow; those that changed are told to their
    // controls as well (a result shown beside the field typed into)
    std::vector<Field *> nachgerechnet;
    if (m_hasCalcFields) {
        // A copy is needed because the recalculation overwrites the row in place.
        const Row vorher = row;
        computeCalcFields(row);
        for (const auto &f : m_fields)
            if (f->fieldKind() == FieldKind::Calculated && f.get() != &field) {
                const auto slot = static_cast<size_t>(f->slot());
                if (vorher[slot] != row[slot])
                    nachgerechnet.push_back(f.get());
            }
    }
    // Sent after the recalculation, so that controls reading other fields in response already find
    // the new results.
    notify(DataEvent::FieldChange, &field);
    for (Field *f : nachgerechnet)
        notify(DataEvent::FieldChange, f);
    if (field.onChange)
        field.onChange(field);
}

// --- navigation -------------------------------------------------------------

bool DataSet::isEmpty() const
{
    return !isActive() || m_rows.empty();
}

// Sets the position without any check; callers have made sure that the row is loaded.
void DataSet::scrollTo(int row)
{
    m_cursor = row;
    m_bof = false;
    m_eof = false;
}

// Rows already fetched are kept, so going back to the start does not query the source again.
void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    resetCursor();
    notify(DataEvent::DataSetScroll);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    // The last row is known only when the source has been read to its end.
    fetchUntil(std::numeric_limits<int>::max() - 1);
    m_cursor = static_cast<int>(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    notify(DataEvent::DataSetScroll);
    if (afterScroll)
        afterScroll(*this);
}

// Returns the signed number of rows moved, which may be fewer than asked. On the fourth of five
// rows, moveBy(3) moves one row, sets m_eof and returns 1.
int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    int moved = 0;
    if (distance > 0 && !m_eof) {
        while (moved < distance) {
            fetchUntil(m_cursor + 1);
            if (m_cursor + 1 < static_cast<int>(m_rows.size())) {
                ++m_cursor;
                ++moved;
            } else {
                // Set by the attempt to go beyond the last row, not by reaching it, so a loop over
                // next() still handles that row.
                m_eof = true;
                break;
            }
        }
        if (moved > 0)
            m_bof = false;
    } else if (distance < 0 && !m_bof) {
        while (moved > distance) {
            if (m_cursor > 0) {
                --m_cursor;
                --moved;
            } else {
                m_bof = true;
                break;
            }
        }
        if (moved < 0)
            m_eof = false;
    }
    if (moved != 0)
        notify(DataEvent::DataSetScroll);
    // Called even if the cursor could not move, whereas DataSetScroll is sent only after a real
    // move.
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

bool DataSet::next()
{
    return moveBy(1) == 1;
}

bool DataSet::prior()
{
    return moveBy(-1) == -1;
}

// Counts from 1. A number outside the rows leaves the cursor where it is, though an open edit has
// been settled by then.
void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    fetchUntil(recNo - 1);
    if (recNo < 1 || recNo > static_cast<int>(m_rows.size()))
        return;
    if (beforeScroll)
        beforeScroll(*this);
    scrollTo(recNo - 1);
    notify(DataEvent::DataSetScroll);
    if (afterScroll)
        afterScroll(*this);
}

// Splits a list such as "ID; NAME" and drops the blanks around each name. An unknown name raises.
std::vector<Field *> DataSet::resolveFields(const QString &names) const
{
    std::vector<Field *> out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.push_back(&fieldByName(n.trimmed()));
    return out;
}

bool DataSet::matches(const Row &row, const std::vector<Field *> &fields, const QVariantList &values,
                      LocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field *f = fields[i];
        // value() yields null when fewer values than fields are given, so the remaining fields
        // match only null.
        const QVariant &want = values.value(static_cast<qsizetype>(i));
        // Lookup fields have no stored value in the row and count as null here.
        const QVariant have = f->fieldKind() == FieldKind::Lookup ? QVariant() : row[static_cast<size_t>(f->slot())];
        if (want.isNull() || have.isNull()) {
            if (want.isNull() != have.isNull())
                return false;
            continue;
        }
        if (f->isText()) {
            const QString a = have.toString();
            const QString b = want.toString();
            const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            // partialKey lets "Mei" find "Meier"; it has an effect on text fields only.
            if (options.partialKey ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                return false;
        } else if (f->isNumeric()) {
            QVariant w;
            try {
                // The wanted value is brought to the field's type first; one that cannot be
                // converted matches no row instead of raising.
                w = f->coerce(want);
            } catch (const DataSetError &) {
                return false;
            }
            if (have.toDouble() != w.toDouble())
                return false;
        } else if (f->isDateTime()) {
            if (f->coerce(want) != have)
                return false;
        } else if (have != want) {
            return false;
        }
    }
    return true;
}

// Searches from the first row and fetches further rows as needed. Without a match the cursor
// stays, no scroll handler runs, and the whole source has been read.
bool DataSet::locate(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const std::vector<Field *> fields = resolveFields(keyFields);
    for (int i = 0;; ++i) {
        fetchUntil(i);
        if (i >= static_cast<int>(m_rows.size()))
            return false;
        if (matches(m_rows[static_cast<size_t>(i)], fields, values, options)) {
            if (beforeScroll)
                beforeScroll(*this);
            scrollTo(i);
            notify(DataEvent::DataSetScroll);
            if (afterScroll)
                afterScroll(*this);
            return true;
        }
    }
}

// Searches like locate but leaves the cursor, the events and an open edit alone, so it can be used
// while another dataset reads its lookup fields. A closed dataset or no match gives null.
QVariant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField)
{
    if (!isActive())
        return QVariant();
    const std::vector<Field *> fields = resolveFields(keyFields);
    Field &result = fieldByName(resultField);
    for (int i = 0;; ++i) {
        fetchUntil(i);
        if (i >= static_cast<int>(m_rows.size()))
            return QVariant();
        if (matches(m_rows[static_cast<size_t>(i)], fields, values, {}))
            return valueAt(i, result);
    }
}

// --- editing ----------------------------------------------------------------

void DataSet::updateRecord()
{
    // Asks the controls to hand over input they have not yet stored in the row.
    if (!isEditing())
        raise(QStringLiteral("Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."));
    notify(DataEvent::UpdateRecord);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    // Has to come before the test of m_modified, since input handed over by a control may be the
    // first change.
    updateRecord();
    // An edit or new row in which nothing was set is dropped without being written.
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::edit()
{
    if (isEditing())
        return;
    checkActive();
    if (m_rows.empty()) {
        // With no row to edit, a new one is begun, so callers can start typing in an empty
        // dataset.
        insert();
        return;
    }
    if (!canModify())
        raise(QStringLiteral("Die Datenmenge ist schreibgeschützt und kann nicht bearbeitet werden."));
    if (beforeEdit)
        beforeEdit(*this);
    // The copy serves cancel, the old values of the fields and the comparison in post.
    m_oldRow = m_rows[static_cast<size_t>(m_cursor)];
    m_modified = false;
    setState(DataSetState::Edit);
    notify(DataEvent::RecordChange);
    if (afterEdit)
        afterEdit(*this);
}

// The part insert and append share before a row is added. A handler that throws here prevents the
// insertion, and the rows are unchanged.
void DataSet::beginInsertAppend()
{
    checkActive();
    checkBrowseMode();
    if (!canModify())
        raise(QStringLiteral("Die Datenmenge ist schreibgeschützt und kann nicht bearbeitet werden."));
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
}

void DataSet::endInsertAppend(int position)
{
    const int oldCursor = m_cursor;
    // The new row has a slot for each field, all null.
    m_rows.insert(m_rows.begin() + position, Row(m_fields.size()));
    m_cursor = position;
    m_oldRow.clear();
    // Set before onNewRecord, because setFieldValue accepts default values only while editing.
    m_state = DataSetState::Insert;
    try {
        newRecordInitialised();
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        // The unfinished row is taken out again, and the cursor returns to its old place within
        // the remaining rows.
        m_rows.erase(m_rows.begin() + position);
        m_cursor = m_rows.empty() ? -1 : std::min(std::max(oldCursor, 0), static_cast<int>(m_rows.size()) - 1);
        m_state = DataSetState::Browse;
        notify(DataEvent::DataSetChange);
        throw;
    }
    if (m_hasCalcFields)
        computeCalcFields(m_rows[static_cast<size_t>(m_cursor)]);
    // Defaults set by onNewRecord do not count as input, so a new row left untouched is dropped by
    // checkBrowseMode.
    m_modified = false;
    m_bof = m_eof = false;
    notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::insert()
{
    beginInsertAppend();
    // The new row goes before the current one; in an empty dataset the cursor is -1 and the
    // position becomes 0.
    endInsertAppend(std::max(m_cursor, 0));
}

void DataSet::append()
{
    beginInsertAppend();
    // All rows must be loaded first, or those fetched later would end up behind the appended one.
    fetchUntil(std::numeric_limits<int>::max() - 1);
    endInsertAppend(static_cast<int>(m_rows.size()));
}

// Looks at data fields only, and the message names the first missing one by its label.
void DataSet::checkRequiredFields()
{
    const Row &row = activeRow();
    for (const auto &f : m_fields)
        if (f->isRequired() && f->fieldKind() == FieldKind::Data && row[static_cast<size_t>(f->slot())].isNull())
            raise(QStringLiteral("Feld '%1' muss einen Wert haben.").arg(f->displayLabel()));
}

namespace {

// Whole numbers as the server hands them (INTEGER, SMALLINT) and as an
// integer field stores what it is given (BIGINT).
bool datasetGanzzahl(const QVariant &v)
{
    // Unsigned 64-bit values are left out: sameValue compares through toLongLong, which cannot
    // represent their upper half.
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return true;
    default: return false;
    }
}

} // namespace

bool DataSet::sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are the same; null against a value is a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.metaType() == b.metaType())
        return a == b;
    // an integer column read as int and set again to the same number
    return datasetGanzzahl(a) && datasetGanzzahl(b) && a.toLongLong() == b.toLongLong();
}

// Returns the index of the first data field whose value differs, or -1 if there is none.
int DataSet::firstChangedField(const Row &before, const Row &now) const
{
    // The widths differ when a calculated field was declared during the edit, as m_oldRow is not
    // widened. The row then counts as changed.
    if (before.size() != now.size())
        return 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field &f = *m_fields[i];
        if (f.fieldKind() != FieldKind::Data)
            continue;
        const size_t slot = static_cast<size_t>(f.slot());
        if (!sameValue(before[slot], now[slot]))
            return static_cast<int>(i);
    }
    return -1;
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    updateRecord();
    // Controls and handlers called on the way may post or cancel the row themselves, so the state
    // is tested again after each of them.
    if (!isEditing())
        return;
    notify(DataEvent::CheckBrowseMode);
    if (beforePost)
        beforePost(*this);
    if (!isEditing()) // the handler finished the row itself
        return;
    // Comes before the check of required fields, so a value filled in at this point counts.
    beforeApply();
    checkRequiredFields();
    Row &row = m_rows[static_cast<size_t>(m_cursor)];
    if (m_state == DataSetState::Insert) {
        // If writing throws, the lines below are not reached: the row stays in its edit state with
        // its values and can be corrected or cancelled.
        applyInsert(row);
    } else if (const int erstes = firstChangedField(m_oldRow, row); erstes >= 0) {
        // a row nobody changed is not written
        const QScopedValueRollback ab(m_firstChangedField, erstes);
        // m_firstChangedField carries the index only during this call and returns to its former
        // value afterwards, also on an exception.
        applyUpdate(m_oldRow, row);
    }
    m_oldRow.clear();
    m_modified = false;
    if (m_hasCalcFields)
        computeCalcFields(m_rows[static_cast<size_t>(m_cursor)]);
    setState(DataSetState::Browse);
    notify(DataEvent::RecordChange);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    if (m_state == DataSetState::Insert) {
        // The row existed in memory only. The one that followed it becomes current, or the last
        // one if none followed.
        m_rows.erase(m_rows.begin() + m_cursor);
        if (m_rows.empty())
            m_cursor = -1;
        else
            m_cursor = std::min(m_cursor, static_cast<int>(m_rows.size()) - 1);
        m_eof = m_rows.empty();
        m_bof = m_cursor <= 0;
    } else if (!m_oldRow.empty()) {
        // Puts back the copy made by edit(), calculated values included.
        m_rows[static_cast<size_t>(m_cursor)] = m_oldRow;
    }
    m_oldRow.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    notify(DataEvent::DataSetChange);
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        // A row not yet written has nothing to delete in the source, so dropping it is enough.
        cancel();
        return;
    }
    if (m_rows.empty())
        raise(QStringLiteral("Operation bei leerer Datenmenge nicht möglich."));
    if (!canModify())
        raise(QStringLiteral("Die Datenmenge ist schreibgeschützt und kann nicht bearbeitet werden."));
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // While a row is being edited, the saved copy is used, because the source knows the row by its
    // old values and not by the unsaved ones.
    const Row victim =
        m_state == DataSetState::Edit && !m_oldRow.empty() ? m_oldRow : m_rows[static_cast<size_t>(m_cursor)];
    // Comes before the row is removed here: if the source refuses, the exception leaves the list
    // and the cursor as they were.
    applyDelete(victim);
    if (m_state == DataSetState::Edit)
        m_rows[static_cast<size_t>(m_cursor)] = victim;
    m_rows.erase(m_rows.begin() + m_cursor);
    fetchUntil(m_cursor); // the following row becomes current
    if (m_rows.empty()) {
        m_cursor = -1;
    } else {
        // After deleting the last of three rows the cursor would be 2 with two rows left, so it
        // goes back to 1.
        m_cursor = std::min(m_cursor, static_cast<int>(m_rows.size()) - 1);
    }
    m_eof = m_rows.empty();
    m_bof = m_cursor <= 0;
    m_oldRow.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    notify(DataEvent::DataSetChange);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

} // namespace qz::data
