// The buildings of a contract, its condominium, land features, land
// register and parties, derived values and hereditary building right in
// the web-edition export.
#include "tests/support/printers.h"
#include "tests/webexport/vertragsexport.h"

#include <gtest/gtest.h>

using namespace qz::webexport;

namespace {

class Grundstueck : public qz::test::ZkpsVertrag
{
protected:
    void Gebaeude(int id, int vertrag, int haupt, const QString &bez, const QString &weitere = {})
    {
        Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=%1;ID_VERTRAGSDATEN=%2;HAUPTGEBAEUDE=%3;BEZEICHNUNG='%4';")
                                                  .arg(id)
                                                  .arg(vertrag)
                                                  .arg(haupt)
                                                  .arg(bez)
                                              + weitere);
    }
    static int Anzahl(const TBaseClassList *liste) { return liste ? liste->Count() : 0; }
    const QString kBebaut = QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;VERTRAGSDATUM='2020-03-15'");
};

} // namespace

TEST_F(Grundstueck, MainBuildingGarageAndShed)
{
    Vertrag(1, 2, kBebaut);
    Gebaeude(1, 1, 1, QStringLiteral("Wohnhaus"), QStringLiteral("GEBAEUDEWERT=200000;RND=40;GND=80"));
    Gebaeude(2, 1, 0, QStringLiteral("Garage"), QStringLiteral("GEBAEUDEWERT=10000"));
    Gebaeude(3, 1, 0, QStringLiteral("Schuppen"), QStringLiteral("GEBAEUDEWERT=5000;BERECHNUNGSART=1;BAUJAHR=1990"));
    const auto v = Export(1);
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Garagen_stellplaetze_hg)), 1);
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Nebengebaeude_Liste)), 1);
    EXPECT_EQ(v->Liste_von(TVertrag::Liste::Nebengebaeude_Liste)->First().Wert(QStringLiteral("l_gebaeudeart_ng")),
              QStringLiteral("Schuppen"));
    EXPECT_EQ(v->Wert(QStringLiteral("zw_bessere_einrichtung_ng")), QStringLiteral("5000"));
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudesachwert_ng")), QStringLiteral("5000"));
    EXPECT_EQ(v->Wert(QStringLiteral("baujahr_fiktiv_hg")), QStringLiteral("1980"));
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudesachwert_hg")), QStringLiteral("200000"));
}

TEST_F(Grundstueck, GarageYardAndASingleBuildingNotMarkedMain)
{
    Vertrag(1, 2, kBebaut);
    Gebaeude(1, 1, 1, QStringLiteral("Wohnhaus"));
    Gebaeude(2, 1, 0, QStringLiteral("Garagenhof"), QStringLiteral("ZEITWERT=12345;GEBAEUDEWERT=20000"));
    Vertrag(2, 2, kBebaut);
    Gebaeude(3, 2, 0, QStringLiteral("Wohnhaus"), QStringLiteral("GND=80;RND=50;BAUJAHR=1970;NHK_BASISTABELLE=1"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudezeitwert_ng")), QStringLiteral("12345"));
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Garagen_stellplaetze_hg)), 1);
    const auto w = Export(2);
    EXPECT_EQ(w->Wert(QStringLiteral("gnd_ng1")), QStringLiteral("80"));
    EXPECT_EQ(w->Wert(QStringLiteral("baujahr_hg")), QString());
    // not calculated by NHK 2010: none of its elements
    for (const char *feld : {"l_nutzungsgruppe_ng", "ausstattungsklasse_ng", "nhktyp_gemischt_ng", "l_nhk_typ1_ng"})
        EXPECT_EQ(w->Wert(QString::fromLatin1(feld)), QString()) << feld;
}

TEST_F(Grundstueck, CondominiumShareEquipmentAndSpecialUseRights)
{
    Vertrag(1, 5, kBebaut);
    Zeile(QStringLiteral("TEILEIGENTUM"),
          QStringLiteral("ID_VERTRAGSDATEN=1;ME_VON=10000;ME_ANTEIL=125;AUSSTATTUNGSFAKTOR=6"));
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Kellerraum Nr. 4'"));
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Gartenfläche'"));
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;BEZ='Dachboden'"));
    Vertrag(2, 5, kBebaut);
    Zeile(QStringLiteral("TEILEIGENTUM"),
          QStringLiteral("ID_VERTRAGSDATEN=2;ME_VON=1000000;ME_ANTEIL=12500;AUSSTATTUNGSFAKTOR=3"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_WE"));
    EXPECT_EQ(v->Wert(QStringLiteral("me_wohnung_nenner")), QStringLiteral("10000"));
    EXPECT_EQ(v->Wert(QStringLiteral("me_wohnung_zaehler")), QStringLiteral("125"));
    EXPECT_EQ(v->Wert(QStringLiteral("ausstattungsklasse_hg")), QStringLiteral("6"));
    EXPECT_EQ(v->Wert(QStringLiteral("ask_user")), QString());
    EXPECT_EQ(v->Wert(QStringLiteral("kellerraum")), QStringLiteral("true"));
    EXPECT_EQ(v->Wert(QStringLiteral("sondernutzungsrechte")), QStringLiteral("Dachboden"));
    const auto w = Export(2);
    EXPECT_EQ(w->Wert(QStringLiteral("me_wohnung_nenner")), QStringLiteral("10000"));
    EXPECT_EQ(w->Wert(QStringLiteral("me_wohnung_zaehler")), QStringLiteral("125"));
    EXPECT_EQ(w->Wert(QStringLiteral("ask_user")), QStringLiteral("3"));
}

TEST_F(Grundstueck, LocationFactorsPlanningFiguresAndTrade)
{
    const QString faktoren = QStringLiteral(
        "LAGE_HIMMEL_FAKT=1;LAGE_ENTFERNUNG_FAKT=1;LAGE_ENTF_ERWERBER_FAKT=1;LAGE_WEGEERSCHL_FAKT=1;LAGE_WALDRAND_FAKT="
        "1;"
        "LAGE_FNP_DARST_FAKT=1;LAGE_SONSTIGE_FAKT=1;GRDST_BREITE_FAKT=1;GRDST_TIEFE_FAKT=1;GRDST_HAENGIGKEIT_FAKT=1;"
        "GRDST_GUETEKLASSE_FAKT=1;LAGE_HOEHE_FAKT=0.8;");
    Vertrag(1, 4, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
            faktoren + QStringLiteral("GRDST_ZUSCHNITT_FAKT=1"));
    Vertrag(2, 4, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
            faktoren + QStringLiteral("GRDST_ZUSCHNITT_FAKT=0"));
    exec(QStringLiteral("INSERT INTO N_TYP_BAUL_NUTZ (ID, BEZ) VALUES (7, 'Gastronomie')"));
    Vertrag(
        3, 1, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
        QStringLiteral("MASS_1=2;MASS_2=1;MASS_BPLAN_1=0.4;MASS_BPLAN_2=1.2;MASS_TATS_2=1.1;BAUW_TYP=7;BAUWEISE=1"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_FLUF"));
    EXPECT_EQ(v->Wert(QStringLiteral("faktor_sonstiges")), QStringLiteral("1"));
    EXPECT_EQ(v->Wert(QStringLiteral("faktor_hoehenlage")), QStringLiteral("1.25"));
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("faktor_sonstiges")), QString());
    const auto w = Export(3);
    EXPECT_EQ(w->Wert(QStringLiteral("gfz_zulaessig")), QStringLiteral("1.20"));
    EXPECT_EQ(w->Wert(QStringLiteral("gfz_wertrelevant")), QStringLiteral("1.10"));
    EXPECT_EQ(w->Wert(QStringLiteral("grz")), QStringLiteral("0.40"));
    EXPECT_EQ(w->Wert(QStringLiteral("l_gewerbezweig")), QStringLiteral("Gastronomie"));
    EXPECT_EQ(w->Wert(QStringLiteral("l_planungsrechtliche_festsetzung")), QString());
}

TEST_F(Grundstueck, LandRegisterParcelsAndParties)
{
    Stammdatum(QStringLiteral("flurnr"), QStringLiteral("9"));
    Vertrag(1, 2, kBebaut);
    Zeile(QStringLiteral("GRUNDBUCH"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1"));
    Zeile(QStringLiteral("FLURSTUECKE"),
          QStringLiteral("ID=1;ID_GRUNDBUCH=1;GEMARKUNG='Altdorf';FLAECHE=0;TEILFLAECHE=350"));
    Zeile(QStringLiteral("GRUNDBUCH"),
          QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;GRUNDBUCHBEZIRK='Altdorf';GRUNDBUCHBLATT='12'"));
    Zeile(QStringLiteral("KAEUFER_VERKAUEFER"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;ART=0;VORNAME='Anna';NACHNAME='Erst'"));
    Zeile(QStringLiteral("KAEUFER_VERKAUEFER"),
          QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;ART=0;VORNAME='Bernd';NACHNAME='Zweit'"));
    const auto v = Export(1);
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Grundbuch)), 1);
    ASSERT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Gemarkung)), 1);
    const TBaseClass &p = v->Liste_von(TVertrag::Liste::Gemarkung)->First();
    EXPECT_EQ(p.Wert(QStringLiteral("flurstflaeche")), QStringLiteral("350"));
    EXPECT_EQ(p.Wert(QStringLiteral("flurstteilflaeche")), QStringLiteral("350"));
    EXPECT_EQ(p.Wert(QStringLiteral("flurnr")), QStringLiteral("9"));
    EXPECT_EQ(v->Wert(QStringLiteral("nameerwerber")), QStringLiteral("Anna Erst"));
}

TEST_F(Grundstueck, HereditaryRightOfTheExportedContract)
{
    Vertrag(1, 8, kBebaut);
    Zeile(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=11;TEXT='Heimfall nach 99 Jahren'"));
    Zeile(QStringLiteral("ERBBAU"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;JAHR_VON=1980;JAHR_BIS=2079;ID_BEMERKUNGEN=11;"
                         "NUTZUNGSZWECK='wohnen'"));
    Vertrag(2, 8, kBebaut);
    Zeile(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=12;TEXT='anderer Vertrag'"));
    Zeile(QStringLiteral("ERBBAU"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=2;ID_BEMERKUNGEN=12"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_EBR"));
    EXPECT_EQ(v->Wert(QStringLiteral("beginn_erbbaurecht")), QStringLiteral("01.01.1980"));
    EXPECT_EQ(v->Wert(QStringLiteral("ende_erbbaurecht")), QStringLiteral("01.01.2079"));
    EXPECT_EQ(v->Wert(QStringLiteral("erbbauinformation")), QStringLiteral("Heimfall nach 99 Jahren"));
    EXPECT_EQ(v->Wert(QStringLiteral("l_zweckbestimmung_ebrv")), QString());
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("erbbauinformation")), QStringLiteral("anderer Vertrag"));
}
