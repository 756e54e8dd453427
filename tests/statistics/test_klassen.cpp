/*
 * Checks value classes, the list that holds them, their automatic building from a calculation
 * column, their editing by hand, and colour texts. Neighbouring classes share an edge, and an edge
 * value belongs to the class below it; most expected numbers follow from that rule and from the
 * first and last class being open to the outside. The tests on hand work share a fixture whose
 * list belongs to its calculation columns, and they change that list step by step, so each
 * expectation builds on the calls before it.
 */
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "statistics/klassenbildung.h"
#include "statistics/klassenfarben.h"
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
    // Sets the number format on a new class and hands the same object on, so that a formatted
    // class fits into the table as one expression.
    auto maske = [](auto k, const char *m) {
        k->Setze_Maske(QString::fromLatin1(m));
        return k;
    };
    // A plain array because the cases hold a unique_ptr: a std::vector filled from an initializer
    // list would have to copy them. The default format gives the decimal class three places, and
    // the mask 0.0 turns 2.25 into 2,3. Dates are day numbers, 45000 being 15.03.2023.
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
    // The outer side of a first or last class has no text, although a number was given for it
    // (here 1, and 20 for the last class).
    EXPECT_EQ(faelle[0].k->Untergrenze_Text(), QString());
    EXPECT_EQ(faelle[1].k->Obergrenze_Text(), QString());
    EXPECT_DOUBLE_EQ(faelle[2].k->Klassenmitte(), 15.0);
}

TEST(KlassenTest, BoundsDragEachOther)
{
    TStatistikmodulKlasseInt k(K::Innere, 5, 10);
    // 12 lies above the upper bound 10, which is pulled up to 12. Setting the upper bound to 3
    // then pulls the lower one down from 12, so the bounds don't cross.
    k.Setze_Untergrenze(12);
    EXPECT_EQ(k.Obergrenze(), 12);
    k.Setze_Obergrenze(3);
    EXPECT_EQ(k.Untergrenze(), 3);
}

// Builds a first, an inner and a last class with the shared edges 10 and 20. The callable picks
// the class type from kind and bounds, so the same layout serves whole numbers, decimals and
// dates.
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
    // -100 and 1000 lie outside the stored bounds 0 and 30 but still find a class, because the
    // first class is open below and the last one above. 10 stays in class 0 and 11 is the first
    // whole number of class 1.
    const std::pair<int, int> faelle[] = {{-100, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {1000, 2}};
    for (auto [v, k] : faelle)
        EXPECT_EQ(ganz.Klasse_von_Ganzzahl(v), k) << v;
    // A list of whole-number classes refuses a lookup by decimal value, and the decimal list below
    // refuses the lookup by whole number. The caller has to pick the method that fits the class
    // type.
    EXPECT_THROW(ganz.Klasse_von_Wert(1.0), qz::Exception);

    auto dez = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseFloat>(a, u, o); });
    // Decimal edges have a small tolerance: 0.00005 above the edge still counts as the edge,
    // 0.00011 above it no longer does.
    const std::pair<double, int> dfaelle[] = {{10.00005, 0}, {10.0002, 1}, {20.0, 1}, {20.00011, 2}};
    for (auto [v, k] : dfaelle)
        EXPECT_EQ(dez.Klasse_von_Wert(v), k) << v;
    EXPECT_THROW(dez.Klasse_von_Ganzzahl(1), qz::Exception);

    // dates compare whole days
    auto dat = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseDatum>(a, u, o); });
    // 10.9 is still day 10 and so belongs to the class that ends with 10.
    EXPECT_EQ(dat.Klasse_von_Wert(10.9), 0);
    EXPECT_EQ(dat.Klasse_von_Wert(11.0), 1);

    TStatistikmodulKlassenliste innen;
    innen.Hinzufuegen(std::make_unique<TStatistikmodulKlasseInt>(K::Innere, 0, 5));
    // 7 is above the inner class 0 to 5, and there is no last class to take it.
    EXPECT_EQ(innen.Klasse_von_Ganzzahl(7), TStatistikmodulKlassenliste::kKeineKlasse);
}

TEST(KlassenTest, CopyHoldsEveryClassAndTheColumn)
{
    auto l = drei([](quint8 a, int u, int o) { return std::make_unique<TStatistikmodulKlasseInt>(a, u, o); });
    auto k = l.Kopie();
    ASSERT_EQ(k->Anzahl(), 3);
    // The copy has class objects of its own with equal contents.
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
    // Smallest value 1, largest 4, three classes: each is (4 - 1) / 3 = 1 wide, which puts the
    // edges at 2 and 3. The captions take the two decimals of the column.
    l.Automatisch_Bilden(m, 0, 3);
    ASSERT_EQ(l.Anzahl(), 3);
    EXPECT_EQ(l.Get_Klasse(0)->Bezeichnung(), QStringLiteral("Wert <= 2,00"));
    EXPECT_EQ(l.Get_Klasse(1)->Bezeichnung(), QStringLiteral("2,00 < Wert <= 3,00"));
    EXPECT_EQ(l.Get_Klasse(2)->Bezeichnung(), QStringLiteral("3,00 < Wert"));
    EXPECT_EQ(l.Get_Klasse(1)->Werttyp(), 1);
    // whole numbers without decimals; one class is the first kind
    m.Spalte_Hinzufuegen(QStringLiteral("y"), QStringLiteral("B"), 0);
    // Building again replaces the three classes above instead of adding to them.
    l.Automatisch_Bilden(m, 1, 1);
    ASSERT_EQ(l.Anzahl(), 1);
    EXPECT_EQ(l.Get_Klasse(0)->Art, K::Erste);
    EXPECT_EQ(l.Get_Klasse(0)->Werttyp(), 0);
    // deleting the classified column empties the list
    m.Spalte_Loeschen(1);
    EXPECT_EQ(l.Anzahl(), 0);
    // The list lets go of its column as well, since the column no longer exists.
    EXPECT_EQ(l.Spalte(), nullptr);
}

// Hand work on the classes of a whole-number calculation column over the
// values 0, 25, 26, 100 (and a row without value).
class KlassenbildungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.Spalte_Hinzufuegen(QStringLiteral("x"), QStringLiteral("A"), 0);
        const int werte[] = {0, 25, 26, 100};
        // The fifth row gets no value, which is the case that later has to end up with class -1.
        for (int i = 0; i < 5; ++i) {
            m.Zeile_Anhaengen_Ohne_Objektart(i, QString(), 0, 0);
            if (i < 4)
                m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertInt::Create_Mit_ID(i, werte[i]));
        }
        m.Matrix_Aufbauen();
        // The list is tied to the column but still has no classes, the starting point of the test
        // on adding.
        l.Setze_Spalte(m.GetSpalte(0));
    }
    QStringList bezeichnungen() const
    {
        QStringList b;
        for (int i = 0; i < l.Anzahl(); ++i)
            b << l.Get_Klasse(i)->Bezeichnung();
        return b;
    }
    TStatistikmodulBerechnungspalten m;
    // A reference to the list inside m. It is initialised by a call on m, so it must stay declared
    // after it.
    TStatistikmodulKlassenliste &l = m.Klassenliste();
};

TEST_F(KlassenbildungTest, AddingSplitsAtTheMiddleAndAnEmptyListGetsTwoClasses)
{
    using namespace qz::statistics;
    Klasse_Hinzufuegen(l, m, -1);
    // The values run from 0 to 100, so the two classes meet at 50. The next call halves 50 to 100
    // at 75, and the one for class 0 halves 0 to 50 at 25.
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 50", "50 < Wert"}));
    // no focused row: the last class splits, the new last class has kind 1
    Klasse_Hinzufuegen(l, m, -1);
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 50", "50 < Wert <= 75", "75 < Wert"}));
    EXPECT_EQ(l.Get_Klasse(2)->Art, K::Letzte);
    // an inner split keeps the first class first
    Klasse_Hinzufuegen(l, m, 0);
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 25", "25 < Wert <= 50", "50 < Wert <= 75", "75 < Wert"}));
    EXPECT_EQ(l.Get_Klasse(0)->Art, K::Erste);
    EXPECT_EQ(l.Get_Klasse(1)->Art, K::Innere);
    // the only class splits into a first and a last one
    l.Automatisch_Bilden(m, 0, 1);
    Klasse_Hinzufuegen(l, m, 0);
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 50", "50 < Wert"}));
    EXPECT_EQ(l.Klasse_von_Ganzzahl(0), 0);
}

TEST_F(KlassenbildungTest, RemovingHandsTheBoundsOnAndKeepsTwoClasses)
{
    using namespace qz::statistics;
    l.Automatisch_Bilden(m, 0, 4);
    ASSERT_EQ(bezeichnungen(), (QStringList {"Wert <= 25", "25 < Wert <= 50", "50 < Wert <= 75", "75 < Wert"}));
    // an inner class: its middle becomes the neighbours' edge
    Klasse_Entfernen(l, 1);
    // Class 1 ran from 25 to 50. Its middle 37.5 becomes the whole-number edge 38 between its
    // former neighbours.
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 38", "38 < Wert <= 75", "75 < Wert"}));
    // the first class: the next one becomes first with its lower bound
    Klasse_Entfernen(l, 0);
    EXPECT_EQ(l.Get_Klasse(0)->Art, K::Erste);
    // The caption of a first class doesn't show its lower bound, so it is read directly: the
    // removed class has handed on its 0 in place of 38.
    EXPECT_EQ(Grenze(l, 0, true), 0);
    EXPECT_FALSE(Klasse_Entfernbar(l, 0));
    // Called although the class can't be removed: with two classes left the call changes nothing.
    Klasse_Entfernen(l, 0);
    EXPECT_EQ(l.Anzahl(), 2);
    EXPECT_FALSE(Klasse_Entfernbar(l, -1));
}

TEST_F(KlassenbildungTest, EditedBoundsAreCheckedAndMoveTheNeighbour)
{
    using namespace qz::statistics;
    l.Automatisch_Bilden(m, 0, 4); // 0-25-50-75-100
    EXPECT_FALSE(Grenze_Bearbeitbar(l, 0, true));
    EXPECT_FALSE(Grenze_Bearbeitbar(l, 3, false));
    EXPECT_TRUE(Grenze_Bearbeitbar(l, 1, true));
    // Cases on the edges 0-25-50-75-100, with an empty rule for values that are accepted. Class 1
    // runs from 25 to 50: 60 passes its own end, 20 its own start, and 80 the end 75 of the next
    // class. For class 2, -1 lies below the start 25 of the class before it. A value equal to a
    // limit passes, as 0 does for class 1.
    const struct {
        int klasse;
        bool unten;
        double wert;
        const char *regel;
    } faelle[] = {
        {1, true, 60, "Der neue Anfangswert darf nicht grösser als der Endwert der Klasse sein. "},
        {2, true, -1, "Der neue Anfangswert darf nicht kleiner als der Startwert der vorherigen Klasse sein. "},
        {1, false, 20, "Der neue Endwert darf nicht kleiner als der Startwert der Klasse sein. "},
        {1, false, 80, "Der neue Anfangswert darf nicht grösser als der Endwert der nächsten Klasse sein. "},
        {1, true, 0, ""},
        {2, false, 75, ""},
    };
    for (const auto &f : faelle) {
        // The check must leave the list as it is, because the later cases count on the same
        // bounds.
        const QString grund = Grenze_Pruefen(l, f.klasse, f.unten, f.wert);
        EXPECT_EQ(grund, *f.regel ? QStringLiteral("Ungültige Eingabe:\r\n") + QString::fromUtf8(f.regel) : QString())
            << f.klasse << f.unten << f.wert;
    }
    // equal to the first class's lower bound: taken, the first class has width 0
    Grenze_Setzen(l, 1, true, 0);
    EXPECT_EQ(bezeichnungen(), (QStringList {"Wert <= 0", "0 < Wert <= 50", "50 < Wert <= 75", "75 < Wert"}));
    Grenze_Setzen(l, 2, false, 70);
    // Setting the upper bound of class 2 has moved the lower bound of class 3 with it, so no gap
    // opens between them.
    EXPECT_EQ(Grenze(l, 3, true), 70);
}

TEST_F(KlassenbildungTest, RowsGetTheClassOfTheirValueAndMinusOneWithout)
{
    using namespace qz::statistics;
    l.Automatisch_Bilden(m, 0, 4);
    Klassen_Zuordnen(m);
    // The values are 0, 25, 26 and 100: 25 is the upper edge of class 0 and stays there, 26 starts
    // class 1.
    const int erwartet[] = {0, 0, 1, 3, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.Get_Zeile(i)->Klasse, erwartet[i]) << i;
}

TEST(KlassenfarbenTest, ColourTextsBothWays)
{
    using namespace qz::statistics;
    // A colour number keeps red in its lowest byte, so clRed is 0x0000FF, the same number as the
    // decimal text 255. Names are found without regard to case, and a text that is no colour gives
    // an empty optional, which differs from the colour 0.
    const struct {
        const char *text;
        std::optional<qint32> farbe;
    } faelle[] = {{"$00C2FAFF", 0xC2FAFF}, {"clRed", 0x0000FF},   {"clskyblue", 0xF0CAA6},
                  {"255", 0xFF},           {"rot", std::nullopt}, {"", std::nullopt}};
    for (const auto &f : faelle)
        EXPECT_EQ(Farbe_Aus_Text(QLatin1String(f.text)), f.farbe) << f.text;
    EXPECT_EQ(Farbe_Als_Text(0x002C489E), QStringLiteral("$002C489E"));
    // A colour with a known name is written by that name, so the hexadecimal form above is for the
    // others.
    EXPECT_EQ(Farbe_Als_Text(0x0000FF), QStringLiteral("clRed"));
}

} // namespace
