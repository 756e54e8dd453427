// The points grid per model (captions, maxima, the exclusive bathroom rows),
// the checks of an entry and the totals; the default shares of the
// preserved parts and the fictitious new year after a core renovation.

#include "buildings/kernsanierung.h"
#include "buildings/modernisierungspunkte.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace qz::buildings;
using namespace qz::buildings::modernisierung;

// Checks the calculation rules behind the modernisation points and the core renovation as plain
// functions, with values in and values out and no database. On the points side, Raster_fuer yields
// the grid of a model, Pruefe holds the entered points against that grid, and Summiere adds them
// up without knowing a grid. On the renovation side, the preserved shares in percent turn into a
// fictitious age, which is subtracted from a starting year. Most tests run a local table of cases
// in a loop and name the failing case in the output.
TEST(Modernisierungspunkte, MaximaPerModelAddUpTo20)
{
    // The maxima stand in the order of the Element values, because the loop compares them with
    // r.Zeilen by the same index. Only the end of the caption is listed; its common beginning is
    // checked separately.
    struct Fall {
        int methode;
        std::array<int, kElemente> maxima;
        bool baeder_sichtbar;
        const char *titel;
    };
    const Fall faelle[] = {
        {1, {3, 2, 2, 2, 2, 2, 3, 3, 3}, true, "(gem. \"AGVGA-NRW/Tarnholt\")"},
        {2, {4, 2, 2, 2, 4, 2, 0, 2, 2}, false, "(gem. \"Sachwertrichtlinie\")"},
        {3, {4, 2, 2, 2, 4, 2, 3, 2, 2}, false, "(gem. \"Tarnholt/Hallmer\")"},
        {4, {4, 2, 2, 2, 4, 2, 0, 2, 2}, false, "(gem. \"ImmoWertV21\")"},
        {0, {3, 2, 2, 2, 2, 2, 3, 3, 3}, true, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.methode);
        const Raster r = Raster_fuer(f.methode);
        int summe = 0;
        for (int i = 0; i < kElemente; ++i) {
            EXPECT_EQ(r.Zeilen[i].Maximum, f.maxima[i]) << i;
            // Hidden rows stay out of the sum. Model 3 hides the installed bathrooms but still
            // gives them a maximum of 3, so counting them would make 23 instead of 20.
            if (r.Zeilen[i].Sichtbar)
                summe += r.Zeilen[i].Maximum;
        }
        // with model 1 the bathroom rows are alternatives: the smaller one goes
        if (f.methode == 1)
            summe -= std::min(r.Zeilen[Modern_Baeder].Maximum, r.Zeilen[Baeder].Maximum);
        // Method 0 is left out because its maxima add up to 22: both bathroom rows are visible and
        // the smaller one is subtracted for model 1 only, where 22 - 2 = 20.
        if (f.methode != 0) {
            EXPECT_EQ(summe, 20);
        }
        EXPECT_EQ(r.Zeilen[Baeder].Sichtbar, f.baeder_sichtbar);
        EXPECT_EQ(r.Oder_Sichtbar, f.baeder_sichtbar);
        // Hiding the row and setting its points to 0 are separate properties: model 3 hides it
        // without zeroing, models 2 and 4 do both.
        EXPECT_EQ(r.Zeilen[Baeder].Punkte_Nullen, f.methode == 2 || f.methode == 4);
        EXPECT_TRUE(r.Titel.startsWith(QStringLiteral("Assistent zur Ermittlung der Modernisierungspunkte")));
        EXPECT_TRUE(r.Titel.endsWith(QString::fromUtf8(f.titel)));
    }
    // The two captions differ only in the apostrophe, so a shared text for both methods would fail
    // here.
    EXPECT_EQ(Raster_fuer(0).Zeilen[Baeder].Beschriftung, QStringLiteral("Einbau von Bädern / WC's etc."));
    EXPECT_EQ(Raster_fuer(1).Zeilen[Baeder].Beschriftung, QStringLiteral("Einbau von Bädern / WCs etc."));
}

TEST(Modernisierungspunkte, ImmoWertVMaximaAreThePublishedOnes)
{
    // the published table lists the elements without the installed-bathroom row
    QFile f(QStringLiteral(QZ_QUELLORDNER "/schema/data/modernisierung_punkte.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<int> veroeffentlicht;
    // The header line is read and dropped; otherwise its second column would join the list as one
    // more number.
    f.readLine();
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine());
        // A blank line at the end would turn into an extra 0, because toInt gives 0 for text that
        // is no number.
        if (!zeile.trimmed().isEmpty())
            veroeffentlicht << zeile.section(QLatin1Char(';'), 1, 1).toInt();
    }
    const Raster r = Raster_fuer(4);
    QList<int> eigene;
    // The lists are compared position by position, so the elements must be named in the order of
    // the rows in the csv file.
    for (Element el : {Dach, Fenster, Leitungen, Heizung, Aussenwaende, Modern_Baeder, Innenausbau, Grundriss})
        eigene << r.Zeilen[el].Maximum;
    EXPECT_EQ(eigene, veroeffentlicht);
}

TEST(Modernisierungspunkte, ChecksNameOnlyTheFailingElement)
{
    // Only the filled elements of a case are listed, each with its two columns. An empty message
    // together with an empty list of failing elements stands for a valid entry.
    struct Fall {
        const char *was;
        int methode;
        std::vector<std::tuple<Element, std::optional<double>, std::optional<double>>> punkte;
        const char *meldung;
        std::vector<Element> fehlerhaft;
    };
    // The limit applies to the sum of both columns of an element: 2.0 + 1.5 = 3.5 fails against 3,
    // while 1.52 + 1.52 = 3.04 is rounded to 3.0 and passes. Where several elements fail, only the
    // first in the order of the checks is reported, and the windows come before the roof there.
    const Fall faelle[] = {
        {"valid", 1, {{Dach, 2.0, 1.0}, {Fenster, 1.5, std::nullopt}}, "", {}},
        {"both bathrooms",
         1,
         {{Modern_Baeder, 2.0, {}}, {Baeder, {}, 1.0}},
         "Es kann nur zur einer Modernisierung Punkte vergeben werden!",
         {Modern_Baeder, Baeder}},
        {"bathroom below 1e-5 counts none", 1, {{Modern_Baeder, 2.0, {}}, {Baeder, 0.000001, {}}}, "", {}},
        {"roof above 3",
         1,
         {{Dach, 2.0, 1.5}, {Fenster, 2.0, {}}},
         "Es können nicht mehr als 3 Punkte vergeben werden!",
         {Dach}},
        {"roof 4 allowed by model 2", 2, {{Dach, 2.0, 2.0}}, "", {}},
        {"sum rounded to one place first", 1, {{Dach, 1.52, 1.52}}, "", {}},
        {"windows before roof",
         1,
         {{Dach, 4.0, {}}, {Fenster, 3.0, {}}},
         "Es können nicht mehr als 2 Punkte vergeben werden!",
         {Fenster}},
        {"negative windows",
         1,
         {{Fenster, -1.0, {}}},
         "Es können nicht weniger als 0 Punkte vergeben werden!",
         {Fenster}},
        {"installed bathrooms above 0 with model 4",
         4,
         {{Baeder, 1.0, {}}},
         "Es können nicht mehr als 0 Punkte vergeben werden!",
         {Baeder}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Punkteraster p {};
        for (const auto &[el, d, u] : f.punkte)
            p[el] = {d, u};
        const Pruefung e = Pruefe(p, Raster_fuer(f.methode));
        EXPECT_EQ(e.Meldung, QString::fromUtf8(f.meldung));
        // All flags are compared, not just the expected ones, so an element marked in addition
        // fails the test too.
        for (int i = 0; i < kElemente; ++i)
            EXPECT_EQ(e.Fehlerhaft[i], std::find(f.fehlerhaft.begin(), f.fehlerhaft.end(), i) != f.fehlerhaft.end())
                << i;
    }
}

TEST(Modernisierungspunkte, TotalsCountEmptyColumnsAsZero)
{
    // By hand: d is 2.0 + 0.5 = 2.5, u is 1.5 + 3.0 = 4.5, together 7.0. An empty column adds
    // nothing and does not make the total empty.
    Punkteraster p {};
    p[Dach] = {2.0, 1.5};
    p[Baeder] = {std::nullopt, 3.0}; // a hidden row still counts
    p[Grundriss] = {0.5, std::nullopt};
    const Summen s = Summiere(p);
    EXPECT_DOUBLE_EQ(s.d, 2.5);
    EXPECT_DOUBLE_EQ(s.u, 4.5);
    EXPECT_DOUBLE_EQ(s.gesamt, 7.0);
    // The names are used as database columns, so a change here must go along with the table.
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the pointers.
    EXPECT_STREQ(Spalten_von(Baeder).d, "BAEDER_PUNKTE_D");
    EXPECT_STREQ(Spalten_von(Dach).memo, "ID_MEMO_DACHEINDECKUNG");
}

TEST(Kernsanierung, DefaultSharesByRelativeAge)
{
    struct Fall {
        int alter, GND, f, d, w;
    };
    // The expected figures fit half of the relative age for the foundations and a quarter each for
    // ceilings and walls, rounded down: 19 of 100 years gives 9.5 and 4.75, thus 9, 4, 4. From 20
    // percent on they stay at 10, 5, 5, as 50 of 80 years (62.5 percent) shows. An age of 0 or
    // below gives no share.
    for (const Fall &f : {Fall {50, 80, 10, 5, 5}, Fall {15, 100, 7, 3, 3}, Fall {20, 100, 10, 5, 5},
                          Fall {19, 100, 9, 4, 4}, Fall {0, 100, 0, 0, 0}, Fall {-5, 100, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << f.alter << "/" << f.GND);
        const kernsanierung::Anteile a = kernsanierung::Standardanteile(f.alter, f.GND);
        EXPECT_EQ(a.Fundamente, f.f);
        EXPECT_EQ(a.Decken, f.d);
        EXPECT_EQ(a.Waende, f.w);
    }
}

TEST(Kernsanierung, NewYearOfConstruction)
{
    using kernsanierung::Lage;
    // 20 percent of 80 years are 16 years, and 2000 - 16 = 1984.
    EXPECT_EQ(kernsanierung::Fiktives_Baujahr(2000, 80, 20), 1984);
    EXPECT_EQ(kernsanierung::Fiktives_Baujahr(2005, 80, 20), 1989);
    // Without a share the result is 0 and not the renovation year. Neues_Baujahr must treat this
    // case itself, as its first case below shows with 2005.
    EXPECT_EQ(kernsanierung::Fiktives_Baujahr(2005, 80, 0), 0);
    EXPECT_EQ(kernsanierung::Fiktives_Alter(50, 5), 2); // 2.5 to even
    EXPECT_EQ(kernsanierung::Fiktives_Alter(70, 5), 4); // 3.5 to even

    // Lage is filled by position, so two flags swapped in a row still compile and merely test
    // another case. An empty year means that no new year can be determined.
    struct Fall {
        const char *was;
        Lage l;
        std::optional<int> jahr;
    };
    // A renovation carried out counts from its own year, 2005 - 16 = 1989; an assumed one counts
    // from 2024, so 2024 - 16 = 2008. A share of 0 leaves the starting year as it is. The
    // read-only case keeps 2005 although 20 percent are given.
    const Fall faelle[] = {
        {"carried out, no shares", {false, false, false, true, false, 2005, 2024, 80, 0}, 2005},
        {"carried out, 20 percent", {false, false, false, true, false, 2005, 2024, 80, 20}, 1989},
        {"renovated without its kind", {false, false, false, true, true, 2005, 2024, 80, 20}, std::nullopt},
        {"no renovation year", {false, false, false, true, false, std::nullopt, 2024, 80, 20}, std::nullopt},
        {"assumed, assistant used", {false, true, true, false, false, std::nullopt, 2024, 80, 20}, 2008},
        {"assumed, assistant used, no share", {false, true, true, false, false, std::nullopt, 2024, 80, 0}, 2024},
        {"assumed, assistant unused", {false, true, false, false, false, std::nullopt, 2024, 80, 20}, std::nullopt},
        {"read-only", {true, false, false, true, false, 2005, 2024, 80, 20}, 2005},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(kernsanierung::Neues_Baujahr(f.l), f.jahr) << f.was;
}
