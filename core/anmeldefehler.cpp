#include "core/anmeldefehler.h"

#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCryptographicHash>
#include <QDebug>

#include <algorithm>

namespace qz {

namespace {

// Attempts under one name at the same moment wait for each other's
// transaction at most this long, and read the count again so often.
constexpr int kWartenAufAndere = 10;
constexpr int kRunden = 50;

fb::TransactionOptions anmeldefehlerOptionen()
{
    fb::TransactionOptions o;
    o.isolation = fb::Isolation::ReadCommitted;
    o.wait = true;
    o.lockTimeout = kWartenAufAndere;
    return o;
}

void anmeldefehlerBeenden(fb::Transaction &t)
{
    try {
        if (t.isActive())
            t.rollback();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Anmeldung: Transaktion nicht beendet:" << QString::fromUtf8(e.what());
    }
}

} // namespace

QString Anmeldefehler::Kennung(const QString &Name)
{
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
    return std::min(kHoechstens, kErste << std::min(Fehlversuche - kFrei - 1, 10));
}

Anmeldefehler::Versuch Anmeldefehler::Zaehlen(fb::Database &Datenbank, const QString &Kennung)
{
    for (int runde = 1;; ++runde) {
        fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
        try {
            t.start();
            Versuch v;
            fb::Statement uhr(&Datenbank, &t);
            uhr.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
            uhr.execute();
            v.Jetzt = uhr.value(0).toDateTime();
            uhr.close();
            // the name's row, held by this attempt until it is counted
            fb::Statement zeile(&Datenbank, &t);
            zeile.setSql(QStringLiteral(
                "SELECT FEHLVERSUCHE, GESPERRT_BIS FROM ANMELDEFEHLER WHERE KENNUNG=:KENNUNG WITH LOCK"));
            zeile.param(QStringLiteral("KENNUNG")).setValue(Kennung);
            zeile.execute();
            const bool da = !zeile.eof();
            const int fehlversuche = da && !zeile.isNull(0) ? static_cast<int>(zeile.asInteger(0)) : 0;
            const QDateTime bis = da ? zeile.value(1).toDateTime() : QDateTime();
            zeile.close();
            if (bis.isValid() && bis > v.Jetzt) {
                anmeldefehlerBeenden(t);
                v.Gesperrt = true;
                v.Bis = bis;
                return v;
            }
            // counted as a failure now; a login that succeeds clears it
            v.Wartesekunden = Wartesekunden(fehlversuche + 1);
            v.Bis = v.Jetzt.addSecs(v.Wartesekunden);
            fb::Statement zaehlen(&Datenbank, &t);
            zaehlen.setSql(da ? QStringLiteral("UPDATE ANMELDEFEHLER SET FEHLVERSUCHE=:FEHLVERSUCHE, "
                                               "GESPERRT_BIS=:GESPERRT_BIS WHERE KENNUNG=:KENNUNG")
                              : QStringLiteral("INSERT INTO ANMELDEFEHLER (KENNUNG, FEHLVERSUCHE, GESPERRT_BIS) "
                                               "VALUES (:KENNUNG, :FEHLVERSUCHE, :GESPERRT_BIS)"));
            zaehlen.param(QStringLiteral("KENNUNG")).setValue(Kennung);
            zaehlen.param(QStringLiteral("FEHLVERSUCHE")).setValue(fehlversuche + 1);
            zaehlen.param(QStringLiteral("GESPERRT_BIS")).setValue(v.Bis);
            zaehlen.execute();
            t.commit();
            return v;
        } catch (const fb::Error &e) {
            anmeldefehlerBeenden(t);
            const bool andererZuerst = e.isLockConflict() || e.isUniqueViolation();
            // another attempt under the name was counted first: read again
            if (andererZuerst && runde < kRunden)
                continue;
            if (andererZuerst) {
                // never waited out: this attempt is not checked
                Versuch v;
                v.Gesperrt = true;
                v.Jetzt = QDateTime::currentDateTime();
                v.Bis = v.Jetzt.addSecs(kWartenAufAndere);
                return v;
            }
            // an older database keeps no failures
            qWarning().noquote() << "Anmeldung: Fehlversuch nicht gezählt:" << QString::fromUtf8(e.what());
            return Versuch {};
        }
    }
}

bool Anmeldefehler::Zuruecksetzen(fb::Database &Datenbank, const QString &Kennung)
{
    fb::Transaction t(&Datenbank, anmeldefehlerOptionen());
    try {
        t.start();
        fb::Statement s(&Datenbank, &t);
        s.setSql(QStringLiteral("DELETE FROM ANMELDEFEHLER WHERE KENNUNG=:KENNUNG"));
        s.param(QStringLiteral("KENNUNG")).setValue(Kennung);
        s.execute();
        const bool gezaehlt = s.rowsAffected() > 0;
        t.commit();
        return gezaehlt;
    } catch (const fb::Error &e) {
        anmeldefehlerBeenden(t);
        // an older database keeps no failures
        qWarning().noquote() << "Anmeldung: Fehlversuche nicht zurückgesetzt:" << QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace qz
