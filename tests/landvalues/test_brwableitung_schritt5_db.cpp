// Step 5 of the derivation on a database: proposals from the two step-4
// trees by count (previous values doubled) and by individual weights,
// rounded; zero weights; the last previous value from the step-3 tree;
// an edited proposal kept by saving and loading; the dialog's weights
// between remembered defaults and the group's settings row.

#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/brwschritt5gewichtung.h"
#include "landvalues/ableitung/tbrwableitungschritt5.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// An entry of step 4: used, excluded by the clerk or an outlier.
enum class Stand { Benutzt, Aus, Ausreisser };

// Builds the input of step 5 by hand and runs the calculation on it. vertragszone() and brwzone()
// fill the two step-4 trees, vorgaenger() the step-3 tree; Berechnen() joins them zone by zone
// into baum5, which zone() reads back. Messages to the user end up in meldungen.
class Schritt5 : public test::VertragsDatenbankTest
{
protected:
    Schritt5()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
        , vertraege4(4)
        , brw4(4)
        , brw3(4)
        , baum5(TBRWAbleitungSchritt5::kSpalten)
        , schritt5(baum5, modul, *dm, &brw3)
    {
        exec(QStringList {
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"),
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                           "VALUES (901, 'Gruppe', 2126, 900, 4)")});
        // meldungen is declared last but already exists here, since the constructor body runs
        // after all members are initialised.
        schritt5.Information = [this](const QString &t) { meldungen << t; };
    }

    // a zone of a step-4 tree with its mean and entries; used entries of
    // the contracts are mixed, those of the previous values checked
    template <class Zone, class Eintrag>
    static void zone4(BRWAbleitungsbaum &Baum, const QString &Name, int ID, double Mittel,
                      const QList<Stand> &Eintraege, Qt::CheckState Benutzt)
    {
        auto z = std::make_unique<Zone>();
        z->Zone = Name;
        // An ID of -1 stands for a zone that has no row in BRWABLEITUNG yet; a real ID names the
        // row that saving has to update.
        z->ID = ID;
        z->Mittelwert = Mittel;
        // The tree takes ownership of the zone data; the returned node pointer is kept just to
        // hang the entries below it.
        BRWKnoten *k = Baum.Anhaengen(nullptr, std::move(z));
        for (Stand s : Eintraege) {
            auto e = std::make_unique<Eintrag>();
            e->Ausreisser = s == Stand::Ausreisser;
            // An outlier keeps the same check state as a used entry and differs by its Ausreisser
            // flag alone, so counting the used entries has to look at both the state and the flag.
            // An excluded entry is recognised by being unchecked.
            Baum.Anhaengen(k, std::move(e))->Markierung = s == Stand::Aus ? Qt::Unchecked : Benutzt;
        }
    }
    void vertragszone(const QString &zone, int id, double mittel, const QList<Stand> &eintraege)
    {
        zone4<TVertragSchritt4NodeData, TVertragSchritt4EntryData>(vertraege4, zone, id, mittel, eintraege,
                                                                   Qt::PartiallyChecked);
    }
    void brwzone(const QString &zone, int id, double mittel, const QList<Stand> &eintraege)
    {
        zone4<TBRWSchritt4NodeData, TBRWSchritt4EntryData>(brw4, zone, id, mittel, eintraege, Qt::Checked);
    }
    // the previous values of a zone in the step-3 tree
    void vorgaenger(const QString &zone, const QList<std::pair<double, QDate>> &werte)
    {
        auto z = std::make_unique<TBRWNodeData>();
        z->Zone = zone;
        BRWKnoten *k = brw3.Anhaengen(nullptr, std::move(z));
        for (const auto &[wert, datum] : werte) {
            auto e = std::make_unique<TBRWAnpassungNodeData>();
            e->Wert_Alt = wert;
            // The new value differs from the old one on purpose: for an old value of 100 the
            // result must report 100, and a 110 would show that the wrong field was read.
            e->Wert_Neu = wert * 1.1;
            e->BRW_Stichtag = datum;
            brw3.Anhaengen(k, std::move(e));
        }
    }
    // Gives a reference into the tree's own node, so fetch it again after a new calculation
    // instead of keeping it.
    TSchritt5NodeData &zone(int i) const { return *baum5.Oben(i)->Daten_als<TSchritt5NodeData>(); }
    double zahl(const QString &sql) { return scalar(sql).toDouble(); }

    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
    BRWAbleitungsbaum vertraege4;
    BRWAbleitungsbaum brw4;
    BRWAbleitungsbaum brw3;
    BRWAbleitungsbaum baum5;
    // Must stay below dm, modul, brw3 and baum5, which its constructor receives; members are
    // initialised in the order of declaration, whatever the initialiser list says.
    TBRWAbleitungSchritt5 schritt5;
    QStringList meldungen;
};

// Ten entries, of which one is excluded and one is an outlier, which leaves eight used ones and so
// a contract weight of 8.
const QList<Stand> kAcht = {Stand::Benutzt, Stand::Benutzt, Stand::Aus,        Stand::Benutzt, Stand::Benutzt,
                            Stand::Benutzt, Stand::Benutzt, Stand::Ausreisser, Stand::Benutzt, Stand::Benutzt};

} // namespace

TEST_F(Schritt5, CountWeightsDoubleThePreviousValuesAndRoundTheProposal)
{
    vertragszone(QStringLiteral("A"), -1, 100, kAcht);
    // Four entries less one outlier leave three used ones; previous values count double, so the
    // weight is 6.
    brwzone(QStringLiteral("A"), -1, 120, {Stand::Benutzt, Stand::Ausreisser, Stand::Benutzt, Stand::Benutzt});
    // two values of the newest date: the first one counts
    vorgaenger(QStringLiteral("A"), {{90, QDate(2008, 1, 1)}, {100, QDate(2010, 1, 1)}, {97, QDate(2010, 1, 1)}});
    // no used entries at all; no previous value
    vertragszone(QStringLiteral("B"), -1, 0, {Stand::Aus});
    // Zone B has one excluded contract and no previous entry, so both counts are zero, the case in
    // which the weighted mean has nothing to divide by.
    brwzone(QStringLiteral("B"), -1, 0, {});
    schritt5.Berechnen(vertraege4, brw4);

    ASSERT_EQ(baum5.Anzahl_Oben(), 2);
    const TSchritt5NodeData &a = zone(0);
    EXPECT_DOUBLE_EQ(a.KP_Gewicht, 8);
    EXPECT_DOUBLE_EQ(a.BRW_Gewicht, 6);
    // (120 * 6 + 100 * 8) / 14 = 108.57 rounds to 110
    EXPECT_DOUBLE_EQ(a.Vorschlag, 110);
    EXPECT_DOUBLE_EQ(a.Letzter_BRW, 100);
    EXPECT_EQ(a.Letzter_BRW_Stichtag, QDate(2010, 1, 1));
    // The ratio is the rounded proposal over the last previous value: 110 / 100 = 1.1.
    EXPECT_DOUBLE_EQ(a.Verhaeltnis, 1.1);
    EXPECT_EQ(schritt5.Baum_GetText(*baum5.Oben(0), TBRWAbleitungSchritt5::SpalteLetzterBRW),
              QStringLiteral("100,00(01.01.2010)"));
    EXPECT_EQ(schritt5.Baum_GetText(*baum5.Oben(0), TBRWAbleitungSchritt5::SpalteBRWGewicht), QStringLiteral("6,00"));

    const TSchritt5NodeData &b = zone(1);
    EXPECT_DOUBLE_EQ(b.KP_Gewicht + b.BRW_Gewicht, 0);
    // A weight sum of zero has to give a proposal of 0, not the result of a division by zero; the
    // ratio is likewise 0 when there is no previous value.
    EXPECT_DOUBLE_EQ(b.Vorschlag, 0);
    EXPECT_DOUBLE_EQ(b.Verhaeltnis, 0);
    // A missing previous value and its ratio appear as empty cells instead of "0,00".
    EXPECT_EQ(schritt5.Baum_GetText(*baum5.Oben(1), TBRWAbleitungSchritt5::SpalteLetzterBRW), QString());
    EXPECT_EQ(schritt5.Baum_GetText(*baum5.Oben(1), TBRWAbleitungSchritt5::SpalteVerhaeltnis), QString());
    // The heading of the first column carries the number of zones, here A and B.
    EXPECT_EQ(baum5.Spaltentitel(0), QStringLiteral("BRW-Nr. (#2)"));
    // A calculation marks its zones as changed, even B with its empty result, so that the next
    // Speichern() has them to write.
    EXPECT_EQ(schritt5.Geaenderte().size(), 2u);
}

TEST_F(Schritt5, IndividualWeightsGiveThePlainAverageBeforeRounding)
{
    // The two means go in, the rounded proposal is expected.
    struct Fall {
        double kp, brw, vorschlag;
    };
    // 7.3 -> 7.5, 6.2 -> 6, 0.8 stays
    for (const Fall &f : {Fall {7.0, 7.6, 7.5}, Fall {6.0, 6.4, 6.0}, Fall {0.7, 0.9, 0.8}, Fall {100, 117, 110}}) {
        // The helpers append, so without emptying both trees a further zone A would be added in
        // every round.
        vertraege4.Leeren();
        brw4.Leeren();
        vertragszone(QStringLiteral("A"), -1, f.kp, kAcht);
        // The counts are deliberately unequal, 8 against 1 doubled to 2. Weighting by count would
        // give (7.0 * 8 + 7.6 * 2) / 10 = 7.12 in the first case, whereas the individual weights
        // give 7.3.
        brwzone(QStringLiteral("A"), -1, f.brw, {Stand::Benutzt});
        // The weight values themselves are left alone; both start at 1.0, which turns the weighted
        // mean into the plain average.
        schritt5.KP_Gewicht_individuell = true;
        schritt5.BRW_Gewicht_individuell = true;
        schritt5.Berechnen(vertraege4, brw4);
        EXPECT_DOUBLE_EQ(zone(0).KP_Gewicht, 1.0);
        // The last case averages to 108.5 and rounds to 110, so the rounding step grows with the
        // size of the value. The tolerance is for 0.7 and 0.9, which have no exact binary form.
        EXPECT_NEAR(zone(0).Vorschlag, f.vorschlag, 1e-9) << f.kp << " / " << f.brw;
    }
}

TEST_F(Schritt5, AnEditedProposalIsKeptBySavingAndLoading)
{
    exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (50, 901, 'A')"));
    // The contract side knows row 50 while the other side carries -1; the joined zone must keep
    // the 50, or saving would add a second row for A.
    vertragszone(QStringLiteral("A"), 50, 100, kAcht);
    brwzone(QStringLiteral("A"), -1, 120, {Stand::Benutzt, Stand::Benutzt, Stand::Benutzt});
    vorgaenger(QStringLiteral("A"), {{100, QDate(2010, 1, 1)}});
    vertragszone(QStringLiteral("C"), -1, 50, {Stand::Benutzt});
    // Without previous entries the weight on this side is 0, so C's proposal is its contract mean:
    // 50 * 1 / 1 = 50.
    brwzone(QStringLiteral("C"), -1, 0, {});
    schritt5.Berechnen(vertraege4, brw4);
    EXPECT_EQ(zone(0).ID, 50);

    // a text that is no number changes nothing
    EXPECT_FALSE(schritt5.Baum_NewText(baum5.Oben(0), TBRWAbleitungSchritt5::SpalteVorschlag, QStringLiteral("x1")));
    EXPECT_EQ(meldungen, QStringList {QStringLiteral("\"x1\" ist kein gültiger Wert.")});
    // The refused text left the calculated proposal in place: (120 * 6 + 100 * 8) / 14 = 108.57,
    // rounded to 110.
    EXPECT_DOUBLE_EQ(zone(0).Vorschlag, 110);
    // A valid number is refused here too, because the column of the contract mean is not open to
    // editing.
    EXPECT_FALSE(schritt5.Baum_NewText(baum5.Oben(0), TBRWAbleitungSchritt5::SpalteKPMittel, QStringLiteral("1")));
    EXPECT_TRUE(schritt5.Baum_NewText(baum5.Oben(0), TBRWAbleitungSchritt5::SpalteVorschlag, QStringLiteral("95")));
    // Editing the proposal brings the ratio up to date at once: 95 / 100 = 0.95.
    EXPECT_DOUBLE_EQ(zone(0).Verhaeltnis, 0.95);

    schritt5.Speichern(901);
    // Saving empties the list of changed zones; otherwise the same zones would be written again
    // next time.
    EXPECT_TRUE(schritt5.Geaenderte().empty());
    // Row 50 was updated and C inserted, which makes two rows; three would mean that A had been
    // inserted anew.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=901")).toInt(), 2);
    // The edited 95 is stored, while the means and weights next to it remain those of the
    // calculation.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT VORL_BRW FROM BRWABLEITUNG WHERE ID=50")), 95);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT KP_MITTEL FROM BRWABLEITUNG WHERE ID=50")), 100);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT KP_GEWICHT FROM BRWABLEITUNG WHERE ID=50")), 8);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT BRW_MITTEL FROM BRWABLEITUNG WHERE ID=50")), 120);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT BRW_GEWICHT FROM BRWABLEITUNG WHERE ID=50")), 6);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT VORL_BRW FROM BRWABLEITUNG WHERE BRW_ZONE='C'")), 50);
    // The ID of the inserted row is put back into the node, so that a later save finds the row.
    EXPECT_GT(zone(1).ID, 0);

    BRWAbleitungsbaum wieder(TBRWAbleitungSchritt5::kSpalten);
    // A second tree and step object start empty, so what they show for the saved columns must have
    // come from the database and not from the first calculation.
    TBRWAbleitungSchritt5 geladen(wieder, modul, *dm, &brw3);
    geladen.Laden(901);
    ASSERT_EQ(wieder.Anzahl_Oben(), 2);
    const auto &a = *wieder.Oben(0)->Daten_als<TSchritt5NodeData>();
    EXPECT_EQ(a.Zone, QStringLiteral("A"));
    EXPECT_EQ(a.ID, 50);
    EXPECT_DOUBLE_EQ(a.Vorschlag, 95);
    EXPECT_DOUBLE_EQ(a.KP_Gewicht, 8);
    EXPECT_DOUBLE_EQ(a.Letzter_BRW, 100);
    EXPECT_DOUBLE_EQ(a.Verhaeltnis, 0.95);
    // Loading is no change: nothing may be waiting to be saved directly after it.
    EXPECT_TRUE(geladen.Geaenderte().empty());
    EXPECT_EQ(wieder.Spaltentitel(0), QStringLiteral("BRW-Nr. (#2)"));

    // saving again updates the rows, adds none
    geladen.Merke_geaendert(wieder.Oben(0));
    geladen.Speichern(901);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNG")).toInt(), 2);
}

TEST_F(Schritt5, TheGroupsSettingsRowWinsOverTheRememberedWeights)
{
    BRWSchritt5Gewichtung g;
    // The group is passed here and not to Speichern(), so loading has to come before saving; the
    // row written below belongs to the group loaded last. Schliessen() then ends each use of the
    // module's settings.
    g.Laden(modul, vorgaben, 901);
    EXPECT_FALSE(g.KP_individuell);
    EXPECT_DOUBLE_EQ(g.BRW_Gewicht, 1.0);
    g.KP_individuell = true;
    g.KP_Gewicht = 2.5;
    // The weight of the previous values is set although their kind stays on counting; it must be
    // stored all the same, as the 0.7 further down shows.
    g.BRW_Gewicht = 0.7;
    g.Speichern(modul, vorgaben);
    BRWSchritt5Gewichtung::Schliessen(modul);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEWICHTUNG_MITTEL_KP_ART FROM BRWABLEITUNGEINSTELLUNG WHERE "
                                    "ID_SUCHPROFILE=901"))
                  .toInt(),
              1);
    // Here the weight is stored as it is, 2.5, whereas the remembered default below holds it times
    // 100 as "250".
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("SELECT GEWICHTUNG_MITTEL_KP_PROZ FROM BRWABLEITUNGEINSTELLUNG")), 2.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE TABELLE='BRWABLEITUNGSCHRITT5' AND "
                                    "FELD='GEWICHT_INDIVIDUELL_KP'"))
                  .toString(),
              QStringLiteral("250"));

    // the row of the group wins over a remembered default changed since
    vorgaben.Oeffnen();
    // 300 stands for a weight of 3.0 and now contradicts the 2.5 in the row of 901, so the next
    // load shows which source wins. The write has to sit between Oeffnen() and Schliessen().
    vorgaben.Schreibe_Vorgabewert_Integer(QStringLiteral("BRWABLEITUNGSCHRITT5"),
                                          QStringLiteral("GEWICHT_INDIVIDUELL_KP"), 300);
    vorgaben.Schliessen();
    BRWSchritt5Gewichtung wieder;
    wieder.Laden(modul, vorgaben, 901);
    BRWSchritt5Gewichtung::Schliessen(modul);
    EXPECT_TRUE(wieder.KP_individuell);
    EXPECT_DOUBLE_EQ(wieder.KP_Gewicht, 2.5);
    EXPECT_DOUBLE_EQ(wieder.BRW_Gewicht, 0.7);
    // another group takes the remembered values
    BRWSchritt5Gewichtung andere;
    andere.Laden(modul, vorgaben, 902);
    BRWSchritt5Gewichtung::Schliessen(modul);
    // Without a row for 902 the remembered 300 counts, read as 300 / 100 = 3.0; the individual
    // kind was remembered by the save made for 901.
    EXPECT_DOUBLE_EQ(andere.KP_Gewicht, 3.0);
    EXPECT_TRUE(andere.KP_individuell);
}
