/*
 * Builds transaction settings from presets or from parameter words, and turns them back into
 * words. Each function starts from a default object and changes only what differs, so whatever it
 * leaves alone keeps the defaults of the struct. fromParams() and toParams() share one vocabulary,
 * so a word added to one needs its counterpart in the other.
 */
#include "platform/firebird/transactionoptions.h"

#include "platform/firebird/error.h"

namespace qz::fb {

TransactionOptions TransactionOptions::editing()
{
    TransactionOptions o;
    o.isolation = Isolation::ReadCommitted;
    // Without waiting, a lock conflict comes back as an error at once. recordVersion keeps its
    // default of true.
    o.wait = false;
    return o;
}

TransactionOptions TransactionOptions::reports()
{
    TransactionOptions o;
    o.readOnly = true;
    return o;
}

TransactionOptions TransactionOptions::lists()
{
    TransactionOptions o;
    o.isolation = Isolation::ReadCommitted;
    o.readOnly = true;
    return o;
}

TransactionOptions TransactionOptions::fromParams(const QStringList &params)
{
    // Words apply in order and a later one overrides an earlier one: "wait", "nowait" ends without
    // waiting. Case and surrounding blanks do not matter, and empty words are skipped.
    TransactionOptions o;
    for (const QString &raw : params) {
        const QString word = raw.trimmed().toLower();
        if (word.isEmpty())
            continue;
        if (word == QLatin1String("read_committed"))
            o.isolation = Isolation::ReadCommitted;
        else if (word == QLatin1String("concurrency"))
            o.isolation = Isolation::Concurrency;
        else if (word == QLatin1String("consistency"))
            o.isolation = Isolation::Consistency;
        else if (word == QLatin1String("rec_version"))
            o.recordVersion = true;
        else if (word == QLatin1String("no_rec_version"))
            o.recordVersion = false;
        else if (word == QLatin1String("nowait"))
            o.wait = false;
        else if (word == QLatin1String("wait"))
            o.wait = true;
        else if (word == QLatin1String("read"))
            o.readOnly = true;
        else if (word == QLatin1String("write"))
            o.readOnly = false;
        else if (word.startsWith(QLatin1String("lock_timeout"))) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            bool ok = false;
            // For "lock_timeout=5" the sign is at index 12 and the text after it gives 5. Without
            // a sign ok stays false, so a bare "lock_timeout" raises the error just as a negative
            // or non-numeric value does.
            const int seconds = eq < 0 ? 0 : word.mid(eq + 1).trimmed().toInt(&ok);
            if (!ok || seconds < 0)
                throw Error(QStringLiteral("Ungültiger Transaktionsparameter: %1").arg(raw));
            // A timeout has meaning only while waiting, so it switches waiting on, even after an
            // earlier "nowait".
            o.wait = true;
            o.lockTimeout = seconds;
        } else {
            throw Error(QStringLiteral("Unbekannter Transaktionsparameter: %1").arg(raw));
        }
    }
    return o;
}

QStringList TransactionOptions::toParams() const
{
    QStringList p;
    switch (isolation) {
    case Isolation::Concurrency: p << QStringLiteral("concurrency"); break;
    case Isolation::Consistency: p << QStringLiteral("consistency"); break;
    case Isolation::ReadCommitted:
        p << QStringLiteral("read_committed")
          << (recordVersion ? QStringLiteral("rec_version") : QStringLiteral("no_rec_version"));
        break;
    }
    p << (wait ? QStringLiteral("wait") : QStringLiteral("nowait"));
    // A timeout of 0 is left out because it is the default. The default options give
    // "concurrency", "wait", "write".
    if (wait && lockTimeout > 0)
        p << QStringLiteral("lock_timeout=%1").arg(lockTimeout);
    p << (readOnly ? QStringLiteral("read") : QStringLiteral("write"));
    return p;
}

} // namespace qz::fb
