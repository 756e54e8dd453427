/*
 * Keeps a count of login attempts per name and workstation in ANMELDEFEHLER and derives from it
 * how long the next attempt must wait. Zaehlen books an attempt as a failure before the password
 * is checked, and Zuruecksetzen deletes that row after a success. Both complete the workstation
 * through mitAdresse, so they arrive at the same row key. Aufheben and Sperren go by NAME_KENNUNG
 * instead and so reach the rows of a name at all its workstations. The first two log a database
 * error and return a result, the last two let it pass to the caller.
 */
#include "core/anmeldefehler.h"

#include "core/verbindungsname.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSysInfo>
#include <QVariant>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace qz {

namespace {

// Attempts under one name at the same moment wait for each other's
// transaction at most this long, and read the count again so often.
constexpr int kWartenAufAndere = 10;
constexpr int kRunden = 50;

// Read committed shows an attempt the counts that others have committed meanwhile; with wait set
// it queues behind the holder of the row instead of failing at once.
fb::TransactionOptions anmeldefehlerOptionen()
{
    fb::TransactionOptions o;
    o.isolation = fb::Isolation::ReadCommitted;
    o.wait = true;
    o.lockTimeout = kWartenAufAndere;
    return o;
}

// Used on the way out, also inside catch blocks: a rollback that fails is logged and goes no
// further, so it cannot replace the result or the error being handled.
void anmeldefehlerBeenden(fb::Transaction &t)
{
    try {
        if (t.isActive())
            t.rollback();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Anmeldung: Transaktion nicht beendet:" << QString::fromUtf8(e.what());
    }
}

// The workstation as the server completes it: the address it sees the
// program at, where it sees one (none for the engine on this machine).
QString mitAdresse(fb::Database &Datenbank, fb::Transaction &t, const QString &Arbeitsplatz, QDateTime *jetzt)
{
    fb::Statement s(&Datenbank, &t);
    // RDB$DATABASE holds exactly one row, so the values can be read without asking for eof.
    s.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP, RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS') FROM RDB$DATABASE"));
    s.execute();
    if (jetzt)
        *jetzt = s.value(0).toDateTime();
    // without the port of the connection, which changes with every one
    const QString adresse = s.isNull(1) ? QString() : Verbindungsname::Rechneradresse(s.asString(1));
    s.close();
    return adresse.isEmpty() ? Arbeitsplatz : Arbeitsplatz + QStringLiteral(" (") + adresse + QLatin1Char(')');
}

// Deletes the rows whose column holds the key; whether there were any.
bool zeilenLoeschen(fb::Database &Datenbank, fb::Transaction &t, const char *spalte, const QString &kennung)
{
    fb::Statement s(&Datenbank, &t);
    // A column name cannot be a statement parameter, so it is put into the text; the callers pass
    // fixed literals. The key itself is bound.
    s.setSql(QStringLiteral("DELETE FROM ANMELDEFEHLER WHERE %1=:KENNUNG").arg(QLatin1String(spalte)));
    s.param(QStringLiteral("KENNUNG")).setValue(kennung);
    s.execute();
    return s.rowsAffected() > 0;
}

} // namespace

QString Anmeldefehler::Arbeitsplatz()
{
    const passwd *konto = ::getpwuid(::geteuid());
    // An account without a passwd entry is named by its numeric user id, so the text is not left
    // without an account.
    const QString name =
        konto && konto->pw_name ? QString::fromLocal8Bit(konto->pw_name) : QString::number(::geteuid());
    return name + QStringLiteral(" an ") + QSysInfo::machineHostName();
}

QString Anmeldefehler::Zeilenkennung(const QString &Kennung, const QString &Arbeitsplatz)
{
    // The line break separates the two parts. A key from Kennung is plain hex and cannot contain
    // one, so different pairs do not run together into the same text.
    return QString::fromLatin1(
        QCryptographicHash::hash((Kennung + QLatin1Char('\n') + Arbeitsplatz).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}

QString Anmeldefehler::Kennung(const QString &Name)
{
    // Blanks at the end alone are dropped: "Meier  " and "Meier" give one key, while a leading
    // blank or another case gives a different one.
    qsizetype n = Name.size();
    while (n > 0 && Name.at(n - 1) == QLatin1Char(' '))
        --n;
    return QString::fromLatin1(QCryptographicHash::hash(Name.left(n).toUtf8(), QCryptographicHash::Sha256).toHex());
}

int Anmeldefehler::Wartesekunden(int Fehlversuche)
{
    constexpr int kFrei = 2;
    constexpr int kErste = 5;
    constexpr int kHoechstens = 15 * 60;
    if (Fehlversuche <= kFrei)
        return 0;
    // The third failure gives 5 << 0 = 5 seconds, the fourth 10, the tenth 5 << 7 = 640; the
    // eleventh would give 1280 and is held at 900. Limiting the shift to 10 keeps the number from
    // overflowing however high the count grows.
    return std::min(kHoechstens, kErste << std::min(Fehlversuche - kFrei - 1, 10));
}

Anmeldefehler::Versuch Anmeldefehler::Zaehlen(fb::Database &Datenbank, const QString &Kennung,
                                              const QString &Arbeitsplatz)
{
    // Each round starts over with a new transaction and reads clock, address and count again; a
    // round ends in a return or, after losing to another attempt, in the next round.
    for (int runde = 1;; ++runde) {
        fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
        try {
            t.start();
            Versuch v;
            const QString arbeitsplatz = mitAdresse(Datenbank, t, Arbeitsplatz, &v.Jetzt);
            const QString zeilenkennung = Zeilenkennung(Kennung, arbeitsplatz);
            // the row of name and workstation, held by this attempt until it
            // is counted
            fb::Statement zeile(&Datenbank, &t);
            // The lock takes hold only of a row that exists. Two first attempts can therefore both
            // find none and both insert; the later one then meets the unique key and comes round
            // again, now finding the row.
            zeile.setSql(QStringLiteral(
                "SELECT FEHLVERSUCHE, GESPERRT_BIS FROM ANMELDEFEHLER WHERE KENNUNG=:KENNUNG WITH LOCK"));
            zeile.param(QStringLiteral("KENNUNG")).setValue(zeilenkennung);
            zeile.execute();
            const bool da = !zeile.eof();
            const int fehlversuche = da && !zeile.isNull(0) ? static_cast<int>(zeile.asInteger(0)) : 0;
            const QDateTime bis = da ? zeile.value(1).toDateTime() : QDateTime();
            zeile.close();
            // Both times come from the database's clock. A waiting attempt leaves the row as it
            // is, so trying during the wait does not lengthen it.
            if (bis.isValid() && bis > v.Jetzt) {
                anmeldefehlerBeenden(t);
                v.Gesperrt = true;
                v.Bis = bis;
                return v;
            }
            // counted as a failure now; a login that succeeds clears it
            v.Wartesekunden = Wartesekunden(fehlversuche + 1);
            // With no wait Bis equals Jetzt, which the strict comparison above lets pass at the
            // next try. With two failures stored, this attempt is the third: Bis lies 5 seconds
            // ahead and SEIT is set.
            v.Bis = v.Jetzt.addSecs(v.Wartesekunden);
            // since when the name waits here: the first failure that made it wait
            const QVariant seit = v.Wartesekunden > 0 ? QVariant(v.Jetzt) : QVariant();
            fb::Statement zaehlen(&Datenbank, &t);
            // COALESCE keeps the first start of the wait while later failures move only
            // GESPERRT_BIS. The CAST gives the parameter a type, which it would not have inside
            // COALESCE when null is passed.
            zaehlen.setSql(da ? QStringLiteral("UPDATE ANMELDEFEHLER SET FEHLVERSUCHE=:FEHLVERSUCHE, "
                                               "GESPERRT_BIS=:GESPERRT_BIS, GESPERRT_SEIT=COALESCE(GESPERRT_SEIT, "
                                               "CAST(:SEIT AS TIMESTAMP)) WHERE KENNUNG=:KENNUNG")
                              : QStringLiteral("INSERT INTO ANMELDEFEHLER (KENNUNG, FEHLVERSUCHE, GESPERRT_BIS, "
                                               "GESPERRT_SEIT, NAME_KENNUNG, ARBEITSPLATZ) VALUES (:KENNUNG, "
                                               ":FEHLVERSUCHE, :GESPERRT_BIS, :SEIT, :NAME_KENNUNG, :ARBEITSPLATZ)"));
            zaehlen.param(QStringLiteral("KENNUNG")).setValue(zeilenkennung);
            zaehlen.param(QStringLiteral("FEHLVERSUCHE")).setValue(fehlversuche + 1);
            zaehlen.param(QStringLiteral("GESPERRT_BIS")).setValue(v.Bis);
            zaehlen.param(QStringLiteral("SEIT")).setValue(seit);
            if (!da) {
                // These two parameters occur in the INSERT alone; an existing row keeps its name
                // key and workstation.
                zaehlen.param(QStringLiteral("NAME_KENNUNG")).setValue(Kennung);
                // The cut affects the displayed text only, as the row key was hashed from the full
                // one.
                zaehlen.param(QStringLiteral("ARBEITSPLATZ")).setValue(arbeitsplatz.left(200));
            }
            zaehlen.execute();
            // The commit comes before the return, so the count is stored and the row released by
            // the time the caller checks the password.
            t.commit();
            return v;
        } catch (const fb::Error &e) {
            // The failed transaction has to end before the next round, or it would go on holding
            // what it had locked.
            anmeldefehlerBeenden(t);
            const bool andererZuerst = e.isLockConflict() || e.isUniqueViolation();
            // another attempt under the name was counted first: read again
            if (andererZuerst && runde < kRunden)
                continue;
            if (andererZuerst) {
                // never waited out: this attempt is not checked
                Versuch v;
                // After the last round the attempt is refused, not let through uncounted. The
                // local clock stands in, since this result has no database time to go by.
                v.Gesperrt = true;
                v.Jetzt = QDateTime::currentDateTime();
                v.Bis = v.Jetzt.addSecs(kWartenAufAndere);
                return v;
            }
            // an older database keeps no failures
            qWarning().noquote() << "Anmeldung: Fehlversuch nicht gezählt:" << QString::fromUtf8(e.what());
            // The result is not blocked, and its Bis and Jetzt are invalid date-times.
            return Versuch {};
        }
    }
}

// Needs the same Kennung and Arbeitsplatz as Zaehlen was given, otherwise it looks for another
// row. As the successful attempt was itself booked as a failure, leaving this call out would make
// the user wait after a few good logins.
bool Anmeldefehler::Zuruecksetzen(fb::Database &Datenbank, const QString &Kennung, const QString &Arbeitsplatz)
{
    fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
    try {
        t.start();
        const QString zeilenkennung = Zeilenkennung(Kennung, mitAdresse(Datenbank, t, Arbeitsplatz, nullptr));
        const bool gezaehlt = zeilenLoeschen(Datenbank, t, "KENNUNG", zeilenkennung);
        t.commit();
        return gezaehlt;
    } catch (const fb::Error &e) {
        anmeldefehlerBeenden(t);
        // an older database keeps no failures
        qWarning().noquote() << "Anmeldung: Fehlversuche nicht zurückgesetzt:" << QString::fromUtf8(e.what());
        return false;
    }
}

// Takes the key of the name, not that of a row.
bool Anmeldefehler::Aufheben(fb::Database &Datenbank, const QString &Kennung)
{
    fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
    t.start();
    const bool gezaehlt = zeilenLoeschen(Datenbank, t, "NAME_KENNUNG", Kennung);
    t.commit();
    return gezaehlt;
}

QList<Anmeldefehler::Sperre> Anmeldefehler::Sperren(fb::Database &Datenbank, const QString &Kennung)
{
    QList<Sperre> sperren;
    fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
    t.start();
    fb::Statement s(&Datenbank, &t);
    // GESPERRT_SEIT stays null for the first two failures, so a name appears here from its third
    // one on, the longest waiting workstation first.
    s.setSql(QStringLiteral("SELECT ARBEITSPLATZ, GESPERRT_SEIT, GESPERRT_BIS, FEHLVERSUCHE FROM ANMELDEFEHLER "
                            "WHERE NAME_KENNUNG=:KENNUNG AND GESPERRT_SEIT IS NOT NULL ORDER BY GESPERRT_SEIT"));
    s.param(QStringLiteral("KENNUNG")).setValue(Kennung);
    for (s.execute(); !s.eof(); s.next())
        sperren << Sperre {s.asString(0).trimmed(), s.value(1).toDateTime(), s.value(2).toDateTime(),
                           static_cast<int>(s.asInteger(3))};
    s.close();
    t.commit();
    return sperren;
}

} // namespace qz
