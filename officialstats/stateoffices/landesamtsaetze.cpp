#include "officialstats/stateoffices/landesamtsaetze.h"

#include "officialstats/stateoffices/landesamtvertrag.h"

#include <QLocale>

namespace qz::officialstats::landesamt {

namespace {

using V = Landesamtvertrag;
using A = Angaben;

Satzfeld Fest(const char *text)
{
    const QString t = QString::fromLatin1(text);
    return {static_cast<int>(t.size()), [t](const V &, const A &) { return t; }};
}

Satzfeld Textfeld(int n, QString V::*feld)
{
    return {n, [n, feld](const V &v, const A &) { return Text(v.*feld, n); }};
}

Satzfeld Zahl(int n, qint64 V::*feld, bool gekappt)
{
    return {n, [n, feld, gekappt](const V &v, const A &) {
                return gekappt ? Ziffern_gekappt(v.*feld, n) : Ziffern(v.*feld, n);
            }};
}

QString Flurstueck(const V &v)
{
    return v.FLURSTUCK_2 ? v.FLURSTUCK_1 + QLatin1Char('/') + *v.FLURSTUCK_2 : v.FLURSTUCK_1;
}

QString Verwandt(const V &v)
{
    return v.Verwandtschaftsverkauf ? QStringLiteral("2") : QStringLiteral("1");
}

// The committee of Thuringia: its designation, "00" without one.
QString Thueringer_Ausschuss(const A &a)
{
    return a.GAA_Aktiv && !a.GAA_Text.isEmpty() ? Text(a.GAA_Text, 2) : QStringLiteral("00");
}

// The fields from the contract date to the relative-sale digit, the same in
// the building-land records of Saxony and Thuringia.
QList<Satzfeld> Bauland_Rest()
{
    return {
        {8,
         [](const V &v, const A &) { return v.VERTRAGSDATUM.toString(QStringLiteral("ddMMyyyy")).leftJustified(8); }},
        Zahl(9, &V::KAUFPREIS, false),
        Zahl(7, &V::GR_GESAMTFLAECHE, true),
        Textfeld(8, &V::Gemarkung),
        {1, [](const V &v, const A &) { return Text(v.Art_Grundstueck, 1); }},
        {1, [](const V &v, const A &) { return Text(v.Art_Baugebiet, 1); }},
        Textfeld(2, &V::Veraeusserer),
        Textfeld(2, &V::Erwerber),
        {1, [](const V &v, const A &) { return Verwandt(v); }},
    };
}

// Record type 1 of agricultural land after its contract key.
QList<Satzfeld> Landwirtschaft_Satz1(Satzfeld schluessel)
{
    return {
        Fest("1"),
        schluessel,
        Fest("000000000"),
        Textfeld(4, &V::Gemarkung),
        Textfeld(3, &V::FLUR),
        {10, [](const V &v, const A &) { return Text(Flurstueck(v), 10); }},
        {6, [](const V &v, const A &) { return v.VERTRAGSDATUM.toString(QStringLiteral("MMyyyy")).leftJustified(6); }},
        Textfeld(1, &V::Veraeusserer),
        Textfeld(1, &V::Erwerber),
        Textfeld(1, &V::Grundstuecksart),
        Zahl(7, &V::GR_GESAMTFLAECHE, true),
        Zahl(7, &V::Flaeche, true),
    };
}

QList<Satzfeld> Landwirtschaft_Satz2(Satzfeld schluessel)
{
    return {
        Fest("2"),
        schluessel,
        Fest("EUR"),
        Zahl(8, &V::KAUFPREIS, true),
        {24, [](const V &, const A &) { return QString(24, QLatin1Char(' ')); }},
        Zahl(8, &V::KAUFPREIS, true),
        Zahl(8, &V::Ertragsmesszahl, true),
    };
}

} // namespace

const QList<Satz> &Saetze(Land land, bool bauland)
{
    static const QList<Satz> sachsenBauland = [] {
        QList<Satzfeld> f {
            {2, [](const V &, const A &a) { return Text(a.OFD.trimmed().left(2), 2); }},
            {2, [](const V &, const A &a) { return Text(a.FA.trimmed().left(2), 2); }},
            {20, [](const V &, const A &a) { return Text(a.Grunderwerbsliste, 20); }},
        };
        return QList<Satz> {{f + Bauland_Rest(), 0}};
    }();
    static const QList<Satz> thueringenBauland = [] {
        QList<Satzfeld> f {
            Fest("41"),
            {2, [](const V &, const A &a) { return Thueringer_Ausschuss(a); }},
            Textfeld(20, &V::REG_NR_STR),
        };
        return QList<Satz> {{f + Bauland_Rest(), 0}};
    }();
    static const QList<Satz> sachsenLandwirtschaft = [] {
        const Satzfeld schluessel {18, [](const V &v, const A &a) {
                                       return QStringLiteral("14") + Text(a.GAAKuerzel, 2) + Text(v.REG_NR_STR, 10)
                                              + Text(v.REG_JAHR, 4);
                                   }};
        return QList<Satz> {{Landwirtschaft_Satz1(schluessel), 12}, {Landwirtschaft_Satz2(schluessel), 10}};
    }();
    static const QList<Satz> thueringenLandwirtschaft = [] {
        const Satzfeld schluessel {18, [](const V &v, const A &a) {
                                       return QStringLiteral("41") + Text(a.GAA_Text, 2) + Text(v.REG_NR_STR, 7)
                                              + QStringLiteral("0000000");
                                   }};
        return QList<Satz> {{Landwirtschaft_Satz1(schluessel), 0}, {Landwirtschaft_Satz2(schluessel), 0}};
    }();
    static const QList<Satz> keine;
    switch (land) {
    case Land::Sachsen: return bauland ? sachsenBauland : sachsenLandwirtschaft;
    case Land::Thueringen: return bauland ? thueringenBauland : thueringenLandwirtschaft;
    case Land::MV:
    case Land::Bayern:
    case Land::Saarland: break;
    }
    return keine;
}

QString Satz_Bilden(const Satz &satz, const Landesamtvertrag &v, const Angaben &a)
{
    QString s;
    for (const Satzfeld &f : satz.Felder)
        s += f.Wert(v, a);
    return Nullen(s) + QString(satz.Fueller, QLatin1Char(' '));
}

QVariant Zellwert(const QString &text, const QString &format)
{
    if (format == QLatin1String("@"))
        return text;
    bool zahl = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &zahl);
    return zahl ? QVariant(d) : QVariant(text);
}

QVariant Zelldatum(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return static_cast<double>(QDate(1899, 12, 30).daysTo(datum));
}

namespace {

QString Erstes(const QString &text)
{
    return text.left(1);
}

} // namespace

const QList<Mappenspalte> &Mappenspalten(Land land, bool bauland)
{
    auto fest = [](const char *format) {
        const QString f = QString::fromLatin1(format);
        return [f](const V &, const A &) { return f; };
    };
    auto text = [](std::function<QString(const V &, const A &)> wert) {
        return [wert](const V &v, const A &a) { return QVariant(wert(v, a)); };
    };
    static const QList<Mappenspalte> baulandSpalten = {
        {"Bezirk", fest("@"), text([](const V &, const A &a) { return Text(a.OFD.trimmed().left(2), 2); })},
        {"Melder", fest("0.0"), text([](const V &, const A &a) { return Text(a.FA.trimmed().left(2), 2); })},
        {"Nr. Grunderwerbsteuerliste", fest("00000000000000000000"),
         text([](const V &, const A &a) { return Text(a.Grunderwerbsliste.trimmed().left(20), 20); })},
        {"Vertragsabschluss", fest("ddmmyyyy"), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }},
        {"Kaufpreis", fest("000000000"), text([](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); })},
        {"Fläche", fest("0000000"), text([](const V &v, const A &) { return Ziffern_gekappt(v.GR_GESAMTFLAECHE, 7); })},
        {"Gemeindeschlüssel", fest("00000000"),
         text([](const V &v, const A &) { return Text(v.Gemeindeschluessel, 8); })},
        {"Art des Grundstücks", fest("@"), text([](const V &v, const A &) { return v.Art_Grundstueck; })},
        {"Art des Baugebiets", fest("@"), text([](const V &v, const A &) { return v.Art_Baugebiet; })},
        {"Veräußerer", fest("@"), text([](const V &v, const A &) { return Text(v.Veraeusserer, 2); })},
        {"Erwerber", fest("@"), text([](const V &v, const A &) { return Text(v.Erwerber, 2); })},
        {"Verwandtschaftsverhältnis", fest("@"), text([](const V &v, const A &) { return Verwandt(v); })},
    };
    static const QList<Mappenspalte> landwirtschaftSpalten = [&] {
        // columns 2 to 5, repeated as 18 to 21 in record type 2
        auto schluessel = [&](const char *kopf1, const char *kopf2, const char *kopf3, const char *kopf4) {
            return QList<Mappenspalte> {
                {kopf1, fest("@"), text([](const V &, const A &) { return QStringLiteral("13"); })},
                {kopf2, fest("00"), text([](const V &, const A &a) { return Leer_zu_Null(a.GAAKuerzel.left(2)); })},
                {kopf3, fest("0000000000"),
                 text([](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_NR_STR); })},
                {kopf4, fest("0000"), text([](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_JAHR); })},
            };
        };
        auto nullen = [&](const char *kopf) {
            return Mappenspalte {kopf, fest("00000000"),
                                 text([](const V &, const A &) { return QStringLiteral("00000000"); })};
        };
        QList<Mappenspalte> s {
            {"Satzart 1", fest("@"), text([](const V &, const A &) { return QStringLiteral("1"); })}};
        s += schluessel("Einheitswerte1", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4");
        s += QList<Mappenspalte> {
            {"Regionalschlüssel", fest("000000000"),
             text([](const V &v, const A &) { return Text(QLatin1Char('0') + v.Gemeindeschluessel, 9); })},
            {"Gemarkung", fest("0000"), text([](const V &v, const A &) { return Text(v.Gemarkung, 4); })},
            {"Flur", fest("000"), text([](const V &v, const A &) { return Text(v.FLUR, 3); })},
            {"Flurstück", fest("00000"), text([](const V &v, const A &) { return Text(v.FLURSTUCK_1, 5); })},
            {"Flurstück2", fest("00000"), text([](const V &v, const A &) {
                 const QString s = v.FLURSTUCK_2.value_or(QString()).left(5);
                 return s.trimmed().isEmpty() ? QStringLiteral("0") : Text(s, 5);
             })},
            {"Kaufdatum", fest("mmyyyy"), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }},
            {"Veräußerer", fest("0"), text([](const V &v, const A &) { return Text(v.Veraeusserer, 1); })},
            {"Erwerber", fest("0"), text([](const V &v, const A &) { return Text(v.Erwerber, 1); })},
            {"Grundstücksart",
             [](const V &v, const A &) { return v.FREI_TEXT_3 ? QStringLiteral("0") : QStringLiteral("@"); },
             text([](const V &v, const A &) { return Text(v.Grundstuecksart, 1); })},
            {"Grundstücksgröße", fest("0000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.GR_GESAMTFLAECHE, 7); })},
            {"Fläche lw. Nutzung", fest("0000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.Flaeche, 7); })},
            {"Satzart 2", fest("@"), text([](const V &, const A &) { return QStringLiteral("2"); })},
        };
        s += schluessel("Einheitswerte1", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4");
        s += QList<Mappenspalte> {
            {"Gegenleistung", fest("@"), text([](const V &, const A &) { return QStringLiteral("EUR"); })},
            {"Geldleistung", fest("00000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.KAUFPREIS, 8); })},
            nullen("Hypotheken"),
            nullen("Tauschwert"),
            nullen("Sonstiges"),
            {"Summe Gegenleistung", fest("00000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.KAUFPREIS, 8); })},
            {"Ertragsmesszahl", fest("00000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.Ertragsmesszahl, 8); })},
        };
        return s;
    }();
    static const QList<Mappenspalte> bayernSpalten = {
        {"Art", fest("0000"), text([](const V &, const A &a) {
             return Text(a.OFD.trimmed().left(2), 2) + Text(a.FA.trimmed().left(2), 2);
         })},
        {"Kennnummer", fest("00000000000000000000"), [](const V &v, const A &) { return QVariant(double(v.REG_NR)); }},
        {"Datum", fest("ddmmyyyy"), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }},
        {"Kaufpreis", fest("000000000"), text([](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); })},
        {"Fläche", fest("0000000"), text([](const V &v, const A &) { return Ziffern(v.GR_GESAMTFLAECHE, 7); })},
        {"Grundstückslage", fest("00000000"), text([](const V &v, const A &) { return v.Gemeindeschluessel; })},
        {"Nutzungsart", fest("@"), text([](const V &v, const A &) { return v.Art_Grundstueck; })},
        {"Art d. Baugebiets", fest("#"), text([](const V &v, const A &) { return v.Art_Baugebiet; })},
        {"Verkäufer", fest("@"), text([](const V &v, const A &) { return v.Veraeusserer; })},
        {"Erwerber", fest("@"), text([](const V &v, const A &) { return v.Erwerber; })},
        {"Verwand", fest("@"), text([](const V &v, const A &) {
             return v.KAEUFER_TYP.trimmed() == QLatin1String("7") ? QStringLiteral("2") : QStringLiteral("1");
         })},
    };
    static const QList<Mappenspalte> saarlandBauland = [&] {
        QList<Mappenspalte> s {
            {"Bezirk", fest("@"), text([](const V &, const A &a) { return Text(a.OFD.trimmed().left(2), 2); })},
            {"Melder",
             [](const V &, const A &a) {
                 return a.FA.trimmed().size() == 1 ? QStringLiteral("0 ") : QStringLiteral("0.0");
             },
             text([](const V &, const A &a) {
                 const QString fa = a.FA.trimmed();
                 return fa.size() == 1 ? fa : Text(fa.left(2), 2);
             })},
            {"lfd. Nr.", fest("00000000000000000000"),
             text([](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_NR_STR); })},
            {"Datum", fest("ddmmyyyy"), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }},
            {"Preis", fest("000000000"), text([](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); })},
            {"Fläche", fest("0000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.GR_GESAMTFLAECHE, 7); })},
            {"Gemeinde", fest("00000000"), text([](const V &v, const A &) { return Text(v.Gemeindeschluessel, 8); })},
            {"Gs", fest("@"), text([](const V &v, const A &) { return v.Art_Grundstueck; })},
            {"Bg", fest("@"), text([](const V &v, const A &) { return v.Art_Baugebiet; })},
            {"V", fest("@"), text([](const V &v, const A &) { return Text(v.Veraeusserer, 2); })},
            {"E", fest("@"), text([](const V &v, const A &) { return Text(v.Erwerber, 2); })},
            {"Vw", fest("@"), text([](const V &v, const A &) { return Verwandt(v); })},
            {"", fest(""), [](const V &, const A &) { return QVariant(); }},
            {"", fest(""), [](const V &, const A &) { return QVariant(); }},
        };
        return s;
    }();
    static const QList<Mappenspalte> saarlandLandwirtschaft = [&] {
        auto schluessel = [&](const char *kopf1, const char *kopf2, const char *kopf3, const char *kopf4) {
            return QList<Mappenspalte> {
                {kopf1, fest("@"), text([](const V &, const A &) { return QStringLiteral("10"); })},
                {kopf2, fest("00"), text([](const V &, const A &a) { return Leer_durch_Null(a.GAAKuerzel.left(2)); })},
                {kopf3, fest("0000000000"),
                 text([](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_NR_STR); })},
                {kopf4, fest("0000"), text([](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_JAHR); })},
            };
        };
        auto nullen = [&](const char *kopf) {
            return Mappenspalte {kopf, fest("00000000"),
                                 text([](const V &, const A &) { return QStringLiteral("00000000"); })};
        };
        auto preis = [&]() {
            return Mappenspalte {"Kaufpreis", fest("00000000"),
                                 text([](const V &v, const A &) { return Ziffern_gekappt(v.KAUFPREIS, 8); })};
        };
        QList<Mappenspalte> s {
            {"Satzart 1", fest("@"), text([](const V &, const A &) { return QStringLiteral("1"); })}};
        s += schluessel("Bundesland", "GAA-Kürzel", "Kauffallnummer", "Spalte 16-19");
        s += QList<Mappenspalte> {
            {"Gemeinde und Gemeindeteil", fest("000000000"),
             text([](const V &v, const A &) { return Text(QLatin1Char('0') + v.Gemeindeschluessel, 9); })},
            {"Gemarkungsnummer", fest("0000"), text([](const V &v, const A &) { return Text(v.Gemarkung, 4); })},
            {"Flur", fest("000"), text([](const V &v, const A &) { return Text(v.FLUR, 3); })},
            {"Zähler", fest("00000"), text([](const V &v, const A &) { return Text(v.FLURSTUCK_1, 5); })},
            {"Nenner", fest("00000"), text([](const V &v, const A &) {
                 const QString s = v.FLURSTUCK_2.value_or(QString()).left(5);
                 return s.trimmed().isEmpty() ? QStringLiteral("0") : Text(s, 5);
             })},
            {"Vertragsabschluss", fest("mmyyyy"), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }},
            {"Veräußerer", fest("0"), text([](const V &v, const A &) { return Erstes(v.Veraeusserer); })},
            {"Erwerber", fest("0"), text([](const V &v, const A &) { return Erstes(v.Erwerber); })},
            {"Art des veräußterten Grundstücks", fest("@"),
             text([](const V &, const A &) { return QStringLiteral("9"); })},
            {"Größe des veräußerte Grundstücks", fest("0000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.GR_GESAMTFLAECHE, 7); })},
            {"darunter landwirtschaftliche Nutzungen", fest("0000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.Flaeche, 7); })},
            {"Satzart 2", fest("@"), text([](const V &, const A &) { return QStringLiteral("2"); })},
        };
        s += schluessel("Einheitswerte", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4");
        s += QList<Mappenspalte> {
            {"EUR", fest("@"), text([](const V &, const A &) { return QStringLiteral("EUR"); })},
            preis(),
            nullen("Hypotheken"),
            nullen("Tauschwert"),
            nullen("Sonstiges"),
            preis(),
            {"Ertragsmesszahl", fest("00000000"),
             text([](const V &v, const A &) { return Ziffern_gekappt(v.Ertragsmesszahl, 8); })},
        };
        return s;
    }();
    static const QList<Mappenspalte> keine;
    switch (land) {
    case Land::MV: return bauland ? baulandSpalten : landwirtschaftSpalten;
    case Land::Bayern: return bauland ? bayernSpalten : keine;
    case Land::Saarland: return bauland ? saarlandBauland : saarlandLandwirtschaft;
    case Land::Sachsen:
    case Land::Thueringen: break;
    }
    return keine;
}

} // namespace qz::officialstats::landesamt
