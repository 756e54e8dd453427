// The land pages in their windows: the stage of developing land follows
// its flag boxes, the waiting-time dialog sums its amounts, the second land
// page swaps its layout for agricultural land, the hereditary building
// right page offers its buyer list by object type and computes the
// remaining term, the agricultural parcel dialog warns about its areas.

#include "contract/tdm_nachschlagelisten_erbbau.h"
#include "contract/ui/tform_bodenwert.h"
#include "contract/ui/tform_landdialoge.h"
#include "contract/ui/tform_landseiten.h"
#include "landindex/ui/tform_lage_faktor.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>

#include <QLabel>
#include <tuple>

namespace qz::test {
namespace {

TEST_F(FeldlogikTest, WerdendesBaulandStufeAusDenHaken)
{
    const int id = anlegen(1, 3);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ENTWICKLUNGSSTUFE_AUTOM, PLRECHT_SICHERUNG_FLAG, "
                        "PLRECHT_VERBINDL_FLAG, PLRECHT_BODENORD_FLAG) VALUES (%1, 1, 0, 0, 0)")
             .arg(id));
    oeffnen(id);
    TForm_WerdendesBauland seite(dm->Dienste());
    seite.show();
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 1);
    EXPECT_FALSE(seite.gbErschliessung->isEnabled());
    EXPECT_TRUE(seite.Feld(QStringLiteral("PLRECHT_BODENORD_PROZ"))->isVisible());
    seite.CheckBox1->click();
    seite.CheckBox3->click();
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 4);
    EXPECT_TRUE(seite.gbErschliessung->isEnabled());
    EXPECT_TRUE(seite.gbGrundstuecksform->isEnabled());
    EXPECT_FALSE(seite.Feld(QStringLiteral("PLRECHT_BODENORD_PROZ"))->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    seite.CheckBox2->click();
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 8);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("\"baureifes Land\"")));
    EXPECT_TRUE(seite.gbMass->isEnabled());
    // planning law 5 shows the approval only while binding planning law is ticked
    setze(land(), "BAUW_PLANUNGSRECHT", 5);
    seite.Bauweise_Anordnen();
    EXPECT_TRUE(seite.Feld(QStringLiteral("GENEHMIGUNG35"))->isVisibleTo(&seite));
    seite.CheckBox2->click();
    EXPECT_FALSE(seite.Feld(QStringLiteral("GENEHMIGUNG35"))->isVisibleTo(&seite));
    EXPECT_FALSE(seite.gbMass->isEnabled());
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 4);
    // off: the stage list is free, the boxes change only their flags
    seite.CheckBox4->click();
    EXPECT_TRUE(seite.Panel_Stufe->isEnabled());
    seite.CheckBox1->click();
    EXPECT_EQ(wert(land(), "PLRECHT_SICHERUNG_FLAG"), 0);
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 4);
    seite.close();
}

// A land page reads and writes the open contract only through the services
// it is handed: with the global central data module unset, the page of
// developing land still derives the stage on the contract's land row.
TEST_F(FeldlogikTest, LandseiteArbeitetAufDenUebergebenenDiensten)
{
    const int id = anlegen(1, 3);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ENTWICKLUNGSSTUFE_AUTOM, PLRECHT_SICHERUNG_FLAG, "
                        "PLRECHT_VERBINDL_FLAG, PLRECHT_BODENORD_FLAG) VALUES (%1, 1, 0, 0, 0)")
             .arg(id));
    oeffnen(id);
    TDM_Datenbanken *global = DM_Datenbanken;
    DM_Datenbanken = nullptr;
    const auto zurueck = qScopeGuard([global] { DM_Datenbanken = global; });
    TForm_WerdendesBauland seite(dm->Dienste());
    seite.show();
    seite.CheckBox1->click();
    seite.CheckBox3->click();
    EXPECT_EQ(wert(land(), "WBAUL_ENTWICKLUNGSSTUFE"), 4);
    EXPECT_TRUE(seite.gbErschliessung->isEnabled());
    seite.close();
}

TEST_F(FeldlogikTest, WartezeitdialogSummiert)
{
    const int id = anlegen(1, 3);
    oeffnen(id);
    TForm_Baureife_Summen dialog(dm->Dienste(), TForm_Baureife_Summen::Wartezeit);
    dialog.show();
    setze(land(), "WZEIT_BODEN_NACH", 2);
    setze(land(), "WZEIT_BPLAN_BIS", 1.5);
    dialog.Summe_Berechnen();
    EXPECT_EQ(wert(land(), "WBAUL_WARTEZEIT"), 3.5);
    EXPECT_FALSE(dialog.Edit(QStringLiteral("WBAUL_WARTEZEIT"))->isEnabled());
    dialog.reject();
    TForm_Baureife_Summen risiken(dm->Dienste(), TForm_Baureife_Summen::Risiken);
    risiken.show();
    setze(land(), "RISIKEN_FNP", 12); // above the caption's range, accepted
    risiken.Summe_Berechnen();
    EXPECT_EQ(wert(land(), "WBAUL_RISIKEN"), 12);
    risiken.reject();
}

TEST_F(FeldlogikTest, BodenIITauschtDieNutzungsartEin)
{
    for (const auto &[objektart, landwirtschaft] : {std::pair {2, false}, std::pair {4, true}}) {
        const int id = anlegen(1, objektart);
        oeffnen(id);
        TForm_Objektart_BodenII seite(dm->Dienste());
        seite.show();
        EXPECT_EQ(seite.Quartier1->isVisible(), !landwirtschaft) << objektart;
        EXPECT_EQ(seite.Siedlung1->isVisible(), !landwirtschaft) << objektart;
        EXPECT_EQ(seite.Nutzung1->isVisible(), landwirtschaft) << objektart;
        EXPECT_EQ(seite.gbBemerkungen->isVisible(), landwirtschaft) << objektart;
        EXPECT_EQ(seite.Label_Quartier->text(),
                  landwirtschaft ? QStringLiteral("Nutzungsart") : QStringLiteral("Quartiercharakter"));
        seite.close();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, ErbbaurechtKaeuferUndRestlaufzeit)
{
    TDM_Nachschlagelisten_Erbbau listen(dm.get());
    for (const auto &[objektart, liste] :
         {std::pair {10, "N_ERBBAUGRDST_KAEUFER"}, std::pair {9, "N_ERBBAURECHT_KAEUFER"}}) {
        const int id = anlegen(3, objektart);
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='15.03.2010' WHERE ID=%1").arg(id));
        oeffnen(id);
        TForm_Objektart_Erbbaurecht seite(dm->Dienste());
        seite.show();
        EXPECT_EQ(seite.Kaeufer->property("Kaeuferliste").toString(), QString::fromLatin1(liste)) << objektart;
        EXPECT_EQ(seite.Kaeufer->ListSource(), listen.Quelle(QString::fromLatin1(liste)));
        setze(erbbau(), "JAHR_BIS", 2085);
        seite.JahrBis_Verlassen();
        EXPECT_EQ(wert(erbbau(), "RESTLAUFZEIT"), 75);
        seite.close();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, FlurstueckLandForstPrueftFlaechen)
{
    const int id = anlegen(1, 4);
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id));
    exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLAECHE) VALUES (%1, %1, 1000)").arg(id));
    exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE) VALUES (%1, %1, 600)").arg(id));
    exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE) VALUES (%1, %2, 500)")
             .arg(id + 50000)
             .arg(id));
    oeffnen(id);
    TForm_Flurstueck_LandForst dialog(dm->Dienste());
    dialog.show();
    EXPECT_EQ(dialog.Flaechenpruefung(),
              QStringLiteral("Die Flächensumme der Teilflächen dieses Flurstücks ist größer als die Fläche des "
                             "Flurstücks.\r\nBitte prüfen Sie Ihre Eingaben."));
    dialog.reject(); // closes all the same, after the warning
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

// The features dialog: OK with all four lists empty clears the contract's
// flag; an empty new circumstance row is thrown away and its number given
// back.
TEST_F(FeldlogikTest, BesonderheitendialogKennzeichenUndNummer)
{
    const int id = anlegen(1, 2, QStringLiteral("1000"));
    oeffnen(id);
    setze(v(), "BESONDERHEITEN_FLAG", 1);
    {
        TForm_UBBL_Besonderheiten dialog(dm->Dienste());
        dialog.show();
        data::Query &verh = *besonderheiten->IBQuery_Verhaeltnisse();
        ASSERT_TRUE(verh.isActive());
        {
            TForm_Besonderheit_Einzel einzel(dm->Dienste(), TForm_Besonderheit_Einzel::Verhaeltnisse,
                                             besonderheiten->DS_Verhaeltnisse);
            einzel.show();
            EXPECT_EQ(verh.state(), data::DataSetState::Insert);
            const QVariant nummer = verh.fieldByName(QStringLiteral("NUMMER")).value();
            static_cast<QDialog &>(einzel).done(static_cast<int>(qz::ModalResult::Ok));
            EXPECT_TRUE(verh.isEmpty());
            verh.append();
            EXPECT_EQ(verh.fieldByName(QStringLiteral("NUMMER")).value(), nummer);
            verh.cancel();
        }
        static_cast<QDialog &>(dialog).done(static_cast<int>(qz::ModalResult::Ok));
    }
    EXPECT_EQ(wert(v(), "BESONDERHEITEN_FLAG"), 0);
}

// The page of undeveloped land: the land price change and the number of
// building plots only for object type 1, the approval in the outer area,
// the contributions' tick and the fill of the standard land value only
// while it is empty.
TEST_F(FeldlogikTest, SeiteUnbebautesLand)
{
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('A1', 39813, 250.5)"));
    for (const auto &[objektart, unbebaut] : {std::pair {6, false}, std::pair {2, true}}) {
        const int id = anlegen(objektart == 6 ? 2 : 1, objektart);
        oeffnen(id);
        TForm_Objektart_UBBL seite(dm->Dienste());
        seite.show();
        EXPECT_EQ(seite.gbBodenpreisaenderung->isVisible(), unbebaut) << objektart;
        EXPECT_EQ(seite.Feld(QStringLiteral("ANZAHL_BAUPLAETZE"))->isVisible(), unbebaut) << objektart;
        setze(land(), "BAUW_PLANUNGSRECHT", 5);
        seite.Bauweise_Anordnen();
        EXPECT_TRUE(seite.Feld(QStringLiteral("GENEHMIGUNG35"))->isVisible());
        EXPECT_FALSE(seite.Feld(QStringLiteral("BAUWEISE"))->isVisible());
        setze(land(), "BAUW_PLANUNGSRECHT", 2);
        seite.Bauweise_Anordnen();
        EXPECT_FALSE(seite.Feld(QStringLiteral("GENEHMIGUNG35"))->isVisible());
        EXPECT_TRUE(seite.Feld(QStringLiteral("BAUWEISE"))->isVisible());
        for (const auto &[betrag, haken] : {std::pair {0.0, false}, std::pair {0.01, true}}) {
            setze(land(), "ANP_ZUSCHLAEGE", betrag);
            seite.Land_Haken_Setzen();
            EXPECT_EQ(seite.Btn_Beitraege->QZButtonGlyphType(), haken ? btnGlyphAssistentHaken : btnGlyphAssistent)
                << betrag;
        }
        setze(land(), "BRW_ZONE", QStringLiteral("A1"));
        setze(land(), "BRW_STICHTAG", QDate(2008, 12, 31));
        setze(land(), "BRW_WERT", 99);
        seite.BRW_Verlassen();
        EXPECT_EQ(wert(land(), "BRW_WERT"), 99);
        setze(land(), "BRW_WERT", QVariant());
        seite.BRW_Verlassen();
        EXPECT_EQ(wert(land(), "BRW_WERT"), 250.5);
        seite.close();
        dm->Close_Vertragsdaten();
    }
}

// The land value dialog: without the adjustments the land value is the
// contribution-free standard land value and the rows are off; with them
// the chosen factors multiply; OK stores the choice.
TEST_F(FeldlogikTest, BodenwertdialogKetteUndAuswahl)
{
    const int id = anlegen(2, 6, QStringLiteral("1000"));
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT, BRW_NICHTENTHBEITR, BW_ANPASSUNG_FLAG, "
                        "BW_ANP_ZEIT_FLAG, BW_ANP_ZEIT_FAKT, BW_ANP_GFZ_FLAG, BW_ANP_GFZ_FAKT, BW_ANP_LZK_WERT) "
                        "VALUES (%1, 200, 10, 0, 1, 1.104, 1, 0.9, 7)")
             .arg(id));
    oeffnen(id);
    TForm_Bodenwert dialog(dm->Dienste());
    dialog.show();
    EXPECT_EQ(wert(land(), "BRW_BAFREI"), 210);
    EXPECT_EQ(wert(land(), "BW_BA_ZUST_FREI"), 210);
    EXPECT_EQ(wert(land(), "BW_ANP_LZK_WERT"), 7); // untouched
    EXPECT_FALSE(dialog.Zeilen[0]->isEnabled());
    EXPECT_TRUE(dialog.Zeilen[0]->isChecked()); // kept for the next time
    dialog.CheckBox1->click();
    EXPECT_TRUE(dialog.Zeilen[0]->isEnabled());
    EXPECT_TRUE(dialog.Faktoren[0]->isEnabled());
    EXPECT_DOUBLE_EQ(wert(land(), "BW_ANP_LZK_WERT"), 210 * 1.104);
    EXPECT_DOUBLE_EQ(wert(land(), "BW_BA_ZUST_FREI"), 207.9); // 210 x 1.10 x 0.90
    static_cast<QDialog &>(dialog).done(static_cast<int>(qz::ModalResult::Ok));
    EXPECT_EQ(wert(land(), "BW_ANPASSUNG_FLAG"), 1);
    EXPECT_FALSE(land().isEditing());
}

// The location assistant shows the product of the partial factors and,
// for the conversion of a sale price, its inverse.
TEST_F(FeldlogikTest, LagefaktorAnzeige)
{
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, LAGE_RELATIV_FAKT, LAGE_HIMMEL_FAKT, "
                        "BW_ANP_LAGE_FAKT) VALUES (%1, 1.1, 0.9, 0.5)")
             .arg(id));
    oeffnen(id);
    for (const auto &[modus, produkt, anpassung] :
         {std::tuple {0, "0.99", ""}, std::tuple {1, "0.99", "1.01"}, std::tuple {2, "", ""}}) {
        TForm_Lage_Faktor dialog(dm->Dienste());
        dialog.Modus = modus;
        dialog.show();
        EXPECT_EQ(dialog.Edit_Produkt->text(), QString::fromLatin1(produkt)) << modus;
        EXPECT_EQ(dialog.Edit_Anpassung->text(), QString::fromLatin1(anpassung)) << modus;
        EXPECT_EQ(dialog.Edit_Anpassung->isVisible(), modus == 1) << modus;
        dialog.reject();
    }
    dm->Close_Vertragsdaten();
    // read-only: the stored factor
    oeffnen(id, true);
    TForm_Lage_Faktor dialog(dm->Dienste());
    dialog.show();
    EXPECT_EQ(dialog.Edit_Produkt->text(), QStringLiteral("0.50"));
    dialog.reject();
}

} // namespace
} // namespace qz::test
