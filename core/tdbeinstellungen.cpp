/*
 * Reads and writes program settings as texts in the table EINSTELLUNGEN, over either a Firebird
 * database or an SQL connection. The typed readers and writers convert to and from text and go
 * through ReadString and WriteString, which leave the SQL to Ausfuehren. Ausfuehren picks the path
 * by the active connection. Without an active one, readers fall back to their default and nothing
 * is written.
 */
#include "core/tdbeinstellungen.h"

#include "core/qzexception.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <memory>

using namespace qz;

TDBEinstellungen::TDBEinstellungen(QObject *owner)
    : QObject(owner)
{ }

TDBEinstellungen::~TDBEinstellungen() = default;

fb::Database *TDBEinstellungen::IBDatabase() const
{
    return FIBDatabase;
}

data::SqlConnection *TDBEinstellungen::SQLConnection() const
{
    return FSQLConnection;
}

bool TDBEinstellungen::DBXActive() const
{
    return FSQLConnection && FSQLConnection->isConnected();
}

// An assigned SQLConnection switches this path off even while it is not connected, so DBXActive
// and IBXActive are never true together.
bool TDBEinstellungen::IBXActive() const
{
    return FIBDatabase && !FSQLConnection && FIBDatabase->isConnected();
}

void TDBEinstellungen::setIBDatabase(fb::Database *database)
{
    // Null is accepted at any time, so a database can be detached. An SQLConnection that is
    // assigned but not connected does not block the assignment.
    if (database && DBXActive())
        throw Exception(QStringLiteral("Es wurde bereits eine SQLConnection zugewiesen."));
    FIBDatabase = database;
}

void TDBEinstellungen::setSQLConnection(data::SqlConnection *connection)
{
    if (connection && IBXActive())
        throw Exception(QStringLiteral("Es wurde bereits eine IBDatabase zugewiesen."));
    FSQLConnection = connection;
}

void TDBEinstellungen::Check_SQLConnection() const
{
    if (!FSQLConnection)
        throw Exception(QStringLiteral("Es wurde keine Datenbankverbindung zugewiesen."));
}

void TDBEinstellungen::Check_IBDatabase() const
{
    if (DBXActive())
        throw Exception(QStringLiteral("Es wurde bereits eine SQLConnection zugewiesen."));
    if (!FIBDatabase)
        throw Exception(QStringLiteral("Es wurde keine Datenbankverbindung zugewiesen."));
}

// The caller owns the returned query, as with the other Create methods; Ausfuehren holds it in a
// unique_ptr.
data::Query *TDBEinstellungen::Create_SQLQuery() const
{
    Check_SQLConnection();
    auto *q = new data::Query(FSQLConnection);
    q->setAutoCommit(true);
    return q;
}

data::Query *TDBEinstellungen::Create_IBQuery() const
{
    Check_IBDatabase();
    return new data::Query(FIBDatabase); // in the database's default transaction
}

// Returns null without an active connection, where the two specific Create methods throw if
// nothing is assigned.
data::Query *TDBEinstellungen::Create_Query() const
{
    if (DBXActive())
        return Create_SQLQuery();
    if (IBXActive())
        return Create_IBQuery();
    return nullptr;
}

// No value means there was no connection. An empty list means a write, or a read that found no
// row; otherwise the list holds the columns of the first row, and further rows are ignored.
std::optional<QVariantList> TDBEinstellungen::Ausfuehren(const QString &sql, const Werte &werte, bool lesen) const
{
    QVariantList zeile;
    if (IBXActive()) {
        // A setting read while the database's default transaction carries
        // no work (no contract open) ends the transaction it started: left
        // running, a read-write transaction holds back the removal of old
        // row versions for every workstation until the program ends. A
        // write joins the default transaction, which its caller ends.
        fb::Transaction *t = FTransaction ? FTransaction : FIBDatabase->defaultTransaction();
        // Must be determined before the statement runs, because execution starts the transaction
        // and isActive would then no longer tell whose it is.
        const bool eigene = lesen && !FTransaction && t && !t->isActive();
        // the attachment's statement, prepared once in the session
        fb::Statement &s = FIBDatabase->prepared(sql, FTransaction);
        try {
            for (const auto &[name, wert] : werte)
                s.param(QString::fromLatin1(name)).setValue(wert);
            s.execute();
            if (lesen && !s.eof())
                for (int i = 0; i < s.columnCount(); ++i)
                    zeile << s.value(i);
            // The cursor is closed before the commit below; the prepared statement stays with the
            // database for the next call.
            s.close();
        } catch (...) {
            // Just a transaction started here is rolled back. One that was already running may
            // carry the caller's work and is left to the caller. The second test covers a failure
            // before the transaction had started.
            if (eigene && t->isActive())
                t->rollback();
            throw;
        }
        if (eigene && t->isActive())
            t->commit();
        return zeile;
    }
    // The Firebird case has returned above, so a query created here runs on the SQLConnection.
    std::unique_ptr<data::Query> q(Create_Query());
    if (!q)
        return std::nullopt; // no connection: nothing is read or written
    q->sql().setText(sql);
    for (const auto &[name, wert] : werte)
        q->paramByName(QString::fromLatin1(name)).setValue(wert);
    // A write has no result set to open, so it leaves before the reading part.
    if (!lesen) {
        q->execSQL();
        return zeile;
    }
    q->open();
    if (!q->isEmpty())
        for (int i = 0; i < q->fieldCount(); ++i)
            zeile << q->fieldAt(i).value();
    q->close();
    return zeile;
}

QString TDBEinstellungen::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const auto zeile =
        Ausfuehren(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE AND KUERZEL=:KUERZEL"),
                   {{"GRUPPE", Section.trimmed()}, {"KUERZEL", Ident.trimmed()}});
    // The default stands in for a missing row or connection. A row with an empty value gives the
    // empty text, which readBool relies on to tell the two apart.
    return zeile && !zeile->isEmpty() ? zeile->first().toString() : Default;
}

// The default travels as "1" or "0" through the same conversion as a stored value. A stored "1"
// gives true, "0" or "2" false, a blank text emptyValue, and a text such as "abc" raises
// EConvertError.
bool TDBEinstellungen::readBool(const QString &Section, const QString &Ident, bool Default, bool emptyValue) const
{
    const QString text = ReadString(Section, Ident, Default ? QStringLiteral("1") : QStringLiteral("0"));
    if (text.trimmed().isEmpty())
        return emptyValue;
    return StrToInt(text) == 1;
}

bool TDBEinstellungen::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return readBool(Section, Ident, Default, false);
}

bool TDBEinstellungen::ReadBool_NullTrue(const QString &Section, const QString &Ident, bool Default) const
{
    return readBool(Section, Ident, Default, true);
}

int TDBEinstellungen::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    // The default does not cover a stored text that is no integer: that raises EConvertError, and
    // so does an empty one.
    return StrToInt(ReadString(Section, Ident, QString::number(Default)));
}

// Gives 0 when there is no connection or no row. It runs as a read, so Ausfuehren may end the
// transaction started for it before the INSERT begins.
int TDBEinstellungen::Get_Next_ID() const
{
    const auto zeile = Ausfuehren(QStringLiteral("SELECT GEN FROM p_EINSTELLUNGEN"), {});
    return zeile && !zeile->isEmpty() ? zeile->first().toInt() : 0;
}

void TDBEinstellungen::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    if (!Create_Query_Moeglich())
        return;
    // Trimmed exactly as in ReadString; otherwise a value written under a padded name would not be
    // found again.
    const QString section = Section.trimmed();
    const QString ident = Ident.trimmed();
    const auto zeile =
        Ausfuehren(QStringLiteral("SELECT ID FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE AND KUERZEL=:KUERZEL"),
                   {{"GRUPPE", section}, {"KUERZEL", ident}});
    // The lookup asks for the ID and not the value, so a row with an empty value is updated and
    // not inserted a second time.
    if (zeile && !zeile->isEmpty())
        Ausfuehren(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT=:WERT WHERE ID=:ID"),
                   {{"WERT", Value}, {"ID", zeile->first()}}, false);
    else
        Ausfuehren(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) "
                                  "VALUES (:ID, :GRUPPE, :KUERZEL, :WERT)"),
                   {{"ID", Get_Next_ID()}, {"GRUPPE", section}, {"KUERZEL", ident}, {"WERT", Value}}, false);
}

void TDBEinstellungen::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    // These are the texts readBool expects: "1" reads back as true, "0" as false.
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TDBEinstellungen::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}
