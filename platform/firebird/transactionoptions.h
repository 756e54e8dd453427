#pragma once

#include <QStringList>

namespace qz::fb {

enum class Isolation { Concurrency, ReadCommitted, Consistency };

// Parameters of a transaction. The defaults are Firebird's own
// (snapshot, wait, read-write).
struct TransactionOptions {
    Isolation isolation = Isolation::Concurrency;
    bool recordVersion = true; // read committed: read the last committed version
    bool wait = true;
    int lockTimeout = 0; // seconds, with wait; 0 waits without limit
    bool readOnly = false;

    // Editing: read committed, no wait, so that no window hangs on another
    // workstation's lock.
    static TransactionOptions editing();
    // Reports: a read-only snapshot.
    static TransactionOptions reports();
    // Lists: read-only read committed.
    static TransactionOptions lists();

    // The parameter words of the classic components ("read_committed",
    // "rec_version", "nowait", "wait", "read", "write", "concurrency",
    // "consistency", "lock_timeout=5"); unknown words raise Error.
    static TransactionOptions fromParams(const QStringList &params);
    QStringList toParams() const;

    bool operator==(const TransactionOptions &) const = default;
};

} // namespace qz::fb
