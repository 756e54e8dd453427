#include "core/elisterror.h"
#include "statistics/tgruppierungsliste.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <utility>
#include <vector>

namespace {

using Eintraege = std::vector<std::pair<QString, int>>;

Eintraege eintraege(const TGruppierungsListe &liste)
{
    Eintraege e;
    for (int i = 0; i < liste.Anzahl(); ++i)
        e.emplace_back(liste.Wert(i), liste.Haeufigkeit(i));
    return e;
}

} // namespace

TEST(TGruppierungsListe, CountsTrimmedTextsWithoutRegardToCase)
{
    struct Fall {
        QStringList texte;
        Eintraege erwartet;
    };
    const std::vector<Fall> faelle = {
        {{"b", " a", "B", "c", "a"}, {{"a", 2}, {"b", 2}, {"c", 1}}},
        // the spelling added first stays
        {{"Garage", "garage ", "GARAGE", "Carport"}, {{"Carport", 1}, {"Garage", 3}}},
        // blanks around and inside: only the outer ones are cut; a blank
        // text is a value of its own
        {{"  Reihenhaus", "Reihenhaus  ", "Reihen haus", "", "   "}, {{"", 2}, {"Reihen haus", 1}, {"Reihenhaus", 2}}},
        // umlauts sort as the German locale does (beside their vowel)
        {{"Ölheizung", "Zentral", "Oel", "öl", "Pumpe"},
         {{"Oel", 1}, {"öl", 1}, {"Ölheizung", 1}, {"Pumpe", 1}, {"Zentral", 1}}},
        {{}, {}},
    };
    for (const Fall &f : faelle) {
        TGruppierungsListe liste;
        for (const QString &t : f.texte)
            liste.Hinzufuegen(t);
        EXPECT_EQ(eintraege(liste), f.erwartet) << f.texte.join(QLatin1Char('|')).toStdString();
    }
}

TEST(TGruppierungsListe, EmptiesAndRefusesIndexesOutside)
{
    TGruppierungsListe liste;
    liste.Hinzufuegen(QStringLiteral("x"));
    EXPECT_THROW(liste.Wert(1), qz::EListError);
    EXPECT_THROW(liste.Haeufigkeit(-1), qz::EListError);
    liste.Leeren();
    EXPECT_EQ(liste.Anzahl(), 0);
    liste.Hinzufuegen(QStringLiteral("x"));
    EXPECT_EQ(eintraege(liste), (Eintraege {{"x", 1}}));
}
