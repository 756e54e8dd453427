// The network through its module: connections and servers work end to end,
// and an object may be destroyed in its own callback (the GIS links do so
// when a peer hangs up or an answer is complete).

#include "platform/netz/netz.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qz::netz;

TEST(Netz, TcpConnectionsCarryDataAndEndInTheirOwnCallbacks)
{
    std::unique_ptr<Server> server = Tcp_Server(Bereich::Nur_Dieser_Rechner, 0);
    ASSERT_TRUE(server->Lauscht()) << server->Fehlertext().toStdString();
    ASSERT_GT(server->Port(), 0);

    std::unique_ptr<Verbindung> angenommen;
    QByteArray empfangen;
    QString gegenstelle;
    bool getrennt = false;
    server->Bei_Verbindung = [&] {
        angenommen = server->Naechste_Verbindung();
        ASSERT_TRUE(angenommen);
        gegenstelle = angenommen->Gegenstelle();
        angenommen->Bei_Daten = [&] { empfangen += angenommen->Alles_Lesen(); };
        angenommen->Bei_Trennung = [&] {
            empfangen += angenommen->Alles_Lesen();
            // the connection goes in its own callback
            angenommen.reset();
            getrennt = true;
        };
        // the server goes in its own callback too; the connection stays
        server.reset();
    };

    std::unique_ptr<Verbindung> client = Tcp_Verbinden(QStringLiteral("127.0.0.1"), server->Port());
    ASSERT_TRUE(client->Warte_Verbunden(5000)) << client->Fehlertext().toStdString();
    EXPECT_TRUE(client->Verbunden());
    client->Schreiben("Hallo\r\n");
    while (client->Zu_Schreiben() > 0)
        ASSERT_TRUE(client->Warte_Geschrieben(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return empfangen.size() == 7; }, 5000));
    EXPECT_FALSE(server);
    EXPECT_TRUE(Peer_Erlaubt(gegenstelle, {})) << gegenstelle.toStdString();
    client->Trennen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return getrennt; }, 5000));
    EXPECT_EQ(empfangen, "Hallo\r\n");
    EXPECT_FALSE(angenommen);
    // what the callbacks left for later is freed without a fault
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Netz, ALocalServerAnswersLinesAndAPortInUseIsReported)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("probe"));
    std::unique_ptr<Server> server = Lokaler_Server(pfad, true);
    ASSERT_TRUE(server->Lauscht()) << server->Fehlertext().toStdString();
    EXPECT_EQ(server->Port(), 0);
    std::vector<std::unique_ptr<Verbindung>> gespraeche;
    server->Bei_Verbindung = [&] {
        while (std::unique_ptr<Verbindung> v = server->Naechste_Verbindung()) {
            EXPECT_GE(v->Deskriptor(), 0);
            Verbindung *z = v.get();
            z->Bei_Daten = [z] {
                while (z->Zeile_Bereit()) {
                    z->Schreiben("OK " + z->Zeile_Lesen());
                    z->Senden();
                }
            };
            gespraeche.push_back(std::move(v));
        }
    };

    std::unique_ptr<Verbindung> client = Lokal_Verbinden(pfad);
    ASSERT_TRUE(client->Warte_Verbunden(5000));
    client->Schreiben("eins\nzwei\n");
    client->Senden();
    QByteArray antwort;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            antwort += client->Alles_Lesen();
            return antwort.size() >= 16;
        },
        5000));
    EXPECT_EQ(antwort, "OK eins\nOK zwei\n");
    client.reset();

    // a TCP port that is taken cannot be listened on: the reason is told
    std::unique_ptr<Server> erster = Tcp_Server(Bereich::Nur_Dieser_Rechner, 0);
    ASSERT_TRUE(erster->Lauscht());
    std::unique_ptr<Server> zweiter = Tcp_Server(Bereich::Nur_Dieser_Rechner, erster->Port());
    EXPECT_FALSE(zweiter->Lauscht());
    EXPECT_FALSE(zweiter->Fehlertext().isEmpty());
    // and a connection to a port where nobody listens fails
    const quint16 frei = erster->Port();
    erster.reset();
    std::unique_ptr<Verbindung> niemand = Tcp_Verbinden(QStringLiteral("127.0.0.1"), frei);
    EXPECT_FALSE(niemand->Warte_Verbunden(5000));
    // as refused, which no waiting changes
    EXPECT_TRUE(niemand->Abgelehnt());
}

TEST(Netz, AddressHelpers)
{
    EXPECT_TRUE(Ist_Adresse(QStringLiteral("192.0.2.7")));
    EXPECT_TRUE(Ist_Adresse(QStringLiteral("2001:db8::1")));
    EXPECT_FALSE(Ist_Adresse(QStringLiteral("gis.example")));
    EXPECT_FALSE(Ist_Adresse(QString()));
    EXPECT_TRUE(Alle_Lokal({}));
    EXPECT_TRUE(Alle_Lokal({QStringLiteral("127.0.0.1"), QStringLiteral("::1")}));
    EXPECT_FALSE(Alle_Lokal({QStringLiteral("127.0.0.1"), QStringLiteral("192.0.2.7")}));
    EXPECT_TRUE(Alle_Lokal(Adressen_Von(QStringLiteral("localhost"))));
    EXPECT_FALSE(Adressen_Von(QStringLiteral("localhost")).isEmpty());
    EXPECT_TRUE(Adressen_Von(QStringLiteral("kein-host.invalid")).isEmpty());
}

} // namespace
