/*
 * Stores user, computer and program as context variables of the Firebird session and formats such
 * values for display. Setzen works in a transaction of its own; a standard exception there is
 * logged and not passed on, so the caller carries on with an unnamed connection.
 */
#include "core/verbindungsname.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSysInfo>

namespace qz {

void Verbindungsname::Setzen(fb::Database &Datenbank, const QString &Benutzer, const QString &Programm)
{
    if (!Datenbank.isConnected())
        return;
    // Declared outside the try block so that the handler can still roll it back; the statement
    // inside is already destroyed by then.
    fb::Transaction t(&Datenbank);
    try {
        t.start();
        fb::Statement s(&Datenbank, &t);
        // a context value holds 255 characters
        s.setSql(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', '%1', CAST(:BENUTZER AS VARCHAR(255))), "
                                "RDB$SET_CONTEXT('USER_SESSION', '%2', CAST(:RECHNER AS VARCHAR(255))), "
                                "RDB$SET_CONTEXT('USER_SESSION', '%3', CAST(:PROGRAMM AS VARCHAR(255))) "
                                "FROM RDB$DATABASE")
                     .arg(QLatin1String(kBenutzer), QLatin1String(kRechner), QLatin1String(kProgramm)));
        // Shortened beforehand because the CAST fails on a longer text.
        s.param(QStringLiteral("BENUTZER")).setValue(Benutzer.left(255));
        s.param(QStringLiteral("RECHNER")).setValue(QSysInfo::machineHostName().left(255));
        s.param(QStringLiteral("PROGRAMM")).setValue(Programm.left(255));
        s.execute();
        s.close();
        // USER_SESSION values belong to the connection and outlast this transaction.
        t.commit();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Verbindung nicht benannt:" << QString::fromUtf8(e.what());
        try {
            if (t.isActive())
                t.rollback();
        } catch (...) {
            // the attachment is gone: nothing left to name
        }
    }
}

QString Verbindungsname::Zeile(const QString &Benutzer, const QString &Rechner, const QString &Programm)
{
    // Blank parts drop out with their separators: "A", "PC1", "X" gives "A an PC1 (X)", without a
    // computer "A (X)".
    QString zeile = Benutzer.trimmed();
    if (!Rechner.trimmed().isEmpty())
        zeile += QStringLiteral(" an ") + Rechner.trimmed();
    if (!Programm.trimmed().isEmpty())
        zeile += QStringLiteral(" (") + Programm.trimmed() + QLatin1Char(')');
    return zeile;
}

QString Verbindungsname::Rechneradresse(const QString &Adresse)
{
    // Matches only a slash and digits at the very end: "host/51234" becomes "host".
    static const QRegularExpression port(QStringLiteral("/\\d+$"));
    return Adresse.trimmed().remove(port);
}

} // namespace qz
