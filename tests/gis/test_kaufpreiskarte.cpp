// The purchase-price map: its dispatch by GIS kind with the CSO link and the
// link object after it, the RBGIS and UVGIS web links with their read-backs,
// and the parcel key of the map. Browsers are stand-in scripts.

#include "gis/gis_eingang.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/map/tdm_rbgis.h"
#include "gis/map/tdm_uvgis.h"
#include "gis/map/tform_giskaufpreiskarte.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/tgiseinstellungen.h"
#include "gis/ui/anbindung.h"
#include "lookup/anbindung.h"
#include "shell/mainf_anbindung.h"
#include "tests/support/vertragsdatenbank.h"

#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;

namespace {

QString standIn(const QTemporaryDir &ordner, const QString &name)
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n: > \"$0.args.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args.tmp\"; done\n"
            "mv \"$0.args.tmp\" \"$0.args\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

QStringList aufruf(const QString &programm, int warten = 20000)
{
    const QString datei = programm + QStringLiteral(".args");
    if (!QTest::qWaitFor([&] { return QFile::exists(datei); }, warten))
        return {QStringLiteral("(nicht gestartet)")};
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    f.close();
    QFile::remove(datei);
    return z;
}

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhalt);
}

class KaufpreiskarteTest : public qz::test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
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

    void einstellung(const char *gruppe, const char *schluessel, const QString &wert)
    {
        TGISEinstellungen::Schreibe_Eintrag(dm->IBDatabase_Quendra, QString::fromLatin1(gruppe),
                                            QString::fromLatin1(schluessel), wert);
    }

    TForm_GISKaufpreiskarte karte(int art)
    {
        TForm_GISKaufpreiskarte::Umgebung u;
        u.GIS_Art = [art] { return art; };
        u.Browserpfad = [this] { return browser; };
        u.Datenbank = &dm->Dienste().Datenbank;
        return TForm_GISKaufpreiskarte(std::move(u));
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir ordner;
    QString browser;
};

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
    TForm_GISKaufpreiskarte::Art_Registrieren(2, [&](const QString &ids, const QString &) { gerufen << "DDE " + ids; });
    for (int art : {0, 1, 10, 12, 99}) {
        TForm_GISKaufpreiskarte q = karte(art);
        q.Vertraege_Zuweisen(QStringLiteral("5,7"));
        q.Zeige_im_GIS();
    }
    EXPECT_TRUE(gerufen.isEmpty());
    EXPECT_EQ(aufruf(browser, 500), QStringList {"(nicht gestartet)"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // kind 2 with the CSO link: the kind's transfer first, then the CSO link
    einstellung("CSO_GIS", "GIS_DomainName", QStringLiteral("127.0.0.1:1"));
    TCSO_GIS cso(std::make_unique<TCSOGISEinstellungen>(dm->IBDatabase_Quendra), &dm->Dienste().Datenbank);
    TForm_GISKaufpreiskarte::Umgebung u;
    u.GIS_Art = [] { return 2; };
    u.CSO_GIS = [&cso] { return &cso; };
    TForm_GISKaufpreiskarte mitCso(std::move(u));
    mitCso.Vertraege_Zuweisen(QStringLiteral("5"));
    mitCso.Zeige_im_GIS();
    EXPECT_EQ(gerufen, QStringList {"DDE 5"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Verbindung mit dem GIS konnte nicht hergestellt werden."));
    TForm_GISKaufpreiskarte::Art_Registrieren(2, {});
}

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
    EXPECT_EQ(TDM_RBGIS(TRBGISEinstellungen(dm->IBDatabase_Quendra)).Erzeuge_URL(QStringLiteral("5")),
              QStringLiteral("http://rbgis/karte?ID=5"));
    TRBGISEinstellungen e(dm->IBDatabase_Quendra);
    TDM_RBGIS rb(e);
    schreiben(datei, "<response><show><quendra_id>5</quendra_id><quendra_id>7 OR 1=1</quendra_id>"
                     "<quendra_id>7</quendra_id></show></response>");
    EXPECT_EQ(rb.Lese_Selektion(), (QStringList {"5", "7"}));
    schreiben(datei, "<response><show/></response>");
    EXPECT_TRUE(rb.Lese_Selektion().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QFile::remove(datei);
    EXPECT_TRUE(rb.Lese_Selektion().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden.").arg(datei));
}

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

TEST_F(KaufpreiskarteTest, StartgisOfTheGisEntryRunsTheUvgisReadBack)
{
    const QString datei = ordner.filePath(QStringLiteral("uvgis.xml"));
    einstellung("UVGIS", "XmlAustauschdatei", datei);
    einstellung("UVGIS", "AKTIV", QStringLiteral("1"));
    schreiben(datei, "<response><show><flstk_kennz>051234012000450001</flstk_kennz></show></response>");
    qz::mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    qz::gis::Anbinden(anbindung, {});
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Aufraeumen"))(dm.get());
    GisEingang::Hooks h;
    anbindung.GIS_Hooks(h);
    QList<int> gezeigt;
    int suchart = 0;
    h.suchergebnisZeigen = [&](const QList<int> &ids, int art) {
        gezeigt = ids;
        suchart = art;
    };
    GisEingang eingang(window.settings, dm.get(), h);
    eingang.Starte_GIS_Anbindungen();
    ASSERT_TRUE(eingang.UVGIS_Aktiv);
    EXPECT_EQ(window.settings.GetGrafikanbindung_ArtGrafikanbindung(), 9);
    eingang.GIS_Selektion_Uebernehmen({QStringLiteral("STARTGIS")});
    EXPECT_EQ(gezeigt, QList<int> {5});
    EXPECT_EQ(suchart, 222);
}

TEST_F(KaufpreiskarteTest, RiwaCismetAndHdGisFiles)
{
    exec(
        {QStringLiteral("UPDATE VERTRAGSDATEN SET ART = 2, REG_NR_STR = '12', KAUFPREIS_QM = 99 WHERE ID = 5"),
         QStringLiteral("UPDATE VERTRAGSDATEN SET ART = 1, REG_NR_STR = '13', KAUFPREIS_QM = 120.5, BONITAET = 55 "
                        "WHERE ID = 7"),
         QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF) VALUES (5, 1450.25)"),
         QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, GK_R, GK_H, FLAECHE, "
                        "TEILFLAECHE) VALUES (52, 5, 'Mitte', '12', '46', 3400.256, 5300.5, 500, 0)"),
         QStringLiteral("UPDATE FLURSTUECKE SET FLAECHE = 700, TEILFLAECHE = 0 WHERE ID = 71")});
    TModulspezifische_Einstellungen &m = window.settings;
    m.SetRiwaGIS_Datei(ordner.filePath(QStringLiteral("riwa/riwa.csv")));
    m.SetHDGisExportDatei(ordner.filePath(QStringLiteral("hd/export.txt")));
    m.SetHDGisImportDatei(ordner.filePath(QStringLiteral("hd_import.txt")));
    m.SetCismet_Austauschdatei(ordner.filePath(QStringLiteral("cismet.txt")));
    m.SetCismet_URL(QStringLiteral("http://localhost:9099/executeSearch?query=kaufvertraege_by_ids&ids="));
    QList<std::pair<int, QStringList>> gezeigt;
    auto umgebung = [&](int art) {
        TForm_GISKaufpreiskarte::Umgebung u;
        u.GIS_Art = [art] { return art; };
        u.Browserpfad = [this] { return browser; };
        u.Datenbank = &dm->Dienste().Datenbank;
        u.Modul = &m;
        u.Suchergebnis = [&](int suchart, const QStringList &z) { gezeigt.append({suchart, z}); };
        return u;
    };
    auto lesen = [](const QString &datei) {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    };

    TForm_GISKaufpreiskarte riwa(umgebung(5));
    riwa.Vertraege_Zuweisen(QStringLiteral("5,7"));
    riwa.Zeige_im_GIS();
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
    schreiben(m.GetCismet_Austauschdatei(), "12a\r\n");
    TForm_GISKaufpreiskarte::Lese_Cismet_Datei(umgebung(7));
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("In der Austauschdatei dürfen nur Zahlen aufgeführt sein."));
    EXPECT_TRUE(QFile::exists(m.GetCismet_Austauschdatei()));
    EXPECT_EQ(gezeigt.size(), 1);

    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR = '12', REG_JAHR = 2015 WHERE ID = 7"));
    TForm_GISKaufpreiskarte hd(umgebung(8));
    hd.Vertraege_Zuweisen(QStringLiteral("7"));
    hd.Zeige_im_GIS();
    EXPECT_EQ(lesen(m.GetHDGisExportDatei()), QStringLiteral("122015\r\n"));
    schreiben(m.GetHDGisImportDatei(), " 122015 \r\n132008\r\n");
    TForm_GISKaufpreiskarte::Lese_HDGIS_Datei(umgebung(8));
    EXPECT_EQ(gezeigt.last(), (std::pair<int, QStringList> {223, {"122015", "132008"}}));
    EXPECT_FALSE(QFile::exists(m.GetHDGisImportDatei()));
}

TEST(KaufpreiskarteSchluessel, ParcelKeyOfTheMap)
{
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QStringLiteral("1"), QStringLiteral("25"),
                                                                      QStringLiteral("3"), QStringLiteral("17"),
                                                                      QString(), QString()),
              QStringLiteral("01002500300017______"));
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QStringLiteral("1"), QStringLiteral("12345"),
                                                                      QStringLiteral("3"), QStringLiteral("17"),
                                                                      QString(), QString())
                  .size(),
              21);
    EXPECT_EQ(TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(QString(), QString(), QString(), QString(),
                                                                      QString(), QString(), false),
              QStringLiteral("000000___00000____"));
}

} // namespace
