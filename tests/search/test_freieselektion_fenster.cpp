// The free-selection window: object kind to object type with its tabs and
// caption, the party, cadastre and special-features dialogs, the options,
// the reset, the permanent public-use layout, and a run through the engine.

#include "core/dienste.h"
#include "core/qzexception.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/freieselektion_dialoge.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/freieselektion_regeln.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchen_freieselektion.h"
#include "search/ui/tform_suchergebnis.h"
#include "tests/search/suchmodul.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

using namespace qz;
using namespace qz::search;

namespace {

// --- rules without window -----------------------------------------------------------------

TEST(FS_Fenster_Regeln, Parteikodierung)
{
    // Flags stand in the order buyer, seller, others, numbered 0, 1 and 2 in the code.
    struct Fall {
        FS_Parteien p;
        const char *kode;
    };
    // One party gives its number, two give a backslash and the number of the missing one, all
    // three give a backslash and a blank, none gives an empty text. So seller and others without
    // buyer become "\0", which here is a backslash and the character 0, not a NUL. The table runs
    // through all eight combinations of the three boxes.
    const Fall faelle[] = {
        {{true, true, true}, "\\ "},  {{false, true, true}, "\\0"}, {{true, false, true}, "\\1"},
        {{true, true, false}, "\\2"}, {{true, false, false}, "0"},  {{false, true, false}, "1"},
        {{false, false, true}, "2"},  {{false, false, false}, ""},
    };
    for (const Fall &f : faelle) {
        const QString kode = QString::fromLatin1(f.kode);
        // Encoding and reading are checked on the same row, so a change to one side of the code
        // table breaks the round trip even if the other side still matches.
        EXPECT_EQ(FS_Kaeuferart_Kodieren(f.p), kode);
        // reading a stored code ticks the same boxes ("\ " trimmed is "\")
        EXPECT_EQ(FS_Kaeuferart_Lesen(kode), f.p) << f.kode;
    }
    EXPECT_EQ(FS_Kaeuferart_Lesen(QStringLiteral("\\")), (FS_Parteien {true, true, true}));
    // A text outside the code table reads as no party at all instead of raising an exception.
    EXPECT_EQ(FS_Kaeuferart_Lesen(QStringLiteral("x")), FS_Parteien {});
}

TEST(FS_Fenster_Regeln, Radiusbereich)
{
    // An engaged but empty range and std::nullopt mean different things: without a centre there is
    // nothing to restrict, while nullopt reports input from which no range can be formed.
    struct Fall {
        const char *mitte, *radius;
        std::optional<QString> bereich;
    };
    // The bounds are widened to whole numbers, the lower one down and the upper one up: 5750000.4
    // with radius 10 spans 5749990.4 to 5750010.4 and gives 5749990:5750011. Comma and point both
    // count as decimal separator. An interval as radius or a centre with letters gives nullopt.
    const Fall faelle[] = {
        {"2500000", "100", QStringLiteral("2499900:2500100")},
        {"", "100", QString()},
        {"5750000,5", "0,5", QStringLiteral("5750000:5750001")},
        {"5750000.4", "10", QStringLiteral("5749990:5750011")},
        {"2500000", "1:3", std::nullopt},
        {"25x", "100", std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(FS_Radiusbereich(QString::fromLatin1(f.mitte), QString::fromLatin1(f.radius)), f.bereich)
            << f.mitte << " " << f.radius;
}

TEST(FS_Fenster_Regeln, IDsNurAlsZahlen)
{
    // Entries are trimmed and empty ones left out, so the blank second entry leaves no double
    // comma in the list.
    EXPECT_EQ(FS_ID_Text({QStringLiteral("12"), QString(), QStringLiteral(" 15 ")}), QStringLiteral("12,15"));
    EXPECT_EQ(FS_ID_Text({}), QString());
    // The joined text is meant for an ID list, so an entry that is not a plain number raises an
    // exception instead of being skipped or passed on.
    EXPECT_THROW(FS_ID_Text({QStringLiteral("1) OR (1=1")}), qz::Exception);
}

// --- the window on a database -------------------------------------------------------------

class FS_Fenster_DB : public test::Suchmodul
{
protected:
    // The rows are written through the admin connection before verbinden() and the registration,
    // so a window created later finds them when it fills its lists. The tests rely on these keys,
    // for example 13 for 'Wohnung' and the two contracts 1 and 2.
    FS_Fenster_DB()
    {
        teilmaerkte();
        for (const char *sql : {
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (1, 'alle unbebauten', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (2, 'baureifes Land', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (3, 'Bauerwartung', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (4, 'Acker', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (6, 'Einfamilienhaus', 2)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (15, 'WEBR unbebaut', 3)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (18, 'TEBR bebaut', 3)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (13, 'Wohnung', 4)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (14, 'Laden', 4)",
                 // kinds of keys of their own, known by their names
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (31, 'Bebaute Grundstücke', "
                 "2)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (32, 'Reihenhaus', 2)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (33, 'Teileigentum', 4)",
                 "INSERT INTO N_GEMEINBEDARF_1 (ID, BEZ) VALUES (3, 'bleibende')",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART) VALUES (1, '1', 1, 2024, 1)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART) VALUES (2, '2', 2, 2024, 5)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        verbinden();
        // Makes the window known to the search engine; the tests that start from TSucheAuswertung
        // get their window through this registration.
        FreieSelektion_Registrieren();
    }

    ~FS_Fenster_DB() override
    {
        // Window and registration live outside the fixture object, so both are taken back here.
        // Otherwise the next test would start with a window that still belongs to this test's
        // database.
        FreieSelektion_Freigeben();
        TSucheAuswertung::Dialog_Entfernen(Suchformular::FreieSelektion);
    }

    // Gives the window in its reset state. The reset does not touch the options, so a test that
    // changes them cannot count on this call to restore the defaults.
    TForm_Suchen_FreieSelektion *fenster()
    {
        TForm_Suchen_FreieSelektion *w = FreieSelektion_Fenster(true);
        w->Bb_ZuruecksetzenClick();
        return w;
    }

    // Chooses a sub-market and an object kind as the clerk does.
    static void waehlen(TForm_Suchen_FreieSelektion *w, int teilmarkt, const char *objektart)
    {
        // The index doubles as the key of the sub-market: entry 0 is the empty choice, and 1 to 4
        // match the IDs the object kinds refer to. The handler is called explicitly because Qt
        // sends no activated signal for a choice made by code.
        w->CB_Teilmarkt->setCurrentIndex(teilmarkt);
        w->CB_TeilmarktChange();
        if (objektart) {
            // The sub-market has to be handled first, since the object kind is looked up in the
            // list as it stands then. findText gives -1 for a name that is not there, which
            // deselects the kind, so a mistyped name shows up as type 0 in a later check. With a
            // null name this step is left out altogether.
            w->CB_Objektart->setCurrentIndex(w->CB_Objektart->findText(QString::fromUtf8(objektart)));
            w->Setze_Objektart();
        }
    }
};

// One choice in the window and what must follow from it. The names are UTF-8 literals and have to
// be converted with fromUtf8 because of their umlauts.
struct Artfall {
    int teilmarkt;
    const char *objektart;
    int art;
    std::vector<FS_Karte> karten;
    const char *titel;
    const char *objekttitel; // the caption of the condominium tab, if shown
};

TEST_F(FS_Fenster_DB, ObjektartArtKartenUndTitel)
{
    using K = FS_Karte;
    // Type 0 means that the kind has no object type: no tabs appear and the caption falls back to
    // the sub-market, as for "alle unbebauten" and 'Reihenhaus'. 'Bebaute Grundstücke' and
    // 'Teileigentum' have keys of their own, 31 and 33, and still reach types 2 and 6 through
    // their names.
    const Artfall faelle[] = {
        {0, nullptr, 0, {}, "freie Selektion", nullptr},
        {1, "alle unbebauten", 0, {}, "freie Selektion  Teilmarkt: unbebaute Grundstücke", nullptr},
        {1,
         "baureifes Land",
         1,
         {K::Boden, K::BodenII, K::Ergebnis},
         "freie Selektion  Objektart: unbebautes baureifes Land",
         nullptr},
        {1,
         "Bauerwartung",
         3,
         {K::Boden, K::BodenII},
         "freie Selektion  Objektart: werdendes Bauland (Bauerwartungsland, Rohbauland)",
         nullptr},
        {2,
         "Einfamilienhaus",
         2,
         {K::Boden, K::BodenII, K::Gebaeude, K::Vergleichswert, K::Ergebnis},
         "freie Selektion  Objektart: bebaute Grundstücke",
         nullptr},
        {3,
         "WEBR unbebaut",
         11,
         {K::Boden, K::BodenII, K::Erbbaurecht, K::Objekt},
         "freie Selektion  Objektart: Wohnungserbbaurecht, unbebaut",
         "Wohnungseigentum"},
        {3,
         "TEBR bebaut",
         14,
         {K::Boden, K::BodenII, K::Erbbaurecht, K::Objekt, K::Gebaeude},
         "freie Selektion  Objektart: Teileigentumserbbaurecht, bebaut",
         "Teileigentum"},
        {2,
         "Bebaute Grundstücke",
         2,
         {K::Boden, K::BodenII, K::Gebaeude, K::Vergleichswert, K::Ergebnis},
         "freie Selektion  Objektart: bebaute Grundstücke",
         nullptr},
        {2, "Reihenhaus", 0, {}, "freie Selektion  Teilmarkt: bebaute Grundstücke", nullptr},
        {4,
         "Teileigentum",
         6,
         {K::Boden, K::BodenII, K::Objekt, K::Gebaeude, K::Vergleichswert, K::Ergebnis},
         "freie Selektion  Objektart: Teileigentum",
         "Teileigentum"},
        {4,
         "Wohnung",
         5,
         {K::Boden, K::BodenII, K::Objekt, K::Gebaeude, K::Vergleichswert, K::Ergebnis},
         "freie Selektion  Objektart: Wohnungseigentum",
         "Wohnungseigentum"},
    };
    // All rows run in the same window without a reset in between, so a row also proves that the
    // tabs of the row before disappear. After "TEBR bebaut", for instance, the next row must lose
    // the Erbbaurecht and Objekt tabs.
    TForm_Suchen_FreieSelektion *w = fenster();
    for (const Artfall &f : faelle) {
        SCOPED_TRACE(f.titel);
        waehlen(w, f.teilmarkt, f.objektart);
        EXPECT_EQ(w->ART, f.art);
        EXPECT_EQ(w->CB_Teilmarkt->property("Tag").toInt(), f.teilmarkt);
        // The loop goes over the complete list of tabs and not just the expected ones, so a tab
        // that is shown by mistake fails as well.
        for (FS_Karte k : kFS_Karten) {
            const bool soll = std::find(f.karten.begin(), f.karten.end(), k) != f.karten.end();
            EXPECT_EQ(w->Karte_Sichtbar(k), soll) << static_cast<int>(k);
        }
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.titel));
        // The caption of the Objekt tab depends on the type: 11 and 5 show "Wohnungseigentum", 14
        // and 6 "Teileigentum". Rows without that tab have no caption to compare.
        if (f.objekttitel) {
            EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->indexOf(w->Karte(FS_Karte::Objekt))),
                      QString::fromUtf8(f.objekttitel));
        }
    }
    // the criteria source gives the chosen keys and the designation
    TSucheAuswertung e;
    // From here on the checks read what the last row of the table left behind: 'Wohnung' with key
    // 13 in sub-market 4, hence type 5. A row added at the end of the table changes these expected
    // values.
    const FreieSelektion_Umgebung u = w->Umgebung(e);
    EXPECT_EQ(u.ART, 5);
    EXPECT_EQ(u.Objektart_Bezeichnung, QStringLiteral("Wohnung"));
    const auto quelle = w->Quelle();
    EXPECT_EQ(quelle->Seite(FS_Seite::Fenster)->Tag(QStringLiteral("CB_Objektart")), 13);
    EXPECT_EQ(quelle->Seite(FS_Seite::Fenster)->Tag(QStringLiteral("CB_Teilmarkt")), 4);
    EXPECT_EQ(quelle->Seite(FS_Seite::Fenster)->Beschriftung(QStringLiteral("Label1")), QStringLiteral("Reg.-Nr.:"));
    // No soil tab has been opened in this test, so the page does not exist yet and the source
    // answers with null. Callers of Seite() have to expect that.
    EXPECT_EQ(quelle->Seite(FS_Seite::UBBL), nullptr);
}

// Rows added to the lists while the window lives show when it is shown
// again; the chosen sub-market and object kind stay chosen.
TEST_F(FS_Fenster_DB, NeueListenzeilenOhneNeustart)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 4, "Laden");
    // Both rows are inserted after the window has filled its lists, so they can appear below only
    // if showing the window reads the lists again.
    admin.executeImmediate(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (5, 'Sonderflächen')"));
    admin.executeImmediate(
        QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (40, 'Garage', 4)"));
    // The refill hangs on showing the window; the pending events are processed so that it is
    // finished before the lists are checked.
    w->show();
    QApplication::processEvents();
    EXPECT_GE(w->CB_Teilmarkt->findText(QStringLiteral("Sonderflächen")), 0);
    EXPECT_GE(w->CB_Objektart->findText(QStringLiteral("Garage")), 0);
    EXPECT_EQ(w->CB_Teilmarkt->currentText(), QStringLiteral("Wohnungs- und Teileigentum"));
    EXPECT_EQ(w->CB_Objektart->currentText(), QStringLiteral("Laden"));
    // 'Laden' gives type 6 while 'Wohnung' in the same sub-market gives 5. An unchanged 6 shows
    // that refilling the lists has neither dropped the choice nor moved it to another row.
    EXPECT_EQ(w->ART, 6);
    w->hide();
}

// Pages are created when their tab is first shown and hosted in it; the
// reset on an object-type tab empties only that tab's page for the type.
TEST_F(FS_Fenster_DB, SeitenUndZuruecksetzen)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 1, "Bauerwartung");
    w->PageControl1->setCurrentWidget(w->Karte(FS_Karte::Boden));
    // The same Boden tab hosts different pages depending on the type: type 3 brings the page
    // WerdendesBauland, while UBBL, used for types 1 and 5 in other tests, stays uncreated.
    TForm_StdTS_Suche *werdend = w->Seite(FS_Seite::WerdendesBauland);
    ASSERT_NE(werdend, nullptr);
    EXPECT_EQ(werdend->parentWidget(), w->Karte(FS_Karte::Boden));
    EXPECT_EQ(w->Seite(FS_Seite::UBBL), nullptr);
    w->PageControl1->setCurrentWidget(w->Karte(FS_Karte::BodenII));
    TForm_StdTS_Suche *boden2 = w->Seite(FS_Seite::BodenII);
    ASSERT_NE(boden2, nullptr);
    // isHidden() tells the state of the page itself and not that of its parents, so it can be used
    // here although the window is not shown. isVisible() would be false for both pages.
    EXPECT_TRUE(werdend->isHidden());
    // The edits are added as plain children without object names, so the reset has to reach them
    // through the page's child widgets. The pages own them and delete them.
    auto *e1 = new TQZ_SearchEdit(werdend);
    auto *e2 = new TQZ_SearchEdit(boden2);
    e1->setText(QStringLiteral("1"));
    e2->setText(QStringLiteral("2"));
    // One value of each sort is set: an edit of the window, a hidden value, a box and an option.
    // The two resets below treat them differently.
    w->Suchedit(QStringLiteral("SE_Grdst_Ort"))->setText(QStringLiteral("Nordstadt"));
    w->Setze_Wert(QStringLiteral("FSSGK_R"), QStringLiteral("2500000"));
    w->Kasten(QStringLiteral("CheckBox_Fotos"))->setCheckState(Qt::Checked);
    // 3 differs from the default of 8, so a reset that wrongly touched the options would show.
    w->SetBRWAbleitung_KaufpreisMindestanzahl(3);
    w->PageControl1->setCurrentWidget(w->Karte(FS_Karte::Boden));
    // What is emptied depends on the tab that is open at this moment, which is why the Boden tab
    // is chosen again just before.
    w->Bb_ZuruecksetzenClick();
    // the window's own edits and the page of this tab; hidden values stay
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Grdst_Ort"))->text(), QString());
    EXPECT_EQ(e1->text(), QString());
    EXPECT_EQ(e2->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Get_GK_R(), QStringLiteral("2500000"));
    EXPECT_EQ(w->Kasten(QStringLiteral("CheckBox_Fotos"))->checkState(), Qt::Checked);
    // on the history tab: every page, the hidden values and the boxes
    w->PageControl1->setCurrentWidget(w->TS_Historie);
    w->Bb_ZuruecksetzenClick();
    EXPECT_EQ(e2->text(), QString());
    EXPECT_EQ(w->Get_GK_R(), QString());
    // Partly checked is the neutral state of these boxes, not unchecked, which would itself be a
    // search condition.
    EXPECT_EQ(w->Kasten(QStringLiteral("CheckBox_Fotos"))->checkState(), Qt::PartiallyChecked);
    // the options are never reset
    EXPECT_EQ(w->GetBRWAbleitung_KaufpreisMindestanzahl(), 3);
}

// The kinds of building use are delivered as codes: the open list names
// each with its long name, a choice still writes the code.
TEST_F(FS_Fenster_DB, ArtDerNutzungMitLangnamen)
{
    // UPDATE OR INSERT with MATCHING (ID) gives both rows exactly these values whether or not the
    // test database already holds them.
    for (const char *sql : {"UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (11, 'WA', 4) "
                            "MATCHING (ID)",
                            "UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (60, "
                            "'Verkehrsfläche', 61) MATCHING (ID)"})
        admin.executeImmediate(QString::fromUtf8(sql));
    TForm_Suchen_FreieSelektion *w = fenster();
    // This kind gives type 1, for which the Boden tab hosts the UBBL page that carries the two
    // lists.
    waehlen(w, 1, "baureifes Land");
    w->PageControl1->setCurrentWidget(w->Karte(FS_Karte::Boden));
    TForm_StdTS_Suche *seite = w->Seite(FS_Seite::UBBL);
    ASSERT_NE(seite, nullptr);
    for (const char *name : {"SC_BRW_Art", "SC_Bauweise_Art"}) {
        auto *liste = seite->findChild<TQZ_SearchCombo *>(QString::fromLatin1(name));
        ASSERT_NE(liste, nullptr) << name;
        const int wa = liste->findText(QStringLiteral("WA"));
        ASSERT_GE(wa, 0) << name;
        EXPECT_EQ(liste->Langname(wa), QStringLiteral("allgemeines Wohngebiet")) << name;
        // An entry that is not a known code has no long name, and the list answers with an empty
        // text instead of repeating the entry.
        EXPECT_EQ(liste->Langname(liste->findText(QStringLiteral("Verkehrsfläche"))), QString()) << name;
        // The edit is emptied first so that the text compared below can come from nothing but the
        // choice.
        liste->Edit()->clear();
        liste->Auswahl(wa);
        EXPECT_EQ(liste->Edit()->text(), QStringLiteral("WA")) << name;
    }
    // the page fills its tab on a 1366x768 screen and needs no sideways scrolling
    w->resize(1366, 740);
    // Sizes are settled only when the window is shown and its layout events have run, so the
    // geometry is read after processEvents.
    w->show();
    QApplication::processEvents();
    QWidget *karte = w->Karte(FS_Karte::Boden);
    // The page is a child of the tab, so its geometry is given in the tab's coordinates and can be
    // compared with the tab's rectangle directly.
    EXPECT_EQ(seite->geometry(), karte->rect());
    auto *flaeche = seite->findChild<QScrollArea *>(QStringLiteral("ScrollBox_Seite"));
    ASSERT_NE(flaeche, nullptr);
    EXPECT_GT(flaeche->width(), 1200);
    // A scroll bar maximum of 0 means that the content is no wider than the view.
    EXPECT_EQ(flaeche->horizontalScrollBar()->maximum(), 0);
    w->hide();
}

TEST_F(FS_Fenster_DB, Optionen)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    // These are the defaults of a newly created window; they have to be read before the setters
    // below change them.
    EXPECT_TRUE(w->GetBRWAbleitung_BereinigterKP());
    EXPECT_FALSE(w->GetBRWAbleitung_RegJahr());
    EXPECT_EQ(w->GetBRWAbleitung_KaufpreisMindestanzahl(), 8);
    EXPECT_EQ(w->GetBRWAbleitung_MaximaleRueckschau_KP(), 4);
    EXPECT_EQ(w->GetBRWAbleitung_MaximaleRueckschau_BRW(), 4);
    EXPECT_EQ(w->GetBRWAbleitung_Sortierung(), 0);
    struct Fall {
        std::function<void(int)> setzen;
        std::function<int()> lesen;
        const char *meldung;
    };
    const Fall faelle[] = {
        {[w](int v) { w->SetBRWAbleitung_KaufpreisMindestanzahl(v); },
         [w] { return w->GetBRWAbleitung_KaufpreisMindestanzahl(); }, "Die Kaufpreis-Mindestanzahl muss >= 1 sein."},
        {[w](int v) { w->SetBRWAbleitung_MaximaleRueckschau_KP(v); },
         [w] { return w->GetBRWAbleitung_MaximaleRueckschau_KP(); }, "Die max. Rückschau muss >= 1 sein."},
        {[w](int v) { w->SetBRWAbleitung_MaximaleRueckschau_BRW(v); },
         [w] { return w->GetBRWAbleitung_MaximaleRueckschau_BRW(); }, "Die max. Rückschau muss >= 1 sein."},
    };
    // The valid 6 is set first so that the last check can tell a refused value from a stored one:
    // after the refused 0 the getter must still give 6.
    for (const Fall &f : faelle) {
        f.setzen(6);
        try {
            f.setzen(0);
            // Reached only if the setter accepts 0; the exception normally jumps over it.
            ADD_FAILURE() << f.meldung;
        } catch (const qz::Exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(f.meldung));
        }
        EXPECT_EQ(f.lesen(), 6);
    }
    w->SetBRWAbleitung_RegJahr(true);
    // Options are kept as texts among the hidden values, a yes as "ja", so that a profile can
    // store them like other fields.
    EXPECT_EQ(w->Wert(QStringLiteral("FSS_SE_BRWAbleitung_RegJahr")), QStringLiteral("ja"));
    // a profile may have stored anything: a text that is no number fails
    w->Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_Sortierung"), QStringLiteral("x"));
    // Setze_Wert writes the text without the checks of the setters, so the conversion happens on
    // reading. It must fail there and not turn "x" into 0, which is a valid sort order and the
    // default.
    EXPECT_ANY_THROW(w->GetBRWAbleitung_Sortierung());
}

// The party dialog: what OK stores, and how stored values come back.
TEST_F(FS_Fenster_DB, Parteiadressen)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    struct Fall {
        FS_Parteien boxen;
        const char *nachname;
        const char *art;
        const char *gespeichert; // each address value
        const char *nachname_gespeichert;
    };
    // Ticked parties without an address store the backslash and blank in all seven address values.
    // As soon as a name is given, it is stored trimmed and the other fields stay empty. Without a
    // party everything is empty.
    const Fall faelle[] = {
        {{true, true, false}, "", "\\2", "\\ ", "\\ "},
        {{true, false, false}, " Meier ", "0", "", "Meier"},
        {{false, false, false}, "", "", "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        // This hook takes the place of running the dialog modally: it gets the dialog ready to be
        // shown, acts as the user and returns the button. It refers to the loop variable, which is
        // sound because it is replaced before the next click.
        w->Dialog_Zeigen = [&f](QDialog *d) {
            auto *dlg = static_cast<TForm_Suche_VKaeufer *>(d);
            // The dialog opens with the values stored by the row before, so it is emptied first;
            // otherwise a name or a tick would carry over.
            dlg->Bb_ZuruecksetzenClick();
            dlg->SE_Kaeufer_Nachname->setText(QString::fromUtf8(f.nachname));
            dlg->ckb_Kaeufer->setChecked(f.boxen.Kaeufer);
            dlg->ckb_Verkaeufer->setChecked(f.boxen.Verkaeufer);
            dlg->ckb_Sonstige->setChecked(f.boxen.Sonstige);
            return static_cast<int>(ModalResult::Ok);
        };
        w->btnAdressenClick();
        EXPECT_EQ(w->Get_Kaeufer_Art(), QString::fromLatin1(f.art));
        EXPECT_EQ(w->Wert(QStringLiteral("FSSKaeufer_Nachname")), QString::fromLatin1(f.nachname_gespeichert));
        for (const char *n : {"FSSKaeufer_PLZ", "FSSKaeufer_ORT", "FSSKaeufer_STRASSE", "FSSKaeufer_HausNR",
                              "FSSKaeufer_Vorname", "FSSKaeufer_Firma"})
            EXPECT_EQ(w->Wert(QString::fromLatin1(n)), QString::fromLatin1(f.gespeichert)) << n;
        // The first character of an empty code is the terminating NUL and counts as false, so the
        // tick on the button appears only when a party code is stored.
        EXPECT_EQ(w->btnAdressen->QZButtonGlyphType(), *f.art ? btnGlyphAssistentHaken : btnGlyphAssistent);
    }
    // opening: "\ " ticks all three boxes and shows no address
    w->Setze_Wert(QStringLiteral("FSSKaeufer_ART"), QStringLiteral("\\ "));
    // One address value is the placeholder and the next a real text, so the test shows that the
    // dialog hides the first and still displays the second.
    w->Setze_Wert(QStringLiteral("FSSKaeufer_ORT"), QStringLiteral("\\ "));
    w->Setze_Wert(QStringLiteral("FSSKaeufer_PLZ"), QStringLiteral("12345"));
    // The values are copied out while the dialog is open, as the reset inside the hook wipes them
    // before the checks after the click.
    FS_Parteien gezeigt;
    QString ort, plz;
    w->Dialog_Zeigen = [&](QDialog *d) {
        auto *dlg = static_cast<TForm_Suche_VKaeufer *>(d);
        gezeigt = {dlg->ckb_Kaeufer->isChecked(), dlg->ckb_Verkaeufer->isChecked(), dlg->ckb_Sonstige->isChecked()};
        ort = dlg->SE_Kaeufer_Ort->text();
        plz = dlg->SE_Kaeufer_PLZ->text();
        // the dialog's reset unticks the boxes
        dlg->Bb_ZuruecksetzenClick();
        EXPECT_FALSE(dlg->ckb_Kaeufer->isChecked() || dlg->ckb_Verkaeufer->isChecked()
                     || dlg->ckb_Sonstige->isChecked());
        // The dialog is left empty and unticked but cancelled, so anything taken over in spite of
        // that would overwrite the stored code checked at the end.
        return static_cast<int>(ModalResult::Cancel);
    };
    w->btnAdressenClick();
    EXPECT_EQ(gezeigt, (FS_Parteien {true, true, true}));
    EXPECT_EQ(ort, QString());
    EXPECT_EQ(plz, QStringLiteral("12345"));
    // cancelled: nothing changes
    EXPECT_EQ(w->Get_Kaeufer_Art(), QStringLiteral("\\ "));
}

TEST_F(FS_Fenster_DB, KatasterUndRadius)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    struct Fall {
        const char *x, *y, *r;
        const char *bereichR, *bereichH;
    };
    // A range is formed for each coordinate on its own: 2500000 with radius 100 gives
    // 2499900:2500100, while the missing height leaves its range empty without making OK fail.
    const Fall faelle[] = {
        {"2500000", "", "100", "2499900:2500100", ""},
        {"2500000", "5700000", "50", "2499950:2500050", "5699950:5700050"},
    };
    for (const Fall &f : faelle) {
        w->Dialog_Zeigen = [&f](QDialog *d) {
            auto *dlg = static_cast<TForm_Suchen_Frei_Kataster *>(d);
            // On the second round the dialog already shows the radius kept from the first. It is
            // emptied before the centre is typed, because the radius guard watches the coordinates
            // while a radius is set.
            dlg->ED_Radius->clear();
            dlg->Ed_EntfX->setText(QString::fromLatin1(f.x));
            dlg->Ed_EntfY->setText(QString::fromLatin1(f.y));
            dlg->ED_Radius->setText(QString::fromLatin1(f.r));
            dlg->Suchedit(QStringLiteral("SE_Nutzung_AZ"))->setText(QStringLiteral("40:60"));
            dlg->CheckBox_Hauptflurstueck->setCheckState(Qt::Checked);
            return static_cast<int>(ModalResult::Ok);
        };
        w->Button1Click();
        EXPECT_EQ(w->Get_GK_R_Radius(), QString::fromLatin1(f.bereichR));
        EXPECT_EQ(w->Get_GK_H_Radius(), QString::fromLatin1(f.bereichH));
        // Centre and radius are kept as typed beside the derived ranges, so the dialog can show
        // the original input again.
        EXPECT_EQ(w->Get_GK_Radius(), QString::fromLatin1(f.r));
        EXPECT_EQ(w->Get_GK_R(), QString::fromLatin1(f.x));
    }
    EXPECT_EQ(w->Get_Nutzung_AZ(), QStringLiteral("40:60"));
    // A ticked box is given as 1, although Qt::Checked has the value 2; a box that the hook did
    // not touch is given as 2. The getters use their own coding, not Qt's.
    EXPECT_EQ(w->Get_Hauptflurstueck(), 1);
    EXPECT_EQ(w->Get_Bruchteilseigentum(), 2);
    // shown again, the dialog gets the kept values
    QString radius;
    Qt::CheckState haupt {};
    w->Dialog_Zeigen = [&](QDialog *d) {
        auto *dlg = static_cast<TForm_Suchen_Frei_Kataster *>(d);
        radius = dlg->ED_Radius->text();
        haupt = dlg->CheckBox_Hauptflurstueck->checkState();
        return static_cast<int>(ModalResult::Cancel);
    };
    w->Button1Click();
    // 50 comes from the second row, so the last confirmed input has replaced the first.
    EXPECT_EQ(radius, QStringLiteral("50"));
    EXPECT_EQ(haupt, Qt::Checked);
}

// The radius guard of the cadastre dialog, and OK refused for a radius
// that forms no range.
TEST_F(FS_Fenster_DB, RadiuswaechterDesKatasterdialogs)
{
    TForm_Suchen_Frei_Kataster dlg(dm->Dienste());
    // The radius has to stand before the coordinate is entered, since an interval is refused only
    // in a radius search.
    dlg.ED_Radius->setText(QStringLiteral("100"));
    dialogs.messages.clear();
    dlg.Ed_EntfX->setText(QStringLiteral("2500000:2501000"));
    // Exactly one message: the guard corrects the text itself, and that second change must not
    // report again.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Bei der Radiussuche darf kein Intervall für GK-Rechts "
                                                       "angegeben werden!\nBitte korrigieren Sie den Wert."));
    // Only the colon is taken out; the digits on both sides move together and the user has to
    // correct the number, as the message asks.
    EXPECT_EQ(dlg.Ed_EntfX->text(), QStringLiteral("25000002501000"));
    dlg.Ed_EntfX->setText(QStringLiteral("abc"));
    // Typing "abc" raises no message, since the guard looks for intervals. The check whether a
    // range can be formed comes with OK, which reports the second message and leaves the dialog
    // open, so result() keeps its initial 0.
    dlg.done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(dlg.result(), 0);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("Für die Radiussuche")));
}

TEST_F(FS_Fenster_DB, BesonderheitenAbbrechenStelltWiederHer)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    // The window keeps this dialog for its whole life, so its edits are themselves the store of
    // the criteria and Cancel has to put the old texts back.
    TForm_Suche_Besonderheiten *b = w->Besonderheiten;
    ASSERT_EQ(b->Suchedits().size(), 13);
    b->Suchedit(QStringLiteral("SE_Bes_Beschr"))->setText(QStringLiteral("Altlast"));
    // Cancel comes first because it must bring back "Altlast". After a confirmed round the text to
    // return to would be "Wegerecht".
    for (const bool ok : {false, true}) {
        // Called directly because the dialog is not really shown here. The texts present at this
        // moment are the ones Cancel returns to.
        b->FormShow();
        b->Suchedit(QStringLiteral("SE_Bes_Beschr"))->setText(QStringLiteral("Wegerecht"));
        b->Suchedit(QStringLiteral("SE_Teilb_Wert"))->setText(QStringLiteral("5"));
        b->done(static_cast<int>(ok ? ModalResult::Ok : ModalResult::Cancel));
        EXPECT_EQ(b->Suchedit(QStringLiteral("SE_Bes_Beschr"))->text(),
                  ok ? QStringLiteral("Wegerecht") : QStringLiteral("Altlast"));
        EXPECT_EQ(b->Suchedit(QStringLiteral("SE_Teilb_Wert"))->text(), ok ? QStringLiteral("5") : QString());
    }
    // the window's source reads the dialog itself; the window's own reset empties it
    EXPECT_EQ(w->Quelle()->Seite(FS_Seite::Besonderheiten)->Text(QStringLiteral("SE_Bes_Beschr")),
              QStringLiteral("Wegerecht"));
    w->Bb_ZuruecksetzenClick();
    EXPECT_EQ(b->Suchedit(QStringLiteral("SE_Bes_Beschr"))->text(), QString());
}

// Permanent public-use areas: sub-market 1 or 2 without object kind and a
// "bleibende" area show the result tab with the page of those areas, in its
// narrow layout for sub-market 2.
TEST_F(FS_Fenster_DB, BleibendeGemeinbedarfsflaeche)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 2, nullptr);
    // waehlen() without a name leaves the object kind alone, so the choice is removed here and the
    // window told about it. An object kind would lead to its own type and tabs.
    w->CB_Objektart->setCurrentIndex(-1);
    w->Setze_Objektart();
    EXPECT_FALSE(w->Karte_Sichtbar(FS_Karte::Ergebnis));
    w->Dialog_Zeigen = [](QDialog *d) {
        auto *dlg = static_cast<TForm_Suche_Gemeinbedarfsflaechen *>(d);
        // The list is filled from N_GEMEINBEDARF_1, which holds the single row 'bleibende' from
        // the fixture.
        EXPECT_EQ(dlg->SC_Flaeche->count(), 1);
        dlg->SE_Flaeche->setText(QStringLiteral("bleibende"));
        return static_cast<int>(ModalResult::Ok);
    };
    w->SpeedButton7Click();
    EXPECT_EQ(w->Get_Gemein_Flaeche(), QStringLiteral("bleibende"));
    EXPECT_TRUE(w->Karte_Sichtbar(FS_Karte::Ergebnis));
    // The permanent area chosen in the dialog is still stored, so the arguments decide: sub-market
    // 2 with an empty text qualifies, sub-market 3 with the same arguments does not.
    EXPECT_TRUE(w->Ist_Bleibende_Gemeinbedarfsflaeche(2, QString(), false));
    EXPECT_FALSE(w->Ist_Bleibende_Gemeinbedarfsflaeche(2, QStringLiteral("Bleibende"), true));
    EXPECT_FALSE(w->Ist_Bleibende_Gemeinbedarfsflaeche(3, QString(), false));

    // This first call creates the page and puts it into the result tab; the controls can be added
    // to it only afterwards.
    w->Zeige_Seite_BleibendeGBF(false);
    TForm_StdTS_Suche *seite = w->Seite(FS_Seite::Erg_BleibendeGBF);
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->parentWidget(), w->Karte(FS_Karte::Ergebnis));
    // the controls the layout moves, as the page carries them
    const auto kind = [seite](const char *n, int y) {
        // Plain frames are enough, as the layout finds the controls by object name and just moves,
        // sizes or hides them. The page owns them.
        auto *f = new QFrame(seite);
        f->setObjectName(QString::fromLatin1(n));
        f->setGeometry(10, y, 100, 20);
        return f;
    };
    QFrame *bevel = kind("Bevel1", 0);
    QFrame *qm = kind("SE_Erg_KaufpreisQM", 40);
    QFrame *preis = kind("SE_Erg_KaufpreisBereinigt", 80);
    QFrame *flaeche = kind("SE_Erg_Gesamtflaeche", 120);
    // In the narrow layout the price per square metre and the total area are hidden, and the
    // adjusted price moves up from 80 to 40 into the gap.
    w->Zeige_Seite_BleibendeGBF(false);
    EXPECT_EQ(bevel->size(), QSize(393, 81));
    EXPECT_EQ(preis->y(), 40);
    EXPECT_TRUE(qm->isHidden());
    EXPECT_TRUE(flaeche->isHidden());
    waehlen(w, 1, nullptr);
    w->CB_Objektart->setCurrentIndex(-1);
    w->Setze_Objektart();
    // Switching to sub-market 1 has to undo the narrow layout on the same page: the adjusted price
    // returns to 80 and the hidden field comes back, so the layout must not depend on where the
    // controls were last.
    w->Zeige_Seite_BleibendeGBF(false);
    EXPECT_EQ(bevel->size(), QSize(697, 129));
    EXPECT_EQ(preis->y(), 80);
    EXPECT_FALSE(qm->isHidden());
}

TEST_F(FS_Fenster_DB, Suchart208Und209)
{
    TSucheAuswertung e;
    e.Suchformular_Erzeugen(true, 208, 8);
    // Asked for with false after the engine has built the window; the result must be that window,
    // which is why null would be a failure.
    TForm_Suchen_FreieSelektion *w = FreieSelektion_Fenster(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Suchart, 208);
    EXPECT_TRUE(w->Suchedit(QStringLiteral("SE_RegNr"))->isHidden());
    EXPECT_EQ(w->property("HelpContext").toInt(), 1300120);
    // collected without showing: the lists hold the contract table
    EXPECT_EQ(e.Hilfslisten->Tabellen.value(0), QStringLiteral("VERTRAGSDATEN"));
    // The same window is switched from kind 208 to 209, so what 208 hid has to be shown again: the
    // register number returns and the field selection button goes.
    e.Suchformular_Erzeugen(true, 209, 9);
    EXPECT_TRUE(w->BitBtnFeldauswahl->isHidden());
    EXPECT_FALSE(w->Suchedit(QStringLiteral("SE_RegNr"))->isHidden());
    EXPECT_EQ(w->Profilart(), 209);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A run through the engine writes and opens one statement; the window and
// its values are kept for the next run, a fixed committee is shown.
TEST_F(FS_Fenster_DB, LaufDurchDieMaschine)
{
    TSucheAuswertung e;
    e.Suchformular_Erzeugen(true, 201, 0);
    // 1 stands for a run that was carried out; the statement and the hits are read only after it.
    EXPECT_EQ(e.Ergebnis, 1);
    const QString sql = e.Anfrage().Anweisung.join(QLatin1Char('\n'));
    // over the contract row alone: no DISTINCT, no contract can come twice
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT (SELECT GAA.BEZ"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("VERTRAGSDATEN"))) << sql.toStdString();
    QList<int> ids = treffer(e);
    // The order of the hits is not part of this test, so they are sorted before the comparison.
    // Without criteria both contracts of the fixture are found, whatever their kind.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int> {1, 2}));
    TForm_Suchen_FreieSelektion *w = FreieSelektion_Fenster(false);
    ASSERT_NE(w, nullptr);
    // The engine finds the criteria window through the search kind, so the kind is set before
    // asking for it.
    e.Suchart = 201;
    EXPECT_EQ(e.Suchformular_Ermitteln(), w);
    // the re-query of kind 224 runs the window without reset, on the keys
    w->Suchedit(QStringLiteral("SE_Notar"))->setText(QStringLiteral("Meier"));
    e.Suche_Starten_FreieSelektion(true, search::Suchanfrage::Mit_IDListe(224, {QStringLiteral("2")}));
    EXPECT_EQ(e.Ergebnis, 1);
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Notar"))->text(), QStringLiteral("Meier"));
    // The keys become part of the statement, so one that is not a number must stop the run. The
    // exception reaches the caller and is not turned into a message, as the empty message list
    // below confirms.
    EXPECT_THROW(
        e.Suche_Starten_FreieSelektion(true, search::Suchanfrage::Mit_IDListe(224, {QStringLiteral("2;DROP")})),
        qz::Exception);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A profile keeps the window, its hidden values, the special features and
// the pages; loading resets first, chooses the sub-market and object kind
// again and leaves a fixed committee identifier alone.
TEST_F(FS_Fenster_DB, SuchprofilHinUndZurueck)
{
    // Installed before the profile is saved, so that the profile code knows the search controls
    // whose values it has to write and read.
    Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 4, "Wohnung");
    w->Suchedit(QStringLiteral("SE_Notar"))->setText(QStringLiteral("Meier"));
    w->Setze_Wert(QStringLiteral("FSSGemein_Flaeche"), QStringLiteral("3"));
    w->Besonderheiten->Suchedit(QStringLiteral("SE_Bes_Beschr"))->setText(QStringLiteral("Altlast"));
    // Saved on purpose with a committee other than the one fixed later, so that the end of the
    // test can tell which of the two wins.
    w->Suchedit(QStringLiteral("SE_GAAKennung"))->setText(QStringLiteral("Süd"));
    w->PageControl1->setCurrentWidget(w->Karte(FS_Karte::Boden));
    TForm_StdTS_Suche *ubbl = w->Seite(FS_Seite::UBBL);
    ASSERT_NE(ubbl, nullptr);
    // Page and edit get object names because a profile keeps its values under the names of the
    // controls; an unnamed edit could not be matched again on loading.
    ubbl->setObjectName(QStringLiteral("Form_Suchen_UBBL"));
    auto *seitenedit = new TQZ_SearchEdit(ubbl);
    seitenedit->setObjectName(QStringLiteral("SE_Probe"));
    seitenedit->setText(QStringLiteral("7"));
    const int id = profile.Suchprofil_Neu_Speichern(QStringLiteral("Wohnungen"), 201, {}, w, false, 0, 0);

    // On the contract tab the reset covers the whole window, so the type falls back to 0 and the
    // edit on the page is emptied. What is found after loading must therefore come from the
    // profile.
    w->PageControl1->setCurrentWidget(w->TS_Vertragsdaten);
    w->Bb_ZuruecksetzenClick();
    EXPECT_EQ(w->ART, 0);
    EXPECT_EQ(seitenedit->text(), QString());
    // Set after saving and so unknown to the profile. It must be gone after loading, which shows
    // that loading resets first.
    w->Suchedit(QStringLiteral("SE_Urkundennr"))->setText(QStringLiteral("U1"));
    admin.executeImmediate(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'Nord')"));
    dm->GAA_Kennung_Aktiv = true;
    // The lists are read again before the committee is fixed, since key 7 was added just now and
    // its designation 'Nord' has to be found.
    w->Fuelle_Auswahllisten();
    w->GAAKennung_Festlegen(7);
    // The button loads the profile whose key stands in Profil_ID; it is set back to 0 afterwards
    // so that later clicks do not refer to it.
    w->Profil_ID = id;
    w->BitBtnOpenProfilClick();
    w->Profil_ID = 0;
    EXPECT_EQ(w->CB_Teilmarkt->property("Tag").toInt(), 4);
    EXPECT_EQ(w->ART, 5);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("freie Selektion  Objektart: Wohnungseigentum"));
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Notar"))->text(), QStringLiteral("Meier"));
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Urkundennr"))->text(), QString());
    EXPECT_EQ(w->Get_Gemein_Flaeche(), QStringLiteral("3"));
    EXPECT_EQ(w->Besonderheiten->Suchedit(QStringLiteral("SE_Bes_Beschr"))->text(), QStringLiteral("Altlast"));
    EXPECT_EQ(seitenedit->text(), QStringLiteral("7"));
    // the fixed committee shows its designation, whatever the profile held
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_GAAKennung"))->text(), QStringLiteral("Nord"));
    // A fixed committee is shown but cannot be changed: the panel is visible and disabled.
    EXPECT_FALSE(w->pnlGAAKennung->isEnabled());
    EXPECT_FALSE(w->pnlGAAKennung->isHidden());
    w->GAAKennung_Freigeben();
}

// The profile saved from the result list holds the criteria of the search
// that filled it, and loaded again gives them back with the sub-market.
TEST_F(FS_Fenster_DB, ProfilAusDerErgebnisliste)
{
    Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 4, "Wohnung");
    w->Suchedit(QStringLiteral("SE_Notar"))->setText(QStringLiteral("Meier"));
    auto *f = new TForm_Suchergebnis(dm.get());
    // The test deletes the form itself at the end; with this attribute set, closing it would
    // delete it a second time.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Suche_Starten(true, 201, 0);
    // The result form has to lead back to the very window that held the criteria, because that
    // window is what the profile is saved from.
    ASSERT_EQ(f->Auswertung->Suchformular_Ermitteln(), w);
    const int id = profile.Suchprofil_Neu_Speichern(QStringLiteral("Notar"), f->Suchart(), {},
                                                    f->Auswertung->Suchformular_Ermitteln(), true, 0, 1);
    QString notar;
    // Reads the stored field directly, so a mistake in saving is told apart from one in loading.
    EXPECT_TRUE(profile.Lese_Suchfeld_Wert(id, QStringLiteral("SE_Notar"), notar));
    EXPECT_EQ(notar, QStringLiteral("Meier"));
    // Emptied first, so that sub-market and notary below can come from the profile alone.
    w->Bb_ZuruecksetzenClick();
    profile.Suchprofil_Laden(id, f->Suchart(), w);
    EXPECT_EQ(w->CB_Teilmarkt->property("Tag").toInt(), 4);
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_Notar"))->text(), QStringLiteral("Meier"));
    delete f;
}

// After a confirmed free selection the result window's caption carries
// what follows "freie Selektion" in the criteria window's caption.
TEST_F(FS_Fenster_DB, TitelDesSuchergebnisses)
{
    TForm_Suchen_FreieSelektion *w = fenster();
    waehlen(w, 4, "Wohnung");
    auto *f = new TForm_Suchergebnis(dm.get());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Suche_Starten(true, 201, 0);
    EXPECT_EQ(f->Auswertung->Ergebnis, 1);
    // "freie Selektion" is cut off and the rest is appended with its two leading blanks, which is
    // why two blanks stand after "Suchergebnis".
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Suchergebnis  Objektart: Wohnungseigentum"));
    delete f;
}

} // namespace
