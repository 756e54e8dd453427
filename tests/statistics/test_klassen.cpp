#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklassedatum.h"
#include "statistics/tstatistikmodulklassefloat.h"
#include "statistics/tstatistikmodulklasseint.h"
#include "statistics/tstatistikmodulklassenliste.h"

#include <gtest/gtest.h>

namespace {

using K = TStatistikmodulKlasseBasis;

TEST(KlassenTest, CaptionsByKindAndType)
{
    struct Fall {
        std::unique_ptr<K> k;
        const char *text;
    };
    auto maske = [](auto k, const char *m) {
        k->Setze_Maske(QString::fromLatin1(m));
        return k;
    };
    Fall faelle[] = {
        {std::make_unique<TStatistikmodulKlasseInt>(K::Erste, 1, 10), "Wert <= 10"},
        {std::make_unique<TStatistikmodulKlasseInt>(K::Letzte, 10, 20), "10 < Wert"},
        {std::make_unique<TStatistikmodulKlasseInt>(K::Innere, 10, 20), "10 < Wert <= 20"},
        {std::make_unique<TStatistikmodulKlasseFloat>(K::Innere, 1.5, 2.25), "1,500 < Wert <= 2,250"},
        {maske(std::make_unique<TStatistikmodulKlasseFloat>(K::Erste, 0, 2.25), "0.0"), "Wert <= 2,3"},
        {std::make_unique<TStatistikmodulKlasseDatum>(K::Letzte, 45000, 45001), "15.03.2023 < Wert"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(f.k->Bezeichnung(), QString::fromUtf8(f.text));
    EXPECT_EQ(faelle[0].k->Untergrenze_Text(), QString());
    EXPECT_EQ(faelle[1].k->Obergrenze_Text(), QString());
    EXPECT_DOUBLE_EQ(faelle[2].k->Klassenmitte(), 15.0);
}

TEST(KlassenTest, BoundsDragEachOther)
{
    TStatistikmodulKlasseInt k(K::Innere, 5, 10);
    k.Setze_Untergrenze(12);
    EXPECT_EQ(k.Obergrenze(), 12);
    k.Setze_Obergrenze(3);
    EXPECT_EQ(k.Untergrenze(), 3);
}

TStatistikmodulKlassenliste drei(auto erzeugen)
{
    TStatistikmodulKlassenliste l;
    l.Hinzufuegen(erzeugen(K::Erste, 0, 10));
    l.Hinzufuegen(erzeugen(K::Innere, 10, 20));
    l.Hinzufuegen(erzeugen(K::Letzte, 20, 30));
    return l;
}

TEST(KlassenTest, EdgeValueBelongsToTheClassItBoundsAbove)
{
    auto ganz = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseInt>(a, u, o); });
    const std::pair<int, int> faelle[] = {{-100, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {1000, 2}};
    for (auto [v, k] : faelle)
        EXPECT_EQ(ganz.Klasse_von_Ganzzahl(v), k) << v;
    EXPECT_THROW(ganz.Klasse_von_Wert(1.0), qz::Exception);

    auto dez = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseFloat>(a, u, o); });
    const std::pair<double, int> dfaelle[] = {{10.00005, 0}, {10.0002, 1}, {20.0, 1}, {20.00011, 2}};
    for (auto [v, k] : dfaelle)
        EXPECT_EQ(dez.Klasse_von_Wert(v), k) << v;
    EXPECT_THROW(dez.Klasse_von_Ganzzahl(1), qz::Exception);

    // dates compare whole days
    auto dat = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseDatum>(a, u, o); });
    EXPECT_EQ(dat.Klasse_von_Wert(10.9), 0);
    EXPECT_EQ(dat.Klasse_von_Wert(11.0), 1);

    TStatistikmodulKlassenliste innen;
    innen.Hinzufuegen(std::make_unique<TStatistikmodulKlasseInt>(K::Innere, 0, 5));
    EXPECT_EQ(innen.Klasse_von_Ganzzahl(7), TStatistikmodulKlassenliste::kKeineKlasse);
}

TEST(KlassenTest, CopyHoldsEveryClassAndTheColumn)
{
    auto l = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseInt>(a, u, o); });
    auto k = l.Kopie();
    ASSERT_EQ(k->Anzahl(), 3);
    EXPECT_NE(k->Get_Klasse(1), l.Get_Klasse(1));
    EXPECT_EQ(k->Get_Klasse(1)->Bezeichnung(), l.Get_Klasse(1)->Bezeichnung());
    EXPECT_EQ(l.Index_von(l.Get_Klasse(2)), 2);
    l.Loeschen(0);
    EXPECT_EQ(l.Anzahl(), 2);
}

TEST(KlassenTest, AutomaticBuildingOfACalculationColumn)
{
    TStatistikmodulBerechnungspalten m;
    m.Spalte_Hinzufuegen(QStringLiteral("x"), QStringLiteral("A"), 2);
    const double werte[] = {1.0, 4.0, 2.5};
    for (int i = 0; i < 3; ++i) {
        m.Zeile_Anhaengen_Ohne_Objektart(i, QString(), 0, 0);
        m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i, werte[i]));
    }
    TStatistikmodulKlassenliste &l = m.Klassenliste();
    l.Automatisch_Bilden(m, 0, 3);
    ASSERT_EQ(l.Anzahl(), 3);
    EXPECT_EQ(l.Get_Klasse(0)->Bezeichnung(), QStringLiteral("Wert <= 2,00"));
    EXPECT_EQ(l.Get_Klasse(1)->Bezeichnung(), QStringLiteral("2,00 < Wert <= 3,00"));
    EXPECT_EQ(l.Get_Klasse(2)->Bezeichnung(), QStringLiteral("3,00 < Wert"));
    EXPECT_EQ(l.Get_Klasse(1)->Werttyp(), 1);
    // whole numbers without decimals; one class is the first kind
    m.Spalte_Hinzufuegen(QStringLiteral("y"), QStringLiteral("B"), 0);
    l.Automatisch_Bilden(m, 1, 1);
    ASSERT_EQ(l.Anzahl(), 1);
    EXPECT_EQ(l.Get_Klasse(0)->Art, K::Erste);
    EXPECT_EQ(l.Get_Klasse(0)->Werttyp(), 0);
    // deleting the classified column empties the list
    m.Spalte_Loeschen(1);
    EXPECT_EQ(l.Anzahl(), 0);
    EXPECT_EQ(l.Spalte(), nullptr);
}

} // namespace
