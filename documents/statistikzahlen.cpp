/*
 * Turns report figures into German number texts; the scaled values pass through Fest, which rounds
 * before it formats.
 */
#include "documents/statistikzahlen.h"

#include "core/calcrout.h"
#include "core/qz_allgemein.h"
#include "platform/text/numberformat.h"

namespace qz::documents::Statistikzahlen {

QString Anzahl(qint64 n)
{
    return Tausendertrennzeichen_Einfuegen(QString::number(n), true);
}

QString Fest(double wert, int stellen)
{
    // Two places give the pattern "0.00", none gives "0".
    const QString muster =
        stellen > 0 ? QStringLiteral("0.") + QString(stellen, QLatin1Char('0')) : QStringLiteral("0");
    return Tausendertrennzeichen_Einfuegen(qz::text::formatFloat(muster, double(Runden(qint16(stellen), wert))), true);
}

QString Hektar(double qm)
{
    // 12345678 m² become 1234.5678 and are written as "1.234,57".
    return Fest(qm / 10000.0, 2);
}

QString Millionen(double euro)
{
    return Fest(euro / 1000000.0, 2);
}

QString Ganz_Mittel(double summe, int anzahl)
{
    if (anzahl == 0)
        return QString();
    // Without Runden the pattern does the rounding; using Fest would change halves such as 5 / 2.
    return Tausendertrennzeichen_Einfuegen(qz::text::formatFloat(QStringLiteral("0"), summe / anzahl), true);
}

double Mittel2(double summe, int anzahl)
{
    return anzahl == 0 ? 0.0 : double(Runden(2, summe / anzahl));
}

} // namespace qz::documents::Statistikzahlen
