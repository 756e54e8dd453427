// The parties data module: one empty row per kind while the parties dialog
// shows, the running numbers, the overview switch, the postcode filter,
// the count of parties with data, the contacts of the current party and
// the read-only switch.

#include "contract/tdm_kaeufer.h"
#include "core/evertragbenutzt.h"
#include "tests/core/feldlogiktest.h"

#include <map>

using namespace qz;
using namespace qz::test;

namespace {

// Fixture for the parties module without its dialog: two hooks take the dialog's place, one says
// whether it is showing and the other records the overview switch for each kind.
class KaeuferTest : public FeldlogikTest
{
protected:
    // The base class comes first because it provides the data module the parties module is built
    // on. The first hook reads the member at each call, so a test may change dialogSichtbar
    // afterwards.
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        kaeufer = std::make_unique<TDM_Kaeufer>(dm.get());
        kaeufer->Dialog_Sichtbar = [this] { return dialogSichtbar; };
        kaeufer->Zeige_Uebersicht = [this](TDM_Kaeufer::Art a, bool u) { uebersicht[a] = u; };
    }
    void TearDown() override
    {
        // Released before the base class cleans up, since the module holds a raw pointer to the
        // data module.
        kaeufer.reset();
        FeldlogikTest::TearDown();
    }

    std::unique_ptr<TDM_Kaeufer> kaeufer;
    bool dialogSichtbar = true;
    // Holds the last switch reported for a kind; reading a kind that was never reported gives
    // false.
    std::map<TDM_Kaeufer::Art, bool> uebersicht;
};

} // namespace

TEST_F(KaeuferTest, NewContractGetsOneEmptyRowOfEachKind)
{
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    for (const TDM_Kaeufer::Art art : {TDM_Kaeufer::Kaeufer, TDM_Kaeufer::Verkaeufer, TDM_Kaeufer::Sonstige}) {
        // The row is added on opening because the dialog counts as showing. It is numbered 1 and
        // carries its kind as the number of the enum value.
        EXPECT_EQ(kaeufer->Anzahl_Adressen(art), 1) << art;
        EXPECT_EQ(kaeufer->Parteien(art).fieldByName(QStringLiteral("NUMMER")).asInteger(), 1) << art;
        EXPECT_EQ(kaeufer->Parteien(art).fieldByName(QStringLiteral("ART")).asInteger(), static_cast<int>(art));
        EXPECT_FALSE(uebersicht[art]);
    }
    // empty rows carry no data
    EXPECT_EQ(kaeufer->Anzahl_Erfasste_Adressen(), 0);
}

TEST_F(KaeuferTest, WithoutTheDialogNothingIsAdded)
{
    // Set before opening, since the empty rows are added by Open_Kaeufer.
    dialogSichtbar = false;
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Kaeufer), 0);
}

TEST_F(KaeuferTest, NumbersCountOnFromTheHighestAndOverviewFollowsTheRows)
{
    const int id = anlegen(1, 1);
    // ART 1 is the seller kind. The stored number 7 leaves a gap below it, so the next row shows
    // whether counting goes by the highest number or by the rows: 8 is expected, not 2.
    exec(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, NACHNAME) VALUES "
                        "(GEN_ID(G_KAEUFER_VERKAUEFER, 1), %1, 7, 1, 'Schulz')")
             .arg(id));
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    // A row exists already, so none is added; the overview starts with the second row.
    EXPECT_FALSE(uebersicht[TDM_Kaeufer::Verkaeufer]);
    data::Query &v = kaeufer->Parteien(TDM_Kaeufer::Verkaeufer);
    v.append();
    v.fieldByName(QStringLiteral("NACHNAME")).setValue(QStringLiteral("Wagner"));
    v.post();
    EXPECT_EQ(v.fieldByName(QStringLiteral("NUMMER")).asInteger(), 8);
    EXPECT_EQ(v.fieldByName(QStringLiteral("ART")).asInteger(), 1);
    EXPECT_TRUE(uebersicht[TDM_Kaeufer::Verkaeufer]);
    // an edited row keeps its number and kind
    v.first();
    v.edit();
    v.fieldByName(QStringLiteral("VORNAME")).setValue(QStringLiteral("Eva"));
    v.post();
    EXPECT_EQ(v.fieldByName(QStringLiteral("NUMMER")).asInteger(), 7);
    // with the check suspended, deleting leaves the list empty
    kaeufer->Check_Aussetzen = true;
    // The loop ends only while the check is suspended: it would put an empty row back after the
    // last one is deleted, and the list would never be empty.
    while (!v.isEmpty())
        v.deleteRecord();
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Verkaeufer), 0);
    kaeufer->Check_Aussetzen = false;
    // Run by hand, the check makes up for what was suspended: one empty row again, and the
    // overview is off.
    kaeufer->Check_Kaeufer();
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Verkaeufer), 1);
    EXPECT_FALSE(uebersicht[TDM_Kaeufer::Verkaeufer]);
}

TEST_F(KaeuferTest, PostcodeKeepsOnlyDigitsAndPlaceAloneCounts)
{
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    data::Query &k = kaeufer->Parteien(TDM_Kaeufer::Kaeufer);
    k.edit();
    // setText() takes the path of typed input, where the filter sits. Blank and hyphen drop out,
    // so "53 1-27" becomes 53127.
    k.fieldByName(QStringLiteral("POSTLEITZAHL")).setText(QStringLiteral("53 1-27"));
    k.fieldByName(QStringLiteral("ORTSNAME")).setValue(QStringLiteral("Bonn"));
    k.post();
    EXPECT_EQ(k.fieldByName(QStringLiteral("POSTLEITZAHL")).asString(), QStringLiteral("53127"));
    // The buyer counts without a name; the empty rows of the other two kinds do not.
    EXPECT_EQ(kaeufer->Anzahl_Erfasste_Adressen(), 1);
}

TEST_F(KaeuferTest, ContactsBelongToTheCurrentParty)
{
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    data::Query &p = kaeufer->Parteien(TDM_Kaeufer::Sonstige);
    data::Query &c = kaeufer->Kontakte(TDM_Kaeufer::Sonstige);
    // The contact is given no party here; the module enters the ID of the current one, as the
    // check after the post shows.
    c.append();
    c.fieldByName(QStringLiteral("EINTRAG")).setValue(QStringLiteral("0228 123"));
    c.post();
    EXPECT_EQ(c.fieldByName(QStringLiteral("ID_KAEUFER_VERKAUEFER")).value(),
              p.fieldByName(QStringLiteral("ID")).value());
    // The new party becomes current and has no contacts, so the list empties. Going back to the
    // first row brings its contact back, so it was filtered out and not lost.
    p.append();
    p.post();
    EXPECT_TRUE(c.isEmpty());
    p.first();
    EXPECT_EQ(c.recordCount(), 1);
}

TEST_F(KaeuferTest, ReadOnlyOnlyWhileClosed)
{
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer->Open_Kaeufer());
    // The switch is refused while the queries are open, so the parties have to be closed first.
    EXPECT_THROW(kaeufer->Set_Read_Only(true), EVertragBenutzt);
    kaeufer->Close_Kaeufer();
    kaeufer->Set_Read_Only(true);
    // One query of the parties and one of the contacts are checked, since the switch has to reach
    // both tables.
    EXPECT_FALSE(kaeufer->IBQuery_Kaeufer()->canModify());
    kaeufer->Set_Read_Only(false);
    EXPECT_TRUE(kaeufer->IBQuery_KAEUFER_KONTAKT()->canModify());
}

TEST_F(KaeuferTest, ContractPostcodeFromTheFirstBuyer)
{
    struct Fall {
        QList<QPair<QString, QString>> kaeufer; // postcode, place of the buyers in order
        QString erwartet;
    };
    const Fall faelle[] = {
        // only the empty rows: no data, the contract keeps its postcode
        {{}, QStringLiteral("99999")},
        // a buyer with a place and no postcode does not empty it
        {{{QString(), QStringLiteral("Bonn")}}, QStringLiteral("99999")},
        {{{QStringLiteral("10115"), QStringLiteral("Berlin")}, {QStringLiteral("53127"), QStringLiteral("Bonn")}},
         QStringLiteral("10115")},
        // an empty first row (an earlier version stored one) is no buyer
        {{{QString(), QString()}, {QStringLiteral("53127"), QStringLiteral("Bonn")}}, QStringLiteral("53127")},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(1, 1);
        // Written before the contract is opened, so 99999 in the result means that the take-over
        // left the postcode alone.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET POSTLEITZAHL='99999' WHERE ID=%1").arg(id));
        oeffnen(id);
        ASSERT_TRUE(kaeufer->Open_Kaeufer());
        data::Query &k = kaeufer->Parteien(TDM_Kaeufer::Kaeufer);
        // The first buyer goes into the empty row that opening has added; appending for it too
        // would leave that row in front. Empty values are skipped, so those fields are not written
        // at all.
        for (int i = 0; i < f.kaeufer.size(); ++i) {
            if (i > 0)
                k.append();
            else
                k.edit();
            if (!f.kaeufer[i].first.isEmpty())
                k.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(f.kaeufer[i].first);
            if (!f.kaeufer[i].second.isEmpty())
                k.fieldByName(QStringLiteral("ORTSNAME")).setValue(f.kaeufer[i].second);
            k.post();
        }
        // Moves the cursor away from the first row, so the take-over has to look for the first
        // buyer itself. With Berlin and Bonn the current row would give 53127, but 10115 is
        // expected.
        k.last();
        kaeufer->Uebernehmen();
        EXPECT_EQ(v().fieldByName(QStringLiteral("POSTLEITZAHL")).asString(), f.erwartet) << f.kaeufer.size();
        // The parties are closed before the contract they belong to, and both before the next case
        // opens a new one.
        kaeufer->Close_Kaeufer();
        dm->Close_Vertragsdaten();
    }
}
