// The rules of attached photos, documents and web addresses.

#include "contract/externe_objekte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qz::contract;

// Checks the rules for attached objects by feeding paths, addresses and house numbers to free
// functions and comparing the answers. The rules come in two layers: small tests of the text alone
// give kind, ending and type, and Pruefe_Neues_Objekt then fills a Neues_Objekt for a new entry.
// That last step also depends on the disk, so its test creates a real file first.
TEST(ExterneObjekte, KindsOfFiles)
{
    struct Fall {
        const char *pfad;
        bool url;
        bool bild;
        bool dokument;
        const char *endung;
        const char *typ;
    };
    // Ending and type differ: "/akten/liste.xlsx" gives the full ending ".xlsx" but the type
    // "xls", cut to three letters with its case kept. A web address gets ".htm" whatever its path
    // ends in, and a dot in a folder name starts no extension.
    const Fall faelle[] = {
        {"C:\\Fotos\\haus.JPG", false, true, false, "", "JPG"},
        {"/fotos/haus.jpeg", false, false, false, "", "jpe"}, // .jpeg is no picture of the viewer
        {"/fotos/plan.png", false, true, false, "", "png"},
        {"/akten/vertrag.pdf", false, false, true, ".pdf", "pdf"},
        {"/akten/vertrag.PDF", false, false, false, "", "PDF"}, // documents by their exact extension
        {"/akten/brief.docx", false, false, true, ".docx", "doc"},
        {"/akten/liste.xlsx", false, false, true, ".xlsx", "xls"},
        {"/archiv/scan.jpm", false, false, true, ".jpm", "jpm"},
        {"https://example.org/karte.html", true, false, true, ".htm", "htm"},
        {"https://example.org/foto.png", true, true, true, ".htm", "png"}, // the address decides
        {"/ordner.mit.punkt/datei", false, false, false, "", ""},
    };
    for (const Fall &f : faelle) {
        const QString p = QString::fromLatin1(f.pfad);
        EXPECT_EQ(Ist_Bilddatei(p), f.bild) << f.pfad;
        EXPECT_EQ(Ist_Dokument(p, f.url), f.dokument) << f.pfad;
        EXPECT_EQ(Get_Dokumentendung(p, f.url).toStdString(), f.endung) << f.pfad;
        EXPECT_EQ(Objekttyp(p).toStdString(), f.typ) << f.pfad;
    }
    EXPECT_EQ(Ablageort(1), QStringLiteral("externer Datei"));
    EXPECT_EQ(Ablageort(0), QStringLiteral("Datenbank"));
}

TEST(ExterneObjekte, OnlyWebAddressesOpenInTheBrowser)
{
    EXPECT_TRUE(Webadresse(QStringLiteral("https://www.example.org/a?b=1")));
    // Blanks around an address do not spoil it.
    EXPECT_TRUE(Webadresse(QStringLiteral(" http://example.org ")));
    for (const char *nein : {"file:///etc/passwd", "C:\\Windows\\system32\\cmd.exe", "javascript:alert(1)",
                             "ftp://example.org/x", "calc.exe & del *", "http://", "mailto:a@b.de", ""})
        EXPECT_FALSE(Webadresse(QString::fromLatin1(nein))) << nein;
}

TEST(ExterneObjekte, HouseNumberOfTheArchive)
{
    struct Fall {
        const char *text, *nummer, *zusatz;
    };
    // Neither part comes back empty: a missing number becomes "0" and a missing suffix "keine", so
    // "b" gives "0" and "b".
    const Fall faelle[] = {{"12a", "12", "a"}, {"12", "12", "keine"}, {"", "0", "keine"}, {"b", "0", "b"}};
    for (const Fall &f : faelle) {
        const Hausnummer h = Teile_Hausnummer(QString::fromLatin1(f.text));
        EXPECT_EQ(h.Nummer.toStdString(), f.nummer) << f.text;
        EXPECT_EQ(h.Zusatz.toStdString(), f.zusatz) << f.text;
    }
}

TEST(ExterneObjekte, NewObjectsNeedAnExistingFileOrAnAddress)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("foto.jpeg"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();

    Neues_Objekt o;
    ASSERT_TRUE(Pruefe_Neues_Objekt(datei, false, 0, o));
    EXPECT_EQ(o.Typ, QStringLiteral("jpe"));
    EXPECT_EQ(o.Pfad, datei);
    EXPECT_TRUE(o.Inhalt_Laden); // stored in the database
    // The same o is passed again, so the call has to overwrite the true that storage place 0 left
    // in Inhalt_Laden.
    ASSERT_TRUE(Pruefe_Neues_Objekt(datei, false, 1, o));
    EXPECT_FALSE(o.Inhalt_Laden); // kept outside

    // A fresh object shows that a refused call leaves the path unfilled; blanks alone count as no
    // address.
    Neues_Objekt leer;
    EXPECT_FALSE(Pruefe_Neues_Objekt(dir.filePath(QStringLiteral("weg.png")), false, 0, leer));
    EXPECT_FALSE(Pruefe_Neues_Objekt(QStringLiteral("  "), true, 1, leer));
    EXPECT_TRUE(leer.Pfad.isEmpty());
    ASSERT_TRUE(Pruefe_Neues_Objekt(QStringLiteral("https://example.org/seite.html"), true, 1, o));
    EXPECT_FALSE(o.Inhalt_Laden);
    EXPECT_EQ(o.Typ, QStringLiteral("htm"));
}
