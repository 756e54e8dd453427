// The rules of the land pages: development stage and enabling of the page
// of developing land, refill of the standard land values, the area check of
// an agricultural parcel, the second land page's layout and the buyer list
// and help of the hereditary building right page.

#include "contract/grundbuchangaben.h"
#include "contract/landseiten.h"
#include "tests/core/feldlogiktest.h"

#include <gtest/gtest.h>

using namespace qz::contract;

namespace {

// The flags are QVariants rather than ints so that a case can also carry NULL, a negative number
// or a fraction, none of which may be rounded or read as a plain 0 or 1.
struct StufenFall {
    QVariant s, v, b;
    int stufe; // 0: none
};

// The eight valid rows amount to stage = 1 + s + 2*b + 4*v. For s=1, v=0, b=1 that is 1 + 1 + 2 +
// 0 = 4. The rule holds only when each flag is exactly 0 or 1: the rows with 2, -1, 0.5 or NULL in
// one flag yield no stage, even if the other two are valid.
TEST(Landseiten, EntwicklungsstufeAusDenDreiFlags)
{
    const StufenFall faelle[] = {
        {0, 0, 0, 1},          {1, 0, 0, 2},          {0, 0, 1, 3},   {1, 0, 1, 4}, {0, 1, 0, 5},
        {1, 1, 0, 6},          {0, 1, 1, 7},          {1, 1, 1, 8},   {2, 0, 0, 0}, {0, -1, 0, 0},
        {QVariant(), 0, 0, 0}, {1, 1, QVariant(), 0}, {0.5, 0, 0, 0},
    };
    for (const StufenFall &f : faelle) {
        // An empty result is folded to 0 for the comparison, which is free to mean "none" because
        // valid stages start at 1.
        const std::optional<int> s = Entwicklungsstufe_aus_Flags(f.s, f.v, f.b);
        EXPECT_EQ(s.value_or(0), f.stufe)
            << f.s.toString().toStdString() << f.v.toString().toStdString() << f.b.toString().toStdString();
    }
    // The constant has to stay the stage of the row with all three flags set, 1 + 1 + 2 + 4 = 8.
    EXPECT_EQ(kStufeBaureif, 8);
    EXPECT_TRUE(Baureif_Hinweis().contains(QStringLiteral("\"unbebautes baureifes Land\"")));
}

// The expected value is filled by position, so its braces must follow the member order of
// Freigabe_Werdend. A reordered member there would silently shift every expectation in the table
// below.
struct FreigabeFall {
    bool autom;
    int s, v, b;
    Freigabe_Werdend soll;
};

// The rows follow these rules: the stage can be chosen only without automatic derivation; planning
// law and measure follow v; the building style needs v only in automatic mode and is otherwise
// free; development follows s; the plot shape follows b, and the value skimming is shown exactly
// when b is not set.
TEST(Landseiten, FreigabeDerGruppenDesWerdendenBaulands)
{
    // Stufe_Waehlbar, Bauweise, Planungsrecht, Mass, Erschliessung, Grundstuecksform, Wertabschoepfung
    const FreigabeFall faelle[] = {
        {true, 0, 0, 0, {false, false, false, false, false, false, true}},
        {true, 1, 0, 1, {false, false, false, false, true, true, false}},
        {true, 0, 1, 0, {false, true, true, true, false, false, true}},
        {false, 0, 0, 0, {true, true, false, false, false, false, true}},
        {false, 1, 1, 1, {true, true, true, true, true, true, false}},
        {true, 2, 0, 0, {false, false, false, false, true, false, true}}, // non-zero counts as set
    };
    for (const FreigabeFall &f : faelle) {
        const Freigabe_Werdend g = Freigabe_Werdend_von(f.autom, f.s, f.v, f.b);
        // The four inputs go into one vector of ints so that a failure prints them together, for
        // instance 1, 0, 1, 0 for the third row.
        const auto text = ::testing::PrintToString(std::vector<int> {f.autom, f.s, f.v, f.b});
        // The members are compared one by one so that a failure names the group that is wrong.
        EXPECT_EQ(g.Stufe_Waehlbar, f.soll.Stufe_Waehlbar) << text;
        EXPECT_EQ(g.Bauweise, f.soll.Bauweise) << text;
        EXPECT_EQ(g.Planungsrecht, f.soll.Planungsrecht) << text;
        EXPECT_EQ(g.Mass, f.soll.Mass) << text;
        EXPECT_EQ(g.Erschliessung, f.soll.Erschliessung) << text;
        EXPECT_EQ(g.Grundstuecksform, f.soll.Grundstuecksform) << text;
        EXPECT_EQ(g.Wertabschoepfung_Sichtbar, f.soll.Wertabschoepfung_Sichtbar) << text;
    }
}

// Approval is shown only for planning law 5. On developing land the binding flag must also be
// exactly 1; on other land that flag is ignored, as the first row shows with 0.
TEST(Landseiten, GenehmigungNachParagraph35)
{
    struct Fall {
        int planungsrecht;
        bool werdend;
        // An int, because 2 must be told apart from 1 here: it hides the approval, whereas in the
        // enabling rules above a non-zero flag counts as set.
        int verbindlich;
        bool sichtbar;
    };
    const Fall faelle[] = {{5, false, 0, true}, {4, false, 1, false}, {5, true, 1, true},
                           {5, true, 0, false}, {5, true, 2, false},  {3, true, 1, false}};
    for (const Fall &f : faelle)
        EXPECT_EQ(Genehmigung35_Sichtbar(f.planungsrecht, f.werdend, f.verbindlich), f.sichtbar)
            << f.planungsrecht << f.werdend << f.verbindlich;
}

// Filling needs an editable contract and both a zone and a key date, where a key date of blanks
// counts as missing. Only then does the rule matter: Immer overwrites a value that is there,
// Nur_Wenn_Leer leaves it alone.
TEST(Landseiten, AutomatischeFuellungDesBodenrichtwerts)
{
    struct Fall {
        BRW_Fuellung regel;
        bool nurLesen;
        const char *zone, *stichtag;
        bool gefuellt, fuellen;
    };
    const Fall faelle[] = {
        {BRW_Fuellung::Nur_Wenn_Leer, false, "12", "31.12.2020", false, true},
        {BRW_Fuellung::Nur_Wenn_Leer, false, "12", "31.12.2020", true, false},
        {BRW_Fuellung::Immer, false, "12", "31.12.2020", true, true},
        {BRW_Fuellung::Immer, true, "12", "31.12.2020", false, false},
        {BRW_Fuellung::Immer, false, "", "31.12.2020", false, false},
        {BRW_Fuellung::Nur_Wenn_Leer, false, "12", " ", false, false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(BRW_Auto_Fuellen(f.regel, f.nurLesen, QString::fromLatin1(f.zone), QString::fromLatin1(f.stichtag),
                                   f.gefuellt),
                  f.fuellen)
            << f.zone << "|" << f.stichtag << "|" << f.gefuellt << "|" << f.nurLesen;
}

// A partial area above zero is the limit and the full area is then not looked at: with 400, 100
// and 300 there is no warning, although 300 exceeds 100. A partial area of zero or less counts as
// not given and the full area takes over, unless that is zero too. A sum equal to the limit is
// still accepted.
TEST(Landseiten, FlaechenpruefungDesFlurstuecks)
{
    struct Fall {
        double teil, flaeche, summe;
        const char *bezug; // empty: no warning
    };
    const Fall faelle[] = {
        {0, 1000, 1100, "Fläche"}, {400, 1000, 300, ""}, {400, 1000, 500, "Teilfläche"}, {400, 100, 300, ""},
        {0, 1000, 1000, ""},       {0, 0, 500, ""},      {-5, 1000, 1200, "Fläche"},
    };
    for (const Fall &f : faelle) {
        const QString m = Flaechenpruefung_Meldung(f.teil, f.flaeche, f.summe);
        // An empty C string starts with its terminating zero, so this picks the cases that expect
        // no warning.
        if (!*f.bezug) {
            EXPECT_TRUE(m.isEmpty()) << f.teil << " " << f.flaeche << " " << f.summe;
            continue;
        }
        // The whole text is compared, line break included, since the message differs only in the
        // noun for the exceeded area. That noun holds an umlaut and is therefore read as UTF-8.
        EXPECT_EQ(m, QStringLiteral("Die Flächensumme der Teilflächen dieses Flurstücks ist größer als die ")
                         + QString::fromUtf8(f.bezug)
                         + QStringLiteral(" des Flurstücks.\r\nBitte prüfen Sie Ihre Eingaben."));
    }
}

TEST(Landseiten, BodenIINutzungsartNurFuerLandwirtschaftUndSonstige)
{
    // The range runs past both accepted values, so their direct neighbours 3, 5, 18 and 20 are
    // proven to be refused.
    for (int art = 0; art <= 20; ++art)
        EXPECT_EQ(BodenII_Nutzungsart(art), art == 4 || art == 19) << art;
}

// Only 9 and 10 take the list of the land plot; the other types use the list of the building
// right. The help numbers group differently: 7 and 9 share theirs, as do 8 and 10, 11 and 12, and
// 13 and 14.
TEST(Landseiten, ErbbauKaeuferlisteUndHilfe)
{
    struct Fall {
        int art;
        const char *liste;
        int a, m, b;
    };
    const Fall faelle[] = {
        {7, "N_ERBBAURECHT_KAEUFER", 107610, 107620, 107640},  {8, "N_ERBBAURECHT_KAEUFER", 108610, 108620, 108640},
        {9, "N_ERBBAUGRDST_KAEUFER", 107610, 107620, 107640},  {10, "N_ERBBAUGRDST_KAEUFER", 108610, 108620, 108640},
        {11, "N_ERBBAURECHT_KAEUFER", 108610, 109640, 109620}, {12, "N_ERBBAURECHT_KAEUFER", 108610, 109640, 109620},
        {13, "N_ERBBAURECHT_KAEUFER", 108610, 110640, 108620}, {14, "N_ERBBAURECHT_KAEUFER", 108610, 110640, 108620},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Erbbau_Kaeuferliste(f.art), QString::fromLatin1(f.liste)) << f.art;
        const Hilfe_Erbbau h = Hilfe_Erbbau_von(f.art);
        EXPECT_EQ(h.A, f.a) << f.art;
        EXPECT_EQ(h.M, f.m) << f.art;
        EXPECT_EQ(h.B, f.b) << f.art;
    }
}

} // namespace

namespace qz::test {
namespace {

// The stage is written only with automatic derivation on and for an
// editable contract; the marks of waiting time and risks follow their
// single values.
TEST_F(FeldlogikTest, EntwicklungsstufeWirdAbgeleitet)
{
    struct Fall {
        int autom;
        int s, v, b;
        bool lesen;
        double stufe; // NaN: left as it was (7)
    };
    // Flags 1, 0, 1 give stage 4 and 1, 1, 1 give 8. The last two rows repeat the flags of the
    // first, so only the switched-off derivation or the read-only contract can explain that the 7
    // stays.
    const Fall faelle[] = {
        {1, 1, 0, 1, false, 4},
        {1, 1, 1, 1, false, 8},
        {0, 1, 0, 1, false, 7},
        {1, 1, 0, 1, true, 7},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(1, 3);
        // The row starts with stage 7, which none of the flag sets below would produce, so finding
        // 7 afterwards proves that nothing was written.
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ENTWICKLUNGSSTUFE_AUTOM, "
                            "PLRECHT_SICHERUNG_FLAG, PLRECHT_VERBINDL_FLAG, PLRECHT_BODENORD_FLAG, "
                            "WBAUL_ENTWICKLUNGSSTUFE) VALUES (%1, %2, %3, %4, %5, 7)")
                 .arg(id)
                 .arg(f.autom)
                 .arg(f.s)
                 .arg(f.v)
                 .arg(f.b));
        oeffnen(id, f.lesen);
        ASSERT_TRUE(dm->Open_UBBL());
        const std::optional<int> s = qz::contract::Entwicklungsstufe_Ableiten(dm->Dienste().Vertrag);
        EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), f.stufe) << f.autom << f.lesen;
        // The return value tells the caller whether a stage was derived; it stays empty in both
        // cases that leave the field alone.
        EXPECT_EQ(s.has_value(), f.autom == 1 && !f.lesen);
        EXPECT_FALSE(qz::contract::Wartezeit_Erfasst(land()));
        EXPECT_FALSE(qz::contract::Risiken_Erfasst(land()));
        // The single values can be set only in an editable contract. One filled field is enough to
        // turn on its mark.
        if (!f.lesen) {
            setze(land(), "WZEIT_WARTEZ_TXT", QStringLiteral("Planfeststellung"));
            setze(land(), "RISIKEN_FNP", 12);
            EXPECT_TRUE(qz::contract::Wartezeit_Erfasst(land()));
            EXPECT_TRUE(qz::contract::Risiken_Erfasst(land()));
        }
        dm->Close_Vertragsdaten();
    }
}

// Leaving zone or key date on the agricultural page refills the building
// area's standard land value even when one is there; the agricultural one
// only while it is empty.
TEST_F(FeldlogikTest, BodenrichtwerteDerLandwirtschaftsseiteNachfuellen)
{
    // 39813 is the day count from 30.12.1899 for 31.12.2008, the key date which the land row below
    // holds as a date. The lookup has to match the two forms.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('A1', 39813, 250.5)"));
    const int id = anlegen(1, 4);
    // 99 and 77 differ from each other and from 250.5, so each check below shows which of the two
    // targets was written.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, BRW_STICHTAG, BRW_WERT, BR_ZONE, "
                        "BR_STICHTAG, BR_WERT) VALUES (%1, 'A1', '2008-12-31', 99, 'A1', '2008-12-31', 77)")
             .arg(id));
    using qz::contract::BRW_Fuellung;
    using qz::contract::BRW_Ziel;
    oeffnen(id);
    EXPECT_FALSE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Baugebiet, BRW_Fuellung::Nur_Wenn_Leer));
    EXPECT_EQ(wert(land(), "BRW_WERT"), 99);
    EXPECT_TRUE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Baugebiet, BRW_Fuellung::Immer));
    EXPECT_EQ(wert(land(), "BRW_WERT"), 250.5);
    EXPECT_FALSE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Landwirtschaft, BRW_Fuellung::Nur_Wenn_Leer));
    EXPECT_EQ(wert(land(), "BR_WERT"), 77);
    setze(land(), "BR_WERT", QVariant());
    EXPECT_TRUE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Landwirtschaft, BRW_Fuellung::Nur_Wenn_Leer));
    EXPECT_EQ(wert(land(), "BR_WERT"), 250.5);
    // no standard land value for the zone: nothing, silently
    setze(land(), "BR_ZONE", QStringLiteral("Z9"));
    // The value is emptied again so that the unknown zone is the only reason left for not filling.
    setze(land(), "BR_WERT", QVariant());
    EXPECT_FALSE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Landwirtschaft, BRW_Fuellung::Nur_Wenn_Leer));
    // An empty field reads as NaN through wert, so this checks that no 0 was written in place of a
    // missing value.
    EXPECT_TRUE(std::isnan(wert(land(), "BR_WERT")));
    dm->Close_Vertragsdaten();
    // a read-only contract is not filled
    oeffnen(id, true);
    // Immer is used because it would overwrite any value; the refusal can then come only from the
    // read-only contract.
    EXPECT_FALSE(qz::contract::BRW_Informationen(dm->Dienste(), BRW_Ziel::Baugebiet, BRW_Fuellung::Immer));
}

// OK of the features dialog: the contract's flag tells whether any of the
// four lists has a row; closing without OK keeps the rows and the flag.
TEST_F(FeldlogikTest, BesonderheitenSetzenIhrKennzeichen)
{
    const int id = anlegen(1, 2, QStringLiteral("1000"));
    oeffnen(id);
    // The flag starts at 1 while the lists are empty, so the 0 below must have been written by the
    // transfer.
    setze(v(), "BESONDERHEITEN_FLAG", 1);
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    qz::contract::Besonderheiten_Uebernehmen(dm->Dienste().Vertrag, *besonderheiten);
    EXPECT_EQ(wert(v(), "BESONDERHEITEN_FLAG"), 0);
    data::Query &verh = *besonderheiten->IBQuery_Verhaeltnisse();
    // The new row is deliberately left unposted: the transfer has to post it itself and count it
    // for the flag.
    verh.append();
    verh.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Verwandtschaft"));
    qz::contract::Besonderheiten_Uebernehmen(dm->Dienste().Vertrag, *besonderheiten);
    EXPECT_EQ(wert(v(), "BESONDERHEITEN_FLAG"), 1);
    EXPECT_FALSE(verh.isEditing()); // posted
    besonderheiten->Close_Besonderheiten();
    dm->Close_Vertragsdaten();
    // read-only: nothing is written
    oeffnen(id, true);
    ASSERT_TRUE(besonderheiten->Open_Besonderheiten());
    EXPECT_NO_THROW(qz::contract::Besonderheiten_Uebernehmen(dm->Dienste().Vertrag, *besonderheiten));
}

// Marking the second parcel of the first land-register row as main parcel
// takes the mark from every other parcel of both rows.
TEST_F(FeldlogikTest, HauptflurstueckFestlegen)
{
    const int id = anlegen(1, 4);
    // The numbers nest: for contract 7 the register rows are 70 and 71 and the parcels 700, 701,
    // 710 and 711. All four parcels start out marked.
    for (int g = 0; g < 2; ++g) {
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %2)").arg(id * 10 + g).arg(id));
        for (int f = 0; f < 2; ++f)
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, HAUPTFLURSTUECK) VALUES (%1, %2, 1)")
                     .arg(id * 100 + g * 10 + f)
                     .arg(id * 10 + g));
    }
    oeffnen(id);
    data::Query &grundbuch = *dm->IBQuery_Grundbuch;
    data::Query &flurstueck = *dm->IBQuery_Flurstueck;
    ASSERT_TRUE(grundbuch.locate(QStringLiteral("ID"), id * 10));
    ASSERT_TRUE(flurstueck.locate(QStringLiteral("ID"), id * 100 + 1));
    // The chosen parcel loses its own mark first, so the call has to set it as well as clear the
    // other three.
    setze(flurstueck, "HAUPTFLURSTUECK", 0);
    qz::contract::Hauptflurstueck_Festlegen(dm->Dienste().Vertrag);
    // Both datasets must stand on the same rows as before, although parcels of the other register
    // row were changed too.
    EXPECT_EQ(grundbuch.fieldByName(QStringLiteral("ID")).asInteger(), id * 10);
    EXPECT_EQ(flurstueck.fieldByName(QStringLiteral("ID")).asInteger(), id * 100 + 1);
    // Committed first, because the checks below query the table and not the open datasets.
    dm->Commit_Vertrag();
    // LIST joins the numbers with commas. Two marked parcels would give a text like "700,701",
    // which toInt turns into 0, so equality also proves that just one is marked.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID) FROM FLURSTUECKE WHERE HAUPTFLURSTUECK=1 AND ID_GRUNDBUCH IN "
                                    "(%1, %2)")
                         .arg(id * 10)
                         .arg(id * 10 + 1))
                  .toInt(),
              id * 100 + 1);
    // NULL would not match this condition, so the count of 3 shows that the other parcels hold a
    // real 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE WHERE HAUPTFLURSTUECK=0 AND ID_GRUNDBUCH IN "
                                    "(%1, %2)")
                         .arg(id * 10)
                         .arg(id * 10 + 1))
                  .toInt(),
              3);
}

} // namespace
} // namespace qz::test
