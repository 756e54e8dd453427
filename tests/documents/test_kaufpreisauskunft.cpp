// The cells all purchase-price information tables share, on seeded land contracts.
#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_zellen.h"
#include "documents/nachschlagetexte.h"
#include "documents/vorlagenfueller.h"
#include "tests/contract/texttest.h"

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

using Z = Kaufpreisauskunft_Zellen;

TEST(KaufpreisauskunftZellen, MonatDesVertrags)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"01.03.2007", "3/07"}, {"31.12.2000", "12/00"}, {"", ""}, {"kein Datum", ""}};
    for (const auto &[datum, monat] : faelle)
        EXPECT_EQ(Z::Monat(QString::fromLatin1(datum)), QString::fromLatin1(monat)) << datum;
}

class KaufpreisauskunftTest : public TextTest
{
protected:
    void oeffnen_mit_tabellen(int id)
    {
        ASSERT_TRUE(text->Open_Vertragsdaten(id));
        Nachschlagetexte(*text).Tabellen_oeffnen();
        text->Query(QStringLiteral("IBQuery_UnbebautesBaureifesLand"))->first();
    }
    void schliessen()
    {
        Nachschlagetexte(*text).Tabellen_schliessen();
        text->Close_Vertragsdaten();
    }
    Z::Bez bez()
    {
        return Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
    }
};

TEST_F(KaufpreisauskunftTest, ZellenEinesBaugrundstuecks)
{
    exec(QStringLiteral("INSERT INTO N_MASS_BAUL_NUTZUNG (ID, BEZ) VALUES (1, 'GFZ')"));
    exec(QStringLiteral("INSERT INTO N_MASS_BAUL_NUTZUNG (ID, BEZ) VALUES (2, 'Z')"));
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (1, 'W {allg.}')"));
    const int id = anlegen(1, 2, "640");
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='17', REG_JAHR=2007, KAUFPREIS=125000, "
                        "VERTRAGSDATUM='2007-03-01', GR_ORTSNAME='Nordheim', GR_STRASSE='Am Anger', "
                        "GR_HAUSNUMMER='2a' WHERE ID=%1")
             .arg(id));
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT_QM, ERSCHL_BEITRAG, MASS_1, "
                        "MASS_TATS_1, MASS_TATS_2, MASS_3, LAGE_RELATIV_TXT, LAGE_HIMMEL_TXT, BRW_WERT, BRW_ART, "
                        "BRW_MASS_TEXT, BRW_MASS_FAKT, BRW_TIEFE) VALUES (%1, 195.3125, 3, 1, 0.8, 1.5, 2, "
                        "'durchschnittlich', 'Süd', 250, 1, 2, 1, 35)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (1, %1, 1, "
                        "'Verwandtschaft')")
             .arg(id));
    oeffnen_mit_tabellen(id);
    QStringList liste;
    Z::Stand stand;
    stand.Liste_B = &liste;
    EXPECT_EQ(Z::Registrierung(*text), "\\qc 17/2007\\cell ");
    EXPECT_EQ(Z::Adresse(*text, true), "\\qc Nordheim\\line Am Anger 2a\\cell ");
    EXPECT_EQ(Z::Adresse(*text, false), "\\qc Nordheim\\line Am Anger\\cell ");
    EXPECT_EQ(Z::Preis(*text, stand, true, true), "\\qc 125.000\\line 195,31\\line 3/07\\cell ");
    EXPECT_EQ(Z::Preis(*text, stand, true, false), "\\qc 125.000\\line --\\line 3/07\\cell ");
    EXPECT_EQ(Z::Flaeche(*text, stand), "\\qc 640\\cell ");
    EXPECT_DOUBLE_EQ(stand.Summe_Preis, 250000);
    EXPECT_DOUBLE_EQ(stand.Summe_Bereinigt_QM, 2 * 195.3125);
    EXPECT_DOUBLE_EQ(stand.Summe_Flaeche, 640);
    EXPECT_EQ(Z::Erschliessungsbeitrag(*text), "\\qc tlw.\\cell ");
    // a value without designation, a designation without value
    EXPECT_EQ(Z::Mass_Baul_Nutzung(*text, bez()), "\\qc GFZ=0,8\\line -=1,5\\line Z=-\\cell ");
    EXPECT_EQ(Z::Lage_Relativ(*text), "\\qc durch-\\line schnitt-\\line lich\\cell ");
    EXPECT_EQ(Z::Himmelsrichtung(*text), "\\qc S\\u252?d\\cell ");
    EXPECT_EQ(Z::Bodenrichtwert(*text, bez()),
              "\\qc 250 \\u8364?/m\\u178?\\line W \\{allg.\\}\\line Z,0=1,0\\line --\\line 35 m\\line --\\line \\cell ");
    EXPECT_EQ(Z::Besonderheiten(*text, stand, false), "\\qc (1)\\line --\\cell ");
    EXPECT_EQ(Z::Besonderheiten(*text, stand, true), "\\qc (2)\\cell ");
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0], QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Verwandtschaft");
    EXPECT_TRUE(liste[1].contains("Verwandtschaft"));
    schliessen();
}

TEST_F(KaufpreisauskunftTest, ZellenOhneAngaben)
{
    const int id = anlegen(1, 2);
    oeffnen_mit_tabellen(id);
    Z::Stand stand;
    EXPECT_EQ(Z::Preis(*text, stand, true, true), "\\qc --\\line --\\line \\cell ");
    EXPECT_EQ(Z::Preis(*text, stand, false, false), "\\qc --\\line \\cell ");
    EXPECT_EQ(Z::Flaeche(*text, stand), "\\qc --\\cell ");
    EXPECT_EQ(Z::Erschliessungsbeitrag(*text), "\\cell ");
    EXPECT_EQ(Z::Mass_Baul_Nutzung(*text, bez()), "\\qc \\cell ");
    EXPECT_EQ(Z::Bodenrichtwert(*text, bez()),
              "\\qc --\\line --\\line --=--\\line --\\line --\\line --\\line \\cell ");
    EXPECT_EQ(Z::Besonderheiten(*text, stand, false), "\\qc keine\\cell ");
    EXPECT_EQ(stand.Nummer_B, 0);
    EXPECT_DOUBLE_EQ(stand.Summe_Preis, 0);
    schliessen();
}

} // namespace
