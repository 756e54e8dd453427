#pragma once

// What the lookup-table editor does with the files of a table kind: a
// group read into a grid and saved back, new sources (optionally with the
// label structure of an existing one), renaming and deleting sources and
// groups, and the "Merker_" file that remembers the source and group last
// shown. The file format is the one the readers read
// (lookup/nachschlagetabellen.h).

#include <QList>
#include <QString>
#include <QStringList>

enum class TRasterachse { Zeile, Spalte };

// A group as the editor holds it. Cells are addressed (column, row), both
// from 0, label rows and columns included.
struct TNachschlagegruppe {
    QString Titelzeile;
    int FixedSpalten = 1;
    int FixedZeilen = 1;
    QStringList Erlaeuterungen;

    int Spalten() const { return m_spalten; }
    int Zeilen() const { return m_zeilen; }
    // Keeps the cells that stay inside; new cells are empty.
    void Dimensionieren(int spalten, int zeilen);
    QString Zelle(int spalte, int zeile) const;
    void Setze_Zelle(int spalte, int zeile, const QString &text);
    // Every data cell (outside the label rows and columns) emptied.
    void Daten_Leeren();
    int Anzahl(TRasterachse achse) const { return achse == TRasterachse::Zeile ? m_zeilen : m_spalten; }
    // An empty row or column before the index (the count: at the end); the
    // following ones move on by one.
    void Einfuegen(TRasterachse achse, int index);
    // Removes the row or column; the following ones move back by one.
    void Loeschen(TRasterachse achse, int index);
    // Whether a cell of the row or column has text.
    bool Hat_Text(TRasterachse achse, int index) const;

private:
    int m_spalten = 0;
    int m_zeilen = 0;
    QList<QStringList> m_zellen; // by row
};

// One entry of the editor's source list: the source and its file (name
// without folder).
struct TQuelleneintrag {
    QString Quelle;
    QString Datei;
};

// Every file of the kind (lookup/nachschlagetabellen.h) with its source;
// files without a "Quelle=" line are left out.
QList<TQuelleneintrag> Liste_alle_Quellen(const QString &aPfad, const QString &aTabellenart);

// Reads a group as the editor shows it: "Titelzeile" (default
// "Titel leer"), the dimensions (defaults 10, 10, 1, 1), the rows (a row
// value of at most one character is empty; from its second character on
// each "|" starts the next cell; cells beyond the columns are dropped) and
// the explanations (each "|" ends a line, a rest forms a last line).
// standard receives the "Update" flag of section "Tabelle". Dimensions
// beyond what the readers take raise EIndexErmittlung
// (Pruefe_Gruppengroesse, lookup/nachschlagetabellen.h).
TNachschlagegruppe Gruppe_Einlesen(const QString &aDatei, const QString &aGruppe, bool *standard = nullptr);

// Writes "Tabellenart", "Quelle" and "Update" of section "Tabelle" and the
// group in this key order: "Titelzeile", "DimSpalten", "DimZeilen",
// "DimFixedSpalten", "DimFixedZeilen", one key per row 0 ... rows-1 ("|"
// before every cell), "Erläuterungen" (every line followed by "|"). Keys of
// rows beyond the row count stay in the file.
void Gruppe_Speichern(const QString &aDatei, const QString &aTabellenart, const QString &aQuelle, bool aStandard,
                      const QString &aGruppe, const TNachschlagegruppe &aInhalt);

// The label structure of a group: its title, dimensions and label cells,
// every data cell empty, no explanations.
TNachschlagegruppe Gruppenstruktur(const QString &aDatei, const QString &aGruppe);

// Creates the file of a new source: folder + kind + "_" + n with the
// smallest n for which no file exists, holding the section "Tabelle"
// ("Update=0") and, with a template file, the groups of the template with
// their label cells kept and every data cell emptied. Returns the path.
QString Neue_Quelle_Anlegen(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                            const QString &aVorlagedatei = QString());

// The "Update" flag of a file: a standard table delivered with the program.
bool Ist_Standardtabelle(const QString &aDatei);

// Erases the group's section; when no group remains the file is deleted.
// Returns the number of groups left.
int Gruppe_Loeschen(const QString &aDatei, const QString &aGruppe);
// Rewrites "Quelle" of section "Tabelle"; the file name stays.
void Quelle_Umbenennen(const QString &aDatei, const QString &aNeueQuelle);

// The "Merker_" file of a kind: source and group last shown.
void Lese_Merker(const QString &aPfad, const QString &aTabellenart, QString &aQuelle, QString &aGruppe);
// Written only when kind, source and group are all non-empty.
void Schreibe_Merker(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe);
