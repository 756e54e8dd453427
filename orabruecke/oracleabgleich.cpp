/*
 * Puts together the job for a TOraThread and starts it. Both entry points begin with the access
 * data of the main database from auftrag; one then only asks for a comparison, the other adds the
 * stored Oracle connection. Reports come back through Melden.
 */
#include "orabruecke/oracleabgleich.h"

#include "core/dienste.h"
#include "core/qzdbbenutzer.h"
#include "orabruecke/brueckeneinstellungen.h"
#include "orabruecke/oracleverbindung.h"
#include "orabruecke/tdm_ora_bridge.h"
#include "orabruecke/torathread.h"
#include "platform/firebird/database.h"

namespace qz::orabruecke {

namespace {

// A run on the main database of the program, through an attachment of its
// own.
TOraThread::Auftrag auftrag(Datenbankdienst &Datenbank)
{
    // Name, parameters and password are handed over as values, so that the run can open its own
    // attachment.
    TOraThread::Auftrag a;
    a.Datenbankname = Datenbank.Hauptdatenbank().databaseName();
    a.Datenbankparameter = Datenbank.Hauptdatenbank().params();
    a.Datenbankpasswort = Datenbankbenutzer::Passwort(Datenbank.Hauptdatenbank().userName());
    return a;
}

} // namespace

void Starte_Vergleich(Datenbankdienst &Datenbank, std::function<void(const QString &)> Melden)
{
    TOraThread::Auftrag a = auftrag(Datenbank);
    a.Nur_Abgleich = true;
    TOraThread::Starten(a, std::move(Melden));
}

void Starte_Oracle_Abgleich(Datenbankdienst &Datenbank, const QString &Programmbenutzer,
                            std::function<void(const QString &)> Melden)
{
    TDM_Ora_Bridge bruecke(Datenbank, Programmbenutzer);
    const QStringList werte = bruecke.Lese_Verbindungsdaten(QStringLiteral("ORA"));
    // user, password, host, port, database; port and password may be empty
    if (werte.size() < 5 || werte.at(0).isEmpty() || werte.at(2).isEmpty() || werte.at(4).isEmpty())
        return;
    // Read anew at each start, so a changed driver setting takes effect with the next run.
    const Brueckeneinstellungen e = Brueckeneinstellungen::Lesen();
    TOraThread::Auftrag a = auftrag(Datenbank);
    a.DataBase = Oracleverbindung::DataBase(werte.at(2), werte.at(3), werte.at(4));
    a.Benutzer = werte.at(0);
    // The second value of the row is not used: saveconnectiondata writes NULL to the password
    // column.
    a.Passwort = Brueckeneinstellungen::Oracle_Passwort();
    a.Treiber = e.Treiber;
    a.Datenbankattribut = e.Datenbankattribut;
    TOraThread::Starten(a, std::move(Melden));
}

} // namespace qz::orabruecke
