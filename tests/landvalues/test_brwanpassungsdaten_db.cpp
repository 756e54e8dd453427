// The inputs of the adjustment factors read from a database: the group's
// settings, the zone's definition and the index series in date order, and
// the factors computed from them.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

class Anpassungsdaten : public test::VertragsDatenbankTest
{
protected:
    Anpassungsdaten()
        : dm(arbeitsplatz())
        , modul(*dm)
    {
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                            "VALUES (901, 'Gruppe', 2126, 900, 0)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (10, 901, 'A')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) "
                            "VALUES (1, 10, 7, '1,0')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART) VALUES (2, 10, 3)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, "
                            "QUELLE, GRUPPE, FAKTOR, PROZENT) VALUES (901, 7, 1, 9, 'Q', 'G', NULL, 2.5)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG) "
                            "VALUES (901, 1, 1, 6)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG) "
                            "VALUES (901, 31, 0, 1)"));
        exec(QStringLiteral("DELETE FROM N_BW_ANP_STICHTAG"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGDATUM, STICHTAGFAKTOR) "
                            "VALUES (1, '2008-01-01', 1.2)"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGDATUM, STICHTAGFAKTOR) "
                            "VALUES (2, '2006-01-01', 1.0)"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGFAKTOR) VALUES (3, 5)"));
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
};

} // namespace

TEST_F(Anpassungsdaten, ReadsTheInputsAndComputesFromThem)
{
    const QVector<TStichtagsindex> reihe = Lese_Stichtagsreihe(*dm);
    ASSERT_EQ(reihe.size(), 2);
    EXPECT_EQ(reihe[0].Datum, QDate(2006, 1, 1));
    EXPECT_DOUBLE_EQ(reihe[0].Faktor, 1.0);
    EXPECT_EQ(reihe[1].Datum, QDate(2008, 1, 1));

    modul.Open_Anpassungsauswahl(901);
    data::ClientDataSet &auswahl = modul.cds(TDM_Bodenrichtwertableitung::Anpassungen);
    const QList<TAnpassungseinstellung> einstellungen = Lese_Anpassungseinstellungen(auswahl);
    EXPECT_TRUE(auswahl.eof());
    ASSERT_EQ(einstellungen.size(), 3);
    for (const TAnpassungseinstellung &e : einstellungen)
        if (e.Art == 7) {
            EXPECT_EQ(e.Art_Berechnung, 9);
            EXPECT_EQ(e.Quelle, QStringLiteral("Q"));
            EXPECT_FALSE(e.Faktor.has_value());
            EXPECT_DOUBLE_EQ(e.Prozent.value_or(0), 2.5);
        }
    EXPECT_FALSE(Ist_Beitrag_Kaufpreis_gewaehlt(einstellungen));
    modul.Close_Anpassungsauswahl();

    modul.Open_Schritt2(10, false);
    const TBRWDefinition definition = Lese_BRWDefinition(modul.cds(TDM_Bodenrichtwertableitung::Schritt2));
    modul.Close_Schritt2();
    EXPECT_EQ(definition, (TBRWDefinition {{3, QString()}, {7, QStringLiteral("1,0")}}));

    TAnpassungsobjekt vertrag;
    vertrag.Spalten = {{QStringLiteral("VERTRAGSDATUM"), QDate(2006, 1, 1)},
                       {QStringLiteral("MASS_1"), 1},
                       {QStringLiteral("MASS_TATS_1"), 0.8}};
    QStringList prot;
    const TFaktorspalten f = Berechne_Anpassungsfaktoren(einstellungen, definition, QDate(2008, 1, 1), vertrag,
                                                         Nachschlag_im_Ordner(QString(), reihe), prot);
    EXPECT_EQ(
        f, (TFaktorspalten {{QStringLiteral("FAKTOR_GFZ"), 1.12}, {QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.20}}));
    EXPECT_TRUE(prot.isEmpty());
}
