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

} // namespace qz::schema
