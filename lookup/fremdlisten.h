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

#include <functional>
#include <memory>

class TModulspezifische_Einstellungen;

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Field;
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
// the file when there is one. An import keeps only the first values it
// refuses: `Zeilen` and `Anzahl` count the lines and values of all (0: those
// of the list). A value without a column (Spalte empty) stands for its line.
QString Importfehler_Meldung(const QList<Importfehler> &Fehler, const QString &Quelle, qint64 Zeilen = 0,
                             qint64 Anzahl = 0);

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
    // The import of the source into the open list; the rows wait in the
    // transaction. The source is read twice, a row at a time, and never held:
    // first every row is checked (a source that does not name every column
    // of the list, that has no row, or a value the list cannot take refuses
    // the whole import with each such value named, and the old list stays,
    // unasked); then the emptying question, and the rows are written. False
    // when it was cancelled or refused (the message shown).
    bool Importieren(const QString &Verbindung, const QString &Sql);
    // The CSV import of the coordinates list, checked the same way; a line
    // cut short (fewer cells than the heading, a quote left open) is refused
    // too, blank lines are left out.
    bool CSV_Importieren(const QString &Datei);

private:
    // Yes, No or Cancel on the emptying question: 1 empty, 0 keep, -1 stop.
    int Frage_Leeren() const;
    bool Leeren();
    // The rows of a source checked one at a time as they are read: what the
    // list takes of each (its columns at the positions `Spalten` of the
    // source, -1: not in it), how many rows it takes and the values it
    // cannot take (the first of them kept, all counted). `Schreiben`, when
    // set, takes each row that fits.
    struct Pruefung {
        QList<int> Spalten;
        QList<const qz::data::Field *> Felder; // the list's field of each
        QStringList Fehlende; // the aliases the source lacks
        int Gemarkung = -1; // the market-segment sheet ends at its first empty district
        bool Deutsche_Zahlen = false;
        bool Ende = false;
        qint64 Zeilen = 0;
        QList<Importfehler> Fehler;
        qint64 Fehleranzahl = 0;
        qint64 Fehlerzeilen = 0;
        int Letzte_Zeile = -1;
        std::function<void(const QVariantList &Satz, int Nummer)> Schreiben;
        // a refused value (a line refused whole: Spalte empty)
        void Abweisen(Importfehler Fehler);
    };
    // Checks one row of the source; false once the rows have ended.
    bool Pruefen(Pruefung &P, const QVariantList &Zeile, int Nummer);
    // Runs one pass over the source into P (`Lesen` reads it); false with
    // the message shown when the source cannot be read or refuses the import
    // (only the check pass shows the refusals of rows).
    using Durchlauf = std::function<bool(Pruefung &P)>;
    // The two passes over the source: the check, the question, the rows
    // written (all or none: a savepoint takes them back).
    bool Importieren_Aus(const Durchlauf &Lesen, const QString &Datei);

    const Fremdliste &m_liste;
    qz::fb::Transaction *m_transaktion;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_abfrage;
};

} // namespace qz::lookup
