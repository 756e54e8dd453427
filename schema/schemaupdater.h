#pragma once

#include <QString>
#include <QStringList>

#include <iterator>

namespace qz::fb {
class Database;
}

namespace qz::schema {

enum class DatabaseKind { Main, Lookup };

// The versions of the schema, oldest first, each with the fingerprint of
// what an update writes at that version (Schemafingerabdruck()). Every
// change of the scripts or of the delivered lists changes the fingerprint,
// and test_schema fails until a new row with a higher version holds it: a
// database updated before the change then carries an older version, which
// the programs refuse with a message that names the update. (The rows before
// the rule have no fingerprint.)
struct Schemastand {
    const char *version;
    const char *fingerabdruck;
};
inline constexpr Schemastand kSchemastaende[] = {
    {"17.3.0.0", nullptr},
    {"17.3.1.0", "a4d98b527dcbd70fa15486e382dc201dfb57f1a1dfce42834b848e6b4d21ba09"},
    {"17.3.2.0", "0f91ce493872dc757b0a365d1a291d9f8b395168585c0a77108c6559ae2a3d66"},
};

// Schema version the programs expect in EINSTELLUNGEN (DATENBANK/VERSION):
// the last of kSchemastaende.
inline const QString kDatabaseVersion = QString::fromLatin1(std::end(kSchemastaende)[-1].version);

// The fingerprint of the schema this program writes: SHA-256 (hex) over the
// names and contents of the scripts and delivered lists compiled in.
QString Schemafingerabdruck();

// Compares two versions "17.3.1.0" number by number (a missing number
// counts as 0, an empty version is older than every other): below 0 when a
// is older than b, 0 when they are the same, above 0 when a is newer.
int Versionsvergleich(const QString &a, const QString &b);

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
