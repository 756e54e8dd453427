#include "core/tdbeinstellungen.h"

#include "core/qzexception.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"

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

bool TDBEinstellungen::IBXActive() const
{
    return FIBDatabase && !FSQLConnection && FIBDatabase->isConnected();
}

void TDBEinstellungen::setIBDatabase(fb::Database *database)
{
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

data::Query *TDBEinstellungen::Create_Query() const
{
    if (DBXActive())
        return Create_SQLQuery();
    if (IBXActive())
        return Create_IBQuery();
    return nullptr;
}

QString TDBEinstellungen::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    std::unique_ptr<data::Query> q(Create_Query());
    if (!q)
        return Default; // no connection: nothing is read
    q->sql().setText(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE AND KUERZEL=:KUERZEL"));
    q->paramByName(QStringLiteral("GRUPPE")).setValue(Section.trimmed());
    q->paramByName(QStringLiteral("KUERZEL")).setValue(Ident.trimmed());
    q->open();
    const QString result = q->isEmpty() ? Default : q->fieldByName(QStringLiteral("WERT")).asString();
    q->close();
    return result;
}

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
    return StrToInt(ReadString(Section, Ident, QString::number(Default)));
}

int TDBEinstellungen::Get_Next_ID() const
{
    std::unique_ptr<data::Query> q(Create_Query());
    if (!q)
        return 0;
    q->sql().setText(QStringLiteral("SELECT GEN FROM p_EINSTELLUNGEN"));
    q->open();
    const int id = q->fieldAt(0).asInteger();
    q->close();
    return id;
}

void TDBEinstellungen::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    std::unique_ptr<data::Query> q(Create_Query());
    if (!q)
        return;
    const QString section = Section.trimmed();
    const QString ident = Ident.trimmed();
    q->sql().setText(QStringLiteral("SELECT ID, WERT FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE AND KUERZEL=:KUERZEL"));
    q->paramByName(QStringLiteral("GRUPPE")).setValue(section);
    q->paramByName(QStringLiteral("KUERZEL")).setValue(ident);
    q->open();
    const bool exists = !q->isEmpty();
    const int id = exists ? q->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    q->close();

    std::unique_ptr<data::Query> w(Create_Query());
    if (exists) {
        w->sql().setText(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT=:WERT WHERE ID=:ID"));
        w->paramByName(QStringLiteral("ID")).setValue(id);
    } else {
        w->sql().setText(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) "
                                        "VALUES (:ID, :GRUPPE, :KUERZEL, :WERT)"));
        w->paramByName(QStringLiteral("ID")).setValue(Get_Next_ID());
        w->paramByName(QStringLiteral("GRUPPE")).setValue(section);
        w->paramByName(QStringLiteral("KUERZEL")).setValue(ident);
    }
    w->paramByName(QStringLiteral("WERT")).setValue(Value);
    w->execSQL();
}

void TDBEinstellungen::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TDBEinstellungen::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}
