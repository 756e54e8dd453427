/*
 * Holds the field tables of the five finance records and turns single values into the texts that
 * go into those fields. Finanzsatz hands out a table, the export finds a text for each of its
 * fields, partly with the format functions here, and Finanzzeile joins the texts at the end.
 * Separators become final only in that last step: a constant such as "0,00" reaches the record as
 * "0.00". Apart from the constant tables nothing is kept between calls.
 */
#include "officialstats/rlp/finanzrlpsaetze.h"

#include "core/calcrout.h"

#include <cmath>

namespace qz::officialstats::rlp {

namespace {

using R = Regel;

Finanzfeld T(const char *text)
{
    return {R::Text, text};
}

Finanzfeld F(R r)
{
    return {r, nullptr};
}

// Fields 1 to 12 of every record type.
QList<Finanzfeld> Anfang()
{
    return {F(R::Gemarkung),     F(R::Registrierung),
            F(R::Vertragsdatum), F(R::Flur),
            F(R::Zaehler),       F(R::Nenner),
            F(R::Gemeinde),      T("0"),
            F(R::Hausnummer),    F(R::Hausnummernzusatz),
            F(R::Strasse),       F(R::Lage)};
}

// F1 and F4 (57 fields), F2 (67 fields: the building kind and three more
// zeros and texts).
QList<Finanzfeld> Bauland(int satzart)
{
    // A field's place in the list is its place in the record, so the extra fields of F2 have to be
    // inserted exactly here: 12 + 15 + 5 + 18 + 6 + 1 gives the 57 of F1 and F4, and F2 adds 1 + 1
    // + 8 to reach 67.
    const bool f2 = satzart == 2, f4 = satzart == 4;
    QList<Finanzfeld> l = Anfang();
    l << (f4 ? T("600") : F(R::Flurstuecksnutzung)) << F(R::Flaeche) << F(R::Finanzamt) << F(R::Gemeinbedarf)
      << F(R::Vertragstyp) << F(R::Anpassungsklausel) << T("0") << F(R::Bauweise) << F(R::Beitrag) << T("\"\"")
      << T("0") << F(R::Entwicklungszustand) << F(R::Erwerber) << T("0") << T("0");
    if (f2)
        l << F(R::Gebaeudeart);
    l << (f4 ? F(R::Sondercode) : F(R::Grundstuecksart)) << T("0") << F(R::Erbbaujahre) << T("0") << T("0");
    if (f2)
        l << T("0");
    l << T("\"\"") << F(R::Veraeusserer) << T("0") << F(R::Verfahrensgebiet) << F(R::Bodenwert_relativ) << T("0,00")
      << T("\"\"") << T("0") << F(R::Bereich) << T("0") << T("0,00") << T("0,00") << T("0") << T("0")
      << F(R::Zulaessige_Nutzung) << F(R::Preis) << T("0") << F(R::Preis);
    for (int i = 0; i < 6; ++i)
        l << T("0");
    l << F(R::Preis);
    if (f2)
        l << T("0") << T("0") << T("\"\"") << T("0") << T("\"\"") << T("0") << T("\"\"") << T("0");
    return l;
}

// F3 has 38 fields: the 12 common ones, 20 listed singly, five zeros and the closing price.
QList<Finanzfeld> Landwirtschaft()
{
    QList<Finanzfeld> l = Anfang();
    l << T("600") << F(R::Flaeche) << F(R::Finanzamt) << F(R::Gemeinbedarf) << F(R::AZ) << F(R::Vertragstyp)
      << F(R::Entwicklungszustand) << F(R::Erwerber) << T("0") << T("0") << F(R::GrundstuecksartF3) << F(R::GZ)
      << T("0") << F(R::Veraeusserer) << T("0") << F(R::Bodenwert_relativ) << T("\"\"") << T("0") << F(R::Preis)
      << F(R::Preis);
    for (int i = 0; i < 5; ++i)
        l << T("0");
    l << F(R::Preis);
    return l;
}

// F5 has 46 fields. It holds neither Gemeinbedarf nor Entwicklungszustand, so those keys are not
// looked up for it.
QList<Finanzfeld> Wohnungseigentum()
{
    QList<Finanzfeld> l = Anfang();
    l << F(R::Flurstuecksnutzung) << F(R::Flaeche) << F(R::Finanzamt) << F(R::Vertragstyp) << F(R::Anpassungsklausel)
      << F(R::Bauweise) << F(R::Beitrag) << T("\"\"") << F(R::Erwerber) << T("0") << T("0") << F(R::Grundstuecksart)
      << F(R::Erbbaujahre) << T("0") << T("0") << T("\"\"") << F(R::Veraeusserer) << T("0") << F(R::Verfahrensgebiet)
      << F(R::Bodenwert_relativ) << T("0,00") << T("\"\"") << T("0") << F(R::Bereich) << T("0")
      << F(R::Zulaessige_Nutzung) << F(R::Miteigentumsanteil) << F(R::Preis) << T("0") << F(R::Garage)
      << F(R::Stellplatz) << F(R::Tiefgarage) << F(R::Stellplatz_Rest) << F(R::Preis);
    return l;
}

// The number with up to n decimals, trailing zeros dropped down to `mindestens`.
QString Dezimal(double wert, int n, int mindestens)
{
    QString s = QString::number(wert, 'f', n);
    // A value like -0.001 prints as "-0.00", where all but the sign and the point are zeros (3 of
    // 5 characters).
    if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) == s.size() - 2)
        s.remove(0, 1); // no "-0"
    const qsizetype punkt = s.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return s;
    qsizetype ende = s.size();
    // With no minimum "12.50" is cut to "12.5"; with a minimum of two it stays as it is.
    while (ende > punkt + 1 + mindestens && s.at(ende - 1) == QLatin1Char('0'))
        --ende;
    // When no decimal is left the point goes as well, so 12.00 becomes "12".
    if (ende == punkt + 1)
        --ende;
    return s.left(ende);
}

} // namespace

const QList<Finanzfeld> &Finanzsatz(int satzart)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Finanzfeld> f1 = Bauland(1), f2 = Bauland(2), f3 = Landwirtschaft(), f4 = Bauland(4),
                                   f5 = Wohnungseigentum();
    switch (satzart) {
    case 2: return f2;
    case 3: return f3;
    case 4: return f4;
    case 5: return f5;
    default: break;
    }
    return f1;
}

QString Finanzzeile(const QStringList &felder)
{
    QString zeile;
    // Each field is copied because replace changes the text in place. The commas must be replaced
    // before the "@": "a,b@c" becomes "a.b,c", while the other order would turn the wanted comma
    // into a point too.
    for (QString f : felder)
        zeile += f.replace(QLatin1Char(','), QLatin1Char('.')).replace(QLatin1Char('@'), QLatin1Char(','))
                 + QLatin1Char(',');
    return zeile;
}

QString Flaeche_Text(double wert)
{
    return Dezimal(wert, 2, 0);
}

QString Zwei_Stellen(double wert)
{
    return Dezimal(wert, 2, 2);
}

QString Anteil_Text(double wert)
{
    return Dezimal(wert, 10, 1);
}

// Cuts towards zero and does not round: 1999.99 gives "1999".
QString Ganze(double wert)
{
    return QString::number(static_cast<qint64>(std::trunc(wert)));
}

QString Datum_Text(const QDate &datum)
{
    // A missing date still fills its field with an empty pair of quotes.
    if (!datum.isValid())
        return QStringLiteral("\"\"");
    return QLatin1Char('"') + QString::number(datum.year()).rightJustified(2, QLatin1Char('0')).rightJustified(4)
           + QLatin1Char('.') + QString::number(datum.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.')
           + QString::number(datum.day()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('"');
}

namespace {

// An empty text counts as digits, so a contract without a house number gets an empty number and an
// empty addition.
bool Nur_Ziffern(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString Hausnummer(const QString &nummer)
{
    const QString t = nummer.trimmed();
    return Nur_Ziffern(t) ? t.left(4) : QString();
}

QString Hausnummernzusatz(const QString &nummer)
{
    const QString t = nummer.trimmed();
    // The comma is replaced here because Finanzzeile would make a point of it: "3,5" is delivered
    // as "3_5".
    return Nur_Ziffern(t) ? QString() : t.left(7).replace(QLatin1Char(','), QLatin1Char('_'));
}

std::optional<QString> Nutzungsschluessel(const QString &nutzung)
{
    // "21-110" gives "110"; both the prefix and the length of six must fit.
    if (nutzung.startsWith(QLatin1String("21-")) && nutzung.size() == 6)
        return nutzung.right(3);
    return std::nullopt;
}

std::optional<double> Stellplatzsumme(const RLP_Finanzvertrag &v, const QString &art)
{
    // Stays without a value until a row matches, so that the export can tell no row (empty field)
    // from a sum of zero ("0").
    std::optional<double> summe;
    for (const auto &[kind, wert] : v.Stellplaetze)
        if (kind.compare(art, Qt::CaseInsensitive) == 0)
            summe = summe.value_or(0) + wert;
    return summe;
}

double Stellplatzrest(const RLP_Finanzvertrag &v)
{
    double summe = 0;
    for (const auto &[kind, wert] : v.Stellplaetze)
        if (kind.compare(QLatin1String("Garage"), Qt::CaseInsensitive) != 0
            && kind.compare(QLatin1String("Stellplatz"), Qt::CaseInsensitive) != 0
            && kind.compare(QLatin1String("Tiefgaragenstellplatz"), Qt::CaseInsensitive) != 0)
            summe += wert;
    return summe;
}

} // namespace qz::officialstats::rlp
