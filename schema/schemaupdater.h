#pragma once

#include <QString>
#include <QStringList>

namespace qz::fb {
class Database;
}

namespace qz::schema {

enum class DatabaseKind { Main, Lookup };

// Schema version the programs expect in EINSTELLUNGEN (DATENBANK/VERSION).
inline const QString kDatabaseVersion = QStringLiteral("17.3.0.0");

// The database users of the programs that the schema grants rights to.
inline const QString kProgramUser = QStringLiteral("QZDBUSER");
inline const QString kRuleTester = QStringLiteral("SQL_TESTER");

// File names of the two databases.
inline const QString kMainDatabaseFile = QStringLiteral("quendra.gdb");
inline const QString kLookupDatabaseFile = QStringLiteral("nachschlag.gdb");

// Creates a database from the DDL scripts or brings an existing one up to
// date without losing data: missing tables, columns, generators, key
// procedures (every table with an integer ID gets G_<TABLE> and
// p_<TABLE> returning GEN), procedures, triggers, views, constraints and
// indexes are added; changed procedure and trigger bodies are replaced.
// Existing columns, rows and objects the scripts do not name stay as they
// are. The program's database users get their rights on every table, view
// and procedure (kProgramUser all rights, kRuleTester reading only), also
// on an embedded database, where the rights hold as well.
// apply() returns what it changed, so a second run returns nothing.
class SchemaUpdater
{
public:
    SchemaUpdater(fb::Database &database, DatabaseKind kind);

    QStringList apply();

    // The scripts of a kind, in the order they are applied (resource names).
    static QStringList scripts(DatabaseKind kind);

    // Whether apply() writes the delivered starter lists (startlisten.h) and
    // fills the empty NHK 2010 lookup tables of the main database with the
    // shipped published figures (referenzdaten.h); on by default, off for
    // databases whose lists and catalogue are seeded otherwise.
    void setReferenzdaten(bool an) { m_referenzdaten = an; }

    // Creates a new database file (SQL dialect 1, WIN1252) and applies the
    // schema; the file must not exist.
    static void createDatabase(const QString &name, DatabaseKind kind, const QString &user = QStringLiteral("SYSDBA"),
                               const QString &password = QString(), bool referenzdaten = true);

private:
    struct Impl;
    fb::Database &m_db;
    DatabaseKind m_kind;
    bool m_referenzdaten = true;
};

} // namespace qz::schema
