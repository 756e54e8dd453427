#include "platform/odbc/odbcverbindung.h"

#include "platform/text/cnumericscope.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace qz::odbc {

namespace {

QString Diagnose(SQLSMALLINT typ, SQLHANDLE handle)
{
    QStringList zeilen;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR zustand[6] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER nativ = 0;
        SQLSMALLINT laenge = 0;
        const SQLRETURN r = SQLGetDiagRec(typ, handle, i, zustand, &nativ, text, sizeof text, &laenge);
        if (!SQL_SUCCEEDED(r))
            break;
        zeilen << QStringLiteral("%1: %2").arg(QString::fromLatin1(reinterpret_cast<char *>(zustand)),
                                               QString::fromUtf8(reinterpret_cast<char *>(text)));
    }
    return zeilen.isEmpty() ? QStringLiteral("ODBC-Fehler") : zeilen.join(QLatin1Char('\n'));
}

void Pruefe(SQLRETURN r, SQLSMALLINT typ, SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(r))
        throw OdbcError(Diagnose(typ, handle));
}

} // namespace

struct Verbindung::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool verbunden = false;
};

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
    Pruefe(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_h->env), SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(m_h->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Verbindung::~Verbindung()
{
    Trennen();
    if (m_h->env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_h->env);
    delete m_h;
}

void Verbindung::Verbinden(const QString &verbindungstext)
{
    Trennen();
    Pruefe(SQLAllocHandle(SQL_HANDLE_DBC, m_h->env, &m_h->dbc), SQL_HANDLE_ENV, m_h->env);
    QByteArray text = verbindungstext.toUtf8();
    SQLCHAR aus[1024];
    SQLSMALLINT ausLaenge = 0;
    const SQLRETURN r =
        SQLDriverConnect(m_h->dbc, nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                         static_cast<SQLSMALLINT>(text.size()), aus, sizeof aus, &ausLaenge, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        const QString fehler = Diagnose(SQL_HANDLE_DBC, m_h->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_h->dbc);
        m_h->dbc = SQL_NULL_HDBC;
        throw OdbcError(fehler);
    }
    m_h->verbunden = true;
}

void Verbindung::Trennen()
{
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
    struct Freigabe {
        SQLHSTMT s;
        ~Freigabe() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } freigabe {stmt};
    QByteArray text = sql.toUtf8();
    Pruefe(SQLPrepare(stmt, reinterpret_cast<SQLCHAR *>(text.data()), static_cast<SQLINTEGER>(text.size())),
           SQL_HANDLE_STMT, stmt);
    // the parameters as texts; the driver converts them to the column types
    std::vector<QByteArray> werte;
    std::vector<SQLLEN> laengen(static_cast<size_t>(parameter.size()));
    werte.reserve(static_cast<size_t>(parameter.size()));
    for (int i = 0; i < parameter.size(); ++i) {
        const QVariant &p = parameter.at(i);
        werte.push_back(p.isNull() ? QByteArray() : p.toString().toUtf8());
        laengen[static_cast<size_t>(i)] = p.isNull() ? SQL_NULL_DATA : static_cast<SQLLEN>(werte.back().size());
        Pruefe(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                static_cast<SQLULEN>(std::max<qsizetype>(werte.back().size(), 1)), 0,
                                werte.back().data(), static_cast<SQLLEN>(werte.back().size()),
                                &laengen[static_cast<size_t>(i)]),
               SQL_HANDLE_STMT, stmt);
    }
    Pruefe(SQLExecute(stmt), SQL_HANDLE_STMT, stmt);
    SQLSMALLINT spalten = 0;
    SQLNumResultCols(stmt, &spalten);
    m_spalten.clear();
    for (SQLSMALLINT c = 1; c <= spalten; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT laenge = 0, typ = 0, stellen = 0, nullbar = 0;
        SQLULEN groesse = 0;
        SQLDescribeCol(stmt, static_cast<SQLUSMALLINT>(c), name, sizeof name, &laenge, &typ, &groesse, &stellen,
                       &nullbar);
        m_spalten << QString::fromUtf8(reinterpret_cast<char *>(name));
    }
    QList<QVariantList> zeilen;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        QVariantList zeile;
        for (SQLSMALLINT c = 1; c <= spalten; ++c) {
            QByteArray wert;
            char puffer[4096];
            SQLLEN ind = 0;
            bool leer = false;
            for (;;) {
                const SQLRETURN r =
                    SQLGetData(stmt, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, puffer, sizeof puffer, &ind);
                if (r == SQL_NO_DATA)
                    break;
                Pruefe(r, SQL_HANDLE_STMT, stmt);
                if (ind == SQL_NULL_DATA) {
                    leer = true;
                    break;
                }
                const qsizetype n = ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof puffer)
                                        ? static_cast<qsizetype>(sizeof puffer - 1)
                                        : static_cast<qsizetype>(ind);
                wert.append(puffer, n);
                if (r == SQL_SUCCESS)
                    break;
            }
            zeile << (leer ? QVariant() : QVariant(QString::fromUtf8(wert)));
        }
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace qz::odbc
