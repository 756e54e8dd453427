// The profile run of the data analysis on a fresh database: contracts of
// several classes with sub-tables, written as a workbook (read back by the
// program's own reader) and as text files.

#include "dataanalysis/tdatenanalyseexport.h"
#include "lookup/arbeitsmappe.h"
#include "platform/firebird/database.h"
#include "schema/startlisten.h"
#include "tests/support/testdatabase.h"
#include "tests/support/zipteil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::dataanalysis;

namespace {

// Each test starts with its own database, a profile made for it and three contracts. dm is created
// in SetUp and works on db, which is declared before it and so outlives it.
struct ExportTest : ::testing::Test {
    qz::test::TestDatabase datei;
    std::unique_ptr<qz::fb::Database> db = datei.attach();
    std::unique_ptr<TDM_Excel> dm;
    int profil = 0;

    // Runs the statement by the path of the database file, not through the connection db that the
    // export uses.
    void exec(const QString &sql) { qz::test::TestDatabase::execute(datei.path(), sql); }

    // N_TABELLE stays unset, so a field is exported as stored unless the caller names a lookup
    // table.
    Excel_Feld feld(const char *gruppe, const char *name, const char *titel)
    {
        Excel_Feld f;
        f.GRUPPE = QString::fromLatin1(gruppe);
        f.FELD = QString::fromLatin1(name);
        f.TITEL_NEU = QString::fromUtf8(titel);
        return f;
    }

    void SetUp() override
    {
        qz::schema::Startlisten_Einspielen(*db, qz::schema::DatabaseKind::Main);
        dm = std::make_unique<TDM_Excel>(db.get());
        // the standard profile's columns plus the land register entry, the
        // contract type as text and the rental units
        dm->Bearbeitung_Beginnen();
        profil = dm->Profil_Anlegen(QStringLiteral("Test"), QString());
        // -2 is the standard profile; its fields are the base to which the four below are added.
        dm->Kopiere_Profilfelder(-2, profil);
        Excel_Feld typ = feld("VERTRAGSDATEN_1", "VERTRAGSTYP", "Vertragstyp");
        // With the lookup table named, the export writes the text for the key: 3 becomes "Kauf",
        // from the row set below.
        typ.N_TABELLE = QStringLiteral("N_VERTRAGSTYP");
        for (const Excel_Feld &f :
             {feld("GRUNDBUCH", "GRUNDBUCHBLATT", "Blatt"), typ, feld("MIETEINHEIT", "LAGE", "Mieteinheit"),
              feld("VERTRAGSDATEN_2", "GEMEINBEDARF_FELD_1", "Gemeinbedarf")})
            dm->Uebernehme_Feld(profil, f);
        dm->Bearbeitung_Uebernehmen();
        // Works whether or not the start lists already brought a row with ID 3, and fixes its text
        // for the test.
        exec(QStringLiteral("UPDATE OR INSERT INTO N_VERTRAGSTYP (ID, BEZ) VALUES (3, 'Kauf') MATCHING (ID)"));
        // 100: condominium with two entries of one parcel each and a
        // building of three units; 101: land for building, public-use kind
        // 3; 102: object type 19
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, REG_NR_STR, "
                            "VERTRAGSTYP, KAUFPREIS) VALUES (100, 5, 4, 13, '100', 3, 1234.5)"));
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, REG_NR_STR, "
                            "GEMEINBEDARF_FELD_1) VALUES (101, 1, 1, 2, '101', 3)"));
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, REG_NR_STR) VALUES "
                            "(102, 19, 4, 19, '102')"));
        for (int g : {1, 2}) {
            // arg() replaces each %1 in the statement, so 2 gives entry 2 with the sheet B2, and
            // below it parcel 2 of entry 2 with F2.
            exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (%1, 100, 'B%1')")
                     .arg(g));
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR) VALUES (%1, %1, 'F%1')").arg(g));
        }
        exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG) VALUES "
                            "(7, 100, 1, 'Haus')"));
        for (int m : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG_PRIVAT, "
                                "LAGE) VALUES (%1, 7, 100, 0, 'M%1')")
                     .arg(m));
    }

    // Each entry holds the contract ID, whether the row is marked, the submarket and the object
    // type. 103 is not marked and has no row in the database, so it must be passed over before its
    // data is needed.
    QList<Ausgabezeile> zeilen()
    {
        return {{100, true, 4, 13}, {101, true, 1, 2}, {102, true, 4, 19}, {103, false, 2, 6}};
    }
};

// Finds a column by its title, since positions shift with the fields of the profile. For a missing
// title it gives -1, and value(-1) on a QList is an invalid QVariant.
int spalte(const QVariantList &titel, const QString &name)
{
    for (int i = 0; i < titel.size(); ++i)
        if (titel[i].toString() == name)
            return i;
    return -1;
}

} // namespace

// Sorting into classes comes first, then the written workbook is checked. Contract 100 is alone in
// class 8, while 101 and 102 share class 10.
TEST_F(ExportTest, WorkbookWithBandsClassesAndColours)
{
    TDatenanalyseExport e(db.get(), *dm, profil, {});
    ASSERT_TRUE(e.Sammeln(zeilen()));
    EXPECT_EQ(e.Anzahl(8), 1);
    EXPECT_EQ(e.Anzahl(10), 2); // public-use kind 3 and object type 19
    // Contract 101 is land for building, but its public-use entry moves it to class 10, so class 1
    // stays empty.
    EXPECT_FALSE(e.Benutzt(1));
    EXPECT_FALSE(e.Benutzt(4)); // the row not marked
    // a group without fields takes no column
    EXPECT_EQ(e.Blatt(8).Bereiche.value(QStringLiteral("NHK_2010")).Von,
              e.Blatt(8).Bereiche.value(QStringLiteral("NHK_2010")).Bis);

    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("export.xlsx"));
    QString fehler;
    ASSERT_TRUE(e.Schreibe_Excel(datei, {{QStringLiteral("Reg.-Nr."), QStringLiteral("100:102")}}, fehler))
        << fehler.toStdString();
    // The sheet of class 10 stands before that of class 8, and the criteria come last.
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {QStringLiteral("Sonstige"), QStringLiteral("Wohnungseigentum"),
                            QStringLiteral("Selektionskriterien")}));
    const QList<QVariantList> we = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("Wohnungseigentum"));
    // the band is as high as the largest sub-table: three units
    ASSERT_EQ(we.size(), 4);
    const QVariantList &t = we[0];
    const int blatt = spalte(t, QStringLiteral("Blatt")), flur = spalte(t, QStringLiteral("Flur")),
              einheit = spalte(t, QStringLiteral("Mieteinheit")), typ = spalte(t, QStringLiteral("Vertragstyp")),
              preis = spalte(t, QStringLiteral("Kaufpreis"));
    ASSERT_GE(blatt, 0);
    ASSERT_GE(einheit, 0);
    // Sub-tables lie side by side and each fills the band from its top: entries and parcels use
    // rows 1 and 2, units rows 1 to 3.
    EXPECT_EQ(we[1].value(blatt).toString(), QStringLiteral("B1"));
    EXPECT_EQ(we[2].value(blatt).toString(), QStringLiteral("B2"));
    EXPECT_EQ(we[2].value(flur).toString(), QStringLiteral("F2"));
    EXPECT_EQ(we[3].value(einheit).toString(), QStringLiteral("M3"));
    EXPECT_EQ(we[1].value(typ).toString(), QStringLiteral("Kauf"));
    EXPECT_DOUBLE_EQ(we[1].value(preis).toDouble(), 1234.5);
    EXPECT_FALSE(we[2].value(preis).isValid()); // single values in the band's first row only
    const QList<QVariantList> so = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("Sonstige"));
    // The title row and one row each for 101 and 102, which have no sub-table rows to make their
    // bands higher.
    ASSERT_EQ(so.size(), 3);
    const int gb = spalte(so[0], QStringLiteral("Gemeinbedarf"));
    // This field names no lookup table, so the stored number 3 is written unchanged.
    EXPECT_EQ(so[1].value(gb).toInt(), 3);
    // header colours in RGB: contract data 200, 0, 0; buildings 250, 250, 10
    const QByteArray stile = qz::test::Zip_Teil(datei, "xl/styles.xml");
    // FF is the opacity, followed by red, green and blue in hex: C8 is 200, FA is 250 and 0A is
    // 10.
    EXPECT_TRUE(stile.contains("FFC80000"));
    EXPECT_TRUE(stile.contains("FFFAFA0A"));
}

// One text file is written for each class in use, its name made from the chosen file name and the
// class.
TEST_F(ExportTest, TextFilesPerClassAndUnknownProfileField)
{
    QTemporaryDir dir;
    const QString muster = dir.filePath(QStringLiteral("a.b.txt"));
    // The class goes before the last dot of the file name: a.b.txt keeps a.b. A dot in a folder
    // name does not count, and a name without an extension gets the class at its end.
    EXPECT_EQ(TDatenanalyseExport::Textdateiname(muster, 8), dir.filePath(QStringLiteral("a.b.Wohnungseigentum.txt")));
    EXPECT_EQ(TDatenanalyseExport::Textdateiname(QStringLiteral("/x.txt/a.txt"), 1),
              QStringLiteral("/x.txt/a.UnbBaurLand.txt"));
    EXPECT_EQ(TDatenanalyseExport::Textdateiname(QStringLiteral("ohne"), 10), QStringLiteral("ohne.Sonstige"));
    TDatenanalyseExport e(db.get(), *dm, profil, {});
    ASSERT_TRUE(e.Sammeln(zeilen()));
    QStringList geschrieben;
    QString fehler;
    ASSERT_TRUE(e.Schreibe_Textdateien(muster, geschrieben, fehler)) << fehler.toStdString();
    // Here class 8 comes before class 10, the reverse of the sheet order in the workbook. The
    // criteria get no file.
    EXPECT_EQ(geschrieben, (QStringList {dir.filePath(QStringLiteral("a.b.Wohnungseigentum.txt")),
                                         dir.filePath(QStringLiteral("a.b.Sonstige.txt"))}));
    QFile f(geschrieben[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Rows end in \r\n, so each piece but the last keeps a \r at its end; the checks look only at
    // the start and the middle.
    const QList<QByteArray> zeilen_ = f.readAll().split('\n');
    EXPECT_TRUE(zeilen_[0].startsWith("\"Reg.-Nr.\";")) << zeilen_[0].constData();
    EXPECT_TRUE(zeilen_[1].startsWith("\"100\";")) << zeilen_[1].constData();
    // The price 1234.5 is written with thousands separator and two decimals.
    EXPECT_TRUE(zeilen_[1].contains(";1.234,50;")) << zeilen_[1].constData();

    // a profile field that its source does not have ends the run
    dm->Bearbeitung_Beginnen();
    dm->Uebernehme_Feld(profil, feld("VERTRAGSDATEN_2", "GIBT_ES_NICHT", "x"));
    dm->Bearbeitung_Uebernehmen();
    // A new export on the extended profile. Its constructor accepts the unknown field; the
    // exception comes from Sammeln.
    TDatenanalyseExport falsch(db.get(), *dm, profil, {});
    EXPECT_THROW(falsch.Sammeln(zeilen()), qz::Exception);
    // cancelled: nothing collected
    TDatenanalyseExport abbruch(db.get(), *dm, profil, {});
    abbruch.Abbrechen = [] { return true; };
    // The profile still holds the unknown field, yet the result is false and no exception: the
    // cancel is asked for before that field is read.
    EXPECT_FALSE(abbruch.Sammeln(zeilen()));
}
