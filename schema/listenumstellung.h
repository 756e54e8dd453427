#pragma once

// The delivered lists whose keys or names an earlier version of the program
// delivered otherwise (building types, kinds and measures of building use,
// building styles, development stages, contribution states, public-need
// kinds, party types, purposes of agricultural land). A database made with
// those lists has its rows changed once by the schema update, so that each
// contract keeps what its list named: the codes its contracts, standard land
// values, standard plot sizes and search profiles store become the keys of
// the list as delivered now, and the list's rows become the delivered rows.
// Rows the office added keep their names (and take a free key when the
// delivered list now uses theirs). A list whose delivered rows the office has
// renamed stays the office's own: nothing of it changes, and the delivered
// rows are recorded so that later updates do not add them.
// Table LISTENUMSTELLUNG records each list once with its protocol (the
// codes changed per column, the profiles changed, the rules and SQL texts
// that name the list's columns and need a look).

#include <QString>
#include <QStringList>

#include <vector>

namespace qz::fb {
class Database;
}

namespace qz::schema {

// One row of a list as delivered earlier.
struct Fruehere_Listenzeile {
    int id;
    QString bez;
};

// The lists that changed, in the order the update takes them.
QStringList Umgestellte_Listen();

// The rows a list was delivered with earlier (empty for another list).
std::vector<Fruehere_Listenzeile> Fruehere_Listenzeilen(const QString &tabelle);

// The key a code of the earlier list has now (0: none, the code is cleared).
int Neuer_Schluessel(const QString &tabelle, int frueher);

// The columns that hold a changed list's codes ("TABLE.COLUMN").
QStringList Codespalten(const QString &tabelle);

// Changes the lists not changed before; what it did, one line per list and
// per changed column or profile.
QStringList Listen_Umstellen(fb::Database &db);

} // namespace qz::schema
