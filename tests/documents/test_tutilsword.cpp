// The word-processor session's own operations over its commands, seen
// through the recorder.
#include "documents/tutilsword_protokoll.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qz::documents;

// Runs the operations of TUtilsWord on a TUtilsWord_Protokoll, which notes each command as text in
// Befehle instead of needing a word processor. The tests compare that list as a whole, so the
// order and number of commands count as much as their arguments. Commands named in Fehlschlagen
// fail but are still noted, and Verbindbar set to false makes the connection itself fail. Together
// they show which operations swallow an error, which report it in a dialog and which throw.
TEST(TUtilsWordTest, OperationenUeberBefehle)
{
    TUtilsWord_Protokoll w;
    // Zero still inserts one paragraph: this call and the next one account for the three
    // InsertPara entries, one plus two.
    w.Absatz_Einfuegen(0);
    w.Absatz_Einfuegen(2);
    // Level 5 falls back to the style Standard and returns 1, while 91 selects Liste and 2 the
    // second heading.
    EXPECT_EQ(w.Formatvorlage_Setzen(5), 1);
    w.Formatvorlage_Setzen(91);
    w.Formatvorlage_Setzen(2);
    w.Platzhalter_Entfernen("@INHALT@");
    // Alignment 1 adds CenterPara after the text; the 7 below adds no alignment command.
    w.Text_Einfuegen("x", 1);
    w.Text_Einfuegen("y", 7);
    EXPECT_EQ(w.Befehle, (QStringList {"InsertPara", "InsertPara", "InsertPara", "Style Standard", "Style Liste",
                                       "Style Überschrift 2", "EditReplace @INHALT@||ReplaceOne", "Insert x",
                                       "CenterPara", "Insert y"}));
    // The factor is 28.345 points per centimetre: 2.5 * 28.345 = 70.8625.
    EXPECT_FLOAT_EQ(TUtilsWord::Zentimeter_in_Punkte(2.5), 70.8625f);
}

TEST(TUtilsWordTest, TabellenVerzeichnisVorlagenUndDokumentende)
{
    TUtilsWord_Protokoll w;
    // The cells are selected first with CharRight and merged afterwards.
    w.Zellen_Verbinden(2);
    w.Zellen_Teilen(3);
    w.Tabellenrahmen_Setzen();
    w.Inhaltsverzeichnis_Einfuegen();
    // The size "10,6" is rounded to 11, and a true flag is written as -1. The empty name in the
    // next call skips FormatStyle and sends only the font.
    w.Formatvorlage_Definieren("Verzeichnis 2", "Arial", "10,6", false, true, false);
    w.Formatvorlage_Definieren("", "Tahoma", "9", true, false, true);
    // Deletes one time more than the number given: three EditClear for 2, one for 0. With true,
    // the work is enclosed by ViewNormal and ViewPage.
    w.Dokumentende_Bereinigen(2, true);
    w.Dokumentende_Bereinigen(0, false);
    EXPECT_EQ(w.Befehle, (QStringList {"CharRight 2 1",
                                       "TableMergeCells",
                                       "TableSplitCells 3",
                                       "FormatBordersAndShading 2 2 2 2 1 1",
                                       "EditReplace @INHALTSVERZEICHNIS@||ReplaceOne",
                                       "FormatHeadingNumbering 3",
                                       "InsertTableOfContents 1 4",
                                       "FormatStyle Verzeichnis 2",
                                       "FormatDefineStyleFont Arial|11|0|-1|0",
                                       "FormatDefineStyleFont Tahoma|9|-1|0|-1",
                                       "ViewNormal",
                                       "EndOfDocument",
                                       "LineUp 1",
                                       "EditClear 1",
                                       "EditClear 1",
                                       "EditClear 1",
                                       "StartOfDocument",
                                       "ViewPage",
                                       "EndOfDocument",
                                       "LineUp 1",
                                       "EditClear 1",
                                       "StartOfDocument"}));
    // Sizes use a decimal comma and may have blanks around them; text that is no number gives 0
    // instead of an error.
    for (const auto &[text, punkte] : {std::pair {"10", 10}, {" 8,4 ", 8}, {"", 0}, {"groß", 0}})
        EXPECT_EQ(TUtilsWord::Schriftgrad(text), punkte) << text;

    // errors of the style definition and of the cleaning are swallowed
    w.Befehle.clear();
    // The first failure ends each operation: no font command follows FormatStyle, and neither
    // EditClear nor StartOfDocument follows LineUp.
    w.Fehlschlagen = {"FormatStyle", "LineUp"};
    w.Formatvorlage_Definieren("X", "Arial", "10", false, false, false);
    w.Dokumentende_Bereinigen(1, false);
    EXPECT_EQ(w.Befehle, (QStringList {"FormatStyle X", "EndOfDocument", "LineUp 1"}));
    // Merging cells, by contrast, passes its error on to the caller.
    w.Fehlschlagen = {"TableMergeCells"};
    EXPECT_THROW(w.Zellen_Verbinden(1), Textverarbeitungsfehler);
}

TEST(TUtilsWordTest, FehlerBeimOeffnenUndSpeichern)
{
    qz::test::RecordingDialogs dialoge;
    TUtilsWord_Protokoll w;
    w.Fehlschlagen = {"FileOpen", "FileSaveAs", "InsertFile", "EditReplace"};
    EXPECT_FALSE(w.Dokument_Oeffnen("/x.rtf", true));
    w.Datei_Speichern_unter("/x.docx");
    EXPECT_FALSE(w.Datei_Einfuegen("/y.rtf"));
    w.Text_Ersetzen("a", "b", false);
    // Four commands fail but only two messages appear: opening and saving report to the user,
    // inserting a file just returns false, and replacing stays silent.
    ASSERT_EQ(dialoge.messages.size(), 2);
    EXPECT_TRUE(dialoge.texts()[0].startsWith("Fehler beim Aufruf der Textverarbeitung!"));
    EXPECT_TRUE(dialoge.texts()[1].startsWith("Vermutlich ist bereits ein Dokument mit gleichem Namen"));

    w.Verbindbar = false;
    w.Befehle.clear();
    EXPECT_FALSE(w.Dokument_Oeffnen("/x.rtf", true));
    // Without a connection the operation stops at once, so FileOpen is never attempted.
    EXPECT_EQ(w.Befehle, QStringList {"Connect"});
}

TEST(TUtilsWordTest, RtfEinfuegenUeberTemporaereDatei)
{
    QTemporaryDir dir;
    TUtilsWord_Protokoll w;
    w.RTF_Einfuegen(dir.path(), "{\\rtf1 x}");
    ASSERT_EQ(w.Befehle.size(), 1);
    // Only the beginning of the temporary name is compared, as the rest is not fixed here.
    EXPECT_TRUE(w.Befehle[0].startsWith("InsertFile " + dir.path() + "/GMB_tmp_"));
    // The temporary file has to be gone once it has been inserted.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(TUtilsWordTest, GrafikNurWennDieDateiDaIst)
{
    QTemporaryDir dir;
    QFile bild(dir.filePath("b.png"));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    // An empty file is enough, because only its existence matters here.
    bild.close();
    TUtilsWord_Protokoll w;
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "", "/d.rtf");
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "fehlt.png", "/d.rtf");
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "b.png", "/d.rtf");
    // All three commands come from the last call. For an empty or missing picture name the
    // document is not even saved.
    EXPECT_EQ(w.Befehle, (QStringList {"InsertPicture " + dir.filePath("b.png"), "CenterPara", "FileSaveAs /d.rtf"}));
}

TEST(TUtilsWordTest, OhneTextverarbeitung)
{
    // The factory is static and stays empty after this test, so a test that calls Erzeugen later
    // must set its own.
    TUtilsWord::Fabrik_Setzen({});
    EXPECT_THROW(TUtilsWord::Erzeugen(), Textverarbeitungsfehler);
}
