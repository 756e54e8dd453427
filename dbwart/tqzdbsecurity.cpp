#include "dbwart/tqzdbsecurity.h"

#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tqzdbsecurity.h"
#include "core/waitcursor.h"
#include "dbwart/allgemein.h"
#include "platform/firebird/database.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QSet>

namespace qz::dbwart {

namespace {

// Dialect 1: double quotes delimit texts, padded to the widths of the
// catalogue columns.
const QString kSqlRechte = QStringLiteral(
    "SELECT RDB$USER, RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES\n"
    "WHERE ((RDB$PRIVILEGE = \"D     \") OR (RDB$PRIVILEGE = \"X     \") OR (RDB$PRIVILEGE = \"S     \"))\n"
    "AND NOT (RDB$USER = \"SYSDBA                         \")\n"
    "AND NOT (RDB$USER = \"PUBLIC                         \")");

// The trimmed texts of the first spalten columns of every row; the
// window stays responsive meanwhile.
QList<QStringList> lese(fb::Database &db, fb::Transaction &t, const QString &sql, int spalten)
{
    QList<QStringList> zeilen;
    fb::Statement s(&db, &t);
    s.setSql(sql);
    for (s.execute(); !s.eof(); s.next()) {
        QStringList zeile;
        for (int i = 0; i < spalten; ++i)
            zeile << s.asString(i).trimmed();
        zeilen << zeile;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return zeilen;
}

} // namespace

TQZDBSecurity::TQZDBSecurity(QObject *owner, const QString &dbaPasswort, const QString &host, bool remote)
    : m_owner(owner)
    , m_passwort(dbaPasswort)
    , m_host(host.trimmed())
    , m_remote(remote && !host.trimmed().isEmpty())
{
    neuAnmelden();
}

TQZDBSecurity::~TQZDBSecurity() = default;

void TQZDBSecurity::neuAnmelden()
{
    m_server = std::make_unique<::TQZDBSecurity>(m_owner, m_passwort, m_host, m_remote);
}

bool TQZDBSecurity::Init_Verbindung()
{
    m_initialisiert = Eingebettet() || m_server->Init_Verbindung();
    return m_initialisiert;
}

void TQZDBSecurity::Check_Verbindung() const
{
    if (!m_initialisiert)
        throw qz::Exception(QStringLiteral("Verbindung wurde nicht initialisiert."));
}

bool TQZDBSecurity::User_Exists(const QString &name) const
{
    return !Eingebettet() && m_server->User_Exists(name);
}

bool TQZDBSecurity::Alle_User_Vorhanden() const
{
    Check_Verbindung();
    return Eingebettet() || m_server->Alle_User_Vorhanden();
}

void TQZDBSecurity::Erzeuge_User()
{
    Check_Verbindung();
    if (!Eingebettet())
        m_server->Erzeuge_User();
}

bool TQZDBSecurity::Aendere_SYSDBA_Passwort(const QString &name, const QString &neuesPasswort)
{
    Q_UNUSED(name)
    Check_Verbindung();
    if (Eingebettet())
        return false;
    qz::WaitCursor cursor;
    bool gefunden = false;
    fb::ServiceManager dienst(m_host, kSysdba, m_passwort);
    for (const fb::ServerUser &u : dienst.users()) {
        if (u.userName.trimmed().toUpper() != kSysdba)
            continue;
        dienst.modifyUser(u, neuesPasswort);
        gefunden = true;
    }
    if (gefunden) {
        m_passwort = neuesPasswort;
        neuAnmelden();
        m_server->Init_Verbindung();
    }
    return gefunden;
}

bool TQZDBSecurity::Rechte_Vorhanden(const QString &datenbank)
{
    Check_Verbindung();
    if (Eingebettet())
        return true;
    qz::WaitCursor cursor;
    fb::Database db;
    db.setDatabaseName(m_server->Admin_Datenbankname(datenbank));
    db.setUserName(kSysdba);
    db.setPassword(m_passwort);
    db.setSqlDialect(1);
    db.open();
    fb::Transaction t(&db);
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();
    // (user, object) of every delete, execute and select right
    QSet<QString> rechte;
    for (const QStringList &zeile : lese(db, t, kSqlRechte, 2))
        rechte.insert(zeile.at(0).toUpper() + QLatin1Char('\n') + zeile.at(1).toUpper());
    const QStringList programmUser = Get_Programm_User();
    // every program user on every table, all but SQL_TESTER on every procedure
    auto alleHaben = [&](const QString &sql, bool auchTester) {
        for (const QStringList &objekt : lese(db, t, sql, 1))
            for (const QString &user : programmUser) {
                if (!auchTester && user.compare(Datenbankbenutzer::kSqlTester, Qt::CaseInsensitive) == 0)
                    continue;
                if (!rechte.contains(user.toUpper() + QLatin1Char('\n') + objekt.at(0).toUpper()))
                    return false;
            }
        return true;
    };
    const bool ergebnis =
        alleHaben(::TQZDBSecurity::kSqlTabellen, true) && alleHaben(::TQZDBSecurity::kSqlProzeduren, false);
    t.rollback();
    db.close();
    return ergebnis;
}

void TQZDBSecurity::Vergebe_Rechte(const QString &datenbank)
{
    Check_Verbindung();
    if (!Eingebettet())
        m_server->Vergebe_Rechte(datenbank);
}

QStringList TQZDBSecurity::Get_Programm_User()
{
    return ::TQZDBSecurity::Get_Programm_User();
}

bool Rechte_Pruefen(TQZDBSecurity &security, const QString &datenbank, const std::function<void()> &melden)
{
    if (security.Rechte_Vorhanden(datenbank))
        return false;
    if (melden)
        melden();
    security.Vergebe_Rechte(datenbank);
    return true;
}

} // namespace qz::dbwart
