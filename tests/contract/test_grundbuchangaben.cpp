// The land-register and cadastre details: the main parcel across all
// land-register rows, the parcel totals with partial areas, and the two
// dialogs that edit the current rows in place.

#include "contract/grundbuchangaben.h"
#include "contract/ui/tform_grundbuch.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Runs the land-register functions and dialogs on the data module's own queries, against a
// contract with rows 501 and 502. The functions reach the data through dm->Dienste().Vertrag and
// the tests read the outcome from the same queries, so the cursors of g() and fs() are shared
// state. A test therefore positions both before it calls something that acts on the current row.
// The parcel query holds the parcels of one land-register row at a time and has to be opened again
// after g() moves.
class GrundbuchangabenTest : public FeldlogikTest
{
protected:
    // Two land-register rows with two parcels each (area, partial area).
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        vertrag = anlegen(1, 1);
        for (int g = 1; g <= 2; ++g) {
            exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (%1, %2, '%1')")
                     .arg(500 + g)
                     .arg(vertrag));
            // The parcel ID carries its place: g = 2 and f = 1 give 621 under row 502. Parcel 611
            // alone starts as the main parcel.
            for (int f = 1; f <= 2; ++f)
                exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE, "
                                    "HAUPTFLURSTUECK) VALUES (%1, %2, 'Nord', '%1', 100, %3)")
                         .arg(600 + g * 10 + f)
                         .arg(500 + g)
                         .arg(g == 1 && f == 1 ? 1 : 0));
        }
        // Opened after the inserts, so that the queries find the rows.
        oeffnen(vertrag);
    }
    data::Query &g() { return *dm->IBQuery_Grundbuch; }
    data::Query &fs() { return *dm->IBQuery_Flurstueck; }
    int id(data::Query &q) { return q.fieldByName(QStringLiteral("ID")).asInteger(); }
    // parcel ID -> main-parcel text, over all land-register rows
    std::map<int, QString> marken()
    {
        // The walk leaves both cursors at the end, so callers check the current rows before it and
        // position again after it.
        std::map<int, QString> m;
        for (g().first(); !g().eof(); g().next()) {
            dm->Open_Flurstuecke();
            for (fs().first(); !fs().eof(); fs().next())
                m[id(fs())] = fs().fieldByName(QStringLiteral("CALC_HAUPTFLURSTUECK")).asString();
        }
        return m;
    }
    int vertrag = 0;
};

} // namespace

TEST_F(GrundbuchangabenTest, MainParcelAcrossAllLandRegisterRows)
{
    // The old main parcel 611 belongs to the other land-register row, so its mark has to be
    // cleared outside the parcel list now open.
    contract::Positioniere_Flurstueck(dm->Dienste().Vertrag, 502, 622);
    ASSERT_EQ(id(fs()), 622);
    ASSERT_TRUE(contract::Hauptflurstueck_Festlegen(dm->Dienste().Vertrag));
    // the same rows are current afterwards
    EXPECT_EQ(id(g()), 502);
    EXPECT_EQ(id(fs()), 622);
    const std::map<int, QString> erwartet = {{611, QStringLiteral("Nein")},
                                             {612, QStringLiteral("Nein")},
                                             {621, QStringLiteral("Nein")},
                                             {622, QStringLiteral("Ja")}};
    EXPECT_EQ(marken(), erwartet);
    // already the main parcel: nothing to do
    contract::Positioniere_Flurstueck(dm->Dienste().Vertrag, 502, 622);
    // False reports that nothing was changed.
    EXPECT_FALSE(contract::Hauptflurstueck_Festlegen(dm->Dienste().Vertrag));
}

TEST_F(GrundbuchangabenTest, ReadingTheParcelsAgainKeepsTheCurrentOne)
{
    // 612 is the second parcel of its row; a re-read that fell back to the first one would show.
    contract::Positioniere_Flurstueck(dm->Dienste().Vertrag, 501, 612);
    contract::Oeffne_Flurstuecke_Grundbuch(dm->Dienste().Vertrag);
    EXPECT_EQ(id(fs()), 612);
    // another land-register row: its first parcel
    g().last();
    // 612 does not belong to row 502, so there is no parcel to return to and the first one, 621,
    // becomes current.
    contract::Oeffne_Flurstuecke_Grundbuch(dm->Dienste().Vertrag);
    EXPECT_EQ(id(fs()), 621);
}

TEST_F(GrundbuchangabenTest, TotalsCountPartialAreasWhereGiven)
{
    // one parcel 500 without partial area, one 800 with 200 sold; the rest 0
    struct Zeile {
        int grundbuch, flurstueck;
        // A null QVariant stands for no partial area, which is different from a partial area of 0.
        QVariant flaeche, teil;
    };
    const Zeile zeilen[] = {
        {501, 611, 500, QVariant()}, {501, 612, 800, 200}, {502, 621, 0, QVariant()}, {502, 622, 0, QVariant()}};
    for (const Zeile &z : zeilen) {
        contract::Positioniere_Flurstueck(dm->Dienste().Vertrag, z.grundbuch, z.flurstueck);
        setze(fs(), "FLAECHE", z.flaeche);
        setze(fs(), "TEILFLAECHE", z.teil);
        fs().post();
    }
    // 500 counts in full and 200 replaces the 800, giving 700 and not 1300. The totals are read
    // straight after the posts, without a separate call to compute them.
    EXPECT_DOUBLE_EQ(wert(v(), "GR_GESAMTFLAECHE"), 700);
    EXPECT_DOUBLE_EQ(wert(v(), "GR_GESAMTTEILFLAECHE"), 200);
}

TEST_F(GrundbuchangabenTest, DialogsPostOnOkAndDiscardOtherwise)
{
    struct Fall {
        ModalResult ergebnis;
        const char *blatt;
    };
    // Cancel comes first, while the sheet still has the "501" from SetUp; after OK the row would
    // hold "77" in both cases.
    const Fall faelle[] = {{ModalResult::Cancel, "501"}, {ModalResult::Ok, "77"}};
    for (const Fall &f : faelle) {
        g().first();
        TForm_Grundbuch d(dm->Dienste());
        d.show();
        // Showing the dialog already puts the current row into edit mode, so the value below can
        // be set without a further call.
        EXPECT_TRUE(g().isEditing());
        g().fieldByName(QStringLiteral("GRUNDBUCHBLATT")).setValue(QStringLiteral("77"));
        d.done(static_cast<int>(f.ergebnis));
        EXPECT_FALSE(g().isEditing());
        EXPECT_EQ(g().fieldByName(QStringLiteral("GRUNDBUCHBLATT")).asString(), QString::fromLatin1(f.blatt));
    }
    contract::Positioniere_Flurstueck(dm->Dienste().Vertrag, 502, 621);
    TForm_zuskat k(dm->Dienste());
    k.show();
    EXPECT_TRUE(fs().isEditing());
    // Makes 621 the main parcel in place of 611 while its row is being edited. The row has to be
    // current and in edit mode again afterwards, so that the dialog can go on with it until OK.
    k.BitBtn1Click();
    EXPECT_EQ(id(fs()), 621);
    EXPECT_TRUE(fs().isEditing());
    k.done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(fs().fieldByName(QStringLiteral("CALC_HAUPTFLURSTUECK")).asString(), QStringLiteral("Ja"));
}
