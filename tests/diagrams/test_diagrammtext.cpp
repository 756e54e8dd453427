// The text document of a diagram: the target's ".rtf" rule, the statistics
// and criteria texts with their escapes, the placeholders, the written
// document with its view rewrites, the missing template and the commands
// that put the picture in place.

#include "diagrams/diagrammtextdokument.h"
#include "documents/tutilsword_protokoll.h"
#include "tests/support/recordingdialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::diagrams;

namespace {

// Decodes the bytes as Latin-1, one character per byte, so line ends and RTF escapes compare
// exactly as written. A file that can't be opened marks the test as failed, and the text comes
// back empty.
QString lesen(const QString &pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
}

// Opened without text mode, so "\r\n" in the argument reaches the disk unchanged. ASSERT_TRUE
// leaves only this helper; the calling test runs on.
void schreiben(const QString &pfad, const QByteArray &text)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The two staff lists belong together by index: "MK" stands at 1 in both, which leads to "Max
// {Küster}". The braces and the umlaut in that name are there to exercise the escaping. The folder
// comes without a closing slash.
qz::documents::Texteinstellungen einstellungen(const QString &ordner)
{
    qz::documents::Texteinstellungen e;
    e.Pfad_Textvorlagen = ordner + QStringLiteral("/vorlagen/");
    e.Pfad_Auswertungen = ordner + QStringLiteral("/auswertungen/");
    e.Benutzer = QStringLiteral("MK");
    e.Mitarbeiter_Kuerzel = {QStringLiteral("AB"), QStringLiteral("MK")};
    e.Mitarbeiter_Namen = {QStringLiteral("Anna Berg"), QStringLiteral("Max {Küster}")};
    e.Name_GAA_Position = 1;
    e.Name_GAA[0] = QStringLiteral("Gutachterausschuss");
    e.Seitenzahl_Ja = false;
    return e;
}

} // namespace

TEST(DiagrammtextTest, TheTargetGetsRtfUnlessItEndsExactlyWithIt)
{
    // The comparison respects case and nothing is cut off: "/a/b.RTF" and "/a/b.doc" keep their
    // endings and get ".rtf" behind them.
    const std::pair<const char *, const char *> faelle[] = {
        {"/a/b", "/a/b.rtf"}, {"/a/b.rtf", "/a/b.rtf"}, {"/a/b.RTF", "/a/b.RTF.rtf"}, {"/a/b.doc", "/a/b.doc.rtf"}};
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(Zieldatei(QString::fromLatin1(ein)), QString::fromLatin1(aus));
    EXPECT_EQ(Vorgabe_Zieldatei(einstellungen(QStringLiteral("/x"))),
              QStringLiteral("/x/auswertungen/MK Berechnungsprotokoll.rtf"));
}

TEST(DiagrammtextTest, StatisticsAndCriteriaAreEscaped)
{
    // Braces and a backslash stand in a heading and in a value, since both must be escaped. Each
    // group gives an empty paragraph, a bold heading and one line per pair, indented by three
    // blanks.
    const QList<Kennwertgruppe> baum = {
        {QStringLiteral("Gesamt"), {{QStringLiteral("Anzahl"), QStringLiteral("3")}}},
        {QStringLiteral("Preis {netto}"),
         {{QStringLiteral("Minimum"), QStringLiteral("1,00")}, {QStringLiteral("Summe"), QStringLiteral("a\\b")}}}};
    EXPECT_EQ(Statistiktext(baum), QStringLiteral("\\par \\b Gesamt\\b0 \\par    Anzahl = 3\\par "
                                                  "\\par \\b Preis \\{netto\\}\\b0 \\par    Minimum = 1,00\\par "
                                                  "   Summe = a\\\\b\\par "));
    // Without groups not even the leading empty paragraph is written.
    EXPECT_TRUE(Statistiktext({}).isEmpty());
    const QString k = Kriterientext({QStringLiteral("Gemarkung"), QStringLiteral("Ort")},
                                    {QStringLiteral("\\Nord|Süd"), QStringLiteral("Łódź {x}")});
    EXPECT_EQ(k, QStringLiteral("\\b Gemarkung\\b0  \\\\Nord|S\\u252?d; \\b Ort\\b0  \\u321?\\u243?d\\u378? \\{x\\}"));
}

TEST(DiagrammtextTest, PlaceholdersInTheirOrder)
{
    // The date is passed in rather than taken from the clock, so the expected "06.05.2024" holds
    // on any day.
    const qz::documents::Tauschliste p = Platzhalter(einstellungen(QStringLiteral("/x")), QStringLiteral("STAT"),
                                                     QStringLiteral("KRIT"), QDate(2024, 5, 6));
    QStringList namen;
    for (const auto &t : p)
        namen << t.Platzhalter;
    // The order is part of the result, because the pairs are applied one after the other: a mark
    // inside the statistics text is still replaced if its own pair comes later in the list.
    EXPECT_EQ(namen, (QStringList {QStringLiteral("@TEXT@"), QStringLiteral("@SEL_DATUM@"),
                                   QStringLiteral("@SEL_NAME@"), QStringLiteral("@SEL_AZ@"),
                                   QStringLiteral("{\\header \\pard\\plain \\s17\\qr\\"), QStringLiteral("@NAME_GAA@"),
                                   QStringLiteral("@SEITE_NR@"), QStringLiteral("@SELEKTIONSKRITERIEN@")}));
    EXPECT_EQ(p[1].Wert, QStringLiteral("06.05.2024"));
    // the staff name of the abbreviation, escaped
    EXPECT_EQ(p[2].Wert, QStringLiteral("Max \\{K\\u252?ster\\}"));
    // This pair searches for a piece of RTF instead of an "@" mark. With Name_GAA_Position at 1,
    // the right alignment "\qr" of the header paragraph becomes the centred "\qc".
    EXPECT_EQ(p[4].Wert, QStringLiteral("{\\header \\pard\\plain \\s17\\qc\\"));
    EXPECT_EQ(p[5].Wert, QStringLiteral("Gutachterausschuss\\line "));
    // Seitenzahl_Ja is false, so the page number mark is replaced by nothing.
    EXPECT_TRUE(p[6].Wert.isEmpty());
    EXPECT_TRUE(p[7].Wert.startsWith(QStringLiteral("KRIT\\par \\par \\b Logische Operatoren: \\b0 ODER")));
    // The key name is itself a backslash and must be doubled, or RTF would read it as the start of
    // a control word.
    EXPECT_TRUE(p[7].Wert.contains(QStringLiteral("NICHT (Tastatursymbol < \\\\ >)")));
    // no letterhead line: the empty first line
    qz::documents::Texteinstellungen leer = einstellungen(QStringLiteral("/x"));
    leer.Name_GAA[0].clear();
    EXPECT_EQ(Platzhalter(leer, {}, {}, QDate(2024, 5, 6))[5].Wert, QStringLiteral("\\line "));
}

TEST(DiagrammtextTest, TheDocumentReplacesEveryPlaceAndRewritesTheView)
{
    QTemporaryDir dir;
    const QString vorlage = dir.filePath(QStringLiteral("v.rtf"));
    // The marks stand twice in one line and directly side by side, so a replacement that stops
    // after the first hit or needs a blank between marks fails here.
    schreiben(vorlage, "{\\rtf1\\viewkind4\\viewscale120 x\r\n@TEXT@ und @TEXT@ \\par\r\n@SEL_NAME@@TEXT@\r\n}");
    // The folder "unter" does not exist yet; writing the document has to create it.
    const QString ziel = dir.filePath(QStringLiteral("unter/ziel.rtf"));
    // Traced for the last line: "@SEL_NAME@@TEXT@" first becomes "@SEL_NAME@[@SEL_NAME@]", then
    // "Meier[Meier]". The pair without a placeholder must be passed over, so "nie" appears
    // nowhere.
    const qz::documents::Tauschliste paare = {
        qz::documents::TauschObjekt::RTF(QStringLiteral("@TEXT@"), QStringLiteral("[@SEL_NAME@]")),
        qz::documents::TauschObjekt::RTF(QString(), QStringLiteral("nie")),
        qz::documents::TauschObjekt::RTF(QStringLiteral("@SEL_NAME@"), QStringLiteral("Meier"))};
    test::RecordingDialogs dialogs;
    ASSERT_TRUE(Dokument_Schreiben(vorlage, ziel, paare));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // a later placeholder is also replaced inside an inserted value
    EXPECT_EQ(lesen(ziel),
              QStringLiteral("{\\rtf1\\viewkind1\\viewzk2 x\r\n[Meier] und [Meier] \\par\r\nMeier[Meier]\r\n}"));
    // an existing target is overwritten
    ASSERT_TRUE(Dokument_Schreiben(vorlage, ziel, {}));
    // The first run left no "@TEXT@" in the target. With an empty list the marks stay, so finding
    // them shows that the second run wrote the file anew.
    EXPECT_TRUE(lesen(ziel).contains(QStringLiteral("@TEXT@ und @TEXT@")));
}

TEST(DiagrammtextTest, AMissingTemplateIsReported)
{
    QTemporaryDir dir;
    test::RecordingDialogs dialogs;
    // An empty path is the sign for a missing template; the folder is fresh, so nothing can be
    // found in it.
    EXPECT_TRUE(Vorlage_Pruefen(dir.path() + QStringLiteral("/")).isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0],
              QStringLiteral("Die benötigte Textvorlage (\"Berechnungsprotokoll.rtf\") wurde nicht gefunden.\r\r"
                             "Vermutlich ist die Dateiablage für die Textvorlagen nicht richtig eingestellt\r(siehe "
                             "Menü \"Einstellungen / Pfadeinstellungen / Dateiablage / Dateiart Text\")\roder die "
                             "Textvorlage ist nicht in der eingestellten Dateiablage."));
    EXPECT_FALSE(
        Dokument_Schreiben(dir.filePath(QStringLiteral("fehlt.rtf")), dir.filePath(QStringLiteral("z.rtf")), {}));
    // The recorder still holds the message of the first check, so this one is at index 1.
    EXPECT_TRUE(dialogs.texts()[1].startsWith(QStringLiteral("Folgende Textvorlage wurde nicht gefunden:\r\r")));
    // the shipped template is put into the folder, and found then
    const QString ordner = dir.path() + QStringLiteral("/vorlagen/");
    Vorlage_Bereitstellen(ordner);
    const QString v = Vorlage_Pruefen(ordner);
    ASSERT_FALSE(v.isEmpty());
    const QString inhalt = lesen(v);
    // These marks tie the template to the code that fills it. "@DIAGRAMM@" is not among the pairs
    // of Platzhalter; it stays in the written document until Bild_Einfuegen puts the picture
    // there.
    for (const char *p : {"@TEXT@", "@DIAGRAMM@", "@SEL_DATUM@", "@SEL_NAME@", "@SELEKTIONSKRITERIEN@", "@NAME_GAA@",
                          "@SEITE_NR@", "{\\header \\pard\\plain \\s17\\qr\\"})
        EXPECT_TRUE(inhalt.contains(QLatin1String(p))) << p;
}

TEST(DiagrammtextTest, ThePictureReplacesItsPlaceholderAndTheDocumentIsSaved)
{
    // This session only notes its commands in Befehle, so "/t/d.rtf" need not exist.
    qz::documents::TUtilsWord_Protokoll w;
    ASSERT_TRUE(Bild_Einfuegen(w, QStringLiteral("/t/d.rtf"), QStringLiteral("/dev/null")));
    const QStringList erwartet = {QStringLiteral("FileOpen /t/d.rtf"),
                                  QStringLiteral("StartOfDocument"),
                                  QStringLiteral("StartOfDocument"),
                                  QStringLiteral("EditReplace @DIAGRAMM@||ReplaceOne"),
                                  QStringLiteral("InsertPicture /dev/null"),
                                  QStringLiteral("CenterPara"),
                                  QStringLiteral("FileSaveAs /t/d.rtf"),
                                  QStringLiteral("FileClose"),
                                  QStringLiteral("FileExit 1")};
    // contains() asks only whether a command was given; the order that matters is checked below.
    for (const QString &b : erwartet)
        EXPECT_TRUE(w.Befehle.contains(b)) << b.toStdString() << "\n"
                                           << w.Befehle.join(QLatin1Char('\n')).toStdString();
    // indexOf() gives -1 for an absent command, which would pass as "earlier"; the loop above has
    // already reported such a gap.
    EXPECT_LT(w.Befehle.indexOf(erwartet[3]), w.Befehle.indexOf(erwartet[4]));
    // the picture is saved before the document closes, and nothing is left open
    EXPECT_LT(w.Befehle.indexOf(erwartet[4]), w.Befehle.indexOf(erwartet[6]));
    EXPECT_LT(w.Befehle.indexOf(erwartet[6]), w.Befehle.indexOf(erwartet[7]));
    test::RecordingDialogs dialogs;
    qz::documents::TUtilsWord_Protokoll keins;
    // The connection now fails. The recorder was created after the successful run, so its first
    // message belongs to this call.
    keins.Verbindbar = false;
    EXPECT_FALSE(Bild_Einfuegen(keins, QStringLiteral("/t/d.rtf"), QString()));
    // value(0) gives an empty string if no message came, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!")));
}
