/*
 * Translates the codes and numbers of a purchase contract into the texts of the purchase-values
 * records. Each function depends on its arguments alone. Where the result is optional, nullopt
 * means that the table has no code for the input, and callers must test for it before
 * dereferencing.
 */
#include "officialstats/datml/kaufwertcodes.h"

#include "core/calcrout.h"
#include "core/eine_von.h"
#include "officialstats/datml/kaufwertvertrag.h"

#include <QLocale>

#include <algorithm>
#include <initializer_list>

namespace qz::officialstats::kaufwerte {

namespace {

// 13 is missing on purpose of the table below: Art_Grundstueck gives it a code of its own.
bool Bautyp_Bauland(int bauwTyp)
{
    return (bauwTyp >= 2 && bauwTyp <= 9) || bauwTyp == 16 || (bauwTyp >= 18 && bauwTyp <= 20) || bauwTyp == 25;
}

// The C locale sets no group separators, so the decimal point is the only dot to remove: 5.5 gives
// "5500".
QString Koordinate(double wert)
{
    return QLocale::c().toString(static_cast<double>(Runden(3, wert)), 'f', 3).remove(QLatin1Char('.'));
}

} // namespace

std::optional<QString> Rechtsform(const QString &typ)
{
    static const QStringList eins = {"1", "7", "8", "16", "17"};
    static const QStringList zwei = {"2", "9", "10", "11", "12", "13", "15"};
    static const QStringList drei = {"3", "4", "5", "6", "18"};
    // Compared as text, not as a number: " 7 " is found after trimming, "07" is not.
    const QString t = typ.trimmed();
    if (eins.contains(t))
        return QStringLiteral("1");
    if (zwei.contains(t))
        return QStringLiteral("2");
    if (drei.contains(t))
        return QStringLiteral("3");
    return std::nullopt;
}

QString Familiaere_Beziehung(const QString &kaeufer, const QString &verkaeufer)
{
    const QString k = kaeufer.trimmed();
    const QString v = verkaeufer.trimmed();
    // Tested before the "7", so an empty buyer with a seller of "7" gives "3", not "1".
    if (k.isEmpty() || v.isEmpty())
        return QStringLiteral("3");
    if (k == QLatin1String("7") || v == QLatin1String("7"))
        return QStringLiteral("1");
    return QStringLiteral("2");
}

std::optional<QString> Art_Bauflaeche(int a)
{
    if (Eine_Von(a, {0, 10, 11, 12, 13, 14}))
        return QStringLiteral("1");
    if (Eine_Von(a, {4, 5, 6, 7, 29, 85}))
        return QStringLiteral("2");
    if (Eine_Von(a, {1, 2, 3}))
        return QStringLiteral("3");
    if (Eine_Von(a, {8, 9, 18, 19, 25, 28, 30}))
        return QStringLiteral("4");
    return std::nullopt;
}

std::optional<QString> Art_Grundstueck(int viewObjektart, int bauwTyp, int stufe)
{
    if (viewObjektart == 2 && Bautyp_Bauland(bauwTyp))
        return QStringLiteral("1");
    // Once this case applies it decides alone: with building type 5, stage 6 gives "2", while
    // stage 4 gives no code and does not fall through to "4".
    if (viewObjektart == 3 && Bautyp_Bauland(bauwTyp))
        return stufe >= 5 && stufe <= 7 ? std::optional<QString>(QStringLiteral("2")) : std::nullopt;
    if (bauwTyp == 13)
        return QStringLiteral("3");
    return QStringLiteral("4");
}

std::optional<QString> Rechtlicher_Zustand(int viewObjektart, int stufe, int erschlBeitrag)
{
    // Object type 2 passes at any stage, the others only at stage 6.
    if (viewObjektart != 2 && stufe != 6)
        return std::nullopt;
    if (Eine_Von(erschlBeitrag, {1, 4, 6}))
        return QStringLiteral("1");
    if (Eine_Von(erschlBeitrag, {3, 5}))
        return QStringLiteral("2");
    if (Eine_Von(erschlBeitrag, {2, 7}))
        return QStringLiteral("3");
    return std::nullopt;
}

QString Geokoordinate(const Kaufwertvertrag &v)
{
    if (!v.GK_R || !v.GK_H)
        return {};
    const QString text = Koordinate(*v.GK_R) + Koordinate(*v.GK_H);
    // The prefix is added after the test for missing values, so it never stands alone.
    return v.Empfaenger == QLatin1String("16") ? QStringLiteral("32") + text : text;
}

QString Gemarkung(const Kaufwertvertrag &v)
{
    if (v.Gemarkungsschluessel.size() == 6 && v.Empfaenger == QLatin1String("13"))
        return v.Gemarkungsschluessel.mid(2);
    return v.Gemarkungsschluessel;
}

QString Flurstueck(const Kaufwertvertrag &v)
{
    if (v.Flurstueck_Nenner.trimmed().isEmpty())
        return v.Flurstueck_Zaehler;
    return v.Flurstueck_Zaehler + QLatin1Char('/') + v.Flurstueck_Nenner;
}

QString Ganzzahl(double wert)
{
    // The cast to qint64 keeps large amounts out of exponent notation.
    return QString::number(static_cast<qint64>(Runden(0, wert)));
}

QString Datum(const Kaufwertvertrag &v)
{
    return v.VERTRAGSDATUM.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace qz::officialstats::kaufwerte
