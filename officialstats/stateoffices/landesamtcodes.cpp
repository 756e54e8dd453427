/*
 * Formats values for fixed-width fields and derives the coded kinds and periods that depend on the
 * state. The functions keep no state and work on their arguments alone. The two kind rules are
 * chains of tests in which the first match wins, so the order of the tests is part of the rule.
 */
#include "officialstats/stateoffices/landesamtcodes.h"

#include "core/eine_von.h"
#include "core/qz_allgemein.h"
#include "core/utilsstrings.h"
#include "officialstats/stateoffices/landesamtvertrag.h"

#include <cmath>

namespace qz::officialstats::landesamt {

namespace {

bool Zwischen(int wert, int von, int bis)
{
    return wert >= von && wert <= bis;
}

} // namespace

QString Text(const QString &text, int n)
{
    return text.left(n).rightJustified(n, QLatin1Char(' '));
}

// The sign is put in front of the padded digits and n is only a minimum: -42 with n = 4 gives
// "-0042", and 12345 with n = 3 stays "12345".
QString Ziffern(qint64 zahl, int n)
{
    const QString ziffern = QString::number(zahl < 0 ? -zahl : zahl).rightJustified(n, QLatin1Char('0'));
    return zahl < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

// Keeps the leading digits: 12345678 with n = 7 gives "1234567".
QString Ziffern_gekappt(qint64 zahl, int n)
{
    return Ziffern(zahl, n).left(n);
}

QString Nullen(QString satz)
{
    return satz.replace(QLatin1Char(' '), QLatin1Char('0'));
}

// ART 3 with stage 6 gives "2", but the public-use tests come first and can turn the same plot
// into "4" or "5". After the stage test only ART 1 goes on.
std::optional<QString> Art_des_Grundstuecks(const Landesamtvertrag &v, Land land)
{
    const bool bauflaeche = v.ART == 1 || v.ART == 3;
    if (bauflaeche && v.GEMEINBEDARF_FELD_1 == 1 && v.GEMEINBEDARF_FELD_3 == 1)
        return QStringLiteral("4");
    if (bauflaeche && Eine_Von(v.GEMEINBEDARF_FELD_1, {1, 3}) && Eine_Von(v.GEMEINBEDARF_FELD_3, {2, 8}))
        return QStringLiteral("5");
    if (v.ART == 3 && Zwischen(v.WBAUL_ENTWICKLUNGSSTUFE, 5, 7))
        return QStringLiteral("2");
    if (v.ART != 1)
        return std::nullopt;
    if (Eine_Von(v.BAUW_TYP, {10, 12, 13})) {
        if (land == Land::Thueringen
            && Vergleichsform(v.FREI_TEXT_2)
                   == Vergleichsform(QStringLiteral("land- und forstwirtschaftlicher Betrieb")))
            return QStringLiteral("1");
        return QStringLiteral("3");
    }
    return QStringLiteral("1");
}

// Types 9 and 15 outrank BAUWEISE: N 12 with type 9 gives "2", with type 10 and BAUWEISE 2 it
// gives "3".
std::optional<QString> Art_des_Baugebiets(const Landesamtvertrag &v, Land land)
{
    const int n = v.BAUW_ART_NUTZUNG;
    const int t = v.BAUW_TYP;
    const bool t9_15 = t == 9 || t == 15;
    if (Eine_Von(n, {1, 2}) && Eine_Von(t, {11, 14}))
        return QStringLiteral("1");
    if (Eine_Von(n, {4, 6, 7}) && !t9_15)
        return QStringLiteral("1");
    if ((Eine_Von(n, {4, 6, 7}) || Zwischen(n, 10, 14)) && t9_15)
        return QStringLiteral("2");
    if (Zwischen(n, 10, 14) && v.BAUWEISE == 2 && !t9_15)
        return QStringLiteral("3");
    if (Zwischen(n, 10, 14) && v.BAUWEISE == 1 && !t9_15)
        return QStringLiteral("4");
    if (n == 3)
        return QStringLiteral("5");
    if (Eine_Von(n, {1, 2, 8, 9}) && (land == Land::Bayern ? !Eine_Von(t, {11, 14}) : v.ART == 1 && t == 13))
        return QStringLiteral("5");
    if (n == 5)
        return QStringLiteral("6");
    return std::nullopt;
}

void Ermittle_Zeitraum_Quartal(Land land, int jahr, int quartal, QDate &von, QDate &bis)
{
    QDate erster, letzter;
    if (land == Land::Bayern && quartal == 5)
        quartal = 4; // the whole delivery of the year
    Quartalsgrenzen(jahr, quartal, erster, letzter); // raises for a quarter outside 1 to 4
    bis = letzter;
    // These two states report the quarter alone, the others everything since 1 January.
    // Thuringia's first quarter also takes in the year before: for 2024 it starts on 1 January
    // 2023.
    if (land == Land::MV || land == Land::Saarland)
        von = erster;
    else if (land == Land::Thueringen && quartal == 1)
        von = QDate(jahr - 1, 1, 1);
    else
        von = QDate(jahr, 1, 1);
}

void Ermittle_Zeitraum_Jahr(int jahr, QDate &von, QDate &bis)
{
    Quartalsgrenzen(jahr, 1, von, bis);
    bis = QDate(jahr, 12, 31);
}

QString Ersetze_Bindestrich(QString text)
{
    const int i = text.indexOf(QLatin1Char('-'));
    if (i >= 0)
        text[i] = QLatin1Char('0');
    return text;
}

// Unlike Leer_durch_Null, this keeps the blanks around a text that is not empty: " 5" stays " 5".
QString Leer_zu_Null(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

QString Leer_durch_Null(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
qint64 Ganzzahl(double wert)
{
    return static_cast<qint64>(std::nearbyint(wert));
}

} // namespace qz::officialstats::landesamt
