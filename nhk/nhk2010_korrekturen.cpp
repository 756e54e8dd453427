/*
 * Turns plain values into the texts and numbers of the dialog, with no access to windows or
 * database. The derivation table is a grid of texts: it starts from fixed initial texts, is filled
 * per level either from stored cells or from one single value, and is then reduced to the rows
 * marked as shown. Catalogue rows are filtered, numbered and placed into a fixed set of slots,
 * whose column names follow from the order of the Reihe enum. The size factors interpolate over
 * lists that must already be sorted. Only Hinweiswahl keeps state between calls.
 */
#include "nhk/nhk2010_korrekturen.h"

#include "core/calcrout.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace qz::nhk2010 {

// --- number texts -----------------------------------------------------------------------------

QString Zahltext(double wert, int stellen)
{
    return qz::text::formatFixed(wert, stellen, true);
}

double Zahl_aus_Anzeige(const QString &text)
{
    return static_cast<double>(Betrag_aus_Text(text));
}

QString Standardtext(double standardwert)
{
    return Zahltext(standardwert, 1);
}

// --- derivation table -------------------------------------------------------------------------

namespace {

// One text per column. As Gezeigte_Zeilen reads them, column 0 marks a shown row, 1 is the
// contribution, 2 the share, 3 the cost value, 4 whether the level name appears, 9 the value kind
// and 10 the maker's flag. Column 0 starts as "1", so the level rows count as shown from the
// start.
const char *const kKorr_Anfangstexte[11] = {"1", "0,00", "0", "0,00", "1", "0,0", "0,00", "0,0", "0,00", "", "0"};

// The first cell of a building-part row and level (the rule of
// Anteile_der_Stufen); none when the row has no cell there.
const Zelle *korr_Zelle(const std::vector<Zelle> &zellen, int zeile, int stufe)
{
    // The result points into zellen and is valid only while that vector stays unchanged.
    for (const Zelle &z : zellen)
        if (z.Zeile == zeile && z.Stufe == stufe)
            return &z;
    return nullptr;
}

} // namespace

TAStandard Leere_Tabelle()
{
    Tabellenzeile zeile;
    for (int k = 0; k < 11; ++k)
        zeile[k] = QString::fromLatin1(kKorr_Anfangstexte[k]);
    return TAStandard(11, zeile);
}

// Takes one of two routes. If at least one cell is found, each level gets its share and
// contribution from the cells; otherwise Wert_ohne_Anteile is the result and STANDARD decides
// which rows explain it.
Tabellenergebnis Berechne_NHK_Tabelle(const Tabellenquelle &q)
{
    Tabellenergebnis e;
    e.Tabelle = Leere_Tabelle();
    TAStandard &t = e.Tabelle;
    const Stufenanteile anteile = Anteile_der_Stufen(q.Zellen);
    for (int i = 1; i <= kStufen; ++i) {
        Tabellenzeile &z = t[i - 1];
        const double n = q.N[i - 1];
        const QString flag = QString::number(q.Wertart[i - 1]);
        long double laufend = 0;
        for (int j = 1; j <= kZeilen; ++j) {
            // Set ahead of the test for a cell, so that a level without any cell still shows its
            // cost value and value kind.
            z[3] = Zahltext(n, 2);
            z[9] = flag;
            const Zelle *c = korr_Zelle(q.Zellen, j, i);
            if (!c)
                continue;
            e.Anteile_Vorhanden = true;
            z[0] = QStringLiteral("1");
            laufend += static_cast<long double>(c->Proz_Wert) * c->Anteil / 100.0L * n;
            z[1] = Zahltext(static_cast<double>(laufend), 2);
        }
        const long double p = anteile.P[i - 1];
        z[10] = QString::number(q.TH_Stufe[i - 1]);
        z[2] = Zahltext(static_cast<double>(100.0L * p), 1);
        // The contribution is computed from the share rounded to three decimals, which matches the
        // one decimal of the percentage beside it. A share of 0.3333 with N = 1000 shows 33,3 and
        // 333,00, not 333,30.
        z[1] = Zahltext(static_cast<double>(Runden(3, p) * n), 2);
    }
    if (e.Anteile_Vorhanden) {
        // Computed from the shares and cost values themselves, not by adding up the formatted
        // contributions.
        e.Gewichtete_NHK = Gewichtete_NHK(anteile, q.N).NHK;
        return e;
    }
    const double w = q.Wert_ohne_Anteile;
    e.Gewichtete_NHK = w;
    // Gives 0 for a level outside the table. A standard value of 5.4 asks for level 6 below, which
    // must not read past the end of q.N.
    const auto N = [&](int stufe) { return stufe >= 1 && stufe <= kStufen ? q.N[stufe - 1] : 0.0; };
    // With no level given, the first row carries the whole value, and "0" in column 4 keeps the
    // level name from being shown with it.
    if (q.Standard == 0) {
        t[0][0] = QStringLiteral("1");
        t[0][4] = QStringLiteral("0");
        t[0][3] = Zahltext(w, 2);
    } else if (q.Standard == -1) {
        // STANDARD -1 means a value between two levels, split by its decimal. For 2.7, n is 2 and
        // d is 7, so level 2 gets 30 percent and level 3 gets 70; with cost values of 1000 and
        // 1200 the contributions are 300,00 and 840,00. The bound below leaves room for t[n],
        // which is written along with t[n - 1]. A value under 1 changes no row.
        const int n = static_cast<int>(std::floor(q.Standard_Wert));
        // only rows of the table take a level; the view shows rows 0 to 4
        if (n >= 1 && n < static_cast<int>(t.size())) {
            const int d = static_cast<int>(std::llround(static_cast<double>(Runden(1, q.Standard_Wert)) * 10) % 10);
            // the shares with one decimal, as those of the tables
            const double oben = 10.0 * d;
            const double unten = 100.0 - oben;
            t[n - 1][0] = QStringLiteral("1");
            t[n - 1][1] = Zahltext(N(n) * unten / 100, 2);
            t[n - 1][2] = Zahltext(unten, 1);
            t[n][0] = QStringLiteral("1");
            t[n][1] = Zahltext(N(n + 1) * oben / 100, 2);
            t[n][2] = Zahltext(oben, 1);
        }
    } else if (q.Standard >= 1 && q.Standard <= kStufen) {
        // A whole level explains the value alone: its row takes w as cost value and as
        // contribution, at a share of 100 percent.
        Tabellenzeile &z = t[q.Standard - 1];
        z[0] = QStringLiteral("1");
        z[1] = Zahltext(w, 2);
        z[2] = QStringLiteral("100,0");
        z[3] = Zahltext(w, 2);
    }
    return e;
}

std::vector<Ermittlungszeile> Gezeigte_Zeilen(const TAStandard &tabelle)
{
    std::vector<Ermittlungszeile> zeilen;
    for (int i = 0; i < kStufen && i < static_cast<int>(tabelle.size()); ++i) {
        const Tabellenzeile &t = tabelle[i];
        if (t[0] != QLatin1String("1"))
            continue;
        Ermittlungszeile z;
        // The index of the table row is kept because rows may be skipped, so the position in the
        // result need not tell the level. Speichere_Anteile derives its column names from it.
        z.Zeile = i;
        z.Mit_Namen = t[4] == QLatin1String("1");
        z.Anteil = t[2];
        z.Kosten = t[3];
        z.Beitrag = t[1];
        z.Wertart = t[9];
        z.TH_Stufe = t[10].isEmpty() ? 0 : t[10].toInt();
        zeilen.push_back(z);
    }
    return zeilen;
}

// The outcome depends on the order of the calls, as m_kleinstes starts at 99 and drops to each
// flag let through. With a unit other than 1, flag 2 gives no note but lowers the limit, so a
// following 3 is turned away while a 1 still gets its note. A flag of 0 gives no text either, yet
// shuts out 1 to 3 from then on. An empty flag leaves the limit alone.
std::optional<QString> Hinweiswahl::Anbieten(const QString &flag)
{
    if (m_angezeigt)
        return std::nullopt;
    if (!flag.isEmpty()) {
        const int n = flag.toInt();
        if (n > m_kleinstes)
            return std::nullopt;
        m_kleinstes = n;
    }
    const QString ergaenzt1und2 =
        QStringLiteral("Die NHK 2010 wurden von Tarnholt um Kostenkennwerte für die Gebäudestandards 1 und 2 ergänzt.");
    const QString umbasiert =
        QStringLiteral("Die NHK 2010 wurden von der Bezugsgröße BGF auf die Bezugsgröße Wohnfläche (WF) umbasiert.");
    const QString ergaenzt = QStringLiteral("Die NHK 2010 wurden von Tarnholt ergänzt.");
    QString text;
    if (flag == QLatin1String("1"))
        text = m_einheit == 1 ? ergaenzt1und2
                                    + QStringLiteral(" Die NHK 2010 wurde von der Bezugsgröße BGF auf die "
                                                     "Bezugsgröße Wohnfläche (WF) umbasiert.")
                              : ergaenzt1und2;
    else if (flag == QLatin1String("2") && m_einheit == 1)
        text = umbasiert;
    else if (flag == QLatin1String("3"))
        text = ergaenzt;
    // Only a note actually returned ends the offering; a flag without a text leaves later flags
    // their chance.
    if (text.isEmpty())
        return std::nullopt;
    m_angezeigt = true;
    return text;
}

// --- correction-factor rows -------------------------------------------------------------------

Reihe Regelreihe(int k)
{
    // Relies on the regulation rows standing next to each other in the enum: k = 3 gives Regel3.
    // The range of k is not checked, and the same holds for Eigenreihe.
    return static_cast<Reihe>(static_cast<int>(Reihe::Regel1) + k - 1);
}

Reihe Eigenreihe(int k)
{
    return static_cast<Reihe>(static_cast<int>(Reihe::Eigen1) + k - 1);
}

// The comparisons follow the declaration order of Reihe: regulation rows, object size, maker's
// rows, then the rest. Moving or inserting an enumerator changes which database columns a row is
// bound to.
Spaltenpaar Spalten(Reihe reihe, int gebaeudeteil)
{
    const bool mix = gebaeudeteil == 2;
    const int r = static_cast<int>(reihe);
    QString kern;
    if (reihe <= Reihe::Regel7) {
        const int k = r - static_cast<int>(Reihe::Regel1) + 1;
        // QString::arg replaces every occurrence of the marker, so "%1%1" doubles the number. Row
        // 3 uses CHECK_KORR3 and FAKTOR_KORR3 for the first part, and CHECK_KORR33 and
        // FAKTOR_KORR33 for the mix.
        kern = mix ? QStringLiteral("KORR%1%1").arg(k) : QStringLiteral("KORR%1").arg(k);
    } else if (reihe == Reihe::Objektgroesse) {
        kern = mix ? QStringLiteral("OBJGROESSE2") : QStringLiteral("OBJGROESSE");
    } else if (reihe <= Reihe::Eigen9) {
        const int k = r - static_cast<int>(Reihe::Eigen1) + 1;
        kern = mix ? QStringLiteral("KORR%1%1_TH").arg(k) : QStringLiteral("KORR%1_TH").arg(k);
    } else {
        kern = mix ? QStringLiteral("SONST2") : QStringLiteral("SONST");
    }
    return {QStringLiteral("CHECK_") + kern, QStringLiteral("FAKTOR_") + kern};
}

std::vector<Faktorzeile> Waehle_Faktorzeilen(const std::vector<Katalogzeile> &liste, const QString &typtext,
                                             int bezugseinheit, QStringList &referenzen)
{
    std::vector<Faktorzeile> genommen;
    int zaehler = 0;
    for (const Katalogzeile &k : liste) {
        if (typtext.isEmpty() || !k.Hat_Gebaeudeart)
            continue;
        if (k.Massstab && *k.Massstab != bezugseinheit)
            continue;
        // Of several rows with the same reference text just the first is taken. The text is
        // recorded after the unit test above, so a row of another unit does not block a later row
        // that fits.
        if (k.Ref_ID) {
            const bool schon = referenzen.contains(k.Ref_REF_ID);
            referenzen << k.Ref_REF_ID;
            if (schon)
                continue;
        }
        Faktorzeile z;
        // Counts taken rows only, so skipped catalogue rows leave no gaps between the slots.
        z.Position = zaehler++;
        z.Assistent = k.Assistent;
        z.Hilfe = k.Hilfe;
        if (k.Ref_ID) {
            z.Beschriftung = k.Ref_BEZ;
        } else {
            // A row named X with factor 1.05 is captioned "X: 1,05". Without a factor the caption
            // is the bare designation and the default is 0.
            z.Beschriftung = k.BEZ;
            if (k.Wert)
                z.Beschriftung += QStringLiteral(": ") + Zahltext(*k.Wert, 2);
            z.Vorgabe = k.Wert.value_or(0);
        }
        genommen.push_back(z);
    }
    return genommen;
}

Faktorbelegung Belege_Faktorzeilen(const std::vector<Katalogzeile> &regel, const std::vector<Katalogzeile> &eigen,
                                   const QString &typtext, int bezugseinheit)
{
    Faktorbelegung b;
    QStringList referenzen;
    // The regulation list has to go first. Both calls add to the same referenzen, so a reference
    // occurring in both lists is taken from the regulation and skipped among the maker's rows.
    const std::vector<Faktorzeile> r = Waehle_Faktorzeilen(regel, typtext, bezugseinheit, referenzen);
    const std::vector<Faktorzeile> e = Waehle_Faktorzeilen(eigen, typtext, bezugseinheit, referenzen);
    // The counts include rows that find no slot: nine regulation rows give 9 here, while seven are
    // placed below.
    b.Anzahl_Regel = static_cast<int>(r.size());
    b.Anzahl_Eigen = static_cast<int>(e.size());
    for (const Faktorzeile &z : r)
        if (z.Position < kRegelzeilen)
            b.Regel[z.Position] = z;
    for (const Faktorzeile &z : e)
        if (z.Position < kEigenzeilen)
            b.Eigen[z.Position] = z;
    return b;
}

// Works in both directions, and only on ticking; removing a tick leaves the other row as it is.
std::optional<Reihe> Ausgeschlossene_Reihe(int nutzungsgruppe, Reihe reihe, bool angehakt)
{
    if ((nutzungsgruppe != 2 && nutzungsgruppe != 3) || !angehakt)
        return std::nullopt;
    if (reihe == Reihe::Regel1)
        return Reihe::Objektgroesse;
    if (reihe == Reihe::Objektgroesse)
        return Reihe::Regel1;
    return std::nullopt;
}

// --- size factors -----------------------------------------------------------------------------

std::optional<double> Groessenfaktor(const std::vector<Groessenstufe> &stufen, double a)
{
    // Filtered beforehand, so that the first and last entries are the outermost usable steps and
    // the size tests count usable steps only.
    std::vector<Groessenstufe> s;
    for (const Groessenstufe &g : stufen)
        if (g.Hat_Ref)
            s.push_back(g);
    std::optional<Groessenstufe> oben;
    std::optional<Groessenstufe> unten;
    // Going down from the largest size, oben moves along with each step above a until the first
    // step below a becomes unten. With steps 1000 (0.9) and 500 (1.0), a = 750 lies between them
    // and gives 0.95.
    for (std::size_t i = 0; i < s.size() && !unten; ++i) {
        if (s[i].Groesse > a) {
            oben = s[i];
        } else if (s[i].Groesse == a) {
            return s[i].Wert;
        } else if (i == 0) {
            // above all steps: along the two largest
            if (s.size() < 2)
                return std::nullopt;
            // Here the two names trade places, which the formula at the end allows because it
            // holds for any two distinct points. With the steps 1000 (0.9) and 500 (1.0), a = 1200
            // gives 0.86.
            unten = s[0];
            oben = s[1];
        } else {
            unten = s[i];
        }
    }
    if (!unten) {
        // below all steps: along the two smallest
        if (s.size() < 2)
            return std::nullopt;
        // Reached when each step is larger than a, or when there are none. For the same two steps,
        // a = 400 gives 1.02.
        unten = s[s.size() - 2];
        oben = s.back();
    }
    // Two steps of equal size would make the divisor below zero.
    if (unten->Groesse == oben->Groesse)
        return std::nullopt;
    return oben->Wert + (a - oben->Groesse) * (unten->Wert - oben->Wert) / (unten->Groesse - oben->Groesse);
}

std::optional<double> Umrechnungskoeffizient(const std::vector<Umrechnungszeile> &tabelle, double v)
{
    if (tabelle.empty() || v < tabelle.front().Groesse || v > tabelle.back().Groesse)
        return std::nullopt;
    // Stops at the first row not smaller than v, which requires ascending sizes. With rows 50
    // (1.00) and 60 (1.10), v = 54 gives 1.04. A row hit exactly returns its coefficient as
    // stored; only interpolated values are rounded.
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const Umrechnungszeile &hi = tabelle[i];
        if (hi.Groesse < v)
            continue;
        if (hi.Groesse == v || i == 0)
            return hi.Koeffizient;
        const Umrechnungszeile &lo = tabelle[i - 1];
        const long double k = lo.Koeffizient
                              + (static_cast<long double>(v) - lo.Groesse) / (hi.Groesse - lo.Groesse)
                                    * (hi.Koeffizient - lo.Koeffizient);
        return static_cast<double>(Runden(2, k));
    }
    return std::nullopt;
}

// A missing W_KM counts as 0, so a missing value on either side ends in 0. For 1.00 and 0.96 the
// result is 1.04.
double Modifizierungsfaktor(std::optional<double> w_km, std::optional<double> w_ks)
{
    if (!w_ks || *w_ks == 0)
        return 0;
    return static_cast<double>(Runden(2, static_cast<long double>(w_km.value_or(0)) / *w_ks));
}

// --- type choice ------------------------------------------------------------------------------

QString Typ_aus_Beschriftung(const QString &beschriftung)
{
    const qsizetype p = beschriftung.indexOf(QLatin1Char(':'));
    // Skips the colon and the one character after it, normally a blank: "Typ: 1.01" becomes
    // "1.01". If nothing follows the colon the result is empty.
    return p < 0 ? beschriftung : beschriftung.mid(p + 2);
}

bool Nullprodukt_Fragen(int gebaeudeteil, double produkt)
{
    // Compares the magnitude, so a tiny remainder on either side of zero counts as a zero product.
    return (gebaeudeteil == 1 || gebaeudeteil == 2) && std::fabs(produkt) < 0.001;
}

} // namespace qz::nhk2010
