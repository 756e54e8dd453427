// The GIS link objects and the CSO GIS link: the settings groups and the
// start-up that picks the link, the lookups of parcels and registration
// numbers a GIS sends back, the web address of the KVWMAP link, the
// exchange files of Poly-GIS, AED and MapSolution, the MapSolution
// coordinate service, and the CSO GIS request server and its post. GIS
// programs and browsers are stand-in scripts that record their arguments;
// the web services are loopback servers of the test.

#include "core/mainf_anbindung.h"
#include "gis/gis_eingang.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/taedgis.h"
#include "gis/links/tkmgis.h"
#include "gis/links/tkmlgis.h"
#include "gis/links/tmsgis.h"
#include "gis/links/tpygis.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/ui/anbindung.h"
#include "lookup/anbindung.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/gis/standin.h"
#include "tests/support/grossedateien.h"
#include "tests/support/vertragsdatenbank.h"

#include "core/dienste.h"
#include "core/qzexception.h"
#include "platform/netz/netz.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using qz::test::aufruf;
using qz::test::lesen;
using qz::test::schreiben;
using qz::test::standIn;

namespace {

// A web service on loopback: keeps each request it received (request line,
// headers and body) and answers with the given body.
class Webdienst
{
public:
    // The server listens from the constructor on, so adresse() and port() are valid right away. It
    // lives in the thread of the test and answers only while an event loop runs, either inside the
    // called link or in a QTest wait.
    explicit Webdienst(QByteArray antwort = "OK")
        : m_antwort(std::move(antwort))
    {
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The number
        // is known only after listen(), which is why the tests build their settings from port() or
        // adresse().
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // TCP may deliver a request in parts. Each connection collects into its own
                // buffer, which the lambda keeps alive as long as the socket exists.
                auto puffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                    *puffer += s->readAll();
                    // The blank line ends the headers. Until it has arrived the length of the body
                    // is unknown, so the handler returns and waits for the next readyRead.
                    const qsizetype kopf = puffer->indexOf("\r\n\r\n");
                    if (kopf < 0)
                        return;
                    // Stays 0 for a request without this header, such as a GET, which is then
                    // complete as soon as its headers are.
                    qsizetype laenge = 0;
                    // Splitting at the line feed leaves a carriage return on each line, which
                    // trimmed() removes: "Content-Length: 42\r" gives " 42\r" after the 15
                    // characters of the name and colon, and then 42.
                    for (const QByteArray &z : puffer->left(kopf).split('\n'))
                        if (z.toLower().startsWith("content-length:"))
                            laenge = z.mid(15).trimmed().toLongLong();
                    // The 4 is the blank line itself. With headers of 100 bytes and a body of 42
                    // the request counts as complete from 146 bytes on.
                    if (puffer->size() < kopf + 4 + laenge)
                        return;
                    // Stored before the answer goes out, so a caller that has its answer can rely
                    // on finding the request here.
                    anfragen << *puffer;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(m_antwort.size()) + "\r\n\r\n" + m_antwort);
                    // Closes only after the pending answer has been written, in keeping with the
                    // "Connection: close" header.
                    s->disconnectFromHost();
                });
                // Without this the finished sockets would stay children of the server until the
                // test ends.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // The path follows the port directly, so it has to begin with a slash.
    QString adresse(const QString &pfad) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pfad);
    }
    quint16 port() const { return m_server.serverPort(); }
    // Whole requests in the order in which they were completed; a partly received one never shows
    // up here.
    QList<QByteArray> anfragen;

private:
    QTcpServer m_server;
    QByteArray m_antwort;
};

// Fixture with four small contracts whose gaps are the point of the tests: missing Flur, numerator
// 0 against NULL, missing denominator, missing coordinates. The expected lists below depend on
// exactly these rows, so a new parcel here can change the result of several tests.
class GisLinkTest : public qz::test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // Comes first because einstellung() and datenbank() go through dm.
        dm = arbeitsplatz();
        // Parents are inserted before children. Each GRUNDBUCH row has the id of its contract, so
        // ID_GRUNDBUCH of a parcel can be read as the contract, and parcel ids are the contract id
        // with a running digit (51, 52, 71). Only contract 5 has a VIEW_OBJEKTART. Contract 17 is
        // a bystander that no lookup below may return.
        exec(
            {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, VIEW_TEILMARKT, "
                            "VIEW_OBJEKTART) VALUES (5, 12, '12', 2008, 2, 3)"),
             QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR) VALUES (7, 13, '13', 2008)"),
             QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR) VALUES (9, 14, '14', 2009)"),
             QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR) VALUES (17, 15, '15', 2009)"),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (5, 5)"),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (7, 7)"),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (9, 9)"),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (17, 17)"),
             // contract 5: two parcels of district 1234, Flur 12
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                            "FLURSTUCK_1, FLURSTUCK_2, GK_R, GK_H, GIS_INFOTEXT) VALUES (51, 5, 'A & B', '1234', "
                            "'12', '45', '1', 3400.25, 5300.5, 'FS0512340120004500100')"),
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                            "FLURSTUCK_1, GIS_INFOTEXT) VALUES (52, 5, 'A & B', '1234', '12', '46', "
                            "'FS0512340120004600000')"),
             // contract 7: numerator 0, no Flur, district key 123
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                            "FLURSTUCK_1) VALUES (71, 7, 'Mitte', '123', NULL, '0')"),
             // contract 9: numerator NULL, no Flur, district key 00123
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                            "FLURSTUCK_1) VALUES (91, 9, 'Mitte', '00123', NULL, NULL)"),
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                            "FLURSTUCK_1) VALUES (171, 17, 'Nord', '2000', '1', '1')")});
    }

    // Writes one settings row. The tests write their rows before they build the settings object
    // that is to read them, and build a new object after a change.
    void einstellung(const QString &gruppe, const QString &schluessel, const QString &wert)
    {
        TGISEinstellungen::Schreibe_Eintrag(dm->IBDatabase_Quendra, gruppe, schluessel, wert);
    }

    // The links receive the address of this service, so they must not outlive dm. As locals of a
    // test body they are gone before the fixture is.
    qz::Datenbankdienst &datenbank() { return dm->Dienste().Datenbank; }

    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir ordner;
};

// --- settings and start-up ----------------------------------------------------------------------

TEST_F(GisLinkTest, SettingsGroupsReadTheirKeysAndWriteValuesBound)
{
    // The placeholder is stored before the environment variable is set three lines on. The
    // expanded path expected below therefore shows that expansion happens on reading and not on
    // writing.
    einstellung(QStringLiteral("MAPSOLUTION-GIS"), QStringLiteral("Quendra2GIS_InfoText_Datei"),
                QStringLiteral("%QZ_TEST_ORDNER%/info.txt"));
    einstellung(QStringLiteral("MAPSOLUTION-GIS"), QStringLiteral("KREISKENNUNG"), QStringLiteral("05334"));
    qputenv("QZ_TEST_ORDNER", "/tmp/ordner");
    TMSGISEinstellungen ms(dm->IBDatabase_Quendra);
    EXPECT_EQ(ms.Quendra2GIS_InfoText_Datei.value, QStringLiteral("/tmp/ordner/info.txt"));
    EXPECT_EQ(ms.KREISKENNUNG.value, QStringLiteral("05334"));
    // This test writes no row for these two, so the checks pin what the settings object supplies
    // by itself.
    EXPECT_TRUE(ms.Info_Anzeigen);
    EXPECT_EQ(ms.Titel, QStringLiteral("MapSolution-GIS-Schnittstelle"));
    // an apostrophe is stored as it is; a second write changes the row
    einstellung(QStringLiteral("KML_GIS"), QStringLiteral("GIS_URL"), QStringLiteral("http://x/?a='1'&b="));
    einstellung(QStringLiteral("KML_GIS"), QStringLiteral("GIS_URL"), QStringLiteral("http://x/?q='2'&b="));
    EXPECT_EQ(TKMLGISEinstellungen(dm->IBDatabase_Quendra).GIS_URL.value, QStringLiteral("http://x/?q='2'&b="));
    // Reading the value back would not reveal a leftover first row, so the rows are counted as
    // well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE GRUPPE = 'KML_GIS' AND KUERZEL = "
                                    "'GIS_URL'"))
                  .toInt(),
              1);
    // None of these is exactly "1". A lenient conversion would accept " 1" as a number or "true"
    // as a truth value and switch the sub-number on unnoticed.
    for (const char *wert : {"", "0", " 1", "true"}) {
        einstellung(QStringLiteral("KML_GIS"), QStringLiteral("SelectVertragsUnternummer"), QString::fromLatin1(wert));
        EXPECT_FALSE(TKMLGISEinstellungen(dm->IBDatabase_Quendra).Verwende_Vertragsunternummer()) << wert;
    }
}

// Both groups are switched on at once, so the outcome depends on the precedence in the start-up
// and not on which link happens to be configured.
TEST_F(GisLinkTest, WithKmlAndMapSolutionInUseTheMapSolutionLinkWinsAsKind12)
{
    einstellung(QStringLiteral("KML_GIS"), QStringLiteral("AKTIV"), QStringLiteral("1"));
    einstellung(QStringLiteral("MAPSOLUTION-GIS"), QStringLiteral("AKTIV"), QStringLiteral("1"));
    // Order matters: the Anbinden calls fill the object first, then the data module is fetched by
    // its name and the hooks are taken from it. at() throws if no module was registered under that
    // name.
    qz::mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    qz::gis::Anbinden(anbindung, {});
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Aufraeumen"))(dm.get());
    GisEingang::Hooks h;
    anbindung.GIS_Hooks(h);
    GisEingang eingang(window.settings, dm.get(), h);
    eingang.Starte_GIS_Anbindungen();
    EXPECT_TRUE(eingang.GIS_Basis_Aktiv);
    // GIS_Basis is held as the general link type, so the cast is what tells the chosen class;
    // another link would give a null pointer.
    EXPECT_NE(dynamic_cast<TMSGIS *>(eingang.GIS_Basis.get()), nullptr);
    EXPECT_TRUE(eingang.GIS_Basis->Koordinatenabruf);
    // The start-up records the kind in the same settings object that was handed to GisEingang.
    EXPECT_EQ(window.settings.GetGrafikanbindung_ArtGrafikanbindung(), 12);
}

// --- lookups --------------------------------------------------------------------------------------

TEST_F(GisLinkTest, ParcelLookupsBindTheirPartsAndIgnoreLeadingZeros)
{
    // The link takes ownership of its settings but only borrows the database service.
    TKMGIS link(std::make_unique<TKMGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    // The parts of f are filled by position: district key, Flur, denominator, numerator, with the
    // denominator before the numerator. Case four, {1234, 012, 1, 00045}, is thus parcel 45/1. A
    // numerator "0" matches both the stored 0 of contract 7 and the NULL of contract 9, while an
    // empty one matches NULL alone and leaves only 9.
    struct Fall {
        const char *name;
        TGISBasis::TFlurstueck f;
        QStringList ids;
    } faelle[] = {
        {"Zähler 0 findet 0 und NULL, Flur 000 ist NULL", {"123", "000", "", "0"}, {"7", "9"}},
        {"Schlüssel 0123 findet 123 und 00123", {"0123", "", "", "0"}, {"7", "9"}},
        {"ein leerer Zähler findet nur NULL", {"00123", "0", "", ""}, {"9"}},
        {"Flur mit Nullen", {"1234", "012", "1", "00045"}, {"5"}},
        {"ein Apostroph schadet nicht", {"1234", "12", "", "45' OR '1'='1"}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList ids;
        link.Suche_Vertraege_zu_Flurstueck(f.f, ids);
        // The cases do not depend on the order in which the lookup returns its rows. Duplicates
        // are kept, so a contract found twice would fail the comparison.
        ids.sort();
        EXPECT_EQ(ids, f.ids) << f.name;
    }
    // a Flur that is no number fails the lookup
    QStringList ids;
    // Written out by hand because the text of the exception matters too. Only its fixed beginning
    // is compared; what follows the prefix is left open.
    try {
        link.Suche_Vertraege_zu_Flurstueck({"1234", "12a", "", "45"}, ids);
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const qz::Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: ")));
    }
    // The rule behind the Flur cases above: a number made up of zeros turns into a test for NULL.
    // Checked on the text itself, without a query.
    EXPECT_EQ(TGISBasis::Bedingung_Zahl(QStringLiteral("F.FLUR"), QStringLiteral("000")).Text,
              QStringLiteral("F.FLUR IS NULL"));
    QStringList nachNummer;
    // Year first, then number. The leading zeros of 0012 are ignored, which leads to REG_NR 12 and
    // so to contract 5.
    link.Suche_Vertraege_zu_RegNr({"2008", "0012"}, nachNummer);
    EXPECT_EQ(nachNummer, QStringList {"5"});
    // The value runs from behind the key to the end of the argument, so a file name may contain
    // blanks, and text in front of the key is skipped. A missing key gives an empty string.
    EXPECT_EQ(TGISBasis::Lese_Befehlswert({QStringLiteral("STARTGIS"), QStringLiteral("x Dateiname=/tmp/a b.txt")},
                                          QStringLiteral("Dateiname=")),
              QStringLiteral("/tmp/a b.txt"));
    EXPECT_EQ(TGISBasis::Lese_Befehlswert({}, QStringLiteral("Dateiname=")), QString());
}

// --- KVWMAP and KML ----------------------------------------------------------------------------

TEST_F(GisLinkTest, KvwmapShowsTheParcelKeysInTheBrowserAndReadsThemBack)
{
    einstellung(QStringLiteral("KVWMAP_GIS"), QStringLiteral("LAND"), QStringLiteral("5"));
    einstellung(QStringLiteral("KVWMAP_GIS"), QStringLiteral("FOLGE"), QStringLiteral("0"));
    einstellung(QStringLiteral("KVWMAP_GIS"), QStringLiteral("GIS_URL"), QStringLiteral("http://gis.example/?keys="));
    TKMGIS link(std::make_unique<TKMGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    // Each part is padded to a fixed width: LAND 5 becomes 05, followed by the district 1234, Flur
    // 012, numerator 00045, denominator 001 and FOLGE as 00.
    EXPECT_EQ(link.Erzeuge_Kennzeichen(QStringLiteral("1234"), QStringLiteral("12"), QStringLiteral("45"),
                                       QStringLiteral("1")),
              QStringLiteral("051234-012-00045/001.00"));
    // Parcel 46 has no denominator in the database and gets 000 in its key. The keys of one
    // contract are joined by a semicolon.
    EXPECT_EQ(link.Erzeuge_URL(QStringLiteral("5")),
              QStringLiteral("http://gis.example/?keys=051234-012-00045/001.00;051234-012-00046/000.00"));
    const QString browser = standIn(ordner, QStringLiteral("browser"));
    // Replaced before the first display, since the link asks this hook for the program it starts.
    link.Browserpfad = [&browser] { return browser; };
    link.Zeige_Vertraege(QStringLiteral("5,7"));
    // Two semicolons mean three keys: two parcels of contract 5 and one of contract 7. value(0)
    // gives an empty string if no argument was recorded, so the check fails instead of crashing.
    EXPECT_EQ(aufruf(browser).value(0).count(QLatin1Char(';')), 2);
    // The result has one entry per key and not per contract. Both parcels belong to contract 5,
    // which therefore appears twice.
    EXPECT_EQ(link.Lese_Selektion({QStringLiteral("STARTGIS"),
                                   QStringLiteral("FlurstKennz=051234-012-00045/001.00;051234-012-00046/000.00")}),
              (QStringList {"5", "5"}));

    TKMGISEinstellungen ohne(dm->IBDatabase_Quendra);
    einstellung(QStringLiteral("KML_GIS"), QStringLiteral("GIS_URL"), QStringLiteral("http://kml/"));
    TKMLGIS kml(std::make_unique<TKMLGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    // Unlike the KVWMAP key this one has neither the LAND in front nor the FOLGE at the end.
    EXPECT_EQ(kml.Erzeuge_Kennzeichen(QStringLiteral("1234"), QStringLiteral("12"), QStringLiteral("45"),
                                      QStringLiteral("1")),
              QStringLiteral("1234-012-00045/001"));
    // Without contracts only the configured address remains.
    EXPECT_EQ(kml.Erzeuge_URL(QString()), QStringLiteral("http://kml/"));
    // The argument is one that the KVWMAP link above resolves; the KML link returns no contract
    // for it.
    EXPECT_TRUE(kml.Lese_Selektion({QStringLiteral("FlurstKennz=051234-012-00045/001.00")}).isEmpty());
}

// --- Poly-GIS and AED ----------------------------------------------------------------------------

TEST_F(GisLinkTest, PolyGisOffersTheCaptureOfANewContractClosedWithoutOne)
{
    const QString programm = standIn(ordner, QStringLiteral("polygis"));
    // The trailing underscore is needed because export is a C++ keyword.
    const QString export_ = ordner.filePath(QStringLiteral("export.xml"));
    einstellung(QStringLiteral("POLY_GIS"), QStringLiteral("ExportEXE"), programm);
    einstellung(QStringLiteral("POLY_GIS"), QStringLiteral("ExportFile"), export_);
    einstellung(QStringLiteral("POLY_GIS"), QStringLiteral("ImportFile"),
                ordner.filePath(QStringLiteral("import.xml")));
    TPYGIS link(std::make_unique<TPYGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    EXPECT_TRUE(link.Freie_Selektion);
    // ASSERT, because the next line indexes the list. The position of a button in it is the number
    // passed to Starte_Button_Aktion, so 0 is the capture.
    ASSERT_EQ(link.Zwei_Knoepfe().size(), 2);
    EXPECT_EQ(link.Zwei_Knoepfe()[0].Text, QStringLiteral("Digitalisieren"));

    // captured in this run: no question
    link.Starte_Button_Aktion(QStringLiteral("5"), 0);
    // The arguments do not matter here. Collecting them now keeps this first start from being
    // taken for the one expected after the question.
    aufruf(programm);
    link.Vertrag_Geschlossen(true, QStringLiteral("5"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // a contract that is not new: no question
    link.Vertrag_Geschlossen(false, QStringLiteral("5"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // a new contract without capture: the question, Yes captures it
    QFile::remove(export_);
    // The answer has to be queued before the call, because the question is asked and answered
    // inside Vertrag_Geschlossen. Contract 5 was captured further up, yet that capture no longer
    // counts for this second closing.
    dialogs.answers << qz::ModalResult::Yes;
    link.Vertrag_Geschlossen(true, QStringLiteral("5"));
    // Counted from the start of the test, so it also confirms that the earlier calls asked
    // nothing. It guards the index below as well.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Vertrag im GIS Digitalisieren"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Für diesen Vertrag wurde noch keine Erfassung im GIS durchgeführt.")));
    // The program is started without arguments; the data travels in the export file alone. That
    // file was removed before the question, so what is read next can only stem from this capture.
    EXPECT_EQ(aufruf(programm), QStringList {});
    const QByteArray datei = lesen(export_);
    EXPECT_TRUE(datei.contains("<digitalisieren>1</digitalisieren>\r\n"));
    EXPECT_TRUE(datei.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<show>\r\n<vertrag>\r\n"));
    // the district "A & B" stays well-formed
    QDomDocument d;
    // A bare ampersand would already make the parser fail here. The text compared below is the
    // unescaped one.
    ASSERT_TRUE(d.setContent(datei));
    EXPECT_EQ(d.documentElement()
                  .firstChildElement("vertrag")
                  .firstChildElement("flurstuecke")
                  .firstChildElement("flurstueck")
                  .firstChildElement("gemarkung")
                  .text(),
              QStringLiteral("A & B"));
    // the export file is a valid import file: registration year and number
    schreiben(ordner.filePath(QStringLiteral("import.xml")), datei);
    // No arguments are needed because the link reads the configured ImportFile. The file lists two
    // parcels, but the contract is returned once.
    EXPECT_EQ(link.Lese_Selektion({}), QStringList {"5"});
    // a contract without parcels: the GIS is not started on the old file
    link.Starte_Button_Aktion(QStringLiteral("3"), 1);
    // The fixture has no contract 3, hence no parcels either.
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Zu den Verträgen sind keine Flurstücke erfasst; an das GIS wird nichts übergeben."));
    // A start that must not happen gives no signal to wait for, so the test allows a wrongly
    // started program some time to leave its record.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(programm + QStringLiteral(".args")));
    // The earlier export must stay byte for byte as it was, neither emptied nor rewritten.
    EXPECT_EQ(lesen(export_), datei);
}

TEST_F(GisLinkTest, AedWritesParcelKeysWithCoordinatesAndReadsKeysBack)
{
    const QString programm = standIn(ordner, QStringLiteral("aed"));
    const QString export_ = ordner.filePath(QStringLiteral("aed.xml"));
    einstellung(QStringLiteral("AED_GIS"), QStringLiteral("LAND"), QStringLiteral("5"));
    einstellung(QStringLiteral("AED_GIS"), QStringLiteral("ExportEXE"), programm);
    einstellung(QStringLiteral("AED_GIS"), QStringLiteral("ExportFile"), export_);
    einstellung(QStringLiteral("AED_GIS"), QStringLiteral("ImportFile"),
                ordner.filePath(QStringLiteral("antwort.xml")));
    TAEDGIS link(std::make_unique<TAEDGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    // The same parts as in the KVWMAP key but without separators: 05, 1234, 012, 00045, 001 and
    // 00, together 19 digits. The empty last argument becomes 00.
    EXPECT_EQ(TAEDGIS::Erzeuge_Kennzeichen(QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("12"),
                                           QStringLiteral("45"), QStringLiteral("1"), QString()),
              QStringLiteral("0512340120004500100"));
    link.Zeige_Vertraege(QStringLiteral("5"));
    EXPECT_EQ(aufruf(programm), (QStringList {"datei=" + export_, "cmd=readXML"}));
    const QByteArray datei = lesen(export_);
    EXPECT_TRUE(datei.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    // The point has GK_H first and GK_R second, the reverse of the column order in the fixture,
    // with a decimal point and a comma between the two.
    EXPECT_TRUE(datei.contains("<flstk_kennz>0512340120004500100</flstk_kennz>\r\n<point>5300.5,3400.25</point>"));
    // Parcel 52 has no coordinates. Its element stays in the file but empty, so it cannot be
    // mistaken for a point at 0,0.
    EXPECT_TRUE(datei.contains("<point></point>"));
    QDomDocument d;
    EXPECT_TRUE(d.setContent(datei));
    // The first key ends in denominator 000 and must find parcel 52, whose denominator is NULL.
    // The second, "9", is no full key and is passed over without spoiling the rest.
    schreiben(ordner.filePath(QStringLiteral("antwort.xml")),
              "<response><show><flstk_kennz>0512340120004600000</flstk_kennz><flstk_kennz>9</flstk_kennz>"
              "</show></response>");
    EXPECT_EQ(link.Lese_Selektion({}), QStringList {"5"});
    // missing program: the file is written, the start fails with the path
    einstellung(QStringLiteral("AED_GIS"), QStringLiteral("ExportEXE"), ordner.filePath(QStringLiteral("fehlt")));
    // A second link is built so that it works with the changed ExportEXE. The failed start reaches
    // the user as a message and not as an exception.
    TAEDGIS ohne(std::make_unique<TAEDGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    ohne.Zeige_Vertraege(QStringLiteral("5"));
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Eine Verbindung zum GIS konnte nicht hergestellt werden.\r\n"
                             "Fehler: ")
                  + ordner.filePath(QStringLiteral("fehlt")) + QStringLiteral(" konnte nicht gefunden werden."));
}

// --- MapSolution ----------------------------------------------------------------------------------

TEST_F(GisLinkTest, MapSolutionWritesInfoAndCoordinateFilesAndReadsASelection)
{
    const QString programm = standIn(ordner, QStringLiteral("mapsolution"));
    const QString info = ordner.filePath(QStringLiteral("info.txt"));
    const QString koord = ordner.filePath(QStringLiteral("koord.txt"));
    const QString g = QStringLiteral("MAPSOLUTION-GIS");
    einstellung(g, QStringLiteral("Quendra2GIS_InfoText_Datei"), info);
    einstellung(g, QStringLiteral("Quendra2GIS_Koordinaten_Datei"), koord);
    einstellung(g, QStringLiteral("Quendra2GIS_COMSchnittstelle_Class_Name"), programm);
    einstellung(g, QStringLiteral("Quendra2GIS_COMSchnittstelle_Name"), QStringLiteral("Kaufpreise"));
    einstellung(g, QStringLiteral("Quendra2GIS_InfoText_Datei_ID_FELD"), QStringLiteral("INFOTEXT"));
    // Writing the files and reading a selection need no contract service, hence the null pointer;
    // the coordinate test below passes the real one.
    TMSGIS link(std::make_unique<TMSGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank(), nullptr);
    link.Zeige_Vertraege(QStringLiteral("5,7"));
    EXPECT_EQ(aufruf(programm), (QStringList {"Kaufpreise", info}));
    // The header is the configured ID_FELD. The parcel of contract 7 has no GIS_INFOTEXT but still
    // gets its line with an empty value.
    EXPECT_EQ(lesen(info), QByteArray("INFOTEXT\r\ninfotext:FS0512340120004500100|teilmarkt:\r\n"
                                      "infotext:FS0512340120004600000|teilmarkt:\r\ninfotext:|teilmarkt:\r\n"));
    // The ID is a running number from 1 and not the id of the parcel. Both files list the parcels
    // in the same order, so line n of one belongs to line n of the other, and a parcel without
    // coordinates must keep its line too.
    EXPECT_EQ(lesen(koord), QByteArray("ID;Rechtswert;Hochwert;\r\n1;3400.25;5300.5;\r\n2;;;\r\n3;;;\r\n"));

    const QString auswahl = ordner.filePath(QStringLiteral("auswahl.txt"));
    // The header is accepted despite blanks and lower case. The full key finds parcel 52, the
    // empty line is skipped, the key ending in % finds the same parcel as a pattern, and the
    // unknown key finds nothing. That makes contract 5 twice.
    schreiben(auswahl, " infotext \r\nFS0512340120004600000\r\n\r\nFS05123401200046%\r\nFSunbekannt\r\n");
    EXPECT_EQ(link.Lese_Selektion({QStringLiteral("STARTGIS"), QStringLiteral("Dateiname=") + auswahl}),
              (QStringList {"5", "5"}));
    // The header differs from the configured field, so the whole file is turned down with a
    // message naming both, and its data line is not looked up.
    schreiben(auswahl, "ID\r\n1\r\n");
    EXPECT_TRUE(link.Lese_Selektion({QStringLiteral("Dateiname=") + auswahl}).isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("ungültige Feldbezeichnung:\r\nerwartet: "
                                                                     "INFOTEXT\r\ngefunden: ID")));
    // The id consists of contract and parcel, as in the verfahrenid sent to the web service in the
    // next test. With three parts it is ambiguous and gives no contract.
    EXPECT_EQ(link.Suche_Vertrag_zu_VerfahrenID(QStringLiteral("5-51")), QStringLiteral("5"));
    EXPECT_EQ(link.Suche_Vertrag_zu_VerfahrenID(QStringLiteral("12-34-5")), QString());
}

TEST_F(GisLinkTest, MapSolutionFetchesCoordinatesFromItsWebService)
{
    const QString g = QStringLiteral("MAPSOLUTION-GIS");
    // One value has a decimal point and the other a decimal comma; both must be understood.
    Webdienst dienst("<?xml version=\"1.0\"?><r xmlns:ns12=\"urn:okdienst\"><ns12:okx>3400.5</ns12:okx>"
                     "<ns12:oky>5300,75</ns12:oky></r>");
    const QString token = ordner.filePath(QStringLiteral("token.xml"));
    schreiben(token, "<settings><webservice><token>abc</token></webservice></settings>");
    einstellung(g, QStringLiteral("Quendra2GIS_VexaLink_Token_File"), token);
    einstellung(g, QStringLiteral("GIS2Quendra_Koordinaten_Adresse_URL"), dienst.adresse(QStringLiteral("/adresse")));
    einstellung(g, QStringLiteral("GIS2Quendra_Koordinaten_Flurstueck_URL"), dienst.adresse(QStringLiteral("/fs")));
    einstellung(g, QStringLiteral("HttpCallReadTimeout"), QStringLiteral("5000"));
    einstellung(g, QStringLiteral("GIS2Quendra_Koordinaten_No_Dlg_Default_Action"), QStringLiteral("2"));
    // Changed before the contract is opened, so that the open record shows the same house number
    // as the call below.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GR_HAUSNUMMER = '12a-14b' WHERE ID = 5"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(5, false));
    TMSGIS link(std::make_unique<TMSGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank(), &dm->Dienste().Vertrag);
    // Names the record that receives the fetched coordinates; the checks below read the same one.
    link.Flurstueck_Datensatz = [this] { return dm->IBQuery_Flurstueck.get(); };

    // The web service answers in this same thread, so the call has to keep events running while it
    // waits. It returns only after the coordinates have been entered, which is why no wait
    // follows.
    link.Hole_Koordinaten_Adresse(QStringLiteral("5"), QStringLiteral("51"), QStringLiteral("12345"),
                                  QStringLiteral("Musterstadt"), QStringLiteral("12a-14b"),
                                  QStringLiteral("Hauptstraße"), link.Get_Teilmarkt_Text());
    ASSERT_EQ(dienst.anfragen.size(), 1);
    // Only the request line is compared; the headers depend on the port and the Qt version.
    const QByteArray zeile = dienst.anfragen[0].left(dienst.anfragen[0].indexOf("\r\n"));
    // Values are percent-encoded as UTF-8, so ß becomes %C3%9F and a blank %20. The house number
    // 12a-14b is spread over four parameters.
    EXPECT_TRUE(
        zeile.startsWith("GET /adresse?token=abc&ort=Musterstadt&str=Hauptstra%C3%9Fe&plz=12345&hnr=12&hnralpha=a"
                         "&bishnr=14&bishnralpha=b&teilmarkt=bebaute%20Grundst%C3%BCcke&verfahrenid=5-51"))
        << zeile.toStdString();
    EXPECT_DOUBLE_EQ(dm->IBQuery_Flurstueck->fieldByName(QStringLiteral("GK_R")).asFloat(), 3400.5);
    EXPECT_DOUBLE_EQ(dm->IBQuery_Flurstueck->fieldByName(QStringLiteral("GK_H")).asFloat(), 5300.75);

    struct Fall {
        const char *hnr, *erwartet;
    } faelle[] = {{"12a-14b", "12|a|14|b"}, {"12 a", "12|||"}, {"7", "7|||"}, {"12-14-16", "12||1416|"}};
    // The four parts are joined with a bar so that empty ones stay visible. "12a-14b" splits at
    // the dash into 12, a, 14, b. The letter in "12 a" is dropped because of the blank, and digits
    // behind the first dash run together, so "12-14-16" ends in 1416.
    for (const Fall &f : faelle) {
        const TMSGIS::Hausnummer h = TMSGIS::Zerlege_Hausnummer(QString::fromLatin1(f.hnr));
        EXPECT_EQ(QStringList({h.hnr, h.hnralpha, h.bishnr, h.bishnralpha}).join('|'), QString::fromLatin1(f.erwartet))
            << f.hnr;
    }

    // The link is the one that just used the token abc. That it now fails shows the token file is
    // read again for each fetch.
    schreiben(token, "<settings><webservice><token></token></webservice></settings>");
    try {
        link.Hole_Koordinaten(QStringLiteral("5"), QStringLiteral("51"));
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const qz::Exception &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Token leer!"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Art des Datenabruf konnte nicht gewählt werden.")));
    }
    // Still the one request from above: without a token nothing is sent.
    EXPECT_EQ(dienst.anfragen.size(), 1);
    dm->Close_Vertragsdaten();
}

// --- CSO GIS -----------------------------------------------------------------------------------------

TEST(CsoGisPeer, OtherHostsAreRefusedUnlessListed)
{
    struct Fall {
        const char *peer;
        QStringList erlaubt;
        bool ja;
    };
    const QStringList erlaubt {QStringLiteral("192.0.2.7"), QStringLiteral("kein-host")};
    for (const Fall &f :
         {Fall {"127.0.0.1", {}, true}, Fall {"::1", {}, true}, Fall {"::ffff:127.0.0.1", {}, true},
          Fall {"192.0.2.8", {}, false}, Fall {"192.0.2.8", erlaubt, false}, Fall {"192.0.2.7", erlaubt, true},
          Fall {"::ffff:192.0.2.7", erlaubt, true}, Fall {"", erlaubt, false}, Fall {"kein-host", erlaubt, false}})
        EXPECT_EQ(qz::netz::Peer_Erlaubt(QString::fromLatin1(f.peer), f.erlaubt), f.ja) << f.peer;
}

TEST_F(GisLinkTest, CsoRequestInPiecesIsEvaluatedOnce)
{
    // The setting needs a definite port number, so a throwaway server obtains a free one. It must
    // be closed again before Starte_Server can bind the same port.
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost, 0);
    const quint16 port = frei.serverPort();
    frei.close();
    einstellung(QStringLiteral("CSO_GIS"), QStringLiteral("Quendra_Port"), QString::number(port));
    TCSO_GIS cso(std::make_unique<TCSOGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    cso.Starte_Server();
    ASSERT_EQ(cso.Port(), port);

    QTcpSocket gis;
    gis.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(gis.waitForConnected(5000));
    // The first piece starts with noise that has to be cut off, and no piece is complete alone.
    // The district is given by name: two parcels lie in Mitte without Flur and denominator, but
    // only the one of contract 7 has the numerator 0.
    for (const char *stueck :
         {"Rauschen<?xml version=\"1.0\"?><request_flurstueck><selektion><flurstueck><gemarkung>Mitte</gemarkung>",
          "<flur>0</flur><flurstueck_zaehler>0</flurstueck_zaehler><flurstueck_nenner></flurstueck_nenner>",
          "</flurstueck></selektion></request_flurstueck>"}) {
        EXPECT_FALSE(cso.Request_Empfangen());
        gis.write(stueck);
        // Flushing and waiting let the server read each piece by itself; written in one go they
        // could arrive as a single block.
        gis.flush();
        QTest::qWait(50);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return cso.Request_Eingegangen; }, 5000));
    // Asking also resets the flag, so the same request is reported once. The wait above therefore
    // reads the flag directly and leaves it set.
    EXPECT_TRUE(cso.Request_Empfangen());
    EXPECT_FALSE(cso.Request_Empfangen());
    EXPECT_TRUE(cso.Requesttext.startsWith("<?xml"));
    // The test does not close its socket, so the end of the connection comes from the server once
    // the request is complete.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gis.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // flur 0: FLUR IS NULL; an empty denominator: FLURSTUCK_2 IS NULL
    EXPECT_EQ(cso.Werte_Request_aus(), QStringList {"7"});
    // Evaluating uses up the text, so an old request cannot be mixed with the next one.
    EXPECT_TRUE(cso.Requesttext.isEmpty());

    // Set directly, without the socket. The second id is not a plain number and adds nothing;
    // taken over into the SQL text it would match every contract.
    cso.Requesttext = "<?xml version=\"1.0\"?><request_vertrag><selektion><vertrag><vertrag_id>5</vertrag_id></vertrag>"
                      "<vertrag><vertrag_id>5 OR 1=1</vertrag_id></vertrag></selektion></request_vertrag>";
    EXPECT_EQ(cso.Werte_Request_aus(), QStringList {"5"});
    // Flur, numerator and denominator are missing, so the request gives an empty list and a
    // message instead of a lookup on the district alone.
    cso.Requesttext = "<?xml version=\"1.0\"?><request_flurstueck><selektion><flurstueck><gemarkung>x</gemarkung>"
                      "</flurstueck></selektion></request_flurstueck>";
    EXPECT_TRUE(cso.Werte_Request_aus().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Request konnte nicht ausgewertet werden."));

    // a request nested far beyond any real one is refused before it is parsed
    try {
        // The closing root tag makes the text look complete, so it is the depth of 200000 open
        // elements that stops it and not a missing end.
        cso.Sammle_Request("<?xml version=\"1.0\"?><request_flurstueck>" + QByteArray("<e>").repeated(200000)
                           + "</request_flurstueck>");
        ADD_FAILURE() << "accepted";
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), qz::test::Meldung_Zu_Tief(QStringLiteral("Der Request des CSO-GIS")));
    }
    // A refused request must not be left marked as received.
    EXPECT_FALSE(cso.Request_Empfangen());
}

TEST_F(GisLinkTest, CsoSelectionIsPostedWithItsCriteria)
{
    Webdienst gis;
    const QString g = QStringLiteral("CSO_GIS");
    // The setting holds host and port together. With the two names below it forms the address,
    // whose path shows up as /cso/anfrage in the request.
    einstellung(g, QStringLiteral("GIS_DomainName"), QStringLiteral("127.0.0.1:%1").arg(gis.port()));
    einstellung(g, QStringLiteral("GIS_AnwendungsName"), QStringLiteral("cso"));
    einstellung(g, QStringLiteral("GIS_DateiName"), QStringLiteral("anfrage"));
    einstellung(g, QStringLiteral("GIS_TIMEOUT_DateiName"), QStringLiteral("5000"));
    TCSO_GIS cso(std::make_unique<TCSOGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    const QString browser = standIn(ordner, QStringLiteral("browser"));
    cso.Browserpfad = [&browser] { return browser; };
    cso.Benutzerkennung = [] { return QStringLiteral("meier"); };
    // The criterion consists of a name, a value and its number of hits. The percent signs around
    // the value are search wildcards and must not reach the GIS, as the check on the wert element
    // shows.
    cso.Sende_Anfrage(QStringLiteral("5,7"), {{QStringLiteral("Straße"), QStringLiteral("%Musterstraße%"), 3}});
    EXPECT_EQ(aufruf(browser), QStringList {cso.Get_GIS_URL()});
    // The request may arrive after Sende_Anfrage has returned, so events are run until the service
    // has it in full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gis.anfragen.isEmpty(); }, 5000));
    const QString anfrage = QString::fromUtf8(gis.anfragen[0]);
    EXPECT_TRUE(anfrage.startsWith(QStringLiteral("POST /cso/anfrage ")));
    EXPECT_TRUE(anfrage.contains(QStringLiteral("name=\"xmlRequest\"")));
    EXPECT_TRUE(anfrage.contains(QStringLiteral("<wert><![CDATA[Musterstraße]]></wert><anz_treffer>3</anz_treffer>")));
    EXPECT_TRUE(anfrage.contains(QStringLiteral("<gemarkung>A &amp; B</gemarkung>")));
    EXPECT_TRUE(anfrage.contains(QStringLiteral("<benutzerkennung>meier</benutzerkennung>")));
    // Contract 5 has object type 3 in the fixture; contract 7 has none, which is sent as 0 and not
    // left out.
    EXPECT_TRUE(anfrage.contains(QStringLiteral("<vertrag><id_vertrag>5</id_vertrag><objektart>3</objektart>")));
    EXPECT_TRUE(anfrage.contains(QStringLiteral("<id_vertrag>7</id_vertrag><objektart>0</objektart>")));

    // nobody listening: the connection fails with its message
    einstellung(g, QStringLiteral("GIS_DomainName"), QStringLiteral("127.0.0.1:1"));
    // Built anew to work with the changed address. The message is checked without waiting, so the
    // failure has to be reported before Sende_Anfrage returns.
    TCSO_GIS ohne(std::make_unique<TCSOGISEinstellungen>(dm->IBDatabase_Quendra), &datenbank());
    ohne.Sende_Anfrage(QStringLiteral("5"), {});
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Verbindung mit dem GIS konnte nicht hergestellt werden."));
}

} // namespace
