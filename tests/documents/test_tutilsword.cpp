// The word-processor session's own operations over its commands, seen
// through the recorder.
#include "documents/tutilsword_protokoll.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qz::documents;

TEST(TUtilsWordTest, OperationenUeberBefehle)
{
    TUtilsWord_Protokoll w;
    w.Absatz_Einfuegen(0);
    w.Absatz_Einfuegen(2);
    EXPECT_EQ(w.Formatvorlage_Setzen(5), 1);
    w.Formatvorlage_Setzen(91);
    w.Formatvorlage_Setzen(2);
    w.Platzhalter_Entfernen("@INHALT@");
    w.Text_Einfuegen("x", 1);
    w.Text_Einfuegen("y", 7);
    EXPECT_EQ(w.Befehle, (QStringList {"InsertPara", "InsertPara", "InsertPara", "Style Standard", "Style Liste",
                                       "Style Überschrift 2", "EditReplace @INHALT@||ReplaceOne", "Insert x",
                                       "CenterPara", "Insert y"}));
    EXPECT_FLOAT_EQ(TUtilsWord::Zentimeter_in_Punkte(2.5), 70.8625f);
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
    ASSERT_EQ(dialoge.messages.size(), 2);
    EXPECT_TRUE(dialoge.texts()[0].startsWith("Fehler beim Aufruf der Textverarbeitung!"));
    EXPECT_TRUE(dialoge.texts()[1].startsWith("Vermutlich ist bereits ein Dokument mit gleichem Namen"));

    w.Verbindbar = false;
    w.Befehle.clear();
    EXPECT_FALSE(w.Dokument_Oeffnen("/x.rtf", true));
    EXPECT_EQ(w.Befehle, QStringList {"Connect"});
}

TEST(TUtilsWordTest, RtfEinfuegenUeberTemporaereDatei)
{
    QTemporaryDir dir;
    TUtilsWord_Protokoll w;
    w.RTF_Einfuegen(dir.path(), "{\\rtf1 x}");
    ASSERT_EQ(w.Befehle.size(), 1);
    EXPECT_TRUE(w.Befehle[0].startsWith("InsertFile " + dir.path() + "/GMB_tmp_"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(TUtilsWordTest, GrafikNurWennDieDateiDaIst)
{
    QTemporaryDir dir;
    QFile bild(dir.filePath("b.png"));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    bild.close();
    TUtilsWord_Protokoll w;
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "", "/d.rtf");
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "fehlt.png", "/d.rtf");
    w.Grafik_Einfuegen_und_Speichern(dir.path(), "b.png", "/d.rtf");
    EXPECT_EQ(w.Befehle, (QStringList {"InsertPicture " + dir.filePath("b.png"), "CenterPara", "FileSaveAs /d.rtf"}));
}

TEST(TUtilsWordTest, OhneTextverarbeitung)
{
    TUtilsWord::Fabrik_Setzen({});
    EXPECT_THROW(TUtilsWord::Erzeugen(), Textverarbeitungsfehler);
}
