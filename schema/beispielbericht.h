#pragma once

// The texts of the example installation's market report: the text chapters
// of the standard report (foreword, the committee, population and economy)
// carry an example text each, which every copy of the report takes along,
// and the same texts are text modules of those chapters, as an office
// writes them once and inserts them year after year.

namespace qz::fb {
class Database;
}

namespace qz::schema {

// Writes the texts into an open main database that holds the standard
// report: an entry that has a text of its own keeps it, a module that
// exists under its title stays.
void Beispieltexte_Eintragen(fb::Database &db);

} // namespace qz::schema
