#include "cadastre/alkisxml.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/xmlbaum.h"
#include "dbwart/gis_einstellungen.h"
#include "diagrams/diagrammdatei.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/map/tform_giskaufpreiskarte.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/tcp/txmlip_grafik.h"
#include "lookup/arbeitsmappe.h"
#include "lookup/fremdquellen.h"
#include "lookup/individualtabellen.h"
#include "lookup/inidatei.h"
#include "officialstats/common/tschluesselliste.h"
#include "officialstats/common/xmllesen.h"
#include "search/profiles/suchprofilaustausch.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/speicherspitze.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace qz;

#ifdef QZ_SPEICHERSPITZE_ASAN
// The memory bounds below are on what a reader keeps. AddressSanitizer holds
// freed blocks back (256 MB by default) before it hands them out again, so
// every buffer a reader outgrew would count as kept: here it holds back little.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "quarantine_size_mb=8";
}
#endif

namespace {

// The highest resident memory of the process so far, in MB.
long hoechsterSpeicherMB()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

// The bytes of a file, for a reader of answers held in memory.
QByteArray dateiinhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

// Every node counts, not only elements; a text split into cells counts its
// cells.
TEST(Lesegrenzen, NodesAndCellsAreCounted)
{
    const QString knoten = QStringLiteral("Die Antwort enthält mehr als 1.000.000 Knoten und wird nicht gelesen.");
    const qsizetype n = Lesegrenzen::kMaxEintraege;
    struct Fall {
        const char *name;
        QByteArray inhalt;
        QString meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {"Kommentare", "<a>" + QByteArray("<!---->").repeated(n) + "</a>", knoten},
        {"Anweisungen", "<a>" + QByteArray("<?p?>").repeated(n) + "</a>", knoten},
        {"CDATA", "<a>" + QByteArray("<![CDATA[]]>").repeated(n) + "</a>", knoten},
        {"Elemente und Endtags", "<a>" + QByteArray("<b></b>").repeated(n - 1) + "</a>", {}},
        {"ein Element zu viel", "<a>" + QByteArray("<b></b>").repeated(n) + "</a>", knoten},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(xmlMeldung(f.inhalt), f.meldung) << f.name;

    // lines of 10,000 cells (the separators and one cell per line): 400
    // make the limit
    const QByteArray zellen = (QByteArray(";").repeated(9999) + "\n").repeated(Lesegrenzen::kMaxZellen / 10000);
    const Lesegrenzen::Umfang umfang = Lesegrenzen::Pruefe_Text(zellen, QStringLiteral("Die Datei"), ';');
    EXPECT_EQ(umfang.zellen, Lesegrenzen::kMaxZellen);
    EXPECT_EQ(umfang.eintraege, 400);
    // unsplit, the same lines are as many
    EXPECT_EQ(Lesegrenzen::Pruefe_Text(zellen + "x", QStringLiteral("Die Datei")).eintraege, 401);
    const struct {
        QByteArray inhalt;
        QString meldung;
    } zuViele[] = {
        {zellen + ";", QStringLiteral("Die Datei \"q.csv\" enthält mehr als 4.000.000 Zellen und wird nicht gelesen.")},
        // one line of more cells than any sheet has columns
        {QByteArray(";").repeated(Lesegrenzen::kMaxZellenJeZeile) + "\n",
         QStringLiteral("Die Datei \"q.csv\" enthält eine Zeile von mehr als 16.384 Zellen und wird nicht gelesen.")},
    };
    for (const auto &f : zuViele) {
        try {
            Lesegrenzen::Pruefe_Text(f.inhalt, QStringLiteral("Die Datei \"q.csv\""), ';');
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), f.meldung);
        }
    }
    EXPECT_NO_THROW(Lesegrenzen::Pruefe_Text(QByteArray(";").repeated(Lesegrenzen::kMaxZellenJeZeile - 1) + "\n",
                                             QStringLiteral("Die Datei"), ';'));
}

// A file read line by line in blocks: a line end split between two blocks
// ends one line, a lone CR ends a line or stays in it as asked.
TEST(Lesegrenzen, LinesAreReadAcrossBlocks)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("zeilen.txt"));
    // the first line ends just before the block's end, so its CR LF is
    // split; then a lone CR at the next block's end, a LF, a CR, a last line
    // without a break
    const QByteArray a(65535, 'a');
    const QByteArray b(65534, 'b');
    const QByteArray inhalt = a + "\r\n" + b + "\rc\nd\re\r\n\nf";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
    }
    const auto zeilen = [&pfad](bool crEndetZeile) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> z;
        Lesegrenzen::Pruefe_Textdatei(f);
        Lesegrenzen::Je_Zeile(f, crEndetZeile, [&z](QByteArrayView zeile) { z << zeile.toByteArray(); });
        return z;
    };
    EXPECT_EQ(zeilen(true), (QList<QByteArray> {a, b, "c", "d", "e", "", "f"}));
    EXPECT_EQ(zeilen(false), (QList<QByteArray> {a, b + "\rc", "d\re", "", "f"}));
}

// The compact tree reads as a QDomDocument does: elements, attributes, the
// text below an element, spacing between elements and comments left out.
TEST(Lesegrenzen, TreeReadsLikeTheDocumentObjectModel)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("baum.xml"));
    const QByteArray inhalt = "<?xml version=\"1.0\"?>\n<r a=\"1\" b='x &amp; y'>\n  <k>eins</k>\n"
                              "  <k><!-- c -->zwei</k>\n  <l><![CDATA[<drei>]]></l>\n  <k>v<i>ier</i>!</k>\n"
                              "  <m/>\n</r>";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    XmlBaum baum;
    ASSERT_TRUE(baum.datei_lesen(f));
    EXPECT_FALSE(baum.dtd());
    const XmlElement r = baum.documentElement();
    EXPECT_EQ(r.tagName(), QStringLiteral("r"));
    EXPECT_EQ(r.attribute(QStringLiteral("b")), QStringLiteral("x & y"));
    EXPECT_EQ(r.attribute(QStringLiteral("c"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_TRUE(r.hasAttribute(QStringLiteral("a")));
    EXPECT_EQ(r.text(), QStringLiteral("einszwei<drei>vier!"));
    QStringList k;
    bool vorhanden = false;
    for (XmlElement e = r.firstChildElement(QStringLiteral("k")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("k")))
        k << e.text() + QLatin1Char('/') + e.firstChildText(&vorhanden)
                 + (vorhanden ? QLatin1String("+") : QLatin1String("-"));
    // a comment or a CDATA section before the text: no first text
    EXPECT_EQ(k, (QStringList {QStringLiteral("eins/eins+"), QStringLiteral("zwei/-"), QStringLiteral("vier!/v+")}));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("l")).firstChildText(&vorhanden), QString());
    EXPECT_FALSE(vorhanden);
    const XmlElement m = r.firstChildElement(QStringLiteral("m"));
    EXPECT_FALSE(m.isNull());
    EXPECT_FALSE(m.hasChildNodes());
    EXPECT_TRUE(m.nextSiblingElement().isNull());
    EXPECT_TRUE(r.firstChildElement(QStringLiteral("gibtsnicht")).isNull());
    EXPECT_EQ(r.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("k"));

    // broken XML: the reason and the offending line
    const QByteArray kaputt = "<r>\n<a>\n</b>\n</r>";
    QFile k2(ordner.filePath(QStringLiteral("kaputt.xml")));
    ASSERT_TRUE(k2.open(QIODevice::ReadWrite) && k2.write(kaputt) == kaputt.size() && k2.seek(0));
    QString fehler;
    QString zeile;
    int nummer = 0;
    EXPECT_FALSE(baum.datei_lesen(k2, &fehler, &zeile, &nummer));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(nummer, 3);
    EXPECT_EQ(zeile, QStringLiteral("</b>"));
    EXPECT_TRUE(baum.documentElement().isNull());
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

struct Leser {
    const char *name;
    Art art;
    QString pfad;
    std::function<void(const QString &pfad)> lesen;
    // how the messages name an answer held in memory; empty: the file
    QString quelle = {};
};

// Every other reader of files that a clerk or an outside program hands in,
// each with its file below one folder.
struct Leserumgebung {
    Leserumgebung()
    {
        modul.Ingrada_Verzeichnis = ordner.filePath(QStringLiteral("ingrada"));
        modul.WebGis_Export_Verzeichnis = ordner.filePath(QStringLiteral("geomedia"));
        modul.SetCismet_Austauschdatei(ordner.filePath(QStringLiteral("cismet.txt")));
        modul.SetBTGIS_BT_XML(ordner.filePath(QStringLiteral("bt.xml")));
        u.Modul = &modul;
        u.Suchergebnis = [](int, const QStringList &zeilen) {
            EXPECT_TRUE(zeilen.isEmpty()) << "a refused file showed contracts";
        };
    }

    std::vector<Leser> leser()
    {
        return {
            {"Nachschlagedatei", Art::Text, ordner.filePath(QStringLiteral("liste.ini")),
             [](const QString &p) { IniDatei::Lese_Zeilen(p); }},
            {"Fremdquelle CSV", Art::Text, ordner.filePath(QStringLiteral("quelle.csv")),
             [](const QString &p) { lookup::Lese_Tabellenblatt(p, QString()); }},
            {"Fremdquelle Arbeitsmappe", Art::Arbeitsmappe, ordner.filePath(QStringLiteral("quelle.xlsx")),
             [](const QString &p) { lookup::Lese_Tabellenblatt(p, QStringLiteral("Tabelle1")); }},
            {"Cismet-Auswahl", Art::Text, modul.GetCismet_Austauschdatei(),
             [this](const QString &) { TForm_GISKaufpreiskarte::Lese_Cismet_Datei(u); }},
            {"Ingrada-Auswahl", Art::Xml, modul.Ingrada_Verzeichnis + QStringLiteral("/V_IN.xml"),
             [this](const QString &) { TForm_GISKaufpreiskarte::Lese_GIS_Selektion(u); }},
            {"GeoMedia-Koordinaten", Art::Xml, modul.WebGis_Export_Verzeichnis + QStringLiteral("/FKENNZ_OUT.xml"),
             [this](const QString &) { TForm_GISKaufpreiskarte::Lese_Geomedia_Koordinaten(u); }},
            {"BTGIS-Auswahl", Art::Xml, modul.GetBTGIS_BT_XML(),
             [this](const QString &) { TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(u); }},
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
             [](const QString &p) {
                 // a file it cannot read gives none (its window says so)
                 if (!dbwart::Lies_GIS_Datei(p))
                     throw Exception(QStringLiteral("GIS Einstellungen konnten nicht geladen werden."));
             }},
        };
    }

    QTemporaryDir ordner;
    TModulspezifische_Einstellungen modul;
    TForm_GISKaufpreiskarte::Umgebung u;
};

// How the messages name the file a reader reads (a workbook: its part).
QString quelleInMeldung(const Leser &l)
{
    if (!l.quelle.isEmpty())
        return l.quelle;
    const QString datei = test::Dateiname_In_Meldung(l.pfad);
    return l.art == Art::Arbeitsmappe ? datei + QStringLiteral(" (Teil xl/workbook.xml)") : datei;
}

// Writes the content as the reader's file (a workbook: its part).
void schreibeLeserdatei(const Leser &l, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(l.pfad).path());
    QFile::remove(l.pfad);
    if (l.art == Art::Arbeitsmappe)
        schreibeArbeitsmappe(l.pfad, inhalt, inhalt.size());
    else
        ASSERT_TRUE(test::Schreibe_Bytes(l.pfad, inhalt)) << l.name;
}

long statuswertKB(const char *name)
{
    return test::Statuswert_KB(name);
}

struct Messung {
    long zuwachsMB = -1; // how far the peak of resident memory rose above the start
    QString meldung;
};

// Runs the reader in a child process whose peak of resident memory starts
// at its resident memory (so nothing the test did before counts) and
// returns how far the peak rose and what the clerk was told.
Messung inKindprozessMessen(const std::function<QString()> &lesen)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return {};
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[0]);
        QFile zuruecksetzen(QStringLiteral("/proc/self/clear_refs"));
        const bool ok = zuruecksetzen.open(QIODevice::WriteOnly) && zuruecksetzen.write("5") == 1;
        zuruecksetzen.close();
        const long vorher = statuswertKB("VmRSS");
        const QString meldung = lesen();
        const long zuwachs = ok ? (statuswertKB("VmHWM") - vorher) / 1024 : -1;
        const QByteArray antwort = QByteArray::number(qlonglong(zuwachs)) + '\n' + meldung.toUtf8();
        [[maybe_unused]] const ssize_t n = write(rohr[1], antwort.constData(), size_t(antwort.size()));
        _exit(0);
    }
    close(rohr[1]);
    QByteArray antwort;
    char puffer[4096];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
        antwort.append(puffer, n);
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    Messung m;
    const qsizetype zeilenende = antwort.indexOf('\n');
    if (zeilenende < 0)
        return m;
    m.zuwachsMB = antwort.left(zeilenende).toLong();
    m.meldung = QString::fromUtf8(antwort.mid(zeilenende + 1));
    return m;
}

// The readers of the environment and three more: the key tables (a text
// split at trenner, XML pairs with the key in the element schluessel) and
// the ALKIS answer. A key table that keeps fewer than mindestens keys
// fails with a message.
std::vector<Leser> alleLeser(Leserumgebung &umgebung, char trenner, const QString &schluessel, int mindestens)
{
    std::vector<Leser> leser = umgebung.leser();
    const auto schluesselliste = [=](bool xml) {
        return [=](const QString &p) {
            TSchluesselliste liste;
            QString fehler;
            const bool geladen = xml ? liste.Laden_aus_XML(p, QStringLiteral("e"), QStringLiteral("e"), schluessel,
                                                           QStringLiteral("w"), fehler)
                                     : liste.Laden_aus_Textdatei(p, QLatin1Char(trenner), QStringLiteral("#"), fehler);
            if (!geladen)
                throw Exception(fehler);
            if (liste.Anzahl() < mindestens)
                throw Exception(QStringLiteral("nur %1 Schlüssel").arg(liste.Anzahl()));
        };
    };
    leser.push_back({"Schluesselliste Text", Art::Text, umgebung.ordner.filePath(QStringLiteral("schluessel.txt")),
                     schluesselliste(false)});
    leser.push_back({"Schluesselliste XML", Art::Xml, umgebung.ordner.filePath(QStringLiteral("schluessel.xml")),
                     schluesselliste(true)});
    leser.push_back({"ALKIS-Antwort", Art::Xml, umgebung.ordner.filePath(QStringLiteral("alkis_output.xml")),
                     [](const QString &p) { cadastre::Lade_XML(p, QStringLiteral("e")); }});
    // answers that arrive in memory: their bytes count as what the reader holds
    leser.push_back({"Grafiksystem-Antwort", Art::Xml, umgebung.ordner.filePath(QStringLiteral("grafik.xml")),
                     [](const QString &p) {
                         TXMLIP_Grafik grafik {TGrafik_Vertrag {}};
                         if (!grafik.XMLProcessAbfrageergebnis(dateiinhalt(p)) && !grafik.Protokoll.isEmpty())
                             throw Exception(grafik.Protokoll.last());
                     },
                     QStringLiteral("Die Antwort des Grafiksystems")});
    leser.push_back({"Statistik-Protokoll", Art::Xml, umgebung.ordner.filePath(QStringLiteral("protokoll.xml")),
                     [](const QString &p) {
                         XmlBaum baum;
                         QString fehler;
                         if (!officialstats::Xml_Lesen(dateiinhalt(p), QStringLiteral("Das Protokoll"), baum, fehler))
                             throw Exception(fehler);
                     },
                     QStringLiteral("Das Protokoll")});
    return leser;
}

} // namespace

// Every other reader of files that a clerk or an outside program hands in:
// a nested file (XML) or an over-long line (text), and a file of 200 MB,
// each refused quickly with the message naming the file and without
// reading the big one.
TEST(Lesegrenzen, EveryReaderOfOutsideFilesRefusesDeepAndHugeFiles)
{
    Leserumgebung umgebung;
    const long vorher = hoechsterSpeicherMB();
    for (const Leser &l : umgebung.leser()) {
        QDir().mkpath(QFileInfo(l.pfad).path());
        const QString quelle = quelleInMeldung(l);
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

// A file just under the size limit made of short lines or empty elements
// would become millions of entries, each costing far more than its bytes:
// every reader refuses it by their count, naming the file, and the peak of
// its memory stays a small multiple of the file's size. A file of a few
// long texts is read within the same bound.
TEST(Lesegrenzen, FilesOfShortLinesJustUnderTheSizeLimitStayInBoundedMemory)
{
    const long grenzeMB = 4 * (Lesegrenzen::kMaxGroesse >> 20);
    Leserumgebung umgebung;
    std::vector<Leser> leser = alleLeser(umgebung, '\t', QStringLiteral("k"), 0);

    const qsizetype groesse = Lesegrenzen::kMaxGroesse - 1024;
    const QByteArray zeilen = QByteArray("k\tv\n").repeated(groesse / 4);
    const QByteArray elemente = "<e>" + QByteArray("<e/>\n").repeated((groesse - 7) / 5) + "</e>";
    for (const Leser &l : leser) {
        QDir().mkpath(QFileInfo(l.pfad).path());
        QFile::remove(l.pfad);
        const QByteArray &inhalt = l.art == Art::Text ? zeilen : elemente;
        if (l.art == Art::Arbeitsmappe) {
            schreibeArbeitsmappe(l.pfad, inhalt, inhalt.size());
        } else {
            QFile f(l.pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size()) << l.name;
        }
        const Messung m = inKindprozessMessen([&l] { return meldungDesLesers([&l] { l.lesen(l.pfad); }); });
        EXPECT_TRUE(m.meldung.startsWith(quelleInMeldung(l)
                                         + (l.art == Art::Text ? QStringLiteral(" enthält mehr als 1.000.000 Zeilen")
                                                               : QStringLiteral(" enthält mehr als 1.000.000 Knoten"))
                                         + QStringLiteral(" und wird nicht gelesen.")))
            << l.name << ": " << m.meldung.toStdString();
        EXPECT_GE(m.zuwachsMB, 0) << l.name;
        EXPECT_LT(m.zuwachsMB, grenzeMB) << l.name;
        QFile::remove(l.pfad);
    }

    // an answer of long texts just under the size limit: read, in the same bound
    const QString alkis = umgebung.ordner.filePath(QStringLiteral("texte_output.xml"));
    {
        QFile f(alkis);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Ergebnis>");
        for (int i = 0; i < 60; ++i)
            f.write("<t>" + QByteArray(1 << 20, 'x') + "</t>");
        f.write("</Ergebnis>");
    }
    const Messung m = inKindprozessMessen(
        [&alkis] { return meldungDesLesers([&alkis] { cadastre::Lade_XML(alkis, QStringLiteral("Ergebnis")); }); });
    EXPECT_EQ(m.meldung, QString());
    EXPECT_GE(m.zuwachsMB, 0);
    EXPECT_LT(m.zuwachsMB, grenzeMB);
}

namespace {

// AddressSanitizer guards every block with a zone of its own: a million
// small blocks cost it far more than they cost the program, so a file that
// is read is measured only without it.
constexpr bool kLeserSpeicherGemessen = test::kSpeicherMessbar;

// Files just under the size limit that a check must let through or refuse
// by its count of nodes or cells (each about 64 MB).
struct Grosse_Datei {
    const char *name;
    Art art;
    bool zellen; // only for the readers that split lines into cells
    bool abgewiesen; // refused by the count of nodes or cells
    QByteArray (*inhalt)();
};

QByteArray vieleZeilen(const QByteArray &zeile, qsizetype anzahl)
{
    return zeile.repeated(anzahl);
}

const Grosse_Datei kGrosse_Dateien[] = {
    // a million short lines: a key, a text, a line end (67 bytes each)
    {"eine Million kurzer Zeilen", Art::Text, false, false,
     [] {
         QByteArray d;
         d.reserve(67000000);
         for (int i = 0; i < 1000000; ++i)
             d += QByteArray::number(i).rightJustified(7, '0') + ';' + QByteArray(57, 'x') + "\r\n";
         return d;
     }},
    {"33 Zellen je Zeile", Art::Text, true, true,
     [] { return vieleZeilen(QByteArray("1;").repeated(32) + "1\r\n", 1000000); }},
    {"66 leere Felder je Zeile", Art::Text, true, true,
     [] { return vieleZeilen(QByteArray(66, ';') + '\n', 1000000); }},
    {"7 Zeilen mit 4,2 Millionen Zellen", Art::Text, true, true,
     [] { return vieleZeilen(QByteArray(600000, ';') + '\n', 7); }},
    // 999,999 elements, each with a text of 57 characters
    {"999.999 Elemente mit Text", Art::Xml, false, false,
     [] { return "<e>" + QByteArray("<e>" + QByteArray(57, 'x') + "</e>").repeated(999998) + "</e>"; }},
    {"Kommentare", Art::Xml, false, true, [] { return "<e>" + QByteArray("<!-- k -->").repeated(6000000) + "</e>"; }},
    {"Verarbeitungsanweisungen", Art::Xml, false, true,
     [] { return "<e>" + QByteArray("<?p x?>").repeated(8000000) + "</e>"; }},
    {"CDATA-Abschnitte", Art::Xml, false, true,
     [] { return "<e>" + QByteArray("<![CDATA[x]]>").repeated(4500000) + "</e>"; }},
};

} // namespace

// Files just under the size limit that pass the checks (a million short
// lines, 999,999 elements with text) are read by every reader as a stream,
// its memory below four times the file; files of more nodes (comments,
// instructions, CDATA sections) or more cells than the limits are refused
// with a message naming the file.
TEST(Lesegrenzen, FilesThatPassTheChecksAreReadWithinFourTimesTheirSize)
{
    Leserumgebung umgebung;
    std::vector<Leser> leser = alleLeser(umgebung, ';', QStringLiteral("e"), 900000);
    // the CSV source as the import reads it: row by row into the list
    for (Leser &l : leser)
        if (QLatin1String(l.name) == QLatin1String("Fremdquelle CSV"))
            l.lesen = [](const QString &p) {
                qint64 zeilen = 0;
                lookup::Lese_Quelle(
                    QStringLiteral("Data Source=%1").arg(p), QStringLiteral("SELECT * FROM [quelle$]"),
                    [](const lookup::Quellergebnis &) {},
                    [&zeilen](const QVariantList &, int) {
                        ++zeilen;
                        return true;
                    });
                if (zeilen < 900000)
                    throw Exception(QStringLiteral("nur %1 Zeilen").arg(zeilen));
            };

    const QStringList csvLeser {QStringLiteral("Fremdquelle CSV")};
    // the count of nodes is one check for all: the readers that build a
    // tree show it
    const QStringList baumLeser {QStringLiteral("ALKIS-Antwort"),        QStringLiteral("Schluesselliste XML"),
                                 QStringLiteral("Diagramm-Datei"),       QStringLiteral("Ingrada-Auswahl"),
                                 QStringLiteral("Grafiksystem-Antwort"), QStringLiteral("Statistik-Protokoll")};
    for (const Grosse_Datei &g : kGrosse_Dateien) {
        const QByteArray inhalt = g.inhalt();
        ASSERT_LT(inhalt.size(), Lesegrenzen::kMaxGroesse) << g.name;
        const long grenzeMB = 4 * (inhalt.size() >> 20);
        for (const Leser &l : leser) {
            const bool xml = l.art != Art::Text;
            if (xml != (g.art == Art::Xml) || (g.zellen && !csvLeser.contains(QLatin1String(l.name)))
                || (xml && g.abgewiesen && !baumLeser.contains(QLatin1String(l.name))))
                continue;
            schreibeLeserdatei(l, inhalt);
            QElapsedTimer uhr;
            uhr.start();
            const Messung m = inKindprozessMessen([&l] { return meldungDesLesers([&l] { l.lesen(l.pfad); }); });
            const qint64 ms = uhr.elapsed(); // shown, not held against a bound
            const QString grenze = quelleInMeldung(l) + QStringLiteral(" enthält ");
            if (g.abgewiesen) {
                const QString was = g.zellen ? QStringLiteral("mehr als 4.000.000 Zellen")
                                             : QStringLiteral("mehr als 1.000.000 Knoten");
                // the key table adds the offending line in brackets; a line
                // of 600,000 cells is refused by the cells of one line
                EXPECT_TRUE(m.meldung.startsWith(grenze + was + QStringLiteral(" und wird nicht gelesen."))
                            || (g.zellen
                                && m.meldung.startsWith(quelleInMeldung(l)
                                                        + QStringLiteral(" enthält eine Zeile von mehr als 16.384 "
                                                                         "Zellen und wird nicht gelesen."))))
                    << l.name << ", " << g.name << ": " << m.meldung.toStdString();
            } else {
                EXPECT_FALSE(m.meldung.startsWith(grenze))
                    << l.name << ", " << g.name << ": " << m.meldung.toStdString();
            }
            EXPECT_GE(m.zuwachsMB, 0) << l.name << ", " << g.name;
            if (kLeserSpeicherGemessen || g.abgewiesen)
                EXPECT_LT(m.zuwachsMB, grenzeMB) << l.name << ", " << g.name << ": " << m.meldung.toStdString();
            std::printf("%-26s %-36s %5ld MB (Grenze %ld MB) %6lld ms %s\n", l.name, g.name, m.zuwachsMB, grenzeMB,
                        static_cast<long long>(ms), qPrintable(m.meldung.left(100)));
            QFile::remove(l.pfad);
        }
    }
}

// Every reader of XML that a clerk or an outside program hands in, given a
// file of the wrong kind (an image), an empty one, one of blanks, one without
// an element and one cut short: each refuses it with a message naming the
// file (a file through the shared check of a whole document), none takes
// anything of it.
TEST(Lesegrenzen, XmlReadersRefuseImagesEmptyAndCutFiles)
{
    Leserumgebung umgebung;
    std::vector<Leser> leser = alleLeser(umgebung, ';', QStringLiteral("e"), 1);
    const QByteArray ganz = "<?xml version=\"1.0\"?><e><e><k>1</k><e>eins</e><w>x</w></e><e><k>2</k></e></e>";
    const struct {
        const char *name;
        QByteArray inhalt;
        const char *grund; // what the shared check says after the file's name
    } faelle[] = {
        {"Bild", test::Bilddatei(),
         " ist keine Textdatei (sie enthält Steuerzeichen, wie sie in Bildern, Archiven und Programmen stehen, das "
         "erste nach 8 Bytes) und wird nicht gelesen."},
        {"leer", QByteArray(), " ist leer und wird nicht gelesen."},
        {"nur Leerzeichen", "\xef\xbb\xbf \r\n\t\r\n", " ist leer und wird nicht gelesen."},
        {"ohne Element", "<?xml version=\"1.0\"?>\r\nSchl\xc3\xbcssel;Wert\r\n",
         " ist keine XML-Datei (sie enthält kein Element) und wird nicht gelesen."},
        {"abgeschnitten", ganz.left(ganz.size() / 2),
         " endet mitten im Dokument (ein Element bleibt offen): Sie ist wohl abgeschnitten und wird nicht gelesen."},
        {"mitten im Tag abgeschnitten", ganz.left(ganz.size() - 3),
         " endet mitten im Dokument (ein Element bleibt offen): Sie ist wohl abgeschnitten und wird nicht gelesen."},
    };
    int gelesen = 0;
    for (const Leser &l : leser) {
        if (l.art != Art::Xml)
            continue;
        ++gelesen;
        for (const auto &f : faelle) {
            QDir().mkpath(QFileInfo(l.pfad).path());
            ASSERT_TRUE(test::Schreibe_Bytes(l.pfad, f.inhalt));
            const QString meldung = meldungDesLesers([&l] { l.lesen(l.pfad); });
            // the chart reader names a file that does not open with markup (a
            // chart of the older program) as no chart file
            const bool keinDiagramm = QByteArray(l.name) == "Diagramm-Datei" && QByteArray(f.name) == "Bild";
            EXPECT_TRUE(meldung.contains(
                quelleInMeldung(l)
                + (keinDiagramm ? QStringLiteral(" ist keine Diagramm-Datei.") : QString::fromUtf8(f.grund))))
                << l.name << ", " << f.name << ": " << meldung.toStdString();
        }
        QFile::remove(l.pfad);
    }
    EXPECT_EQ(gelesen, 10);
}

// Every reader of a text file that a clerk or an outside program hands in
// (lookup files and individual tables, key lists, a foreign source's CSV
// sheet, a GIS answer, a statement loaded into an editor), given a file of
// another kind (an image), an empty one, one of blank lines only and one cut
// short within its last line: each refuses it with the message of the shared
// check naming the file, and the file stays as it was.
TEST(Lesegrenzen, TextReadersRefuseImagesEmptyAndCutFiles)
{
    Leserumgebung umgebung;
    std::vector<Leser> leser = alleLeser(umgebung, ';', QStringLiteral("e"), 1);
    leser.push_back({"Individualtabelle", Art::Text, umgebung.ordner.filePath(QStringLiteral("individual/Maerkte_1")),
                     [](const QString &p) { Lese_Individualtabellen(QFileInfo(p).path()); }});
    // a statement shown in an editor, like a key list kept by hand, may end
    // anywhere: it is not taken for cut short
    leser.push_back({"Anweisungsdatei", Art::Text, umgebung.ordner.filePath(QStringLiteral("abfrage.sql")),
                     [](const QString &p) { Lesegrenzen::Lies_Ganze_Textdatei(p); }});
    const QString abgeschnitten = QStringLiteral(
        " endet mitten in einer Zeile (ihrer letzten Zeile fehlt der Zeilenumbruch): Sie ist wohl abgeschnitten "
        "und wird nicht gelesen.");
    const struct {
        const char *name;
        QByteArray inhalt;
    } faelle[] = {{"Bild", test::Bilddatei()},
                  {"leer", QByteArray()},
                  {"nur Leerzeilen", "\xef\xbb\xbf \r\n\t\r\n\r\n"},
                  {"abgeschnitten", "Tabellenart=M\xe4rkte\r\n1;2;3\r\n4;5"}};
    int gelesen = 0;
    for (const Leser &l : leser) {
        if (l.art != Art::Text)
            continue;
        ++gelesen;
        const QString datei = quelleInMeldung(l);
        for (const auto &f : faelle) {
            const bool schnitt = QByteArray(f.name) == "abgeschnitten";
            QString soll;
            if (QByteArray(f.name) == "Bild")
                soll = test::Meldung_Keine_Textdatei(datei, 8);
            else if (!schnitt)
                soll = datei + QStringLiteral(" ist leer und wird nicht gelesen.");
            else if (QByteArray(l.name) == "Fremdquelle CSV")
                soll = datei
                       + QStringLiteral(" endet mitten in Zeile 3 (sie hat 2 Felder, die Überschrift nennt "
                                        "3): Sie ist wohl abgeschnitten und wird nicht gelesen.");
            else if (QByteArray(l.name) != "Anweisungsdatei" && QByteArray(l.name) != "Schluesselliste Text")
                soll = datei + abgeschnitten;
            else
                continue; // kept by hand or shown as it stands: it may end anywhere
            schreibeLeserdatei(l, f.inhalt);
            // the sheet's heading names three cells
            if (schnitt && QByteArray(l.name) == "Fremdquelle CSV")
                ASSERT_TRUE(test::Schreibe_Bytes(l.pfad, "A;B;C\r\n1;2;3\r\n4;5"));
            const QByteArray vorher = dateiinhalt(l.pfad);
            const QString meldung = meldungDesLesers([&l] { l.lesen(l.pfad); });
            EXPECT_TRUE(meldung.contains(soll)) << l.name << ", " << f.name << ": " << meldung.toStdString();
            EXPECT_EQ(dateiinhalt(l.pfad), vorher) << l.name << ", " << f.name;
        }
        QFile::remove(l.pfad);
    }
    EXPECT_EQ(gelesen, 6);
}

// The readers of workbooks (a sheet of a foreign source, the sheets of a
// reference-value or index workbook) given an image renamed, an empty file
// and one cut short: each is named, and why, and nothing is taken of it.
TEST(Lesegrenzen, WorkbookReadersRefuseImagesEmptyAndCutFiles)
{
    QTemporaryDir ordner;
    const QString ganz = ordner.filePath(QStringLiteral("ganz.xlsx"));
    schreibeArbeitsmappe(ganz, "<workbook><sheets><sheet name=\"Tabelle1\" r:id=\"rId1\"/></sheets></workbook>", 0);
    const QByteArray mappe = dateiinhalt(ganz);
    ASSERT_GT(mappe.size(), 100);
    const QString keine = QStringLiteral(" ist keine vollständige Arbeitsmappe (sie ist von anderer Art oder "
                                         "abgeschnitten) und wird nicht gelesen.");
    const struct {
        const char *name;
        QByteArray inhalt;
        QString grund;
    } faelle[] = {{"Bild", test::Bilddatei(), keine},
                  {"leer", QByteArray(), QStringLiteral(" ist leer und wird nicht gelesen.")},
                  {"abgeschnitten", mappe.left(mappe.size() / 2), keine}};
    const struct {
        const char *name;
        const char *datei;
        std::function<void(const QString &)> lesen;
    } leser[] = {
        {"Blaetter xlsx", "mappe.xlsx", [](const QString &p) { lookup::Arbeitsmappe_Blaetter(p); }},
        {"Blaetter xls", "mappe.xls", [](const QString &p) { lookup::Arbeitsmappe_Blaetter(p); }},
        {"Fremdquelle xlsx", "quelle.xlsx",
         [](const QString &p) { lookup::Lese_Tabellenblatt(p, QStringLiteral("Tabelle1")); }},
        {"Fremdquelle xls", "quelle.xls",
         [](const QString &p) { lookup::Lese_Tabellenblatt(p, QStringLiteral("Tabelle1")); }},
    };
    for (const auto &l : leser)
        for (const auto &f : faelle) {
            const QString pfad = ordner.filePath(QString::fromLatin1(l.datei));
            ASSERT_TRUE(test::Schreibe_Bytes(pfad, f.inhalt));
            EXPECT_EQ(meldungDesLesers([&] { l.lesen(pfad); }), QStringLiteral("Die Datei \"%1\"").arg(pfad) + f.grund)
                << l.name << ", " << f.name;
        }
}

namespace {

// Files whose few bytes would make a reader build far more than they are:
// entities of a document type, attributes, distinct names, one line of
// millions of cells, nodes of four bytes each. Each is refused, naming the
// file, before anything is built of it.
struct Dichte_Datei {
    const char *name;
    Art art;
    QByteArray (*inhalt)();
    const char *grund; // what the message says after "<file> enthält "
};

QByteArray entitaeten()
{
    // ten levels of ten references: a few kilobytes that expand to 10^9 characters
    QByteArray d = "<?xml version=\"1.0\"?>\n<!DOCTYPE e [\n<!ENTITY a0 \"" + QByteArray(1000, 'x') + "\">\n";
    for (int i = 1; i < 10; ++i)
        d += "<!ENTITY a" + QByteArray::number(i) + " \""
             + QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    d += "]>\n<e>" + QByteArray("&a9;").repeated(20000) + "</e>\n";
    return d;
}

const Dichte_Datei kDichte_Dateien[] = {
    {"Entitaeten einer DTD", Art::Xml, entitaeten, "eine Dokumenttypdefinition (DTD)"},
    {"verschiedene Attributnamen", Art::Xml,
     [] {
         QByteArray d = "<e";
         d.reserve(60000000);
         for (int i = 0; d.size() < 60000000; ++i)
             d += " a" + QByteArray::number(i).rightJustified(7, '0') + "=\"\"";
         return d + "/>";
     },
     "mehr als 10.000 verschiedene Namen von Elementen und Attributen"},
    {"Attribute", Art::Xml, [] { return "<e>" + QByteArray("<a b=\"\" c=\"\"/>").repeated(600000) + "</e>"; },
     "mehr als 1.000.000 Attribute"},
    {"verschiedene Elementnamen", Art::Xml,
     [] {
         QByteArray d = "<r>";
         d.reserve(12000000);
         for (int i = 0; i < 999998; ++i)
             d += "<n" + QByteArray::number(i) + "/>";
         return d + "</r>";
     },
     "mehr als 10.000 verschiedene Namen von Elementen und Attributen"},
    {"winzige Elemente", Art::Xml, [] { return "<e>" + QByteArray("<e/>").repeated(999998) + "</e>"; },
     "für ihre Größe zu viele Knoten und Attribute"},
    {"eine Zeile mit 2.000.000 Zellen", Art::Text, [] { return QByteArray(2000000, ';') + "\n"; },
     "eine Zeile von mehr als 16.384 Zellen"},
};

} // namespace

// Every reader refuses such a file before it builds anything of it, names
// the file and why, and stays within four times the file and the small
// base a reader has.
TEST(Lesegrenzen, DenseFilesAreRefusedBeforeAnythingIsBuilt)
{
    Leserumgebung umgebung;
    std::vector<Leser> leser = alleLeser(umgebung, ';', QStringLiteral("e"), 0);
    // the readers that split lines into cells
    const QStringList zellenLeser {QStringLiteral("Fremdquelle CSV")};
    for (const Dichte_Datei &g : kDichte_Dateien) {
        const QByteArray inhalt = g.inhalt();
        ASSERT_LT(inhalt.size(), Lesegrenzen::kMaxGroesse) << g.name;
        const long grenzeMB = (4 * inhalt.size() + Lesegrenzen::kSockel) >> 20;
        for (const Leser &l : leser) {
            if ((g.art == Art::Text) != (l.art == Art::Text)
                || (g.art == Art::Text && !zellenLeser.contains(QLatin1String(l.name))))
                continue;
            schreibeLeserdatei(l, inhalt);
            const Messung m = inKindprozessMessen([&l] { return meldungDesLesers([&l] { l.lesen(l.pfad); }); });
            EXPECT_TRUE(
                m.meldung.startsWith(quelleInMeldung(l) + QStringLiteral(" enthält ") + QString::fromUtf8(g.grund)))
                << l.name << ", " << g.name << ": " << m.meldung.toStdString();
            EXPECT_TRUE(m.meldung.contains(QStringLiteral("und wird nicht gelesen.")))
                << l.name << ", " << g.name << ": " << m.meldung.toStdString();
            EXPECT_GE(m.zuwachsMB, 0) << l.name << ", " << g.name;
            EXPECT_LT(m.zuwachsMB, grenzeMB) << l.name << ", " << g.name;
            std::printf("%-26s %-36s %5ld MB (Grenze %ld MB)\n", l.name, g.name, m.zuwachsMB, grenzeMB);
            QFile::remove(l.pfad);
        }
    }
}

// A request of the CSO GIS arrives in pieces up to its limit of 16 MB: the
// contracts of one just under it are read within four times its size, one
// of more nodes than the limit is refused with a message naming it.
TEST(Lesegrenzen, RequestsOfTheCsoGisAreReadWithinFourTimesTheirSize)
{
    const QByteArray vertrag = "<vertrag><vertrag_id>12345</vertrag_id></vertrag>";
    const QByteArray kopf = "<?xml version=\"1.0\"?><request_vertrag><selektion>";
    const QByteArray fuss = "</selektion></request_vertrag>";
    const qsizetype anzahl = (qsizetype(16) * 1024 * 1024 - kopf.size() - fuss.size()) / vertrag.size();
    struct Fall {
        const char *name;
        QByteArray request;
        qsizetype vertraege; // -1: refused
    };
    const Fall faelle[] = {
        {"Vertraege bis an die Grenze", kopf + vertrag.repeated(anzahl) + fuss, anzahl},
        {"Kommentare", kopf + QByteArray("<!---->").repeated(1100000) + fuss, -1},
    };
    for (const Fall &f : faelle) {
        const long grenzeMB = 4 * (f.request.size() >> 20);
        const Messung m = inKindprozessMessen([&f] {
            QStringList vertraege;
            const QString meldung = meldungDesLesers([&] {
                // the request of contracts needs neither settings nor database
                TCSO_GIS cso(nullptr, nullptr);
                for (qsizetype i = 0; i < f.request.size(); i += 65536)
                    cso.Sammle_Request(f.request.mid(i, 65536));
                EXPECT_TRUE(cso.Request_Empfangen());
                vertraege = cso.Werte_Request_aus();
            });
            return meldung.isEmpty() ? QString::number(vertraege.size()) : meldung;
        });
        if (f.vertraege >= 0)
            EXPECT_EQ(m.meldung, QString::number(f.vertraege)) << f.name;
        else
            EXPECT_EQ(m.meldung, QStringLiteral("Der Request des CSO-GIS enthält mehr als 1.000.000 Knoten und wird "
                                                "nicht gelesen."))
                << f.name;
        EXPECT_GE(m.zuwachsMB, 0) << f.name;
        if (kLeserSpeicherGemessen || f.vertraege < 0)
            EXPECT_LT(m.zuwachsMB, grenzeMB) << f.name;
        std::printf("%-26s %-36s %5ld MB (Grenze %ld MB) %s\n", "CSO-GIS-Request", f.name, m.zuwachsMB, grenzeMB,
                    qPrintable(m.meldung.left(100)));
    }
}
