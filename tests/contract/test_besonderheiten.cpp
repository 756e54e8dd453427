// The land features data module: the sum of the value features (with the
// co-ownership share of condominium), the additive plot-shape factor, the
// running numbers, the sub-area value and the read-only switch.

#include "core/evertragbenutzt.h"
#include "core/vertragssummen.h"
#include "platform/firebird/statementtrace.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Checks how rows of the contract's feature tables turn into figures of the land row. A test
// creates a contract, opens it, opens the feature tables through the module and posts or deletes
// rows; the module then recalculates, and the test reads the result from land(). The later tests
// count database statements to show when the sums are held in memory and when they are read again.
// The contract has to be open before the feature tables, and closing it closes them too.
class BesonderheitenTest : public FeldlogikTest
{
protected:
    // Sets the fields in the given order and posts at the end; the post is what brings the sums up
    // to date. An area given with a value but without a price per square metre leaves the value as
    // given.
    static void zeile(data::DataSet &ds, std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        ds.append();
        for (const auto &[feld, w] : werte)
            ds.fieldByName(QString::fromLatin1(feld)).setValue(w);
        ds.post();
    }
    // The trailing underscore is needed: a method named like the inherited member besonderheiten
    // would hide it in its own body.
    data::Query &besonderheiten_() { return *besonderheiten->IBQuery_UBL_Besonderheiten(); }
    data::Query &wertEinfluss() { return *besonderheiten->IBQuery_UBL_Besonderheiten_Wert(); }
    data::Query &teilbereiche() { return *besonderheiten->IBQuery_UBL_ABW_Teilbereiche(); }
};

} // namespace

TEST_F(BesonderheitenTest, SumOfTheValueFeaturesWithTheShareOfACondominium)
{
    // The share is kept as text because it goes straight into the INSERT; an empty text means that
    // no such row is written.
    struct Fall {
        int teilmarkt, objektart;
        QString anteil, von; // empty: no condominium row
        double summe, flaeche;
    };
    // The share applies to the sub-area only. With 250 of 1000 the sum is 500 + 4000 * 0.25 + 200
    // = 1700 and the area 40 * 0.25 = 10; with a denominator of 0 the sum is 500 + 0 + 200 = 700.
    const Fall faelle[] = {
        // 500 + 4000 + 200
        {1, 2, QString(), QString(), 4700, 40},
        // a quarter of the sub-area counts
        {4, 14, QStringLiteral("250"), QStringLiteral("1000"), 1700, 10},
        {4, 13, QStringLiteral("250"), QStringLiteral("1000"), 1700, 10},
        // no share: the sub-area's value counts nothing, its area fully
        {4, 14, QStringLiteral("250"), QStringLiteral("0"), 700, 40},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(f.teilmarkt, f.objektart, QStringLiteral("500"));
        // Written before the contract is opened, so the opening already finds the share.
        if (!f.anteil.isEmpty())
            exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, %2, %3)")
                     .arg(id)
                     .arg(f.anteil, f.von));
        oeffnen(id);
        ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
        zeile(besonderheiten_(), {{"BEZ", QStringLiteral("Altlast")}, {"WERT", 500}});
        zeile(teilbereiche(), {{"BEZ", QStringLiteral("Wald")}, {"FLAECHE", 40}, {"WERT", 4000}});
        zeile(wertEinfluss(), {{"BEZ", QStringLiteral("Dach")}, {"WERT", 200}});
        EXPECT_TRUE(GleichOderLeer(wert(land(), "SUMME_BESONDERHEITEN"), f.summe)) << f.objektart;
        EXPECT_TRUE(GleichOderLeer(wert(land(), "FLAECHE_ABW_TEILB"), f.flaeche)) << f.objektart;
        // deleting everything gives 0, not empty
        for (data::Query *q : {&besonderheiten_(), &teilbereiche(), &wertEinfluss()}) {
            // Each table holds one row here, so one deletion empties it, and the deletion has to
            // trigger the sum just as a post does.
            q->first();
            q->deleteRecord();
        }
        EXPECT_EQ(wert(land(), "SUMME_BESONDERHEITEN"), 0);
        EXPECT_EQ(wert(land(), "FLAECHE_ABW_TEILB"), 0);
        dm->Close_Vertragsdaten();
    }
}

TEST_F(BesonderheitenTest, SumWithTheLandRowClosedIsStored)
{
    const int id = anlegen(1, 2, QStringLiteral("500"));
    // Inserted by SQL, past the module, so no post has calculated the sum yet.
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(G_BESONDERHEITEN, 1), "
                        "%1, 123.45)")
             .arg(id));
    oeffnen(id);
    // Without an open land row there is no field to set, so the calculation has to write the sum
    // to the table itself.
    land().close();
    besonderheiten->Calc_Summe_Besonderheiten();
    // The sum is checked with a query on the table, after the commit that makes it permanent.
    dm->Commit_Vertrag();
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT SUMME_BESONDERHEITEN FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id))
            .toDouble(),
        123.45);
}

TEST_F(BesonderheitenTest, PlotShapeFactorAddsTheDeviations)
{
    struct Fall {
        QVariantList faktoren;
        double soll;
    };
    // The factor is 1 plus the deviations of the rows from 1: 1.1 and 0.95 give 1 + 0.1 - 0.05 =
    // 1.05, and 0.9 and 0.8 give 1 - 0.1 - 0.2 = 0.7. A single empty factor deviates by -1, hence
    // 0.
    const Fall faelle[] = {
        {{0.85}, 0.85},
        {{1.1, 0.95}, 1.05},
        {{0.9, 0.8}, 0.7}, // not the product 0.72
        {{QVariant()}, 0}, // an empty factor counts 0
    };
    // Names the query, the method that opens it and the target field by member pointer, so both
    // tables run through the same cases.
    struct Tabelle {
        data::Query *(TDM_Besonderheiten::*query)() const;
        bool (TDM_Besonderheiten::*oeffnen)();
        const char *ziel;
    };
    const Tabelle tabellen[] = {
        {&TDM_Besonderheiten::IBQuery_GRDST_ABSCHLAG, &TDM_Besonderheiten::Open_Grdst_Abschlag, "GRDST_ZUSCHNITT_FAKT"},
        {&TDM_Besonderheiten::IBQuery_UBL_LAGE_FL_SONSTIGE, &TDM_Besonderheiten::Open_Lage_Sonstige,
         "LAGE_SONSTIGE_FAKT"},
    };
    for (const Tabelle &t : tabellen)
        for (const Fall &f : faelle) {
            oeffnen(anlegen(1, 2));
            // The standard smart pointers have no operator for member pointers, hence get().
            ASSERT_TRUE((besonderheiten.get()->*t.oeffnen)());
            data::Query &q = *(besonderheiten.get()->*t.query)();
            for (const QVariant &faktor : f.faktoren)
                zeile(q, {{"BEZ", QStringLiteral("Zuschnitt")}, {"FAKTOR", faktor}});
            EXPECT_TRUE(GleichOderLeer(wert(land(), t.ziel), f.soll)) << t.ziel << " " << f.soll;
            // without rows the factor is empty, not 1
            while (!q.isEmpty()) {
                // The condition is tested after every deletion, so this ends when the last row has
                // gone; only then does the factor become empty.
                q.first();
                q.deleteRecord();
            }
            EXPECT_TRUE(std::isnan(wert(land(), t.ziel))) << t.ziel;
            dm->Close_Vertragsdaten();
        }
}

TEST_F(BesonderheitenTest, RunningNumbersContinueAfterTheHighest)
{
    const int id = anlegen(1, 2);
    // A single row that starts at 7, written past the module, so the numbers 1 to 6 are missing.
    exec(QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (GEN_ID(G_VERHAELTNISSE, "
                        "1), %1, 7, 'Verwandte')")
             .arg(id));
    oeffnen(id);
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    // zeile gives no number; the module assigns it. The numbers start at 1 for a table without
    // rows of this contract.
    for (int erwartet : {1, 2, 3}) {
        zeile(besonderheiten_(), {{"WERT", 10}});
        besonderheiten_().last();
        EXPECT_EQ(besonderheiten_().fieldByName(QStringLiteral("NUMMER")).asInteger(), erwartet);
    }
    // lower numbers stay free: the next one follows the highest
    data::Query &verh = *besonderheiten->IBQuery_Verhaeltnisse();
    // Returns the highest number in use, not the next one: 7 here, and the row posted below gets
    // 8.
    EXPECT_EQ(*besonderheiten->Laufende_Nummer(verh), 7);
    zeile(verh, {{"BEZ", QStringLiteral("Notverkauf")}});
    verh.last();
    EXPECT_EQ(verh.fieldByName(QStringLiteral("NUMMER")).asInteger(), 8);
    EXPECT_EQ(verh.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), id);
    // A table without running numbers gives a null pointer, so the result must be checked before
    // it is dereferenced.
    EXPECT_EQ(besonderheiten->Laufende_Nummer(*besonderheiten->IBQuery_UBL_LAGE_FL_SONSTIGE()), nullptr);
}

TEST_F(BesonderheitenTest, SubAreaValueFromAreaAndPricePerSquareMetre)
{
    oeffnen(anlegen(1, 2));
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    data::Query &t = teilbereiche();
    t.append();
    // The value follows from changes of the fields while the row is still being edited, before any
    // post: 100 * 12.5 = 1250, then 100 * 13 = 1300.
    t.fieldByName(QStringLiteral("FLAECHE")).setAsFloat(100);
    t.fieldByName(QStringLiteral("WERT_QM")).setAsFloat(12.5);
    EXPECT_EQ(wert(t, "WERT"), 1250);
    t.fieldByName(QStringLiteral("WERT_QM")).setAsFloat(13);
    EXPECT_EQ(wert(t, "WERT"), 1300);
    // a value typed directly stays while one of the two is empty
    t.fieldByName(QStringLiteral("FLAECHE")).clear();
    EXPECT_EQ(wert(t, "WERT"), 1300);
    // The area is still empty, so the new price of 20 triggers no calculation and the typed 999
    // stays.
    t.fieldByName(QStringLiteral("WERT")).setAsFloat(999);
    t.fieldByName(QStringLiteral("WERT_QM")).setAsFloat(20);
    EXPECT_EQ(wert(t, "WERT"), 999);
    t.post();
}

TEST_F(BesonderheitenTest, ReadOnlySwitchOnlyWithClosedTables)
{
    oeffnen(anlegen(1, 2));
    // One open table is enough for the switch to be refused.
    ASSERT_TRUE(besonderheiten->Open_Grdst_Abschlag());
    try {
        besonderheiten->Set_Read_Only(true);
        FAIL() << "kein Fehler";
    } catch (const EVertragBenutzt &e) {
        EXPECT_EQ(e.message(), QStringLiteral("ReadOnly Modus kann nur bei deaktivierten Tabellen verändert werden."));
    }
    // The refused call must leave the state as it was: the open table can still be changed.
    EXPECT_TRUE(besonderheiten->IBQuery_GRDST_ABSCHLAG()->canModify());
    besonderheiten->Close_Grdst_Abschlag();
    besonderheiten->Set_Read_Only(true);
    EXPECT_FALSE(besonderheiten->IBQuery_GRDST_ABSCHLAG()->canModify());
    besonderheiten->Set_Read_Only(false);
    // closing the contract closes the tables, so a read-only contract opens
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    // Taken before the contract is closed, as it is the ID of the open one.
    const int id = dm->Offene_Vertrags_ID();
    dm->Close_Vertragsdaten();
    EXPECT_FALSE(besonderheiten_().isActive());
    // The second argument opens the contract read-only. That needs the module's switch, which
    // would throw if a feature table were still open.
    oeffnen(id, true);
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    EXPECT_FALSE(besonderheiten_().canModify());
}

TEST_F(BesonderheitenTest, SumsAreReadOnceWhileTheContractIsOpenAndAfterEveryWriteOfTheirRows)
{
    const int id = anlegen(1, 2, QStringLiteral("500"));
    oeffnen(id);
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    // Created after the opening, so it counts only the statements from here on.
    fb::StatementTrace spur(dm->IBDatabase_Quendra);
    // read at the opening and held while the contract is open for editing
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).teilbereicheFlaeche, 0);
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).teilbereicheWert, 0);
    EXPECT_EQ(spur.statementCount(), 0);
    // a sub-area posted: the sums follow at once
    zeile(teilbereiche(), {{"BEZ", QStringLiteral("Wald")}, {"FLAECHE", 40}, {"WERT", 4000}});
    const Vertragssummen summen = Lies_Vertragssummen(*dm, id);
    EXPECT_EQ(summen.teilbereicheFlaeche, 40);
    EXPECT_EQ(summen.teilbereicheWert, 4000);
    zeile(besonderheiten_(), {{"BEZ", QStringLiteral("Altlast")}, {"WERT", 500}});
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).besonderheiten, 500);
    teilbereiche().first();
    teilbereiche().deleteRecord();
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).teilbereicheFlaeche, 0);
    // With the sub-area gone, only the 500 of the other feature is left in the sum.
    EXPECT_TRUE(GleichOderLeer(wert(land(), "SUMME_BESONDERHEITEN"), 500));
    // read again after the last write, then held within the steps and between them
    spur.clear();
    {
        // Marks one step of the field logic for as long as it lives. Inside a step the sums are
        // held in any case; here they are still held after its end, because the contract is open
        // for editing.
        const Summenlauf lauf;
        Lies_Vertragssummen(*dm, id);
    }
    Lies_Vertragssummen(*dm, id);
    EXPECT_EQ(spur.statementCount(), 0);
    // another contract's sums are its own
    const int andere = anlegen(1, 2, QStringLiteral("700"));
    // The held sums belong to one contract ID. Asked for another, the function must not answer
    // with the 500 of the open contract.
    EXPECT_EQ(Lies_Vertragssummen(*dm, andere).besonderheiten, 0);
    // a contract open for reading holds nothing: outside a step every
    // reading goes to the database, within one the first
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    oeffnen(id, true);
    spur.clear();
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).besonderheiten, 500);
    Lies_Vertragssummen(*dm, id);
    EXPECT_EQ(spur.statementCount(), 2);
    {
        // The trace is not cleared, so the count goes on from 2: the first reading inside the step
        // adds one statement and the second none, which makes 3.
        const Summenlauf lauf;
        Lies_Vertragssummen(*dm, id);
        Lies_Vertragssummen(*dm, id);
    }
    EXPECT_EQ(spur.statementCount(), 3);
    dm->Close_Vertragsdaten();
}

// The opening reads the sums and the condominium row's values in the
// statement of the memo texts: what the field logic asks for then is what
// the tables hold, with memo texts or without, and nothing is read again.
TEST_F(BesonderheitenTest, TheOpeningReadsTheSumsAndCondominiumValuesWithTheMemoTexts)
{
    const int mitAllem = anlegen(1, 2, QStringLiteral("500"));
    preiszeilen(mitAllem, {500, 120, 40, 4000, {1000, 2000, 300, 4000, 5000}, 250, 1000});
    // These rows come on top of those from preiszeilen, so the sums have to add up: 500 + 250 =
    // 750 for the features, 4000 + 1000 = 5000 for the value and 40 + 10 = 50 for the area of the
    // sub-areas.
    exec({QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(G_BESONDERHEITEN, 1), "
                         "%1, 250)")
              .arg(mitAllem),
          QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE, WERT) VALUES "
                         "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 10, 1000)")
              .arg(mitAllem),
          QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (9001, 'Grenzbebauung')"),
          QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (9002, 'Altlastenverdacht')"),
          QStringLiteral("UPDATE VERTRAGSDATEN SET ID_MEMO = 9001, ID_MEMO_GIS = 9002 WHERE ID = %1").arg(mitAllem)});
    const int ohne = anlegen(1, 2, QStringLiteral("500"));
    struct Fall {
        int id;
        Vertragssummen summen;
        Teileigentumswerte te;
        const char *bemerkung;
    };
    // The contract without rows expects zeros and an empty remark: missing rows must neither fail
    // nor cause a later reading.
    const Fall faelle[] = {{mitAllem, {750, 120, 5000, 50}, {1000, 2000, 300, 4000, 5000, 1000, 250}, "Grenzbebauung"},
                           {ohne, {}, {}, ""}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.id);
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        oeffnen(f.id);
        // Drops the statements of the opening itself. A count of 0 after the two calls below then
        // proves that both answers were already there.
        spur.clear();
        const Vertragssummen s = Lies_Vertragssummen(*dm, f.id);
        const Teileigentumswerte t = Lies_Teileigentumswerte(*dm, f.id);
        EXPECT_EQ(spur.statementCount(), 0);
        EXPECT_EQ(s.besonderheiten, f.summen.besonderheiten);
        EXPECT_EQ(s.modernisierung, f.summen.modernisierung);
        EXPECT_EQ(s.teilbereicheWert, f.summen.teilbereicheWert);
        EXPECT_EQ(s.teilbereicheFlaeche, f.summen.teilbereicheFlaeche);
        // Compared as arrays in a single check; both sides have to list the fields in the same
        // order.
        EXPECT_EQ((std::array {t.besbaut, t.beseinr, t.inventar, t.sondernutzung, t.stellplaetze, t.meVon, t.meAnteil}),
                  (std::array {f.te.besbaut, f.te.beseinr, f.te.inventar, f.te.sondernutzung, f.te.stellplaetze,
                               f.te.meVon, f.te.meAnteil}));
        EXPECT_EQ(dm->IBQuery_Vertrag_Bemerkung->fieldByName(QStringLiteral("TEXT")).asString(),
                  QString::fromUtf8(f.bemerkung));
        // Only the first contract has a second memo text assigned.
        if (f.id == mitAllem)
            EXPECT_EQ(dm->IBQuery_Gis_Bemerkung->fieldByName(QStringLiteral("TEXT")).asString(),
                      QStringLiteral("Altlastenverdacht"));
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(BesonderheitenTest, TheEndOfTheEditTransactionEndsTheHeldSums)
{
    const int id = anlegen(1, 2, QStringLiteral("500"));
    oeffnen(id);
    // rows written past the module after the end of the transaction are read
    dm->Rollback_Vertrag();
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(G_BESONDERHEITEN, 1), "
                        "%1, 300)")
             .arg(id));
    // The rollback left no transaction running, so a new one is started before the sums are read;
    // they must now include the 300.
    dm->IBTransaction_Edit->start();
    EXPECT_EQ(Lies_Vertragssummen(*dm, id).besonderheiten, 300);
    dm->Close_Vertragsdaten();
}
