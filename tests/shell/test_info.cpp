// The check for a newer version against a download server played by a
// small HTTP server on loopback, and the about box with its extension rows
// and its update result.

#include "core/tmodulspezifische_einstellungen.h"
#include "shell/ui/tinfoscreenf.h"
#include "shell/updatecheck.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace qz;

namespace {

// Compared character by character, including the trailing blanks and the CR LF pairs. The version
// named as current is the one the tests expect of the program itself, so it has to move together
// with the version tables and the label check below.
const QString kNeueMeldung =
    QStringLiteral("Es ist eine neue Quendra Version verfügbar, bitte kontaktieren Sie ihren Administrator.    \r\n"
                   "Aktuelle Version: 17.3.1.0\r\nNeuste Version:  17.4.0.0\r\n");
// Appended to the configured server address, and also expected literally in the request line.
const QByteArray kDateipfad = "/Desktop-Software/Quendra/Quendra_Version.txt";

// A download server (or proxy) on loopback: records each request head and
// answers it with a fixed response; without a response it keeps the
// request waiting.
class Webserver : public QObject
{
public:
    // Builds the complete response once, so each request gets the same bytes. Content-Length is
    // taken from the body and therefore stays right for an empty one, and "Connection: close"
    // matches the socket being closed after the answer.
    explicit Webserver(const QByteArray &body = {}, int status = 200, bool antworten = true)
    {
        const QByteArray grund = status == 200 ? "OK" : "Not Found";
        m_antwort = "HTTP/1.1 " + QByteArray::number(status) + ' ' + grund
                    + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        m_antworten = antworten;
        // Without a port number the system picks a free one, so several servers can run side by
        // side; port() is meaningful only after this call.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained completely.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Answers the requests kept waiting.
    void freigeben()
    {
        // Releases just the requests received so far. The server stays in its holding mode, so a
        // later request would wait again.
        for (QTcpSocket *s : std::as_const(m_wartend)) {
            s->write(m_antwort);
            // Closes only after the pending bytes have been written, so the answer is not cut off.
            s->disconnectFromHost();
        }
        m_wartend.clear();
    }
    QString adresse() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    QList<QByteArray> anfragen; // request heads

private:
    void lesen(QTcpSocket *s)
    {
        // A request head may arrive in several pieces. Each socket collects its own until the
        // blank line that ends the head; the requests here are GETs, so no body follows.
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return;
        // Stored without the closing blank line. Tests use the length of this list to count
        // requests, so it grows once per complete head and not once per readyRead.
        anfragen << puffer.left(ende);
        puffer.clear();
        if (!m_antworten) {
            // The request is recorded although it stays unanswered, which lets a test wait until
            // it has arrived before going on.
            m_wartend << s;
            return;
        }
        s->write(m_antwort);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_antwort;
    bool m_antworten = true;
    QHash<QTcpSocket *, QByteArray> m_puffer;
    QList<QTcpSocket *> m_wartend;
};

// A port on loopback where nobody listens.
QString totePortAdresse()
{
    // Listening briefly makes the system name a free port. The number has to be read before
    // close(), since a closed server reports port 0.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// beendet stays false when the wait timed out. Tests check it first, because the other fields then
// hold only their defaults and could pass for a result without error.
struct Ergebnis {
    bool beendet = false;
    QString meldung;
    bool fehler = false;
    QString fehlertext;
    QString version;
    QString link;
};

// Waits for the end of a check and copies its fields (the check frees
// itself afterwards). The timer only keeps a broken check from hanging
// the test.
Ergebnis abwarten(TUpdateCheckThread *pruefung)
{
    Ergebnis e;
    QEventLoop schleife;
    // The connection must exist before Beendet is emitted, otherwise only the timer would end the
    // loop. The values are copied inside the handler, while the check is certain to exist.
    QObject::connect(pruefung, &TUpdateCheckThread::Beendet, &schleife, [&](TUpdateCheckThread *s) {
        // Filled by position, so the order must match the members of Ergebnis.
        e = {true, s->Meldung, s->Fehler, s->Fehlertext, s->Version, s->Link};
        schleife.quit();
    });
    // Tied to the loop object, so a timer still pending when the function returns is dropped along
    // with the loop.
    QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
    schleife.exec();
    return e;
}

// Sets only the server and leaves the remaining settings at their defaults. The check needs no
// separate start call; constructing it is enough.
Ergebnis pruefen(const QString &server)
{
    UpdateCheckEinstellungen e;
    e.Server = server;
    return abwarten(new TUpdateCheckThread(e));
}

// Lets the event loop run until the condition holds (bounded).
template <typename F>
void warteBis(F bedingung)
{
    // Gives up after 2000 rounds of 5 ms, about ten seconds, and does not report that. Callers
    // therefore test the condition again themselves.
    for (int i = 0; i < 2000 && !bedingung(); ++i) {
        QEventLoop schleife;
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
}

// Returns matching lines whole, name included. The name is compared without regard to case, as
// HTTP header names are, and trimming removes the CR that splitting at LF leaves behind.
QList<QByteArray> kopfzeilen(const QByteArray &kopf, const QByteArray &name)
{
    QList<QByteArray> out;
    for (const QByteArray &z : kopf.split('\n')) {
        // The colon belongs to the comparison, so a longer header name that merely begins the same
        // way does not match.
        if (z.trimmed().toLower().startsWith(name.toLower() + ':'))
            out << z.trimmed();
    }
    return out;
}

// --- the version file ---------------------------------------------------------------------

TEST(Updatepruefung, VergleichtDieVersionDesServersMitDerEigenen)
{
    struct Fall {
        const char *inhalt;
        const char *version;
        const char *link;
        bool meldung;
    };
    const Fall faelle[] = {
        {"17.3.1.0,http://dl.example/quendra.zip", "17.3.1.0", "http://dl.example/quendra.zip", false},
        {"17.4.0.0,http://dl.example/q.zip,2", "17.4.0.0", "http://dl.example/q.zip,2", true},
        // an older version on the server counts as different
        {"17.2.0.0,http://dl.example/alt.zip", "17.2.0.0", "http://dl.example/alt.zip", true},
        // without comma the whole content is the version
        {"17.4.0.0", "17.4.0.0", "", true},
        // the line break that ends the file belongs to neither part
        {"17.3.1.0\r\n", "17.3.1.0", "", false},
        {"17.3.1.0,http://dl.example/q.zip\r\n", "17.3.1.0", "http://dl.example/q.zip", false},
    };
    for (const Fall &f : faelle) {
        // A new server for each row, so exactly one recorded request is the right count below.
        Webserver server(f.inhalt);
        const Ergebnis e = pruefen(server.adresse());
        ASSERT_TRUE(e.beendet) << f.inhalt;
        EXPECT_FALSE(e.fehler) << f.inhalt << " " << e.fehlertext.toStdString();
        EXPECT_EQ(e.version, QString::fromUtf8(f.version)) << f.inhalt;
        EXPECT_EQ(e.link, QString::fromUtf8(f.link)) << f.inhalt;
        // The expected message comes from the same function that the program offers, which leaves
        // its wording open; the next test pins that down against a literal.
        EXPECT_EQ(e.meldung, f.meldung ? TUpdateCheckThread::Meldungstext(e.version) : QString()) << f.inhalt;
        ASSERT_EQ(server.anfragen.size(), 1);
        // Without a proxy the request line carries only the path, not the host.
        EXPECT_TRUE(server.anfragen[0].startsWith("GET " + kDateipfad + " HTTP/1.1")) << server.anfragen[0].data();
    }
}

TEST(Updatepruefung, MeldungNenntBeideVersionen)
{
    Webserver server("17.4.0.0,http://dl.example/q.zip");
    EXPECT_EQ(pruefen(server.adresse()).meldung, kNeueMeldung);
}

TEST(Updatepruefung, FehlschlaegeGebenFehlerMitDeutschemText)
{
    // The first answers 404, the second answers 200 with nothing in it; these are different
    // failures with different texts. Both servers have to live until the loop is done, as the
    // table keeps only their addresses.
    Webserver fehlt("", 404);
    Webserver leer("");
    struct Fall {
        QString server;
        QString text;
    };
    // The last two rows fail because of the address itself, and the message quotes it as it was
    // configured, even when it is empty.
    const Fall faelle[] = {
        {totePortAdresse(), QStringLiteral("Der Update-Server hat die Verbindung abgelehnt.")},
        {fehlt.adresse(), QStringLiteral("Die Versionsdatei wurde auf dem Update-Server nicht gefunden.")},
        {leer.adresse(), QStringLiteral("Der Update-Server hat keine Versionsangabe geliefert.")},
        {QString(), QStringLiteral("Die Adresse des Update-Servers \"\" ist ungültig.")},
        {QStringLiteral("ftp://dl.example"),
         QStringLiteral("Die Adresse des Update-Servers \"ftp://dl.example\" ist ungültig.")},
    };
    for (const Fall &f : faelle) {
        const Ergebnis e = pruefen(f.server);
        ASSERT_TRUE(e.beendet) << f.server.toStdString();
        EXPECT_TRUE(e.fehler) << f.server.toStdString();
        EXPECT_EQ(e.fehlertext, f.text);
        // A failure leaves the message for a new version empty, so the two outcomes can't be
        // confused.
        EXPECT_TRUE(e.meldung.isEmpty());
    }
}

TEST(Updatepruefung, AdresseDerVersionsdatei)
{
    const QString datei = QString::fromLatin1(kDateipfad);
    struct Fall {
        const char *server;
        QString adresse; // empty: no address
    };
    // An address without a scheme gets http, surrounding blanks are dropped, and a port or base
    // path is kept. A slash at the end of the base is removed, so "basis/" and the file path do
    // not meet in a double slash. Schemes other than http and https, and a missing host, give an
    // invalid URL.
    const Fall faelle[] = {
        {"download.qzsoftware.de", QStringLiteral("http://download.qzsoftware.de") + datei},
        {" 10.1.2.3:8080 ", QStringLiteral("http://10.1.2.3:8080") + datei},
        {"https://dl.example:8443/basis/", QStringLiteral("https://dl.example:8443/basis") + datei},
        {"", QString()},
        {"ftp://dl.example", QString()},
        {"http://", QString()},
    };
    for (const Fall &f : faelle) {
        const QUrl url = Versionsdatei_Adresse(QString::fromUtf8(f.server));
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), f.adresse) << f.server;
    }
}

// --- the proxy, read from the module settings ----------------------------------------------

TEST(Updatepruefung, ProxyNurMitServerUndGanzzahligemPort)
{
    // Both servers deliver the same content, so the result of the check is equal on either route;
    // only the recorded requests tell which one was taken.
    Webserver direkt("17.3.1.0,http://dl.example/q.zip");
    Webserver proxy("17.3.1.0,http://dl.example/q.zip");
    const QString port = QString::number(proxy.port());
    // "anna:geheim" in Base64
    const QByteArray zugang = "Proxy-Authorization: Basic YW5uYTpnZWhlaW0=";
    struct Fall {
        const char *name;
        bool aktiv;
        QString port;
        const char *benutzer;
        const char *passwort;
        bool ueberProxy;
        bool mitZugang;
    };
    // The proxy counts only when it is active and its port is a whole number: "80a" is not read as
    // 80, and the check then goes directly to the server without an error. The login is sent only
    // with a password; a user name alone leads to a proxy request without it.
    const Fall faelle[] = {
        {"mit Anmeldung", true, port, "anna", "geheim", true, true},
        {"ohne Anmeldung", true, port, "", "", true, false},
        {"Passwort leer", true, port, "anna", "", true, false},
        {"Port leer", true, QString(), "anna", "geheim", false, false},
        {"Port kein Wert", true, QStringLiteral("80a"), "anna", "geheim", false, false},
        {"nicht aktiv", false, port, "anna", "geheim", false, false},
    };
    for (const Fall &f : faelle) {
        // Both servers serve the whole table, so the records of the previous row have to go before
        // requests are counted.
        direkt.anfragen.clear();
        proxy.anfragen.clear();
        TModulspezifische_Einstellungen einst;
        einst.QZ_ModulName = QStringLiteral("Quendra");
        // Must precede the write below, which uses the module key defined here.
        einst.Definiere_ModulRegKey();
        einst.Schreibe_RegString(einst.QZ_ModulRegKey, kUpdateServerSektion, kUpdateServerName, direkt.adresse());
        // Each row writes all five proxy values, even for an inactive proxy, so that no setting
        // from the row before can decide the outcome.
        einst.SetProxy_Aktiv(f.aktiv);
        einst.SetProxy_Server(QStringLiteral("127.0.0.1"));
        einst.SetProxy_Port(f.port);
        einst.SetProxy_Username(QString::fromUtf8(f.benutzer));
        einst.SetProxy_Password(QString::fromUtf8(f.passwort));

        // This constructor takes the server and the proxy from the settings, unlike pruefen(),
        // which passes the server directly.
        const Ergebnis e = abwarten(new TUpdateCheckThread(einst));
        ASSERT_TRUE(e.beendet) << f.name;
        EXPECT_FALSE(e.fehler) << f.name << ": " << e.fehlertext.toStdString();
        const QList<QByteArray> &erhalten = f.ueberProxy ? proxy.anfragen : direkt.anfragen;
        ASSERT_EQ(erhalten.size(), 1) << f.name;
        EXPECT_TRUE((f.ueberProxy ? direkt.anfragen : proxy.anfragen).isEmpty()) << f.name;
        // A proxy needs the full URL in the request line to know the target; the server itself is
        // sent just the path.
        const QByteArray zeile =
            f.ueberProxy ? "GET http://" + direkt.adresse().toLatin1() + kDateipfad : "GET " + kDateipfad;
        EXPECT_TRUE(erhalten[0].startsWith(zeile + " HTTP/1.1")) << f.name << "\n" << erhalten[0].data();
        const QList<QByteArray> kopf = kopfzeilen(erhalten[0], "Proxy-Authorization");
        if (f.mitZugang) {
            EXPECT_EQ(kopf, QList<QByteArray> {zugang}) << f.name;
        } else {
            EXPECT_TRUE(kopf.isEmpty()) << f.name;
        }
    }
}

// --- the start-up ------------------------------------------------------------------------------

TEST(Updatepruefung, BeimStartNurEineNeueVersionAlsHinweis)
{
    Webserver neu("17.4.0.0,http://dl.example/q.zip");
    Webserver gleich("17.3.1.0,http://dl.example/q.zip");
    struct Fall {
        QString server;
        QStringList hinweise;
    };
    // At start-up only a differing version calls the function. An equal version and a refused
    // connection both stay silent, so the user is not bothered with network trouble.
    const Fall faelle[] = {
        {neu.adresse(), {kNeueMeldung}}, {gleich.adresse(), {}}, {totePortAdresse(), {}}, // unreachable: nothing at all
    };
    for (const Fall &f : faelle) {
        TModulspezifische_Einstellungen einst;
        einst.QZ_ModulName = QStringLiteral("Quendra");
        einst.Definiere_ModulRegKey();
        einst.SetProxy_Aktiv(false);
        einst.Schreibe_RegString(einst.QZ_ModulRegKey, kUpdateServerSektion, kUpdateServerName, f.server);
        QObject fenster;
        QStringList hinweise;
        // The running check is returned so that it can be waited for. The callback writes to a
        // local list by reference, and that list outlives the wait.
        TUpdateCheckThread *p =
            TUpdateCheckThread::Beim_Start_Pruefen(einst, &fenster, [&hinweise](const QString &m) { hinweise << m; });
        ASSERT_TRUE(abwarten(p).beendet);
        EXPECT_EQ(hinweise, f.hinweise) << f.server.toStdString();
    }
}

TEST(Updatepruefung, EndetMitSeinemBesitzerOhneBericht)
{
    Webserver stumm("", 200, false); // takes the request and never answers
    UpdateCheckEinstellungen e;
    e.Server = stumm.adresse();
    auto besitzer = std::make_unique<QObject>();
    auto *p = new TUpdateCheckThread(e, besitzer.get());
    int berichte = 0;
    QObject::connect(p, &TUpdateCheckThread::Beendet, [&berichte] { ++berichte; });
    // Waits for the request so that the owner is deleted in the middle of a running check, not
    // before it has sent anything.
    warteBis([&] { return !stumm.anfragen.isEmpty(); });
    ASSERT_EQ(stumm.anfragen.size(), 1);
    // Deletes the check along with its owner; p must not be used from here on.
    besitzer.reset();
    QEventLoop schleife;
    // Runs the event loop a little longer, so that a report still queued at the deletion would be
    // delivered and counted.
    QTimer::singleShot(50, &schleife, &QEventLoop::quit);
    schleife.exec();
    EXPECT_EQ(berichte, 0);
}

// --- the about box -----------------------------------------------------------------------------

QList<QStringList> zeilen(const TInfoScreenF &box)
{
    // Cells without an item become empty strings, so each row has as many entries as the grid has
    // columns and can be compared with the expected lists.
    QList<QStringList> out;
    const QTableWidget *g = box.StringGrid_Erweiterungen;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < g->columnCount(); ++c)
            z << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out << z;
    }
    return out;
}

TEST(InfoScreen, ErweiterungenInDerReihenfolgeIhrerAufnahme)
{
    const QStringList web {QStringLiteral("QuendraWeb Export"), QStringLiteral("1.5.0")};
    const QStringList gis {QStringLiteral("GeoMedia-Anbindung"), QStringLiteral("2.1")};
    const QStringList alkis {QStringLiteral("ALKIS-Schnittstelle NAS"), QStringLiteral("7.0")};
    struct Fall {
        const char *name;
        TInfoScreenAngaben::Erweiterung gis;
        // A function rather than a value: it may be missing, as in the first row, and it may fail
        // when it is asked, as in the last.
        std::function<TInfoScreenAngaben::Erweiterung()> alkis;
        QList<QStringList> zeilen;
    };
    // The web row stands first even when nothing else is supplied. An empty entry adds no row. An
    // exception from the ALKIS function does not leave Angaben_Uebernehmen; it only costs that one
    // row, and the rows before it remain.
    const Fall faelle[] = {
        {"keine", {}, {}, {web}},
        {"ALKIS ohne Anzeige", {}, [] { return TInfoScreenAngaben::Erweiterung {}; }, {web}},
        {"GIS und ALKIS",
         {gis[0], gis[1]},
         [&] {
             return TInfoScreenAngaben::Erweiterung {alkis[0], alkis[1]};
         },
         {web, gis, alkis}},
        {"ALKIS-Fehler",
         {gis[0], gis[1]},
         []() -> TInfoScreenAngaben::Erweiterung { throw std::runtime_error("keine Verbindung"); },
         {web, gis}},
    };
    for (const Fall &f : faelle) {
        TInfoScreenF box;
        TInfoScreenAngaben a;
        a.GIS_Anbindung = f.gis;
        a.ALKIS_Schnittstelle = f.alkis;
        box.Angaben_Uebernehmen(a);
        EXPECT_EQ(zeilen(box), f.zeilen) << f.name;
    }
    // A box that was given no data yet has its headings and its title already.
    TInfoScreenF box;
    EXPECT_EQ(box.StringGrid_Erweiterungen->horizontalHeaderItem(0)->text(), QStringLiteral("Programmerweiterung"));
    EXPECT_EQ(box.StringGrid_Erweiterungen->horizontalHeaderItem(1)->text(), QStringLiteral("Version"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info über..."));
}

TEST(InfoScreen, SpaltenkoepfeGanzSichtbar)
{
    TInfoScreenF box;
    box.show();
    // Column widths are settled only once the page is visible and laid out. That is why the box is
    // shown, the page selected and the pending events processed before measuring.
    box.PageControl1->setCurrentWidget(box.TabSheet_Programmerweiterungen);
    QApplication::processEvents();
    const QHeaderView *kopf = box.StringGrid_Erweiterungen->horizontalHeader();
    for (int i = 0; i < 2; ++i) {
        const QString text = box.StringGrid_Erweiterungen->horizontalHeaderItem(i)->text();
        // Measured with the header's own font, so the check adapts to the font and scaling of the
        // machine it runs on.
        EXPECT_GE(kopf->sectionSize(i), kopf->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
}

TEST(InfoScreen, ZeigtVersionUndCopyrightjahr)
{
    TInfoScreenF box;
    TInfoScreenAngaben a;
    a.LegalCopyright = QStringLiteral("2024 QZSoftware, alle Rechte vorbehalten");
    box.Angaben_Uebernehmen(a);
    // isVisible is false for any child of a window that is not shown, so without this the checks
    // for hidden fields would pass for the wrong reason.
    box.show();
    EXPECT_EQ(box.Label_Version->text(), QStringLiteral("Version 17.3.1.0"));
    EXPECT_EQ(box.Copyright, QStringLiteral("2024"));
    EXPECT_TRUE(box.Label_Copyright->text().contains(QStringLiteral("2024")));
    EXPECT_FALSE(box.Label_NeusteVersion->isVisible());
    EXPECT_FALSE(box.Edit_Link->isVisible());
    EXPECT_EQ(box.Edit_Link->text(), QStringLiteral("Bitte auf Updates prüfen!"));
}

// Copies of what the box showed, since the box itself is gone when boxPruefen returns.
struct Boxergebnis {
    QList<MessageRequest> meldungen;
    // True only if the version label, the download label and the link field are visible together.
    bool neuesteSichtbar = false;
    QString neueste;
    QString link;
};

Boxergebnis boxPruefen(const QString &server)
{
    test::RecordingDialogs dialoge;
    // Created before the box, which gets a pointer to it; being destroyed in reverse order, the
    // box goes first.
    TModulspezifische_Einstellungen einst;
    einst.QZ_ModulName = QStringLiteral("Quendra");
    einst.Definiere_ModulRegKey();
    einst.SetProxy_Aktiv(false);
    einst.Schreibe_RegString(einst.QZ_ModulRegKey, kUpdateServerSektion, kUpdateServerName, server);
    TInfoScreenF box;
    TInfoScreenAngaben a;
    a.Einstellungen = &einst;
    box.Angaben_Uebernehmen(a);
    box.show();
    box.Button_Update->click();
    // The click makes the check a child of the box, and that is how it is found here.
    auto *p = box.findChild<TUpdateCheckThread *>();
    EXPECT_NE(p, nullptr);
    // An ASSERT can't be used in a function that returns a value, so a missing check is recorded
    // above and skipped here.
    if (p) {
        EXPECT_TRUE(abwarten(p).beendet);
    }
    // Visibility is read while the box is still open; after closing, the fields would count as
    // hidden whatever the result was.
    return {dialoge.messages,
            box.Label_NeusteVersion->isVisible() && box.Label_Download->isVisible() && box.Edit_Link->isVisible(),
            box.Label_NeusteVersion->text(), box.Edit_Link->text()};
}

TEST(InfoScreen, UpdateergebnisEigeneVersion)
{
    Webserver server("17.3.1.0,http://dl.example/q.zip");
    const Boxergebnis e = boxPruefen(server.adresse());
    ASSERT_EQ(e.meldungen.size(), 1);
    EXPECT_EQ(e.meldungen[0].text, QStringLiteral("Sie haben bereits die neuste Version!"));
    EXPECT_EQ(e.meldungen[0].type, MessageType::Information);
    EXPECT_FALSE(e.neuesteSichtbar);
    // The link field keeps its initial prompt, so an equal version does not offer a download.
    EXPECT_EQ(e.link, QStringLiteral("Bitte auf Updates prüfen!"));
}

TEST(InfoScreen, UpdateergebnisNeueVersion)
{
    Webserver server("17.4.0.0,http://dl.example/quendra-17.4.zip\r\n");
    const Boxergebnis e = boxPruefen(server.adresse());
    ASSERT_EQ(e.meldungen.size(), 1);
    EXPECT_EQ(e.meldungen[0].text, QStringLiteral("Eine neue Version steht zum Download bereit!"));
    EXPECT_EQ(e.meldungen[0].type, MessageType::Information);
    EXPECT_TRUE(e.neuesteSichtbar);
    EXPECT_EQ(e.neueste, QStringLiteral("Neuste Version 17.4.0.0"));
    // The line break at the end of the version file does not get into the link.
    EXPECT_EQ(e.link, QStringLiteral("http://dl.example/quendra-17.4.zip"));
}

TEST(InfoScreen, UpdateergebnisFehler)
{
    const Boxergebnis e = boxPruefen(totePortAdresse());
    ASSERT_EQ(e.meldungen.size(), 1);
    // A fixed first line, then the same reason the check reports, shown as an error and not as
    // information.
    EXPECT_EQ(e.meldungen[0].text, QStringLiteral("Fehler beim Abrufen der Versionsinformationen: \r\n"
                                                  "Der Update-Server hat die Verbindung abgelehnt."));
    EXPECT_EQ(e.meldungen[0].type, MessageType::Error);
    EXPECT_FALSE(e.neuesteSichtbar);
}

TEST(InfoScreen, ErgebnisNachDemSchliessenErreichtDieBoxNicht)
{
    test::RecordingDialogs dialoge;
    // Holds its answer back, so the box can be closed between request and result.
    Webserver langsam("17.4.0.0,http://dl.example/q.zip", 200, false);
    TModulspezifische_Einstellungen einst;
    einst.QZ_ModulName = QStringLiteral("Quendra");
    einst.Definiere_ModulRegKey();
    einst.SetProxy_Aktiv(false);
    einst.Schreibe_RegString(einst.QZ_ModulRegKey, kUpdateServerSektion, kUpdateServerName, langsam.adresse());
    TInfoScreenF box;
    TInfoScreenAngaben a;
    a.Einstellungen = &einst;
    box.Angaben_Uebernehmen(a);
    box.show();
    box.Button_Update->click();
    auto *p = box.findChild<TUpdateCheckThread *>();
    ASSERT_NE(p, nullptr);
    warteBis([&] { return !langsam.anfragen.isEmpty(); });
    ASSERT_EQ(langsam.anfragen.size(), 1);
    // Closing comes before the release, so the result is certain to arrive late. The box still
    // exists as an object, and with it the check that is its child.
    box.close();
    langsam.freigeben();
    const Ergebnis e = abwarten(p);
    ASSERT_TRUE(e.beendet);
    // The check itself does finish and has read the version; the silence tested next thus comes
    // from the closed box and not from a failed request.
    EXPECT_EQ(e.version, QStringLiteral("17.4.0.0"));
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // isVisible would be false in a closed box anyway. isVisibleTo asks whether the label would
    // appear if the box were shown again.
    EXPECT_FALSE(box.Label_NeusteVersion->isVisibleTo(&box));
}

} // namespace
