/*
 * Locks a register year, tests a number against the stored contracts and proposes the next one,
 * all with prepared statements in the transaction the caller passed in. Sperren has to come before
 * Vergeben and Naechste_Freie, or another workstation could store the same number between check
 * and saving. Nothing here commits or rolls back; the caller's transaction decides how long the
 * lock lasts.
 */
#include "core/regnrvergabe.h"

#include "core/qzexception.h"
#include "core/vertragsregeln.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace qz {

RegNrVergabe::RegNrVergabe(fb::Database &db, fb::Transaction *t, int jahr, std::optional<int> kennung, int vertragId)
    : m_db(db)
    , m_t(t)
    , m_jahr(jahr)
    , m_kennung(kennung)
    , m_id(vertragId)
{ }

// The condition is appended at the end, so the statement must finish inside its WHERE clause.
// Callers bind KENNUNG under the same test of m_kennung, as the parameter exists just then.
QString RegNrVergabe::mitKennung(const QString &sql) const
{
    return m_kennung ? sql + QStringLiteral(" AND GUTACHTERAUSSCHUSSKENNUNG=:KENNUNG") : sql;
}

void RegNrVergabe::Sperren(const QString &nummer)
{
    // Writing the year's row takes the lock, and a year without a row gets one. Two workstations
    // inserting the same new year can collide on the key, which is why a unique violation is
    // retried like a lock conflict.
    fb::Statement &sperre = m_db.prepared(
        QStringLiteral("UPDATE OR INSERT INTO REGNR_VERGABE (REG_JAHR) VALUES (:REG_JAHR) MATCHING (REG_JAHR)"), m_t);
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            sperre.param(QStringLiteral("REG_JAHR")).setValue(m_jahr);
            sperre.execute();
            return;
        } catch (const fb::Error &e) {
            if (!(e.isLockConflict() || e.isUniqueViolation()) || uhr.elapsed() > kVersucheMs)
                throw Exception(QStringLiteral("Die Reg.-Nr. %1/%2 kann zur Zeit nicht geprüft werden, weil an einem "
                                               "anderen Arbeitsplatz gerade ein Vertrag gespeichert wird. Bitte "
                                               "speichern Sie den Vertrag noch einmal.")
                                    .arg(nummer)
                                    .arg(m_jahr));
            // The random pause of 5 to 24 ms keeps waiting workstations from retrying in step. It
            // blocks the calling thread.
            QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
        }
    }
}

bool RegNrVergabe::Vergeben(const QString &nummer)
{
    std::optional<int> zahl;
    try {
        zahl = vertragsregeln::RegNr_aus_Text(nummer.trimmed());
    } catch (const std::exception &) {
        return false; // beyond the column's range: no stored number has it
    }
    // A text that yields no number cannot match on REG_NR and counts as not taken.
    if (!zahl)
        return false;
    fb::Statement &gleiche = m_db.prepared(
        mitKennung(QStringLiteral("SELECT REG_NR_STR FROM VERTRAGSDATEN WHERE REG_JAHR=:REG_JAHR AND REG_NR=:REG_NR "
                                  "AND ID<>:ID")),
        m_t);
    gleiche.param(QStringLiteral("REG_JAHR")).setValue(m_jahr);
    gleiche.param(QStringLiteral("REG_NR")).setValue(*zahl);
    gleiche.param(QStringLiteral("ID")).setValue(m_id);
    if (m_kennung)
        gleiche.param(QStringLiteral("KENNUNG")).setValue(*m_kennung);
    const QString vergleich = vertragsregeln::RegNr_Vergleichstext(nummer);
    bool vergeben = false;
    // The query narrows by number, and the texts decide: different texts may share one number. The
    // loop ends through the flag, so that the cached statement is closed below before its next
    // use.
    for (gleiche.execute(); !gleiche.eof() && !vergeben; gleiche.next()) {
        const QString vorhanden = vertragsregeln::RegNr_Vergleichstext(gleiche.asString(0));
        vergeben = vorhanden.isEmpty() || vorhanden == vergleich;
    }
    gleiche.close();
    return vergeben;
}

int RegNrVergabe::Naechste_Freie()
{
    fb::Statement &hoechste = m_db.prepared(
        mitKennung(QStringLiteral("SELECT MAX(REG_NR) FROM VERTRAGSDATEN WHERE REG_JAHR=:REG_JAHR AND ID<>:ID")), m_t);
    hoechste.param(QStringLiteral("REG_JAHR")).setValue(m_jahr);
    hoechste.param(QStringLiteral("ID")).setValue(m_id);
    if (m_kennung)
        hoechste.param(QStringLiteral("KENNUNG")).setValue(*m_kennung);
    hoechste.execute();
    // MAX returns one row even without contracts, then holding null, so a year starts at 1. With
    // 41 as the highest number the result is 42; gaps below it are not filled.
    const int frei = static_cast<int>(hoechste.isNull(0) ? 0 : hoechste.asInteger(0)) + 1;
    hoechste.close();
    return frei;
}

} // namespace qz
