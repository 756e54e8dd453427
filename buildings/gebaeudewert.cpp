#include "buildings/gebaeudewert.h"

#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"

#include <cmath>
#include <cstdlib>

namespace qz::buildings {

namespace {

// Percentage ways of the special parts: kinds 1 and 3 refer to the
// production cost, kinds 2 and 4 to the time value.
struct GebWert_Anteil {
    const char *art;
    const char *wert;
    const char *proz;
};
constexpr GebWert_Anteil kGebWertHerstellung[] = {{"BBW_ART", "BBW_WERT", "BBW_PROZ"},
                                                  {"BEW_ART", "BEW_WERT", "BEW_PROZ"}};
constexpr GebWert_Anteil kGebWertZeitwert[] = {{"BBZ_ART", "BBZ_WERT", "BBZ_PROZ"},
                                               {"BEZ_ART", "BEZ_WERT", "BEZ_PROZ"}};
// the percentage way of the special parts dialog
constexpr int kGebWertProzentual = 2;

// A finite value into the column; anything else leaves the column empty.
void GebWert_Setze(data::DataSet &g, const char *spalte, long double wert)
{
    if (std::isfinite(static_cast<double>(wert)))
        F(g, spalte).setAsFloat(static_cast<double>(wert));
    else
        F(g, spalte).clear();
}

template <size_t N>
void GebWert_Prozente(data::DataSet &g, const GebWert_Anteil (&anteile)[N], double bezug)
{
    for (const GebWert_Anteil &a : anteile)
        if (!F(g, a.art).isNull() && F(g, a.art).asInteger() == kGebWertProzentual)
            GebWert_Setze(g, a.wert, Runden(2, static_cast<long double>(Zahl(g, a.proz)) * bezug / 100));
}

} // namespace

std::optional<double> AWM_Prozent(int Modell, double G, double R)
{
    if (Modell == 0)
        return std::nullopt;
    if (Ist_Null(G))
        return 0.0;
    const long double g = G;
    const long double a = G - R;
    long double p = 0;
    switch (Modell) {
    case 1: p = (1 - R / g) * 100; break;
    case 2: p = (a * a / (g * g) + a / g) * 0.5L * 100; break;
    case 3:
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

bool Ist_NHK2010(const data::DataSet &Gebaeude)
{
    return F(Gebaeude, "NHK_BASISTABELLE").asInteger() == 3 && F(Gebaeude, "NHK_BASISJAHR").asInteger() == 2010;
}

std::optional<double> Baunebenkosten(double Herstellungswert_OBNK, double BNK_Proz)
{
    const double w = Herstellungswert_OBNK * 0.01 * BNK_Proz;
    return std::isfinite(w) ? std::optional<double>(w) : std::nullopt;
}

void Berechne_AWM_Wert(data::DataSet &g)
{
    Edit_DataSet(g);
    GebWert_Setze(
        g, "AWM_WERT",
        Runden(1, Runden(2, static_cast<long double>(Zahl(g, "AWM_PROZ"))) * Zahl(g, "HERSTELLUNGSWERT_IBNK") * 0.01L));
}

void Berechne_Gebaeudewert(data::DataSet &g, double BKFR_Vorgabe)
{
    if (!g.isActive() || g.isEmpty() || F(g, "BERECHNUNGSART").asInteger() == 1)
        return;
    Edit_DataSet(g);
    const double hw = Zahl(g, "HERSTELLUNGSWERT");
    GebWert_Prozente(g, kGebWertHerstellung, hw);
    const long double obnk = Runden(2, static_cast<long double>(hw) + Zahl(g, "BBW_WERT") + Zahl(g, "BEW_WERT"));
    GebWert_Setze(g, "HERSTELLUNGSWERT_OBNK", obnk);
    if (Ist_NHK2010(g))
        F(g, "BNK_WERT").clear();
    else if (const auto bnk = Baunebenkosten(static_cast<double>(obnk), Zahl(g, "BNK_PROZ")))
        F(g, "BNK_WERT").setAsFloat(*bnk);
    if (Ist_Null(Zahl(g, "BKFR")))
        F(g, "BKFR").setAsFloat(BKFR_Vorgabe);
    GebWert_Setze(g, "HERSTELLUNGSWERT_IBNK", Runden(2, Zahl(g, "BKFR") * (Zahl(g, "BNK_WERT") + obnk)));
    Berechne_AWM_Wert(g);
    const long double zeitwert = Runden(2, static_cast<long double>(Alterswertminderungsfaktor(Zahl(g, "AWM_PROZ")))
                                               * Zahl(g, "HERSTELLUNGSWERT_IBNK"));
    GebWert_Setze(g, "ZEITWERT", zeitwert);
    GebWert_Prozente(g, kGebWertZeitwert, static_cast<double>(zeitwert));
    GebWert_Setze(g, "GEBAEUDEWERT", Runden(2, zeitwert + Zahl(g, "BBZ_WERT") + Zahl(g, "BEZ_WERT")));
}

void Berechne_Alterswertminderung(data::DataSet &g, double BKFR_Vorgabe)
{
    if (!g.isActive() || g.isEmpty())
        return;
    Edit_DataSet(g);
    const int modell = F(g, "AWM_ART").isNull() ? 1 : F(g, "AWM_ART").asInteger();
    const double G = std::trunc(Zahl(g, "GND"));
    const double R = std::trunc(Zahl(g, "RND"));
    if (const auto p = AWM_Prozent(modell, G, R))
        F(g, "AWM_PROZ").setAsFloat(*p);
    Berechne_Gebaeudewert(g, BKFR_Vorgabe);
}

void Setze_Gebaeudealter(data::DataSet &g, int Vertragsjahr, std::optional<int> Fiktives_Baujahr)
{
    if (!g.isActive() || g.isEmpty())
        return;
    const int baujahr = F(g, "BAUJAHR").asInteger();
    if (Zahl(g, "GEB_ALTER") > 0 || baujahr < 1)
        return;
    Edit_DataSet(g);
    F(g, "GEB_ALTER")
        .setAsInteger(Vertragsjahr - (Fiktives_Baujahr && *Fiktives_Baujahr > 0 ? *Fiktives_Baujahr : baujahr));
}

void Berechne_Alter_RND(data::DataSet &g, int Vertragsjahr, const RND_Modell &Modell)
{
    if (!g.isActive() || g.isEmpty() || F(g, "GND").isNull())
        return;
    const double gnd = Zahl(g, "GND");
    Edit_DataSet(g);
    if (F(g, "BAUJAHR").asInteger() >= 1) {
        const double rndAlt = Zahl(g, "RND_OLD");
        if (gnd == rndAlt)
            F(g, "GEB_ALTER").setAsInteger(Vertragsjahr - F(g, "BAUJAHR").asInteger());
        else if (!F(g, "RND_OLD").isNull())
            F(g, "GEB_ALTER").setAsFloat(gnd - rndAlt);
    }
    const double rest = gnd - Zahl(g, "GEB_ALTER");
    if (rest != Zahl(g, "RND_OLD") || F(g, "RND_OLD").isNull()) {
        std::optional<double> modell;
        if (rest >= 1 && Modell)
            modell = Modell(g);
        F(g, "RND_OLD").setAsFloat(rest < 1 ? 0.0 : modell.value_or(rest));
    }
    if (Ist_Null(Zahl(g, "RND")) && Zahl(g, "RND_OLD") > 0)
        F(g, "RND").setAsFloat(Zahl(g, "RND_OLD"));
}

bool Pruefe_Baujahr(data::DataSet &g)
{
    data::Field &b = F(g, "BAUJAHR");
    // the decimal digits, the sign not counted
    int stellen = 0;
    for (qint64 rest = b.isNull() ? 0 : std::llabs(static_cast<qint64>(b.asInteger())); rest != 0; rest /= 10)
        ++stellen;
    if (stellen == 0 || stellen == 4)
        return true;
    Edit_DataSet(g);
    b.clear();
    return false;
}

QString Wechsel_Warnung(double Vorheriger_Wert, int Vorherige_Art, int Neue_Art)
{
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
    if (std::fabs(Hoehe_DG) > 0.001) {
        d.Neigung_Aktiv = false;
        d.Neigung_Gebunden = false;
        return d;
    }
    if (!d.Neigung_Aktiv) {
        d.Neigung_Aktiv = true;
        d.Neigung_Gebunden = true;
    }
    d.Dachgeschoss_Aktiv = std::fabs(Dachneigung) <= 0.001;
    return d;
}

} // namespace qz::buildings
