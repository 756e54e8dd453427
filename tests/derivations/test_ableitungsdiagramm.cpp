// The series of the derivation chart and the point styles and colours of
// the diagram unit.

#include "derivations/ableitungsdiagramm.h"

#include <gtest/gtest.h>

using namespace qz::derivations;

namespace {

QStringList titel(const QList<Diagrammreihe> &r)
{
    QStringList t;
    for (const Diagrammreihe &s : r)
        t << s.Titel;
    return t;
}

Diagrammgruppe gruppe()
{
    Diagrammgruppe g;
    g.Name = QStringLiteral("Mitte");
    g.Art = 1;
    g.Parameter = {0.5, -1.0, {}, {}};
    g.Treffer = {{43900, 1.2, true, QStringLiteral("7/2020")},
                 {44100, 1.3, false, QStringLiteral("9/2020")},
                 {44000, 1.25, true, QStringLiteral("8/2020")}};
    g.Indexstichtag = QDate(2020, 7, 1);
    g.Indexwert = 1.2;
    g.Fix1 = {43800, 1.1};
    g.Symbol_Aktiv = 8;
    return g;
}

} // namespace

TEST(AbleitungsdiagrammTest, SeriesOfAGroup)
{
    const QList<Diagrammreihe> r = Ableitungsdiagramm::Gruppe_Zeichnen(gruppe(), true);
    EXPECT_EQ(titel(r), QStringList({QStringLiteral("Mitte (inaktiv)"), QStringLiteral("Mitte (aktiv)"),
                                     QStringLiteral("Mitte (Kurve)"), QStringLiteral("Mitte (Kurve +30%)"),
                                     QStringLiteral("Mitte (Kurve -30%)"), QString(),
                                     QStringLiteral("Mitte (BoPÄ: 1,20 zum Indexstichtag: 01.07.2020)"),
                                     QStringLiteral("Mitte (Fixpunkt)")}));
    EXPECT_EQ(r[1].Punkte.size(), 2);
    EXPECT_EQ(r[1].Punkte[0].Beschriftung, QStringLiteral("7/2020"));
    // the curve's 100 points from the fix point's date to one hundredth of
    // the range before the latest hit
    const Diagrammreihe &kurve = r[2];
    ASSERT_EQ(kurve.Punkte.size(), 100);
    EXPECT_DOUBLE_EQ(kurve.Punkte.first().x, 43800);
    EXPECT_DOUBLE_EQ(kurve.Punkte.last().x, 43800 + 99 * 3.0);
    EXPECT_DOUBLE_EQ(kurve.Punkte.first().y, 0.5 * 4.38 - 1.0);
    EXPECT_DOUBLE_EQ(r[3].Punkte.first().y, 1.3 * kurve.Punkte.first().y);
    EXPECT_FALSE(r[5].In_Legende);
    EXPECT_TRUE(r[5].Linie);
}

TEST(AbleitungsdiagrammTest, WhatAGroupLeavesOut)
{
    struct Fall {
        const char *name;
        std::function<void(Diagrammgruppe &)> aendern;
        QStringList fehlt;
        int anzahl;
    } faelle[] = {
        {"no hits", [](Diagrammgruppe &g) { g.Treffer.clear(); }, {}, 0},
        {"all inactive",
         [](Diagrammgruppe &g) {
             for (Indextreffer &t : g.Treffer)
                 t.Aktiv = false;
         },
         {QStringLiteral("Mitte (aktiv)")},
         5},
        {"no parameters", [](Diagrammgruppe &g) { g.Parameter = {}; }, {QStringLiteral("Mitte (Kurve)")}, 5},
        {"a mean", [](Diagrammgruppe &g) { g.Art = 5; }, {QStringLiteral("Mitte (Fixpunkt)")}, 5},
    };
    for (const Fall &c : faelle) {
        Diagrammgruppe g = gruppe();
        c.aendern(g);
        const QList<Diagrammreihe> r = Ableitungsdiagramm::Gruppe_Zeichnen(g, false);
        EXPECT_EQ(r.size(), c.anzahl) << c.name;
        for (const QString &t : c.fehlt)
            EXPECT_FALSE(titel(r).contains(t)) << c.name;
    }
    // a mean draws a horizontal curve at a
    Diagrammgruppe m = gruppe();
    m.Art = 5;
    const QList<Diagrammreihe> r = Ableitungsdiagramm::Gruppe_Zeichnen(m, false);
    EXPECT_DOUBLE_EQ(r[2].Punkte.first().y, 0.5);
    EXPECT_DOUBLE_EQ(r[2].Punkte.last().y, 0.5);
    // the index-date point needs a positive value, its line does not
    Diagrammgruppe n = gruppe();
    n.Indexwert = 0;
    const QList<Diagrammreihe> s = Ableitungsdiagramm::Gruppe_Zeichnen(n, false);
    EXPECT_EQ(s[3].Punkte.size(), 2);
    EXPECT_TRUE(s[4].Punkte.isEmpty());
    // the index-date line runs from the lowest value shown, not from 0
    const QList<Diagrammreihe> t = Ableitungsdiagramm::Gruppe_Zeichnen(gruppe(), false);
    EXPECT_DOUBLE_EQ(t[3].Punkte[0].y, 1.2);
    EXPECT_DOUBLE_EQ(t[3].Punkte[1].y, 1.2);
    EXPECT_DOUBLE_EQ(s[3].Punkte[0].y, 0);
}

// Contracts whose price was not yet converted to its standard land value
// have no land price change: no point, no range; without any converted
// contract the group draws nothing.
TEST(AbleitungsdiagrammTest, ContractsWithoutALandPriceChangeAreNotDrawn)
{
    Diagrammgruppe g = gruppe();
    g.Fix1 = {};
    g.Treffer[2].Ohne_Wert = true;
    g.Treffer[2].Wert = 0;
    const QList<Diagrammreihe> r = Ableitungsdiagramm::Gruppe_Zeichnen(g, false);
    ASSERT_EQ(titel(r).value(1), QStringLiteral("Mitte (aktiv)"));
    EXPECT_EQ(r[1].Punkte.size(), 1);
    // the curve's range ends at the latest drawn contract
    EXPECT_DOUBLE_EQ(r[2].Punkte.first().x, 43900);
    EXPECT_DOUBLE_EQ(r[3].Punkte[0].y, 1.2);
    for (Indextreffer &t : g.Treffer)
        t.Ohne_Wert = true;
    EXPECT_TRUE(Ableitungsdiagramm::Gruppe_Zeichnen(g, false).isEmpty());
}
