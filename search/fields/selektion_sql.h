#pragma once

#include "core/feldauswahltabellen.h"
#include "core/teingabefeld.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qz {
class Datenbankdienst;
}
class TEingabefeld;
class TStatistikmodulBerechnungspalten;

namespace qz::search {

// The most columns one retrieval of the selection grid reads.
constexpr int kSelektion_Max_Spalten = 231;

// Aliases of the grid's SELECT: the column alias is the table prefix
// followed by the field name (upper case, at most 30 characters); a lookup
// field's value comes under the column alias from a join whose alias is the
// lookup table followed by the column alias (at most 28 characters) and a
// running number.
QString Selektion_Spaltenalias(const TEingabefeld &feld);
QString Selektion_Lookup_Aliasbasis(const TEingabefeld &feld);

// Whether a column is read as one list per contract (relation mode and a
// field of a table with several rows per contract).
inline bool Selektion_Aggregiert(bool relationsmodus, const TEingabefeld &feld)
{
    return relationsmodus && feld.Ist_Relation();
}

// What the statement of one retrieval needs besides the tables and columns.
struct Selektion_Optionen {
    bool Relationsmodus = false; // 1:n tables aggregated per contract
    int Seitengroesse = 0; // rows per page; 0 = no paging
    int Seite = 1;
    bool GAA_Kennung_Aktiv = false;
    // The select item of an aggregated ordinary field (its relation
    // sub-select); only asked in relation mode.
    std::function<QString(const TEingabefeld &)> Relation_Unterabfrage;
};

// The statement over the session's contracts (parameter :IDSession) that
// reads every column of the matrix: the needed tables of the list (marked
// with auswahl; parents are marked here), the fixed contract columns
// VD_ID, VERTRAG_REG_NR_STR, VERTRAG_REG_NR, VERTRAG_REG_JAHR and
// VERTRAG_OBJEKTART, the ID column of each table with one, the fields and
// the lookup joins, ordered by the tables' order items and by the contract
// key, and with paging limited by "rows m to n". Catalogue faults raise
// qz::Exception with the messages of the grid.
QStringList Erzeuge_Selektion_SQL(Feldauswahl_Tabellen &tabellen, const TStatistikmodulBerechnungspalten &spalten,
                                  const Selektion_Optionen &optionen);

// The relation sub-select of a field: "(SELECT LIST(<field>) FROM <tables>
// WHERE <conditions>) as <alias>" over the field's table and its ancestors
// below the contract table, read from the catalogue.
QString Erzeuge_Relation_Unterabfrage(qz::Datenbankdienst &datenbank, const TEingabefeld &feld);

// The column whose value is the key of a field's row: the ID column of the
// nearest table (the field's own, else an ancestor's) with an ID of its
// own, else VD_ID.
QString Selektion_Zeilen_ID_Spalte(const Feldauswahl_Tabellen &tabellen, int tabellenId);

// First and last row (1-based) of a page.
inline int Selektion_Erste_Zeile(int seite, int groesse)
{
    return (seite - 1) * groesse + 1;
}
inline int Selektion_Letzte_Zeile(int seite, int groesse)
{
    return seite * groesse;
}

} // namespace qz::search
