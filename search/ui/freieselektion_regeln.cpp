/*
 * Answers questions of the free selection without touching a widget: the window title, the pages
 * that fit an object kind, the party code, the radius range and the test for lasting communal
 * areas. The functions here hold no state between calls. FS_Kaeuferart_Kodieren and
 * FS_Kaeuferart_Lesen form a pair and must change together.
 */
#include "search/ui/freieselektion_regeln.h"

#include "core/eine_von.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "platform/text/numberformat.h"

#include <QLocale>

#include <cmath>
#include <initializer_list>

namespace qz::search {

namespace {

// A number as typed: German or plain decimal point.
std::optional<double> fsrZahl(const QString &Text)
{
    double d = 0;
    bool ok = qz::text::strToFloatGrouped(Text, d);
    if (!ok)
        d = QLocale::c().toDouble(Text.trimmed(), &ok);
    // The C locale also reads inf and nan, which must not reach the integer casts in
    // FS_Radiusbereich.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

QString FS_Titel(int Teilmarkt, int ART)
{
    QString zusatz;
    if (ART == 0) {
        static const char *const kTeilmarkt[] = {nullptr, "unbebaute Grundstücke", "bebaute Grundstücke",
                                                 "Erbbaurecht/-grundstücke", "Wohnungs- und Teileigentum"};
        // Slot 0 is null, so the range test has to come before the lookup; sub-market 0 leaves the
        // bare title.
        if (Teilmarkt >= 1 && Teilmarkt <= 4)
            zusatz = QStringLiteral("  Teilmarkt: ") + QString::fromUtf8(kTeilmarkt[Teilmarkt]);
    } else if (ART >= 1 && ART <= 14) {
        zusatz = QStringLiteral("  Objektart: ") + TDM_Datenbanken::Objektart_Name(ART);
    } else if (ART == 19) {
        zusatz = QStringLiteral("  Objektart: Sonstigen Flächen");
    }
    return QStringLiteral("freie Selektion") + zusatz;
}

bool FS_Karte_Sichtbar(FS_Karte Karte, int ART)
{
    switch (Karte) {
    case FS_Karte::Boden:
    case FS_Karte::BodenII: return (ART >= 1 && ART <= 14) || ART == 19;
    case FS_Karte::Erbbaurecht: return ART >= 7 && ART <= 14;
    case FS_Karte::Objekt: return vertragsregeln::Hat_Miteigentumsanteil(ART);
    case FS_Karte::Gebaeude: return vertragsregeln::Ist_Bebaut(ART);
    case FS_Karte::Vergleichswert: return Eine_Von(ART, {2, 5, 6});
    case FS_Karte::Ergebnis: return Eine_Von(ART, {1, 2, 4, 5, 6, 8, 10, 19});
    }
    return false;
}

QString FS_Kaeuferart_Kodieren(const FS_Parteien &p)
{
    const int anzahl = int(p.Kaeufer) + int(p.Verkaeufer) + int(p.Sonstige);
    if (anzahl == 3)
        return QStringLiteral("\\ ");
    // With two parties the code is a backslash and the digit of the absent one: buyer and seller
    // without the others give \2.
    if (anzahl == 2)
        return !p.Kaeufer ? QStringLiteral("\\0") : !p.Verkaeufer ? QStringLiteral("\\1") : QStringLiteral("\\2");
    if (anzahl == 1)
        return p.Kaeufer ? QStringLiteral("0") : p.Verkaeufer ? QStringLiteral("1") : QStringLiteral("2");
    return QString();
}

FS_Parteien FS_Kaeuferart_Lesen(const QString &Kode)
{
    const QString k = Kode.trimmed();
    // Trimming has already removed the blank that the encoder puts behind the backslash for all
    // three parties.
    if (k == QLatin1String("\\"))
        return {true, true, true};
    if (k == QLatin1String("0"))
        return {true, false, false};
    if (k == QLatin1String("1"))
        return {false, true, false};
    if (k == QLatin1String("2"))
        return {false, false, true};
    if (k == QLatin1String("\\0"))
        return {false, true, true};
    if (k == QLatin1String("\\1"))
        return {true, false, true};
    if (k == QLatin1String("\\2"))
        return {true, true, false};
    return {};
}

std::optional<QString> FS_Radiusbereich(const QString &Mitte, const QString &Radius)
{
    // An empty centre means no range and gives an empty string; nullopt is kept for input that
    // cannot be read as a number.
    if (Mitte.trimmed().isEmpty())
        return QString();
    const std::optional<double> x = fsrZahl(Mitte), r = fsrZahl(Radius);
    if (!x || !r)
        return std::nullopt;
    // Rounding outwards keeps the full radius inside: centre 1000.4 with radius 50 becomes
    // 950:1051.
    const auto unten = static_cast<long long>(std::floor(*x - *r));
    const auto oben = static_cast<long long>(std::ceil(*x + *r));
    return QString::number(unten) + QLatin1Char(':') + QString::number(oben);
}

bool FS_Bleibende_Gemeinbedarfsflaeche(int Teilmarkt, const QString &Text, const QString &Objektart_Text)
{
    // The search for "bleibende" is case-sensitive, and a single blank in the object-kind text
    // already counts as filled.
    return (Teilmarkt == 1 || Teilmarkt == 2) && Text.contains(QStringLiteral("bleibende")) && Objektart_Text.isEmpty();
}

} // namespace qz::search
