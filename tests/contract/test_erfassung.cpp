// The contract entry window on a fresh database: object type from sub-market
// and object kind, pages and docking, the mandatory fields, closing and
// discarding, the defaults of the free fields and the contract navigation.

#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_gaakennung.h"
#include "core/db_utils.h"
#include "core/erequirederror.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsmodul.h"
#include "core/vertragsnavigation.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/query.h"
#include "tests/support/trefferfolge.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tbmdbdateedit.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/bildschirmanpassung.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace qz;
using namespace qz::contract;
using namespace qz::navigation;

namespace {

// The clerk enters a field, types over its text and leaves it with Tab.
void tippen(QWidget *feld, const QString &text)
{
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &hinein);
    static_cast<QLineEdit *>(feld)->selectAll();
    QTest::keyClicks(feld, text);
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &weg);
}

const QString kM1 = QStringLiteral("Bevor Sie den Vertrag weiter bearbeiten oder schließen können, müssen die farbig "
                                   "hinterlegten Felder (Mussfelder) erfasst werden.");

class ErfassungTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // object kinds of the four sub-markets
        const int arten[][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 19}, {2, 6}, {3, 8}, {3, 15}, {4, 13}, {4, 14}};
        for (const auto &a : arten)
            exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                                "VALUES (%1, 'Art %1', %2, %1)")
                     .arg(a[1])
                     .arg(a[0]));
        for (int t = 1; t <= 4; ++t)
            exec(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (%1, 'Teilmarkt %1')").arg(t));
        dm = arbeitsplatz();
        for (bool *recht :
             {&dm->Recht_Zugang_Unbebaut, &dm->Recht_Zugang_Bebaut, &dm->Recht_Zugang_Erbbau, &dm->Recht_Zugang_WTE})
            *recht = true;
        auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        dm->Set_Auswahllisten(auswahl.get());
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
        fenster->show();
    }
    void TearDown() override
    {
        if (fenster) {
            fenster->Geschlossen = true; // no questions when the test ends
            delete fenster.data();
        }
        Trefferliste_Holen() = nullptr;
        listen.reset();
        dm->Set_Auswahllisten(nullptr);
        auswahl.reset();
    }

    data::Query &vertrag() { return *dm->IBQuery_Vertragsdaten; }
    data::Field &F(const char *name) { return vertrag().fieldByName(QString::fromLatin1(name)); }
    int id() { return F("ID").asInteger(); }

    // Sub-market and object kind as the clerk chooses them.
    void waehle(int teilmarkt, int objektart)
    {
        fenster->Teilmarkt_Betreten();
        Edit_DataSet(vertrag());
        F("VIEW_TEILMARKT").setAsInteger(teilmarkt);
        fenster->Teilmarkt_Verlassen();
        fenster->Objektart_Betreten();
        Edit_DataSet(vertrag());
        F("VIEW_OBJEKTART").setAsInteger(objektart);
        fenster->Objektart_Verlassen();
    }
    // The mandatory fields of the head and one complete parcel.
    void ausfuellen(const QVariant &flaeche = 500)
    {
        Edit_DataSet(vertrag());
        F("REG_NR_STR").setAsString(QString::number(id()));
        F("REG_JAHR").setAsInteger(2024);
        F("VERTRAGSDATUM").setAsDate(QDate(2024, 3, 1));
        F("VERTRAGSTYP").setAsInteger(1);
        F("KAUFPREIS").setAsFloat(100000);
        vertrag().post();
        dm->Ensure_Grundbuch_Zeile();
        data::Query &fs = *dm->IBQuery_Flurstueck;
        fs.append();
        fs.fieldByName(QStringLiteral("GEMARKUNG")).setAsString(QStringLiteral("Adorf"));
        fs.fieldByName(QStringLiteral("FLURSTUCK_1")).setAsString(QStringLiteral("12"));
        fs.fieldByName(QStringLiteral("FLAECHE")).setValue(flaeche);
        fs.post();
    }
    // A contract stored complete by another workstation.
    int vollstaendigerVertrag(int art, int teilmarkt, int objektart)
    {
        const int v = scalar(QStringLiteral("SELECT GEN_ID(G_VERTRAGSDATEN, 1) FROM RDB$DATABASE")).toInt();
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, "
                            "KAUFPREIS, ART, VIEW_TEILMARKT, VIEW_OBJEKTART) "
                            "VALUES (%1, '%1', 2023, '01.02.2023', 1, 1000, %2, %3, %4)")
                 .arg(v)
                 .arg(art)
                 .arg(teilmarkt)
                 .arg(objektart));
        const int g = scalar(QStringLiteral("SELECT GEN_ID(G_GRUNDBUCH, 1) FROM RDB$DATABASE")).toInt();
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %2)").arg(g).arg(v));
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE) "
                            "VALUES (GEN_ID(G_FLURSTUECKE, 1), %1, 'Adorf', '1', 100)")
                 .arg(g));
        return v;
    }
    bool tab(Seite s) { return fenster->PageControl->isTabVisible(static_cast<int>(s)); }
    void ende() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> auswahl;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    QPointer<TForm_erfunb> fenster;
};

TEST_F(ErfassungTest, ObjectTypeFollowsSubMarketAndKind)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    EXPECT_EQ(Form_erfunb, fenster);
    struct Fall {
        int teilmarkt, objektart;
        int objektartDanach, art;
    };
    const Fall faelle[] = {
        {4, 14, 14, 6},
        {4, 13, 13, 5},
        {3, 15, 15, 11},
        {2, 6, 6, 2},
        {1, 19, 19, 19},
        // a kind outside the sub-market's list gets the sub-market's default,
        // and where the list lacks it (keys of its own) the list's first row
        {4, 2, 13, 5},
        {1, 13, 2, 1},
        {3, 2, 8, 7},
        {2, 2, 6, 2},
    };
    for (const Fall &f : faelle) {
        waehle(f.teilmarkt, f.objektart);
        // the kind is checked against the list when the sub-market is left
        fenster->Teilmarkt_Verlassen();
        EXPECT_EQ(F("VIEW_OBJEKTART").asInteger(), f.objektartDanach) << f.teilmarkt << "/" << f.objektart;
        EXPECT_EQ(F("ART").asInteger(), f.art) << f.teilmarkt << "/" << f.objektart;
        // the relative land value shows for sub-market 1 only, with its label
        auto *form = static_cast<QFormLayout *>(fenster->Panel_Rel_Bodenwert->parentWidget()->layout());
        EXPECT_EQ(form->isRowVisible(fenster->Panel_Rel_Bodenwert), f.teilmarkt == 1) << f.teilmarkt;
        EXPECT_EQ(form->labelForField(fenster->Panel_Rel_Bodenwert)->isHidden(), f.teilmarkt != 1) << f.teilmarkt;
    }
}

// Object kinds added with keys of their own: a kind named after an object
// type takes that type (and its pages), another kind none.
TEST_F(ErfassungTest, ObjectKindsWithKeysOfTheirOwn)
{
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                        "VALUES (40, 'Wohnungseigentum', 4, 40)"));
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                        "VALUES (41, 'Garage', 4, 41)"));
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(4, 40);
    EXPECT_EQ(F("ART").asInteger(), 5);
    EXPECT_TRUE(tab(Seite::Wertmerkmale3));
    waehle(4, 41);
    EXPECT_EQ(F("ART").asInteger(), 0);
}

TEST_F(ErfassungTest, SubMarketWithoutRightIsRefused)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(1, 2);
    dm->Recht_Zugang_WTE = false;
    dialogs.messages.clear();
    waehle(4, 13);
    EXPECT_EQ(F("VIEW_TEILMARKT").asInteger(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keine Berechtigung für diesen Teilmarkt.")});
}

TEST_F(ErfassungTest, TabsAndNextTargetsOfTheWindow)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    ausfuellen();
    // no object type (the sub-market's default kind 12 gives none): only
    // the head, the free fields and the processing
    waehle(4, 12);
    EXPECT_EQ(F("ART").asInteger(), 0);
    fenster->Weiter(Seite::Vertragsdaten);
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Freie_Definition);
    EXPECT_FALSE(tab(Seite::Wertmerkmale));
    fenster->Weiter(Seite::Freie_Definition);
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Historie);
    fenster->Zurueck(Seite::Historie);
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Freie_Definition);

    fenster->Gehe_Zu(Seite::Vertragsdaten);
    waehle(4, 14); // ART 6
    EXPECT_TRUE(tab(Seite::Wertmerkmale3));
    EXPECT_EQ(fenster->PageControl->tabText(static_cast<int>(Seite::Wertmerkmale3)), QStringLiteral("Teileigentum"));
    EXPECT_FALSE(tab(Seite::Wertmerkmale4));
    EXPECT_TRUE(tab(Seite::Ergebnisuebersicht));
    fenster->Weiter(Seite::Vertragsdaten);
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Wertmerkmale);
    fenster->Weiter(Seite::Wertmerkmale1);
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Wertmerkmale3);

    // the public-use case without a sub-market shows the land tabs
    fenster->Gehe_Zu(Seite::Vertragsdaten);
    Edit_DataSet(vertrag());
    F("VIEW_TEILMARKT").setAsInteger(0);
    F("GEMEINBEDARF_FLAG").setAsInteger(1);
    F("GEMEINBEDARF_FELD_1").setAsInteger(3);
    fenster->Setze_Objektart();
    EXPECT_EQ(F("ART").asInteger(), 0);
    EXPECT_TRUE(tab(Seite::Wertmerkmale));
    EXPECT_TRUE(tab(Seite::Wertmerkmale1));
    EXPECT_FALSE(tab(Seite::Ergebnisuebersicht));
    EXPECT_EQ(fenster->DBLC_Teilmarkt->QZ_EditType(), ttEdit);
}

TEST_F(ErfassungTest, PagesDockOnEveryEntryAndGoWhenTheTabIsLeft)
{
    int erzeugt = 0;
    Seite_Registrieren(QStringLiteral("TForm_Objektart_UBBL"), [&erzeugt](qz::Dienste &, QWidget *panel, int) {
        ++erzeugt;
        auto *w = new QWidget(panel);
        w->setObjectName(QStringLiteral("UBBL"));
        return w;
    });
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    ausfuellen();
    waehle(1, 2); // ART 1
    fenster->Weiter(Seite::Vertragsdaten);
    ASSERT_EQ(fenster->Angedockt(Seite::Wertmerkmale).size(), 1);
    QPointer<QWidget> seite = fenster->Angedockt(Seite::Wertmerkmale).first();
    EXPECT_EQ(seite->objectName(), QStringLiteral("UBBL"));
    // "Boden II" has no page in this installation: its tab stays empty
    fenster->Weiter(Seite::Wertmerkmale);
    EXPECT_TRUE(fenster->Angedockt(Seite::Wertmerkmale1).isEmpty());
    EXPECT_TRUE(seite.isNull());
    fenster->Zurueck(Seite::Wertmerkmale1);
    EXPECT_EQ(erzeugt, 2);
    // a tab click leaving the first page with a mandatory field missing is refused
    fenster->Gehe_Zu(Seite::Vertragsdaten);
    Edit_DataSet(vertrag());
    F("VERTRAGSDATUM").clear();
    fenster->PageControl->setCurrentIndex(static_cast<int>(Seite::Freie_Definition));
    EXPECT_EQ(fenster->Aktive_Seite(), Seite::Vertragsdaten);
    EXPECT_TRUE(dialogs.texts().contains(kM1 + QStringLiteral("\n\nEs fehlt: \"Vertragsdatum\".")));
    Seite_Abmelden(QStringLiteral("TForm_Objektart_UBBL"));
}

TEST_F(ErfassungTest, TheContractPageFitsTheWindowsWidth)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    QWidget *seite = fenster->PageControl->widget(0);
    auto *bereich = seite->findChild<QScrollArea *>(QLatin1String(qz::kRollbereich));
    ASSERT_TRUE(bereich);
    EXPECT_LE(bereich->widget()->minimumSizeHint().width(), bereich->viewport()->width());
}

TEST_F(ErfassungTest, AListsLongestEntryDoesNotWidenADockedPage)
{
    Seite_Registrieren(QStringLiteral("TForm_Objektart_UBBL"), [](qz::Dienste &, QWidget *panel, int) {
        auto *w = new QWidget(panel);
        auto *spalte = new QVBoxLayout(w);
        auto *liste = new QComboBox(w);
        liste->addItem(QString(300, QLatin1Char('W')));
        spalte->addWidget(liste);
        return w;
    });
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    ausfuellen();
    waehle(1, 2);
    fenster->Weiter(Seite::Vertragsdaten);
    ASSERT_EQ(fenster->Angedockt(Seite::Wertmerkmale).size(), 1);
    EXPECT_LT(fenster->Angedockt(Seite::Wertmerkmale).first()->minimumSizeHint().width(), fenster->width());
    Seite_Abmelden(QStringLiteral("TForm_Objektart_UBBL"));
}

TEST_F(ErfassungTest, ClosingWithAnEmptyMandatoryFieldRaises)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    try {
        fenster->Button_CloseClick();
        FAIL() << "no ERequiredError";
    } catch (const ERequiredError &e) {
        EXPECT_TRUE(e.message().startsWith(kM1 + QStringLiteral("\n\nEs fehlt: "))) << e.message().toStdString();
    }
    EXPECT_TRUE(fenster->Knoepfe_von(Seite::Vertragsdaten).Schliessen->isEnabled());
    // an incomplete parcel on the only land-register entry: the warning, then M2
    waehle(1, 2);
    ausfuellen(QVariant());
    dialogs.messages.clear();
    try {
        fenster->Button_CloseClick();
        FAIL() << "no ERequiredError";
    } catch (const ERequiredError &e) {
        // both messages name the parcel and the field it lacks
        EXPECT_EQ(e.message(), kM1
                                   + QStringLiteral("\n\nFlurstück \"Gemarkung Adorf, Flurstück 12\": es fehlt "
                                                    "\"Fläche [m²]\"."));
    }
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Sie haben zu einem oder mehreren Grundbucheinträgen mindestens ein "
                                          "Flurstück nicht vollständig erfasst.\n\nFlurstück \"Gemarkung Adorf, "
                                          "Flurstück 12\": es fehlt \"Fläche [m²]\".")});
    EXPECT_TRUE(fenster->isVisible());
}

// The message names the first mandatory field left empty (the rule's cases
// are in test_vertragsregeln; here the window reads its row and tells it).
TEST_F(ErfassungTest, TheMandatoryFieldMessageNamesTheMissingField)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(1, 2);
    ausfuellen();
    const std::pair<const char *, const char *> faelle[] = {
        {"REG_NR_STR", "Reg.-Nr."},
        {"VERTRAGSDATUM", "Vertragsdatum"},
        {"VIEW_TEILMARKT", "Teilmarkt"},
    };
    for (const auto &[feld, name] : faelle) {
        Edit_DataSet(vertrag());
        const QVariant vorher = F(feld).value();
        F(feld).clear();
        try {
            fenster->Pruefe_Mussfelder();
            ADD_FAILURE() << feld << ": no ERequiredError";
        } catch (const ERequiredError &e) {
            EXPECT_EQ(e.message(),
                      kM1 + QStringLiteral("\n\nEs fehlt: \"") + QString::fromUtf8(name) + QStringLiteral("\"."));
        }
        F(feld).setValue(vorher);
    }
    EXPECT_NO_THROW(fenster->Pruefe_Mussfelder());
}

// The checks on leaving a field of the first page run on the value just
// typed: the relative land value follows the new price, a future contract
// date is reported as the date field is left.
TEST_F(ErfassungTest, LeavingAFieldChecksTheValueJustTyped)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(1, 2);
    ausfuellen(500);
    Edit_DataSet(vertrag());
    dm->Calc_Bodenwert_Relativ();
    ASSERT_DOUBLE_EQ(F("BODENWERT_RELATIV").asFloat(), 200); // 100.000 € on 500 m²
    tippen(fenster->VD_Ed_Gesamtkaufpreis, QStringLiteral("150000"));
    EXPECT_DOUBLE_EQ(F("KAUFPREIS").asFloat(), 150000);
    EXPECT_DOUBLE_EQ(F("BODENWERT_RELATIV").asFloat(), 300);

    dialogs.messages.clear();
    tippen(fenster->BmDbDateEditVertragsdatum, QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Das Vertragsdatum muss zeitlich immer vor das "
                                                                   "aktuelle Datum")))
        << dialogs.messages[0].text.toStdString();
}

// The price shows as every amount; letters and a negative price are
// refused with a message, the value before stays.
TEST_F(ErfassungTest, PriceInputIsCheckedAndShownAsAnAmount)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    Edit_DataSet(vertrag());
    F("KAUFPREIS").setAsFloat(250000.5);
    EXPECT_EQ(F("KAUFPREIS").displayText(), QStringLiteral("250.000,50"));
    EXPECT_EQ(fenster->VD_Ed_Gesamtkaufpreis->text(), QStringLiteral("250.000,50"));
    const std::pair<const char *, const char *> falsch[] = {
        {"25o000", "\"25o000\" ist keine gültige Zahl."},
        {"-5", "Das Feld \"Kaufpreis\" kann den Wert nicht aufnehmen: der Kaufpreis darf nicht negativ sein."},
    };
    for (const auto &[eingabe, meldung] : falsch) {
        try {
            F("KAUFPREIS").setText(QString::fromLatin1(eingabe));
            ADD_FAILURE() << eingabe << " taken";
        } catch (const data::DataSetError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(meldung))) << e.message().toStdString();
        }
        EXPECT_DOUBLE_EQ(F("KAUFPREIS").asFloat(), 250000.5);
    }
    F("KAUFPREIS").setText(QStringLiteral("1.000,25 €"));
    EXPECT_DOUBLE_EQ(F("KAUFPREIS").asFloat(), 1000.25);
    vertrag().cancel();
}

// Values no contract can have, typed into the entry window's fields: each
// is refused with a German message naming the field before anything is
// saved, and the field keeps its value (a parcel area below zero, a contract
// date in year 1 or 10000, a price beyond any, a register number beyond the
// column or with a sign).
TEST_F(ErfassungTest, ValuesNoContractCanHaveAreRefusedBeforeTheSave)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(1, 2);
    ausfuellen(500);
    const QString datum = QStringLiteral("Das Feld \"Vertragsdatum\" kann den Wert nicht aufnehmen: das Datum "
                                         "01.01.0001 liegt vor dem 01.01.1900, dem frühesten Datum eines Vertrags.");
    const struct {
        const char *name;
        QWidget *feld;
        const char *spalte;
        const char *eingabe;
        QString meldung;
    } faelle[] = {
        {"Jahr 1", fenster->BmDbDateEditVertragsdatum, "VERTRAGSDATUM", "01.01.0001", datum},
        {"Jahr 10000", fenster->BmDbDateEditVertragsdatum, "VERTRAGSDATUM", "01.01.10000",
         QStringLiteral("Das Feld \"Vertragsdatum\" kann den Wert nicht aufnehmen: '01.01.10000' ist kein gültiger "
                        "Datums- und Zeitwert.")},
        {"Preis", fenster->VD_Ed_Gesamtkaufpreis, "KAUFPREIS", "99999999999999999999",
         QStringLiteral("Das Feld \"Kaufpreis (€)\" kann den Wert nicht aufnehmen: der Kaufpreis darf höchstens "
                        "999.999.999.999,99 € betragen.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QVariant vorher = F(f.spalte).value();
        dialogs.messages.clear();
        tippen(f.feld, QString::fromLatin1(f.eingabe));
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_EQ(dialogs.messages[0].text, f.meldung);
        EXPECT_EQ(F(f.spalte).value(), vorher);
    }
    // the parcel's area, the area total and the counts, as any dataset over
    // their columns takes them
    data::Query &fs = *dm->IBQuery_Flurstueck;
    Edit_DataSet(fs);
    Edit_DataSet(vertrag());
    // (named by the caption the declaration gives them)
    const struct {
        data::DataSet *ds;
        const char *spalte;
        const char *eingabe;
        const char *beschriftung;
        const char *grund;
    } werte[] = {
        {&fs, "FLAECHE", "-851", "Fläche [m²]", "eine Fläche ist nie negativ"},
        {&fs, "TEILFLAECHE", "-1", "Teilfläche [m²]", "eine Fläche ist nie negativ"},
        {&vertrag(), "GR_GESAMTFLAECHE", "-851", "Grundstücksfläche", "eine Fläche ist nie negativ"},
        {&vertrag(), "ANZ_EINHEITEN_WOHNEN_ANLAGE", "-3", "Anzahl Wohneinheiten der Anlage",
         "eine Anzahl ist nie negativ"},
        {&vertrag(), "EINGANGSDATUM", "31.12.1899", "Eingangsdatum",
         "das Datum 31.12.1899 liegt vor dem 01.01.1900, dem frühesten "
         "Datum eines Vertrags"},
    };
    for (const auto &w : werte) {
        SCOPED_TRACE(w.spalte);
        data::Field &f = w.ds->fieldByName(QString::fromLatin1(w.spalte));
        const QVariant vorher = f.value();
        try {
            f.setText(QString::fromLatin1(w.eingabe));
            ADD_FAILURE() << "taken";
        } catch (const data::DataSetError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Feld \"%1\" kann den Wert nicht aufnehmen: %2.")
                                       .arg(QString::fromUtf8(w.beschriftung), QString::fromUtf8(w.grund)));
        }
        EXPECT_EQ(f.value(), vorher);
    }
    fs.cancel();
    vertrag().cancel();
    // a register number that cannot be one says why, not that it exists
    const std::pair<const char *, const char *> nummern[] = {
        {"2147483648", "Die Reg.-Nr. \"2147483648\" kann nicht verwendet werden: die Nummer ist größer als "
                       "2.147.483.647, die größte, die die Datenbank hält. Bitte tragen Sie eine neue Nr. ein."},
        {"-5", "Die Reg.-Nr. \"-5\" kann nicht verwendet werden: eine Reg.-Nr. ist nie negativ. Bitte tragen Sie "
               "eine neue Nr. ein."},
    };
    for (const auto &[nummer, meldung] : nummern) {
        dialogs.messages.clear();
        Edit_DataSet(vertrag());
        F("REG_NR_STR").setAsString(QString::fromLatin1(nummer));
        EXPECT_FALSE(fenster->Pruefe_RegNr(1));
        EXPECT_EQ(dialogs.texts().value(0), QString::fromUtf8(meldung));
    }
    // an empty number is no number taken: leaving the field says nothing
    // (the mandatory fields name it when the contract is closed)
    for (const char *leer : {"", "  "}) {
        dialogs.messages.clear();
        Edit_DataSet(vertrag());
        F("REG_NR_STR").setAsString(QString::fromLatin1(leer));
        EXPECT_TRUE(fenster->Pruefe_RegNr(1));
        EXPECT_EQ(dialogs.texts(), QStringList());
    }
    // a refused date still typed in its field does not keep the clerk from
    // discarding the new contract
    const int neu = id();
    tippen(fenster->BmDbDateEditVertragsdatum, QStringLiteral("01.01.0001"));
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    fenster->Button_Cancel1Click();
    ende();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Soll der neu angelegte Vertrag verworfen werden?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(neu)).toInt(), 0);
}

// The status line follows the parcel as it is typed.
TEST_F(ErfassungTest, TheStatusLineFollowsTheParcelEntered)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    waehle(1, 2);
    ausfuellen();
    EXPECT_TRUE(window.status.contains(QStringLiteral("Gemarkung Adorf, Flur , Flurstück 12/")))
        << window.status.toStdString();
    data::Query &fs = *dm->IBQuery_Flurstueck;
    Edit_DataSet(fs);
    fs.fieldByName(QStringLiteral("GEMARKUNG")).setAsString(QStringLiteral("Bdorf"));
    fs.fieldByName(QStringLiteral("FLUR")).setAsString(QStringLiteral("3"));
    fs.fieldByName(QStringLiteral("FLURSTUCK_2")).setAsString(QStringLiteral("4"));
    EXPECT_TRUE(window.status.contains(QStringLiteral("Gemarkung Bdorf, Flur 3, Flurstück 12/4")))
        << window.status.toStdString();
    fs.cancel();
}

// The plot address of a new contract typed as at the desk: street, then
// Tab or a click into the house number, then the number; each keystroke
// goes to the control that has the focus. Both fields keep what was typed.
TEST_F(ErfassungTest, StrasseUndHausnummerWieGetipptMitTabUndKlick)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    // the page of the plot address in front
    for (QWidget *w = fenster->GD_Ed_Hausnummer; w && w->parentWidget(); w = w->parentWidget())
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
                break;
            }
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    ASSERT_TRUE(fenster->GD_Ed_Hausnummer->isVisible());
    const auto tasten = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const struct {
        const char *strasse, *nummer;
        bool klick;
    } faelle[] = {{"Ahornweg", "7", false}, {"Eichenring", "21", true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.strasse);
        QTest::mouseClick(fenster->QZ_DBComboBox_Strasse, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), fenster->QZ_DBComboBox_Strasse);
        fenster->QZ_DBComboBox_Strasse->selectAll();
        tasten(QString::fromLatin1(f.strasse));
        if (f.klick)
            QTest::mouseClick(fenster->GD_Ed_Hausnummer, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), fenster->GD_Ed_Hausnummer);
        fenster->GD_Ed_Hausnummer->selectAll();
        tasten(QString::fromLatin1(f.nummer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(F("GR_STRASSE").asString(), QString::fromLatin1(f.strasse));
        EXPECT_EQ(F("GR_HAUSNUMMER").asString(), QString::fromLatin1(f.nummer));
        EXPECT_EQ(fenster->QZ_DBComboBox_Strasse->text(), QString::fromLatin1(f.strasse));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ErfassungTest, RegisterYearKeepsFourDigits)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    fenster->DBEdit2->setText(QStringLiteral("20245"));
    fenster->RegJahr_Geaendert(QStringLiteral("20245"));
    EXPECT_EQ(fenster->DBEdit2->text(), QStringLiteral("2024"));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Bitte tragen Sie in das Feld \"Jahr\" nur ein vierstelliges Jahr ein.")});
}

TEST_F(ErfassungTest, DiscardingANewContractRemovesItsRow)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    const int neu = id();
    // never saved: the row lives in the edit transaction, nobody else sees it
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(neu)).toInt(), 0);
    // Escape asks as "Abbrechen" does; No keeps the window open
    dialogs.answers = {ModalResult::No};
    QTest::keyClick(fenster->VD_Ed_Urkundennr, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Soll der neu angelegte Vertrag verworfen werden?")});
    EXPECT_TRUE(fenster->isVisible());
    // the close box: No keeps the window open, Yes discards
    dialogs.answers = {ModalResult::No};
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(fenster->isVisible());
    dialogs.answers = {ModalResult::Yes};
    EXPECT_TRUE(fenster->close());
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Soll der neu angelegte Vertrag verworfen werden?")));
    // Enter keeps the new contract
    for (const MessageRequest &m : dialogs.messages)
        if (m.text == QStringLiteral("Soll der neu angelegte Vertrag verworfen werden?")) {
            EXPECT_EQ(m.defaultButton, std::optional<DialogButton>(DialogButton::No));
        }
    ende();
    EXPECT_TRUE(fenster.isNull());
    EXPECT_TRUE(Form_erfunb.isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(neu)).toInt(), 0);
    EXPECT_FALSE(dm->Recht_Vertrag_Loeschen); // granted for the one deletion only
}

TEST_F(ErfassungTest, ClosingAnExistingContractCommitsAndCancelDiscards)
{
    const int v = vollstaendigerVertrag(1, 1, 2);
    fenster->Vertrag_Bearbeiten(v);
    Edit_DataSet(vertrag());
    F("URKUNDENNR").setAsString(QStringLiteral("neu"));
    dialogs.answers = {ModalResult::No};
    fenster->Button_Cancel1Click(); // No: nothing happens
    EXPECT_TRUE(fenster->isVisible());
    dialogs.answers = {ModalResult::Yes};
    fenster->Button_CloseClick();
    ende();
    EXPECT_TRUE(fenster.isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN WHERE ID=%1").arg(v)).toString(),
              QStringLiteral("neu"));
    EXPECT_EQ(window.geschlossen, QList<int> {v}); // the GIS link hears of it

    fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
    fenster->show();
    fenster->Vertrag_Bearbeiten(v);
    Edit_DataSet(vertrag());
    F("URKUNDENNR").setAsString(QStringLiteral("verworfen"));
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    fenster->Button_Cancel1Click();
    ende();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Soll der Vertrag geschlossen und alle Änderungen verworfen werden?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN WHERE ID=%1").arg(v)).toString(),
              QStringLiteral("neu"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(v)).toInt(), 1);
}

TEST_F(ErfassungTest, FreeFieldDefaultsComeFromTheSettingsTable)
{
    const struct {
        const char *gruppe, *kuerzel, *wert;
    } einstellungen[] = {
        {"FREIESTEXTFELD", "FREI_TEXT_1_LABEL315", "Baulast"},
        {"FREIESTEXTFELD", "FREI_TEXT_2315", "keine"},
        {"NUMERISCHFELD", "NUM_TEXT_1_LABEL315", "Stellplätze"},
        {"NUMERISCHFELD", "NUM_WERT_1315", " 2,5 "},
        {"NUMERISCHFELD", "NUM_EINHEIT_1315", "Stk."},
        {"NUMERISCHFELD", "NUM_WERT_2315", "viele"},
        {"FREIESTEXTFELD", "FREI_TEXT_1_LABEL3", "nur Teilmarkt"},
    };
    for (const auto &e : einstellungen)
        exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                            "(GEN_ID(G_EINSTELLUNGEN, 1), '%1', '%2', '%3')")
                 .arg(QString::fromLatin1(e.gruppe), QString::fromLatin1(e.kuerzel), QString::fromUtf8(e.wert)));
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    EXPECT_TRUE(fenster->Neuerfassung);
    waehle(3, 15);
    data::Query &f = *dm->IBQuery_FREIE_DEFINITION;
    auto feld = [&f](const char *n) -> data::Field & { return f.fieldByName(QString::fromLatin1(n)); };
    EXPECT_EQ(feld("FREI_TEXT_1_LABEL").asString(), QStringLiteral("Baulast"));
    EXPECT_EQ(feld("FREI_TEXT_2").asString(), QStringLiteral("keine"));
    EXPECT_EQ(feld("FREI_ZAHL_1_LABEL").asString(), QStringLiteral("Stellplätze"));
    EXPECT_DOUBLE_EQ(feld("FREI_ZAHL_1").asFloat(), 2.5);
    EXPECT_EQ(feld("FREI_ZAHL_1_EINHEIT").asString(), QStringLiteral("Stk."));
    EXPECT_TRUE(feld("FREI_ZAHL_2").isNull()); // no number
    EXPECT_EQ(fenster->Freie_Text_Labels[0]->text(), QStringLiteral("Baulast"));
    // once the clerk typed into a free field, the defaults stay away
    fenster->Neuerfassung = false;
    waehle(4, 13);
    EXPECT_EQ(feld("FREI_TEXT_1_LABEL").asString(), QStringLiteral("Baulast"));
    // each text field lists the choices of its object type and number
    fenster->Gehe_Zu(Seite::Freie_Definition);
    EXPECT_EQ(fenster->Freie_Texte[2]->IB_Params(),
              (QStringList {QStringLiteral("ART=5"), QStringLiteral("NUMMER=3")}));
}

using Ergebnis = test::Trefferfolge;

TEST_F(ErfassungTest, NextAndPreviousContractOfTheSearchResult)
{
    Ergebnis ergebnis;
    ergebnis.ids = {vollstaendigerVertrag(1, 1, 2), vollstaendigerVertrag(2, 2, 6)};
    Trefferliste_Holen() = [&ergebnis]() -> Trefferliste * { return &ergebnis; };
    fenster->Vertrag_Bearbeiten(ergebnis.ids[0]);
    fenster->BtnNaechsterVertragClick();
    EXPECT_EQ(dm->Offene_Vertrags_ID(), ergebnis.ids[1]);
    EXPECT_EQ(ergebnis.fokussiert, QList<int> {ergebnis.ids[1]});
    EXPECT_TRUE(tab(Seite::Wertmerkmale4)); // the pages of the contract now open
    fenster->BtnVorigerVertragClick();
    EXPECT_EQ(dm->Offene_Vertrags_ID(), ergebnis.ids[0]);
    dialogs.messages.clear();
    fenster->BtnVorigerVertragClick();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Der aktuelle ist der erste Vertrag.")});
    // a locked contract needs the right to lock
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGABGESCHLOSSEN=1 WHERE ID=%1").arg(ergebnis.ids[1]));
    dm->Recht_Vertrag_Sperren = false;
    dialogs.messages.clear();
    fenster->BtnNaechsterVertragClick();
    EXPECT_EQ(dm->Offene_Vertrags_ID(), ergebnis.ids[0]);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Der von Ihnen gewählte Vertrag hat den Status abgeschlossen. Er darf nur noch")));
    dm->Recht_Vertrag_Sperren = true;
    dialogs.answers = {ModalResult::Yes};
    fenster->BtnNaechsterVertragClick();
    EXPECT_EQ(dm->Offene_Vertrags_ID(), ergebnis.ids[1]);
    EXPECT_EQ(F("VERTRAGABGESCHLOSSEN").asInteger(), 0);
}

// The next contract is closed and another workstation edits it: the clerk
// is told who holds it and sees it for reading, without the question about
// its status first.
TEST_F(ErfassungTest, NextClosedContractHeldElsewhereIsNotAskedAbout)
{
    Ergebnis ergebnis;
    ergebnis.ids = {vollstaendigerVertrag(1, 1, 2), vollstaendigerVertrag(2, 2, 6)};
    Trefferliste_Holen() = [&ergebnis]() -> Trefferliste * { return &ergebnis; };
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGABGESCHLOSSEN=1 WHERE ID=%1").arg(ergebnis.ids[1]));
    auto schulze = arbeitsplatz(QStringLiteral("Schulze"));
    ASSERT_TRUE(schulze->Open_Vertragsdaten(ergebnis.ids[1], false));
    dm->Recht_Vertrag_Sperren = true;
    fenster->Vertrag_Bearbeiten(ergebnis.ids[0]);
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    fenster->BtnNaechsterVertragClick();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"Schulze\" "
                                          "bearbeitet. Der Vertrag kann nur betrachtet werden.")});
    EXPECT_EQ(dm->Offene_Vertrags_ID(), ergebnis.ids[1]);
    EXPECT_TRUE(dm->Get_Read_Only());
    schulze->Close_Vertragsdaten();
}

// A contract opened for viewing shows its price as an amount, as the entry
// shows it.
TEST_F(ErfassungTest, ViewedContractShowsThePriceAsAnAmount)
{
    const int v = vollstaendigerVertrag(1, 1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = 375000 WHERE ID = %1").arg(v));
    fenster->Vertrag_Anzeigen(v, true);
    ASSERT_FALSE(fenster.isNull());
    fenster->show();
    QApplication::processEvents();
    EXPECT_EQ(fenster->VD_Ed_Gesamtkaufpreis->text(), QStringLiteral("375.000,00"));
}

// A module whose lists cannot be opened.
struct Listenfehler : Vertragsmodul {
    bool Vertrag_Geoeffnet() override { return false; }
};

TEST_F(ErfassungTest, FailedOpeningClosesTheWindowAndShowsTheErrors)
{
    const int v = vollstaendigerVertrag(1, 1, 2);
    Listenfehler fehler;
    dm->Registriere_Vertragsmodul(&fehler);
    fenster->Vertrag_Anzeigen(v, true);
    dm->Entferne_Vertragsmodul(&fehler);
    ende();
    EXPECT_TRUE(fenster.isNull());
    EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isActive());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Nachschlagelisten")));
}

TEST_F(ErfassungTest, RemarksSetTheirFlagOnOkOnlyAndTheButtonsShowTheirMarks)
{
    const int v = vollstaendigerVertrag(1, 1, 2);
    fenster->Vertrag_Bearbeiten(v);
    auto markiert = [&](const char *knopf) {
        return fenster->Dialogknopf(QString::fromLatin1(knopf))->QZButtonGlyphType() == btnGlyphAssistentHaken;
    };
    EXPECT_FALSE(markiert("btnBemerkungen"));
    // the remark is typed and confirmed, then emptied, then typed and cancelled
    struct Schritt {
        const char *text;
        ModalResult antwort;
        int flag;
    } const schritte[] = {
        {"eine Zeile", ModalResult::Ok, 1}, {"", ModalResult::Ok, 0}, {"verworfen", ModalResult::Cancel, 0}};
    for (const Schritt &s : schritte) {
        fenster->Dialog_Zeigen = [&](QDialog &d) {
            auto &b = static_cast<TForm_Bemerkungen &>(d);
            b.show();
            b.Memofeld()->setAsString(QString::fromUtf8(s.text));
            d.done(static_cast<int>(s.antwort));
            return d.result();
        };
        fenster->Dialog_Oeffnen(QStringLiteral("btnBemerkungen"));
        EXPECT_EQ(F("FLAG_BEMERKUNG").asInteger(), s.flag) << s.text;
        EXPECT_EQ(markiert("btnBemerkungen"), s.flag == 1) << s.text;
    }
    EXPECT_TRUE(dm->IBQuery_Vertrag_Bemerkung->fieldByName(QStringLiteral("TEXT")).asString().isEmpty());

    // a dialog of another module runs when registered and marks its button;
    // without it the button says so
    Dialog_Registrieren(QStringLiteral("TForm_Arrondierung"), [&](QWidget *, int) {
        Edit_DataSet(vertrag());
        F("ARRONDIERUNG_FLAG").setAsInteger(1);
    });
    fenster->Dialog_Oeffnen(QStringLiteral("btnArrondierung"));
    EXPECT_TRUE(markiert("btnArrondierung"));
    Dialog_Abmelden(QStringLiteral("TForm_Arrondierung"));
    dialogs.messages.clear();
    fenster->Dialog_Oeffnen(QStringLiteral("btnArrondierung"));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Diese Funktion steht in dieser Installation nicht zur Verfügung.")});
}

TEST_F(ErfassungTest, StaffListsKeepAFormerNameAndTheCommitteeCodeChangeFindsAFreeNumber)
{
    const int v = vollstaendigerVertrag(1, 1, 2);
    exec(
        QStringLiteral("UPDATE VERTRAGSDATEN SET VOLLSTAENDIG_DURCH='Ehemals', GUTACHTERAUSSCHUSSKENNUNG=1 WHERE ID=%1")
            .arg(v));
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (1, 'Nord', 1)"));
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (2, 'Süd', 2)"));
    // the same number and year is taken under the code "Süd"
    const int andere = vollstaendigerVertrag(1, 1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='%1', REG_NR=%1, GUTACHTERAUSSCHUSSKENNUNG=2 WHERE ID=%2")
             .arg(v)
             .arg(andere));
    dm->GAA_Kennung_Aktiv = true;
    fenster->Vertrag_Bearbeiten(v);
    fenster->Gehe_Zu(Seite::Historie);
    QComboBox *durch = fenster->Mitarbeiterlisten[0];
    EXPECT_EQ(durch->currentText(), QStringLiteral("Ehemals"));
    EXPECT_EQ(fenster->Label_GAAKennung->text(), QStringLiteral("Nord"));

    fenster->Dialog_Zeigen = [](QDialog &d) {
        auto &g = static_cast<TForm_GAAKennung &>(d);
        g.cbGAAKennung->setCurrentIndex(g.cbGAAKennung->findText(QStringLiteral("Süd")));
        d.done(static_cast<int>(ModalResult::Ok));
        return d.result();
    };
    dialogs.messages.clear();
    fenster->btnGAAKennungClick();
    EXPECT_EQ(F("GUTACHTERAUSSCHUSSKENNUNG").asInteger(), 2);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_NE(F("REG_NR_STR").asString(), QString::number(v));
    EXPECT_EQ(fenster->Label_GAAKennung->text(), QStringLiteral("Süd"));

    dm->GAA_Kennung_Aktiv = false;
    EXPECT_THROW(fenster->btnGAAKennungClick(), qz::Exception);
}

// Every field the window shows read-only (the capture's dates and names, the
// check's date and state, the computed figures) takes no input on any road
// while the contract is open for editing: typing, pasting, the window's
// shortcuts and the wheel leave the field and the control as they were.
TEST_F(ErfassungTest, ReadOnlyFieldsTakeNoInputOnAnyRoad)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    ausfuellen();
    Edit_DataSet(vertrag());
    F("DATUM_ERSTELLT").setAsString(QStringLiteral("18.12.2012 10:00:00"));
    F("USER_ERSTELLT").setAsString(QStringLiteral("Anlage"));
    F("PLAUSI_MELDUNGSART").setAsString(QStringLiteral("geprüft"));
    fenster->resize(1366, 768);
    for (int s = 0; s < kSeitenanzahl; ++s)
        if (tab(static_cast<Seite>(s)))
            fenster->Gehe_Zu(static_cast<Seite>(s));
    fenster->Gehe_Zu(Seite::Historie);
    Edit_DataSet(vertrag());

    // the controls the design names read-only, and every other one whose
    // field link is read-only by design
    QStringList namen {
        QStringLiteral("Bearbeitung_DATUM_ERSTELLT"),    QStringLiteral("dbEdtUserErstellt"),
        QStringLiteral("Bearbeitung_DATUM_GEAENDERT"),   QStringLiteral("dbEdtUserGeaendert"),
        QStringLiteral("Bearbeitung_PLAUSI_PRUEFDATUM"), QStringLiteral("Bearbeitung_PLAUSI_MELDUNGSART")};
    for (QLineEdit *e : fenster->findChildren<QLineEdit *>()) {
        const Datenfeld d = Datenfeld_von(e);
        if (d.Link && d.Link->isReadOnly() && !e->objectName().isEmpty() && !namen.contains(e->objectName()))
            namen << e->objectName();
    }
    ASSERT_GT(namen.size(), 6);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    for (const QString &name : namen) {
        auto *e = fenster->findChild<QLineEdit *>(name);
        ASSERT_TRUE(e) << name.toStdString();
        const Datenfeld d = Datenfeld_von(e);
        ASSERT_TRUE(d.Link && d.Field()) << name.toStdString();
        const QString vorher = d.Field()->asString();
        const QString gezeigt = e->text();
        dialogs.messages.clear();
        const struct {
            const char *weg;
            std::function<void()> tun;
        } wege[] = {
            {"tippen", [e] { QTest::keyClicks(e, QStringLiteral("12w")); }},
            {"einfuegen", [e] { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }},
            {"Alt+W", [e] { QTest::keyClick(e, Qt::Key_W, Qt::AltModifier); }},
            {"Entfernen",
             [e] {
                 e->selectAll();
                 QTest::keyClick(e, Qt::Key_Delete);
             }},
            {"Mausrad",
             [e] {
                 QWheelEvent rad(QPointF(5, 5), e->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(e, &rad);
             }},
        };
        for (const auto &w : wege) {
            w.tun();
            EXPECT_EQ(e->text(), gezeigt) << name.toStdString() << " " << w.weg;
            EXPECT_FALSE(d.Link->isModified()) << name.toStdString() << " " << w.weg;
        }
        d.Link->updateRecord();
        EXPECT_EQ(d.Field()->asString(), vorher) << name.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << name.toStdString();
    }
}

TEST_F(ErfassungTest, TheFormLetterButtonOffersTheMainWindowsLetters)
{
    QWidget haupt;
    for (const char *name : {"Action_Formbrief_K_unbeb_Grdst", "Action_Fb_K_beb_Grdst_Schule",
                             "Action_Formbrief_G_Bauplanungsrecht", "Action_Formbrief_G_Erschl"}) {
        auto *a = new QAction(QString::fromLatin1(name), &haupt);
        a->setObjectName(QString::fromLatin1(name));
    }
    fenster->setParent(&haupt);
    fenster->Formbriefe_Aufbauen();
    QStringList titel;
    for (QAction *a : fenster->PopupMenuFormbriefe->actions())
        titel << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titel, (QStringList {QStringLiteral("an Käufer"), QStringLiteral("an Gemeinde"),
                                   QStringLiteral("an Baugenehmigungsbehörde"),
                                   QStringLiteral("an untere Denkmalschutzbehörde"), QStringLiteral("-"),
                                   QStringLiteral("an Notare")}));
    QMenu *kaeufer = fenster->PopupMenuFormbriefe->actions().first()->menu();
    ASSERT_EQ(kaeufer->actions().size(), 2); // the letter and the sub-menu of built-up plots
    EXPECT_EQ(kaeufer->actions()[1]->menu()->actions().size(), 1);
    EXPECT_EQ(fenster->PopupMenuFormbriefe->actions()[1]->menu()->actions().size(), 2);
    fenster->setParent(nullptr);
}

// While a result list is open the main menu shows its letter to the hits
// ("verschiedene") in place of the letters of one object type; the entry
// window's letters go to its own contract and stay on offer.
TEST_F(ErfassungTest, TheFormLettersOfTheContractStayOnOfferWhileAResultListIsOpen)
{
    QWidget haupt;
    const char *const kaeufer[] = {"Action_Formbrief_K_unbeb_Grdst", "Action_Formbrief_K_Wohnungseigentum",
                                   "Action_Formbrief_K_Teileigentum", "Action_Formbrief_K_Wohnungserbbaurecht",
                                   "Action_Formbrief_K_Teileigentumserbbaurecht"};
    QStringList ausgeloest;
    for (const char *name : kaeufer) {
        auto *a = new QAction(QString::fromLatin1(name).mid(17), &haupt);
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(false); // as the result list leaves them
        QObject::connect(a, &QAction::triggered, &haupt, [&ausgeloest, a] { ausgeloest << a->objectName(); });
    }
    auto *verschiedene = new QAction(QStringLiteral("verschiedene"), &haupt);
    verschiedene->setObjectName(QStringLiteral("Action_Formbrief_K_verschiedene"));
    fenster->setParent(&haupt);
    fenster->Formbriefe_Aufbauen();
    QMenu *menue = fenster->PopupMenuFormbriefe->actions().first()->menu();
    QStringList angeboten;
    for (QAction *a : menue->actions())
        if (a->isVisible() && !a->menu())
            angeboten << a->objectName();
    EXPECT_EQ(angeboten, (QStringList {kaeufer[0], kaeufer[1], kaeufer[2], kaeufer[3], kaeufer[4]}));
    // the entry of an undeveloped plot runs the main window's letter
    menue->actions().first()->trigger();
    EXPECT_EQ(ausgeloest, QStringList {QStringLiteral("Action_Formbrief_K_unbeb_Grdst")});
    fenster->setParent(nullptr);
}

} // namespace

// The clerk types a character the database cannot hold: the entry is
// refused at once with a message naming the field, the field keeps what it
// held, and the contract saves as before.
TEST_F(ErfassungTest, ACharacterOutsideTheCodePageIsRefusedAsItIsTyped)
{
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1));
    ausfuellen();
    dialogs.messages.clear();
    fenster->resize(1366, 768);
    // the clerk enters the field, types and leaves it with Tab
    auto tippen = [](QWidget *edit, const QString &text) {
        QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &hinein);
        for (const QChar c : text) {
            // as the keyboard sends it, also for characters without a key of their own
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &taste);
        }
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &weg);
    };
    tippen(fenster->VD_Ed_Urkundennr, QStringLiteral("Az 12"));
    EXPECT_EQ(F("URKUNDENNR").asString(), QStringLiteral("Az 12"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    tippen(fenster->VD_Ed_Urkundennr, QStringLiteral("Ω"));
    const QStringList meldungen = dialogs.texts();
    ASSERT_EQ(meldungen.size(), 1);
    // the message names the field by the caption the clerk sees
    EXPECT_EQ(meldungen.first(), QStringLiteral("Das Feld \"Urkundennr. / Az.\" kann das Zeichen \"Ω\" (U+03A9) "
                                                "nicht speichern: die Datenbank hält nur Zeichen des Zeichensatzes "
                                                "WIN1252. Bitte ersetzen Sie es."));
    EXPECT_EQ(F("URKUNDENNR").asString(), QStringLiteral("Az 12"));
    // the typed text stays in the edit for the clerk to mend
    EXPECT_EQ(fenster->VD_Ed_Urkundennr->text(), QStringLiteral("Az 12Ω"));
    if (const QString ordner = qEnvironmentVariable("QZ_BILDER"); !ordner.isEmpty()) {
        fenster->grab().save(ordner + QStringLiteral("/erfassung_omega.png"));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Fehler"), meldungen.first(), QMessageBox::Ok, fenster);
        box.show();
        box.grab().save(ordner + QStringLiteral("/erfassung_omega_meldung.png"));
    }
    // a saving while the input stands is refused with the same message
    EXPECT_THROW(dm->Save_Vertrag(), data::DataSetError);
    // mended, it goes in and the contract saves
    fenster->VD_Ed_Urkundennr->clear();
    tippen(fenster->VD_Ed_Urkundennr, QStringLiteral("Az 13"));
    EXPECT_EQ(dialogs.texts().size(), 1);
    dm->Save_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN WHERE ID=%1").arg(id())).toString(),
              QStringLiteral("Az 13"));
    // the plot's post code, which completes the place when it is left: the
    // same message, the field stays as it was, and the edit shows what the
    // field holds once the input is mended
    dialogs.messages.clear();
    const QString plzVorher = F("GR_POSTLEITZAHL").asString();
    tippen(fenster->GD_Ed_PLZ, QStringLiteral("1234Ω"));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Das Feld \"PLZ / Ort/Gemeinde(teil)\" kann das Zeichen \"Ω\" (U+03A9) nicht "
                                          "speichern: die Datenbank hält nur Zeichen des Zeichensatzes WIN1252. Bitte "
                                          "ersetzen Sie es.")});
    EXPECT_EQ(F("GR_POSTLEITZAHL").asString(), plzVorher);
    EXPECT_EQ(fenster->GD_Ed_PLZ->text(), QStringLiteral("1234Ω"));
    fenster->GD_Ed_PLZ->clear();
    tippen(fenster->GD_Ed_PLZ, QStringLiteral("1"));
    EXPECT_EQ(F("GR_POSTLEITZAHL").asString(), QStringLiteral("1"));
    EXPECT_EQ(fenster->GD_Ed_PLZ->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogs.texts().size(), 1);
}
