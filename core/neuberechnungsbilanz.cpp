/*
 * Builds the clerk's closing message from the counters of a run: a heading chosen by how the run
 * went, then one line for each outcome that occurred.
 */
#include "core/neuberechnungsbilanz.h"

#include <QStringList>

namespace qz {

namespace {

QString nbVertraege(int n)
{
    return n == 1 ? QStringLiteral("1 Vertrag") : QStringLiteral("%1 Verträge").arg(n);
}

} // namespace

QString Neuberechnung_Abschlussmeldung(const Neuberechnungsbilanz &b)
{
    const int gehalten = int(b.Gehalten.size());
    QStringList zahlen;
    if (b.Berechnet > 0 || (b.Belassen == 0 && gehalten == 0))
        zahlen << QStringLiteral("Vollständig neu berechnet: ") + nbVertraege(b.Berechnet);
    if (b.Belassen > 0)
        zahlen << QStringLiteral("Erfasste Werte ganz oder teilweise belassen: ") + nbVertraege(b.Belassen)
                      + QStringLiteral(" (das Protokoll nennt die Verträge und was ihnen fehlt)");
    if (b.Geaendert > 0)
        zahlen << QStringLiteral("Erfasste Werte aus den erfassten Eingaben neu berechnet und geändert: ")
                      + nbVertraege(b.Geaendert) + QStringLiteral(" (das Protokoll nennt die Werte, alt und neu)");
    if (gehalten > 0)
        zahlen << QStringLiteral("An einem anderen Arbeitsplatz in Bearbeitung, nicht neu berechnet: ")
                      + nbVertraege(gehalten) + QStringLiteral(" (") + b.Gehalten.join(QStringLiteral(", "))
                      + QLatin1Char(')');
    // Geaendert is left out because it counts contracts already contained in Berechnet or
    // Belassen.
    const bool etwas = b.Berechnet > 0 || b.Belassen > 0 || gehalten > 0;
    QString kopf;
    // The order decides: cancellation wins over the counts, and the success heading needs Belassen
    // and gehalten both at zero. Berechnet 3 with Belassen 1 reaches the last heading, Berechnet 0
    // with Belassen 1 the one before it.
    if (b.Abgebrochen)
        kopf = QStringLiteral("Neuberechnung wurde abgebrochen.");
    else if (!etwas)
        return QStringLiteral("Es wurde keine Neuberechnung eines Vertrages durchgeführt.");
    else if (b.Belassen == 0 && gehalten == 0)
        kopf = QStringLiteral("Die Neuberechnung wurde erfolgreich durchgeführt.");
    else if (b.Berechnet == 0)
        kopf = QStringLiteral("Es wurde kein Vertrag vollständig neu berechnet.");
    else
        kopf = QStringLiteral("Die Neuberechnung wurde nicht für alle Verträge vollständig durchgeführt.");
    // A run cancelled before any contract was counted shows its heading alone.
    return etwas ? kopf + QStringLiteral("\r\n\r\n") + zahlen.join(QStringLiteral("\r\n")) : kopf;
}

} // namespace qz
