/*
 * Wraps the C interface of the ODBC driver manager in a class that reports failures as OdbcError.
 * Verbinden must succeed before Abfrage, Beginnen or Tabellen, which otherwise throw. Return codes
 * mostly pass through Pruefe, which turns a failed one into an exception carrying the records read
 * by Diagnose. Abfrage prepares the statement, binds the parameters, executes, describes the
 * columns and then fetches row by row, reading each value in pieces. The handles live in one
 * Handles object shared by the methods, while m_transaktion decides whether Commit and Rollback
 * have anything to do.
 */
#include "platform/odbc/odbcverbindung.h"

#include "platform/odbc/verbindungsfehler.h"
#include "platform/text/cnumericscope.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace qz::odbc {

namespace {

// Collects the records of the handle one by one until the driver manager has no more. They belong
// to the handle and to its last call, so they must be read before the handle is freed or used
// again. Each line begins with the five-character state, which Ursache relies on when it looks for
// IM002 at the start of a line.
QString Diagnose(SQLSMALLINT typ, SQLHANDLE handle)
{
    QStringList zeilen;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR zustand[6] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER nativ = 0;
        SQLSMALLINT laenge = 0;
        // A text longer than the buffer is cut, but the call still counts as succeeded, so the
        // shortened record is kept.
        const SQLRETURN r = SQLGetDiagRec(typ, handle, i, zustand, &nativ, text, sizeof text, &laenge);
        if (!SQL_SUCCEEDED(r))
            break;
        zeilen << QStringLiteral("%1: %2").arg(QString::fromLatin1(reinterpret_cast<char *>(zustand)),
                                               QString::fromUtf8(reinterpret_cast<char *>(text)));
    }
    return zeilen.isEmpty() ? QStringLiteral("ODBC-Fehler") : zeilen.join(QLatin1Char('\n'));
}

// The handle must be the one that holds the records: when an allocation fails that is the parent,
// for example the connection for a statement. A success with information passes, but SQL_NO_DATA
// throws, so callers for whom that is normal test it first.
void Pruefe(SQLRETURN r, SQLSMALLINT typ, SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(r))
        throw OdbcError(Diagnose(typ, handle));
}

} // namespace

// Kept out of the header so that its users do not need the ODBC headers. While verbunden is true,
// dbc is a valid handle.
struct Verbindung::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool verbunden = false;
};

// Works with an environment of its own, so no Verbindung is needed. If even that cannot be
// allocated, the driver counts as not present.
bool Treiber_Vorhanden(const QString &name)
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    // The version must be declared before the environment is used for anything else; the driver
    // manager refuses the listing otherwise.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool gefunden = false;
    SQLUSMALLINT richtung = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR beschreibung[256] = {};
        SQLCHAR attribute[1024] = {};
        SQLSMALLINT laenge1 = 0, laenge2 = 0;
        const SQLRETURN r = SQLDrivers(env, richtung, beschreibung, sizeof beschreibung, &laenge1, attribute,
                                       sizeof attribute, &laenge2);
        if (!SQL_SUCCEEDED(r))
            break;
        richtung = SQL_FETCH_NEXT;
        if (QString::fromUtf8(reinterpret_cast<char *>(beschreibung)).compare(name, Qt::CaseInsensitive) == 0) {
            gefunden = true;
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return gefunden;
}

// Abfrage returns values as text whatever the column, so a caller needs the type code to recognise
// a truth value or binary data.
bool Ist_Wahrheitswert(int Typ)
{
    return Typ == SQL_BIT;
}

bool Ist_Binaer(int Typ)
{
    return Typ == SQL_BINARY || Typ == SQL_VARBINARY || Typ == SQL_LONGVARBINARY;
}

// Braces are added only where needed: "abc" stays as it is, while "a;b}c" becomes "{a;b}}c}".
QString Verbindungswert(const QString &wert)
{
    static const QString kritisch = QStringLiteral(";{}=");
    for (QChar c : wert)
        if (kritisch.contains(c) || c.isSpace())
            return QLatin1Char('{') + QString(wert).replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
    return wert;
}

Verbindung::Verbindung()
    : m_h(new Handles)
{
    // There is no parent handle to ask for records here, so a failure carries the fallback text of
    // Diagnose.
    Pruefe(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_h->env), SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(m_h->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Verbindung::~Verbindung()
{
    // The connection has to go first, because an environment that still has connections cannot be
    // freed.
    Trennen();
    if (m_h->env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_h->env);
    delete m_h;
}

void Verbindung::Verbinden(const QString &verbindungstext)
{
    // An existing connection is given up before the new text is looked at, so the object is
    // disconnected after any failure below.
    Trennen();
    if (verbindungstext.trimmed().isEmpty())
        throw OdbcError(Keine_Verbindungszeichenfolge());
    Pruefe(SQLAllocHandle(SQL_HANDLE_DBC, m_h->env, &m_h->dbc), SQL_HANDLE_ENV, m_h->env);
    // A copy of its own, because the ODBC function takes a pointer to non-const characters.
    QByteArray text = verbindungstext.toUtf8();
    SQLCHAR aus[1024];
    SQLSMALLINT ausLaenge = 0;
    const SQLRETURN r =
        SQLDriverConnect(m_h->dbc, nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                         static_cast<SQLSMALLINT>(text.size()), aus, sizeof aus, &ausLaenge, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        // The records are read before the handle is freed, as they vanish with it. Setting dbc
        // back to null afterwards lets Trennen and the next Verbinden start from a clean state.
        const QString fehler = Verbindungsfehler(verbindungstext, Diagnose(SQL_HANDLE_DBC, m_h->dbc));
        SQLFreeHandle(SQL_HANDLE_DBC, m_h->dbc);
        m_h->dbc = SQL_NULL_HDBC;
        throw OdbcError(fehler);
    }
    m_h->verbunden = true;
}

void Verbindung::Trennen()
{
    m_transaktion = false;
    // Makes repeated calls harmless: Verbinden and the destructor call this without knowing
    // whether a connection exists.
    if (m_h->dbc == SQL_NULL_HDBC)
        return;
    if (m_h->verbunden)
        SQLDisconnect(m_h->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_h->dbc);
    m_h->dbc = SQL_NULL_HDBC;
    m_h->verbunden = false;
}

bool Verbindung::Verbunden() const
{
    return m_h->verbunden;
}

QList<QVariantList> Verbindung::Abfrage(const QString &sql, const QVariantList &parameter)
{
    if (!m_h->verbunden)
        throw OdbcError(QStringLiteral("Keine Verbindung zur Datenquelle."));
    // the driver writes numbers as texts through printf: in the C form, the
    // one the readers expect, not the clerk's "295,3"
    const qz::text::CNumericScope cZahlen;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    Pruefe(SQLAllocHandle(SQL_HANDLE_STMT, m_h->dbc, &stmt), SQL_HANDLE_DBC, m_h->dbc);
    // Frees the statement on every way out, including the exceptions of Pruefe. It is set up only
    // after the allocation was checked.
    struct Freigabe {
        SQLHSTMT s;
        ~Freigabe() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } freigabe {stmt};
    QByteArray text = sql.toUtf8();
    Pruefe(SQLPrepare(stmt, reinterpret_cast<SQLCHAR *>(text.data()), static_cast<SQLINTEGER>(text.size())),
           SQL_HANDLE_STMT, stmt);
    // the parameters as texts; the driver converts them to the column types
    std::vector<QByteArray> werte;
    // SQLBindParameter keeps only the addresses, and the values are read at SQLExecute. These
    // vectors therefore get their full size now and must not grow or go out of scope before the
    // statement has run.
    std::vector<SQLLEN> laengen(static_cast<size_t>(parameter.size()));
    std::vector<SQLBIGINT> ganz(static_cast<size_t>(parameter.size()));
    std::vector<double> gleit(static_cast<size_t>(parameter.size()));
    werte.reserve(static_cast<size_t>(parameter.size()));
    for (int i = 0; i < parameter.size(); ++i) {
        const QVariant &p = parameter.at(i);
        const size_t k = static_cast<size_t>(i);
        const int typ = p.typeId();
        // Types not listed here or in the next branch, such as bool or unsigned 64-bit integers,
        // go on as text even with Zahlen_Binden.
        if (Zahlen_Binden && !p.isNull()
            && (typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::UInt
                || typ == QMetaType::Short)) {
            ganz[k] = p.toLongLong();
            // For a number of fixed size the length is not used; the field only must not hold
            // SQL_NULL_DATA, which would send null.
            laengen[k] = 0;
            werte.push_back(QByteArray());
            Pruefe(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT,
                                    0, 0, &ganz[k], 0, &laengen[k]),
                   SQL_HANDLE_STMT, stmt);
            continue;
        }
        if (Zahlen_Binden && !p.isNull() && (typ == QMetaType::Double || typ == QMetaType::Float)) {
            gleit[k] = p.toDouble();
            laengen[k] = 0;
            werte.push_back(QByteArray());
            Pruefe(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE,
                                    0, 0, &gleit[k], 0, &laengen[k]),
                   SQL_HANDLE_STMT, stmt);
            continue;
        }
        werte.push_back(p.isNull() ? QByteArray() : p.toString().toUtf8());
        // The indicator separates null from an empty text: null gives SQL_NULL_DATA, an empty text
        // the length 0.
        laengen[static_cast<size_t>(i)] = p.isNull() ? SQL_NULL_DATA : static_cast<SQLLEN>(werte.back().size());
        // The declared column size is at least 1, so that an empty or null text does not announce
        // a column of size zero.
        Pruefe(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                static_cast<SQLULEN>(std::max<qsizetype>(werte.back().size(), 1)), 0,
                                werte.back().data(), static_cast<SQLLEN>(werte.back().size()),
                                &laengen[static_cast<size_t>(i)]),
               SQL_HANDLE_STMT, stmt);
    }
    // a change that meets no row answers "no data": that is no error
    const SQLRETURN ausgefuehrt = SQLExecute(stmt);
    if (ausgefuehrt == SQL_NO_DATA)
        return {};
    Pruefe(ausgefuehrt, SQL_HANDLE_STMT, stmt);
    // A statement without a result set has 0 columns: both lists end up empty, the first SQLFetch
    // fails and the returned list is empty.
    SQLSMALLINT spalten = 0;
    SQLNumResultCols(stmt, &spalten);
    m_spalten.clear();
    m_typen.clear();
    for (SQLSMALLINT c = 1; c <= spalten; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT laenge = 0, typ = 0, stellen = 0, nullbar = 0;
        SQLULEN groesse = 0;
        SQLDescribeCol(stmt, static_cast<SQLUSMALLINT>(c), name, sizeof name, &laenge, &typ, &groesse, &stellen,
                       &nullbar);
        m_spalten << QString::fromUtf8(reinterpret_cast<char *>(name));
        m_typen << typ;
    }
    QList<QVariantList> zeilen;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        QVariantList zeile;
        // Columns are read once and in ascending order, since many drivers allow SQLGetData only
        // that way.
        for (SQLSMALLINT c = 1; c <= spalten; ++c) {
            QByteArray wert;
            char puffer[4096];
            SQLLEN ind = 0;
            bool leer = false;
            // Reads one value in pieces. With 10000 bytes the calls report 10000, 5905 and 1810
            // bytes remaining and append 4095, 4095 and 1810. The bytes are decoded only after the
            // loop, so a UTF-8 character split between two pieces stays whole.
            for (;;) {
                const SQLRETURN r =
                    SQLGetData(stmt, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, puffer, sizeof puffer, &ind);
                // The piece before was already the last one. This must be tested before Pruefe,
                // which would throw.
                if (r == SQL_NO_DATA)
                    break;
                Pruefe(r, SQL_HANDLE_STMT, stmt);
                if (ind == SQL_NULL_DATA) {
                    leer = true;
                    break;
                }
                // A full buffer holds one byte less than its size because the driver closes it
                // with a 0. SQL_NO_TOTAL means that the driver cannot tell the remaining length,
                // and it too comes with a full buffer.
                const qsizetype n = ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof puffer)
                                        ? static_cast<qsizetype>(sizeof puffer - 1)
                                        : static_cast<qsizetype>(ind);
                wert.append(puffer, n);
                // SQL_SUCCESS marks the final piece; a cut value answers SQL_SUCCESS_WITH_INFO and
                // needs another call.
                if (r == SQL_SUCCESS)
                    break;
            }
            zeile << (leer ? QVariant() : QVariant(QString::fromUtf8(wert)));
        }
        zeilen << zeile;
    }
    return zeilen;
}

void Verbindung::Beginnen()
{
    if (!m_h->verbunden)
        throw OdbcError(QStringLiteral("Keine Verbindung zur Datenquelle."));
    // Transactions do not nest: a second Beginnen changes nothing, and the first Commit or
    // Rollback ends the whole.
    if (m_transaktion)
        return;
    // not every driver knows the isolation level: its own then stays
    SQLSetConnectAttr(m_h->dbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(SQL_TXN_READ_COMMITTED), 0);
    // Unlike the isolation level this must succeed, since otherwise each statement would still be
    // committed by itself. The flag is set only afterwards.
    Pruefe(SQLSetConnectAttr(m_h->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
           SQL_HANDLE_DBC, m_h->dbc);
    m_transaktion = true;
}

void Verbindung::Commit()
{
    Beenden(SQL_COMMIT);
}

void Verbindung::Rollback()
{
    Beenden(SQL_ROLLBACK);
}

void Verbindung::Beenden(short Art)
{
    // Without an open transaction this does nothing, so a Rollback after a completed Commit is
    // harmless.
    if (!m_transaktion)
        return;
    m_transaktion = false;
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, m_h->dbc, Art);
    SQLSetConnectAttr(m_h->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    // Checked only after automatic commit has been requested again, so that the exception does not
    // skip that step.
    Pruefe(r, SQL_HANDLE_DBC, m_h->dbc);
}

QStringList Verbindung::Tabellen()
{
    if (!m_h->verbunden)
        throw OdbcError(QStringLiteral("Keine Verbindung zur Datenquelle."));
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    Pruefe(SQLAllocHandle(SQL_HANDLE_STMT, m_h->dbc, &stmt), SQL_HANDLE_DBC, m_h->dbc);
    struct Freigabe {
        SQLHSTMT s;
        ~Freigabe() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } freigabe {stmt};
    SQLCHAR art[] = "TABLE";
    // The null arguments leave catalogue, schema and name unrestricted; only the type filters,
    // which also leaves out views.
    Pruefe(SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, art, SQL_NTS), SQL_HANDLE_STMT, stmt);
    QStringList namen;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        char name[512] = {};
        SQLLEN ind = 0;
        // the third column of the catalogue result is the table's name
        if (SQL_SUCCEEDED(SQLGetData(stmt, 3, SQL_C_CHAR, name, sizeof name, &ind)) && ind != SQL_NULL_DATA)
            namen << QString::fromUtf8(name);
    }
    return namen;
}

} // namespace qz::odbc
