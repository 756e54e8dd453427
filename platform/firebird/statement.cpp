/*
 * Runs SQL on a Firebird attachment and turns the resulting rows into QVariants. The text's
 * placeholders are parsed first, then prepare() obtains the statement handle and describes its
 * input and output messages. execute() encodes the parameters into an input buffer and either
 * opens a cursor or receives one row directly, and value() and its relatives decode from the
 * single output buffer that the next fetch overwrites. Cursor, statement and metadata are released
 * in that order, and callbacks from the database and the transaction drop them when their owner
 * goes away.
 */
#include "platform/firebird/statement.h"

#include "platform/firebird/database.h"
#include "platform/firebird/fbapi_p.h"
#include "platform/firebird/sqlvalue_p.h"
#include "platform/firebird/statementcounter.h"
#include "platform/firebird/statementtrace.h"

#include <atomic>
#include <ibase.h>

#include <cstring>

namespace qz::fb {

using namespace Firebird;
using detail::call;

// (named, so the record below may hold its types in a unity build)
namespace anweisung_intern {

// The shape of one input slot without its value. bindInput() compares the shapes of this run with
// those of the last one to decide whether the input message can be kept.
struct InputSlot {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    bool operator==(const InputSlot &) const = default;
};

// Process-wide counters, shared by the statements of all threads. Relaxed order is enough because
// no other data is published through them.
std::atomic<quint64> g_prepared {0};
std::atomic<quint64> g_executed {0};

} // namespace anweisung_intern

using namespace anweisung_intern;

quint64 preparedStatements()
{
    return g_prepared.load(std::memory_order_relaxed);
}

quint64 executedStatements()
{
    return g_executed.load(std::memory_order_relaxed);
}

struct Statement::Impl {
    IStatement *stmt = nullptr;
    // Set by prepare() and kept as the template from which bindInput() builds inMeta.
    IMessageMetadata *inPrepared = nullptr; // as Firebird describes the input
    IMessageMetadata *inMeta = nullptr; // the message we send
    // The slots inMeta was built from. Clear them together with inMeta, or a later comparison
    // would run against a message that is gone.
    std::vector<InputSlot> inSlots;
    std::vector<unsigned char> inBuffer;
    // Layout of outBuffer, also handed to the engine when the statement runs, so the offsets below
    // match what it writes.
    IMessageMetadata *outMeta = nullptr;
    // Holds one row, so a value not yet decoded is lost with the next fetch.
    std::vector<unsigned char> outBuffer;
    // Parallel arrays with one entry per column, in the order of m_columns. The raw types are
    // stored without the nullable bit.
    std::vector<unsigned> outOffset, outNullOffset, outRawType, outLength;
    IResultSet *cursor = nullptr;
    unsigned type = 0;
    QString preparedSql; // the text as sent to Firebird
    QHash<QString, int> columnIndex;

    // Takes the pointer by reference so that the member itself becomes null, which makes a second
    // release of the same member do nothing.
    void releaseMeta(IMessageMetadata *&m)
    {
        if (m) {
            m->release();
            m = nullptr;
        }
    }
};

Statement::Statement(Database *database, Transaction *transaction)
    : d(std::make_unique<Impl>())
{
    setDatabase(database);
    m_transaction = transaction;
}

// The handles go first, while database and transaction are still known. m_database is a QPointer,
// so a database destroyed earlier reads as null and freeHandles() then only releases the
// statement.
Statement::~Statement()
{
    freeHandles();
    if (m_transaction)
        m_transaction->removeClient(this);
    if (m_database)
        m_database->removeClient(this);
}

void Statement::setDatabase(Database *database)
{
    if (database == m_database)
        return;
    // The handles belong to the old attachment, so they must go while m_database still points to
    // it; freeHandles() asks it whether the connection is open.
    freeHandles();
    if (m_database)
        m_database->removeClient(this);
    m_database = database;
    if (m_database) {
        m_database->addClient(this);
        // A transaction already assigned is kept; the default one only fills a gap.
        if (!m_transaction)
            m_transaction = m_database->defaultTransaction();
    }
}

void Statement::setTransaction(Transaction *transaction)
{
    if (transaction == m_transaction)
        return;
    // The cursor lives in the old transaction and has to be closed before the change. The prepared
    // statement stays usable, since only running it needs the transaction's handle.
    freeCursor();
    if (m_transaction)
        m_transaction->removeClient(this);
    m_transaction = transaction;
}

void Statement::setSql(const QString &sql)
{
    // The same text keeps the prepared handle and its columns, so setting it before each run costs
    // no new preparation.
    if (sql == m_sql && isPrepared())
        return;
    freeHandles();
    m_sql = sql;
    const ParsedSql parsed = parseSqlParams(sql);
    // Copied before the placeholders are replaced, so that values already set can be handed on to
    // the new list.
    Params old = m_params;
    m_params.setPlaceholders(parsed.placeholders);
    m_params.assignValues(old);
    d->preparedSql = parsed.sql;
}

bool Statement::isPrepared() const
{
    return d->stmt != nullptr;
}

bool Statement::isOpen() const
{
    return d->cursor != nullptr || m_singleRow;
}

void Statement::prepare()
{
    if (isPrepared())
        return;
    if (!m_database || !m_database->isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    if (!m_transaction)
        throw Error(QStringLiteral("Der Anweisung ist keine Transaktion zugeordnet."));
    Pruefe_Anweisungstext(d->preparedSql);
    // The engine needs a running transaction to prepare, so this has to come before the handle is
    // taken below.
    m_transaction->ensureStarted();
    const QByteArray text = d->preparedSql.toUtf8();
    IAttachment *att = m_database->attachment();
    ITransaction *tra = m_transaction->handle();
    d->stmt = call([&](ThrowStatusWrapper *st) {
        return att->prepare(st, tra, static_cast<unsigned>(text.size()), text.constData(),
                            static_cast<unsigned>(m_database->sqlDialect()), IStatement::PREPARE_PREFETCH_METADATA);
    });
    call([&](ThrowStatusWrapper *st) {
        d->type = d->stmt->getType(st);
        d->inPrepared = d->stmt->getInputMetadata(st);
    });
    const unsigned inCount = call([&](ThrowStatusWrapper *st) { return d->inPrepared->getCount(st); });
    // Firebird's count of inputs decides. Where the parser found a different number, the list is
    // replaced by that many nameless placeholders, because bindInput() walks the map and the input
    // metadata with one index.
    if (inCount != m_params.placeholderMap().size())
        m_params.setPlaceholders(QStringList(QVector<QString>(inCount)));
    // fetch_add returns the count before the increment, so one is added: after 7 preparations this
    // one gets number 8. A statement never prepared keeps 0.
    describeOutput();
    // the process's count of preparations numbers this one
    m_preparation = g_prepared.fetch_add(1, std::memory_order_relaxed) + 1;
    // Reached only when the steps above did not throw. Observer and trace get the caller's text,
    // not the form with the parameters parsed out.
    if (const auto &observer = m_database->prepareObserver())
        observer(m_sql);
    StatementTrace::note(m_database.data(), StatementTrace::Kind::Prepare, m_sql);
}

void Statement::describeOutput()
{
    m_columns.clear();
    d->columnIndex.clear();
    call([&](ThrowStatusWrapper *st) {
        d->outMeta = d->stmt->getOutputMetadata(st);
        const unsigned n = d->outMeta->getCount(st);
        // Sized for exactly one row and reused for each fetch.
        d->outBuffer.assign(d->outMeta->getMessageLength(st), 0);
        d->outOffset.resize(n);
        d->outNullOffset.resize(n);
        d->outRawType.resize(n);
        d->outLength.resize(n);
        m_columns.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Column &c = m_columns[i];
            c.name = QString::fromUtf8(d->outMeta->getAlias(st, i));
            c.field = QString::fromUtf8(d->outMeta->getField(st, i));
            c.relation = QString::fromUtf8(d->outMeta->getRelation(st, i));
            const unsigned raw = d->outMeta->getType(st, i);
            const unsigned len = d->outMeta->getLength(st, i);
            c.subType = d->outMeta->getSubType(st, i);
            c.scale = d->outMeta->getScale(st, i);
            c.charSet = static_cast<int>(d->outMeta->getCharSet(st, i));
            c.nullable = d->outMeta->isNullable(st, i);
            c.type = detail::sqlTypeOf(raw);
            // Firebird gives the length in bytes. With 4 bytes per character, a length of 40
            // becomes a size of 10; for other types the byte length stands.
            c.size = c.isText() ? static_cast<int>(len / detail::bytesPerChar(c.charSet)) : static_cast<int>(len);
            d->outOffset[i] = d->outMeta->getOffset(st, i);
            d->outNullOffset[i] = d->outMeta->getNullOffset(st, i);
            // The lowest bit only says that the column may be NULL: 449 and 448 are both
            // SQL_VARYING. Without it the type compares directly with the SQL_ constants.
            d->outRawType[i] = raw & ~1u;
            d->outLength[i] = len;
            // Of several columns with the same name, compared without regard to case, the first
            // one is found by name; the others are reachable by index only.
            if (!d->columnIndex.contains(c.name.toUpper()))
                d->columnIndex.insert(c.name.toUpper(), static_cast<int>(i));
        }
    });
}

void Statement::unprepare()
{
    freeHandles();
}

// Ends the current result but leaves the statement prepared. Also called with no cursor open, to
// reset the row state and leave the transaction's client list.
void Statement::freeCursor()
{
    if (d->cursor) {
        IResultSet *rs = d->cursor;
        // The member is cleared before the call, so a failing close leaves no stale pointer
        // behind. A successful close gives up the interface itself; after a failed one it has to
        // be released by hand.
        d->cursor = nullptr;
        try {
            call([&](ThrowStatusWrapper *st) { rs->close(st); });
        } catch (const Error &) {
            rs->release();
        }
    }
    if (m_transaction)
        m_transaction->removeClient(this);
    m_singleRow = false;
    m_eof = true;
}

// Undoes prepare() but keeps the SQL text and the parameter values, so a later prepare() can build
// everything again. The cursor goes before the statement it came from.
void Statement::freeHandles()
{
    freeCursor();
    d->releaseMeta(d->inMeta);
    d->releaseMeta(d->inPrepared);
    d->releaseMeta(d->outMeta);
    d->inSlots.clear();
    if (d->stmt) {
        IStatement *s = d->stmt;
        d->stmt = nullptr;
        try {
            // Freeing talks to the server and so needs a connection; without one, or when it
            // fails, only the local interface is dropped.
            if (m_database && m_database->isConnected())
                call([&](ThrowStatusWrapper *st) { s->free(st); });
            else
                s->release();
        } catch (const Error &) {
            s->release();
        }
    }
    m_columns.clear();
    d->columnIndex.clear();
}

void Statement::databaseClosing()
{
    // The attachment goes away: only release, never talk to it any more.
    if (d->cursor) {
        d->cursor->release();
        d->cursor = nullptr;
    }
    if (d->stmt) {
        d->stmt->release();
        d->stmt = nullptr;
    }
    // Cursor and statement are null by now, so this makes no server call and just releases the
    // metadata and clears the columns.
    freeHandles();
}

void Statement::transactionEnding(bool retaining)
{
    // A retaining commit or rollback keeps the transaction's context, and with it the open cursor.
    if (!retaining)
        freeCursor();
}

void Statement::transactionDestroyed(Transaction *transaction)
{
    if (transaction != m_transaction)
        return;
    // its end closed the cursor already
    if (d->cursor) {
        d->cursor->release();
        d->cursor = nullptr;
    }
    m_singleRow = false;
    m_eof = true;
    m_transaction = nullptr;
}

// Prepares when needed, so it can throw like prepare(). Codes not listed here yield Unknown.
StatementType Statement::type()
{
    prepare();
    switch (d->type) {
    case isc_info_sql_stmt_select: return StatementType::Select;
    case isc_info_sql_stmt_select_for_upd: return StatementType::SelectForUpdate;
    case isc_info_sql_stmt_insert: return StatementType::Insert;
    case isc_info_sql_stmt_update: return StatementType::Update;
    case isc_info_sql_stmt_delete: return StatementType::Delete;
    case isc_info_sql_stmt_ddl: return StatementType::Ddl;
    case isc_info_sql_stmt_exec_procedure: return StatementType::ExecProcedure;
    case isc_info_sql_stmt_start_trans: return StatementType::StartTransaction;
    case isc_info_sql_stmt_commit: return StatementType::Commit;
    case isc_info_sql_stmt_rollback: return StatementType::Rollback;
    case isc_info_sql_stmt_set_generator: return StatementType::SetGenerator;
    case isc_info_sql_stmt_savepoint: return StatementType::SavePoint;
    default: return StatementType::Unknown;
    }
}

namespace {

// A text longer than the column its parameter stands for is refused before
// the statement runs, in German and with the limit, where the engine would
// answer "string right truncation" in its own words. Trailing blanks are
// cut without complaint, as the engine cuts them.
void pruefeTextlaenge(const QString &name, const QVariant &wert, const detail::InputTarget &ziel)
{
    // Only strings bound for CHAR or VARCHAR are measured; other values and blob targets pass
    // unchecked.
    if ((ziel.rawType != SQL_TEXT && ziel.rawType != SQL_VARYING) || wert.typeId() != QMetaType::QString)
        return;
    // The target length is in bytes: 40 bytes at 4 per character allow 10 characters.
    const qsizetype hoechstens = qsizetype(ziel.length) / detail::bytesPerChar(int(ziel.charSet));
    const QString text = wert.toString();
    // size() counts UTF-16 units, which are never fewer than the characters, so a text within the
    // limit here needs no closer look.
    if (text.size() <= hoechstens)
        return;
    qsizetype ende = text.size();
    while (ende > 0 && text[ende - 1] == QLatin1Char(' '))
        --ende;
    // characters, a pair of surrogates counted once
    qsizetype zeichen = ende;
    // With a limit of 10, a text of 12 units holding two surrogate pairs counts as 10 characters
    // and passes.
    for (qsizetype i = 0; i < ende; ++i)
        if (text[i].isLowSurrogate())
            --zeichen;
    if (zeichen <= hoechstens)
        return;
    const QString wem = name.isEmpty() ? QStringLiteral("Ein Text") : QStringLiteral("Der Text für \"%1\"").arg(name);
    throw Error(QStringLiteral("%1 ist %2 Zeichen lang, das Feld der Datenbank fasst höchstens %3 Zeichen.")
                    .arg(wem)
                    .arg(zeichen)
                    .arg(hoechstens),
                -303, Error::StringTruncation);
}

} // namespace

// Fills the input message in three passes: encode each value, rebuild the message layout if the
// shapes changed, then write the values. Needs a started transaction, because blobs are created in
// it.
void Statement::bindInput()
{
    const std::vector<int> &map = m_params.placeholderMap();
    const unsigned n = static_cast<unsigned>(map.size());
    if (n == 0)
        return;
    IAttachment *att = m_database->attachment();
    ITransaction *tra = m_transaction->handle();

    // Choose the message type of each slot from the value and the column
    // type Firebird expects; Firebird converts between the two.
    std::vector<InputSlot> wanted(n);
    std::vector<detail::EncodedValue> encoded(n);
    call([&](ThrowStatusWrapper *st) {
        for (unsigned i = 0; i < n; ++i) {
            // The map leads from the slot's position to a parameter, so slots and parameters need
            // not match one to one.
            const QVariant &v = m_params[map[i]].value();
            detail::InputTarget target;
            target.rawType = d->inPrepared->getType(st, i) & ~1u;
            target.subType = d->inPrepared->getSubType(st, i);
            target.length = d->inPrepared->getLength(st, i);
            target.scale = d->inPrepared->getScale(st, i);
            target.charSet = d->inPrepared->getCharSet(st, i);
            pruefeTextlaenge(m_params[map[i]].name(), v, target);
            encoded[i] = detail::encodeInput(v, target);
            wanted[i] = InputSlot {encoded[i].rawType, encoded[i].subType, encoded[i].length, encoded[i].scale,
                                   encoded[i].charSet};
        }
    });

    // Running again with values of the same shape keeps the layout and overwrites only the buffer.
    if (!d->inMeta || wanted != d->inSlots) {
        d->releaseMeta(d->inMeta);
        call([&](ThrowStatusWrapper *st) {
            IMetadataBuilder *b = d->inPrepared->getBuilder(st);
            for (unsigned i = 0; i < n; ++i) {
                const InputSlot &s = wanted[i];
                // The set bit marks the slot as nullable, so NULL can be sent whatever the column
                // itself allows.
                b->setType(st, i, s.type | 1u);
                b->setSubType(st, i, s.subType);
                b->setLength(st, i, s.length);
                b->setScale(st, i, s.scale);
                b->setCharSet(st, i, s.charSet);
            }
            d->inMeta = b->getMetadata(st);
            b->release();
            d->inBuffer.assign(d->inMeta->getMessageLength(st), 0);
        });
        d->inSlots = wanted;
    }

    call([&](ThrowStatusWrapper *st) {
        unsigned char *buf = d->inBuffer.data();
        for (unsigned i = 0; i < n; ++i) {
            const unsigned off = d->inMeta->getOffset(st, i);
            const unsigned nullOff = d->inMeta->getNullOffset(st, i);
            detail::EncodedValue &e = encoded[i];
            *reinterpret_cast<short *>(buf + nullOff) = e.isNull ? -1 : 0;
            // The indicator alone carries the NULL; the value's bytes in the buffer keep their old
            // content and are not read.
            if (e.isNull)
                continue;
            if (e.isBlob) {
                // A blob's content does not travel in the message. It is written to a new blob
                // first, and the message takes only its id.
                ISC_QUAD id {};
                IBlob *blob = att->createBlob(st, tra, &id, 0, nullptr);
                const char *p = e.bytes.constData();
                qsizetype left = e.bytes.size();
                while (left > 0) {
                    // A segment's length is limited to 16 bits, hence the pieces: 70000 bytes go
                    // out as 32768, 32768 and 4464.
                    const unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(left, 32 * 1024));
                    blob->putSegment(st, chunk, p);
                    p += chunk;
                    left -= chunk;
                }
                blob->close(st);
                std::memcpy(buf + off, &id, sizeof id);
            } else if (e.rawType == SQL_VARYING) {
                // A VARCHAR starts with a two-byte length word and the text follows directly, so
                // "abc" takes five bytes.
                const unsigned short len = static_cast<unsigned short>(e.bytes.size());
                std::memcpy(buf + off, &len, sizeof len);
                std::memcpy(buf + off + sizeof len, e.bytes.constData(), len);
            } else {
                std::memcpy(buf + off, e.bytes.constData(), static_cast<size_t>(e.bytes.size()));
            }
        }
    });
}

void Statement::execute()
{
    freeCursor();
    prepare();
    StatementTrace::note(m_database.data(), StatementTrace::Kind::Statement, m_sql);
    // Not covered by prepare(), which returns at once for a prepared statement even if the
    // transaction has ended since. It must precede bindInput(), which uses the handle.
    m_transaction->ensureStarted();
    bindInput();
    // Counted before the engine is called, so a run the engine refuses is included, while one that
    // fails in binding is not.
    g_executed.fetch_add(1, std::memory_order_relaxed);
    ITransaction *tra = m_transaction->handle();
    IMessageMetadata *inMeta = m_params.placeholderMap().empty() ? nullptr : d->inMeta;
    void *inBuf = inMeta ? d->inBuffer.data() : nullptr;
    const bool hasCursor = d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
    if (hasCursor) {
        d->cursor =
            call([&](ThrowStatusWrapper *st) { return d->stmt->openCursor(st, tra, inMeta, inBuf, d->outMeta, 0); });
        // Registered so that the transaction can have the cursor closed before it ends;
        // freeCursor() signs off again.
        m_transaction->addClient(this);
        m_eof = false;
        // Fetches the first row at once. If there is none, this closes the cursor and sets m_eof
        // again.
        next();
        return;
    }
    const bool hasOutput = !m_columns.empty();
    call([&](ThrowStatusWrapper *st) {
        d->stmt->execute(st, tra, inMeta, inBuf, hasOutput ? d->outMeta : nullptr,
                         hasOutput ? d->outBuffer.data() : nullptr);
    });
    if (hasOutput) {
        // The row is already in outBuffer and no cursor exists. The flag makes isOpen() true until
        // the first next() ends the result.
        m_singleRow = true;
        m_eof = false;
    }
}

bool Statement::next()
{
    if (m_singleRow) {
        m_singleRow = false;
        m_eof = true;
        return false;
    }
    if (!d->cursor) {
        m_eof = true;
        return false;
    }
    const int rc = call([&](ThrowStatusWrapper *st) { return d->cursor->fetchNext(st, d->outBuffer.data()); });
    if (rc == IStatus::RESULT_OK)
        return true;
    // At the end the cursor is closed at once, not left open until close() or the next run.
    freeCursor();
    return false;
}

void Statement::close()
{
    freeCursor();
}

int Statement::rowsAffected()
{
    if (!d->stmt)
        return -1;
    return static_cast<int>(call([&](ThrowStatusWrapper *st) { return d->stmt->getAffectedRecords(st); }));
}

int Statement::columnIndex(const QString &name) const
{
    return d->columnIndex.value(name.toUpper(), -1);
}

// Reads the indicator stored beside the value, where 0 means a value is present. The range check
// also serves decode() and asDayCount(), which call this first; after unprepare() there are no
// columns and every index throws.
bool Statement::isNull(int i) const
{
    if (i < 0 || i >= columnCount())
        throw Error(QStringLiteral("Spalte %1 existiert nicht.").arg(i));
    return *reinterpret_cast<const short *>(d->outBuffer.data() + d->outNullOffset[static_cast<size_t>(i)]) != 0;
}

QVariant Statement::decode(int i) const
{
    if (isNull(i))
        return QVariant();
    const size_t k = static_cast<size_t>(i);
    const unsigned char *p = d->outBuffer.data() + d->outOffset[k];
    const Column &c = m_columns[k];
    if (c.type == SqlType::Blob) {
        // The row holds only the blob's id. The content is fetched on each call, so the
        // transaction must still be running, and a value used twice is better kept by the caller.
        IAttachment *att = m_database->attachment();
        ITransaction *tra = m_transaction->handle();
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        const QByteArray data = call([&](ThrowStatusWrapper *st) {
            QByteArray out;
            IBlob *blob = att->openBlob(st, tra, &id, 0, nullptr);
            char chunk[32 * 1024];
            for (;;) {
                unsigned got = 0;
                // A segment longer than the chunk arrives in several parts; each is appended, and
                // only RESULT_NO_DATA ends the loop.
                const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
                if (rc == IStatus::RESULT_NO_DATA)
                    break;
                out.append(chunk, got);
            }
            blob->close(st);
            return out;
        });
        // Subtype 1 is text and is decoded by the column's character set; other subtypes stay raw
        // bytes.
        if (c.subType == 1)
            return detail::decodeText(data.constData(), data.size(), c.charSet);
        return data;
    }
    return detail::decodeValue(p, d->outRawType[k], d->outLength[k], c);
}

QVariant Statement::value(int i) const
{
    return decode(i);
}

QVariant Statement::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Feld %1 nicht gefunden.").arg(name));
    return decode(i);
}

// NULL becomes an empty string here, and 0 in asInteger() and asDouble(). Where the difference
// matters, ask isNull() first.
QString Statement::asString(int i) const
{
    return decode(i).toString();
}

qint64 Statement::asInteger(int i) const
{
    return decode(i).toLongLong();
}

double Statement::asDouble(int i) const
{
    return decode(i).toDouble();
}

// For example, 1.1.1900 06:00 gives 2.25: two whole days and a quarter.
std::optional<double> Statement::asDayCount(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const size_t k = static_cast<size_t>(i);
    return detail::dayCount(d->outBuffer.data() + d->outOffset[k], d->outRawType[k]);
}

QString Statement::plan(bool detailed)
{
    prepare();
    return QString::fromUtf8(call([&](ThrowStatusWrapper *st) { return d->stmt->getPlan(st, detailed); }));
}

} // namespace qz::fb
