#pragma once

// The server maintenance of the administration tool on the data module's
// two databases: who is attached, the requests to the running main
// programs, shutdown and restart, backup, restore, sweep and shadow. Each
// action appends its line to the database's pending maintenance log
// before it runs (written when the database is closed). The services run
// as SYSDBA and are detached after each call, also after an error.

#include "platform/firebird/servicemanager.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TDM_DBWart;

// A failed maintenance action: what happened and what to do, in German;
// the server's own text as detail.
class Wartungsfehler : public std::runtime_error
{
public:
    Wartungsfehler(const QString &meldung, const QString &detail);
    const QString &meldung() const { return m_meldung; }
    const QString &detail() const { return m_detail; }

private:
    QString m_meldung;
    QString m_detail;
};

// The two databases of the tool.
enum class Wartungsdatenbank { Quendra, Nachschlag };

// How the services reach the server: a remote server by its address, else
// the engine on this machine; the database's folder with its separator.
struct Dienstzugang {
    bool remote = false;
    QString server;
    QString passwort;
    QString ordner;
};

// The connection list of a database: one line per program run ("<program
// user> an <machine> (<program>)" for a program that named its attachment,
// else the database user and the machine), however many attachments it
// holds, the separator, then the file name, the page fetches and the
// server's memory.
struct Verbindungsliste {
    QStringList zeilen;
    // the attachments (what keeps the database busy)
    int anzahl = 0;
    // the lines of the programs before the separator
    int programme = 0;
    // the lines of the program runs that named their attachment (the main
    // programs of the workstations; the tool never names its own)
    QStringList benannte;
};

class TDBWart_Wartung
{
public:
    static constexpr int kSeitengroesse = 4096;
    static constexpr int kSeitenpuffer = 2048;
    static constexpr int kShutdownSekunden = 5;
    static inline const QString kTrenner = QStringLiteral("*--------------*");
    static inline const QString kSweepFertig = QStringLiteral("Sweep erfolgreich beendet.");

    explicit TDBWart_Wartung(TDM_DBWart &dm);

    // Needs the tool's connection to the database.
    Verbindungsliste Zeige_Verbindungen(Wartungsdatenbank db) const;
    // The attachments the tool itself holds on the database: with no more
    // the database is free.
    int Eigene_Verbindungen(Wartungsdatenbank db) const;
    bool Ist_Frei(const Verbindungsliste &liste, Wartungsdatenbank db) const
    {
        return liste.anzahl <= Eigene_Verbindungen(db);
    }

    // The requests to the running main programs (main database), committed
    // in the general transaction.
    void Benachrichtige_Benutzer();
    void Fordere_Programmende_An();

    // Disconnects the tool and shuts the database down (forced, 5 seconds);
    // the current sweep interval is kept from the connection before.
    void Shutdown(Wartungsdatenbank db, const Dienstzugang &z);
    // Brings the database online and connects the tool again. A refusing
    // server gives "Restart_Quendra: " ("Restart_Nachschlag: ") and its text.
    void Restart(Wartungsdatenbank db, const Dienstzugang &z);
    // Saves the database as it stands when the backup begins, also while
    // the programs work on it (the server reads one consistent state), and
    // hands on a German summary line; a failure throws Wartungsfehler. The
    // service reports no single objects: on a small database that report
    // would take longer than the backup.
    void Backup(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei, const fb::ServiceLine &zeile);
    // The database file the restore replaces (the name on the server).
    QString Datenbankdatei(Wartungsdatenbank db, const Dienstzugang &z) const { return name(db, z); }
    // Replaces the database with the backup (4096-byte pages): the backup
    // is restored into a new file beside the database, which must open and
    // answer (the main database: its number of contracts) before it takes
    // the database's place; the old file goes only when the new one stands.
    // The database stays shut down for the rest of the maintenance, as it
    // was before (Restart ends it). Any failure leaves the database file as
    // it was and throws Wartungsfehler; the last line handed on is the
    // German summary.
    void Restore(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei, const fb::ServiceLine &zeile);
    // The interval as the server keeps it: a whole number from 0 to
    // 4294967295; anything else is refused before the server is asked.
    void Setze_Sweep_Intervall(Wartungsdatenbank db, const Dienstzugang &z, const QString &text);
    qint64 Sweep_Intervall(Wartungsdatenbank db) const;
    // Hands on the service's lines and, after success, "Sweep erfolgreich beendet.".
    void Sweep(Wartungsdatenbank db, const Dienstzugang &z, const fb::ServiceLine &zeile);

    // The shadow files of the database (memo lines) and the first of them
    // (empty without a shadow); true when there is one.
    bool Lese_Shadow(Wartungsdatenbank db, QString &datei, QStringList &zeilen) const;
    // Drops an existing shadow, else creates one on the file.
    void Shadow_Umschalten(Wartungsdatenbank db, const QString &datei);

private:
    fb::Database &datenbank(Wartungsdatenbank db) const;
    void log(Wartungsdatenbank db, const QString &zeile) const;
    QString name(Wartungsdatenbank db, const Dienstzugang &z) const;
    static fb::ServiceManager dienst(const Dienstzugang &z);
    void ausfuehren(Wartungsdatenbank db, const QString &sql) const;
    // Opens a file of the server as SYSDBA (the restored file beside the
    // database).
    static void oeffne(fb::Database &d, const Dienstzugang &z, const QString &datei);
    // Opens the restored file and counts its contracts (main database) or
    // tables; a file that does not answer throws.
    qint64 pruefe(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei) const;

    TDM_DBWart &m_dm;
    qint64 m_sweep[2] = {0, 0};
};

} // namespace qz::dbwart
