// The stated criteria as document text, the single documents of a combined
// free selection (names, deletion, merge through the recorder) and the
// attachment pages of the chosen contracts.
#include "documents/einzeldokumente.h"
#include "documents/selektionskriterien.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword_protokoll.h"
#include "documents/vertragsanlagen.h"
#include "platform/data/memorydataset.h"
#include "tests/documents/testdateien.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;

namespace {

using S = Selektionskriterien;

// Labels and criteria are joined by position: a bold label, its value, and "; " between the pairs
// but not after the last one.
TEST(Selektionskriterien, BeschriftungFettUndNichtZeichen)
{
    const QStringList bez {"Ort / Gemeinde(n):", "Straße(n):", "Geeignet:"};
    const QStringList krit {"Nordheim|Südtal", "\\Am Anger", "Ja"};
    // The variant without RTF leaves the data unescaped, yet the \b and \b0 codes around the
    // labels remain in its result.
    EXPECT_EQ(S::Ausgabe_der_Selektionskriterien_KeinRTF(bez, krit),
              "\\b Ort / Gemeinde(n):\\b0  Nordheim|Südtal; \\b Straße(n):\\b0  \\Am Anger; \\b Geeignet:\\b0  Ja");
    // RTF: the NOT sign doubled, the other characters escaped
    EXPECT_EQ(S::Ausgabe_der_Selektionskriterien(bez, krit),
              "\\b Ort / Gemeinde(n):\\b0  Nordheim|S\\u252?dtal; \\b Stra\\u223?e(n):\\b0  \\\\Am Anger; "
              "\\b Geeignet:\\b0  Ja");
    EXPECT_EQ(S::Ausgabe_der_Selektionskriterien({}, {}), "");
    // After C++ unescaping this text holds two backslashes, which RTF displays as one. The variant
    // checked next holds a single one.
    EXPECT_TRUE(S::Ausgabe_der_Logischen_Operatoren().contains("NICHT (Tastatursymbol < \\\\ >)"));
    EXPECT_TRUE(S::Ausgabe_der_Logischen_Operatoren_KeinRTF().contains("NICHT (Tastatursymbol < \\ >)"));
    EXPECT_EQ(S::Kriterien_und_Operatoren({"A:"}, {"{1}"}),
              "\\b A:\\b0  \\{1\\}\\par \\par " + S::Ausgabe_der_Logischen_Operatoren());
}

// Checks the names by which the merge finds its files. The user name goes in after "Temp_", with
// characters that could form a path replaced by underscores: "../a" becomes "___a", which gives
// Temp____a_fr_Sel_X.rtf.
TEST(Einzeldokumente, NamenUndZiele)
{
    EXPECT_EQ(Einzeldokumente::Hochformat().size(), 6);
    EXPECT_EQ(Einzeldokumente::Querformat().size(), 18);
    EXPECT_EQ(Einzeldokumente::Dateiname(Einzeldokumente::Hochformat().first(), "MUE"),
              "Temp_MUE_fr_Sel_KP-Auskunft_UBBL_extern.rtf");
    // a user name never leaves the folder
    EXPECT_EQ(Einzeldokumente::Dateiname("Temp_fr_Sel_X.rtf", "../a"), "Temp____a_fr_Sel_X.rtf");
    // The suffix goes before the extension. An existing extension keeps its case, and a name
    // without one gets .rtf.
    EXPECT_EQ(Einzeldokumente::Zielname("/a/MUE Kaufpreisauskunft.rtf", "_hoch"), "/a/MUE Kaufpreisauskunft_hoch.rtf");
    EXPECT_EQ(Einzeldokumente::Zielname("/a/b.RTF", "_quer"), "/a/b_quer.RTF");
    EXPECT_EQ(Einzeldokumente::Zielname("/a/b", "_quer"), "/a/b_quer.rtf");
}

// Fixture for the merge. Single documents are written to the temporary folder with einzeln(), and
// each recorder the merge obtains from the factory adds its commands to befehle.
class ZusammenfuegenTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    test::RecordingDialogs dialoge;
    TTexterzeugung t;
    QStringList befehle, gezeigt;

    void SetUp() override
    {
        Texteinstellungen e = test::Testeinstellungen(dir.path() + "/");
        t.Vorbereiten(e);
        // einzeln() writes into this folder, so it has to exist before a test body starts.
        QDir().mkpath(t.Pfad_Temp);
        t.Anzeigen = [this](const QString &p) {
            gezeigt << p;
            return true;
        };
        TUtilsWord::Fabrik_Setzen([this] {
            auto w = std::make_unique<TUtilsWord_Protokoll>();
            w->Mitschrift = &befehle;
            return w;
        });
    }
    // The installed lambda holds the pointer to this fixture, which is gone after the test.
    // Clearing the factory keeps later tests from calling it.
    void TearDown() override { TUtilsWord::Fabrik_Setzen({}); }
    // Places a minimal document under the name that the merge looks for when called with the user
    // MUE, and returns its path for the later checks.
    QString einzeln(const char *name)
    {
        const QString pfad = t.Pfad_Temp + Einzeldokumente::Dateiname(QString::fromLatin1(name), "MUE");
        test::Schreibe_Datei(pfad, "{\\rtf1 x}");
        return pfad;
    }
};

TEST_F(ZusammenfuegenTest, NurHochformatUndLoeschen)
{
    const QString ubbl = einzeln("Temp_fr_Sel_KP-Auskunft_UBBL_intern.rtf");
    const QString lf = einzeln("Temp_fr_Sel_KP-Auskunft_LF_intern.rtf");
    // Same kind of document under another user name. It must be neither inserted nor deleted.
    test::Schreibe_Datei(t.Pfad_Temp + "Temp_ANDERE_fr_Sel_KP-Auskunft_LF_intern.rtf", "{\\rtf1 y}");
    Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(t, "MUE", dir.path() + "/A/Auskunft.rtf", false, nullptr);
    // the frame, each document in list order with a page break after it
    const QString rahmen = t.Pfad_Textvorlagen + "KP-Auskunft_freie_Selektion_hoch_leer.rtf";
    EXPECT_TRUE(QFile::exists(rahmen)) << "the shipped frame is provided";
    // indexOf() gives -1 for a missing command. The fatal check on a together with a < b < c
    // therefore also proves that both InsertFile commands were recorded.
    const qsizetype a = befehle.indexOf("FileOpen " + rahmen);
    const qsizetype b = befehle.indexOf("InsertFile " + ubbl);
    const qsizetype c = befehle.indexOf("InsertFile " + lf);
    ASSERT_GE(a, 0) << befehle.join('\n').toStdString();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The cursor has to go to the end before the break. Otherwise the next document would not
    // follow the one just inserted.
    EXPECT_EQ(befehle.value(b + 1), "EndOfDocument");
    EXPECT_EQ(befehle.value(b + 2), "InsertBreak 0");
    EXPECT_TRUE(befehle.contains("FileSaveAs " + dir.path() + "/A/Auskunft_hoch.rtf"));
    // no landscape part at all
    EXPECT_FALSE(befehle.join('\n').contains("quer_leer"));
    // the user's single documents are gone, another user's stay
    EXPECT_FALSE(QFile::exists(ubbl));
    EXPECT_FALSE(QFile::exists(lf));
    EXPECT_TRUE(QFile::exists(t.Pfad_Temp + "Temp_ANDERE_fr_Sel_KP-Auskunft_LF_intern.rtf"));
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join('\n').toStdString();
}

TEST_F(ZusammenfuegenTest, QuerformatMitAnlagenUndFehler)
{
    // This is a landscape document, and the only one present, so just the landscape target is
    // saved and the portrait frame is not opened.
    einzeln("Temp_fr_Sel_KP-Auskunft_WE_extern.rtf");
    QList<int> flags;
    // The callback is the hook for the attachments. It is expected exactly once, with the flag 1.
    Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(t, "MUE", dir.path() + "/B.rtf", true,
                                                           [&flags](TUtilsWord &, int f) { flags << f; });
    EXPECT_EQ(flags, QList<int> {1});
    EXPECT_TRUE(befehle.contains("FileSaveAs " + dir.path() + "/B_quer.rtf"));
    EXPECT_FALSE(befehle.join('\n').contains("hoch_leer"));

    // without an office: the message, and the single documents stay
    const QString we = einzeln("Temp_fr_Sel_KP-Auskunft_WE_extern.rtf");
    // An empty factory stands for a computer without an office. The merge then returns no path and
    // leaves the single documents in place, so they can still be merged later.
    TUtilsWord::Fabrik_Setzen({});
    EXPECT_TRUE(Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(t, "MUE", dir.path() + "/B.rtf", false, nullptr)
                    .isEmpty());
    // Exactly one message also proves that the first merge in this test raised none.
    EXPECT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(QFile::exists(we));
}

TEST(Vertragsanlagen, Hausnummern)
{
    // Spaces around and between the parts are dropped, so " 3 b " gives "3" and "b". Without a
    // letter the suffix is empty, and empty input gives two empty parts.
    const struct {
        const char *ein, *nummer, *zusatz;
    } faelle[] = {{"12a", "12", "a"}, {"7", "7", ""}, {" 3 b ", "3", "b"}, {"", "", ""}};
    for (const auto &f : faelle) {
        QString n, z;
        Vertragsanlagen::Hausnummer_Zerlegen(QString::fromLatin1(f.ein), n, z);
        EXPECT_EQ(n, f.nummer) << f.ein;
        EXPECT_EQ(z, f.zusatz) << f.ein;
    }
}

// Fixture for the attachment pages. The recorder is passed in directly, so no factory is needed
// here, and its commands accumulate until a test clears them.
class AnlagenTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    data::MemoryDataSet treffer;
    TUtilsWord_Protokoll word;
    Vertragsanlagen::Quellen q;

    void SetUp() override
    {
        for (const char *name : {"ID", "DRUCKFLAG"})
            treffer.addFieldDef(name, data::FieldType::Integer);
        treffer.open();
        // Each pair is ID and DRUCKFLAG. Contract 2 is not chosen, so the page counts below come
        // from contracts 1 and 3 alone.
        const int zeilen[][2] = {{1, 1}, {2, 0}, {3, 1}};
        for (const auto &z : zeilen) {
            treffer.append();
            treffer.fieldByName("ID").setValue(z[0]);
            treffer.fieldByName("DRUCKFLAG").setValue(z[1]);
            treffer.post();
        }
        q.Treffer = &treffer;
        q.Pfad_Temp = dir.path() + "/";
        // Both chosen contracts get the same address, while the register number follows from the
        // ID. The house number 12a has to be split before the archive is asked.
        q.Vertrag = [](int id, QString &reg, QString &strasse, QString &nummer) {
            reg = QString::number(id) + "/2024";
            strasse = "Am Anger";
            nummer = "12a";
            return true;
        };
    }
    // Counts page breaks as pages, since one break is expected for each attachment.
    int seiten() const { return int(word.Befehle.filter("InsertBreak").size()); }
};

TEST_F(AnlagenTest, GespeicherteFotosNurBilder)
{
    const QString extern_bild = dir.path() + "/haus.jpg";
    test::Schreibe_Datei(extern_bild, "JPEG");
    // Contract 1 has a PDF and a picture in an outside file, contract 3 also a bitmap held as
    // bytes. The PDF is no picture and must not produce a page.
    q.Gespeicherte = [&](int id) {
        QList<Vertragsanlagen::Objekt> l;
        l << Vertragsanlagen::Objekt {"", "PDF", false, "pdf"};
        l << Vertragsanlagen::Objekt {extern_bild, "jpg", true, {}};
        if (id == 3)
            l << Vertragsanlagen::Objekt {"", "BMP", false, "BM"};
        return l;
    };
    // no photos asked for: nothing
    Vertragsanlagen::Anlagen_Ausgeben(word, 0, -1, q);
    EXPECT_TRUE(word.Befehle.isEmpty());
    // all photos of the chosen contracts 1 and 3, each on its page
    Vertragsanlagen::Anlagen_Ausgeben(word, 1, 2, q);
    // One page for contract 1 and two for contract 3.
    EXPECT_EQ(seiten(), 3) << word.Befehle.join('\n').toStdString();
    EXPECT_EQ(word.Befehle.filter("InsertPicture " + extern_bild).size(), 2);
    // Stored bytes first have to become a file that InsertPicture can name, hence the temporary
    // Anlage_ file with the extension of its type.
    EXPECT_EQ(word.Befehle.filter(QRegularExpression("InsertPicture .*Anlage_.*\\.bmp")).size(), 1);
    // after a merge the trailing page break goes first
    EXPECT_EQ(word.Befehle.value(0), "ViewNormal");
    // the temporary picture is gone again
    EXPECT_TRUE(QDir(dir.path()).entryList({"Anlage_*"}).isEmpty());
    // only the first photo of each contract
    word.Befehle.clear();
    // The third argument sets the amount: -1 gives no photos, 1 the first of each contract, 2 all
    // of them.
    Vertragsanlagen::Anlagen_Ausgeben(word, 0, 1, q);
    EXPECT_EQ(seiten(), 2);
}

TEST_F(AnlagenTest, ArchivNachAdresse)
{
    QStringList gefragt;
    q.Archivordner = dir.path() + "/";
    QDir().mkpath(dir.path() + "/fotos");
    test::Schreibe_Datei(dir.path() + "/fotos/a.JPG", "JPEG");
    // The archive answers with backslash paths relative to Archivordner. The list mixes a plan, an
    // existing photo with an upper-case extension and a photo whose file is missing.
    q.Archiv = [&](const QString &strasse, const QString &nummer, const QString &zusatz) {
        gefragt << strasse + "|" + nummer + "|" + zusatz;
        return QStringList {"\\plan.pdf", "\\fotos\\a.JPG", "\\fotos\\fehlt.jpeg"};
    };
    Vertragsanlagen::Anlagen_Ausgeben(word, 0, 1, q);
    EXPECT_EQ(gefragt, (QStringList {"Am Anger|12|a", "Am Anger|12|a"}));
    // the first photo only, the plan does not count
    EXPECT_EQ(seiten(), 2);
    EXPECT_EQ(word.Befehle.filter("InsertPicture " + dir.path() + "/fotos/a.JPG").size(), 2);
    word.Befehle.clear();
    Vertragsanlagen::Anlagen_Ausgeben(word, 0, 2, q);
    // Two photos for each of the two contracts. The missing file keeps its page and gets the
    // notice as text instead of a picture.
    EXPECT_EQ(seiten(), 4);
    EXPECT_EQ(word.Befehle.filter("Anlage zu Vertrag konnte nicht gefunden werden").size(), 2);
}

TEST(FormatvorlageAusEinstellungen, SchriftUndSchnitt)
{
    QTemporaryDir dir;
    // The recorder gets no settings passed in, so this window with its settings has to stay alive
    // until the last style has been read.
    test::ProgrammFenster fenster(dir.path());
    using M = TModulspezifische_Einstellungen;
    // The fields are font, style and size. Style 2 appears in the command as Verdana|14|0|-1|0,
    // where -1 means yes and the last three values are italic, bold and default.
    fenster.settings.Schrift[M::seUeberschrift1] = {QStringLiteral("Verdana"), 2, 14};
    fenster.settings.Schrift[M::seStandardtext] = {QStringLiteral("Times"), 3, 11};
    TUtilsWord_Protokoll word;
    EXPECT_EQ(word.Formatvorlage_aus_Registry(QStringLiteral("Überschrift 1"), QStringLiteral("Überschrift 1")), 1);
    // bold only; then italic, bold and default; an unknown level: the defaults
    word.Formatvorlage_aus_Registry(QString(), QStringLiteral("Standardtext"));
    word.Formatvorlage_aus_Registry(QStringLiteral("Liste"), QStringLiteral("gibt es nicht"));
    // Five commands from three calls, because the empty style name of the second call gives no
    // FormatStyle.
    EXPECT_EQ(word.Befehle, (QStringList {"FormatStyle Überschrift 1", "FormatDefineStyleFont Verdana|14|0|-1|0",
                                          "FormatDefineStyleFont Times|11|-1|-1|-1", "FormatStyle Liste",
                                          "FormatDefineStyleFont Arial|10|0|0|-1"}));
}

} // namespace
