// The result-overview pages: units and captions by unit setting and ART,
// the display settings of the page of undeveloped building land and the
// reduced page of remaining public-use areas.

#include "contract/ergebnisuebersicht.h"
#include "contract/ui/tform_ergebnisuebersicht.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "contract/ui/tform_beitrag.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

using namespace qz::contract;
using qz::test::FeldlogikTest;

namespace {

// One row of the unit table: the unit setting passed in, then the divisor and the unit text
// expected for it. Both texts are UTF-8 literals, because the euro sign and superscripts take
// several bytes each.
struct EinheitFall {
    int einheit;
    const char *nenner;
    const char *einheitText;
};

TEST(Ergebnisuebersicht, NennerUndEinheitDesBereinigtenKaufpreises)
{
    // Settings 0 and 3 are volumes in €/m³, 1 and 2 are areas in €/m². The -1 row pins the
    // fallback: a value outside 0 to 3 must give the same result as 3, not as 0.
    const EinheitFall faelle[] = {
        {0, "uR", "€/m³"}, {1, "WF+NF", "€/m²"}, {2, "BGF", "€/m²"}, {3, "BRI", "€/m³"}, {-1, "BRI", "€/m³"}};
    for (const auto &f : faelle) {
        const BRIBGFuR_Beschriftung b = BRIBGFuR_Beschriftung_von(f.einheit);
        EXPECT_EQ(b.Nenner, QString::fromUtf8(f.nenner)) << f.einheit;
        EXPECT_EQ(b.Einheit, QString::fromUtf8(f.einheitText)) << f.einheit;
    }
}

TEST(Ergebnisuebersicht, CaptionTeileigentumNachArt)
{
    // The leading space of the Wohnungseigentum caption and the trailing space of the Teileigentum
    // caption are part of the expected text. The comparison is exact, so trimming either one fails
    // the test.
    const std::pair<int, const char *> faelle[] = {
        {5, " Ergebnisübersicht Wohnungseigentum"},  {11, " Ergebnisübersicht Wohnungseigentum"},
        {13, " Ergebnisübersicht Wohnungseigentum"}, {6, "Ergebnisübersicht Teileigentum "},
        {12, "Ergebnisübersicht Teileigentum "},     {14, "Ergebnisübersicht Teileigentum "}};
    for (const auto &[art, caption] : faelle)
        EXPECT_EQ(Caption_Ergebnis_Teileigentum(art), QString::fromUtf8(caption)) << art;
}

// The first three members are the arguments of Anzeige_Ergebnis_UBBL_von, the last three the
// settings expected from them.
struct AnzeigeFall {
    int basis, zuschlaege;
    bool gfz;
    bool basisGewaehlt;
    const char *feld;
    bool normiert;
};

TEST(Ergebnisuebersicht, AnzeigeUnbebautesLand)
{
    // Each argument drives one result. A basis of 0 leaves Basis_BRW off while 1 and 2 turn it on,
    // zuschlaege switches the contribution field from ERSCHL_BEITRAG to KAUFPREIS_BABEITRAEGE, and
    // gfz alone decides Normiert_Sichtbar. Row four differs from row three only in gfz to show
    // that the field does not depend on it.
    const AnzeigeFall faelle[] = {
        {0, 0, true, false, "ERSCHL_BEITRAG", true},        {1, 0, true, true, "ERSCHL_BEITRAG", true},
        {0, 1, true, false, "KAUFPREIS_BABEITRAEGE", true}, {0, 1, false, false, "KAUFPREIS_BABEITRAEGE", false},
        {2, 0, false, true, "ERSCHL_BEITRAG", false},
    };
    for (const auto &f : faelle) {
        const Anzeige_Ergebnis_UBBL a = Anzeige_Ergebnis_UBBL_von(f.basis, f.zuschlaege, f.gfz);
        EXPECT_EQ(a.Basis_BRW, f.basisGewaehlt);
        EXPECT_EQ(a.Beitragsfeld, QString::fromLatin1(f.feld));
        EXPECT_EQ(a.Normiert_Sichtbar, f.normiert);
    }
}

TEST_F(FeldlogikTest, SeitenOhneVertragZeigenIhreFelder)
{
    // No contract is opened in this test, so the edits, the title and the preselected rbBRW must
    // come from the page itself.
    TFormErgebnisuebersichtUnbebautesBaureifesLand ubbl(dm->Dienste());
    ubbl.show();
    for (const char *feld : {"KAUFPREIS", "KAUFPREIS_BEREINIGT_QM", "BP_ANP_KAUFPREIS_BAFREI", "BP_ANP_PRODUKT",
                             "KAUFPREIS_ANGEPASST", "BODENPREIS_AENDERUNG", "KAUFPREIS_ANGEPASST_10"})
        EXPECT_NE(ubbl.Edit(QString::fromLatin1(feld)), nullptr) << feld;
    EXPECT_EQ(ubbl.windowTitle(), QStringLiteral("Ergebnisübersicht unbebautes baureifes Land"));
    EXPECT_TRUE(ubbl.rbBRW->isChecked());
    // the contribution lists show their entries whole
    QApplication::processEvents();
    // Widths are read only after pending events have run, since the layout may still change them
    // before that. The 20 pixels on top of the text width leave room for the frame and the
    // drop-down arrow.
    for (QComboBox *beitrag : ubbl.Beitraege)
        EXPECT_GE(beitrag->width(), beitrag->fontMetrics().horizontalAdvance(QStringLiteral("beitragspflichtig")) + 20)
            << beitrag->objectName().toStdString();
    ubbl.close();
}

TEST_F(FeldlogikTest, LandForstwirtschaftMitNutzungsarten)
{
    TFormErgebnisuebersichtLandForstwirtschaft seite(dm->Dienste());
    seite.show();
    for (const char *feld : {"BR_WERT", "UEBERW_NUTZUNGSART", "KAUFPREIS_BEREINIGT_QM"})
        EXPECT_NE(seite.Edit(QString::fromLatin1(feld)), nullptr) << feld;
    // The array order is fixed: index 0 is bound to the upper use type, index 1 to the lower.
    EXPECT_EQ(seite.Nutzungsart[0]->DataField(), QStringLiteral("NUTZUNGSART_OBEN"));
    EXPECT_EQ(seite.Nutzungsart[1]->DataField(), QStringLiteral("NUTZUNGSART_UNTEN"));
    seite.close();
}

TEST_F(FeldlogikTest, ReduzierteGemeinbedarfsseite)
{
    // The second argument selects the variant: 0 builds the full page, 1 the reduced one. Both are
    // shown first, because isVisible is false for any child of a window that is not shown.
    TFormErgebnisuebersichtBleibendeGBF voll(dm->Dienste(), 0), reduziert(dm->Dienste(), 1);
    voll.show();
    reduziert.show();
    for (const char *feld :
         {"KAUFPREIS_QM", "KAUFPREIS_BEREINIGT_QM", "GR_GESAMTFLAECHE", "GRUNDSTUECKSFLAECHE_BEREINIGT"}) {
        EXPECT_TRUE(voll.Edit(QString::fromLatin1(feld))->isVisible()) << feld;
        // The reduced page hides these edits but still creates them, so Edit must return an object
        // here too.
        EXPECT_FALSE(reduziert.Edit(QString::fromLatin1(feld))->isVisible()) << feld;
    }
    EXPECT_TRUE(reduziert.Edit(QStringLiteral("KAUFPREIS"))->isVisible());
    EXPECT_TRUE(reduziert.Edit(QStringLiteral("KAUFPREIS_BEREINIGT"))->isVisible());
}

} // namespace

namespace qz::test {
namespace {

// Showing the page of undeveloped land reruns the conversion of the price
// for an editable contract only.
TEST_F(FeldlogikTest, ErgebnisseiteRechnetNurBearbeitbarUm)
{
    TDM_Bodenpreisindex index(&dm->Dienste());
    // The editable pass fills in and posts the input values before the page opens. The read-only
    // pass creates a fresh contract and sets none of them.
    for (const bool lesen : {false, true}) {
        const int id = anlegen(1, 2, QStringLiteral("1000"));
        if (!lesen) {
            oeffnen(id);
            setze(v(), "KAUFPREIS", 200000);
            Post_DataSet(v());
            for (const auto &[feld, wert] :
                 {std::pair {"BRW_WERT", 250.0}, std::pair {"BODENPREISAENDERUNG_FLAG", 1.0},
                  std::pair {"BP_ANPASSUNG_FLAG", 1.0}, std::pair {"BP_ANP_GRDSTFORM_FLAG", 1.0},
                  std::pair {"GRDST_ZUSCHNITT_FAKT", 0.8}})
                setze(land(), feld, wert);
            Post_DataSet(land());
        } else {
            oeffnen(id, true);
        }
        {
            // The inner block destroys the page before Close_Vertragsdaten runs.
            TFormErgebnisuebersichtUnbebautesBaureifesLand seite(dm->Dienste());
            seite.show();
            if (lesen) {
                // An empty field reads as NaN, which compares unequal even to itself, hence isnan
                // instead of EXPECT_EQ.
                EXPECT_TRUE(std::isnan(wert(land(), "KAUFPREIS_ANGEPASST")));
            } else {
                // 200000 / 1000 gives 200 per m², the shape factor is 1 / 0.8 = 1.25, the adjusted
                // price 200 * 1.25 = 250, and 250 divided by the BRW_WERT of 250 gives a change of
                // 1.0.
                EXPECT_EQ(wert(land(), "BP_ANP_KAUFPREIS_BAFREI"), 200);
                EXPECT_EQ(wert(land(), "BP_ANP_GRDSTFORM_FAKT"), 1.25);
                EXPECT_EQ(wert(land(), "KAUFPREIS_ANGEPASST"), 250);
                EXPECT_DOUBLE_EQ(wert(land(), "BODENPREIS_AENDERUNG"), 1.0);
            }
            seite.close();
        }
        dm->Close_Vertragsdaten();
    }
}

// The pages of built-up plots and condominium: their groups and fields,
// the divisor of the price per volume or area (empty unit setting: uR) and
// the condominium caption by object type.
TEST_F(FeldlogikTest, ErgebnisseitenBebautUndTeileigentum)
{
    for (const auto &[objektart, caption] :
         {std::pair {13, " Ergebnisübersicht Wohnungseigentum"}, std::pair {14, "Ergebnisübersicht Teileigentum "}}) {
        const int id = anlegen(4, objektart);
        oeffnen(id);
        TFormErgebnisuebersichtWohnungsTeileigentum seite(dm->Dienste());
        seite.show();
        EXPECT_EQ(seite.windowTitle(), QString::fromUtf8(caption));
        // An unset unit is displayed like setting 0, unlike the -1 in the table test above, which
        // falls back to BRI.
        EXPECT_EQ(seite.lblBRIBGFuR_Nenner->text(), QStringLiteral("bereinigter Kaufpreis / uR"));
        EXPECT_EQ(seite.lblBRIBGFuR_Einheit->text(), QStringLiteral("€/m³"));
        EXPECT_NE(seite.Edit(QStringLiteral("REL_KAUFPREIS")), nullptr);
        // Edit returns null for a field the page does not have. BERKP_O_NG and GND must stay
        // absent here, although the page of built-up plots does offer GND.
        EXPECT_EQ(seite.Edit(QStringLiteral("BERKP_O_NG")), nullptr);
        EXPECT_EQ(seite.Edit(QStringLiteral("GND")), nullptr);
        seite.close();
        dm->Close_Vertragsdaten();
    }
    // This page is never shown: its edits and title must already exist after construction, with
    // the last contract closed.
    TFormErgebnisuebersichtBebauteGrundstuecke bebaut(dm->Dienste());
    for (const char *feld : {"KAUFPREIS", "BODENWERT", "REINERTRAG", "GND", "RND", "BER_KP_WFNF", "BERKP_O_NG_WF",
                             "ANGEPKP_IRW", "ZWSUMME1", "MARKTANPASSUNGSFAKTOR"})
        EXPECT_NE(bebaut.Edit(QString::fromLatin1(feld)), nullptr) << feld;
    EXPECT_EQ(bebaut.windowTitle(), QStringLiteral("Ergebnisübersicht bebaute Grundstücke"));
}

// The contributions dialog shows their sum and the adjusted price for the
// object types whose relative land value is the price per m².
TEST_F(FeldlogikTest, BeitragsdialogSummeUndAngepassterPreis)
{
    struct Fall {
        int teilmarkt, objektart;
        const char *angepasst; // empty: hidden
    };
    // Only the first case expects a price: 150 + 12.5 + 3 = 165.5, formatted with a decimal comma
    // and two places.
    const Fall faelle[] = {{1, 2, "165,50"}, {2, 6, ""}};
    for (const Fall &f : faelle) {
        const int id = anlegen(f.teilmarkt, f.objektart, QStringLiteral("1000"));
        oeffnen(id);
        setze(v(), "BODENWERT_RELATIV", 150);
        TForm_beitrag dialog(dm->Dienste());
        dialog.show();
        setze(land(), "ANP_ERSCHL", 12.5);
        setze(land(), "ANP_KANALBAU", 3);
        // The contributions change after the dialog is shown, so the sum is recalculated
        // explicitly before it is checked. It is expected in both cases, even where the price is
        // hidden.
        dialog.Berechne();
        EXPECT_EQ(wert(land(), "ANP_ZUSCHLAEGE"), 15.5);
        EXPECT_EQ(dialog.Angepasster_Kaufpreis(), QString::fromLatin1(f.angepasst));
        // An empty expected text starts with the terminating zero, so the comparison is true
        // exactly when the panel must be hidden.
        EXPECT_EQ(dialog.Panel_Kaufpreis->isHidden(), *f.angepasst == 0);
        dialog.reject();
        dm->Close_Vertragsdaten();
    }
}

} // namespace
} // namespace qz::test
