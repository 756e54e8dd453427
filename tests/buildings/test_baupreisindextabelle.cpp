// The building price index viewer: the next quarter proposed by extending a
// series, the office series extended and edited without touching the
// residential one, rows with key 0 hidden, keys drawn from the generator
// past keys loaded elsewhere, and cancel discarding what was posted.

#include "buildings/baupreisindexreihe.h"
#include "buildings/ui/tform_baupreisindextabelle.h"
#include "platform/data/query.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

using namespace qz;
using namespace qz::test;

namespace {

class BaupreisindexTest : public VertragsDatenbankTest
{
protected:
    BaupreisindexTest()
    {
        dm = arbeitsplatz();
        // the residential series ends with 2023 Q4, the office one with 2024 Q2;
        // key 0 is a row the series does not show
        for (const char *sql :
             {"INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, B2010) VALUES (0, 1999, NULL, 50)",
              "INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, B2010) VALUES (40, 2023, 3, 150)",
              "INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, B2010) VALUES (41, 2023, 4, 151)",
              "INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR, QUARTAL, B2010) VALUES (70, 2024, 1, 160)",
              "INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR, QUARTAL, B2010) VALUES (71, 2024, 2, 161)"})
            exec(QString::fromLatin1(sql));
        fenster = std::make_unique<TForm_Baupreisindextabelle>(dm->Dienste().Datenbank);
        fenster->Oeffnen();
    }
    data::Query &q() { return fenster->Reihe().Abfrage(); }
    int feld(const char *name) { return q().fieldByName(QString::fromLatin1(name)).asInteger(); }

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TForm_Baupreisindextabelle> fenster;
};

} // namespace

TEST(BaupreisindexQuartal, NextQuarterAfterTheLastRow)
{
    struct Fall {
        int jahr, quartal, neuesJahr, neuesQuartal;
    };
    // an annual last row (no quarter) counts as quarter 0
    for (const Fall &f : {Fall {2023, 4, 2024, 1}, Fall {2024, 2, 2024, 3}, Fall {2020, 0, 2020, 1}}) {
        int j = 0, qu = 0;
        TForm_Baupreisindextabelle::Naechstes_Quartal(f.jahr, f.quartal, j, qu);
        EXPECT_EQ(j, f.neuesJahr) << f.jahr << "/" << f.quartal;
        EXPECT_EQ(qu, f.neuesQuartal) << f.jahr << "/" << f.quartal;
    }
}

TEST_F(BaupreisindexTest, OpensTheResidentialSeriesAtItsLastRowWithoutKeyZero)
{
    EXPECT_EQ(fenster->windowTitle(),
              QStringLiteral("Baupreisindextabelle: Deutschland insgesamt (Neubau Wohngebäude)"));
    EXPECT_EQ(q().recordCount(), 2);
    EXPECT_EQ(feld("ID"), 41);
}

TEST_F(BaupreisindexTest, ExtendProposesTheNextQuarterWithAGeneratorKey)
{
    fenster->Button_Ergaenzen->click();
    EXPECT_EQ(fenster->PageControl1->currentIndex(), 1);
    EXPECT_EQ(feld("JAHR"), 2024);
    EXPECT_EQ(feld("QUARTAL"), 1);
    // the generator lagged behind the loaded keys: the key follows the highest
    EXPECT_EQ(feld("ID"), 42);
    q().fieldByName(QStringLiteral("B2010")).setAsFloat(152.5);
    fenster->accept();
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_STD WHERE JAHR = 2024 AND QUARTAL = 1")).toDouble(),
        152.5);
}

TEST_F(BaupreisindexTest, OfficeSeriesIsExtendedAndEditedAlone)
{
    fenster->ComboBox_Gebaeudeart->setCurrentIndex(1);
    fenster->Gebaeudeart_Waehlen(1);
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Baupreisindextabelle: Bürogebäude"));
    EXPECT_EQ(feld("ID"), 71);
    fenster->Tabelle_Ergaenzen();
    EXPECT_EQ(feld("JAHR"), 2024);
    EXPECT_EQ(feld("QUARTAL"), 3);
    const int neu = feld("ID");
    EXPECT_GT(neu, 71);
    fenster->accept();
    // a correction of the office series afterwards leaves the residential one alone
    TForm_Baupreisindextabelle zweites(dm->Dienste().Datenbank);
    zweites.Oeffnen();
    zweites.Gebaeudeart_Waehlen(1);
    zweites.Reihe().Abfrage().first();
    zweites.Baupreisindex_Aendern();
    EXPECT_EQ(zweites.PageControl1->currentIndex(), 1);
    zweites.Reihe().Abfrage().fieldByName(QStringLiteral("B2010")).setAsFloat(165);
    zweites.accept();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_BUERO WHERE ID = %1 AND JAHR = 2024 "
                                    "AND QUARTAL = 3")
                         .arg(neu))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_BUERO WHERE ID = 70")).toDouble(), 165);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_STD WHERE ID = 40")).toDouble(), 150);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD")).toInt(), 3);
}

TEST_F(BaupreisindexTest, CancelOnTheSingleViewReturnsThenCancelDiscards)
{
    fenster->Tabelle_Ergaenzen();
    fenster->reject(); // the single view: the new row is dropped, back to browsing
    EXPECT_EQ(fenster->PageControl1->currentIndex(), 0);
    EXPECT_EQ(q().recordCount(), 2);
    fenster->Tabelle_Ergaenzen();
    q().post(); // posted through the navigator
    fenster->PageControl1->setCurrentIndex(0);
    fenster->reject();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD")).toInt(), 3);
}
