// The purchase-price map: its dispatch by GIS kind with the CSO link and the
// link object after it, the RBGIS and UVGIS web links with their read-backs,
// and the parcel key of the map. Browsers are stand-in scripts.

#include "core/mainf_anbindung.h"
#include "gis/gis_eingang.h"
#include "gis/gis_eingang_server.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/gis_programm.h"
#include "gis/map/tdm_rbgis.h"
#include "gis/map/tdm_uvgis.h"
#include "gis/map/tform_giskaufpreiskarte.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/tgiseinstellungen.h"
#include "gis/ui/anbindung.h"
#include "gis/ui/tform_wartedialog.h"
#include "lookup/anbindung.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/gis/standin.h"
#include "tests/support/vertragsdatenbank.h"

#include "core/dienste.h"
#include "core/einstellungswerte.h"
#include "core/geheimablage.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>

using namespace qz;
using qz::test::aufruf;
using qz::test::lesen;
using qz::test::schreiben;
using qz::test::standIn;

namespace {

// Gives the tests below two contracts with one parcel each, a temporary folder and a script in the
// place of the browser. The map reaches its surroundings through the hooks of an Umgebung, so a
// test sets the hooks its path needs and then checks what arrives there: script arguments,
// exchange files, the ids handed to Suchergebnis, and the texts collected in dialogs.messages.
class KaufpreiskarteTest : public qz::test::VertragsDatenbankTest
{
protected:
    // Contract 5 owns parcel 51 and contract 7 owns parcel 71, each through a GRUNDBUCH row with
    // the contract's own id. The two parcels cover different key shapes: 51 has Nenner 1, while 71
    // has a district key with a leading zero, the numerator 0 and no Nenner. Many expected strings
    // below are built from these values, so a change here moves them too.
    void SetUp() override
    {
        // The workplace comes first because its database is what einstellung writes to and what
        // the maps query.
        dm = arbeitsplatz();
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (5, 12, 2008)"),
              QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (7, 13, 2008)"),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (5, 5)"),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (7, 7)"),
              QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, "
                             "FLURSTUCK_2) VALUES (51, 5, '1234', '12', '45', '1')"),
              QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1) "
                             "VALUES (71, 7, '0123', '3', '0')")});
        browser = standIn(ordner, QStringLiteral("browser"));
    }

    // Stores one GIS setting in the database under group and key. The tests write their settings
    // before they build the settings object or the map that uses them, so that the values are
    // there however early they are read.
    void einstellung(const char *gruppe, const char *schluessel, const QString &wert)
    {
        TGISEinstellungen::Schreibe_Eintrag(dm->IBDatabase_Quendra, QString::fromLatin1(gruppe),
                                            QString::fromLatin1(schluessel), wert);
    }

    // Builds a map with just three hooks: kind, browser path and database. The kind is copied into
    // its lambda, while the browser path is read from the fixture when the map asks for it. The
    // database is passed as a plain pointer into dm, so the map must not outlive the fixture.
    // Kinds that need module settings, a connector or a result hook fill their own Umgebung.
    TForm_GISKaufpreiskarte karte(int art)
    {
        TForm_GISKaufpreiskarte::Umgebung u;
        u.GIS_Art = [art] { return art; };
        u.Browserpfad = [this] { return browser; };
        u.Datenbank = &dm->Dienste().Datenbank;
        return TForm_GISKaufpreiskarte(std::move(u));
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    // Holds the scripts and the exchange files of a test; QTemporaryDir deletes the folder with
    // its content on destruction, so nothing carries over to the next test.
    QTemporaryDir ordner;
    QString browser;
};

// Zeige_im_GIS without assigned contracts throws instead of showing a message, which is why this
// case uses try and catch. The quiet kinds get contracts first, since otherwise that same
// exception would hide whether the kind itself does nothing.
TEST_F(KaufpreiskarteTest, AnUnassignedMapRefusesAndQuietKindsDoNothing)
{
    TForm_GISKaufpreiskarte k = karte(11);
    try {
        k.Zeige_im_GIS();
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es wurden noch keine Verträge zugewiesen."));
    }
    QStringList gerufen;
    for (int art : {0, 1, 10, 12, 99}) {
        TForm_GISKaufpreiskarte q = karte(art);
        q.Vertraege_Zuweisen(QStringLiteral("5,7"));
        q.Zeige_im_GIS();
    }
    EXPECT_TRUE(gerufen.isEmpty());
    // The marker text stands for a script that was not started. It differs from an empty list,
    // which means a start without arguments; the WebOffice test relies on that difference.
    EXPECT_EQ(aufruf(browser, 500), QStringList {"(nicht gestartet)"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // kind 2 with the CSO link: the kind's transfer first, then the CSO link
    einstellung("CSO_GIS", "GIS_DomainName", QStringLiteral("127.0.0.1:1"));
    TCSO_GIS cso(std::make_unique<TCSOGISEinstellungen>(dm->IBDatabase_Quendra), &dm->Dienste().Datenbank);
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 2; };
    u.CSO_GIS = [&cso] { return &cso; };
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &window.settings;
    // Records service, topic and lines as one string and then reports failure with false. The test
    // can so check the transfer of kind 2 without a running partner, and the single message
    // expected below is the sum of what the transfer and the CSO link report.
    u.Connector = [&](const QString &dienst, const QString &thema, const QStringList &zeilen) {
        gerufen << QStringList {dienst, thema, zeilen.join('/')}.join(' ');
        return false;
    };
    TForm_GISKaufpreiskarte mitCso(std::move(u));
    mitCso.Vertraege_Zuweisen(QStringLiteral("5"));
    mitCso.Zeige_im_GIS();
    // The line starts with "#" because this Umgebung has no GIS_Land and the state part stays
    // empty. District 1234, Flur 12, numerator 45 and Nenner 1 follow, and the last "#" stands
    // before the empty sequence.
    EXPECT_EQ(gerufen, QStringList {"VexaLink VexaLinkServer #1234#12#45#1#"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Verbindung mit dem GIS konnte nicht hergestellt werden."));
}

// Follows the address to the browser script and then the way back through the exchange file. The
// address is the stored URL plus ID with the contract list as assigned, and SCALE is appended only
// when a scale is stored: 2500 gives "&SCALE=2500", the empty value drops the whole parameter.
TEST_F(KaufpreiskarteTest, RbgisAddressAndSelection)
{
    einstellung("RBGIS", "GIS_URL", QStringLiteral("http://rbgis/karte"));
    einstellung("RBGIS", "Scale", QStringLiteral("2500"));
    const QString datei = ordner.filePath(QStringLiteral("rbgis.xml"));
    einstellung("RBGIS", "XmlAustauschdatei", datei);
    TForm_GISKaufpreiskarte k = karte(11);
    k.Vertraege_Zuweisen(QStringLiteral("5,7"));
    k.Zeige_im_GIS();
    EXPECT_EQ(aufruf(browser), QStringList {"http://rbgis/karte?ID=5,7&SCALE=2500"});
    einstellung("RBGIS", "Scale", QString());
    // Uses a settings object made after the scale was emptied, so the result does not depend on
    // what the map k read earlier.
    EXPECT_EQ(TDM_RBGIS(TRBGISEinstellungen(dm->IBDatabase_Quendra)).Erzeuge_URL(QStringLiteral("5")),
              QStringLiteral("http://rbgis/karte?ID=5"));
    TRBGISEinstellungen e(dm->IBDatabase_Quendra);
    TDM_RBGIS rb(e);
    // The middle entry begins with a digit but is not a number as a whole. It is left out, while
    // the entries before and after it are still taken, so one bad id does not void the selection.
    schreiben(datei, "<response><show><quendra_id>5</quendra_id><quendra_id>7 OR 1=1</quendra_id>"
                     "<quendra_id>7</quendra_id></show></response>");
    EXPECT_EQ(rb.Lese_Selektion(), (QStringList {"5", "7"}));
    // An exchange file without ids is a valid answer: an empty list and no message. A file that
    // cannot be loaded also gives an empty list, but with a message, so a caller can't tell the
    // two apart by the return value.
    schreiben(datei, "<response><show/></response>");
    EXPECT_TRUE(rb.Lese_Selektion().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QFile::remove(datei);
    EXPECT_TRUE(rb.Lese_Selektion().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden.").arg(datei));
}

// Here the browser gets parcel keys instead of contract ids, and the way back turns keys into
// contract ids again. Writing and reading have to agree on the padding, which is why both
// directions are checked with the same parcel 51.
TEST_F(KaufpreiskarteTest, UvgisKeysAddressAndSelection)
{
    einstellung("UVGIS", "BundeslandKennung", QStringLiteral("5"));
    einstellung("UVGIS", "Server", QStringLiteral("http://uvgis"));
    einstellung("UVGIS", "Service", QStringLiteral("dienst"));
    einstellung("UVGIS", "AppID", QStringLiteral("kp"));
    einstellung("UVGIS", "GDBObject", QStringLiteral("FST"));
    const QString datei = ordner.filePath(QStringLiteral("uvgis.xml"));
    einstellung("UVGIS", "XmlAustauschdatei", datei);
    TUVGISEinstellungen e(dm->IBDatabase_Quendra);
    TDM_UVGIS uv(e, &dm->Dienste().Datenbank);
    // The key has 18 places: state 2, district 4, Flur 3, numerator 5, Nenner 4, each filled with
    // zeros from the left. State 5 gives 05, then 1234, 012, 00045 and 0001. There is no sequence
    // at the end, unlike in the longer keys of the map itself.
    EXPECT_EQ(
        uv.Erzeuge_Kennzeichen(QStringLiteral("1234"), QStringLiteral("12"), QStringLiteral("45"), QStringLiteral("1")),
        QStringLiteral("051234012000450001"));
    EXPECT_EQ(uv.Erzeuge_URL(QStringLiteral("5")),
              QStringLiteral("http://uvgis/dienst/ObjektAnzeige?appid=kp&keylist=FST,051234012000450001"));
    // a stored district key 0123 and a numerator 0 are found
    schreiben(datei, "<response><show><flstk_kennz>051234012000450001</flstk_kennz>"
                     "<flstk_kennz>050123003000000000</flstk_kennz></show></response>");
    EXPECT_EQ(uv.Lese_Selektion(), (QStringList {"5", "7"}));
    schreiben(datei, "<response><show/></response>");
    EXPECT_TRUE(uv.Lese_Selektion().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Runs the same read-back through the program's real wiring rather than by a direct call:
// registration, data module, hooks, start of the links, then the command. It shows that the
// contract found arrives at the result hook as an integer id together with search kind 222.
TEST_F(KaufpreiskarteTest, StartgisOfTheGisEntryRunsTheUvgisReadBack)
{
    const QString datei = ordner.filePath(QStringLiteral("uvgis.xml"));
    einstellung("UVGIS", "XmlAustauschdatei", datei);
    einstellung("UVGIS", "AKTIV", QStringLiteral("1"));
    schreiben(datei, "<response><show><flstk_kennz>051234012000450001</flstk_kennz></show></response>");
    qz::mainf::TMainF_Anbindung anbindung;
    // Both registrations have to run before the data module is fetched by name, because at() needs
    // the entry to exist. The module is kept in a local variable so that it lives through the
    // whole test.
    qz::lookup::Anbinden(anbindung);
    qz::gis::Anbinden(anbindung, {});
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Aufraeumen"))(dm.get());
    GisEingang::Hooks h;
    // GIS_Hooks fills the structure first and the test replaces suchergebnisZeigen afterwards. In
    // the reverse order the registration could overwrite the recording lambda, and the entry
    // object has to be built after both.
    anbindung.GIS_Hooks(h);
    QList<int> gezeigt;
    int suchart = 0;
    h.suchergebnisZeigen = [&](const QList<int> &ids, int art) {
        gezeigt = ids;
        suchart = art;
    };
    GisEingang eingang(window.settings, dm.get(), h);
    // Has to come before the selection: this call turns the stored AKTIV value into UVGIS_Aktiv
    // and sets the graphics kind to 9, and the STARTGIS command below is checked in that state.
    eingang.Starte_GIS_Anbindungen();
    ASSERT_TRUE(eingang.UVGIS_Aktiv);
    EXPECT_EQ(window.settings.GetGrafikanbindung_ArtGrafikanbindung(), 9);
    eingang.GIS_Selektion_Uebernehmen({QStringLiteral("STARTGIS")});
    EXPECT_EQ(gezeigt, QList<int> {5});
    EXPECT_EQ(suchart, 222);
}

// Checks three file-based kinds one after the other with the same two contracts. The blocks depend
// on their order: contract 7 gets a new number and year before the third block, and the list
// gezeigt keeps growing over the reads, so its size tells whether a read handed something on.
TEST_F(KaufpreiskarteTest, RiwaCismetAndHdGisFiles)
{
    // The two contracts are set up to take different price sources. Contract 5 has ART 2 and a
    // KAUFPREIS_QM of 99 that must not appear in the file, since its price comes from SACHWERT
    // with 1450.25. Contract 7 has ART 1 and uses KAUFPREIS_QM.
    exec(
        {QStringLiteral("UPDATE VERTRAGSDATEN SET ART = 2, REG_NR_STR = '12', KAUFPREIS_QM = 99 WHERE ID = 5"),
         QStringLiteral("UPDATE VERTRAGSDATEN SET ART = 1, REG_NR_STR = '13', KAUFPREIS_QM = 120.5, BONITAET = 55 "
                        "WHERE ID = 7"),
         QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF) VALUES (5, 1450.25)"),
         QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, GK_R, GK_H, FLAECHE, "
                        "TEILFLAECHE) VALUES (52, 5, 'Mitte', '12', '46', 3400.256, 5300.5, 500, 0)"),
         QStringLiteral("UPDATE FLURSTUECKE SET FLAECHE = 700, TEILFLAECHE = 0 WHERE ID = 71")});
    TModulspezifische_Einstellungen &m = window.settings;
    // The subfolders riwa and hd do not exist at this point, and the test does not create them;
    // writing the file includes making its folder.
    m.SetRiwaGIS_Datei(ordner.filePath(QStringLiteral("riwa/riwa.csv")));
    m.SetHDGisExportDatei(ordner.filePath(QStringLiteral("hd/export.txt")));
    m.SetHDGisImportDatei(ordner.filePath(QStringLiteral("hd_import.txt")));
    m.SetCismet_Austauschdatei(ordner.filePath(QStringLiteral("cismet.txt")));
    m.SetCismet_URL(QStringLiteral("http://localhost:9099/executeSearch?query=kaufvertraege_by_ids&ids="));
    QList<std::pair<int, QStringList>> gezeigt;
    // Makes a fresh Umgebung per kind, since the static read functions take one directly while a
    // map object takes it in its constructor. The results of all of them go into the same gezeigt
    // list.
    auto umgebung = [&](int art) {
        TForm_GISKaufpreiskarte::Umgebung u;
        u.GIS_Art = [art] { return art; };
        u.Browserpfad = [this] { return browser; };
        u.Datenbank = &dm->Dienste().Datenbank;
        u.Modul = &m;
        u.Suchergebnis = [&](int suchart, const QStringList &z) { gezeigt.append({suchart, z}); };
        return u;
    };
    // Hides the helper of the same name within this test and decodes as Latin-1, so that the file
    // can be compared with a QString including its line ends.
    auto lesen = [](const QString &datei) {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    };

    TForm_GISKaufpreiskarte riwa(umgebung(5));
    riwa.Vertraege_Zuweisen(QStringLiteral("5,7"));
    riwa.Zeige_im_GIS();
    // One row per parcel, so contract 5 appears twice. Parcel 51 has no district name and no
    // coordinates, which leaves those columns empty rather than zero. 3400.256 is rounded to
    // 3400.26, and 120.5 is written with two decimals. The rows of contract 5 stop after the
    // price, while the row of contract 7 goes on with BONITAET 55 and, as its partial area is 0,
    // the full area 700, each closed with ";".
    EXPECT_EQ(lesen(m.GetRiwaGIS_Datei()),
              QStringLiteral("KFNR;GEMARKUNG;FLUR;ZAEHLER;NENNER;RECHTSWERT;HOCHWERT;PREIS;BONITAET;FLAECHE\r\n"
                             "12/2008;;12;45;1;;;1450.25\r\n12/2008;Mitte;12;46;;3400.26;5300.50;1450.25\r\n"
                             "13/2008;;3;0;;;;120.50;55;700;\r\n"));

    TForm_GISKaufpreiskarte cismet(umgebung(7));
    cismet.Vertraege_Zuweisen(QStringLiteral("5,7"));
    cismet.Zeige_im_GIS();
    EXPECT_EQ(aufruf(browser), QStringList {"http://localhost:9099/executeSearch?query=kaufvertraege_by_ids&ids=5,7"});
    schreiben(m.GetCismet_Austauschdatei(), "12\r\n\r\n34\r\n");
    TForm_GISKaufpreiskarte::Lese_Cismet_Datei(umgebung(7));
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0], (std::pair<int, QStringList> {222, {"12", "34"}}));
    EXPECT_FALSE(QFile::exists(m.GetCismet_Austauschdatei()));
    // One line with a letter rejects the whole file: a message appears, Suchergebnis is not
    // called, and the file stays where it is. The unchanged size of gezeigt is what proves that
    // nothing was handed on.
    schreiben(m.GetCismet_Austauschdatei(), "12a\r\n");
    TForm_GISKaufpreiskarte::Lese_Cismet_Datei(umgebung(7));
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("In der Austauschdatei dürfen nur Zahlen aufgeführt sein."));
    EXPECT_TRUE(QFile::exists(m.GetCismet_Austauschdatei()));
    EXPECT_EQ(gezeigt.size(), 1);

    // Gives both contracts the number 12, so that only the year tells them apart. The export then
    // joins number and year without a separator: 12 and 2015 become "122015".
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR = '12', REG_JAHR = 2015 WHERE ID = 7"));
    TForm_GISKaufpreiskarte hd(umgebung(8));
    hd.Vertraege_Zuweisen(QStringLiteral("7"));
    hd.Zeige_im_GIS();
    EXPECT_EQ(lesen(m.GetHDGisExportDatei()), QStringLiteral("122015\r\n"));
    // The spaces around the first line are trimmed before the value is handed on. The search kind
    // is 223 here instead of 222, because these values are number and year joined and not plain
    // numbers as in the file before.
    schreiben(m.GetHDGisImportDatei(), " 122015 \r\n132008\r\n");
    TForm_GISKaufpreiskarte::Lese_HDGIS_Datei(umgebung(8));
    EXPECT_EQ(gezeigt.last(), (std::pair<int, QStringList> {223, {"122015", "132008"}}));
    EXPECT_FALSE(QFile::exists(m.GetHDGisImportDatei()));
}

// Covers a request for one parcel with a waiting answer, and then the exchange of a contract list.
// The folder names are seen from the GIS: the map writes its requests into the two import folders
// and reads the answers from the export folder.
TEST_F(KaufpreiskarteTest, GeoMediaRequestsAndAnswers)
{
    // Contract 9 gets no UNBEBAURLAND row and is there to be left out of the contract file. The
    // row of contract 7 has no use type, which shows that the row itself decides and not its
    // content.
    exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR) VALUES (9, 14, '14', 2009)"),
          QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, UEBERW_NUTZUNGSART) VALUES (5, 'Wohnen')"),
          QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN) VALUES (7)"),
          QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS_QM = 120.5, REG_NR_STR = '13' WHERE ID = 7"),
          QStringLiteral("UPDATE FLURSTUECKE SET GIS_INFOTEXT = 'FS0501230030000000000' WHERE ID = 71")});
    TModulspezifische_Einstellungen &m = window.settings;
    QDir().mkpath(ordner.filePath(QStringLiteral("export")));
    QDir().mkpath(ordner.filePath(QStringLiteral("koord")));
    QDir().mkpath(ordner.filePath(QStringLiteral("flur")));
    m.WebGis_Export_Verzeichnis = ordner.filePath(QStringLiteral("export"));
    m.WebGis_Import_Koordinaten_Verzeichnis = ordner.filePath(QStringLiteral("koord"));
    m.WebGis_Import_Flur_Verzeichnis = ordner.filePath(QStringLiteral("flur"));
    // The fetched coordinates go into the fields of the parcel query of the open contract.
    // Contract 7 therefore has to be open before the request, so that IBQuery_Flurstueck stands on
    // parcel 71.
    ASSERT_TRUE(dm->Open_Vertragsdaten(7, false));
    QList<std::pair<int, QStringList>> gezeigt;
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 14; };
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &m;
    u.Offener_Vertrag = [] { return 7; };
    u.Flurstueck = [this] { return dm->IBQuery_Flurstueck.get(); };
    u.Suchergebnis = [&](int art, const QStringList &z) { gezeigt.append({art, z}); };
    const QString antwort = m.WebGis_Export_Verzeichnis + QStringLiteral("/FKENNZ_OUT.xml");
    // X uses a decimal comma and Y a decimal point on purpose, since both forms have to be read:
    // 3400,5 becomes 3400.5 in GK_R and 5300.25 goes to GK_H.
    const QByteArray koordinaten = "<XMLAutomateImport><selection><foreignkeys><element>"
                                   "<param name=\"X\" value=\"3400,5\"/><param name=\"Y\" value=\"5300.25\"/>"
                                   "</element></foreignkeys></selection></XMLAutomateImport>";
    // an answer of an earlier request is never taken
    schreiben(antwort, QByteArray(koordinaten).replace("3400,5", "1"));
    // Starts as true so that the check below also fails if the wait hook is not called at all.
    bool altVorhanden = true;
    // Notes on entry whether the old answer still exists, then starts a timer that writes the new
    // one while the dialog is open. The timer can fire because dialog.exec runs an event loop, and
    // the dialog is accepted once the file is there. If the old answer with X = 1 were still lying
    // there, the wait could end on it and GK_R would get 1.
    u.Warten_Auf_Datei = [&](const QString &datei) {
        altVorhanden = QFile::exists(datei);
        QTimer::singleShot(1500, [&] { schreiben(antwort, koordinaten); });
        TForm_WarteDialog dialog(nullptr, datei);
        return dialog.exec() == QDialog::Accepted;
    };
    TForm_GISKaufpreiskarte::StartGeomedia_Intergraph_Flur(u, QStringLiteral("71"));
    EXPECT_FALSE(altVorhanden);
    const QByteArray anfrage = lesen(m.WebGis_Import_Koordinaten_Verzeichnis + QStringLiteral("/FKENNZ_IN.xml"));
    EXPECT_TRUE(anfrage.contains("<XMLAutomateImport alias=\"ZeigeFlurstueck\">")) << anfrage.toStdString();
    // The info text is stored as FS0501230030000000000 and sent without its leading "FS". The
    // missing Nenner of parcel 71 goes out as "0", not as an empty value.
    EXPECT_TRUE(anfrage.contains("<param name=\"INFOTEXT\" value=\"0501230030000000000\"/>"));
    EXPECT_TRUE(anfrage.contains("<param name=\"NENNER\" value=\"0\"/>"));
    data::Query &f = *dm->IBQuery_Flurstueck;
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_R")).asFloat(), 3400.5);
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_H")).asFloat(), 5300.25);
    EXPECT_EQ(f.fieldByName(QStringLiteral("GIS_ISSET")).asInteger(), 1);
    EXPECT_FALSE(QFile::exists(antwort));
    dm->Close_Vertragsdaten();

    // V_OUT.xml of three contracts, one without land row: two elements
    TForm_GISKaufpreiskarte karte14(u);
    const QStringList drei {"5", "7", "9"};
    karte14.Vertraege_Zuweisen(drei.join(','));
    karte14.StartGeomedia_Intergraph_Vertraege(&drei);
    QDomDocument d;
    ASSERT_TRUE(d.setContent(lesen(m.WebGis_Import_Flur_Verzeichnis + QStringLiteral("/V_OUT.xml"))));
    // elementsByTagName counts at every depth of the document, so the two hits are the contracts 5
    // and 7. The parsed document serves for counting only; attribute values are checked in the raw
    // text below.
    EXPECT_EQ(d.elementsByTagName(QStringLiteral("element")).size(), 2);
    // the file as written (QDomDocument::toString orders attributes at random)
    const QString text = QString::fromUtf8(lesen(m.WebGis_Import_Flur_Verzeichnis + QStringLiteral("/V_OUT.xml")));
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"KAUFPREISQM\" value=\"120.50\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"NUTZUNGSART\" value=\"Wohnen\"")));

    // the answers of the contracts
    schreiben(m.WebGis_Export_Verzeichnis + QStringLiteral("/V_IN.xml"),
              "<XMLAutomateImport><selection><foreignkeys><element><param name=\"QUENDRA_ID\" value=\"5\"/>"
              "</element><element><param name=\"QUENDRA_ID\" value=\"7\"/></element></foreignkeys></selection>"
              "</XMLAutomateImport>");
    // The ids are taken from the parameter QUENDRA_ID in the order of the file and handed on with
    // search kind 222. The file is deleted after reading, so the same answer is not taken twice.
    TForm_GISKaufpreiskarte::Lese_Geomedia_Vertraege(u);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0], (std::pair<int, QStringList> {222, {"5", "7"}}));
    EXPECT_FALSE(QFile::exists(m.WebGis_Export_Verzeichnis + QStringLiteral("/V_IN.xml")));
}

// Follows the contract list into V_INGOUT.xml, the short command to the connector, and the parcel
// keys back from V_IN.xml. The command carries no data, just the word INGRADA; the contracts
// travel in the file, which therefore has to be written before the command is sent.
TEST_F(KaufpreiskarteTest, IngradaFileConnectorAndReadBack)
{
    // The stage name is stored with a trailing space, which must be gone in the file. Parcel 53
    // belongs to the same contract but has a district key of five places, so one contract yields
    // two keys of different length.
    exec(
        {QStringLiteral("UPDATE OR INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (95, 'baureifes Land ') "
                        "MATCHING (ID)"),
         QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, UEBERW_NUTZUNGSART, BRW_ENTWICKLUNGSSTUFE) VALUES "
                        "(5, 'Wohnen', 95)"),
         QStringLiteral("UPDATE VERTRAGSDATEN SET VIEW_TEILMARKT = 1, KAUFPREIS_QM = 99.5, KAUFPREIS = 150000, "
                        "VERTRAGSDATUM = '2024-03-01' WHERE ID = 5"),
         QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1) VALUES "
                        "(53, 5, '11234', '112', '450')")});
    TModulspezifische_Einstellungen &m = window.settings;
    m.Ingrada_Verzeichnis = ordner.path();
    // the connector: a local socket of its own that takes the command
    QTemporaryDir laufzeit;
    const QString socket = laufzeit.filePath(QStringLiteral("ingrada"));
    GisDdeServer connector;
    QStringList befehl;
    connector.makroAusfuehren = [&](const QStringList &z) { befehl = z; };
    ASSERT_TRUE(connector.Starten(socket, QStringLiteral("QUENDRA_INGRADA_DDE_SERVICE")));
    QStringList dienste;
    QList<std::pair<int, QStringList>> gezeigt;
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 15; };
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &m;
    u.GIS_Land = [] { return QStringLiteral("5"); };
    u.Suchergebnis = [&](int art, const QStringList &z) { gezeigt.append({art, z}); };
    // Sending runs in a second thread because the receiving server lives in this one and needs its
    // event loop to answer. A direct call here would block that loop and wait for a reply that
    // cannot come. QTest::qWait keeps handling events until the future is ready, which also keeps
    // the captured references valid for as long as the thread uses them.
    u.Connector = [&](const QString &dienst, const QString &thema, const QStringList &zeilen) {
        dienste << dienst;
        auto antwort =
            std::async(std::launch::async, [&] { return GisDdeServer::Sende_Makro(socket, thema, zeilen, 10000); });
        while (antwort.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QTest::qWait(5);
        return antwort.get() == QLatin1String("OK");
    };
    TForm_GISKaufpreiskarte k(u);
    k.Vertraege_Zuweisen(QStringLiteral("5"));
    // "UseJSON" on: the wait window only, no file, no command
    m.Ingrada_UseJSON = true;
    k.Zeige_Liste_im_GIS(QStringLiteral("5,7"));
    EXPECT_TRUE(dienste.isEmpty());
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("V_INGOUT.xml"))));
    m.Ingrada_UseJSON = false;
    // The list given here decides what is shown: just contract 5 was assigned to the map before,
    // and the call passes 5 and 7.
    k.Zeige_Liste_im_GIS(QStringLiteral("5,7"));
    EXPECT_EQ(dienste, QStringList {"IngradaConnector"});
    EXPECT_EQ(befehl, QStringList {"INGRADA"});
    QDomDocument d;
    ASSERT_TRUE(d.setContent(lesen(ordner.filePath(QStringLiteral("V_INGOUT.xml")))));
    // contract 7 has no development stage: not written
    EXPECT_EQ(d.elementsByTagName(QStringLiteral("element")).size(), 1);
    // the file as written (QDomDocument::toString orders attributes at random)
    const QString text = QString::fromUtf8(lesen(ordner.filePath(QStringLiteral("V_INGOUT.xml"))));
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"Quadratmeterpreis\" value=\"99.50\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"ENTW\" value=\"baureifes Land\"")));
    // State 05, district 1234, Flur 012, numerator 00045, Nenner 0001 and two underscores for the
    // missing sequence, 20 places in all. Parcel 53 gives 05, 11234, 112, 00450 and six
    // underscores for Nenner and sequence, so its key is 21 places long.
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"FLUR_KEN\" value=\"051234012000450001__\"")))
        << text.toStdString();
    // a district key longer than its four places is taken whole
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"FLUR_KEN\" value=\"051123411200450______\"")));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // the keys back: parts compared with LIKE, Flur "000" not filtering, a
    // part that is no number skipping its key
    const QString ein = ordner.filePath(QStringLiteral("V_IN.xml"));
    // Each case is one key in the separated form with the contract ids it should find. The second
    // key has zeros for both Flur and Nenner, and still contract 5 is expected, although parcel 51
    // has Flur 12 and Nenner 1: those zeros do not exclude it.
    struct Fall {
        const char *schluessel;
        QStringList ids;
    } faelle[] = {
        {"051234-012-00045/0001", {"5"}},
        // parcel 53 (district 11234, numerator 450) is another parcel
        {"051234-000-00045/0000", {"5"}},
        {"05123x-012-00045/0001", {}},
    };
    for (const Fall &f : faelle) {
        schreiben(ein, QByteArray("<XMLAutomateImport><selection><foreignkeys><element><param name=\"FLUR_KEN\" "
                                  "value=\"")
                           + f.schluessel + "\"/></element></foreignkeys></selection></XMLAutomateImport>");
        gezeigt.clear();
        TForm_GISKaufpreiskarte::Lese_GIS_Selektion(u);
        // The result hook is called once per file even if no key matched, so the third case ends
        // in an empty list and not in a missing call. The file is deleted in that case as well.
        ASSERT_EQ(gezeigt.size(), 1) << f.schluessel;
        QStringList ids = gezeigt[0].second;
        ids.sort();
        EXPECT_EQ(ids, f.ids) << f.schluessel;
        EXPECT_FALSE(QFile::exists(ein));
    }
    // V_IN.xml missing: its error, nothing handed on
    gezeigt.clear();
    TForm_GISKaufpreiskarte::Lese_GIS_Selektion(u);
    EXPECT_TRUE(gezeigt.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei: %1 konnte nicht gefunden werden.").arg(ein));

    // no connector answers: its error, the file written all the same
    connector.Beenden();
    QFile::remove(ordner.filePath(QStringLiteral("V_INGOUT.xml")));
    dialogs.messages.clear();
    k.Zeige_Liste_im_GIS(QStringLiteral("5"));
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("V_INGOUT.xml"))));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Der Connector konnte sich nicht mit dem IngradaConnector.exe verbinden.")));
}

// Checks the command text on its own first, then the reading of its settings and secrets, and last
// the start of the connector with that text. Mode 1 shows a list of contracts and joins three
// addresses with "#"; mode 0 edits the open contract and carries one address in quotes.
TEST_F(KaufpreiskarteTest, WebOfficeUrlsAndConnector)
{
    exec(
        {QStringLiteral("UPDATE OR INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (95, 'baureifes Land ') "
                        "MATCHING (ID)"),
         QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, UEBERW_NUTZUNGSART, BRW_ENTWICKLUNGSSTUFE) VALUES "
                        "(5, 'Wohnen', 95)"),
         QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, UEBERW_NUTZUNGSART, BRW_ENTWICKLUNGSSTUFE) VALUES "
                        "(7, 'Gewerbe', 95)"),
         QStringLiteral("UPDATE VERTRAGSDATEN SET VIEW_TEILMARKT = 1, KAUFPREIS_QM = 99.5, KAUFPREIS = 150000, "
                        "VERTRAGSDATUM = '2024-03-01' WHERE ID = 5"),
         QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = 80000, VERTRAGSDATUM = '2024-03-05' WHERE ID = 7"),
         QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1) VALUES "
                        "(52, 5, '1234', '12', '46')"),
         QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, "
                        "FLURSTUCK_2) VALUES (53, 5, '1234', '13', '47', '2')")});
    TModulspezifische_Einstellungen &m = window.settings;
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 16; };
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &m;
    u.GIS_Land = [] { return QStringLiteral("5"); };
    u.WebOffice_Schalter = [] { return true; };
    int offen = 7;
    u.Offener_Vertrag = [&] { return offen; };
    // The values are given by position, so a change in the member order of WebOffice_Werte would
    // silently shift them. The two host names decide which address goes where: the synservice
    // calls with user and password use the internal host, the externalcall.jsp pages use the outer
    // one and carry neither.
    const TForm_GISKaufpreiskarte::WebOffice_Werte w {QStringLiteral("https://karte.example"),
                                                      QStringLiteral("KPS"),
                                                      QStringLiteral("karte.example"),
                                                      QStringLiteral("intern.example"),
                                                      QStringLiteral("kauf"),
                                                      QStringLiteral("kaufpreis"),
                                                      QStringLiteral("dienst"),
                                                      QStringLiteral("geheim123456789")};
    // The same two ids are joined differently in the two query addresses: with a comma for
    // synservice and with a semicolon for externalcall.jsp.
    const QString url1 = "https://intern.example/WebOffice/synservice?project=KPS_Service&query=kauf&keyname="
                         "VERTRAG_ID&keyvalue=5,7&returnkey=REG_JAHR&user=dienst&password=geheim123456789";
    const QString url2 = "https://karte.example/WebOffice/externalcall.jsp?project=KPS&client=core&query=kauf&"
                         "keyname=VERTRAG_ID&keyvalue=5;7";
    const QString felder = "&editfields=VERTRAG_ID;REG_NR;REG_JAHR;VERTRAGSDATUM;KAUFPREIS;ENTSTUFE;ART_NUTZ;"
                           "KAUFPREIS_REL;TEILMARKT&editvalues=";
    // Nine field names face nine values. The first value is the whole list "5,7", while the others
    // come from contract 7, and its missing relative price and sub-market leave two empty places
    // at the end. The parcel keys have no sequence here and so 18 places, with underscores for a
    // missing Nenner.
    const QString url3 = "https://karte.example/WebOffice/externalcall.jsp?project=KPS&client=core&tool=edit&"
                         "editaction=create&editlayerid=kaufpreis"
                         + felder
                         + "5,7;13;2008;2024-03-05;80000.00;baureifes%20Land;Gewerbe;;&query=Flurstuecke&keyname="
                           "FSKO&keyvalue=051234012000450001;05123401200046____;051234013000470002;"
                           "05012300300000____";
    // two contracts: the values of the last row, the keys of all parcels
    EXPECT_EQ(TForm_GISKaufpreiskarte::WebOffice_Befehl(u, w, 1, QStringLiteral("5,7")),
              "akte#2008#" + url1 + "#" + url2 + "#" + url3);
    // three parcels: no ";" after the last key
    const QString eins = TForm_GISKaufpreiskarte::WebOffice_Befehl(u, w, 1, QStringLiteral("5"));
    EXPECT_TRUE(eins.endsWith("99.50;1&query=Flurstuecke&keyname=FSKO&keyvalue=051234012000450001;"
                              "05123401200046____;051234013000470002"))
        << eins.toStdString();
    // the edit mode of the open contract: an empty sub-market ends with ";;"
    const QString url4 = "https://intern.example/WebOffice/synservice?project=KPS_Service&tool=edit&editaction=edit&"
                         "editkeyfield=VERTRAG_ID&editkeyvalue=7&editlayerid=kaufpreis&editfields=REG_NR;REG_JAHR;"
                         "VERTRAGSDATUM;KAUFPREIS;ENTSTUFE;ART_NUTZ;KAUFPREIS_REL;TEILMARKT&editvalues=13;2008;"
                         "2024-03-05;80000.00;baureifes%20Land;Gewerbe;;;&user=dienst&password=geheim123456789";
    EXPECT_EQ(TForm_GISKaufpreiskarte::WebOffice_Befehl(u, w, 0, QString()), "edit#\"" + url4 + "\"");
    // the URL encoding keeps scheme, host and separators
    EXPECT_EQ(TForm_GISKaufpreiskarte::URL_Kodieren(QStringLiteral("http://h:8080/a b+c/d?x=ä ö&y=1#2;3,4")),
              QStringLiteral("http://h:8080/a%20b%2Bc/d?x=%C3%A4%20%C3%B6&y=1%232;3,4"));

    // the site values from the settings, the passwords from the secrets
    const QString schluessel = qz::Einstellungsschluessel(m.QZ_ModulRegKey, QStringLiteral("VertisGis"));
    m.Schreibe_RegString(m.QZ_ModulRegKey, QStringLiteral("VertisGis"), QStringLiteral("projekt"),
                         QStringLiteral("KPS"));
    m.Schreibe_RegString(m.QZ_ModulRegKey, QStringLiteral("VertisGis"), QStringLiteral("dienstbenutzer2"),
                         QStringLiteral("dienst2"));
    qz::Geheimablage::Schreiben(qz::Geheimablage::Name(schluessel, QStringLiteral("dienstpasswort2")),
                                QStringLiteral("zweites456789ab"));
    // With true the layer names get the ending "_2" and user and password come from the second
    // set, while the project stays the shared one. The layer names are not stored in this test, so
    // kauf and kaufpreis are the defaults used when nothing is entered.
    const auto zweit = TForm_GISKaufpreiskarte::Lese_WebOffice_Werte(m, true);
    EXPECT_EQ(zweit.Projekt, QStringLiteral("KPS"));
    EXPECT_EQ(zweit.Abfrageebene, QStringLiteral("kauf_2"));
    EXPECT_EQ(zweit.Editierebene, QStringLiteral("kaufpreis_2"));
    EXPECT_EQ(zweit.Benutzer, QStringLiteral("dienst2"));
    EXPECT_EQ(zweit.Passwort, QStringLiteral("zweites456789ab"));
    EXPECT_EQ(TForm_GISKaufpreiskarte::Lese_WebOffice_Werte(m, false).Abfrageebene, QStringLiteral("kauf"));

    // the connector of the program folder: the command on standard input,
    // no argument (so no password among a process's arguments)
    QTemporaryDir programmordner;
    const QString connector = qz::test::standInMitEingabe(programmordner, QStringLiteral("VertisGISConnector.exe"));
    u.Programmordner = [&] { return programmordner.path(); };
    u.Starte_Mit_Eingabe = &qz::gis::Starte_Mit_Eingabe;
    u.WebOffice_Zweitbuero = [] { return true; };
    // A server address of blanks counts as none: the message appears and the connector is not
    // started.
    m.VertisGis_ServerUrl = QStringLiteral(" ");
    TForm_GISKaufpreiskarte karte(u);
    karte.Vertraege_Zuweisen(QStringLiteral("5,7"));
    karte.Zeige_Liste_im_GIS(QStringLiteral("5,7"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Es wurde keine gültiger Adresse für den Server angegeben.")));
    EXPECT_EQ(aufruf(connector, 500), QStringList {"(nicht gestartet)"});
    m.VertisGis_ServerUrl = QStringLiteral("https://karte.example");
    karte.Zeige_Liste_im_GIS(QStringLiteral("5,7"));
    // An empty list means that the connector was started without arguments. What it received is in
    // the .stdin file next to the script, closed by a line feed. As no internal host is stored,
    // the synservice address keeps the host of the server address.
    EXPECT_EQ(aufruf(connector), QStringList());
    const QString eingabe = QString::fromUtf8(lesen(connector + QStringLiteral(".stdin")));
    EXPECT_TRUE(eingabe.startsWith(QStringLiteral("akte#2008#https://karte.example/WebOffice/synservice?"
                                                  "project=KPS_Service&query=kauf_2&")))
        << eingabe.toStdString();
    EXPECT_TRUE(eingabe.contains(QStringLiteral("&user=dienst2&password=zweites456789ab#")));
    EXPECT_TRUE(eingabe.endsWith(QLatin1Char('\n')));
    // the entry window's close: the edit mode of the open contract
    TForm_GISKaufpreiskarte::Starte_VertiGIS_WebOffice(u, 0, QString());
    EXPECT_EQ(aufruf(connector), QStringList());
    EXPECT_TRUE(QString::fromUtf8(lesen(connector + QStringLiteral(".stdin")))
                    .startsWith(QStringLiteral("edit#\"https://karte.example/WebOffice/synservice?project=KPS_Service&"
                                               "tool=edit&editaction=edit&editkeyfield=VERTRAG_ID&editkeyvalue=7&"
                                               "editlayerid=kaufpreis_2&")));
}

// Three separate exchanges share one set of settings: the request file for the map, the parcels
// picked there, and the coordinate fetch for one parcel. The request and the answer list a point
// in opposite order, Rechtswert first when writing and Hochwert first when reading, so the two
// must not share one routine unchanged.
TEST_F(KaufpreiskarteTest, BtgisRequestSelectionAndCoordinates)
{
    exec({QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR = '12' WHERE ID = 5"),
          QStringLiteral("UPDATE FLURSTUECKE SET GIS_INFOTEXT = 'FS0512340120004500001', GEMARKUNG = 'Süd & Ost', "
                         "GK_R = 3400.5, GK_H = 5300.25 WHERE ID = 51")});
    TModulspezifische_Einstellungen &m = window.settings;
    const QString client = standIn(ordner, QStringLiteral("giseye"));
    const QString anfrage = ordner.filePath(QStringLiteral("btgis/neu/quendra.xml"));
    const QString auswahl = ordner.filePath(QStringLiteral("bt.xml"));
    const QString ergebnis = ordner.filePath(QStringLiteral("bt_result.xml"));
    m.SetBTGIS_Quendra_Analyses_EXE(ordner.filePath(QStringLiteral("fehlt")));
    m.SetBTGIS_Quendra_XML(anfrage);
    m.SetBTGIS_BT_XML(auswahl);
    m.SetBTGIS_BT_XML_Result(ergebnis);
    QList<std::pair<int, QStringList>> gezeigt;
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 6; };
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &m;
    u.Offener_Vertrag = [] { return 5; };
    u.Flurstueck = [this] { return dm->IBQuery_Flurstueck.get(); };
    u.Suchergebnis = [&](int art, const QStringList &z) { gezeigt.append({art, z}); };

    // the request file: a missing client writes nothing
    TForm_GISKaufpreiskarte karte(u);
    karte.Vertraege_Zuweisen(QStringLiteral("5,7"));
    // no path at all is said so
    m.SetBTGIS_Quendra_Analyses_EXE(QString());
    karte.Zeige_im_GIS();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Pfad:\r\n(kein Pfad eingetragen)\r\n")));
    dialogs.messages.clear();
    m.SetBTGIS_Quendra_Analyses_EXE(ordner.filePath(QStringLiteral("fehlt")));
    // The client path is checked before anything is written: the request file must not exist
    // afterwards, although showing the contracts does not start the client at all, as the last
    // check of this block proves.
    karte.Zeige_im_GIS();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Die EXE-Datei des BTGIS-Client konnte unter dem eingetragenen Pfad:\r\n")));
    // with the place to enter the client
    EXPECT_TRUE(dialogs.messages[0].text.contains(
        QStringLiteral("Einstellungen › Grafikanbindung, Abschnitt „BT - GIS“, bei „Schnittstelle [exe]“")));
    EXPECT_FALSE(QFile::exists(anfrage));
    dialogs.messages.clear();
    m.SetBTGIS_Quendra_Analyses_EXE(client);
    karte.Zeige_im_GIS();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QByteArray text = lesen(anfrage);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<show>\r\n<flurstueck>\r\n"))
        << text.toStdString();
    // The string is split after \xfc because a hex escape takes in all hex digits that follow, and
    // the "d" of the name would be read as part of it. The byte is ü in ISO-8859-1, the encoding
    // named in the file's first line.
    EXPECT_TRUE(text.contains("<flstk_kennz>0512340120004500001</flstk_kennz>\r\n<point>3400.50,5300.25</point>\r\n"
                              "<Gemarkung>S\xfc"
                              "d &amp; Ost</Gemarkung>\r\n<Flur>12</Flur>\r\n<Zaehler>45</Zaehler>\r\n"
                              "<Nenner>1</Nenner>\r\n</flurstueck>"));
    // Parcel 71 has no coordinates and still gets a point with zeros, where the CSV file of kind 5
    // leaves its coordinate columns empty.
    EXPECT_TRUE(text.contains("<point>0.00,0.00</point>"));
    EXPECT_TRUE(text.endsWith("</show>\r\n"));
    EXPECT_EQ(aufruf(client, 500), QStringList {"(nicht gestartet)"});

    // the picked parcels: three keys with "FS", kind 221, the file deleted
    schreiben(auswahl, "<response><show><flstk_kennz>0512340120004500001</flstk_kennz><anders>x</anders>"
                       "<flstk_kennz>0501230030000000000 </flstk_kennz><flstk_kennz>07</flstk_kennz>"
                       "<flstk_kennz/></show></response>");
    TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(u);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].first, 221);
    EXPECT_EQ(gezeigt[0].second, (QStringList {"FS0512340120004500001", "FS0501230030000000000", "FS07"}));
    EXPECT_FALSE(QFile::exists(auswahl));
    // one that does not parse: an empty list, the file deleted
    schreiben(auswahl, "<response><show>");
    gezeigt.clear();
    TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(u);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_TRUE(gezeigt[0].second.isEmpty());
    EXPECT_FALSE(QFile::exists(auswahl));
    ASSERT_EQ(dialogs.messages.size(), 1);
    dialogs.messages.clear();

    // the coordinate fetch: the client gets the info text, an old result is
    // deleted first, the point is Hochwert,Rechtswert
    ASSERT_TRUE(dm->Open_Vertragsdaten(5, false));
    schreiben(ergebnis, "<result><flurstueck><valid>1</valid></flurstueck></result>");
    bool altVorhanden = true;
    QByteArray antwort = "<result><flurstueck><flstk_kennz>0512340120004500001</flstk_kennz>"
                         "<point>5300.5,3400.25</point><area>612,5</area><valid>1</valid></flurstueck></result>";
    // Reads antwort by reference when the timer fires, so the second fetch below delivers another
    // answer by just assigning a new value to the variable.
    u.Warten_Auf_Datei = [&](const QString &datei) {
        altVorhanden = QFile::exists(datei);
        QTimer::singleShot(500, [&] { schreiben(ergebnis, antwort); });
        TForm_WarteDialog dialog(nullptr, datei);
        return dialog.exec() == QDialog::Accepted;
    };
    TForm_GISKaufpreiskarte::Starte_BTGIS_Koordinatenabruf(u, QStringLiteral("51"));
    EXPECT_FALSE(altVorhanden);
    EXPECT_EQ(aufruf(client), QStringList {"0512340120004500001"});
    data::Query &f = *dm->IBQuery_Flurstueck;
    // The first number of the point, 5300.5, goes to GK_H and the second, 3400.25, to GK_R. The
    // area "612,5" is read with its decimal comma as 612.5 and replaces FLAECHE.
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_H")).asFloat(), 5300.5);
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_R")).asFloat(), 3400.25);
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("FLAECHE")).asFloat(), 612.5);
    EXPECT_EQ(f.fieldByName(QStringLiteral("GIS_ISSET")).asInteger(), 1);
    EXPECT_FALSE(QFile::exists(ergebnis));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // valid "0": nothing changed, the error, the file deleted
    antwort = "<result><flurstueck><point>1,2</point><area>3</area><valid>0</valid></flurstueck></result>";
    TForm_GISKaufpreiskarte::Starte_BTGIS_Koordinatenabruf(u, QStringLiteral("51"));
    EXPECT_EQ(aufruf(client), QStringList {"0512340120004500001"});
    // The rejected answer holds the point 1,2 and the area 3. The value still being 5300.5 shows
    // that valid is looked at before any field is written.
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_H")).asFloat(), 5300.5);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Zu der Anfrage an GISeye konnte kein passendes Objekt gefunden werden\r\n\r\n")));
    EXPECT_FALSE(QFile::exists(ergebnis));
    dm->Close_Vertragsdaten();
}

// Checks the command text for both forms, then its way through the conversation of kind 2, and
// last the kinds 3 and 4, which pass the parcels in files. The Umgebung is extended step by step,
// and each map takes the state reached at its construction.
TEST_F(KaufpreiskarteTest, VexaLinkCommandFilesAndComponent)
{
    exec({QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNGSSCHLUESSEL = '1234', FLUR = '5', FLURSTUCK_1 = '17', "
                         "FLURSTUCK_2 = '2', GIS_INFOTEXT = 'FS08123400500017', GK_R = 3400.5, GK_H = 5300.25 "
                         "WHERE ID = 51"),
          QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNGSSCHLUESSEL = NULL, GEMARKUNG = 'Altmühlen', "
                         "GIS_INFOTEXT = 'FS08999900300000' WHERE ID = 71")});
    TModulspezifische_Einstellungen &m = window.settings;
    TForm_GISKaufpreiskarte::Umgebung u;
    u.Datenbank = &dm->Dienste().Datenbank;
    u.Modul = &m;
    u.GIS_Land = [] { return QStringLiteral("08"); };
    // another version: the parts unpadded, the separator before the empty
    // sequence kept; the district name for a missing key
    m.SetVexaLink_VexaLinkVersion(0);
    EXPECT_EQ(TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(u, QStringLiteral("5")), QStringLiteral("08#1234#5#17#2#"));
    EXPECT_EQ(TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(u, QStringLiteral("5,7")),
              QStringLiteral("08#1234#5#17#2#|08#Altmühlen#3#0##"));
    EXPECT_EQ(TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(u, QStringLiteral("99")), QString());
    // version 1: interface name, "#", the info texts joined by "|"
    m.SetVexaLink_VexaLinkVersion(1);
    EXPECT_EQ(TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(u, QStringLiteral("5,7")),
              QStringLiteral("QZQuendraFlurstuecke#FS08123400500017|FS08999900300000"));
    EXPECT_EQ(TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(u, QStringLiteral("99")),
              QStringLiteral("QZQuendraFlurstuecke#"));

    // kind 2 through the component's conversation (a local socket of its own)
    QTemporaryDir laufzeit;
    const QString socket = laufzeit.filePath(QStringLiteral("vexalink"));
    GisDdeServer komponente;
    QStringList befehl;
    komponente.makroAusfuehren = [&](const QStringList &z) { befehl = z; };
    ASSERT_TRUE(komponente.Starten(socket, QStringLiteral("VexaLinkServer")));
    u.GIS_Art = [] { return 2; };
    u.Connector = [&](const QString &dienst, const QString &thema, const QStringList &zeilen) {
        EXPECT_EQ(dienst, QStringLiteral("VexaLink"));
        auto antwort =
            std::async(std::launch::async, [&] { return GisDdeServer::Sende_Makro(socket, thema, zeilen, 10000); });
        // Keeps events running while the second thread sends, because the server that must answer
        // belongs to this thread.
        while (antwort.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QTest::qWait(5);
        return antwort.get() == QLatin1String("OK");
    };
    TForm_GISKaufpreiskarte karte(u);
    karte.Vertraege_Zuweisen(QStringLiteral("5,7"));
    karte.Zeige_im_GIS();
    EXPECT_EQ(befehl, QStringList {"QZQuendraFlurstuecke#FS08123400500017|FS08999900300000"});
    komponente.Beenden();

    // kinds 3 and 4: the two files, then the component with interface name and file
    QTemporaryDir programmordner;
    const QString arcmap = standIn(programmordner, QStringLiteral("VexaLink_ArcMap.IConnect"));
    const QString austausch = ordner.filePath(QStringLiteral("vexa/austausch"));
    m.SetVexaLink_Pfad(austausch);
    u.Programmordner = [&] { return programmordner.path(); };
    u.Starte_Mit_Eingabe = &qz::gis::Starte_Mit_Eingabe;
    int art = 3;
    // The kind is read from the variable at each call, so the same map object can serve kind 3
    // first and kind 4 afterwards.
    u.GIS_Art = [&] { return art; };
    TForm_GISKaufpreiskarte karte3(u);
    karte3.Vertraege_Zuweisen(QStringLiteral("5,7"));
    karte3.Zeige_im_GIS();
    EXPECT_EQ(aufruf(arcmap), (QStringList {"QZQuendraFlurstuecke", austausch + QStringLiteral("/quendra.txt")}));
    EXPECT_EQ(lesen(austausch + QStringLiteral("/quendra.txt")),
              "INFOTEXT\r\nFS08123400500017\r\nFS08999900300000\r\n");
    // ID is a running number over the parcels and not the database id 51 or 71. The coordinates
    // have a decimal comma, and the second parcel keeps its row with empty columns, so the rows
    // stay in step with those of quendra.txt.
    EXPECT_EQ(lesen(austausch + QStringLiteral("/vexalink_view.csv")),
              "ID;Rechtswert;Hochwert;\r\n1;3400,5;5300,25;\r\n2;;;\r\n");
    // MapReader not there: the error after the files were written
    art = 4;
    // Removed so that its return proves that kind 4 wrote the files itself before the missing
    // component raised the exception.
    QFile::remove(austausch + QStringLiteral("/quendra.txt"));
    try {
        karte3.Zeige_im_GIS();
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Komponente \"MapReader.clsMapReader\" ist nicht "
                                                          "vorhanden")));
    }
    EXPECT_TRUE(QFile::exists(austausch + QStringLiteral("/quendra.txt")));
}

// Keys the map writes, read back by the map: each finds its own parcel and
// no other, whatever the lengths of its parts, with and without the
// sequence.
TEST_F(KaufpreiskarteTest, WrittenParcelKeysReadBackAsTheSameParcel)
{
    // A null pointer stands for a NULL column in the database and for an empty part in the key.
    struct Flurstueck {
        int vertrag;
        const char *gemarkung, *flur, *zaehler, *nenner;
    };
    // clang-format off
    const Flurstueck flurstuecke[] = {
        {101, "1234", "13", "45", "1"},     {102, "11234", "112", "450", nullptr}, {103, "12", "3", "12345", "12"},
        {104, "1234", "13", "145", "1"},    {105, "1234", nullptr, "7", nullptr},  {106, "21234", "13", "45", "1"},
        {107, "1234", "13", "45", nullptr}, {108, "123456", "7", "9", "2"},
    };
    // clang-format on
    QStringList sql;
    for (const Flurstueck &f : flurstuecke) {
        sql << QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (%1, %1, 2020)").arg(f.vertrag)
            << QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(f.vertrag);
        auto wert = [](const char *w) {
            return w ? QStringLiteral("'%1'").arg(QLatin1String(w)) : QStringLiteral("NULL");
        };
        sql << QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, "
                              "FLURSTUCK_2) VALUES (%1, %1, %2, %3, %4, %5)")
                   .arg(QString::number(f.vertrag), wert(f.gemarkung), wert(f.flur), wert(f.zaehler), wert(f.nenner));
    }
    exec(sql);
    TModulspezifische_Einstellungen &m = window.settings;
    m.Ingrada_Verzeichnis = ordner.path();
    // Whether a key has a sequence cannot be told from its length. District 123456 without
    // sequence gives 2+6+3+5+4 = 20 places, the same as district 1234 with one. The reader
    // therefore has to know the form, and WebOffice_Schalter tells Lese_GIS_Selektion: switched
    // on, the keys have no sequence.
    for (const bool mitFolge : {true, false}) {
        QList<std::pair<int, QStringList>> gezeigt;
        TForm_GISKaufpreiskarte::Umgebung u;
        u.Datenbank = &dm->Dienste().Datenbank;
        u.Modul = &m;
        u.WebOffice_Schalter = [mitFolge] { return !mitFolge; };
        u.Suchergebnis = [&](int, const QStringList &z) { gezeigt.append({0, z}); };
        for (const Flurstueck &f : flurstuecke) {
            // State 7 and sequence 3 are stored with none of the parcels, so the match has to rest
            // on the other four parts.
            const QString k = TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(
                QStringLiteral("7"), QLatin1String(f.gemarkung), QLatin1String(f.flur), QLatin1String(f.zaehler),
                QLatin1String(f.nenner), QStringLiteral("3"), mitFolge);
            const auto teile = TForm_GISKaufpreiskarte::Zerlege_Flurstueckskennzeichen(k, mitFolge);
            ASSERT_TRUE(teile) << k.toStdString();
            // The parts come back without their padding: Flur "013" as "13", and a Nenner of
            // underscores as an empty text. This is what makes an exact comparison with the stored
            // values possible.
            EXPECT_EQ(teile->gemarkung, QLatin1String(f.gemarkung)) << k.toStdString();
            EXPECT_EQ(teile->zaehler, QLatin1String(f.zaehler)) << k.toStdString();
            EXPECT_EQ(teile->flur, QLatin1String(f.flur)) << k.toStdString();
            EXPECT_EQ(teile->nenner, QLatin1String(f.nenner)) << k.toStdString();
            QFile datei(ordner.filePath(QStringLiteral("V_IN.xml")));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write("<XMLAutomateImport><selection><foreignkeys><element><param name=\"FLUR_KEN\" value=\""
                        + k.toLatin1() + "\"/></element></foreignkeys></selection></XMLAutomateImport>");
            datei.close();
            gezeigt.clear();
            TForm_GISKaufpreiskarte::Lese_GIS_Selektion(u);
            ASSERT_EQ(gezeigt.size(), 1) << k.toStdString();
            // Exactly one id is allowed, so a key that also hits a similar parcel fails just like
            // one that finds nothing.
            EXPECT_EQ(gezeigt[0].second, QStringList {QString::number(f.vertrag)}) << k.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// Needs no database, because the key is built from its arguments alone. The first key is 01, 0025,
// 003 and 00017, then four underscores for the Nenner and two for the sequence.
TEST(KaufpreiskarteSchluessel, ParcelKeyOfTheMap)
{
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QStringLiteral("1"), QStringLiteral("25"),
                                                                      QStringLiteral("3"), QStringLiteral("17"),
                                                                      QString(), QString()),
              QStringLiteral("01002500300017______"));
    // A district of five places is not cut to four; the key grows by one, from 20 to 21 places.
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QStringLiteral("1"), QStringLiteral("12345"),
                                                                      QStringLiteral("3"), QStringLiteral("17"),
                                                                      QString(), QString())
                  .size(),
              21);
    // Empty parts are filled in two ways: state, district and numerator with zeros, Flur and
    // Nenner with underscores. Without the sequence that makes 2+4+3+5+4 = 18 places.
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QString(), QString(), QString(), QString(),
                                                                      QString(), QString(), false),
              QStringLiteral("000000___00000____"));
}

} // namespace
