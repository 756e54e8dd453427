// Operating costs on the building and unit rows: the total from a
// percentage, a lump sum or an amount per m², the sum of the components of
// the building's record, the sum of the units, and the choices a cost model
// gives a record.

#include "buildings/bwk_rechner.h"
#include "tests/buildings/gebaeudetest.h"

#include <QMap>

using namespace qz;
using namespace qz::test;
using qz::buildings::BWK_Modell;
using qz::buildings::BWK_Rechner;

namespace {

class BWKTest : public GebaeudeTest
{
protected:
    data::Query &m() { return gebaeude->IBQuery_Mieteinheiten(); }
    data::Query &bwk() { return gebaeude->IBQuery_BWK(); }

    void einheit(int privat, double flaeche, double miete, double bwkWert)
    {
        m().append();
        F(m(), "NUTZUNG_PRIVAT").setAsInteger(privat);
        F(m(), "FLAECHE").setAsFloat(flaeche);
        F(m(), "MIETE_ORT_GES").setAsFloat(miete);
        F(m(), "BWK_WERT").setAsFloat(bwkWert);
        Post_DataSet(m());
    }

    BWK_Rechner rechner()
    {
        BWK_Rechner r(BWK_Rechner::Ebene::Gebaeude, g(), false);
        r.Summe_Mieteinheiten = [this] { return gebaeude->Summe_BWK_Mieteinheiten(F(g(), "ID").asInteger()); };
        return r;
    }
};

} // namespace

TEST_F(BWKTest, BuildingTotalFromPercentLumpSumAndPerSquareMetre)
{
    oeffnen();
    neuesGebaeude();
    einheit(1, 100.0, 1000.0, 500.0); // 12 000 a year on 100 m²
    einheit(0, 50.0, 500.0, 250.5); // 6 000 a year on 50 m²
    ASSERT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR").asFloat(), 18000.0);
    BWK_Rechner r = rechner();
    setze(g(), {{"BWK_PROZ", 20.0}});
    r.Prozent_Verlassen();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 3600.0);
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT_QM").asFloat(), 24.0);
    // a zero percentage keeps the building's amount
    setze(g(), {{"BWK_PROZ", 0.0}});
    r.Prozent_Verlassen();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 3600.0);
    // per m²: both factors and the product to two places
    setze(g(), {{"BWK_WERT_QM", 10.456}});
    r.QM_Verlassen();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 1569.0); // 150 × 10.46
    EXPECT_DOUBLE_EQ(F(g(), "BWK_PROZ").asFloat(), 8.717);
    setze(g(), {{"BWK_WERT", 2000.0}});
    r.Betrag_Verlassen();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_PROZ").asFloat(), 11.111);
    EXPECT_NEAR(F(g(), "BWK_WERT_QM").asFloat(), 2000.0 / 150, 1e-12);
    // per rental unit: the sum of the units
    r.Calc_Berech_Einzel();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 750.5);
}

TEST_F(BWKTest, ComponentsOfTheBuildingRecord)
{
    oeffnen();
    neuesGebaeude();
    einheit(1, 100.0, 1000.0, 100.0);
    ASSERT_TRUE(bwk().isActive());
    BWK_Rechner r = rechner();
    setze(bwk(), {{"ART_FORM", 0},
                  {"KOSTEN_VERW", 300.004},
                  {"KOSTEN_INST", 1000.006},
                  {"SCHOENHEIT", 99.994},
                  {"MIETAUSFALLWAGNIS", 240.0},
                  {"KOSTEN_BETRIEB", 0.0},
                  {"FLAG_SCHOENHEIT", 0}});
    const double vorher = F(g(), "BWK_WERT").asFloat();
    r.Calc_Form_Einzel(bwk()); // one total: nothing
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), vorher);
    setze(bwk(), {{"ART_FORM", 1}});
    r.Calc_Form_Einzel(bwk());
    EXPECT_NEAR(F(g(), "BWK_WERT").asFloat(), 1640.0, 1e-9);
    EXPECT_DOUBLE_EQ(F(g(), "BWK_PROZ").asFloat(), 13.667); // of 12 000
    setze(bwk(), {{"FLAG_SCHOENHEIT", 1}});
    r.Calc_Form_Einzel(bwk());
    EXPECT_NEAR(F(g(), "BWK_WERT").asFloat(), 1540.01, 1e-9);
}

TEST_F(BWKTest, UnitTotalsDoNotRound)
{
    oeffnen();
    neuesGebaeude();
    einheit(1, 40.0, 500.0, 0.0); // 6 000 a year
    BWK_Rechner r(BWK_Rechner::Ebene::Einheit, m(), false);
    Edit_DataSet(m());
    F(m(), "BWK_WERT_QM").setAsFloat(2.555);
    r.QM_Verlassen();
    EXPECT_NEAR(F(m(), "BWK_WERT").asFloat(), 102.2, 1e-9);
    Edit_DataSet(m());
    F(m(), "BWK_PROZ").setAsFloat(0.0);
    r.Prozent_Verlassen(); // a unit takes a zero percentage too
    EXPECT_DOUBLE_EQ(F(m(), "BWK_WERT").asFloat(), 0.0);
    data::Query &meh = gebaeude->IBQuery_MEH_BWK();
    ASSERT_TRUE(meh.isActive());
    setze(meh, {{"KOSTEN_VERW", 100.004}, {"SCHOENHEIT", 0.006}, {"FLAG_SCHOENHEIT", 0}, {"ART_FORM", 0}});
    r.Calc_Form_Einzel(meh); // whatever ART_FORM is
    EXPECT_NEAR(F(m(), "BWK_WERT").asFloat(), 100.01, 1e-9);
    Post_DataSet(m());
}

TEST_F(BWKTest, ReadOnlyWritesNothing)
{
    oeffnen();
    neuesGebaeude();
    einheit(1, 100.0, 1000.0, 0.0);
    setze(g(), {{"BWK_PROZ", 20.0}});
    BWK_Rechner r(BWK_Rechner::Ebene::Gebaeude, g(), true);
    r.Prozent_Verlassen();
    r.Calc_Berech_Einzel();
    EXPECT_TRUE(F(g(), "BWK_WERT").isNull());
}

TEST_F(BWKTest, ModelChoicesOnOpening)
{
    oeffnen();
    neuesGebaeude();
    ASSERT_TRUE(bwk().isActive());
    // model 2 is the default; its keys give the choices, missing keys 0;
    // model 0 derives the costs from the components ("einzeln für jeden
    // BWK-Anteil berechnen") and from the amount per m²
    const QMap<QString, int> werte = {
        {QStringLiteral("BWK_MODELl/BEWIRTSCHAFTUNG"), 2},     {QStringLiteral("BWK_ANTEILE/ANSATZ2"), 0},
        {QStringLiteral("BWK_ANTEILE/BERECHNUNG2"), 1},        {QStringLiteral("BWK_ANTEILE/BERECHNUNG0"), 1},
        {QStringLiteral("BWK_ANTEILE/BERECHNUNGSANSATZ0"), 2}, {QStringLiteral("BWK_ANTEILE/SCHÖNHEIT2"), 0}};
    const BWK_Modell modell([&werte](const char *gruppe, const QString &schluessel, int vorgabe) {
        return werte.value(QString::fromUtf8(gruppe) + QLatin1Char('/') + schluessel, vorgabe);
    });
    EXPECT_EQ(modell.Vorgabeart(2, 2), 0);
    EXPECT_EQ(modell.Vorgabeart(4, 2), 1);
    const auto leeren = [this](std::initializer_list<const char *> spalten) {
        Edit_DataSet(bwk());
        for (const char *s : spalten)
            F(bwk(), s).clear();
    };
    const auto wahl = [this] {
        return QList<int> {F(bwk(), "BWK_MODELL").asInteger(), F(bwk(), "ART_BERECHNUNG").asInteger(),
                           F(bwk(), "ART_FORM").asInteger(), F(bwk(), "ART_ANSATZ").asInteger()};
    };
    // no operating costs yet: the default model's choices
    leeren({"BWK_MODELL", "ART_BERECHNUNG", "ART_FORM", "ART_ANSATZ"});
    modell.Bei_Oeffnen(bwk(), g(), false);
    EXPECT_EQ(wahl(), (QList<int> {2, 0, 1, 0}));
    // stored choices are the clerk's: a default does not replace them
    Edit_DataSet(bwk());
    F(bwk(), "ART_FORM").setAsInteger(0);
    modell.Bei_Oeffnen(bwk(), g(), false);
    EXPECT_EQ(wahl(), (QList<int> {2, 0, 0, 0}));

    // costs captured as a total (500 €, 20 %) without choices: model 0 fills
    // them so that the costs stay as captured, not from the components nor
    // from an amount per m² that was never captured
    setze(g(), {{"BWK_WERT", 500.0}, {"BWK_PROZ", 20.0}});
    leeren({"BWK_MODELL", "ART_BERECHNUNG", "ART_FORM", "ART_ANSATZ"});
    modell.Bei_Oeffnen(bwk(), g(), false);
    EXPECT_EQ(wahl(), (QList<int> {0, 0, 0, 1}));
    // with components and an amount per m² captured, the defaults fit
    setze(g(), {{"BWK_WERT_QM", 5.0}});
    setze(bwk(), {{"KOSTEN_VERW", 500.0}});
    leeren({"BWK_MODELL", "ART_FORM", "ART_ANSATZ"});
    modell.Bei_Oeffnen(bwk(), g(), false);
    EXPECT_EQ(wahl(), (QList<int> {0, 0, 1, 2}));
    // read-only: nothing
    leeren({"ART_FORM"});
    modell.Bei_Oeffnen(bwk(), g(), true);
    EXPECT_TRUE(F(bwk(), "ART_FORM").isNull());
    Post_DataSet(bwk());
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 500.0);
}

TEST_F(BWKTest, BuildingLeftWithoutUnitsLosesItsRents)
{
    oeffnen();
    neuesGebaeude();
    einheit(1, 100.0, 1000.0, 0.0);
    gebaeude->Berechne_Mietsummen();
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR").asFloat(), 12000.0);
    // the unit moves away from the building (unassigned)
    Edit_DataSet(m());
    F(m(), "ID_VERTRAGSDATEN").setValue(F(g(), "ID_VERTRAGSDATEN").value());
    F(m(), "ID_GEBAEUDE").clear();
    Post_DataSet(m());
    m().close();
    m().open();
    ASSERT_TRUE(m().isEmpty());
    gebaeude->Berechne_Mietsummen();
    for (const char *s : {"MIETE_ORT_MONAT", "MIETE_ORT_JAHR", "FLAECHE_MEH_P", "FLAECHE_MIETEINHEITEN"})
        EXPECT_TRUE(F(g(), s).isNull()) << s;
}
