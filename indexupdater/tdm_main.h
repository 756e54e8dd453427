#pragma once

// The index updater's data module: its one connection (as SYSDBA) to the
// database the main window names, the database folder of each target
// program, and the update run over the three building price index tables.

#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "schema/baupreisindex_daten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qz::indexupdater {

// The target programs of the updater.
enum class Programm { Quendra = 0, Talvo = 1 };

// What replacing a series' table with new rows changes, row by row, each
// row named "2. Quartal 2023" or "2019" in date order: the dates it lacks,
// the dates whose year, quarter or values differ (and the base years of the
// values that differ), and the rows that go (a date the new rows lack, a row
// without DATUM, a second row of a date); of those that go, the rows later
// than the last of the new rows that the shipped series lacks too (an
// office's own newer quarter).
struct Reihenaenderung {
    schema::Baupreisindexreihe Reihe = schema::Baupreisindexreihe::Wohngebaeude;
    QStringList Neu;
    QStringList Geaendert;
    QList<int> Basen;
    QStringList Entfernt;
    QStringList Neuer;
    bool Leer() const { return Neu.isEmpty() && Geaendert.isEmpty() && Entfernt.isEmpty(); }
};
Reihenaenderung Vergleiche_Reihe(schema::Baupreisindexreihe Reihe,
                                 const std::vector<schema::Baupreisindexzeile> &Bestand,
                                 const std::vector<schema::Baupreisindexzeile> &Neu);

// Before a run removes rows later than its series' last (Neuer): asks the
// clerk, naming them per series; true when there are none or he agrees.
bool Neuere_Entfernen_Erlaubt(const std::vector<Reihenaenderung> &Aenderungen);

// The message of a run: "<Titel> wurde aktualisiert:" and a line per series
// with its new, changed and removed rows (or "unverändert"); when no series
// changed, that the tables hold this state already and nothing was changed.
QString Aenderungsbericht(const QString &Titel, const std::vector<Reihenaenderung> &Aenderungen);

class Tdm_Main
{
public:
    Tdm_Main();
    ~Tdm_Main();

    Tdm_Main(const Tdm_Main &) = delete;
    Tdm_Main &operator=(const Tdm_Main &) = delete;

    // Connects as SYSDBA to the connection string (an existing connection is
    // closed first); true on success, false (and closed) on any failure.
    bool DB_Open(const QString &S_Gdb, const QString &fSYSDBA_Pwd);
    // Commits an open transaction and disconnects.
    void DB_Close();
    bool Verbunden() const;
    // The connection string of the open connection; empty when closed.
    QString Verbindung() const;

    // Next free ID of an index table (1 for an empty table). Only the three
    // index tables are accepted. Database errors pass to the caller.
    int GetWST_NewID(const QString &sTabeleName);

    // True when all three index tables have the column (compared upper
    // case). Database errors (a missing table) pass to the caller.
    bool Pruefe_Datenbankstand(const QString &Spalte);

    // The update run: when all three tables have DATUM, replaces the
    // contents of each table that differs from the shipped series with it,
    // in one transaction (rows without DATUM removed at the end), and
    // commits; a table that already holds the series is not written. What
    // changed, per series; any error rolls everything back and passes to the
    // caller. None, with nothing changed, when a table lacks DATUM. A row
    // later than the series' last would go: the clerk is asked first, and
    // when he keeps it nothing is changed (Abgelehnt()).
    std::optional<std::vector<Reihenaenderung>> BPI_Aktualisieren();
    // Whether the clerk kept the newer rows of the tables at the last run
    // (it changed nothing).
    bool Abgelehnt() const { return m_abgelehnt; }

    // Developer mode: when all three tables have DATUM, replaces the tables
    // of the series given that differ from them (as the run above) and
    // stores the workbook's name in the settings table, in one transaction;
    // Abschluss runs last before the commit. What changed in the series
    // given; any error rolls everything back and passes to the caller. None,
    // with nothing changed, when a table lacks DATUM.
    std::optional<std::vector<Reihenaenderung>> BPI_Einlesen(const schema::Baupreisindexreihen &Reihen,
                                                             const QString &Datei,
                                                             const std::function<void()> &Abschluss);
    // The workbook read last into the connected database; empty when none
    // is stored, the file is gone or the database has no settings table.
    QString Lese_BPIExceldatei();

    // The target program and its stored database folder (registry,
    // HKEY_CURRENT_USER); the folder is empty when none is stored, and is
    // written only into a key that exists.
    Programm ProArt() const { return m_proArt; }
    void setProArt(Programm p) { m_proArt = p; }
    QString Datenbank() const;
    void SetDatenbankpfad(const QString &sValue);

    fb::Database &database() { return *m_db; }
    // The module's transaction (reads of the viewer); started by DB_Open.
    fb::Transaction &transaction() { return *m_tr; }

private:
    // Runs the body in the module's transaction, fresh, and commits; any
    // error rolls back. The transaction is open again afterwards.
    void Im_Lauf(const std::function<void()> &Lauf);
    // Replaces each series' table that differs from it; what changed.
    std::vector<Reihenaenderung> Reihen_Ersetzen(const schema::Baupreisindexreihen &Reihen);

    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
    Programm m_proArt = Programm::Quendra;
    bool m_abgelehnt = false;
};

// The Unix form of a folder: backslashes become "/", and a "/" ends it; an
// empty path stays empty.
QString Wandle_Unixpfad(const QString &Pfad);

// "2. Quartal 2023" (or "2023" for a whole year): the newest row of the
// shipped series, named in the caption and the completion message.
QString Baupreisindex_Stand();

} // namespace qz::indexupdater
