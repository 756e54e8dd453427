/*
 * Checks the two fix points typed in the dialog and turns each into the Fixpunkt that
 * Indexschaetzung::Schaetzen takes.
 */
#include "derivations/fixpunktpruefung.h"

#include "platform/text/numberformat.h"

namespace qz::derivations {

namespace {

bool fpZahlOderLeer(const QString &text)
{
    double w = 0;
    return text.trimmed().isEmpty() || text::strToFloat(text, w);
}

} // namespace

QString Fixpunkte_Pruefen(const QString &Wert1, const QString &Wert2, const QDate &Datum1, const QDate &Datum2)
{
    if (!fpZahlOderLeer(Wert1))
        return QStringLiteral("Ungültige Eingabe für das Feld BP-Änderung (1).");
    if (!fpZahlOderLeer(Wert2))
        return QStringLiteral("Ungültige Eingabe für das Feld BP-Änderung (2).");
    // Compared only when both dates are set, so one missing date passes.
    if (Datum1.isValid() && Datum2.isValid() && Datum1 == Datum2)
        return QStringLiteral("Beide Fixpunkte dürfen nicht auf ein identisches Datum fallen.");
    return {};
}

Fixpunkt Fixpunkt_Aus_Eingabe(const QDate &Datum, const QString &Wert)
{
    Fixpunkt f;
    f.Datum = Datum.isValid() ? Indexschaetzung::Tageszahl(Datum) : 0;
    double w = 0;
    // Text that is not a number leaves the value empty as well, and Fixpunkt::Gegeben then counts
    // the point as absent.
    if (!Wert.trimmed().isEmpty() && text::strToFloat(Wert, w))
        f.Wert = w;
    return f;
}

} // namespace qz::derivations
