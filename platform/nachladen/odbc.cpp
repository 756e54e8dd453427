// The unixODBC driver manager (side sources: Access files, outside
// databases), loaded at its first use.
#include "platform/nachladen/stellvertreter.h"

#include <sql.h>
#include <sqlext.h>

// Routes the listed ODBC calls to the driver manager, from allocating handles and connecting
// through preparing, binding and executing to fetching columns and reading diagnostics. QZ_ODBC
// fixes the result type as SQLRETURN, so an entry needs only name, parameters and arguments, and a
// function with another result type would need QZ_STELLVERTRETER directly. Pointers are handed on
// as they come: the value and length buffers given to SQLBindParameter are read only at
// SQLExecute, so the caller must keep them alive until then. The parameter types have to agree
// with the declarations in sql.h and sqlext.h.
QZ_BIBLIOTHEK(odbc, "libodbc.so.2", "libodbc2",
              "Verbindungen über ODBC (Access-Dateien, fremde Datenbanken) sind nicht möglich")

#define QZ_ODBC(name, parameter, argumente) QZ_STELLVERTRETER(odbc(), SQLRETURN, name, parameter, argumente)

QZ_ODBC(SQLAllocHandle, (SQLSMALLINT t, SQLHANDLE h, SQLHANDLE *n), (t, h, n))
QZ_ODBC(SQLFreeHandle, (SQLSMALLINT t, SQLHANDLE h), (t, h))
QZ_ODBC(SQLSetEnvAttr, (SQLHENV h, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n), (h, a, v, n))
QZ_ODBC(SQLSetConnectAttr, (SQLHDBC h, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n), (h, a, v, n))
QZ_ODBC(SQLDrivers,
        (SQLHENV h, SQLUSMALLINT r, SQLCHAR *b, SQLSMALLINT bm, SQLSMALLINT *bn, SQLCHAR *a, SQLSMALLINT am,
         SQLSMALLINT *an),
        (h, r, b, bm, bn, a, am, an))
QZ_ODBC(SQLDriverConnect,
        (SQLHDBC h, SQLHWND w, SQLCHAR *e, SQLSMALLINT en, SQLCHAR *a, SQLSMALLINT am, SQLSMALLINT *an, SQLUSMALLINT v),
        (h, w, e, en, a, am, an, v))
QZ_ODBC(SQLDisconnect, (SQLHDBC h), (h))
QZ_ODBC(SQLEndTran, (SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT a), (t, h, a))
QZ_ODBC(SQLGetDiagRec,
        (SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT r, SQLCHAR *s, SQLINTEGER *n, SQLCHAR *m, SQLSMALLINT mm,
         SQLSMALLINT *mn),
        (t, h, r, s, n, m, mm, mn))
QZ_ODBC(SQLPrepare, (SQLHSTMT h, SQLCHAR *s, SQLINTEGER n), (h, s, n))
QZ_ODBC(SQLBindParameter,
        (SQLHSTMT h, SQLUSMALLINT i, SQLSMALLINT art, SQLSMALLINT ct, SQLSMALLINT st, SQLULEN g, SQLSMALLINT s,
         SQLPOINTER w, SQLLEN wm, SQLLEN *wn),
        (h, i, art, ct, st, g, s, w, wm, wn))
QZ_ODBC(SQLExecute, (SQLHSTMT h), (h))
QZ_ODBC(SQLTables,
        (SQLHSTMT h, SQLCHAR *k, SQLSMALLINT kn, SQLCHAR *s, SQLSMALLINT sn, SQLCHAR *t, SQLSMALLINT tn, SQLCHAR *a,
         SQLSMALLINT an),
        (h, k, kn, s, sn, t, tn, a, an))
QZ_ODBC(SQLNumResultCols, (SQLHSTMT h, SQLSMALLINT *n), (h, n))
QZ_ODBC(SQLDescribeCol,
        (SQLHSTMT h, SQLUSMALLINT i, SQLCHAR *n, SQLSMALLINT nm, SQLSMALLINT *nn, SQLSMALLINT *t, SQLULEN *g,
         SQLSMALLINT *s, SQLSMALLINT *null),
        (h, i, n, nm, nn, t, g, s, null))
QZ_ODBC(SQLFetch, (SQLHSTMT h), (h))
QZ_ODBC(SQLGetData, (SQLHSTMT h, SQLUSMALLINT i, SQLSMALLINT t, SQLPOINTER w, SQLLEN wm, SQLLEN *wn),
        (h, i, t, w, wm, wn))
