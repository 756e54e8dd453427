/*
 * Turns a failed rule statement into a German sentence for the clerk. The database's message is
 * cut into clean lines, and Regelfehler tries known refusals on them one after another, adding the
 * position where the lines give one. What matches none of them falls back to the exception's own
 * German text and at last to the raw lines. The remaining functions word a missing column and
 * gather the faults of several rules into one message.
 */
#include "core/plausiregel.h"

#include "platform/firebird/error.h"

#include <QRegularExpression>

namespace qz::plausi {

namespace {

// The lines of the engine's message ("Dynamic SQL Error", "-SQL error code =
// -206", "-Column unknown", "-NICHTDA", "-At line 1, column 8").
QStringList plre_Zeilen(const QString &text)
{
    QStringList zeilen;
    for (QString z : text.split(QLatin1Char('\n'))) {
        z = z.trimmed();
        // The leading dash goes so that the later tests can compare from the start of a line:
        // "-Column unknown" becomes "Column unknown".
        if (z.startsWith(QLatin1Char('-')))
            z = z.mid(1).trimmed();
        if (!z.isEmpty())
            zeilen << z;
    }
    return zeilen;
}

// " (Zeile 1, Spalte 8)" from "line 1, column 8" anywhere in the lines.
QString plre_Stelle(const QStringList &zeilen)
{
    // The result starts with a blank and is empty without a position, so callers can append it
    // unconditionally.
    static const QRegularExpression stelle(QStringLiteral("line (\\d+), column (\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : zeilen)
        if (const auto m = stelle.match(z); m.hasMatch())
            return QStringLiteral(" (Zeile %1, Spalte %2)").arg(m.captured(1), m.captured(2));
    return QString();
}

// The line after the one that starts with the lead, the name it concerns.
QString plre_Name_Nach(const QStringList &zeilen, const QString &kopf)
{
    // Stopping one line early keeps the access to i + 1 in range; a lead on the last line gives an
    // empty name.
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i)
        if (zeilen[i].startsWith(kopf, Qt::CaseInsensitive))
            return zeilen[i + 1];
    return QString();
}

bool plre_Hat(const QStringList &zeilen, const QString &kopf)
{
    for (const QString &z : zeilen)
        if (z.startsWith(kopf, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString Regelfehler(const std::exception &e)
{
    // Only fb::Error offers a separate German text, which the fallback near the end uses; other
    // exceptions give just what().
    const auto *fb = dynamic_cast<const fb::Error *>(&e);
    const QString text = fb ? fb->message() : QString::fromUtf8(e.what());
    const QStringList zeilen = plre_Zeilen(text);
    const QString stelle = plre_Stelle(zeilen);
    // the engine's refusals of a statement, by the line that names them
    struct Fall {
        const char *kopf;
        const char *meldung; // %1: the name the next line gives
    };
    // The first entry found in any line wins, so the order of this table decides, not the order of
    // the message's lines.
    static const Fall faelle[] = {
        {"Column unknown", "Die Spalte \"%1\" gibt es nicht"},
        {"Table unknown", "Die Tabelle oder Sicht \"%1\" gibt es nicht"},
        {"Procedure unknown", "Die Prozedur \"%1\" gibt es nicht"},
        {"Function unknown", "Die Funktion \"%1\" gibt es nicht"},
        {"Token unknown", "Das SQL-Statement ist fehlerhaft: \"%1\" ist an dieser Stelle nicht erlaubt"},
    };
    for (const Fall &f : faelle) {
        const QString kopf = QString::fromLatin1(f.kopf);
        if (plre_Hat(zeilen, kopf)) {
            const QString name = plre_Name_Nach(zeilen, kopf);
            return QString::fromUtf8(f.meldung).arg(name) + stelle + QLatin1Char('.');
        }
    }
    // Kept out of the table because its sentence has no place for a name.
    if (plre_Hat(zeilen, QStringLiteral("Unexpected end of command")))
        return QStringLiteral("Das SQL-Statement ist unvollständig: es endet unerwartet") + stelle + QLatin1Char('.');
    if (plre_Hat(zeilen, QStringLiteral("Ambiguous field name")))
        return QStringLiteral("Die Spalte \"%1\" ist mehrdeutig: sie gibt es in mehreren Tabellen der Abfrage; bitte "
                              "stellen Sie ihr die Tabelle voran")
                   .arg(plre_Name_Nach(zeilen, QStringLiteral("Ambiguous field name")))
               + stelle + QLatin1Char('.');
    // Group 1 is the kind of access and group 3 the object; the object's type in group 2 is
    // matched but not shown.
    static const QRegularExpression recht(QStringLiteral("no permission for (\\w+) access to (\\w+) (\\S+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : zeilen)
        if (const auto m = recht.match(z); m.hasMatch())
            return QStringLiteral("Das SQL-Statement darf Daten nur lesen: %1 auf \"%2\" ist dem Prüfbenutzer nicht "
                                  "erlaubt.")
                .arg(m.captured(1).toUpper(), m.captured(3));
    // Searched in the whole text, since the phrase need not begin a line.
    if (text.contains(QLatin1String("read-only transaction"), Qt::CaseInsensitive))
        return QStringLiteral("Das SQL-Statement darf Daten nur lesen, es will sie aber ändern.");
    if (fb) {
        const QString deutsch = fb->germanMessage();
        // Equal texts count as no translation, and the raw lines below are used instead.
        if (deutsch != fb->message())
            return deutsch;
    }
    return QStringLiteral("Die Datenbank lehnt das SQL-Statement ab: ") + zeilen.join(QStringLiteral("; "))
           + (text.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

QString Ohne_Id_Spalte()
{
    return QStringLiteral("Das SQL-Statement liefert keine Spalte \"%1\" mit den Verträgen, die es beanstandet.")
        .arg(kIdSpalte);
}

QString Regel_Mit_Fehler(const QString &bez, const QString &fehler)
{
    // Both values go into one arg call, so a "%2" inside a rule's name is not taken for a
    // placeholder.
    return QStringLiteral("Prüfung \"%1\": %2").arg(bez, fehler);
}

QString Nicht_Ausfuehrbar_Meldung(const QStringList &regeln)
{
    // An empty list would be announced as "0 Prüfbedingungen", so call this only when at least one
    // rule failed.
    const bool eine = regeln.size() == 1;
    return (eine ? QStringLiteral("Eine Prüfbedingung konnte nicht ausgeführt werden:\r\n\r\n")
                 : QStringLiteral("%1 Prüfbedingungen konnten nicht ausgeführt werden:\r\n\r\n").arg(regeln.size()))
           + regeln.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\n\r\nDie übrigen Prüfungen wurden ausgeführt. Das Ergebnis der Prüfung wird nur "
                            "eingetragen, wenn eine ausgeführte Prüfung fehlschlägt. Bitte lassen Sie die "
                            "Prüfbedingung im Programm DBWart berichtigen.");
}

} // namespace qz::plausi
