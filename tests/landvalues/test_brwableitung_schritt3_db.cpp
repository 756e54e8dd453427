// Step 3 of the derivation as trees: the columns by object type and price
// kind, the texts of the nodes, a group's stored results loaded from a
// database, their deletion, and the two trees following each other.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt3.h"
#include "landvalues/ableitung/tbrwanpassungslauf.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// Builds the two step-3 trees, sales and previous values, and checks them along three routes:
// column visibility, nodes made from a zone in memory, and a group's rows read from a database.
// The fixture owns both trees and the step object, which refers to them and fills, empties and
// links them. Cells are read through the model's display role, so the expected values are
// formatted texts. The database route needs its rows written by gespeichert() before Laden; after
// that, focus and expansion set in one tree are checked in the other, and the group's rows are
// deleted.
class Schritt3 : public test::VertragsDatenbankTest
{
protected:
    Schritt3()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vertraege(TBRWAbleitungSchritt3::kSpaltenVertraege)
        , bodenrichtwerte(TBRWAbleitungSchritt3::kSpaltenBRW)
        , schritt3(vertraege, bodenrichtwerte, modul, *dm)
    { }

    // Zones "A" and "B" of group 901 with sales and previous values, one
    // zone of group 902.
    void gespeichert()
    {
        // The parent profile 900 goes in first because both groups refer to it through
        // ID_SUCHPROFILE.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        for (int g : {901, 902})
            exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) "
                                "VALUES (%1, 'Gruppe', 2126, 900)")
                     .arg(g));
        // The stored name carries a trailing blank while the test looks for " A", so a match needs
        // both sides trimmed. Row 20 bears the same zone name in group 902: a load that went by
        // name instead of group would show up as a wrong count.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (10, 901, 'A ')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (11, 901, 'B')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (20, 902, 'A')"));
        // Ids and years run against each other: sale 2 is of 2010, sale 1 of 2011, and the
        // contract date is the same for all. The order expected after loading, 2/2010 before
        // 1/2011, therefore can't come from the id, the insertion or the date.
        for (const auto &[id, jahr] : {std::pair {1, 2011}, {2, 2010}, {3, 2011}})
            exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                                "VALUES (%1, %1, '%1', %2, 1, '2010-03-01')")
                     .arg(id)
                     .arg(jahr));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_ALT, "
                            "WERT_NEU, FAKTOR, FAKTOR_WERTVERHAELTNISSE, FAKTOR_FLAECHE, FAKTOR_LAGE) "
                            "VALUES (10, 1, 1234.5, 1555.47, 1.26, 1.05, 1.2, 1)"));
        // FAKTOR_LAGE is stored as an explicit 0 here, which must come back as "0,00" and not as
        // an empty cell.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_ALT, "
                            "WERT_NEU, FAKTOR_LAGE) VALUES (10, 2, 80, 80, 0)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_ALT, "
                            "WERT_NEU) VALUES (11, 3, 50, 55)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_ALT, "
                            "WERT_NEU) VALUES (20, 3, 1, 1)"));
        // The later date is inserted first, so finding 15.06.2008 as the first child after loading
        // shows that the values are ordered by date.
        exec(QStringLiteral(
            "INSERT INTO BRWABLEITUNGANPBRW (ID_BRWABLEITUNG, STICHTAG, WERT_ALT, WERT_NEU, FAKTOR, "
            "FAKTOR_SONSTIGE, ERSCHLIESSUNG_BEITRAG) VALUES (10, '2009-01-01', 200, 225.5, 1.1, 1.1, 5)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPBRW (ID_BRWABLEITUNG, STICHTAG, WERT_ALT, WERT_NEU) "
                            "VALUES (10, '2008-06-15', 190, 190)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPBRW (ID_BRWABLEITUNG, STICHTAG, WERT_ALT, WERT_NEU) "
                            "VALUES (20, '2008-06-15', 1, 1)"));
    }

    static QList<int> sichtbar(const BRWAbleitungsbaum &b)
    {
        QList<int> l;
        for (int i = 0; i < b.columnCount(); ++i)
            if (b.Spalte_Sichtbar(i))
                l << i;
        return l;
    }
    // Both ends are included: bereich(0, 3) gives 0, 1, 2, 3.
    static QList<int> bereich(int von, int bis)
    {
        QList<int> l;
        for (int i = von; i <= bis; ++i)
            l << i;
        return l;
    }
    // Goes through Index_von and data(), so a test sees the rounded, localized text and not the
    // number held by the node.
    QString text(const BRWAbleitungsbaum &b, const BRWKnoten *k, int spalte) const
    {
        return b.data(b.Index_von(k, spalte), Qt::DisplayRole).toString();
    }

    // Members are constructed in this order, whatever the initializer list says: modul needs *dm,
    // and schritt3 needs both trees, modul and *dm. Keep each one below what it refers to;
    // destruction then runs in reverse and schritt3 goes before its trees.
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    BRWAbleitungsbaum vertraege;
    BRWAbleitungsbaum bodenrichtwerte;
    TBRWAbleitungSchritt3 schritt3;
};

} // namespace

TEST_F(Schritt3, ColumnsByObjectTypeAndPriceKind)
{
    // The other tests address columns by bare index, so a column inserted in the middle of a table
    // shifts their expectations too.
    EXPECT_EQ(vertraege.Spaltentitel(2), QStringLiteral("ber. Kaufpreis [€/m²]"));
    EXPECT_EQ(vertraege.Spaltentitel(32), QStringLiteral("Bonität"));
    EXPECT_EQ(bodenrichtwerte.Spaltentitel(19), QStringLiteral("Güteklasse"));
    struct Fall {
        int objektart;
        bool bereinigt;
        QList<int> vertraege, bodenrichtwerte;
    };
    // Columns 0 to 16 without 7, expected for object type 3.
    const QList<int> brw13 = bereich(0, 6) + bereich(8, 16);
    // Object type 4 loses column 4 and 11 to 16 and gains 17 to 19.
    const QList<int> brw4 = bereich(0, 3) + bereich(5, 10) + bereich(17, 19);
    // The second value affects the sales tree only: each object type has the same lower list with
    // true and false. With false the sales shrink to columns 0 to 3 and 6, and type 4 also keeps
    // 32.
    const Fall faelle[] = {
        {1, true, bereich(0, 20), bereich(0, 16)},
        {3, true, bereich(0, 6) + bereich(11, 20) + QList<int> {31}, brw13},
        {4, true, QList<int> {0, 1, 2, 3, 5, 6, 8} + bereich(10, 14) + bereich(21, 30) + QList<int> {32}, brw4},
        {1, false, bereich(0, 3) + QList<int> {6}, bereich(0, 16)},
        {4, false, bereich(0, 3) + QList<int> {6, 32}, brw4},
        {3, false, bereich(0, 3) + QList<int> {6}, brw13},
    };
    // The same trees serve all the cases, so a call must also show again what an earlier one hid:
    // type 1 after type 4 needs column 4 and 11 to 16 of the lower tree back.
    for (const Fall &f : faelle) {
        schritt3.Setze_Objektart(f.objektart, f.bereinigt);
        EXPECT_EQ(sichtbar(vertraege), f.vertraege) << f.objektart << f.bereinigt;
        EXPECT_EQ(sichtbar(bodenrichtwerte), f.bodenrichtwerte) << f.objektart << f.bereinigt;
    }
}

TEST_F(Schritt3, NodesOfTheRunAndOfStoredRows)
{
    TBRWAnpassungszone z;
    z.ID = 7;
    z.Zone = QStringLiteral(" A ");
    TAnpassungszeile v;
    v.ID_Vertragsdaten = 3;
    // Three decimals on purpose: the cell must read "1.234.567,89", rounded to two places with
    // grouping points and a decimal comma.
    v.Wert_Alt = 1234567.891;
    // A price of 0 is a value and is shown as "0,00", unlike the blank cells of columns without a
    // factor.
    v.Wert_Neu = 0;
    v.Faktor = 1.5;
    v.Faktoren = {{QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.05}, {QStringLiteral("FAKTOR_LAGE"), 0}};
    z.Vertraege << v;
    z.Vertragsspalten << QVariantMap {{QStringLiteral("REG_NR_STR"), QStringLiteral("12a")},
                                      {QStringLiteral("REG_JAHR"), 2011},
                                      {QStringLiteral("VERTRAGSDATUM"), QDate(2011, 2, 3)}};
    struct Fall {
        TSchritt3Herkunft herkunft;
        QString faktor, zeit, lage;
    };
    // The time factor is the same in all three cases. Setting the first flag blanks the zero
    // FAKTOR_LAGE, which otherwise reads "0,00"; clearing the second blanks the total factor
    // although it is 1.5.
    const Fall faelle[] = {
        {{false, true}, QStringLiteral("1,50"), QStringLiteral("1,05"), QStringLiteral("0,00")},
        {{true, true}, QStringLiteral("1,50"), QStringLiteral("1,05"), QString()},
        {{true, false}, QString(), QStringLiteral("1,05"), QString()},
    };
    for (const Fall &f : faelle) {
        // Emptied per case, so that the tree holds just the zone made with this case's flags.
        vertraege.Leeren();
        const BRWKnoten *zone = Haenge_Vertragszone_an(vertraege, z, f.herkunft);
        ASSERT_EQ(zone->Anzahl_Kinder(), 1);
        EXPECT_EQ(zone->Daten_als<TBRWNodeData>()->ID, 7);
        EXPECT_EQ(zone->Daten()->Bildindex, kBildZone);
        EXPECT_EQ(text(vertraege, zone, 0), QStringLiteral("A"));
        EXPECT_EQ(text(vertraege, zone, 2), QString());
        const BRWKnoten *k = zone->Kind(0);
        EXPECT_EQ(k->Daten()->Bildindex, kBildEintrag);
        EXPECT_EQ(k->Daten_als<TVertragAnpassungNodeData>()->Vertragsdatum, QDate(2011, 2, 3));
        // The zone's name stands on the zone node alone; an entry leaves column 0 blank and starts
        // with its registration number and year.
        EXPECT_EQ(text(vertraege, k, 0), QString());
        EXPECT_EQ(text(vertraege, k, 1), QStringLiteral("12a/2011"));
        EXPECT_EQ(text(vertraege, k, 2), QStringLiteral("1.234.567,89"));
        EXPECT_EQ(text(vertraege, k, 3), QStringLiteral("0,00"));
        EXPECT_EQ(text(vertraege, k, 5), f.faktor);
        EXPECT_EQ(text(vertraege, k, 6), f.zeit);
        EXPECT_EQ(text(vertraege, k, 7), f.lage);
        // Columns 12 and 32 have no entry in Faktoren, so they stay blank under each combination
        // of flags.
        EXPECT_EQ(text(vertraege, k, 12), QString());
        EXPECT_EQ(text(vertraege, k, 32), QString());
    }
}

TEST_F(Schritt3, LoadsDeletesAndMirrors)
{
    gespeichert();
    QList<int> fortschritt;
    // Start records the announced total and each step a -1, which can't be mistaken for a total.
    // Both lambdas hold the local list by reference and stay in schritt3, so a load must not run
    // once this test's scope is left.
    schritt3.Rueckmeldung.Fortschritt_Start = [&](const QString &t, int n) {
        EXPECT_EQ(t, QStringLiteral("Schritt 3 aus Datenbank laden."));
        fortschritt << n;
    };
    schritt3.Rueckmeldung.Fortschritt_Schritt = [&] { fortschritt << -1; };
    EXPECT_EQ(schritt3.Anzahl_Vertragsanpassungen(901), 3);
    EXPECT_EQ(schritt3.Anzahl_BRW_Anpassungen(901), 2);
    schritt3.Laden(901);
    // Five announced, three sales plus two previous values, followed by exactly five steps; zones
    // are not counted.
    EXPECT_EQ(fortschritt, (QList<int> {5, -1, -1, -1, -1, -1}));

    // zones with their entries; "B" has no previous values
    ASSERT_EQ(vertraege.Anzahl_Oben(), 2);
    ASSERT_EQ(bodenrichtwerte.Anzahl_Oben(), 1);
    // The title counts zones, then entries: two zones with three sales above, one zone with two
    // values below. Group 902 adds nothing to either.
    EXPECT_EQ(vertraege.Spaltentitel(0), QStringLiteral("BRW-Nr. (#2/3)"));
    EXPECT_EQ(bodenrichtwerte.Spaltentitel(0), QStringLiteral("BRW-Nr. (#1/2)"));
    EXPECT_EQ(vertraege.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("BRW-Nr. (#2/3)"));
    BRWKnoten *a = schritt3.Finde_Vertragszone(QStringLiteral(" A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Daten_als<TBRWNodeData>()->ID, 10);
    EXPECT_EQ(a, vertraege.Oben(0));
    ASSERT_EQ(a->Anzahl_Kinder(), 2);
    const BRWKnoten *v2 = a->Kind(0);
    const BRWKnoten *v1 = a->Kind(1);
    EXPECT_EQ(text(vertraege, v2, 1), QStringLiteral("2/2010"));
    EXPECT_EQ(text(vertraege, v2, 7), QStringLiteral("0,00"));
    EXPECT_EQ(text(vertraege, v1, 1), QStringLiteral("1/2011"));
    EXPECT_EQ(text(vertraege, v1, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(text(vertraege, v1, 3), QStringLiteral("1.555,47"));
    EXPECT_EQ(text(vertraege, v1, 5), QStringLiteral("1,26"));
    EXPECT_EQ(text(vertraege, v1, 6), QStringLiteral("1,05"));
    EXPECT_EQ(text(vertraege, v1, 7), QStringLiteral("1,00"));
    EXPECT_EQ(text(vertraege, v1, 11), QStringLiteral("1,20"));
    EXPECT_EQ(text(vertraege, v1, 12), QString());
    BRWKnoten *ba = schritt3.Finde_BRWZone(QStringLiteral("A"));
    ASSERT_TRUE(ba);
    // A zone without previous values gets no node in the lower tree, and the search returns null,
    // so callers have to test the result.
    EXPECT_FALSE(schritt3.Finde_BRWZone(QStringLiteral("B")));
    ASSERT_EQ(ba->Anzahl_Kinder(), 2);
    EXPECT_EQ(text(bodenrichtwerte, ba->Kind(0), 1), QStringLiteral("15.06.2008"));
    const BRWKnoten *b = ba->Kind(1);
    EXPECT_EQ(text(bodenrichtwerte, b, 2), QStringLiteral("200,00"));
    EXPECT_EQ(text(bodenrichtwerte, b, 3), QStringLiteral("225,50"));
    EXPECT_EQ(text(bodenrichtwerte, b, 4), QStringLiteral("5,00"));
    EXPECT_EQ(text(bodenrichtwerte, b, 5), QStringLiteral("1,10"));
    EXPECT_EQ(text(bodenrichtwerte, b, 7), QStringLiteral("1,10"));
    EXPECT_EQ(text(bodenrichtwerte, b, 8), QString());

    // a sale chosen above chooses its zone below, a zone expanded below
    // expands the zone above; a zone in one tree only changes nothing
    vertraege.Setze_Fokus(a->Kind(1));
    EXPECT_EQ(bodenrichtwerte.Fokus(), ba);
    // The mirrored focus must not travel back: the sale stays chosen above and is not replaced by
    // its zone.
    EXPECT_EQ(vertraege.Fokus(), a->Kind(1));
    bodenrichtwerte.Setze_Aufgeklappt(ba, true);
    EXPECT_TRUE(a->Aufgeklappt());
    vertraege.Setze_Aufgeklappt(a, false);
    EXPECT_FALSE(ba->Aufgeklappt());
    // "B" has no partner below, so the lower tree keeps its focus on "A".
    vertraege.Setze_Fokus(schritt3.Finde_Vertragszone(QStringLiteral("B")));
    EXPECT_EQ(bodenrichtwerte.Fokus(), ba);
    // The upper focus is on "B" at this point, so ending on "A" proves that a previous value leads
    // to its zone in the other tree.
    bodenrichtwerte.Setze_Fokus(ba->Kind(0));
    EXPECT_EQ(vertraege.Fokus(), a);

    // Empties both trees along with the rows, so the node pointers taken above must not be used
    // from here on. The counts of group 902 show that the deletion is limited to the group given.
    schritt3.Loesche_Schritt3(901);
    EXPECT_EQ(vertraege.Anzahl_Oben(), 0);
    EXPECT_EQ(bodenrichtwerte.Anzahl_Oben(), 0);
    EXPECT_EQ(schritt3.Anzahl_Vertragsanpassungen(901), 0);
    EXPECT_EQ(schritt3.Anzahl_BRW_Anpassungen(901), 0);
    EXPECT_EQ(schritt3.Anzahl_Vertragsanpassungen(902), 1);
    EXPECT_EQ(schritt3.Anzahl_BRW_Anpassungen(902), 1);

    // an empty group: empty trees, titles with zeros
    schritt3.Laden(901);
    EXPECT_EQ(vertraege.Spaltentitel(0), QStringLiteral("BRW-Nr. (#0/0)"));
}
