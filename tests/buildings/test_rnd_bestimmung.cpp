// The remaining-life determination of a building: its row with the ten
// remark texts, and the assistant's logic on it: the tick cascade, the
// model runs into RND and RND_OLD, the change of the points method, OK with
// a negative RND and Cancel.

#include "buildings/kernsanierung_assistent.h"
#include "buildings/punkte_assistent.h"
#include "buildings/rnd_assistent.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"

using namespace qz;
using namespace qz::test;
using qz::buildings::RND_Assistent;

namespace {

// Drives the remaining-life assistant and its two helpers, for the points and for the core
// renovation, through their logic classes without a form. All of them work on the same two
// records, the building g() and its determination row r(), so a value written by one is seen by
// the others. A test creates a building, calls zeigen(), which opens the row and creates it if
// needed, then sets ticks or fields and reads the records back. Schliessen() ends each use; a test
// that creates several contracts closes the contract as well before the next one. Message boxes
// are recorded and answered by dialoge, with the answers set before the call that asks.
class RndBestimmungTest : public GebaeudeTest
{
protected:
    // A new contract of the valuation year 2024 with one building.
    void gebaeudeMit(int GND, int Baujahr, std::optional<int> rnd = std::nullopt)
    {
        oeffnen();
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QDate(2024, 6, 30)}});
        neuesGebaeude({{"GND", GND}, {"BAUJAHR", Baujahr}});
        // RND and RND_OLD are set to the same value, which marks the remaining life as computed. A
        // test that wants a typed one changes RND alone afterwards.
        if (rnd)
            setze(g(), {{"RND", *rnd}, {"RND_OLD", *rnd}});
    }
    data::Query &r() { return gebaeude->IBQuery_RND_Bestimmung(); }
    std::unique_ptr<RND_Assistent> zeigen()
    {
        auto a = std::make_unique<RND_Assistent>(*gebaeude, dm->Dienste());
        a->Zeigen();
        return a;
    }
    RecordingDialogs dialoge;
};

} // namespace

TEST_F(RndBestimmungTest, ShowingCreatesTheRowWithItsTenRemarks)
{
    gebaeudeMit(80, 1960);
    auto a = zeigen();
    ASSERT_TRUE(a->Offen);
    ASSERT_FALSE(r().isEmpty());
    EXPECT_EQ(F(r(), "ID_GEBAEUDE").asInteger(), F(g(), "ID").asInteger());
    // The keys go into a set, so its size of 10 proves that no two remarks share a record.
    QSet<int> schluessel;
    for (int i = 0; i < TDM_Gebaeude::kRND_Memos; ++i) {
        const data::Field &k = F(r(), (QByteArray("ID_MEMO_") + TDM_Gebaeude::RND_Memo_Name(i)).constData());
        ASSERT_FALSE(k.isNull()) << TDM_Gebaeude::RND_Memo_Name(i);
        schluessel << k.asInteger();
        // The query of each remark must stand on the record that the row links to.
        EXPECT_EQ(gebaeude->IBQuery_RND_BestimmungMEMO(i).fieldByName(QStringLiteral("ID")).asInteger(), k.asInteger());
    }
    EXPECT_EQ(schluessel.size(), 10);
    EXPECT_EQ(F(r(), "CHECK_RND_DRUCKEN").asInteger(), 1);
    EXPECT_EQ(a->Stichtagsjahr, QStringLiteral("2024"));
    a->Schliessen();
    // opened again: the same row, no new remarks
    ASSERT_TRUE(gebaeude->Open_RND_Bestimmung());
    // Opening a second time must find the row of the first time; a second row for the building
    // would show as 2.
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID"), F(g(), "ID").value()).toInt(),
        1);
    gebaeude->Close_RND_Bestimmung();
}

TEST_F(RndBestimmungTest, TickCascade)
{
    gebaeudeMit(80, 1960);
    auto a = zeigen();
    // "modernisiert." ticks the points box
    a->Setze(RND_Assistent::Modernisiert, true);
    EXPECT_TRUE(a->Kaesten[RND_Assistent::Punktraster].an);
    EXPECT_TRUE(a->Punkte_Aktiv);
    // A tick is written to the record at once, as well as to the box on the screen.
    EXPECT_EQ(F(r(), "CHECK_PUNKTRASTER").asInteger(), 1);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Nicht_Wesentlich].an);
    // "nicht (wesentlich) modernisiert." unticks "modernisiert." and the renovation
    a->Setze(RND_Assistent::Kernsaniert, true);
    a->Setze(RND_Assistent::Nicht_Wesentlich, true);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Modernisiert].an);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Kernsaniert].an);
    EXPECT_EQ(F(r(), "CHECK_MODERNISIERT").asInteger(), 0);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Punktraster].an);
    // a required core renovation: use ticked, "sind" unticked, "modernisiert." off, the new age
    a->Setze(RND_Assistent::Nutzbarkeit, true);
    a->Setze(RND_Assistent::Modern_Erforderlich, true);
    EXPECT_TRUE(a->Kaesten[RND_Assistent::Modernisierung_Benannt].aktiv);
    a->Setze(RND_Assistent::Kernsan_Erforderlich, true);
    // Required modernisation and required core renovation exclude each other; the one ticked last
    // wins.
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Modern_Erforderlich].an);
    EXPECT_TRUE(a->Kaesten[RND_Assistent::Nutzbarkeit].an);
    // This box is disabled, which is more than being unticked: aktiv and an are separate states.
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Modernisiert].aktiv);
    // The record holds the whole sentence as its value, so a change of the wording also affects
    // stored rows.
    EXPECT_EQ(F(r(), "KERNSANIERUNG").asString(),
              QStringLiteral("unterstellten (wenn eine Kernsanierung in der Bewertung unterstellt wird)"));
    EXPECT_TRUE(a->Alterzeile.contains(QStringLiteral("vorläufigen fiktiven neuen")));
    // without use, the three required boxes go off
    a->Setze(RND_Assistent::Nutzbarkeit, false);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Kernsan_Erforderlich].an);
    EXPECT_FALSE(a->Kaesten[RND_Assistent::Kernsan_Erforderlich].aktiv);
    a->Schliessen();
}

TEST_F(RndBestimmungTest, ModelRunWritesRndAndKeepsATypedOne)
{
    // GND 80, built 1954: age 70 in 2024; ImmoWertV21 with 0 points: 14.8125
    for (bool getippt : {false, true}) {
        // In the first pass RND equals RND_OLD and may be overwritten. In the second it is 33
        // against 12, so it counts as typed and is kept.
        SCOPED_TRACE(getippt);
        gebaeudeMit(80, 1954, 12);
        if (getippt)
            setze(g(), {{"RND", 33}});
        auto a = zeigen();
        a->Setze(RND_Assistent::Modernisiert, true);
        // RND_NACH_MODERNISIERUNG holds the sum of the points, here 0, and not a number of years.
        setze(r(), {{"PUNKTRASTERMETHODE", QStringLiteral("ImmoWertV21")}, {"RND_NACH_MODERNISIERUNG", 0.0}});
        a->Berechne_Gebalter();
        EXPECT_EQ(F(g(), "GEB_ALTER").asInteger(), 70);
        // 14.8125 is rounded to 15. RND_OLD takes the computed value in both passes, which leaves
        // the typed RND recognisable by the difference.
        EXPECT_EQ(F(g(), "RND_OLD").asInteger(), 15);
        EXPECT_EQ(F(g(), "RND").asInteger(), getippt ? 33 : 15);
        // The preliminary value is plain subtraction, 80 - 70 = 10, without regard to the model.
        EXPECT_EQ(a->Vorlaeufige_RND, 10);
        // Cancel brings both back
        a->Abbrechen();
        EXPECT_EQ(F(g(), "RND_OLD").asInteger(), 12);
        EXPECT_EQ(F(g(), "RND").asInteger(), getippt ? 33 : 12);
        a->Schliessen();
        // The next pass creates a new contract, so the current one is closed first.
        dm->Close_Vertragsdaten();
    }
}

TEST_F(RndBestimmungTest, NegativeRndAtOkBecomesZeroAfterTheHint)
{
    gebaeudeMit(80, 1960);
    auto a = zeigen();
    setze(g(), {{"RND", -3}});
    int hinweise = 0;
    // The hint is a replaceable function; counting its calls shows that it appears exactly once.
    a->Zeige_Hinweis_RND_Negativ = [&] { ++hinweise; };
    a->OK();
    EXPECT_EQ(hinweise, 1);
    EXPECT_EQ(F(g(), "RND").asInteger(), 0);
    // nothing ticked: "nicht (wesentlich) modernisiert." first
    EXPECT_TRUE(a->Kaesten[RND_Assistent::Nicht_Wesentlich].an);
    a->Schliessen();
}

TEST_F(RndBestimmungTest, ChangedPointsMethodAsksBeforeDeletingPoints)
{
    for (ModalResult antwort : {ModalResult::No, ModalResult::Yes}) {
        gebaeudeMit(80, 1960);
        auto a = zeigen();
        // Points and all three totals are filled, so that the loop below can show that they are
        // deleted together or kept together.
        setze(r(), {{"PUNKTRASTERMETHODE", QStringLiteral("AGVGA-NRW/Tarnholt")},
                    {"DACHEINDECKUNG_PUNKTE_D", 2.0},
                    {"BAEDER_PUNKTE", 3.0},
                    {"GESAMT_D", 2.0},
                    {"GESAMT_U", 3.0},
                    {"RND_NACH_MODERNISIERUNG", 5.0}});
        // the same method: no question
        dialoge.messages.clear();
        EXPECT_TRUE(a->Vor_Punkte_Assistent(QStringLiteral("AGVGA-NRW/Tarnholt")));
        EXPECT_TRUE(dialoge.messages.isEmpty());
        dialoge.answers = {antwort};
        // The answer decides only about the points. The new method is taken over and the assistant
        // may open in both cases, hence true for No as well.
        EXPECT_TRUE(a->Vor_Punkte_Assistent(QStringLiteral("Sachwertrichtlinie")));
        ASSERT_EQ(dialoge.messages.size(), 1);
        EXPECT_TRUE(dialoge.messages[0].text.startsWith(QStringLiteral("Sie haben die Punktrastermethode geändert.")));
        EXPECT_EQ(F(r(), "PUNKTRASTERMETHODE").asString(), QStringLiteral("Sachwertrichtlinie"));
        const bool geloescht = antwort == ModalResult::Yes;
        for (const char *s :
             {"DACHEINDECKUNG_PUNKTE_D", "BAEDER_PUNKTE", "GESAMT_D", "GESAMT_U", "RND_NACH_MODERNISIERUNG"})
            EXPECT_EQ(F(r(), s).isNull(), geloescht) << s;
        a->Schliessen();
        dm->Close_Vertragsdaten();
    }
    // without points, neither the first choice of a method nor a change asks
    gebaeudeMit(80, 1960);
    auto a = zeigen();
    dialoge.messages.clear();
    EXPECT_TRUE(F(r(), "PUNKTRASTERMETHODE").asString().isEmpty());
    EXPECT_TRUE(a->Vor_Punkte_Assistent(QStringLiteral("AGVGA-NRW/Tarnholt")));
    // A stored 0.0 counts as no points, so changing the method loses nothing and no question is
    // needed.
    setze(r(), {{"BAEDER_PUNKTE", 0.0}});
    EXPECT_TRUE(a->Vor_Punkte_Assistent(QStringLiteral("Sachwertrichtlinie")));
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(F(r(), "PUNKTRASTERMETHODE").asString(), QStringLiteral("Sachwertrichtlinie"));
    a->Schliessen();
}

TEST_F(RndBestimmungTest, NewYearAfterCoreRenovation)
{
    gebaeudeMit(80, 1950);
    auto a = zeigen();
    a->Setze(RND_Assistent::Kernsaniert, true);
    setze(r(), {{"KERNSANIERUNG", QStringLiteral("durchgeführten (wenn Kernsanierung bereits erfolgt ist)")},
                {"JAHR_ENTKERNUNG", 2005}});
    // The new year follows as soon as a field it depends on changes; no call to the assistant is
    // needed. Without a share it is the renovation year itself.
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 2005);
    setze(r(), {{"PROZENTUALER_GESANTEIL", 20.0}});
    // 20 percent of 80 years are 16 years: 2005 - 16 = 1989.
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 1989);
    // the shares after a change of the renovation year: 2000 - 1950 = 50 years, 62.5 percent
    setze(r(), {{"FUNDAMENTE_CHECK", 1}, {"GEBAEUDEDECKEN_CHECK", 1}, {"WAENDE_CHECK", 0}, {"JAHR_ENTKERNUNG", 2000}});
    a->Anteile_Neu_Berechnen();
    EXPECT_EQ(F(r(), "FUNDAMENTE_EDIT_PROZ").asInteger(), 10);
    // The walls get their default share although they are not ticked, but the total leaves them
    // out: 10 + 5 = 15.
    EXPECT_EQ(F(r(), "WAENDE_EDIT_PROZ").asInteger(), 5);
    EXPECT_EQ(F(r(), "PROZENTUALER_GESANTEIL").asInteger(), 15);
    // 15 percent of 80 years are 12 years.
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 2000 - 12);
    a->Schliessen();
}

TEST_F(RndBestimmungTest, PointsAssistantClearsOnlyTheFailingEntry)
{
    using namespace qz::buildings::modernisierung;
    gebaeudeMit(80, 1960);
    auto a = zeigen();
    // This assistant works on the row opened by zeigen() above, so it must be created after that
    // call and finish before a->Schliessen().
    qz::buildings::Punkte_Assistent p(*gebaeude);
    p.SetPunktrasterMethode(1);
    p.Zeigen();
    // Showing the assistant marks it as used in the record.
    EXPECT_EQ(F(r(), "ASSISTENT_MODERNISIERUNG").asInteger(), 1);
    // roof d 2.0 and u 1.5: 3.5 > 3, the entry just left is cleared
    setze(r(), {{"DACHEINDECKUNG_PUNKTE_D", 2.0}, {"DACHEINDECKUNG_PUNKTE", 1.5}});
    dialoge.messages.clear();
    // The second argument names the column just left: true for d, false for u. Nothing is
    // returned, because clearing the entry has removed the error and the user need not go back to
    // a row.
    EXPECT_EQ(p.Verlassen(Dach, false), std::nullopt);
    ASSERT_EQ(dialoge.texts(), QStringList {QStringLiteral("Es können nicht mehr als 3 Punkte vergeben werden!")});
    EXPECT_TRUE(F(r(), "DACHEINDECKUNG_PUNKTE").isNull());
    // The total is computed after the clearing, so only the 2.0 of the roof is left.
    EXPECT_DOUBLE_EQ(F(r(), "RND_NACH_MODERNISIERUNG").asFloat(), 2.0);
    // both bathroom rows: the installed-bathroom entry just left goes
    setze(r(), {{"MODERN_BAEDER_PUNKTE_D", 2.0}, {"BAEDER_PUNKTE_D", 1.0}});
    // With model 1 the two bathroom rows are alternatives. The row just left gives way, and the
    // entry made earlier stays.
    p.Verlassen(Baeder, true);
    EXPECT_TRUE(F(r(), "BAEDER_PUNKTE_D").isNull());
    EXPECT_DOUBLE_EQ(F(r(), "MODERN_BAEDER_PUNKTE_D").asFloat(), 2.0);
    // a failing row elsewhere is marked; the valid entry just left stays
    setze(r(), {{"FENSTER_PUNKTE_D", 5.0}, {"HEIZUNG_PUNKTE_D", 1.0}});
    // The windows hold 5 points where 2 are allowed. Their value is not deleted, since the user
    // has just left another row; the element returned tells which row needs correction.
    EXPECT_EQ(p.Verlassen(Heizung, true), Fenster);
    EXPECT_DOUBLE_EQ(F(r(), "HEIZUNG_PUNKTE_D").asFloat(), 1.0);
    EXPECT_DOUBLE_EQ(F(r(), "FENSTER_PUNKTE_D").asFloat(), 5.0);
    // model 2 sets the installed bathrooms to 0
    p.SetPunktrasterMethode(2);
    EXPECT_EQ(F(r(), "BAEDER_PUNKTE_D").asFloat(), 0.0);
    EXPECT_EQ(F(r(), "BAEDER_PUNKTE").asFloat(), 0.0);
    a->Schliessen();
}

TEST_F(RndBestimmungTest, CoreRenovationAssistantSharesAndTotal)
{
    gebaeudeMit(80, 1950);
    auto a = zeigen();
    a->Setze(RND_Assistent::Kernsaniert, true);
    setze(r(), {{"KERNSANIERUNG", QStringLiteral("durchgeführten (wenn Kernsanierung bereits erfolgt ist)")},
                {"JAHR_ENTKERNUNG", 2000}});
    // Created after the year and the kind are set, since Jahr() and the caption below are taken
    // from them.
    qz::buildings::Kernsanierung_Assistent k(*gebaeude, dm->Dienste());
    EXPECT_EQ(k.Jahr(), 2000);
    EXPECT_TRUE(k.Ueberschrift().contains(QStringLiteral("durchgeführten Kernsanierung")));
    k.Zeigen();
    // first use ticks the foundations only: 10 percent, age 8, year 1992
    EXPECT_EQ(F(r(), "FUNDAMENTE_CHECK").asInteger(), 1);
    EXPECT_EQ(F(r(), "ASSISTENT_KERNSANIERUNG").asInteger(), 1);
    EXPECT_EQ(F(r(), "PROZENTUALER_GESANTEIL").asInteger(), 10);
    // 10 percent of 80 years are 8 years, and 2000 - 8 = 1992.
    EXPECT_EQ(k.Fiktives_Alter, 8);
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 1992);
    k.Setze_Teil(qz::buildings::Kernsanierung_Assistent::Gebaeudedecken, true);
    k.Setze_Teil(qz::buildings::Kernsanierung_Assistent::Waende, true);
    // Foundations 10, ceilings 5 and walls 5 add up to 20 percent, which is 16 years: 2000 - 16 =
    // 1984.
    EXPECT_EQ(F(r(), "PROZENTUALER_GESANTEIL").asInteger(), 20);
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 1984);
    // a ticked row keeps its own share when the defaults are recomputed
    setze(r(), {{"WAENDE_EDIT_PROZ", 7.0}});
    // The recomputation would give the walls 5 again; a typed share of a ticked row has to survive
    // it.
    k.Berechne_Proz();
    EXPECT_EQ(F(r(), "WAENDE_EDIT_PROZ").asInteger(), 7);
    k.Setze_Teil(qz::buildings::Kernsanierung_Assistent::Optional, true);
    // The optional part has no default share and starts at 0 until the user enters one.
    EXPECT_EQ(F(r(), "OPTIONAL_EDIT_PROZ").asInteger(), 0);
    // a new year before the actual one: OK takes the actual year
    setze(r(), {{"FUNDAMENTE_EDIT_PROZ", 90.0}});
    k.Berechne_Gesamtanteil();
    ASSERT_LT(F(r(), "NEUES_BAUJAHR").asInteger(), 1950);
    // OK asks a question in this case, so the answer must be ready before the call.
    dialoge.answers = {ModalResult::Ok};
    k.OK();
    EXPECT_EQ(F(r(), "NEUES_BAUJAHR").asInteger(), 1950);
    a->Schliessen();
}

TEST_F(RndBestimmungTest, SilentRunOfARenovatedBuildingWithoutYearAsksNothing)
{
    gebaeudeMit(80, 1950, 30);
    {
        auto a = zeigen();
        setze(r(), {{"CHECK_KERNSANIERUNG", 1},
                    {"CHECK_PUNKTRASTER", 1},
                    {"NEUES_BAUJAHR", 1990},
                    {"PUNKTRASTERMETHODE", QStringLiteral("ImmoWertV21")},
                    {"RND_NACH_MODERNISIERUNG", 8.0}});
        // Ends the first assistant and its use of the row before another one works on the same
        // building.
        a->Schliessen();
    }
    // The silent run does not call Zeigen(), so the determination row has to be opened here.
    ASSERT_TRUE(gebaeude->Open_RND_Bestimmung());
    dialoge.messages.clear();
    RND_Assistent still(*gebaeude, dm->Dienste());
    // The argument is the valuation year and replaces the contract's 2024.
    still.Verdeckt_Berechnen(2030);
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // the new age counts from the new year: 2030 - 1990 = 40; 8 points of GND 80: 0.5*1600/80 - 44 + 80
    EXPECT_EQ(F(r(), "NEUES_GEBALTER").asInteger(), 40);
    EXPECT_EQ(F(g(), "RND_OLD").asInteger(), 46);
    // RND still equals RND_OLD, both 30 at the start, so it is treated as computed and follows the
    // new value.
    EXPECT_EQ(F(g(), "RND").asInteger(), 46);
    still.Schliessen();
}

TEST_F(RndBestimmungTest, ReadOnlyContractCreatesAndComputesNothing)
{
    gebaeudeMit(80, 1954, 12);
    // Both numbers are fetched while the contract is open; after closing it, g() no longer has a
    // record to read them from.
    const int vertrag = dm->Offene_Vertrags_ID();
    const QVariant geb = F(g(), "ID").value();
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    // Counted after the commit and before the read-only opening, so a remark created from here on
    // shows as a difference.
    const int memos = scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt();
    ASSERT_TRUE(dm->Open_Vertragsdaten(vertrag, true));
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    auto a = zeigen();
    EXPECT_TRUE(r().isEmpty());
    // These calls go through the paths that write in an editable contract: tick, model run, OK and
    // Cancel. They must also cope with the empty determination row.
    a->Setze(RND_Assistent::Modernisiert, true);
    a->Berechne_Modell(qz::buildings::rnd::Modell::ImmoWertV21);
    a->OK();
    a->Abbrechen();
    a->Schliessen();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=%1").arg(geb.toInt())).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt(), memos);
    // The same building gets 15 in the editable contract of the model test; here the 12 has to
    // remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RND_OLD FROM GEBAEUDE WHERE ID=%1").arg(geb.toInt())).toInt(), 12);
}
