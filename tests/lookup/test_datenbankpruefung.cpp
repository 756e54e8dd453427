// The check of an older database before its import, on an SQLite file read
// through its ODBC driver (standing in for the Access file): the protocol
// lines of mandatory columns, allowed values, the special-parts rules and
// the committee codes, the two-level choice lists of the main database,
// a second run appending, a missing file and a missing table.

#include "lookup/datenbankpruefung.h"
#include "lookup/ui/protokolldruck.h"
#include "lookup/ui/tform_quendra_db_check.h"
#include "platform/odbc/odbcverbindung.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;

namespace {

// Each entry is what follows CREATE TABLE: the name, one blank, then the columns. altdatenbank
// relies on that blank to match a name. The columns carry no types, so SQLite stores a value as it
// was inserted: ' 3 ' stays text with its blanks and '1.0' is not turned into a number. The rows
// in kZeilen name no columns, so changing the column order here shifts their values.
const char *const kTabellen[] = {
    "VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, KAUFPREIS, VIEW_TEILMARKT, GEEIGNET, "
    "GUTACHTERAUSSCHUSSKENNUNG)",
    "ERBBAU (ID_VERTRAGSDATEN, ZAHLWEISE)",
    "UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_TYP, MASS_1, QUARTIERCHARAKTER1, QUARTIERCHARAKTER2)",
    "TEILEIGENTUM (ID_VERTRAGSDATEN)",
    "SACHWERT (ID_VERTRAGSDATEN)",
    "GEBAEUDE (ID, ID_VERTRAGSDATEN, BERECHNUNGSART)",
    "BAUTEILEINRICHTUNG (ART, ID_GEBAEUDE, ID_VERTRAGSDATEN)",
    "GRUNDBUCH (ID, ID_VERTRAGSDATEN)",
    "FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE)",
    "NUTZUNGEN (ID_FLURSTUECKE)",
    "GRDST_ABSCHLAG (ID_VERTRAGSDATEN)",
    "LAGE_FL_SONSTIGE (ID_VERTRAGSDATEN)",
    "VERHAELTNISSE (ID_VERTRAGSDATEN)",
    "SONDERNUTZUNG (ID_VERTRAGSDATEN)",
    "STELLPLAETZE (ID_VERTRAGSDATEN)",
    "KAEUFER_VERKAUEFER (ID)",
    "KAEUFER_KONTAKT (ID_KAEUFER_VERKAUEFER)",
    "MIETEINHEITEN (ID_GEBAEUDE)",
};

class DatenbankpruefungTest : public VertragsDatenbankTest
{
protected:
    // The module has to use the same driver and file key as the connection string in altdatenbank,
    // or it could not open the file written there.
    DatenbankpruefungTest()
    {
        modul.Treiber = QStringLiteral("SQLite3");
        modul.Dateiattribut = QStringLiteral("Database");
    }

    // the older database with the given rows; a table may be left out
    QString altdatenbank(const QStringList &zeilen, const QString &ohne = {})
    {
        const QString datei = dir.filePath(QStringLiteral("alt.db"));
        odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        // The blank added to ohne makes it match a whole table name: "SACHWERT " fits "SACHWERT
        // (ID_VERTRAGSDATEN)" and would not fit a longer name that merely begins the same way.
        for (const char *t : kTabellen)
            if (ohne.isEmpty() || !QString::fromLatin1(t).startsWith(ohne + QLatin1Char(' ')))
                v.Abfrage(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t));
        for (const QString &z : zeilen)
            v.Abfrage(QStringLiteral("INSERT INTO ") + z);
        return datei;
    }

    // Declared before modul, so it is destroyed after it: the folder outlives the module that
    // opens a file in it.
    QTemporaryDir dir;
    TDM_Quendra_DB_Check modul;
};

// Good and bad values are mixed so that both outcomes show. In UNBEBAURLAND the first row fails
// only on type 0, as ' 3 ' is trimmed; the second fails on 21, '1.0' and 99; the third passes,
// because its two NULL quarter values are not reported. The four BAUTEILEINRICHTUNG rows break one
// rule each. That table has no ID column, so its record numbers 1 to 4 are row positions.
const QStringList kZeilen {
    "VERTRAGSDATEN VALUES (1, '1', 2020, '2020-01-01', 1, 100, 1, 4, 'GAA Nord')",
    "VERTRAGSDATEN VALUES (2, '2', 2020, '2020-01-01', 1, 100, 1, 1, ' gaa nord ')",
    "VERTRAGSDATEN VALUES (3, '3', NULL, '2020-01-01', 1, NULL, 1, 1, NULL)",
    "UNBEBAURLAND VALUES (1, 0, ' 3 ', 7, 12)",
    "UNBEBAURLAND VALUES (2, 21, '1.0', 8, 99)",
    "UNBEBAURLAND VALUES (3, 24, 2, NULL, NULL)",
    "BAUTEILEINRICHTUNG VALUES (5, 1, NULL)",
    "BAUTEILEINRICHTUNG VALUES (1, NULL, NULL)",
    "BAUTEILEINRICHTUNG VALUES (2, NULL, 1)",
    "BAUTEILEINRICHTUNG VALUES (3, 4, 1)",
    "FLURSTUECKE VALUES (1, 1, 'Altstadt', NULL, 100)",
};

} // namespace

TEST(Steuerfeld, AllowedValuesAreTrimmedAndListedWithCommas)
{
    TSteuerfelder felder;
    TSteuerfeld *f = felder.Erzeuge_Feld(QStringLiteral("GEEIGNET"));
    for (const char *w : {"0", " 1", "2 "})
        f->Erlaube_Wert(QString::fromLatin1(w));
    EXPECT_EQ(felder.Get_Anzahl(), 1);
    EXPECT_EQ(felder.Get_Feld(1)->Get_Name(), QStringLiteral("GEEIGNET"));
    // The list text ends with a comma after the last value too; the expected protocol lines below
    // have the same form.
    EXPECT_EQ(f->Get_Werte_Text(), QStringLiteral("0,1,2,"));
    EXPECT_TRUE(f->Ist_Erlaubt(QStringLiteral(" 2 ")));
    // Values are compared as text after trimming, not as numbers, so "2.0" does not match "2". The
    // same rule rejects '1.0' for MASS_1 in the protocol test.
    EXPECT_FALSE(f->Ist_Erlaubt(QStringLiteral("2.0")));
    EXPECT_FALSE(f->Ist_Erlaubt(QStringLiteral("3")));
}

TEST_F(DatenbankpruefungTest, ProtocolLinesOfAllRules)
{
    ASSERT_TRUE(modul.Oeffne_Datenbank(altdatenbank(kZeilen)));
    Pruefungslisten listen;
    // 8 is allowed here, so the second UNBEBAURLAND row is reported only for its lower value 99.
    // The dialog test reads its lists from the main database, where 8 is missing, and expects a
    // line for it.
    listen.Quartier_Oben = QStringList {QStringLiteral("7"), QStringLiteral("8")};
    listen.Quartier_Unten = QStringList {QStringLiteral("12")};
    listen.GAA_Aktiv = true;
    // Codes match regardless of case and outer blanks: ' gaa nord ' in the second contract passes,
    // while the NULL of the third is reported as an empty code.
    listen.GAA_Bezeichnungen = QStringList {QStringLiteral("GAA Nord")};
    QStringList protokoll;
    TQuendra_DB_Pruefung pruefung(modul, listen, protokoll);
    int schritte = 0;
    // The callback must come exactly Schritte times in a full run.
    pruefung.Schritt = [&] { ++schritte; };
    ASSERT_TRUE(pruefung.Pruefe_Alle());
    EXPECT_EQ(schritte, TQuendra_DB_Pruefung::Schritte);
    // The whole list is compared, so order and extra lines count. A table without findings still
    // gets its heading, as ERBBAU does. Several empty mandatory fields of one record share a line
    // (REG_JAHR,KAUFPREIS,), while each wrong value has a line of its own, as the three for record
    // 2 of UNBEBAURLAND show.
    const QStringList erwartet {
        "*** Tabelle \"VERTRAGSDATEN\" ***",
        "Datensatz Nr.: 1 Feld: \"GEEIGNET\" nur folgende Werte sind zugelassen: 0,1,2,3,",
        "Datensatz Nr.: 3 Folgende Felder dürfen nicht leer sein: REG_JAHR,KAUFPREIS,",
        "GAA-Kennung \"\" ist ungültig.",
        "*** Tabelle \"ERBBAU\" ***",
        "*** Tabelle \"UNBEBAURLAND\" ***",
        "Datensatz Nr.: 1 Feld: \"BAUW_TYP\" nur folgende Werte sind zugelassen: "
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,24,25,",
        "Datensatz Nr.: 2 Feld: \"BAUW_TYP\" nur folgende Werte sind zugelassen: "
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,24,25,",
        "Datensatz Nr.: 2 Feld: \"MASS_1\" nur folgende Werte sind zugelassen: 0,1,2,3,",
        "Datensatz Nr.: 2 Feld: \"QUARTIERCHARAKTER2\" nur folgende Werte sind zugelassen: 12,",
        "*** Tabelle \"TEILEIGENTUM\" ***",
        "*** Tabelle \"SACHWERT\" ***",
        "*** Tabelle \"GEBAEUDE\" ***",
        "*** Tabelle \"BAUTEILEINRICHTUNG\" ***",
        "Datensatz Nr.: 1  Inventar darf nur bei Wohnungs-/Teileigentum über ID_VERTRAGSDATEN erfasst werden.",
        "Datensatz Nr.: 2 Folgende Felder dürfen nicht leer sein: (ID_GEBAEUDE oder ID_VERTRAGSDATEN),",
        "Datensatz Nr.: 3  Zeitwerte dürfen nur bei Gebäuden (ID_VERTRAGSDATEN leer) erfasst werden.",
        "Datensatz Nr.: 4  ID_GEBAEUDE und ID_VERTRAGSDATEN dürfen nicht beide gefüllt sein.",
        "*** Mussfelder in Tabelle \"GRUNDBUCH\" ***",
        "*** Mussfelder in Tabelle \"FLURSTUECKE\" ***",
        "Datensatz Nr.: 1 Folgende Felder dürfen nicht leer sein: FLURSTUCK_1,",
        "*** Mussfelder in Tabelle \"NUTZUNGEN\" ***",
        "*** Mussfelder in Tabelle \"GRDST_ABSCHLAG\" ***",
        "*** Mussfelder in Tabelle \"LAGE_FL_SONSTIGE\" ***",
        "*** Mussfelder in Tabelle \"VERHAELTNISSE\" ***",
        "*** Mussfelder in Tabelle \"SONDERNUTZUNG\" ***",
        "*** Mussfelder in Tabelle \"STELLPLAETZE\" ***",
        "*** Mussfelder in Tabelle \"KAEUFER_VERKAUEFER\" ***",
        "*** Mussfelder in Tabelle \"KAEUFER_KONTAKT\" ***",
        "*** Mussfelder in Tabelle \"MIETEINHEITEN\" ***",
    };
    EXPECT_EQ(protokoll, erwartet);
}

TEST_F(DatenbankpruefungTest, DialogRunsTwiceAndAppends)
{
    // A row without a parent belongs to the upper list; the next one points to 7 as its parent and
    // so belongs to the lower list.
    exec(QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (7, NULL, 'gut', 2)"));
    exec(QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (12, 7, 'ruhig', 2)"));
    auto dm = arbeitsplatz();
    TForm_Quendra_DB_Check dialog(&dm->Dienste(), modul);
    dialog.Edit_Quendra_Pfad->setText(altdatenbank(kZeilen));
    ASSERT_TRUE(dialog.Untersuchung_Starten()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Überprüfung wurde abgeschlossen."));
    // Kept before the second run, as the log grows with it and the copy is what the doubled log is
    // compared with.
    const QStringList erster = dialog.Protokoll();
    // the run ends full with its summary
    EXPECT_EQ(dialog.ProgressBar1->value(), dialog.ProgressBar1->maximum());
    EXPECT_TRUE(erster.last().startsWith(QStringLiteral("Überprüfung abgeschlossen: "))) << erster.last().toStdString();
    // without the committee-code setting there is no committee-code line;
    // the choice lists of the main database allow 7 above and 12 below
    EXPECT_FALSE(erster.join(QLatin1Char('\n')).contains(QStringLiteral("GAA-Kennung")));
    // Record 2 holds 8, which has no row in N_DOPPELAUSWAHL.
    EXPECT_TRUE(erster.contains(
        QStringLiteral("Datensatz Nr.: 2 Feld: \"QUARTIERCHARAKTER1\" nur folgende Werte sind zugelassen: 7,")));
    EXPECT_TRUE(erster.contains(
        QStringLiteral("Datensatz Nr.: 2 Feld: \"QUARTIERCHARAKTER2\" nur folgende Werte sind zugelassen: 12,")));
    EXPECT_TRUE(dialog.Button2->isEnabled());
    ASSERT_TRUE(dialog.Untersuchung_Starten());
    // The second run reads the same unchanged file, so it must add the same lines, summary
    // included, and leave the first ones in place.
    EXPECT_EQ(dialog.Protokoll(), erster + erster);
    const QString datei = dir.filePath(QStringLiteral("protokoll.txt"));
    ASSERT_TRUE(dialog.Meldungen_Speichern(datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each log line ends with a line feed, the last one too; without that final one the count
    // would be one short of twice the size.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QLatin1Char('\n')), erster.size() * 2);
}

TEST_F(DatenbankpruefungTest, MissingFileAndMissingTable)
{
    // The dialog is built without services here, so these failure paths must work with a null
    // pointer.
    TForm_Quendra_DB_Check dialog(nullptr, modul);
    dialog.Edit_Quendra_Pfad->setText(dir.filePath(QStringLiteral("fehlt.mdb")));
    EXPECT_FALSE(dialog.Untersuchung_Starten());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Die angegebene Datenbank läßt sich nicht öffnen."));
    EXPECT_TRUE(dialog.Protokoll().isEmpty());
    // SQLite by default creates a missing file when it connects, so a failed attempt could leave
    // an empty database behind. The path must still not exist afterwards.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fehlt.mdb"))));

    // No rows are inserted, so the tables checked before SACHWERT add no findings.
    dialog.Edit_Quendra_Pfad->setText(altdatenbank({}, QStringLiteral("SACHWERT")));
    EXPECT_FALSE(dialog.Untersuchung_Starten());
    EXPECT_TRUE(dialog.Button2->isEnabled());
    // An aborted run must close the database as well.
    EXPECT_FALSE(modul.Offen());
    // the log ends with what stopped the run, the message says what to do
    const QStringList protokoll = dialog.Protokoll();
    // Guards the index size() - 2 below.
    ASSERT_GE(protokoll.size(), 2);
    // The heading is written before the table is read, so it stands just above the line that
    // reports the abort.
    EXPECT_EQ(protokoll.at(protokoll.size() - 2), QStringLiteral("*** Tabelle \"SACHWERT\" ***"));
    EXPECT_TRUE(protokoll.last().startsWith(
        QStringLiteral("Überprüfung abgebrochen: Die Tabelle \"SACHWERT\" läßt sich in der Datei nicht lesen")))
        << protokoll.last().toStdString();
    EXPECT_EQ(dialog.ProgressBar1->format(), QStringLiteral("Abgebrochen"));
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("Bitte wählen Sie die Datenbankdatei (.mdb)")));
    EXPECT_FALSE(dialogs.texts().last().startsWith(QLatin1Char(':')));

    // an empty file: the run stops at once with the same German message
    const QString leer = dir.filePath(QStringLiteral("leer.mdb"));
    {
        // The inner block closes the file before the dialog opens it. SQLite takes a file of zero
        // bytes as a valid database without tables, so unlike the missing file it can be opened
        // and fails only when a table is read.
        QFile f(leer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Runs append, so the log of the previous one is emptied first.
    dialog.Memo1->clear();
    dialog.Edit_Quendra_Pfad->setText(leer);
    EXPECT_FALSE(dialog.Untersuchung_Starten());
    EXPECT_FALSE(dialogs.texts().last().startsWith(QLatin1Char(':'))) << dialogs.texts().last().toStdString();
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("läßt sich"))) << dialogs.texts().last().toStdString();
}

TEST(Protokolldruck, LinesBeyondThePageBottomStartANewPage)
{
    QTemporaryDir dir;
    // Returns the page count for a log of the given length; each call overwrites the same PDF.
    auto seiten = [&](int zeilen) {
        QPdfWriter pdf(dir.filePath(QStringLiteral("protokoll.pdf")));
        // A fixed page size keeps the count independent of the writer's default.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QStringList protokoll;
        for (int i = 0; i < zeilen; ++i)
            protokoll << QStringLiteral("Datensatz Nr.: %1").arg(i + 1);
        return lookup::Zeichne_Protokoll(pdf, QStringLiteral("Tarnholt-Quendra Import-Schnittstelle Protokoll"),
                                         QStringLiteral("01.02.2024 - 9:05:00"), protokoll);
    };
    EXPECT_EQ(seiten(10), 1);
    const int viele = seiten(200);
    // The bounds admit 3, 4 or 5 pages, about 40 to 67 lines a page on average. The exact number
    // depends on the line height of the font in use.
    EXPECT_GT(viele, 2);
    EXPECT_LT(viele, 6);
}
