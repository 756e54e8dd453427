/*
 * Computes base values, adjustment factors and notices for the NHK 2000 valuation from the values
 * handed in, and keeps no state beyond constant tables. The weights of the five equipment levels
 * give a mean value. Berechne_Grundwert forms the base value from a table value and its factors,
 * and Modifizierter_Wert multiplies a base value by object, other and regional factors. The
 * functions for flat size, volume, adjustment tables and municipality size supply factors of this
 * kind. Input that cannot be computed gives an empty optional, 0 or an empty text, which callers
 * have to check for.
 */
#include "nhk/nhk2000_rechnung.h"

#include "core/calcrout.h"
#include "core/ematherror.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"

#include <algorithm>
#include <cmath>

namespace qz::nhk2000 {

namespace {

// A level is a number from 1 (luxus) to 5 (einfach), and the table is indexed with the level minus
// 1.
struct Rechnung_Stufe {
    const char *kurz;
    const char *adjektiv;
    const char *spalte; // suffix of GEWICHT_ and SUMME_
};

const Rechnung_Stufe kRechnungStufen[kStufen] = {
    {"luxus", "luxus", "LUXUS"},         {"stark gehoben", "stark gehobener", "STARK_G"},
    {"gehoben", "gehobener", "GEHOBEN"}, {"mittel", "mittlerer", "MITTEL"},
    {"einfach", "einfacher", "EINFACH"},
};

// Level numbers rise as the standard falls, so niedrigste is never smaller than hoechste. The 15
// rows cover every such pair of levels.
struct Rechnung_Bereich {
    const char *text;
    int niedrigste; // the lowest level (5 einfach)
    int hoechste; // the highest level (1 luxus)
};

// index = the range's index in the combo box and in AUSSTATTUNGSSTANDARD
const Rechnung_Bereich kRechnungBereiche[] = {
    {"einfach", 5, 5},
    {"mittel", 4, 4},
    {"gehoben", 3, 3},
    {"stark gehoben", 2, 2},
    {"luxus", 1, 1},
    {"einfach bis luxus", 5, 1},
    {"einfach bis stark gehoben", 5, 2},
    {"einfach bis gehoben", 5, 3},
    {"einfach bis mittel", 5, 4},
    {"mittel bis luxus", 4, 1},
    {"mittel bis stark gehoben", 4, 2},
    {"mittel bis gehoben", 4, 3},
    {"gehoben bis luxus", 3, 1},
    {"gehoben bis stark gehoben", 3, 2},
    {"stark gehoben bis luxus", 2, 1},
};
constexpr int kRechnungAnzahlBereiche = int(std::size(kRechnungBereiche));

bool Rechnung_Stufe_Gueltig(int stufe)
{
    return stufe >= 1 && stufe <= kStufen;
}

double Rechnung_R2(long double x)
{
    return static_cast<double>(Runden(2, x));
}

} // namespace

QString Stufe_Kurz(int stufe)
{
    return Rechnung_Stufe_Gueltig(stufe) ? QString::fromLatin1(kRechnungStufen[stufe - 1].kurz) : QString();
}

QString Stufe_Adjektiv(int stufe)
{
    return Rechnung_Stufe_Gueltig(stufe) ? QString::fromLatin1(kRechnungStufen[stufe - 1].adjektiv) : QString();
}

// Level 2 gives "GEWICHT_STARK_G"; a level outside 1 to 5 gives an empty name.
QString Gewichtsspalte(int stufe)
{
    return Rechnung_Stufe_Gueltig(stufe) ? QStringLiteral("GEWICHT_") + QLatin1String(kRechnungStufen[stufe - 1].spalte)
                                         : QString();
}

QString Summenspalte(int stufe)
{
    return Rechnung_Stufe_Gueltig(stufe) ? QStringLiteral("SUMME_") + QLatin1String(kRechnungStufen[stufe - 1].spalte)
                                         : QString();
}

QStringList Ausstattungsbereiche()
{
    QStringList texte;
    for (const Rechnung_Bereich &b : kRechnungBereiche)
        texte << QString::fromLatin1(b.text);
    return texte;
}

// Runs from the plainest level of the range to the best: index 7, "einfach bis gehoben", gives 5,
// 4, 3. An index outside the table, such as -1, gives an empty list.
QList<int> Stufen_des_Bereichs(int bereich)
{
    QList<int> stufen;
    if (bereich < 0 || bereich >= kRechnungAnzahlBereiche)
        return stufen;
    for (int s = kRechnungBereiche[bereich].niedrigste; s >= kRechnungBereiche[bereich].hoechste; --s)
        stufen << s;
    return stufen;
}

// The outermost weighted levels decide, and gaps between them do not matter: weights on levels 3
// and 5 alone give hoechste 3 and niedrigste 5, thus index 7. A weight up to 0.001 counts as none,
// and if no level has more, the range in bisher stays.
int Bereich_aus_Gewichten(const std::array<double, kStufen> &gewichte, int bisher)
{
    int hoechste = 0, niedrigste = 0;
    for (int s = 1; s <= kStufen; ++s) {
        if (gewichte[s - 1] > 0.001) {
            if (hoechste == 0)
                hoechste = s;
            niedrigste = s;
        }
    }
    if (hoechste == 0)
        return bisher;
    for (int i = 0; i < kRechnungAnzahlBereiche; ++i)
        if (kRechnungBereiche[i].niedrigste == niedrigste && kRechnungBereiche[i].hoechste == hoechste)
            return i;
    return bisher;
}

// The weights are divided by their own sum, so they need not add up to 100. Weights 20 and 60 with
// the values 1000 and 1200 give 0.25 * 1000 + 0.75 * 1200 = 1150. With a sum of zero the division
// is skipped.
Gewichtung Berechne_Gewichtung(const std::array<Stufenanteil, kStufen> &anteile)
{
    Gewichtung g;
    long double summe = 0.0L;
    for (const Stufenanteil &a : anteile)
        if (a.zaehlt)
            summe += a.gewicht;
    g.summe = static_cast<double>(summe);
    if (summe != 0.0L) {
        long double n = 0.0L;
        for (const Stufenanteil &a : anteile) {
            if (!a.zaehlt)
                continue;
            // The weight of a level with a non-finite value remains in the sum, so the result
            // drops; its share is not spread over the other levels.
            const long double teil = a.gewicht / summe * a.nhk;
            if (std::isfinite(teil))
                n += teil; // a level that cannot be computed contributes 0
        }
        g.nhk = static_cast<double>(n);
    }
    g.ergebnis = static_cast<double>(Runden(0, g.nhk));
    return g;
}

QString Gewichtungstext(double summe)
{
    return QStringLiteral("Gewichtung des Ausstattungsstandards (insges. %1%)")
        .arg(static_cast<qint64>(Runden(0, summe)));
}

// --- modified value ------------------------------------------------------------------------------------

std::optional<double> Modifizierter_Wert(const Modifizierung &m)
{
    const long double rest =
        static_cast<long double>(m.Objektfaktor) * m.S_FAKTOR * m.GB_FAKTOR * m.GF_FAKTOR * m.GT_FAKTOR * m.GRUNDWERT;
    long double produkt;
    // BNDL_RF chooses the regional part: 0 the district factor, 1 municipality times federal
    // state, 2 none, 3 the individual factor. Another value gives no result. Rounding happens
    // once, after the whole product.
    switch (m.BNDL_RF) {
    case 0: produkt = m.LANDKREIS_FAKTOR * rest; break;
    case 1: produkt = static_cast<long double>(m.GEM_FAKTOR) * m.BNDL_FAKTOR * rest; break;
    case 2: produkt = rest; break;
    case 3: produkt = m.INDIVIDUELL_FAKTOR * rest; break;
    default: return std::nullopt;
    }
    return Rechnung_R2(produkt);
}

// Compares exactly, unlike Faktor_Ist_Null. A product of 0.004 has already become 0.0 through the
// rounding in Modifizierter_Wert.
bool Wert_Erfordert_Nachfrage(double wert)
{
    return wert == 0.0;
}

// 0.009 and -0.009 count as zero, 0.01 does not.
bool Faktor_Ist_Null(double wert)
{
    return std::fabs(wert) < 0.01;
}

QString Nullfaktor_Warnung(Faktorfeld feld, const QString &ueberschrift)
{
    // The heading is used for Objekt_Tabelle alone; the other texts are fixed.
    switch (feld) {
    case Faktorfeld::Objekt_Wohnung: return QStringLiteral("Sie haben als Faktor für die Wohnungsgröße 0 eingegeben!");
    case Faktorfeld::Objekt_Rauminhalt:
        return QStringLiteral("Sie haben als Faktor für den Gebäuderauminhalt 0 eingegeben!");
    case Faktorfeld::Objekt_Tabelle:
        return QStringLiteral("Sie haben als Faktor für ") + ueberschrift + QStringLiteral(" 0 eingegeben!");
    case Faktorfeld::Geschosshoehe: return QStringLiteral("Sie haben als Faktor für die Geschoßhöhe 0 eingegeben!");
    case Faktorfeld::Sonstige: return QStringLiteral("Sie haben als sonstigen Faktor 0 eingegeben!");
    case Faktorfeld::Landkreis: return QStringLiteral("Sie haben als Faktor für den Landkreis 0 eingegeben!");
    case Faktorfeld::Bundesland: return QStringLiteral("Sie haben als Faktor für das Bundesland 0 eingegeben!");
    case Faktorfeld::Gemeinde: return QStringLiteral("Sie haben als Faktor für die Gemeinde 0 eingegeben!");
    case Faktorfeld::Individuell: return QStringLiteral("Sie haben für den individuellen Regionalfaktor 0 eingegeben!");
    }
    return QString();
}

// --- value-list checks ------------------------------------------------------------------------------

QString Einheit_Name(int einheit)
{
    switch (einheit) {
    case 0: return QStringLiteral("umbauter Raum (uR)");
    case 1: return QStringLiteral("Wohn-/Nutzfläche (WF/NF)");
    case 2: return QStringLiteral("Brutto- Grundfläche (BGF)");
    case 3: return QStringLiteral("Brutto- Rauminhalt (BRI)");
    }
    return QString();
}

// Codes 0 and 3 share the volume suffix, and an unknown code gets it too, whereas Einheit_Name
// returns an empty text for one.
QString Einheit_Suffix(int einheit)
{
    switch (einheit) {
    case 1: return QStringLiteral("/m² WF/NF");
    case 2: return QStringLiteral("/m² BGF");
    }
    return QStringLiteral("/m³ BRI");
}

// Models 0 and 1 each read their own column, and a row that was not found counts as 0. For another
// model no value is reported as missing.
bool Tabellenwert_Fehlt(int modell, const Listenzeile &z)
{
    if (modell == 0)
        return std::fabs(z.gefunden ? z.WERT_2000 : 0.0) < 0.01;
    if (modell == 1)
        return std::fabs(z.gefunden ? z.W_2000_WERTR : 0.0) < 0.01;
    return false;
}

// Model 0 offers units 3 and 0, plus 1 and 2 where the row has data for them; with TARNH_BGF_FLAG
// it offers 2 alone. Model 1 has exactly one unit, 3 or 2. Another model gets an empty list.
QList<int> Moegliche_Einheiten(int modell, const Listenzeile &z)
{
    QList<int> e;
    if (modell == 0) {
        if (z.TARNH_BGF_FLAG)
            return {2};
        e << 3 << 0;
        if (z.BRI_WF_da)
            e << 1;
        if (z.BRI_BGF_da)
            e << 2;
    } else if (modell == 1) {
        e << (z.WERTR_BRI_FLAG != 0 ? 3 : 2);
    }
    return e;
}

// With em_zuschlag_an set, WERT_BRI_EM is used unless it is about zero; otherwise WERT_BRI
// applies. A result of 0 stands for no volume, which Objektgroesse_Ohne_Daten tests for.
double Standardvolumen(const Listenzeile &z, bool em_zuschlag_an)
{
    if (!z.gefunden)
        return 0.0;
    if (em_zuschlag_an && std::fabs(z.WERT_BRI_EM) > 0.01)
        return z.WERT_BRI_EM;
    return z.WERT_BRI > 0.01 ? z.WERT_BRI : 0.0;
}

bool Objektgroesse_Ohne_Daten(int art, const Listenzeile &z, bool em_zuschlag_an)
{
    if (art == 0)
        return !z.gefunden || std::fabs(z.WFL) <= 0.01;
    if (art == 1)
        return Standardvolumen(z, em_zuschlag_an) <= 0.01;
    return false;
}

namespace {

QStringList Rechnung_Gebaeudezeilen(const Gebaeudedaten &d, const QString &einzug)
{
    return {einzug + QStringLiteral("Nutzungsgruppe: ") + d.Nutzungsgruppe,
            einzug + QStringLiteral("Gebäudeart: ") + d.Gebaeudeart,
            einzug + QStringLiteral("Gebäudetyp: ") + d.Gebaeudetyp,
            einzug + QStringLiteral("Ausstattungsstandard: ") + d.Standard};
}

// The opening line, the building data indented by `einzug`, then `schluss`.
QStringList Rechnung_Hinweis(const Gebaeudedaten &d, const QString &einzug, const QStringList &schluss)
{
    return QStringList {QStringLiteral("Auf der Basis der eingegebenen Gebäudedaten")}
           + Rechnung_Gebaeudezeilen(d, einzug) + schluss;
}

} // namespace

QStringList Hinweis_Kein_Tabellenwert(const Gebaeudedaten &d)
{
    return Rechnung_Hinweis(d, QStringLiteral("    "),
                            {QStringLiteral("ist derzeit keine differenzierte Ableitung der NHK ´2000 möglich."),
                             QStringLiteral("Bitte geben Sie den NHK ´2000 Grundwert pauschal ein.")});
}

QStringList Hinweis_Einheit(const Gebaeudedaten &d, int einheit, int modell, const QList<int> &moeglich)
{
    // The first five lines are the opening line and the four building lines. A further line in
    // Rechnung_Gebaeudezeilen needs a larger count here, or the last one is lost.
    QStringList z = Hinweis_Kein_Tabellenwert(d).mid(0, 5);
    const QString name = modell == 0 ? QStringLiteral("Tarnholt") : modell == 1 ? QStringLiteral("WertR") : QString();
    z << QStringLiteral("und der Bezugseinheit ") + Einheit_Name(einheit)
      << QStringLiteral("ist derzeit keine differenzierte Ableitung der")
      << QStringLiteral("NHK ´2000 (") + name + QStringLiteral(") möglich,")
      << QStringLiteral("da für diese Gebäudedaten nur Werte für die")
      << QStringLiteral("folgenden Bezugseinheiten vorhanden sind:");
    for (int e : moeglich)
        z << QStringLiteral("- ") + Einheit_Name(e);
    z << QString() << QStringLiteral("Bitte geben Sie den NHK ´2000 Grundwert pauschal ein.");
    return z;
}

QStringList Hinweis_Keine_Ableitung(const Gebaeudedaten &d)
{
    return Rechnung_Hinweis(d, QStringLiteral("   "),
                            {QStringLiteral("ist keine differenzierte Ableitung der NHK möglich."),
                             QStringLiteral("Bitte geben Sie den NHK Grundwert pauschal ein.")});
}

// --- base value ---------------------------------------------------------------------------------------

double Standard_Zuschlagsfaktor(double wert_prozent)
{
    // Turns a percentage into a factor: 5 gives 1.05 and -10 gives 0.9.
    return wert_prozent / 100.0 + 1.0;
}

// The first 16 surcharges need both an and aktiviert, the last two (indexes 16 and 17) just an. If
// none counts, the product is 1 and changes nothing.
long double Zuschlagsprodukt(const std::array<Zuschlag, 18> &zuschlaege)
{
    long double p = 1.0L;
    for (int i = 0; i < 18; ++i) {
        const Zuschlag &z = zuschlaege[i];
        if (z.an && (i >= 16 || z.aktiviert))
            p *= z.faktor;
    }
    return p;
}

// A year below 100 is read as one of the 1900s, so 65 becomes 1965 before the polynomial is
// evaluated.
double Baujahrfaktor(int baujahr)
{
    const int jahr = baujahr < 100 ? baujahr + 1900 : baujahr;
    return Rechnung_R2(TDM_Nachschlagelisten_NHK_2000::Korrekturpolynom(jahr));
}

bool Baujahrfaktor_Fest(int bauj_korrektur, std::optional<int> awm_art)
{
    return bauj_korrektur == 1 && (!awm_art || *awm_art == 1);
}

// A table value per m³ times a factor in m³/m² gives a value per m², so units 1 and 2 need a
// conversion. Units 0 and 3 are volumes already and return the default Umrechnung, as do other
// models and rows with the BGF flag.
Umrechnung Umrechnung_Bestimmen(int modell, bool tarnh_bgf_flag_1, int einheit)
{
    Umrechnung u;
    if (modell != 0 || tarnh_bgf_flag_1)
        return u;
    if (einheit == 1) {
        u = {true, true, true, QStringLiteral("BRI -> WF [m³/m²]")};
    } else if (einheit == 2) {
        u = {true, true, false, QStringLiteral("BRI -> BGF [m³/m²]")};
    }
    return u;
}

// The factors taken from f are rounded to two places before multiplying, while produkt enters as
// it is. In model 0 a table value of 250, conversion 4, year factor 0.9, produkt 1.05 and
// remaining factors of 1 give 945. Model 1 uses just produkt, table value and year factor. Another
// model gives 0.
double Berechne_Grundwert(int modell, bool umrechnung_sichtbar, long double produkt, const Grundwertfaktoren &f)
{
    const auto r = [](double x) { return Runden(2, x); };
    switch (modell) {
    case 0: {
        const long double tab = umrechnung_sichtbar ? r(f.GRUNDWERT_TAB) * r(f.FAKTOR_UMRECHNUNG) : r(f.GRUNDWERT_TAB);
        return Rechnung_R2(produkt * tab * r(f.FAKTOR_BAUJAHR) * r(f.FAKTOR_STANDARD) * r(f.FAKTOR_GEBART));
    }
    case 1: return Rechnung_R2(produkt * r(f.GRUNDWERT_TAB) * r(f.FAKTOR_BAUJAHR));
    }
    return 0.0;
}

// A name of 60 characters becomes its first 52 plus "...)", 56 in all; up to 55 characters it
// stays whole.
QString Kurzname_Gebaeudeart(const QString &name)
{
    return name.size() > 55 ? name.left(52) + QStringLiteral("...)") : name;
}

// --- object size ----------------------------------------------------------------------------------

std::optional<double> Wohnungskoeffizient(const std::vector<Wohnungszeile> &zeilen, double x)
{
    // The rows must ascend by size, since the first and last serve as limits; a size beyond them
    // gives no result. With rows 50 -> 1.00 and 60 -> 0.96, a size of 55 lies halfway and gives
    // 0.98.
    if (zeilen.empty() || x < zeilen.front().groesse || x > zeilen.back().groesse)
        return std::nullopt;
    const double t = std::trunc(x);
    const auto r = std::find_if(zeilen.begin(), zeilen.end(), [t](const Wohnungszeile &z) { return z.groesse >= t; });
    // NaN passes the range test above, because comparisons with it are false, and is caught here.
    if (r == zeilen.end())
        return std::nullopt;
    if (x == r->groesse)
        return r->koeff;
    if (r == zeilen.begin())
        return r->koeff; // no row before the first: its coefficient
    const auto p = std::prev(r);
    // Two neighbouring rows of equal size would make the divisor below zero.
    if (r->groesse == p->groesse)
        return std::nullopt;
    return Rechnung_R2(p->koeff + (x - p->groesse) / (r->groesse - p->groesse) * (r->koeff - p->koeff));
}

// A standard coefficient of zero gives the factor 0, which Faktor_Ist_Null recognises, and avoids
// the division.
double Wohnungsfaktor(double w_km, double w_ks)
{
    if (w_ks == 0.0)
        return 0.0;
    return Rechnung_R2(w_km / w_ks);
}

// The negated test rejects NaN along with zero and negative volumes. The coefficient falls as the
// volume grows: 500 gives 1.211 and 1000 gives 1.000.
std::optional<double> Volumenkoeffizient(double volumen)
{
    if (!(volumen > 0.0))
        return std::nullopt;
    return static_cast<double>(Runden(3, 6.7158 * std::pow(volumen, -0.2757)));
}

// Rounds to three places, one more than Wohnungsfaktor.
double Volumenfaktor(double koeff_objekt, double koeff_standard)
{
    if (koeff_standard == 0.0)
        return 0.0;
    return static_cast<double>(Runden(3, koeff_objekt / koeff_standard));
}

// Three points, VON, MITTE and BIS, span two segments and are expected in ascending order. With
// the values 2, 3 and 4, an x of 3.5 uses the upper segment; 4.2 uses it too but sets
// extrapoliert. An x of about zero means no adjustment and gives 1.0. An EMathError from the
// interpolation gives the factor 0.
Tabellenfaktor Berechne_Tabellenfaktor(const Anpassungszeile &a, double x)
{
    if (std::fabs(x) < 0.001)
        return {1.0, false};
    Tabellenfaktor t;
    double y = 0.0;
    try {
        if (std::fabs(x - a.MITTE_WERT) <= 0.001) {
            y = a.MITTE_FAKTOR;
        } else if (x < a.MITTE_WERT) {
            Interpoliere_Linear(x, a.VON_WERT, a.VON_FAKTOR, a.MITTE_WERT, a.MITTE_FAKTOR, y);
            t.extrapoliert = x < a.VON_WERT;
        } else {
            Interpoliere_Linear(x, a.MITTE_WERT, a.MITTE_FAKTOR, a.BIS_WERT, a.BIS_FAKTOR, y);
            t.extrapoliert = x > a.BIS_WERT;
        }
    } catch (const EMathError &) {
        return {0.0, false};
    }
    t.faktor = static_cast<double>(Runden(3, y));
    return t;
}

// --- regional factors ------------------------------------------------------------------------------

std::vector<Gemeindestufe> Gemeindestufen(const std::vector<std::pair<QString, double>> &zeilen, QStringList *ungueltig)
{
    // The label has to be a whole number once trimmed: " 5000 " is accepted, "5.000" is not and
    // goes to ungueltig if the caller passed a list. The ascending sort is what
    // Gemeindefaktor_Begrenzt needs.
    std::vector<Gemeindestufe> stufen;
    for (const auto &[bez, faktor] : zeilen) {
        bool ok = false;
        const qint64 groesse = bez.trimmed().toLongLong(&ok);
        if (ok)
            stufen.push_back({groesse, faktor});
        else if (ungueltig)
            *ungueltig << bez;
    }
    std::stable_sort(stufen.begin(), stufen.end(),
                     [](const Gemeindestufe &a, const Gemeindestufe &b) { return a.groesse < b.groesse; });
    return stufen;
}

// Unlike Wohnungskoeffizient, a size beyond the steps takes the factor of the nearest end. In
// between it is interpolated: steps 10000 -> 0.90 and 50000 -> 1.00 give 0.95 for 30000. The steps
// must be sorted as Gemeindestufen returns them.
std::optional<double> Gemeindefaktor_Begrenzt(const std::vector<Gemeindestufe> &stufen, double groesse)
{
    if (stufen.empty())
        return std::nullopt;
    if (groesse < stufen.front().groesse)
        return stufen.front().faktor;
    if (groesse > stufen.back().groesse)
        return stufen.back().faktor;
    const auto r =
        std::find_if(stufen.begin(), stufen.end(), [groesse](const Gemeindestufe &s) { return s.groesse >= groesse; });
    // If several steps have this size, the first one counts; the stable sort in Gemeindestufen
    // keeps them in input order.
    if (r->groesse == groesse)
        return r->faktor;
    const auto p = r == stufen.begin() ? r : std::prev(r);
    if (p->groesse == r->groesse)
        return p->faktor;
    return Rechnung_R2(
        p->faktor + (groesse - p->groesse) / static_cast<double>(r->groesse - p->groesse) * (r->faktor - p->faktor));
}

} // namespace qz::nhk2000
