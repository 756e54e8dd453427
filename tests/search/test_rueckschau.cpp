// The look-back window of the derivations' searches.

#include "search/engine/rueckschau.h"
#include "tests/search/suchdatenbank.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

// registerjahr selects the column that is compared: REG_JAHR if true, otherwise VERTRAGSDATUM.
struct Fall {
    QDate stichtag;
    int jahre;
    bool registerjahr;
    const char *praedikat;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.stichtag.toString(Qt::ISODate).toStdString() << ' ' << f.jahre << (f.registerjahr ? " Jahr" : " Datum");
}

// By date the window starts one day after the same day jahre earlier: 15.05.2024 with 4 gives
// 16.05.2020 to 15.05.2024. By year it spans jahre whole years: 2021 to 2024 in May, but on 1
// January the new year does not count yet, which gives 2020 to 2023.
const Fall kFaelle[] = {
    {QDate(2024, 5, 15), 4, false,
     R"(((VERTRAGSDATEN.VERTRAGSDATUM>="16.05.2020") AND (VERTRAGSDATEN.VERTRAGSDATUM<="15.05.2024")))"},
    {QDate(2024, 5, 15), 4, true, "((VERTRAGSDATEN.REG_JAHR>=2021) AND (VERTRAGSDATEN.REG_JAHR<=2024))"},
    {QDate(2024, 1, 1), 4, true, "((VERTRAGSDATEN.REG_JAHR>=2020) AND (VERTRAGSDATEN.REG_JAHR<=2023))"},
    {QDate(2024, 6, 15), 4, false,
     R"(((VERTRAGSDATEN.VERTRAGSDATUM>="16.06.2020") AND (VERTRAGSDATEN.VERTRAGSDATUM<="15.06.2024")))"},
    // a 29 February: in a leap year the day after it, else the day after the 28th
    {QDate(2024, 2, 29), 4, false,
     R"(((VERTRAGSDATEN.VERTRAGSDATUM>="01.03.2020") AND (VERTRAGSDATEN.VERTRAGSDATUM<="29.02.2024")))"},
    {QDate(2024, 2, 29), 1, false,
     R"(((VERTRAGSDATEN.VERTRAGSDATUM>="01.03.2023") AND (VERTRAGSDATEN.VERTRAGSDATUM<="29.02.2024")))"},
};

class Rueckschau : public ::testing::TestWithParam<Fall>
{ };

TEST_P(Rueckschau, Praedikat)
{
    const Fall &f = GetParam();
    EXPECT_EQ(Rueckschau_Bedingung(f.stichtag, f.jahre, f.registerjahr), QString::fromUtf8(f.praedikat));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Rueckschau, ::testing::ValuesIn(kFaelle));

TEST(Rueckschau, JedesPraedikatIstFuerFirebirdGueltig)
{
    // Preparing the query makes Firebird parse each condition, which comparing texts cannot do.
    qz::test::Suchdatenbank db;
    for (const Fall &f : kFaelle)
        EXPECT_NO_THROW(db.vorbereiten(qz::test::Suchdatenbank::abfrage(
            QStringLiteral("VERTRAGSDATEN.ID"), Rueckschau_Bedingung(f.stichtag, f.jahre, f.registerjahr))));
}

} // namespace
