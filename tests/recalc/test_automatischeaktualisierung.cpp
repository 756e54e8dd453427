// The automatic update of the marked contracts of a result list to the
// standard land values: only marked rows are processed, with the protocol
// texts of the copy, the closed (locked) contracts, the sub-market rights
// and contracts another workstation holds; each contract is committed with
// its clean-up; the list returns to its row.

#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/tdm_aufraeumen.h"
#include "platform/data/memorydataset.h"
#include "recalc/automatischeaktualisierung.h"
#include "recalc/ui/tform_automatischeaktualisierung.h"
#include "tests/core/vertragsfixture.h"
#include "tests/support/printers.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>

using namespace qz;
using namespace qz::test;

namespace {

// 1 January 2020 as a day number since 30 December 1899
constexpr int kStichtag2020 = 43831;

// Each test starts with a workstation, one standard land value in the database and an open, empty
// result list in memory. The vertrag helper adds a contract to the database and its row to that
// list; the update then runs over the list and changes the database.
class AktualisierungTest : public VertragsFixture
{
protected:
    AktualisierungTest()
    {
        dm = arbeitsplatz();
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = true;
        aufraeumen = std::make_unique<TDM_Aufraeumen>(dm.get());
        gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
        // The only land value inserted here: zone Z1 at 1 January 2020 with 250. A contract with
        // this zone and date gets 250, while any other zone, such as Z9, finds nothing.
        exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('Z1', %1, 250)")
                 .arg(kStichtag2020));
        // The fields have to be defined before the list is opened. DRUCKFLAG is the mark that
        // decides whether a row is processed.
        liste.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
        liste.addFieldDef(QStringLiteral("REG_NR_STR"), data::FieldType::String, 20);
        liste.addFieldDef(QStringLiteral("REG_JAHR"), data::FieldType::Integer);
        liste.addFieldDef(QStringLiteral("VIEW_TEILMARKT"), data::FieldType::Integer);
        liste.addFieldDef(QStringLiteral("DRUCKFLAG"), data::FieldType::Integer);
        liste.open();
    }

    // A committed contract of the sub-market with zone and key date of its
    // standard land value; its row in the list.
    int vertrag(const char *nr, int teilmarkt, int objektart, const QString &zone, const QString &stichtag,
                bool markiert)
    {
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false));
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        F(v, "VIEW_TEILMARKT").setAsInteger(teilmarkt);
        F(v, "VIEW_OBJEKTART").setAsInteger(objektart);
        v.post();
        // Read while the contract is still open, because the SQL update and the list row below
        // need the ID after it is closed.
        const int id = F(v, "ID").asInteger();
        // Committed and closed before the update below, so that this workstation no longer holds
        // the contract when the land row is changed or the run opens it.
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        // This is an UPDATE, so it relies on the land row already existing for the new contract.
        // An empty zone or date is stored as NULL. BRW_WERT starts at 100, so later 100 means
        // untouched and 250 means copied from the table.
        exec(
            QStringLiteral("UPDATE UNBEBAURLAND SET BRW_ZONE = %1, BRW_STICHTAG = %2, BRW_WERT = 100 "
                           "WHERE ID_VERTRAGSDATEN = %3")
                .arg(zone.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'") + zone + QStringLiteral("'"),
                     stichtag.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'") + stichtag + QStringLiteral("'"))
                .arg(id));
        // The number and the year 2024 are set only in the list row, and they give the protocol
        // its "1/2024". After the append the list stands on the new row.
        liste.append();
        F(liste, "ID").setAsInteger(id);
        F(liste, "REG_NR_STR").setAsString(QString::fromLatin1(nr));
        F(liste, "REG_JAHR").setAsInteger(2024);
        F(liste, "VIEW_TEILMARKT").setAsInteger(teilmarkt);
        F(liste, "DRUCKFLAG").setAsInteger(markiert ? 1 : 0);
        liste.post();
        return id;
    }

    // Reads from the database, so it shows what was really stored and not what the list holds.
    double brw(int id)
    {
        return scalar(QStringLiteral("SELECT BRW_WERT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(id))
            .toDouble();
    }

    // Declared first and so destroyed last, since the two modules below are created with a pointer
    // to it.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Aufraeumen> aufraeumen;
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    data::MemoryDataSet liste;
};

// The separator line that closes the protocol block of each processed contract.
const QString L = TAutomatische_Aktualisierung::Trennlinie();

} // namespace

// Six contracts, each with one difference: 1 can be updated, 2 is not marked, 3 has no key date, 4
// has a zone without a value, 5 has neither zone nor date, and 6 is closed.
TEST_F(AktualisierungTest, OnlyMarkedRowsAreProcessedWithTheirProtocol)
{
    const int a = vertrag("1", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    const int b = vertrag("2", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), false);
    const int c = vertrag("3", 1, 2, QStringLiteral("Z1"), QString(), true);
    const int d = vertrag("4", 1, 2, QStringLiteral("Z9"), QStringLiteral("2020-01-01"), true);
    // Both values are missing, but only the missing zone is expected in the protocol: it is
    // reported ahead of the date.
    const int e = vertrag("5", 1, 2, QString(), QString(), true);
    const int f = vertrag("6", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGABGESCHLOSSEN = 1 WHERE ID = %1").arg(f));
    // a building row that does not fit undeveloped land: the clean-up removes it with the commit
    exec(QStringLiteral(
             "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE) VALUES (GEN_ID(G_GEBAEUDE, 1), %1, 0)")
             .arg(a));
    // Stands on contract 2, which is not marked. If the run left the list on a processed row or at
    // its end, the ID check below would notice.
    liste.setRecNo(2);
    // no default key date for a land row opened without one (the latest key
    // date could not be read), so that contract 3 keeps its empty date
    dm->BRW_Stichtag = -1;

    QStringList protokoll;
    TAutomatische_Aktualisierung lauf(*dm, gebaeude.get(), nullptr, protokoll);
    lauf.Optionen.BRW = true;
    int anzahl = 0;
    // Keeps the total of the last progress call. It is expected to be 6, so rows without a mark
    // count too, although only five are processed.
    lauf.Fortschritt = [&](int, int n) { anzahl = n; };
    lauf.Ausfuehren(liste);

    const QStringList erwartet {
        "Vertrag (1/2024) wird bearbeitet:",
        "BRW-Nr. wird übernommen.",
        L,
        "Vertrag (3/2024) wird bearbeitet:",
        "Kein Stichtag für den BRW erfasst.",
        L,
        "Vertrag (4/2024) wird bearbeitet:",
        "BRW zu Stichtag (01.01.2020) und BRW-Nr. (Z9) konnte nicht gefunden werden.",
        L,
        "Vertrag (5/2024) wird bearbeitet:",
        "Keine BRW-Nr. für den Bodenrichtwert erfasst.",
        L,
        "Vertrag (6/2024) wird bearbeitet:",
        "Vertrag ist gesperrt.",
        L,
    };
    // The blocks follow the order of the list, and contract 2 does not appear at all.
    EXPECT_EQ(protokoll, erwartet);
    EXPECT_EQ(anzahl, 6);
    EXPECT_EQ(F(liste, "ID").asInteger(), b); // back on the row of before
    // Only contract 1 gets the new value; the other five keep their 100, whatever the reason they
    // were passed over.
    EXPECT_DOUBLE_EQ(brw(a), 250);
    EXPECT_DOUBLE_EQ(brw(b), 100);
    EXPECT_DOUBLE_EQ(brw(c), 100);
    EXPECT_DOUBLE_EQ(brw(d), 100);
    EXPECT_DOUBLE_EQ(brw(e), 100);
    EXPECT_DOUBLE_EQ(brw(f), 100);
    // The building row is gone although no option asked for it, as the clean-up belongs to the
    // commit of a processed contract.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1").arg(a)).toInt(), 0);
}

TEST_F(AktualisierungTest, LockedWithRightAndOptionIsProcessed)
{
    const int a = vertrag("7", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGABGESCHLOSSEN = 1 WHERE ID = %1").arg(a));
    // The right alone is not enough. The first run has it without the option and must leave the
    // value at 100; the second adds the option and writes 250.
    dm->Recht_Vertrag_Sperren = true;
    QStringList protokoll;
    TAutomatische_Aktualisierung lauf(*dm, gebaeude.get(), nullptr, protokoll);
    lauf.Optionen.BRW = true;
    lauf.Ausfuehren(liste); // the option is off: not processed
    EXPECT_DOUBLE_EQ(brw(a), 100);
    // The run writes into this same list, so the lines of the first run are removed before the
    // second is compared.
    protokoll.clear();
    lauf.Optionen.Gesperrte_Vertraege = true;
    lauf.Ausfuehren(liste);
    // The note that the contract is locked still appears, but here it is followed by the copy
    // instead of ending the block.
    EXPECT_EQ(protokoll, (QStringList {"Vertrag (7/2024) wird bearbeitet:", "Vertrag ist gesperrt.",
                                       "BRW-Nr. wird übernommen.", L}));
    EXPECT_DOUBLE_EQ(brw(a), 250);
}

TEST_F(AktualisierungTest, NoSubMarketRightAndContractHeldElsewhereAreSkipped)
{
    // Sub-market 2 is the one whose right is taken away below; contract 9 in sub-market 1 stays
    // permitted and is stopped only by the other workstation.
    const int a = vertrag("8", 2, 6, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    const int b = vertrag("9", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    dm->Recht_Zugang_Bebaut = false;
    // another workstation edits contract 9
    auto andere = arbeitsplatz(QStringLiteral("Schulz"));
    // The contract has to stay open there during the whole run, so it is closed only after the
    // protocol has been checked.
    ASSERT_TRUE(andere->Open_Vertragsdaten(b, false));
    QStringList protokoll;
    TAutomatische_Aktualisierung lauf(*dm, gebaeude.get(), nullptr, protokoll);
    lauf.Optionen.BRW = true;
    lauf.Ausfuehren(liste);
    EXPECT_EQ(protokoll,
              (QStringList {
                  "Vertrag (8/2024) wird bearbeitet:", "Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.",
                  L, "Vertrag (9/2024) wird bearbeitet:",
                  "Vertrag wird von einem anderen Benutzer bearbeitet und wird übersprungen.", L}));
    andere->Close_Vertragsdaten();
    // Neither contract was changed, though both have a zone and date for which a value exists.
    EXPECT_DOUBLE_EQ(brw(a), 100);
    EXPECT_DOUBLE_EQ(brw(b), 100);
}

TEST_F(AktualisierungTest, DialogAsksFirstAndShowsTheRun)
{
    const int a = vertrag("10", 1, 2, QStringLiteral("Z1"), QStringLiteral("2020-01-01"), true);
    // Created before the dialog that gets a pointer to it, so it also outlives the dialog.
    TDM_Bodenpreisindex bodenpreisindex(&dm->Dienste());
    TForm_AutomatischeAktualisierung dialog(*dm, &liste, gebaeude.get(), &bodenpreisindex);
    EXPECT_FALSE(dialog.cbBRW->isChecked());
    dialog.cbBRW->setChecked(true);
    dialog.cbUnbebautErgebnis->setChecked(true);
    // The answer is queued before the call, because the question is asked and answered inside it.
    // With No the method returns false and the protocol stays empty, so no contract was touched.
    dialogs.answers << ModalResult::No;
    EXPECT_FALSE(dialog.Datensaetze_Aktualisieren());
    EXPECT_TRUE(dialog.Protokoll().isEmpty());
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Sie sind im Begriff, alle Verträge der letzten Selektion automatisch modifizieren")));
    dialogs.answers << ModalResult::Yes;
    // If the run fails, the texts of the dialogs shown so far are printed as the likely reason.
    EXPECT_TRUE(dialog.Datensaetze_Aktualisieren()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The second option adds its line to the same block, after the copy of the land value and
    // before the separator.
    EXPECT_EQ(dialog.Protokoll(), (QStringList {"Vertrag (10/2024) wird bearbeitet:", "BRW-Nr. wird übernommen.",
                                                "Ergebnisübersicht \"unbebautes baureifes Land\" aktualisieren.", L}));
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 1);
    // The list has one row, so the bar ends at a maximum of 1.
    EXPECT_EQ(dialog.ProgressBar1->maximum(), 1);
    EXPECT_TRUE(dialog.BitBtn1->isEnabled());
    // The dialog is never shown here, so isVisible would be false for any button. isVisibleTo
    // tells whether the button itself has been hidden.
    EXPECT_FALSE(dialog.Button_Abbrechen->isVisibleTo(&dialog));
    EXPECT_DOUBLE_EQ(brw(a), 250);
}
