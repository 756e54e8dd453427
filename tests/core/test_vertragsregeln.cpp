// The rules of a contract row without a database: mandatory fields, dates,
// register number and year, the price and its price per m², the public-use
// flag, the check of the relative land value and the land-row columns a
// type has no use for.

#include "core/ematherror.h"
#include "core/qzexception.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsregeln.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::vertragsregeln;

namespace {

// a row with every mandatory field filled
Vertragssatz vollstaendig()
{
    // The test cases start from this row and change it. Its dates are in order, receipt four days
    // after contract, and fields not set here, such as the public-use ones, keep their defaults.
    Vertragssatz v;
    v.RegNrStr = QStringLiteral("12");
    v.RegJahr = QStringLiteral("2024");
    v.Vertragsdatum = QDate(2024, 3, 1);
    v.Eingangsdatum = QDate(2024, 3, 5);
    v.Vertragstyp = 1;
    v.Kaufpreis = 250000;
    v.Teilmarkt = 1;
    return v;
}

} // namespace

TEST(VertragsregelnTest, TheFirstEmptyMandatoryFieldIsNamedAsItsLabel)
{
    // aendern spoils one complete row, and fehlt is the label the rule must then return, empty
    // when nothing is missing.
    struct Fall {
        std::function<void(Vertragssatz &)> aendern;
        const char *fehlt;
    };
    // Each exemption is paired with the case it lifts: a missing price counts for type 1 but not
    // for type 3, and sub-market 0 is accepted with GemeinbedarfFeld1 at 3 but not at 2. The last
    // case empties price and year together and expects "Jahr", which pins the order of the checks.
    const Fall faelle[] = {
        {[](Vertragssatz &) {}, ""},
        {[](Vertragssatz &v) { v.RegNrStr = QStringLiteral("  "); }, "Reg.-Nr."},
        {[](Vertragssatz &v) { v.RegJahr.clear(); }, "Jahr"},
        {[](Vertragssatz &v) { v.Vertragsdatum = QDate(); }, "Vertragsdatum"},
        {[](Vertragssatz &v) { v.Vertragstyp = 0; }, "Vertragstyp"},
        {[](Vertragssatz &v) { v.Kaufpreis.reset(); }, "Kaufpreis"},
        // contract type 3 has no price
        {[](Vertragssatz &v) { v.Kaufpreis.reset(), v.Vertragstyp = 3; }, ""},
        {[](Vertragssatz &v) { v.Teilmarkt = 0; }, "Teilmarkt"},
        // land of public use needs no sub-market
        {[](Vertragssatz &v) { v.Teilmarkt = 0, v.GemeinbedarfFlag = 1; }, ""},
        {[](Vertragssatz &v) { v.Teilmarkt = 0, v.GemeinbedarfFeld1 = 3; }, ""},
        {[](Vertragssatz &v) { v.Teilmarkt = 0, v.GemeinbedarfFeld1 = 2; }, "Teilmarkt"},
        // the first in the order of the form
        {[](Vertragssatz &v) { v.Kaufpreis.reset(), v.RegJahr.clear(); }, "Jahr"},
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        // A fresh row for each case keeps the changes from adding up; otherwise the number blanked
        // in the second case would hide all later ones.
        Vertragssatz v = vollstaendig();
        faelle[i].aendern(v);
        // Qt compares a null and an empty QString as equal, so either form of "nothing missing"
        // passes. The index is printed because a lambda has no readable form.
        EXPECT_EQ(Fehlendes_Mussfeld(v), QString::fromUtf8(faelle[i].fehlt)) << i;
    }
}

TEST(VertragsregelnTest, DatesMustNotLieAheadOfTodayNorTheContractAfterItsReceipt)
{
    // The rule takes today as an argument, so these fixed dates give the same result on any day
    // the test runs.
    const QDate heute(2024, 6, 10);
    const QString eingang = QStringLiteral(
        "Das Eingangsdatum muss zeitlich immer vor das aktuelle Datum, zumindest auf den gleichen Tag fallen.");
    const QString vertrag = QStringLiteral(
        "Das Vertragsdatum muss zeitlich immer vor das aktuelle Datum, zumindest auf den gleichen Tag fallen.");
    const QString reihenfolge = QStringLiteral(
        "Das Vertragsdatum muss zeitlich immer vor das Eingangsdatum, zumindest auf den gleichen Tag fallen.");
    struct Fall {
        QDate vertragsdatum, eingangsdatum;
        QString meldung;
    };
    // An invalid QDate stands for an empty column and skips the comparisons that need it: 11 June
    // without a receipt is still later than today, while 5 June without a receipt has nothing to
    // be out of order with. When both dates lie ahead, as with 11 and 12 June, only the receipt is
    // reported.
    const Fall faelle[] = {
        {QDate(2024, 6, 1), QDate(2024, 6, 10), QString()},
        {QDate(2024, 6, 10), QDate(2024, 6, 10), QString()}, // the same day fits
        {QDate(), QDate(), QString()},
        {QDate(2024, 6, 1), QDate(2024, 6, 11), eingang},
        {QDate(2024, 6, 11), QDate(2024, 6, 12), eingang}, // the receipt is named first
        {QDate(2024, 6, 11), QDate(), vertrag},
        {QDate(2024, 6, 5), QDate(2024, 6, 4), reihenfolge},
        {QDate(2024, 6, 5), QDate(), QString()},
    };
    for (const Fall &f : faelle) {
        Vertragssatz v = vollstaendig();
        v.Vertragsdatum = f.vertragsdatum;
        v.Eingangsdatum = f.eingangsdatum;
        // An invalid date prints as empty text, so a failure message with one date missing means
        // that column was empty.
        EXPECT_EQ(Datumsfehler(v, heute), f.meldung)
            << f.vertragsdatum.toString().toStdString() << " " << f.eingangsdatum.toString().toStdString();
    }
}

TEST(VertragsregelnTest, RegisterNumberFromTheLeadingDigitsAndTheYearOfFourDigits)
{
    // Reading stops at the first character that is not a digit, and leading zeros are decimal:
    // "0815/A" gives 815. Without a digit in first place there is no number at all; even the blank
    // in " 12" is not skipped.
    const std::pair<const char *, std::optional<int>> faelle[] = {
        {"0815/A", 815}, {"123a", 123}, {"7", 7}, {"A12", std::nullopt}, {"", std::nullopt}, {" 12", std::nullopt},
    };
    for (const auto &[text, nummer] : faelle)
        EXPECT_EQ(RegNr_aus_Text(QString::fromLatin1(text)), nummer) << text;
    // beyond the integer range: the caller logs it and leaves REG_NR empty
    EXPECT_THROW(RegNr_aus_Text(QStringLiteral("99999999999")), EConvertError);

    // The limit is on the length of the text: four characters pass, five do not.
    EXPECT_FALSE(RegJahr_Zu_Lang(QStringLiteral("2024")));
    EXPECT_TRUE(RegJahr_Zu_Lang(QStringLiteral("20245")));
    EXPECT_EQ(RegJahr_Meldung(),
              QStringLiteral("Bitte tragen Sie in das Feld \"Jahr\" nur ein vierstelliges Jahr ein."));
}

TEST(VertragsregelnTest, PriceRules)
{
    EXPECT_TRUE(Kaufpreis_Pflicht(1));
    EXPECT_FALSE(Kaufpreis_Pflicht(3));
    // Only a price below zero is an error here. A missing one passes, because whether a price is
    // required is decided by Kaufpreis_Pflicht and reported by Fehlendes_Mussfeld.
    EXPECT_EQ(Kaufpreisfehler(-5), QStringLiteral("Der Kaufpreis darf nicht negativ sein."));
    EXPECT_TRUE(Kaufpreisfehler(0).isEmpty());
    EXPECT_TRUE(Kaufpreisfehler(std::nullopt).isEmpty());
    // the price per m² is not rounded; no area or a zero area gives none
    struct Fall {
        std::optional<double> kaufpreis, flaeche;
        std::optional<long double> qm;
    };
    // The two missing inputs are treated differently: without an area there is no result, but a
    // missing price counts as 0, so an area of 100 gives 0 / 100 = 0.
    const Fall faelle[] = {
        {100000, 333, 100000.0L / 333}, {100000, std::nullopt, std::nullopt},
        {100000, 0, std::nullopt},      {100000, 1000, 100.0L},
        {std::nullopt, 100, 0.0L},
    };
    for (const Fall &f : faelle) {
        const auto qm = Kaufpreis_qm(f.kaufpreis, f.flaeche);
        // This has to stop the test on a mismatch, since the lines below dereference both
        // optionals. A missing area is printed as -1.
        ASSERT_EQ(qm.has_value(), f.qm.has_value()) << f.flaeche.value_or(-1);
        if (qm) {
            EXPECT_DOUBLE_EQ(double(*qm), double(*f.qm));
        }
    }
    // A nonzero choice such as 4 is reduced to the flag value 1.
    EXPECT_EQ(Gemeinbedarf_Flag(0), 0);
    EXPECT_EQ(Gemeinbedarf_Flag(4), 1);
}

TEST(VertragsregelnTest, RelativeLandValueDiffersBeyondAQuarter)
{
    // The quarter is taken from the second value, the relative one. At 100 the tolerance is 25, so
    // 75 and 125 lie on the edge and still agree, while 74 and 126 differ.
    const std::tuple<long double, long double, bool> faelle[] = {
        {100, 100, false}, {125, 100, false}, {75, 100, false}, {126, 100, true}, {74, 100, true},
    };
    for (const auto &[richtwert, relativ, abweichend] : faelle)
        EXPECT_EQ(RelBodenwert_Weicht_Ab(richtwert, relativ), abweichend) << double(richtwert);
    // The relative value is the base of the comparison, so 0 raises an error instead of giving
    // true or false; a caller has to be ready for that.
    EXPECT_THROW(RelBodenwert_Weicht_Ab(100, 0), EMathError);
}

// The record read from a contract row: empty columns stay empty.
TEST(VertragsregelnTest, TheRecordIsReadFromTheRow)
{
    // An in-memory row takes the place of the table. REG_JAHR is an integer column although the
    // record holds the year as text, so reading has to convert it.
    data::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("REG_NR_STR"), data::FieldType::String, 20);
    for (const char *spalte : {"REG_JAHR", "VERTRAGSTYP", "VIEW_TEILMARKT", "GEMEINBEDARF_FLAG", "GEMEINBEDARF_FELD_1"})
        m.addFieldDef(QString::fromLatin1(spalte), data::FieldType::Integer);
    m.addFieldDef(QStringLiteral("VERTRAGSDATUM"), data::FieldType::Date);
    m.addFieldDef(QStringLiteral("EINGANGSDATUM"), data::FieldType::Date);
    m.addFieldDef(QStringLiteral("KAUFPREIS"), data::FieldType::Float);
    m.open();
    m.append();
    // Read before any field is set, so each column is null. A null year must become empty text and
    // not "0", and a null price must stay without a value, or the mandatory check would take both
    // as filled.
    Vertragssatz leer = Vertragssatz_Lesen(m);
    EXPECT_TRUE(leer.RegNrStr.isEmpty());
    EXPECT_TRUE(leer.RegJahr.isEmpty());
    EXPECT_FALSE(leer.Vertragsdatum.isValid());
    EXPECT_FALSE(leer.Kaufpreis.has_value());
    EXPECT_EQ(Fehlendes_Mussfeld(leer), QStringLiteral("Reg.-Nr."));
    // The values are written into the appended row without posting it, and reading must already
    // see them.
    m.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QStringLiteral("12a"));
    m.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(2024);
    m.fieldByName(QStringLiteral("VERTRAGSDATUM")).setAsDate(QDate(2024, 3, 1));
    m.fieldByName(QStringLiteral("VERTRAGSTYP")).setAsInteger(3);
    m.fieldByName(QStringLiteral("GEMEINBEDARF_FELD_1")).setAsInteger(3);
    const Vertragssatz v = Vertragssatz_Lesen(m);
    EXPECT_EQ(v.RegNrStr, QStringLiteral("12a"));
    EXPECT_EQ(v.RegJahr, QStringLiteral("2024"));
    EXPECT_EQ(v.Vertragsdatum, QDate(2024, 3, 1));
    EXPECT_FALSE(v.Eingangsdatum.isValid());
    EXPECT_EQ(v.Vertragstyp, 3);
    EXPECT_EQ(v.GemeinbedarfFeld1, 3);
    // Price, sub-market and receipt are all still null, yet the row is complete: type 3 needs no
    // price, GemeinbedarfFeld1 at 3 lifts the sub-market, and the receipt date is not mandatory.
    EXPECT_TRUE(Fehlendes_Mussfeld(v).isEmpty());
}

TEST(VertragsregelnTest, ObjectTypeSets)
{
    struct Fall {
        int art;
        bool wohnung, anteil, bebaut;
    };
    // The three sets overlap but are not the same. Types 11 and 12 have a co-ownership share
    // without being condominiums or built on, types 2 and 8 are built on without a share, and 1
    // and 19 belong to none.
    const Fall faelle[] = {{1, false, false, false}, {2, false, false, true}, {5, true, true, true},
                           {6, true, true, true},    {8, false, false, true}, {11, false, true, false},
                           {12, false, true, false}, {13, true, true, true},  {14, true, true, true},
                           {19, false, false, false}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(Ist_Wohnungseigentum(f.art), f.wohnung) << f.art;
        EXPECT_EQ(Hat_Miteigentumsanteil(f.art), f.anteil) << f.art;
        EXPECT_EQ(Ist_Bebaut(f.art), f.bebaut) << f.art;
    }
}

TEST(VertragsregelnTest, RelativeLandValueNeedsAnAreaLeftOver)
{
    // One record is carried through the whole test and each step builds on the fields set before,
    // so the order of the steps matters.
    Vertragssatz v;
    v.Kaufpreis = 100000;
    v.Summe_Besonderheiten = 1000;
    EXPECT_FALSE(Bodenwert_Relativ(v)) << "no total area";
    v.Gesamtflaeche = 0;
    EXPECT_FALSE(Bodenwert_Relativ(v)) << "a total area of 0";
    v.Gesamtflaeche = 500;
    v.Flaeche_Abw_Teilbereiche = 500;
    EXPECT_FALSE(Bodenwert_Relativ(v)) << "the sub-areas take it all";
    v.Flaeche_Abw_Teilbereiche = 499.996; // rounds to no area left
    // 500 - 499.996 leaves 0.004, which is more than nothing and so gets past the check for a
    // used-up area, but is 0 once rounded. The relative value then throws, while the cleaned price
    // per m² returns no value for the same record.
    EXPECT_THROW(Bodenwert_Relativ(v), EMathError);
    EXPECT_FALSE(Kaufpreis_Bereinigt_qm(v));
    v.Flaeche_Abw_Teilbereiche = 200;
    // (100000 - 1000) / (500 - 200) = 99000 / 300 = 330.
    EXPECT_DOUBLE_EQ(static_cast<double>(*Bodenwert_Relativ(v)), 330);
    // a contract without a price has no relative value (not 0 or less)
    v.Kaufpreis.reset();
    EXPECT_FALSE(Bodenwert_Relativ(v)) << "no price";
    // The price is put back because the remaining expectations divide it again.
    v.Kaufpreis = 100000;
    // the relative value keeps a condominium's extras, the cleaned price does not
    v.Art = 5;
    // Type 5 is a condominium, so the parking spaces count as an extra: 100000 - 1000 - 9000 =
    // 90000 cleaned, and 90000 / 300 = 300 per m². The relative value leaves the 9000 in and stays
    // at 330.
    v.Abzuege.Stellplaetze = 9000;
    EXPECT_DOUBLE_EQ(static_cast<double>(*Bodenwert_Relativ(v)), 330);
    EXPECT_DOUBLE_EQ(static_cast<double>(Kaufpreis_Bereinigt(v)), 90000);
    EXPECT_DOUBLE_EQ(static_cast<double>(*Kaufpreis_Bereinigt_qm(v)), 300);
}

// The land-row columns by type, found in any case of their names.
TEST(Vertragsregeln, LandColumnsATypeLeavesEmpty)
{
    // ungenutzt is true when a land row of type art has no use for the column. The same column can
    // go either way: WBAUL_WARTEZEIT is used by type 3 and unused by type 1.
    struct Fall {
        int art;
        const char *spalte;
        bool ungenutzt;
    } faelle[] = {
        {3, "WBAUL_WARTEZEIT", false}, // developing land uses its page
        {1, "WBAUL_WARTEZEIT", true},  {1, "wbaul_Wartezeit", true},   {2, "KAUFPREIS", false},
        {2, "kaufpreis", false},       {4, "ANZAHL_BAUPLAETZE", true}, {1, "anzahl_bauplaetze", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.art) + " " + f.spalte);
        EXPECT_EQ(ungenutzt::Landspalte_Ungenutzt(f.art, QString::fromLatin1(f.spalte)), f.ungenutzt);
    }
    // This asks without a type whether the column depends on one at all.
    EXPECT_TRUE(ungenutzt::Landspalte_Nach_Art(QStringLiteral("Wbaul_Wartezeit")));
    EXPECT_FALSE(ungenutzt::Landspalte_Nach_Art(QStringLiteral("KAUFPREIS")));
}
