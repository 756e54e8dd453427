/*
 * Translates class colours between their settings text and a 32-bit number, and reads or writes
 * the start and end colour as a pair. The two colours are read independently, so one unreadable
 * text leaves the other colour in force.
 */
#include "statistics/klassenfarben.h"

#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "statistics/diagrammeinheit.h"

namespace qz::statistics {

std::optional<qint32> Farbe_Aus_Text(const QString &text)
{
    const QString t = text.trimmed();
    for (const Farbeintrag &n : Farbtabelle)
        if (t.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Farbe;
    bool ok = false;
    const qint64 wert = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // The range covers both the signed and the unsigned spelling of 32 bits: -1, 4294967295 and
    // $FFFFFFFF all give the same colour.
    if (!ok || wert < INT32_MIN || wert > qint64(UINT32_MAX))
        return std::nullopt;
    return qint32(quint32(wert));
}

QString Farbe_Als_Text(qint32 farbe)
{
    for (const Farbeintrag &n : Farbtabelle)
        if (n.Farbe == farbe)
            return QLatin1String(n.Name);
    // The unsigned cast keeps a negative colour from being printed with a minus sign; -1 becomes
    // $FFFFFFFF, unless the table has a name for it, and Farbe_Aus_Text turns that back into -1.
    return QLatin1Char('$') + QStringLiteral("%1").arg(quint32(farbe), 8, 16, QLatin1Char('0')).toUpper();
}

Klassenfarben Klassenfarben_Lesen(const TModulspezifische_Einstellungen &modul)
{
    Klassenfarben f;
    f.Start = Farbe_Aus_Text(modul.GetDatenanalyse_KlassenStartColor()).value_or(f.Start);
    f.Ende = Farbe_Aus_Text(modul.GetDatenanalyse_KlassenEndColor()).value_or(f.Ende);
    return f;
}

Klassenfarben Klassenfarben_Lesen()
{
    TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return modul ? Klassenfarben_Lesen(*modul) : Klassenfarben {};
}

void Klassenfarben_Schreiben(TModulspezifische_Einstellungen &modul, const Klassenfarben &farben)
{
    modul.SetDatenanalyse_KlassenStartColor(Farbe_Als_Text(farben.Start));
    modul.SetDatenanalyse_KlassenEndColor(Farbe_Als_Text(farben.Ende));
}

} // namespace qz::statistics
