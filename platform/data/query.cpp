/*
 * Runs an SQL statement, feeds its rows to the dataset base class and writes edited rows back with
 * statements taken from an update object. Opening goes through openSource, which takes parameters
 * from a master dataset, prepares, executes and describes the columns; fetchRows then pulls rows
 * in portions and closeSource lets the cursor go. Posting goes through the apply methods, which
 * bind statement parameters by field name. Reading and writing may use different transactions, and
 * while open the query is registered as a client of them, so that a hard end of either closes it.
 */
#include "platform/data/query.h"

#include "platform/data/datasource.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace qz::data {

namespace {

// Maps a column of the statement to a field type. Integer columns with a negative scale are exact
// decimals: a scale of -2 gives BCD with two decimals, so a stored 1234 means 12.34. The size is
// set for text columns alone and the scale for BCD alone; otherwise both are zero.
FieldType fieldTypeOf(const fb::Column &c, int &size, int &scale)
{
    size = 0;
    scale = 0;
    switch (c.type) {
    case fb::SqlType::Char: size = c.size; return FieldType::FixedChar;
    case fb::SqlType::VarChar: size = c.size; return FieldType::String;
    case fb::SqlType::SmallInt:
    case fb::SqlType::Integer:
    case fb::SqlType::BigInt:
        if (c.scale < 0) {
            scale = -c.scale;
            return FieldType::BCD;
        }
        return c.type == fb::SqlType::SmallInt  ? FieldType::SmallInt
               : c.type == fb::SqlType::Integer ? FieldType::Integer
                                                : FieldType::LargeInt;
    case fb::SqlType::Float:
    case fb::SqlType::Double: return FieldType::Float;
    case fb::SqlType::Timestamp: return FieldType::DateTime;
    case fb::SqlType::Date: return FieldType::Date;
    case fb::SqlType::Time: return FieldType::Time;
    case fb::SqlType::Blob: return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case fb::SqlType::Boolean: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

} // namespace

Query::Query(fb::Database *database, fb::Transaction *transaction, QObject *parent)
    : DataSet(parent)
    , m_database(database)
    , m_transaction(transaction)
{
    m_sql.onChange = [this] { sqlChanged(); };
}

Query::~Query()
{
    // An exception leaving a destructor would end the program, so a failure while closing is
    // logged and the teardown goes on.
    try {
        close();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Abfrage: Schließen beim Abbau");
    }
    // After a close that failed part-way the registrations may still stand, and the transactions
    // would keep a pointer to a destroyed client.
    if (m_openTransaction)
        m_openTransaction->removeClient(this);
    if (m_writeTransaction)
        m_writeTransaction->removeClient(this);
    // the statements are clients of the private auto-commit transaction:
    // they go before it does
    m_stmt.reset();
    for (std::unique_ptr<fb::Statement> &s : m_updateStmts)
        s.reset();
    m_modifyStmts.clear();
    m_generatorStmt.reset();
    m_autoTransaction.reset();
}

void Query::setDatabase(fb::Database *database)
{
    if (database == m_database)
        return;
    close();
    unprepare();
    m_database = database;
}

void Query::setTransaction(fb::Transaction *transaction)
{
    if (transaction == m_transaction)
        return;
    close();
    unprepare();
    // no statement may keep the old transaction: its owner may free it now
    if (m_stmt)
        m_stmt->setTransaction(nullptr);
    releaseWriteStatements();
    m_transaction = transaction;
}

// Detaches the write statements but keeps them; updateStatement and generatorValue set a
// transaction again before the next use.
void Query::releaseWriteStatements()
{
    for (auto &s : m_updateStmts)
        if (s)
            s->setTransaction(nullptr);
    for (auto &[sql, s] : m_modifyStmts)
        s->setTransaction(nullptr);
    if (m_generatorStmt)
        m_generatorStmt->setTransaction(nullptr);
}

void Query::setWriteTransaction(fb::Transaction *transaction)
{
    if (transaction == m_writeTransaction)
        return;
    // An open query is a client of the old write transaction, and closeSource must deregister from
    // that one before the pointer changes.
    close();
    releaseWriteStatements();
    m_writeTransaction = transaction;
}

fb::Transaction *Query::writeTransaction()
{
    if (!m_writeTransaction)
        return activeTransaction();
    if (!m_database || !m_database->isConnected())
        raise(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    m_writeTransaction->ensureStarted();
    return m_writeTransaction;
}

// The assigned transaction comes first, then the private one in auto-commit mode, then the
// database's default. In auto-commit mode the result is null until activeTransaction has created
// the private one.
fb::Transaction *Query::transaction() const
{
    if (m_transaction)
        return m_transaction;
    if (m_autoCommit)
        return m_autoTransaction.get();
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void Query::setAutoCommit(bool on)
{
    if (on == m_autoCommit)
        return;
    close();
    unprepare();
    m_autoCommit = on;
}

// Commits the private transaction, closing the cursor first because it cannot outlive the commit.
// An assigned transaction is left to its owner.
void Query::endAutoTransaction()
{
    if (!m_autoTransaction || m_transaction)
        return;
    if (m_autoTransaction->isActive()) {
        if (m_stmt)
            m_stmt->close();
        m_autoTransaction->commit();
    }
}

fb::Transaction *Query::activeTransaction()
{
    if (!m_database || !m_database->isConnected())
        raise(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // Created on first need and then kept; after a commit by endAutoTransaction, ensureStarted
    // below begins it again.
    if (m_autoCommit && !m_transaction && !m_autoTransaction) {
        // read committed; a lock held elsewhere is waited for a few seconds only
        fb::TransactionOptions o;
        o.isolation = fb::Isolation::ReadCommitted;
        o.lockTimeout = 5;
        m_autoTransaction = std::make_unique<fb::Transaction>(m_database, o);
    }
    fb::Transaction *t = transaction();
    if (!t)
        raise(QStringLiteral("Der Datenmenge ist keine Transaktion zugeordnet."));
    t->ensureStarted();
    return t;
}

void Query::sqlChanged()
{
    if (isActive())
        close();
    if (m_stmt)
        m_stmt->unprepare();
    m_computedKnown = false;
    const fb::ParsedSql parsed = fb::parseSqlParams(m_sql.text());
    // Copied before the placeholders are replaced, so that values already set can be carried over
    // to the new list.
    fb::Params old = m_params;
    m_params.setPlaceholders(parsed.placeholders);
    m_params.assignValues(old);
}

bool Query::isPrepared() const
{
    return m_stmt && m_stmt->isPrepared();
}

void Query::prepare()
{
    fb::Transaction *t = activeTransaction();
    if (!m_stmt)
        m_stmt = std::make_unique<fb::Statement>();
    m_stmt->setDatabase(m_database);
    m_stmt->setTransaction(t);
    m_stmt->setSql(m_sql.text());
    m_stmt->prepare();
}

// The read statement object stays for the next prepare, while the write statements are discarded
// and made anew by updateStatement.
void Query::unprepare()
{
    if (m_stmt)
        m_stmt->unprepare();
    for (auto &s : m_updateStmts)
        s.reset();
    for (auto &s : m_updateSql)
        s.clear();
    m_modifyStmts.clear();
}

QString Query::plan()
{
    prepare();
    return m_stmt->plan();
}

void Query::execSQL()
{
    if (isActive())
        close();
    prepare();
    for (int i = 0; i < m_params.count(); ++i)
        m_stmt->params()[i].setValue(m_params[i].value());
    try {
        m_stmt->execute();
    } catch (...) {
        // In auto-commit mode nobody else ends the private transaction, so a failed statement
        // would leave it open with its locks.
        if (m_autoCommit && m_autoTransaction && m_autoTransaction->isActive())
            m_autoTransaction->rollback();
        throw;
    }
    m_rowsAffected = m_stmt->rowsAffected();
    m_stmt->close();
    if (m_autoCommit)
        endAutoTransaction();
}

DataSource *Query::dataSource() const
{
    return m_master;
}

void Query::setDataSource(DataSource *master)
{
    if (m_masterConnection)
        disconnect(m_masterConnection);
    m_master = master;
    if (m_master)
        m_masterConnection = connect(m_master, &DataSource::dataEvent, this, &Query::masterChanged);
}

// Compares each named parameter with the master's field of the same name; parameters without such
// a field keep the value they have. With apply off nothing is written and the first difference
// already gives true. A closed master supplies null values.
bool Query::paramsFromMaster(bool apply)
{
    if (!m_master || !m_master->dataSet())
        return false;
    DataSet *md = m_master->dataSet();
    bool changed = false;
    for (int i = 0; i < m_params.count(); ++i) {
        fb::Param &p = m_params[i];
        if (p.name().isEmpty())
            continue;
        if (Field *f = md->findField(p.name())) {
            const QVariant v = md->isActive() ? f->value() : QVariant();
            // Null is compared separately because an empty text and a null text can be equal as
            // variants.
            if (v != p.value() || v.isNull() != p.isNull()) {
                if (!apply)
                    return true;
                p.setValue(v);
                changed = true;
            }
        }
    }
    return changed;
}

// True when the rows on hand still fit the master: the same reading of its rows and the same
// parameter values. If the serial was 7 at the opening and is 8 now, the result is false even when
// the values agree.
bool Query::followsMaster()
{
    const DataSet *md = m_master ? m_master->dataSet() : nullptr;
    return isActive() && md && md->isActive() && md->readSerial() == m_masterReadSerial && !paramsFromMaster(false);
}

void Query::masterChanged(DataEvent event, Field *field)
{
    DataSet *md = m_master ? m_master->dataSet() : nullptr;
    if (event == DataEvent::ActiveChange && (!md || !md->isActive())) {
        close();
        return;
    }
    if (!isActive())
        return;
    switch (event) {
    case DataEvent::FieldChange:
        if (!field || !m_params.find(field->fieldName()))
            return;
        break;
    case DataEvent::RecordChange:
    case DataEvent::DataSetChange:
    case DataEvent::DataSetScroll:
    case DataEvent::ActiveChange: break;
    default: return;
    }
    // A new current row of the master, or its rows read anew, bring other
    // rows; the same rows need no second reading (an opening of the master
    // tells both its activation and its new rows).
    const bool neuGelesen = (event == DataEvent::DataSetChange || event == DataEvent::ActiveChange) && md
                            && md->readSerial() != m_masterReadSerial;
    // Scrolling the master from key 5 to key 6 changes a parameter and reopens; scrolling between
    // two rows that share the linked value changes nothing, and the rows stay.
    if (!paramsFromMaster() && !neuGelesen)
        return;
    disableControls();
    // The enableControls call must run on both paths to balance disableControls, or bound controls
    // would stay frozen after a failed reopening.
    try {
        close();
        open();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

const std::vector<DataSet::ColumnDef> &Query::openSource()
{
    fb::Transaction *t = activeTransaction();
    // Done before the execution, so that the rows belong to the master's present row; the serial
    // noted next is what masterChanged and followsMaster compare with.
    paramsFromMaster();
    const DataSet *md = m_master ? m_master->dataSet() : nullptr;
    m_masterReadSerial = md ? md->readSerial() : 0;
    prepare();
    const fb::StatementType type = m_stmt->type();
    // Checked before the execution, so an INSERT opened as a dataset is refused without having
    // run.
    if (type != fb::StatementType::Select && type != fb::StatementType::SelectForUpdate
        && type != fb::StatementType::ExecProcedure)
        raise(QStringLiteral("Die Anweisung liefert keine Datenmenge."));
    // Taken out of the member at once, so prefetched rows serve one opening at most, even if they
    // prove unusable below.
    std::optional<std::deque<Row>> prefetched = std::exchange(m_prefetched, std::nullopt);
    if (prefetched) {
        QVariantList werte;
        for (int i = 0; i < m_params.count(); ++i)
            werte << m_params[i].value();
        const auto breite = static_cast<size_t>(m_stmt->columnCount());
        // The rows are used only if the parameters still have the values noted with them and each
        // row is as wide as the statement's column list. Rows stored for key 5 are dropped when
        // the parameter is now 6, and the statement is executed instead.
        if (werte != std::exchange(m_prefetchedParams, {})
            || std::any_of(prefetched->begin(), prefetched->end(),
                           [breite](const Row &row) { return row.size() != breite; }))
            prefetched.reset();
    }
    if (prefetched) {
        m_prefetchedOpen = std::move(prefetched);
        m_firstRowPending = false;
    } else {
        for (int i = 0; i < m_params.count(); ++i)
            m_stmt->params()[i].setValue(m_params[i].value());
        m_stmt->execute();
        // After execute the statement already stands on its first row, so fetchRows must take that
        // row before calling next; an empty result leaves nothing pending.
        m_firstRowPending = !m_stmt->eof();
    }
    // Remembered apart from transaction(), so that closeSource deregisters from the very
    // transaction registered with here.
    m_openTransaction = t;
    t->addClient(this);
    if (m_writeTransaction)
        m_writeTransaction->addClient(this);

    // described once per preparation: a reopening hands on the same list
    const Spaltenstand stand {m_stmt->preparation(), m_updateObject != nullptr, m_trimChar};
    if (stand == m_spaltenstand)
        return m_spalten;
    std::vector<ColumnDef> cols;
    cols.reserve(static_cast<size_t>(m_stmt->columnCount()));
    m_trimColumn.assign(static_cast<size_t>(m_stmt->columnCount()), false);
    for (int i = 0; i < m_stmt->columnCount(); ++i) {
        const fb::Column &c = m_stmt->column(i);
        ColumnDef d;
        d.name = c.name;
        d.type = fieldTypeOf(c, d.size, d.scale);
        // The storage size limits an exact number together with its scale: two bytes with two
        // decimals reach 327.67.
        if (d.type == FieldType::BCD)
            d.bytes = c.size;
        d.required = !c.nullable;
        d.relation = c.relation;
        d.column = c.field;
        cols.push_back(d);
        m_trimColumn[static_cast<size_t>(i)] = m_trimChar && c.type == fb::SqlType::Char;
    }
    if (m_updateObject)
        markComputedColumns(cols);
    // One counter for all queries, so two column descriptions do not share a stamp; atomic, so
    // that this also holds across threads.
    static std::atomic<quint64> staende {0};
    m_columnsStamp = ++staende;
    // Set only after markComputedColumns has succeeded; set earlier, a failure there would leave
    // an outdated m_spalten that the next opening takes for current.
    m_spaltenstand = stand;
    m_spalten = std::move(cols);
    return m_spalten;
}

void Query::markComputedColumns(std::vector<ColumnDef> &cols)
{
    if (!m_computedKnown) {
        // once per SQL text: which columns of the tables read are computed
        QSet<QString> relations;
        for (const ColumnDef &c : cols)
            if (!c.relation.isEmpty())
                relations.insert(c.relation.toUpper());
        m_computed.clear();
        if (!relations.isEmpty()) {
            fb::Transaction *t = activeTransaction();
            const QString sql =
                QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                               "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                               "WHERE F.RDB$COMPUTED_BLR IS NOT NULL");
            std::unique_ptr<fb::Statement> eigene;
            if (t->defaultDatabase() != m_database) {
                eigene = std::make_unique<fb::Statement>(m_database, t);
                eigene->setSql(sql);
            }
            fb::Statement &s = eigene ? *eigene : m_database->prepared(sql, t);
            s.execute();
            while (!s.eof()) {
                // System table names can come back padded with blanks, hence the trimming; both
                // sides are upper-cased for the comparison.
                const QString rel = s.asString(0).trimmed().toUpper();
                if (relations.contains(rel))
                    m_computed[rel].insert(s.asString(1).trimmed().toUpper());
                s.next();
            }
            s.close();
        }
        m_computedKnown = true;
    }
    for (ColumnDef &c : cols)
        if (m_computed.value(c.relation.toUpper()).contains(c.column.toUpper()))
            c.readOnly = true;
}

bool Query::fetchRows(int count, std::deque<Row> &out)
{
    // Cuts trailing blanks in the columns marked by openSource: "AB   " becomes "AB", while
    // leading blanks and nulls stay as they are.
    auto getrimmt = [this](int i, QVariant v) {
        if (m_trimColumn[static_cast<size_t>(i)] && !v.isNull()) {
            QString s = v.toString();
            qsizetype end = s.size();
            while (end > 0 && s[end - 1] == QLatin1Char(' '))
                --end;
            s.truncate(end);
            v = s;
        }
        return v;
    };
    if (m_prefetchedOpen) {
        std::deque<Row> &rows = *m_prefetchedOpen;
        for (int fetched = 0; (count < 0 || fetched < count) && !rows.empty(); ++fetched) {
            Row row = std::move(rows.front());
            rows.pop_front();
            row.reserve(static_cast<size_t>(fieldCount()));
            for (int i = 0; i < static_cast<int>(row.size()); ++i)
                row[static_cast<size_t>(i)] = getrimmt(i, std::move(row[static_cast<size_t>(i)]));
            out.push_back(std::move(row));
        }
        return !rows.empty();
    }
    if (!m_stmt || (!m_firstRowPending && m_stmt->eof()))
        return false;
    const int n = m_stmt->columnCount();
    // With a count of 2 on a fresh cursor, the first pass takes the row that execute delivered and
    // the second calls next once; the cursor then rests on the row last handed out. A negative
    // count reads to the end.
    for (int fetched = 0; count < 0 || fetched < count; ++fetched) {
        if (m_firstRowPending)
            m_firstRowPending = false;
        else if (!m_stmt->next())
            return false;
        Row row;
        row.reserve(static_cast<size_t>(fieldCount()));
        for (int i = 0; i < n; ++i)
            row.push_back(getrimmt(i, m_stmt->value(i)));
        out.push_back(std::move(row));
    }
    return !m_stmt->eof();
}

// Keeps rows for the next opening together with the parameter values of this moment, which
// openSource compares. Parameters must therefore be set before this call. Ignored while the query
// is open.
void Query::setPrefetchedRows(std::deque<Row> rows)
{
    if (isActive())
        return;
    m_prefetchedParams.clear();
    for (int i = 0; i < m_params.count(); ++i)
        m_prefetchedParams << m_params[i].value();
    m_prefetched = std::move(rows);
}

void Query::closeSource()
{
    m_keptColumns.clear();
    if (m_openTransaction) {
        m_openTransaction->removeClient(this);
        m_openTransaction = nullptr;
    }
    if (m_writeTransaction)
        m_writeTransaction->removeClient(this);
    m_firstRowPending = false;
    m_prefetchedOpen.reset();
    if (m_stmt)
        m_stmt->close();
    // Comes after the deregistration above, so that this commit does not reach the query again
    // through transactionEnding.
    if (m_autoCommit)
        endAutoTransaction();
}

void Query::transactionEnding(bool retaining)
{
    if (retaining || !isActive())
        return;
    // a hard end of the transaction closes the query, as the rows and
    // the cursor belong to it
    close();
}

// GEN_ID works outside transaction control: a number drawn for a row that is later cancelled is
// not given back, so gaps can arise. With the generator at 41 and a step of 1 the result is 42.
qint64 Query::generatorValue(const QString &generator, int incrementBy)
{
    fb::Transaction *t = writeTransaction();
    const QString sql =
        QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator.trimmed()).arg(incrementBy);
    // kept prepared for the next new row
    fb::Statement *g = nullptr;
    if (t->defaultDatabase() == m_database) {
        g = &m_database->prepared(sql, t);
    } else {
        if (!m_generatorStmt)
            m_generatorStmt = std::make_unique<fb::Statement>();
        g = m_generatorStmt.get();
        g->setDatabase(m_database);
        g->setTransaction(t);
        g->setSql(sql);
    }
    fb::Statement &s = *g;
    s.execute();
    const qint64 wert = s.asInteger(0);
    s.close();
    return wert;
}

void Query::newRecordInitialised()
{
    if (generatorField.isSet() && generatorField.applyEvent == GeneratorApply::OnNewRecord)
        fieldByName(generatorField.field)
            .setValue(generatorValue(generatorField.generator, generatorField.incrementBy));
}

// Draws the key only when a new row is posted, so cancelled rows use up no number; a key already
// entered is kept.
void Query::beforeApply()
{
    if (generatorField.isSet() && generatorField.applyEvent == GeneratorApply::OnPost
        && state() == DataSetState::Insert) {
        Field &f = fieldByName(generatorField.field);
        if (f.isNull())
            f.setValue(generatorValue(generatorField.generator, generatorField.incrementBy));
    }
}

// Modify statements are cached by their text, the other kinds one per kind and replaced when the
// text differs. The transaction is set at every call, since releaseWriteStatements may have taken
// it away or another may be in use now.
fb::Statement &Query::updateStatement(Kind kind, const QString &sql)
{
    fb::Transaction *t = writeTransaction();
    std::unique_ptr<fb::Statement> *slot = nullptr;
    if (kind == Kind::Modify) {
        // the narrowed statements, one per set of changed columns; a
        // dataset edited in ever new ways starts afresh now and then
        auto it = m_modifyStmts.find(sql);
        if (it == m_modifyStmts.end()) {
            if (m_modifyStmts.size() >= kModifyStatements)
                m_modifyStmts.clear();
            it = m_modifyStmts.emplace(sql, nullptr).first;
        }
        slot = &it->second;
    } else {
        const int k = static_cast<int>(kind);
        slot = &m_updateStmts[k];
        if (*slot && m_updateSql[k] != sql)
            slot->reset();
        m_updateSql[k] = sql;
    }
    if (!*slot) {
        *slot = std::make_unique<fb::Statement>(m_database, t);
        (*slot)->setSql(sql);
    }
    (*slot)->setTransaction(t);
    return **slot;
}

const SqlText &Query::updateText(Kind kind)
{
    if (!m_updateObject)
        raise(QStringLiteral("Die Datenmenge ist schreibgeschützt und kann nicht bearbeitet werden."));
    m_updateObject->generateFor(*this);
    switch (kind) {
    case Kind::Modify: return m_updateObject->modifySQL;
    case Kind::Insert: return m_updateObject->insertSQL;
    case Kind::Delete: return m_updateObject->deleteSQL;
    case Kind::Refresh: break;
    }
    return m_updateObject->refreshSQL;
}

void Query::runUpdate(Kind kind, const Row *oldRow, Row &row)
{
    const SqlText &text = updateText(kind);
    if (text.isEmpty()) {
        // Without a refresh text the row is simply not read back; for the other kinds silence
        // would lose the user's change, so they raise.
        if (kind == Kind::Refresh)
            return;
        raise(QStringLiteral("Für diese Änderung ist keine SQL-Anweisung hinterlegt."));
    }
    runStatement(kind, text.text(), oldRow, row);
}

// Fills each parameter from the field it names: OLD_ takes the value as read, NEW_ and plain names
// the edited one. If ID was changed from 5 to 6, OLD_ID is bound to 5 and both NEW_ID and ID to 6.
void Query::runStatement(Kind kind, const QString &sql, const Row *oldRow, Row &row)
{
    fb::Statement &s = updateStatement(kind, sql);
    fb::Params &p = s.params();
    for (int i = 0; i < p.count(); ++i) {
        const QString name = p[i].name();
        QString fieldName = name;
        bool old = false;
        // A field whose real name begins with OLD_ or NEW_ takes precedence over the meaning of
        // the prefix.
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && !findField(name)) {
            fieldName = name.mid(4);
            old = true;
        } else if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive) && !findField(name)) {
            fieldName = name.mid(4);
        }
        Field *f = findField(fieldName);
        if (!f)
            raise(QStringLiteral("Feld '%1' nicht gefunden.").arg(fieldName));
        const size_t slot = static_cast<size_t>(f->slot());
        // Without an old row, as on an insert, an OLD_ parameter falls back to the new value.
        if (old && oldRow && !oldRow->empty())
            p[i].setValue((*oldRow)[slot]);
        else
            p[i].setValue(row[slot]);
    }
    s.execute();
    if (kind == Kind::Refresh) {
        if (!s.eof()) {
            // Columns are matched to fields by name, and those without a data field are passed
            // over. When no row comes back, the buffer keeps the values just written.
            for (int c = 0; c < s.columnCount(); ++c)
                if (Field *f = findField(s.column(c).name); f && f->fieldKind() == FieldKind::Data)
                    row[static_cast<size_t>(f->slot())] = s.value(c);
        }
    }
    s.close();
}

// The second step brings values set by the database itself, such as those from triggers, into the
// row.
void Query::applyInsert(Row &row)
{
    runUpdate(Kind::Insert, nullptr, row);
    runUpdate(Kind::Refresh, nullptr, row);
}

void Query::applyUpdate(const Row &oldRow, Row &row)
{
    updateText(Kind::Modify); // generated for the fields as they are now
    QStringList changed;
    // the slots of the columns left out before, found once per post
    std::vector<char> kept;
    if (!m_keptColumns.isEmpty()) {
        kept.assign(row.size(), 0);
        for (const QString &column : std::as_const(m_keptColumns))
            if (const Field *f = findField(column))
                kept[static_cast<size_t>(f->slot())] = 1;
    }
    for (int i = 0; i < fieldCount(); ++i) {
        const Field &f = fieldAt(i);
        const size_t slot = static_cast<size_t>(f.slot());
        if (f.fieldKind() != FieldKind::Data)
            continue;
        // (the fields before the first changed one the post found hold what was read)
        const bool gleich = i < m_firstChangedField || sameValue(oldRow[slot], row[slot]);
        // An unchanged column is still considered if an earlier post held it back: its value has
        // not been written yet and must be once keepsColumn no longer claims it.
        if (gleich && (kept.empty() || !kept[slot]))
            continue;
        const QString column = f.fieldName().toUpper();
        if (keepsColumn && keepsColumn(column)) {
            m_keptColumns.insert(column);
        } else {
            changed << column;
            m_keptColumns.remove(column);
        }
    }
    // a row that did not change is not written (nor read back); a
    // generated statement writes only the columns that changed
    if (changed.isEmpty())
        return;
    QString narrowed;
    // When the update object can narrow the statement, an empty text means there is nothing to
    // write, though the refresh below still runs. Otherwise the full modify statement is used.
    if (m_updateObject->modifyOnly(changed, narrowed)) {
        if (!narrowed.isEmpty())
            runStatement(Kind::Modify, narrowed, &oldRow, row);
    } else {
        runUpdate(Kind::Modify, &oldRow, row);
    }
    runUpdate(Kind::Refresh, &oldRow, row);
}

void Query::applyDelete(const Row &row)
{
    // The row passed on must be writable, hence the copy. Old and new values are the same here, so
    // OLD_ and plain parameters receive equal values.
    Row copy = row;
    runUpdate(Kind::Delete, &row, copy);
}

} // namespace qz::data
