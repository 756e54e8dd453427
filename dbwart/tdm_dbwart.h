#pragma once

// The data module of the administration tool: its SYSDBA connections to
// the main and the lookup database, the general transactions and query
// factory, the program users' dataset, the listener for the maintenance
// event and the maintenance-log lines collected while a database is open
// (written when it is closed).

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace qz::fb {
class Database;
class EventListener;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::dbwart {

class TDoppelauswahl;
class TPlausiDaten;
class TStatistikDynSpalten;
enum class StatistikDynArt;

// The SQL of one capture field as the rule editor takes its joins.
struct Feld_SQL {
    QString tabelle; // TABELLE of the field's table
    QString feldname; // FELDNAME
    QStringList sql; // the statement, one clause per line
};

class TDM_DBWart : public QObject
{
    Q_OBJECT
public:
    explicit TDM_DBWart(QObject *parent = nullptr);
    ~TDM_DBWart() override;

    // Keep the password and connect (true at once when connected). The
    // folder carries its separator; a remote server comes before it. A
    // failure shows the error window (Dialogs::databaseError) with the
    // database name and the parameters, the password masked.
    bool Open_Quendra(bool remote, const QString &server, const QString &passwort, const QString &ordner);
    bool Open_Nachschlag(bool remote, const QString &server, const QString &passwort, const QString &ordner);
    // Disconnect and write the pending log lines of the database (the main
    // database's program users are closed first).
    void Close_Quendra();
    void Close_Nachschlag();

    // A maintenance action on a database, written to its log on closing.
    void Log_Quendra(const QString &aktion) { m_logQuendra << aktion; }
    void Log_Nachschlag(const QString &aktion) { m_logNachschlag << aktion; }
    const QStringList &Log_Zeilen_Quendra() const { return m_logQuendra; }
    const QStringList &Log_Zeilen_Nachschlag() const { return m_logNachschlag; }
    // Write the pending lines with the tool's version and empty the list
    // (also when writing failed; the error passes on).
    void Schreibe_Log_Quendra();
    void Schreibe_Log_Nachschlag();

    fb::Database &Quendra() const { return *m_quendra; }
    fb::Database &Nachschlag() const { return *m_nachschlag; }
    fb::Transaction &Transaktion_Quendra() const { return *m_trQuendra; }
    fb::Transaction &Transaktion_Nachschlag() const { return *m_trNachschlag; }
    // A new query on the main database and its general transaction; the
    // caller owns it.
    std::unique_ptr<data::Query> Create_IBQuery() const;
    // The second connection of the main database, opened after the first
    // (read committed); a refused one stays closed without a word and the
    // queries on it fail when they run. A new query on it; the caller owns it.
    fb::Database &Quendra_SQL() const { return *m_sqlQuendra; }
    std::unique_ptr<data::Query> Create_SQLQuery() const;

    // The program users (BENUTZERVERWALTUNG) in a transaction of their own.
    data::Query &Programmzugang() const { return *m_programmzugang; }
    void Open_Programmzugang();
    // Posts a pending edit, closes and commits.
    void Close_Programmzugang();
    // Commits what was changed of the program users (a pending edit
    // posted) and stands on the same row again; an error is thrown.
    void Programmzugang_Festschreiben();

    // The column definitions of the market report exports
    // (IBQuery_Statistik_Dyn, _Laender, _Ms), each in a transaction of its own.
    TStatistikDynSpalten &Statistik_Dyn(StatistikDynArt art) const;

    // The plausibility rules and their message kinds (rule editor).
    TPlausiDaten &Plausi() const { return *m_plausi; }
    // The two-level choice lists (N_DOPPELAUSWAHL).
    TDoppelauswahl &Doppelauswahl() const { return *m_doppelauswahl; }

    // Runs the statement on a connection of the server user SQL_TESTER (read
    // rights only) to the main database: "SQL-Statement erfolgreich
    // geprüft!" or the error window; the test connection is closed again.
    // True when the statement ran. A statement the database refuses is
    // named in German with its fault (an unknown column, a write, ...), the
    // connection's message stays for a connection that fails. With
    // plausiRegel (the rule's name, may be empty) the statement is a
    // plausibility rule and must give the column ID as well.
    bool Teste_SQL(const QStringList &zeilen, const std::optional<QString> &plausiRegel = std::nullopt);
    // The statement that reaches a capture field (N_FELDAUSWAHL_FELD.ID)
    // from the contracts; empty for ID 0. A table missing from the
    // catalogue raises qz::Exception.
    Feld_SQL Erzeuge_Feld_SQL(int feldId);

signals:
    // The main database reported the maintenance event.
    void Wartung(const QString &ereignis);

private:
    struct Verbindung;
    bool verbinden(Verbindung &v, bool remote, const QString &server, const QString &passwort, const QString &ordner);
    void trennen(Verbindung &v);
    void schreibeLog(Verbindung &v);
    void oeffneZweiteVerbindung(const QString &name, const QStringList &parameter);

    QString m_passwort;
    std::unique_ptr<fb::Database> m_quendra, m_nachschlag;
    std::unique_ptr<fb::Transaction> m_trQuendra, m_trNachschlag, m_trProgrammzugang;
    std::unique_ptr<data::UpdateSQL> m_programmzugangUpdate;
    std::unique_ptr<data::Query> m_programmzugang;
    std::unique_ptr<fb::EventListener> m_ereignisse;
    std::unique_ptr<fb::Database> m_sqlQuendra;
    std::unique_ptr<fb::Transaction> m_trSqlQuendra;
    std::array<std::unique_ptr<TStatistikDynSpalten>, 3> m_statistikDyn;
    std::unique_ptr<TPlausiDaten> m_plausi;
    std::unique_ptr<TDoppelauswahl> m_doppelauswahl;
    QStringList m_logQuendra, m_logNachschlag;
    std::unique_ptr<Verbindung> m_vQuendra, m_vNachschlag;
};

} // namespace qz::dbwart
