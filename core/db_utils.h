#pragma once

// Routines with which every module posts and edits datasets, builds SQL
// texts, copies field values into statement parameters, tests for tables
// and procedures, reads single values, fills lists from lookup tables,
// counts rows, builds database paths and asks the server for its version.
//
// Lookup tables follow one convention these routines assume: an integer key
// column ID, a text column BEZ (the caption users see) and an integer
// SORT_ORDER.
//
// Routines that create a transaction, query or statement of their own free
// it before they return, also on failure; database errors of their queries
// pass to the caller.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace qz::fb {
class Database;
class ServiceManager;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::data {
class DataSet;
class Field;
class Query;
class SqlText;
} // namespace qz::data

// --- dataset state ----------------------------------------------------------

// Puts the dataset into edit state unless it is editing or inserting
// already (an empty dataset thereby gets a new row); a closed dataset raises
// the dataset layer's error.
void Edit_DataSet(qz::data::DataSet &dataSet);
// Posts a dataset that is editing or inserting. A database error of that
// post makes it try once more; an error of the second post passes to the
// caller with the dataset still editing. Other errors pass at once. In any
// other state nothing happens.
void Post_DataSet(qz::data::DataSet &dataSet);
// Inverts the integer flag field on every row of an open dataset (0 -> 1,
// anything else -> 0) and comes back to the row with the key that was
// current (the first row when it is gone). A closed dataset is left alone.
void Toggle_Flag_Alle(qz::data::DataSet &dataSet, const QString &keyField, const QString &flagField);
// Clears the value of every parameter.
void Clear_Params(qz::data::Query &query);
void Clear_Params(qz::fb::Statement &statement);
bool ByteToBool(quint8 value);
bool SmallintToBool(qint16 value);

// --- SQL text builders --------------------------------------------------------

// Maximum number of values in one IN list.
inline constexpr int kInClauseGroupSize = 1400;

// Appends the lines of an IN condition over the values, cut into groups of
// at most 1400 values joined by OR:
//   " (", "  (FIELD IN (v1,...,v1400))", "  OR", "  (FIELD IN (v1401))", " )"
// The values are written as they stand; callers pass trusted values (keys)
// only. An empty list appends nothing.
void Add_IN_Klausel(const QStringList &values, QStringList &sql, const QString &field);
void Add_IN_Klausel(const QStringList &values, qz::data::SqlText &sql, const QString &field);
void Add_IN_Klausel_Int(const QList<int> &values, QStringList &sql, const QString &field);
void Add_IN_Klausel_Int(const QList<int> &values, qz::data::SqlText &sql, const QString &field);
// The same groups over the names of "name=value" entries as one text:
// "((FIELD IN (a,b)) OR (FIELD IN (c)))"; an entry without "=" counts as a
// name as a whole. Empty for an empty list.
QString Get_IN_Klausel_Namen(const QStringList &nameValueList, const QString &field);
// "insert into TABLE (A, B) values (:A, :B)" over the writable data fields
// of the query in their order, leaving out the excluded names (any case),
// read-only and computed columns and fields without a data type; empty when
// no field remains.
QString Build_Insert_SQL(qz::data::Query &query, const QStringList &excluded, const QString &table);
// Splits a plain SELECT (no SELECT ... INTO) at its top-level FROM keyword:
// parts receives "FROM" and the rest of the statement after the keyword,
// lines the text "FROM " + that rest without a final ORDER BY clause.
// False (parts holding only "FROM") when the statement cannot be split.
bool Zerlege_SQL(const QString &statement, QStringList &parts, QStringList &lines);

// --- copying values into parameters -------------------------------------------

// Clears all parameters of the target, then copies the value of every data
// field of fieldList (not calculated, no lookup) that is not excluded and
// for which the target has a parameter of that name through Copy_Feldwert.
void Copy_Feldwerte(qz::data::DataSet &source, qz::data::Query &target, qz::data::DataSet &fieldList,
                    QStringList &messages, const QString &table, const QStringList &excluded);
// Copies the value of one field of the source's current row into the
// target's parameter of that name. A missing field or parameter is reported
// in messages, never raised. A null field leaves the parameter alone; an
// empty text clears it; a CHAR text passes trimmed.
void Copy_Feldwert(qz::data::DataSet &source, qz::data::Query &target, const QString &name, QStringList &messages,
                   const QString &table);

// --- existence tests and single values ------------------------------------------

// Whether the table exists (name as the server stores it, upper case);
// false when the database is not connected.
bool Table_Exists(qz::fb::Database &database, const QString &table);
// Whether the stored procedure exists (case-insensitive).
bool StoredProc_Exists(qz::fb::Database &database, qz::fb::Transaction &transaction, const QString &procedure);
// Number of rows of the table, optionally under a condition.
int Get_Anzahl_Datensaetze(qz::fb::Database &database, qz::fb::Transaction &transaction, const QString &table,
                           const QString &condition);
// The column of the row whose key column holds id, as text; false (value
// empty) when there is no such row or the database is not connected.
bool Get_Feldwert_by_ID(qz::fb::Database &database, const QString &table, const QString &keyColumn, QString &value,
                        int id, const QString &column);
bool Get_Bez_by_ID(qz::fb::Database &database, const QString &table, int id, QString &value);
// The key of the row whose text column equals the trimmed text; false (id 0)
// when there is none or the database is not connected.
bool Get_ID_by_Bez(qz::fb::Database &database, const QString &table, const QString &keyColumn, int &id,
                   const QString &text, const QString &textColumn);
// The value field of the row whose key field equals key, as text; the
// dataset is opened for the call when it is closed. False (value empty)
// when no row matches.
bool Get_Feldwert_aus_Query(qz::data::DataSet &query, const QVariant &key, QString &value, const QString &valueField,
                            const QString &keyField);
bool Get_Bez_aus_Query(qz::data::DataSet &query, const QVariant &key, QString &value);
// Highest value of the column; 0 for an empty table. Readers only: new keys
// come from generators.
int Get_Max_Wert_BDE(qz::fb::Database &database, const QString &table, const QString &field);
int Get_Max_Wert_DBX(qz::fb::Database &connection, const QString &table, const QString &field);
// Major version of the Firebird server (3 for "LI-V3.0.11.33703 Firebird
// 3.0"); 0 on any failure. The services manager is pointed at that server
// with these credentials and stays attached.
int Get_Firebird_Version(qz::fb::ServiceManager &service, const QString &server, const QString &user,
                         const QString &password);

// --- filling string lists ---------------------------------------------------------
// Each clears its list(s) first and adds the column's text of every row from
// the first to the last.

// From a dataset, opened for the call when it is closed.
void Fill_Liste_aus_Query(qz::data::DataSet &query, QStringList &list);
void Fill_Liste_aus_Query_Feld(qz::data::DataSet &query, QStringList &list, const QString &field);
// From an open dataset, which stays open.
void Fill_Bez_Liste(qz::data::DataSet &query, QStringList &list);
// With `unique` a text already in the list (any case) is not added again.
void Fill_Liste_Feld_aus_Query(qz::data::DataSet &query, const QString &field, bool unique, QStringList &list);
void Fill_Listen_Bez_ID_aus_Query(qz::data::DataSet &query, QStringList &names, QStringList &ids);

// From a table, read in a transaction of their own. Table, column and
// condition texts go into the SQL text as they stand.
void Fill_Liste_aus_Tabelle(qz::fb::Database &database, const QString &table, QStringList &list);
void Fill_Liste_aus_Tabelle_Feld(qz::fb::Database &database, const QString &table, QStringList &list,
                                 const QString &column);
// Ordered by SORT_ORDER, or by ID when sortOrder is false.
void Fill_Liste_aus_Tabelle_Sort(qz::fb::Database &database, const QString &table, QStringList &list, bool sortOrder);
void Fill_Liste_aus_Tabelle_Ex(qz::fb::Database &database, const QString &table, QStringList &list, bool sortOrder,
                               const QString &column);
void Fill_Liste_Where(qz::fb::Database &database, const QString &table, const QString &condition, QStringList &list);
void Fill_Liste_Where_Feld(qz::fb::Database &database, const QString &table, const QString &condition,
                           QStringList &list, const QString &column);
void Fill_Liste_Where_Ex(qz::fb::Database &database, const QString &table, const QString &condition, QStringList &list,
                         bool sortOrder, const QString &column);
// Rows whose field equals the value; an empty value also takes the rows
// where the field is null; a value longer than its text column takes none.
void Fill_Liste_Filter(qz::fb::Database &database, const QString &table, const QString &field, QStringList &list,
                       const QString &value);
void Fill_Liste_Filter_Feld(qz::fb::Database &database, const QString &table, const QString &field, QStringList &list,
                            const QString &value, const QString &column);
// Ordered by ID.
void Fill_Liste_Order(qz::fb::Database &database, const QString &table, QStringList &list);
void Fill_Liste_Order_Feld(qz::fb::Database &database, const QString &table, QStringList &list, const QString &column);
void Fill_Liste_Order_Ex(qz::fb::Database &database, const QString &table, QStringList &list,
                         const QString &orderColumn, const QString &column);
// BEZ and ID in parallel lists, ordered by ID or by the given column.
void Fill_Listen_Bez_ID(qz::fb::Database &database, const QString &table, QStringList &names, QStringList &ids);
void Fill_Listen_Bez_ID_Order(qz::fb::Database &database, const QString &table, QStringList &names,
                              const QString &orderColumn, QStringList &ids);

// --- field formats and keys ----------------------------------------------------

// Display and edit format "#,###,##0.00" for the named numeric field, when
// the dataset has it.
void Set_Format_Betrag(qz::data::DataSet &dataSet, const QString &field);
// The same with "#0.00".
void Set_Format_Prozent(qz::data::DataSet &dataSet, const QString &field);
// The fields whose names begin with the prefix (any case), in field order.
QList<qz::data::Field *> Get_Felder_mit_Praefix(const qz::data::DataSet &dataSet, const QString &prefix);

// Key placeholder of a new row until Set_Neue_ID gives it its key.
inline constexpr int kIdPlaceholder = 99999;

// Sets a null ID to the placeholder 99999 (when the dataset has a field ID).
void Set_ID_Platzhalter(qz::data::DataSet &dataSet);
// Replaces a null or placeholder ID by the next value of the table's
// generator G_<TABLE> (the table of the ID field, unless given), then copies
// ID into a null SORT_ORDER.
void Set_Neue_ID(qz::data::Query &dataSet, const QString &table = QString());

// --- database paths ---------------------------------------------------------------

// The name of the database `fileName` in the folder of `folderOrDatabase`
// (a path ending in ".gdb" stands for its folder), with "server:" in front
// when a server is given; `unixServer` chooses "/" or "\" as separator.
void Build_DB_Pfad(const QString &server, const QString &folderOrDatabase, const QString &fileName, QString &path,
                   bool unixServer);
