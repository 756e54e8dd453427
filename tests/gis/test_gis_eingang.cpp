// The GIS entry: topics by GIS kind and start switches, the macros a GIS
// program sends through the local socket, the parcel searches, exchange
// files, the close-or-ignore check and the start-up of the GIS links. A
// client in a thread of its own plays the GIS program.

#include "gis/cso_verbindung.h"
#include "gis/gis_eingang.h"
#include "gis/gis_eingang_suche.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/tgisbasis.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/beispielbestand.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <map>
#include <utility>

using namespace qz;
using qz::test::RecordingDialogs;
using namespace std::chrono_literals;

namespace {

// The two keys differ in the last digit alone. In the database tests kFs1 stands at the parcels
// 100 and 104, kFs2 at 101 and 102.
const QString kFs1 = QStringLiteral("FS0349660060000120003");
const QString kFs2 = QStringLiteral("FS0349660060000120004");

// The GIS program: sends one macro from a thread of its own while this
// thread runs the program's event loop; the server's answer.
QString sende(const QString &dienst, const QString &thema, const QStringList &zeilen)
{
    // The client call blocks until it has its answer, and the server that must answer lives in the
    // calling thread. Sending from here directly would therefore wait for itself. The arguments
    // are captured by value, so the thread holds no reference into the caller.
    auto antwort =
        std::async(std::launch::async, [=] { return GisDdeServer::Sende_Makro(dienst, thema, zeilen, 20000); });
    const auto ende = std::chrono::steady_clock::now() + 30s;
    // qWait runs the event loop, which is what lets the server read the request and write the
    // answer. The loop gives up after 30 s, so that a silent server shows up as a wrong answer in
    // the test.
    while (antwort.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < ende)
        QTest::qWait(5);
    return antwort.wait_for(0ms) == std::future_status::ready ? antwort.get() : QStringLiteral("(keine Antwort)");
}

// What the search result hook received last. anzahl counts its calls, which tells a search without
// hits (1 call, empty ids) from no search at all (0 calls).
struct Ergebnis {
    QList<int> ids;
    int suchart = 0;
    int anzahl = 0;
};

// The hooks of the main window, recorded.
struct Fenster {
    Ergebnis ergebnis;
    // The three flags are what the entry hears when it asks whether a window is open. Closing a
    // window through a hook is recorded but does not reset its flag, so a second macro asks again.
    bool erfassungOffen = false;
    bool auskuenfteOffen = false;
    bool suchergebnisOffen = false;
    QStringList geschlossen;
    QStringList gelesen; // readers called, by name
    int vorne = 0;
    int timerGestartet = 0;
    QStringList uvgis, scgis, rbgis; // what the link readers return
    QStringList linkGruppen; // settings groups the link factory got
    bool freieSelektion = false;
    QStringList linkIds;

    // The functions hold a pointer to this object, so it has to outlive the GisEingang that gets
    // them. They read the fields when they are called: a test may change flags and return values
    // after the entry is built.
    GisEingang::Hooks hooks()
    {
        GisEingang::Hooks h;
        h.suchergebnisZeigen = [this](const QList<int> &ids, int art) {
            ergebnis.ids = ids;
            ergebnis.suchart = art;
            ++ergebnis.anzahl;
        };
        h.erfassungSichtbar = [this] { return erfassungOffen; };
        h.erfassungSchliessen = [this] { geschlossen << QStringLiteral("Erfassung"); };
        h.kaufpreisauskuenfteSichtbar = [this] { return auskuenfteOffen; };
        h.kaufpreisauskuenfteSchliessen = [this] { geschlossen << QStringLiteral("Kaufpreisauskünfte"); };
        h.suchergebnisSichtbar = [this] { return suchergebnisOffen; };
        h.anwendungNachVorne = [this] { ++vorne; };
        h.timerProSekStarten = [this] { ++timerGestartet; };
        h.Lese_BTGIS_Selektion = [this] { gelesen << QStringLiteral("BTGIS"); };
        h.Lese_GIS_Selektion = [this] { gelesen << QStringLiteral("GIS"); };
        h.Lese_GIS_Austausch_Selektion = [this] { gelesen << QStringLiteral("Austausch"); };
        // These three readers return contract IDs to the entry, while the three above just report
        // that they were called.
        h.Lese_UVGIS_Selektion = [this](const QStringList &) {
            gelesen << QStringLiteral("UVGIS");
            return uvgis;
        };
        h.Lese_SCGIS_Selektion = [this](const QStringList &) {
            gelesen << QStringLiteral("SCGIS");
            return scgis;
        };
        h.Lese_RBGIS_Selektion = [this](const QStringList &) {
            gelesen << QStringLiteral("RBGIS");
            return rbgis;
        };
        // The group is noted before the settings move into the link, since e is empty afterwards.
        h.linkErzeugen = [this](std::unique_ptr<TGISEinstellungen> e) -> std::unique_ptr<TGISBasis> {
            linkGruppen << e->Gruppe;
            struct Link final : TGISBasis {
                // linkIds is read through this pointer at the time of the selection and may be set
                // late. Freie_Selektion is copied in the constructor, so the test has to set
                // freieSelektion before the entry creates its links.
                Fenster *f;
                Link(std::unique_ptr<TGISEinstellungen> e, Fenster *fenster)
                    : TGISBasis(std::move(e))
                    , f(fenster)
                {
                    Freie_Selektion = fenster->freieSelektion;
                }
                void Zeige_Vertraege(const QString &) override { }
                QStringList Lese_Selektion(const QStringList &) override
                {
                    f->gelesen << QStringLiteral("Link");
                    return f->linkIds;
                }
            };
            return std::make_unique<Link>(std::move(e), this);
        };
        return h;
    }
};

struct CsoLink final : gis::CSO_Verbindung {
    bool gestartet = false;
    bool anfrage = false;
    QStringList ids;
    void Starte_Server() override { gestartet = true; }
    // Reports a request once and clears it in the same step, so a second poll finds nothing until
    // the test sets the flag again.
    bool Anfrage_Eingegangen() override { return std::exchange(anfrage, false); }
    QStringList Lese_Selektion() override { return ids; }
};

// --- topics ------------------------------------------------------------------------------

TEST(GisEingangThema, FirstApplyingRowOfTheTopicTableWins)
{
    using M = GisEingang::Makro;
    // The expected choice for one GIS kind. An empty thema goes with M::Keins and means that no
    // topic is served; neueArt -1 means that the kind stays as it is.
    struct Fall {
        int art;
        bool ddeAktiv;
        GisStartschalter schalter;
        const char *thema;
        M makro;
        int neueArt;
        bool ingrada;
    };
    const GisStartschalter ohne;
    const GisStartschalter ingrada {true, false};
    const GisStartschalter vertis {false, true};
    // The order of the rules shows where two of them could apply. Kind 2 with DDE switched on
    // keeps the configured topic even with the Ingrada switch; with DDE off the same switch gives
    // the Ingrada topic, kind 15 and the start flag. The Vertis switch turns kind 14 into 16
    // without a topic but leaves kind 13 alone.
    const Fall faelle[] = {
        {2, true, ohne, "Vexa", M::Flurstuecke_Selektieren, -1, false},
        {2, false, ohne, "", M::Keins, -1, false},
        {2, true, ingrada, "Vexa", M::Flurstuecke_Selektieren, -1, false},
        {2, false, ingrada, "QUENDRA_INGRADA_DDE", M::Ingrada, 15, true},
        {3, false, ohne, "QUENDRAGISDDECOM", M::Austauschdatei, -1, false},
        {4, true, ingrada, "QUENDRAGISDDECOM", M::Austauschdatei, -1, false},
        {6, false, ohne, "QUENDRA_BTGIS_DDE", M::BTGIS, -1, false},
        {13, false, vertis, "QUENDRA_WEBGIS_INTERGRAPH_DDE", M::WebGIS, -1, false},
        {14, false, vertis, "", M::Keins, 16, false},
        {14, false, ohne, "QUENDRA_GMVIEWER_DDE", M::GMViewer, -1, false},
        {15, false, ohne, "QUENDRA_INGGIS_DDE", M::IngGIS, -1, false},
        {7, false, ohne, "QUENDRA_CISMET_DDE", M::Cismet, -1, false},
        {8, false, ohne, "QUENDRA_GIS_DDE", M::GIS_Makro, -1, false},
        {12, false, ohne, "QUENDRA_GIS_DDE", M::GIS_Makro, -1, false},
        {0, true, ohne, "", M::Keins, -1, false},
        {16, false, ohne, "", M::Keins, -1, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Art " << f.art << " Thema " << f.thema);
        // "Vexa" is the topic name from the settings. It comes back unchanged for kind 2, while
        // the other topics in the table are fixed names.
        const GisEingang::Thema t = GisEingang::Waehle_Thema(f.art, f.ddeAktiv, QStringLiteral("Vexa"), f.schalter);
        EXPECT_EQ(t.Name, QString::fromUtf8(f.thema));
        EXPECT_EQ(t.Handler, f.makro);
        EXPECT_EQ(t.Neue_Art, f.neueArt);
        EXPECT_EQ(t.Ingrada_Starten, f.ingrada);
    }
}

// --- without a database ---------------------------------------------------------------

class GisEingangTest : public ::testing::Test
{
protected:
    // Kind 2 with DDE on selects the configured topic. Link version 1 makes the macro a list of
    // parcel keys, version 0 a list of parcel fields. "|" separates parcels within a line and "#"
    // the fields of one parcel.
    GisEingangTest()
    {
        einstellungen.QZ_ModulName = QStringLiteral("Quendra");
        einstellungen.Definiere_ModulRegKey();
        einstellungen.SetGrafikanbindung_ArtGrafikanbindung(2);
        einstellungen.SetVexaLink_DDEServerAktiv(true);
        einstellungen.SetVexaLink_DDEServerThema(QStringLiteral("QZQuendraServer"));
        einstellungen.SetVexaLink_VexaLinkVersion(1);
        einstellungen.SetVexaLink_Flurstuecktrenner(QStringLiteral("|"));
        einstellungen.SetVexaLink_Feldtrennzeichen(QStringLiteral("#"));
    }

    RecordingDialogs dialogs;
    TModulspezifische_Einstellungen einstellungen;
    Fenster fenster;
};

TEST_F(GisEingangTest, ParcelStringsAreCheckedLineByLine)
{
    // Without a database the macro still passes through its checks, so refusals can be tested
    // apart from the search.
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    const QString form = QStringLiteral("in der Form \"FS0349660060055903100\".");
    struct Fall {
        QStringList makro;
        QString fehler; // empty: accepted
    };
    // One bad key refuses the whole macro, whether it stands after a good one (second case) or
    // before it (third case). The second case has the right beginning but 20 characters instead of
    // 21; the third has 21 characters and the wrong beginning, which gives a different text.
    const Fall faelle[] = {
        {{},
         QStringLiteral("Vom Grafiksystem wurden keine Parameter übergeben.\r\nTarnholt-Quendra benötigt zur "
                        "Selektion mind. einen Flurstücksstring\r\n")
             + form},
        {{kFs1 + "|FS034966006000012000"},
         QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (FS034966006000012000) übergeben.\r\n"
                        "Tarnholt-Quendra benötigt zur Selektion mind. einen aus 16 Zeichen bestehenden "
                        "Flurstücksstring\r\n")
             + form},
        {{"XY0349660060000120003|" + kFs1},
         QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (XY0349660060000120003) übergeben.\r\n"
                        "Tarnholt-Quendra benötigt zur Selektion mind. einen Flurstücksstring\r\n")
             + form},
        // the beginning counts regardless of case
        {{"fs0349660060000120003", kFs2}, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.makro.join(QLatin1Char(',')).toStdString());
        dialogs.messages.clear();
        // Called directly and not through the socket, so the refusal is fetched from the entry
        // instead of arriving as an answer line.
        eingang.DDE_Flurstuecke_Selektieren(f.makro);
        // a refusal is the request's answer: no message box stops the entry
        EXPECT_EQ(eingang.Abweisung_Nehmen(), f.fehler);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    // no database: nothing is searched
    EXPECT_EQ(fenster.ergebnis.anzahl, 0);
}

TEST_F(GisEingangTest, ParcelFieldsNeedFourValues)
{
    // Version 0 changes the reading of the same macro from keys to fields.
    einstellungen.SetVexaLink_VexaLinkVersion(0);
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    eingang.DDE_Flurstuecke_Selektieren({QStringLiteral("Dorf#6#12")});
    EXPECT_EQ(eingang.Abweisung_Nehmen(),
              QStringLiteral("Vom Grafiksystem wurden falsche Parameter übergeben.\r\nTarnholt-Quendra benötigt zur "
                             "Selektion mind. die Informationen:\r\nGemarkung, Flur, Flurstück-Zähler, "
                             "Flurstück-Nenner."));
    // The fourth value makes the parcel complete. The refusal of the call before must not show up
    // again here.
    eingang.DDE_Flurstuecke_Selektieren({QStringLiteral("Dorf#6#12#3")});
    EXPECT_TRUE(eingang.Abweisung_Nehmen().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(GisEingangTest, OpenWindowsAreClosedOrTheCommandIgnored)
{
    // All three windows are open, so the number of questions shows how far the macro got.
    fenster.erfassungOffen = true;
    fenster.auskuenfteOffen = true;
    fenster.suchergebnisOffen = true;
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());

    // "Ignorieren" at the register drops the macro before its check
    dialogs.answers << ModalResult::Yes << ModalResult::No;
    // The empty macro would be refused for its missing parameters if it got as far as the check.
    // Yes closes the open contract, No at the second question ends the macro: two questions are
    // asked, the third is not, and the contract that was closed stays closed.
    eingang.DDE_Flurstuecke_Selektieren({});
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Tarnholt-Quendra hat vom Grafiksystem den Befehl zur Selektion eines \r\nbestimmten "
                             "Vertrags erhalten.\r\nSoll der zur Zeit geöffnete Vertrag geschlossen werden oder "
                             "der\r\nBefehl ignoriert werden?"));
    EXPECT_EQ(dialogs.messages[0].buttonTexts, (QStringList {"Schließen", "Ignorieren"}));
    EXPECT_EQ(fenster.geschlossen, QStringList {"Erfassung"});

    // "Schließen" everywhere: both windows close, the search result stays
    dialogs.messages.clear();
    fenster.geschlossen.clear();
    // One answer for each of the three questions, in the order contract, price information, search
    // result.
    dialogs.answers << ModalResult::Yes << ModalResult::Yes << ModalResult::Yes;
    eingang.DDE_BTGIS_Selektion({});
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Tarnholt-Quendra hat vom Grafiksystem den Befehl zur Selektion erhalten.\r\nSoll das "
                             "zur Zeit geöffnete Geschäftsbuch Kaufpreisauskünfte geschlossen werden oder der\r\n"
                             "Befehl ignoriert werden?"));
    EXPECT_EQ(dialogs.messages[2].text,
              QStringLiteral("Tarnholt-Quendra hat vom Grafiksystem den Befehl zur Selektion erhalten.\r\nSoll das "
                             "zur Zeit geöffnete Suchergebnis geschlossen werden oder der\r\nBefehl ignoriert "
                             "werden?"));
    // The search result is asked about, but these hooks have no function to close it, so two names
    // are recorded. The contract appears again because its flag is still set.
    EXPECT_EQ(fenster.geschlossen, (QStringList {"Erfassung", "Kaufpreisauskünfte"}));
    // The reader ran after the last answer. The earlier parcel macro left no entry here.
    EXPECT_EQ(fenster.gelesen, QStringList {"BTGIS"});
}

TEST_F(GisEingangTest, SelectionCommandCallsTheReadersOfTheLinksInUse)
{
    // With kind 10 and both links active, the start word alone decides which reader is called.
    einstellungen.SetGrafikanbindung_ArtGrafikanbindung(10);
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    eingang.RBGIS_Aktiv = true;
    eingang.SCGIS_Aktiv = true;
    fenster.scgis = QStringList {"7", "3"};

    // The IDs come back as texts and are passed on as numbers in the order of the reader: "7", "3"
    // gives 7, 3. They are not sorted as the hits of a parcel search are.
    eingang.DDE_GIS_Makro({QStringLiteral("STARTGIS")});
    EXPECT_EQ(fenster.gelesen, QStringList {"SCGIS"});
    EXPECT_EQ(fenster.ergebnis.ids, (QList<int> {7, 3}));
    EXPECT_EQ(fenster.ergebnis.suchart, 222);

    // the second command belongs to the RBGIS link; no contracts, no result
    fenster.gelesen.clear();
    // Cleared so that a count of 0 proves that the hook was not called for the empty RBGIS
    // selection.
    fenster.ergebnis = {};
    eingang.DDE_GIS_Makro({QStringLiteral("STARTGIS2")});
    EXPECT_EQ(fenster.gelesen, QStringList {"RBGIS"});
    EXPECT_EQ(fenster.ergebnis.anzahl, 0);

    // kind 8 reads the exchange selection; lines without a start word read nothing
    einstellungen.SetGrafikanbindung_ArtGrafikanbindung(8);
    eingang.SCGIS_Aktiv = false;
    eingang.RBGIS_Aktiv = false;
    fenster.gelesen.clear();
    // The start word is found in the second line and in small letters. The macro after it has no
    // start word, so a single "Austausch" is recorded for the two calls.
    eingang.DDE_GIS_Makro({QStringLiteral("Dateiname=x"), QStringLiteral("startgis")});
    eingang.DDE_GIS_Makro({QStringLiteral("ANDERES")});
    EXPECT_EQ(fenster.gelesen, QStringList {"Austausch"});
}

TEST_F(GisEingangTest, CsoRequestIsTakenOverOnTheSecondTimer)
{
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    auto cso = std::make_unique<CsoLink>();
    // The entry takes over the link, so a plain pointer is kept to change the link afterwards. It
    // is valid as long as the entry holds the link.
    CsoLink *link = cso.get();
    eingang.CSO_GIS = std::move(cso);
    eingang.CSOGIS_Aktiv = true;
    link->ids = QStringList {"12"};

    // The IDs are already there, but without a request the timer must not fetch them.
    eingang.TimerProSekTimer();
    EXPECT_EQ(fenster.ergebnis.anzahl, 0);
    link->anfrage = true;
    eingang.TimerProSekTimer();
    EXPECT_EQ(fenster.ergebnis.ids, QList<int> {12});
    EXPECT_EQ(fenster.ergebnis.suchart, 222);
    // The entry polled the link and thereby used up the request; the next timer run would find
    // none.
    EXPECT_FALSE(link->anfrage);
}

TEST_F(GisEingangTest, IngradaSwitchStartsTheConnectorAndCloseEndsIt)
{
    QTemporaryDir programmordner;
    const QString programm = programmordner.filePath(QStringLiteral("IngradaConnector.exe"));
    {
        // The block closes the file before the program is started: Linux refuses to execute a file
        // that is still open for writing.
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // exec replaces the shell by sleep, so the process ID seen by the test is that of the
        // long-running program itself and ending it leaves no child behind.
        f.write("#!/bin/sh\nexec sleep 600\n");
    }
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The fixture has kind 2 with DDE on, and there the configured topic wins over the Ingrada
    // switch. Kind 0 leaves the choice to the switch.
    einstellungen.SetGrafikanbindung_ArtGrafikanbindung(0);
    QTemporaryDir laufzeit;
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    ASSERT_TRUE(eingang.Starte_DDE_Thema(GisStartschalter {true, false}, programmordner.path(),
                                         laufzeit.filePath(QStringLiteral("gis"))));
    // The switch sets the topic and also rewrites the stored kind from 0 to 15.
    EXPECT_EQ(eingang.Server().Thema(), QStringLiteral("QUENDRA_INGRADA_DDE"));
    EXPECT_EQ(einstellungen.GetGrafikanbindung_ArtGrafikanbindung(), 15);
    ASSERT_NE(eingang.Ingrada_Prozess, nullptr);
    EXPECT_EQ(eingang.Ingrada_Prozess->state(), QProcess::Running);
    const qint64 pid = eingang.Ingrada_Prozess->processId();
    EXPECT_GT(pid, 0);

    // Ending has to take back all that the start set up: the connector process, the server and the
    // socket's file.
    eingang.Beenden();
    EXPECT_EQ(eingang.Ingrada_Prozess, nullptr);
    EXPECT_FALSE(eingang.Server().Aktiv());
    EXPECT_FALSE(QFile::exists(laufzeit.filePath(QStringLiteral("gis"))));
}

TEST_F(GisEingangTest, ServerAnswersOnlyItsTopicAndOneRunHoldsTheName)
{
    QTemporaryDir laufzeit;
    // The service name is a path in a temporary folder, so test runs at the same time do not share
    // a socket.
    const QString dienst = laufzeit.filePath(QStringLiteral("quendra"));
    GisEingang eingang(einstellungen, nullptr, fenster.hooks());
    ASSERT_TRUE(eingang.Starte_DDE_Thema({}, QString(), dienst));

    // The topic is checked before the macro: a valid key does not help under an unknown topic.
    EXPECT_EQ(sende(dienst, QStringLiteral("ANDERES_THEMA"), {kFs1}),
              QStringLiteral("FEHLER Das Thema ist nicht bekannt."));
    // topics compare regardless of case; an invalid macro is refused with
    // its reason, and the entry serves the next request at once
    EXPECT_EQ(sende(dienst, QStringLiteral("qzquendraserver"), {}),
              QStringLiteral("FEHLER Vom Grafiksystem wurden keine Parameter übergeben. Tarnholt-Quendra benötigt "
                             "zur Selektion mind. einen Flurstücksstring in der Form \"FS0349660060055903100\"."));
    // OK means that the macro was accepted, not that something was found; there is no database
    // here. In the refusal before it, the line breaks of the text became spaces, since an answer
    // is a single line.
    EXPECT_EQ(sende(dienst, QStringLiteral("qzquendraserver"), {kFs1}), QStringLiteral("OK"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // a second run finds the name in use
    GisEingang zweiter(einstellungen, nullptr, fenster.hooks());
    // The failed start must leave the first run's socket alone, which the next check confirms.
    EXPECT_FALSE(zweiter.Starte_DDE_Thema({}, QString(), dienst));
    EXPECT_TRUE(eingang.Server().Aktiv());

    // a socket left over from an ended run is taken over
    eingang.Beenden();
    {
        // A plain file at the path takes the place of the leftover socket. The second entry has to
        // get past it and then answer requests.
        QFile rest(dienst);
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(zweiter.Starte_DDE_Thema({}, QString(), dienst));
    EXPECT_EQ(sende(dienst, QStringLiteral("QZQuendraServer"), {kFs1}), QStringLiteral("OK"));
}

// A GIS program that never finishes its macro, or opens connection after
// connection, is cut off instead of filling the program's memory.
TEST_F(GisEingangTest, ServerLimitsUnfinishedInputAndConnections)
{
    QTemporaryDir laufzeit;
    const QString pfad = laufzeit.filePath(QStringLiteral("gis"));
    GisDdeServer server;
    int makros = 0;
    // The server is used without a GisEingang; the counter shows whether a macro was ever passed
    // on.
    server.makroAusfuehren = [&](const QStringList &) { ++makros; };
    ASSERT_TRUE(server.Starten(pfad, QStringLiteral("THEMA1")));
    // what each socket received, kept when it is closed
    std::map<QLocalSocket *, QByteArray> empfangen;
    // The reader is connected before the socket connects, so no early bytes are missed. The socket
    // is also the context object of the connection, which therefore ends with the socket and not
    // later.
    auto verbinde = [&](QLocalSocket &s) {
        QLocalSocket *z = &s;
        QObject::connect(z, &QLocalSocket::readyRead, z, [&empfangen, z] { empfangen[z] += z->readAll(); });
        s.connectToServer(pfad);
        return s.waitForConnected(5000);
    };
    // Server and client sockets live in the same thread. Waiting has to run the event loop, or the
    // server could not close its side.
    auto getrennt = [](QLocalSocket &s) {
        return QTest::qWaitFor([&] { return s.state() == QLocalSocket::UnconnectedState; }, 10000);
    };

    // a macro whose lines stay below the line limit but never end
    {
        QLocalSocket s;
        ASSERT_TRUE(verbinde(s));
        // Announces far more lines than will follow, so the macro stays unfinished throughout.
        s.write("THEMA THEMA1\nMAKRO 100000\n");
        // With its line end the line is exactly kMaxZeilenlaenge bytes long, its text one byte
        // shorter. The limit per line is thus not passed, and what cuts the client off is the
        // limit for unfinished input.
        const QByteArray zeile = QByteArray(GisDdeServer::kMaxZeilenlaenge - 1, 'x') + '\n';
        // Counts what was sent: the loop stops once it exceeds the limit by more than one line, or
        // earlier when the server has already cut the connection.
        qsizetype gesendet = 0;
        // just over the limit, then the answer is awaited
        while (gesendet <= GisDdeServer::kMaxUnvollstaendig + zeile.size()
               && s.state() == QLocalSocket::ConnectedState) {
            s.write(zeile);
            gesendet += zeile.size();
            s.flush();
            // Gives the server, which shares this thread, a turn to read after each line.
            QTest::qWait(1);
        }
        EXPECT_TRUE(getrennt(s));
        // the answer to the topic, no acknowledgement (the reason may be
        // lost with the connection while the client still writes)
        EXPECT_TRUE(empfangen[&s].startsWith("OK\n"));
        // The first OK answers the topic. A second one directly behind it would be the
        // acknowledgement of the macro.
        EXPECT_FALSE(empfangen[&s].contains("OK\nOK"));
        EXPECT_EQ(makros, 0);
    }

    // no more than a fixed number of conversations at once
    std::vector<std::unique_ptr<QLocalSocket>> offen;
    // Fills the server to its limit with connections that say nothing. They are held in the
    // vector, because a destroyed socket would free its place.
    for (int i = 0; i < GisDdeServer::kMaxVerbindungen; ++i) {
        offen.push_back(std::make_unique<QLocalSocket>());
        ASSERT_TRUE(verbinde(*offen.back()));
    }
    // Lets the server take in the waiting connections before one more arrives.
    QTest::qWait(50);
    {
        QLocalSocket zuviel;
        // Connecting itself still succeeds; the server then writes the reason and closes. That is
        // why the test waits for the end of the connection and not for a failed connect.
        ASSERT_TRUE(verbinde(zuviel));
        EXPECT_TRUE(getrennt(zuviel));
        EXPECT_EQ(empfangen[&zuviel], "FEHLER Zu viele Verbindungen.\n");
    }
    for (const auto &s : offen)
        EXPECT_EQ(s->state(), QLocalSocket::ConnectedState);
    // once one of them ends, a new one is taken
    offen.front()->disconnectFromServer();
    // The wait after this lets the server notice the ended connection. sende opens a connection of
    // its own and would otherwise still be one too many.
    offen.erase(offen.begin());
    QTest::qWait(50);
    EXPECT_EQ(sende(pfad, QStringLiteral("THEMA1"), {QStringLiteral("x")}), QStringLiteral("OK"));
    // The count was 0 after the unfinished macro, so the one call comes from the last request.
    EXPECT_EQ(makros, 1);
}

// The program may end while a macro waits for the clerk (the maintenance
// close does not wait for open messages): the rest of the macro is dropped.
// The GIS program had its acknowledgement before the clerk was asked; a
// macro that ends with the program without a question gets none.
TEST_F(GisEingangTest, ProgramEndWhileAMacroWaitsDropsTheRestOfTheMacro)
{
    struct EndeImDialog final : Dialogs {
        std::function<void()> ende;
        ModalResult message(const MessageRequest &) override
        {
            // ende is emptied before it runs, so a further question would not end the program
            // twice. The entry is destroyed here while its own macro is still on the call stack.
            if (ende)
                std::exchange(ende, nullptr)();
            // "Schließen" would normally let the macro go on. As the entry is gone by then, even
            // this answer must not close a window or read a selection.
            return ModalResult::Yes; // "Schließen"
        }
    };
    struct Fall {
        const char *name;
        bool endeImLeser; // false: the program ends during the question on the open contract
        QStringList gelesen;
        const char *antwort; // its beginning
    };
    // In the first case the question comes up after the acknowledgement, so the answer is OK and
    // no reader runs. In the second no window is open: the macro runs straight into the UVGIS
    // reader, the entry ends there, and the client gets FEHLER. The IDs 5, 6 and 7 would each give
    // a result if the rest still ran.
    const Fall faelle[] = {
        {"Frage", false, {}, "OK"},
        {"Leser", true, {"UVGIS"}, "FEHLER"},
    };
    einstellungen.SetGrafikanbindung_ArtGrafikanbindung(9);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // New for each case, so that calls recorded in one do not count in the other.
        Fenster haupt;
        haupt.erfassungOffen = !f.endeImLeser;
        haupt.uvgis = QStringList {"5"};
        haupt.scgis = QStringList {"6"};
        haupt.rbgis = QStringList {"7"};
        // Declared before the functions that capture it by reference; it is filled further down,
        // once the hooks are complete.
        std::unique_ptr<GisEingang> eingang;
        GisEingang::Hooks hooks = haupt.hooks();
        if (f.endeImLeser) {
            // Replaces the recorded reader by one that destroys the entry and still returns an ID,
            // which must then lead to no result.
            hooks.Lese_UVGIS_Selektion = [&](const QStringList &) {
                haupt.gelesen << QStringLiteral("UVGIS");
                eingang.reset();
                return haupt.uvgis;
            };
        }
        EndeImDialog dialog;
        dialog.ende = [&] { eingang.reset(); };
        Dialogs::install(&dialog);

        QTemporaryDir laufzeit;
        const QString dienst = laufzeit.filePath(QStringLiteral("gis"));
        eingang = std::make_unique<GisEingang>(einstellungen, nullptr, hooks);
        eingang->SCGIS_Aktiv = true;
        eingang->RBGIS_Aktiv = true;
        ASSERT_TRUE(eingang->Starte_DDE_Thema({}, QString(), dienst));
        const QString antwort = sende(dienst, QStringLiteral("QUENDRA_GIS_DDE"), {"STARTGIS", "STARTGIS2"});
        // dialog ends with this round, so the fixture's dialogs have to be back in place before
        // that.
        Dialogs::install(&dialogs);

        EXPECT_EQ(eingang, nullptr);
        EXPECT_TRUE(antwort.startsWith(QString::fromLatin1(f.antwort))) << antwort.toStdString();
        EXPECT_TRUE(haupt.geschlossen.isEmpty());
        // STARTGIS2 and the other active links would add further names here if the macro had gone
        // on.
        EXPECT_EQ(haupt.gelesen, f.gelesen);
        EXPECT_EQ(haupt.ergebnis.anzahl, 0);
    }
}

// --- with the main database -------------------------------------------------------------

class GisEingangDatenbankTest : public test::VertragsDatenbankTest
{
protected:
    GisEingangDatenbankTest()
    {
        // Contracts 1, 2 and 3 are 5/2023, 3/2023 and 9/2022, so hits on 1 and 2 come as 2, 1. The
        // land register rows 10 to 13 lead to contracts 1 to 4. Parcel 102 has the fields 12/3 but
        // the key of 12/4: a search by key and one by fields reach it with different input. Parcel
        // 104 matches like parcel 100 but belongs to contract 4, which must stay out.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord') MATCHING (ID)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) VALUES (1, 5, 2023, 7)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) VALUES (2, 3, 2023, 7)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) VALUES (3, 9, 2022, 7)",
                 // without a committee designation: never a hit
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (4, 1, 2020)",
                 "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (10, 1)",
                 "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (11, 2)",
                 "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (12, 3)",
                 "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (13, 4)",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GIS_INFOTEXT) "
                 "VALUES (100, 10, 'Dorf', '006', '12', '3', 'FS0349660060000120003')",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GIS_INFOTEXT) "
                 "VALUES (101, 10, 'Dorf', '6', '12', '4', 'FS0349660060000120004')",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GIS_INFOTEXT) "
                 "VALUES (102, 11, 'Dorf', '6', '12', '3', 'FS0349660060000120004')",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GIS_INFOTEXT) "
                 "VALUES (103, 12, 'Feld', NULL, '7', NULL, 'FS0349660070000070000')",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GIS_INFOTEXT) "
                 "VALUES (104, 13, 'Dorf', '6', '12', '3', 'FS0349660060000120003')",
             })
            exec(QString::fromUtf8(sql));

        TModulspezifische_Einstellungen &e = window.settings;
        // The same settings as in the fixture without a database, plus the field name that heads
        // an exchange file and the folder such files are read from.
        e.SetGrafikanbindung_ArtGrafikanbindung(2);
        e.SetVexaLink_DDEServerAktiv(true);
        e.SetVexaLink_DDEServerThema(QStringLiteral("QZQuendraServer"));
        e.SetVexaLink_VexaLinkVersion(1);
        e.SetVexaLink_Flurstuecktrenner(QStringLiteral("|"));
        e.SetVexaLink_Feldtrennzeichen(QStringLiteral("#"));
        e.SetVexaLink_IDFeld(QStringLiteral("INFOTEXT"));
        e.SetVexaLink_Pfad(austausch.path());
        dm = arbeitsplatz();
    }

    // Changes the row of this group and abbreviation or adds it, so a test can switch the same
    // setting back and forth. The values are put between quotes in the SQL text and must not
    // contain a quote themselves.
    void einstellung(const char *gruppe, const char *kuerzel, const char *wert)
    {
        exec(QStringLiteral("UPDATE OR INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                            "(GEN_ID(G_EINSTELLUNGEN, 1), '%1', '%2', '%3') MATCHING (GRUPPE, KUERZEL)")
                 .arg(QString::fromUtf8(gruppe), QString::fromUtf8(kuerzel), QString::fromUtf8(wert)));
    }

    // The file is closed, and so completely written, when the function returns. The result is its
    // full path, ready to be sent as a macro.
    QString austauschdatei(const QString &name, const QByteArray &inhalt)
    {
        QFile f(austausch.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }

    QTemporaryDir austausch;
    QTemporaryDir laufzeit;
    std::unique_ptr<TDM_Datenbanken> dm;
    Fenster fenster;
};

// The GIS program sends a valid and an invalid macro of parcel strings.
TEST_F(GisEingangDatenbankTest, GisClientSendsParcelStrings)
{
    GisEingang eingang(window.settings, dm.get(), fenster.hooks());
    const QString dienst = laufzeit.filePath(QStringLiteral("quendra"));
    ASSERT_TRUE(eingang.Starte_DDE_Thema({}, QString(), dienst));
    EXPECT_EQ(eingang.Server().Thema(), QStringLiteral("QZQuendraServer"));

    // kFs1 leads to contract 1 and kFs2 to contracts 1 and 2. Both keys are handled in one search,
    // so the hook is called once and contract 1 appears once.
    EXPECT_EQ(sende(dienst, QStringLiteral("QZQuendraServer"), {kFs1 + QStringLiteral("|") + kFs2}),
              QStringLiteral("OK"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(fenster.ergebnis.anzahl, 1);
    EXPECT_EQ(fenster.ergebnis.suchart, 221);
    // each contract once, by registration year and number
    EXPECT_EQ(fenster.ergebnis.ids, (QList<int> {2, 1}));

    // the invalid one is refused on the socket, on one line, without a
    // message box; the next request is served at once
    EXPECT_EQ(sende(dienst, QStringLiteral("QZQuendraServer"), {kFs1 + QStringLiteral("|FS03496600600001200")}),
              QStringLiteral("FEHLER Vom Grafiksystem wurde ein ungültiger Parameter (FS03496600600001200) übergeben. "
                             "Tarnholt-Quendra benötigt zur Selektion mind. einen aus 16 Zeichen bestehenden "
                             "Flurstücksstring in der Form \"FS0349660060055903100\"."));
    // The valid key in front of the bad one was not searched either: the count stays at 1.
    EXPECT_EQ(fenster.ergebnis.anzahl, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(sende(dienst, QStringLiteral("QZQuendraServer"), {kFs2}), QStringLiteral("OK"));
    EXPECT_EQ(fenster.ergebnis.anzahl, 2);
    EXPECT_EQ(fenster.ergebnis.ids, (QList<int> {2, 1}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// While the clerk is asked whether to close the search result, the GIS
// program already has its answer; a refusal after the question goes to the
// clerk instead of the socket.
TEST_F(GisEingangDatenbankTest, TheGisProgramDoesNotWaitForTheClerk)
{
    // a clerk who answers only once the GIS program has its answer
    struct Zoegernd final : Dialogs {
        // The condition that the question waits for. It is polled with the event loop running, so
        // the server can still send its answer while the question is open.
        std::function<bool()> fertig;
        QList<MessageRequest> fragen;
        ModalResult message(const MessageRequest &r) override
        {
            fragen << r;
            // The warning returns at once; just the question waits for the client.
            if (r.type == MessageType::Confirmation)
                QTest::qWaitFor(fertig, 15000);
            return ModalResult::Yes;
        }
        std::unique_ptr<WaitWindow> showWait(const QString &, WaitPlacement) override { return nullptr; }
    } sachbearbeiter;
    Dialogs::install(&sachbearbeiter);
    // An open search result is what makes the entry ask at all.
    fenster.suchergebnisOffen = true;
    GisEingang eingang(window.settings, dm.get(), fenster.hooks());
    const QString dienst = laufzeit.filePath(QStringLiteral("quendra"));
    ASSERT_TRUE(eingang.Starte_DDE_Thema({}, QString(), dienst));
    for (const auto &[makro, antwortErwartet, treffer] :
         {std::tuple {kFs1, "OK", 1}, std::tuple {QStringLiteral("FS0349"), "OK", 1}}) {
        // Not sende, because the test needs the future itself: the clerk's condition looks at it
        // while the question is open.
        auto antwort = std::async(std::launch::async, [&dienst, makro = makro] {
            return GisDdeServer::Sende_Makro(dienst, QStringLiteral("QZQuendraServer"), {makro}, 5000);
        });
        // Set before this thread runs the event loop again. The server cannot reach the question
        // earlier, so it does not meet an unset condition.
        sachbearbeiter.fertig = [&antwort] { return antwort.wait_for(0ms) == std::future_status::ready; };
        ASSERT_TRUE(QTest::qWaitFor(sachbearbeiter.fertig, 15000)) << makro.toStdString();
        EXPECT_EQ(antwort.get(), QString::fromLatin1(antwortErwartet)) << makro.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sachbearbeiter.fragen.isEmpty(); }, 5000));
        EXPECT_EQ(sachbearbeiter.fragen.first().buttonTexts, (QStringList {"Schließen", "Ignorieren"}));
        // 1 for both macros: the first is searched, the second fails its check after the question
        // and leaves the count as it was.
        EXPECT_EQ(fenster.ergebnis.anzahl, treffer) << makro.toStdString();
        QTest::qWait(50);
    }
    // the second macro's refusal is the clerk's to read
    ASSERT_EQ(sachbearbeiter.fragen.size(), 3);
    // The messages are the question of the first macro, the question of the second and then its
    // warning, so the refusal has index 2.
    EXPECT_EQ(sachbearbeiter.fragen[2].type, MessageType::Warning);
    EXPECT_TRUE(sachbearbeiter.fragen[2].text.startsWith(
        QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (FS0349) übergeben.")))
        << sachbearbeiter.fragen[2].text.toStdString();
    // The local clerk ends with the test, so the fixture's dialogs are put back first.
    Dialogs::install(&dialogs);
}

TEST_F(GisEingangDatenbankTest, ParcelFieldsFindContractsWithBoundValues)
{
    window.settings.SetVexaLink_VexaLinkVersion(0);
    GisEingang eingang(window.settings, dm.get(), fenster.hooks());
    struct Fall {
        QString makro;
        QList<int> ids;
    };
    // The first macro meets the parcels 100 ("006") and 102 ("6"), hence contracts 2 and 1; parcel
    // 104 matches too but its contract has no committee. "0006" with 12/4 meets parcel 101. The
    // last one is a plain text for the search, which runs and finds no such district.
    const Fall faelle[] = {
        {QStringLiteral("Dorf#6#12#3"), {2, 1}}, // Flur 006 and 6 are one number
        {QStringLiteral("Dorf#0006#12#4"), {1}},
        {QStringLiteral("Feld##7#"), {3}}, // empty values match empty columns
        {QStringLiteral("Dorf' OR '1'='1#6#12#3"), {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.makro.toStdString());
        fenster.ergebnis = {};
        eingang.DDE_Flurstuecke_Selektieren({f.makro});
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // One call even for the macro without hits: an empty result is shown, not refused.
        EXPECT_EQ(fenster.ergebnis.anzahl, 1);
        EXPECT_EQ(fenster.ergebnis.suchart, 220);
        EXPECT_EQ(fenster.ergebnis.ids, f.ids);
    }

    fenster.ergebnis = {};
    // Unlike the district, the Flur is compared as a number. A text that is no whole number is
    // refused before the search, so the hook is not called.
    eingang.DDE_Flurstuecke_Selektieren({QStringLiteral("Dorf#6 OR 1=1#12#3")});
    EXPECT_EQ(fenster.ergebnis.anzahl, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(eingang.Abweisung_Nehmen(), QStringLiteral("Vom Grafiksystem wurde eine ungültige Flur (6 OR 1=1) "
                                                         "übergeben.\r\nDie Flur muss eine ganze Zahl sein."));

    // a character the database cannot hold: a German answer, not the engine's
    const QString fremd[][2] = {{QStringLiteral("Dorf#6#12\u03A9#3"), QStringLiteral("12\u03A9")},
                                {QStringLiteral("D\u03A9rf#6#12#3"), QStringLiteral("D\u03A9rf")}};
    for (const auto &[makro, wert] : fremd) {
        eingang.DDE_Flurstuecke_Selektieren({makro});
        EXPECT_EQ(fenster.ergebnis.anzahl, 0);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(eingang.Abweisung_Nehmen(),
                  QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (%1) übergeben.\r\nDas Zeichen "
                                 "\"\u03A9\" (U+03A9) kommt in keinem Flurstück vor: die Datenbank hält nur Zeichen "
                                 "des Zeichensatzes WIN1252.")
                      .arg(wert));
    }

    // a value longer than its parcel column: a German answer naming the
    // limit, before any statement
    const QString g60000(60000, QLatin1Char('G'));
    const QString f300(300, QLatin1Char('7'));
    // The answers quote the first 40 characters and an ellipsis, so that 60000 characters do not
    // come back. The 300 digits would not fit an integer either, but the answer is about their
    // length: that check comes first.
    const QString lang[][2] = {
        {g60000 + QStringLiteral("#6#12#3"),
         QStringLiteral("Vom Grafiksystem wurde ein ungültiger Wert für die Gemarkung (\"%1…\") übergeben:\r\nder "
                        "Text ist 60000 Zeichen lang, das Feld fasst höchstens 50 Zeichen.")
             .arg(g60000.left(40))},
        {QStringLiteral("Dorf#") + f300 + QStringLiteral("#12#3"),
         QStringLiteral("Vom Grafiksystem wurde ein ungültiger Wert für die Flur (\"%1…\") übergeben:\r\nder Text "
                        "ist 300 Zeichen lang, das Feld fasst höchstens 20 Zeichen.")
             .arg(f300.left(40))}};
    for (const auto &[makro, meldung] : lang) {
        eingang.DDE_Flurstuecke_Selektieren({makro});
        EXPECT_EQ(fenster.ergebnis.anzahl, 0);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(eingang.Abweisung_Nehmen(), meldung);
    }
}

TEST_F(GisEingangDatenbankTest, ExchangeFileIsReadOnlyFromTheExchangeFolder)
{
    window.settings.SetGrafikanbindung_ArtGrafikanbindung(3);
    GisEingang eingang(window.settings, dm.get(), fenster.hooks());
    // The first line names the field, the others hold one key each. Here the name is in small
    // letters and the lines end in CR LF; the mixed file further down uses capitals and LF, and
    // both are read.
    const QString gut = austauschdatei(QStringLiteral("auswahl.txt"),
                                       "infotext\r\n" + kFs1.toLatin1() + "\r\n" + kFs2.toLatin1() + "\r\n");

    // Blanks around the path are not part of the file name.
    eingang.DDE_Austauschdatei_Makro({QStringLiteral("  ") + gut + QStringLiteral(" ")});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(fenster.ergebnis.suchart, 221);
    EXPECT_EQ(fenster.ergebnis.ids, (QList<int> {2, 1}));
    // Taking over an exchange file also brings the program to the front.
    EXPECT_EQ(fenster.vorne, 1);

    // a file name without folder is looked for in the exchange folder
    fenster.ergebnis = {};
    eingang.DDE_Austauschdatei_Makro({QStringLiteral("auswahl.txt")});
    EXPECT_EQ(fenster.ergebnis.ids, (QList<int> {2, 1}));

    // objects that are no parcels: a warning, then the search all the same
    fenster.ergebnis = {};
    const QString gemischt =
        austauschdatei(QStringLiteral("gemischt.txt"), "INFOTEXT\nGebaeude 4711\n" + kFs1.toLatin1() + "\n");
    // This message is a box and not a refusal, because the macro goes on: the building line is
    // left out and kFs1 still finds contract 1.
    eingang.DDE_Austauschdatei_Makro({gemischt});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Warning);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ihre Auswahl enthält Objekte, bei denen es sich nicht um "
                                                       "Flurstücke handelt. \r\nDiese können in Tarnholt-Quendra "
                                                       "nicht selektiert werden."));
    EXPECT_EQ(fenster.ergebnis.ids, QList<int> {1});

    QTemporaryDir draussen;
    QFile fremd(draussen.filePath(QStringLiteral("fremd.txt")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    // The content is valid, so the place of the file is the one possible reason for refusing it.
    fremd.write("INFOTEXT\n" + kFs1.toLatin1() + "\n");
    fremd.close();
    // The link lies in the exchange folder but leads out of it, so its target has to count and not
    // its own path.
    ASSERT_TRUE(QFile::link(fremd.fileName(), austausch.filePath(QStringLiteral("verweis.txt"))));
    const QString leer = austauschdatei(QStringLiteral("leer.txt"), QByteArray());
    const QString falsch = austauschdatei(QStringLiteral("falsch.txt"), "FLURSTUECK\n" + kFs1.toLatin1() + "\n");
    // 21 characters and 39 more make 60, against 21 that the field holds. The answer shows the
    // first 40, which is the key and 19 of the nines.
    const QString zulang =
        austauschdatei(QStringLiteral("zulang.txt"), "INFOTEXT\n" + kFs1.toLatin1() + QByteArray(39, '9') + "\n");
    const QString ordner = window.settings.GetVexaLink_Pfad();
    const QString fehlt = austausch.filePath(QStringLiteral("fehlt.txt"));
    // Begins with the exchange folder and leaves it through "..", which works because both
    // temporary folders have the same parent. Comparing the beginnings of the two paths would let
    // it through.
    const QString umweg = austausch.path() + QStringLiteral("/../") + QFileInfo(draussen.path()).fileName()
                          + QStringLiteral("/fremd.txt");
    // The answer repeats the path as it was sent, not the place it resolves to.
    auto aussen = [&](const QString &p) {
        return QStringLiteral("Die Austauschdatei \r\n") + p
               + QStringLiteral("\r\nliegt nicht im eingestellten "
                                "Austauschordner \r\n")
               + ordner + QStringLiteral("\r\nund wird nicht gelesen.");
    };
    struct Fall {
        QString pfad;
        QString fehler;
    };
    const Fall faelle[] = {
        {fehlt,
         QStringLiteral("Die Austauschdatei \r\n") + fehlt + QStringLiteral("\r\nkonnte nicht gefunden werden.")},
        {leer, QStringLiteral("Die Austauschdatei \r\n") + leer + QStringLiteral("\r\nenthält keine Informationen.")},
        {falsch, QStringLiteral("Die Austauschdatei enthält eine ungültige Feldbezeichnung:\r\nerwartet: "
                                "INFOTEXT\r\ngefunden: FLURSTUECK")},
        {zulang, QStringLiteral("Vom Grafiksystem wurde ein ungültiger Wert für den Flurstücksstring (\"%1…\") "
                                "übergeben:\r\nder Text ist 60 Zeichen lang, das Feld fasst höchstens 21 Zeichen.")
                     .arg(kFs1 + QString(19, QLatin1Char('9')))},
        {fremd.fileName(), aussen(fremd.fileName())},
        {umweg, aussen(umweg)},
        {austausch.filePath(QStringLiteral("verweis.txt")), aussen(austausch.filePath(QStringLiteral("verweis.txt")))},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        dialogs.messages.clear();
        // Reset so that a count of 0 belongs to this file and not to the one before.
        fenster.ergebnis = {};
        eingang.DDE_Austauschdatei_Makro({f.pfad});
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(eingang.Abweisung_Nehmen(), f.fehler);
        EXPECT_EQ(fenster.ergebnis.anzahl, 0);
    }
}

TEST_F(GisEingangDatenbankTest, StartUpSetsUpTheLinksInUse)
{
    einstellung("RBGIS", "AKTIV", "1");
    einstellung("SCGIS", "AKTIV", "1");
    einstellung("UVGIS", "AKTIV", "0");
    einstellung("KML_GIS", "AKTIV", "1");
    einstellung("MAPSOLUTION-GIS", "AKTIV", "1");
    // A value other than "1" does not switch a link on: AED_GIS is missing from the groups checked
    // below.
    einstellung("AED_GIS", "AKTIV", "ja");
    einstellung("CSO_GIS", "AKTIV", "1");
    // Built again, since the one from the fixture was made before these rows were written.
    dm = arbeitsplatz();
    GisEingang::Hooks hooks = fenster.hooks();
    CsoLink *cso = nullptr;
    QString csoGruppe;
    hooks.csoErzeugen = [&](std::unique_ptr<TCSOGISEinstellungen> e) -> std::unique_ptr<gis::CSO_Verbindung> {
        csoGruppe = e->Gruppe;
        auto link = std::make_unique<CsoLink>();
        // Kept to look at the link after the entry has taken it over.
        cso = link.get();
        return link;
    };
    // Before the start, because the link copies the value when it is created.
    fenster.freieSelektion = true;
    GisEingang eingang(window.settings, dm.get(), hooks);
    eingang.Starte_GIS_Anbindungen();

    EXPECT_TRUE(eingang.RBGIS_Aktiv);
    EXPECT_TRUE(eingang.SCGIS_Aktiv);
    EXPECT_FALSE(eingang.UVGIS_Aktiv);
    EXPECT_TRUE(eingang.GIS_Basis_Aktiv);
    // the later link replaces the earlier one and decides the kind
    EXPECT_EQ(fenster.linkGruppen, (QStringList {"KML_GIS", "MAPSOLUTION-GIS"}));
    ASSERT_NE(eingang.GIS_Basis, nullptr);
    // KML_GIS was created first and then replaced, so the one link object left is that of
    // MAPSOLUTION-GIS.
    EXPECT_EQ(eingang.GIS_Basis->Einstellungen().Gruppe, QStringLiteral("MAPSOLUTION-GIS"));
    EXPECT_EQ(eingang.GIS_Basis->Einstellungen().Titel, QStringLiteral("MapSolution-GIS-Schnittstelle"));
    // The fixture had set kind 2; the link that was created last changes it to 12.
    EXPECT_EQ(window.settings.GetGrafikanbindung_ArtGrafikanbindung(), 12);
    EXPECT_TRUE(eingang.CSOGIS_Aktiv);
    EXPECT_EQ(csoGruppe, QStringLiteral("CSO_GIS"));
    ASSERT_NE(cso, nullptr);
    EXPECT_TRUE(cso->gestartet);
    EXPECT_EQ(fenster.timerGestartet, 1);

    // a selection of the link object opens the free selection
    fenster.linkIds = QStringList {"2"};
    // With these two active, STARTGIS would go to their readers. Switched off, it reaches the link
    // object.
    eingang.SCGIS_Aktiv = false;
    eingang.RBGIS_Aktiv = false;
    eingang.DDE_GIS_Makro({QStringLiteral("STARTGIS")});
    EXPECT_EQ(fenster.gelesen, QStringList {"Link"});
    EXPECT_EQ(fenster.ergebnis.ids, QList<int> {2});
    // 224 instead of the 222 of the other links, because the link has Freie_Selektion set.
    EXPECT_EQ(fenster.ergebnis.suchart, 224);
}

// What the main window asks of the entry through the link table's
// interface: both start-up steps, the links in use, and the link object's
// row of the about box, coordinate fetch, two buttons and closed contracts;
// without a link object all of that stays empty.
TEST_F(GisEingangDatenbankTest, TheMainWindowSeesTheEntryThroughItsInterface)
{
    struct Fall {
        const char *name;
        bool mit_link;
    };
    // Both rounds write the same settings row, first 0 and then 1, and build the database module
    // anew to match it.
    for (const Fall &fall : {Fall {"without a link", false}, Fall {"with a KML link", true}}) {
        einstellung("KML_GIS", "AKTIV", fall.mit_link ? "1" : "0");
        dm = arbeitsplatz();
        // Declared before the entry, because the link writes into it through a pointer for as long
        // as the entry lives.
        QStringList geschlossen;
        GisEingang::Hooks hooks = fenster.hooks();
        hooks.linkErzeugen = [&geschlossen](std::unique_ptr<TGISEinstellungen> e) -> std::unique_ptr<TGISBasis> {
            struct Link final : TGISBasis {
                QStringList *geschlossen;
                Link(std::unique_ptr<TGISEinstellungen> e, QStringList *g)
                    : TGISBasis(std::move(e))
                    , geschlossen(g)
                {
                    Koordinatenabruf = true;
                }
                void Zeige_Vertraege(const QString &) override { }
                QStringList Lese_Selektion(const QStringList &) override { return {}; }
                void Vertrag_Geschlossen(bool neu, const QString &id) override
                {
                    *geschlossen << (neu ? QStringLiteral("neu ") : QStringLiteral("alt ")) + id;
                }
                QList<Knopf> Zwei_Knoepfe() const override
                {
                    return {{QStringLiteral("Digitalisieren"), QStringLiteral("Fläche zeichnen")},
                            {QStringLiteral("Anzeigen"), QStringLiteral("Vertrag zeigen")}};
                }
            };
            // Set on the settings before they move into the link; the row of the about box is
            // expected to show exactly these two texts.
            e->Titel = QStringLiteral("KML-Schnittstelle");
            e->Version = QStringLiteral("2.1");
            e->Info_Anzeigen = true;
            return std::make_unique<Link>(std::move(e), &geschlossen);
        };
        GisEingang eingang(window.settings, dm.get(), hooks);
        // The calls go through the interface type, as the main window makes them; eingang itself
        // is used just to look at the server.
        mainf::GIS_Eingangslauf &lauf = eingang;
        lauf.Starten(false, false, QString(), laufzeit.filePath(QStringLiteral("quendra")));
        EXPECT_TRUE(eingang.Server().Aktiv()) << fall.name;
        EXPECT_EQ(lauf.Anbindungen().GIS_Basis_Aktiv, fall.mit_link) << fall.name;
        // Called in both rounds: without a link object it has to pass without effect.
        lauf.Vertrag_Geschlossen(true, QStringLiteral("17"));
        if (fall.mit_link) {
            EXPECT_EQ(lauf.Infozeile(), (std::pair {QStringLiteral("KML-Schnittstelle"), QStringLiteral("2.1")}));
            EXPECT_TRUE(lauf.Koordinatenabruf());
            // The link's own button pairs come back as the interface's type, in the same order,
            // with the caption in Text and the hint in Hinweis.
            const QList<mainf::GIS_Eingangslauf::Knopf> knoepfe = lauf.Zwei_Knoepfe();
            ASSERT_EQ(knoepfe.size(), 2);
            EXPECT_EQ(knoepfe[1].Text, QStringLiteral("Anzeigen"));
            EXPECT_EQ(knoepfe[1].Hinweis, QStringLiteral("Vertrag zeigen"));
            EXPECT_EQ(geschlossen, QStringList {QStringLiteral("neu 17")});
        } else {
            EXPECT_FALSE(lauf.Infozeile()) << fall.name;
            EXPECT_FALSE(lauf.Koordinatenabruf()) << fall.name;
            EXPECT_TRUE(lauf.Zwei_Knoepfe().isEmpty()) << fall.name;
            EXPECT_TRUE(geschlossen.isEmpty()) << fall.name;
        }
        lauf.Beenden();
        // Both rounds use the same socket path, so the first has to give it up before the second
        // can start.
        EXPECT_FALSE(eingang.Server().Aktiv()) << fall.name;
    }
}

} // namespace

// The parcels of the example carry their keys as the graphics system writes
// them: the entry finds each parcel's contract by its key.
TEST(GisEingangBeispiel, TheExamplesParcelKeysFindTheirContracts)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("beispiel.fdb"));
    schema::Beispieldatenbank_Anlegen(datei, 30, schema::kBeispielSaat);
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    QList<std::pair<QString, int>> parzellen;
    {
        // Transaction and statement end with this block, so the search below starts on the
        // connection with no transaction of the test still open.
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        // Takes the key from the parcel and the contract from its land register row, which gives
        // the expected pair without using the search under test.
        s.setSql(QStringLiteral("SELECT FIRST 8 F.GIS_INFOTEXT, G.ID_VERTRAGSDATEN FROM FLURSTUECKE F JOIN GRUNDBUCH "
                                "G ON G.ID = F.ID_GRUNDBUCH ORDER BY F.ID"));
        for (s.execute(); !s.eof(); s.next())
            parzellen.append({s.asString(0), static_cast<int>(s.asInteger(1))});
        s.close();
        t.commit();
    }
    // Without this an empty example database would pass, since the loop below would have nothing
    // to check.
    ASSERT_EQ(parzellen.size(), 8);
    const GisFlurstueckSuche suche(&db);
    for (const auto &[schluessel, vertrag] : parzellen) {
        EXPECT_EQ(schluessel.size(), 21) << schluessel.toStdString();
        // Contained and not equal: other contracts may carry the same parcel key.
        EXPECT_TRUE(suche.Suche_GIS_Infotexte({schluessel}).contains(vertrag)) << schluessel.toStdString();
    }
}
