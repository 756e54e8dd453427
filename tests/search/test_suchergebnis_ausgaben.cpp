// The outputs of the result list: the hit list the window holds, the
// question before many hits, the limit of the map, the register entry of a
// document, the recalculation and the deletion over the marked hits, and
// outputs nobody registered.

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/results/ergebnisausgabe.h"
#include "search/ui/selektionsraster.h"
#include "search/ui/suchergebnis_ausgaben.h"
#include "search/ui/tform_suchergebnis.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "tests/search/suchquelle.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz;
using qz::mainf::Vertragswahl;

namespace {

// A recalculation that counts its contracts and may stand for a cancel.
class ZaehlendeBerechnung : public mainf::Komplettberechnung
{
public:
    ZaehlendeBerechnung(QList<int> &berechnet, int id)
        : m_berechnet(berechnet)
        , m_id(id)
    { }
    bool Objektart_Berechenbar(int art) const override { return (art >= 1 && art <= 14) || art == 19; }
    bool Neuberechnung_Vertraege(QVariant &optionen, QStringList &, int index) override
    {
        if (index == 0)
            optionen = 7;
        if (optionen.toInt() != 7)
            return false;
        m_berechnet << m_id;
        return true;
    }
    bool Abgebrochen() const override { return false; }

private:
    QList<int> &m_berechnet;
    int m_id;
};

class SuchergebnisAusgabenTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // the sub-markets as the delivered list names them: the questions name them
        exec(QStringList {
            QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (1, 'unbebaute Grundstücke')"),
            QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (2, 'bebaute Grundstücke')"),
            QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (4, 'Wohnungs- und "
                           "Teileigentum')")});
        dm = arbeitsplatz();
        listen = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        listen->Open_Vertrag_Listen();
        dm->Set_Auswahllisten(listen.get());
        Suchergebnis_Ausgaben::Anbindung() = &tabelle;
        fenster = new TForm_Suchergebnis(dm.get());
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        fenster->show();
    }

    void TearDown() override
    {
        for (search::Suchformular f : kFormulare)
            TSucheAuswertung::Dialog_Entfernen(f);
        delete fenster;
        Suchergebnis_Ausgaben::Anbindung() = nullptr;
    }

    // n contracts of one object type; the criteria windows of the searches
    // used here find all of them
    void treffer(int n, int art = 1)
    {
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VIEW_TEILMARKT, ART) "
                            "VALUES (:I, :I, :I, 2020, 1, %2); I = I + 1; END END")
                 .arg(n)
                 .arg(art));
        for (search::Suchformular f : kFormulare)
            TSucheAuswertung::Dialog_Registrieren(f, [](TSucheAuswertung &engine, bool, int, int modus) {
                if (modus == 0)
                    engine.Anweisung_Oeffnen(QStringList {
                        QStringLiteral("SELECT ") + qz::search::Trefferliste::Suche_Felder(),
                        QStringLiteral("FROM VERTRAGSDATEN LEFT JOIN N_GUTACHTERAUSSCHUSSKENNUNG ON "
                                       "N_GUTACHTERAUSSCHUSSKENNUNG.ID = VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG"),
                        QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR")});
                return 1;
            });
    }

    void suche(int suchart) { fenster->Suche_Starten(true, suchart, 0); }

    static constexpr search::Suchformular kFormulare[] = {search::Suchformular::Unbebaut,
                                                          search::Suchformular::BebGrdst, search::Suchformular::WTE};

    // The choice of hits clears the marks of the first rows.
    void auswahlOhneErste(int abwaehlen)
    {
        fenster->cbDruckauswahldialog->setChecked(true);
        tabelle.Vertraege_Auswaehlen = [this, abwaehlen](QWidget *, Vertragswahl art, bool, bool &,
                                                         const QString &titel) {
            wahlen << art;
            titel_ << titel;
            data::MemoryDataSet &wahl = *dm->MemoryData_Vertraege_Auswaehlen;
            wahl.first();
            for (int i = 0; i < abwaehlen && !wahl.eof(); ++i, wahl.next()) {
                wahl.edit();
                wahl.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(0);
                wahl.post();
            }
            return true;
        };
    }

    int dokumente = 0;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> listen;
    test::Suchquelle suchquelle {[this] { return dm.get(); }};
    mainf::TMainF_Anbindung tabelle;
    TForm_Suchergebnis *fenster = nullptr;
    QList<Vertragswahl> wahlen;
    QStringList titel_;
};

} // namespace

// A search run reaches the window as the engine's own list, handed back with
// the request: the window's grid, count, the output list and the search-list
// service all read that list; a search of another engine (a derivation's)
// leaves it alone, and closing the window lets go of it everywhere.
TEST_F(SuchergebnisAusgabenTest, TheWindowHoldsTheHitListItsSearchHandsBack)
{
    treffer(3);
    EXPECT_EQ(fenster->Treffer(), nullptr);
    EXPECT_EQ(dm->DS_Ausgabe->dataSet(), nullptr);
    EXPECT_EQ(dm->Dienste().Suchliste.Liste(), nullptr);
    suche(1);
    search::Trefferliste *liste = fenster->Treffer();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(fenster->Anfrage().Treffer, fenster->Auswertung->Anfrage().Treffer);
    ASSERT_TRUE(liste->Offen());
    data::DataSet *zeilen = &liste->Liste();
    EXPECT_EQ(fenster->Treffer_Daten(), zeilen);
    EXPECT_EQ(fenster->Label_Count->text(), "3");
    EXPECT_EQ(fenster->DBGrid1->dataSource(), liste->Quelle());
    EXPECT_EQ(fenster->DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(dm->DS_Ausgabe->dataSet(), zeilen);
    Suchlistendienst &dienst = dm->Dienste().Suchliste;
    EXPECT_EQ(dienst.Liste(), zeilen);
    EXPECT_EQ(dienst.Get_Suche_Anzahl(), 3);
    EXPECT_EQ(dienst.Get_Suche_SQL(), fenster->Anfrage().Anweisung);

    // another engine's search opens a list of its own
    {
        TSucheAuswertung andere;
        andere.Anweisung_Oeffnen({QStringLiteral("SELECT ") + search::Trefferliste::Kriterien_Felder(),
                                  QStringLiteral("FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID = 2")});
        ASSERT_NE(andere.Anfrage().Treffer, nullptr);
        EXPECT_NE(andere.Anfrage().Treffer.get(), liste);
        EXPECT_EQ(andere.Anfrage().Treffer->Anzahl(), 1);
    }
    EXPECT_TRUE(liste->Offen());
    EXPECT_EQ(fenster->Trefferzahl(), 3);
    EXPECT_EQ(dienst.Liste(), zeilen);

    // the same engine's next run opens the same list again
    suche(1);
    EXPECT_EQ(fenster->Treffer(), liste);
    EXPECT_EQ(fenster->Trefferzahl(), 3);

    delete fenster;
    fenster = nullptr;
    EXPECT_EQ(dm->DS_Ausgabe->dataSet(), nullptr);
    EXPECT_EQ(dienst.Liste(), nullptr);
    EXPECT_EQ(dienst.Get_Suche_Anzahl(), 0);
    EXPECT_TRUE(dienst.Get_Suche_SQL().isEmpty());
}

TEST_F(SuchergebnisAusgabenTest, DocumentsAskBeforeMoreThanTwoHundredMarkedHits)
{
    treffer(201);
    suche(1);
    fenster->cbDruckauswahldialog->setChecked(false);
    QList<int> dokumentarten;
    tabelle.Textdokument_Suchergebnis = [&](QWidget *, int dokumentart, int) { dokumentarten << dokumentart; };
    dialogs.answers << ModalResult::No;
    fenster->Ausgaben->Textdokument(1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, search::Frage_Viele_Datensaetze());
    EXPECT_TRUE(dokumentarten.isEmpty());
    // one hit left out: 200 go without a question
    auswahlOhneErste(1);
    dialogs.messages.clear();
    fenster->Ausgaben->Textdokument(3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(dokumentarten, QList<int> {3});
    EXPECT_EQ(wahlen, QList<Vertragswahl> {Vertragswahl::Ausgabe});
    // the output list is the search result again and the selection is closed
    EXPECT_EQ(dm->DS_Ausgabe->dataSet(), fenster->Treffer_Daten());
    EXPECT_FALSE(dm->MemoryData_Vertraege_Auswaehlen->isActive());
}

TEST_F(SuchergebnisAusgabenTest, TheMapTakesAtMostOneThousandMarkedHits)
{
    treffer(1001);
    suche(1);
    fenster->cbDruckauswahldialog->setChecked(false);
    QStringList gezeigt;
    tabelle.Kaufpreiskarte = [&](QWidget *, const QString &ids, bool) { gezeigt << ids; };
    fenster->Ausgaben->Kaufpreiskarte();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, search::Meldung_Karte_Zu_Viele());
    EXPECT_TRUE(gezeigt.isEmpty());
    auswahlOhneErste(1);
    fenster->Ausgaben->Kaufpreiskarte();
    ASSERT_EQ(gezeigt.size(), 1);
    const QStringList ids = gezeigt[0].split(QLatin1Char(','));
    EXPECT_EQ(ids.size(), 1000);
    EXPECT_EQ(ids.first(), "2");
    EXPECT_EQ(ids.last(), "1001");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(SuchergebnisAusgabenTest, ADocumentOfAnEnquiryIsEnteredInTheRegister)
{
    treffer(3);
    tabelle.Textdokument_Suchergebnis = [&](QWidget *, int, int) { ++dokumente; };
    auswahlOhneErste(2);
    // a part-ownership enquiry is not registered
    suche(6);
    fenster->Ausgaben->Textdokument(2);
    EXPECT_EQ(dokumente, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KAUFPREISAUSKUNFT")).toInt(), 0);
    // one of condominiums is, with the number of hits of the search
    const QDate heute = QDate::currentDate();
    suche(5);
    fenster->Ausgaben->Textdokument(2);
    EXPECT_EQ(dokumente, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KAUFPREISAUSKUNFT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEILMARKT FROM KAUFPREISAUSKUNFT")).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ANZAHL_VERTRAEGE FROM KAUFPREISAUSKUNFT")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM KAUFPREISAUSKUNFT")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERSTELLT_VON FROM KAUFPREISAUSKUNFT")).toString(), "Meier");
    const QDate am = scalar(QStringLiteral("SELECT ERSTELLT_AM FROM KAUFPREISAUSKUNFT")).toDateTime().date();
    EXPECT_TRUE(am == heute || am == QDate::currentDate());
}

TEST_F(SuchergebnisAusgabenTest, RecalculationNeedsItsRightAndTakesTheMarkedContracts)
{
    treffer(3, 2);
    suche(2);
    QList<int> berechnet;
    tabelle.Komplettberechnung_Erzeugen = [&](QObject *, int id) {
        return std::make_unique<ZaehlendeBerechnung>(berechnet, id);
    };
    dm->Recht_Vertraege_Neuberechnen = false;
    fenster->Ausgaben->Neuberechnung();
    EXPECT_EQ(dialogs.texts(), QStringList {"Sie haben keine Berechtigung für die Neuberechnung mehrerer Verträge."});
    EXPECT_TRUE(berechnet.isEmpty());

    dm->Recht_Vertraege_Neuberechnen = true;
    dm->Recht_Neuberechnen_Gesperrte = true;
    dialogs.messages.clear();
    auswahlOhneErste(1);
    fenster->Ausgaben->Neuberechnung();
    EXPECT_EQ(berechnet, (QList<int> {2, 3}));
    EXPECT_EQ(wahlen, QList<Vertragswahl> {Vertragswahl::Neuberechnung});
    EXPECT_EQ(titel_, QStringList {"Neuberechnen"});
    // asked with the contracts marked, then told the outcome
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList {
            "Bitte beachten Sie, dass die erfassten Werte durch die Neuberechnung überschrieben "
            "werden.\r\n\r\nSollen die 2 ausgewählten Verträge neu berechnet werden?\r\n\r\nunbebaute Grundstücke: "
            "2/2020, 3/2020",
            "Die Neuberechnung wurde erfolgreich durchgeführt.\r\n\r\nVollständig neu "
            "berechnet: 2 Verträge"}));
    // answered No: nothing is recalculated
    dialogs.messages.clear();
    dialogs.answers << ModalResult::No;
    fenster->Ausgaben->Neuberechnung();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(berechnet.size(), 2);

    // every mark cleared: nothing is recalculated
    auswahlOhneErste(3);
    dialogs.messages.clear();
    fenster->Ausgaben->Neuberechnung();
    EXPECT_EQ(dialogs.texts(), QStringList {"Keine Verträge ausgewählt!"});
    EXPECT_EQ(berechnet.size(), 2);
}

TEST_F(SuchergebnisAusgabenTest, DeletingSeveralContractsAsksWithTheirNumberAlsoWithoutTheChoice)
{
    treffer(3);
    suche(1);
    dm->Recht_Vertrag_Loeschen = true;
    dm->Recht_Vertraege_Loeschen = true;
    dm->Recht_Zugang_Unbebaut = true; // the contracts' sub-market
    fenster->Auswertung->Suchart = 230; // the search is opened again as it stands
    fenster->cbDruckauswahldialog->setChecked(false);
    dialogs.answers << ModalResult::No;
    fenster->Ausgaben->Vertraege_Loeschen();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Mit diesem Vorgang löschen Sie 3 Verträge vollständig und unwiderruflich aus der Datenbank!\r\n\r\n"
              "unbebaute Grundstücke: 1/2020, 2/2020, 3/2020\r\n\r\nSollen die 3 ausgewählten Verträge wirklich "
              "gelöscht werden?");
    EXPECT_EQ(dialogs.messages[0].caption, "Bestätigung");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), 3);

    // with the choice: two marked, two deleted, the list read again
    auswahlOhneErste(1);
    dialogs.messages.clear();
    fenster->Ausgaben->Vertraege_Loeschen();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, search::Frage_Vertraege_Loeschen({{"2", "2020", "unbebaute Grundstücke"},
                                                                          {"3", "2020", "unbebaute Grundstücke"}}));
    EXPECT_EQ(wahlen, QList<Vertragswahl> {Vertragswahl::Loeschen});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), 1);
    EXPECT_EQ(fenster->Trefferzahl(), 1);
}

TEST_F(SuchergebnisAusgabenTest, OutputsNobodyRegisteredSayTheyAreNotAvailable)
{
    treffer(2, 2);
    suche(2);
    fenster->cbDruckauswahldialog->setChecked(false);
    dm->Recht_Vertraege_Neuberechnen = true;
    const std::function<void()> ausgaben[] = {
        [this] { fenster->Ausgaben->Textdokument(1); },         [this] { fenster->Ausgaben->Datenausgabe_Starten(1); },
        [this] { fenster->Ausgaben->Datenzusammenstellung(); }, [this] { fenster->Ausgaben->Diagramm(); },
        [this] { fenster->Ausgaben->Kaufpreiskarte(); },        [this] { fenster->Ausgaben->Grafiksystem(); },
        [this] { fenster->Ausgaben->Neuberechnung(); },         [this] { fenster->Ausgaben->Feldauswahl(); },
    };
    for (const auto &ausgabe : ausgaben) {
        dialogs.messages.clear();
        ausgabe();
        EXPECT_EQ(dialogs.texts(), QStringList {qz::Funktion_Nicht_Verfuegbar_Text()});
    }
    // the choice of hits is an output of its own
    fenster->cbDruckauswahldialog->setChecked(true);
    tabelle.Datenanalyse = [](QWidget *, int, const QList<int> &, int) { FAIL(); };
    dialogs.messages.clear();
    fenster->Ausgaben->Datenausgabe_Starten(0);
    EXPECT_EQ(dialogs.texts(), QStringList {qz::Funktion_Nicht_Verfuegbar_Text()});
}

// The data compilation runs on the statement of the search the list shows,
// as the engine handed it on with the request.
TEST_F(SuchergebnisAusgabenTest, DataCompilationGetsTheStatementOfTheSearchShown)
{
    struct Statistik final : mainf::Statistikfenster {
        bool Sichtbar() const override { return false; }
        bool Schliesst() const override { return false; }
        void Schliessen() override { }
        void Nach_Vorne() override { }
        void Setze_SQL(const QStringList &sql) override { erhalten << sql; }
        QList<QStringList> erhalten;
    } statistik;
    tabelle.Statistikmodul = [&statistik](bool erzeugen) -> mainf::Statistikfenster * {
        return erzeugen ? &statistik : nullptr;
    };
    treffer(2, 2);
    suche(2);
    ASSERT_TRUE(fenster->Anfrage().Hat_Anweisung());
    EXPECT_EQ(fenster->Anfrage().Suchart(), 2);
    fenster->Ausgaben->Datenzusammenstellung();
    EXPECT_EQ(statistik.erhalten, QList<QStringList> {fenster->Anfrage().Anweisung});
    tabelle.Statistikmodul = nullptr;
}

TEST(Ergebnisausgabe, DocumentKindsAndRegisterFollowTheSearchKind)
{
    const struct {
        int suchart, dokumentart, layout;
        bool register_, liste, extern_;
    } faelle[] = {
        {1, 1, 1, true, true, true},       {1, 3, 201, true, true, true},     {6, 3, 201, false, true, true},
        {7, 3, 7, true, false, true},      {19, 2, 19, true, true, true},     {101, 1, 101, false, false, false},
        {124, 3, 124, false, true, true},  {125, 3, 125, false, false, true}, {201, 1, 201, false, true, true},
        {222, 2, 201, false, false, true}, {230, 1, 230, false, false, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.suchart);
        EXPECT_EQ(search::Dokument_Suchart(f.suchart, f.dokumentart), f.layout);
        EXPECT_EQ(search::Registereintrag_Suchart(f.suchart), f.register_);
        const search::Dokumentaktionen d = search::Dokumentaktionen_der_Suchart(f.suchart);
        EXPECT_EQ(d.Liste, f.liste);
        EXPECT_EQ(d.Extern, f.extern_);
    }
}

// "in Kaufpreiskarte darstellen" for every GIS kind the map hands
// contracts to: the DDE and file links, RBGIS (11) and GeoMedia (13, 14)
// included; not for none (0), the graphics system over TCP (1) or KML (12,
// which shows through its link object).
TEST(Ergebnisausgabe, TheMapIsOfferedForEveryKindItServes)
{
    for (int art = 0; art <= 17; ++art) {
        SCOPED_TRACE(art);
        EXPECT_EQ(search::Kaufpreiskarte_GIS_Art(art), art >= 2 && art <= 16 && art != 12);
    }
}

namespace {

class GMBEintragProbe : public GMB_Eintragsformular
{
public:
    void Ergebnis_Berechnen(bool fortschritt) override { schritte << (fortschritt ? "berechnen+" : "berechnen"); }
    void Ergebnis_Anzeigen() override { schritte << "anzeigen"; }
    QStringList schritte;
};

class ErfassungProbe : public mainf::Erfassungsfenster
{
public:
    bool Sichtbar() const override { return false; }
    bool Schliesst() const override { return false; }
    bool Rechnerfeld_Aktiv() const override { return false; }
    void Rechner_Ausfuehren() override { }
    bool Vertrag_Bearbeiten(int id) override
    {
        geoeffnet << id;
        return false;
    }
    void Vertrag_Anzeigen(int id, bool) override { geoeffnet << id; }
    bool Pruefe_RegNr(int) override { return true; }
    void Button_CloseClick() override { }
    void Vermerke_Fragebogen() override { }
    QList<int> geoeffnet;
};

} // namespace

TEST_F(SuchergebnisAusgabenTest, AMarketReportSelectionOpensContractsOverTheListAndRecomputesTheEntryOnClosing)
{
    treffer(3);
    dm->Recht_Zugang_Unbebaut = true;
    GMBEintragProbe eintrag;
    fenster->GMB_Eintrag_Suchen(&eintrag, true,
                                {qz::search::Trefferliste::Suche_Tabellen(), QStringLiteral("VERTRAGSDATEN"),
                                 qz::search::Trefferliste::Suche_Where(), QStringLiteral("AND VERTRAGSDATEN.ID > 1")},
                                128);
    EXPECT_EQ(fenster->Trefferzahl(), 2);
    EXPECT_EQ(fenster->BitBtn2->text(), "Zurück zum GMB");
    EXPECT_FALSE(fenster->btnAusgabe->isEnabled());
    EXPECT_FALSE(fenster->BitBtn_Loeschen->isEnabled());
    // the entry window comes as a form over the list
    ErfassungProbe erfassung;
    QWidget *besitzer = nullptr;
    TForm_Suchergebnis::Dienste &d = TForm_Suchergebnis::Dienste_();
    const TForm_Suchergebnis::Dienste vorher = d;
    d.Erfassung = [](bool) -> mainf::Erfassungsfenster * { return nullptr; };
    d.Erfassung_Formular = [&](QWidget *b) -> mainf::Erfassungsfenster * {
        besitzer = b;
        return &erfassung;
    };
    fenster->Bb_BetrachtenClick();
    d = vorher;
    EXPECT_EQ(besitzer, fenster);
    EXPECT_EQ(erfassung.geoeffnet, QList<int> {2});
    EXPECT_TRUE(eintrag.schritte.isEmpty());
    fenster->close();
    EXPECT_EQ(eintrag.schritte, (QStringList {"berechnen+", "anzeigen"}));
    EXPECT_EQ(fenster->GMB_Eintrag, nullptr);
}

TEST_F(SuchergebnisAusgabenTest, AnalysesOnAKindPrepareItsCriteriaAndCloseTheList)
{
    treffer(1);
    QList<int> gestartet;
    TSucheAuswertung::Ableitungen_Registrieren([&](TSucheAuswertung &, int typ, int gruppe, int suchart,
                                                   const std::function<void(bool, int)> &, QObject *ergebnis,
                                                   QObject *) {
        gestartet << typ << gruppe << suchart;
        EXPECT_EQ(ergebnis, fenster);
    });
    fenster->Auswertung_Starten(1, 1, 5, 42);
    TSucheAuswertung::Ableitungen_Registrieren(nullptr);
    EXPECT_EQ(gestartet, (QList<int> {5, 42, 1}));
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->Treffer_Daten(), nullptr); // prepared, not run
    EXPECT_EQ(dm->Dienste().Suchliste.Liste(), nullptr);

    // a diagram group needs the diagram window
    fenster->show();
    fenster->Auswertung_Starten(1, 1, 1, 7);
    EXPECT_EQ(dialogs.texts(), QStringList {qz::Funktion_Nicht_Verfuegbar_Text()});
    EXPECT_FALSE(fenster->isVisible());
    mainf::Diagrammstart start;
    tabelle.Diagramm = [&](QWidget *, const mainf::Diagrammstart &s) { start = s; };
    fenster->show();
    fenster->Auswertung_Starten(1, 1, 1, 7);
    EXPECT_EQ(start.Gruppe, 7);
    EXPECT_EQ(start.Suchart, 1);
    EXPECT_EQ(start.Ergebnisfenster, fenster);
    EXPECT_TRUE(start.Rueckruf);
    EXPECT_TRUE(start.Textdokument);
}

TEST_F(SuchergebnisAusgabenTest, AContractHeldElsewhereIsReportedAndLeftOutOfTheRecalculation)
{
    treffer(3, 2);
    suche(2);
    dm->Recht_Vertraege_Neuberechnen = true;
    dm->Recht_Neuberechnen_Gesperrte = true;
    fenster->cbDruckauswahldialog->setChecked(false);
    auto anderer = arbeitsplatz(QStringLiteral("Schulz"));
    ASSERT_TRUE(anderer->Open_Vertragsdaten(2, false));
    QList<int> berechnet;
    tabelle.Komplettberechnung_Erzeugen = [&](QObject *, int id) {
        return std::make_unique<ZaehlendeBerechnung>(berechnet, id);
    };
    QStringList protokoll;
    Suchergebnis_Ausgaben::Protokollfenster() = [&](QWidget *, const QStringList &z) { protokoll = z; };
    fenster->Ausgaben->Neuberechnung();
    Suchergebnis_Ausgaben::Protokollfenster() = nullptr;
    EXPECT_EQ(berechnet, (QList<int> {1, 3}));
    // asked once before the run, which goes on without a question: the contract held elsewhere is a line of
    // the protocol, and the closing message counts and names it
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages.first().text.contains("Sollen die 3 ausgewählten Verträge neu berechnet werden?"));
    dialogs.messages.removeFirst();
    EXPECT_EQ(dialogs.texts(), QStringList {"Die Neuberechnung wurde nicht für alle Verträge vollständig durchgeführt."
                                            "\r\n\r\nVollständig neu berechnet: 2 Verträge\r\nAn einem anderen "
                                            "Arbeitsplatz in Bearbeitung, nicht neu berechnet: 1 Vertrag (2/2020)"});
    ASSERT_EQ(protokoll.size(), 3);
    EXPECT_TRUE(protokoll[0].startsWith("* 2/2020 "));
    EXPECT_EQ(protokoll[1],
              " - Der von Ihnen ausgewählte Vertrag 2/2020 wird zur Zeit vom Nutzer \"Schulz\" bearbeitet. "
              "Der Vertrag kann nicht neu berechnet werden.");
    EXPECT_EQ(protokoll[2], "");
    anderer->Rollback_Vertrag();
    anderer->Close_Vertragsdaten();
}

TEST_F(SuchergebnisAusgabenTest, ExportsAndDerivationsCheckEveryHitBeforeTheyOpen)
{
    treffer(2);
    suche(1);
    QList<int> exporte;
    tabelle.Export_Talvo = [&](QWidget *, int art) { exporte << art; };
    auswahlOhneErste(0);
    // the hits are land of the undeveloped sub-market, none a condominium
    fenster->Ausgaben->Export_Talvo(4);
    EXPECT_EQ(dialogs.texts(), QStringList {"Ein Export kann nur für Suchergebnisse der Objektart "
                                            "\"Wohnungseigentum\" durchgeführt werden!"});
    fenster->Ausgaben->Export_Talvo(-1);
    EXPECT_EQ(exporte, QList<int> {-1});
    EXPECT_EQ(titel_, QStringList {"Exportieren"});

    QList<int> typen;
    TSucheAuswertung::Ableitungen_Registrieren([&](TSucheAuswertung &, int typ, int, int,
                                                   const std::function<void(bool, int)> &, QObject *,
                                                   QObject *) { typen << typ; });
    dialogs.messages.clear();
    fenster->Ausgaben->Sachwertfaktor();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Ihr Suchergebnis enthält Verträge mit Objektarten"));
    EXPECT_EQ(fenster->Treffer_Daten()->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    fenster->Treffer_Daten()->last();
    fenster->Ausgaben->Bodenpreisindex();
    TSucheAuswertung::Ableitungen_Registrieren(nullptr);
    EXPECT_EQ(typen, QList<int> {5});
    // the list stays on the hit it stood on
    EXPECT_EQ(fenster->Treffer_Daten()->fieldByName(QStringLiteral("ID")).asInteger(), 2);
}

namespace {

// The result list as the clerk sees it: the hits in the selection grid (a
// field selection of the register number), nine contracts of 2020 (the
// third undeveloped land, the others built plots), the clerk with every
// right of deletion and recalculation, and the outputs of the list standing
// for the programs behind them, each failing when told so.
class Ergebnisaktionen : public SuchergebnisAusgabenTest
{
protected:
    void SetUp() override
    {
        exec(QStringList {
            QStringLiteral("INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABELLE, TABELLE_AS, TABLE_PREFIX, JOIN_ANWEISUNG, "
                           "ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE) VALUES (1, 'VERTRAGSDATEN', 'VERTRAGSDATEN', "
                           "'VD_', 'vertragsdaten', 'vertragsdaten.reg_nr', 1, 1)"),
            QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, "
                           "AKTIV) VALUES (10, 'Reg.-Nr.', 4, 'REG_NR_STR', 1, 1)"),
            QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (1, 4, 'Std', 1)"),
            QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                           "SPALTENKUERZEL) VALUES (1, 1, 0, 10, 'RN')")});
        SuchergebnisAusgabenTest::SetUp();
        dm->Session_ID = dm->Get_Session_ID();
        treffer(0); // the criteria windows
        dm->Recht_Vertrag_Loeschen = dm->Recht_Vertraege_Loeschen = dm->Recht_Vertraege_Neuberechnen = true;
        dm->Recht_Neuberechnen_Gesperrte = true;
        dm->Recht_Zugang_Unbebaut = true;
        // the choice of contracts marks the last two rows only
        tabelle.Vertraege_Auswaehlen = [this](QWidget *, Vertragswahl, bool, bool &, const QString &) {
            if (wahl == Ausgang::Fehler)
                throw qz::Exception(QStringLiteral("Die Auswahl ist fehlgeschlagen."));
            if (wahl == Ausgang::Abgebrochen)
                return false;
            data::MemoryDataSet &w = *dm->MemoryData_Vertraege_Auswaehlen;
            for (w.first(); !w.eof(); w.next()) {
                w.edit();
                w.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(w.recNo() > w.recordCount() - 2 ? 1 : 0);
                w.post();
            }
            return true;
        };
        tabelle.Komplettberechnung_Erzeugen = [this](QObject *, int id) {
            return std::make_unique<ZaehlendeBerechnung>(berechnet, id);
        };
        const auto ausgabe = [this] {
            if (wahl == Ausgang::Fehler)
                throw qz::Exception(QStringLiteral("Die Ausgabe ist fehlgeschlagen."));
            ++ausgaben;
        };
        tabelle.Textdokument_Suchergebnis = [ausgabe](QWidget *, int, int) { ausgabe(); };
        tabelle.Datenanalyse = [ausgabe](QWidget *, int, const QList<int> &, int) { ausgabe(); };
        tabelle.Kaufpreiskarte = [ausgabe](QWidget *, const QString &, bool) { ausgabe(); };
        tabelle.Export_Talvo = [ausgabe](QWidget *, int) { ausgabe(); };
        tabelle.Diagramm = [ausgabe](QWidget *, const mainf::Diagrammstart &) { ausgabe(); };
        tabelle.Anpassung_an_BRW = [ausgabe](QWidget *, const QList<int> &) { ausgabe(); };
    }

    // Nine contracts anew and the search over them; the grid shows them.
    void vertraegeSuchen()
    {
        exec(QStringList {QStringLiteral("DELETE FROM VERTRAGSDATEN"),
                          QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 9) DO BEGIN "
                                         "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VIEW_TEILMARKT, "
                                         "ART) VALUES (:I, :I, :I, 2020, 1, IIF(:I = 3, 1, 2)); I = I + 1; END END")});
        suche(2);
        // the hits shown as the criteria window's run shows them
        fenster->Ergebnis_Uebernehmen(fenster->Anfrage());
        fenster->Ausgaben->Aktivierung();
        fenster->Auswertung->Suchart = 230; // a deletion opens the search again as it stands
    }

    // A click on a row of the grid, as the clerk highlights a contract.
    int klicken(int zeile)
    {
        Selektionsraster &raster = *fenster->VirtualStringTree1;
        const QModelIndex i = raster.model()->index(zeile, 1);
        raster.scrollTo(i);
        QTest::mouseClick(raster.viewport(), Qt::LeftButton, {}, raster.visualRect(i).center());
        const TGridLine *l = raster.Aktuelle_Zeile();
        return l ? l->VertragsID : -1;
    }

    enum class Ausgang { Bestaetigt, Abgebrochen, Fehler };
    Ausgang wahl = Ausgang::Bestaetigt;
    QList<int> berechnet;
    int ausgaben = 0;
};

} // namespace

// Each action of the list after each way its dialog ends (confirmed,
// cancelled, failing), the clerk's row in the middle of the list: the list
// stays on the contract the grid highlights, "Betrachten" opens it, and the
// deletion that follows asks for it by number and sub-market and deletes it
// and nothing else, read back from the database. The steps of a clerk who
// lost a contract this way ("Neuberechnung" cancelled in "Verträge
// auswählen", then "Löschen") are the first row of the table.
TEST_F(Ergebnisaktionen, EveryActionAfterEveryDialogActsOnTheHighlightedContract)
{
    ErfassungProbe erfassung;
    TForm_Suchergebnis::Dienste &d = TForm_Suchergebnis::Dienste_();
    const TForm_Suchergebnis::Dienste vorher = d;
    d.Erfassung = [&erfassung](bool) -> mainf::Erfassungsfenster * { return &erfassung; };
    d.Erfassung_Formular = nullptr;
    Suchergebnis_Ausgaben::Protokollfenster() = [](QWidget *, const QStringList &) {};
    TSucheAuswertung::Ableitungen_Registrieren([this](TSucheAuswertung &, int, int, int,
                                                      const std::function<void(bool, int)> &, QObject *,
                                                      QObject *) { ++ausgaben; });
    Suchergebnis_Ausgaben &a = *fenster->Ausgaben;
    const struct {
        const char *name;
        std::function<void()> aktion;
    } aktionen[] = {
        {"Neuberechnung", [&] { fenster->btnNeuBerechnen->click(); }},
        {"mehrere Verträge löschen", [&] { a.ActionLoeschenMehrereVertraege->trigger(); }},
        {"Textdokument", [&] { a.Action_intern_Textdokument->trigger(); }},
        {"Textdokument Liste", [&] { a.Action_Liste_Textdokument->trigger(); }},
        {"Datenausgabe", [&] { a.ActionDatenausgabeSelektion->trigger(); }},
        {"Datenanalyse", [&] { a.ActionDatenausgabeDatenanalyse->trigger(); }},
        {"Kaufpreiskarte", [&] { a.ActionKaufpreiskarte->trigger(); }},
        {"Export Bodenwert", [&] { a.ActionAusgabeBodenwertTalvo->trigger(); }},
        {"Diagramm", [&] { a.ActionDiagramm->trigger(); }},
        {"Sachwertfaktor", [&] { a.ActionMarktanpassungsfaktor->trigger(); }},
        {"Bodenpreisindex", [&] { a.ActionBodenpreisindex->trigger(); }},
        {"Anpassung an BRW", [&] { a.ActionAnpassungBRW->trigger(); }},
        {"Bearbeiten", [&] { fenster->Bb_Bearbeiten->click(); }},
    };
    for (const Ausgang ausgang : {Ausgang::Abgebrochen, Ausgang::Bestaetigt, Ausgang::Fehler})
        for (const auto &aktion : aktionen) {
            SCOPED_TRACE(std::string(aktion.name) + " " + std::to_string(static_cast<int>(ausgang)));
            vertraegeSuchen();
            ASSERT_EQ(fenster->Trefferzahl(), 9);
            const int id = klicken(4);
            ASSERT_EQ(id, 5);
            wahl = ausgang;
            dialogs.messages.clear();
            aktion.aktion();
            wahl = Ausgang::Bestaetigt;
            // the list and the grid on the clerk's contract
            const int uebrig = scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt();
            ASSERT_NE(fenster->Treffer_Daten(), nullptr);
            EXPECT_EQ(fenster->Treffer_Daten()->fieldByName(QStringLiteral("ID")).asInteger(), id);
            ASSERT_NE(fenster->VirtualStringTree1->Aktuelle_Zeile(), nullptr);
            EXPECT_EQ(fenster->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, id);
            erfassung.geoeffnet.clear();
            fenster->Bb_BetrachtenClick();
            EXPECT_EQ(erfassung.geoeffnet, QList<int> {id});
            // the deletion asks for it by its number and sub-market, and only it goes
            dialogs.messages.clear();
            dialogs.answers = {ModalResult::Yes};
            a.ActionLoeschenEinVertrag->trigger();
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text,
                      "Mit diesem Vorgang löschen Sie den Vertrag 5/2020 (Teilmarkt: unbebaute Grundstücke) "
                      "vollständig und unwiderruflich aus der Datenbank! Soll der Vertrag 5/2020 wirklich gelöscht "
                      "werden?");
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID = %1").arg(id)).toInt(), 0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), uebrig - 1);
        }
    // the confirmed choices reached their outputs with the marked contracts
    EXPECT_EQ(berechnet, (QList<int> {8, 9}));
    Suchergebnis_Ausgaben::Protokollfenster() = nullptr;
    TSucheAuswertung::Ableitungen_Registrieren(nullptr);
    d = vorher;
}

// The question before a deletion of the highlighted contract, answered no,
// and a deletion the contract's sub-market refuses: nothing goes, and the
// list stays on the contract.
TEST_F(Ergebnisaktionen, ADeletionSaidNoOrRefusedLeavesEveryContract)
{
    vertraegeSuchen();
    const int id = klicken(6);
    ASSERT_EQ(id, 7);
    dialogs.answers = {ModalResult::No};
    fenster->Ausgaben->ActionLoeschenEinVertrag->trigger();
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("den Vertrag 7/2020 (Teilmarkt: unbebaute")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), 9);
    EXPECT_EQ(fenster->Treffer_Daten()->fieldByName(QStringLiteral("ID")).asInteger(), id);
    dm->Recht_Zugang_Unbebaut = false;
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    fenster->Ausgaben->ActionLoeschenEinVertrag->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Der Vertrag 7/2020 wird nicht gelöscht: Sie haben keine Berechtigung diesen "
                                        "Teilmarkt zu bearbeiten.");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), 9);
    EXPECT_EQ(fenster->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, id);
}
