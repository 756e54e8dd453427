#pragma once

// The published NHK 2010 figures shipped with the program (the CSV files of
// schema/data, compiled in as resources): the cost figures per building type
// and standard level, the weighting shares of the building parts, the
// incidental-cost shares and the total useful lives. They fill the NHK 2010
// lookup tables of the main database, each group of tables only while it
// is empty, so an office's own rows are never touched and a second run
// changes nothing.

#include <QString>
#include <QStringList>

#include <vector>

namespace qz::fb {
class Database;
}

namespace qz::schema {

// One CSV file as rows of fields (';', fields in double quotes with ""
// for a quote); the first row is the header.
std::vector<QStringList> Lies_Csv(const QString &Text);

// Fills the empty NHK 2010 lookup tables; what it filled.
QStringList Referenzdaten_Einspielen(fb::Database &db);

// The NHK 2010 catalogue as the program keys and names it. The usage groups
// are keyed in the catalogue's order: 1 "Ein- und Zweifamilienhäuser" (the
// catalogue's types 1.xx to 3.xx), 2 the multi-family houses (4.x), 3 the
// next group (5.x) and so on; the key of a catalogue group's number.
int NHK2010_Gruppenschluessel(int katalogGruppe);

// A name the program gives the catalogue where the published text of the
// files differs: usage group 1, the kinds of group 1 ("freistehend",
// "Doppel- und Reihenendhäuser", "Reihenmittelhäuser"), their building
// types by their short names ("KG, EG, ausg. DG") and the kinds of the later
// groups as the deliveries name them. An earlier version delivered the
// published texts.
struct NHK2010_Name {
    enum Art { Gruppe, Gebaeudeart, Gebaeudetyp } art;
    QString katalog; // the group's number, the kind's catalogue number, the type's two digits
    QString frueher, jetzt;
};
std::vector<NHK2010_Name> NHK2010_Namen();

} // namespace qz::schema
