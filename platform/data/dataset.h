#pragma once

#include "platform/data/caselessname.h"
#include "platform/data/field.h"
#include "platform/data/types.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qz::data {

// What a dataset tells its data sources (and through them the bound
// controls, grids and detail datasets).
enum class DataEvent {
    FieldChange, // a field of the current row changed (field given)
    RecordChange, // the whole current row changed
    DataSetChange, // rows came or went, the dataset was opened or refreshed
    DataSetScroll, // the cursor moved
    UpdateState, // the state changed
    UpdateRecord, // bound controls: write pending input into the fields now
    CheckBrowseMode, // the row is about to be left
    ActiveChange, // opened or closed
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// The dataset model of the system: a cursor over rows with typed fields,
// the states browse, edit and insert, and the events the data modules hook
// into. Derived classes supply the rows (a query, a memory table) and write
// posted rows back.
class DataSet : public QObject
{
    Q_OBJECT
public:
    using Row = std::vector<QVariant>;
    using Handler = std::function<void(DataSet &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- events (one handler each, as the data modules assign them) ---
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, beforeScroll, afterScroll;
    Handler onNewRecord, onCalcFields;

    // --- opening and state ---
    void open();
    void close();
    void setActive(bool on) { on ? open() : close(); }
    bool isActive() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    bool isModified() const { return m_modified; }
    virtual bool canModify() const { return false; }
    // Requery: close and open again, back on the row with the same key
    // values (the key fields of locateKeyFields(), else the same position).
    virtual void refresh();
    // The bound controls show the current row again: after its fields got
    // their display formats in a handler that runs once the controls have
    // shown the opened rows (afterOpen).
    void refreshControls();
    // Changes whenever the rows are read from the source anew (opening,
    // refresh); equal numbers of two datasets mean nothing.
    quint64 readSerial() const { return m_readSerial; }

    // --- fields ---
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &fieldAt(int i) const { return *m_fields.at(static_cast<size_t>(i)); }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const;
    // The same for a name in Latin-1 that stays where it is (a literal or
    // a static table): the field found is remembered by the text's
    // address and checked against its name at each call, so that the
    // field logic's many look-ups of the same names cost no conversion.
    Field *findFieldLatin1(const char *name) const;
    Field &fieldByNameLatin1(const char *name) const;
    QStringList fieldNames() const;
    // Changes whenever the fields do (added, removed, bound to other
    // columns, made read-only): what was derived from the fields of an
    // older version is stale. Unique among all datasets of the process.
    quint64 fieldsVersion() const { return m_fieldsVersion; }
    // Declares a field before the dataset is opened: a data field keeps its
    // handlers and formats across opens; calculated and lookup fields are
    // filled by onCalcFields and the lookup properties.
    Field &declareField(const QString &name, FieldKind kind = FieldKind::Data, FieldType type = FieldType::Unknown,
                        int size = 0);
    void removeDeclaredField(const QString &name);

    // --- navigation ---
    void first();
    void last();
    bool next(); // false when it hit the end (eof() true)
    bool prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    // Rows fetched so far (a query fetches on demand; last() fetches all).
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int recNo() const { return m_cursor + 1; } // 1-based, 0 without a row
    void setRecNo(int recNo);
    bool locate(const QString &keyFields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &keyField, const QVariant &value, LocateOptions options = {})
    {
        return locate(keyField, QVariantList {value}, options);
    }
    // The value of resultField in the first row matching the keys, without
    // moving the cursor; a null QVariant when none matches.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField);

    // --- editing ---
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a modified row, cancels an unmodified one.
    void checkBrowseMode();
    // Bound controls write their pending input.
    void updateRecord();

    // --- controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- row access for grids (no cursor movement) ---
    bool fetchMore(int count);
    // Fetches every row still to come.
    void fetchAll();
    bool allFetched() const { return m_allFetched; }
    QVariant valueAt(int row, const Field &field) const;
    QString displayTextAt(int row, const Field &field) const;
    int currentRow() const { return m_cursor; }

    // --- for fields ---
    QVariant fieldValue(const Field &field) const;
    void setFieldValue(Field &field, const QVariant &value);
    // A check every text passes before it is assigned to a field of a
    // database column (the column's character set, say); it throws to
    // refuse, and the field keeps its value. One for the process, set by the
    // program at its start; none by default.
    using TextCheck = std::function<void(const Field &field, const QString &text)>;
    static void setTextCheck(TextCheck check);
    // The same for every value, of any type, assigned to a field of a
    // database column (a range the column's values keep); null values pass
    // unchecked.
    using ValueCheck = std::function<void(const Field &field, const QVariant &value)>;
    static void setValueCheck(ValueCheck check);
    QVariant fieldOldValue(const Field &field) const;

    static QString stateName(DataSetState s);

signals:
    void dataEvent(qz::data::DataEvent event, qz::data::Field *field);
    // Rows appended to the fetched rows (for item models).
    void rowsFetched(int first, int last);

protected:
    // Supplied by derived classes.
    struct ColumnDef {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        int scale = 0;
        int bytes = 0; // storage of exact numerics (2, 4 or 8), 0 when not known
        bool required = false;
        bool readOnly = false;
        QString relation;
        QString column;
    };
    // Opens the source and returns the columns (held by the source until
    // its next opening).
    virtual const std::vector<ColumnDef> &openSource() = 0;
    // A number that stays the same while the source hands on the same
    // columns (0: not known, the fields are bound at every opening).
    virtual quint64 columnsStamp() const { return 0; }
    // Appends up to `count` rows (count < 0: all); returns false at the end.
    virtual bool fetchRows(int count, std::deque<Row> &out) = 0;
    virtual void closeSource() = 0;
    // Writes back a posted or deleted row; `oldRow` is empty for inserts.
    virtual void applyInsert(Row &row) { Q_UNUSED(row); }
    virtual void applyUpdate(const Row &oldRow, Row &row)
    {
        Q_UNUSED(oldRow);
        Q_UNUSED(row);
    }
    virtual void applyDelete(const Row &row) { Q_UNUSED(row); }
    // Called after OnNewRecord left the new row (key generators).
    virtual void newRecordInitialised() { }
    // Called before the post writes (key generators applied on post).
    virtual void beforeApply() { }

    // Helpers for derived classes.
    // Fetches every row and orders them by `less`, staying on the current
    // row (stable: equal rows keep their order). Returns where each row
    // came from: row i is the one that stood at position result[i].
    std::vector<int> sortRows(const std::function<bool(const Row &, const Row &)> &less);
    // Puts the fetched rows in a new order (row i from position from[i]),
    // staying on the current row.
    void permuteRows(const std::vector<int> &from);
    // For a dataset that takes over the rows of another (a client dataset
    // of its provider): the rows the source fetched so far, handed over,
    // and more rows fetched from its source straight into `out`.
    static std::deque<Row> takeFetchedRows(DataSet &source);
    static bool fetchRowsOf(DataSet &source, int count, std::deque<Row> &out);
    int dataFieldCount() const { return m_dataFieldCount; }
    Field *dataFieldAt(int columnIndex) const;
    // The same value for the database: both null, of one type and equal, or
    // whole numbers of any width with the same value.
    static bool sameValue(const QVariant &a, const QVariant &b);
    // The place among the fields of the first data field that differs
    // between two versions of a row (-1: none; 0 for rows of another shape).
    int firstChangedField(const Row &before, const Row &now) const;
    // That place while a post writes its row: the fields before it hold
    // what was read, applyUpdate need not compare them again.
    int m_firstChangedField = 0;
    const Row &activeRow() const;
    Row &mutableActiveRow();
    void raise(const QString &message) const;
    void notify(DataEvent event, Field *field = nullptr);
    void checkActive() const;
    bool m_isRefreshing = false;

private:
    void nextReadSerial();
    quint64 m_readSerial = 0;
    friend class Field;
    void bindFields(const std::vector<ColumnDef> &cols);
    void bindSource(const std::vector<ColumnDef> &cols);
    void computeCalcFields(Row &row);
    void fetchUntil(int rowIndex);
    void afterFetch(int oldCount);
    void scrollTo(int row);
    void beginInsertAppend();
    void endInsertAppend(int position);
    void checkRequiredFields();
    void resetCursor();
    bool matches(const Row &row, const std::vector<Field *> &fields, const QVariantList &values,
                 LocateOptions options) const;
    std::vector<Field *> resolveFields(const QString &names) const;

    void fieldsChanged();

    std::vector<std::unique_ptr<Field>> m_fields; // data fields first, then the rest
    quint64 m_fieldsVersion;
    // what the fields were last bound to: the source's columns and the
    // fields' own version after the binding
    quint64 m_boundColumns = 0;
    quint64 m_boundFieldsVersion = 0;
    // findField's index of the fields by name (compared as QString does
    // without case), rebuilt on the first look-up after the fields changed
    mutable std::unordered_map<QString, Field *, CaselessNameHash, CaselessNameEqual> m_fieldIndex;
    // findFieldLatin1's fields by the address of the name asked for
    mutable std::unordered_map<const char *, Field *> m_latin1Index;
    // findField's fields by the address of a name of static storage
    mutable std::unordered_map<const QChar *, Field *> m_literalIndex;
    mutable quint64 m_indexedVersion = 0;
    void indexFields() const;
    int m_dataFieldCount = 0;
    std::deque<Row> m_rows;
    Row m_oldRow; // the row before edit()
    Row m_emptyRow; // active row of an empty dataset
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_allFetched = true;
    bool m_modified = false;
    bool m_hasCalcFields = false;
    int m_disableCount = 0;
    bool m_pendingChange = false;
    DataSetState m_state = DataSetState::Inactive;
    Row *m_calcRow = nullptr; // row being calculated in onCalcFields
    void setState(DataSetState s);
};

} // namespace qz::data
