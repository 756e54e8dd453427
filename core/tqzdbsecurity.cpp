/*
 * Checks and repairs the fixed program users of a Firebird server, their passwords and their
 * grants. Users are listed, added and changed through the services manager, and Init_Verbindung
 * has to fetch the user list before the steps that call Check_Verbindung will run. Password copies
 * and grants use short administrator connections instead, opened per call, with a transaction that
 * rolls back by default. A password lives in three places, the server's user, this workstation's
 * store and the sealed copy on the server, and the order of writing them matters.
 */
#include "core/tqzdbsecurity.h"

#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/waitcursor.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databasename.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace fb = qz::fb;
namespace benutzer = qz::Datenbankbenutzer;

const QString TQZDBSecurity::kVorname = QStringLiteral("interne Nutzerkennung");
const QString TQZDBSecurity::kMittelname = QStringLiteral("der");
const QString TQZDBSecurity::kNachname = QStringLiteral("QZ-Programme");
// The flag is tested for NULL as well as 0, since a comparison with NULL is never true and would
// drop those objects. RDB$RELATIONS lists views too, so they are checked and granted like tables.
const QString TQZDBSecurity::kSqlTabellen = QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS\n"
                                                           "WHERE RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0;");
const QString TQZDBSecurity::kSqlProzeduren = QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES\n"
                                                             "WHERE RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0;");

namespace {

const QString kDba = QStringLiteral("SYSDBA");

// Dialect 1: double quotes delimit texts; the literals are padded to the
// widths of the catalogue columns.
const QString kSqlRechte = QStringLiteral("SELECT RDB$USER, RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES\n"
                                          "WHERE ((RDB$PRIVILEGE = \"D     \") OR (RDB$PRIVILEGE = \"X     \"))\n"
                                          "AND NOT (RDB$USER = \"SYSDBA                         \")\n"
                                          "AND NOT (RDB$USER = \"PUBLIC                         \")");
// Adds the select right (S), which a user that only reads holds without D. GRANT ALL brings both,
// so on tables this query serves either kind of user.
const QString kSqlRechteMitLesen = QStringLiteral(
    "SELECT RDB$USER, RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES\n"
    "WHERE ((RDB$PRIVILEGE = \"D     \") OR (RDB$PRIVILEGE = \"X     \") OR (RDB$PRIVILEGE = \"S     \"))\n"
    "AND NOT (RDB$USER = \"SYSDBA                         \")\n"
    "AND NOT (RDB$USER = \"PUBLIC                         \")");
const QString kSqlGeneratoren = QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS\n"
                                               "WHERE RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0;");

void nachrichtenVerarbeiten()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The trimmed texts of the first column of every row.
QStringList leseNamen(fb::Database &db, fb::Transaction &t, const QString &sql)
{
    QStringList namen;
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    while (!s.eof()) {
        // The name columns of the catalogue are padded with blanks, which would fail the pattern
        // in vergebe and the key lookup in rechtePruefen.
        namen << s.asString(0).trimmed();
        nachrichtenVerarbeiten();
        s.next();
    }
    return namen;
}

// Names from the catalogue go into the grant as they stand: a dialect 1
// database holds upper-case identifiers only (quoted names cannot be
// created in it). Anything else is refused rather than pasted into SQL.
void vergebe(fb::Transaction &t, const QString &vorName, const QString &name, const QString &nachName)
{
    // Example: KUNDEN_2 passes, while Kunden or a name with a blank inside raises. In
    // Vergebe_Rechte that happens before the commit, so no grant of that run stays.
    static const QRegularExpression muster(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (!muster.match(name).hasMatch())
        throw qz::Exception(QStringLiteral("Ungültiger Objektname \"%1\" im Katalog der Datenbank.").arg(name));
    t.executeImmediate(vorName + name + nachName);
}

} // namespace

TQZDBSecurity::TQZDBSecurity(QObject *owner, const QString &dbaPasswort, const QString &host, bool remote)
    : m_owner(owner)
    , m_dbaPasswort(dbaPasswort)
    , m_host(host.trimmed())
    , m_remote(remote)
{
    // An embedded database gets an empty host. m_host is already trimmed here, so a host of blanks
    // counts as none even when remote is true.
    m_service = std::make_unique<fb::ServiceManager>(istEingebettet() ? QString() : m_host, kDba, m_dbaPasswort);
}

TQZDBSecurity::~TQZDBSecurity() = default;

bool TQZDBSecurity::istEingebettet() const
{
    return !m_remote || m_host.isEmpty();
}

bool TQZDBSecurity::Init_Verbindung()
{
    if (istEingebettet() && !m_lokalErlaubt)
        return false;
    qz::WaitCursor cursor;
    try {
        m_users = m_service->users();
        m_initialisiert = true;
        return true;
    } catch (...) {
        return false;
    }
}

void TQZDBSecurity::Check_Verbindung() const
{
    if (!m_initialisiert)
        throw qz::Exception(QStringLiteral("Verbindung wurde nicht initialisiert."));
}

bool TQZDBSecurity::User_Exists(const QString &userName) const
{
    const QString gesucht = userName.trimmed().toUpper();
    for (const fb::ServerUser &u : m_users)
        if (u.userName.trimmed().toUpper() == gesucht)
            return true;
    return false;
}

bool TQZDBSecurity::Alle_User_Vorhanden() const
{
    Check_Verbindung();
    for (const benutzer::Eintrag &e : benutzer::Tabelle())
        if (!User_Exists(e.name))
            return false;
    return true;
}

void TQZDBSecurity::Erzeuge_User()
{
    Check_Verbindung();
    QStringList neu;
    for (const benutzer::Eintrag &e : benutzer::Tabelle()) {
        if (User_Exists(e.name))
            continue;
        QString passwort = benutzer::Passwort(e.name);
        if (passwort.isEmpty()) {
            passwort = benutzer::Zufallspasswort();
            // Stored before the user is created: if Add_User fails, the next run finds this
            // password and uses it again. The other way round, the server could hold a user whose
            // password was never kept.
            benutzer::Passwort_Setzen(e.name, passwort);
        }
        Add_User(e.name, passwort, 0, e.userId);
        neu << e.name;
    }
    // Fetched again so that User_Exists finds the new users from now on. The copies are written
    // after the users were added because ALTER USER needs an existing user.
    Init_Verbindung();
    if (!m_datenbank.isEmpty())
        for (const QString &name : neu)
            kopieSchreiben(name, benutzer::Passwort(name));
}

void TQZDBSecurity::Passwort_Aendern(const QString &userName, const QString &passwort)
{
    Check_Verbindung();
    const benutzer::Eintrag &e = benutzer::Fuer_Neues_Passwort(userName, passwort);
    if (!User_Exists(e.name))
        throw qz::Exception(QStringLiteral("Der Datenbankbenutzer %1 existiert auf dem Server nicht.").arg(e.name));
    qz::WaitCursor cursor;
    // The server goes first: when it refuses, the exception leaves the workstation's store and the
    // copy at the old password, which still applies.
    m_service->modifyUser(fb::ServerUser {e.name, kVorname, kMittelname, kNachname, false}, passwort);
    benutzer::Passwort_Setzen(e.name, passwort);
    if (!m_datenbank.isEmpty())
        kopieSchreiben(e.name, passwort);
}

// Must stay in upper case: ALTER USER names it without quotes, which Firebird stores in upper
// case, while kopienLesen compares the stored key with exactly this text.
const QString TQZDBSecurity::kKopieSchluessel = QStringLiteral("QZ_ZUGANG");

namespace {

std::unique_ptr<fb::Database> adminVerbindung(QObject *owner, const QString &name, const QString &passwort)
{
    auto db = std::make_unique<fb::Database>(owner);
    db->setDatabaseName(name);
    db->setUserName(kDba);
    db->setPassword(passwort);
    // The rights queries rely on dialect 1: in dialect 3 their double-quoted texts would be read
    // as identifiers.
    db->setSqlDialect(1);
    db->open();
    return db;
}

void brauchtDatenbank(const QString &datenbank)
{
    if (datenbank.isEmpty())
        throw qz::Exception(QStringLiteral("Für die Kennwörter der Datenbankbenutzer ist keine Datenbank des Servers "
                                           "angegeben."));
}

} // namespace

QHash<QString, QString> TQZDBSecurity::kopienLesen() const
{
    brauchtDatenbank(m_datenbank);
    auto db = adminVerbindung(m_owner, Admin_Datenbankname(m_datenbank), m_dbaPasswort);
    fb::Transaction t(db.get());
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();
    QHash<QString, QString> kopien;
    {
        fb::Statement s(db.get(), &t);
        s.setSql(QStringLiteral("SELECT SEC$USER_NAME, SEC$VALUE FROM SEC$USER_ATTRIBUTES WHERE SEC$KEY = ?"));
        s.params()[0].setValue(kKopieSchluessel);
        for (s.execute(); !s.eof(); s.next())
            kopien.insert(s.asString(0).trimmed().toUpper(), s.asString(1).trimmed());
    }
    t.rollback();
    db->close();
    return kopien;
}

// Checks the name, seals the password and tests the sealed text before connecting, so that
// unusable input costs no connection. The administrator password serves twice here, for the seal
// and for the login.
void TQZDBSecurity::kopieSchreiben(const QString &userName, const QString &passwort) const
{
    brauchtDatenbank(m_datenbank);
    const benutzer::Eintrag &e = benutzer::Fuer_Neues_Passwort(userName, passwort);
    const QString siegel = siegelFuerDba().Versiegeln(passwort);
    // the statement takes no parameters: the name is one of the table, the
    // sealed text is checked to hold base64 only
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/=]+$"));
    if (!base64.match(siegel).hasMatch())
        throw qz::Exception(QStringLiteral("Das Kennwort von %1 ließ sich nicht versiegeln.").arg(e.name));
    qz::WaitCursor cursor;
    auto db = adminVerbindung(m_owner, Admin_Datenbankname(m_datenbank), m_dbaPasswort);
    fb::Transaction t(db.get());
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();
    // Example: SQL_TESTER with the sealed text QUJD runs ALTER USER SQL_TESTER TAGS (QZ_ZUGANG =
    // 'QUJD'). Base64 has no quote character, so the text cannot end the literal early.
    t.executeImmediate(QStringLiteral("ALTER USER %1 TAGS (%2 = '%3')").arg(e.name, kKopieSchluessel, siegel));
    t.commit();
    db->close();
}

// Tests a password by logging in with it. An empty one is answered without an attempt, which also
// covers a user that has no copy.
bool TQZDBSecurity::passwortGilt(const QString &userName, const QString &passwort) const
{
    if (passwort.isEmpty())
        return false;
    fb::Database db;
    db.setDatabaseName(Admin_Datenbankname(m_datenbank));
    db.setUserName(userName);
    db.setPassword(passwort);
    try {
        db.open();
    } catch (const fb::Error &e) {
        // Only a refused login means a wrong password. Other errors, such as an unreachable
        // server, are passed on; answered with false, they would put users with valid passwords
        // into ohneKopie.
        if (e.isLoginFailure())
            return false;
        throw;
    }
    db.close();
    return true;
}

// Tries the server's copy first, then the password kept here, and accepts neither without a test
// login. Example: with no copy, vomServer is empty and fails; if hier logs in, kopieSchreiben
// makes it the copy and the user goes into eingerichtet, otherwise into ohneKopie. Users missing
// on the server appear in neither list.
TQZDBSecurity::Einrichtung TQZDBSecurity::Arbeitsplatz_Einrichten()
{
    Check_Verbindung();
    qz::WaitCursor cursor;
    const QHash<QString, QString> kopien = kopienLesen();
    Einrichtung ergebnis;
    for (const benutzer::Eintrag &e : benutzer::Tabelle()) {
        if (!User_Exists(e.name))
            continue;
        const QString kopie = kopien.value(e.name.toUpper());
        const QString vomServer = kopie.isEmpty() ? QString() : siegelFuerDba().Entsiegeln(kopie);
        if (passwortGilt(e.name, vomServer)) {
            if (benutzer::Passwort(e.name) != vomServer)
                benutzer::Passwort_Setzen(e.name, vomServer);
            ergebnis.eingerichtet << e.name;
            continue;
        }
        // an installation of an earlier version: the workstation that made
        // the users keeps the passwords, the server no copy yet
        const QString hier = benutzer::Passwort(e.name);
        if (passwortGilt(e.name, hier)) {
            kopieSchreiben(e.name, hier);
            ergebnis.eingerichtet << e.name;
            continue;
        }
        ergebnis.ohneKopie << e.name;
    }
    return ergebnis;
}

void TQZDBSecurity::Passwoerter_Neu_Vergeben(const QStringList &namen)
{
    Check_Verbindung();
    // Tested up front because Passwort_Aendern skips the copy without a database: the server would
    // then take passwords that other workstations could not fetch. When a name fails in the loop,
    // those before it keep their new passwords.
    brauchtDatenbank(m_datenbank);
    for (const QString &name : namen)
        Passwort_Aendern(name, benutzer::Zufallspasswort());
}

// Builds the seal on first use and keeps it for later calls; m_siegel is mutable because const
// methods such as kopieSchreiben need it.
benutzer::Siegel &TQZDBSecurity::siegelFuerDba() const
{
    if (!m_siegel)
        m_siegel = std::make_unique<benutzer::Siegel>(m_dbaPasswort);
    return *m_siegel;
}

// Must run after the server has taken the new administrator password, since the connections here
// log in with m_dbaPasswort. Each copy is opened with the old seal and written back by
// kopieSchreiben with the current one. A name outside the table or a text that does not open gives
// an empty password and is skipped.
void TQZDBSecurity::Kopien_Neu_Versiegeln(const QString &altesDbaPasswort)
{
    const QHash<QString, QString> kopien = kopienLesen();
    benutzer::Siegel alt(altesDbaPasswort);
    for (auto it = kopien.cbegin(); it != kopien.cend(); ++it) {
        const benutzer::Eintrag *e = benutzer::Finde(it.key());
        const QString passwort = e ? alt.Entsiegeln(it.value()) : QString();
        if (!passwort.isEmpty())
            kopieSchreiben(e->name, passwort);
    }
}

void TQZDBSecurity::Add_User(const QString &userName, const QString &passwort, int gruppenId, int userId)
{
    Q_UNUSED(gruppenId)
    Q_UNUSED(userId)
    qz::WaitCursor cursor;
    m_service->addUser(fb::ServerUser {userName, kVorname, kMittelname, kNachname, false}, passwort);
}

QStringList TQZDBSecurity::Get_Programm_User()
{
    return benutzer::Programm_User();
}

// Example: host srv and file D:\daten\markt.fdb give srv:D:\daten\markt.fdb, because a drive
// letter names no server.
QString TQZDBSecurity::Remote_Datenbankname(const QString &host, const QString &datenbank)
{
    if (fb::parseDatabaseName(datenbank).onServer())
        return datenbank;
    return host + QLatin1Char(':') + datenbank;
}

QString TQZDBSecurity::Admin_Datenbankname(const QString &datenbank) const
{
    return istEingebettet() ? datenbank : Remote_Datenbankname(m_host, datenbank);
}

bool TQZDBSecurity::Rechte_Vorhanden(const QString &datenbank)
{
    return rechtePruefen(datenbank, false);
}

bool TQZDBSecurity::Rechte_Vollstaendig(const QString &datenbank)
{
    return rechtePruefen(datenbank, true);
}

// Collects the rights into one set, then looks up each pair of object and program user in it,
// stopping at the first gap. An empty object list counts as fulfilled, and procedures are read
// only when the tables passed.
bool TQZDBSecurity::rechtePruefen(const QString &datenbank, bool vollstaendig)
{
    Check_Verbindung();
    qz::WaitCursor cursor;
    auto db = adminVerbindung(m_owner, Admin_Datenbankname(datenbank), m_dbaPasswort);
    fb::Transaction t(db.get());
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();

    // (user, object) of every delete and execute right, and of every select
    // right for the complete check
    QSet<QString> rechte;
    {
        fb::Statement s(db.get(), &t);
        s.setSql(vollstaendig ? kSqlRechteMitLesen : kSqlRechte);
        s.execute();
        while (!s.eof()) {
            // The line break keeps the pairs apart: without it, user AB with object C and user A
            // with object BC would give the same key. The privilege is not part of the key, so one
            // matching right is enough for a pair.
            rechte.insert(s.asString(0).trimmed().toUpper() + QLatin1Char('\n') + s.asString(1).trimmed().toUpper());
            nachrichtenVerarbeiten();
            s.next();
        }
    }
    const QStringList programmUser = Get_Programm_User();
    auto alleHaben = [&](const QStringList &objekte, bool prozeduren) {
        for (const QString &objekt : objekte)
            for (const QString &user : programmUser) {
                const benutzer::Eintrag *e = benutzer::Finde(user);
                // a user that only reads has no right on a procedure
                if (vollstaendig && prozeduren && e && e->rechte == benutzer::Rechte::NurLesen)
                    continue;
                if (!rechte.contains(user.trimmed().toUpper() + QLatin1Char('\n') + objekt.toUpper()))
                    return false;
            }
        return true;
    };
    bool ergebnis = alleHaben(leseNamen(*db, t, kSqlTabellen), false);
    if (ergebnis)
        ergebnis = alleHaben(leseNamen(*db, t, kSqlProzeduren), true);
    t.commit();
    db->close();
    return ergebnis;
}

// Reads the names and grants in one transaction, so the grants take effect together at the commit
// and an exception on the way leaves none. A user that only reads gets SELECT in the first loop
// and is passed over in the loops for procedures and generators.
void TQZDBSecurity::Vergebe_Rechte(const QString &datenbank)
{
    Check_Verbindung();
    qz::WaitCursor cursor;
    auto db = adminVerbindung(m_owner, Admin_Datenbankname(datenbank), m_dbaPasswort);
    fb::Transaction t(db.get());
    t.setDefaultAction(fb::TransactionAction::Rollback);
    t.start();

    const QStringList tabellen = leseNamen(*db, t, kSqlTabellen);
    const QStringList prozeduren = leseNamen(*db, t, kSqlProzeduren);
    const QStringList programmUser = Get_Programm_User();
    for (const QString &tabelle : tabellen) {
        for (const QString &user : programmUser) {
            const benutzer::Eintrag *e = benutzer::Finde(user);
            const bool nurLesen = e && e->rechte == benutzer::Rechte::NurLesen;
            vergebe(t, nurLesen ? QStringLiteral("GRANT SELECT ON ") : QStringLiteral("GRANT ALL ON "), tabelle,
                    QStringLiteral(" TO ") + user + QLatin1Char(';'));
        }
        nachrichtenVerarbeiten();
    }
    for (const QString &prozedur : prozeduren) {
        for (const QString &user : programmUser) {
            const benutzer::Eintrag *e = benutzer::Finde(user);
            if (e && e->rechte == benutzer::Rechte::NurLesen)
                continue;
            vergebe(t, QStringLiteral("GRANT EXECUTE ON PROCEDURE "), prozedur,
                    QStringLiteral(" TO ") + user + QLatin1Char(';'));
        }
        nachrichtenVerarbeiten();
    }
    // Firebird 3 also asks for the right to draw from a generator, which the
    // key procedures do with the caller's rights
    for (const QString &generator : leseNamen(*db, t, kSqlGeneratoren)) {
        for (const QString &user : programmUser) {
            const benutzer::Eintrag *e = benutzer::Finde(user);
            if (e && e->rechte == benutzer::Rechte::NurLesen)
                continue;
            vergebe(t, QStringLiteral("GRANT USAGE ON GENERATOR "), generator,
                    QStringLiteral(" TO ") + user + QLatin1Char(';'));
        }
    }
    t.commit();
    db->close();
}
