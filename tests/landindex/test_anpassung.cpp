// The conversion of several contracts as the clerk sets it up: the
// settings row with its fallbacks, the choice of contracts from a list and
// the base standard land value of a contract at the settings' key date.

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "landindex/anpassungsauswahl.h"
#include "landindex/anpassungsvorgabe.h"
#include "landindex/basis_brw.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace qz;
namespace L = qz::landindex;

namespace {

class AnpassungTest : public test::VertragsDatenbankTest
{
protected:
    // A stored contract with its land row (zone, standard land value and
    // adjusted price as given).
    int vertrag(const QString &zone, const QString &angepasst)
    {
        // Zone and price are pasted into the SQL text as they are, so a caller passes a quoted
        // literal such as 'A1' or the word NULL.
        auto dm = arbeitsplatz(QStringLiteral("Anleger"));
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false));
        const int id = dm->Offene_Vertrags_ID();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET BRW_ZONE=%1, BRW_WERT=250, KAUFPREIS_ANGEPASST=%2 "
                            "WHERE ID_VERTRAGSDATEN=%3")
                 .arg(zone, angepasst)
                 .arg(id));
        return id;
    }
};

} // namespace

TEST(Anpassungsvorgabe, EmptySettingsTakeTheFallbacksAndFilledOnesStay)
{
    data::MemoryDataSet v;
    // The row has only a few of the settings columns, so filling in the fallbacks must also cope
    // with columns that are absent.
    for (const char *f : {"BP_ANP_FLAECHE_ART2", "BP_ANP_FLAECHE_ART", "BP_ANP_GRZ_ART2", "BP_ANP_GFZ_ART2",
                          "BP_ANPASSUNG_FLAG", "BP_ANP_GRDSTFORM_FLAG"})
        v.addFieldDef(QString::fromLatin1(f), data::FieldType::Integer);
    v.addFieldDef(QStringLiteral("BP_ANP_GFZ_QUELLE"), data::FieldType::String, 40);
    v.open();
    v.append();
    // Two columns are filled beforehand. The 0 in the plot shape flag counts as filled, so it must
    // not be turned into the fallback 1.
    v.fieldByName(QStringLiteral("BP_ANP_GRZ_ART2")).setValue(5);
    v.fieldByName(QStringLiteral("BP_ANP_GRDSTFORM_FLAG")).setValue(0);
    L::Anpassungsvorgabe_Ergaenzen(v, nullptr);
    v.post();
    const struct {
        const char *feld;
        int soll;
    } faelle[] = {{"BP_ANP_FLAECHE_ART2", 6}, {"BP_ANP_FLAECHE_ART", 1}, {"BP_ANP_GRZ_ART2", 5},
                  {"BP_ANP_GFZ_ART2", 1},     {"BP_ANPASSUNG_FLAG", 1},  {"BP_ANP_GRDSTFORM_FLAG", 0}};
    for (const auto &f : faelle)
        EXPECT_EQ(v.fieldByName(QString::fromLatin1(f.feld)).asInteger(), f.soll) << f.feld;
    // With no database passed in, the source text has no fallback and stays empty.
    EXPECT_TRUE(v.fieldByName(QStringLiteral("BP_ANP_GFZ_QUELLE")).isNull());
}

TEST_F(AnpassungTest, TheSettingsRowHasTheLandColumns)
{
    auto dm = arbeitsplatz();
    std::unique_ptr<data::MemoryDataSet> v = L::Anpassungsvorgabe_Erzeugen(*dm, nullptr);
    ASSERT_EQ(v->recordCount(), 1);
    EXPECT_FALSE(v->isEditing());
    // These columns come from different parts of the land row; the conversion can work on the
    // settings only if they are there.
    for (const char *f : {"BP_ANP_BASIS_BRW_STICHTAG", "BRW_NICHTENTHBEITR", "KAUFPREIS_ANGEPASST", "MASS_TATS_1"})
        EXPECT_NE(v->findField(QString::fromLatin1(f)), nullptr) << f;
    EXPECT_EQ(v->fieldByName(QStringLiteral("BP_ANP_GFZ_ART2")).asInteger(), 1);
    EXPECT_EQ(v->fieldByName(QStringLiteral("BP_ANP_LAGE_FLAG")).asInteger(), 1);
    // the conversion runs on it as on a land row
    TDM_Bodenpreisindex modul(&dm->Dienste());
    QStringList protokoll;
    // Nothing about the result is checked. The step fails only if the conversion throws, for
    // instance over a column it needs.
    v->edit();
    modul.Calc_AnpAnBRW(*v, protokoll);
    v->post();
}

TEST_F(AnpassungTest, TheThreeChoicesOfContracts)
{
    const int eins = vertrag(QStringLiteral("'A1'"), QStringLiteral("NULL"));
    // Only this contract has an adjusted price, so it alone drops out of the choice without one.
    const int zwei = vertrag(QStringLiteral("'A1'"), QStringLiteral("180"));
    const int drei = vertrag(QStringLiteral("NULL"), QStringLiteral("NULL"));
    auto dm = arbeitsplatz();
    // twice the same, and one that is gone
    std::unique_ptr<data::MemoryDataSet> liste = L::Anpassungsliste_Lesen(*dm, {zwei, eins, zwei, 999999, drei});
    // Five IDs shrink to three rows: the repeated one counts once and 999999 does not exist. The
    // order of first appearance is kept, so zwei comes before eins.
    ASSERT_EQ(liste->recordCount(), 3);
    EXPECT_EQ(liste->fieldByName(QStringLiteral("BRW_ZONE")).asString(), QStringLiteral("A1"));
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Alle), (QList<int> {zwei, eins, drei}));
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Ohne_Angepassten_Kaufpreis), (QList<int> {eins, drei}));
    // every row starts marked; one unmarked, then all inverted
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Einzeln), (QList<int> {zwei, eins, drei}));
    // The cursor is moved to drei, so switching the mark of eins only works if the row is looked
    // up by its ID and not taken from the current position.
    liste->last();
    L::Anpassungsmarke_Umschalten(*liste, eins);
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Einzeln), (QList<int> {zwei, drei}));
    L::Anpassungsmarken_Invertieren(*liste);
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Einzeln), (QList<int> {eins}));
    L::Anpassungsmarke_Umschalten(*liste, 4711); // no such row: nothing
    EXPECT_EQ(L::Anpassungsvertraege(*liste, L::Anpassungswahl::Einzeln), (QList<int> {eins}));
}

TEST_F(AnpassungTest, TheBaseValueOfTheZoneAtTheKeyDate)
{
    // The key date is stored as a count of days from 30 December 1899; 39813 is 31 December 2008,
    // the date set further down.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('A1', 39813, 80)"));
    const int mit = vertrag(QStringLiteral("'A1'"), QStringLiteral("NULL"));
    const int ohne = vertrag(QStringLiteral("NULL"), QStringLiteral("NULL"));
    auto dm = arbeitsplatz();
    TDM_Bodenpreisindex modul(&dm->Dienste());
    std::unique_ptr<data::MemoryDataSet> v = L::Anpassungsvorgabe_Erzeugen(*dm, nullptr);
    // Each call opens the contract afresh and discards it at the end, so no result carries over to
    // the next call. The value has to be read before discarding; -1 stands for an empty column.
    const auto basis = [&](int id, QStringList &protokoll) {
        EXPECT_TRUE(modul.Open_Vertrag_Boden(id));
        data::Query &land = *modul.IBQuery_UnbebautesBaureifesLand;
        land.edit();
        const bool ok = L::Uebernehme_Basis_BRW(dm->Dienste(), *v, land, protokoll);
        const double wert = land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW")).isNull()
                                ? -1
                                : land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW")).asFloat();
        modul.Verwerfen_Vertrag_Boden();
        return std::make_pair(ok, wert);
    };
    QStringList protokoll;
    // no key date in the settings
    EXPECT_FALSE(basis(mit, protokoll).first);
    // The protocol is shared by the calls and grows, so only its last line belongs to the latest
    // one.
    EXPECT_EQ(protokoll.last(), QStringLiteral("Kein Stichtag für den Basis-BRW erfasst."));
    // no zone at the contract
    v->edit();
    v->fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG")).setValue(QDate(2008, 12, 31));
    v->post();
    EXPECT_FALSE(basis(ohne, protokoll).first);
    EXPECT_EQ(protokoll.last(), QStringLiteral("Keine BRW-Nr. für den Bodenrichtwert erfasst."));
    // found
    const auto [ok, wert] = basis(mit, protokoll);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(wert, 80.0);
    // no value of the zone at that date
    v->edit();
    // The zone has a value for 2008 only. It must not be used for an earlier key date.
    v->fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG")).setValue(QDate(2001, 1, 1));
    v->post();
    EXPECT_FALSE(basis(mit, protokoll).first);
    EXPECT_EQ(protokoll.last(), QStringLiteral("BRW zu Stichtag (01.01.2001) und BRW-Nr. (A1) konnte nicht "
                                               "gefunden werden."));
}
