#pragma once

// The seven place, district and coordinate lists that may be filled from
// outside sources: their tables, list statements, the result columns
// (aliases) an import reads, the stored access settings, the samples of the
// access dialogs, and the import itself. The list dataset writes in the
// transaction of the list window (the lookup lists' search transaction):
// nothing an import or an edit writes is kept until the window commits.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class TModulspezifische_Einstellungen;

namespace qz {
class WaitWindow;
}

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::lookup {

enum class Fremdwert { Text, Ganzzahl, Zahl };

struct Fremdspalte {
    const char *alias;
    const char *spalte;
    Fremdwert art;
    const char *titel; // the heading of the grid, the single view and the export
};

struct Fremdliste {
    const char *klasse; // the list window
    const char *caption;
    const char *tabelle;
    const char *sql[2]; // the list statement
    const char *schluessel; // key columns of the table (";"-separated)
    bool mitId; // ID (and SORT_ORDER) from the table's generator
    Fremdspalte spalten[7];
    const char *dialogklasse; // the access dialog
    const char *dialogcaption;
    const char *sektion; // registry section of the access settings
    const char *leeren; // the statement that empties the table; null: row by row
    const char *wartetext;
    const char *beispieldatei; // without extension
    bool beispielXlsx; // a second sample for the .xlsx form
    bool beispielImex; // the .xls sample reads mixed columns as text (IMEX=1)
    bool beispielSemikolon; // the connection sample ends with ";"
    // the sheet "Liste exportieren" writes, which the sample statement reads
    const char *blatt;
    const char *importknopf;
    const char *hinweis; // the yellow note's pattern of the aliases
    int exportspalten;
    bool anzeigeAnhalten; // the display of the list is frozen during an import
    bool marktsegmente; // an empty GEMARKUNG ends the import
    bool csv; // "&CSV importieren"
    bool ohneExport; // no "Liste &exportieren"
};

// The members; null for an unknown window class.
const Fremdliste *Fremdliste_zu(const QString &Klasse);
const Fremdliste *Fremdliste_zu_Dialog(const QString &Dialogklasse);
QStringList Fremdlisten_Klassen();
// The heading of a column of a member's table (its name where the lists
// have none).
QString Fremdspalte_Titel(const QString &Tabelle, const QString &Spalte);

// The access settings of a member: the connection string and the SQL
// lines as the settings object holds them.
QString &Fremdliste_Verbindung(TModulspezifische_Einstellungen &Einstellungen, const Fremdliste &Liste);
QStringList &Fremdliste_SQL(TModulspezifische_Einstellungen &Einstellungen, const Fremdliste &Liste);

// The number of columns of a member.
int Fremdliste_Spaltenzahl(const Fremdliste &Liste);
// The member of a table; null for none.
const Fremdliste *Fremdliste_der_Tabelle(const QString &Tabelle);

// The samples: the connection string (Jet for the .xls workbook, ACE for
// the .xlsx one) and the SQL lines. The sample reads the workbook "Liste
// exportieren" writes: its sheet, and the columns under the headings of
// the list (Beispiel_Spalten).
QString Beispiel_Verbindung(const Fremdliste &Liste, bool Xlsx);
QStringList Beispiel_SQL(const Fremdliste &Liste);
QStringList Beispiel_Spalten(const Fremdliste &Liste);
// The two lines of the yellow note of the access dialog.
QStringList Hinweis_Zeilen(const Fremdliste &Liste);

// A value of a source that a list does not take: the line of the source
// (its heading counted as line 1), the column's heading, the value as the
// source gives it and why.
struct Importfehler {
    int Zeile = 0;
    QString Spalte;
    QString Wert;
    QString Grund;
};
// The message of an import refused for such values: how many lines, that
// the old list stays, then each value (the first twenty). `Quelle` names
// the file when there is one.
QString Importfehler_Meldung(const QList<Importfehler> &Fehler, const QString &Quelle);

// The list dataset of a member with its update object: keys and sort
// order of a new row from the generator.
class Fremdlistendaten
{
public:
    Fremdlistendaten(const Fremdliste &Liste, qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion);
    ~Fremdlistendaten();

    const Fremdliste &Liste() const { return m_liste; }
    qz::data::Query &Abfrage() const { return *m_abfrage; }
    qz::fb::Transaction *Transaktion() const { return m_transaktion; }
    // Rolls the transaction back when it is active, and opens the list.
    void Oeffnen();
    void Schliessen();

    // "Verbindung testen": true with "Verbindung war erfolgreich!", else the
    // source's error shown.
    static bool Verbindung_Testen(const QString &Verbindung, const QString &Sql);
    // The import of the source into the open list (question, emptying,
    // rows); the rows wait in the transaction. Every row is checked before
    // the list changes: a value the list cannot take refuses the whole
    // import with each such value named, and the old list stays. False when
    // it was cancelled or refused (the message shown).
    bool Importieren(const QString &Verbindung, const QString &Sql);
    // The CSV import of the coordinates list, checked the same way.
    bool CSV_Importieren(const QString &Datei);

private:
    // Yes, No or Cancel on the emptying question: 1 empty, 0 keep, -1 stop.
    int Frage_Leeren() const;
    bool Leeren();
    // The rows of a source checked one at a time as they are read: what the
    // list takes of each (its columns at the positions `Spalten` of the
    // source, -1: not in it), the line of each and the values it cannot take.
    struct Pruefung {
        QList<int> Spalten;
        int Gemarkung = -1; // the market-segment sheet ends at its first empty district
        bool Deutsche_Zahlen = false;
        bool Ende = false;
        QList<QVariantList> Werte;
        QList<int> Zeilen;
        QList<Importfehler> Fehler;
    };
    // Checks one row of the source; false once the rows have ended.
    bool Pruefen(Pruefung &P, const QVariantList &Zeile, int Nummer);
    // When every row fits: empties the list if asked and appends them, all
    // or none; each row's values leave the check as they go into the list.
    bool Uebernehmen(Pruefung &P, bool Leeren_Zuerst, const QString &Datei, std::unique_ptr<qz::WaitWindow> &Warten);

    const Fremdliste &m_liste;
    qz::fb::Transaction *m_transaktion;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_abfrage;
    // While an import appends its rows: the table's highest key, carried
    // from one new row to the next (-1: read it at the next row); unset, a
    // new row's key reads it anew.
    std::optional<qint64> m_hoechsterSchluessel;
};

} // namespace qz::lookup
