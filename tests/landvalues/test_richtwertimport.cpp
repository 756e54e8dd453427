// The imports of standard land values and reference values: from an ODBC
// source (an SQLite file through the SQLite ODBC driver) and from workbooks
// (.xlsx written here, .xls from the test data) whose sheets the stored
// statement reads as tables; the rules of the columns, the protocol, one
// transaction for everything; the settings with the password in the
// keyring; the printed protocol.

#include "core/dienste.h"
#include "landvalues/richtwert_arbeitsblatt.h"
#include "landvalues/richtwertimport.h"
#include "landvalues/richtwertquelle.h"
#include "landvalues/ui/richtwert_protokoll.h"
#include "landvalues/ui/tform_richtwert_einstellungen.h"
#include "landvalues/ui/tform_richtwert_import.h"
#include "lookup/fremdquellen.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/registry/keyring.h"
#include "tests/core/feldlogiktest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;
using namespace qz::richtwert;

namespace {

TEST(Richtwertquelle, ConnectionTextTakesUserAndPasswordBraced)
{
    // Each value is set in braces, so the semicolon inside the password does not end the entry. A
    // closing brace within it is doubled, which makes ge;heim} into {ge;heim}}}. Only the first
    // @Passwort@ is replaced; the one in P2 stays as it is.
    EXPECT_EQ(Verbindungstext(QStringLiteral("DSN=X;Password=@Passwort@;User ID=@Benutzer@;P2=@Passwort@"),
                              QStringLiteral("anna"), QStringLiteral("ge;heim}")),
              QStringLiteral("DSN=X;Password={ge;heim}}};User ID={anna};P2=@Passwort@"));
    EXPECT_EQ(Arbeitsmappe_der_Verbindung(QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/tmp/a.xlsx;"
                                                         "Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\"")),
              QStringLiteral("/tmp/a.xlsx"));
    // A text that names no Data Source gives an empty file name.
    EXPECT_EQ(Arbeitsmappe_der_Verbindung(QStringLiteral("DSN=QZ_QUENDRA_BRW")), QString());
}

TEST(Richtwertquelle, ValuesOfTheSource)
{
    struct Fall {
        QVariant wert;
        bool datum_ok;
        int tag;
    };
    // German and ISO notation, with or without a time, and a plain day number all lead to the same
    // day, 43830. Month 13 is refused and not carried over into the next year.
    const Fall daten[] = {{QStringLiteral("31.12.2019"), true, 43830},
                          {QStringLiteral("2019-12-31"), true, 43830},
                          {QStringLiteral("2019-12-31 00:00:00"), true, 43830},
                          {43830.0, true, 43830},
                          {QStringLiteral("31.13.2019"), false, 0}};
    for (const Fall &f : daten) {
        int tag = 0;
        EXPECT_EQ(Quelldatum(f.wert, tag), f.datum_ok) << f.wert.toString().toStdString();
        if (f.datum_ok) {
            EXPECT_EQ(tag, f.tag);
        }
    }
    // Storeys may come as a roman numeral (IV is 5 - 1 = 4, XII is 10 + 1 + 1 = 12), as a text
    // with comma or point, or as a number.
    const std::pair<QVariant, double> geschosse[] = {{QStringLiteral("IV"), 4},
                                                     {QStringLiteral("2,5"), 2.5},
                                                     {QStringLiteral("2.5"), 2.5},
                                                     {2.5, 2.5},
                                                     {QStringLiteral("XII"), 12}};
    for (const auto &[w, z] : geschosse) {
        double d = 0;
        ASSERT_TRUE(Quellgeschosse(w, d)) << w.toString().toStdString();
        EXPECT_DOUBLE_EQ(d, z);
    }
    double d = 0;
    // A text that is no number is reported by the return value and does not pass as 0.
    EXPECT_FALSE(Quellzahl(QStringLiteral("viel"), d));
}

// A keyring that keeps its entries in memory.
class Speicherbund : public Keyring::Backend
{
public:
    // Keeps a reference and no copy: the map must outlive this object, and a test can look into it
    // to see what was stored.
    explicit Speicherbund(QMap<QString, QString> &e)
        : m_e(e)
    { }
    Keyring::Result read(const QString &k, QString &v) override
    {
        // A key that is not there is told apart from an empty entry, and v is left untouched.
        if (!m_e.contains(k))
            return Keyring::Result::NotFound;
        v = m_e.value(k);
        return Keyring::Result::Ok;
    }
    Keyring::Result write(const QString &k, const QString &v) override
    {
        m_e.insert(k, v);
        return Keyring::Result::Ok;
    }
    // Removing a key that does not exist also counts as Ok.
    Keyring::Result remove(const QString &k) override
    {
        m_e.remove(k);
        return Keyring::Result::Ok;
    }

private:
    QMap<QString, QString> &m_e;
};

// The order is that of the members of Quellzeile, since rows are written by position. The eighth
// heading, f_ERSCHLV, has no member and so never gets a value.
const char *const kKopf[] = {"f_BRW_NR",    "f_STICHTAG", "f_WERT",    "f_BAUWEISE",
                             "f_VOLLGESCH", "f_ART",      "f_ART_ERG", "f_ERSCHLV"};

// The rows of the standard land value sources: zone, key date, value,
// construction method, storeys, kind of use, supplementary kind.
struct Quellzeile {
    // Variants, because the type carries meaning: an invalid one is a null or a blank cell, and a
    // double becomes a number cell in the workbook.
    QVariant zone, stichtag, wert, bauweise, geschosse, art, art_erg;
};
// The first row is complete and valid. The second lacks the key date, names a construction method
// that is not in the list and has an empty text beside a null for the two kinds of use. The third
// has no zone, which ends an import, so tests that expect success remove it.
QList<Quellzeile> BRW_Zeilen()
{
    return {
        {QStringLiteral("12"), QStringLiteral("31.12.2019"), 180.0, QStringLiteral("offen"), QStringLiteral("IV"),
         QStringLiteral("Wohnbaufläche"), QStringLiteral("Gewerbe")},
        {QStringLiteral("13"), QVariant(), 2.5e2, QStringLiteral("Zeile"), QStringLiteral("2,5"), QString(),
         QVariant()},
        {QVariant(), QStringLiteral("31.12.2019"), 90.0, QVariant(), QVariant(), QVariant(), QVariant()},
    };
}

class RichtwertimportTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        dm->Recht_Change_Nachschlag = true;
        // The keyring takes over the backend, but the entries stay in bund, where the tests can
        // read them.
        Keyring::setBackend(std::make_unique<Speicherbund>(bund));
        // The IDs 7, 11 and 12 are what the names in the source rows must turn into. The two ALT
        // rows, dated 31.12.2009, stand for the earlier contents: whether they are still there
        // shows if an import deleted anything.
        for (const char *sql : {
                 "INSERT INTO N_BAUWEISE (ID, BEZ, SORT_ORDER) VALUES (7, 'offen', 1)",
                 "INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (11, 'Wohnbaufläche', 1)",
                 "INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (12, 'Gewerbe', 2)",
                 "INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('ALT', 40178, 50)",
                 "INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER) VALUES (1, 'Reihenhaus', 1)",
                 "INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT) VALUES (90, 1, 40178, 'ALT', "
                 "1)",
             })
            exec(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The backend refers to bund, so it has to go before the fixture and its map are
        // destroyed.
        Keyring::setBackend(nullptr);
        FeldlogikTest::TearDown();
    }

    // The rows as an SQLite table behind the SQLite ODBC driver.
    QString odbcquelle(const QList<Quellzeile> &zeilen)
    {
        const QString datei = ordner.filePath(QStringLiteral("brw.db"));
        const QString verbindung = QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei);
        odbc::Verbindung v;
        v.Verbinden(verbindung);
        QStringList spalten;
        // The table's columns carry the headings without the leading "f_", for example BRW_NR;
        // odbcanweisung puts the prefix back by an alias.
        for (const char *k : kKopf)
            spalten << QString::fromLatin1(k).mid(2);
        // The columns have no declared type, so SQLite keeps each value as it was bound: 180.0
        // stays a number and "IV" a text. The table must not exist yet, so a test can call this
        // once.
        v.Abfrage(QStringLiteral("CREATE TABLE BRW (") + spalten.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The values are bound and not written into the statement, which lets a null arrive as a
        // null. The eighth parameter, for ERSCHLV, is null in every row.
        for (const Quellzeile &z : zeilen)
            v.Abfrage(QStringLiteral("INSERT INTO BRW VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {z.zone, z.stichtag, z.wert, z.bauweise, z.geschosse, z.art, z.art_erg, QVariant()});
        return verbindung;
    }
    QString odbcanweisung()
    {
        QStringList a;
        // Gives "BRW_NR AS f_BRW_NR" and so on, since the import finds its columns by the f_
        // names.
        for (const char *k : kKopf)
            a << QString::fromLatin1(k).mid(2) + QStringLiteral(" AS ") + QString::fromLatin1(k);
        return QStringLiteral("SELECT ") + a.join(QStringLiteral(", ")) + QStringLiteral(" FROM BRW");
    }
    // The rows as the sheet BODENRICHTWERTE of a new workbook.
    QString mappe(const QList<Quellzeile> &zeilen)
    {
        TExcelArbeitsblatt b;
        // One row more than the data, for the headings. An empty list therefore still gives a
        // workbook with a heading row.
        b.Neu_Anlegen(zeilen.size() + 1, int(std::size(kKopf)));
        b.Zeile = 1;
        for (const char *k : kKopf)
            b.Setze_Titel(QString::fromLatin1(k));
        int r = 2;
        for (const Quellzeile &z : zeilen) {
            const QVariant werte[] = {z.zone, z.stichtag, z.wert, z.bauweise, z.geschosse, z.art, z.art_erg};
            // Seven values for eight headings: the column f_ERSCHLV has a title and no cells.
            for (int k = 0; k < 7; ++k) {
                // Doubles become number cells and other valid values text cells. An invalid value
                // is skipped and its cell stays blank, while an empty text is still written.
                if (werte[k].typeId() == QMetaType::Double)
                    b.Setze_Zahl(r, k + 1, QStringLiteral("0,00"), werte[k].toDouble());
                else if (werte[k].isValid())
                    b.Setze_Text(werte[k].toString(), r, QStringLiteral("@"), k + 1);
            }
            ++r;
        }
        // The name is fixed, so a second call in the same test replaces the workbook of the first.
        const QString datei = ordner.filePath(QStringLiteral("brw.xlsx"));
        QString fehler;
        EXPECT_TRUE(b.Schreibe_Arbeitsmappe(datei, QStringLiteral("BODENRICHTWERTE"), {}, fehler))
            << fehler.toStdString();
        return QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + datei
               + QStringLiteral(";Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\"");
    }
    // The condition always follows a WHERE, so counting a whole table takes a condition that is
    // true for every row, such as 1=1.
    int zeilen(const char *tabelle, const QString &bedingung)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(QString::fromLatin1(tabelle)) + bedingung)
            .toInt();
    }
    // The sheet is addressed as a table by its name with a trailing $, in brackets.
    const QString kMappenSql = QStringLiteral("SELECT * FROM [BODENRICHTWERTE$]");

    QMap<QString, QString> bund;
    QTemporaryDir ordner;
};

TEST_F(RichtwertimportTest, StandardLandValuesFromOdbcAndWorkbookFollowTheColumnRules)
{
    // a code is preset with 0 only where its list has an entry 0: here the
    // kind of use alone
    exec({QStringLiteral("DELETE FROM N_ENTWICKLUNGSSTUFE WHERE ID = 0"),
          QStringLiteral("DELETE FROM N_MASS_BAUL_NUTZUNG WHERE ID = 0"),
          QStringLiteral("DELETE FROM N_ERSCHL_BEITRAG WHERE ID = 0"),
          QStringLiteral(
              "UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (0, ' ', 0) MATCHING (ID)")});
    QList<Quellzeile> z = BRW_Zeilen();
    z.removeLast(); // the empty zone comes below
    // The same rows through both ways of reading, so that one set of expectations holds for the
    // database and for the workbook.
    const std::pair<QString, QString> quellen[] = {{odbcquelle(z), odbcanweisung()}, {mappe(z), kMappenSql}};
    for (const auto &[verbindung, sql] : quellen) {
        // A new import for each source, so the protocol starts empty and can be compared as a
        // whole.
        Richtwertimport import(dm->Dienste().Datenbank);
        const Richtwertquelle q = Lese_Richtwertquelle(verbindung, sql);
        ASSERT_EQ(q.Zeilen.size(), 2) << verbindung.toStdString();
        EXPECT_EQ(import.Importiere_BRW(q, true), 2);
        // the old rows went; a row without key date takes the latest one;
        // names without a key go to the protocol, the row is stored
        EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("1=1")), 2);
        // The names have become keys: offen is 7, Wohnbaufläche 11, Gewerbe 12, and IV is stored
        // as 4. ART and ART_ERG are looked up in the same list. The null ERSCHLV of the source
        // ends up as an empty text, not as null.
        EXPECT_EQ(zeilen("N_BODENRICHTWERTE",
                         QStringLiteral("ZONE='12' AND STICHTAG=43830 AND WERT=180 AND BAUWEISE=7 AND "
                                        "BAUW_VOLLGESCHOSSE=4 AND ART=11 AND ART_ERG=12 AND ERSCHLVERHAELTNISSE=''")),
                  1)
            << verbindung.toStdString();
        // Zeile is not in the list, so BAUWEISE stays null, whereas ART falls back to the entry 0
        // created above. The row has no key date of its own and gets 43830 from the other row, not
        // the older 40178 of ALT.
        EXPECT_EQ(zeilen("N_BODENRICHTWERTE",
                         QStringLiteral(
                             "ZONE='13' AND STICHTAG=43830 AND WERT=250 AND BAUWEISE IS NULL AND "
                             "BAUW_VOLLGESCHOSSE=2.5 AND ART=0 AND ENTWICKLUNGSSTUFE IS NULL AND MASS_TEXT IS NULL "
                             "AND BASITUATION IS NULL")),
                  1);
        // All three lines stem from the second row, in the order of its columns. The empty text in
        // ART and the null in ART_ERG give the same line, hence the repetition.
        EXPECT_EQ(import.Protokoll, (QStringList {QStringLiteral("Ungültige Angabe für Bauweise: Zeile"),
                                                  QStringLiteral("Ungültige Angabe für Art der (baul.) Nutzg.: "),
                                                  QStringLiteral("Ungültige Angabe für Art der (baul.) Nutzg.: ")}));
        // The second source starts from an empty table, so that its count of two cannot include
        // rows of the first.
        exec(QStringLiteral("DELETE FROM N_BODENRICHTWERTE"));
    }
}

TEST_F(RichtwertimportTest, StandardLandValuesFromAnOldWorkbook)
{
    // written by a spreadsheet program: the sheet BODENRICHTWERTE with a
    // zone, a key date cell, a value and a roman numeral
    const QString datei = QStringLiteral(QZ_TESTDATEN "/bodenrichtwerte.xls");
    // Checked first, so that an absent test file is not mistaken for an error of the reader.
    ASSERT_TRUE(QFile::exists(datei));
    Richtwertimport import(dm->Dienste().Datenbank);
    const Richtwertquelle q = Lese_Richtwertquelle(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei
            + QStringLiteral(";Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\""),
        QStringLiteral("SELECT\n  f_BRW_NR AS f_BRW_NR,\n  f_STICHTAG AS f_STICHTAG,\n  f_WERT AS f_WERT,\n"
                       "  f_VOLLGESCH AS f_VOLLGESCH\nFROM\n  [BODENRICHTWERTE$]"));
    // Called without deletion, so the checks below look for the zones and not for the total.
    EXPECT_EQ(import.Importiere_BRW(q, false), 2);
    EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("ZONE='X1' AND STICHTAG=43830 AND WERT=120.5 AND "
                                                         "BAUW_VOLLGESCHOSSE=3")),
              1);
    EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("ZONE='X2' AND STICHTAG=43830 AND WERT=99")), 1);
}

TEST_F(RichtwertimportTest, AFailingRowOrSourceLeavesTheOldRows)
{
    // a null zone ends the run: nothing was deleted, nothing imported
    Richtwertimport import(dm->Dienste().Datenbank);
    // The row without a zone is the third one. Two valid rows come before it, so the checks below
    // also show that these were taken back.
    const Richtwertquelle q = Lese_Richtwertquelle(odbcquelle(BRW_Zeilen()), odbcanweisung());
    // Caught by hand and not with EXPECT_THROW because the text of the error is checked too; the
    // line after the call fails the test if nothing is thrown.
    try {
        import.Importiere_BRW(q, true);
        ADD_FAILURE() << "no error";
    } catch (const Importfehler &f) {
        EXPECT_EQ(f.text(), QStringLiteral("Die Felder \"Zone (BRW-Nr)\" und \"Stichtag\" dürfen nicht leer sein."));
    }
    // The two counts belong together: one row in all, and that row is ALT, so neither the deletion
    // nor a new row remained.
    EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("1=1")), 1);
    EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("ZONE='ALT'")), 1);
    // a source that cannot be read: its error, and the table as it was
    EXPECT_THROW(Lese_Richtwertquelle(mappe({}), QStringLiteral("SELECT f_BRW_NR FROM [FEHLT$]")), lookup::Quellfehler);
    // a key date that is no date
    QList<Quellzeile> falsch = {{QStringLiteral("9"), QStringLiteral("31.13.2019"), 1.0, {}, {}, {}, {}}};
    // Reading passes the wrong date on unchanged and the import refuses it, which is why this is
    // an Importfehler and not the Quellfehler expected above.
    EXPECT_THROW(
        Richtwertimport(dm->Dienste().Datenbank).Importiere_BRW(Lese_Richtwertquelle(mappe(falsch), kMappenSql), true),
        Importfehler);
    EXPECT_EQ(zeilen("N_BODENRICHTWERTE", QStringLiteral("ZONE='ALT'")), 1);
}

TEST_F(RichtwertimportTest, ReferenceValuesMatchTheKindExactlyAndKeepDuplicates)
{
    TExcelArbeitsblatt b;
    const char *const kopf[] = {"f_IRW_NR", "f_STICHTAG", "f_IRW_ART", "f_WERT", "f_W1"};
    // The first two rows differ in W1 alone, to show that equal zone, date and kind do not merge.
    // The third differs from the list's Reihenhaus just by its small initial.
    const char *const werte[][5] = {
        {"A1", "31.12.2019", "Reihenhaus", "2100", "120"},
        {"A1", "31.12.2019", "Reihenhaus", "2100", ""},
        {"B2", "", "reihenhaus", "1900", "80"},
    };
    b.Neu_Anlegen(4, 5);
    b.Zeile = 1;
    for (const char *k : kopf)
        b.Setze_Titel(QString::fromLatin1(k));
    // Every cell is written as text, even the value 2100, so the import has to convert it. The
    // data starts in row 2, below the headings.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k)
            b.Setze_Text(QString::fromLatin1(werte[r][k]), r + 2, QStringLiteral("@"), k + 1);
    const QString datei = ordner.filePath(QStringLiteral("irw.xlsx"));
    QString fehler;
    ASSERT_TRUE(b.Schreibe_Arbeitsmappe(datei, QStringLiteral("IMMOBILIENRICHTWERTE"), {}, fehler));
    // the settings: the password to the keyring, one "@Passwort@" filled
    window.settings.IRW_ConnectionString =
        QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + datei
        + QStringLiteral(";Password=@Passwort@;Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\"");
    {
        // The dialog takes the connection text from the settings, so that has to be set before it
        // is built. The block ends its life before the import reads what it stored.
        TForm_Richtwert_Einstellungen e(TForm_Richtwert_Einstellungen::Art::Immobilienrichtwerte);
        e.show();
        e.Edit_Passwort->setText(QStringLiteral("geheim"));
        e.Memo_SQL->setPlainText(QStringLiteral("SELECT\n\n  f_IRW_NR, f_STICHTAG, f_IRW_ART, f_WERT, f_W1\nFROM\n"
                                                "  [IMMOBILIENRICHTWERTE$]"));
        dialogs.messages.clear();
        // Runs before accept(), so the test of the connection works with the entries in the dialog
        // and not with stored ones.
        EXPECT_TRUE(e.Verbindung_Testen());
        EXPECT_EQ(dialogs.texts(),
                  QStringList {QStringLiteral("Verbindung für die Immobilienrichtwerte war erfolgreich!")});
        e.accept();
    }
    // Five lines were entered and the blank second one is dropped, which leaves four.
    EXPECT_EQ(window.settings.IRW_SQL.size(), 4); // the empty line is left out
    EXPECT_TRUE(window.settings.IRW_Passwort.isEmpty());
    // Looks for the value and not for a key, so the test does not depend on how the entry is
    // named.
    EXPECT_TRUE(bund.values().contains(QStringLiteral("geheim")));
    // The stored text still holds the placeholder; it is filled with the password from the keyring
    // only when the connection is asked for.
    const QString verbindung = TForm_Richtwert_Einstellungen::Verbindung(
        TForm_Richtwert_Einstellungen::Art::Immobilienrichtwerte, window.settings);
    EXPECT_TRUE(verbindung.contains(QStringLiteral("Password={geheim}"))) << verbindung.toStdString();

    TForm_Richtwert_Import d(dm->Dienste().Datenbank, TForm_Richtwert_Import::Art::Immobilienrichtwerte);
    d.show();
    d.CheckBox_Loeschen->setChecked(true);
    dialogs.messages.clear();
    // The dialog gets no connection or statement from the test; both come from the settings stored
    // above.
    ASSERT_TRUE(d.Import_Starten()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.Importiert);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Import abgeschlossen!")});
    EXPECT_EQ(d.Memo_Protokoll->toPlainText(),
              QStringLiteral("Ungültige Angabe für Immobilienart (IRW-Nr.: B2): reihenhaus"));
    // ALT was deleted and B2 was not stored. Unlike an unknown name in the standard land values,
    // an unknown kind costs the whole row.
    EXPECT_EQ(zeilen("N_IMMOBILIENRICHTWERTE", QStringLiteral("1=1")), 2);
    EXPECT_EQ(
        zeilen("N_IMMOBILIENRICHTWERTE", QStringLiteral("ZONE='A1' AND STICHTAG=43830 AND IRW_ART=1 AND WERT=2100")),
        2);
    // Shows that the two A1 rows are the two of the source and not one row stored twice.
    EXPECT_EQ(zeilen("N_IMMOBILIENRICHTWERTE", QStringLiteral("W1='120'")), 1);

    // the protocol of many lines prints on two pages
    for (int i = 0; i < 80; ++i)
        d.Memo_Protokoll->appendPlainText(QStringLiteral("Zeile %1").arg(i));
    const QString pdf = ordner.filePath(QStringLiteral("protokoll.pdf"));
    // Takes the place of the printer selection: it directs the output into a PDF file, and
    // returning true lets the printing go on.
    d.Drucker_Waehlen = [&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    d.Protokoll_Drucken();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line break in the pattern matters: without it the PDF's page tree, whose type is /Pages,
    // would be counted as well. The 81 lines of the protocol need two pages.
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), 2);
}

TEST_F(RichtwertimportTest, SettingsExamplesHoldNoPassword)
{
    TForm_Richtwert_Einstellungen e(TForm_Richtwert_Einstellungen::Art::Bodenrichtwerte);
    e.show();
    // An old password is entered first, so that the empty field below proves that the example
    // cleared it.
    e.Edit_Passwort->setText(QStringLiteral("alt"));
    e.ODBC_Beispiel();
    EXPECT_EQ(e.Edit_ConnectionString->text(),
              QStringLiteral("DSN=QZ_QUENDRA_BRW;Password=@Passwort@;User ID=@Benutzer@"));
    EXPECT_EQ(e.Edit_Benutzer->text(), QStringLiteral("BRW_TEST"));
    EXPECT_TRUE(e.Edit_Passwort->text().isEmpty());
    const QStringList sql = e.Memo_SQL->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(sql.first(), QStringLiteral("SELECT"));
    EXPECT_TRUE(sql.contains(QStringLiteral("  f_VOLLGESCH AS f_VOLLGESCH,")));
    EXPECT_EQ(sql.last(), QStringLiteral("  [BODENRICHTWERTE$]"));
    // Replaces the question for the workbook version; the answer 1 leads to the .xls form with the
    // Jet provider and Excel 8.0.
    e.Version_Waehlen = [] { return 1; };
    e.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_TRUE(
        e.Edit_ConnectionString->text().startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")));
    EXPECT_TRUE(e.Edit_ConnectionString->text().endsWith(
        QStringLiteral(".xls;Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\"")));
    // a source that fails: its error
    e.Edit_ConnectionString->setText(QStringLiteral("DRIVER=SQLite3;Database=")
                                     + ordner.filePath(QStringLiteral("x.db")));
    // SQLite opens a file that does not exist as a new, empty database, so it is the statement on
    // the absent table that fails.
    e.Memo_SQL->setPlainText(QStringLiteral("SELECT * FROM FEHLT"));
    dialogs.messages.clear();
    EXPECT_FALSE(e.Verbindung_Testen());
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The wording of the error comes from outside the dialog, so the check only asks for exactly
    // one message that is not the one for success.
    EXPECT_NE(dialogs.texts().first(), QStringLiteral("Verbindung für die Bodenrichtwerte war erfolgreich!"));
    // an ODBC source that answers
    e.Edit_ConnectionString->setText(odbcquelle(BRW_Zeilen()));
    // The source includes the row without a zone, which an import would refuse. The test of the
    // connection still succeeds, because it does not apply the rules for the rows.
    e.Memo_SQL->setPlainText(odbcanweisung());
    dialogs.messages.clear();
    EXPECT_TRUE(e.Verbindung_Testen());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Verbindung für die Bodenrichtwerte war erfolgreich!")});
}

} // namespace
