// Two steps of the building loop: the total useful life of a building by
// the NHK 2000 list and its standard weights, and the operating costs of a
// building from its operating-cost record (the whole record as a share of
// the rent, an amount or an amount per square metre, or the sum of its
// single items).

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "recalc/bodenumrechnung.h"

#include <array>
#include <cmath>

using qz::data::Field;
using qz::data::Query;
using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;

namespace {

// The weights (simple, medium, raised, strongly raised, luxury) of an
// equipment standard given as one of its list entries.
constexpr std::array<std::array<double, 5>, 15> kBkStandardgewichte {{
    {100, 0, 0, 0, 0},
    {0, 100, 0, 0, 0},
    {0, 0, 100, 0, 0},
    {0, 0, 0, 100, 0},
    {0, 0, 0, 0, 100},
    {20, 20, 20, 20, 20},
    {25, 25, 25, 25, 0},
    {33.33, 33.33, 33.33, 0, 0},
    {50, 50, 0, 0, 0},
    {0, 25, 25, 25, 25},
    {0, 33.33, 33.33, 33.33, 0},
    {0, 50, 50, 0, 0},
    {0, 0, 33.33, 33.33, 33.33},
    {0, 0, 50, 50, 0},
    {0, 0, 0, 50, 50},
}};

} // namespace

// Builds the mean of the useful lives found for the five equipment levels, weighted by the
// building's shares at those levels, and stores it in GND. With 50 at level 4 and 50 at level 5
// and lives of 80 and 60 years, the result is (4000 + 3000) / 100 = 70. The building loop runs
// this before Calc_RND and Calc_Gebaeudewert, whose depreciation reads GND.
void TDM_Vertrag_Komplettberechnung::Calc_NHK2000_GND()
{
    if (!Option_GND)
        return;
    try {
        Query &g = Menge(Datensatz::Gebaeude);
        qz::fb::Statement &n = m_db.Anweisung(
            QStringLiteral("SELECT GEWICHT_LUXUS, GEWICHT_STARK_G, GEWICHT_GEHOBEN, GEWICHT_MITTEL, GEWICHT_EINFACH, "
                           "AUSSTATTUNGSSTANDARD, NUTZUNGSGRUPPE, GEBAEUDEART, GEBAEUDETYP FROM NHK_2000 "
                           "WHERE ID_GEBAEUDE=?"));
        n.param(0).setValue(bo::F(g, "ID").asInteger());
        n.execute();
        // Without an NHK_2000 row for the building, GND keeps its captured value.
        if (n.eof()) {
            n.close();
            return;
        }
        // the weights of the levels 1 (luxury) to 5 (simple)
        std::array<double, 6> w {};
        bool alleNull = true;
        // The column index k - 1 relies on the SELECT naming the weights from luxury down to
        // simple, so the order of its first five columns must not change. A null weight counts as
        // 0.
        for (int k = 1; k <= 5; ++k) {
            w[k] = n.isNull(k - 1) ? 0.0 : bo::R(2, n.asDouble(k - 1));
            alleNull = alleNull && Ist_Null(w[k]);
        }
        // The list entry is only a fallback: a single weight that is not zero is enough to ignore
        // AUSSTATTUNGSSTANDARD.
        if (alleNull && !n.isNull(5)) {
            // The table rows run from simple to luxury while w runs the other way, hence the index
            // 5 - k. Entry 8 (50, 50, 0, 0, 0) becomes w[5] = 50 and w[4] = 50. An entry outside 0
            // to 14 leaves all weights at zero, so nothing is written at the end.
            const qint64 standard = n.asInteger(5);
            w = {};
            if (standard >= 0 && standard < static_cast<qint64>(kBkStandardgewichte.size()))
                for (int k = 1; k <= 5; ++k)
                    w[k] = kBkStandardgewichte[static_cast<size_t>(standard)][static_cast<size_t>(5 - k)];
        }
        // The texts are taken out before the statement is closed, as the second query binds them
        // once per level.
        const QString nutz = n.asString(6), geb = n.asString(7), typ = n.asString(8);
        n.close();
        // Level k is bound as ID_STANDARD, so N_NHK2000_GND must count its levels in the same
        // direction as w, from 1 for luxury to 5 for simple.
        qz::fb::Statement &l = m_db.Anweisung(QStringLiteral(
            "SELECT L.GND FROM N_NHK2000_NUTZUNGSGRUPPE O, N_NHK2000_GEBAEUDEART N, N_NHK2000_GND L, "
            "N_NHK2000_GEBAEUDETYP G WHERE O.BEZ=? AND N.ID_NUTZUNGSGRUPPE=O.ID AND N.BEZ=? AND L.ID_GEBAEUDEART=N.ID "
            "AND L.ID_STANDARD=? AND L.ID_GEBAEUDETYP=G.ID AND G.BEZ=?"));
        long double s = 0, summe = 0;
        for (int k = 1; k <= 5; ++k) {
            l.param(0).setValue(nutz);
            l.param(1).setValue(geb);
            l.param(2).setValue(k);
            l.param(3).setValue(typ);
            l.execute();
            // A level without a row is left out of both sums, so its weight does not pull the mean
            // towards zero.
            if (!l.eof()) {
                s += (l.isNull(0) ? 0.0 : l.asDouble(0)) * w[static_cast<size_t>(k)];
                summe += w[static_cast<size_t>(k)];
            }
            l.close();
        }
        // Dividing by the weights actually used, not by 100, also suits the entries of three times
        // 33.33: lives of 60, 70 and 80 give 6999.3 / 99.99 = 70. When no weighted level was found
        // the sum is 0, and this test prevents the division and keeps GND.
        if (std::fabs(static_cast<double>(summe)) > 0.001) {
            Edit_DataSet(g);
            bo::F(g, "GND").setAsInteger(static_cast<int>(Runden(0, s / summe)));
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_NHK2000_GND"), qz::Meldung_Von(e));
    }
}

// Derives the amount per square metre from BWK_WERT, so it must run after that field has its new
// value. A zero area keeps the old BWK_WERT_QM.
void TDM_Vertrag_Komplettberechnung::Calc_BWK_QM()
{
    Query &g = Menge(Datensatz::Gebaeude);
    const double flaeche = bo::Wert(g, "FLAECHE_MIETEINHEITEN");
    if (flaeche != 0.0) {
        Edit_DataSet(g);
        bo::F(g, "BWK_WERT_QM").setAsFloat(bo::Wert(g, "BWK_WERT") / flaeche);
    }
}

// Expresses BWK_WERT as a percentage of the yearly rent with three decimals: 1,234 of 10,000 gives
// 12.34. A zero rent keeps the old percentage. Like Calc_BWK_QM it needs the final BWK_WERT.
void TDM_Vertrag_Komplettberechnung::Calc_BWK_Proz()
{
    Query &g = Menge(Datensatz::Gebaeude);
    const double miete = bo::Wert(g, "MIETE_ORT_JAHR");
    if (miete != 0.0) {
        Edit_DataSet(g);
        bo::F(g, "BWK_PROZ").setAsFloat(bo::R(3, static_cast<long double>(bo::Wert(g, "BWK_WERT")) / miete * 100));
    }
}

// Adds the single items of the open record into the building's BWK_WERT and then derives the
// percentage and the amount per square metre from it, which is why those two calls come last.
void TDM_Vertrag_Komplettberechnung::Summe_BWK_Einzelkosten()
{
    Query &g = Menge(Datensatz::Gebaeude);
    const Query &b = Menge(Datensatz::BWK);
    long double summe = 0;
    // Each item is rounded before it is added, so the total matches the displayed amounts: 100.004
    // twice gives 200.00, not 200.01.
    for (const char *s : {"KOSTEN_VERW", "KOSTEN_INST", "MIETAUSFALLWAGNIS", "KOSTEN_BETRIEB"})
        summe += bo::R(2, bo::Wert(b, s));
    // A FLAG_SCHOENHEIT of 1 keeps this item out of the total, even if the record still holds an
    // amount.
    if (bo::Wert(b, "FLAG_SCHOENHEIT") != 1)
        summe += bo::R(2, bo::Wert(b, "SCHOENHEIT"));
    Edit_DataSet(g);
    bo::F(g, "BWK_WERT").setAsFloat(static_cast<double>(summe));
    Calc_BWK_Proz();
    Calc_BWK_QM();
}

// Brings the building's operating costs up to date from whichever figure its record treats as the
// input. It is the last step of the building loop and needs the rents of Calc_Mieten_Gebaeude,
// since MIETE_ORT_JAHR_G enters one of the items below.
void TDM_Vertrag_Komplettberechnung::Calc_BWK()
{
    if (!Option_BWK)
        return;
    try {
        Query &g = Menge(Datensatz::Gebaeude);
        Query &b = Menge(Datensatz::BWK);
        // Only null stops the step here; a percentage or rent of zero goes on and is dealt with
        // further down.
        if (bo::F(g, "BWK_PROZ").isNull() || bo::F(g, "MIETE_ORT_JAHR").isNull())
            return;
        // The record of a previous building may still be open, because the branch for
        // ART_BERECHNUNG 1 returns without closing it. It has to be closed before another ID is
        // bound.
        b.close();
        if (g.isEmpty())
            return;
        const double miete = bo::Wert(g, "MIETE_ORT_JAHR");
        // A rent of 12,000 at 2.5 percent gives 300.00. The rent is the one read above, so all
        // items share the same base.
        const auto prozentDerMiete = [miete](double p) { return bo::R(2, static_cast<long double>(miete) * p / 100); };
        // Without a record the percentage held by the building is the input, and only the amount
        // follows from it.
        if (bo::F(g, "ID_BWK").isNull()) {
            Edit_DataSet(g);
            bo::F(g, "BWK_WERT").setAsFloat(prozentDerMiete(bo::Wert(g, "BWK_PROZ")));
            return;
        }
        b.paramByName(QStringLiteral("ID")).setValue(bo::F(g, "ID_BWK").asInteger());
        b.open();
        // a record the building names but that does not exist: nothing is created
        if (b.isEmpty()) {
            b.close();
            return;
        }
        const QString name = bo::F(g, "BEZEICHNUNG").asString();
        // This case is left to the user: the notice is given and the step ends before either
        // dataset is put into edit mode.
        if (bo::Wert(b, "ART_BERECHNUNG") == 1) {
            Hinweis(QStringLiteral("Die automatisierte Neuberechnung unterstützt nicht den Ansatz 'einzeln für jede "
                                   "Mieteinheit ansetzen' für die Bewirtschaftungskosten.\r\nBitte aktualisieren Sie "
                                   "manuell die Bewirtschaftungskosten für das Gebäude '")
                        + name + QStringLiteral("' im aktuellen Vertrag."),
                    QStringLiteral("Die automatisierte Neuberechnung unterstützt nicht den Ansatz 'einzeln für jede "
                                   "Mieteinheit ansetzen' für die Bewirtschaftungskosten."));
            return;
        }
        Edit_DataSet(b);
        if (bo::Wert(b, "ART_BERECHNUNG") == 0) {
            const double flaeche = bo::Wert(g, "FLAECHE_MIETEINHEITEN");
            // An area of 85.5 at a rate of 12 gives 1,026.00.
            const auto jeQm = [flaeche](double qm) { return static_cast<double>(Runde_Produkt(2, flaeche, qm)); };
            const int form = static_cast<int>(bo::Wert(b, "ART_FORM"));
            if (form == 0) {
                // ART_ANSATZ tells which of the three figures percentage, amount and amount per
                // square metre is the input; the other two are derived from it, so the order of
                // the calls differs from case to case.
                switch (static_cast<int>(bo::Wert(b, "ART_ANSATZ"))) {
                case 0:
                    // The percentage leads: 20 percent of 12,000 gives 2,400, which over 100
                    // square metres is 24. A percentage of zero keeps the amount, and only the
                    // figure per square metre is refreshed.
                    if (bo::Wert(g, "BWK_PROZ") != 0.0) {
                        Edit_DataSet(g);
                        bo::F(g, "BWK_WERT").setAsFloat(miete * (bo::Wert(g, "BWK_PROZ") / 100));
                    }
                    Calc_BWK_QM();
                    break;
                // The amount leads and is not touched.
                case 1:
                    Calc_BWK_QM();
                    Calc_BWK_Proz();
                    break;
                // The rate per square metre leads, so the amount must be written before the
                // percentage is taken from it.
                case 2:
                    Edit_DataSet(g);
                    bo::F(g, "BWK_WERT")
                        .setAsFloat(static_cast<double>(
                            Runde_Produkt(2, bo::Wert(g, "BWK_WERT_QM"), bo::Wert(g, "FLAECHE_MIETEINHEITEN"))));
                    Calc_BWK_Proz();
                    break;
                default: break;
                }
            } else if (form == 1) {
                const bool modell2 = bo::Wert(b, "BWK_MODELL") == 2;
                // Values go straight into the record being edited, so later lines can read them
                // back as inputs.
                const auto setze = [&b](const char *feld, double wert) { bo::F(b, feld).setAsFloat(wert); };
                // a single item by its kind: 0 percent of the rent, 2 per square metre, else kept
                const auto posten = [&](const char *feld, const char *art, const char *proz, const char *qm) {
                    const int a = static_cast<int>(bo::Wert(b, art));
                    if (a == 0)
                        setze(feld, prozentDerMiete(bo::Wert(b, proz)));
                    else if (a == 2)
                        setze(feld, jeQm(bo::Wert(b, qm)));
                };
                if (modell2) {
                    // Ten units at a flat rate of 300 give 3,000.00; the two garage items below
                    // work the same way.
                    setze("VERW_WOHNUNG_WERT", bo::R(2, static_cast<long double>(bo::Wert(b, "VERW_WOHNUNG_PAUSCH"))
                                                            * bo::Wert(b, "VERW_WOHNUNG_ANZ")));
                    setze("VERW_GARAGE_WERT", bo::R(2, static_cast<long double>(bo::Wert(b, "VERW_GARAGE_PAUSCH"))
                                                           * bo::Wert(b, "VERW_GARAGE_ANZ")));
                    setze("VERW_GARAGE_WERT_G", bo::R(2, static_cast<long double>(bo::Wert(b, "VERW_GARAGE_PAUSCH_G"))
                                                             * bo::Wert(b, "VERW_GARAGE_ANZ_G")));
                    setze("KOSTEN_VERW_G", prozentDerMiete(bo::Wert(b, "VERW_GEWERBE_PROZ")));
                    // Reads back the four parts written just above, so it has to stay behind them.
                    setze("KOSTEN_VERW", bo::Wert(b, "VERW_WOHNUNG_WERT") + bo::Wert(b, "VERW_GARAGE_WERT")
                                             + bo::Wert(b, "KOSTEN_VERW_G") + bo::Wert(b, "VERW_GARAGE_WERT_G"));
                } else if (bo::Wert(b, "KOSTEN_VERW_ART") == 0) {
                    // Any other KOSTEN_VERW_ART keeps the captured amount; unlike in posten, there
                    // is no case per square metre.
                    setze("KOSTEN_VERW", prozentDerMiete(bo::Wert(b, "KOSTEN_VERW_PROZ")));
                }
                posten("KOSTEN_INST", "KOSTEN_INST_ART", "KOSTEN_INST_PROZ", "KOSTEN_INST_QM");
                if (bo::Wert(b, "FLAG_SCHOENHEIT") == 0)
                    posten("SCHOENHEIT", "SCHOENHEIT_ART", "SCHOENHEIT_PROZ", "SCHOENHEIT_QM");
                if (modell2) {
                    setze("KOSTEN_MIETAUSFALL_W", prozentDerMiete(bo::Wert(b, "MIETAUSFALL_PROZ_W")));
                    setze("KOSTEN_MIETAUSFALL_G", bo::R(2, static_cast<long double>(bo::Wert(b, "MIETAUSFALL_PROZ_G"))
                                                               / 100 * bo::Wert(g, "MIETE_ORT_JAHR_G")));
                    // Sums the two parts just written, in place of the choice by kind that the
                    // other model offers.
                    setze("MIETAUSFALLWAGNIS",
                          bo::Wert(b, "KOSTEN_MIETAUSFALL_W") + bo::Wert(b, "KOSTEN_MIETAUSFALL_G"));
                } else {
                    posten("MIETAUSFALLWAGNIS", "MIETAUSFALLWAGNIS_ART", "MIETAUSFALLWAGNIS_PROZ",
                           "MIETAUSFALLWAGNIS_QM");
                }
                posten("KOSTEN_BETRIEB", "KOSTEN_BETRIEB_ART", "KOSTEN_BETRIEB_PROZ", "KOSTEN_BETRIEB_QM");
                // Must follow all the items, because it reads them from the record, which is still
                // in edit mode at this point.
                Summe_BWK_Einzelkosten();
            }
        }
        // Other values of ART_BERECHNUNG or ART_FORM also arrive here, with no figure
        // recalculated.
        Post_DataSet(b);
        b.close();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_BWK"), qz::Meldung_Von(e));
    }
}
