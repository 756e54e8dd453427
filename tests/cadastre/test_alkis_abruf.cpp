// One request cycle with the cadastre client: the request file, the start
// of the client through the Java runtime, status and answer files, and the
// exchange files left behind. The client is a stand-in of ours (see
// alkistest.h).

#include "cadastre/ealkisexception.h"
#include "cadastre/talkisflurstueckrequest.h"
#include "cadastre/talkisgrundbuchrequest.h"
#include "cadastre/talkisrequestfilebuilder.h"
#include "cadastre/talkisresponsereader.h"
#include "cadastre/talkisschnittstellexml.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "tests/cadastre/alkistest.h"
#include "tests/support/recordingdialogs.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Sends requests through TAlkisSchnittstelleXML and checks what the client received, what was read
// from its answer and what stayed on disk. A test writes the client as a shell script, adjusts the
// variant's settings and calls abruf, or fehler where the cycle must fail. A search goes from
// request file to client, then to the status and, if that is good, to the answer. Temporaer
// supplies the temp folder, and gliederung flattens XML into comparable lines. The script must
// exist before the cycle starts, and the search path and current variant are shared state, changed
// for the test's life.
class Temporaer : public qz::Einstellungsdienst
{
public:
    Temporaer()
    {
        // The setting ends in a slash, because further names are simply appended to it, as in
        // alkis().
        settings.Pfad_Temp = dir.path() + QStringLiteral("/Temp/");
        QDir().mkpath(settings.Pfad_Temp);
    }
    TModulspezifische_Einstellungen &Modulspezifische_Einstellungen() override { return settings; }
    QString alkis() const { return settings.Pfad_Temp + QStringLiteral("alkis/"); }
    // A folder that does not exist gives an empty list, so a cycle refused before its first file
    // also counts as leaving nothing.
    QStringList dateien() const { return QDir(alkis()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    TModulspezifische_Einstellungen settings;
};

// The elements of a document in document order, each as its path with its
// attributes ("a/b[x=y]") and its text when it has one.
QStringList gliederung(const QDomElement &e, const QString &vor = QString())
{
    QString pfad = vor.isEmpty() ? e.tagName() : vor + QLatin1Char('/') + e.tagName();
    const QDomNamedNodeMap a = e.attributes();
    // Attributes become part of the path that the children continue, so an attribute on a parent
    // shows in the lines below it too.
    for (int i = 0; i < a.count(); ++i)
        pfad += QStringLiteral("[%1=%2]").arg(a.item(i).nodeName(), a.item(i).nodeValue());
    QStringList zeilen;
    const QDomElement erstes = e.firstChildElement();
    // Qt's text() gathers the text of everything beneath an element, so it is used for elements
    // without children; a parent would otherwise repeat the values of its children. An empty
    // element shows as its bare path, without an equals sign.
    zeilen << (erstes.isNull() && !e.text().isEmpty() ? pfad + QStringLiteral("=") + e.text() : pfad);
    for (QDomElement k = erstes; !k.isNull(); k = k.nextSiblingElement())
        zeilen << gliederung(k, pfad);
    return zeilen;
}

QStringList gliederung(const QString &datei)
{
    QFile f(datei);
    // EXPECT records the failure and goes on, so an unreadable file ends in an empty document
    // whose list matches none of the expected ones.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QDomDocument d;
    EXPECT_TRUE(d.setContent(f.readAll()));
    return gliederung(d.documentElement());
}

QString lesen(const QString &datei)
{
    QFile f(datei);
    // A file that cannot be opened reads as empty text, which leaves the failure to the comparison
    // that follows.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::unique_ptr<TFlurstueckList> parzellen()
{
    // The parcels differ in what they lack: 12/3 has a denominator and a Gemarkungsschluessel, 14
    // has neither. The request therefore shows filled and empty elements side by side.
    auto l = std::make_unique<TFlurstueckList>();
    auto a = std::make_unique<TFlurstueck>(QStringLiteral("Großdorf"), QStringLiteral("3"), QStringLiteral("12/3"));
    a->Gemarkungsschluessel = QStringLiteral("051234");
    l->Add(std::move(a));
    l->Add(std::make_unique<TFlurstueck>(QStringLiteral("Großdorf"), QStringLiteral("4"), QStringLiteral("14")));
    return l;
}

class AlkisAbruf : public ::testing::Test
{
protected:
    std::unique_ptr<TAlkisResponse> abruf(TAlkisRequest &r)
    {
        // A new interface is made for the cycle, so between two calls just the request and the
        // fixture's settings carry over.
        TAlkisSchnittstelleXML s(temp, java.programmordner());
        s.Zeitlimit = zeitlimit;
        return s.Fuehre_Anfrage_Aus(r);
    }
    std::unique_ptr<TAlkisFlurstueckRequest> flurstueckabruf()
    {
        // The request refers to the variant's settings rather than copying them: changes through
        // variante.e() after this point still reach it, which several tests rely on.
        auto r = std::make_unique<TAlkisFlurstueckRequest>(&variante.e());
        r->Anfrageliste = parzellen();
        return r;
    }
    // the message of the cycle's failure (empty when it did not fail)
    template <class Ausnahme>
    QString fehler(TAlkisRequest &r)
    {
        // Another type of exception is not caught and fails the test, so a comparison with this
        // result checks the type along with the text.
        try {
            abruf(r);
        } catch (const Ausnahme &e) {
            return e.message();
        }
        return {};
    }

    AlkisVariante variante;
    JavaAttrappe java;
    Temporaer temp;
    RecordingDialogs dialogs;
    // In milliseconds, and far longer than the short scripts need, so that it ends nothing but a
    // hanging client.
    int zeitlimit = 20000;
};

// Element names such as FlurstuecksZeahler are the ones the reader looks for and must keep their
// spelling. The first parcel has a use of its own and an empty usages element; the second has a
// use of its own and three listed ones. It also holds what cannot be read as a number: the area
// 1234,56, an empty Rechtswert and the value "4 5".
const char *const kZweiAntworten = R"(<?xml version="1.0" encoding="UTF-8"?>
<AlkisResponses>
 <AlkisResponse><Grundbucheintraege>
  <Grundbucheintrag>
   <Grundbuchbezirk>Großdorf</Grundbuchbezirk><GrundbuchbezirkSchluessel>0815</GrundbuchbezirkSchluessel>
   <Band>II</Band><Blatt>17</Blatt><LaufendeNummer>4</LaufendeNummer><Laenderkennzeichen>05</Laenderkennzeichen>
   <Flurstuecke>
    <Flurstueck>
     <Gemarkung>Großdorf</Gemarkung><GemarkungsSchluessel>051234</GemarkungsSchluessel><Flur>3</Flur>
     <FlurstuecksZeahler>12</FlurstuecksZeahler><FlurstuecksNenner>3</FlurstuecksNenner>
     <Flurstuecksfolge>00</Flurstuecksfolge><Lagebezeichnung>Hauptstraße 5</Lagebezeichnung>
     <Lageinformationen><Ort>Großdorf</Ort><Strasse>Hauptstraße</Strasse><Hausnummer>5a</Hausnummer>
      <Lagebezeichnung>x</Lagebezeichnung></Lageinformationen>
     <Flaeche>1234.56</Flaeche><Rechtswert>32500123.456</Rechtswert><Hochwert>5712345.678</Hochwert>
     <Hinweis>Bodenordnung</Hinweis><KatasterkarteBez>K 12</KatasterkarteBez><PositionTag>POLYGON</PositionTag>
     <Nutzung>Wohnbaufläche</Nutzung><NutzungAbschnittsflaeche>300</NutzungAbschnittsflaeche>
     <usages/>
    </Flurstueck>
    <Flurstueck>
     <Gemarkung>Großdorf</Gemarkung><Flur>3</Flur><FlurstuecksZeahler>13</FlurstuecksZeahler>
     <Flaeche>1234,56</Flaeche><Rechtswert></Rechtswert>
     <Nutzung>Landwirtschaft</Nutzung>
     <usages>
      <zuordnung><ackerzahl>45</ackerzahl><gruenlandzahl>4 5</gruenlandzahl><flaeche>100.5</flaeche>
       <nutzungsart>Acker</nutzungsart><bodenschaetzung>L3V</bodenschaetzung></zuordnung>
      <zuordnung><nutzungsart>Grünland</nutzungsart></zuordnung>
      <zuordnung><nutzungsart>Wald</nutzungsart></zuordnung>
     </usages>
    </Flurstueck>
   </Flurstuecke>
  </Grundbucheintrag>
 </Grundbucheintraege></AlkisResponse>
 <AlkisResponse><Grundbucheintraege>
  <Grundbucheintrag><Grundbuchbezirk>Kleindorf</Grundbuchbezirk><Blatt>9</Blatt></Grundbucheintrag>
 </Grundbucheintraege></AlkisResponse>
</AlkisResponses>)";

TEST_F(AlkisAbruf, KindZeroIsRefusedBeforeAnyFile)
{
    // A request is of kind 0 until a kind is set. There is no jar here either, and still the
    // message is about the kind, so this check comes first.
    TAlkisRequest r;
    EXPECT_EQ(fehler<EAlkisInvalidRequestException>(r), QStringLiteral("Kein Abruf-Typ angegeben"));
    EXPECT_TRUE(temp.dateien().isEmpty());
    EXPECT_FALSE(QFile::exists(java.argumente()));
}

TEST_F(AlkisAbruf, ParcelSearchRunsTheClientOnItsFilesAndReadsTheAnswer)
{
    // The status word is in small letters here and in capitals elsewhere; both count as success.
    java.antwortet(QStringLiteral("no errors"), QString(), QString::fromUtf8(kZweiAntworten));
    auto r = flurstueckabruf();
    std::unique_ptr<TAlkisResponse> a = abruf(*r);

    // request N.xml, answer N_output.xml, status N_output_status.xml
    const QRegularExpression name(QStringLiteral("^(\\d{1,6})\\.xml$"));
    // The number is checked for its form and range, since its value is not known beforehand. The
    // names of the other two files are then built from it.
    const QRegularExpressionMatch m = name.match(QFileInfo(r->Anfragedatei).fileName());
    ASSERT_TRUE(m.hasMatch()) << r->Anfragedatei.toStdString();
    EXPECT_LT(m.captured(1).toInt(), 500000);
    EXPECT_EQ(QFileInfo(r->Anfragedatei).absolutePath() + QLatin1Char('/'), temp.alkis());
    const QString stamm = temp.alkis() + m.captured(1);
    EXPECT_EQ(r->Ausgabedatei, stamm + QStringLiteral("_output.xml"));
    EXPECT_EQ(r->Statusdatei, stamm + QStringLiteral("_output_status.xml"));
    // The client is given two paths. The status file is not among them: the client derives its
    // name from that of the answer, so the endings _output.xml and _output_status.xml are part of
    // the agreement between both sides.
    EXPECT_EQ(lesen(java.argumente()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList {r->Anfragedatei, stamm + QStringLiteral("_output.xml")}));
    // In Qt's permission bits 0x0070 stands for the group and 0x0007 for others, so the mask must
    // leave nothing.
    EXPECT_EQ(QFile(temp.alkis()).permissions() & 0x0077, 0) << "the working folder is the owner's";

    ASSERT_TRUE(a->Protokoll);
    // A successful cycle leaves an entry as well, so success shows in Hat_Fehler and not in an
    // empty protocol.
    ASSERT_EQ(a->Protokoll->ListProtokollEintrag.size(), 1u);
    EXPECT_FALSE(a->Protokoll->Hat_Fehler());
    ASSERT_TRUE(a->Grundbuecher);
    // two answers, one list in document order
    ASSERT_EQ(a->Grundbuecher->Count(), 2);
    const TGrundbuch &g = *a->Grundbuecher->Items(0);
    EXPECT_EQ(g.Get_Kurztext(), QStringLiteral("Großdorf,0815,II,17"));
    EXPECT_EQ(g.LaufendeNummer, QStringLiteral("4"));
    EXPECT_EQ(a->Grundbuecher->Items(1)->Grundbuchbezirk, QStringLiteral("Kleindorf"));
    ASSERT_EQ(g.Flurstuecke.Count(), 2);
    const TFlurstueck &f = *g.Flurstuecke.Items(0);
    // Numerator and denominator arrive as two elements and come together as 12/3 in the short
    // text.
    EXPECT_EQ(f.Get_Kurztext(), QStringLiteral("Großdorf,051234,3,12/3"));
    EXPECT_EQ(f.Flurstuecksfolge, QStringLiteral("00"));
    EXPECT_DOUBLE_EQ(f.Flaeche, 1234.56);
    EXPECT_DOUBLE_EQ(f.Rechtswert, 32500123.456);
    EXPECT_DOUBLE_EQ(f.Hochwert, 5712345.678);
    EXPECT_EQ(f.Katasterkarte, QStringLiteral("K 12"));
    EXPECT_EQ(f.Lagebezeichnung, QStringLiteral("Hauptstraße 5"));
    ASSERT_TRUE(f.Adresse);
    EXPECT_EQ(f.Adresse->Ort, QStringLiteral("Großdorf"));
    EXPECT_EQ(f.Adresse->Strasse, QStringLiteral("Hauptstraße"));
    EXPECT_EQ(f.Adresse->Hausnummer, QStringLiteral("5a"));
    EXPECT_TRUE(f.Adresse->Postleitzahl.isEmpty());
    // no use listed: one use from the parcel's own
    ASSERT_EQ(f.Nutzungen.Count(), 1);
    EXPECT_EQ(f.Nutzungen.Items(0)->Nutzungsart, QStringLiteral("Wohnbaufläche"));
    EXPECT_DOUBLE_EQ(f.Nutzungen.Items(0)->Flaeche, 300);
    const TFlurstueck &z = *g.Flurstuecke.Items(1);
    // Unreadable text gives 0 instead of an exception. A 0 can therefore mean an empty or an
    // unreadable value as well as a real zero.
    EXPECT_EQ(z.Flaeche, 0) << "1234,56 is no number";
    EXPECT_EQ(z.Rechtswert, 0);
    // The parcel's own Landwirtschaft is left out once uses are listed; with it there would be
    // four.
    ASSERT_EQ(z.Nutzungen.Count(), 3) << "listed uses only";
    EXPECT_EQ(z.Nutzungen.Items(0)->Ackerzahl, 45);
    EXPECT_EQ(z.Nutzungen.Items(0)->Gruenlandzahl, 0) << "4 5 is no integer";
    EXPECT_DOUBLE_EQ(z.Nutzungen.Items(0)->Flaeche, 100.5);
    EXPECT_EQ(z.Nutzungen.Items(0)->Bodenschaetzung, QStringLiteral("L3V"));
    EXPECT_EQ(z.Nutzungen.Items(2)->Nutzungsart, QStringLiteral("Wald"));

    EXPECT_TRUE(temp.dateien().isEmpty()) << "the exchange files are gone";
}

TEST_F(AlkisAbruf, RequestFilesHoldTheElementsInTheClientsOrder)
{
    java.antwortet(QStringLiteral("NO ERRORS"), QString(), QStringLiteral("<AlkisResponses/>"));
    // The token address and the version are filled here, so that their absence from the IBR
    // request further down says something: the values are still set then.
    variante.e().ALLOW_ALL_HOSTNAMES = true;
    variante.e().AED_TOKEN_URL = QStringLiteral("https://token.example");
    variante.e().AED_VERSION = QStringLiteral("6.4");
    variante.e().STREET_ALTERNATIVE = true;
    auto r = flurstueckabruf();
    std::unique_ptr<TAlkisResponse> a = abruf(*r);
    EXPECT_FALSE(a->Grundbuecher) << "an answer without AlkisResponse has no list";
    // The script's copy is read, because the cycle has removed the original by the time abruf
    // returns.
    const QString text = lesen(java.anfragekopie());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n")));
    // Looks for a line feed without a carriage return before it, so lines have to end in CRLF
    // throughout.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Großdorf"))) << "UTF-8";
    const QString c = QStringLiteral("alkisConfiguration/connectionConfiguration");
    const QString p = QStringLiteral("alkisConfiguration/profileConfiguration");
    const QString f = QStringLiteral("alkisConfiguration/parcelConfigurations/parcelConfiguration");
    // Order and spelling are both compared, so names like serviceAdress and securtityConfiguration
    // have to stay as they are. The Flur goes out as parcel, and the 05 of LAENDERKENNUNG becomes
    // countryCode 5. What has no value is written as an empty element and not left out, as the
    // second parcel shows.
    EXPECT_EQ(gliederung(java.anfragekopie()),
              (QStringList {
                  QStringLiteral("alkisConfiguration"),
                  c,
                  c + QStringLiteral("/credentials"),
                  c + QStringLiteral("/credentials/username=gaa"),
                  c + QStringLiteral("/credentials/password=geheim"),
                  c + QStringLiteral("/service=AED"),
                  c + QStringLiteral("/serviceAdress=https://alkis.example/dienst"),
                  c + QStringLiteral("/securtityConfiguration"),
                  c + QStringLiteral("/securtityConfiguration/allowAllHostenames[allhostnames=True]"),
                  c + QStringLiteral("/securtityConfiguration/alwaysTrustSSL[withssl=False]"),
                  c + QStringLiteral("/tokenServiceWsdlAdress=https://token.example"),
                  p,
                  p + QStringLiteral("/profileID=Profil1"),
                  p + QStringLiteral("/requestID=A-17"),
                  p + QStringLiteral("/coordinationReferenceSystem=urn:adv:crs:ETRS89_UTM32"),
                  p + QStringLiteral("/coordinationSelectionMode=AP_PTO"),
                  p + QStringLiteral("/useFloorOwningVerification[useOwn=False]"),
                  p + QStringLiteral("/isInterfaceStreetAlternative[isAlternative=True]"),
                  p + QStringLiteral("/AEDVersion=6.4"),
                  QStringLiteral("alkisConfiguration/parcelConfigurations"),
                  f,
                  f + QStringLiteral("/parcelSequence"),
                  f + QStringLiteral("/parcel=3"),
                  f + QStringLiteral("/parcelNumerator=12"),
                  f + QStringLiteral("/parcelDenominator=3"),
                  f + QStringLiteral("/gemarkung=Großdorf"),
                  f + QStringLiteral("/gemarkungKey=051234"),
                  f + QStringLiteral("/countryCode=5"),
                  f,
                  f + QStringLiteral("/parcelSequence"),
                  f + QStringLiteral("/parcel=4"),
                  f + QStringLiteral("/parcelNumerator=14"),
                  f + QStringLiteral("/parcelDenominator"),
                  f + QStringLiteral("/gemarkung=Großdorf"),
                  f + QStringLiteral("/gemarkungKey"),
                  f + QStringLiteral("/countryCode=5"),
              }));

    // the land-register request of a non-AED variant on the secondary service
    variante.variante.Art = 2;
    variante.variante.Kuerzel = QStringLiteral("IBR");
    variante.e().LFNR_IGNORIEREN = true;
    variante.e().AED_INFO_SERVER_AKTIV = true;
    variante.e().SERVER_URL_SEKUNDAER = QStringLiteral("https://zwei.example");
    variante.e().SERVER_BENUTZER_SEKUNDAER = QStringLiteral("gaa2");
    variante.e().SERVER_PASSWORT_SEKUNDAER = QStringLiteral("geheim2");
    TAlkisGrundbuchRequest g(&variante.e());
    // Switches the request to the _SEKUNDAER values. The primary address and user remain set, so
    // gaa2 and the second address in the file show which ones were taken.
    g.Sekundaer = true;
    g.Anfrageliste = std::make_unique<TGrundbuchList>();
    auto eintrag = std::make_unique<TGrundbuch>();
    eintrag->Grundbuchbezirk = QStringLiteral("Großdorf");
    // The trailing blank goes out as typed; the page element below still has it.
    eintrag->Blatt = QStringLiteral("17 ");
    eintrag->LaufendeNummer = QStringLiteral("4");
    g.Anfrageliste->Add(std::move(eintrag));
    abruf(g);
    const QString k = QStringLiteral("alkisConfiguration/cadastreConfigurations/cadastreConfiguration");
    // The script overwrites its copy on each run, so this is now the land-register request.
    const QStringList teile = gliederung(java.anfragekopie());
    // The profile element follows directly on alwaysTrustSSL: tokenServiceWsdlAdress is absent
    // although AED_TOKEN_URL is set.
    EXPECT_EQ(teile.mid(0, 11),
              (QStringList {QStringLiteral("alkisConfiguration"), c, c + QStringLiteral("/credentials"),
                            c + QStringLiteral("/credentials/username=gaa2"),
                            c + QStringLiteral("/credentials/password=geheim2"), c + QStringLiteral("/service=IBR"),
                            c + QStringLiteral("/serviceAdress=https://zwei.example"),
                            c + QStringLiteral("/securtityConfiguration"),
                            c + QStringLiteral("/securtityConfiguration/allowAllHostenames[allhostnames=True]"),
                            c + QStringLiteral("/securtityConfiguration/alwaysTrustSSL[withssl=False]"), p}));
    // Entry 10 is the profile element and entry 17 is cadastreConfigurations. That leaves room for
    // six profile values where the AED request has seven, the seventh being AEDVersion.
    EXPECT_EQ(teile.mid(17),
              (QStringList {QStringLiteral("alkisConfiguration/cadastreConfigurations"), k,
                            k + QStringLiteral("/enableSequencedNumber[enableSequencedNumber=True]"),
                            k + QStringLiteral("/band"), k + QStringLiteral("/cadastreDistrict=Großdorf"),
                            k + QStringLiteral("/cadastreDistrictKey"), k + QStringLiteral("/sequencedNumber=4"),
                            k + QStringLiteral("/page=17 "),
                            k + QStringLiteral("/cadastreDataFromParcelSelection[parcelSelection=False]"),
                            k + QStringLiteral("/countryCode=5")}));
}

TEST_F(AlkisAbruf, ConnectionTestsSendTheirSmallFiles)
{
    // The last argument lets the script write its status into the answer file. A connection test
    // is judged by that file, and "TestConnection OK" counts as success there.
    java.antwortet(QStringLiteral("TestConnection OK"), QString(), QString(), true);
    variante.e().AED_INFO_SERVER_BENUTZER = QStringLiteral("info");
    variante.e().AED_INFO_SERVER_CONFIG = QStringLiteral("Standard");
    variante.e().LAENDERKENNUNG = QStringLiteral("NW");
    // This request is made without settings, and the file still carries the user and address of
    // the variant that is current in the shared manager.
    TAlkisRequest t;
    t.Setze_Abruftyp(3);
    std::unique_ptr<TAlkisResponse> a = abruf(t);
    EXPECT_FALSE(a->Protokoll->Hat_Fehler());
    EXPECT_FALSE(a->Grundbuecher);
    // The kind of test comes as a word ahead of the two paths. A search has no such word, so its
    // first argument is the request file.
    EXPECT_EQ(lesen(java.argumente()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).first(),
              QStringLiteral("testconnection"));
    EXPECT_EQ(gliederung(java.anfragekopie()),
              (QStringList {QStringLiteral("alkisConfiguration"), QStringLiteral("alkisConfiguration/service=AED"),
                            QStringLiteral("alkisConfiguration/url=https://alkis.example/dienst"),
                            QStringLiteral("alkisConfiguration/username=gaa"),
                            QStringLiteral("alkisConfiguration/passwort=geheim")}));

    // Kind 4 writes a flat list for the information service. LAENDERKENNUNG goes out as the text
    // NW, and values that are not set give empty elements.
    TAlkisRequest i;
    i.Setze_Abruftyp(4);
    abruf(i);
    EXPECT_EQ(lesen(java.argumente()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).first(),
              QStringLiteral("testconnectioninfoservice"));
    const QString w = QStringLiteral("alkisConfiguration/");
    EXPECT_EQ(gliederung(java.anfragekopie()),
              (QStringList {QStringLiteral("alkisConfiguration"), w + QStringLiteral("infoSeviceUser=info"),
                            w + QStringLiteral("infoServicePassword"), w + QStringLiteral("infoServiceWsdlAdress"),
                            w + QStringLiteral("tokenServiceWsdlAdress"), w + QStringLiteral("AEDVersion"),
                            w + QStringLiteral("konfiguration=Standard"), w + QStringLiteral("laendercode=NW"),
                            w + QStringLiteral("gemarkungsschluessel"), w + QStringLiteral("flur"),
                            w + QStringLiteral("flurstueck")}));
}

TEST_F(AlkisAbruf, MissingValuesRefuseTheRequestWithTheirReason)
{
    // A row changes the settings or the request after the request has been built, and names the
    // reason expected for it.
    struct Fall {
        std::function<void(TAlkisEinstellungen &, TAlkisFlurstueckRequest &)> aendern;
        const char *grund;
    };
    // The first row shows the order of the checks: user and address are both missing, and the user
    // data are named. In the second the primary address is still set but does not replace the
    // missing secondary one. The fifth clears the Flur of the second parcel, and the message calls
    // that parcel "14/", with its empty denominator.
    const Fall faelle[] = {
        {[](TAlkisEinstellungen &e, TAlkisFlurstueckRequest &) {
             e.SERVER_BENUTZER.clear();
             e.SERVER_URL.clear();
         },
         "Benutzerdaten nicht vollständig."},
        {[](TAlkisEinstellungen &e, TAlkisFlurstueckRequest &r) {
             r.Sekundaer = true;
             e.SERVER_BENUTZER_SEKUNDAER = QStringLiteral("b");
             e.SERVER_PASSWORT_SEKUNDAER = QStringLiteral("p");
         },
         "Server-URL nicht eingetragen."},
        {[](TAlkisEinstellungen &e, TAlkisFlurstueckRequest &) { e.REQUEST_ID.clear(); },
         "Antragsnummer nicht eingetragen."},
        {[](TAlkisEinstellungen &e, TAlkisFlurstueckRequest &) { e.KOORD_SELEKTION.clear(); },
         "Koordinaten-Selektionsmodus nicht ausgewählt."},
        {[](TAlkisEinstellungen &, TAlkisFlurstueckRequest &r) { r.Anfrageliste->Items(1)->Flur.clear(); },
         "Pflichtfeld FLUR in Flurstück 14/ nicht eingetragen."},
        {[](TAlkisEinstellungen &e, TAlkisFlurstueckRequest &) { e.LAENDERKENNUNG.clear(); },
         "Pflichtfeld LÄNDERKENNUNG nicht eingetragen."},
    };
    // A working client is in place, so that a refusal cannot come from a missing jar.
    java.antwortet(QStringLiteral("NO ERRORS"));
    // Taken by value before the first change. Restoring it for each row keeps a cleared field from
    // spoiling the rows after it.
    const TAlkisEinstellungen grund = variante.e();
    for (const Fall &f : faelle) {
        variante.e() = grund;
        auto r = std::make_unique<TAlkisFlurstueckRequest>(&variante.e());
        r->Anfrageliste = parzellen();
        f.aendern(variante.e(), *r);
        // The reason comes wrapped in a heading and a CRLF. The request file must not stay behind
        // either, even when the fault lies in the second parcel and the first is in order.
        EXPECT_EQ(fehler<EAlkisInvalidSettingsException>(*r),
                  QStringLiteral("Fehler beim Generieren der Anfrage: \r\n") + QString::fromUtf8(f.grund));
        EXPECT_TRUE(temp.dateien().isEmpty()) << f.grund;
    }
    // an empty parcel list with no state code is written without complaint
    java.antwortet(QStringLiteral("NO ERRORS"), QString(), QStringLiteral("<AlkisResponses/>"));
    // The state code is asked for together with a parcel. Without parcels the same empty value
    // that was refused above goes through.
    variante.e() = grund;
    variante.e().LAENDERKENNUNG.clear();
    TAlkisFlurstueckRequest leer(&variante.e());
    leer.Anfrageliste = std::make_unique<TFlurstueckList>();
    abruf(leer);
    EXPECT_TRUE(gliederung(java.anfragekopie()).contains(QStringLiteral("alkisConfiguration/parcelConfigurations")));
}

TEST_F(AlkisAbruf, ErrorStatusIsOneProtocolEntryAndNoList)
{
    // A complete answer document lies beside the error status, so the missing list shows that the
    // status decides whether the answer counts.
    java.antwortet(QStringLiteral("ERROR"), QStringLiteral("Zertifikat abgelaufen"), QString::fromUtf8(kZweiAntworten));
    auto r = flurstueckabruf();
    std::unique_ptr<TAlkisResponse> a = abruf(*r);
    ASSERT_EQ(a->Protokoll->ListProtokollEintrag.size(), 1u);
    const TProtokollEintrag e = a->Protokoll->Erster_Fehler();
    EXPECT_EQ(e.Art, 2);
    EXPECT_EQ(e.Stufe, 2);
    EXPECT_EQ(e.Meldung, QStringLiteral("Zertifikat abgelaufen"));
    EXPECT_FALSE(a->Grundbuecher);

    // the cadastre's "nothing found" counts as answered with nothing
    java.antwortet(QStringLiteral("ERROR"), TAlkisResponseReader::Kein_Ergebnis_Text(),
                   QString::fromUtf8(kZweiAntworten));
    a = abruf(*r);
    EXPECT_FALSE(a->Protokoll->Hat_Fehler());
    EXPECT_FALSE(a->Grundbuecher);
}

TEST_F(AlkisAbruf, MissingClientOrFolderAreNamed)
{
    // No client was written, so the folder for ALKIS.jar exists but the jar does not.
    auto r = flurstueckabruf();
    EXPECT_EQ(fehler<EAlkisPathNotExistException>(*r), QStringLiteral("Alkis.jar konnte nicht gefunden werden."));
    EXPECT_TRUE(QFileInfo(temp.alkis()).isDir()) << "the working folder was made first";

    // a temp folder that is missing is made; one that cannot be made is named
    temp.settings.Pfad_Temp = temp.dir.path() + QStringLiteral("/neu/Temp/");
    EXPECT_EQ(fehler<EAlkisPathNotExistException>(*r), QStringLiteral("Alkis.jar konnte nicht gefunden werden."));
    EXPECT_TRUE(QFileInfo(temp.settings.Pfad_Temp + QStringLiteral("alkis")).isDir());
    // A plain file where a parent folder should be makes it impossible to create the path, which
    // does not depend on access rights.
    JavaAttrappe::schreiben(temp.dir.path() + QStringLiteral("/datei"), QStringLiteral("kein Ordner"));
    temp.settings.Pfad_Temp = temp.dir.path() + QStringLiteral("/datei/Temp/");
    EXPECT_EQ(fehler<EAlkisPathNotExistException>(*r), QStringLiteral("Alkis-Ordner konnte nicht erstellt werden:\r\n")
                                                           + temp.dir.path() + QStringLiteral("/datei/Temp/alkis/"));
}

TEST_F(AlkisAbruf, ClientThatCannotStartIsShownAndTheStatusIsMissing)
{
    java.antwortet(QStringLiteral("NO ERRORS"));
    // The jar stays in place, so the check for it passes and the failure lies in starting java.
    QFile::remove(java.bin() + QStringLiteral("/java"));
    const QByteArray pfad = qgetenv("PATH");
    // Without this cut an installed Java further along the search path would be found and started.
    qputenv("PATH", java.bin().toUtf8());
    auto r = flurstueckabruf();
    const QString meldung = fehler<EAlkisNoResponseException>(*r);
    // Put back before the first ASSERT, which would leave the test at once when it fails.
    qputenv("PATH", pfad);
    // The failed start is shown in a dialog and does not end the cycle. The exception comes
    // afterwards, from the status file that was not written, and names its path in the third line.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("Java")));
    const QStringList zeilen = meldung.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QStringLiteral("Fehler beim Einlesen der Antwort: "));
    EXPECT_EQ(zeilen[1], QStringLiteral("Die Status Datei konnte nicht eingelesen werden: "));
    EXPECT_EQ(zeilen[2], r->Statusdatei);
    EXPECT_TRUE(temp.dateien().isEmpty());
}

TEST_F(AlkisAbruf, SupportModeKeepsTheExchangeFiles)
{
    // The outer element is not closed. The status is good, so the cycle gets as far as the answer
    // and fails there.
    java.antwortet(QStringLiteral("NO ERRORS"), QString(), QStringLiteral("<AlkisResponses><AlkisResponse/>"));
    auto r = flurstueckabruf();
    // a broken answer: the files go all the same
    EXPECT_TRUE(fehler<EAlkisParseResponseException>(*r).startsWith(
        QStringLiteral("Fehler beim Einlesen der Antwort: \r\nDie Response Datei konnte nicht geparst werden: \r\n")));
    EXPECT_TRUE(temp.dateien().isEmpty());

    // r refers to these settings, so the switch reaches the next cycle without a new request.
    variante.e().Supportmodus = true;
    java.antwortet(QStringLiteral("NO ERRORS"), QString(),
                   QStringLiteral("<AlkisResponses><AlkisResponse/></AlkisResponses>"));
    std::unique_ptr<TAlkisResponse> a = abruf(*r);
    // An empty AlkisResponse gives a list of length 0, whereas an answer without one gives a null
    // pointer, as in the test of the request files.
    ASSERT_TRUE(a->Grundbuecher) << "one empty answer gives an empty list";
    EXPECT_EQ(a->Grundbuecher->Count(), 0);
    // The number is read from the request after the run. Sorted by name the dot comes before the
    // underscore, which gives the order request, answer, status.
    const QString n = QFileInfo(r->Anfragedatei).completeBaseName();
    EXPECT_EQ(temp.dateien(), (QStringList {n + QStringLiteral(".xml"), n + QStringLiteral("_output.xml"),
                                            n + QStringLiteral("_output_status.xml")}));
    // The same mask as for the folder: group and others have no rights on the file that now stays
    // on disk.
    EXPECT_EQ(QFile(r->Anfragedatei).permissions() & 0x0077, 0) << "the request file holds the passwords";
}

TEST_F(AlkisAbruf, BrokenStatusFilesFailWithTheirMessage)
{
    struct Fall {
        const char *status;
        const char *anfang;
    };
    // The first document is well formed but has no Status, and the second breaks off. The third
    // and the fourth do carry NO ERRORS, one behind a document type declaration, the other under a
    // different root element, and must fail all the same. The beginnings suffice for the
    // comparison, since three of them are cut after "Die Datei".
    const Fall faelle[] = {
        {"<Ergebnis/>",
         "Fehler beim Einlesen der Antwort: \r\nDie Status Datei konnte nicht eingelesen werden: \r\nDatei enthält "
         "ungültiges XML."},
        {"<Ergebnis><Status status=\"x\">", "Die Datei "},
        {"<!DOCTYPE Ergebnis [<!ENTITY e \"x\">]><Ergebnis><Status status=\"NO ERRORS\"/></Ergebnis>", "Die Datei "},
        {"<Anders><Status status=\"NO ERRORS\"/></Anders>", "Die Datei "},
    };
    for (const Fall &f : faelle) {
        // client is used directly, because antwortet writes a well-formed status of its own.
        java.client(QStringLiteral("cat > \"$status\" <<'ENDE'\n%1\nENDE\n").arg(QString::fromUtf8(f.status)));
        auto r = flurstueckabruf();
        QString meldung;
        // Caught through the base class, since the text matters in these cases and not the type.
        try {
            abruf(*r);
        } catch (const qz::Exception &e) {
            meldung = e.message();
        }
        EXPECT_TRUE(meldung.startsWith(QString::fromUtf8(f.anfang))) << meldung.toStdString();
        EXPECT_TRUE(temp.dateien().isEmpty());
    }
}

TEST_F(AlkisAbruf, HangingClientIsEndedAtTheLimit)
{
    // exec puts sleep in the place of the shell, as the java script already did for the jar. The
    // process that was started is then the sleeping one, and ending it leaves no child behind.
    java.client(QStringLiteral("exec sleep 30\n"));
    // The message counts whole seconds, so 1500 ms appear as 1.
    zeitlimit = 1500;
    auto r = flurstueckabruf();
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(fehler<EAlkisNoResponseException>(*r),
              QStringLiteral("Das ALKIS-Programm hat nicht innerhalb von 1 Sekunden geantwortet und wurde beendet."));
    // Less than the 30 seconds of the sleep, so a cycle that waited for the client to finish would
    // fail here.
    EXPECT_LT(uhr.elapsed(), 20000);
    EXPECT_TRUE(temp.dateien().isEmpty());

    // the cancel button of the wait window ends it as well
    TAlkisSchnittstelleXML s(temp, java.programmordner());
    int gefragt = 0;
    // The wait has to ask again and again: the first two answers are no and the third ends it. The
    // fixture's limit is not passed to this interface, so the message must speak of the cancel and
    // not of the time.
    s.Abgebrochen = [&gefragt] { return ++gefragt >= 3; };
    try {
        s.Fuehre_Anfrage_Aus(*r);
        ADD_FAILURE() << "no cancel";
    } catch (const EAlkisNoResponseException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der ALKIS-Abruf wurde abgebrochen."));
    }
}

} // namespace
