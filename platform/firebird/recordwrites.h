#pragma once

#include <QHash>

namespace qz::fb {

class Database;

// The rows this attachment has inserted, updated and deleted so far, per
// table (its relation id), as the server counts them: the attachment's own
// statements with their triggers and cascades, in every transaction. A
// count only grows, so a table whose count stayed the same was not written
// by the attachment in between. Throws when the database is not connected.
QHash<int, qint64> recordWrites(Database &database);

} // namespace qz::fb
