/*
 * Describes the state offices' deliveries as tables of small functions, each turning a contract
 * and the run's Angaben into one field or cell. Saetze holds the text records of Saxony and
 * Thuringia, which Satz_Bilden joins into a line. Mappenspalten holds the workbook columns of MV,
 * Bavaria and Saarland, each with heading, cell format and value. The order within a list is the
 * order in the delivery, so inserting or moving an entry changes the layout. The tables are built
 * once and hold no contract data, so the same ones serve every sale.
 */
#include "officialstats/stateoffices/landesamtsaetze.h"

#include "officialstats/stateoffices/landesamtvertrag.h"

#include <QLocale>

#include <array>

namespace qz::officialstats::landesamt {

namespace {

using V = Landesamtvertrag;
using A = Angaben;

// The width follows from the text itself, so the two cannot drift apart. The lambda keeps its own
// copy of the text.
Satzfeld Fest(const char *text)
{
    const QString t = QString::fromLatin1(text);
    return {static_cast<int>(t.size()), [t](const V &, const A &) { return t; }};
}

// The member pointer names the field now, but its value is read only when a record is built.
Satzfeld Textfeld(int n, QString V::*feld)
{
    return {n, [n, feld](const V &v, const A &) { return Text(v.*feld, n); }};
}

// With gekappt a number longer than n keeps its first n digits; without it all digits stay and the
// field grows beyond n.
Satzfeld Zahl(int n, qint64 V::*feld, bool gekappt)
{
    return {n, [n, feld, gekappt](const V &v, const A &) {
                return gekappt ? Ziffern_gekappt(v.*feld, n) : Ziffern(v.*feld, n);
            }};
}

// "12" and "3" give "12/3"; without a second part the slash is dropped too.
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
    // The widths add up to 39, which together with the 24 characters in front makes 63 for either
    // state. An invalid date formats to an empty text, is padded to eight blanks and so ends up as
    // eight zeros.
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
    // The widths add up to 68, of which the key takes 18. Parcel numbers are joined before
    // cutting, so the slash counts towards the ten characters.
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

// Takes the same key as record type 1, which ties the two lines of a sale together. The 24 blanks
// become zeros in Satz_Bilden, and the price stands on either side of them. The widths add up to
// 70.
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

// The lists are static, so the returned reference stays valid and the tables are built only on the
// first call. A state without text records gets the empty list.
const QList<Satz> &Saetze(Land land, bool bauland)
{
    static const QList<Satz> sachsenBauland = [] {
        // Saxony's list number comes from the run's Angaben, whereas Thuringia takes the
        // registration number of each contract. The office codes are trimmed before cutting so
        // that leading blanks do not use up the two characters.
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
        // 2 + 2 + 10 + 4 characters make the 18 declared for the key; a change to one part has to
        // be balanced in another.
        const Satzfeld schluessel {18, [](const V &v, const A &a) {
                                       return QStringLiteral("14") + Text(a.GAAKuerzel, 2) + Text(v.REG_NR_STR, 10)
                                              + Text(v.REG_JAHR, 4);
                                   }};
        // The fillers bring both record types to the same length: 68 + 12 and 70 + 10 are 80 each.
        return QList<Satz> {{Landwirtschaft_Satz1(schluessel), 12}, {Landwirtschaft_Satz2(schluessel), 10}};
    }();
    static const QList<Satz> thueringenLandwirtschaft = [] {
        // 2 + 2 + 7 characters and seven fixed zeros make 18 again, so both states can share the
        // record builders. The registration year is not part of this key.
        const Satzfeld schluessel {18, [](const V &v, const A &a) {
                                       return QStringLiteral("41") + Text(a.GAA_Text, 2) + Text(v.REG_NR_STR, 7)
                                              + QStringLiteral("0000000");
                                   }};
        return QList<Satz> {{Landwirtschaft_Satz1(schluessel), 0}, {Landwirtschaft_Satz2(schluessel), 0}};
    }();
    static const QList<Satz> keine;
    // Every state is listed and there is no default, so a compiler can warn when a new one is
    // added to the enum.
    switch (land) {
    case Land::Sachsen: return bauland ? sachsenBauland : sachsenLandwirtschaft;
    case Land::Thueringen: return bauland ? thueringenBauland : thueringenLandwirtschaft;
    case Land::MV:
    case Land::Bayern:
    case Land::Saarland: break;
    }
    return keine;
}

// Joins the fields in list order. The declared widths are not checked here, so each field's
// function has to deliver its own width.
QString Satz_Bilden(const Satz &satz, const Landesamtvertrag &v, const Angaben &a)
{
    QString s;
    for (const Satzfeld &f : satz.Felder)
        s += f.Wert(v, a);
    // The filler is added after Nullen, so its blanks stay blanks while those inside the fields
    // become zeros.
    return Nullen(s) + QString(satz.Fueller, QLatin1Char(' '));
}

// Gives the serial day number spreadsheets use for dates, counted from 30 December 1899: 1 January
// 2024 is 45292. An invalid date gives an empty value instead of a number.
QVariant Zelldatum(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return static_cast<double>(QDate(1899, 12, 30).daysTo(datum));
}

namespace {

using Wert = std::function<QString(const V &, const A &)>;

// Wraps a fixed format in a function because a column's format may depend on the row, as it does
// for "Melder" in Saarland_Bauland.
std::function<QString(const V &, const A &)> Format(const char *format)
{
    const QString f = QString::fromLatin1(format);
    return [f](const V &, const A &) { return f; };
}

// A column whose value is a text.
Mappenspalte Textspalte(const char *kopf, const char *format, Wert wert)
{
    return {kopf, Format(format), [wert](const V &v, const A &a) { return QVariant(wert(v, a)); }};
}

// A column of the same text in every row.
Mappenspalte Konstante(const char *kopf, const char *format, const char *text)
{
    const QString t = QString::fromLatin1(text);
    return Textspalte(kopf, format, [t](const V &, const A &) { return t; });
}

// The cell holds a number, and only the format decides whether it shows as a full date or as month
// and year.
Mappenspalte Datumsspalte(const char *kopf, const char *format)
{
    return {kopf, Format(format), [](const V &v, const A &) { return Zelldatum(v.VERTRAGSDATUM); }};
}

// The record key of the agricultural records: the state's code, the
// committee short code, the registration number and year (the first "-"
// of each a "0").
QList<Mappenspalte> Schluesselspalten(const std::array<const char *, 4> &koepfe, const char *land,
                                      QString (*kuerzel)(const QString &))
{
    // kuerzel decides what happens to the committee's short code. Both functions in use turn an
    // empty one into "0", but for "7 " Leer_zu_Null keeps the blank and Leer_durch_Null gives "7".
    return {
        Konstante(koepfe[0], "@", land),
        Textspalte(koepfe[1], "00", [kuerzel](const V &, const A &a) { return kuerzel(a.GAAKuerzel.left(2)); }),
        Textspalte(koepfe[2], "0000000000", [](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_NR_STR); }),
        Textspalte(koepfe[3], "0000", [](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_JAHR); }),
    };
}

// Municipality, Gemarkung, Flur and the parcel number of the
// agricultural record type 1 (columns 6 to 10).
QList<Mappenspalte> Lagespalten(const std::array<const char *, 5> &koepfe)
{
    // The "0" in front brings an eight-digit municipality key to the nine characters of the
    // column: "12345678" becomes "012345678".
    return {
        Textspalte(koepfe[0], "000000000",
                   [](const V &v, const A &) { return Text(QLatin1Char('0') + v.Gemeindeschluessel, 9); }),
        Textspalte(koepfe[1], "0000", [](const V &v, const A &) { return Text(v.Gemarkung, 4); }),
        Textspalte(koepfe[2], "000", [](const V &v, const A &) { return Text(v.FLUR, 3); }),
        Textspalte(koepfe[3], "00000", [](const V &v, const A &) { return Text(v.FLURSTUCK_1, 5); }),
        Textspalte(koepfe[4], "00000",
                   [](const V &v, const A &) {
                       // A missing or blank second part gives "0" and not five blanks. The text is
                       // cut before the test, so only the five characters that would be shown
                       // count.
                       const QString s = v.FLURSTUCK_2.value_or(QString()).left(5);
                       return s.trimmed().isEmpty() ? QStringLiteral("0") : Text(s, 5);
                   }),
    };
}

// The prices of record type 2 (columns 22 to 28) after "EUR".
QList<Mappenspalte> Preisspalten(const char *kopf1, const char *kopf2)
{
    // The same price fills the first and the last amount, because the three amounts between them
    // are fixed at zero and add nothing to the total.
    auto preis = [](const char *kopf) {
        return Textspalte(kopf, "00000000", [](const V &v, const A &) { return Ziffern_gekappt(v.KAUFPREIS, 8); });
    };
    return {
        preis(kopf1),
        Konstante("Hypotheken", "00000000", "00000000"),
        Konstante("Tauschwert", "00000000", "00000000"),
        Konstante("Sonstiges", "00000000", "00000000"),
        preis(kopf2),
        Textspalte("Ertragsmesszahl", "00000000",
                   [](const V &v, const A &) { return Ziffern_gekappt(v.Ertragsmesszahl, 8); }),
    };
}

// Shared by the area columns that are limited to seven digits; a longer number keeps its leading
// ones.
Mappenspalte Flaechenspalte(const char *kopf, qint64 V::*feld)
{
    return Textspalte(kopf, "0000000", [feld](const V &v, const A &) { return Ziffern_gekappt(v.*feld, 7); });
}

// A one-character code comes out with a blank in front, "5" as " 5". Nullen is not applied to
// these columns, so that blank is not turned into a zero here.
QString Bezirk(const A &a)
{
    return Text(a.OFD.trimmed().left(2), 2);
}

// The price keeps all its digits, while the area is cut to seven. The list number is trimmed
// before it is cut to 20 and aligned to the right.
QList<Mappenspalte> MV_Bauland()
{
    return {
        Textspalte("Bezirk", "@", [](const V &, const A &a) { return Bezirk(a); }),
        Textspalte("Melder", "0.0", [](const V &, const A &a) { return Text(a.FA.trimmed().left(2), 2); }),
        Textspalte("Nr. Grunderwerbsteuerliste", "00000000000000000000",
                   [](const V &, const A &a) { return Text(a.Grunderwerbsliste.trimmed().left(20), 20); }),
        Datumsspalte("Vertragsabschluss", "ddmmyyyy"),
        Textspalte("Kaufpreis", "000000000", [](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); }),
        Flaechenspalte("Fläche", &V::GR_GESAMTFLAECHE),
        Textspalte("Gemeindeschlüssel", "00000000",
                   [](const V &v, const A &) { return Text(v.Gemeindeschluessel, 8); }),
        Textspalte("Art des Grundstücks", "@", [](const V &v, const A &) { return v.Art_Grundstueck; }),
        Textspalte("Art des Baugebiets", "@", [](const V &v, const A &) { return v.Art_Baugebiet; }),
        Textspalte("Veräußerer", "@", [](const V &v, const A &) { return Text(v.Veraeusserer, 2); }),
        Textspalte("Erwerber", "@", [](const V &v, const A &) { return Text(v.Erwerber, 2); }),
        Textspalte("Verwandtschaftsverhältnis", "@", [](const V &v, const A &) { return Verwandt(v); }),
    };
}

// Puts both agricultural record types side by side in one row of 28 columns. The key columns
// therefore appear twice, once after each "Satzart" column.
QList<Mappenspalte> MV_Landwirtschaft()
{
    QList<Mappenspalte> s {Konstante("Satzart 1", "@", "1")};
    s += Schluesselspalten({"Einheitswerte1", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4"}, "13",
                           &Leer_zu_Null);
    s += Lagespalten({"Regionalschlüssel", "Gemarkung", "Flur", "Flurstück", "Flurstück2"});
    // The kind of plot has a format that depends on the row: a number format when FREI_TEXT_3 is
    // set, otherwise text. That is why this column is written out instead of using Textspalte.
    s += QList<Mappenspalte> {
        Datumsspalte("Kaufdatum", "mmyyyy"),
        Textspalte("Veräußerer", "0", [](const V &v, const A &) { return Text(v.Veraeusserer, 1); }),
        Textspalte("Erwerber", "0", [](const V &v, const A &) { return Text(v.Erwerber, 1); }),
        {"Grundstücksart",
         [](const V &v, const A &) { return v.FREI_TEXT_3 ? QStringLiteral("0") : QStringLiteral("@"); },
         [](const V &v, const A &) { return QVariant(Text(v.Grundstuecksart, 1)); }},
        Flaechenspalte("Grundstücksgröße", &V::GR_GESAMTFLAECHE),
        Flaechenspalte("Fläche lw. Nutzung", &V::Flaeche),
        Konstante("Satzart 2", "@", "2"),
    };
    s += Schluesselspalten({"Einheitswerte1", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4"}, "13",
                           &Leer_zu_Null);
    s += Konstante("Gegenleistung", "@", "EUR");
    s += Preisspalten("Geldleistung", "Summe Gegenleistung");
    return s;
}

// Most codes go into the cells as they are, without the padding the other states' columns get from
// Text, and the area is not cut to seven digits. The registration number is passed as a number, so
// the zeros in front come from the cell format.
QList<Mappenspalte> Bayern_Bauland()
{
    return {
        Textspalte("Art", "0000", [](const V &, const A &a) { return Bezirk(a) + Text(a.FA.trimmed().left(2), 2); }),
        {"Kennnummer", Format("00000000000000000000"),
         [](const V &v, const A &) { return QVariant(double(v.REG_NR)); }},
        Datumsspalte("Datum", "ddmmyyyy"),
        Textspalte("Kaufpreis", "000000000", [](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); }),
        Textspalte("Fläche", "0000000", [](const V &v, const A &) { return Ziffern(v.GR_GESAMTFLAECHE, 7); }),
        Textspalte("Grundstückslage", "00000000", [](const V &v, const A &) { return v.Gemeindeschluessel; }),
        Textspalte("Nutzungsart", "@", [](const V &v, const A &) { return v.Art_Grundstueck; }),
        Textspalte("Art d. Baugebiets", "#", [](const V &v, const A &) { return v.Art_Baugebiet; }),
        Textspalte("Verkäufer", "@", [](const V &v, const A &) { return v.Veraeusserer; }),
        Textspalte("Erwerber", "@", [](const V &v, const A &) { return v.Erwerber; }),
        Textspalte("Verwand", "@",
                   [](const V &v, const A &) {
                       // Kinship is read from the buyer's type here, not from
                       // Verwandtschaftsverkauf as in Verwandt.
                       return v.KAEUFER_TYP.trimmed() == QLatin1String("7") ? QStringLiteral("2") : QStringLiteral("1");
                   }),
    };
}

// The list ends with two columns that have neither heading nor value; they still count towards the
// row's width.
QList<Mappenspalte> Saarland_Bauland()
{
    return {
        Textspalte("Bezirk", "@", [](const V &, const A &a) { return Bezirk(a); }),
        // a reporter code of one digit keeps it alone
        {"Melder",
         [](const V &, const A &a) {
             // This test has to match the one in the value function below, as format and value are
             // chosen separately: "7" gets "0 " and "12" gets "0.0".
             return a.FA.trimmed().size() == 1 ? QStringLiteral("0 ") : QStringLiteral("0.0");
         },
         [](const V &, const A &a) {
             // One character is passed on unpadded. Anything else is brought to two characters, so
             // an empty code becomes two blanks.
             const QString fa = a.FA.trimmed();
             return QVariant(fa.size() == 1 ? fa : Text(fa.left(2), 2));
         }},
        Textspalte("lfd. Nr.", "00000000000000000000",
                   [](const V &v, const A &) { return Ersetze_Bindestrich(v.REG_NR_STR); }),
        Datumsspalte("Datum", "ddmmyyyy"),
        Textspalte("Preis", "000000000", [](const V &v, const A &) { return Ziffern(v.KAUFPREIS, 9); }),
        Flaechenspalte("Fläche", &V::GR_GESAMTFLAECHE),
        Textspalte("Gemeinde", "00000000", [](const V &v, const A &) { return Text(v.Gemeindeschluessel, 8); }),
        Textspalte("Gs", "@", [](const V &v, const A &) { return v.Art_Grundstueck; }),
        Textspalte("Bg", "@", [](const V &v, const A &) { return v.Art_Baugebiet; }),
        Textspalte("V", "@", [](const V &v, const A &) { return Text(v.Veraeusserer, 2); }),
        Textspalte("E", "@", [](const V &v, const A &) { return Text(v.Erwerber, 2); }),
        Textspalte("Vw", "@", [](const V &v, const A &) { return Verwandt(v); }),
        {"", Format(""), [](const V &, const A &) { return QVariant(); }},
        {"", Format(""), [](const V &, const A &) { return QVariant(); }},
    };
}

// Has the same 28 positions as MV_Landwirtschaft, with other headings and state code. The kind of
// plot is the constant "9", and an empty party code leaves its cell empty where MV writes a blank.
QList<Mappenspalte> Saarland_Landwirtschaft()
{
    QList<Mappenspalte> s {Konstante("Satzart 1", "@", "1")};
    s += Schluesselspalten({"Bundesland", "GAA-Kürzel", "Kauffallnummer", "Spalte 16-19"}, "10", &Leer_durch_Null);
    s += Lagespalten({"Gemeinde und Gemeindeteil", "Gemarkungsnummer", "Flur", "Zähler", "Nenner"});
    s += QList<Mappenspalte> {
        Datumsspalte("Vertragsabschluss", "mmyyyy"),
        Textspalte("Veräußerer", "0", [](const V &v, const A &) { return v.Veraeusserer.left(1); }),
        Textspalte("Erwerber", "0", [](const V &v, const A &) { return v.Erwerber.left(1); }),
        Konstante("Art des veräußterten Grundstücks", "@", "9"),
        Flaechenspalte("Größe des veräußerte Grundstücks", &V::GR_GESAMTFLAECHE),
        Flaechenspalte("darunter landwirtschaftliche Nutzungen", &V::Flaeche),
        Konstante("Satzart 2", "@", "2"),
    };
    s += Schluesselspalten({"Einheitswerte", "Einheitswerte2", "Einheitswerte3", "Einheitswerte4"}, "10",
                           &Leer_durch_Null);
    s += Konstante("EUR", "@", "EUR");
    // Both price columns carry the same heading, so they can be told apart only by their position.
    s += Preisspalten("Kaufpreis", "Kaufpreis");
    return s;
}

} // namespace

// The counterpart of Saetze for the states that deliver a workbook. An empty list means there are
// no columns for the combination, which includes agricultural land in Bavaria.
const QList<Mappenspalte> &Mappenspalten(Land land, bool bauland)
{
    // All the tables are built on the first call, whichever state is asked for, and the returned
    // references stay valid from then on.
    static const QList<Mappenspalte> mvBauland = MV_Bauland();
    static const QList<Mappenspalte> mvLandwirtschaft = MV_Landwirtschaft();
    static const QList<Mappenspalte> bayern = Bayern_Bauland();
    static const QList<Mappenspalte> saarlandBauland = Saarland_Bauland();
    static const QList<Mappenspalte> saarlandLandwirtschaft = Saarland_Landwirtschaft();
    static const QList<Mappenspalte> keine;
    switch (land) {
    case Land::MV: return bauland ? mvBauland : mvLandwirtschaft;
    case Land::Bayern: return bauland ? bayern : keine;
    case Land::Saarland: return bauland ? saarlandBauland : saarlandLandwirtschaft;
    case Land::Sachsen:
    case Land::Thueringen: break;
    }
    return keine;
}

} // namespace qz::officialstats::landesamt
