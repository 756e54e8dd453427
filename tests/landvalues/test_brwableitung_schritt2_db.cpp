// The choices of steps 2 and 3 and step 2 of the derivation on a database:
// the 33 choice rows with their remembered defaults, the computation of a
// zone with its per-sale values, saving only what changed, loading, the
// per-sale details and a zone of 1600 sales.

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwauswahlzustand.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/brwmerkmaldetails.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"
#include "landvalues/ableitung/tbrwableitungschritt2.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "tests/support/fehlermeldung.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// Fixture with a database, one search profile with two groups, and the trees of steps 1 and 2.
// Tests put sales into the tables and only their IDs into baum1, write the choices as rows, then
// let schritt2 fill baum2 and compare both the tree and the tables.
class Schritt2 : public test::VertragsDatenbankTest
{
protected:
    Schritt2()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
        , baum1(TBRWAbleitungSchritt1::kSpalten)
        , baum2(TBRWAbleitungSchritt2::kSpalten)
        , schritt2(baum2, modul, *dm)
    {
        // Profile 900 comes first because both groups name it in ID_SUCHPROFILE. The tests compute
        // with group 901; 902 serves as the other group that has no choices of its own yet.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        for (int g : {901, 902})
            exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                                "VALUES (%1, 'Gruppe %1', 2126, 900, 0)")
                     .arg(g));
    }

    // a sale of building land with its area and kind of use
    void verkauf(int id, int jahr, const QString &regNr, double flaeche, int nutzung)
    {
        // The id doubles as REG_NR, while the number as text is passed separately because the
        // details are sorted by it. QString::arg fills the lowest marker left, in every place it
        // occurs, so the calls have to follow the order of the markers.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                            "VALUES (%1, %1, '%2', %3, 1, '2011-03-01')")
                 .arg(id)
                 .arg(regNr)
                 .arg(jahr));
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, GRUNDSTUECKSFLAECHE_BEREINIGT, "
                            "BAUW_ART_NUTZUNG) VALUES (%1, 'A', %2, %3)")
                 .arg(id)
                 .arg(flaeche)
                 .arg(nutzung));
    }
    // the step-1 zone "A" with the sales
    void zone(const QList<int> &ids)
    {
        // The nodes carry just the zone name and the sale IDs; area and kind of use have to come
        // from the database. Ownership moves into the tree, and k is only a pointer to the node
        // held there.
        auto z = std::make_unique<TBRWNodeData>();
        z->Zone = QStringLiteral("A");
        z->Bildindex = kBildZone;
        BRWKnoten *k = baum1.Anhaengen(nullptr, std::move(z));
        for (int id : ids) {
            auto v = std::make_unique<TVertragNodeData>();
            v->ID = id;
            baum1.Anhaengen(k, std::move(v));
        }
    }
    void waehle(int art, const QString &wert, const QString &rundung, const QString &schranke)
    {
        // The three values are inserted as SQL text without quotes, so a caller can pass NULL for
        // an empty field. Decimals therefore need a point, not a comma.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGMITTELWERTE (ID_SUCHPROFILE, ART, AUSWAHL, WERT, RUNDUNG, "
                            "SCHRANKE) VALUES (901, %1, 1, %2, %3, %4)")
                 .arg(art)
                 .arg(wert, rundung, schranke));
    }
    // Requires a zone in baum2 with more than i children, so Berechnen or Laden has to come first.
    // The reference points into the tree; fetch it again after the tree has been refilled.
    TMittelwertNodeData &merkmal(int i) const { return *baum2.Oben(0)->Kind(i)->Daten_als<TMittelwertNodeData>(); }
    QString text(const QString &sql) { return scalar(sql).toString(); }
    int zahl(const QString &sql) { return scalar(sql).toInt(); }

    // Members are built in this order and destroyed in reverse. modul, vorgaben and schritt2 are
    // constructed from dm, and schritt2 also from baum2 and modul, so it has to stay last.
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
    BRWAbleitungsbaum baum1;
    BRWAbleitungsbaum baum2;
    TBRWAbleitungSchritt2 schritt2;
};

} // namespace

TEST_F(Schritt2, MeanChoicesWriteAllRowsAndRememberTheirFields)
{
    // Mittelwertmodus is left at its default here, which is the mean mode; the adjustment test has
    // to switch it off.
    BRWAuswahlZustand z;
    z.Gruppe = 901;
    z.Laden(modul, vorgaben);
    // Neither a row for the group nor a remembered value exists yet, so the field shows its
    // built-in default and nothing is chosen.
    EXPECT_DOUBLE_EQ(z.Wert(TBRWMerkmal::Flaeche).bereich, 100);
    EXPECT_FALSE(z.Wert(TBRWMerkmal::Flaeche).gewaehlt);
    z.Wert(TBRWMerkmal::GFZ).gewaehlt = true;
    z.Wert(TBRWMerkmal::GFZ).bereich = 0.35;
    z.Wert(TBRWMerkmal::Erschliessung_Beitrag).gewaehlt = true;
    z.Wert(TBRWMerkmal::Wertverhaeltnisse).gewaehlt = true; // hidden in mean mode
    z.Speichern(modul, vorgaben);
    z.Schliessen(modul);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGMITTELWERTE WHERE ID_SUCHPROFILE=901")), 33);
    // Three characteristics were marked but only two marks are stored: saving drops the one that
    // is hidden in this mode. All 33 rows are written nevertheless, so a group that was saved once
    // no longer depends on the remembered values.
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(AUSWAHL) FROM BRWABLEITUNGMITTELWERTE")), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT WERT FROM BRWABLEITUNGMITTELWERTE WHERE ART=7")).toDouble(), 0.35);
    // Remembered ranges and roundings are whole numbers in hundredths: 0.35 is kept as 35.
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE TABELLE='BRWABLEITUNGMITTELWERTE' AND "
                                  "FELD='MITTEL_edtGFZ'")),
              QStringLiteral("35"));
    // The area was neither chosen nor changed, yet its default rounding of 50 is remembered, as
    // 5000.
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE FELD='RUNDUNG_EdtRndGrundstuecksflaeche'")),
              QStringLiteral("5000"));

    // reopened: the group's rows; another group takes the remembered values
    BRWAuswahlZustand wieder;
    wieder.Gruppe = 901;
    wieder.Laden(modul, vorgaben);
    EXPECT_TRUE(wieder.Wert(TBRWMerkmal::Erschliessung_Beitrag).gewaehlt);
    EXPECT_TRUE(wieder.Wert(TBRWMerkmal::GFZ).gewaehlt);
    EXPECT_DOUBLE_EQ(wieder.Wert(TBRWMerkmal::GFZ).bereich, 0.35);
    wieder.Schliessen(modul);
    // Changes the remembered value after group 901 was saved; 2500 hundredths must turn up as 25
    // in the group that has no row for it.
    exec(QStringLiteral("UPDATE DEFAULTVALUES SET WERT='2500' WHERE FELD='MITTEL_EdtTiefe'"));
    // Group 902 gets a single row, for the width. The load has to decide row by row: the width
    // comes from the table, the other fields from the remembered values.
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGMITTELWERTE (ID_SUCHPROFILE, ART, AUSWAHL, WERT, RUNDUNG, SCHRANKE) "
                        "VALUES (902, 5, 1, 12, 2, 50)"));
    BRWAuswahlZustand andere;
    andere.Gruppe = 902;
    andere.Laden(modul, vorgaben);
    EXPECT_DOUBLE_EQ(andere.Wert(TBRWMerkmal::GFZ).bereich, 0.35);
    EXPECT_DOUBLE_EQ(andere.Wert(TBRWMerkmal::Tiefe).bereich, 25);
    EXPECT_DOUBLE_EQ(andere.Wert(TBRWMerkmal::Breite).bereich, 12); // the group's own row wins
    EXPECT_DOUBLE_EQ(andere.Wert(TBRWMerkmal::Breite).schranke, 50);
    EXPECT_TRUE(andere.Wert(TBRWMerkmal::Breite).gewaehlt);
    andere.Schliessen(modul);
}

TEST_F(Schritt2, AdjustmentChoicesAndTheOldCommonContribution)
{
    // stored before the two contributions existed: only the common row
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG) "
                        "VALUES (901, 15, 1, 1)"));
    // Code 3 is the area, and the stored kind 4 has to come back as Individuell together with
    // source and factor.
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, QUELLE, "
                        "FAKTOR) VALUES (901, 3, 1, 4, 'Stadt', 1.25)"));
    BRWAuswahlZustand z;
    z.Gruppe = 901;
    z.Mittelwertmodus = false;
    z.Laden(modul, vorgaben);
    // The mark on the common row 15 is not carried over to either of the two newer contributions.
    EXPECT_FALSE(z.Wert(TBRWMerkmal::Erschliessung_Beitrag_KP).gewaehlt);
    EXPECT_FALSE(z.Wert(TBRWMerkmal::Erschliessung_Beitrag_BRW).gewaehlt);
    EXPECT_TRUE(z.Wert(TBRWMerkmal::Flaeche).gewaehlt);
    TAnpassung &a = z.Anpassungen.Anpassung(TBRWMerkmal::Flaeche);
    EXPECT_EQ(a.Art_Berechnung, TBRWBerechnungsart::Individuell);
    EXPECT_EQ(a.Quelle, QStringLiteral("Stadt"));
    EXPECT_DOUBLE_EQ(a.Faktor, 1.25);
    a.Setze_Faktor(1.5);
    z.Wert(TBRWMerkmal::Erschliessung_Beitrag_BRW).gewaehlt = true;
    z.Speichern(modul, vorgaben);
    z.Schliessen(modul);
    // The two rows inserted above are replaced, not added to; otherwise the count would be 35.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPASSUNGEN")), 33);
    // Saving clears the old common mark, while the newly chosen contribution is stored under its
    // own code 32.
    EXPECT_EQ(zahl(QStringLiteral("SELECT AUSWAHL FROM BRWABLEITUNGANPASSUNGEN WHERE ART=15")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT AUSWAHL FROM BRWABLEITUNGANPASSUNGEN WHERE ART=32")), 1);
    // Factors are remembered in thousandths, unlike the ranges: 1.5 becomes 1500. The changed
    // factor counts, not the 1.25 that was loaded.
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE FELD='FAKTOR_Grundstuecksflaeche'")),
              QStringLiteral("1500"));
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE FELD='BERECHNUNG_Grundstuecksflaeche'")),
              QStringLiteral("4"));
    // a characteristic without factor remembers none
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM DEFAULTVALUES WHERE FELD='FAKTOR_Tiefe'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE FELD='PROZENT_Tiefe'")), QStringLiteral("0"));

    // a new group takes the remembered adjustment
    BRWAuswahlZustand neu;
    neu.Gruppe = 902;
    neu.Mittelwertmodus = false;
    neu.Laden(modul, vorgaben);
    EXPECT_DOUBLE_EQ(neu.Anpassungen.Anpassung(TBRWMerkmal::Flaeche).Faktor, 1.5);
    // As no factor was remembered for the depth, the new group gets an empty one, which
    // Faktor_leer keeps apart from a factor of 0.
    EXPECT_TRUE(neu.Anpassungen.Anpassung(TBRWMerkmal::Tiefe).Faktor_leer);
    neu.Schliessen(modul);

    // Code 34 belongs to no characteristic. The row is inserted only after neu was loaded and
    // closed, so the error can come from this load alone.
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG) "
                        "VALUES (902, 34, 1, 1)"));
    BRWAuswahlZustand falsch;
    falsch.Gruppe = 902;
    falsch.Mittelwertmodus = false;
    // An unknown code has to stop the load with a message instead of being skipped.
    EXPECT_EQ(test::Fehlermeldung([&] { falsch.Laden(modul, vorgaben); }),
              QStringLiteral("Ungültige ID Auswahl für BRW Mittel/Anpassung Auswahl."));
    falsch.Schliessen(modul);
}

TEST_F(Schritt2, ZoneMeansFrequenciesProposalsAndPerSaleValues)
{
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (901, 'Wohnen')"));
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (902, 'Gewerbe')"));
    // Sales 1 to 5 have the same areas as the numeric test without a database, so the same mean,
    // count and sigma must come out. Register numbers and years are picked so that text order and
    // ID order differ.
    verkauf(1, 2011, QStringLiteral("9"), 500, 901);
    verkauf(2, 2011, QStringLiteral("10"), 520, 901);
    verkauf(3, 2010, QStringLiteral("5"), 480, 902);
    verkauf(4, 2011, QStringLiteral("11"), 510, 901);
    verkauf(5, 2011, QStringLiteral("12"), 1200, 902);
    // a sale without area and kind of use: empty per-sale values
    verkauf(6, 2011, QStringLiteral("13"), 0, 901);
    // The helper takes plain numbers and cannot write NULL, so the sale is inserted first and then
    // emptied.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET GRUNDSTUECKSFLAECHE_BEREINIGT=NULL, BAUW_ART_NUTZUNG=NULL "
                        "WHERE ID_VERTRAGSDATEN=6"));
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET BONITAET=42 WHERE ID=1"));
    // The rows lead from sale through land register and parcel to the use, so parents are inserted
    // before children. Sale 1 gets two values, 30 and 60; sale 2 gets the single value 50.
    for (const char *sql : {"INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (10, 1)",
                            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (11, 2)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (20, 10)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (21, 11)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ) VALUES (30, 20, 30)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ) VALUES (31, 20, 60)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ) VALUES (32, 21, 50)"})
        exec(QString::fromLatin1(sql));
    // The present reference values of the zone are what the proposals compare with: area 500, kind
    // 901, which is shown as Wohnen, and 45.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, FLAECHE, ART, WERTZAHL) "
                        "VALUES ('A', 40000, 100, 500, 901, 45)"));
    // Range 50, rounding 10 and an outlier limit of 30 percent for the area. The mean of 502.5 is
    // only 2.5 away from 500, so the old value remains the proposal.
    waehle(3, QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("30"));
    waehle(10, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    // For the Ackerzahl a range of 0.5 is enough to accept the mean: 46 is 1 away from 45.
    waehle(25, QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("NULL"));
    zone({1, 2, 3, 4, 5, 6});
    schritt2.Berechnen(baum1, 901);

    ASSERT_EQ(baum2.Anzahl_Oben(), 1);
    ASSERT_EQ(baum2.Oben(0)->Anzahl_Kinder(), 3);
    EXPECT_EQ(baum2.Spaltentitel(0), QStringLiteral("BRW-Nr. (#1)"));
    // Keyed by characteristic, so the checks do not depend on the order of the children; at()
    // throws if an expected one was not computed.
    std::map<TBRWMerkmal, TMittelwertNodeData *> m;
    for (int i = 0; i < 3; ++i)
        m[merkmal(i).Merkmal] = &merkmal(i);
    const TMittelwertNodeData &f = *m.at(TBRWMerkmal::Flaeche);
    EXPECT_EQ(f.Mittelwert, QStringLiteral("502,5"));
    EXPECT_EQ(f.Anzahl, 4);
    EXPECT_EQ(f.Sigma, QStringLiteral("8,54"));
    EXPECT_EQ(f.BRW_Alt, QStringLiteral("500"));
    EXPECT_EQ(f.BRW_Neu, QStringLiteral("500"));
    const TMittelwertNodeData &a = *m.at(TBRWMerkmal::Art_Baul_Nutzung);
    EXPECT_EQ(a.Mittelwert, QStringLiteral("Wohnen"));
    // Sales 1, 2 and 4 are Wohnen against two for Gewerbe. Sale 6 has no kind of use and is not
    // counted.
    EXPECT_EQ(a.Anzahl, 3);
    EXPECT_EQ(a.BRW_Neu, QStringLiteral("Wohnen"));
    // several Ackerzahlen give the sale's Bonität: (42 + 50) / 2
    const TMittelwertNodeData &az = *m.at(TBRWMerkmal::Ackerzahl);
    // For sale 1 the average of its uses would be 45, so a result of 46 shows that its Bonität of
    // 42 was taken.
    EXPECT_EQ(az.Mittelwert, QStringLiteral("46"));
    EXPECT_EQ(az.BRW_Alt, QStringLiteral("45"));
    EXPECT_EQ(az.BRW_Neu, QStringLiteral("46"));
    // Freshly computed nodes all count as changed until Speichern has run.
    EXPECT_EQ(schritt2.Geaenderte().size(), 3u);

    // These per-sale rows are written by Berechnen itself; Speichern has not been called yet. Sale
    // 6 has a row too, although its area is empty.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2AUSR WHERE ART=3")), 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2AUSR WHERE ART=10 AND AUSREISSER=0")), 6);
    // COALESCE lets the check pass for NULL as well as for an empty text.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(WERT, '') FROM BRWABLEITUNGSCHRITT2AUSR WHERE ART=10 AND "
                                  "ID_VERTRAGSDATEN=6")),
              QString());
    // The area of 1200 in sale 5 is the value outside the band.
    EXPECT_EQ(zahl(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM BRWABLEITUNGSCHRITT2AUSR WHERE AUSREISSER=1")), 5);
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM BRWABLEITUNGSCHRITT2AUSR WHERE ART=10 AND ID_VERTRAGSDATEN=3")),
              QStringLiteral("Gewerbe"));
    EXPECT_EQ(text(QStringLiteral("SELECT WERT FROM BRWABLEITUNGSCHRITT2AUSR WHERE ART=25 AND ID_VERTRAGSDATEN=1")),
              QStringLiteral("42"));

    // the details: by year, then by number as text, outliers marked
    const int zoneId = baum2.Oben(0)->Daten_als<TBRWNodeData>()->ID;
    QStringList liste;
    for (const TMerkmalNodeData &d : Lade_Merkmal_Details(*dm, zoneId, TBRWMerkmal::Flaeche))
        liste << d.Get_Bezeichnung() + QLatin1Char(':') + d.Wert + (d.Ausreisser ? QStringLiteral("!") : QString());
    // Sale 3 leads because of its year 2010. Within 2011, "9" follows "13" because texts are
    // compared character by character. Sale 6 stays in the list with nothing after the colon.
    EXPECT_EQ(liste,
              (QStringList {"5/2010:480", "10/2011:520", "11/2011:510", "12/2011:1200!", "13/2011:", "9/2011:500"}));

    // saving writes every node once; an edit of the new value only that column
    schritt2.Speichern(901);
    // Saving has to empty the list of changed nodes, or the next save would write them all again.
    EXPECT_TRUE(schritt2.Geaenderte().empty());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT MITTELWERT FROM BRWABLEITUNGSCHRITT2 WHERE ART=3")), QStringLiteral("502,5"));
    // Searches for the area node instead of assuming its place among the children.
    BRWKnoten *knoten = nullptr;
    for (int i = 0; i < 3; ++i)
        if (merkmal(i).Merkmal == TBRWMerkmal::Flaeche)
            knoten = baum2.Oben(0)->Kind(i);
    // The old value is read-only; the new value can be edited.
    EXPECT_FALSE(schritt2.Baum_Editing(knoten, TBRWAbleitungSchritt2::SpalteAlt));
    EXPECT_TRUE(schritt2.Baum_Editing(knoten, TBRWAbleitungSchritt2::SpalteNeu));
    // The blanks around the input must be gone in the stored value. The edit marks just this one
    // node as changed.
    schritt2.Baum_NewText(knoten, TBRWAbleitungSchritt2::SpalteNeu, QStringLiteral(" 520 "));
    ASSERT_EQ(schritt2.Geaenderte().size(), 1u);
    // Alters the mean behind the back of the tree, which still holds 502,5. If the next save wrote
    // the whole row, the x would be overwritten; its survival proves that only BRW_NEU was
    // updated.
    exec(QStringLiteral("UPDATE BRWABLEITUNGSCHRITT2 SET MITTELWERT='x' WHERE ART=3"));
    schritt2.Speichern(901);
    EXPECT_EQ(text(QStringLiteral("SELECT BRW_NEU FROM BRWABLEITUNGSCHRITT2 WHERE ART=3")), QStringLiteral("520"));
    EXPECT_EQ(text(QStringLiteral("SELECT MITTELWERT FROM BRWABLEITUNGSCHRITT2 WHERE ART=3")), QStringLiteral("x"));
    // Still three rows: the second save updated the existing row and did not insert another.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2")), 3);

    // loaded again from the rows
    schritt2.Laden(901);
    // Laden replaces the content of the tree, so there is still one zone and not two, and nothing
    // counts as changed. The nodes are looked up again from here on.
    ASSERT_EQ(baum2.Anzahl_Oben(), 1);
    EXPECT_EQ(baum2.Oben(0)->Anzahl_Kinder(), 3);
    EXPECT_TRUE(schritt2.Geaenderte().empty());
    // Without this flag the loop would pass silently if the area were missing after loading.
    bool gefunden = false;
    for (int i = 0; i < 3; ++i)
        if (merkmal(i).Merkmal == TBRWMerkmal::Flaeche) {
            gefunden = true;
            EXPECT_EQ(schritt2.Baum_GetText(*baum2.Oben(0)->Kind(i), TBRWAbleitungSchritt2::SpalteNeu),
                      QStringLiteral("520"));
            EXPECT_EQ(merkmal(i).Anzahl, 4);
        }
    EXPECT_TRUE(gefunden);
    // Deleting has to clear both sides, the stored rows and the tree on screen.
    schritt2.Loesche_Schritt2(901);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2")), 0);
    EXPECT_EQ(baum2.Anzahl_Oben(), 0);
}

TEST_F(Schritt2, AZoneWithoutSalesGetsItsRowButNoCharacteristics)
{
    // A characteristic is chosen on purpose, so the missing child can only be due to the zone
    // having no sales.
    waehle(3, QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("30"));
    zone({});
    schritt2.Berechnen(baum1, 901);
    ASSERT_EQ(baum2.Anzahl_Oben(), 1);
    EXPECT_EQ(baum2.Oben(0)->Anzahl_Kinder(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=901")), 1);
}

TEST_F(Schritt2, AZoneOf1600SalesSplitsItsKeyLists)
{
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (901, 'Wohnen')"));
    // One block fills both tables on the server instead of sending 3200 single inserts. Odd
    // numbers get an area of 501, even ones 500, 800 sales each, so the mean is exactly 500.5.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1600) DO BEGIN "
                        "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                        "VALUES (:I, :I, :I, 2011, 1, '2011-03-01'); "
                        "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, GRUNDSTUECKSFLAECHE_BEREINIGT, "
                        "BAUW_ART_NUTZUNG) VALUES (:I, 'A', 500 + MOD(:I, 2), 901); I = I + 1; END END"));
    // The rounding is 0 here, and no area is near the 30 percent limit, so every sale has to stay
    // in the count.
    waehle(3, QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("30"));
    waehle(10, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    QList<int> ids;
    // 1600 keys exceed the 1500 entries that Firebird has traditionally allowed in one IN list, so
    // a single list would not do.
    for (int i = 1; i <= 1600; ++i)
        ids << i;
    zone(ids);
    schritt2.Berechnen(baum1, 901);
    ASSERT_EQ(baum2.Oben(0)->Anzahl_Kinder(), 2);
    for (int i = 0; i < 2; ++i) {
        const TMittelwertNodeData &d = merkmal(i);
        // A count below 1600 would mean that the sales of one partial list were lost, or that
        // partial counts were not added up. The message names the characteristic concerned.
        EXPECT_EQ(d.Anzahl, 1600) << static_cast<int>(d.Merkmal);
        EXPECT_EQ(d.Mittelwert, d.Merkmal == TBRWMerkmal::Flaeche ? QStringLiteral("500,5") : QStringLiteral("Wohnen"));
    }
    // 1600 sales times two characteristics: none missing and none written twice where the lists
    // are split.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT2AUSR")), 3200);
}
