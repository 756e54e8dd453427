// The frame of the document generators: the values of the dialog, the
// default file names, the template engine on files (target names, missing
// template, joining with page breaks) and the merge through the word
// processor.
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword_protokoll.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qz::documents;

namespace {

// Reads in binary mode, so "\r\n" reaches the comparisons unchanged. A file that cannot be opened
// gives an empty array, the same as an empty file.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own folder, recorded messages, generator and settings. The settings stay a
// member so that a test can change them and hand them to Vorbereiten() again, which rebuilds the
// values derived from them.
class TexterzeugungTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    qz::test::RecordingDialogs dialoge;
    TTexterzeugung t;
    Texteinstellungen e;

    void SetUp() override
    {
        // The slash at the end matters: the tests form file names by plain concatenation, as in
        // e.Pfad_Textvorlagen + "v.rtf".
        e = qz::test::Testeinstellungen(dir.path() + "/");
        QDir().mkpath(e.Pfad_Textvorlagen);
        t.Vorbereiten(e);
    }
};

} // namespace

TEST_F(TexterzeugungTest, StandardpaareUndBearbeiter)
{
    // position 2, no name lines, page number "Seite x von y"
    EXPECT_TRUE(t.Kopfzeile_Rechts.isEmpty());
    EXPECT_EQ(t.Name_GAA, "\\line ");
    EXPECT_TRUE(t.Seitenzahl.startsWith("Seite }{\\field{\\*\\fldinst {\\fs16  PAGE }}"));
    EXPECT_TRUE(t.Seitenzahl.contains("{\\fs16  von }"));
    // no font number of its own: a document the word processor saved may
    // number its fonts differently
    EXPECT_FALSE(t.Seitenzahl.contains("\\f1")) << t.Seitenzahl.toStdString();
    EXPECT_EQ(t.Bearbeiter_Name, "MUE");

    e.Name_GAA_Position = 0;
    e.Name_GAA[0] = "Gutachterausschuss";
    e.Name_GAA[2] = "Köln";
    e.Seitenzahl_Ja = false;
    e.Mitarbeiter_Kuerzel = {"ABC", "MUE"};
    e.Mitarbeiter_Namen = {"Anna", "Maria Müller"};
    t.Vorbereiten(e);
    // Both header values are fragments: they open a group with "{" and end in a backslash, so the
    // text that follows has to complete the control word and close the group.
    EXPECT_EQ(t.Kopfzeile_Rechts, "{\\header \\pard\\plain \\s17\\qr\\");
    EXPECT_EQ(t.Kopfzeile_Ausrichtung, "{\\header \\pard\\plain \\s17\\ql\\");
    EXPECT_EQ(t.Name_GAA, "Gutachterausschuss\\line \\line K\\u246?ln\\line ");
    EXPECT_TRUE(t.Seitenzahl.isEmpty());
    // The two lists belong together by index: "MUE" is at position 1 and so gets the name at
    // position 1. Earlier in this test the short code itself was the result.
    EXPECT_EQ(t.Bearbeiter_Name, "Maria Müller");
}

TEST_F(TexterzeugungTest, DokumentartenUndVorgabenamen)
{
    t.Suchart = 105;
    t.Vorbereiten(e);
    EXPECT_EQ(t.Vorgabe_Dateipfad(), e.Pfad_Statistiken + "MUE Mitteilung BBR.rtf");
    EXPECT_EQ(t.Art().Caption, "Speichern einer neuen Mitteilung");

    t.Suchart = 1;
    // The variant chooses within one Suchart: here it changes both the file name and the caption
    // to the internal form.
    t.Dokumentvariante = 1;
    t.Vorbereiten(e);
    EXPECT_EQ(t.Vorgabe_Dateipfad(), e.Pfad_Kaufpreisauskuenfte + "MUE Kaufpreisauskunft intern.rtf");
    EXPECT_EQ(t.Art().Caption, "Speichern einer neuen internen Kaufpreisauskunft");
    EXPECT_TRUE(t.Art().Kaufpreisauskunft);

    // a kind the table does not list has no default name
    t.Suchart = 19;
    // Vorbereiten() has not run again since Suchart changed, so the kind is looked up at the time
    // of the call.
    EXPECT_TRUE(t.Vorgabe_Dateipfad().isEmpty());

    // a user name from the database stays a file name inside the folder
    e.Benutzer = "../x/y";
    t.Suchart = 104;
    t.Vorbereiten(e);
    // Dots and slashes each become an underscore: "../" turns into "___" and "x/y" into "x_y", so
    // the name cannot lead out of the folder.
    EXPECT_EQ(t.Vorgabe_Dateipfad(), e.Pfad_Statistiken + "___x_y Mitteilung GEWOS.rtf");
}

TEST_F(TexterzeugungTest, ArtenDieMehrInformationenBrauchen)
{
    EXPECT_NO_THROW(TTexterzeugung::Pruefe_Suchart(104));
    // Caught by hand because the wording is checked too; FAIL() is reached only if nothing was
    // thrown.
    try {
        TTexterzeugung::Pruefe_Suchart(121);
        FAIL();
    } catch (const qz::Exception &ex) {
        EXPECT_EQ(ex.message(), "Bei der Texterzeugung Sachwert-Marktanpssungsfunktion, Bodenpreisindex und "
                                "Liegenschaftszinssatz müssen zusätzliche Informationen übergeben werden.");
    }
    // Each check has its own set of refused kinds: Pruefe_Ableitung() lets 125 pass but refuses
    // 121.
    EXPECT_THROW(TTexterzeugung::Pruefe_SWManp(123), qz::Exception);
    EXPECT_NO_THROW(TTexterzeugung::Pruefe_Ableitung(125));
    EXPECT_THROW(TTexterzeugung::Pruefe_Ableitung(121), qz::Exception);
}

TEST_F(TexterzeugungTest, ZielnamenUndGeoeffneteDatei)
{
    const QString vorlage = e.Pfad_Textvorlagen + "v.rtf";
    qz::test::Schreibe_Datei(vorlage, "{\\rtf1 @A@}\r\n");
    const QString ordner = dir.path() + "/Ziel/";
    // no extension: ".rtf" added; a missing folder is created
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "a", {TauschObjekt::Text("@A@", "1")}, false, false),
              ordner + "a.rtf");
    EXPECT_EQ(lies(ordner + "a.rtf"), "{\\rtf1 1}\r\n");
    // The extension is compared without regard to case, so "B.RTF" does not become "B.RTF.rtf".
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "B.RTF", {}, false, false), ordner + "B.RTF");
    // an existing file not in use is overwritten
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "a.rtf", {TauschObjekt::Text("@A@", "2")}, false, false),
              ordner + "a.rtf");
    EXPECT_EQ(lies(ordner + "a.rtf"), "{\\rtf1 2}\r\n");
    // open in the word processor (its lock file): "(1)", then "(2)"
    qz::test::Schreibe_Datei(ordner + ".~lock.a.rtf#", "x");
    // The existence of ".~lock.<name>#" beside the document is enough to count as open. The number
    // goes before the extension.
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "a.rtf", {}, false, false), ordner + "a(1).rtf");
    qz::test::Schreibe_Datei(ordner + ".~lock.a(1).rtf#", "x");
    // The first lock file is still there, so a.rtf and a(1).rtf are both taken and the count moves
    // on to 2.
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "a.rtf", {}, false, false), ordner + "a(2).rtf");
    EXPECT_EQ(lies(ordner + "a.rtf"), "{\\rtf1 2}\r\n");
    // locked by another program
    const int fd = ::open(QFile::encodeName(ordner + "B.RTF").constData(), O_RDWR);
    // flock() belongs to the open file description, so a second open in the same process meets the
    // lock as another program would. The assertion also catches a failed open, as flock() fails on
    // -1.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(t.Vorlage_Ausfuellen(vorlage, ordner + "B.RTF", {}, false, false), ordner + "B(1).RTF");
    ::close(fd);
    // Moving to another name happens without a message; the caller learns of it only from the
    // returned path.
    EXPECT_TRUE(dialoge.messages.isEmpty());
}

TEST_F(TexterzeugungTest, FehlendeVorlage)
{
    EXPECT_FALSE(t.Vorlage_Vorhanden("KP-Auskunft_UBBL_extern.rtf"));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.texts().first().startsWith(
        "Die benötigte Textvorlage (\"KP-Auskunft_UBBL_extern.rtf\") wurde nicht gefunden.\r\r"));

    const QString ziel = dir.path() + "/z.rtf";
    // A missing template gives an empty path and leaves no target file. The message count goes on
    // from the one above, hence 2.
    EXPECT_TRUE(t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "fehlt.rtf", ziel, {}, true, false).isEmpty());
    ASSERT_EQ(dialoge.messages.size(), 2);
    EXPECT_TRUE(dialoge.texts().last().startsWith("Folgende Textvorlage wurde nicht gefunden:\r\r"));
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(TexterzeugungTest, ZweiDokumenteMitSeitenwechselVerbunden)
{
    qz::test::Schreibe_Datei(e.Pfad_Textvorlagen + "Seitenwechsel.rtf", "\\par \r\n\\page \r\n");
    t.Seitenwechsel_einlesen();
    // The line breaks of the template file are dropped; only the RTF commands remain.
    EXPECT_EQ(t.Seitenwechsel_Text, "\\par \\page ");

    qz::test::Schreibe_Datei(e.Pfad_Textvorlagen + "einzel.rtf",
                             "{\\pard\\b Vertrag @NR@\\par}\r\n{\\pard @TEXT@\\par}\r\n");
    qz::test::Schreibe_Datei(e.Pfad_Textvorlagen + "rahmen.rtf",
                             "{\\rtf1\\ansi\\viewkind4\\viewscale100{\\fonttbl{\\f0 Arial;}}\r\n@DOKUMENTE@\r\n}\r\n");
    QString dokumente;
    // These values test the escaping: a brace and a backslash that would otherwise be read as RTF,
    // and a placeholder inside a value. "@F3@" has a replacement of its own, yet must stay as it
    // is because inserted text is not searched again.
    const QStringList werte {"{Klammer", "Back\\slash @F3@"};
    for (int i = 0; i < werte.size(); ++i) {
        const QString einzel = dir.path() + QStringLiteral("/einzel%1.rtf").arg(i);
        ASSERT_FALSE(t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "einzel.rtf", einzel,
                                          {TauschObjekt::Text("@NR@", QString::number(i + 1)),
                                           TauschObjekt::Text("@TEXT@", werte[i]), TauschObjekt::Text("@F3@", "x")},
                                          false, false)
                         .isEmpty());
        // The page break follows every document, the last one included, so two documents give two
        // breaks.
        dokumente += QString::fromLatin1(lies(einzel)).remove("\r\n") + t.Seitenwechsel_Text;
    }
    const QString ziel = dir.path() + "/gesamt.rtf";
    // RTF() inserts the joined documents as markup; Text() would escape their braces and commands
    // and show them as plain text.
    t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "rahmen.rtf", ziel, {TauschObjekt::RTF("@DOKUMENTE@", dokumente)}, false,
                         false);
    const QString gesamt = QString::fromLatin1(lies(ziel));
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(gesamt)) << gesamt.toStdString();
    EXPECT_EQ(gesamt.count("\\page "), 2);
    EXPECT_TRUE(gesamt.contains("\\{Klammer"));
    EXPECT_TRUE(gesamt.contains("Back\\\\slash @F3@"));
    // The view settings of the frame, \viewkind4\viewscale100, are replaced while filling.
    EXPECT_TRUE(gesamt.startsWith("{\\rtf1\\ansi\\viewkind1\\viewzk2{\\fonttbl"));
}

TEST_F(TexterzeugungTest, ZusammenfuehrenUeberDieTextverarbeitung)
{
    QStringList befehle;
    // The factory supplies a recorder in place of the word processor, and the commands are
    // collected in befehle, which must therefore outlive each use of the factory.
    TUtilsWord::Fabrik_Setzen([&befehle] {
        auto p = std::make_unique<TUtilsWord_Protokoll>();
        p->Mitschrift = &befehle;
        return p;
    });
    qz::test::Schreibe_Datei(e.Pfad_Textvorlagen + "v.rtf", "{\\rtf1 x}");
    // "Gesamt.rtf1" does not end in ".rtf", so the filled file is first called "Gesamt.rtf1.rtf".
    // The word processor opens that one and saves it as "Gesamt.rtf", the path returned; the
    // intermediate file is then removed.
    const QString ziel = dir.path() + "/Gesamt.rtf1";
    const QString ergebnis = t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "v.rtf", ziel, {}, true, true);
    EXPECT_EQ(ergebnis, dir.path() + "/Gesamt.rtf");
    EXPECT_EQ(befehle,
              (QStringList {"Connect", "FileOpen " + ziel + ".rtf", "ViewPage", "ViewZoom 2 1", "EndOfDocument",
                            "FileSaveAs " + dir.path() + "/Gesamt.rtf", "FileClose", "FileExit 1"}));
    EXPECT_FALSE(QFile::exists(ziel + ".rtf"));
    // The factory is set for the whole class and its lambda refers to the local befehle, so it has
    // to be taken out before the test ends.
    TUtilsWord::Fabrik_Setzen({});
}

TEST_F(TexterzeugungTest, AnzeigenNurWennEingeschaltet)
{
    qz::test::Schreibe_Datei(e.Pfad_Textvorlagen + "v.rtf", "{\\rtf1 x}");
    QStringList gezeigt;
    t.Anzeigen = [&gezeigt](const QString &p) {
        gezeigt << p;
        return true;
    };
    // The fourth argument asks for the document to be shown; Anzeigen then receives the path of
    // the finished file.
    t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "v.rtf", dir.path() + "/a.rtf", {}, true, false);
    // The request alone is not enough: with Word_Starten off, the same call for b.rtf no longer
    // reaches Anzeigen.
    e.Word_Starten = false;
    t.Vorbereiten(e);
    t.Vorlage_Ausfuellen(e.Pfad_Textvorlagen + "v.rtf", dir.path() + "/b.rtf", {}, true, false);
    EXPECT_EQ(gezeigt, QStringList {dir.path() + "/a.rtf"});
}

TEST_F(TexterzeugungTest, Logdatei)
{
    t.Logfile_Oeffnen();
    t.Schreibe_Logfile("Mitte");
    t.Logfile_Schliessen();
    // Each entry is followed by two line ends, and opening and closing write entries of their own.
    // The file is read after closing, when its content has been written out.
    EXPECT_EQ(lies(e.Pfad_Temp + "Logfile_Temp_MUE_Textausgabe.txt"),
              "Logfile öffnen\r\n\r\nMitte\r\n\r\nLogfile schliessen\r\n\r\n");
}
