/*
 * Guards the global ::TQZDBSecurity, which does the work on the server, with two conditions:
 * whether the engine is embedded and whether the logon has succeeded. Init_Verbindung has to
 * succeed before the methods that call Check_Verbindung can be used, and this holds on an embedded
 * engine too. There the queries for users and rights then answer without a server and the changes
 * do nothing. The password and database name are kept here as well, because the server object is
 * replaced after a change of the SYSDBA password.
 */
#include "dbwart/tqzdbsecurity.h"

#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tqzdbsecurity.h"
#include "core/waitcursor.h"
#include "dbwart/allgemein.h"
#include "platform/firebird/database.h"
#include "platform/firebird/servicemanager.h"

namespace qz::dbwart {

// A blank host turns a remote request into an embedded one: remote = true with host "  " trims to
// "", so m_remote becomes false.
TQZDBSecurity::TQZDBSecurity(QObject *owner, const QString &dbaPasswort, const QString &host, bool remote)
    : m_owner(owner)
    , m_passwort(dbaPasswort)
    , m_host(host.trimmed())
    , m_remote(remote && !host.trimmed().isEmpty())
{
    neuAnmelden();
}

TQZDBSecurity::~TQZDBSecurity() = default;

// The server object gets its password at construction, so a new password needs a new object. That
// object knows no database yet and is given the remembered one.
void TQZDBSecurity::neuAnmelden()
{
    m_server = std::make_unique<::TQZDBSecurity>(m_owner, m_passwort, m_host, m_remote);
    m_server->setDatenbank(m_datenbank);
}

void TQZDBSecurity::setDatenbank(const QString &datenbank)
{
    m_datenbank = datenbank;
    m_server->setDatenbank(datenbank);
}

void TQZDBSecurity::Kopien_Neu_Versiegeln(const QString &altesPasswort)
{
    if (!Eingebettet() && !m_datenbank.isEmpty())
        m_server->Kopien_Neu_Versiegeln(altesPasswort);
}

void TQZDBSecurity::Kennwoerter_Neu_Vergeben()
{
    Check_Verbindung();
    if (Eingebettet())
        return;
    // Program users missing on the server are left out, so new passwords go only to accounts that
    // exist there.
    QStringList namen;
    for (const Datenbankbenutzer::Eintrag &e : Datenbankbenutzer::Tabelle())
        if (m_server->User_Exists(e.name))
            namen << e.name;
    m_server->Passwoerter_Neu_Vergeben(namen);
}

bool TQZDBSecurity::Init_Verbindung()
{
    // Each call overwrites the flag, so a failed repeat blocks the checked methods again.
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
    // The service logs on with the old password, which is still the valid one at this point.
    fb::ServiceManager dienst(m_host, kSysdba, m_passwort);
    for (const fb::ServerUser &u : dienst.users()) {
        if (u.userName.trimmed().toUpper() != kSysdba)
            continue;
        dienst.modifyUser(u, neuesPasswort);
        gefunden = true;
    }
    if (gefunden) {
        // The new password is remembered only after modifyUser has returned without an exception.
        // The server object built with the old one is then replaced and logged on again. The old
        // password is gone from this object afterwards, so a caller who wants
        // Kopien_Neu_Versiegeln must have kept it.
        m_passwort = neuesPasswort;
        neuAnmelden();
        m_server->Init_Verbindung();
    }
    return gefunden;
}

bool TQZDBSecurity::Rechte_Vorhanden(const QString &datenbank)
{
    Check_Verbindung();
    return Eingebettet() || m_server->Rechte_Vollstaendig(datenbank);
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

// The result is the reverse of the check: complete rights give false, and so does an embedded
// engine. The message runs before the grants, and an empty melden is allowed.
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
