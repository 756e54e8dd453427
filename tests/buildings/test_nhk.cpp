// The NHK 2010 and NHK 2000 records of a building and the look-ups of
// their lookup tables, on small seeded catalogues.

#include "tests/buildings/gebaeudetest.h"

#include <cmath>

using namespace qz;
using namespace qz::test;

namespace {

// Runs the NHK 2010 and NHK 2000 modules against a test database with a few catalogue rows whose
// results can be checked by hand. Catalogue rows are inserted first, then oeffnen() opens the
// modules, then a building is created where the test needs one. The modules keep their selection
// (building, level, building part, kind) in public fields, and the Open and delete calls read it
// from there, so a test sets the fields before the call. The tests cover look-ups by name, the
// values given to a new row and the factors that follow from other rows.
class NhkTest : public GebaeudeTest
{
protected:
    // A small NHK 2010 catalogue: one usage group with two kinds, two
    // type names, two levels and two building-part rows.
    void katalog2010()
    {
        // Kind 12 leaves the default standard and the weighting flag NULL to show what the
        // look-ups return then. The two building-part rows carry 11 in ID_NUTZUNGSGRUPPE, which is
        // the ID of a kind here and not that of the usage group 1; the look-ups with 11 rely on
        // it.
        const char *zeilen[] = {
            "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER) VALUES (1, 'Wohnhäuser', 1, 1)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ, ID_STANDARD1, ID_STANDARD2, KATALOGTYP, "
            "SHOW_GEBMIX, VORGABE_STANDARD, LOGO_WAEGUNG) VALUES (11, 1, 'Einfamilienhaus', 1, 2, '1.', 1, 3, 0)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ, KATALOGTYP, SHOW_GEBMIX) VALUES (12, 1, "
            "'Reihenhaus', '3.1', 0)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ, KATALOGTYP, ART_AUSWAEHLBAR, SORT_ORDER) VALUES (21, "
            "'KG, EG, DG ausgebaut', '01', NULL, 1)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ, KATALOGTYP, ART_AUSWAEHLBAR, SORT_ORDER) VALUES (22, "
            "'nur BGF', '02', 2, 2)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (31, 11, 21)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (32, 11, 22)",
            "INSERT INTO N_NHK2010_STANDARD (ID, BEZ, FAKTOR, BEZ_NR) VALUES (1, 'Stufe 1', 1.0, 1)",
            "INSERT INTO N_NHK2010_STANDARD (ID, BEZ, FAKTOR, BEZ_NR) VALUES (2, 'Stufe 2', 2.0, 2)",
            "INSERT INTO N_NHK2010_AUSSTATTUNGEN (ID, ID_NUTZUNGSGRUPPE, AUSSTD_NR, BEZ1, PROZENT) VALUES (41, 11, 1, "
            "'Außenwände', 23)",
            "INSERT INTO N_NHK2010_AUSSTATTUNGEN (ID, ID_NUTZUNGSGRUPPE, AUSSTD_NR, BEZ1, PROZENT) VALUES (42, 11, 2, "
            "'Dach', 15)",
        };
        QStringList sqls;
        // The literals contain umlauts, so they are decoded as UTF-8 and not as Latin-1.
        for (const char *z : zeilen)
            sqls << QString::fromUtf8(z);
        exec(sqls);
    }
};

} // namespace

TEST_F(NhkTest, Nhk2010LookUpsByName)
{
    katalog2010();
    oeffnen();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    EXPECT_EQ(nhk.Get_ID_Nutzungsgruppe(QStringLiteral("Wohnhäuser")), 1);
    // The value for "not found" differs between the look-ups: -1 here, 0 for Get_ID_Gebaeudeart
    // below. A caller must test for the one that belongs to its method.
    EXPECT_EQ(nhk.Get_ID_Nutzungsgruppe(QStringLiteral("Hallen")), -1);
    EXPECT_EQ(nhk.Suche_Gebaeudeart(1, QStringLiteral("Reihenhaus")), 12);
    // The name exists, but in usage group 1; the search does not reach beyond the group it is
    // given.
    EXPECT_EQ(nhk.Suche_Gebaeudeart(2, QStringLiteral("Reihenhaus")), -1);
    EXPECT_EQ(nhk.Get_ID_Gebaeudeart(QStringLiteral("Villa")), 0);
    EXPECT_EQ(nhk.Suche_Standard(QStringLiteral("Stufe 2")), 2);
    EXPECT_EQ(nhk.Suche_Standard(QStringLiteral("Stufe 9")), -1);
    EXPECT_EQ(nhk.Get_Anzahl_Ausstattungen(11), 2);
    EXPECT_TRUE(nhk.Check_Nutzungsgruppe_Gebaeudeart(QStringLiteral("Wohnhäuser")));
    EXPECT_FALSE(nhk.Check_Nutzungsgruppe_Gebaeudeart(QString()));
    EXPECT_TRUE(nhk.Check_GebMix(QStringLiteral("Einfamilienhaus")));
    EXPECT_FALSE(nhk.Check_GebMix(QStringLiteral("Reihenhaus")));
    EXPECT_EQ(nhk.Get_Standardvorgabe(QStringLiteral("Einfamilienhaus")), 3);
    // Kind 12 exists but has no default standard, and NULL is reported as -1.
    EXPECT_EQ(nhk.Get_Standardvorgabe(QStringLiteral("Reihenhaus")), -1);

    // The result is the ID of the row that joins kind 11 with type name 22, thus 32, and not the
    // ID of the type name itself.
    EXPECT_EQ(listen.Get_ID_Gebaeudetyp(QStringLiteral("nur BGF"), QStringLiteral("Einfamilienhaus")), 32);
    EXPECT_EQ(listen.Get_ID_Gebaeudetyp(QStringLiteral("Bungalow"), QStringLiteral("Einfamilienhaus")), 0);
    // Two look-ups of the same module answer a missing level differently, 0 and -1. Suche_Standard
    // of the other module above returns -1 for the same name.
    EXPECT_EQ(listen.Suche_Standard(QStringLiteral("Stufe 9")), 0);
    EXPECT_EQ(listen.Get_ID_Standard(QStringLiteral("Stufe 9")), -1);
    EXPECT_DOUBLE_EQ(listen.Get_Faktor_Standard(2), 2.0);
    QString text;
    // The share comes back through the reference as German text with one decimal: 23 becomes
    // "23,0".
    listen.GetWaegSWRL(11, 1, text);
    EXPECT_EQ(text, QStringLiteral("23,0"));
    // An unknown building part overwrites the text with "0,0"; the value of the call before does
    // not remain.
    listen.GetWaegSWRL(11, 9, text);
    EXPECT_EQ(text, QStringLiteral("0,0"));
    // The kind's '1.' and the type name's '01' are joined to "1.01". The '3.1' of the terraced
    // house is already a full number and is shown without the type name's part.
    listen.GetKatalogtyp(QStringLiteral("Einfamilienhaus"), QStringLiteral("KG, EG, DG ausgebaut"), text);
    EXPECT_EQ(text, QStringLiteral("Typ 1.01: "));
    listen.GetKatalogtyp(QStringLiteral("Reihenhaus"), QStringLiteral("KG, EG, DG ausgebaut"), text);
    EXPECT_EQ(text, QStringLiteral("Typ 3.1: "));
    // A NULL in ART_AUSWAEHLBAR allows both units; a number, as the 2 of "nur BGF", allows that
    // unit only.
    for (int einheit : {1, 2})
        EXPECT_TRUE(listen.Get_Gebaeudetyp_Auswaehlbar(QStringLiteral("KG, EG, DG ausgebaut"), einheit));
    EXPECT_FALSE(listen.Get_Gebaeudetyp_Auswaehlbar(QStringLiteral("nur BGF"), 1));
    EXPECT_TRUE(listen.Get_Gebaeudetyp_Auswaehlbar(QStringLiteral("nur BGF"), 2));
    EXPECT_EQ(listen.GetLogoWaegung(11), 0);
    // NULL gives -1 and so stays distinct from the stored 0 of kind 11.
    EXPECT_EQ(listen.GetLogoWaegung(12), -1);

    // the catalogue chain of the dialog
    ASSERT_TRUE(nhk.Open_Nutzungsgruppen());
    // The kinds are opened without an argument and depend on the current usage group, so the
    // groups have to be open first. The search by name at the end of the chain works within that
    // group as well.
    nhk.Open_Gebaeudeart();
    EXPECT_EQ(nhk.Query_GEBAEUDEART().recordCount(), 2);
    // Kind 11 has two types; the first record is the one with the smaller SORT_ORDER.
    nhk.Open_Gebaeudetyp(11);
    EXPECT_EQ(F(nhk.Query_Gebaeudetyp(), "BEZ").asString(), QStringLiteral("KG, EG, DG ausgebaut"));
    nhk.Open_StandardListe(11, 2);
    EXPECT_EQ(F(nhk.Query_StandardListe(), "BEZ").asString(), QStringLiteral("Stufe 2"));
    EXPECT_EQ(nhk.Suche_Gebaeudeart_Akt_Nutzungsgruppe(QStringLiteral("Einfamilienhaus")), 11);
}

TEST_F(NhkTest, IndividualSharesStoredOncePerRowAndKind)
{
    katalog2010();
    oeffnen();
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    // The saves stand between their own start and commit, and the counts below read what this
    // commit has stored.
    listen.Start_Transaktion_Individuell();
    listen.Speichere_Proz_Individuell(41, 11, 20.0);
    // The pair of building part 41 and kind 11 already exists, so 20 is replaced by 25. Kind 12 in
    // the next call makes a second row, hence the count of 2.
    listen.Speichere_Proz_Individuell(41, 11, 25.0);
    listen.Speichere_Proz_Individuell(41, 12, 30.0);
    listen.Commit_Transaktion_Individuell();
    // committed at once, independent of the contract
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_AUSST_IND")).toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PROZENT_INDIVIDUELL FROM N_NHK2010_AUSST_IND WHERE "
                                           "ID_N_NHK2010_AUSSTATTUNGEN=41 AND ID_GEBAEUDEART=11"))
                         .toDouble(),
                     25.0);
}

TEST_F(NhkTest, CellsOfABuildingAndTheirDeletion)
{
    oeffnen();
    const int id = neuesGebaeude();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    // Two parts of kind 11 and one of kind 12, so that the deletion by kind can be told from a
    // deletion of the whole building. The share is put in with arg(), which writes a decimal point
    // whatever the locale, as SQL needs it.
    for (const auto &[art, zeile, wert] : {std::tuple {11, 1, 0.25}, {11, 2, 1.0}, {12, 1, 0.5}})
        ausfuehren(
            QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, AUSSTD_NR, "
                           "PROZ_WERT) VALUES (GEN_ID(G_NHK_2010_AUSST_STD, 1), %1, %2, 2, %3, %4)")
                .arg(id)
                .arg(art)
                .arg(zeile)
                .arg(wert));
    EXPECT_EQ(nhk.Get_Anzahl_Ausst_Std(id, 11, 1, 2), 1);
    EXPECT_EQ(nhk.Get_Anzahl_Ausst_Std(id, 11, 1, 3), 0);
    EXPECT_EQ(nhk.Get_Proz_Wert_Text(id, 11, 1, 2), QStringLiteral("0,2")); // 0.25 halves to even
    nhk.ID_Gebaeudeart = 11;
    // The deletion takes no arguments and relies on the kind set just before. It removes the cells
    // of all parts of that kind: part 2 is gone too, while kind 12 keeps its cell.
    nhk.Loesche_Ausst_Std();
    EXPECT_EQ(nhk.Get_Anzahl_Ausst_Std(id, 11, 2, 2), 0);
    EXPECT_EQ(nhk.Get_Anzahl_Ausst_Std(id, 12, 1, 2), 1);
}

TEST_F(NhkTest, NewModificationAndOtherCorrectionRows)
{
    oeffnen();
    neuesGebaeude();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    nhk.Open_Modifizier();
    data::Query &m = nhk.IBQuery_NHK2010_MODIFIZIER();
    m.append();
    // The defaults are there right after append(), before anything is posted.
    EXPECT_EQ(F(m, "BNDL_RF").asInteger(), 2);
    EXPECT_EQ(F(m, "ID_GEBAEUDE").asInteger(), nhk.ID_Gebaeude);
    m.post();
    // Part 0, no particular building part, is stored as part 1; 1 and 2 are taken over as they
    // are.
    for (const auto &[teil, erwartet] : {std::pair {0, 1}, {1, 1}, {2, 2}}) {
        nhk.Gebaeudeteil = teil;
        nhk.Open_Sonstige();
        data::Query &s = nhk.IBQuery_NHK2010_SONSTIGE();
        s.append();
        EXPECT_EQ(F(s, "GEBAEUDETEIL").asInteger(), erwartet) << teil;
        // The new row is dropped again, because a row left behind for part 2 would enter the
        // product checked below.
        s.cancel();
        nhk.Close_Sonstige();
    }
    // while the dialog is open, the product of the corrections is kept
    nhk.Gebaeudeteil = 2;
    // Set before the rows are posted, because posting and deleting them is what updates the factor
    // in the modification row. With building part 2 selected, the product goes to S_FAKTOR2.
    nhk.Sonstige_Tag = 1;
    nhk.Open_Sonstige();
    data::Query &s = nhk.IBQuery_NHK2010_SONSTIGE();
    for (double f : {0.9, 1.1}) {
        s.append();
        F(s, "FAKTOR").setAsFloat(f);
        s.post();
    }
    // 0.9 * 1.1 is not exactly 0.99 in binary floating point, hence the tolerance.
    EXPECT_NEAR(F(m, "S_FAKTOR2").asFloat(), 0.99, 1e-12);
    while (!s.isEmpty())
        s.deleteRecord();
    // Without rows the product is the neutral 1.0 and not 0, which would wipe out a value
    // multiplied by it.
    EXPECT_DOUBLE_EQ(F(m, "S_FAKTOR2").asFloat(), 1.0);
}

TEST(Nhk2000, CorrectionPolynomial)
{
    // At 0 only the constant term of the polynomial is left, so this line checks it alone; the
    // value at 100 brings in the other terms.
    EXPECT_DOUBLE_EQ(TDM_Nachschlagelisten_NHK_2000::Korrekturpolynom(0), 58.852);
    EXPECT_NEAR(TDM_Nachschlagelisten_NHK_2000::Korrekturpolynom(100), 54.8234, 1e-12);
}

TEST_F(NhkTest, MunicipalityFactorInterpolated)
{
    // The town sizes are stored as text, and the larger one is inserted first, so the look-up
    // cannot rely on the rows arriving in ascending order.
    exec(QStringLiteral("INSERT INTO N_NHK2000_GEMEINDE_STD (ID, BEZ, FAKTOR) VALUES (1, '50000', 1.00)"));
    exec(QStringLiteral("INSERT INTO N_NHK2000_GEMEINDE_STD (ID, BEZ, FAKTOR) VALUES (2, '10000', 0.90)"));
    oeffnen();
    const int id = neuesGebaeude();
    nhk2000->Gebaeude_ID = id;
    nhk2000->Standard_ID = 4;
    nhk2000->Open_Modifizier_Edit();
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    // the first row of a building: every factor 1, regional kind 2
    EXPECT_DOUBLE_EQ(F(m, "GEM_FAKTOR").asFloat(), 1.0);
    EXPECT_EQ(F(m, "W_ART").asInteger(), 1);
    EXPECT_EQ(F(m, "BNDL_RF").asInteger(), 2);
    // 30000 lies halfway between 10000 and 50000, so the factor is 0.90 + 0.5 * 0.10 = 0.95. The
    // two limits themselves count as inside. Below and above them nothing is written, which shows
    // as the -1 set beforehand.
    const std::pair<int, double> faelle[] = {{30000, 0.95}, {10000, 0.90}, {50000, 1.00}, {5000, -1}, {60000, -1}};
    for (const auto &[einwohner, faktor] : faelle) {
        // Reset in each pass; otherwise the result of the pass before could pass for an untouched
        // field.
        F(m, "GEM_FAKTOR").setAsFloat(-1);
        listen2000->Gemeindefaktor(einwohner, F(m, "GEM_FAKTOR"));
        EXPECT_DOUBLE_EQ(F(m, "GEM_FAKTOR").asFloat(), faktor) << einwohner;
    }
}

TEST_F(NhkTest, SecondLevelCopiesTheFirst)
{
    oeffnen();
    const int id = neuesGebaeude();
    nhk2000->Gebaeude_ID = id;
    nhk2000->Standard_ID = 4;
    nhk2000->Open_Modifizier_Edit();
    // Level 4 gets values that differ from the defaults of a new row, so that a copy can be told
    // from a fresh row.
    setze(nhk2000->IBQuery_NHK2000_MODIFIZIER(),
          {{"BNDL_BEZ", QStringLiteral("Bayern")}, {"W_GM", 0.0}, {"W_FAKTOR", 1.3}});
    nhk2000->Open_Sonstige();
    setze(nhk2000->IBQuery_NHK2000_SONSTIGE(), {{"BEZ", QStringLiteral("Hanglage")}, {"FAKTOR", 1.05}});
    nhk2000->Close_Sonstige();
    nhk2000->Standard_ID = 3;
    // No row exists for level 3 yet; opening creates it from the row of level 4. Standard_ID has
    // to be changed before, since it decides which level is opened.
    nhk2000->Open_Modifizier_Edit();
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    EXPECT_EQ(F(m, "ID_STANDARD").asInteger(), 3);
    EXPECT_EQ(F(m, "BNDL_BEZ").asString(), QStringLiteral("Bayern"));
    EXPECT_DOUBLE_EQ(F(m, "W_FAKTOR").asFloat(), 1.0); // the copied W_GM is 0
    // The other corrections are copied along with the modification row, although Open_Sonstige was
    // not called for level 3.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE=:ID AND ID_STANDARD=3"), id)
                  .toInt(),
              1);
    // the base-value row is created and linked on first use
    nhk2000->Open_Grundwert();
    EXPECT_FALSE(nhk2000->IBQuery_NHK2000_MOD_GRUNDW().isEmpty());
    // The link is stored in the modification row, so that row has to be open when the base value
    // is opened.
    EXPECT_EQ(F(nhk2000->IBQuery_NHK2000_MODIFIZIER(), "ID_NHK2000_MOD_GRUNDW").asInteger(),
              F(nhk2000->IBQuery_NHK2000_MOD_GRUNDW(), "ID").asInteger());
}
