/*
 * Checks table and column names against the Firebird system tables and draws keys for new rows.
 * Catalogue queries pass names as parameters, but a procedure or generator name has to stand in
 * the SQL text itself, so it must first pass the identifier test and be found in the catalogue.
 * All statements run in the caller's transaction.
 */
#include "widgets/controls/lookuptablecatalog.h"

#include "core/qzexception.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>

namespace qz {

bool isPlainIdentifier(const QString &name)
{
    // One letter plus at most 62 further characters, so 63 in all; umlauts, blanks and quotes do
    // not match.
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return rx.match(name).hasMatch();
}

QStringList tableColumns(fb::Database &database, fb::Transaction &transaction, const QString &table)
{
    QStringList columns;
    // Firebird stores unquoted names in upper case, and the comparison with the catalogue is
    // exact.
    const QString name = table.trimmed().toUpper();
    if (!isPlainIdentifier(name))
        return columns;
    fb::Statement s(&database, &transaction);
    // System name columns are padded with blanks; without TRIM the later contains() would miss
    // matching columns.
    s.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = :TABELLE ORDER BY RDB$FIELD_POSITION"));
    s.param(QStringLiteral("TABELLE")).setAsString(name);
    for (s.execute(); !s.eof(); s.next())
        columns << s.asString(0);
    s.close();
    return columns;
}

void checkTableColumns(fb::Database &database, fb::Transaction &transaction, const QString &table,
                       const QStringList &columns)
{
    const QStringList known = tableColumns(database, transaction, table);
    // A malformed table name also yields an empty list and so ends in this same message.
    if (known.isEmpty())
        throw Exception(QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(table));
    for (const QString &c : columns) {
        if (!known.contains(c.trimmed().toUpper()))
            throw Exception(QStringLiteral("Die Spalte \"%1\" gibt es in der Tabelle \"%2\" nicht.").arg(c, table));
    }
}

namespace {

// 0: no such procedure, 1: selectable, 2: executable.
int procedureType(fb::Database &database, fb::Transaction &transaction, const QString &name)
{
    fb::Statement s(&database, &transaction);
    // A null type counts as selectable, so 0 is left to mean that no row was found.
    s.setSql(QStringLiteral("SELECT COALESCE(RDB$PROCEDURE_TYPE, 1) FROM RDB$PROCEDURES "
                            "WHERE RDB$PROCEDURE_NAME = :NAME"));
    s.param(QStringLiteral("NAME")).setAsString(name);
    s.execute();
    const int type = s.eof() ? 0 : static_cast<int>(s.asInteger(0));
    s.close();
    return type;
}

bool generatorExists(fb::Database &database, fb::Transaction &transaction, const QString &name)
{
    fb::Statement s(&database, &transaction);
    s.setSql(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME"));
    s.param(QStringLiteral("NAME")).setAsString(name);
    s.execute();
    const bool found = !s.eof();
    s.close();
    return found;
}

int firstValue(fb::Database &database, fb::Transaction &transaction, const QString &sql)
{
    fb::Statement s(&database, &transaction);
    s.setSql(sql);
    s.execute();
    // A missing row and a null value both raise, so no caller takes 0 for a key by mistake.
    if (s.eof() || s.isNull(0))
        throw Exception(QStringLiteral("Die Anweisung \"%1\" hat keinen Schlüssel geliefert.").arg(sql));
    const int key = static_cast<int>(s.asInteger(0));
    s.close();
    return key;
}

} // namespace

// Tries the sources in order and takes the first that exists. For table "ort" without a named
// procedure these are P_ORT, then G_ORT.
int nextLookupKey(fb::Database &database, fb::Transaction &transaction, const QString &table, const QString &procedure)
{
    const QString tab = table.trimmed().toUpper();
    QString proc = procedure.trimmed().toUpper();
    // Must be recorded before proc receives its default name, after which it is no longer empty.
    const bool named = !proc.isEmpty();
    if (!named)
        proc = QStringLiteral("P_") + tab;
    if (isPlainIdentifier(proc)) {
        switch (procedureType(database, transaction, proc)) {
        // The type decides the call: a selectable procedure is read like a table, limited to one
        // row, while an executable one is run. In both cases the first column is the key.
        case 1: return firstValue(database, transaction, QStringLiteral("SELECT FIRST 1 * FROM %1").arg(proc));
        case 2: return firstValue(database, transaction, QStringLiteral("EXECUTE PROCEDURE %1").arg(proc));
        default: break;
        }
    }
    // A procedure asked for by name never falls back to the generator, so a mistyped name shows up
    // instead of drawing keys from another source.
    if (named)
        throw Exception(QStringLiteral("Die Prozedur \"%1\" gibt es in der Datenbank nicht.").arg(procedure.trimmed()));
    const QString gen = QStringLiteral("G_") + tab;
    // GEN_ID advances the generator outside transaction control, so a rollback leaves a gap in the
    // keys. RDB$DATABASE serves as the source because it holds exactly one row.
    if (isPlainIdentifier(gen) && generatorExists(database, transaction, gen))
        return firstValue(database, transaction, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(gen));
    throw Exception(QStringLiteral("Für die Tabelle \"%1\" gibt es weder eine Schlüsselprozedur noch einen Generator.")
                        .arg(table.trimmed()));
}

} // namespace qz
