/*
 * Opens the lookup database in two layers: the inner one makes a single login attempt and turns
 * exceptions into a text, the outer one wraps a connect step passed in by the caller with a wait
 * window and an error window. The outer layer never calls the inner one itself, so the caller
 * decides what connecting means.
 */
#include "lookup/nachschlagverbindung.h"

#include "core/dialogs.h"
#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databasename.h"

#include <typeinfo>

namespace qz::lookup {

bool Nachschlag_Verbinden(fb::Database &Datenbank, const QString &Datenbankname, QString &Fehlertext)
{
    Fehlertext.clear();
    try {
        // Name and parameters are set only on a closed connection, and all of them before open(),
        // which logs in with them.
        if (Datenbank.isConnected())
            Datenbank.close();
        const QString benutzer = TDM_Datenbanken::Programm_Benutzer();
        Datenbank.setDatabaseName(Datenbankname);
        Datenbank.setParams({QStringLiteral("user_name=") + benutzer,
                             QStringLiteral("password=") + Datenbankbenutzer::Passwort(benutzer),
                             QStringLiteral("lc_ctype=WIN1252")});
        Datenbank.open();
        return true;
    } catch (const std::exception &e) {
        // qz::Exception carries its text as a QString; what() of other exceptions is read as
        // UTF-8.
        const auto *x = dynamic_cast<const qz::Exception *>(&e);
        Fehlertext = QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ")
                     + (x ? x->message() : QString::fromUtf8(e.what()));
        return false;
    }
}

bool Nachschlag_Oeffnen(TDM_Datenbanken &dm, fb::Database &Datenbank, const QString &Datenbankname,
                        const std::function<bool(QString &Fehlertext)> &Verbinden)
{
    // An open connection is kept as it is, without comparing its database name with Datenbankname.
    if (Datenbank.isConnected())
        return true;
    bool ok = false;
    QString fehler;
    dm.Show_Warten(QStringLiteral("Allgemeine Nachschlagelisten werden geöffnet"));
    try {
        ok = Verbinden(fehler);
    } catch (...) {
        // An exception from Verbinden goes on to the caller without the error window, but must not
        // leave the wait window standing.
        dm.Close_Warten();
        throw;
    }
    dm.Close_Warten();
    // A login failure is not repaired from here: the users of the lookup
    // database are those of the main database, whose connection repairs
    // them; no administrator login is made for the lookup database.
    if (!ok) {
        // Only a name that points to a server is shown in the message; the details list it in both
        // cases.
        const bool server = fb::parseDatabaseName(Datenbankname).onServer();
        const QString meldung =
            server
                ? QStringLiteral("Eine Verbindung mit dem SQL-Server (Allgemeine Nachschlagelisten) auf \"%1\" kann "
                                 "nicht aufgebaut werden.")
                      .arg(Datenbankname)
                : QStringLiteral(
                    "Eine Verbindung mit dem SQL-Server (Allgemeine Nachschlagelisten) kann nicht aufgebaut werden.");
        Dialogs::current().databaseError(meldung, {QStringLiteral("DatabaseName = ") + Datenbankname}, fehler);
    }
    return ok;
}

} // namespace qz::lookup
