/*
 * Works out a building's value in the cost approach as a chain of small formulas, each rounded on
 * its own so that the stored columns agree with one another. Wertkette_Berechnen runs the chain on
 * a dataset row: production cost, special parts and fittings, incidental costs, regional factor,
 * age depreciation, time value and building value. Each step takes the result of the one before,
 * so their order is fixed. The formulas themselves touch no dataset and can be called singly. Two
 * dialog rules stand beside the chain: the question before the kind of calculation changes, and
 * the enabling of the roof edits.
 */
#include "buildings/gebaeudewert.h"

#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"

#include "platform/data/dataset.h"

#include <algorithm>
#include <cmath>

namespace qz::buildings {

// With G = 80 and R = 40 the age a is 40: linear gives 50, Ross (0.25 + 0.5) x 50 = 37.5, Vogels
// 60 - 10 = 50 and parabolic 25.
std::optional<double> AWM_Prozent(int Modell, double G, double R)
{
    // Tested before G, so an own estimate stays without a result even when the total life is 0.
    if (Modell == 0)
        return std::nullopt;
    // Every formula but Vogels' divides by G; this return keeps a zero life out of them.
    if (Ist_Null(G))
        return 0.0;
    const long double g = G;
    const long double a = G - R;
    long double p = 0;
    switch (Modell) {
    case 1: p = (1 - R / g) * 100; break;
    case 2: p = (a * a / (g * g) + a / g) * 0.5L * 100; break;
    case 3:
        // The upper bound belongs to its band: a life of 50 years uses the factor 3, one of 51 the
        // factor 2. At full age a curve ends below 100, for instance 150 - 62.5 = 87.5 for 50
        // years.
        if (G <= 15)
            p = 12 * a - 0.4L * a * a;
        else if (G <= 30)
            p = 6 * a - 0.1L * a * a;
        else if (G <= 50)
            p = 3 * a - 0.025L * a * a;
        else if (G <= 70)
            p = 2 * a - 0.01111L * a * a;
        else if (G <= 90)
            p = 1.5L * a - 0.00625L * a * a;
        else
            p = 1.2L * a - 0.004L * a * a;
        break;
    case 4: p = a * a / (g * g) * 100; break;
    default: return std::nullopt;
    }
    return static_cast<double>(Runden(2, p));
}

double Alterswertminderungsfaktor(double AWM_Proz)
{
    return static_cast<double>(Runden(4, (100.0L - AWM_Proz) / 100));
}

long double Prozentbetrag(double Prozent, long double Bezug)
{
    return Runden(2, static_cast<long double>(Prozent) * Bezug / 100);
}

long double Herstellungswert_OBNK(double Herstellungswert, double BBW_Wert, double BEW_Wert)
{
    return Runden(2, static_cast<long double>(Herstellungswert) + BBW_Wert + BEW_Wert);
}

long double Herstellungswert_IBNK(double BKFR, long double Herstellungswert_OBNK, double BNK_Wert)
{
    return Runden(2, BKFR * (Herstellungswert_OBNK + BNK_Wert));
}

long double Alterswertminderung_Betrag(double AWM_Proz, double Herstellungswert_IBNK)
{
    // Rounding to one decimal can exceed the cost itself: 100 % of 1,234.56 gives 1,234.6, which
    // the cap below brings back to 1,234.56.
    const long double betrag =
        Runden(1, Runden(2, AWM_Proz) * (static_cast<long double>(Herstellungswert_IBNK) * 0.01L));
    // The cap holds for a positive cost only; for a negative one the smaller value would be the
    // whole cost instead of the share.
    return Herstellungswert_IBNK > 0 ? std::min<long double>(betrag, Herstellungswert_IBNK) : betrag;
}

long double Zeitwert(double Herstellungswert_IBNK, double AWM_Wert)
{
    return std::max(0.0L, Runden(2, static_cast<long double>(Herstellungswert_IBNK) - AWM_Wert));
}

long double Gebaeudewert(long double Zeitwert, double BBZ_Wert, double BEZ_Wert)
{
    return std::max(0.0L, Runden(2, Zeitwert + BBZ_Wert + BEZ_Wert));
}

namespace {

// A finite value into the column; anything else leaves the column empty.
void gwk_Setze(data::DataSet &g, const char *spalte, long double wert)
{
    // Tested after the narrowing to double, so a value too large for a double also empties the
    // column.
    if (std::isfinite(static_cast<double>(wert)))
        F(g, spalte).setAsFloat(static_cast<double>(wert));
    else
        F(g, spalte).clear();
}

// A special part or fitting given as a percentage of its base (kind 2)
// follows the base.
void gwk_Anteil(data::DataSet &g, const char *art, const char *proz, const char *wert, long double basis)
{
    // With an empty kind or one other than 2 the amount in the row stays as it is.
    if (!F(g, art).isNull() && F(g, art).asInteger() == 2)
        gwk_Setze(g, wert, Prozentbetrag(Zahl(g, proz), basis));
}

} // namespace

// Without special parts, a cost of 200,000 with 10 % incidental costs and factor 1 gives an IBNK
// of 220,000; 25 % depreciation takes 55,000 and leaves a time value of 165,000. A special part of
// 2 % on the time value adds 3,300, so the building value is 168,300. The row is changed but not
// posted here.
void Wertkette_Berechnen(data::DataSet &g, double BKFR_Vorgabe)
{
    Edit_DataSet(g);
    const double hw = Zahl(g, "HERSTELLUNGSWERT");
    gwk_Anteil(g, "BBW_ART", "BBW_PROZ", "BBW_WERT", hw);
    gwk_Anteil(g, "BEW_ART", "BEW_PROZ", "BEW_WERT", hw);
    // Read from the row again, because the two calls above may just have replaced these amounts.
    const long double obnk = Herstellungswert_OBNK(hw, Zahl(g, "BBW_WERT"), Zahl(g, "BEW_WERT"));
    gwk_Setze(g, "HERSTELLUNGSWERT_OBNK", obnk);
    // The column is settled in both branches before HERSTELLUNGSWERT_IBNK reads it, so an amount
    // from an earlier model is not carried along.
    if (Ist_NHK2010(g)) {
        F(g, "BNK_WERT").clear(); // the NHK 2010 values include them
    } else {
        const std::optional<double> b = Baunebenkosten(static_cast<double>(obnk), Zahl(g, "BNK_PROZ"));
        if (b)
            F(g, "BNK_WERT").setAsFloat(*b);
        else
            F(g, "BNK_WERT").clear();
    }
    // A factor of 0 would turn the whole cost into 0. The default is stored in the row, so the
    // next run finds it there.
    if (Ist_Null(Zahl(g, "BKFR")))
        F(g, "BKFR").setAsFloat(BKFR_Vorgabe);
    const long double ibnk = Herstellungswert_IBNK(Zahl(g, "BKFR"), obnk, Zahl(g, "BNK_WERT"));
    gwk_Setze(g, "HERSTELLUNGSWERT_IBNK", ibnk);
    const long double awm = Alterswertminderung_Betrag(Zahl(g, "AWM_PROZ"), static_cast<double>(ibnk));
    gwk_Setze(g, "AWM_WERT", awm);
    const long double zeitwert = Zeitwert(static_cast<double>(ibnk), static_cast<double>(awm));
    gwk_Setze(g, "ZEITWERT", zeitwert);
    gwk_Anteil(g, "BBZ_ART", "BBZ_PROZ", "BBZ_WERT", zeitwert);
    gwk_Anteil(g, "BEZ_ART", "BEZ_PROZ", "BEZ_WERT", zeitwert);
    gwk_Setze(g, "GEBAEUDEWERT", Gebaeudewert(zeitwert, Zahl(g, "BBZ_WERT"), Zahl(g, "BEZ_WERT")));
}

bool Ist_NHK2010(const data::DataSet &Gebaeude)
{
    return F(Gebaeude, "NHK_BASISTABELLE").asInteger() == 3 && F(Gebaeude, "NHK_BASISJAHR").asInteger() == 2010;
}

std::optional<double> Baunebenkosten(double Herstellungswert_OBNK, double BNK_Proz)
{
    const double w = Herstellungswert_OBNK * 0.01 * BNK_Proz;
    return std::isfinite(w) ? std::optional<double>(w) : std::nullopt;
}

QString Wechsel_Warnung(double Vorheriger_Wert, int Vorherige_Art, int Neue_Art)
{
    // Without a positive former value nothing would be lost, so no question is asked.
    if (Vorheriger_Wert <= 0 || Vorherige_Art == Neue_Art)
        return {};
    if (Neue_Art == 2 && Vorherige_Art == 1)
        return QStringLiteral("Der pauschale Gebäudesachwert wird durch den Wechsel gelöscht.\r\nSoll die Änderung "
                              "übernommen werden?");
    if (Neue_Art == 1 && Vorherige_Art == 2)
        return QStringLiteral("Der differenzierte Gebäudesachwert wird durch den Wechsel gelöscht.\r\nSoll die "
                              "Änderung übernommen werden?");
    return {};
}

Dacheingabe Dacheingabe_Pruefen(double Hoehe_DG, double Dachneigung, const Dacheingabe &Bisher)
{
    Dacheingabe d = Bisher;
    // An attic height rules out the pitch; whether the attic edit is enabled stays as it was.
    if (std::fabs(Hoehe_DG) > 0.001) {
        d.Neigung_Aktiv = false;
        d.Neigung_Gebunden = false;
        return d;
    }
    // Only a pitch edit that was disabled is bound anew; one already enabled keeps its binding as
    // it was.
    if (!d.Neigung_Aktiv) {
        d.Neigung_Aktiv = true;
        d.Neigung_Gebunden = true;
    }
    // Without a height the pitch decides: 35 degrees disables the attic edit, 0 enables it again.
    d.Dachgeschoss_Aktiv = std::fabs(Dachneigung) <= 0.001;
    return d;
}

} // namespace qz::buildings
