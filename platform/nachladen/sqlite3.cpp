// SQLite (the in-memory database in which workbook import sources run
// their statement), loaded at its first use.
#include "platform/nachladen/stellvertreter.h"

#include <sqlite3.h>

// Forwards the SQLite calls to a library that is opened when one of them first runs; QZ_SQLITE
// only fills in the loader sqlite(). Result codes, handles and strings pass through unchanged, so
// SQLite's own rules hold for the callers: a statement is prepared, bound, stepped, read and
// finalized before its database is closed, and a text from sqlite3_column_text stays valid only
// until the statement moves on or its column is converted. The destructor argument frei of
// sqlite3_bind_text also goes straight to the library, which decides by it whether to copy the
// text.
QZ_BIBLIOTHEK(sqlite, "libsqlite3.so.0", "libsqlite3-0", "Arbeitsmappen können nicht ausgewertet werden")

#define QZ_SQLITE(Ergebnis, name, parameter, argumente)                                                                \
    QZ_STELLVERTRETER(sqlite(), Ergebnis, name, parameter, argumente)

QZ_SQLITE(int, sqlite3_open, (const char *f, sqlite3 **db), (f, db))
QZ_SQLITE(int, sqlite3_close, (sqlite3 * db), (db))
QZ_SQLITE(const char *, sqlite3_errmsg, (sqlite3 * db), (db))
QZ_SQLITE(int, sqlite3_exec, (sqlite3 * db, const char *s, int (*r)(void *, int, char **, char **), void *a, char **e),
          (db, s, r, a, e))
QZ_SQLITE(int, sqlite3_prepare_v2, (sqlite3 * db, const char *s, int n, sqlite3_stmt **st, const char **rest),
          (db, s, n, st, rest))
QZ_SQLITE(int, sqlite3_bind_double, (sqlite3_stmt * st, int i, double v), (st, i, v))
QZ_SQLITE(int, sqlite3_bind_int64, (sqlite3_stmt * st, int i, sqlite3_int64 v), (st, i, v))
QZ_SQLITE(int, sqlite3_bind_null, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(int, sqlite3_bind_text, (sqlite3_stmt * st, int i, const char *v, int n, void (*frei)(void *)),
          (st, i, v, n, frei))
QZ_SQLITE(int, sqlite3_step, (sqlite3_stmt * st), (st))
QZ_SQLITE(int, sqlite3_reset, (sqlite3_stmt * st), (st))
QZ_SQLITE(int, sqlite3_finalize, (sqlite3_stmt * st), (st))
QZ_SQLITE(int, sqlite3_column_count, (sqlite3_stmt * st), (st))
QZ_SQLITE(const char *, sqlite3_column_name, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(int, sqlite3_column_type, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(int, sqlite3_column_bytes, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(double, sqlite3_column_double, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * st, int i), (st, i))
QZ_SQLITE(const unsigned char *, sqlite3_column_text, (sqlite3_stmt * st, int i), (st, i))
