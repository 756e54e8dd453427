#include "cadastre/alkisxml.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "officialstats/common/tschluesselliste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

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
