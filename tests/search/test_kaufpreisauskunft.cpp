// The criteria windows of the purchase-price enquiry: their reset, captions,
// radius guard and pick lists, and a search of every enquiry kind run by the
// engine through the registered runners against a seeded database.

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/kaufpreisauskunft_laeufe.h"
#include "search/ui/profilbaum.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_stdsuchform.h"
#include "search/ui/tform_suchergebnis.h"
#include "search/ui/tform_suchprofile.h"
#include "tests/search/ohnedatenbank.h"
#include "tests/search/suchmodul.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace qz;
using namespace qz::search;

namespace {

// Builds the criteria window for f directly from its class, owned by the caller and not entered in
// the shared set of Kaufpreisauskunft_Fenster. The tests without a database use it, so that each
// starts with a fresh window that dies with the unique_ptr. The concrete type is lost on return:
// callers reach the controls through the base class or by object name.
std::unique_ptr<TForm_Kaufpreisauskunft_Basis> fenster(Suchformular f, Dienste &d)
{
    switch (f) {
    case Suchformular::Unbebaut: return std::make_unique<TForm_Suchen_UnbebautesBaureifesLand>(d);
    case Suchformular::BebGrdst: return std::make_unique<TForm_Kaufpreisauskunft_BebGrdst>(d);
    case Suchformular::Werd_Baul: return std::make_unique<TForm_Kaufpreisauskunft_Werd_Baul>(d);
    case Suchformular::FlLandForst: return std::make_unique<TForm_Kaufpreisauskunft_FlLandForst>(d);
    case Suchformular::WTE: return std::make_unique<TForm_Kaufpreisauskunft_WTE>(d);
    case Suchformular::Erbbau: return std::make_unique<TForm_Kaufpreisauskunft_Erbbau>(d);
    // WTE_EBR has no case of its own and lands here. So would any further enumerator, which is why
    // a kind added to kFenster needs its own case above.
    default: return std::make_unique<TForm_Kaufpreisauskunft_WTE_EBR>(d);
    }
}

// Drives two loops: the reset test walks it to cover each window, and the destructor of the
// database fixture walks it to take the registered windows down. A window left out is neither
// checked nor removed between tests.
const Suchformular kFenster[] = {Suchformular::Unbebaut,    Suchformular::BebGrdst, Suchformular::Werd_Baul,
                                 Suchformular::FlLandForst, Suchformular::WTE,      Suchformular::Erbbau,
                                 Suchformular::WTE_EBR};

// Puts a text into every search edit of each window and resets by the button handler. Only
// SE_Geeignet may hold something afterwards, the preset \nein (one backslash, doubled in the
// literal), which leaves out contracts marked unsuitable.
TEST(Kaufpreisauskunft, ZuruecksetzenLeertJedesFensterBisAufDieEignung)
{
    test::RecordingDialogs dialoge;
    test::OhneDatenbank ohne;
    for (Suchformular f : kFenster) {
        auto w = fenster(f, ohne.Dienste());
        SCOPED_TRACE(w->objectName().toStdString());
        const QList<TQZ_SearchEdit *> edits = w->findChildren<TQZ_SearchEdit *>();
        // The loops below would pass on an empty list, so a window whose edits are not found has
        // to stop here.
        ASSERT_GT(edits.size(), 10);
        // The text is a plain number because coordinates and radius are among the edits in some
        // windows and object to a range while it is being set. A colon here could bring up
        // messages and upset the last check.
        for (TQZ_SearchEdit *e : edits)
            e->setText(QStringLiteral("7"));
        w->Bb_ZuruecksetzenClick();
        for (TQZ_SearchEdit *e : edits)
            EXPECT_EQ(e->text(), e->objectName() == QLatin1String("SE_Geeignet") ? QStringLiteral("\\nein") : QString())
                << e->objectName().toStdString();
        EXPECT_EQ(w->Profil_ID, 0);
        // every pick list is tied to the edit beside it
        for (TQZ_SearchCombo *c : w->findChildren<TQZ_SearchCombo *>())
            EXPECT_NE(c->Edit(), nullptr) << c->objectName().toStdString();
        EXPECT_NE(w->findChild<QObject *>(QStringLiteral("BitBtnOpenProfil")), nullptr);
        EXPECT_NE(w->findChild<QObject *>(QStringLiteral("Bb_Zuruecksetzen")), nullptr);
    }
    // The recorder outlives all the windows, so this covers construction, filling, reset and
    // destruction of every one.
    EXPECT_TRUE(dialoge.messages.isEmpty());
}

// AllowLoad == false marks an edit that no profile may fill, and Zuruecksetzen of an enquiry
// window passes over it. The criteria page tested further down behaves differently and empties
// such edits too.
TEST(Kaufpreisauskunft, ProfilloserSucheditBleibtBeimZuruecksetzen)
{
    test::OhneDatenbank ohne;
    TForm_Kaufpreisauskunft_BebGrdst w(ohne.Dienste());
    TQZ_SearchEdit *ort = w.Suchedit(QStringLiteral("Ed_Orte"));
    ort->AllowLoad = false;
    ort->setText(QStringLiteral("Nordstadt"));
    w.Zuruecksetzen();
    EXPECT_EQ(ort->text(), QStringLiteral("Nordstadt"));
}

// Delivers the focus loss straight to the widget. sendEvent is synchronous and does not take
// ownership, so the event can live on the stack and the handlers have finished when this returns.
// The widget need not have had the focus, which keeps the tests independent of the window system.
void verlassen(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(w, &e);
}

// The checks bound to the edits run when an edit is left.
TEST(Kaufpreisauskunft, PruefungenBeimVerlassen)
{
    test::RecordingDialogs dialoge;
    test::OhneDatenbank ohne;
    TForm_Kaufpreisauskunft_BebGrdst w(ohne.Dienste());
    w.show(); // (a window that is closing checks nothing)
    // One edit by object name, the text put into it and the message expected on leaving. A null
    // meldung means the text is accepted.
    struct Fall {
        const char *edit, *text, *meldung;
    };
    // each refusal names the field by its caption
    const Fall faelle[] = {
        {"Ed_Baujahr", "5<", "Feld \"Baujahr\": \"5<\" ist keine gültige Suchanfrage für ganzahlige Werte."},
        {"Ed_Baujahr", "1e308", "Feld \"Baujahr\": \"1e308\" ist keine gültige Suchanfrage für ganzahlige Werte."},
        {"Ed_WFL", "x", "Feld \"Wohnfläche\": \"x\" ist keine gültige Suchanfrage für Gleitkommawerte."},
        {"SE_Vertragsdatum", "31.02.2000",
         "Feld \"Vertragsdatum\": \"31.02.2000\" ist keine gültige Suchanfrage für Datumswerte."},
        {"SE_BauweiseTyp", "(leerer eintrag)",
         "Feld \"Bauweise Typ\": Die Suche nach leeren Einträgen ist in Steuerfeldern nicht möglich."},
        {"Ed_Baujahr", "1990:2000", nullptr},
        {"SE_Strasse", "(LEERER EINTRAG)", nullptr},
    };
    // Each round sets, leaves and compares. The window is shared by all cases and keeps the
    // refused texts, but only the edit being left is checked, so one case does not disturb the
    // next. The pairs are chosen to differ in one respect: 1990:2000 is a valid integer criterion
    // where 5< is not, and the search for empty entries is refused for SE_BauweiseTyp but allowed
    // for SE_Strasse, whatever the case of the letters.
    for (const Fall &f : faelle) {
        // The recorder collects across cases; without clearing it, the count of one below would
        // fail from the second refusal on.
        dialoge.messages.clear();
        TQZ_SearchEdit *e = w.Suchedit(QString::fromLatin1(f.edit));
        e->setText(QString::fromUtf8(f.text));
        verlassen(e);
        if (!f.meldung) {
            EXPECT_TRUE(dialoge.messages.isEmpty()) << f.edit;
            continue;
        }
        // Must be an ASSERT: the next line reads element 0.
        ASSERT_EQ(dialoge.messages.size(), 1) << f.edit;
        EXPECT_EQ(dialoge.messages[0].text, QString::fromUtf8(f.meldung));
    }
}

// A criteria form whose field holds a text it refuses is left with its
// cancel button or with Escape without a word: the criteria go anyway.
TEST(Kaufpreisauskunft, EinFormularMitFalscherEingabeLaesstSichAbbrechen)
{
    test::RecordingDialogs dialoge;
    // Both ways out get a form of their own, since the first round leaves its form closed with a
    // result already set.
    for (const bool escape : {false, true}) {
        TForm_StdSuchForm f;
        auto *rahmen = new QWidget(&f);
        auto *e = new QLineEdit(rahmen);
        (new QFormLayout(rahmen))->addRow(QStringLiteral("Baujahr:"), e);
        // Bound by hand to a bare QLineEdit, with the integer check whose refusal of 1e308 the
        // previous test shows for Ed_Baujahr. Leaving this edit in the ordinary way would
        // therefore bring a message.
        Pruefung_Binden(e, Suchfeldpruefung::Art::Integer_Suche);
        f.show();
        // Qt gives a widget the focus only in the active window. Without this, setFocus might not
        // take effect and the cancel click would not take the focus away from the edit, so the
        // check would never be tempted to run.
        QApplication::setActiveWindow(&f);
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("1e308"));
        // Only what is said while leaving counts, so anything recorded during typing is dropped
        // first.
        dialoge.messages.clear();
        if (escape)
            QTest::keyClick(e, Qt::Key_Escape);
        else
            QTest::mouseClick(f.Button_Cancel, Qt::LeftButton);
        EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(u'\n').toStdString();
        EXPECT_FALSE(f.isVisible()) << escape;
        // Both ways must end with the same code, because a caller of the dialog tells a cancelled
        // form from a confirmed one by it.
        EXPECT_EQ(f.result(), static_cast<int>(ModalResult::Cancel));
    }
}

// A criteria page empties every edit, also those a profile may not fill.
TEST(Kaufpreisauskunft, SeiteLeertAuchGeschuetzteSuchedits)
{
    // The controls are added after the page has been constructed, so its reset has to reach
    // children it did not create itself.
    TForm_StdTS_Suche seite;
    auto *e = new TQZ_SearchEdit(&seite);
    e->AllowLoad = false;
    e->setText(QStringLiteral("x"));
    auto *liste = new QComboBox(&seite);
    liste->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // Filling an empty combo box selects entry 0 by itself. Entry 1 is chosen so that the return
    // to 0 can be told from a reset that did nothing.
    liste->setCurrentIndex(1);
    seite.Felder_ZuruecksetzenClick();
    EXPECT_EQ(e->text(), QString());
    EXPECT_EQ(liste->currentIndex(), 0);
}

// A window, the kind it is switched to and the captions that must follow. Several windows serve
// two kinds, so f alone does not settle the title.
struct Titelfall {
    Suchformular f;
    int art;
    const char *titel;
    const char *flaeche; // the label of the living/usable area, if any
};

// Carries no state; it exists to give the parameterised cases their suite.
class Titel : public ::testing::TestWithParam<Titelfall>
{ };

// The kind is set first and the display arranged after it, since title and area label depend on
// the kind. A null flaeche skips the label, for windows where none is expected.
TEST_P(Titel, NachArt)
{
    const Titelfall &t = GetParam();
    test::OhneDatenbank ohne;
    auto w = fenster(t.f, ohne.Dienste());
    w->Suchart_Setzen(t.art);
    w->Anzeige_Einrichten();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(t.titel));
    if (t.flaeche) {
        auto *l = w->findChild<QLabel *>(QStringLiteral("Label_WohnNutzFlaeche"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(t.flaeche));
    }
    // The profile kind is normally the search kind itself. The land and forestry window is the
    // exception: set to 19, it still answers 4, so its profiles are kept under one number.
    EXPECT_EQ(w->Profilart(), t.f == Suchformular::FlLandForst ? 4 : t.art);
}

// The pairs 5/6, 13/12 and 8/9 each run through one window class with two kinds, which shows that
// the captions come from the kind and not from the class.
INSTANTIATE_TEST_SUITE_P(
    Kaufpreisauskunft, Titel,
    ::testing::Values(
        Titelfall {Suchformular::WTE, 5, "Kaufpreisauskunft: Wohnungseigentum", "Wohnfläche:"},
        Titelfall {Suchformular::WTE, 6, "Kaufpreisauskunft: Teileigentum", "Nutzfläche:"},
        Titelfall {Suchformular::WTE_EBR, 13, "Kaufpreisauskunft: Wohnungserbbaurecht", "Wohnfläche:"},
        Titelfall {Suchformular::WTE_EBR, 12, "Kaufpreisauskunft: Teileigentumserbbaurecht", "Nutzfläche:"},
        Titelfall {Suchformular::Erbbau, 8, "Kaufpreisauskunft: Erbbaurecht", nullptr},
        Titelfall {Suchformular::Erbbau, 9, "Kaufpreisauskunft: Erbbaugrundstück", nullptr},
        Titelfall {Suchformular::FlLandForst, 19, "Kaufpreisauskunft: Objektart: land- und forstw. Flächen", nullptr}));

// The guard runs on each change of text, not on leaving the field, so setText is enough to trigger
// it. The message count only grows (1, 2, 2, 3), and each step adds at most one, which also shows
// that correcting a field raises no second message.
TEST(Kaufpreisauskunft, RadiusDuldetKeinIntervall)
{
    test::RecordingDialogs dialoge;
    test::OhneDatenbank ohne;
    TForm_Suchen_UnbebautesBaureifesLand w(ohne.Dienste());
    // without a radius a range is a valid criterion
    w.Ed_EntfX->setText(QStringLiteral("5:10"));
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // a radius afterwards: the message, the coordinate keeps its range
    w.Radius->setText(QStringLiteral("50"));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].text, QStringLiteral("Bei der Radiussuche darf kein Intervall für GK-Rechts "
                                                       "angegeben werden!\nBitte korrigieren Sie den Wert."));
    // The check started by the radius only reports; it does not touch the coordinate, unlike the
    // correction of a field that is itself being edited.
    EXPECT_EQ(w.Ed_EntfX->text(), QStringLiteral("5:10"));
    // typing a range into the northing while a radius stands removes it
    w.Ed_EntfY->setText(QStringLiteral("7:9"));
    ASSERT_EQ(dialoge.messages.size(), 2);
    EXPECT_TRUE(dialoge.messages[1].text.contains(QStringLiteral("GK-Hoch")));
    // Only the colon is taken out and the digits close up, so 7:9 becomes 79. The easting still
    // holds 5:10 at this point and yet adds no message: a change in one coordinate checks that
    // coordinate alone.
    EXPECT_EQ(w.Ed_EntfY->text(), QStringLiteral("79"));
    // Takes the range out of the easting before the radius changes again. Otherwise the next step
    // could bring up the message about the easting once more instead of the one about the radius.
    w.Ed_EntfX->setText(QStringLiteral("5"));
    EXPECT_EQ(dialoge.messages.size(), 2);
    w.Radius->setText(QStringLiteral("5:0"));
    ASSERT_EQ(dialoge.messages.size(), 3);
    EXPECT_TRUE(dialoge.messages[2].text.contains(QStringLiteral("für Radius")));
    // Same correction as in the northing: 5:0 loses its colon and stays as 50.
    EXPECT_EQ(w.Radius->text(), QStringLiteral("50"));
}

TEST(Kaufpreisauskunft, ErbbauZeigtBebauteOderUnbebauteKriterien)
{
    test::OhneDatenbank ohne;
    TForm_Kaufpreisauskunft_Erbbau w(ohne.Dienste());
    // isVisible is false for every child of a window not shown, so without this the expectations
    // on visible groups could not hold.
    w.show();
    EXPECT_TRUE(w.GB_Bebaut->isVisible());
    EXPECT_FALSE(w.GB_Unbebaut->isVisible());
    EXPECT_TRUE(w.BitBtnOpenProfil->isVisible());
    w.RB_Bebaut_Nein->click();
    EXPECT_FALSE(w.GB_Bebaut->isVisible());
    EXPECT_TRUE(w.GB_Unbebaut->isVisible());
    // The profile button goes together with the built-up criteria; it is offered only while
    // RB_Bebaut_Ja is chosen.
    EXPECT_FALSE(w.BitBtnOpenProfil->isVisible());
    // Reads the controls by object name, so renaming a radio button in the form changes what this
    // source finds.
    Formular_Kriterienquelle q(&w);
    EXPECT_FALSE(q.Markiert(QStringLiteral("RB_Bebaut_Ja")));
    EXPECT_TRUE(q.Markiert(QStringLiteral("RB_Bebaut_Nein")));
}

// Fixture with 15 object types of three contracts each, 45 in all. A contract's ID is art * 10 +
// nr, so an expected hit tells its own origin: 52 is the second row of type 5, 191 the first of
// type 19. The constructor seeds, connects and registers the runners; the destructor unregisters
// them and removes the windows, so that no test sees the state of another.
class Kaufpreisauskunft_DB : public test::Suchmodul
{
protected:
    Kaufpreisauskunft_DB()
    {
        for (const char *sql : {
                 "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord')",
                 "INSERT INTO N_GEEIGNET (ID, BEZ, SORT_ORDER) VALUES (1, 'ja', 1)",
                 "INSERT INTO N_GEEIGNET (ID, BEZ, SORT_ORDER) VALUES (2, 'nein', 2)",
                 "INSERT INTO N_ERBBAURECHT_KAEUFER (ID, BEZ) VALUES (1, 'Gemeinde')",
                 "INSERT INTO N_ERBBAUGRDST_KAEUFER (ID, BEZ) VALUES (1, 'Kirche')",
                 "INSERT INTO N_ERBBAUGRDST_KAEUFER (ID, BEZ) VALUES (2, 'Privat')",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        // per object type: a hit in Nordstadt without committee key, one
        // elsewhere, and one in Nordstadt marked unsuitable
        for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19}) {
            // Writes one contract. The town is quoted in the statement, while geeignet and gaa are
            // inserted bare, so the text NULL becomes a real null and "7" a number. The number
            // stands twice in the template as %2, once as text and once as integer.
            const auto zeile = [&](int nr, const char *ort, const char *geeignet, const char *gaa) {
                admin.executeImmediate(
                    QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART, VERTRAGSTYP, "
                                   "GR_ORTSNAME, GEEIGNET, GUTACHTERAUSSCHUSSKENNUNG) VALUES "
                                   "(%1, '%2', %2, 2024, %3, 1, '%4', %5, %6)")
                        .arg(art * 10 + nr)
                        .arg(art * 10 + nr)
                        .arg(art)
                        .arg(QString::fromUtf8(ort), QString::fromLatin1(geeignet), QString::fromLatin1(gaa)));
            };
            // With the preset \nein the first two rows pass, since a null suitability is not
            // "nein", and the third is left out by key 2. Adding the town Nordstadt removes the
            // second as well, so exactly nr 1 remains per type.
            zeile(1, "Nordstadt", "1", "NULL");
            zeile(2, "Südheim", "NULL", "7");
            zeile(3, "Nordstadt", "2", "7");
        }
        // Only contracts 11 and 12 get a land register entry and a parcel. The parcels share GK_H
        // 3000 and lie 600 apart in GK_R (2000 and 2600), which is the distance the radius test
        // plays on.
        admin.executeImmediate(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 11)"));
        admin.executeImmediate(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (2, 12)"));
        admin.executeImmediate(
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (1, 1, 2000, 3000)"));
        admin.executeImmediate(
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (2, 2, 2600, 3000)"));
        verbinden();
        Kaufpreisauskunft_Registrieren();
    }

    // Some tests ask for a window without an engine of their own, for example the one on streets.
    // Such windows stay registered until they are removed here.
    ~Kaufpreisauskunft_DB() override
    {
        Kaufpreisauskunft_Freigeben();
        for (Suchformular f : kFenster)
            TSucheAuswertung::Dialog_Entfernen(f);
    }

    // Sorts the IDs because the tests compare sets of hits, not the order in which the search
    // returns them. This template hides the one of the base class, so the call needs the
    // Suchmodul:: in front; without it the function would call itself.
    template <typename Suche>
    QList<int> treffer(const Suche &e)
    {
        QList<int> ids = Suchmodul::treffer(e);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Every enquiry kind with a town and the suitability default: the contract
// of its object type in that town (without committee key) and nothing else.
TEST_F(Kaufpreisauskunft_DB, JedeArtFindetIhreVertraege)
{
    // One engine serves all kinds in turn. The count of two criteria in every round therefore also
    // shows that nothing is carried over from the search before.
    TSucheAuswertung e;
    for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19}) {
        SCOPED_TRACE(art);
        // With true the window is made if there is none yet; with false only an existing one is
        // returned, or nullptr.
        TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular_der_Suchart(art), art, true);
        ASSERT_NE(w, nullptr);
        // Kinds such as 5 and 6 share a window, which may still hold the entries of the previous
        // round. The reset also puts in the \nein that the expected hits rely on.
        w->Bb_ZuruecksetzenClick();
        // the suitability list comes from the lookup table
        EXPECT_EQ(Formular_Kriterienquelle(w).Eintraege(QStringLiteral("SC_Geeignet")),
                  (QStringList {QStringLiteral("ja"), QStringLiteral("nein")}));
        // The town edit has a different name depending on the window: kinds 1 and 3, kinds 4 and
        // 19, and the rest.
        const char *ort = art == 1 || art == 3 ? "QZ_SearchEdit1" : art == 4 || art == 19 ? "SE_Ort" : "Ed_Orte";
        w->Suchedit(QString::fromLatin1(ort))->setText(QStringLiteral("Nordstadt"));
        e.Suchformular_Erzeugen(true, art, 0);
        EXPECT_EQ(e.Ergebnis, 1);
        // the built choice of the hereditary building right is "ja"
        const int objektart = art == 7 ? 8 : art == 9 ? 10 : art;
        EXPECT_EQ(treffer(e), QList<int> {objektart * 10 + 1});
        // The town and the suitability.
        EXPECT_EQ(e.Hilfslisten->Kriterium_Texte.size(), 2);
    }
    // with "nein" the unbuilt object type
    auto *erbbau =
        static_cast<TForm_Kaufpreisauskunft_Erbbau *>(Kaufpreisauskunft_Fenster(Suchformular::Erbbau, 7, false));
    // There is no reset before this search. The town and \nein left by the loop still stand in the
    // shared window, which is why only 91 is found and not 92 from Südheim.
    erbbau->RB_Bebaut_Nein->click();
    e.Suchformular_Erzeugen(true, 9, 0);
    EXPECT_EQ(treffer(e), QList<int> {91});
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Kaufpreisauskunft_DB, StrassenDesOrtsBeimVerlassen)
{
    for (const char *sql : {"INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (1, 'Lindenweg', 'Nordstadt')",
                            "INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (2, 'Am Markt', 'Nordstadt')",
                            "INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (3, 'Feldweg', 'Südheim')",
                            "INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (4, 'Ohne Ort', NULL)"})
        admin.executeImmediate(QString::fromUtf8(sql));
    // The new window starts with an empty street list, although the table already has a row
    // without a town. The list is filled only when the town edit is left, so each change below is
    // followed by verlassen.
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::BebGrdst, 2, true);
    Formular_Kriterienquelle q(w);
    EXPECT_TRUE(q.Eintraege(QStringLiteral("SC_Strasse")).isEmpty());
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
    verlassen(w->Suchedit(QStringLiteral("Ed_Orte")));
    // Sorted copy: the order in which the list offers the streets is not part of this test.
    QStringList strassen = q.Eintraege(QStringLiteral("SC_Strasse"));
    strassen.sort();
    EXPECT_EQ(strassen, (QStringList {QStringLiteral("Am Markt"), QStringLiteral("Lindenweg")}));
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt|Südheim"));
    verlassen(w->Suchedit(QStringLiteral("Ed_Orte")));
    // Two towns joined by | do not name one town, so no streets are offered, not even those
    // belonging to either of them.
    EXPECT_TRUE(q.Eintraege(QStringLiteral("SC_Strasse")).isEmpty());
    w->Suchedit(QStringLiteral("Ed_Orte"))->clear();
    verlassen(w->Suchedit(QStringLiteral("Ed_Orte")));
    // An empty town is a case of its own: it brings the streets whose ORTNAME is null, not all
    // streets.
    EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Strasse")), QStringList {QStringLiteral("Ohne Ort")});
}

// The radius becomes a range for each coordinate: 700 around 2000 and 3000 gives 1300:2700 and
// 2300:3700, as the table of single hits shows. Each criterion is counted there by itself and, for
// the suitability, across all object types: 15 types with two contracts each that are not "nein"
// make 30.
TEST_F(Kaufpreisauskunft_DB, RadiusUndEinzeltreffer)
{
    TSucheAuswertung e;
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::Unbebaut, 1, true);
    w->Bb_ZuruecksetzenClick();
    w->Ed_EntfX->setText(QStringLiteral("2000"));
    w->Ed_EntfY->setText(QStringLiteral("3000"));
    w->Radius->setText(QStringLiteral("500"));
    e.Suchformular_Erzeugen(true, 1, 0);
    // 500 around 2000 ends at 2500, short of the second parcel at 2600.
    EXPECT_EQ(treffer(e), QList<int> {11});
    w->Radius->setText(QStringLiteral("700"));
    e.Suchformular_Erzeugen(true, 1, 0);
    // The upper end is now 2700 and takes in 2600. Contract 13 has no parcel and is marked "nein"
    // besides.
    EXPECT_EQ(treffer(e), (QList<int> {11, 12}));
    // the hits of every single criterion
    EXPECT_EQ(
        e.Einzeltreffer_Ermitteln(),
        (QList<QStringList> {
            {QStringLiteral("Suchfeld"), QStringLiteral("Wert"), QStringLiteral("# Treffer")},
            {QStringLiteral("Rechtswert"), QStringLiteral("1300:2700"), QStringLiteral("2")},
            {QStringLiteral("Hochwert"), QStringLiteral("2300:3700"), QStringLiteral("2")},
            {QStringLiteral("Zur Auswertung / Bewertung geeignet:"), QStringLiteral("\\nein"), QStringLiteral("30")},
        }));
    // a radius alone states nothing
    w->Bb_ZuruecksetzenClick();
    w->Radius->setText(QStringLiteral("700"));
    e.Suchformular_Erzeugen(true, 1, 0);
    // Without coordinates the radius does not narrow anything. 11 and 12 are simply the contracts
    // of type 1 that pass \nein.
    EXPECT_EQ(treffer(e), (QList<int> {11, 12}));
}

TEST_F(Kaufpreisauskunft_DB, FensterGeteiltUndMitDerMaschineFreigegeben)
{
    // Turns null when the window is destroyed, which is how the end of the test sees the release
    // without touching a dead object.
    QPointer<TForm_Kaufpreisauskunft_Basis> w;
    {
        // Two engines at once: the second must find the window of the first instead of making its
        // own. The inner block ends both before the final checks.
        TSucheAuswertung e, zweite;
        e.Suchformular_Erzeugen(true, 5, 1);
        w = Kaufpreisauskunft_Fenster(Suchformular::WTE, 5, false);
        ASSERT_TRUE(w);
        zweite.Suchformular_Erzeugen(true, 6, 1);
        EXPECT_EQ(Kaufpreisauskunft_Fenster(Suchformular::WTE, 6, false), w.data());
        e.Suchart = 6;
        // The engine looks its window up by the current Suchart, so changing the kind is enough;
        // kind 101 has no window and gives nullptr.
        EXPECT_EQ(e.Suchformular_Ermitteln(), w.data());
        e.Suchart = 101;
        EXPECT_EQ(e.Suchformular_Ermitteln(), nullptr);
        // another pair of hereditary kinds brings its own buyers
        TForm_Kaufpreisauskunft_Basis *erbbau = Kaufpreisauskunft_Fenster(Suchformular::Erbbau, 7, true);
        Formular_Kriterienquelle q(erbbau);
        EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Kaeufer")), QStringList {QStringLiteral("Gemeinde")});
        // Switching the kind reloads the pick list from another lookup table,
        // N_ERBBAUGRDST_KAEUFER instead of N_ERBBAURECHT_KAEUFER.
        erbbau->Suchart_Setzen(9);
        EXPECT_EQ(q.Eintraege(QStringLiteral("SC_Kaeufer")),
                  (QStringList {QStringLiteral("Kirche"), QStringLiteral("Privat")}));
        // Keys and entries run in parallel: key 1 now means Kirche, where it meant Gemeinde
        // before. A list reloaded without its keys would search for the wrong buyer.
        EXPECT_EQ(q.Schluessel(QStringLiteral("SC_Kaeufer")), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    }
    EXPECT_FALSE(w);
    // This window was requested by the test and not by an engine, yet it is gone as well once the
    // engines have ended.
    EXPECT_EQ(Kaufpreisauskunft_Fenster(Suchformular::Erbbau, 7, false), nullptr);
}

// A stored profile is applied to the window of the current kind without
// asking: the window is reset, then filled; a profile of another kind
// loads nothing.
TEST_F(Kaufpreisauskunft_DB, SuchprofilAnwenden)
{
    Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    TSucheAuswertung e;
    e.Suchformular_Erzeugen(true, 6, 1);
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::WTE, 6, false);
    ASSERT_NE(w, nullptr);
    w->Bb_ZuruecksetzenClick();
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
    // The same criteria are stored twice under the same name and differ only in their kind, 6 and
    // 5. If one loads and the other does not, the kind alone decides.
    const int teil = profile.Suchprofil_Neu_Speichern(QStringLiteral("Nord"), 6, {}, w, false, 0, 0);
    const int wohnen = profile.Suchprofil_Neu_Speichern(QStringLiteral("Nord"), 5, {}, w, false, 0, 0);
    w->Bb_ZuruecksetzenClick();
    w->Suchart_Setzen(6);
    // The window stands at kind 6 and the profile belongs to kind 5, so the emptied town must stay
    // empty.
    e.Suchprofil_Anwenden(wohnen, 0);
    EXPECT_EQ(w->Suchedit(QStringLiteral("Ed_Orte"))->text(), QString());
    // An entry the profile does not contain. It has to vanish when the profile is applied, which
    // proves the reset before the filling.
    w->Suchedit(QStringLiteral("SE_PLZ"))->setText(QStringLiteral("99999"));
    e.Suchprofil_Anwenden(teil, 0);
    EXPECT_EQ(w->Suchedit(QStringLiteral("Ed_Orte"))->text(), QStringLiteral("Nordstadt"));
    EXPECT_EQ(w->Suchedit(QStringLiteral("SE_PLZ"))->text(), QString());
    // Applying a profile this way leaves no mark in the window that a profile is open.
    EXPECT_EQ(w->Profil_ID, 0);
    EXPECT_EQ(w->Profil_Art, 0);
    // the register and kinds without window have none to apply to
    e.Suchart = 101;
    EXPECT_NO_THROW(e.Suchprofil_Anwenden(teil, 0));
}

// The clerk's road: the enquiry for built-up plots, "Suchprofil speichern"
// in the result list with a name confirmed by OK, then "Suchprofil
// öffnen" in the emptied form gives the criteria back.
TEST_F(Kaufpreisauskunft_DB, ProfilAusDerErgebnislisteUndWiederGeoeffnet)
{
    Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::BebGrdst, 2, true);
    ASSERT_NE(w, nullptr);
    w->Bb_ZuruecksetzenClick();
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
    auto *f = new TForm_Suchergebnis(dm.get());
    // The test deletes the list itself at the end. If closing deleted it too, that delete would
    // hit a freed object.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Suche_Starten(true, 2, 0);
    ASSERT_EQ(treffer(f->Anfrage()), QList<int> {21});
    // the profile dialog: the name typed to save, the profile clicked in
    // the list to open, then OK
    const auto imDialog = [](const QString &name) {
        // The dialog is modal and blocks the click that opens it. The timer is therefore set
        // beforehand and fires in the event loop of the dialog, so imDialog must always be called
        // before the click.
        QTimer::singleShot(0, [name] {
            auto *d = qobject_cast<TForm_Suchprofile *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (d->Modus == 0)
                QTest::keyClicks(d->EditProfilname, name);
            else {
                const QList<QTreeWidgetItem *> k = d->treeNeu->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(k.size(), 1);
                // visualItemRect gives a usable position only for an item in view, and its
                // coordinates belong to the viewport. That is why the list is scrolled first and
                // the click goes to the viewport, not to the tree.
                d->treeNeu->scrollToItem(k.first());
                QTest::mouseClick(d->treeNeu->viewport(), Qt::LeftButton, {},
                                  d->treeNeu->visualItemRect(k.first()).center());
            }
            QTest::mouseClick(d->Button_OK, Qt::LeftButton);
            // Ends the modal loop in any case, so that a refused OK shows up in the checks below
            // instead of leaving the test hanging.
            if (QApplication::activeModalWidget() == d)
                d->reject(); // OK did not close it
        });
    };
    imDialog(QStringLiteral("Nord"));
    f->BitBtnSaveProfile->click();
    // Counts in a transaction of its own on the admin connection, so it sees only what saving the
    // profile has committed. -1 means that no row came back, as distinct from a count of 0.
    const auto zahl = [this](const QString &sql) {
        fb::Transaction t(&admin);
        fb::Statement s(&admin, &t);
        s.setSql(sql);
        s.execute();
        const int n = s.eof() ? -1 : s.value(0).toInt();
        t.commit();
        return n;
    };
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER F JOIN SUCHPROFILE P ON P.ID = F.ID_SUCHPROFILE "
                                  "WHERE P.BEZEICHNUNG = 'Nord' AND F.WERT = 'Nordstadt'")),
              1);
    // Empties the town, so that the text found later can only come from the opened profile.
    w->Bb_ZuruecksetzenClick();
    imDialog(QStringLiteral("Nord"));
    w->findChild<QPushButton *>(QStringLiteral("BitBtnOpenProfil"))->click();
    EXPECT_EQ(w->Suchedit(QStringLiteral("Ed_Orte"))->text(), QStringLiteral("Nordstadt"));
    // and the search with the loaded profile finds the contract again
    f->Suche_Starten(true, 2, 0);
    EXPECT_EQ(treffer(f->Anfrage()), QList<int> {21});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    delete f;
}

// A second search from the menu while the result list is open: the list's
// frame fills the MDI area again and the form stays inside it, below the
// title bar, with its buttons on the screen.
TEST_F(Kaufpreisauskunft_DB, ZweiteSucheBeiOffenerErgebnisliste)
{
    Suchkomponenten_Installieren();
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::BebGrdst, 2, true);
    ASSERT_NE(w, nullptr);
    w->Bb_ZuruecksetzenClick();
    QMdiArea bereich;
    bereich.resize(1000, 600);
    bereich.show();
    // A reference to services shared by all result lists. The size function is exchanged for the
    // test and has to be put back, since the new one refers to the local bereich.
    auto &dienste = TForm_Suchergebnis::Dienste_();
    const auto vorher = dienste.MDI_Groesse;
    dienste.MDI_Groesse = [&bereich] { return bereich.viewport()->size(); };
    auto *f = new TForm_Suchergebnis(dm.get());
    QMdiSubWindow *rahmen = bereich.addSubWindow(f);
    // Smaller than the area, so that already the first search has to enlarge the frame.
    rahmen->resize(700, 400);
    rahmen->show();
    for (int suche = 1; suche <= 2; ++suche) {
        SCOPED_TRACE(suche);
        f->Suche_Starten(true, 2, 0);
        EXPECT_EQ(rahmen->geometry(), QRect(QPoint(0, 0), bereich.viewport()->size()));
        // The geometry of the form is relative to the frame that holds it, so both rectangles use
        // the same coordinates. The check on top() that follows leaves room for the title bar.
        EXPECT_TRUE(rahmen->contentsRect().contains(f->geometry())) << f->geometry().y();
        EXPECT_GT(f->geometry().top(), 0);
        EXPECT_TRUE(f->Bb_Zuruecksetzen->isVisible());
    }
    // Must come before bereich goes out of scope, or a later list would ask a destroyed area for
    // its size.
    dienste.MDI_Groesse = vorher;
    // Takes the result list inside along, so f is not deleted separately.
    delete rahmen;
}

// A new search form cancelled while the result list shows a result (from
// the menu, or "Neue Suche" in the list): the list stays open with its hits
// and its kind. A list that shows nothing yet closes with the cancelled form.
TEST_F(Kaufpreisauskunft_DB, AbgebrocheneSucheLaesstDasErgebnisStehen)
{
    Suchkomponenten_Installieren();
    TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular::BebGrdst, 2, true);
    ASSERT_NE(w, nullptr);
    w->Bb_ZuruecksetzenClick();
    w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Nordstadt"));
    // Queues the cancel before the form is opened, for the same reason as imDialog: the call that
    // opens the form returns only after it has been closed.
    const auto abbrechen = [] {
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->reject();
        });
    };
    // Guarded, because the list can close and delete itself after a cancelled search.
    QPointer<TForm_Suchergebnis> f = new TForm_Suchergebnis(dm.get());
    f->show();
    f->Suche_Starten(true, 2, 0);
    ASSERT_EQ(treffer(f->Anfrage()), QList<int> {21});
    for (const bool ausDerListe : {false, true}) {
        SCOPED_TRACE(ausDerListe);
        abbrechen();
        if (ausDerListe)
            f->Bb_Zuruecksetzen->click();
        else
            f->Suche_Starten(false, 1, 0);
        // Lets a close or delete that was merely queued take place. Checked at once, the list
        // might look alive only because its deletion was still pending.
        QTest::qWait(400);
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
        // The menu round asked for kind 1. The list must still report 2, or its hits and its kind
        // would no longer belong together.
        EXPECT_EQ(f->Suchart(), 2);
        EXPECT_EQ(treffer(f->Anfrage()), QList<int> {21});
        EXPECT_EQ(f->Label_Count->text(), QStringLiteral("1"));
        EXPECT_TRUE(f->Button_Details->isEnabled());
    }
    delete f;
    QPointer<TForm_Suchergebnis> leer = new TForm_Suchergebnis(dm.get());
    leer->show();
    abbrechen();
    leer->Suche_Starten(false, 1, 0);
    QTest::qWait(400);
    EXPECT_TRUE(leer.isNull());
    // Does nothing when the list has gone as expected, since the pointer is then null; otherwise
    // it clears the list away.
    delete leer;
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Kind 224 opens the contracts of the keys at once, also where this
// installation has no free selection to narrow them.
TEST_F(Kaufpreisauskunft_DB, VertragsschluesselZumEingrenzen)
{
    TSucheAuswertung e;
    // The empty key between the two is passed over and neither matches nor breaks the query. The
    // keys belong to different object types, 1 and 2, so this search is not bound to one type. The
    // first argument is false, yet no form appears that would need an answer.
    e.Suchformular_Erzeugen(
        false, search::Suchanfrage::Mit_IDListe(224, {QStringLiteral("11"), QString(), QStringLiteral("21")}), 0);
    EXPECT_EQ(e.Ergebnis, 1);
    EXPECT_EQ(treffer(e), (QList<int> {11, 21}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // a derivation this installation does not have
    e.Ableitung_Starten(true, 5, {}, nullptr, 2, 0);
    // The first message of the whole test, as the search by keys must have run silently. It also
    // guards the access to element 0.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, TSucheAuswertung::Meldung_Nicht_Verfuegbar());
}

} // namespace
