// The NHK 2010 dialog and its small dialogs on a seeded catalogue: the
// offered correction factors and their catalogue values, the columns of
// the second type of a mix, the standard value's range and level box, the
// shares the derivation view stores, the other corrections after Cancel,
// the picture choice and the read-only contract.

#include "core/mainf_anbindung.h"
#include "nhk/nhk2010_berechnung.h"
#include "nhk/ui/fensteranbindung.h"
#include "nhk/ui/tform_nhk2010_dialoge.h"
#include "nhk/ui/tform_nhk_2010.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace qz;
using namespace qz::test;
using qz::nhk2010::Reihe;

namespace {

// The fixture seeds an NHK 2010 catalogue, opens one building as a detached house of level 3 and
// leaves the tests to play the user. A test changes the record or the building first, then
// constructs a dialog, calls FormShow() and triggers handlers directly, and finally compares the
// widgets with the columns of the shared record. Gebaeudeteil on the data module decides whether
// the whole building or one type of a mix is worked on, so it is set before the dialog exists and
// reset in TearDown(). Modal windows need bestaetigen() ahead of the call that opens them.
class Nhk2010DialogTest : public GebaeudeTest
{
protected:
    void SetUp() override
    {
        GebaeudeTest::SetUp();
        // The rows hang together by ids whose column names mislead: in N_NHK2010_ZUAB_VERKN the
        // column ID_ANBAUWEISEN holds the building kind (11, 21) and ID_GEBAEUDEART the type name
        // (101, 103). The link with MASSSTAB 1 is for living area only, and the correction with
        // TH_STANDARD 1 appears among the individual rows.
        const char *zeilen[] = {
            "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER) VALUES (1, "
            "'Ein-/Zweifamilienhäuser', 1, 1)",
            "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER, TH_STANDARD) VALUES (2, "
            "'Mehrfamilienhäuser', 1, 2, 1)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ, KATALOGTYP) VALUES (11, 1, "
            "'freistehend', '1.')",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (21, 2, 'bis 6 WE')",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ, BILD_1, KATALOGTYP, SORT_ORDER) VALUES (101, "
            "'KG, EG, DG', 'typ_01.wmf', '01', 1)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ, KATALOGTYP, ART_AUSWAEHLBAR, SORT_ORDER) VALUES (102, "
            "'KG, EG, OG', '11', 1, 2)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ, SORT_ORDER) VALUES (103, 'Bauwerk', 3)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (201, 11, 101)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (202, 11, 102)",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (203, 21, 103)",
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ, WERT) VALUES (301, 'Zweifamilienhaus', 1.05)",
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ, WERT) VALUES (302, 'Spitzboden', 0.92)",
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ, WERT, TH_STANDARD) VALUES (304, 'Eigen A', 1.10, 1)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART) VALUES (401, 11, 301, "
            "101)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART, MASSSTAB) VALUES (402, "
            "11, 302, 101, 1)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART) VALUES (403, 11, 304, "
            "101)",
            // the flats: factor 1, the building size with its steps
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ) VALUES (306, 'Gebäudegröße')",
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ, WERT, IEPOLIEREN, REF_ID) VALUES (307, 'bis 100 m²', 1.10, "
            "100, "
            "306)",
            "INSERT INTO N_NHK2010_ZUABSCHLAG (ID, BEZ, WERT, IEPOLIEREN, REF_ID) VALUES (308, 'bis 150 m²', 1.05, "
            "150, "
            "306)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART) VALUES (404, 21, 301, "
            "103)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART, ASSISTENT) VALUES "
            "(405, "
            "21, 306, 103, 4)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART, ASSISTENT) VALUES "
            "(407, "
            "21, 307, 103, 4)",
            "INSERT INTO N_NHK2010_ZUAB_VERKN (ID, ID_ANBAUWEISEN, ID_N_N10_ZV, ID_GEBAEUDEART, ASSISTENT) VALUES "
            "(408, "
            "21, 308, 103, 4)",
            // a usage group without building kinds
            "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER) VALUES (3, "
            "'Wohnhäuser mit Mischnutzung', 0, 3)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (31, 3, 'Wohnhaus gemischt')",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (204, 31, 103)",
            // flat sizes of one-family houses
            "INSERT INTO N_NHK2010_WHN_GR_STD (ID, EFH, KOEFF) VALUES (1, 50, 1.20)",
            "INSERT INTO N_NHK2010_WHN_GR_STD (ID, EFH, KOEFF) VALUES (2, 60, 1.10)",
            "INSERT INTO N_NHK2010_WHN_GR_STD (ID, EFH, KOEFF) VALUES (3, 70, 1.04)",
            // one building-part row of the detached houses' standard form
            "INSERT INTO N_NHK2010_AUSSTATTUNGEN (ID, ID_NUTZUNGSGRUPPE, AUSSTD_NR, BEZ1, KOMBINATION, PROZENT) VALUES "
            "(1, 11, 1, 'Außenwände', 0, 100)",
        };
        QStringList sqls;
        for (const char *z : zeilen)
            sqls << QString::fromUtf8(z);
        // Five levels, with values only for type 201, the detached "KG, EG, DG": level k costs 500
        // + 100 * k, so level 3 is the 800 that many tests start from and level 4 is 900.
        for (int k = 1; k <= 5; ++k) {
            // arg() replaces every %1 at once, so one call fills the id, the name "3,0", the
            // factor and the number.
            sqls << QStringLiteral(
                        "INSERT INTO N_NHK2010_STANDARD (ID, BEZ, FAKTOR, BEZ_NR) VALUES (%1, '%1,0', %1, %1)")
                        .arg(k);
            sqls << QStringLiteral("INSERT INTO N_NHK2010_LISTE (ID, ID_GEBAEUDETYP, ID_STANDARD, NHK_WERT, "
                                   "OBJEKTGROESSE) VALUES (%1, 201, %1, %2, 60)")
                        .arg(k)
                        .arg(500 + 100 * k);
        }
        exec(sqls);
        oeffnen();
        // NHK_BERART 2 measures the building in BGF; the object-size test switches it to 1 for
        // living area. Base table 3 is also what Open_NHK2010() is called with below.
        gebaeudeId = neuesGebaeude({{"NHK_BERART", 2},
                                    {"NHK_BASISTABELLE", 3},
                                    {"NHK_BASISJAHR", 2010},
                                    {"BEZEICHNUNG", QStringLiteral("Wohnhaus")}});
        nhk = DM_NHK2010();
        // The module is opened only if it isn't already open on this very building.
        if (!nhk->IBQuery_NHK_2010().isActive() || nhk->ID_Gebaeude != gebaeudeId) {
            ASSERT_TRUE(nhk->Open_NHK2010(3, gebaeudeId, true));
        }
        // 0 stands for the whole building, 1 and 2 for the types of a mix.
        nhk->Gebaeudeteil = 0;
        setze(nhk->IBQuery_NHK_2010(), {{"NUTZUNGSGRUPPE", QStringLiteral("Ein-/Zweifamilienhäuser")},
                                        {"GEBAEUDEART", QStringLiteral("freistehend")},
                                        {"GEBAEUDETYP", QStringLiteral("KG, EG, DG")},
                                        {"STANDARD", 3},
                                        {"STANDARD_WERT", 3.0}});
    }

    void TearDown() override
    {
        // nhk is still null if SetUp() stopped early. The part is reset so that a test of a mix
        // leaves nothing behind on the module.
        if (nhk)
            nhk->Gebaeudeteil = 0;
        GebaeudeTest::TearDown();
    }

    data::Query &rec() { return nhk->IBQuery_NHK_2010(); }
    // Reads the field of the open record. Checks of what reached the database use wert() or
    // scalar() instead.
    QVariant spalte(const char *name) { return F(rec(), name).value(); }

    void haken(TForm_NHK_2010 &d, Reihe r, bool an)
    {
        // setChecked() does not emit clicked(), so the handler is called by hand afterwards. It
        // also works on a disabled box, which the read-only test uses to get past the widget to
        // the handler.
        d.Haken[static_cast<int>(r)]->setChecked(an);
        d.DBCB_OBJGROESSEClick(r);
    }

    // A flat of the MFH kind with the lone type "Bauwerk".
    void mehrfamilienhaus()
    {
        // To be called before the dialog is constructed, since FormShow() fills its boxes from
        // these names.
        setze(rec(), {{"NUTZUNGSGRUPPE", QStringLiteral("Mehrfamilienhäuser")},
                      {"GEBAEUDEART", QStringLiteral("bis 6 WE")},
                      {"GEBAEUDETYP", QStringLiteral("Bauwerk")}});
    }

    // Confirms the next modal dialog as soon as it shows.
    static void bestaetigen()
    {
        // The timer is started before the modal dialog and fires in that dialog's own event loop.
        // Called after the opening call it would be too late, because that call blocks until the
        // dialog closes.
        QTimer::singleShot(0, [] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                w->accept();
        });
    }

    int gebaeudeId = 0;
    TDM_NHK2010 *nhk = nullptr;
    RecordingDialogs dialoge;
};

} // namespace

// Follows a correction row from the catalogue to the stored result: ticking copies the catalogue
// value into the factor column, the panels show the new product, and OK writes the values to the
// building.
TEST_F(Nhk2010DialogTest, OfferedRowsAndTickingFillsTheCatalogueValue)
{
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    const auto zeile = [&](Reihe r) { return d.Haken[static_cast<int>(r)]; };
    // isHidden() and not isVisible(): the dialog is not shown here, so every child would count as
    // not visible.
    EXPECT_FALSE(zeile(Reihe::Regel1)->parentWidget()->isHidden());
    EXPECT_EQ(zeile(Reihe::Regel1)->text(), QStringLiteral("Zweifamilienhaus: 1,05"));
    // the living-area row is not offered for a building measured in BGF
    EXPECT_TRUE(zeile(Reihe::Regel2)->parentWidget()->isHidden());
    EXPECT_EQ(zeile(Reihe::Eigen1)->text(), QStringLiteral("Eigen A: 1,10"));
    // Level 3 of the list: 500 + 100 * 3.
    EXPECT_EQ(d.Panel3->text(), QStringLiteral("800,00"));

    haken(d, Reihe::Regel1, true);
    EXPECT_EQ(spalte("CHECK_KORR1").toInt(), 1);
    EXPECT_DOUBLE_EQ(spalte("FAKTOR_KORR1").toDouble(), 1.05);
    // 800 * 1.05 = 840.
    EXPECT_EQ(d.Panel6->text(), QStringLiteral("840,00"));
    EXPECT_EQ(d.CurrencyEdit1->text(), QStringLiteral("840,00"));
    // a typed factor stays; unticking empties the edit and leaves the product
    haken(d, Reihe::Regel1, false);
    EXPECT_TRUE(d.Faktor[static_cast<int>(Reihe::Regel1)]->text().isEmpty());
    EXPECT_FALSE(d.Faktor[static_cast<int>(Reihe::Regel1)]->isEnabled());
    // Without the factor the product is back at the bare table value.
    EXPECT_EQ(d.Panel6->text(), QStringLiteral("800,00"));

    haken(d, Reihe::Eigen1, true);
    d.done(static_cast<int>(ModalResult::Ok));
    // Only the individual factor is ticked now: 800 * 1.10 = 880.
    EXPECT_DOUBLE_EQ(d.NHK_Gerundet, 880.0);
    // The building gets both values: NHK10_NHKGEW before the correction factors and
    // NHK10_BASIS_NRUND after them.
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_NHKGEW").asFloat(), 800.0);
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_BASIS_NRUND").asFloat(), 880.0);
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
}

// For part 2 the dialog works on twin columns with an extra digit, such as FAKTOR_KORR11 for
// FAKTOR_KORR1, and on the building's fields ending in 2. The columns of the first type have to
// stay as they were.
TEST_F(Nhk2010DialogTest, SecondTypeOfAMixWritesOnlyTheTwins)
{
    // Only "KG, EG, DG" has values in the list. As it is the second type here, the 800 below can
    // only come from a lookup by GEBAEUDETYP_MIX.
    setze(rec(), {{"GEBAEUDETYP", QStringLiteral("KG, EG, OG")}, {"GEBAEUDETYP_MIX", QStringLiteral("KG, EG, DG")}});
    nhk->Gebaeudeteil = 2;
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    EXPECT_FALSE(d.PanelNutzAnbau->isEnabled()); // group, kind and level are the building's
    haken(d, Reihe::Regel1, true);
    EXPECT_EQ(spalte("CHECK_KORR11").toInt(), 1);
    EXPECT_DOUBLE_EQ(spalte("FAKTOR_KORR11").toDouble(), 1.05);
    EXPECT_TRUE(spalte("FAKTOR_KORR1").isNull());
    EXPECT_NE(spalte("CHECK_KORR1").toInt(), 1);
    d.done(static_cast<int>(ModalResult::Ok));
    // The two type names must not have changed places or overwritten each other on OK.
    EXPECT_EQ(spalte("GEBAEUDETYP").toString(), QStringLiteral("KG, EG, OG"));
    EXPECT_EQ(spalte("GEBAEUDETYP_MIX").toString(), QStringLiteral("KG, EG, DG"));
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_NHKGEW2").asFloat(), 800.0);
    // 800 * 1.05 = 840, with the factor from the twin column.
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_BASIS2_NRUND").asFloat(), 840.0);
    EXPECT_TRUE(F(g(), "NHK10_NHKGEW").isNull());
}

// A standard value from 1.0 to 5.0 is accepted, both ends included. A whole value selects its
// level in the box; one between two levels empties the box and stores -1.
TEST_F(Nhk2010DialogTest, StandardValueRangeAndLevelBox)
{
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    // For the two values outside the range only the message is checked, so their box and level are
    // not read and box may be null.
    struct Fall {
        double wert;
        bool meldung;
        const char *box;
        int standard;
    } faelle[] = {
        {2.3, false, "", -1},   {2.0, false, "2,0", 2},   {5.0, false, "5,0", 5},
        {1.0, false, "1,0", 1}, {5.01, true, nullptr, 0}, {0.99, true, nullptr, 0},
    };
    for (const Fall &f : faelle) {
        // The messages would add up over the cases, and each case counts its own.
        dialoge.messages.clear();
        setze(rec(), {{"STANDARD_WERT", f.wert}});
        // Calls the exit handler directly; no focus has to move for it.
        d.DBEditStandardAlsWertExit();
        if (f.meldung) {
            ASSERT_EQ(dialoge.messages.size(), 1) << f.wert;
            EXPECT_EQ(dialoge.messages.first().text, QString::fromUtf8(qz::nhk2010::kStandardwertMeldung));
            continue;
        }
        EXPECT_TRUE(dialoge.messages.isEmpty()) << f.wert;
        EXPECT_EQ(d.ComboBox_Ausstattungsstandard->currentText(), QString::fromUtf8(f.box)) << f.wert;
        EXPECT_EQ(spalte("STANDARD").toInt(), f.standard) << f.wert;
    }
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, DerivationViewStoresTheSharesAsShown)
{
    // Two building-part rows: 60% at level 3 and 40% at level 4. The tuple holds the part's
    // number, the level and the share.
    for (const auto &[zeile, stufe, anteil] : {std::tuple {1, 3, 60}, std::tuple {2, 4, 40}})
        ausfuehren(QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, "
                                  "AUSSTD_NR, ANTEIL, PROZ_WERT) VALUES (GEN_ID(G_NHK_2010_AUSST_STD, 1), %1, 11, %2, "
                                  "%3, %4, 1)")
                       .arg(gebaeudeId)
                       .arg(stufe)
                       .arg(zeile)
                       .arg(anteil));
    TForm_NHK2010_Ermittlung v(dm->Dienste());
    v.FormShow();
    // every shown column fits the tree, "gewogene NHK 2010" included
    v.show();
    // The column and viewport widths are final only after the show and layout events have been
    // handled.
    QApplication::processEvents();
    int breite = 0;
    for (int k = 0; k < v.VTNHK2010->columnCount(); ++k)
        if (!v.VTNHK2010->isColumnHidden(k))
            breite += v.VTNHK2010->columnWidth(k);
    EXPECT_LE(breite, v.VTNHK2010->viewport()->width());
    // All five levels are listed, also the three without a share.
    ASSERT_EQ(v.VTNHK2010->topLevelItemCount(), 5);
    // Items count from 0, so index 2 is level 3: 60% of 800 is 480.
    const QTreeWidgetItem *stufe3 = v.VTNHK2010->topLevelItem(2);
    EXPECT_EQ(stufe3->text(0), QStringLiteral("3,0"));
    EXPECT_EQ(stufe3->text(1), QStringLiteral("60,0"));
    EXPECT_EQ(stufe3->text(2), QStringLiteral("800,00"));
    EXPECT_EQ(stufe3->text(3), QStringLiteral("480,00"));
    // 480 from level 3 and 40% of 900 = 360 from level 4.
    EXPECT_EQ(v.Panel3->text(), QStringLiteral("840,00"));
    // The first digit in the column name is the type of the mix and the second the level: 13 is
    // level 3 of the first type, 23 the same level of the second.
    EXPECT_DOUBLE_EQ(spalte("REL_GEBANTEIL13").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(spalte("REL_NHKANTEIL13").toDouble(), 480.0);
    EXPECT_DOUBLE_EQ(spalte("REL_NHKANTEIL14").toDouble(), 360.0);
    EXPECT_TRUE(spalte("REL_GEBANTEIL23").isNull()); // the second type's columns stay
    // FormShow() has stored the shares by itself; no OK was needed.
    EXPECT_FALSE(rec().isEditing()); // posted
}

// Cancel does not take back rows that were already posted, so the stored product has to match them
// and may not fall back to its former value.
TEST_F(Nhk2010DialogTest, CancelledOtherCorrectionsKeepTheProductOfTheStoredRows)
{
    TForm_NHK2010_Sonstige s(dm->Dienste());
    s.FormShow();
    data::Query &zeilen = nhk->IBQuery_NHK2010_SONSTIGE();
    for (double faktor : {0.95, 1.05}) {
        zeilen.append();
        F(zeilen, "BEZ").setAsString(QStringLiteral("Lage"));
        F(zeilen, "FAKTOR").setAsFloat(faktor);
        Post_DataSet(zeilen);
    }
    s.done(static_cast<int>(ModalResult::Cancel));
    // 0.95 * 1.05 = 0.9975, read by SQL. A product rounded to two places would fail.
    EXPECT_NEAR(
        wert(QStringLiteral("SELECT S_FAKTOR FROM NHK_2010_MODIFIZIER WHERE ID_GEBAEUDE = :ID"), gebaeudeId).toDouble(),
        0.9975, 1e-9);
    EXPECT_EQ(nhk->Sonstige_Tag, 0);
}

TEST_F(Nhk2010DialogTest, ZeroProductIsQuestionedForThePartsOfAMixOnly)
{
    // 0 is the whole building, whose zero product is accepted without a question; 1 is a part of a
    // mix, where the No keeps the dialog open.
    for (int teil : {0, 1}) {
        nhk->Gebaeudeteil = teil;
        dialoge.messages.clear();
        TForm_NHK2010_Sonstige s(dm->Dienste());
        s.FormShow();
        data::Query &zeilen = nhk->IBQuery_NHK2010_SONSTIGE();
        zeilen.append();
        F(zeilen, "BEZ").setAsString(QStringLiteral("Abriss"));
        F(zeilen, "FAKTOR").setAsFloat(0.0);
        Post_DataSet(zeilen);
        // Queued in both rounds, although the first should not ask. If it did, the message count
        // below would show it.
        dialoge.answers << ModalResult::No;
        s.done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(dialoge.messages.size(), teil == 0 ? 0 : 1) << teil;
        if (teil == 1) {
            EXPECT_EQ(nhk->Sonstige_Tag, 1); // the dialog stays open
            s.done(static_cast<int>(ModalResult::Cancel));
        }
        // Drops the answer the first round left unused, so that it can't serve a later question.
        dialoge.answers.clear();
    }
}

TEST_F(Nhk2010DialogTest, PictureChoicePreselectsTheStoredTypeAndRefusesAnUnselectableOne)
{
    TForm_NHK2010_GebaeudeTyp wahl(dm->Dienste());
    // The three names are the stored choice and have to be set before FormShow(), which looks for
    // the matching picture.
    wahl.Nutzungsgruppe = QStringLiteral("Ein-/Zweifamilienhäuser");
    wahl.Gebaeudeart = QStringLiteral("freistehend");
    wahl.Gebaeudetyp = QStringLiteral("KG, EG, OG");
    wahl.FormShow();
    // Positions count from 1. "KG, EG, OG" is second by its SORT_ORDER.
    EXPECT_EQ(wahl.Position(), 2);
    EXPECT_EQ(wahl.Markiert(), 2);
    // The number is put together from the KATALOGTYP of the kind, "1.", and that of the type,
    // "01".
    EXPECT_EQ(wahl.Label[0]->text(), QStringLiteral("Typ 1.01: KG, EG, DG"));
    EXPECT_FALSE(wahl.Image[0]->isHidden()); // the program's own drawing
    // Row 102 names no BILD_1, while row 101 does.
    EXPECT_TRUE(wahl.Image[1]->isHidden()); // no picture: an empty frame
    EXPECT_EQ(wahl.Gewaehlter_Typ, QStringLiteral("KG, EG, OG"));
    // that type is for living area only; the building is measured in BGF
    wahl.done(QDialog::Accepted);
    // The refusal comes on accepting and not on selecting: the type was marked without a message
    // when the dialog opened.
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages.first().text.contains(QStringLiteral("'Wohnfläche (WF)'")));
    // Waehle_Bild() takes the position from 1, whereas Panel_Pic counts from 0, so both lines mean
    // the first picture.
    wahl.Waehle_Bild(1);
    EXPECT_EQ(wahl.Gewaehlter_Typ, QStringLiteral("KG, EG, DG"));
    EXPECT_TRUE(wahl.Pruefe_Auswahl(wahl.Panel_Pic[0], true));
}

TEST_F(Nhk2010DialogTest, ReadOnlyContractWritesNothing)
{
    // Reopens the contract read-only, so the data module may have lost the building and is opened
    // again if needed.
    lesendNeuOeffnen();
    ASSERT_TRUE(dm->Get_Read_Only());
    if (!rec().isActive() || nhk->ID_Gebaeude != gebaeudeId) {
        ASSERT_TRUE(nhk->Open_NHK2010(3, gebaeudeId, true));
    }
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    EXPECT_FALSE(d.Haken[static_cast<int>(Reihe::Regel1)]->isEnabled());
    EXPECT_FALSE(d.ComboBox_Nutzungsgruppe->isEnabled());
    // The box is disabled, but the helper reaches the handler all the same. So the handler itself
    // has to refuse the change, not just the widget.
    haken(d, Reihe::Regel1, true);
    // No bestaetigen() is queued for these calls. A handler that opened its modal window here
    // would block the test.
    d.QZBitBtn_OBJGROESSEClick();
    d.QZBitBtn_SonstClick();
    d.QZBB1Click(1);
    d.done(static_cast<int>(ModalResult::Ok));
    EXPECT_FALSE(rec().isEditing());
    EXPECT_TRUE(spalte("FAKTOR_KORR1").isNull());
    // Read from the database: not even OK has written a result to the building.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NHK10_NHKGEW FROM GEBAEUDE WHERE ID = %1").arg(gebaeudeId)).isNull());
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
}

// For flats the two corrections exclude each other: ticking one clears the other in the record and
// in its box. The test goes both ways, so neither order of clicks can leave both set.
TEST_F(Nhk2010DialogTest, RegulationFactorOneAndObjectSizeExcludeEachOtherForFlats)
{
    mehrfamilienhaus();
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    EXPECT_EQ(d.ComboBox_Gebaeudetyp->currentText(), QStringLiteral("Bauwerk"));
    // Ticked first, so that the next line has something to clear.
    haken(d, Reihe::Regel1, true);
    haken(d, Reihe::Objektgroesse, true);
    EXPECT_EQ(spalte("CHECK_OBJGROESSE").toInt(), 1);
    EXPECT_EQ(spalte("CHECK_KORR1").toInt(), 0);
    EXPECT_FALSE(d.Haken[static_cast<int>(Reihe::Regel1)]->isChecked());
    haken(d, Reihe::Regel1, true);
    EXPECT_EQ(spalte("CHECK_OBJGROESSE").toInt(), 0);
    EXPECT_EQ(spalte("CHECK_KORR1").toInt(), 1);
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, BuildingSizeAssistantInterpolatesItsSteps)
{
    mehrfamilienhaus();
    TForm_NHK_2010 d(dm->Dienste());
    // Between the steps of 100 m² (1.10) and 150 m² (1.05): (130 - 100) / 50 = 0.6, and 1.10 - 0.6
    // * 0.05 = 1.07.
    d.Bezugsgroesse = 130;
    d.FormShow();
    EXPECT_EQ(d.Haken[static_cast<int>(Reihe::Regel2)]->text(), QStringLiteral("Gebäudegröße"));
    // Comes from the ASSISTENT column of the link. This array starts at the first regulation
    // factor, so [1] is Regel2, while Haken is indexed by the Reihe value.
    EXPECT_EQ(d.Assistent_Nr[1], 4);
    {
        TForm_NHK2010_Assi_BGF a;
        // The assistant reads its reference size from this dialog, so the pointer is set before
        // FormShow().
        a.NHK_Dialog = &d;
        a.FormShow();
        // Rows 307 and 308 point to 306 through REF_ID. Row 306 itself is the heading and no step.
        EXPECT_EQ(a.VTNHK2010->topLevelItemCount(), 2); // the rows that refer to another one
        EXPECT_EQ(a.Panel3->text(), QStringLiteral("1,07"));
        EXPECT_TRUE(a.GroupBox1->title().endsWith(QStringLiteral("130,00 m² ")));
    }
    // The assistant button is only usable once its row is ticked.
    haken(d, Reihe::Regel2, true);
    EXPECT_TRUE(d.Assistent[static_cast<int>(Reihe::Regel2)]->isEnabled());
    // Has to come before the click, which returns only when the assistant is closed.
    bestaetigen();
    // The handler takes the row number from 1; 2 is the second regulation factor.
    d.QZBB1Click(2);
    EXPECT_DOUBLE_EQ(spalte("FAKTOR_KORR2").toDouble(), 1.07);
    EXPECT_FALSE(rec().isEditing()); // posted after the assistant
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, ObjectSizeOfAOneFamilyHouseInLivingArea)
{
    // Living area instead of BGF. Set before the dialog is built, as the offer of rows depends on
    // it.
    setze(g(), {{"NHK_BERART", 1}});
    TForm_NHK_2010 d(dm->Dienste());
    d.Bezugsgroesse = 65;
    d.FormShow();
    EXPECT_EQ(d.Haken[static_cast<int>(Reihe::Objektgroesse)]->text(), QStringLiteral("Objektgröße"));
    haken(d, Reihe::Objektgroesse, true);
    bestaetigen();
    d.QZBitBtn_OBJGROESSEClick();
    data::Query &mod = nhk->IBQuery_NHK2010_MODIFIZIER();
    // Halfway between 1.10 at 60 m² and 1.04 at 70 m².
    EXPECT_DOUBLE_EQ(F(mod, "W_KM").asFloat(), 1.07); // 65 m² between 60 and 70
    EXPECT_DOUBLE_EQ(F(mod, "W_KS").asFloat(), 1.10); // the standard object's 60 m²
    // 1.07 / 1.10 = 0.9727, rounded to 0.97. The same value goes into the modifier record and into
    // the correction column.
    EXPECT_DOUBLE_EQ(F(mod, "W_FAKTOR").asFloat(), 0.97);
    EXPECT_DOUBLE_EQ(spalte("FAKTOR_OBJGROESSE").toDouble(), 0.97);
    // The area used in the small dialog is handed back to the main dialog and also stored with the
    // building.
    EXPECT_DOUBLE_EQ(d.Flaeche_Objektgroesse, 65.0);
    EXPECT_DOUBLE_EQ(F(g(), "GEB_MITTLERE_WNF").asFloat(), 65.0);
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, UsageGroupWithoutKindsHidesTheTypeRow)
{
    // Usage group 3 is seeded with GEBAEUDEART 0, so it has no kinds to choose from. The record
    // starts with an empty type and the mix flag set, both of which opening the dialog has to put
    // right.
    setze(rec(), {{"NUTZUNGSGRUPPE", QStringLiteral("Wohnhäuser mit Mischnutzung")},
                  {"GEBAEUDEART", QStringLiteral("Wohnhaus gemischt")},
                  {"GEBAEUDETYP", QString()},
                  {"FLAG_GEBAEUDEMIX", 1}});
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    EXPECT_TRUE(d.PanelGebaeudeart->isHidden());
    EXPECT_EQ(d.Label7->text(), QStringLiteral("Gebäudetyp"));
    EXPECT_EQ(spalte("FLAG_GEBAEUDEMIX").toInt(), 0);
    // The single type of the group is entered without a choice by the user.
    EXPECT_EQ(spalte("GEBAEUDETYP").toString(), QStringLiteral("Bauwerk"));
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, ALongTypeShowsItsBeginning)
{
    const QString typ = QStringLiteral("Keller-, Erd- und Obergeschoss; Dachgeschoss ausgebaut, nach Teilbereichen "
                                       "differenziert");
    // Catalogue and record get the same text, since the type is found by its name. Both have to
    // change before the dialog opens.
    exec(QStringLiteral("UPDATE N_NHK2010_GEBAEUDETYP_BEZ SET BEZ='%1' WHERE ID=101").arg(typ));
    setze(rec(), {{"GEBAEUDETYP", typ}});
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.ComboBox_Gebaeudetyp->currentText(), typ);
    // A line edit scrolls to its cursor. At position 0 the beginning of a text wider than the box
    // is visible, and the tooltip holds all of it.
    EXPECT_EQ(d.ComboBox_Gebaeudetyp->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(d.ComboBox_Gebaeudetyp->toolTip(), typ);
    d.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2010DialogTest, StandardFormSumsBecomeTheLevelWeights)
{
    // the form of the link table leaves its five level sums in the record
    qz::mainf::TMainF_Anbindung anbindung;
    int geoeffnet = 0;
    // Stands in for the real form: it counts its calls and leaves the five sums in the record. The
    // lambda refers to locals of this test, so it must not be called after the test has ended.
    anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text")] = [&](QWidget *, int) {
        ++geoeffnet;
        if (!dm->Get_Read_Only())
            setze(
                rec(),
                {{"GEWICHT_1", 0.0}, {"GEWICHT_2", 0.0}, {"GEWICHT_3", 60.0}, {"GEWICHT_4", 40.0}, {"GEWICHT_5", 0.0}});
        // 1 equals QDialog::Accepted.
        return 1;
    };
    // Binds the windows registered so far, so the entry above has to exist first.
    qz::nhk::Fenster_Anbinden(anbindung);
    TForm_NHK_2010 d(dm->Dienste());
    d.FormShow();
    d.Button4Click();
    EXPECT_EQ(geoeffnet, 1);
    // The sums have to be there still after the form has closed; the dialog must not overwrite
    // them with older values.
    EXPECT_DOUBLE_EQ(spalte("GEWICHT_3").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(spalte("GEWICHT_4").toDouble(), 40.0);
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    d.done(static_cast<int>(ModalResult::Cancel));
    // Standardformular is static and outlives this test, so it is emptied here to keep the binding
    // out of later tests.
    TForm_NHK_2010::Standardformular = {};
}

TEST_F(Nhk2010DialogTest, DeterminationOfAPartHandsBackTheRoundedValue)
{
    double gerundet = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    double flaeche = -1;
    // The function runs its dialog modally, so the confirmation is queued before it.
    bestaetigen();
    ASSERT_TRUE(nhk2010::NHK2010_Ermitteln(nullptr, dm->Dienste(), 1, 140, gerundet, flaeche));
    // No correction is ticked, so the rounded value, the value before the factors and the one
    // after them are all the 800 of level 3. Part 1 writes to the fields with a 1 in their names.
    EXPECT_DOUBLE_EQ(gerundet, 800.0);
    EXPECT_DOUBLE_EQ(flaeche, 0.0);
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_NHKGEW1").asFloat(), 800.0);
    EXPECT_DOUBLE_EQ(F(g(), "NHK10_BASIS1_NRUND").asFloat(), 800.0);
}

// Escape in an open drop-down closes the list only; the dialog stays with
// its input.
TEST_F(Nhk2010DialogTest, EscapeInAnOpenListClosesTheListOnly)
{
    TForm_NHK_2010 d(dm->Dienste());
    d.show();
    // Focus and key events need an active window, which show() alone does not guarantee in a test
    // run.
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    QComboBox *liste = d.ComboBox_Ausstattungsstandard;
    liste->setFocus();
    liste->showPopup();
    QApplication::processEvents();
    // The open list is a popup window of its own, and the key is sent there as it would be from
    // the keyboard.
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A QDialog rejects itself on Escape. It stays visible only if the key is used up by the list
    // and does not reach the dialog.
    EXPECT_TRUE(d.isVisible());
    d.done(static_cast<int>(ModalResult::Cancel));
}
