// Step 4 of the derivation on a database: the run over the step-3 trees
// with weights reciprocal to age, saving (new entries inserted, changed
// ones updated), the clerk's check boxes and weights, loading with the
// group's settings, and discarding the group's rows.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"
#include "landvalues/ableitung/tbrwableitungschritt4.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz;
using namespace qz::brw;

namespace {

// Feeds hand-built step-3 trees into the step-4 calculation and follows the result through
// weights, exclusion, means, saving and loading. The constructor stores the group, two zone rows
// and four contracts, then makes group 901 the current row, whose date the run uses. rechnen() is
// the usual start: it fills the step-3 trees and calculates with reciprocal weights. The tests
// then act as the clerk on the step-4 nodes, save, and compare the nodes with the table rows. The
// step object refers to its trees, the step-1 object and the data module, so all of them must
// outlive it.
class Schritt4 : public test::VertragsDatenbankTest
{
protected:
    Schritt4()
        : dm(arbeitsplatz())
        , modul(*dm)
        , baum1(TBRWAbleitungSchritt1::kSpalten)
        , vertraege3(8)
        , brw3(6)
        , vertraege4(TBRWAbleitungSchritt4::kSpaltenVertrag)
        , brw4(TBRWAbleitungSchritt4::kSpaltenBRW)
        , schritt1(baum1, modul, *dm)
        , schritt4(vertraege4, brw4, schritt1, modul, *dm)
    {
        // Zone B deliberately gets no row, so that saving has to create one. The group's date,
        // 2024-01-01, is the base of the ages: they count back from the day before, 31.12.2023.
        QStringList sql {
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"),
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION, "
                           "BODENPREISINDEX_DATUM) VALUES (901, 'Gruppe', 2126, 900, 3, '2024-01-01')")};
        for (auto [id, zone] : {std::pair {5001, "A"}, std::pair {5003, "C"}})
            sql << QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (%1, 901, '%2')")
                       .arg(id)
                       .arg(QLatin1String(zone));
        // The contracts share one date that differs from those in the step-3 trees, so the weights
        // expected after a run can only come from the trees.
        for (int id = 1; id <= 4; ++id)
            sql << QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                                  "VALUES (%1, %1, '%1', 2022, 1, '2022-03-01')")
                       .arg(id);
        exec(sql);
        // The rows must exist before the data set is opened. locate() then makes 901 the current
        // row, on which the date used by the run depends.
        modul.Open_Gruppierung(900);
        modul.cds(TDM_Bodenrichtwertableitung::Gruppierung).locate(QStringLiteral("ID"), 901);
    }
    ~Schritt4() override { modul.Close_Gruppierung(); }

    // An id of -1 stands for a zone that has no database row yet.
    BRWKnoten *zone3(BRWAbleitungsbaum &b, const QString &name, int id)
    {
        auto z = std::make_unique<TBRWNodeData>();
        z->Zone = name;
        z->ID = id;
        z->Bildindex = kBildZone;
        return b.Anhaengen(nullptr, std::move(z));
    }
    void verkauf3(BRWKnoten *zone, int id, const QDate &datum, double preis)
    {
        auto v = std::make_unique<TVertragAnpassungNodeData>();
        v->ID = id;
        v->Reg_Nr = QString::number(id);
        // The year is 2022 whatever the contract date; the test by registration year relies on
        // this to get equal weights from different dates.
        v->Reg_Jahr = 2022;
        v->Vertragsdatum = datum;
        v->Kaufpreis_angepasst = preis;
        vertraege3.Anhaengen(zone, std::move(v));
    }
    void brw3wert(BRWKnoten *zone, const QDate &stichtag, double wert)
    {
        auto b = std::make_unique<TBRWAnpassungNodeData>();
        b->BRW_Stichtag = stichtag;
        // The old value differs by one, so a calculation that took it instead of the new one would
        // miss the expected means.
        b->Wert_Alt = wert - 1;
        b->Wert_Neu = wert;
        brw3.Anhaengen(zone, std::move(b));
    }
    // Zone A: three sales and two previous values; zone B only sales and
    // without a zone row; zone C only a previous value.
    void schritt3()
    {
        BRWKnoten *a = zone3(vertraege3, QStringLiteral("A"), 5001);
        // A started year counts in full and the weight is 1 / years, rounded to two places: 213
        // days are 1 year, 609 days 2 (0.5), 751 days 3 (0.33).
        verkauf3(a, 1, QDate(2023, 6, 1), 100); // 213 days: weight 1
        verkauf3(a, 2, QDate(2021, 12, 10), 104); // 751 days: 0.33
        verkauf3(a, 3, QDate(2022, 5, 1), 160); // 609 days: 0.5
        verkauf3(zone3(vertraege3, QStringLiteral("B"), -1), 4, QDate(2023, 1, 1), 90);
        BRWKnoten *ab = zone3(brw3, QStringLiteral("A"), 5001);
        brw3wert(ab, QDate(2022, 1, 1), 95); // 0.50
        brw3wert(ab, QDate(2023, 1, 1), 105); // 1.00
        brw3wert(zone3(brw3, QStringLiteral("C"), 5003), QDate(2022, 1, 1), 80);
    }
    void rechnen()
    {
        schritt3();
        schritt4.KP_reziprok = true;
        schritt4.BRW_reziprok = true;
        // Off during the calculation and on again afterwards, because clicks on check boxes have
        // no effect while it is off.
        schritt4.Interaktiv = false;
        schritt4.Berechnen(vertraege3, brw3);
        schritt4.Interaktiv = true;
    }
    static TVertragSchritt4EntryData &verkauf(BRWKnoten *k) { return *k->Daten_als<TVertragSchritt4EntryData>(); }
    static TBRWSchritt4EntryData &wert(BRWKnoten *k) { return *k->Daten_als<TBRWSchritt4EntryData>(); }
    // The search result is dereferenced unchecked, here and in brwZone(), so the zone must exist
    // in the tree.
    TVertragSchritt4NodeData &kpZone(const char *z)
    {
        return *schritt4.Finde_Vertragszone(QString::fromLatin1(z))->Daten_als<TVertragSchritt4NodeData>();
    }
    TBRWSchritt4NodeData &brwZone(const char *z)
    {
        return *schritt4.Finde_BRWZone(QString::fromLatin1(z))->Daten_als<TBRWSchritt4NodeData>();
    }
    // A null or non-numeric result becomes 0.
    int zahl(const QString &sql) { return scalar(sql).toInt(); }

    // Construction follows this order: the trees and schritt1 must stand above schritt4, which
    // refers to them, and *dm above modul.
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    BRWAbleitungsbaum baum1, vertraege3, brw3, vertraege4, brw4;
    TBRWAbleitungSchritt1 schritt1;
    TBRWAbleitungSchritt4 schritt4;
};

} // namespace

TEST_F(Schritt4, RunWeighsByAgeExcludesAndCompares)
{
    rechnen();
    BRWKnoten *a = schritt4.Finde_Vertragszone(QStringLiteral("A"));
    ASSERT_EQ(a->Anzahl_Kinder(), 3);
    EXPECT_EQ(a->Daten_als<TVertragSchritt4NodeData>()->ID, 5001);
    const double gewichte[] = {1.0, 0.33, 0.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(verkauf(a->Kind(i)).Gewicht, gewichte[i]) << i;
        // Mixed is the state of a fresh entry: it takes part, but the exclusion limit may drop it.
        EXPECT_EQ(a->Kind(i)->Markierung, Qt::PartiallyChecked);
        EXPECT_TRUE(verkauf(a->Kind(i)).Neu);
    }
    // 160 lies outside 117.11 ± 20 %; the mean of 100 (1) and 104 (0.33) stays
    EXPECT_TRUE(verkauf(a->Kind(2)).Ausreisser);
    EXPECT_EQ(verkauf(a->Kind(2)).Bildindex, kBildAusgeschlossen);
    EXPECT_EQ(verkauf(a->Kind(0)).Bildindex, kBildVerwendet);
    // The limit is applied to the mean of all three, (100 + 34.32 + 80) / 1.83 = 117.11, which
    // allows 93.69 to 140.54. Without 160 the mean becomes 134.32 / 1.33 = 100.99.
    const double m = (100 + 104 * 0.33) / 1.33;
    EXPECT_NEAR(kpZone("A").Mittelwert, m, 1e-9);
    // Sigma is the error of the mean, with unweighted deviations: squares summed, divided by n - 1
    // = 1, rooted, then divided by the root of n = 2, which gives about 2.24. The weights enter
    // through the mean only.
    EXPECT_NEAR(kpZone("A").Sigma, std::sqrt((std::pow(m - 100, 2) + std::pow(m - 104, 2)) / 1) / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(schritt4.Vertrag_GetText(*a->Kind(0), TBRWAbleitungSchritt4::SpalteVertrag), QStringLiteral("1/2022"));
    EXPECT_EQ(schritt4.Vertrag_GetText(*a->Kind(1), TBRWAbleitungSchritt4::SpalteGewicht), QStringLiteral("0,33"));

    // previous values: 95 (0.50) and 105 (1.00), the limit of 30 % keeps both
    BRWKnoten *ab = schritt4.Finde_BRWZone(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(wert(ab->Kind(0)).Gewicht, 0.5);
    EXPECT_DOUBLE_EQ(wert(ab->Kind(1)).Gewicht, 1.0);
    const double b = (95 * 0.5 + 105) / 1.5;
    EXPECT_NEAR(brwZone("A").Mittelwert, b, 1e-9);
    EXPECT_EQ(schritt4.BRW_GetText(*ab->Kind(0), TBRWAbleitungSchritt4::SpalteStichtag), QStringLiteral("01.01.2022"));
    // The ratio is rounded to two places, 100.99 / 101.67 = 0.993 giving 0.99, while the
    // difference below keeps its full precision, about -0.67.
    EXPECT_DOUBLE_EQ(kpZone("A").Verhaeltnis, 0.99);
    EXPECT_NEAR(kpZone("A").Differenz, m - b, 1e-9);

    // both trees hold the same zones; the partners made are empty
    EXPECT_EQ(vertraege4.Anzahl_Oben(), 3);
    EXPECT_EQ(brw4.Anzahl_Oben(), 3);
    EXPECT_EQ(schritt4.Finde_BRWZone(QStringLiteral("B"))->Anzahl_Kinder(), 0);
    // B has sales but no previous value; the ratio is then 0 and nothing is divided by the empty
    // side.
    EXPECT_DOUBLE_EQ(kpZone("B").Verhaeltnis, 0);
    EXPECT_DOUBLE_EQ(kpZone("C").Mittelwert, 0);
    // The partner made for C carries -1 although the zone has row 5003, which only its node in the
    // other tree was given.
    EXPECT_EQ(kpZone("C").ID, -1);
    EXPECT_EQ(schritt4.Finde_Vertragszone(QStringLiteral(" A ")), a); // the name trimmed
    EXPECT_EQ(vertraege4.Anzahl_Oben(), 3); // finding them made none
    EXPECT_TRUE(TBRWAbleitungSchritt4::Hat_Pruefkasten(a->Kind(0)));
    EXPECT_FALSE(TBRWAbleitungSchritt4::Hat_Pruefkasten(a));
    EXPECT_EQ(vertraege4.Spaltentitel(0), QStringLiteral("BRW-Nr. (#3)"));
    EXPECT_EQ(vertraege4.Spaltentitel(1), QStringLiteral("Vertrag (#4)"));
    EXPECT_EQ(brw4.Spaltentitel(1), QStringLiteral("BRW (#3)"));
    // Every entry of a fresh run waits to be saved, four sales and three previous values.
    EXPECT_EQ(schritt4.Geaenderte_Vertraege().size(), 4u);
    EXPECT_EQ(schritt4.Geaenderte_BRW().size(), 3u);
}

TEST_F(Schritt4, EqualWeightsAndRegistrationYears)
{
    schritt3();
    // Without the reciprocal switches each entry weighs 1, whatever its age.
    schritt4.Berechnen(vertraege3, brw3);
    EXPECT_DOUBLE_EQ(verkauf(schritt4.Finde_Vertragszone(QStringLiteral("A"))->Kind(1)).Gewicht, 1.0);
    EXPECT_DOUBLE_EQ(wert(schritt4.Finde_BRWZone(QStringLiteral("A"))->Kind(0)).Gewicht, 1.0);

    // by registration year every sale of 2022 counts from 1.7.2022: age 2
    schritt1.Rueckschau_RegJahr = true;
    schritt4.KP_reziprok = true;
    schritt4.Berechnen(vertraege3, brw3);
    BRWKnoten *a = schritt4.Finde_Vertragszone(QStringLiteral("A"));
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(verkauf(a->Kind(i)).Gewicht, 0.5) << i;
}

TEST_F(Schritt4, SaveInsertsThenUpdatesTheChangedEntry)
{
    rechnen();
    schritt4.Speichern(901);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER")), 4);
    // The mixed state is stored as -1, unchecked as 0 and checked as 1.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER WHERE STATUS=-1")), 4);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4BRW")), 3);
    // The column holds the date as a day number, hence the comparison with Tageszahl().
    EXPECT_EQ(zahl(QStringLiteral("SELECT STICHTAG FROM BRWABLEITUNGSCHRITT4BRW WHERE ANGEP_BRW=80")),
              Tageszahl(QDate(2022, 1, 1)));
    // zone B got its row, its key kept
    const int b = zahl(QStringLiteral("SELECT ID FROM BRWABLEITUNG WHERE BRW_ZONE='B' AND ID_SUCHPROFILE=901"));
    EXPECT_GT(b, 0);
    EXPECT_EQ(kpZone("B").ID, b);
    EXPECT_EQ(zahl(QStringLiteral("SELECT ID_BRWABLEITUNG FROM BRWABLEITUNGSCHRITT4VER WHERE ID_VERTRAGSDATEN=4")), b);
    EXPECT_TRUE(schritt4.Geaenderte_Vertraege().empty());

    // the clerk unchecks sale 1: the zone is computed again, the row updated
    BRWKnoten *a = schritt4.Finde_Vertragszone(QStringLiteral("A"));
    schritt4.Baum_Klick(a->Kind(0)); // mixed -> unchecked
    EXPECT_EQ(a->Kind(0)->Markierung, Qt::Unchecked);
    EXPECT_EQ(verkauf(a->Kind(0)).Bildindex, kBildAusgeschlossen);
    // 104 (0.33) and 160 (0.5): 104 lies below 137.73 - 20 %, 160 is left
    EXPECT_DOUBLE_EQ(kpZone("A").Mittelwert, 160);
    EXPECT_DOUBLE_EQ(kpZone("A").Sigma, 0);
    EXPECT_TRUE(verkauf(a->Kind(1)).Ausreisser);
    EXPECT_FALSE(verkauf(a->Kind(2)).Ausreisser);
    // Only the clicked sale is pending. The other two changed their outlier flag in the
    // recalculation, but that alone does not mark them for saving.
    ASSERT_EQ(schritt4.Geaenderte_Vertraege().size(), 1u);
    // a weight edited in the user's format; a wrong text changes nothing
    BRWKnoten *ab = schritt4.Finde_BRWZone(QStringLiteral("A"));
    // "2,5" is read with the decimal comma as 2.5 and moves the mean to 342.5 / 3.5 = 97.86. The
    // rejected "abc" shows one message, leaves the weight at 1 and adds nothing to the changed
    // entries.
    schritt4.Baum_NewText(ab->Kind(0), TBRWAbleitungSchritt4::SpalteGewicht, QStringLiteral("2,5"));
    schritt4.Baum_NewText(ab->Kind(1), TBRWAbleitungSchritt4::SpalteGewicht, QStringLiteral("abc"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("\"abc\" ist kein gültiger Wert."));
    EXPECT_DOUBLE_EQ(wert(ab->Kind(1)).Gewicht, 1.0);
    EXPECT_NEAR(brwZone("A").Mittelwert, (95 * 2.5 + 105) / 3.5, 1e-9);
    EXPECT_EQ(schritt4.Geaenderte_BRW().size(), 1u);
    // Editing is refused for another column of an entry, and for the weight column of a zone node.
    EXPECT_FALSE(TBRWAbleitungSchritt4::Baum_Editing(ab->Kind(0), TBRWAbleitungSchritt4::SpalteBRW));
    EXPECT_FALSE(TBRWAbleitungSchritt4::Baum_Editing(ab, TBRWAbleitungSchritt4::SpalteGewicht));

    schritt4.Speichern(901);
    // The count stays at four: entries saved once are updated in place, and only their changed
    // state or weight is written.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER")), 4);
    EXPECT_EQ(zahl(QStringLiteral("SELECT STATUS FROM BRWABLEITUNGSCHRITT4VER WHERE ID_VERTRAGSDATEN=1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4BRW")), 3);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT GEWICHT FROM BRWABLEITUNGSCHRITT4BRW WHERE ANGEP_BRW=95")).toDouble(), 2.5);
}

TEST_F(Schritt4, CheckBoxesCycleOnlyWhileInteractive)
{
    rechnen();
    BRWKnoten *e = schritt4.Finde_Vertragszone(QStringLiteral("A"))->Kind(2);
    // A click outside interactive mode must leave the mark alone, so the cycle below still starts
    // from mixed.
    schritt4.Interaktiv = false;
    schritt4.Baum_Klick(e);
    EXPECT_EQ(e->Markierung, Qt::PartiallyChecked);
    schritt4.Interaktiv = true;
    const Qt::CheckState folge[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    for (Qt::CheckState s : folge) {
        schritt4.Baum_Klick(e);
        EXPECT_EQ(e->Markierung, s);
    }
    // checked: 160 stays in the mean though far from it
    schritt4.Baum_Klick(e);
    schritt4.Baum_Klick(e);
    EXPECT_EQ(e->Markierung, Qt::Checked);
    EXPECT_FALSE(verkauf(e).Ausreisser);
    EXPECT_NEAR(kpZone("A").Mittelwert, (100 + 104 * 0.33 + 160 * 0.5) / 1.83, 1e-9);
    // a zone's node has no check box
    BRWKnoten *zone = schritt4.Finde_Vertragszone(QStringLiteral("A"));
    schritt4.Baum_Klick(zone);
    EXPECT_EQ(zone->Markierung, Qt::Unchecked);

    // changed before the first save: still inserted, with its state
    schritt4.Speichern(901);
    EXPECT_EQ(zahl(QStringLiteral("SELECT STATUS FROM BRWABLEITUNGSCHRITT4VER WHERE ID_VERTRAGSDATEN=3")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER")), 4);
}

TEST_F(Schritt4, LoadRebuildsTheTreesWithTheGroupsSettings)
{
    rechnen();
    schritt4.Speichern(901);
    // The rows are altered behind the step's back, so the values expected below can only come from
    // the load and not from the earlier run. The settings also differ from those of rechnen():
    // reciprocal weights for the sales only, and limits of 15 and 0.
    exec(
        QStringList {QStringLiteral("UPDATE BRWABLEITUNGSCHRITT4VER SET STATUS=2 WHERE ID_VERTRAGSDATEN=2"),
                     QStringLiteral("UPDATE BRWABLEITUNGSCHRITT4VER SET STATUS=1 WHERE ID_VERTRAGSDATEN=3"),
                     QStringLiteral("UPDATE BRWABLEITUNGSCHRITT4BRW SET STATUS=0 WHERE ANGEP_BRW=95"),
                     QStringLiteral("UPDATE BRWABLEITUNGSCHRITT4VER SET ANGEP_KAUFPREIS=1234567.89 "
                                    "WHERE ID_VERTRAGSDATEN=4"),
                     QStringLiteral("INSERT INTO BRWABLEITUNGEINSTELLUNG (ID_SUCHPROFILE, AUSSCHLUSSGRENZE_KP, "
                                    "AUSSCHLUSSGRENZE_BRW, GEWICHTUNG_KP, GEWICHTUNG_BRW) VALUES (901, 15, 0, 1, 0)")});

    // Fresh trees and a second step object, so nothing carries over from the fixture's own. The
    // trees are declared first because neu refers to them and must be destroyed before them.
    BRWAbleitungsbaum v(TBRWAbleitungSchritt4::kSpaltenVertrag), b(TBRWAbleitungSchritt4::kSpaltenBRW);
    TBRWAbleitungSchritt4 neu(v, b, schritt1, modul, *dm);
    neu.Laden(901);
    EXPECT_TRUE(neu.Interaktiv);
    EXPECT_TRUE(neu.KP_reziprok);
    EXPECT_FALSE(neu.BRW_reziprok);
    EXPECT_DOUBLE_EQ(neu.Ausschlussgrenze_KP, 15);
    EXPECT_DOUBLE_EQ(neu.Ausschlussgrenze_BRW, 0);
    ASSERT_EQ(v.Anzahl_Oben(), 3); // A, B and the partner of C
    ASSERT_EQ(b.Anzahl_Oben(), 3);
    BRWKnoten *a = neu.Finde_Vertragszone(QStringLiteral("A"));
    EXPECT_EQ(a->Daten_als<TVertragSchritt4NodeData>()->ID, 5001);
    ASSERT_EQ(a->Anzahl_Kinder(), 3);
    // A stored 2 is read as mixed too, just like the -1 written by a save.
    EXPECT_EQ(a->Kind(1)->Markierung, Qt::PartiallyChecked); // STATUS 2
    EXPECT_EQ(a->Kind(2)->Markierung, Qt::Checked);
    EXPECT_EQ(verkauf(a->Kind(0)).Reg_Nr, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(verkauf(a->Kind(1)).Gewicht, 0.33);
    // Loaded entries already have a row; Neu must be false so that a later save updates them and
    // does not insert them again.
    EXPECT_FALSE(verkauf(a->Kind(1)).Neu);
    // recomputed: 160 checked, 100 just inside 117.11 - 15 %
    EXPECT_FALSE(verkauf(a->Kind(0)).Ausreisser);
    EXPECT_NEAR(a->Daten_als<TVertragSchritt4NodeData>()->Mittelwert, (100 + 104 * 0.33 + 160 * 0.5) / 1.83, 1e-9);
    // read back to the cent
    EXPECT_DOUBLE_EQ(verkauf(neu.Finde_Vertragszone(QStringLiteral("B"))->Kind(0)).Kaufpreis_angepasst, 1234567.89);
    BRWKnoten *ab = neu.Finde_BRWZone(QStringLiteral("A"));
    EXPECT_EQ(ab->Kind(0)->Markierung, Qt::Unchecked);
    EXPECT_EQ(wert(ab->Kind(0)).Stichtag, QDate(2022, 1, 1));
    // With 95 unchecked only 105 is left, and it is the mean whatever its weight.
    EXPECT_DOUBLE_EQ(ab->Daten_als<TBRWSchritt4NodeData>()->Mittelwert, 105);
    // Loading recalculates the zones, yet that must not mark anything as changed, or opening a
    // group would already leave something to save.
    EXPECT_TRUE(neu.Geaenderte_Vertraege().empty());
    EXPECT_TRUE(neu.Geaenderte_BRW().empty());
    EXPECT_EQ(v.Spaltentitel(1), QStringLiteral("Vertrag (#4)"));

    // a run of an earlier step discards the rows of step 4
    neu.Loesche_Schritt4(901);
    EXPECT_EQ(v.Anzahl_Oben(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4BRW")), 0);
}

TEST_F(Schritt4, AnotherGroupThanTheCurrentRowTakesTheDateOfStep1)
{
    schritt3();
    schritt1.Stichtag = QDate(2023, 1, 1); // 10.12.2021: 386 days before 31.12.2022, age 2
    schritt4.KP_reziprok = true;
    // Group 902 is added after the grouping was opened and the current row is still 901, so its
    // date can't come from that row and falls back to schritt1.Stichtag.
    exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (902, 'Z', 2126, 900)"));
    schritt4.Berechnen(902, vertraege3, brw3);
    EXPECT_DOUBLE_EQ(verkauf(schritt4.Finde_Vertragszone(QStringLiteral("A"))->Kind(1)).Gewicht, 0.5);
    // the current group row's date wins for its group
    schritt4.Berechnen(901, vertraege3, brw3);
    EXPECT_DOUBLE_EQ(verkauf(schritt4.Finde_Vertragszone(QStringLiteral("A"))->Kind(1)).Gewicht, 0.33);
}
