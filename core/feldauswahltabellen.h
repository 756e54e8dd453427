#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDM_Datenbanken;
namespace qz::fb {
class Database;
}

namespace qz {

// One table of the field catalogue (a row of N_FELDAUSWAHL_TABELLEN) as the
// statement writers of the field selection walk them: a tree of tables
// rooted at the contract table, each bringing its join, its order item and
// its own ID column into the statement when it is needed.
struct Feldauswahl_Tabelle {
    int id = 0;
    int eltern = 0; // ID_N_FELDAUSWAHL_TABELLEN; 0 or less (or NULL) for a root
    QString tabelle; // TABELLE
    QString tabelleAs; // TABELLE_AS
    QString prefix; // TABLE_PREFIX
    QString join; // JOIN_ANWEISUNG
    QString order; // ORDER_ANWEISUNG
    QString where; // WHERE_ANWEISUNG
    bool eigeneId = false; // EIGENE_ID
    bool pflicht = false; // PFLICHTTABELLE
    bool relation = false; // RELATION: several rows per contract
    bool auswahl = false; // needed by the statement being written
    bool gebraucht() const { return auswahl || pflicht; }
};

using Feldauswahl_Tabellen = std::vector<Feldauswahl_Tabelle>;

// The whole catalogue (N_FELDAUSWAHL_TABELLEN) in ID order, none chosen.
Feldauswahl_Tabellen Feldauswahl_Tabellen_Laden(TDM_Datenbanken &dm);

// The same read through a connection of its own choice (a read-only
// transaction, committed at the end).
Feldauswahl_Tabellen Feldauswahl_Tabellen_Laden(fb::Database &db);

// The table with the ID; null when the list has none.
Feldauswahl_Tabelle *Feldauswahl_Tabelle_Finden(Feldauswahl_Tabellen &tabellen, int id);
const Feldauswahl_Tabelle *Feldauswahl_Tabelle_Finden(const Feldauswahl_Tabellen &tabellen, int id);

// Every needed (or mandatory) table makes its parent needed, until nothing
// changes; a parent missing from the list raises qz::Exception
// "Übergeordnete Tabelle (<ID>) konnte nicht gefunden werden.".
void Feldauswahl_Eltern_Markieren(Feldauswahl_Tabellen &tabellen);

// Visits, in list order, each needed root and below it, depth first and in
// list order, each needed table whose parent it is. With ohneRelationen a
// table holding several rows per contract is left out with its subtree.
void Feldauswahl_Tabellen_Durchlaufen(const Feldauswahl_Tabellen &tabellen, bool ohneRelationen,
                                      const std::function<void(const Feldauswahl_Tabelle &)> &besuch);

// The ID item of a table with an ID of its own ("<AS>.ID AS <PREFIX>ID",
// upper case), its join and its order item, as the walk adds them.
QString Feldauswahl_ID_Spalte(const Feldauswahl_Tabelle &tabelle);

// The statement that reads one capture field of the contracts selected in
// the session (STATISTIK_TEMP, parameter IDSession): the ID columns, the
// field (a reference field of kind 5 or 7 through its lookup join) under its
// alias, the joins of the needed tables from the contracts down, the
// session's condition and the order. Marks the needed tables; the field's
// table must be marked already. A table missing from the list raises
// qz::Exception.
QStringList Feldauswahl_Feld_SQL(Feldauswahl_Tabellen &tabellen, int Tabellen_ID, int Art, const QString &Alias,
                                 const QString &Ref_Ergebnis, const QString &Ref_Feld, const QString &Ref_Tabelle,
                                 const QString &Feldname, const QString &Bezeichnung);

} // namespace qz
