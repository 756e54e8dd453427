#pragma once

// The closing words of a delivery run: how many contracts it delivered and
// left out, and why a run that delivers nothing writes no file.

#include <QString>

namespace qz::officialstats {

// "1 Vertrag" / "<n> Verträge".
inline QString Vertraege(int n)
{
    return n == 1 ? QStringLiteral("1 Vertrag") : QString::number(n) + QStringLiteral(" Verträge");
}

// "<n> ausgegeben, <m> ausgelassen."
inline QString Lieferzahlen(int ausgegeben, int ausgelassen)
{
    return Vertraege(ausgegeben) + QStringLiteral(" ausgegeben, ") + Vertraege(ausgelassen)
           + QStringLiteral(" ausgelassen.");
}

// Why no file was written: nothing selected, or every contract selected
// left out (the protocol names their reasons).
inline QString Nichts_Geliefert(int ausgelassen)
{
    if (ausgelassen == 0)
        return QStringLiteral("Es wurde keine Datei geschrieben, weil im gewählten Zeitraum kein Vertrag die "
                              "Bedingungen der Lieferung erfüllt.");
    if (ausgelassen == 1)
        return QStringLiteral("Es wurde keine Datei geschrieben, weil der einzige ausgewählte Vertrag ausgelassen "
                              "wurde; der Grund steht im Protokoll.");
    return QStringLiteral("Es wurde keine Datei geschrieben, weil alle ") + QString::number(ausgelassen)
           + QStringLiteral(" ausgewählten Verträge ausgelassen wurden; die Gründe stehen im Protokoll.");
}

// Why a report (a letter to a statistics body) of a period without
// contracts is not written: `was` is "kein Dokument" or "keine Datei".
inline QString Nichts_Gezaehlt(const QString &was)
{
    return QStringLiteral("Es wurde ") + was
           + QStringLiteral(" geschrieben, weil im gewählten Zeitraum kein Vertrag die Bedingungen der Mitteilung "
                            "erfüllt.");
}

} // namespace qz::officialstats
