// Age, remaining useful life, the fictitious year of construction, the
// four depreciation models and the differentiated value chain of a
// building, through the buildings module.

#include "core/eingabegrenzen.h"
#include "core/tdbeinstellungen.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"

#include <QLocale>

using namespace qz;
using namespace qz::test;

namespace {

class GebaeudealterTest : public GebaeudeTest
{
protected:
    // A contract dated 15.03.2020 with one building.
    void bewertung(std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        oeffnen();
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QDate(2020, 3, 15)}});
        neuesGebaeude(werte);
        ASSERT_TRUE(nhk2000->IBQuery_NHK_2000().isActive());
    }
    double zahl(const char *spalte) { return F(g(), spalte).isNull() ? -1.0 : F(g(), spalte).asFloat(); }
    QVariant fiktiv() { return F(nhk2000->IBQuery_NHK_2000(), "BAUJAHR").value(); }
    RecordingDialogs dialoge;
};

} // namespace

TEST_F(GebaeudealterTest, FourDepreciationModels)
{
    bewertung({{"GND", 80}, {"RND", 40}, {"AWM_PROZ", 33}, {"HERSTELLUNGSWERT", 100000}, {"BKFR", 1}});
    struct Fall {
        QVariant modell;
        double prozent;
    };
    // own estimate (also an empty or unknown model) keeps its value; linear,
    // Ross, Vogels (70 < G <= 90), parabolic
    const Fall faelle[] = {{0, 33}, {QVariant(), 33}, {7, 33}, {1, 50}, {2, 37.5}, {3, 50}, {4, 25}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.modell.toString().toStdString());
        setze(g(), {{"AWM_ART", f.modell}, {"AWM_PROZ", 33}});
        gebaeude->Berechne_Alterswertminderung();
        EXPECT_DOUBLE_EQ(zahl("AWM_PROZ"), f.prozent);
        EXPECT_DOUBLE_EQ(zahl("ZEITWERT"), 100000 * (100 - f.prozent) / 100);
    }
    setze(g(), {{"GND", 0}, {"AWM_ART", 1}});
    gebaeude->Berechne_Alterswertminderung();
    EXPECT_DOUBLE_EQ(zahl("AWM_PROZ"), 0);
}

TEST_F(GebaeudealterTest, ValueChainWithItsRoundings)
{
    bewertung({{"NHK_BASISTABELLE", 1},
               {"NHK_BASISJAHR", 2000},
               {"HERSTELLUNGSWERT", 200000},
               {"BBW_ART", 2},
               {"BBW_PROZ", 5},
               {"BNK_PROZ", 17},
               {"AWM_PROZ", 40},
               {"BERECHNUNGSART", 2}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl("BBW_WERT"), 10000);
    EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT_OBNK"), 210000);
    EXPECT_DOUBLE_EQ(zahl("BNK_WERT"), 35700);
    // no settings row: the factor 1,00
    EXPECT_DOUBLE_EQ(zahl("BKFR"), 1);
    EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT_IBNK"), 245700);
    EXPECT_DOUBLE_EQ(zahl("AWM_WERT"), 98280);
    EXPECT_DOUBLE_EQ(gebaeude->Alterswertminderungsfaktor(), 0.6);
    EXPECT_DOUBLE_EQ(zahl("ZEITWERT"), 147420);
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 147420);
    // the NHK 2010 model adds no incidental costs
    setze(g(), {{"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_TRUE(F(g(), "BNK_WERT").isNull());
    EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT_IBNK"), 210000);
    // a lump-sum building keeps its value
    setze(g(), {{"BERECHNUNGSART", 1}, {"GEBAEUDEWERT", 5}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 5);
}

// The value dialog's time value is the cost less the depreciation amount, as
// the recalculation takes it: at 33,33 % the factor 0,6667 (which the dialog
// shows) would give cents more.
TEST_F(GebaeudealterTest, TheTimeValueIsTheCostLessTheDepreciation)
{
    bewertung({{"NHK_BASISTABELLE", 3},
               {"NHK_BASISJAHR", 2010},
               {"HERSTELLUNGSWERT", 123456.78},
               {"BKFR", 1},
               {"AWM_ART", 0},
               {"AWM_PROZ", 33.33},
               {"BERECHNUNGSART", 2}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT_IBNK"), 123456.78);
    EXPECT_DOUBLE_EQ(zahl("AWM_WERT"), 41148.1);
    EXPECT_DOUBLE_EQ(zahl("ZEITWERT"), 82308.68);
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 82308.68);
}

// The value of a building is depreciated by its age as soon as it is
// computed, without the age dialog ever opened: a house of 1969 valued in
// 2020 with a total life of 80 years keeps 29 of them, linearly.
TEST_F(GebaeudealterTest, ValueIsDepreciatedWithoutTheAgeDialog)
{
    bewertung({{"NHK_BASISTABELLE", 3},
               {"NHK_BASISJAHR", 2010},
               {"BAUJAHR", 1969},
               {"GND", 80},
               {"HERSTELLUNGSWERT", 316945.2},
               {"BKFR", 1},
               {"BERECHNUNGSART", 2}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 51);
    EXPECT_DOUBLE_EQ(zahl("RND"), 29);
    EXPECT_DOUBLE_EQ(zahl("AWM_ART"), 1);
    EXPECT_DOUBLE_EQ(zahl("AWM_PROZ"), 63.75);
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 114892.6);
    // a depreciation the clerk set stays
    setze(g(), {{"AWM_ART", 0}, {"AWM_PROZ", 10}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl("AWM_PROZ"), 10);
}

TEST_F(GebaeudealterTest, RegionalFactorTextReadAsGermanNumber)
{
    oeffnen();
    TDBEinstellungen e;
    e.setIBDatabase(dm->IBDatabase_Quendra);
    e.WriteString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QStringLiteral("1,25"));
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(gebaeude->BKFR_Einstellung(), 1.25);
    e.WriteString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QStringLiteral("1.000,5"));
    EXPECT_DOUBLE_EQ(gebaeude->BKFR_Einstellung(), 1000.5);
    e.WriteString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(gebaeude->BKFR_Einstellung(), 1.0);
    QLocale::setDefault(vorher);
}

TEST_F(GebaeudealterTest, YearOfConstructionNeedsFourDigits)
{
    bewertung({});
    struct Fall {
        QVariant jahr;
        bool gueltig;
    };
    // a year outside the span a contract can name is refused where it is
    // written, the year before stays, and the check of four digits finds
    // nothing to clear
    const Fall faelle[] = {{195, false},       {19950, false}, {1995, true},
                           {QVariant(), true}, {-199, false},  {-1995, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.jahr.toString().toStdString());
        dialoge.messages.clear();
        Edit_DataSet(g());
        F(g(), "BAUJAHR").setValue(1980);
        if (f.gueltig)
            F(g(), "BAUJAHR").setValue(f.jahr);
        else
            EXPECT_THROW(F(g(), "BAUJAHR").setValue(f.jahr), Feldfehler);
        gebaeude->Pruefe_Baujahr();
        EXPECT_FALSE(dialoge.texts().contains(QStringLiteral("Ungültige Eingabe für das Feld Baujahr!")));
        EXPECT_EQ(F(g(), "BAUJAHR").value().toInt(), f.gueltig ? f.jahr.toInt() : 1980);
    }
}

TEST_F(GebaeudealterTest, FictitiousYearFollowsTheRemainingLife)
{
    bewertung({});
    // the first year of construction becomes the fictitious one without a question
    setze(g(), {{"BAUJAHR", 1970}});
    EXPECT_EQ(fiktiv().toInt(), 1970);
    EXPECT_EQ(zahl("ALTER_GEB"), 50);
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // a later change asks; No keeps the fictitious year
    dialoge.answers << ModalResult::No;
    setze(g(), {{"BAUJAHR", 1980}});
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.texts().front().startsWith(QStringLiteral("Sie haben das Baujahr geändert.")));
    EXPECT_EQ(fiktiv().toInt(), 1970);
    EXPECT_EQ(zahl("ALTER_GEB"), 40);
    // total and remaining life give the fictitious year: 35 + 2020 - 80
    setze(g(), {{"GND", 80}, {"RND", 35}});
    gebaeude->Setze_fiktives_Baujahr();
    EXPECT_EQ(fiktiv().toInt(), 1975);
    // without a remaining life the actual year stands
    setze(g(), {{"RND", 0}});
    gebaeude->Setze_fiktives_Baujahr();
    EXPECT_EQ(fiktiv().toInt(), 1980);
}

TEST_F(GebaeudealterTest, AgeAndRemainingLifeAfterAChange)
{
    bewertung({{"BAUJAHR", 1970}});
    setze(g(), {{"GND", 80}, {"RND_OLD", 30}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 50);
    EXPECT_DOUBLE_EQ(zahl("RND"), 30);
    EXPECT_EQ(fiktiv().toInt(), 1970);
    // an age beyond the total life leaves no remaining life
    setze(g(), {{"GND", 40}, {"RND_OLD", 40}, {"RND", 0}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 50);
    EXPECT_DOUBLE_EQ(zahl("RND_OLD"), 0);
    // a typed remaining life no longer counts as the assistant's
    setze(g(), {{"RND_AUS_ASSISTENT", 1}, {"RND_OLD", 20}});
    setze(g(), {{"RND", 25}});
    EXPECT_EQ(F(g(), "RND_AUS_ASSISTENT").asInteger(), 0);
}

TEST_F(GebaeudealterTest, RemainingLifeOfTheAssistantGivesAgeAndFictitiousYear)
{
    bewertung({{"BAUJAHR", 1950}});
    setze(g(), {{"GND", 70}, {"RND_OLD", 25}, {"RND", 30}, {"RND_AUS_ASSISTENT", 1}});
    gebaeude->Aktualisiere_Alter_und_RND();
    // age from the assistant's remaining life, the year from the one the valuation uses
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 45);
    EXPECT_EQ(fiktiv().toInt(), 30 + 2020 - 70);
    EXPECT_EQ(F(g(), "RND_AUS_ASSISTENT").asInteger(), 1);
}

TEST_F(GebaeudealterTest, AgeFromTheFictitiousYear)
{
    bewertung({{"BAUJAHR", 1960}});
    setze(nhk2000->IBQuery_NHK_2000(), {{"BAUJAHR", 1990}});
    gebaeude->Berechne_Gebaeudealter();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 30);
    // an age that is there stays
    setze(nhk2000->IBQuery_NHK_2000(), {{"BAUJAHR", 2000}});
    gebaeude->Berechne_Gebaeudealter();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 30);
}

TEST_F(GebaeudealterTest, DepreciationAlsoSetsTheFictitiousYear)
{
    bewertung({{"BAUJAHR", 1960}, {"HERSTELLUNGSWERT", 100000}, {"BKFR", 1}});
    setze(g(), {{"GND", 80}, {"RND", 40}, {"AWM_ART", 1}});
    gebaeude->Berechne_Alterswertminderung();
    EXPECT_DOUBLE_EQ(zahl("AWM_PROZ"), 50);
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 50000);
    EXPECT_EQ(fiktiv().toInt(), 40 + 2020 - 80);
}

TEST_F(GebaeudealterTest, AgeAndRemainingLifeNeedTotalLifeAndYear)
{
    // no year of construction: the row is only put into editing
    bewertung({});
    setze(g(), {{"GND", 80}, {"RND_OLD", 30}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_TRUE(g().isEditing());
    EXPECT_TRUE(F(g(), "GEB_ALTER").isNull());
    EXPECT_TRUE(F(g(), "RND").isNull());
    Post_DataSet(g());
    // no total life: nothing at all
    setze(g(), {{"BAUJAHR", 1970}, {"GND", QVariant()}, {"RND_OLD", 30}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_FALSE(g().isEditing());
    EXPECT_TRUE(F(g(), "GEB_ALTER").isNull());
    // no computed remaining life yet: the age comes from the year (not from
    // the total life), the computed remaining life from the age; an applied
    // one that is there stays
    setze(g(), {{"GND", 80}, {"RND_OLD", QVariant()}, {"RND", 12}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 50);
    EXPECT_DOUBLE_EQ(zahl("RND"), 12);
    EXPECT_DOUBLE_EQ(zahl("RND_OLD"), 30);
}

TEST_F(GebaeudealterTest, TypedAgeStaysAndGivesTheRemainingLife)
{
    // a house of 1990 valued in 2020 with a total life of 80 years
    bewertung({{"BAUJAHR", 1990}, {"HERSTELLUNGSWERT", 100000}, {"BKFR", 1}, {"AWM_ART", 1}});
    struct Schritt {
        const char *was;
        QVariant gnd, alter;
        bool alterGetippt;
        double erwartetesAlter, rnd;
    };
    const Schritt schritte[] = {
        // the total life set first: the age is the real one, not the total life
        {"GND", 80, QVariant(), false, 30, 50},
        // a fictitious age typed: it stays, the remaining life follows
        {"Alter 36", QVariant(), 36, true, 36, 44},
        {"Alter 40", QVariant(), 40, true, 40, 40},
        // an age beyond the total life leaves no remaining life, and stays
        {"Alter 95", QVariant(), 95, true, 95, 0},
        {"Alter 20", QVariant(), 20, true, 20, 60},
        // a new total life keeps the remaining life's age
        {"GND 70", 70, QVariant(), false, 10, 60},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.was);
        if (s.gnd.isValid())
            setze(g(), {{"GND", s.gnd}});
        if (s.alter.isValid())
            setze(g(), {{"GEB_ALTER", s.alter}});
        gebaeude->Aktualisiere_Alter_und_RND(s.alterGetippt);
        gebaeude->Berechne_Alterswertminderung();
        EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), s.erwartetesAlter);
        EXPECT_DOUBLE_EQ(zahl("RND_OLD"), s.rnd);
        // the applied remaining life was never set by hand: it follows
        EXPECT_DOUBLE_EQ(zahl("RND"), s.rnd);
        // linear depreciation (its percentage rounded to 2 decimals)
        EXPECT_NEAR(zahl("GEBAEUDEWERT"), 100000 * s.rnd / zahl("GND"), 10);
    }
    // a remaining life set by hand stays when the age changes
    setze(g(), {{"RND", 33}});
    setze(g(), {{"GEB_ALTER", 30}});
    gebaeude->Aktualisiere_Alter_und_RND(true);
    EXPECT_DOUBLE_EQ(zahl("RND_OLD"), 40);
    EXPECT_DOUBLE_EQ(zahl("RND"), 33);
}

TEST_F(GebaeudealterTest, AgeOfTheAssistantAndOfAClosedRecord)
{
    bewertung({{"BAUJAHR", 1950}});
    // a remaining life of the assistant: age and fictitious year from it
    setze(g(), {{"GND", 70}, {"RND_OLD", 25}, {"RND", 25}, {"RND_AUS_ASSISTENT", 1}, {"GEB_ALTER", 60}});
    gebaeude->Berechne_Gebaeudealter();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 45);
    EXPECT_EQ(fiktiv().toInt(), 25 + 2020 - 70);
    // no age yet and the record closed: the fictitious year is read
    setze(g(), {{"RND_AUS_ASSISTENT", 0}, {"GEB_ALTER", QVariant()}});
    nhk2000->IBQuery_NHK_2000().close();
    gebaeude->Berechne_Gebaeudealter();
    EXPECT_DOUBLE_EQ(zahl("GEB_ALTER"), 2020 - 1975);
}

TEST_F(GebaeudealterTest, ReadOnlyContractWritesNothing)
{
    bewertung({{"BAUJAHR", 1995},
               {"GND", 80},
               {"RND", 40},
               {"AWM_ART", 1},
               {"HERSTELLUNGSWERT", 1000},
               {"BERECHNUNGSART", 2}});
    // saved, given a year of three digits as older data holds it, and opened
    // again read-only
    const int vertrag = dm->Offene_Vertrags_ID();
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    exec(QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR = 195 WHERE ID_VERTRAGSDATEN = %1").arg(vertrag));
    ASSERT_TRUE(dm->Open_Vertragsdaten(vertrag, true));
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    ASSERT_EQ(g().recordCount(), 1);
    gebaeude->Pruefe_Baujahr();
    gebaeude->Berechne_Gebaeudealter();
    gebaeude->Aktualisiere_Alter_und_RND();
    gebaeude->Berechne_Alterswertminderung();
    gebaeude->Berechne_Gebaeudewert();
    gebaeude->Berechne_AWM_Wert();
    EXPECT_TRUE(dialoge.messages.isEmpty());
    EXPECT_FALSE(g().isEditing());
    EXPECT_EQ(F(g(), "BAUJAHR").asInteger(), 195);
    for (const char *spalte : {"GEB_ALTER", "AWM_PROZ", "AWM_WERT", "GEBAEUDEWERT"})
        EXPECT_TRUE(F(g(), spalte).isNull()) << spalte;
}

TEST_F(GebaeudealterTest, NoAgeWithoutAContractDate)
{
    oeffnen();
    setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QVariant()}});
    neuesGebaeude({{"BAUJAHR", 1970}});
    gebaeude->Berechne_Gebaeudealter();
    EXPECT_TRUE(F(g(), "GEB_ALTER").isNull());
    setze(g(), {{"GND", 80}, {"RND_OLD", 80}});
    gebaeude->Aktualisiere_Alter_und_RND();
    EXPECT_TRUE(F(g(), "GEB_ALTER").isNull());
    EXPECT_DOUBLE_EQ(zahl("RND"), 80);
}
