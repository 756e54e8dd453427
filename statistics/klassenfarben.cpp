#include "statistics/klassenfarben.h"

#include "core/tmodulspezifische_einstellungen.h"

#include <array>

namespace qz::statistics {

namespace {

struct Name {
    const char *text;
    qint32 farbe;
};

// the named colours of the classic colour texts
constexpr std::array<Name, 20> kNamen {{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

} // namespace

std::optional<qint32> Farbe_Aus_Text(const QString &text)
{
    const QString t = text.trimmed();
    for (const Name &n : kNamen)
        if (t.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0)
            return n.farbe;
    bool ok = false;
    const qint64 wert = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || wert < INT32_MIN || wert > qint64(UINT32_MAX))
        return std::nullopt;
    return qint32(quint32(wert));
}

QString Farbe_Als_Text(qint32 farbe)
{
    for (const Name &n : kNamen)
        if (n.farbe == farbe)
            return QLatin1String(n.text);
    return QLatin1Char('$') + QStringLiteral("%1").arg(quint32(farbe), 8, 16, QLatin1Char('0')).toUpper();
}

Klassenfarben Klassenfarben_Lesen(const TModulspezifische_Einstellungen &modul)
{
    Klassenfarben f;
    f.Start = Farbe_Aus_Text(modul.GetDatenanalyse_KlassenStartColor()).value_or(f.Start);
    f.Ende = Farbe_Aus_Text(modul.GetDatenanalyse_KlassenEndColor()).value_or(f.Ende);
    return f;
}

void Klassenfarben_Schreiben(TModulspezifische_Einstellungen &modul, const Klassenfarben &farben)
{
    modul.SetDatenanalyse_KlassenStartColor(Farbe_Als_Text(farben.Start));
    modul.SetDatenanalyse_KlassenEndColor(Farbe_Als_Text(farben.Ende));
}

} // namespace qz::statistics
