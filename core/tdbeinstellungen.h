#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

namespace qz::fb {
class Database;
class Transaction;
}
namespace qz::data {
class Query;
class SqlConnection;
} // namespace qz::data

// Settings that hold for every workstation of one main database: texts in
// the table EINSTELLUNGEN, addressed by section (GRUPPE) and key
// (KUERZEL). A caller creates an instance, assigns one connection, reads or
// writes and frees it; no value is cached. With the main database
// (IBDatabase) every statement joins that database's default transaction
// and is prepared once in the attachment's session;
// with a light connection (SQLConnection) each statement takes effect at
// once. Section and key are trimmed, values are not; matching is
// case-sensitive. Booleans are "1" and "0".
class TDBEinstellungen : public QObject
{
    Q_OBJECT
public:
    explicit TDBEinstellungen(QObject *owner = nullptr);
    ~TDBEinstellungen() override;

    qz::fb::Database *IBDatabase() const;
    void setIBDatabase(qz::fb::Database *database);
    qz::data::SqlConnection *SQLConnection() const;
    void setSQLConnection(qz::data::SqlConnection *connection);
    bool DBXActive() const;
    bool IBXActive() const;
    // Reads and writes in the caller's running transaction instead of the
    // database's default one (null: the default one again).
    void setTransaction(qz::fb::Transaction *transaction) { FTransaction = transaction; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    bool ReadBool_NullTrue(const QString &Section, const QString &Ident, bool Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    void WriteBool(const QString &Section, const QString &Ident, bool Value);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);

private:
    void Check_SQLConnection() const;
    void Check_IBDatabase() const;
    qz::data::Query *Create_SQLQuery() const;
    qz::data::Query *Create_IBQuery() const;
    qz::data::Query *Create_Query() const;
    int Get_Next_ID() const;
    bool Create_Query_Moeglich() const { return DBXActive() || IBXActive(); }
    // Runs a statement of the store with its named values; a select
    // (`lesen`) gives its first row (no row: empty), nothing without a
    // connection.
    using Werte = std::initializer_list<std::pair<const char *, QVariant>>;
    std::optional<QVariantList> Ausfuehren(const QString &sql, const Werte &werte, bool lesen = true) const;
    bool readBool(const QString &Section, const QString &Ident, bool Default, bool emptyValue) const;

    QPointer<qz::fb::Database> FIBDatabase;
    qz::fb::Transaction *FTransaction = nullptr;
    QPointer<qz::data::SqlConnection> FSQLConnection;
};
