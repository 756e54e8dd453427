// The graphics-system link: the base-data document of the open contract,
// the answer taken into its datasets (address, land register, parcels,
// pictures, standard land values), and the TCP exchange with a stand-in
// graphics system on loopback.

#include "core/xmlbaum.h"
#include "gis/tcp/tgrafikverbindung.h"
#include "gis/tcp/txmlip_grafik.h"
#include "gis/ui/tformxmlip_grafik.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;

namespace {

// A graphics system on loopback: reads the document until the program
// closes the connection, then connects to the responseport of the document
// and sends the answer (nothing when `antwort` is empty).
class Grafiksystem
{
public:
    // Listening on port 0 lets the system choose a free port, which port() then reports.
    // Everything after that happens in signal handlers, so a test has to keep the event loop
    // running, as QTest::qWaitFor does, or the document is never read and no answer goes out.
    explicit Grafiksystem(QByteArray antwort)
        : m_antwort(std::move(antwort))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // The buffer is shared by the two handlers of this socket and lives as long as
                // they do. A document may arrive in several pieces, so readyRead appends and
                // nothing is evaluated yet.
                auto puffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, puffer] { *puffer += s->readAll(); });
                // The closed connection is the end mark of the document. What is still unread is
                // appended first, and after that the buffer is taken as the complete document.
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, puffer] {
                    *puffer += s->readAll();
                    dokumente << *puffer;
                    s->deleteLater();
                    // A null array, as made by QByteArray(), means the document is recorded and no
                    // answer follows. An array that is empty but not null would still open the
                    // answering connection and send no bytes.
                    if (m_antwort.isNull())
                        return;
                    // The tag "<responseport>" is 14 characters long, so the offset points at the
                    // first digit of the port; the digits run up to the closing tag. The answer
                    // thus goes to the port the document names and not to one agreed in the test.
                    const qsizetype a = puffer->indexOf("<responseport>") + 14;
                    const int port = puffer->mid(a, puffer->indexOf("</responseport>") - a).toInt();
                    auto *r = new QTcpSocket(&m_server);
                    // disconnectFromHost() sends what write() has queued before it closes, so the
                    // answer arrives whole and the closed connection marks its end.
                    QObject::connect(r, &QTcpSocket::connected, r, [this, r] {
                        r->write(m_antwort);
                        r->disconnectFromHost();
                    });
                    r->connectToHost(QHostAddress::LocalHost, quint16(port));
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Holds one entry per connection that was closed, in that order, so its size also tells how
    // often the program has sent its document.
    QList<QByteArray> dokumente;

private:
    QTcpServer m_server;
    QByteArray m_antwort;
};

// The probing server is destroyed on return, which frees the port again. Callers use the number
// either for a listener of the code under test or as a port on which nothing answers.
quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Fixture with one contract, number 5, opened in a data module. The tests run the answer
// processing on the module's own datasets and then look at the same datasets, so a change shows
// without being saved first.
class GrafiksystemTest : public qz::test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // The values are chosen for what the tests compare: "A & B" needs escaping in XML,
        // 3400.256 needs rounding, 0.5 has no whole part, and zone 77 with value 310 is what a
        // refused answer must leave standing. The contract has no house number and no town, so
        // either one can only come from an answer.
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, ART, "
                             "VIEW_TEILMARKT, VIEW_OBJEKTART, GR_STRASSE, GR_POSTLEITZAHL) VALUES (5, 12, '12', 2024, "
                             "'2024-03-01', 1, 1, 2, 'A & B', '12345')"),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT, BRW_ZONE, BRW_WERT) "
                             "VALUES (5, 150000.5, '77', 310)"),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBEZIRK, GRUNDBUCHBLATT) VALUES "
                             "(50, 5, 'Mitte', '100')"),
              QStringLiteral(
                  "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, GK_R, "
                  "GK_H, FLAECHE) VALUES (501, 50, 'Mitte', '3', '12', '3', 3400.256, 0.5, 150)"),
              QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG) VALUES ('77', 45000)")});
        dm = arbeitsplatz();
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(dm->Open_Vertragsdaten(5, false));
    }
    void TearDown() override
    {
        // The module is missing if SetUp failed before creating it, so the pointer is checked
        // before the contract is closed.
        if (dm)
            dm->Close_Vertragsdaten();
    }

    // Builds the link's view of the open contract. The dataset pointers are borrowed from dm and
    // the callbacks capture the fixture, so the result is usable only while both exist. Each call
    // gives a new structure over the same datasets, which is why a second object in a test sees
    // what the first one wrote.
    TGrafik_Vertrag vertrag()
    {
        TGrafik_Vertrag v;
        v.Vertragsdaten = dm->IBQuery_Vertragsdaten.get();
        v.Land = dm->IBQuery_UnbebautesBaureifesLand.get();
        v.Grundbuch = dm->IBQuery_Grundbuch.get();
        v.Flurstueck = dm->IBQuery_Flurstueck.get();
        v.Ext_Objekte = dm->IBQuery_ZUS_OBJEKTE.get();
        v.Open_Ext_Objekte = [this] { return dm->Open_Ext_Objekte(); };
        v.Close_Ext_Objekte = [this] { dm->Close_Ext_Objekte(); };
        v.Letzter_Stichtag = [] { return QDate(2023, 1, 1); };
        v.Benutzer = QStringLiteral("Meier");
        v.Bildordner = bilder.path();
        // The folder "Bilder" is not created here. Pictures are fetched from Bildordner, and those
        // kept outside the database end up in Bildablage.
        v.Bildablage = ablage.path() + QStringLiteral("/Bilder");
        return v;
    }

    // Reads from the row the query stands on, so the caller has to position it first. Tests
    // compare with QString() for a field without text, which in Qt equals an empty string as well.
    QString feld(data::Query &q, const char *name) { return q.fieldByName(QString::fromLatin1(name)).asString(); }

    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir bilder;
    QTemporaryDir ablage; // the office's folder, its picture folder made when first needed
};

// --- the document -----------------------------------------------------------------------------

TEST_F(GrafiksystemTest, DocumentHasTheProlog37LinesAndTheContractsBaseData)
{
    TXMLIP_Grafik x(vertrag());
    // The indices 36 and 37 used below depend on this length, so a different count ends the test
    // here.
    ASSERT_EQ(TXMLIP_Grafik::Prolog().size(), 37);
    const QByteArray d = x.Dokument(5212);
    // Splitting at the line feed leaves the carriage return on each piece, so the comparisons also
    // prove the CRLF line ends. With 37 prolog lines, index 36 is the last of them and index 37
    // the root element.
    const QList<QByteArray> zeilen = d.split('\n');
    EXPECT_EQ(zeilen.value(0), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r");
    EXPECT_EQ(zeilen.value(36), "]>\r");
    EXPECT_EQ(zeilen.value(37), "<quendra_basisdaten>\r");
    EXPECT_TRUE(d.contains("<benutzer>Meier</benutzer>\r\n<responseport>5212</responseport>\r\n<vertragsdaten>\r\n"));
    // The stored date 2024-03-01 is written day first as 01.03.2024. The three neighbours are
    // matched in one string because their order belongs to the contract too.
    EXPECT_TRUE(d.contains("<vertragsdatum>01.03.2024</vertragsdatum>\r\n<teilmarkt>1</teilmarkt>\r\n"
                           "<objektart>2</objektart>\r\n<kaufpreis_bereinigt>"))
        << d.toStdString();
    // The element has to be absent altogether; an empty one would fail here as well as a filled
    // one. The same holds for gaakennung below.
    EXPECT_FALSE(d.contains("<kaufpreis_angepasst>"));
    EXPECT_TRUE(d.contains("<plz>12345</plz>\r\n"));
    EXPECT_TRUE(d.contains("<strasse>A &amp; B</strasse>\r\n<grundbuch>\r\n<blatt>100</blatt>\r\n"
                           "<bezirk>Mitte</bezirk>\r\n<katasterangabe>"));
    // xwert comes from GK_H and ywert from GK_R, not the other way round. Numbers have a decimal
    // comma, at most two decimals and no leading zero: 0.5 becomes ",5" and 3400.256 becomes
    // "3400,26". The parcel name joins its two columns, 12 and 3, with a slash.
    EXPECT_TRUE(d.contains("<flurstueck>12/3</flurstueck>\r\n<xwert>,5</xwert>\r\n<ywert>3400,26</ywert>\r\n"
                           "<flaeche>150</flaeche>\r\n</katasterangabe>"));
    EXPECT_FALSE(d.contains("<gaakennung>"));
    EXPECT_TRUE(d.endsWith("</quendra_basisdaten>\r\n"));
}

// --- the answer ----------------------------------------------------------------------------------

TEST_F(GrafiksystemTest, AnswerWithoutDeclarationIsIso88591AndParcelsAreFoundIgnoringCase)
{
    TXMLIP_Grafik x(vertrag());
    // The byte E4 is "ä" in ISO-8859-1 and would be malformed in UTF-8 at this place, so the town
    // only comes out right if the missing declaration is read as ISO-8859-1. The first parcel
    // differs from the stored one in letter case only, the second one is new; one coordinate has a
    // decimal comma, the other a point.
    const QByteArray antwort = "<abfrageergebnis><grundstuecksdaten><ort>B\xe4rstadt</ort>"
                               "<grundbuch><bezirk>MITTE</bezirk><blatt>100</blatt>"
                               "<katasterangabe><gemarkung>mitte</gemarkung><flur>3</flur><flurstueck>12/3</flurstueck>"
                               "<xwert>5300,5</xwert></katasterangabe>"
                               "<katasterangabe><gemarkung>Mitte</gemarkung><flur>4</flur><flurstueck>7/1</flurstueck>"
                               "<gemarkungsschluessel>1234</gemarkungsschluessel><ywert>3400.25</ywert>"
                               "</katasterangabe></grundbuch></grundstuecksdaten></abfrageergebnis>";
    ASSERT_TRUE(x.XMLProcessAbfrageergebnis(antwort)) << x.Protokoll.join('\n').toStdString();
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_ORTSNAME"), QStringLiteral("Bärstadt"));
    // the land-register row and the parcel in other letter case are edited
    EXPECT_EQ(dm->IBQuery_Grundbuch->recordCount(), 1);
    data::Query &f = *dm->IBQuery_Flurstueck;
    // The cursor goes to the end before the rows are counted and back to the first row before
    // values are read, since feld() looks at the current row.
    f.last();
    EXPECT_EQ(f.recordCount(), 2);
    f.first();
    EXPECT_EQ(feld(f, "FLURSTUCK_1"), "12");
    // The stored 0.5 is replaced in the existing row: xwert goes to GK_H, the same pairing as in
    // the outgoing document.
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_H")).asFloat(), 5300.5);
    f.next();
    // The name 7/1 is split at the slash into the two columns.
    EXPECT_EQ(feld(f, "FLURSTUCK_1"), "7");
    EXPECT_EQ(feld(f, "FLURSTUCK_2"), "1");
    EXPECT_EQ(feld(f, "GEMARKUNGSSCHLUESSEL"), "1234");
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_R")).asFloat(), 3400.25);
    EXPECT_TRUE(x.Protokoll.contains(QStringLiteral("Flurstück Mitte,4,7/1 neu angelegt.")));
    // The log names the entry as the answer spells it, MITTE, although the row found is stored as
    // Mitte. Parts the answer does not give stay empty between the commas.
    EXPECT_TRUE(x.Protokoll.contains(QStringLiteral("Grundbucheintrag MITTE,,100, bearbeitet.")));
}

TEST_F(GrafiksystemTest, ARefusedRunningNumberStopsTheRestOfTheAnswer)
{
    TXMLIP_Grafik x(vertrag());
    // The picture really exists in the agreed folder, so when it is missing from the objects
    // afterwards, the refused running number is the cause and not the picture itself.
    QFile bild(bilder.filePath(QStringLiteral("plan.png")));
    bild.open(QIODevice::WriteOnly);
    bild.write("PNG");
    bild.close();
    const QByteArray antwort = "<?xml version=\"1.0\"?><abfrageergebnis><grundstuecksdaten>"
                               "<grundbuch><bezirk>Nord</bezirk><lfdnr>3a</lfdnr></grundbuch>"
                               "<grundbuch><bezirk>Süd</bezirk></grundbuch></grundstuecksdaten>"
                               "<bild speichern=\"intern\"><pfad>"
                               + bild.fileName().toUtf8() + "</pfad></bild></abfrageergebnis>";
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort));
    // The whole list is compared: neither the entry Süd nor the picture may leave a line of its
    // own, since nothing was done with them.
    EXPECT_EQ(x.Protokoll, QStringList {"Grundbucheintrag Nord,,,3a: lfd. Nr. darf nur ganzahlige Werte enthalten"});
    EXPECT_EQ(dm->IBQuery_Grundbuch->recordCount(), 1);
    dm->Open_Ext_Objekte();
    EXPECT_TRUE(dm->IBQuery_ZUS_OBJEKTE->isEmpty());
    dm->Close_Ext_Objekte();
}

// A refused line refuses the whole answer: neither the address nor the
// parcels of the lines before it are written, and every refusal is named.
TEST_F(GrafiksystemTest, ARefusedLineLeavesTheWholeAnswerUnwritten)
{
    // Acceptable data stands in front of the refused lines on purpose: the house number 9 and the
    // new xwert of parcel 12/3 would be written first if the lines were applied one after another.
    // The refusals come from three different places: an area that is no number, a running number
    // with a letter, and a picture file that does not exist.
    const QByteArray antwort = "<abfrageergebnis><grundstuecksdaten><hausnummer>9</hausnummer>"
                               "<grundbuch><bezirk>Mitte</bezirk><blatt>100</blatt>"
                               "<katasterangabe><gemarkung>Mitte</gemarkung><flur>3</flur><flurstueck>12/3</flurstueck>"
                               "<xwert>5300,5</xwert></katasterangabe>"
                               "<katasterangabe><gemarkung>Mitte</gemarkung><flur>3</flur><flurstueck>14</flurstueck>"
                               "<flaeche>groß</flaeche></katasterangabe></grundbuch>"
                               "<grundbuch><bezirk>Eichstedt</bezirk><blatt>221</blatt><lfdnr>3a</lfdnr></grundbuch>"
                               "</grundstuecksdaten><bild><pfad>/nirgends/plan.png</pfad></bild></abfrageergebnis>";
    TXMLIP_Grafik x(vertrag());
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort));
    const QStringList erwartet = {
        QStringLiteral("Flurstück Mitte,3,14: Fläche darf nur nummerische Werte enthalten."),
        QStringLiteral("Grundbucheintrag Eichstedt,,221,3a: lfd. Nr. darf nur ganzahlige Werte enthalten"),
        QStringLiteral(
            "Datei (/nirgends/plan.png) kann nicht gefunden werden. Speichern in der Datenbank nicht möglich.")};
    // Checking does not stop at the first refusal; the three are collected in the order of the
    // answer. The log being equal to them shows that no line claims an entry was edited or
    // created.
    EXPECT_EQ(x.Ablehnungen, erwartet);
    EXPECT_EQ(x.Protokoll, erwartet);
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_HAUSNUMMER"), QString());
    EXPECT_EQ(dm->IBQuery_Grundbuch->recordCount(), 1);
    data::Query &f = *dm->IBQuery_Flurstueck;
    f.last();
    EXPECT_EQ(f.recordCount(), 1);
    // The accepted xwert 5300,5 of the same answer must not have reached the row, which still
    // holds the 0.5 from SetUp.
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("GK_H")).asFloat(), 0.5);
    // the same answer without its refused lines is taken
    TXMLIP_Grafik y(vertrag());
    // A new object works on the same datasets here, which shows that the refusal left them in a
    // state that can still be edited.
    EXPECT_TRUE(y.XMLProcessAbfrageergebnis(
        "<abfrageergebnis><grundstuecksdaten><hausnummer>9</hausnummer><grundbuch><bezirk>Mitte</bezirk>"
        "<blatt>100</blatt><katasterangabe><gemarkung>Mitte</gemarkung><flur>3</flur><flurstueck>12/3</flurstueck>"
        "<xwert>5300,5</xwert></katasterangabe></grundbuch></grundstuecksdaten></abfrageergebnis>"));
    EXPECT_TRUE(y.Ablehnungen.isEmpty());
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_HAUSNUMMER"), QStringLiteral("9"));
}

TEST_F(GrafiksystemTest, PicturesAreReadFromTheAgreedFolderOnly)
{
    QTemporaryDir anderswo;
    const QString drinnen = bilder.filePath(QStringLiteral("plan.png"));
    const QString draussen = anderswo.filePath(QStringLiteral("geheim.txt"));
    // Both files have the same content, so the place where they lie is what decides between
    // acceptance and refusal.
    for (const QString &p : {drinnen, draussen}) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("inhalt");
    }
    TXMLIP_Grafik x(vertrag());
    // The value " Intern " is passed with blanks and a capital letter to show that neither matters
    // when the kind of storage is read.
    auto antwort = [](const QString &pfad, const char *speichern) {
        return QStringLiteral(
                   "<abfrageergebnis><bild speichern=\"%1\"><pfad>%2</pfad><beschreibung>Lageplan</beschreibung>"
                   "</bild></abfrageergebnis>")
            .arg(QString::fromLatin1(speichern), pfad)
            .toUtf8();
    };
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort(draussen, " Intern ")));
    EXPECT_TRUE(x.Protokoll.last().contains(QStringLiteral("liegt nicht im Bildordner")));
    // This path begins with the name of the agreed folder and leaves it again through "..", so
    // comparing the beginning of the text would let it pass. It has to be resolved before it is
    // compared.
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort(
        bilder.path() + QStringLiteral("/../") + QFileInfo(anderswo.path()).fileName() + "/geheim.txt", "intern")));
    EXPECT_TRUE(x.XMLProcessAbfrageergebnis(antwort(drinnen, " Intern ")));
    // a picture kept outside the database: a file of this machine outside
    // the exchange folder is refused, one of the exchange folder is copied
    // into the office's picture folder, one lying there already stays
    for (const QString &fremd : {draussen, QStringLiteral("/etc/passwd")}) {
        EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort(fremd, "link"))) << fremd.toStdString();
        EXPECT_TRUE(x.Protokoll.last().contains(QStringLiteral("liegt nicht im Bildordner")));
    }
    EXPECT_TRUE(x.XMLProcessAbfrageergebnis(antwort(drinnen, "link")));
    EXPECT_TRUE(x.XMLProcessAbfrageergebnis(antwort(drinnen, "link"))); // a second copy beside the first
    // canonicalFilePath() returns an empty string for a file that does not exist, so the assertion
    // below also proves that the second copy was made. The name plan.png was already taken by the
    // first copy, hence plan_2.png.
    const QString kopie = QFileInfo(ablage.path() + QStringLiteral("/Bilder/plan.png")).canonicalFilePath();
    const QString zweite = QFileInfo(ablage.path() + QStringLiteral("/Bilder/plan_2.png")).canonicalFilePath();
    ASSERT_FALSE(zweite.isEmpty());
    // The file now named lies in the office's picture folder and not in the exchange folder. It is
    // accepted where it is, and its row points at the file itself instead of at a further copy.
    EXPECT_TRUE(x.XMLProcessAbfrageergebnis(antwort(kopie, "link")));
    dm->Open_Ext_Objekte();
    data::Query &z = *dm->IBQuery_ZUS_OBJEKTE;
    z.last();
    // Four rows from eight answers: one picture inside the database, two copies, and one link to
    // the existing copy. The four refused answers must not have left a row.
    ASSERT_EQ(z.recordCount(), 4);
    z.first();
    // EXTERN tells the two kinds apart: 0 has the bytes of the file in OBJEKT, 1 has the location
    // of the file in PFAD.
    EXPECT_EQ(z.fieldByName(QStringLiteral("EXTERN")).asInteger(), 0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("OBJEKT")).asBytes(), QByteArray("inhalt"));
    EXPECT_EQ(feld(z, "BEZ"), "Lageplan");
    for (const QString &pfad : {kopie, zweite, kopie}) {
        z.next();
        EXPECT_EQ(z.fieldByName(QStringLiteral("EXTERN")).asInteger(), 1);
        EXPECT_EQ(feld(z, "PFAD"), pfad);
    }
    dm->Close_Ext_Objekte();
    // The first copy must still have its content after the second one was made and after it was
    // itself named in an answer.
    QFile f(kopie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("inhalt"));
}

// A file of the exchange folder far larger than any photo is refused
// whether it is kept inside the database or copied beside the pictures.
TEST_F(GrafiksystemTest, AnOversizedPictureIsRefusedNamingTheFile)
{
    const QString riesig = bilder.filePath(QStringLiteral("riesig.jpg"));
    {
        QFile f(riesig);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JFIF");
        // 700 shifted left by 20 bits is 700 times 1,048,576 bytes, which the message below shows
        // as 700 MB against the limit of 64 MB.
        ASSERT_TRUE(f.resize(700LL << 20)); // sparse: nothing of it on disk
    }
    TXMLIP_Grafik x(vertrag());
    for (const char *speichern : {"intern", "link"}) {
        const QByteArray antwort = "<abfrageergebnis><bild speichern=\"" + QByteArray(speichern) + "\"><pfad>"
                                   + riesig.toUtf8() + "</pfad></bild></abfrageergebnis>";
        EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort)) << speichern;
        // value() gives an empty string when the log is empty, where last() would not be allowed,
        // so a missing message shows as a failed comparison.
        EXPECT_EQ(x.Protokoll.value(x.Protokoll.size() - 1),
                  QStringLiteral("Die Datei \"%1\" ist mit 700 MB zu groß (höchstens 64 MB) und wird nicht gelesen.")
                      .arg(QDir::toNativeSeparators(riesig)))
            << speichern;
    }
    // The refusal has to come before copying starts, or a file would be left in the picture folder
    // without a row for it.
    EXPECT_FALSE(QFileInfo::exists(ablage.path() + QStringLiteral("/Bilder/riesig.jpg")));
    dm->Open_Ext_Objekte();
    EXPECT_TRUE(dm->IBQuery_ZUS_OBJEKTE->isEmpty());
    dm->Close_Ext_Objekte();
}

TEST_F(GrafiksystemTest, StandardLandValueMeasuresFillTheTwoSlots)
{
    data::Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    // One case: the measures given in the element, the code and factor expected in each of the two
    // slots, and whether the log must say that a measure found no slot. A code of 0 stands for an
    // empty slot.
    struct Fall {
        const char *kinder;
        int text1, text2;
        double fakt1, fakt2;
        bool hinweis;
    } faelle[] = {
        {"<grz>0,4</grz><gfz>1,2</gfz>", 2, 1, 0.4, 1.2, false},
        {"<gfz>1,2</gfz>", 1, 0, 1.2, 0, false},
        {"<grz>0,4</grz><gfz>1,2</gfz><bmz>3</bmz>", 2, 1, 0.4, 1.2, true},
    };
    // The cases share one dataset and their order matters. The first fills slot two with code 1
    // and 1.2; the second gives a GFZ alone, so it passes only if the old second slot is emptied.
    // GRZ has code 2 and comes before GFZ with code 1 when both are given.
    for (const Fall &f : faelle) {
        TXMLIP_Grafik x(vertrag());
        XmlBaum d;
        ASSERT_TRUE(d.inhalt_lesen(QStringLiteral("<bodenrichtwert bazustand=\"frei nach BauGB\" baulnutzung=\"WA\">"
                                                  "<brwnr>88</brwnr><stichtag>01.01.2024</stichtag><wert>250</wert>"
                                                  "%1</bodenrichtwert>")
                                       .arg(QString::fromLatin1(f.kinder))
                                       .toUtf8(),
                                   QStringLiteral("Die Antwort")));
        // The result is true in the third case too: a BMZ without a free slot is noted in the log
        // but does not refuse the value.
        EXPECT_TRUE(x.XMLProcessBodenrichtwertdaten(d.documentElement())) << x.Protokoll.join('\n').toStdString();
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_MASS_TEXT")).asInteger(), f.text1) << f.kinder;
        // The null check comes first so that an empty slot counts as 0, the same as a stored 0.
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_MASS_TEXT_2")).isNull()
                      ? 0
                      : land.fieldByName(QStringLiteral("BRW_MASS_TEXT_2")).asInteger(),
                  f.text2)
            << f.kinder;
        EXPECT_DOUBLE_EQ(land.fieldByName(QStringLiteral("BRW_MASS_FAKT")).asFloat(), f.fakt1);
        EXPECT_DOUBLE_EQ(land.fieldByName(QStringLiteral("BRW_MASS_FAKT_2")).asFloat(), f.fakt2);
        EXPECT_EQ(
            x.Protokoll.contains(QStringLiteral("Bodenrichtwert: BMZ kann nicht übernommen werden, da bereits GFZ "
                                                "und GRZ verwendet wurden.")),
            f.hinweis);
        EXPECT_EQ(feld(land, "BRW_ZONE"), "88");
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_STICHTAG")).asDate(), QDate(2024, 1, 1));
        // The texts of the attributes are stored as codes: "frei nach BauGB" gives 5 and "WA"
        // gives 11. The element says nothing about the manner of building, which gives 0.
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_BASITUATION")).asInteger(), 5);
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_ART")).asInteger(), 11);
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_BAUWEISE")).asInteger(), 0);
    }
}

// "mA" and "Wald" share the code of the kind of use; the text "mA" in
// BR_SONSTIGE tells them apart.
TEST_F(GrafiksystemTest, TheKindOfUseMaIsMarkedApartFromForest)
{
    data::Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    // "Wald" runs second on the same dataset, so its empty text also shows that the "mA" left by
    // the first pass is removed again.
    for (const auto &[nutzung, sonstige] : {std::pair {"mA", "mA"}, std::pair {"Wald", ""}}) {
        TXMLIP_Grafik x(vertrag());
        XmlBaum d;
        ASSERT_TRUE(d.inhalt_lesen(QStringLiteral("<bodenrichtwert baulnutzung=\"%1\"><brwnr>88</brwnr><stichtag>"
                                                  "01.01.2024</stichtag><wert>250</wert></bodenrichtwert>")
                                       .arg(QString::fromLatin1(nutzung))
                                       .toUtf8(),
                                   QStringLiteral("Die Antwort")));
        EXPECT_TRUE(x.XMLProcessBodenrichtwertdaten(d.documentElement())) << x.Protokoll.join('\n').toStdString();
        EXPECT_EQ(land.fieldByName(QStringLiteral("BRW_ART")).asInteger(), 17) << nutzung;
        EXPECT_EQ(feld(land, "BR_SONSTIGE"), QString::fromLatin1(sonstige)) << nutzung;
    }
}

TEST_F(GrafiksystemTest, ARefusedStandardLandValueLeavesTheStoredValues)
{
    data::Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    // Every element names a zone other than 77 or none at all, so a value written in spite of the
    // refusal would show in BRW_ZONE. The reason is not compared, just that the log has one.
    for (const char *element :
         {"<bodenrichtwert baulnutzung=\"wa\"><brwnr>88</brwnr><stichtag>01.01.2024</stichtag></bodenrichtwert>",
          "<bodenrichtwert><stichtag>1.13.2024</stichtag><wert>x</wert></bodenrichtwert>",
          "<bodenrichtwert art=\"acker\"><brwnr>88</brwnr><stichtag>01.01.2024</stichtag></bodenrichtwert>",
          "<bodenrichtwert brwliste=\"ja\"><brwnr>99</brwnr><stichtag>01.01.2024</stichtag></bodenrichtwert>"}) {
        TXMLIP_Grafik x(vertrag());
        XmlBaum d;
        ASSERT_TRUE(d.inhalt_lesen(QByteArray(element), QStringLiteral("Die Antwort")));
        EXPECT_FALSE(x.XMLProcessBodenrichtwertdaten(d.documentElement())) << element;
        EXPECT_FALSE(x.Protokoll.isEmpty()) << element;
        EXPECT_EQ(feld(land, "BRW_ZONE"), "77") << element;
        EXPECT_DOUBLE_EQ(land.fieldByName(QStringLiteral("BRW_WERT")).asFloat(), 310) << element;
    }
}

// --- the exchange ---------------------------------------------------------------------------------

// Nothing listens on the graphics system's port: the refusal is reported
// at once, as a refusal, not after the time for connecting.
TEST_F(GrafiksystemTest, ARefusedConnectionIsReportedAtOnce)
{
    const quint16 port = freierPort();
    // The window gets the server, its port, the port for the answer and two time limits. The
    // document is already built and in the memo before anything is sent.
    TFormXMLIP_Grafik fenster(nullptr, vertrag(), {QStringLiteral("127.0.0.1"), port, freierPort(), 15, 600});
    fenster.show();
    EXPECT_TRUE(fenster.MemoDatei->toPlainText().contains(QStringLiteral("<strasse>A &amp; B</strasse>")));
    // the documents show only when asked for
    EXPECT_TRUE(fenster.LabelErklaerung->isVisible());
    EXPECT_FALSE(fenster.MemoDatei->isVisible());
    fenster.BtnDetails->click();
    EXPECT_TRUE(fenster.MemoDatei->isVisible());
    QElapsedTimer uhr;
    uhr.start();
    fenster.BitBtn1->click();
    // The button is locked as soon as it is clicked and released when the attempt is over, so the
    // wait below uses it as the sign for the end.
    EXPECT_FALSE(fenster.BitBtn1->isEnabled());
    // the first attempt starts after half a second
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.BitBtn1->isEnabled(); }, 20000));
    // Half a second of this passes before the attempt starts, so the refusal itself has less than
    // another half second to be reported. One attempt in total means that a refusal is not tried
    // again.
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_EQ(fenster.Verbindung().Versuche(), 1);
    EXPECT_EQ(fenster.LabelStatus->text(), QStringLiteral("Status: Server hat die Verbindung abgelehnt."));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    // the message names the server and the port that refused
    EXPECT_EQ(
        dialogs.messages.last().text,
        QStringLiteral("Verbindungsaufbau fehlgeschlagen!\r\n\r\nDas Grafiksystem unter 127.0.0.1, Port %1 hat die "
                       "Verbindung abgelehnt: auf diesem Port wartet kein Programm. Prüfen Sie, ob das "
                       "Grafiksystem läuft und auf diesem Port wartet; Server und Ports stehen in den "
                       "Einstellungen unter \"Grafikanbindung\".")
            .arg(port));
    // Nothing is running any more, so there is nothing left to cancel.
    EXPECT_FALSE(fenster.BtnCancel->isEnabled());
}

TEST_F(GrafiksystemTest, TheAnswerComesBackOnceAndIsTakenIntoTheContract)
{
    Grafiksystem gis("<abfrageergebnis>\r\n<grundstuecksdaten><hausnummer>7</hausnummer></grundstuecksdaten>\n"
                     "</abfrageergebnis>\n");
    const quint16 antwortport = freierPort();
    TFormXMLIP_Grafik fenster(nullptr, vertrag(), {QStringLiteral("127.0.0.1"), gis.port(), antwortport, 15, 600});
    fenster.show();
    fenster.BitBtn1Click();
    // This text appears after the answer has been processed, so the checks below do not run while
    // the exchange is still going on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenster.MemoError->toPlainText().contains(QStringLiteral("erfolgreich")); }, 20000))
        << fenster.MemoError->toPlainText().toStdString();
    ASSERT_EQ(gis.dokumente.size(), 1);
    EXPECT_TRUE(gis.dokumente[0].contains(QByteArray("<responseport>") + QByteArray::number(antwortport)));
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_HAUSNUMMER"), "7");
    EXPECT_EQ(fenster.LabelStatus->text(), QStringLiteral("Status: Antwort vom Server erhalten."));
    // one answer per document: the server no longer listens
    EXPECT_EQ(fenster.Verbindung().Antwortport(), 0);
    // Port 0 above is what the connection reports; this late attempt checks from outside that the
    // port is really closed.
    QTcpSocket spaet;
    spaet.connectToHost(QHostAddress::LocalHost, antwortport);
    EXPECT_FALSE(spaet.waitForConnected(1000));
}

// The window says that a refused answer was taken not at all, and why.
TEST_F(GrafiksystemTest, TheWindowShowsARefusedAnswer)
{
    // The house number stands before the refused running number and is fine by itself, so it would
    // be visible in the contract if the answer were taken in part.
    Grafiksystem gis("<abfrageergebnis><grundstuecksdaten><hausnummer>7</hausnummer>"
                     "<grundbuch><bezirk>Eichstedt</bezirk><blatt>221</blatt><lfdnr>3a</lfdnr></grundbuch>"
                     "</grundstuecksdaten></abfrageergebnis>");
    TFormXMLIP_Grafik fenster(nullptr, vertrag(), {QStringLiteral("127.0.0.1"), gis.port(), freierPort(), 15, 600});
    fenster.show();
    fenster.BitBtn1Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenster.LabelStatus->text() == QStringLiteral("Status: Antwort abgelehnt, nichts übernommen."); },
        20000))
        << fenster.LabelStatus->text().toStdString();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(
        dialogs.messages.last().text,
        QStringLiteral("Die Antwort des Grafiksystems wurde nicht übernommen, der Vertrag ist unverändert:\r\n\r\n"
                       "Grundbucheintrag Eichstedt,,221,3a: lfd. Nr. darf nur ganzahlige Werte enthalten"));
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_HAUSNUMMER"), QString());
    // After a refusal the user can send the document again from the same window.
    EXPECT_TRUE(fenster.BitBtn1->isEnabled());
}

TEST_F(GrafiksystemTest, TheWaitEndsAtTheTimeOutAndASecondConnectionIsRefused)
{
    Grafiksystem gis {QByteArray()}; // takes the document, never answers
    const quint16 antwortport = freierPort();
    // The last value limits the wait for an answer. It is small here so that the wait ends within
    // the ten seconds the test allows.
    TGrafikverbindung v({QStringLiteral("127.0.0.1"), gis.port(), antwortport, 15, 2});
    bool abgelaufen = false;
    QByteArray antwort;
    v.Antwort_Abgelaufen = [&] { abgelaufen = true; };
    v.Antwort = [&](const QByteArray &a) { antwort = a; };
    v.Starten("<?xml version=\"1.0\"?><x/>\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Aktueller_Zustand() == TGrafikverbindung::Zustand::Wartet; }, 10000));
    QTcpSocket erste, zweite;
    erste.connectToHost(QHostAddress::LocalHost, antwortport);
    ASSERT_TRUE(erste.waitForConnected(2000));
    // waitForConnected() returns once the system has accepted the connection. The event loop must
    // run before the listener in this same thread takes it up, so this pause makes sure the first
    // connection is held when the second one arrives.
    QTest::qWait(100);
    zweite.connectToHost(QHostAddress::LocalHost, antwortport);
    // The result is ignored on purpose: the second connection may be established briefly or not at
    // all. What counts is that it ends up unconnected while the first is still open.
    zweite.waitForConnected(2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zweite.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // The first connection is dropped without having sent anything, and the wait must then come to
    // an end.
    erste.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Aktueller_Zustand() != TGrafikverbindung::Zustand::Wartet; }, 10000));

    // Here no one connects to the answer port at all, so the end of the wait can only come from
    // the time limit. The port must be closed afterwards, which Antwortport() reports as 0.
    TGrafikverbindung ohne({QStringLiteral("127.0.0.1"), gis.port(), freierPort(), 15, 1});
    ohne.Antwort_Abgelaufen = [&] { abgelaufen = true; };
    ohne.Starten("<x/>\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return abgelaufen; }, 10000));
    EXPECT_EQ(ohne.Antwortport(), 0);
}

} // namespace

// An answer nested far deeper than any real one is refused before it is
// parsed, with its reason in the log; the contract stays as it was.
TEST_F(GrafiksystemTest, DeeplyNestedAnswerIsRefusedBeforeItIsParsed)
{
    TXMLIP_Grafik x(vertrag());
    // Each opening tag has its closing tag, so the text is well formed and its depth, 200,000
    // levels against a limit of 256, is the sole reason to refuse it.
    const QByteArray antwort = "<abfrageergebnis>" + QByteArray("<grundstuecksdaten>").repeated(200000)
                               + QByteArray("</grundstuecksdaten>").repeated(200000) + "</abfrageergebnis>";
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort));
    EXPECT_EQ(x.Protokoll, QStringList {QStringLiteral("Die Antwort des Grafiksystems ist zu tief verschachtelt (mehr "
                                                       "als 256 Ebenen) und wird nicht gelesen.")});
    EXPECT_EQ(dm->IBQuery_Grundbuch->recordCount(), 1);
}

// A graphics answer with a character the database cannot hold: the answer
// is refused whole before anything is written, the log names the field by
// its caption, and the contract can be saved with what it held.
TEST_F(GrafiksystemTest, CharacterOutsideTheDatabaseCharacterSetIsRefusedWhereItEnters)
{
    TXMLIP_Grafik x(vertrag());
    // The bytes CE A9 are UTF-8 for U+03A9, the "Ω" that WIN1252 lacks, while C3 B6 is "ö", which
    // it has. The town could therefore be stored, and it stands first to show that it is not
    // written either.
    const QByteArray antwort = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><abfrageergebnis><grundstuecksdaten>"
                               "<ort>K\xc3\xb6ln</ort><strasse>\xce\xa9-Weg</strasse></grundstuecksdaten>"
                               "</abfrageergebnis>";
    EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort));
    EXPECT_EQ(x.Protokoll, QStringList {QStringLiteral("Grundstücksdaten: Das Feld \"Straße\" kann den Wert nicht "
                                                       "aufnehmen: das Zeichen \"Ω\" (U+03A9) gehört nicht zum "
                                                       "Zeichensatz WIN1252 der Datenbank.")});
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    EXPECT_EQ(feld(v, "GR_ORTSNAME"), QString());
    EXPECT_EQ(feld(v, "GR_STRASSE"), QStringLiteral("A & B"));
    // Saving after the refusal must work, and the query below reads the row from the database
    // rather than from the dataset.
    EXPECT_NO_THROW(dm->Save_Vertrag());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GR_STRASSE FROM VERTRAGSDATEN WHERE ID=5")).toString(),
              QStringLiteral("A & B"));
}

// A long answer is taken whole and shown by the lines of its first MB and
// its size: the memo lays out every line it holds.
TEST_F(GrafiksystemTest, ALongAnswerIsTakenWholeAndShownByItsFirstMegabyte)
{
    QByteArray antwort = "<abfrageergebnis>\r\n";
    // Each line is 3 + 57 + 4 + 2 = 66 bytes, so 40,000 of them make 2,640,000 bytes, about 2.5 MB
    // of 1,048,576 bytes. The house number follows behind them, far beyond the first MB, so
    // finding it in the contract proves that the answer was not cut before it was processed.
    for (int i = 0; i < 40000; ++i)
        antwort += "<x>" + QByteArray(57, 'x') + "</x>\r\n";
    antwort += "<grundstuecksdaten><hausnummer>7</hausnummer></grundstuecksdaten>\r\n</abfrageergebnis>\r\n";
    ASSERT_GT(antwort.size(), 2 << 20);
    const QString gezeigt = TFormXMLIP_Grafik::Antwort_Zum_Anzeigen(antwort);
    // The shown text ends with a complete line. After the 19 bytes of the first line, 15,887 lines
    // of 66 bytes fit into 1,048,576 bytes, and the piece of the next line is dropped before the
    // note is added.
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("</x>\r\n… Die Antwort ist 2,5 MB groß; angezeigt ist ihr erstes MB.")))
        << gezeigt.right(100).toStdString();
    EXPECT_LT(gezeigt.size(), (1 << 20) + 100);
    // An answer below the limit is shown unchanged and without the note.
    EXPECT_EQ(TFormXMLIP_Grafik::Antwort_Zum_Anzeigen("<a/>\r\n"), QStringLiteral("<a/>\r\n"));

    Grafiksystem gis(antwort);
    TFormXMLIP_Grafik fenster(nullptr, vertrag(), {QStringLiteral("127.0.0.1"), gis.port(), freierPort(), 15, 600});
    fenster.show();
    fenster.BitBtn1Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenster.MemoError->toPlainText().contains(QStringLiteral("erfolgreich")); }, 20000))
        << fenster.MemoError->toPlainText().toStdString();
    // (the memo keeps its lines without the CR)
    EXPECT_EQ(fenster.MemoAntwort->toPlainText(), QString(gezeigt).remove(QLatin1Char('\r')));
    EXPECT_EQ(feld(*dm->IBQuery_Vertragsdaten, "GR_HAUSNUMMER"), "7");
}
