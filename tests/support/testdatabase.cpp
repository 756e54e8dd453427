/*
 * Gives each test a database file of its own by copying a template instead of building the schema
 * again. The constructor asks templateDatabase for the template, which comes from the folder named
 * in the environment or is made once per process, and copies it into a temporary folder. attach,
 * createEmpty and the static execute then work on files by path, each through a new connection.
 */
#include "tests/support/testdatabase.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <stdexcept>

namespace qz::test {

namespace {

QTemporaryDir &templateDir()
{
    // Created at the first call and removed with its contents when the program ends.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString templateDatabase(schema::DatabaseKind kind)
{
    // Keeps two threads from both finding the file absent and creating it at once.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString name = kind == schema::DatabaseKind::Main ? QStringLiteral("vorlage_haupt.fdb")
                                                            : QStringLiteral("vorlage_nachschlag.fdb");
    // CTest builds the templates once per run (the fixture "Testvorlagen")
    // and names their folder; a test binary run by hand builds its own
    const QString shared = qEnvironmentVariable("QZ_TEST_VORLAGEN");
    if (!shared.isEmpty() && QFile::exists(QDir(shared).filePath(name)))
        return QDir(shared).filePath(name);
    const QString path = templateDir().filePath(name);
    if (!QFile::exists(path))
        schema::SchemaUpdater::createDatabase(path, kind, QStringLiteral("SYSDBA"), QString(), false);
    return path;
}

TestDatabase::TestDatabase(schema::DatabaseKind kind)
{
    if (!m_dir.isValid())
        throw std::runtime_error("temporary folder");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templateDatabase(kind), m_path))
        throw std::runtime_error("copy of the template database failed");
    // The copy inherits the template's permissions, which need not allow writing.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<fb::Database> TestDatabase::attach() const
{
    auto db = std::make_unique<fb::Database>();
    db->setDatabaseName(m_path);
    db->open();
    return db;
}

QString TestDatabase::createEmpty(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    fb::Database db;
    db.setDatabaseName(path);
    db.create();
    db.close();
    return path;
}

QString testServerPassword()
{
    const QString file = qEnvironmentVariable("QZ_TEST_SERVER_PASSWORD_FILE");
    if (file.isEmpty())
        return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Trimmed because a password file often ends with a line break, which would otherwise become
    // part of the password.
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString testServerHost()
{
    return qEnvironmentVariable("QZ_TEST_SERVER");
}

void TestDatabase::execute(const QString &databaseFile, const QString &sql, const QVariantList &params)
{
    // A connection and transaction of its own, committed at the end, so the change reaches the
    // test's other connections as another user's would.
    fb::Database other;
    other.setDatabaseName(databaseFile);
    other.open();
    fb::Transaction t(&other);
    fb::Statement s(&other, &t);
    s.setSql(sql);
    // Values are bound by position: params[0] fills the first question mark.
    for (int i = 0; i < params.size(); ++i)
        s.params()[i].setValue(params[i]);
    s.execute();
    t.commit();
}

} // namespace qz::test
