/*
 * Turns the diagnostic lines of a failed connect into a message for the user. Verbindungsfehler
 * puts the cause found by Ursache in front of the unchanged diagnostics. Ursache tests from the
 * most specific sign to the most general and takes driver and data source names from the
 * connection string through Attribut.
 */
#include "platform/odbc/verbindungsfehler.h"

#include <QRegularExpression>
#include <QStringList>

namespace qz::odbc {

namespace {

// The value of an attribute of the connection string ("Driver", "DSN"),
// without the braces that quote it; empty when it is not there.
QString Attribut(const QString &Verbindungstext, const QString &Name)
{
    // The first attribute with the name wins. Names are compared without case or surrounding
    // blanks, so " driver = {X}" answers "X" for "Driver". Parts without "=" are passed over.
    for (const QString &teil : Verbindungstext.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so a value may itself contain one.
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        if (gleich < 0 || teil.left(gleich).trimmed().compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        QString wert = teil.mid(gleich + 1).trimmed();
        if (wert.startsWith(QLatin1Char('{')) && wert.endsWith(QLatin1Char('}')))
            wert = wert.mid(1, wert.size() - 2);
        return wert;
    }
    return QString();
}

QString In_Anfuehrung(const QString &Text)
{
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

// The cause in German, by the first diagnostic state that names one.
QString Ursache(const QString &Verbindungstext, const QString &Diagnose)
{
    // The driver manager's wording when a driver's library cannot be loaded; the group captures
    // what it tried to open.
    static const QRegularExpression bibliothek(QStringLiteral("Can't open lib '([^']*)'"));
    const QString treiber = Attribut(Verbindungstext, QStringLiteral("Driver"));
    const QString quelle = Attribut(Verbindungstext, QStringLiteral("DSN"));
    const auto treiberFehlt = [](const QString &name) {
        return QStringLiteral("Der ODBC-Treiber %1 ist auf diesem Rechner nicht eingerichtet. Installieren Sie den "
                              "Treiber und melden Sie ihn unter diesem Namen in /etc/odbcinst.ini an (\"odbcinst -q "
                              "-d\" zeigt die angemeldeten Treiber).")
            .arg(In_Anfuehrung(name));
    };
    // Tested before the states, because the text says more than they do. The name from the
    // connection string is preferred; with a DSN alone only the captured library is known.
    if (const auto m = bibliothek.match(Diagnose); m.hasMatch())
        return treiberFehlt(treiber.isEmpty() ? m.captured(1) : treiber);
    // The state counts only at the start of a line, where Diagnose puts it. The driver is asked
    // for before the data source, so a string naming both is reported as a missing driver.
    if (Diagnose.startsWith(QLatin1String("IM002")) || Diagnose.contains(QLatin1String("\nIM002"))) {
        if (!treiber.isEmpty())
            return treiberFehlt(treiber);
        if (!quelle.isEmpty())
            return QStringLiteral("Die ODBC-Datenquelle %1 ist auf diesem Rechner nicht eingerichtet. Richten Sie "
                                  "sie in /etc/odbc.ini (für alle Benutzer) oder in ~/.odbc.ini ein (\"odbcinst -q "
                                  "-s\" zeigt die eingerichteten Datenquellen).")
                .arg(In_Anfuehrung(quelle));
        return QStringLiteral("Die Verbindungszeichenfolge nennt weder eine ODBC-Datenquelle (DSN=...) noch einen "
                              "Treiber (Driver=...).");
    }
    // Comes before the connection states, so a rejected login is not reported as an unreachable
    // server when both occur.
    if (Diagnose.contains(QLatin1String("28000")))
        return QStringLiteral("Die Datenquelle hat Benutzername oder Passwort abgelehnt.");
    for (const char *zustand : {"08001", "08S01", "HYT00", "08004"})
        if (Diagnose.contains(QLatin1String(zustand)))
            return QStringLiteral("Die Datenquelle ist nicht erreichbar: der Server antwortet nicht oder lehnt die "
                                  "Verbindung ab. Prüfen Sie Server, Port und Datenbank.");
    // No known sign was found; the diagnostics appended by Verbindungsfehler then carry the
    // detail.
    return QStringLiteral("Die Verbindung zur Datenquelle ist fehlgeschlagen.");
}

} // namespace

QString Keine_Verbindungszeichenfolge()
{
    return QStringLiteral("Es ist keine ODBC-Verbindung eingetragen. Die Verbindungszeichenfolge nennt die "
                          "Datenquelle (DSN=...) oder den Treiber und die Datenbank (Driver=...;Database=...).");
}

QString Verbindungsfehler(const QString &Verbindungstext, const QString &Diagnose)
{
    return Ursache(Verbindungstext, Diagnose) + QStringLiteral("\n\nMeldung des ODBC-Treibermanagers:\n") + Diagnose;
}

} // namespace qz::odbc
