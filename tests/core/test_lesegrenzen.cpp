#include "cadastre/alkisxml.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "dbwart/gis_einstellungen.h"
#include "diagrams/diagrammdatei.h"
#include "gis/map/tform_giskaufpreiskarte.h"
#include "lookup/fremdquellen.h"
#include "lookup/inidatei.h"
#include "officialstats/common/tschluesselliste.h"
#include "search/profiles/suchprofilaustausch.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <sys/resource.h>

#include <functional>

using namespace qz;

namespace {

// The highest resident memory of the process so far, in MB.
long hoechsterSpeicherMB()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

QByteArray verschachtelt(int ebenen)
{
    return "<?xml version=\"1.0\"?>" + QByteArray("<e>").repeated(ebenen) + QByteArray("</e>").repeated(ebenen);
}

// What the check says about the bytes: empty when they pass.
QString xmlMeldung(const QByteArray &inhalt)
{
    try {
        Lesegrenzen::Pruefe_XML(inhalt, QStringLiteral("Die Antwort"));
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(Lesegrenzen, XmlDepthAndTextsAreLimited)
{
    const qsizetype lang = Lesegrenzen::kMaxTextlaenge + 1;
    const QString tief = QStringLiteral("Die Antwort ist zu tief verschachtelt (mehr als 256 Ebenen) und wird nicht "
                                        "gelesen.");
    const QString text = QStringLiteral("Die Antwort enthält einen Text von mehr als 8 MB am Stück und wird nicht "
                                        "gelesen.");
    const QString attribut = QStringLiteral("Die Antwort enthält einen Attributwert von mehr als 8 MB am Stück und "
                                            "wird nicht gelesen.");
    struct Fall {
        const char *name;
        QByteArray inhalt;
        QString meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {"gewoehnlich", "<?xml version=\"1.0\"?><!-- <a> --><a x=\"1 > 0\" y='<'><b/><c>t</c><![CDATA[<d>]]></a>", {}},
        {"256 Ebenen", verschachtelt(256), {}},
        {"257 Ebenen", verschachtelt(257), tief},
        {"200000 Ebenen", verschachtelt(200000), tief},
        {"leere Elemente zaehlen nicht", "<a>" + QByteArray("<b/>").repeated(1000) + "</a>", {}},
        {"langer Text", "<a>" + QByteArray(lang, 'x') + "</a>", text},
        {"langer Text am Ende", "<a/>" + QByteArray(lang, 'x'), text},
        {"langer CDATA-Abschnitt", "<a><![CDATA[" + QByteArray(lang, 'x') + "]]></a>", text},
        {"langer Attributwert", "<a b=\"" + QByteArray(lang, 'x') + "\"/>", attribut},
        {"Text an der Grenze", "<a>" + QByteArray(lang - 1, 'x') + "</a>", {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(xmlMeldung(f.inhalt), f.meldung) << f.name;
}

TEST(Lesegrenzen, TextLinesAreLimited)
{
    const QByteArray zeile(Lesegrenzen::kMaxTextlaenge + 1, 'x');
    EXPECT_NO_THROW(Lesegrenzen::Pruefe_Text("a\r\nb\n" + QByteArray(Lesegrenzen::kMaxTextlaenge, 'x'), "Die Datei"));
    for (const QByteArray &inhalt : {zeile, "a\n" + zeile + "\nb"}) {
        try {
            Lesegrenzen::Pruefe_Text(inhalt, QStringLiteral("Die Datei \"k.txt\""));
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Die Datei \"k.txt\" enthält eine Zeile von mehr als 8 MB am Stück "
                                                  "und wird nicht gelesen."));
        }
    }
}

// Files of outside programs: an ALKIS answer nested 200,000 levels deep and
// files of 200 MB (one element, one line) are refused with a message naming
// them; the oversized ones are not even read.
TEST(Lesegrenzen, OutsideFilesAreRefusedBeforeTheyAreParsedOrRead)
{
    QTemporaryDir ordner;
    const QString tief = ordner.filePath(QStringLiteral("tief_output.xml"));
    {
        QFile f(tief);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(verschachtelt(200000).replace("<e>", "<Ergebnis>").replace("</e>", "</Ergebnis>"));
    }
    const QFileInfo info(tief);
    EXPECT_GT(info.size(), 1400000);
    try {
        cadastre::Lade_XML(tief, QStringLiteral("Ergebnis"));
        ADD_FAILURE() << "accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die Datei \"%1\" ist zu tief verschachtelt (mehr als 256 Ebenen) und "
                                              "wird nicht gelesen.")
                                   .arg(QDir::toNativeSeparators(tief)));
    }

    // 200 MB each, written sparse: one element of a graphics answer, one line of a key table
    const QString riesigXml = ordner.filePath(QStringLiteral("riesig.xml"));
    const QString riesigText = ordner.filePath(QStringLiteral("schluessel.txt"));
    for (const QString &pfad : {riesigXml, riesigText}) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pfad.endsWith(QLatin1String(".xml")) ? "<Ergebnis>" : "1;");
        ASSERT_TRUE(f.resize(200LL << 20));
    }
    const long vorher = hoechsterSpeicherMB();
    const QString zuGross = QStringLiteral("Die Datei \"%1\" ist mit 200 MB zu groß (höchstens 64 MB) und wird nicht "
                                           "gelesen.");
    try {
        cadastre::Lade_XML(riesigXml, QStringLiteral("Ergebnis"));
        ADD_FAILURE() << "accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), zuGross.arg(QDir::toNativeSeparators(riesigXml)));
    }
    TSchluesselliste liste;
    QString fehler;
    EXPECT_FALSE(liste.Laden_aus_Textdatei(riesigText, QLatin1Char(';'), QString(), fehler));
    EXPECT_EQ(fehler, zuGross.arg(QDir::toNativeSeparators(riesigText)));
    EXPECT_FALSE(liste.Laden_aus_XML(riesigXml, QStringLiteral("Ergebnis"), QStringLiteral("e"), QStringLiteral("k"),
                                     QStringLiteral("w"), fehler));
    EXPECT_EQ(fehler, zuGross.arg(QDir::toNativeSeparators(riesigXml)) + QStringLiteral("[]"));
    // nothing of the 200 MB was read into memory
    EXPECT_LT(hoechsterSpeicherMB() - vorher, 50);
}

namespace {

enum class Art { Xml, Text, Arbeitsmappe };

// A workbook whose "xl/workbook.xml" is the given part, written in pieces
// of one MB so that the test itself stays small.
void schreibeArbeitsmappe(const QString &pfad, const QByteArray &anfang, qint64 groesse)
{
    zipFile z = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip64(z, "xl/workbook.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_SPEED, 1),
              ZIP_OK);
    zipWriteInFileInZip(z, anfang.constData(), unsigned(anfang.size()));
    const QByteArray mb(1 << 20, ' ');
    for (qint64 rest = groesse - anfang.size(); rest > 0; rest -= mb.size())
        zipWriteInFileInZip(z, mb.constData(), unsigned(std::min<qint64>(rest, mb.size())));
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
}

// What the clerk is told when the reader meets the file: the message of the
// exception it raises or the last message it shows.
QString meldungDesLesers(const std::function<void()> &lesen)
{
    test::RecordingDialogs dialoge;
    try {
        lesen();
    } catch (const std::exception &e) {
        return Meldung_Von(e);
    }
    return dialoge.messages.isEmpty() ? QString() : dialoge.messages.last().text;
}

} // namespace

// Every other reader of files that a clerk or an outside program hands in:
// a nested file (XML) or an over-long line (text), and a file of 200 MB,
// each refused quickly with the message naming the file and without
// reading the big one.
TEST(Lesegrenzen, EveryReaderOfOutsideFilesRefusesDeepAndHugeFiles)
{
    QTemporaryDir ordner;
    TModulspezifische_Einstellungen modul;
    modul.Ingrada_Verzeichnis = ordner.filePath(QStringLiteral("ingrada"));
    modul.WebGis_Export_Verzeichnis = ordner.filePath(QStringLiteral("geomedia"));
    modul.SetCismet_Austauschdatei(ordner.filePath(QStringLiteral("cismet.txt")));
    modul.SetBTGIS_BT_XML(ordner.filePath(QStringLiteral("bt.xml")));
    TForm_GISKaufpreiskarte::Umgebung u;
    u.Modul = &modul;
    u.Suchergebnis = [](int, const QStringList &zeilen) {
        EXPECT_TRUE(zeilen.isEmpty()) << "a refused file showed contracts";
    };

    struct Leser {
        const char *name;
        Art art;
        QString pfad;
        std::function<void(const QString &pfad)> lesen;
    };
    const Leser leser[] = {
        {"Nachschlagedatei", Art::Text, ordner.filePath(QStringLiteral("liste.ini")),
         [](const QString &p) { IniDatei::Lese_Zeilen(p); }},
        {"Fremdquelle CSV", Art::Text, ordner.filePath(QStringLiteral("quelle.csv")),
         [](const QString &p) { lookup::Lese_Tabellenblatt(p, QString()); }},
        {"Fremdquelle Arbeitsmappe", Art::Arbeitsmappe, ordner.filePath(QStringLiteral("quelle.xlsx")),
         [](const QString &p) { lookup::Lese_Tabellenblatt(p, QStringLiteral("Tabelle1")); }},
        {"Cismet-Auswahl", Art::Text, modul.GetCismet_Austauschdatei(),
         [&u](const QString &) { TForm_GISKaufpreiskarte::Lese_Cismet_Datei(u); }},
        {"Ingrada-Auswahl", Art::Xml, modul.Ingrada_Verzeichnis + QStringLiteral("/V_IN.xml"),
         [&u](const QString &) { TForm_GISKaufpreiskarte::Lese_GIS_Selektion(u); }},
        {"GeoMedia-Koordinaten", Art::Xml, modul.WebGis_Export_Verzeichnis + QStringLiteral("/FKENNZ_OUT.xml"),
         [&u](const QString &) { TForm_GISKaufpreiskarte::Lese_Geomedia_Koordinaten(u); }},
        {"BTGIS-Auswahl", Art::Xml, modul.GetBTGIS_BT_XML(),
         [&u](const QString &) { TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(u); }},
        {"Suchprofile", Art::Xml, ordner.filePath(QStringLiteral("profile.xml")),
         [](const QString &p) { search::Suchprofilaustausch::Datei_Lesen(p, 0); }},
        {"Diagramm-Datei", Art::Xml, ordner.filePath(QStringLiteral("punkte.qzd")),
         [](const QString &p) {
             diagrams::Diagrammdatei d;
             QString fehler;
             if (!diagrams::Diagrammdatei_Lesen(p, d, fehler))
                 throw Exception(fehler);
         }},
        {"GIS-Einstellungen", Art::Xml, ordner.filePath(QStringLiteral("gis.xml")),
         [](const QString &p) { dbwart::Lies_GIS_Datei(p); }},
    };
    const long vorher = hoechsterSpeicherMB();
    for (const Leser &l : leser) {
        QDir().mkpath(QFileInfo(l.pfad).path());
        const QString datei = test::Dateiname_In_Meldung(l.pfad);
        const QString quelle = l.art == Art::Arbeitsmappe ? datei + QStringLiteral(" (Teil xl/workbook.xml)") : datei;
        // the first input: too deep or one line too long
        QFile::remove(l.pfad);
        if (l.art == Art::Text) {
            ASSERT_TRUE(test::Schreibe_Ueberlange_Zeile(l.pfad));
        } else if (l.art == Art::Xml) {
            QFile f(l.pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(test::Tief_Verschachtelt());
        } else {
            const QByteArray xml = test::Tief_Verschachtelt();
            schreibeArbeitsmappe(l.pfad, xml, xml.size());
        }
        EXPECT_EQ(meldungDesLesers([&l] { l.lesen(l.pfad); }),
                  l.art == Art::Text ? test::Meldung_Zeile_Zu_Lang(quelle) : test::Meldung_Zu_Tief(quelle))
            << l.name;
        // the second: 200 MB (sparse on disk; packed in the workbook)
        QFile::remove(l.pfad);
        if (l.art == Art::Arbeitsmappe)
            schreibeArbeitsmappe(l.pfad, "<workbook>", 200LL << 20);
        else
            ASSERT_TRUE(test::Schreibe_Riesige_Datei(l.pfad, l.art == Art::Xml ? "<response>" : "1"));
        EXPECT_EQ(meldungDesLesers([&l] { l.lesen(l.pfad); }), test::Meldung_Zu_Gross(quelle)) << l.name;
        QFile::remove(l.pfad);
    }
    // nothing of the big files was read into memory
    EXPECT_LT(hoechsterSpeicherMB() - vorher, 50);
}
