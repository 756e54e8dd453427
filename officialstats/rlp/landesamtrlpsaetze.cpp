/*
 * Builds fixed-width records from tables in which each field has a name, a width and a function
 * that computes its text from the sale. Satz_Bilden walks such a table and joins the texts; the
 * field functions in turn call the rule functions for land codes, use codes and yield figures. The
 * rules for agricultural land compare use names exactly, so Nutzungsnamen has to be filled with
 * names in the form that Nutzungsname returns. The tables are built on first use and only read
 * afterwards.
 */
#include "officialstats/rlp/landesamtrlpsaetze.h"

#include "core/calcrout.h"
#include "core/utilsstrings.h"
#include "officialstats/stateoffices/landesamtcodes.h"

#include <cmath>

namespace qz::officialstats::rlp {

namespace {

using V = RLP_Landesamtvertrag;
namespace la = qz::officialstats::landesamt;

// The three names are in the form that Nutzungsname produces, capitals and umlaut included; a name
// stored in another form matches none of them.
const QString kAcker = QStringLiteral("ACKER");
const QString kAckerland = QStringLiteral("ACKERLAND");
const QString kGruenland = QStringLiteral("GRÜNLAND");

// Exactly four characters: a longer key is cut, a shorter one gets blanks on the right, so the
// parts behind it in the identifier keep their positions.
QString Gemarkung4(const V &v)
{
    return v.GEMARKUNGSSCHLUESSEL.left(4).leftJustified(4);
}

// The case number: the last 6 characters of the registration number, "0"
// in front of a shorter one.
QString Kauffallnummer(const V &v)
{
    return v.REG_NR_STR.right(6).rightJustified(6, QLatin1Char('0'));
}

// The 18 characters that tie the three records of one sale together: 7 constant, 4 for the
// Gemarkung, a zero and the 6 of the case number. All three records must call this same function.
QString Gemeinsam(const V &v)
{
    return QStringLiteral("2700000") + Gemarkung4(v) + QLatin1Char('0') + Kauffallnummer(v);
}

QString Rund(double wert, int stellen)
{
    return la::Ziffern(la::Ganzzahl(wert), stellen);
}

// Euros in three digits and cents in two, of the value rounded to cents.
QString Euro_Cent(double wert)
{
    // Rounding comes before the split so that the cents cannot reach 100: 9.999 becomes 10.00 and
    // splits into 10 and 0, whereas splitting first would give 9 and 100.
    const long double cent = Runden(2, wert);
    const qint64 euro = static_cast<qint64>(std::trunc(static_cast<double>(cent)));
    // The absolute value keeps a minus sign out of the cents.
    const qint64 rest = std::llround(std::fabs(static_cast<double>(cent - euro)) * 100);
    return la::Ziffern(euro, 3) + la::Ziffern(rest, 2);
}

// Yield figure per are of the agricultural area, or ten zeros.
QString Je_Ar(const V &v, bool bedingung)
{
    if (!bedingung || Ist_Null(v.Flaeche))
        return QString(10, QLatin1Char('0'));
    // The factor 100 turns square metres into ares: a figure of 4500 on 7500 m² gives 60. The zero
    // test above keeps the division defined.
    return Rund(Ertragsmesszahl(v) * 100 / v.Flaeche, 10);
}

// One-character fields take only the first character of a longer code; a missing code becomes a
// blank.
QString Erster(const QString &code)
{
    return code.isEmpty() ? QStringLiteral(" ") : code.left(1);
}

} // namespace

std::optional<QString> Landcode(const V &v)
{
    if (v.ART == 1) {
        // This test comes first, so for object type 1 the "4" wins even when the kind of use is 3.
        if (v.GEMEINBEDARF_FELD_3 == 1)
            return QStringLiteral("4");
        return v.BAUW_ART_NUTZUNG == 3 ? QStringLiteral("3") : QStringLiteral("1");
    }
    if (v.ART == 3 && v.WBAUL_ENTWICKLUNGSSTUFE >= 5 && v.WBAUL_ENTWICKLUNGSSTUFE <= 7)
        return QStringLiteral("2");
    return std::nullopt;
}

std::optional<QString> Nutzungscode(const V &v)
{
    switch (v.BAUW_ART_NUTZUNG) {
    case 1:
    case 2: return QStringLiteral("1");
    case 3: return QStringLiteral("5");
    case 4:
    case 6:
    case 7: return QStringLiteral("2");
    case 5: return QStringLiteral("6");
    case 10:
    case 11:
    case 12:
    case 13:
    // The kinds 10 to 14 share one group, which only the building style divides: style 2 gives
    // "3", any other "4".
    case 14: return v.BAUWEISE == 2 ? QStringLiteral("3") : QStringLiteral("4");
    default: break;
    }
    // A kind outside the list has no code; the building-land table then leaves position 58 blank.
    return std::nullopt;
}

bool Hat_Acker(const V &v)
{
    return v.Nutzungsnamen.contains(kAcker) || v.Nutzungsnamen.contains(kAckerland);
}

bool Hat_Gruenland(const V &v)
{
    return v.Nutzungsnamen.contains(kGruenland);
}

bool Ist_Landwirtschaft(const QString &name)
{
    return name == kAcker || name == kAckerland || name == kGruenland;
}

// Has to be applied to a name before it is stored or tested, since Hat_Acker, Hat_Gruenland and
// Ist_Landwirtschaft do no conversion of their own.
QString Nutzungsname(const QString &text)
{
    return Vergleichsform(text).toUpper();
}

std::optional<QString> Landnutzung(const V &v)
{
    const bool acker = v.Nutzungsnamen.contains(kAcker), ackerland = v.Nutzungsnamen.contains(kAckerland);
    if (acker && ackerland && Hat_Gruenland(v))
        return QStringLiteral(" ");
    if (acker || ackerland)
        return QStringLiteral("1");
    if (Hat_Gruenland(v))
        return QStringLiteral("2");
    return std::nullopt;
}

double Ertragsmesszahl(const V &v)
{
    // With both kinds of land in one sale the figure over all of it applies, whichever name came
    // first.
    if (Hat_Acker(v) && Hat_Gruenland(v))
        return v.EMZ_Alle;
    // otherwise the first use name met decides
    const QString erste = v.Nutzungsnamen.value(0);
    // An empty list yields an empty name here, which matches nothing and ends in 0.
    if (erste == kAcker || erste == kAckerland)
        return v.EMZ_Acker;
    if (erste == kGruenland)
        return v.EMZ_Gruenland;
    return 0;
}

const Festsatz &Baulandsatz()
{
    // The widths add up to 63 (4+20+8+9+7+8+1+1+2+2+1). Positions follow from the order alone, so
    // a changed width or place moves all the fields behind it.
    static const Festsatz satz = {
        {"Gemarkungsschlüssel", 4, [](const V &v) { return Gemarkung4(v); }},
        {"Reg.-Nr.", 20, [](const V &v) { return v.REG_NR_STR.right(20).rightJustified(20, QLatin1Char('0')); }},
        {"Vertragsdatum", 8, [](const V &v) { return v.VERTRAGSDATUM.toString(QStringLiteral("ddMMyyyy")); }},
        {"Kaufpreis", 9, [](const V &v) { return Rund(v.KAUFPREIS_BEREINIGT, 9); }},
        {"Grundstücksfläche", 7, [](const V &v) { return Rund(v.GRUNDSTUECKSFLAECHE_BEREINIGT, 7); }},
        {"Gemeindeschlüssel", 8, [](const V &v) { return v.Gemeinde; }},
        {"Art des Grundstücks", 1, [](const V &v) { return Landcode(v).value_or(QString()); }},
        {"Art der Nutzung", 1, [](const V &v) { return Nutzungscode(v).value_or(QString()); }},
        {"Veräußerer", 2, [](const V &v) { return v.Veraeusserer; }},
        {"Erwerber", 2, [](const V &v) { return v.Erwerber; }},
        {"Verhältnisse", 1,
         [](const V &v) {
             // "1" means no circumstances, "2" a sale between relatives, "3" other circumstances.
             // Verwandtschaft counts only when Verhaeltnisse is set.
             return !v.Verhaeltnisse ? QStringLiteral("1")
                                     : (v.Verwandtschaft ? QStringLiteral("2") : QStringLiteral("3"));
         }},
    };
    return satz;
}

const QList<Festsatz> &Landwirtschaftssaetze()
{
    // The list index is the record number less one, and the widths of each record add up to 80.
    static const QList<Festsatz> saetze = {
        {
            {"Satz", 1, [](const V &) { return QStringLiteral("1"); }},
            {"Kennung", 18, [](const V &v) { return Gemeinsam(v); }},
            {"Gemeinde", 9,
             [](const V &v) {
                 QString g = v.Gemeinde;
                 // Both spellings of the key lead to the same text: "07131001" first loses its
                 // zero, and then mid drops the 7, giving "131001", just as "7131001" does.
                 if (g.startsWith(QLatin1String("07")))
                     g.remove(0, 1);
                 return g.mid(1, 9);
             }},
            {"Gemarkungsschlüssel", 4, [](const V &v) { return Gemarkung4(v); }},
            {"Leer", 2, [](const V &) { return QString(); }},
            {"Nutzung", 1, [](const V &v) { return Landnutzung(v).value_or(QStringLiteral(" ")); }},
            {"Leer", 10, [](const V &) { return QString(); }},
            {"Vertragsdatum", 6, [](const V &v) { return v.VERTRAGSDATUM.toString(QStringLiteral("MMyyyy")); }},
            {"Veräußerer", 1, [](const V &v) { return Erster(v.Veraeusserer); }},
            {"Erwerber", 1, [](const V &v) { return Erster(v.Erwerber); }},
            {"Kennziffer", 1, [](const V &) { return QStringLiteral("9"); }},
            {"Gesamtfläche", 7, [](const V &v) { return Rund(v.GR_GESAMTFLAECHE, 7); }},
            {"landwirtschaftliche Fläche", 7, [](const V &v) { return Rund(v.Flaeche, 7); }},
            {"Leer", 12, [](const V &) { return QString(); }},
        },
        {
            {"Satz", 1, [](const V &) { return QStringLiteral("2"); }},
            {"Kennung", 18, [](const V &v) { return Gemeinsam(v); }},
            {"Währung", 3, [](const V &) { return QStringLiteral("EUR"); }},
            {"Kaufpreis", 8, [](const V &v) { return Rund(v.KAUFPREIS, 8); }},
            {"Null", 24, [](const V &) { return QString(24, QLatin1Char('0')); }},
            {"Kaufpreis", 8, [](const V &v) { return Rund(v.KAUFPREIS, 8); }},
            {"Ertragsmesszahl", 8, [](const V &v) { return Rund(Ertragsmesszahl(v), 8); }},
            {"Leer", 10, [](const V &) { return QString(); }},
        },
        {
            {"Satz", 1, [](const V &) { return QStringLiteral("3"); }},
            {"Kennung", 18, [](const V &v) { return Gemeinsam(v); }},
            {"Ertragsmesszahl je Ar Acker", 10, [](const V &v) { return Je_Ar(v, Hat_Acker(v) && !Hat_Gruenland(v)); }},
            {"Ertragsmesszahl je Ar Grünland", 10,
             [](const V &v) { return Je_Ar(v, !Hat_Acker(v) && Hat_Gruenland(v)); }},
            {"Null", 5, [](const V &) { return QStringLiteral("00000"); }},
            {"Preis je m²", 5,
             [](const V &v) {
                 // The value of the other sub-areas is taken off first, so only the price of the
                 // farmland is spread over its area: (30000 - 5000) / 10000 m² is 2.50. Without an
                 // area the price is 0.
                 return Euro_Cent(Ist_Null(v.Flaeche) ? 0 : (v.KAUFPREIS - v.Sonstige_Werte) / v.Flaeche);
             }},
            {"Null", 5, [](const V &) { return QStringLiteral("00000"); }},
            {"Bodenrichtwert", 5, [](const V &v) { return Euro_Cent(v.BR_WERT); }},
            {"Leer", 21, [](const V &) { return QString(); }},
        },
    };
    return saetze;
}

std::optional<QString> Satz_Bilden(const Festsatz &satz, const V &v, QString &zu_breit)
{
    QString text;
    for (const Festfeld &f : satz) {
        const QString wert = f.Wert(v);
        // Nothing is cut here, because a shortened number would still look like a valid one. The
        // first value that is too wide ends the record, and zu_breit is written only in that case.
        if (wert.size() > f.Laenge) {
            zu_breit = QString::fromUtf8(f.Name) + QStringLiteral(" \"") + wert + QLatin1Char('"');
            return std::nullopt;
        }
        text += wert.leftJustified(f.Laenge);
    }
    return text;
}

} // namespace qz::officialstats::rlp
