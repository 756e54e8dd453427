// The checks of the criteria edits: the text each refuses and its message.

#include "search/criteria/suchfeldpruefung.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using qz::Suchfeldpruefung::Art;
using qz::Suchfeldpruefung::Meldung;

struct Fall {
    Art art;
    const char *text;
    const char *meldung; // empty: accepted
};

void PrintTo(const Fall &f, std::ostream *os)
{
    *os << static_cast<int>(f.art) << " \"" << f.text << '"';
}

const char *const kLeer = "Die Suche nach leeren Einträgen ist in Steuerfeldern nicht möglich.";

const Fall kFaelle[] = {
    {Art::Float_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für Gleitkommawerte."},
    {Art::Float_Suche, "1,5:2|(leerer eintrag)", ""},
    {Art::Integer_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für ganzahlige Werte."},
    {Art::Integer_Suche, "12a", "\"12a\" ist keine gültige Suchanfrage für ganzahlige Werte."},
    {Art::Integer_Suche, "1:3", ""},
    {Art::Integer, "1:3", "\"1:3\" ist kein gültiger ganzahliger Wert."},
    {Art::Integer, "13", ""},
    {Art::Float, "1,5", ""},
    {Art::Float, "1,5|2", "\"1,5|2\" ist kein gültiger Gleitkommawert."},
    {Art::Datum_Suche, "31.02.2000", "\"31.02.2000\" ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Datum_Suche, "01.01.2000:31.12.2000\\(LEERER EINTRAG)", ""},
    {Art::Datum_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Steuerfeld_Suche, "(leerer eintrag)", kLeer},
    {Art::Steuerfeld_Suche, "Meier(LEERER EINTRAG)", kLeer},
    {Art::Steuerfeld_Suche, "Meier|5<", ""},
    // an empty edit is never checked
    {Art::Float_Suche, "", ""},
    {Art::Integer, "", ""},
    {Art::Steuerfeld_Suche, "", ""},
};

class Pruefung : public ::testing::TestWithParam<Fall>
{ };

TEST_P(Pruefung, MeldungOderAngenommen)
{
    const Fall &f = GetParam();
    EXPECT_EQ(Meldung(f.art, QString::fromUtf8(f.text)), QString::fromUtf8(f.meldung));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Pruefung, ::testing::ValuesIn(kFaelle));

} // namespace
