// The documents of the derivations of market data: rows, pairs, the steps in
// the word processor (recorded) and each document finished in a real
// LibreOffice.
#include "documents/ableitungsdokumente.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword_protokoll.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "platform/data/memorydataset.h"
#include "tests/documents/dokumenttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

using A = Ableitungsdokumente;

// a picture of one pixel, as the derivation windows write their charts
const QByteArray kBild = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// Fixture for the derivation documents. SetUp() leaves an open but empty group table, gruppe()
// appends the rows a test needs, and q hands that table to the functions under test. Messages and
// shown paths are collected in members, so a test can check them after the call.
class AbleitungsdokumenteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test writes its files
        // relative to an empty path.
        ASSERT_TRUE(dir.isValid());
        Texteinstellungen e = Testeinstellungen(dir.path() + "/");
        t.Vorbereiten(e);
        t.Bearbeiter_Name = "Anna M\u00fcller";
        // Records the path instead of opening a viewer. The SchritteInDerTextverarbeitung test
        // compares this list with the path that Erzeuge() returns.
        t.Anzeigen = [this](const QString &pfad) {
            gezeigt << pfad;
            return true;
        };
        for (const char *name : {"BEZEICHNUNG", "LU_AUSGLEICHUNG_FUNKTION", "INDEXSTICHTAG", "BODENPREISINDEX_DATUM"})
            gruppen.addFieldDef(name, data::FieldType::String, 60);
        for (const char *name : {"DIAGRAMM_DARSTELLUNG", "ANZAHL_DATENSAETZE"})
            gruppen.addFieldDef(name, data::FieldType::Integer);
        for (const char *name :
             {"MARKTANPASSUNG_A", "MARKTANPASSUNG_B", "MARKTANPASSUNG_C", "MARKTANPASSUNG_D", "MARKTANPASSUNG_SIGMA_A",
              "MARKTANPASSUNG_SIGMA_B", "MARKTANPASSUNG_SIGMA_C", "MARKTANPASSUNG_SIGMA_D", "KORRELATIONSKOEFF",
              "BESTIMMTHEITSMASS", "INDEXSTICHTAG_WERT", "BODENPREISINDEX"})
            gruppen.addFieldDef(name, data::FieldType::Float);
        gruppen.open();
        // q holds only a pointer, so rows appended later by gruppe() are visible through it.
        // gruppen is declared before q and therefore outlives it.
        q.Ableitungsdaten = &gruppen;
    }
    // The factory is static and survives the test. A lambda left in it could still refer to a
    // command list that ended with its test, so it is cleared here even after a failed assertion.
    void TearDown() override { TUtilsWord::Fabrik_Setzen({}); }

    // Appends one group with 12 records, B = 2.5 and a linear function. The coefficients C and D,
    // the sigma values and the correlation stay unset, which gives the tests empty cells to look
    // for. An index passed without a date is ignored.
    void gruppe(const QString &name, int gezeigt_, double a, const QString &datum = QString(), double index = 0)
    {
        gruppen.append();
        gruppen.fieldByName("BEZEICHNUNG").setValue(name);
        gruppen.fieldByName("DIAGRAMM_DARSTELLUNG").setValue(gezeigt_);
        gruppen.fieldByName("ANZAHL_DATENSAETZE").setValue(12);
        gruppen.fieldByName("MARKTANPASSUNG_A").setValue(a);
        gruppen.fieldByName("MARKTANPASSUNG_B").setValue(2.5);
        gruppen.fieldByName("LU_AUSGLEICHUNG_FUNKTION").setValue("linear");
        if (!datum.isEmpty()) {
            gruppen.fieldByName("BODENPREISINDEX_DATUM").setValue(datum);
            gruppen.fieldByName("BODENPREISINDEX").setValue(index);
        }
        gruppen.post();
    }
    // Returns the value of the first matching pair. The text "<fehlt>" keeps a missing placeholder
    // apart from one that is present with an empty value, a difference the tests below rely on.
    QString wert(const Tauschliste &paare, const char *platzhalter)
    {
        for (const TauschObjekt &p : paare)
            if (p.Platzhalter == QLatin1String(platzhalter))
                return p.Wert;
        return "<fehlt>";
    }
    // Writes the one-pixel picture under each chart name of the four kinds, so that a step finds a
    // file to insert. A test that wants a missing chart deletes one afterwards.
    void bilder()
    {
        QDir().mkpath(t.Pfad_Temp);
        for (int art : {121, 123, 124, 125})
            for (const QString &name : A::Diagramme(art))
                Schreibe_Datei(t.Pfad_Temp + name, kBild);
    }

    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    data::MemoryDataSet gruppen;
    A::Quellen q;
    QStringList gezeigt;
};

TEST_F(AbleitungsdokumenteTest, ZeilenNurDerGezeigtenGruppen)
{
    // The braces and the text @SEL_NAME@ inside the name are deliberate traps: the heading pair
    // must still carry the name exactly as entered, without escaping or replacement.
    gruppe("Gruppe {1} @SEL_NAME@", 0, 0.5);
    gruppe("Gruppe 2", 1, 0.25);
    const QString zeilen = A::Ergebniszeilen(121, gruppen);
    // the hidden first group still names the document
    EXPECT_FALSE(zeilen.contains("Gruppe \\{1\\}"));
    // Seven cells belong to the single shown group. If the hidden one were written too, the count
    // would be 14.
    EXPECT_EQ(zeilen.count("\\cell "), 7);
    EXPECT_TRUE(zeilen.contains("Gruppe 2\\cell \\qc 12\\cell ")) << zeilen.toStdString();
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(zeilen));
    EXPECT_EQ(A::Ergebniszeilen(123, gruppen).count("\\cell "), 6);
    EXPECT_EQ(A::Ergebniszeilen(124, gruppen).count("\\cell "), 4);

    const Tauschliste paare = A::Paare(t, 121, q);
    EXPECT_EQ(wert(paare, "@UEBERSCHRIFT@"), "Gruppe {1} @SEL_NAME@");
    EXPECT_EQ(wert(paare, ""), "");
    EXPECT_EQ(wert(paare, "@SEL_NAME@"), t.Bearbeiter_Name);
    EXPECT_EQ(wert(paare, "@SEL_AZ@"), "");
    EXPECT_EQ(wert(paare, "@FORMEL@"), "<fehlt>");
}

TEST_F(AbleitungsdokumenteTest, FormelUndLeereGruppierung)
{
    // With no rows the pairs still exist and carry empty values. A missing pair would return
    // "<fehlt>" here and leave its placeholder standing in the document.
    EXPECT_EQ(wert(A::Paare(t, 123, q), "@UEBERSCHRIFT@"), "");
    EXPECT_EQ(wert(A::Paare(t, 123, q), "@TABELLENZEILEN@"), "");
    EXPECT_EQ(wert(A::Paare(t, 123, q), "@FORMEL@"), "Formel i = a * ln(R) + b");
    q.Formelvariante = 1;
    EXPECT_EQ(wert(A::Paare(t, 123, q), "@FORMEL@"), "Formel i = a * ln(RND) + b");
    // the mean rate always names R
    EXPECT_EQ(wert(A::Paare(t, 124, q), "@FORMEL@"), "Formel i = a * ln(R) + b");
}

TEST_F(AbleitungsdokumenteTest, ZellenDesDrittenSchritts)
{
    const struct {
        const char *text;
        // Row 0 and column 0 hold headings and pass unchanged, even when they look like numbers.
        // Elsewhere comma and point are both read as the decimal sign, and text such as "k.A." is
        // kept. "2.675" becomes 2,67 and not 2,68 because the nearest binary double lies just
        // below 2.675.
        int zeile, spalte;
        const char *erwartet;
    } faelle[] = {{"1,2345", 1, 1, "1,23"},   {"2.675", 2, 3, "2,67"}, {"1,2345", 0, 1, "1,2345"},
                  {"1,2345", 1, 0, "1,2345"}, {"k.A.", 1, 1, "k.A."},  {"3", 1, 2, "3,00"}};
    for (const auto &f : faelle)
        EXPECT_EQ(A::Zelle_Schritt3(f.text, f.zeile, f.spalte), QString::fromLatin1(f.erwartet)) << f.text;
}

TEST_F(AbleitungsdokumenteTest, BodenpreisindexMitZeilenvorlagen)
{
    gruppe("Nord", 1, 1.5, "01.01.2020", 1.1);
    gruppe("S\u00fcd", 0, 1.2, "01.07.2021", 1.25);
    // One template for each of the three table parts. The middle one has no placeholder, to show
    // what then becomes of its text.
    const QStringList teile {"[T1 @TABELLENZEILEN_TEIL1@]", "ohne Platzhalter", "[T3 @TABELLENZEILEN_TEIL3@]"};
    const QString zeilen = A::Zeilen_BPI(gruppen, teile);
    EXPECT_TRUE(zeilen.startsWith("[T1 \\qc Nord\\cell ")) << zeilen.toStdString();
    // a row template without its placeholder gives the row alone
    EXPECT_FALSE(zeilen.contains("ohne Platzhalter"));
    EXPECT_TRUE(zeilen.contains("\\qc Nord\\cell \\qc \\cell "));
    EXPECT_TRUE(zeilen.contains("[T3 \\qc Nord\\cell \\qc linear\\cell "));
    EXPECT_FALSE(zeilen.contains("S\\u252?d"));

    // the day's row: the name of the last shown group, the index of the last row
    A::Quellen ohne = q;
    // ohne was copied before the key date, index and change are set in q, so it has none of them.
    // The row then takes its date from the last record, although that group is hidden.
    QString zeile = A::Zeile_BPI_Stichtag(gruppen, ohne, "<@TABELLENZEILEN_TEIL4@>");
    EXPECT_TRUE(zeile.startsWith("<\\qc Nord\\cell \\qc 01.07.2021\\cell ")) << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("\\cell \\qc \\cell \\qc \\cell \\qc \\cell } \\widctlpar"));
    // Values set in q take precedence over those of the table. They are printed with three
    // decimals, so 1.23456 becomes 1,235 and 0.05 becomes 0,050.
    q.BPI_Stichtag = QDate(2024, 3, 1);
    q.BPI_Index = 1.23456;
    q.BPI_Aenderung = 0.05;
    zeile = A::Zeile_BPI_Stichtag(gruppen, q, QString());
    EXPECT_TRUE(zeile.contains("\\qc 01.03.2024\\cell \\qc 0,050\\cell \\qc 1,235\\cell ")) << zeile.toStdString();
    EXPECT_TRUE(zeile.startsWith("\\trowd"));

    // no group shown: no name cell
    gruppen.first();
    // Nord was the only shown group. Once its flag is 0, the rows are empty and the key date row
    // begins with the date cell.
    gruppen.edit();
    gruppen.fieldByName("DIAGRAMM_DARSTELLUNG").setValue(0);
    gruppen.post();
    EXPECT_TRUE(A::Zeilen_BPI(gruppen, teile).isEmpty());
    EXPECT_TRUE(A::Zeile_BPI_Stichtag(gruppen, ohne, "@TABELLENZEILEN_TEIL4@").startsWith("\\qc 01.07.2021\\cell "));
}

TEST_F(AbleitungsdokumenteTest, SchritteInDerTextverarbeitung)
{
    QStringList befehle;
    // Each recorder the factory creates writes to the same list, so the order of commands is kept
    // even if more than one is made.
    TUtilsWord::Fabrik_Setzen([&befehle] {
        auto p = std::make_unique<TUtilsWord_Protokoll>();
        p->Mitschrift = &befehle;
        return p;
    });
    bilder();
    // Takes away the chart of step 2 only. The expected commands therefore show a page break where
    // the InsertPicture of that step would stand.
    QFile::remove(t.Pfad_Temp + "SachwertMarktanpassungSchritt2.png");
    gruppe("Gruppe 1", 1, 0.5);
    q.Gitter_Schritt2 = {{"", "SW 100"}, {"k", "1,1"}};
    q.Gitter_Schritt3 = {{"", "SW"}, {"a", "0,98765"}};
    const QString pfad = A::Erzeuge(t, 121, q, dir.path() + "/A/SWM.rtf");
    ASSERT_EQ(pfad, dir.path() + "/A/SWM.rtf") << meldungen.texts().join('\n').toStdString();
    EXPECT_EQ(gezeigt, QStringList {pfad});
    const QString rtf = Lese_Dokument(pfad);
    EXPECT_FALSE(rtf.contains("@UEBERSCHRIFT@"));
    EXPECT_TRUE(rtf.contains("@DIAGRAMM1@")) << "the charts are the word processor's";
    // Only the beginning of the recording is compared word for word. The 2 by 2 grid gives
    // TableInsertTable 2 2, and its cells follow row by row. Row 0 and column 0 are bold, while
    // the value 1,1 is plain and not rounded in this step.
    const QStringList erwartet {
        "Connect", "FileOpen " + pfad, "ViewPage", "ViewZoom 2 1", "EndOfDocument",
        // step 1: the chart
        "StartOfDocument", "EditReplace @DIAGRAMM1@||ReplaceOne",
        "InsertPicture " + t.Pfad_Temp + "SachwertMarktanpassungSchritt1.png", "CenterPara", "FileSaveAs " + pfad,
        // the table of step 2
        "StartOfDocument", "EditReplace @TABELLE2@||ReplaceOne", "Insert Schritt 2", "LeftPara", "FormatLine 10 fett",
        "InsertPara", "InsertPara", "InsertPara", "TableInsertTable 2 2", "FormatBordersAndShading 2 2 2 2 1 1",
        "Insert", "CenterPara", "FormatLine 8 fett", "NextCell", "Insert SW 100", "CenterPara", "FormatLine 8 fett",
        "NextCell", "Insert k", "CenterPara", "FormatLine 8 fett", "NextCell", "Insert 1,1", "CenterPara",
        "FormatLine 8", "NextCell",
        // a missing chart leaves its place empty
        "StartOfDocument", "EditReplace @DIAGRAMM2@||ReplaceOne", "InsertBreak 0"};
    ASSERT_GE(befehle.size(), erwartet.size()) << befehle.join('\n').toStdString();
    EXPECT_EQ(befehle.mid(0, erwartet.size()), erwartet) << befehle.join('\n').toStdString();
    // step 3 rounds its numbers; the end saves and closes
    EXPECT_TRUE(befehle.contains("Insert 0,99"));
    // The value sits in row 1, column 1 of the third grid, so it goes through the rounding and its
    // long form must not reach the document.
    EXPECT_FALSE(befehle.contains("Insert 0,98765"));
    EXPECT_EQ(befehle.mid(befehle.size() - 2), (QStringList {"FileSaveAs " + pfad, "FileExit 1"}));
}

TEST_F(AbleitungsdokumenteTest, FehlendeVorlage)
{
    // chopped(1) drops the closing slash, so a plain file takes the name of the template folder
    // and no template can be found or created below it.
    Schreibe_Datei(t.Pfad_Textvorlagen.chopped(1), "eine Datei statt des Ordners");
    EXPECT_TRUE(A::Erzeuge(t, 124, q, dir.path() + "/A/LZ.rtf").isEmpty());
    // Must be fatal, because first() on an empty list in the next check would be invalid.
    ASSERT_EQ(meldungen.messages.size(), 1);
    EXPECT_TRUE(meldungen.texts().first().contains("Abl_mittl_Liegenschaftszinssatz.rtf"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/A/LZ.rtf"));
}

// Each document, finished with its charts and tables, opens in a real LibreOffice.
TEST_F(AbleitungsdokumenteTest, OeffnenSichInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    TUtilsWord::Fabrik_Setzen([] { return std::make_unique<TUtilsWord_LibreOffice>(); });
    bilder();
    // Braces and a backslash are RTF control characters. Unescaped, they would upset the group
    // structure of the file that is opened below.
    gruppe("Gruppe {A} \\ 1", 1, 0.5, "01.01.2020", 1.1);
    gruppe("Gruppe B", 1, 0.75, "01.01.2022", 1.3);
    q.Gitter_Schritt2 = {{"", "100.000", "200.000"}, {"k", "1,1", "0,9"}};
    q.Gitter_Schritt3 = {{"", "SW"}, {"a", "0,98765"}, {"b", "1,23456"}};
    q.BPI_Stichtag = QDate(2024, 3, 1);
    q.BPI_Index = 1.2;
    q.BPI_Aenderung = 0.04;
    t.Einstellungen.Word_Starten = false;
    QStringList pfade;
    for (int art : {121, 123, 124, 125}) {
        const QString pfad = A::Erzeuge(t, art, q, dir.path() + QStringLiteral("/A/Abl%1.rtf").arg(art));
        ASSERT_FALSE(pfad.isEmpty()) << art << meldungen.texts().join('\n').toStdString();
        const QString rtf = Lese_Dokument(pfad);
        // Here the charts are really inserted, so their placeholders must be gone, whereas the
        // recorder leaves them in the file.
        EXPECT_FALSE(rtf.contains("@DIAGRAMM")) << art;
        EXPECT_FALSE(rtf.contains("@TABELLE")) << art;
        EXPECT_FALSE(rtf.contains("@SEL_")) << art;
        pfade << pfad;
    }
    // Ends the office that finished the documents before the files are opened again for the check.
    TUtilsWord_LibreOffice::Buero_Beenden();
    for (const QString &pfad : pfade)
        Pruefe_In_LibreOffice(pfad, pfad + ".pdf", meldungen);
}

} // namespace
