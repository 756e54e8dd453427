// The production-cost dialog on a contract open for editing: the index of
// the valuation date taken into an empty index field, a missing index that
// stays empty and is reported, the unit that brings its base year, the
// production cost with surcharges, and the OK checks shown once.

#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_herstellungswert2000.h"
#include "schema/baupreisindex_daten.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

using namespace qz;
using namespace qz::test;

namespace {

class HerstellungswertFensterTest : public GebaeudeTest
{
protected:
    void bewertung(const QDate &stichtag, std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (1, 2012, 1, "
                            "'15.02.2012', 104.96)"));
        exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (2, 2012, 2, "
                            "'15.05.2012', 105.66)"));
        exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (3, 2012, 3, "
                            "'15.08.2012', 106.14)"));
        oeffnen();
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", stichtag}});
        neuesGebaeude(werte);
    }
    double zahl(const char *spalte) { return F(g(), spalte).isNull() ? -1.0 : F(g(), spalte).asFloat(); }
    RecordingDialogs dialoge;
};

} // namespace

TEST_F(HerstellungswertFensterTest, IndexOfTheValuationDateIntoTheEmptyField)
{
    bewertung(QDate(2012, 5, 20), {{"BEZEICHNUNG", QStringLiteral("Wohnhaus")},
                                   {"NHK_BASISTABELLE", 3},
                                   {"NHK_BASISJAHR", 2010},
                                   {"NHK_BERART", 2},
                                   {"FLAECHE", 150},
                                   {"NHK_BASIS", 1000},
                                   {"NHK_ZUABSCHL", -500}});
    TForm_Herstellungswert2000 d(dm->Dienste());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Herstellungskosten (Normgebäude): Wohnhaus"));
    // the latest row before 20.05.2012, rounded to one decimal; the base index 100
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), 105.7);
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEXB"), 100);
    EXPECT_EQ(d.PnlBPIST->text(), QStringLiteral("105,7"));
    EXPECT_EQ(d.pnlBPIQUART->text(), QStringLiteral("3.Quartal 2012 = 106,1"));
    EXPECT_FALSE(d.Nach_Letztem_Index);
    EXPECT_DOUBLE_EQ(zahl("NHK_STICHTAG"), 1057);
    EXPECT_DOUBLE_EQ(zahl("NHK_WERT_O_ZUAB"), 158550);
    EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT"), 158050);
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    d.Button_OK->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT HERSTELLUNGSWERT FROM GEBAEUDE WHERE ID = :ID"), F(g(), "ID").value()).toDouble(),
        158050);
}

TEST_F(HerstellungswertFensterTest, AfterTheLastRowTheLastValueStandsUnrounded)
{
    bewertung(QDate(2013, 3, 1), {{"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}, {"NHK_BERART", 2}});
    TForm_Herstellungswert2000 d(dm->Dienste());
    d.show();
    EXPECT_TRUE(d.Nach_Letztem_Index);
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), 106.14);
    EXPECT_EQ(d.PnlBPIST->text(), QStringLiteral("106,1"));
    // and the dialog says so
    EXPECT_TRUE(d.Label_Nach_Letztem_Index->isVisible());
    EXPECT_EQ(d.Label_Nach_Letztem_Index->text(),
              QStringLiteral("Für den Wertermittlungsstichtag 01.03.2013 ist noch kein Baupreisindex veröffentlicht: "
                             "angesetzt ist der letzte (3. Quartal 2012 = 106,1)."));
    d.Button_Cancel->click();
}

// A stored index stays (only an empty field takes the last row), and the note
// says so: it names the figure the field and the cost hold, until "BPI"
// takes the last row into both and the note says the last one is taken.
TEST_F(HerstellungswertFensterTest, AfterTheLastRowTheNoteNamesTheStoredIndex)
{
    bewertung(QDate(2013, 3, 1), {{"NHK_BASISTABELLE", 3},
                                  {"NHK_BASISJAHR", 2010},
                                  {"NHK_BERART", 2},
                                  {"FLAECHE", 100},
                                  {"NHK_BASIS", 1000},
                                  {"NHK_BAUPREISINDEX", 98.4},
                                  {"NHK_BAUPREISINDEXB", 100}});
    TForm_Herstellungswert2000 d(dm->Dienste());
    d.show();
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), 98.4);
    EXPECT_NEAR(zahl("NHK_STICHTAG"), 984, 0.005);
    EXPECT_EQ(d.Label_Nach_Letztem_Index->text(),
              QStringLiteral("Für den Wertermittlungsstichtag 01.03.2013 ist noch kein Baupreisindex veröffentlicht; "
                             "der letzte ist 3. Quartal 2012 = 106,1. Angesetzt ist der erfasste Baupreisindex 98,4; "
                             "„BPI“ übernimmt den letzten."));
    QTimer::singleShot(0, [] {
        auto *k = qobject_cast<TForm_BPI_Kopie *>(QApplication::activeModalWidget());
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->RadioButton1->isChecked());
        k->Button_OK->click();
    });
    d.ButtonBPI->click();
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), 106.14);
    EXPECT_NEAR(zahl("NHK_STICHTAG"), 1061.4, 0.005);
    EXPECT_EQ(d.Label_Nach_Letztem_Index->text(),
              QStringLiteral("Für den Wertermittlungsstichtag 01.03.2013 ist noch kein Baupreisindex veröffentlicht: "
                             "angesetzt ist der letzte (3. Quartal 2012 = 106,1)."));
    d.Button_Cancel->click();
}

TEST_F(HerstellungswertFensterTest, MissingIndexStaysEmptyAndIsReported)
{
    // before the first row of the series
    bewertung(QDate(2005, 3, 1), {{"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}, {"NHK_BERART", 2}});
    TForm_Herstellungswert2000 d(dm->Dienste());
    d.show();
    EXPECT_TRUE(F(g(), "NHK_BAUPREISINDEX").isNull());
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.texts().front().contains(QStringLiteral("keinen Baupreisindex zum Basisjahr 2010")));
    d.Button_Cancel->click();
}

TEST_F(HerstellungswertFensterTest, UnitBringsItsBaseYearAndOkChecksOnce)
{
    bewertung(QDate(2012, 5, 15), {{"NHK_BASISTABELLE", 1}, {"NHK_BASISJAHR", 2010}, {"NHK_BERART", 2}});
    TForm_Herstellungswert2000 d(dm->Dienste());
    d.show();
    // the exact date takes that row's value
    EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), 105.7);
    // BRI brings the base year 2000, BGF leaves it
    d.DBCbBezugseinheit->setCurrentIndex(0);
    d.Bezugseinheit_Verlassen(true);
    EXPECT_EQ(F(g(), "NHK_BERART").asInteger(), 3);
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 2000);
    EXPECT_EQ(d.DBKubus->DataField(), QStringLiteral("KUBUS"));
    d.DBCbBezugseinheit->setCurrentIndex(1);
    d.Bezugseinheit_Verlassen(true);
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 2000);
    d.DBCbBezugseinheit->setCurrentIndex(3);
    d.Bezugseinheit_Verlassen(true);
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 1913);
    d.DBCbBezugseinheit->setCurrentIndex(1);
    d.Bezugseinheit_Verlassen(false);
    // OK without a quantity: the message once, the second press stores
    dialoge.messages.clear();
    d.Button_OK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Sie haben die Brutto-Gundfläche noch nicht eingegeben!")});
    d.Button_OK->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(dialoge.messages.size(), 1);
}

// The shipped series on a contract of any date: the production cost from the
// index of the valuation date on base 2010; where the series has none, the
// dialog says so and the captured production cost stays (no cost of the
// valuation date to multiply).
TEST_F(HerstellungswertFensterTest, ShippedSeriesGivesTheIndexOfEveryContractDate)
{
    const struct {
        QDate stichtag;
        double index; // 0: none for that date
        double herstellungswert;
    } faelle[] = {
        // the year 2010 applies from 1 July 2010, 2011 from 1 July 2011
        {QDate(2011, 3, 1), 100.0, 150000},
        {QDate(2011, 9, 20), 102.8, 154200},
        {QDate(2012, 5, 20), 102.8, 154200},
        // rebased from base 2015: 114,6 * 111,1 / 100
        {QDate(2019, 8, 1), 127.3, 190950},
        {QDate(2024, 5, 2), 181.4, 272100},
        // before the first row of the series: the captured figure stays
        {QDate(1950, 3, 1), 0, 120000},
    };
    schema::Baupreisindex_Einspielen(*dm->IBDatabase_Quendra);
    oeffnen();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.stichtag.toString(Qt::ISODate).toStdString());
        dialoge.messages.clear();
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", f.stichtag}});
        neuesGebaeude({{"NHK_BASISTABELLE", 3},
                       {"NHK_BASISJAHR", 2010},
                       {"NHK_BERART", 2},
                       {"FLAECHE", 150},
                       {"NHK_BASIS", 1000},
                       {"HERSTELLUNGSWERT", 120000}});
        TForm_Herstellungswert2000 d(dm->Dienste());
        d.show();
        if (f.index != 0) {
            EXPECT_DOUBLE_EQ(zahl("NHK_BAUPREISINDEX"), f.index);
            EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(F(g(), "NHK_BAUPREISINDEX").isNull());
            ASSERT_EQ(dialoge.messages.size(), 1);
            EXPECT_TRUE(dialoge.texts().front().contains(QStringLiteral("keinen Baupreisindex zum Basisjahr 2010")));
            EXPECT_TRUE(F(g(), "NHK_STICHTAG").isNull());
        }
        EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT"), f.herstellungswert);
        d.Button_Cancel->click();
    }
}
