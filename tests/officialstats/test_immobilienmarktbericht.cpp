// The national real-estate market report figures: the periods, the
// placeholders of the column statements, the column engine with its
// protocol on a database, the rows per committee and per segment, and the
// CSV file and workbook as they read back.
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tibquerytransaction.h"
#include "lookup/arbeitsmappe.h"
#include "officialstats/reports/timmobilienmarktbericht.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qz::test;
using Auftrag = TImmobilienmarktbericht::Auftrag;

namespace {

// An order by year for one kind of output: CSV is the opposite of XLS, so exactly one of them is
// set. The fields not set here keep their defaults, and tests that need a committee or a postcode
// add them afterwards.
Auftrag Jahr(const QString &jahr, const QString &zyklus = QStringLiteral("Jahr"), bool xls = true)
{
    Auftrag a;
    a.Jahr_Text = jahr;
    a.Zyklus = zyklus;
    a.XLS = xls;
    a.CSV = !xls;
    return a;
}

// Joins name, start and end of each period into one text, such as "2024 01.01.2024-31.12.2024", so
// that a whole cycle can be compared as one list, order included.
QStringList Namen(const TZyklus &z)
{
    QStringList n;
    for (const TZyklusElement &e : z.Elemente)
        n << e.Bezeichnung + QLatin1Char(' ') + e.Von + QLatin1Char('-') + e.Bis;
    return n;
}

TEST(Immobilienmarktbericht, Zeitraeume)
{
    const struct {
        Auftrag auftrag;
        QStringList erwartet;
    } faelle[] = {
        {Jahr(QStringLiteral("2024")), {QStringLiteral("2024 01.01.2024-31.12.2024")}},
        {Jahr(QStringLiteral("2024"), QStringLiteral("Halbjahr")),
         {QStringLiteral("1. Jahreshälfte 2024 01.01.2024-30.06.2024"),
          QStringLiteral("2. Jahreshälfte 2024 01.07.2024-31.12.2024")}},
        {Jahr(QStringLiteral("2024"), QStringLiteral("Quartal")),
         {QStringLiteral("1. Quartal 2024 01.01.2024-31.03.2024"),
          QStringLiteral("2. Quartal 2024 01.04.2024-30.06.2024"),
          QStringLiteral("3. Quartal 2024 01.07.2024-30.09.2024"),
          QStringLiteral("4. Quartal 2024 01.10.2024-31.12.2024")}},
        // a CSV file holds one period
        {Jahr(QStringLiteral("2024"), QStringLiteral("Quartal"), false),
         {QStringLiteral("2024 01.01.2024-31.12.2024")}},
    };
    // (no database is touched for the periods)
    struct KeinDienst : qz::Datenbankdienst {
        // A reference cannot be null, so this one throws: if working out the periods touched the
        // database, the test would end with an exception. The other functions return null or a
        // plain value.
        qz::fb::Database &Hauptdatenbank() override { throw 1; }
        std::unique_ptr<qz::data::Query> Create_IBQuery() override { return {}; }
        std::unique_ptr<qz::fb::Statement> Create_IBSQL() override { return {}; }
        std::unique_ptr<qz::fb::Transaction> Create_IBTransaction() override { return {}; }
        std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction() override { return {}; }
        std::unique_ptr<qz::data::Query> Create_SQLQuery() override { return {}; }
        int Get_Next_Key(const QString &) override { return 0; }
        std::unique_ptr<TDBEinstellungen> DB_Einstellungen() override { return {}; }
        int Server_Hauptversion() const override { return 1; }
        QStringList Plausi_Meldungsarten() override { return {}; }
        qz::data::SqlConnection *SQL_Verbindung() override { return nullptr; }
    } kein;
    TImmobilienmarktbericht b(kein, IMBD_Modus::Deutschland, false);
    for (const auto &f : faelle)
        EXPECT_EQ(Namen(b.Erzeuge_Zeitraeume(f.auftrag)), f.erwartet) << f.auftrag.Zyklus.toStdString();
    Auftrag d;
    // By dates instead of by year: there is one period, and for want of a year its name is made of
    // the two dates themselves.
    d.Nach_Jahr = false;
    d.Von = QDate(2024, 1, 1);
    d.Bis = QDate(2024, 6, 30);
    EXPECT_EQ(Namen(b.Erzeuge_Zeitraeume(d)), QStringList {"01.01.2024-30.06.2024 01.01.2024-30.06.2024"});
}

// Eingaben_Pruefen returns the message to show, and an empty text means that the input is
// accepted. The digits are checked before the length: "20a4" has four characters and still gets
// the message about numbers, while "202" gets the one about four digits. An empty year counts as
// no number, an empty postcode is allowed, and blanks around a postcode do no harm.
TEST(Immobilienmarktbericht, EingabenUndDateinamen)
{
    const struct {
        const char *jahr, *plz, *fehler;
    } faelle[] = {
        {"2024", "", ""},
        {"", "", "Es dürfen nur Zahlen eingegeben werden!"},
        {"20a4", "", "Es dürfen nur Zahlen eingegeben werden!"},
        {"202", "", "Ungültiges Datumsformat, bitte nur 4 Stellen eingeben!"},
        {"2024", "34x", "Es dürfen nur Zahlen eingegeben werden!"},
        {"2024", " 34567 ", ""},
    };
    for (const auto &f : faelle) {
        Auftrag a = Jahr(QString::fromUtf8(f.jahr));
        a.PLZ = QString::fromUtf8(f.plz);
        QDate von, bis;
        EXPECT_EQ(TImmobilienmarktbericht::Eingaben_Pruefen(a, von, bis), QString::fromUtf8(f.fehler)) << f.jahr;
    }
    Auftrag d;
    d.Nach_Jahr = false;
    // Bis stays a null date, so the range is incomplete and is refused.
    d.Von = QDate(2024, 1, 1);
    QDate von, bis;
    EXPECT_EQ(TImmobilienmarktbericht::Eingaben_Pruefen(d, von, bis), "Ungültiges Datumsformat!");
    EXPECT_EQ(TImmobilienmarktbericht::Praefix(IMBD_Modus::Deutschland) + "2024", "IMB_DE_2024");
    // In this mode the year follows the prefix without an underscore, unlike in the other two.
    EXPECT_EQ(TImmobilienmarktbericht::Praefix(IMBD_Modus::Laender) + "2024", "IMB_DE_Laender2024");
    EXPECT_EQ(TImmobilienmarktbericht::Praefix(IMBD_Modus::Marktsegmente) + "2024", "IMB_DE_Marktsegmente_2024");
}

// Each row gives a statement as typed in a column definition and the text that is run. With codes
// on, @GAA@ becomes the period and the committee together and @SELDATUM@ becomes empty; with codes
// off, @GAA@ becomes empty and @SELDATUM@ takes the period. That explains the blank at the end of
// the first result and the two blanks before AND in the fifth. The comparison is exact, so a
// changed blank fails here.
TEST(Immobilienmarktbericht, PlatzhalterDerAusschussmodi)
{
    const QDate von(2024, 1, 1), bis(2024, 12, 31);
    // The condition for the period, without a blank at its end; this is why the expected texts
    // have AND directly behind the bracket.
    const QString d =
        QStringLiteral("((vertragsdaten.vertragsdatum >=:StartDatum) AND (vertragsdaten.vertragsdatum <=:EndDatum))");
    const struct {
        const char *sql;
        bool kennungen;
        const char *plz;
        QString erwartet;
        // True when the statement reads contracts and so gets the period. A statement on the
        // committee table gets the committee as its own ID at most, and no dates.
        bool daten;
    } faelle[] = {
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1 @gaa@ @SELDATUM@", true, "",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1 AND " + d
             + "AND vertragsdaten.gutachterausschusskennung=:IDGAA ",
         true},
        {"SELECT BEZ AS SPALTENWERT FROM N_GUTACHTERAUSSCHUSSKENNUNG @GAA@", true, "",
         "SELECT BEZ AS SPALTENWERT FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE ID = :IDGAA", false},
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN", true, "",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN\nWHERE " + d
             + "AND vertragsdaten.gutachterausschusskennung=:IDGAA",
         true},
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN where ART=2", false, "",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN where ART=2\nAND " + d, true},
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1 @GAA@ @SELDATUM@", false, "",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1  AND " + d, true},
        {"SELECT BEZ AS SPALTENWERT FROM N_GUTACHTERAUSSCHUSSKENNUNG @GAA@", false, "",
         "SELECT BEZ AS SPALTENWERT FROM N_GUTACHTERAUSSCHUSSKENNUNG ", false},
        // the postcode after the committee, after the dates, or at the end
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN", true, "34567",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN\nWHERE " + d
             + "AND vertragsdaten.gutachterausschusskennung=:IDGAA  AND vertragsdaten.gr_postleitzahl=:PLZ",
         true},
        {"SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1 @GAA@ @SELDATUM@ AND ART>0", false, "34567",
         "SELECT COUNT(*) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1  AND " + d
             + " AND vertragsdaten.gr_postleitzahl=:PLZ AND ART>0",
         true},
    };
    // A statement without placeholders gets its conditions at the end on a new line, with WHERE
    // or, if it already has one in capitals or small letters, with AND. The parameters have to
    // match the text: IDGAA is there exactly when codes are on, StartDatum exactly when the period
    // was put in.
    for (const auto &f : faelle) {
        const auto a = TImmobilienmarktbericht::Setze_SQL_Gutachterausschuss(QString::fromUtf8(f.sql), f.kennungen, 7,
                                                                             QString::fromUtf8(f.plz), von, bis);
        EXPECT_EQ(a.SQL, f.erwartet) << f.sql;
        EXPECT_EQ(a.Daten, f.daten) << f.sql;
        EXPECT_EQ(a.Parameter.contains("IDGAA"), f.kennungen) << f.sql;
        if (f.kennungen) {
            EXPECT_EQ(a.Parameter.value("IDGAA").toInt(), 7);
        }
        EXPECT_EQ(a.Parameter.contains("StartDatum"), f.daten) << f.sql;
        // *f.plz is the first character of the text and is zero for an empty postcode, so PLZ is
        // expected only where one was given and the statement reads contracts.
        EXPECT_EQ(a.Parameter.contains("PLZ"), f.daten && *f.plz) << f.sql;
    }
}

TEST(Immobilienmarktbericht, SegmentnamenWerdenGebunden)
{
    const QDate von(2024, 1, 1), bis(2024, 12, 31);
    // The names of the districts go in as numbered parameters, GEMARKUNG1 and GEMARKUNG2. Written
    // into the statement, the apostrophe in O'Hara would end the text constant too early.
    const auto a = TImmobilienmarktbericht::Setze_SQL_Marktsegment(
        QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=1 @SEGMENT@ "
                       "@SELDATUM@"),
        QStringLiteral("Nord"), {QStringLiteral("O'Hara"), QStringLiteral("Buchholz")}, von, bis);
    EXPECT_TRUE(a.Daten);
    // The condition on the segment is put in front of the conditions the column already has, and
    // the join to the first parcel before the WHERE.
    EXPECT_TRUE(a.SQL.contains("min_flur.GEMARKUNG IN ( :GEMARKUNG1,:GEMARKUNG2) AND ART=1"));
    EXPECT_FALSE(a.SQL.contains("O'Hara"));
    EXPECT_TRUE(a.SQL.contains(" ON g.id=min_flur.id_grundbuch WHERE min_flur"));
    EXPECT_EQ(a.Parameter.value("GEMARKUNG1").toString(), "O'Hara");
    // A statement on the segment table itself is narrowed by the segment's name, not by its
    // districts, so the empty list does not matter. The name is bound as well, and its apostrophe
    // reaches the database as data.
    const auto s = TImmobilienmarktbericht::Setze_SQL_Marktsegment(
        QStringLiteral("SELECT COUNT(*) AS SPALTENWERT FROM N_MARKTSEGMENTE_GEMARKUNG @SEGMENT@"),
        QStringLiteral("Nord'; DELETE"), {}, von, bis);
    EXPECT_EQ(s.SQL, "SELECT COUNT(*) AS SPALTENWERT FROM N_MARKTSEGMENTE_GEMARKUNG WHERE SEGMENT = :SEGMENT");
    EXPECT_FALSE(s.Daten);
    EXPECT_EQ(s.Parameter.value("SEGMENT").toString(), "Nord'; DELETE");
}

// A collection of three committees with contracts of 2023 and 2024.
class ImbdDatenbank : public VertragsDatenbankTest
{
protected:
    // The sort order 30, 10, 20 differs from the order of the IDs, so a test can tell by which of
    // them the rows are sorted.
    void SetUp() override
    {
        exec(QStringList {
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (30, 'Süd', 1)"),
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (10, 'Nord', 2)"),
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (20, 'Ost', 3)"),
        });
        // committee 10: 3 contracts of 2024, 20: 1, 30: 2; one of 2023
        const QList<QList<QVariant>> vertraege = {
            {1, 10, "2024-02-01", 100000, 34567}, {2, 10, "2024-05-01", 200000, 34567},
            {3, 10, "2024-11-30", 300000, 11111}, {4, 20, "2024-07-01", 50000, 34567},
            {5, 30, "2024-01-15", 70000, 22222},  {6, 30, "2024-12-31", 90000, 22222},
            {7, 10, "2023-12-31", 10000, 34567},
        };
        QStringList sql;
        for (const auto &v : vertraege)
            sql << QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSDATUM, KAUFPREIS, "
                                  "GR_POSTLEITZAHL, REG_JAHR) VALUES (%1, %2, '%3', %4, %5, 2024)")
                       .arg(v[0].toInt())
                       .arg(v[1].toInt())
                       .arg(v[2].toString())
                       .arg(v[3].toInt())
                       .arg(v[4].toInt());
        exec(sql);
        dm = arbeitsplatz();
    }
    // Writes one column definition into the table of the wanted mode. Empty texts are stored as
    // NULL, so a column can be defined without a statement, without a default or without both. The
    // number is not checked: calling this twice with the same one gives the column that is defined
    // twice.
    void Spalte(int nr, const QString &sqlText, const QString &vorgabe = {}, const QString &format = {},
                const QString &tabelle = QStringLiteral("STATISTIK_DYN"))
    {
        // Static, so the IDs go on counting through the tests of one run and do not repeat,
        // whichever definition table is written to.
        static int id = 0;
        qz::test::TestDatabase::execute(
            path(),
            QStringLiteral("INSERT INTO ") + tabelle
                + QStringLiteral(" (ID, SPALTENNR, BEZ, SQL, VORGABEWERT, FORMAT) VALUES "
                                 "(?, ?, ?, ?, ?, ?)"),
            {++id, nr, QStringLiteral("Spalte %1").arg(nr), sqlText.isEmpty() ? QVariant() : QVariant(sqlText),
             vorgabe.isEmpty() ? QVariant() : QVariant(vorgabe), format.isEmpty() ? QVariant() : QVariant(format)});
    }
    // Writes one setting. The reports read the number of their columns from GESAMTSPALTEN in the
    // group of their mode, so a test sets it before Lese_Einstellungen.
    void Einstellung(const QString &gruppe, const QString &kuerzel, const QString &wert)
    {
        static int id = 1000;
        qz::test::TestDatabase::execute(
            path(), QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (?, ?, ?, ?)"),
            {++id, gruppe, kuerzel, wert});
    }
    std::unique_ptr<TDM_Datenbanken> dm;
};

// Twelve columns, one for each way a column can turn out, calculated for three committees. The row
// of committee 10 is checked value by value, then the protocol that Berechne_Zeitraum returns. A
// column that fails leaves its mark in its own cell and the columns after it are still calculated.
TEST_F(ImbdDatenbank, SpaltenUndIhrProtokoll)
{
    Einstellung(QStringLiteral("IMBD"), QStringLiteral("GESAMTSPALTEN"), QStringLiteral("12"));
    const QString zaehlen =
        QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE 1=1 @GAA@ @SELDATUM@");
    Spalte(1, zaehlen);
    Spalte(2, zaehlen);
    // 3: no definition; 4: defined twice
    Spalte(4, zaehlen);
    Spalte(4, zaehlen);
    Spalte(5, QStringLiteral("SELECT KEIN_FELD AS SPALTENWERT FROM VERTRAGSDATEN"));
    Spalte(6,
           QStringLiteral("SELECT SUM(KAUFPREIS) / 10000 AS SPALTENWERT FROM VERTRAGSDATEN WHERE 1=1 @GAA@ "
                          "@SELDATUM@"),
           {}, QStringLiteral("0"));
    Spalte(7, QStringLiteral("SELECT AVG(KAUFPREIS) AS SPALTENWERT FROM VERTRAGSDATEN WHERE 1=1 @GAA@ @SELDATUM@"));
    Spalte(8, {}, QStringLiteral("k. A."), QStringLiteral("@"));
    Spalte(9, {});
    // a column that would write is refused by the read-only run
    Spalte(10, QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = 0 @GAA@"));
    // No contract has the ID 0, so MAX gives NULL.
    Spalte(11, QStringLiteral("SELECT MAX(KAUFPREIS) / 1000000 AS SPALTENWERT FROM VERTRAGSDATEN WHERE ID = 0 @GAA@ "
                              "@SELDATUM@"));
    Spalte(12, QStringLiteral("SELECT BEZ AS SPALTENWERT FROM N_GUTACHTERAUSSCHUSSKENNUNG @GAA@"));

    dm->GAA_Kennung_Aktiv = true;
    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, true);
    // Loads the committees that become the rows; without it there would be no list to go through
    // for "Alle". Lese_Einstellungen then supplies the number of columns, so both come before the
    // calculation.
    b.Zeilen_Laden();
    EXPECT_EQ(b.Kennung_IDs, (QStringList {"30", "10", "20"}));
    b.Lese_Einstellungen();
    EXPECT_EQ(b.Spaltenanzahl, 12);
    Auftrag a = Jahr(QStringLiteral("2024"));
    TZyklus z = b.Erzeuge_Zeitraeume(a);
    // Writes values and formats into the period it is given and returns the protocol with one
    // entry for each column. The values are therefore read from z afterwards, indexed by row and
    // then by column, both from 0.
    const QList<TSpalte> p = b.Berechne_Zeitraum(z.Elemente[0], a);
    const TZyklusElement &e = z.Elemente[0];
    ASSERT_EQ(e.Werte.size(), 3); // "Alle": one row per committee, in the list's order
    // row of committee 10 (the second): 3 contracts of 2024
    const QVariantList &nord = e.Werte[1];
    EXPECT_EQ(nord[0].toString(), "2024"); // the first column is the year as typed
    // Contracts 1, 2 and 3; contract 7 of the same committee is dated 2023 and stays out.
    EXPECT_EQ(nord[1].toString(), "3");
    // Column 3 has no definition and shows -1. Column 4, defined twice, stays without a value,
    // because neither definition is preferred.
    EXPECT_EQ(nord[2].toString(), "-1");
    EXPECT_EQ(e.Formate[1][2], "0");
    EXPECT_FALSE(nord[3].isValid());
    EXPECT_EQ(nord[4].toString(), "Fehlerhaftes SQL Statement");
    // 100000 + 200000 + 300000 = 600000, divided by 10000 gives 60. The cell carries four decimals
    // although the definition says "0".
    EXPECT_DOUBLE_EQ(nord[5].toDouble(), 60.0);
    EXPECT_EQ(e.Formate[1][5], "0,0000");
    EXPECT_EQ(nord[6].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(nord[6].toDouble(), 200000.0);
    EXPECT_EQ(nord[7].toString(), "k. A.");
    // Column 9 has neither a statement nor a default value: it shows 0 and its status stays 0.
    EXPECT_EQ(nord[8].toString(), "0");
    EXPECT_EQ(nord[9].toString(), "Fehlerhaftes SQL Statement");
    EXPECT_DOUBLE_EQ(nord[10].toDouble(), 0.0); // NULL: 0, and the format stays
    EXPECT_EQ(e.Formate[1][10], "0");
    EXPECT_EQ(nord[11].toString(), "Nord");
    EXPECT_EQ(e.Werte[0][1].toString(), "2"); // Süd
    EXPECT_EQ(e.Werte[2][1].toString(), "1"); // Ost
    // the refused update changed nothing
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(KAUFPREIS) FROM VERTRAGSDATEN")).toInt(), 820000);

    ASSERT_EQ(p.size(), 12);
    // Status by column: 0 is calculated, 1 not defined, 2 failed in the database, 3 filled with
    // the default value, 4 defined more than once.
    const QList<int> status = {0, 0, 1, 4, 2, 0, 0, 3, 0, 2, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p[i].Nr, i + 1);
        EXPECT_EQ(p[i].Status, status[i]) << i + 1;
    }
    // The protocol keeps the text of the database error, which names the unknown field; the cell
    // itself shows just the general message.
    EXPECT_TRUE(p[4].Fehler.contains("KEIN_FELD", Qt::CaseInsensitive)) << p[4].Fehler.toStdString();
    EXPECT_TRUE(p[2].Bez.isEmpty());
}

TEST_F(ImbdDatenbank, EinAusschussPostleitzahlUndOhneKennungen)
{
    // Each mode has its own settings group and its own table of definitions, here IMBD_LAENDER and
    // STATISTIK_DYN_LAENDER.
    Einstellung(QStringLiteral("IMBD_LAENDER"), QStringLiteral("GESAMTSPALTEN"), QStringLiteral("2"));
    Spalte(2, QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN"), {}, {},
           QStringLiteral("STATISTIK_DYN_LAENDER"));
    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Laender, true);
    b.Zeilen_Laden();
    b.Lese_Einstellungen();
    Auftrag a = Jahr(QStringLiteral("2024"));
    // Gewaehlt is the ID of the committee, not its place in the list. With one chosen there is one
    // row, and the postcode narrows it further: of the contracts of committee 10 in 2024, numbers
    // 1 and 2 are in 34567 and number 3 is not.
    a.Gewaehlt = 10;
    a.PLZ = QStringLiteral("34567");
    TZyklus z = b.Erzeuge_Zeitraeume(a);
    b.Berechne_Zeitraum(z.Elemente[0], a);
    ASSERT_EQ(z.Elemente[0].Werte.size(), 1);
    EXPECT_EQ(z.Elemente[0].Werte[0][1].toString(), "2");

    // committee codes not in use: one row, no committee bound
    TImmobilienmarktbericht ohne(dm->Dienste().Datenbank, IMBD_Modus::Laender, false);
    ohne.Lese_Einstellungen();
    Auftrag alle = Jahr(QStringLiteral("2024"));
    z = ohne.Erzeuge_Zeitraeume(alle);
    ohne.Berechne_Zeitraum(z.Elemente[0], alle);
    ASSERT_EQ(z.Elemente[0].Werte.size(), 1);
    EXPECT_EQ(z.Elemente[0].Werte[0][1].toString(), "6");
}

// A contract belongs to the segment of its first parcel. Contract 2 has parcels in Buchholz and in
// Mitte; if the second counted too, Stadt would have three contracts instead of two.
TEST_F(ImbdDatenbank, MarktsegmenteNachDemErstenFlurstueck)
{
    exec(QStringList {
        QStringLiteral("INSERT INTO N_MARKTSEGMENTE_GEMARKUNG (ID, GEMARKUNG, SEGMENT, SORT_ORDER) VALUES (1, "
                       "'O''Hara', 'Stadt', 1)"),
        QStringLiteral("INSERT INTO N_MARKTSEGMENTE_GEMARKUNG (ID, GEMARKUNG, SEGMENT, SORT_ORDER) VALUES (2, "
                       "'Buchholz', 'Land', 2)"),
        QStringLiteral("INSERT INTO N_MARKTSEGMENTE_GEMARKUNG (ID, GEMARKUNG, SEGMENT, SORT_ORDER) VALUES (3, "
                       "'Mitte', 'Stadt', 3)"),
        QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (2, 2)"),
        QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (3, 4)"),
        // contract 1: first parcel in O'Hara; 2: first in Buchholz (the
        // second in Mitte does not count); 4: in Mitte
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG) VALUES (1, 1, 'O''Hara')"),
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG) VALUES (2, 2, 'Buchholz')"),
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG) VALUES (3, 2, 'Mitte')"),
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG) VALUES (4, 3, 'Mitte')"),
    });
    Einstellung(QStringLiteral("IMBD_MARKTSEGMENTE"), QStringLiteral("GESAMTSPALTEN"), QStringLiteral("3"));
    const QString t = QStringLiteral("STATISTIK_DYN_MARKTSEGMENTE");
    Spalte(2,
           QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE 1=1 @SEGMENT@ "
                          "@SELDATUM@"),
           {}, {}, t);
    Spalte(3, QStringLiteral("SELECT COUNT(*) AS SPALTENWERT FROM N_MARKTSEGMENTE_GEMARKUNG @SEGMENT@"), {}, {}, t);
    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Marktsegmente, true);
    b.Zeilen_Laden();
    // Stadt has two districts but appears once, at the place of its first one, which puts it
    // before Land.
    EXPECT_EQ(b.Segmente, (QStringList {"Stadt", "Land"}));
    b.Lese_Einstellungen();
    Auftrag a = Jahr(QStringLiteral("2024"));
    TZyklus z = b.Erzeuge_Zeitraeume(a);
    const QList<TSpalte> p = b.Berechne_Zeitraum(z.Elemente[0], a);
    const auto &w = z.Elemente[0].Werte;
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0][1].toString(), "2"); // Stadt: contracts 1 and 4
    EXPECT_EQ(w[1][1].toString(), "1"); // Land: contract 2
    // Column 3 counts the districts of the segment and not its contracts: two for Stadt, one for
    // Land.
    EXPECT_EQ(w[0][2].toString(), "2");
    EXPECT_EQ(w[1][2].toString(), "1");
    EXPECT_EQ(p[1].Status, 0) << p[1].Fehler.toStdString();
}

TEST_F(ImbdDatenbank, CsvUndArbeitsmappe)
{
    Einstellung(QStringLiteral("IMBD"), QStringLiteral("GESAMTSPALTEN"), QStringLiteral("3"));
    Spalte(2, QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN"));
    Spalte(3, QStringLiteral("SELECT AVG(KAUFPREIS) /100000 AS SPALTENWERT FROM VERTRAGSDATEN"));
    dm->GAA_Kennung_Aktiv = true;
    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, true);
    b.Zeilen_Laden();
    b.Lese_Einstellungen();
    QTemporaryDir ordner;
    // The name comes without an extension; Schreibe_CSV and Schreibe_XLS each add their own and
    // return the full name.
    const QString name = b.Dateiname(ordner.path() + QLatin1Char('/'), QStringLiteral("2024"));

    // CSV: one period, the lines with ";", CR LF, the German decimal comma
    Auftrag csv = Jahr(QStringLiteral("2024"), QStringLiteral("Quartal"), false);
    TZyklus z = b.Erzeuge_Zeitraeume(csv);
    // By reference, because Berechne_Zeitraum writes its results into the period; with a copy they
    // would be lost and the file would have no values.
    for (TZyklusElement &e : z.Elemente)
        b.Berechne_Zeitraum(e, csv);
    EXPECT_EQ(b.Schreibe_CSV(z, name), name + ".csv");
    QFile f(name + ".csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file, so there is no heading line. The rows follow the sort order: committee 30
    // has (70000 + 90000) / 2 = 80000, divided by 100000 gives 0,8; committee 10 has 200000 and
    // gives 2 without decimals; committee 20 has 50000 and gives 0,5.
    EXPECT_EQ(f.readAll(), QByteArray("2024;2;0,8\r\n2024;3;2\r\n2024;1;0,5\r\n"));
    f.close();
    // asked before it is replaced: Cancel keeps it
    dialogs.answers << qz::ModalResult::Cancel;
    // The file from the first call is in place, so the question comes. An empty name tells the
    // caller that nothing was written.
    EXPECT_EQ(b.Schreibe_CSV(z, name), QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Die Datei " + name + ".csv existiert bereits.\r\nSoll diese überschrieben werden?");

    // the workbook: one sheet per quarter, the fourth leftmost
    Auftrag xls = Jahr(QStringLiteral("2024"), QStringLiteral("Quartal"));
    z = b.Erzeuge_Zeitraeume(xls);
    for (TZyklusElement &e : z.Elemente)
        b.Berechne_Zeitraum(e, xls);
    const QString datei = b.Schreibe_XLS(z, name);
    EXPECT_EQ(datei, name + ".xlsx");
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {"4. Quartal 2024", "3. Quartal 2024", "2. Quartal 2024", "1. Quartal 2024"}));
    const QList<QVariantList> zeilen = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("1. Quartal 2024"));
    // A row for each committee even if it sold nothing in the quarter, as committee 20 did. The
    // first row is committee 30 with one sale of 70000, hence 0.7 below.
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0][0].toInt(), 2024);
    // (the first quarter: one sale of each of the two committees)
    EXPECT_EQ(zeilen[1][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(zeilen[0][2].toDouble(), 0.7);
    // the question names the workbook without its extension
    dialogs.messages.clear();
    dialogs.answers << qz::ModalResult::Cancel;
    EXPECT_EQ(b.Schreibe_XLS(z, name), QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Die Datei " + name + " existiert bereits.\r\nSoll diese überschrieben werden?");
}

// A number of columns that cannot be read ends the run with an exception instead of a guessed
// width. Counting contracts does not need the settings and still works on the same object.
TEST_F(ImbdDatenbank, UnlesbareSpaltenzahlBeendetDenLauf)
{
    Einstellung(QStringLiteral("IMBD"), QStringLiteral("GESAMTSPALTEN"), QStringLiteral("viele"));
    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, false);
    EXPECT_THROW(b.Lese_Einstellungen(), qz::EConvertError);
    // Counted by contract date, so contract 7 stays out although its register year is 2024. A
    // count of 0, as for 2025, is the case of a period without contracts.
    EXPECT_EQ(b.Zaehle_Vertraege(QDate(2024, 1, 1), QDate(2024, 12, 31)), 6);
    EXPECT_EQ(b.Zaehle_Vertraege(QDate(2025, 1, 1), QDate(2025, 12, 31)), 0);
}

} // namespace
