#pragma once

#include "platform/firebird/database.h"
#include "schema/schemaupdater.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace qz::test {

// A fresh embedded database in a temporary folder for one test: a copy of
// the template that CTest builds once per run (or, for a test binary run by
// hand, that the binary builds once).
class TestDatabase
{
public:
    explicit TestDatabase(schema::DatabaseKind kind = schema::DatabaseKind::Main);
    ~TestDatabase();

    const QString &path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // A new attachment to the copy (a second one stands for a second
    // workstation); opened.
    std::unique_ptr<fb::Database> attach() const;

    // Runs one statement with its parameters on a database file through an
    // attachment of its own and commits it.
    static void execute(const QString &databaseFile, const QString &sql, const QVariantList &params = {});

    // An empty database without schema in its own temporary folder.
    static QString createEmpty(const QString &folder, const QString &name = QStringLiteral("leer.fdb"));

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Folder of a prepared file shared by the tests of one binary.
QString templateDatabase(schema::DatabaseKind kind);

// Server tests: the password of the test server (empty when none runs).
QString testServerPassword();
QString testServerHost();

} // namespace qz::test
