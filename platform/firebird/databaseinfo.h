#pragma once

#include <QString>
#include <QStringList>

namespace qz::fb {

class Database;

// What the server tells an attachment about its database: one user name per
// attachment (a user attached twice is named twice), the file name as the
// server knows it, the page fetches, the server's current memory, the
// sweep interval, and the oldest transaction active on the database as the
// engine last counted it (every transaction active now, or begun later, has
// a number at least as high; 0 when the engine does not tell).
struct DatabaseInfo {
    QStringList userNames;
    QString fileName;
    qint64 fetches = 0;
    qint64 currentMemory = 0;
    qint64 sweepInterval = 0;
    qint64 oldestActive = 0;
};

// Throws when the database is not connected.
DatabaseInfo databaseInfo(Database &database);

} // namespace qz::fb
