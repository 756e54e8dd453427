// The delivery of statistics messages through the connector library, with a
// stand-in library of our own in the program's folder "lib".
#include "core/dienste.h"
#include "core/qzexception.h"
#include "officialstats/common/tcoreconnector.h"
#include "officialstats/common/tcoresenden.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/officialstats/javaattrappe.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Template of an XML answer with two receipts. The first stamp is fixed as ST-1 and %1 fills the
// second, so a test that expects its own stamp also proves that the last receipt counts and not
// the first.
const QString kProtokoll = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><antwort><pruefprotokoll><dokument><dateneingang>"
    "<eingangsstempel>ST-1</eingangsstempel></dateneingang><dateneingang><eingangsstempel>%1</eingangsstempel>"
    "</dateneingang></dokument></pruefprotokoll></antwort>");

class CoreLieferung : public qz::test::VertragsDatenbankTest
{
protected:
    // The temporary folders are members, so they exist before this body runs and their paths can
    // go into the environment.
    CoreLieferung()
        : dm(arbeitsplatz())
    {
        // An existing but empty folder is enough as JAVA_HOME here; LibraryJavaAndProxy shows what
        // happens when the folder does not exist.
        qputenv("JAVA_HOME", java.path().toUtf8());
        qputenv("QZ_CONNECT_PROTOKOLL", QDir(ordner.path()).filePath(QStringLiteral("aufrufe.txt")).toUtf8());
        // The environment belongs to the process and outlives a test. Without these resets, an
        // answer or error set by one test would leak into the next.
        qunsetenv("QZ_CONNECT_FEHLER");
        qunsetenv("QZ_CONNECT_ANTWORT");
        qunsetenv("QZ_CONNECT_ABRUF");
        // Contract 1 is the one that tests link to a delivery with {1}, to see whether it later
        // counts as delivered.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART) VALUES (1, 1)"));
    }

    // Settings for a sender that works in the test's own folder. The callback captures this
    // fixture, so a sender built from it must not outlive the test.
    TCoreSenden::Umgebung Umgebung(const QString &programm = QStringLiteral(QZ_CORE_PROGRAMM))
    {
        TCoreSenden::Umgebung u;
        u.Programmordner = programm;
        u.Statistikordner = ordner.path();
        u.Benutzer = QStringLiteral("melder");
        u.Passwort = QStringLiteral("geheim");
        // Records the path instead of opening a viewer, so tests can check which file would have
        // been shown.
        u.Oeffnen = [this](const QString &d) { geoeffnet << d; };
        return u;
    }

    // A delivery row with its message file (and the contracts it holds).
    int Zeile(const QString &gesendet = {}, const QString &lokal = {}, const QString &stempel = {},
              const QList<int> &vertraege = {})
    {
        // The counter is raised before use: the first row of a test gets nachricht1.xml, the next
        // nachricht2.xml, and no row overwrites the file of another.
        const QString datei = QDir(ordner.path()).filePath(QStringLiteral("nachricht%1.xml").arg(++zeilen));
        QFile f(datei);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns an int.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in binary mode, so the line ends stay bare LF on disk, and the text holds a
        // non-ASCII letter.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nachricht>Grünland</nachricht>\n");
        f.close();
        int id = 0;
        {
            // The row is created through the production module, so it looks like one from a real
            // run. The columns of the later states are then set directly below.
            TdmDBXStatistischeLandesaemter modul(dm->Dienste().Datenbank);
            id = modul.Registriere_Core(2024, 2, datei, vertraege);
        }
        // An empty argument becomes NULL, other text is put in quotes. The three-argument call
        // fills %1 to %3 in one pass and leaves %4 for the id, so Zeile("P") gives GESENDET='P'
        // and NULL in the other two columns.
        exec(QStringLiteral("UPDATE CORE SET GESENDET=%1, PROTOKOLL_LOKAL=%2, EINGANGSSTEMPEL=%3 WHERE ID=%4")
                 .arg(gesendet.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + gesendet + QLatin1Char('\''),
                      lokal.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + lokal + QLatin1Char('\''),
                      stempel.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + stempel + QLatin1Char('\''))
                 .arg(id));
        return id;
    }

    // Reads the column with a SELECT of its own instead of through the sender's dataset, so a test
    // sees what has reached the table.
    QVariant Wert(int id, const QString &spalte)
    {
        return scalar(QStringLiteral("SELECT %1 FROM CORE WHERE ID=%2").arg(spalte).arg(id));
    }

    QStringList Aufrufe()
    {
        QFile f(QDir(ordner.path()).filePath(QStringLiteral("aufrufe.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return z;
    }

    // Declared first and therefore destroyed last among these members, after the temporary
    // folders.
    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir ordner;
    QTemporaryDir java;
    // Paths handed to the Oeffnen callback, in call order.
    QStringList geoeffnet;
    int zeilen = 0;
};

} // namespace

// The protocol buttons follow GESENDET and PROTOKOLL_LOKAL of the row.
TEST_F(CoreLieferung, ButtonTableOfSentAndStoredProtocol)
{
    struct Fall {
        QString gesendet, lokal;
        bool anzeigen, speichern;
    };
    // Showing needs both flags; storing needs a sent row without a local protocol. The third case
    // has a stored protocol on an unsent row and still enables neither button.
    const std::vector<Fall> faelle = {
        {"P", "", false, true},
        {"P", "P", true, false},
        {"", "P", false, false},
        {"", "", false, false},
    };
    // Each case gets a new row and a new sender, so no state is carried over from the case before.
    for (const Fall &f : faelle) {
        const int id = Zeile(f.gesendet, f.lokal);
        TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
        s.Anzeigen_vorbereiten(id);
        // Stops here if the dataset stands on another row, since the button states would then say
        // nothing about this case.
        ASSERT_EQ(s.Datensatz().fieldByName(QStringLiteral("ID")).value().toInt(), id);
        const TCoreSenden::Schaltflaechen b = s.Schaltflaechen_aktualisieren();
        EXPECT_EQ(b.Anzeigen, f.anzeigen) << f.gesendet.toStdString() << "/" << f.lokal.toStdString();
        EXPECT_EQ(b.Speichern, f.speichern) << f.gesendet.toStdString() << "/" << f.lokal.toStdString();
        s.Beenden();
    }
    // the connection properties come from the library, without the proxy file
    EXPECT_TRUE(Aufrufe().contains(QStringLiteral("Properties|melder|passwort")));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

// An XML answer is the protocol: stored with "P", the last receipt stamp,
// and written as Protokolle/<stamp>.xml; the row is sent and its contracts
// count as delivered.
TEST_F(CoreLieferung, AnXmlAnswerStoresTheProtocolAndItsFile)
{
    // Linked to contract 1, so that the count in TLS_PROTOKOLL below has something to find.
    const int id = Zeile({}, {}, {}, {1});
    qputenv("QZ_CONNECT_ANTWORT", kProtokoll.arg(QStringLiteral("ST-2")).toUtf8());
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    // The path that Zeile registered, read back from the row as a caller would get it.
    const QString pfad = s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString();
    ASSERT_TRUE(s.Senden(pfad)) << dialogs.texts().join('\n').toStdString();
    s.Beenden();
    // ST-1 here would mean that the first receipt had been taken.
    EXPECT_EQ(Wert(id, QStringLiteral("EINGANGSSTEMPEL")).toString(), QStringLiteral("ST-2"));
    EXPECT_EQ(Wert(id, QStringLiteral("PROTOKOLL_LOKAL")).toString(), QStringLiteral("P"));
    EXPECT_EQ(Wert(id, QStringLiteral("GESENDET")).toString(), QStringLiteral("P"));
    // The answer is kept whole and unchanged, not just the parts that were read from it.
    EXPECT_EQ(Wert(id, QStringLiteral("PROTOKOLL")).toString(), kProtokoll.arg(QStringLiteral("ST-2")));
    // The time part is midnight: the column carries the day of the report, not the hour.
    EXPECT_EQ(Wert(id, QStringLiteral("MELDEZEITPUNKT")).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The stamp becomes the file name, so ST-2 leads to Protokolle/ST-2.xml, and the same path
    // must reach the Oeffnen callback.
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("Protokolle/ST-2.xml"));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(geoeffnet, QStringList({datei}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL WHERE ID_VERTRAGSDATEN=1")).toInt(), 1);
    // the message went as lines ended by CR LF, and every returned text was freed
    const QStringList a = Aufrufe();
    // An exact count, so a forgotten release and a double one both fail.
    EXPECT_EQ(a.count(QStringLiteral("Free")), 2);
    // The filter matches parts of a line. One hit shows that the message went out once and that
    // the connection data of the user went with it.
    EXPECT_TRUE(a.filter(QStringLiteral("Send|benutzer=melder|")).size() == 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

// The two-step delivery: an answer that is not XML is taken as the stamp, the row counts as sent
// but has no protocol yet, and Protokoll_Speichern fetches it afterwards with that stamp.
TEST_F(CoreLieferung, APlainAnswerBecomesTheStampAndTheProtocolIsFetchedLater)
{
    const int id = Zeile();
    qputenv("QZ_CONNECT_ANTWORT", "2024-STEMPEL_7");
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    ASSERT_TRUE(s.Senden(s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString()));
    EXPECT_EQ(s.Datensatz().fieldByName(QStringLiteral("EINGANGSSTEMPEL")).value().toString(),
              QStringLiteral("2024-STEMPEL_7"));
    EXPECT_TRUE(s.Datensatz().fieldByName(QStringLiteral("PROTOKOLL_LOKAL")).isNull());
    // Sent without a local protocol is the first case of the button table, so storing is offered.
    EXPECT_TRUE(s.Schaltflaechen_aktualisieren().Speichern);

    // The fetched protocol carries ST-9 on purpose. It differs from the stored stamp, so the
    // checks below can tell which of the two was kept.
    qputenv("QZ_CONNECT_ABRUF", kProtokoll.arg(QStringLiteral("ST-9")).toUtf8());
    s.Protokoll_Speichern();
    s.Beenden();
    EXPECT_EQ(Wert(id, QStringLiteral("PROTOKOLL_LOKAL")).toString(), QStringLiteral("P"));
    // fetching keeps the stamp the file is named after
    EXPECT_EQ(Wert(id, QStringLiteral("EINGANGSSTEMPEL")).toString(), QStringLiteral("2024-STEMPEL_7"));
    EXPECT_TRUE(QFile::exists(QDir(ordner.path()).filePath(QStringLiteral("Protokolle/2024-STEMPEL_7.xml"))));
    // The fetch asks with the stamp saved by Senden, together with the connection data.
    EXPECT_TRUE(Aufrufe().contains(QStringLiteral("Fetch|2024-STEMPEL_7|(null)|benutzer=melder")));
}

TEST_F(CoreLieferung, AStampThatLeavesTheProtocolFolderWritesNoFile)
{
    // First the path function alone: a stamp that climbs out, one with a separator and an empty
    // one each give an empty path, which means that there is no file to write.
    for (const QString &stempel : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("")}) {
        EXPECT_TRUE(TCoreSenden::Protokolldatei(ordner.path(), stempel).isEmpty()) << stempel.toStdString();
    }
    const int id = Zeile();
    // The same stamp in a real answer. Appended to the Protokolle folder it would resolve to x.xml
    // one level higher, in the statistics folder.
    qputenv("QZ_CONNECT_ANTWORT", kProtokoll.arg(QStringLiteral("../x")).toUtf8());
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    // The delivery itself still succeeds: the message has gone out, and just the copy on disk is
    // refused.
    ASSERT_TRUE(s.Senden(s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString()));
    s.Beenden();
    // The row keeps the stamp as received and the protocol as stored, so nothing from the answer
    // is lost.
    EXPECT_EQ(Wert(id, QStringLiteral("EINGANGSSTEMPEL")).toString(), QStringLiteral("../x"));
    EXPECT_EQ(Wert(id, QStringLiteral("PROTOKOLL_LOKAL")).toString(), QStringLiteral("P"));
    EXPECT_FALSE(QFile::exists(QDir(ordner.path()).filePath(QStringLiteral("x.xml"))));
    // Looks through the whole folder for a similar name as well. The message file nachricht1.xml
    // does not contain "x." and so does not match.
    EXPECT_TRUE(
        QDir(ordner.path()).entryList({QStringLiteral("*.xml")}, QDir::Files).filter(QStringLiteral("x.")).isEmpty());
    // Without a file nothing may be opened, and the user gets a single message that names the
    // reason.
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("kein gültiger Dateiname")));
}

// The connector's error flag: the error text is shown and the row stays
// unsent; nothing counts as delivered.
TEST_F(CoreLieferung, AnErrorFlagLeavesTheRowUnsent)
{
    const int id = Zeile({}, {}, {}, {1});
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    // Set after Anzeigen_vorbereiten, which already calls the library for the connection
    // properties. This way the error first strikes inside Senden and gives exactly one dialog.
    qputenv("QZ_CONNECT_FEHLER", "Zertifikat abgelaufen");
    // the validation already fails with the flag
    EXPECT_FALSE(s.Senden(s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString()));
    s.Beenden();
    EXPECT_TRUE(Wert(id, QStringLiteral("GESENDET")).isNull());
    EXPECT_TRUE(Wert(id, QStringLiteral("MELDEZEITPUNKT")).isNull());
    // The row does hold contract 1, so zero means that the failed delivery did not log it, not
    // that there was nothing to log.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL")).toInt(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Zertifikat abgelaufen")}));

    // a send whose own call reports the error
    TCoreConnector c(QStringLiteral(QZ_CORE_PROGRAMM));
    // Calls the connector directly, because Senden stops at the validation and would not get as
    // far as this call. The error flag is still set in the environment.
    const TCoreConnector::Antwort a = c.Sende_Nachricht(QStringLiteral("<x/>"), QStringLiteral("v"));
    EXPECT_FALSE(a.Erfolg);
}

// The row has its regular message file, but Senden is given another path: the file passed in is
// the one that gets validated.
TEST_F(CoreLieferung, AnInvalidMessageIsNotSent)
{
    const int id = Zeile();
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("ungueltig.xml"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed XML, so a mere syntax check would let it pass.
    f.write("<ungueltig/>");
    f.close();
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    EXPECT_FALSE(s.Senden(datei));
    s.Beenden();
    EXPECT_TRUE(Wert(id, QStringLiteral("GESENDET")).isNull());
    // The validation has to come before the send, so the log must not hold a single send call.
    EXPECT_TRUE(Aufrufe().filter(QStringLiteral("Send|")).isEmpty());
}

TEST_F(CoreLieferung, DeletingTakesTheRowAndItsFiles)
{
    // The stamp must match the file name ST-5.xml created below, as the protocol file is found
    // through it.
    const int id = Zeile(QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("ST-5"));
    // QFile does not create folders, so opening the file would fail without this step.
    QDir(ordner.path()).mkpath(QStringLiteral("Protokolle"));
    const QString protokoll = QDir(ordner.path()).filePath(QStringLiteral("Protokolle/ST-5.xml"));
    QFile p(protokoll);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    // An empty file will do, since the test looks at its existence and not at its content.
    p.close();
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    const QString nachricht = s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString();
    ASSERT_TRUE(QFile::exists(nachricht));

    // The answer is queued before the call that asks. A No returns false and leaves the message
    // file in place.
    dialogs.answers << qz::ModalResult::No;
    EXPECT_FALSE(s.Loeschen(nachricht));
    EXPECT_TRUE(QFile::exists(nachricht));

    // The second call on the same sender shows that a refusal does not block a later deletion.
    dialogs.answers << qz::ModalResult::Yes;
    EXPECT_TRUE(s.Loeschen(nachricht));
    s.Beenden();
    EXPECT_FALSE(QFile::exists(nachricht));
    EXPECT_FALSE(QFile::exists(protokoll));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CORE WHERE ID=%1").arg(id)).toInt(), 0);
    EXPECT_EQ(dialogs.messages.at(0).text,
              QStringLiteral("Soll die ausgewählte Statistikdatei wirklich gelöscht werden?"));
}

TEST_F(CoreLieferung, EmptyPathsAndAProtocolNotYetStored)
{
    // Sent, stamped, but without a local protocol: the state in which showing has nothing to show.
    const int id = Zeile(QStringLiteral("P"), {}, QStringLiteral("ST-8"));
    TCoreSenden s(dm->Dienste().Datenbank, Umgebung());
    s.Anzeigen_vorbereiten(id);
    EXPECT_FALSE(s.Senden(QString()));
    EXPECT_FALSE(s.Loeschen(QString()));
    s.Protokoll_Anzeigen();
    // One message per call, in call order. The last one names the stamp from the row.
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Bitte wählen Sie eine Datei zum Senden aus."),
                                            QStringLiteral("Bitte wählen Sie eine Datei zum Löschen aus."),
                                            QStringLiteral("Das Protokoll ST-8 wurde noch nicht erstellt!")}));
    s.Beenden();
}

// A missing library, a library without the entries, a missing Java runtime
// and the proxy's properties file.
TEST_F(CoreLieferung, LibraryJavaAndProxy)
{
    // Stays without a lib folder at first, so the first call meets a missing library and the
    // second a damaged one.
    QTemporaryDir leer;
    {
        // the file looked for, who supplies it and where it belongs
        TCoreConnector c(leer.path());
        // -1 is the result when the library cannot be used; the reason goes to the user in a
        // dialog.
        EXPECT_EQ(c.Pruefe_Nachricht(QStringLiteral("<a/>")), -1);
        const QString lib = QDir(leer.path()).filePath(QStringLiteral("lib"));
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("DLL konnte nicht geladen werden.\r\nDie Verbindungsbibliothek für eSTATISTIK.core \"")
                      + lib
                      + QStringLiteral("/libconnect.so\" fehlt. Die Geschäftsstelle erhält sie mit ihrer Datei "
                                       "\"connect.properties\" von ihrem Statistischen Landesamt und legt beide "
                                       "in den Ordner \"")
                      + lib + QStringLiteral("\" neben dem Programm."));
        // a file that is there but no library: the loader's reason
        ASSERT_TRUE(QDir(leer.path()).mkpath(QStringLiteral("lib")));
        // The very path that the message before has named, now filled with something that is not a
        // library.
        QFile kaputt(QDir(lib).filePath(QStringLiteral("libconnect.so")));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("keine Bibliothek");
        kaputt.close();
        // The same connector again: the failed first load is not remembered, so a library put in
        // place later is tried without a new object.
        EXPECT_EQ(c.Pruefe_Nachricht(QStringLiteral("<a/>")), -1);
        // Compares the beginning only, because the rest is the loader's own text and depends on
        // the system.
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            QStringLiteral("DLL konnte nicht geladen werden.\r\nDie Verbindungsbibliothek \"") + kaputt.fileName()
            + QStringLiteral("\" lässt sich nicht laden: ")))
            << dialogs.texts().last().toStdString();
        ASSERT_TRUE(kaputt.remove());
    }
    {
        // This program folder has a library that loads but lacks the expected functions, which
        // gives a different message from a failed load.
        TCoreConnector c(QStringLiteral(QZ_CORE_PROGRAMM_OHNE));
        EXPECT_EQ(c.Pruefe_Nachricht(QStringLiteral("<a/>")), -1);
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."));
    }
    {
        // A path below the temporary folder that was not created.
        qputenv("JAVA_HOME", QDir(leer.path()).filePath(QStringLiteral("fehlt")).toUtf8());
        TCoreConnector c(QStringLiteral(QZ_CORE_PROGRAMM));
        EXPECT_EQ(c.Pruefe_Nachricht(QStringLiteral("<a/>")), -1);
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            QStringLiteral("Java RuntimeLib Verzeichnis kann nicht ausgelesen werden.\r\nPfad zum Java RuntimeList "
                           "Verzeichnis ungültig: ")));
        // Put back because the sender below needs a working library again.
        qputenv("JAVA_HOME", java.path().toUtf8());
    }
    TCoreSenden::Umgebung u = Umgebung();
    u.Proxy = true;
    TCoreSenden s(dm->Dienste().Datenbank, u);
    // This test has created no delivery row. The call is needed for the connection data, which do
    // not depend on one.
    s.Anzeigen_vorbereiten(-1);
    EXPECT_EQ(s.Verbindungsdaten(), QStringLiteral("benutzer=melder;proxy"));
    // With the proxy on, the properties come through the call that takes a file, and that file is
    // connect.properties.
    EXPECT_EQ(Aufrufe().filter(QStringLiteral("PropertiesDatei|melder|passwort|")).size(), 1);
    EXPECT_TRUE(Aufrufe().filter(QStringLiteral("connect.properties")).size() == 1);
    s.Beenden();
}

// The Java runtime without JAVA_HOME, found as Debian's tools find it: the
// "java" of the PATH or the alternatives link, each followed to the
// runtime; else Debian's default runtime; else the newest runtime of the
// JVM folder (a folder without "bin/java" is none). Without any: the
// package to install.
TEST(Javasuche, FindsTheRuntimeAsDebiansToolsDo)
{
    // One case: anlegen builds the folder tree, erwartet names the runtime that must win.
    struct Fall {
        const char *name;
        std::function<void(const QDir &)> anlegen;
        const char *erwartet; // below the folder; null: none
    };
    const std::vector<Fall> faelle = {
        {"the PATH's java through the alternatives link",
         [](const QDir &d) {
             // The chain runs from bin/java through alternativen/java into version 17. Version 21
             // is there to show that the newest one does not win against the PATH.
             qz::test::Java_Laufzeit(d.filePath("jvm/java-17-openjdk-amd64"));
             qz::test::Java_Link(d.filePath("jvm/java-17-openjdk-amd64/bin/java"), d.filePath("alternativen/java"));
             qz::test::Java_Link(d.filePath("alternativen/java"), d.filePath("bin/java"));
             qz::test::Java_Laufzeit(d.filePath("jvm/java-21-openjdk-amd64"));
         },
         "jvm/java-17-openjdk-amd64"},
        {"the alternatives link alone",
         [](const QDir &d) {
             // No bin/java is created, so the PATH finds nothing and the link decides for 11,
             // although 17 is newer.
             qz::test::Java_Laufzeit(d.filePath("jvm/java-11-openjdk-amd64"));
             qz::test::Java_Laufzeit(d.filePath("jvm/java-17-openjdk-amd64"));
             qz::test::Java_Link(d.filePath("jvm/java-11-openjdk-amd64/bin/java"), d.filePath("alternativen/java"));
         },
         "jvm/java-11-openjdk-amd64"},
        {"Debian's default runtime before a newer one",
         [](const QDir &d) {
             qz::test::Java_Laufzeit(d.filePath("jvm/java-17-openjdk-amd64"));
             qz::test::Java_Laufzeit(d.filePath("jvm/java-21-openjdk-amd64"));
             // The default runtime is a link to a folder, not to a java program like the links
             // above.
             qz::test::Java_Link(d.filePath("jvm/java-17-openjdk-amd64"), d.filePath("jvm/default-java"));
         },
         "jvm/default-java"},
        {"the newest runtime, by its number",
         [](const QDir &d) {
             // Compared as text, java-9 would come after java-17; compared by number, 17 wins. The
             // folder with 25 has the highest number but no bin/java and must be skipped.
             qz::test::Java_Laufzeit(d.filePath("jvm/java-9-openjdk-amd64"));
             qz::test::Java_Laufzeit(d.filePath("jvm/java-17-openjdk-amd64"));
             QDir().mkpath(d.filePath("jvm/openjdk-25")); // no runtime
         },
         "jvm/java-17-openjdk-amd64"},
        {"none", [](const QDir &d) { QDir().mkpath(d.filePath("jvm/openjdk-17")); }, nullptr},
    };
    for (const Fall &f : faelle) {
        QTemporaryDir ort;
        const QDir d(ort.path());
        f.anlegen(d);
        TCoreConnector::Javasuche suche;
        // The first PATH entry does not exist, so the search has to go on to the second.
        suche.Pfad = d.filePath("leer") + QLatin1Char(':') + d.filePath("bin");
        suche.Alternative = d.filePath("alternativen/java");
        suche.Jvm_Ordner = d.filePath("jvm");
        const std::optional<QString> gefunden = TCoreConnector::Finde_Laufzeit(suche);
        if (!f.erwartet) {
            EXPECT_FALSE(gefunden) << f.name << ": " << gefunden.value_or(QString()).toStdString();
            // The two functions report failure differently: Finde_Laufzeit returns an empty
            // optional, Lese_JavaHome throws with the advice for the user.
            try {
                TCoreConnector::Lese_JavaHome(suche);
                ADD_FAILURE() << "no runtime, no folder";
            } catch (const qz::Exception &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("Paket \"default-jre-headless\"")))
                    << e.message().toStdString();
            }
            continue;
        }
        ASSERT_TRUE(gefunden) << f.name;
        // Both sides are resolved to the real folder, so the default-java case passes whether the
        // link or its target is returned.
        EXPECT_EQ(QFileInfo(*gefunden).canonicalFilePath(), QFileInfo(d.filePath(f.erwartet)).canonicalFilePath())
            << f.name;
        EXPECT_EQ(TCoreConnector::Lese_JavaHome(suche), *gefunden) << f.name;
        // a JAVA_HOME set goes first
        suche.Java_Home = ort.path();
        EXPECT_EQ(TCoreConnector::Lese_JavaHome(suche), ort.path()) << f.name;
    }
}
