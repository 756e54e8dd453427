/*
 * Runs an SQL query on an outside source and returns column names and rows in one form, whatever
 * the source is. The connection string decides the path: if it names an Excel workbook, the sheets
 * are copied into an SQLite database in memory and the query runs there; otherwise it goes through
 * ODBC. Callers fill user and password into the connection pattern first. Failures of SQLite and
 * ODBC both come out as Quellfehler.
 */
#include "landvalues/richtwertquelle.h"

#include "lookup/arbeitsmappe.h"
#include "lookup/fremdquellen.h"
#include "platform/odbc/odbcverbindung.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace qz::richtwert {

namespace {

// Quotes a value for an ODBC connection string, so that a semicolon or equals sign in it does not
// end the attribute. A closing brace is doubled: a}b becomes {a}}b}.
QString Richtwert_Klammern(const QString &wert)
{
    return QLatin1Char('{') + QString(wert).replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

// Quotes an SQL identifier with inner quotes doubled, since sheet and column names may hold spaces
// or punctuation.
QString Richtwert_Name(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Owns the connection. sqlite3_close refuses while statements are open, so a Richtwert_Anweisung
// has to be declared after this object and is then finalized first.
struct Richtwert_Sqlite {
    sqlite3 *db = nullptr;
    ~Richtwert_Sqlite()
    {
        if (db)
            sqlite3_close(db);
    }
    [[noreturn]] void Fehler() const { throw qz::lookup::Quellfehler(QString::fromUtf8(sqlite3_errmsg(db))); }
    void Pruefe(int rc) const
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            Fehler();
    }
};

// Finalizing a null pointer does nothing, so the destructor also fits a statement that failed to
// prepare.
struct Richtwert_Anweisung {
    sqlite3_stmt *s = nullptr;
    ~Richtwert_Anweisung() { sqlite3_finalize(s); }
};

// One sheet as a table "<sheet>$": the columns of its first row (unnamed
// ones as F1, F2 ...), every further row as it stands.
void Richtwert_Blatt_Laden(Richtwert_Sqlite &l, const QString &datei, const QString &blatt)
{
    QList<QVariantList> zeilen = qz::lookup::Arbeitsmappe_Blatt(datei, blatt);
    QStringList spalten;
    if (!zeilen.isEmpty()) {
        const QVariantList kopf = zeilen.takeFirst();
        for (int i = 0; i < kopf.size(); ++i) {
            QString n = kopf[i].toString().trimmed();
            // SQLite compares column names without regard to case and refuses duplicates. A header
            // of "Zone", empty, "zone" becomes Zone, F2, F3.
            if (n.isEmpty() || spalten.contains(n, Qt::CaseInsensitive))
                n = QStringLiteral("F%1").arg(i + 1);
            spalten << n;
        }
    }
    // Rows wider than the header add columns: three headings and a row of five cells give F4 and
    // F5.
    for (const QVariantList &z : zeilen)
        for (qsizetype i = spalten.size(); i < z.size(); ++i)
            spalten << QStringLiteral("F%1").arg(i + 1);
    // An empty sheet still becomes a table, and a table needs at least one column.
    if (spalten.isEmpty())
        spalten << QStringLiteral("F1");
    QStringList namen;
    for (const QString &s : spalten)
        namen << Richtwert_Name(s);
    // With the "$" a query can name the sheet as [Sheet$], the way Excel drivers do; SQLite
    // accepts the square brackets. The columns get no type, so numbers and texts keep the form
    // they are bound in.
    const QString tabelle = Richtwert_Name(blatt + QLatin1Char('$'));
    l.Pruefe(sqlite3_exec(
        l.db,
        (QStringLiteral("CREATE TABLE ") + tabelle + QLatin1Char('(') + namen.join(QLatin1Char(',')) + QLatin1Char(')'))
            .toUtf8()
            .constData(),
        nullptr, nullptr, nullptr));
    QStringList fragen(spalten.size(), QStringLiteral("?"));
    Richtwert_Anweisung a;
    const QByteArray sql = (QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" VALUES(")
                            + fragen.join(QLatin1Char(',')) + QLatin1Char(')'))
                               .toUtf8();
    l.Pruefe(sqlite3_prepare_v2(l.db, sql.constData(), -1, &a.s, nullptr));
    for (const QVariantList &z : zeilen) {
        bool leer = true;
        for (const QVariant &v : z)
            leer = leer && (!v.isValid() || v.toString().isEmpty());
        // Rows without any content are dropped; a cell holding a space counts as content.
        if (leer)
            continue;
        // A statement that has been stepped must be reset before new values are bound. Old
        // bindings survive the reset, so the loop binds every column, null for cells a short row
        // lacks.
        sqlite3_reset(a.s);
        for (int i = 0; i < spalten.size(); ++i) {
            const QVariant v = z.value(i);
            const int p = i + 1;
            if (!v.isValid() || v.isNull())
                sqlite3_bind_null(a.s, p);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(a.s, p, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(a.s, p, v.toDouble());
            else
                sqlite3_bind_text(a.s, p, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        l.Pruefe(sqlite3_step(a.s));
    }
}

Richtwertquelle Richtwert_Arbeitsmappe(const QString &datei, const QString &sql)
{
    if (!QFileInfo::exists(datei))
        throw qz::lookup::Quellfehler(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(datei));
    Richtwert_Sqlite l;
    // sqlite3_open normally yields a handle even when it fails, which is why the message can be
    // read and the destructor closes it.
    if (sqlite3_open(":memory:", &l.db) != SQLITE_OK)
        l.Fehler();
    for (const QString &blatt : qz::lookup::Arbeitsmappe_Blaetter(datei))
        Richtwert_Blatt_Laden(l, datei, blatt);
    Richtwert_Anweisung a;
    const QByteArray text = sql.toUtf8();
    l.Pruefe(sqlite3_prepare_v2(l.db, text.constData(), -1, &a.s, nullptr));
    // An empty text, or one of comments alone, prepares without an error but gives no statement.
    if (!a.s)
        throw qz::lookup::Quellfehler(QStringLiteral("Die SQL-Anweisung ist leer."));
    Richtwertquelle e;
    const int n = sqlite3_column_count(a.s);
    for (int i = 0; i < n; ++i)
        e.Spalten << QString::fromUtf8(sqlite3_column_name(a.s, i));
    for (;;) {
        const int rc = sqlite3_step(a.s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            l.Fehler();
        QVariantList z;
        for (int i = 0; i < n; ++i) {
            // The types match what the import tests for: qlonglong and double count as numbers
            // there, and text is parsed. Text is copied at once because SQLite's pointer is valid
            // just until the next step.
            switch (sqlite3_column_type(a.s, i)) {
            case SQLITE_NULL: z << QVariant(); break;
            case SQLITE_INTEGER: z << QVariant(qlonglong(sqlite3_column_int64(a.s, i))); break;
            case SQLITE_FLOAT: z << QVariant(sqlite3_column_double(a.s, i)); break;
            default:
                z << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(a.s, i)),
                                       sqlite3_column_bytes(a.s, i));
            }
        }
        e.Zeilen << z;
    }
    return e;
}

} // namespace

// Ignores case and returns the first match; -1 means the source lacks the column.
int Richtwertquelle::Spalte(const QString &Name) const
{
    for (int i = 0; i < Spalten.size(); ++i)
        if (Spalten[i].compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Fills the first occurrence of each placeholder, braces included: UID=@Benutzer@ with gast
// becomes UID={gast}. A pattern without placeholders is returned as it is.
QString Verbindungstext(const QString &Muster, const QString &Benutzer, const QString &Passwort)
{
    QString t = Muster;
    const QString benutzer = QStringLiteral("@Benutzer@");
    const QString passwort = QStringLiteral("@Passwort@");
    qsizetype p = t.indexOf(benutzer);
    if (p >= 0)
        t.replace(p, benutzer.size(), Richtwert_Klammern(Benutzer));
    p = t.indexOf(passwort);
    if (p >= 0)
        t.replace(p, passwort.size(), Richtwert_Klammern(Passwort));
    return t;
}

// The file of the DATA SOURCE attribute when it ends in xls or xlsx in any case; empty otherwise,
// which sends the query to ODBC.
QString Arbeitsmappe_der_Verbindung(const QString &Verbindung)
{
    const QString datei = qz::lookup::Verbindungsattribute(Verbindung).value(QStringLiteral("DATA SOURCE"));
    const QString endung = QFileInfo(datei).suffix().toLower();
    return endung == QLatin1String("xls") || endung == QLatin1String("xlsx") ? datei : QString();
}

Richtwertquelle Lese_Richtwertquelle(const QString &Verbindung, const QString &Sql)
{
    const QString mappe = Arbeitsmappe_der_Verbindung(Verbindung);
    if (!mappe.isEmpty())
        return Richtwert_Arbeitsmappe(mappe, Sql);
    try {
        qz::odbc::Verbindung v;
        v.Verbinden(Verbindung);
        Richtwertquelle e;
        e.Zeilen = v.Abfrage(Sql);
        e.Spalten = v.Spalten();
        v.Trennen();
        return e;
    } catch (const qz::odbc::OdbcError &f) {
        // Callers thus handle one error type for both paths.
        throw qz::lookup::Quellfehler(f.message());
    }
}

} // namespace qz::richtwert
