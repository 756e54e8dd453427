// The criteria lists of a search and the statement they write: its layout,
// the extra tables, check boxes, aliases and counts, the collation of
// version-2 servers; the statements prepared and run on Firebird.

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "search/criteria/eungueltigebereichssuche.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchdatenbank.h"
#include "tests/support/printers.h"
#include "widgets/controls/ui/tqz_searchcombo.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

// without a table that repeats a contract no DISTINCT
const QString kSelect =
    QStringLiteral("SELECT ") + qz::search::Trefferliste::Kriterien_Felder() + QStringLiteral(" FROM");
// Expected head once an extra table can yield several rows for one contract. In the cases below
// only a newly joined ERBBAU brings it; UNBEBAURLAND alone keeps the plain head.
const QString kSelectDistinct =
    QStringLiteral("SELECT DISTINCT ") + qz::search::Trefferliste::Kriterien_Felder() + QStringLiteral(" FROM");
// The WHERE part is a line of its own that always stands in the statement, which is why every
// further condition, even the first, is expected with a leading AND.
const QString kWhere = qz::search::Trefferliste::Kriterien_Where();
// The year sorts before the number, so 12/2020 comes before 3/2021.
const QString kOrder = QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR");

// With both pointers left null the statement is built from the tables and conditions of the lists
// alone.
QStringList Anweisung(const TSucheHilfslisten &listen, const QStringList *tabellen = nullptr,
                      const QStringList *bedingungen = nullptr)
{
    // The list starts filled on purpose: the tests compare the whole result, so they would fail if
    // SQL_Erzeugen appended to the old content instead of replacing it.
    QStringList sql {QStringLiteral("alter Inhalt")};
    listen.SQL_Erzeugen(sql, tabellen, bedingungen);
    return sql;
}

// The five lists of the criteria, entry by entry.
QList<QStringList> Kriterien(const TSucheHilfslisten &l)
{
    QList<QStringList> zeilen;
    // The texts set the number of rows. value(i) gives an empty string past the end, so a list
    // that fell behind the others shows up as an empty cell in the comparison and not as an access
    // out of range.
    for (qsizetype i = 0; i < l.Kriterium_Texte.size(); ++i)
        zeilen << QStringList {l.Kriterium_Tabellen.value(i), l.Kriterium_Bedingungen.value(i),
                               l.Kriterium_Zusatzbedingungen.value(i), l.Kriterium_Beschriftungen.value(i),
                               l.Kriterium_Texte.value(i)};
    return zeilen;
}

TEST(Anweisung, NurVertragsdatenOhneBedingung)
{
    TSucheHilfslisten l;
    l.Tabellen << QStringLiteral("VERTRAGSDATEN");
    // A single table gets no comma, and without conditions no AND line stands between WHERE and
    // ORDER BY.
    EXPECT_EQ(Anweisung(l), (QStringList {kSelect, QStringLiteral("VERTRAGSDATEN"), kWhere, kOrder}));
    // One of the two blanks before FROM ends the field list, the other belongs to the text
    // appended here. The layout is compared character by character, so a trimmed field list would
    // be noticed.
    EXPECT_TRUE(kSelect.endsWith(QLatin1String("GUTACHTERAUSSCHUSSKENNUNG  FROM")));
}

TEST(Anweisung, OhneTabelleBleibtDerKopfGanz)
{
    TSucheHilfslisten l;
    l.Bedingungen << QStringLiteral("(VERTRAGSDATEN.ART=1)");
    // Head, WHERE and ORDER BY stay in place with an empty table list, and the condition still
    // gets its AND. Only the text is compared here; this statement is not prepared.
    EXPECT_EQ(Anweisung(l), (QStringList {kSelect, kWhere, QStringLiteral("AND (VERTRAGSDATEN.ART=1)"), kOrder}));
}

// One call with extra tables and the lines it must add to the fixed base of VERTRAGSDATEN and
// UNBEBAURLAND.
struct Zusatzfall {
    const char *name;
    // Both lists belong together by index: the condition at position i is the one for the table at
    // position i.
    QStringList tabellen, bedingungen;
    // fromZeilen starts with UNBEBAURLAND, because the comma behind it depends on whether a new
    // table follows. andZeilen holds only what comes after the join condition of the base.
    QStringList fromZeilen, andZeilen;
    bool distinct = false; // a table that can repeat a contract
};

// GoogleTest finds this overload through the type's namespace and shows the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Zusatzfall &f, std::ostream *os)
{
    *os << f.name;
}

class Zusatztabellen : public ::testing::TestWithParam<Zusatzfall>
{ };

TEST_P(Zusatztabellen, NurNeueTabellenMitIhrerBedingung)
{
    const Zusatzfall &f = GetParam();
    TSucheHilfslisten l;
    l.Tabellen << QStringLiteral("VERTRAGSDATEN") << QStringLiteral("UNBEBAURLAND");
    l.Bedingungen << QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID");
    // VERTRAGSDATEN carries its comma in every case, since UNBEBAURLAND always follows it.
    QStringList erwartet {f.distinct ? kSelectDistinct : kSelect, QStringLiteral("VERTRAGSDATEN,")};
    erwartet << f.fromZeilen << kWhere << QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID")
             << f.andZeilen << kOrder;
    EXPECT_EQ(Anweisung(l, &f.tabellen, &f.bedingungen), erwartet);
    qz::test::Suchdatenbank db;
    // The text comparison alone would also accept a layout that Firebird rejects, so the expected
    // statement is prepared on the server as well. EXPECT_EQ does not end the test, so this step
    // runs even after a mismatch.
    EXPECT_NO_THROW(db.vorbereiten(erwartet.join(QLatin1Char('\n'))));
}

// Names and conditions are trimmed and put in upper case, so " erbbau " becomes ERBBAU. A table
// the lists already hold, however it is written, is skipped together with its condition; that is
// why "VERTRAGSDATEN.ID > 0" is absent from the second case. A table without a condition at its
// index is skipped too. A new table named twice appears once in FROM, but both of its conditions
// are kept. Cases that leave out the last member have distinct = false.
const Zusatzfall kZusatz[] = {
    {"neue Tabelle",
     {QStringLiteral(" erbbau ")},
     {QStringLiteral(" erbbau.id_vertragsdaten = vertragsdaten.id ")},
     {QStringLiteral("UNBEBAURLAND,"), QStringLiteral("ERBBAU")},
     {QStringLiteral("AND ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID")},
     true},
    {"schon vorhandene Tabelle in anderer Schreibweise",
     {QStringLiteral(" vertragsdaten "), QStringLiteral("Unbebaurland")},
     {QStringLiteral("VERTRAGSDATEN.ID > 0"), QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN > 0")},
     {QStringLiteral("UNBEBAURLAND")},
     {}},
    {"ungleich lange Listen", {QStringLiteral("ERBBAU")}, {}, {QStringLiteral("UNBEBAURLAND")}, {}},
    {"eine neue Tabelle zweimal genannt",
     {QStringLiteral("ERBBAU"), QStringLiteral("erbbau")},
     {QStringLiteral("ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"), QStringLiteral("ERBBAU.ID_VERTRAGSDATEN > 0")},
     {QStringLiteral("UNBEBAURLAND,"), QStringLiteral("ERBBAU")},
     {QStringLiteral("AND ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"),
      QStringLiteral("AND ERBBAU.ID_VERTRAGSDATEN > 0")},
     true},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Zusatztabellen, ::testing::ValuesIn(kZusatz));

// --- the criteria lists -----------------------------------------------------------------

TEST(Kriterienlisten, KontrollkaestchenInDreiZustaenden)
{
    // State 0 must also find contracts whose column is NULL, hence the OR. bedingung is the form
    // with the table name, kriterium the same condition with the alias V.
    struct {
        int status;
        const char *bedingung, *kriterium, *text;
    } const faelle[] = {
        {1, "(VERTRAGSDATEN.ABGESCHLOSSEN=1)", "(V.ABGESCHLOSSEN=1)", "Ja"},
        {0, "((VERTRAGSDATEN.ABGESCHLOSSEN=0) OR (VERTRAGSDATEN.ABGESCHLOSSEN IS NULL))",
         "((V.ABGESCHLOSSEN=0) OR (V.ABGESCHLOSSEN IS NULL))", "Nein"},
    };
    for (const auto &f : faelle) {
        TSucheHilfslisten l;
        l.Kriterium_Hinzufuegen_Boolean(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("ABGESCHLOSSEN"),
                                        QStringLiteral("Abgeschlossen:"), f.status, QStringLiteral("V"));
        EXPECT_EQ(l.Bedingungen, QStringList {QString::fromUtf8(f.bedingung)});
        EXPECT_EQ(Kriterien(l), (QList<QStringList> {{QStringLiteral("V"), QString::fromUtf8(f.kriterium), QString(),
                                                      QStringLiteral("Abgeschlossen:"), QString::fromUtf8(f.text)}}));
    }
    // The third state, 2, means that the box does not matter: neither the conditions nor the
    // criteria lists may grow.
    TSucheHilfslisten grau;
    grau.Kriterium_Hinzufuegen_Boolean(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("ABGESCHLOSSEN"),
                                       QStringLiteral("Abgeschlossen:"), 2);
    EXPECT_TRUE(grau.Bedingungen.isEmpty());
    EXPECT_TRUE(Kriterien(grau).isEmpty());
}

TEST(Kriterienlisten, JedeArtMitTabelleUndAlias)
{
    TSucheHilfslisten l;
    // A version other than 2 keeps COLLATE out of the expected texts.
    l.Setze_Server_Hauptversion(1);
    const QString vd = QStringLiteral("VERTRAGSDATEN");
    l.Kriterium_Hinzufuegen_String(vd, QStringLiteral("GR_ORTSNAME"), QStringLiteral("Ort:"), QStringLiteral("Ahr"));
    // The decimal comma is accepted, and an exact value turns into a narrow open range: 0,5 gives
    // above 0.4990 and below 0.5010, that is 0.001 to either side.
    l.Kriterium_Hinzufuegen_Float(vd, QStringLiteral("KAUFPREIS"), QStringLiteral("Preis:"), QStringLiteral("0,5"),
                                  QStringLiteral("V"));
    // An empty text adds nothing. Of the two calls for REG_JAHR only the next one leaves an entry,
    // so eight calls make seven entries.
    l.Kriterium_Hinzufuegen_Integer(vd, QStringLiteral("REG_JAHR"), QStringLiteral("Jahr:"), QString());
    l.Kriterium_Hinzufuegen_Integer(vd, QStringLiteral("REG_JAHR"), QStringLiteral("Jahr:"), QStringLiteral("2020"));
    l.Kriterium_Hinzufuegen_Datum(vd, QStringLiteral("VERTRAGSDATUM"), QStringLiteral("Datum:"),
                                  QStringLiteral(">1.1.2000"));
    // Keys and texts are paired by index, so Nord becomes 7. Süd is not among the texts and is
    // written as -1 instead of being dropped or refused.
    l.Kriterium_Hinzufuegen_Schluessel(vd, QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"), {QStringLiteral("7")},
                                       {QStringLiteral("Nord")}, QStringLiteral("Nord|Süd"), QStringLiteral("GAA:"));
    // In the calls with an additional condition the alias G1 replaces GEBAEUDE only in the
    // criterion. The additional condition is stored unchanged in its own list and does not enter
    // Bedingungen.
    l.Kriterium_Hinzufuegen_Float_Zusatz(QStringLiteral("GEBAEUDE"), QStringLiteral("BGF"),
                                         QStringLiteral("GEBAEUDE.NHK_BERART=3"), QStringLiteral("G1"),
                                         QStringLiteral("BGF:"), QStringLiteral(">100"));
    l.Kriterium_Hinzufuegen_String_Zusatz(QStringLiteral("GEBAEUDE"), QStringLiteral("BAUJAHR_TEXT"),
                                          QStringLiteral("GEBAEUDE.NHK_BERART=3"), QStringLiteral("G1"),
                                          QStringLiteral("Baujahr:"), QStringLiteral("19%"));
    EXPECT_EQ(l.Bedingungen,
              (QStringList {"(((Upper(VERTRAGSDATEN.GR_ORTSNAME) like (\"AHR\"))))",
                            "(VERTRAGSDATEN.KAUFPREIS>0.4990) AND (VERTRAGSDATEN.KAUFPREIS<0.5010)",
                            "(VERTRAGSDATEN.REG_JAHR=2020)", "(((((VERTRAGSDATEN.VERTRAGSDATUM>\"1.1.2000\")))))",
                            "(((VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=7)OR "
                            "(VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=-1)))",
                            "(((((GEBAEUDE.BGF>100.0000)))))", "(((Upper(GEBAEUDE.BAUJAHR_TEXT) like (\"19%\"))))"}));
    // The first column holds the alias if one was given, otherwise the table name. The last column
    // keeps the text as typed, such as "0,5" or "Ahr", while the condition holds the converted
    // value.
    EXPECT_EQ(Kriterien(l),
              (QList<QStringList> {
                  {"VERTRAGSDATEN", "(((Upper(VERTRAGSDATEN.GR_ORTSNAME) like (\"AHR\"))))", "", "Ort:", "Ahr"},
                  {"V", "(V.KAUFPREIS>0.4990) AND (V.KAUFPREIS<0.5010)", "", "Preis:", "0,5"},
                  {"VERTRAGSDATEN", "(VERTRAGSDATEN.REG_JAHR=2020)", "", "Jahr:", "2020"},
                  {"VERTRAGSDATEN", "(((((VERTRAGSDATEN.VERTRAGSDATUM>\"1.1.2000\")))))", "", "Datum:", ">1.1.2000"},
                  {"VERTRAGSDATEN",
                   "(((VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=7)OR (VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=-1)))", "",
                   "GAA:", "Nord|Süd"},
                  {"G1", "(((((G1.BGF>100.0000)))))", "GEBAEUDE.NHK_BERART=3", "BGF:", ">100"},
                  {"G1", "(((Upper(G1.BAUJAHR_TEXT) like (\"19%\"))))", "GEBAEUDE.NHK_BERART=3", "Baujahr:", "19%"},
              }));
    l.Listen_Leeren();
    EXPECT_TRUE(l.Bedingungen.isEmpty());
    EXPECT_TRUE(Kriterien(l).isEmpty());
}

TEST(Kriterienlisten, CollationNurAufServernDerVersionZwei)
{
    // the data module counts any version above 2 as 1
    for (int version : {0, 1, 2}) {
        TSucheHilfslisten l;
        l.Setze_Server_Hauptversion(version);
        l.Kriterium_Hinzufuegen_String(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GR_ORTSNAME"),
                                       QStringLiteral("Ort:"), QStringLiteral("Ahr"), QStringLiteral("V"));
        const bool collation = version == 2;
        EXPECT_EQ(l.Bedingungen.value(0).contains(QLatin1String("COLLATE PXW_INTL")), collation) << version;
        // On version 2 the collation stands inside Upper, followed by a blank, and the condition
        // ends with a line break. Both are part of the exact text expected here.
        EXPECT_EQ(l.Kriterium_Bedingungen.value(0),
                  collation ? QStringLiteral("(((Upper(V.GR_ORTSNAME COLLATE PXW_INTL ) like (\"AHR\"))))\r\n")
                            : QStringLiteral("(((Upper(V.GR_ORTSNAME) like (\"AHR\"))))"));
    }
}

TEST(Kriterienlisten, AbgelehnterTextLaesstNurDieFrueherenEintraege)
{
    TSucheHilfslisten l;
    l.Kriterium_Hinzufuegen_Integer(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("REG_JAHR"),
                                    QStringLiteral("Jahr:"), QStringLiteral("2020"));
    // "5<" has its operator behind the number and is refused as a range, while the impossible date
    // below fails in the conversion, so callers have to expect two exception types.
    EXPECT_THROW(l.Kriterium_Hinzufuegen_Integer(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("REG_NR"),
                                                 QStringLiteral("Nr.:"), QStringLiteral("5<")),
                 EUngueltigeBereichssuche);
    EXPECT_THROW(l.Kriterium_Hinzufuegen_Datum(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("VERTRAGSDATUM"),
                                               QStringLiteral("Datum:"), QStringLiteral("31.02.2000")),
                 qz::EConvertError);
    // Both refused calls must throw before they touch a list. A half-written entry would shift the
    // criteria lists against each other, as they are read by index.
    EXPECT_EQ(l.Bedingungen, QStringList {QStringLiteral("(VERTRAGSDATEN.REG_JAHR=2020)")});
    EXPECT_EQ(Kriterien(l).size(), 1);
}

TEST(Kriterienlisten, SuchComboLiefertTexteUndSuchtext)
{
    // Declared before the combo box, so the edit is destroyed after the combo box that refers to
    // it.
    QLineEdit edit;
    TQZ_SearchCombo combo;
    combo.SetEdit(&edit);
    combo.addItems({QStringLiteral("Nord"), QStringLiteral("Süd")});
    // The doubled backslash is a single one in the text. It excludes the entry that follows it,
    // while the bar separates the parts.
    edit.setText(QStringLiteral("Süd|\\Nord"));
    TSucheHilfslisten l;
    l.Kriterium_Hinzufuegen_SearchCombo(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"),
                                        {QStringLiteral("3"), QStringLiteral("4")}, QStringLiteral("GAA:"), &combo);
    // The excluded entry comes first although it was typed last: Nord is key 3 and gives NOT 3 or
    // NULL, Süd is key 4 and gives the equality. The two groups are joined with AND.
    EXPECT_EQ(l.Bedingungen, QStringList {QStringLiteral("(((NOT (VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=3) OR "
                                                         "(VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG is NULL))) AND "
                                                         "((VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=4)))")});
    EXPECT_EQ(l.Kriterium_Texte, QStringList {QStringLiteral("Süd|\\Nord")});
}

// --- whole statements on Firebird ----------------------------------------------------------

class Suche : public ::testing::Test
{
protected:
    Suche()
    {
        db.ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'Nord')"));
        // The values are ID, REG_NR, REG_JAHR, GR_ORTSNAME, VERTRAGABGESCHLOSSEN and, for the
        // second table, BRW_ZONE. The IDs deliberately do not follow the order of year and number,
        // so a missing ORDER BY would show in the results.
        const QVariantList zeilen[] = {
            {1, 12, 2020, QStringLiteral("O\"Brien"), 1, QStringLiteral("A1")},
            {2, 3, 2021, QStringLiteral("x; DROP TABLE VERTRAGSDATEN --"), 1, QStringLiteral("A1")},
            {3, 5, 2019, QStringLiteral("Meier"), 0, QStringLiteral("B2")},
            {4, 7, 2020, QStringLiteral("Meier"), QVariant(), QStringLiteral("A1")},
        };
        for (const QVariantList &z : zeilen) {
            db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, GR_ORTSNAME, "
                                         "VERTRAGABGESCHLOSSEN, GUTACHTERAUSSCHUSSKENNUNG) VALUES (?, ?, ?, ?, ?, 1)"),
                          z.mid(0, 5));
            // Exactly one row for each contract, so the join in treffer returns no contract twice.
            db.ausfuehren(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (?, ?)"),
                          {z[0], z[5]});
        }
    }

    // The contracts the statement of the lists finds, in its order.
    QList<int> treffer(int version, const std::function<void(TSucheHilfslisten &)> &kriterien)
    {
        TSucheHilfslisten l;
        l.Setze_Server_Hauptversion(version);
        l.Tabellen << QStringLiteral("VERTRAGSDATEN") << QStringLiteral("UNBEBAURLAND");
        // Ties the two tables together; without it each contract would be combined with all rows
        // of UNBEBAURLAND.
        l.Bedingungen << QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID");
        // The criteria have to be added before SQL_Erzeugen, which writes the statement from the
        // lists as they are at that moment.
        kriterien(l);
        QStringList sql;
        l.SQL_Erzeugen(sql);
        // the contract's ID is the second column of the statement
        return db.ids(sql.join(QLatin1Char('\n')), 1);
    }

    // Constructed before the body of the constructor runs, so the inserts there can use it.
    // GoogleTest builds a new fixture object for each test.
    qz::test::Suchdatenbank db;
};

TEST_F(Suche, AlleKriterienartenInEinerAnweisung)
{
    for (int version : {1, 2}) {
        EXPECT_EQ(treffer(version,
                          [](TSucheHilfslisten &l) {
                              // The lower case pattern a% finds A1 because the comparison is made
                              // in upper case. It drops contract 3, the year then leaves 1, 2 and
                              // 4, and state 0 leaves only 4, whose column is NULL.
                              l.Kriterium_Hinzufuegen_String(QStringLiteral("UNBEBAURLAND"), QStringLiteral("BRW_ZONE"),
                                                             QStringLiteral("Zone:"), QStringLiteral("a%"));
                              l.Kriterium_Hinzufuegen_Integer(QStringLiteral("VERTRAGSDATEN"),
                                                              QStringLiteral("REG_JAHR"), QStringLiteral("Jahr:"),
                                                              QStringLiteral(">=2020"));
                              l.Kriterium_Hinzufuegen_Boolean(QStringLiteral("VERTRAGSDATEN"),
                                                              QStringLiteral("VERTRAGABGESCHLOSSEN"),
                                                              QStringLiteral("Abgeschlossen:"), 0);
                          }),
                  (QList<int> {4}))
            << version;
    }
    // Without criteria all four contracts come in the order 5/2019, 7/2020, 12/2020, 3/2021.
    EXPECT_EQ(treffer(1, [](TSucheHilfslisten &) {}), (QList<int> {3, 4, 1, 2}));
}

TEST_F(Suche, WertMitAnfuehrungszeichenOderSqlFindetNurSich)
{
    for (int version : {1, 2}) {
        // The first value holds the character that delimits strings in the statement, the second a
        // statement separator and a comment mark. Each has to match as plain text, and only its
        // own contract.
        for (const auto &[text, id] : {std::pair {"o\"brien", 1}, std::pair {"x; DROP TABLE VERTRAGSDATEN --", 2}}) {
            EXPECT_EQ(treffer(version,
                              [text = text](TSucheHilfslisten &l) {
                                  l.Kriterium_Hinzufuegen_String(QStringLiteral("VERTRAGSDATEN"),
                                                                 QStringLiteral("GR_ORTSNAME"), QStringLiteral("Ort:"),
                                                                 QString::fromUtf8(text));
                              }),
                      QList<int> {id})
                << text << " " << version;
        }
    }
    // The count shows that the table and its four rows are still there after the searches with the
    // DROP text.
    EXPECT_EQ(db.ids(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")), QList<int> {4});
}

TEST_F(Suche, RegisternummernInBeidenRichtungen)
{
    // Both directions must give the same range. From 7/2020 to 3/2021 lie 7/2020, 12/2020 and
    // 3/2021, that is contracts 4, 1 and 2, while 5/2019 stays out. Number and year have to be
    // compared together: taken alone, 12 would fall outside 3 to 7.
    for (const auto &[von, bis] : {std::pair {"7/2020", "3/2021"}, std::pair {"3/2021", "7/2020"}}) {
        // Part 0 is the number and part 1 the year, so "7/2020" gives "7" and "2020".
        const auto teil = [](const char *t, int i) { return QString::fromUtf8(t).section(QLatin1Char('/'), i, i); };
        EXPECT_EQ(treffer(1,
                          [&, von = von, bis = bis](TSucheHilfslisten &l) {
                              // The range goes straight into the conditions, without an entry in
                              // the criteria lists; the statement needs only Bedingungen for it.
                              l.Bedingungen << Suchtext_zu_SQL_RegNr_Bereich(
                                  QStringLiteral("VERTRAGSDATEN.REG_NR"), QStringLiteral("VERTRAGSDATEN.REG_JAHR"),
                                  teil(von, 0), teil(von, 1), teil(bis, 0), teil(bis, 1));
                          }),
                  (QList<int> {4, 1, 2}));
    }
}

} // namespace
