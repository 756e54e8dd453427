// The coordinate CSV of all parcels: export with the chosen separator and
// decimals in German form, import with its line rules, checked whole before
// anything is written and refused while a contract is open.

#include "core/dienste.h"
#include "core/ui/dateidialog.h"
#include "gis/tdm_koordinaten_eximport.h"
#include "gis/ui/tformkoordinatenmain.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/speicherspitze.h"
#include "tests/support/vertragsdatenbank.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Every test starts with one contract and twelve parcels: 17 has coordinates, while 18 and 101 to
// 110 have none. The tests write a file into dir, run the module on it, then read the message from
// dialogs and the rows through wert(). A refused import must leave both as described: a message,
// and unchanged rows.
class Koordinaten : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // The contract's ID is drawn from the generator, so a later draw from it does not return
        // the same number. The other IDs are fixed because the tests name them.
        const int v = scalar(QStringLiteral("SELECT GEN_ID(G_VERTRAGSDATEN, 1) FROM RDB$DATABASE")).toInt();
        // Each row refers to the one before it, from contract to land register to parcel, so the
        // order matters. Parcel 17 starts with 258.12 and 571.5, the values that show later
        // whether a refused import wrote anything.
        exec(QStringList {
            QStringLiteral(
                "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, KAUFPREIS, "
                "ART) VALUES (%1, '%1', 2023, '01.02.2023', 1, 1000, 0)")
                .arg(v),
            QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, %1)").arg(v),
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (17, 1, 258.12, 571.5)"),
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (18, 1)")});
        // These rows get the IDs 101 to 110 and no coordinates, so a GK_R that is not NULL above
        // ID 100 can only come from an import.
        for (int id = 1; id <= 10; ++id)
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (%1, 1)").arg(100 + id));
        dm = arbeitsplatz();
    }
    // Builds a new module for each call, so two imports in one test share the database but no
    // module object. It needs dm and can therefore be called only after SetUp.
    TDM_Koordinaten_ExImport modul()
    {
        qz::Dienste &d = dm->Dienste();
        return TDM_Koordinaten_ExImport(d.Datenbank, d.Vertrag, d.Warten);
    }
    // Decodes as Latin-1, the counterpart of schreiben(). A heading with "ü" matches only if the
    // export wrote that character as one byte. A missing file gives an empty string, just as an
    // empty one does.
    QString lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Replaces a file that exists and writes the line ends exactly as given. The ASSERT leaves
    // only this helper: the calling test goes on after a failure here, though it is marked as
    // failed.
    void schreiben(const QString &datei, const QString &text)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }
    // The column name is put into the SQL text because a name cannot be bound as a value. NULL
    // comes back as 0, so a test for a missing coordinate has to ask scalar().isNull() instead.
    double wert(const char *spalte, int id)
    {
        return scalar(
                   QStringLiteral("SELECT %1 FROM FLURSTUECKE WHERE ID = %2").arg(QString::fromLatin1(spalte)).arg(id))
            .toDouble();
    }

    // The folder and the files in it are removed with the fixture, so each test starts with an
    // empty one.
    QTemporaryDir dir;
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(Koordinaten, ExportWritesGermanNumbersWithTheChosenDecimals)
{
    // The district name contains the separator itself, which forces the export to put the field in
    // quotes.
    exec(QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNG = 'Alt;stadt', FLUR = '3', FLURSTUCK_1 = '117', "
                        "FLURSTUCK_2 = '2' WHERE ID = 17"));
    const QString datei = dir.filePath(QStringLiteral("koords"));
    EXPECT_TRUE(modul().Exportiere_Koordinaten(datei, 3, QStringLiteral(";")));
    // The text after the last line end is an empty piece. Skipping it leaves only real lines,
    // which the count of 13 below relies on.
    const QStringList zeilen = lesen(datei + QStringLiteral(".csv")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // the headings, then each parcel with its contract and its number
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.first(), QStringLiteral("ID;Vertrag;Gemarkung;Flur;Flurstück;Rechtswert;Hochwert"));
    const QString vertrag = scalar(QStringLiteral("SELECT REG_NR_STR || '/2023' FROM VERTRAGSDATEN")).toString();
    // With 3 decimals 258.12 becomes "258,120" and 571.5 becomes "571,500". The two parts of the
    // parcel number are joined to "117/2", and only the field with the separator in it is quoted.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("17;%1;\"Alt;stadt\";3;117/2;258,120;571,500").arg(vertrag)))
        << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("18;%1;;;;;").arg(vertrag))) << "no coordinates: empty";
    // One heading and twelve parcels: 17, 18 and 101 to 110.
    EXPECT_EQ(zeilen.size(), 13);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Export erfolgreich durchgeführt!"));
    // Without describing fields the line is just ID and coordinates. With 0 decimals the comma
    // goes too, 258.12 becomes 258 and 571.5 is rounded up to 572.
    EXPECT_EQ(TDM_Koordinaten_ExImport::Exportzeile(17, {}, 258.12, 571.5, 0, QStringLiteral("|")),
              QStringLiteral("17|258|572"));

    const std::pair<const char *, const char *> namen[] = {{"koords.csv", "koords.csv"},
                                                           {"koords", "koords.csv"},
                                                           {"koords.CSV", "koords.CSV"},
                                                           {"koords.txt", "koords.txt"}};
    // The ending is added only to a name that has none: "koords.CSV" keeps its capitals and
    // "koords.txt" does not become "koords.txt.csv". Inside the loop datei is the expected name
    // and hides the path above.
    for (const auto &[gewaehlt, datei] : namen)
        EXPECT_EQ(TDM_Koordinaten_ExImport::Exportdatei(QString::fromLatin1(gewaehlt)), QString::fromLatin1(datei));
}

// The export's file, its coordinates filled in by a GIS, read back: the
// parcels get them, a parcel still without stays without.
TEST_F(Koordinaten, ExportedFileFilledInReadsBack)
{
    // Parcel 18 gets a quoted field with a separator in it. An import that split at every ";"
    // would look for the coordinates one field too early.
    exec(QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNG = 'Alt;stadt' WHERE ID = 18"));
    const QString datei = dir.filePath(QStringLiteral("gis.csv"));
    ASSERT_TRUE(modul().Exportiere_Koordinaten(datei, 2, QStringLiteral(";")));
    // Here the empty last piece is kept, so that joining the lines again restores the final line
    // end.
    QStringList zeilen = lesen(datei).split(QStringLiteral("\r\n"));
    // The line of parcel 18 ends in the separator between its two empty coordinates. Cutting it
    // off leaves the one that closes the parcel number, and the text added brings both values with
    // a new separator, so the line keeps its seven fields.
    for (QString &z : zeilen)
        if (z.startsWith(QStringLiteral("18;")))
            z = z.left(z.size() - 1) + QStringLiteral("421500,25;5652000,5");
    schreiben(datei, zeilen.join(QStringLiteral("\r\n")));
    ASSERT_TRUE(modul().Importiere_Koordinaten(datei, 2, QStringLiteral(";"), false))
        << dialogs.texts().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(wert("GK_R", 18), 421500.25);
    EXPECT_DOUBLE_EQ(wert("GK_H", 18), 5652000.5);
    // Parcel 17 left as "258,12" and comes back as the same number because 2 decimals were used
    // both ways. With 0 decimals it would return as 258.
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
    // Asks for NULL itself, since wert() would report 0 for a missing coordinate and for a written
    // zero alike.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT GK_R FROM FLURSTUECKE WHERE ID = 101")).isNull());
}

TEST_F(Koordinaten, ImportReadsCommasOrTurnsPointsWhenAllowed)
{
    const QString datei = dir.filePath(QStringLiteral("ein.csv"));
    // The same file is imported twice: the last argument alone decides whether the point is
    // refused or taken as the decimal sign.
    schreiben(datei, QStringLiteral("17;258.12;571.5\r\n"));
    EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 3, QStringLiteral(";"), false));
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Fehler beim Import!")));
    EXPECT_TRUE(modul().Importiere_Koordinaten(datei, 0, QStringLiteral(";"), true));
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Import erfolgreich durchgeführt!")));
    // The decimals apply to the import as well: with 0 of them 258.12 is stored as 258 and 571.5
    // as 572.
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258);
    EXPECT_DOUBLE_EQ(wert("GK_H", 17), 572);
    // The last line has no line end and must still be read. With 2 decimals 258,126 is rounded to
    // 258.13, while 2,25 stays as it is.
    schreiben(datei, QStringLiteral("17;258,126;571,5\r\n18;1,5;2,25"));
    EXPECT_TRUE(modul().Importiere_Koordinaten(datei, 2, QStringLiteral(";"), false));
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.13);
    EXPECT_DOUBLE_EQ(wert("GK_H", 18), 2.25);
}

// A file with lines that cannot be read at its start, in its middle or at
// its end: nothing is written, not even the good lines, and the message
// names the file, each bad line and why.
struct Koordinatenfall {
    // Also becomes the end of the test's name, so it must be unique and consist of letters, digits
    // and underscores only, as GoogleTest demands.
    const char *name;
    const char *zeilen[3];
    const char *meldung; // after "Fehler beim Import!\r\n"
};

// clang-format off
const Koordinatenfall kKoordinatenfaelle[] = {
    {"Anfang", {"101;abc;5652954", "102;421700;5653000", "103;421800;5653100"},
     "Die Datei \"drei.csv\" wurde nicht übernommen, keine Koordinate wurde geändert: 1 Zeile abgewiesen.\r\n\r\n"
     "Zeile 1: der Rechtswert \"abc\" ist keine Zahl."},
    {"Mitte", {"101;421667;5652954", "102;421700;-5652954", "103;421800;5653100"},
     "Die Datei \"drei.csv\" wurde nicht übernommen, keine Koordinate wurde geändert: 1 Zeile abgewiesen.\r\n\r\n"
     "Zeile 2: der Hochwert -5652954 ist negativ, Koordinaten sind es nie."},
    {"Ende", {"101;421667;5652954", "102;421700;5653000", "103;421800"},
     "Die Datei \"drei.csv\" wurde nicht übernommen, keine Koordinate wurde geändert: 1 Zeile abgewiesen.\r\n\r\n"
     "Zeile 3: die Zeile hat keine drei durch \";\" getrennten Felder."},
    {"AnfangUndEnde", {"x;421667;5652954", "102;421700;5653000", "103;1,0;2,0;3"},
     "Die Datei \"drei.csv\" wurde nicht übernommen, keine Koordinate wurde geändert: 2 Zeilen abgewiesen.\r\n\r\n"
     "Zeile 1: \"x\" ist keine Flurstücks-ID.\r\nZeile 3: der Hochwert \"2,0;3\" ist keine Zahl."},
    {"KeinOrt", {"101;-0;-0", "102;421700;1e308", "103;421800;5653100"},
     "Die Datei \"drei.csv\" wurde nicht übernommen, keine Koordinate wurde geändert: 2 Zeilen abgewiesen.\r\n\r\n"
     "Zeile 1: der Rechtswert -0 ist 0 und bezeichnet keinen Ort.\r\nZeile 2: der Hochwert 1e308 ist größer als jede "
     "Koordinate (höchstens 8 Stellen vor dem Komma)."},
};
// clang-format on

class Koordinatenimport : public Koordinaten, public ::testing::WithParamInterface<Koordinatenfall>
{ };

// Runs once for each case. The whole message is compared, so a bad line that is missing, numbered
// wrongly or reported twice fails the test, and so does a good line that is reported.
TEST_P(Koordinatenimport, BadLineRefusesTheWholeFile)
{
    const QString datei = dir.filePath(QStringLiteral("drei.csv"));
    QStringList zeilen;
    for (const char *z : GetParam().zeilen)
        zeilen << QString::fromUtf8(z);
    schreiben(datei, zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 3, QStringLiteral(";"), false));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Fehler beim Import!\r\n") + QString::fromUtf8(GetParam().meldung));
    // The good lines of the cases belong to parcels 101 to 103, which start without coordinates. A
    // count of 0 shows that none of them was written before the bad line was found.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE WHERE ID > 100 AND GK_R IS NOT NULL")).toInt(),
              0);
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
}

INSTANTIATE_TEST_SUITE_P(Zeilen, Koordinatenimport, ::testing::ValuesIn(kKoordinatenfaelle),
                         [](const ::testing::TestParamInfo<Koordinatenfall> &i) { return std::string(i.param.name); });

// A file that can be read whole is written in one go; a line of a parcel
// the database lacks is skipped, counted and named.
TEST_F(Koordinaten, ClosingMessageCountsLinesTakenAndSkipped)
{
    const QString datei = dir.filePath(QStringLiteral("drei.csv"));
    // Four lines, one of them empty: the empty one is in none of the counts, which gives 2 taken
    // and 1 skipped. With 0 decimals 421667,4 is stored as 421667.
    schreiben(datei, QStringLiteral("101;421667,4;5652954,4\r\n999;421700;5653000\r\n\r\n103;421800;5653100\r\n"));
    EXPECT_TRUE(modul().Importiere_Koordinaten(datei, 0, QStringLiteral(";"), false));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Import erfolgreich durchgeführt!\r\nDatei \"drei.csv\": 2 Zeilen übernommen, 1 Zeile "
                             "übersprungen, keine abgewiesen.\r\n\r\nZeile 2: ein Flurstück mit der ID 999 gibt es "
                             "nicht."));
    EXPECT_DOUBLE_EQ(wert("GK_R", 101), 421667);
    EXPECT_DOUBLE_EQ(wert("GK_H", 101), 5652954);
    EXPECT_DOUBLE_EQ(wert("GK_H", 103), 5653100);

    // the export's own form: a parcel without coordinates keeps its own and
    // is named once
    const QString export_datei = dir.filePath(QStringLiteral("export.csv"));
    schreiben(export_datei, QStringLiteral("ID;Vertrag;Gemarkung;Flur;Flurstück;Rechtswert;Hochwert\r\n"
                                           "101;;Altstadt;1;1;421000;5652000\r\n102;;Altstadt;1;2;;\r\n"));
    EXPECT_TRUE(modul().Importiere_Koordinaten(export_datei, 0, QStringLiteral(";"), false));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Import erfolgreich durchgeführt!\r\nDatei \"export.csv\": 1 Zeile übernommen, 1 Zeile "
                             "übersprungen, keine abgewiesen.\r\n\r\nZeile 3: ohne Koordinaten, das Flurstück 102 "
                             "behält seine."));
    // Replaces the 421667 of the first import: an existing coordinate is overwritten when the file
    // brings a new one.
    EXPECT_DOUBLE_EQ(wert("GK_R", 101), 421000);
}

// Decimals below 0 would round the coordinates to tens or hundreds: the
// dialog's number is refused, and so is a run with it.
TEST_F(Koordinaten, DecimalsOutsideTheirRangeAreRefused)
{
    // An empty text means that the number is accepted. -1 and 16 lie just outside the range, and
    // "drei" is no number at all.
    const std::pair<const char *, const char *> faelle[] = {
        {"3", ""},
        {"0", ""},
        {"-1", "Die Anzahl der Nachkommastellen muss zwischen 0 und 15 liegen: -1 Stellen würden die Koordinaten auf "
               "Zehner oder Hunderter runden."},
        {"16", "Die Anzahl der Nachkommastellen muss zwischen 0 und 15 liegen: 16 Stellen würden die Koordinaten "
               "genauer angeben, als eine Zahl sie hält."},
        {"drei", "\"drei\" ist kein gültiger Integerwert."}};
    for (const auto &[text, meldung] : faelle) {
        int stellen = 0;
        EXPECT_EQ(TDM_Koordinaten_ExImport::Nachkommastellen_Lesen(QString::fromLatin1(text), stellen),
                  QString::fromUtf8(meldung))
            << text;
    }
    const QString datei = dir.filePath(QStringLiteral("ein.csv"));
    schreiben(datei, QStringLiteral("17;421667;5652954\r\n"));
    // The -1 goes straight to the import, past Nachkommastellen_Lesen, so this checks that the run
    // tests the range itself and does not rely on the dialog.
    EXPECT_FALSE(modul().Importiere_Koordinaten(datei, -1, QStringLiteral(";"), false));
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Die Anzahl der Nachkommastellen")));
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
}

// A file a GIS hands back with a line or a size far beyond any real one is
// refused with a message naming it, before anything is written.
TEST_F(Koordinaten, ImportRefusesAnOverlongLineAndAHugeFile)
{
    const QString datei = dir.filePath(QStringLiteral("gross.csv"));
    const QString name = Dateiname_In_Meldung(datei);
    // Each case writes its own file to the same path and brings its own expected message. The
    // ASSERT ends the test if writing fails, since the import would otherwise judge whatever the
    // path holds.
    for (const Uebergrosse_Textdatei &fall : kUebergrosse_Textdateien) {
        ASSERT_TRUE(fall.schreiben(datei));
        EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 0, QStringLiteral(";"), false));
        EXPECT_EQ(dialogs.texts().last(), fall.meldung(name));
        EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
    }
}

// Files that are no coordinate list or are cut short: an image, an empty
// file, a file of the export cut in its last line. Each is refused with a
// message naming it, and no coordinate changes.
TEST_F(Koordinaten, FilesOfTheWrongKindOrCutShortChangeNothing)
{
    const QString datei = dir.filePath(QStringLiteral("liste.csv"));
    // The bytes of the literal go into the file as they are, without the Latin-1 conversion of
    // schreiben().
    const QByteArray kopf = "ID;Vertrag;Gemarkung;Flur;Flurstück;Rechtswert;Hochwert\r\n";
    const struct {
        const char *name;
        QByteArray inhalt;
        // Only the beginning of the message is compared, so more text may follow it.
        QString meldung;
    } faelle[] = {
        {"Bild", Bilddatei(), Meldung_Keine_Textdatei(Dateiname_In_Meldung(datei), 8)},
        {"leer", QByteArray(),
         QStringLiteral("Die Datei \"liste.csv\" enthält keine Zeilen mit Koordinaten; keine Koordinate wurde "
                        "geändert.")},
        {"nur Ueberschrift", kopf,
         QStringLiteral("Die Datei \"liste.csv\" enthält keine Zeilen mit Koordinaten; keine Koordinate wurde "
                        "geändert.")},
        {"abgeschnitten", kopf + "17;;Altstadt;1;17;421500,25;5652000,5\r\n18;;Alt",
         QStringLiteral("Fehler beim Import!\r\nDie Datei \"liste.csv\" wurde nicht übernommen, keine Koordinate wurde "
                        "geändert: 1 Zeile abgewiesen.\r\n\r\nZeile 3: die Zeile hat 3 Felder, die Überschrift nennt "
                        "7; die Zeile ist unvollständig.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(Schreibe_Bytes(datei, f.inhalt));
        EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 3, QStringLiteral(";"), false));
        EXPECT_TRUE(dialogs.texts().last().startsWith(f.meldung)) << dialogs.texts().last().toStdString();
        EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
        EXPECT_DOUBLE_EQ(wert("GK_H", 17), 571.5);
    }
}

// A million lines that cannot be read (2 MB): the message names the first
// twenty and counts the others, and the import keeps nothing of each line
// (it kept a text for every refused line before).
TEST_F(Koordinaten, RefusedLinesAreCountedNotKept)
{
    const QString datei = dir.filePath(QStringLiteral("million.csv"));
    {
        // The inner block closes the file before the import opens it, so that nothing is left in
        // the write buffer.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two bytes for each line make just under 2 MB. The line end is a bare "\n" here, which
        // the import has to accept as well.
        f.write(QByteArray("x\n").repeated(999999));
    }
    // Starts after the file is written, so that building the test data is not counted as growth
    // caused by the import.
    const Speicherspitze spitze;
    EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 3, QStringLiteral(";"), false));
    const long zuwachsMB = spitze.Zuwachs_MB();
    const QString meldung = dialogs.texts().last();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Import!\r\nDie Datei \"million.csv\" wurde nicht "
                                                  "übernommen, keine Koordinate wurde geändert: 999.999 Zeilen "
                                                  "abgewiesen.\r\n\r\nZeile 1: die Zeile hat keine drei durch \";\" "
                                                  "getrennten Felder.")))
        << meldung.left(300).toStdString();
    // The message is cut off after twenty lines: 999.999 less the 20 named leaves 999.979.
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Zeile 20: die Zeile hat keine drei durch \";\" getrennten Felder.\r\n"
                                                "… und 999.979 weitere.")))
        << meldung.right(300).toStdString();
    // Where the memory peak cannot be measured, only the message and the unchanged parcel are
    // checked.
    if (spitze.Gemessen()) {
        std::printf("Koordinatenimport, 999.999 abgewiesene Zeilen (2 MB): %ld MB\n", zuwachsMB);
        // The limit is 16 MB, four times the file's 2 MB plus 8. Keeping even 50 bytes for each
        // refused line would need about 50 MB and fail.
        EXPECT_LT(zuwachsMB, 4 * 2 + 8);
    }
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
}

TEST_F(Koordinaten, ImportIsRefusedWhileAContractIsOpen)
{
    const QString datei = dir.filePath(QStringLiteral("ein.csv"));
    // The line is valid and its parcel exists, so the open contract is the only reason left for
    // refusing it.
    schreiben(datei, QStringLiteral("17;1;2\r\n"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    EXPECT_FALSE(modul().Importiere_Koordinaten(datei, 3, QStringLiteral(";"), false));
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("solange ein Vertrag geöffnet ist")));
    EXPECT_DOUBLE_EQ(wert("GK_R", 17), 258.12);
    dm->Close_Vertragsdaten();
}

// The export from the dialog, a name typed without its ending: the save
// dialog asks about the file the export writes ("koords.csv" beside the
// proposal, not in the working folder), No writes nothing and opens the
// dialog again, Yes replaces that very file.
TEST_F(Koordinaten, ExportAsksAboutTheFileItWrites)
{
    window.settings.SetDatenanalyse_TextPfad(dir.path() + QStringLiteral("/Datenanalyse/"));
    QDir().mkpath(dir.path() + QStringLiteral("/Datenanalyse"));
    const QString ziel = dir.filePath(QStringLiteral("Datenanalyse/koords.csv"));
    // The target exists already, which is what makes the dialog ask. Its text shows later whether
    // the file was left alone or replaced.
    schreiben(ziel, QStringLiteral("alt"));
    TFormKoordinatenMain f(nullptr, dm->Dienste());
    QStringList eingaben;
    // The input hook is shared by the whole program and the lambda refers to local variables, so
    // the old one has to be put back before the test ends.
    const auto alt = qz::Speicherdialog_Eingabe();
    // Hands out the typed names one after the other and then an empty one. After the answer No the
    // dialog asks again, gets the empty name and ends without a file.
    qz::Speicherdialog_Eingabe() = [&](QWidget *, const qz::Speicherfrage &) {
        return eingaben.isEmpty() ? QString() : eingaben.takeFirst();
    };
    eingaben = {QStringLiteral("koords")};
    // Cleared so that the count below covers this export alone. Exactly one message means the
    // question was asked once and no success was reported after No.
    dialogs.messages.clear();
    dialogs.answers = {qz::ModalResult::No};
    f.cxButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben "
                                                       "werden?")
                                            .arg(QDir::toNativeSeparators(ziel)));
    EXPECT_EQ(lesen(ziel), QStringLiteral("alt"));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("koords.csv"))));
    eingaben = {QStringLiteral("koords")};
    dialogs.answers = {qz::ModalResult::Yes};
    f.cxButton2Click();
    qz::Speicherdialog_Eingabe() = alt;
    EXPECT_TRUE(lesen(ziel).startsWith(QStringLiteral("ID;Vertrag;Gemarkung;Flur;Flurstück;Rechtswert;Hochwert")));
    // A second ".csv" here would mean that the ending was added both by the dialog and by the
    // export.
    EXPECT_FALSE(QFile::exists(ziel + QStringLiteral(".csv")));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Export erfolgreich durchgeführt!"));
}

} // namespace

namespace {

// The dialog on a new installation: separator ";" and 3 decimals, the file
// dialog of the export starting in the folder of the text exports with a
// name of its own, the chosen folder remembered.
TEST_F(Koordinaten, DialogStartsInTheExportFolderWithItsDefaults)
{
    window.settings.SetDatenanalyse_TextPfad(dir.path() + QStringLiteral("/Datenanalyse/"));
    QDir().mkpath(dir.path() + QStringLiteral("/Datenanalyse"));
    TFormKoordinatenMain f(nullptr, dm->Dienste());
    EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(";"));
    EXPECT_EQ(f.cxTextEdit2->text(), QStringLiteral("3"));
    QString vorschlag;
    const QString ziel = dir.filePath(QStringLiteral("gis/koordinaten.csv"));
    QDir().mkpath(dir.filePath(QStringLiteral("gis")));
    // Replaces the file selection for one click and keeps the old function to restore it
    // afterwards, because the lambda refers to variables of this test.
    auto alt = TFormKoordinatenMain::Datei_Waehlen();
    TFormKoordinatenMain::Datei_Waehlen() = [&](QWidget *, bool speichern, const QString &v) {
        // The export has to ask for a file to save, not for one to open.
        EXPECT_TRUE(speichern);
        vorschlag = v;
        return ziel;
    };
    f.cxButton2Click();
    TFormKoordinatenMain::Datei_Waehlen() = alt;
    EXPECT_EQ(vorschlag, dir.path() + QStringLiteral("/Datenanalyse/Flurstückskoordinaten.csv"));
    EXPECT_TRUE(QFile::exists(ziel));
    // The folder of the chosen file is stored, not the file itself, and with a slash at its end
    // like the path set above.
    EXPECT_EQ(window.settings.GetDatenanalyse_TextPfad(), dir.filePath(QStringLiteral("gis")) + QLatin1Char('/'));
}

} // namespace
