// The statement writer of the selection grid, the order of its rows, the
// value matrix it fills and the paging bar of the result list (no
// database).

#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "search/fields/selektion_sql.h"
#include "search/fields/selektion_vergleich.h"
#include "search/results/seitensteuerung.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::search;

namespace {

// Checks, without a database, the code that turns a field selection into a page of grid rows. The
// builders tabelle, katalog and feld make the input; Erzeuge_Selektion_SQL turns catalogue, field
// list and options into statement lines, which the tests compare as text. The later tests cover
// the row key, the comparison of rows, the marking of repeated contracts and cells, and the paging
// bar. The auswahl flags in the catalogue are input to the statement, so each statement starts
// from a newly built catalogue.
Feldauswahl_Tabelle tabelle(int id, int eltern, const char *as, const char *prefix, const char *join,
                            const char *order = "", bool eigeneId = true, bool relation = false)
{
    Feldauswahl_Tabelle t;
    t.id = id;
    t.eltern = eltern;
    t.tabelle = QString::fromLatin1(as);
    t.tabelleAs = QString::fromLatin1(as);
    t.prefix = QString::fromLatin1(prefix);
    t.join = QString::fromLatin1(join);
    t.order = QString::fromLatin1(order);
    t.eigeneId = eigeneId;
    t.relation = relation;
    return t;
}

// The catalogue's tables: the contract table (mandatory), the committee
// lookup by its order item, the parties (several per contract), the land
// row and, below it, a table without an ID of its own.
Feldauswahl_Tabellen katalog()
{
    // Index and ID differ by one: t[0] is table 1, t[2] is table 3. The parent chain is 4 to 3 to
    // 1, and the joins are written in lower case on purpose for the comparison, since the
    // statement shows them in capitals.
    Feldauswahl_Tabellen t {
        tabelle(1, 0, "VERTRAGSDATEN", "VD_", "vertragsdaten",
                "n_gutachterausschusskennung.bez, vertragsdaten.reg_jahr"),
        tabelle(2, 1, "KV", "KV_", "left outer join kaeufer_verkaeufer kv on kv.id_vertragsdaten = vertragsdaten.id",
                "kv.id", true, true),
        tabelle(3, 1, "UBBL", "UB_", "left outer join unbebautes_baureifes_land ubbl on ubbl.id = vertragsdaten.id"),
        tabelle(4, 3, "UBX", "UX_", "left outer join ubbl_extra ubx on ubx.id_ubbl = ubbl.id", "", false),
    };
    // No test sets auswahl on table 1; pflicht is what puts VERTRAGSDATEN into the statement.
    t[0].pflicht = true;
    return t;
}

std::unique_ptr<TEingabefeld> feld(int id, int tabelle, const char *name, const char *prefix, quint8 art,
                                   bool relation = false)
{
    TEingabefeld::Daten d;
    d.id = id;
    d.bezeichnung = QStringLiteral("Feld ") + QString::number(id);
    d.tabellenId = tabelle;
    d.feldname = QString::fromLatin1(name);
    d.tabellenpraefix = QString::fromLatin1(prefix);
    d.art = art;
    d.relation = relation;
    // A field of art 5 shows a text from a lookup table: the stored key is joined to refFeld and
    // refErgebnis is selected. Field 11 below therefore yields N_GUTACHTERAUSSCHUSSKENNUNGV0.BEZ
    // instead of its own column.
    if (art == 5) {
        d.refTabelle = QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG");
        d.refFeld = QStringLiteral("ID");
        d.refErgebnis = QStringLiteral("BEZ");
    }
    return std::make_unique<TEingabefeld>(d, 18);
}

// Returns the message of a qz::Exception thrown by f. If f returns normally the result is
// "(keine)", so a missing exception shows up as a failed text comparison. Other exception types
// pass through to the test framework.
QString meldung(const std::function<void()> &f)
{
    try {
        f();
    } catch (const qz::Exception &e) {
        return e.message();
    }
    return QStringLiteral("(keine)");
}

} // namespace

TEST(SelektionSql, PageOfTheSessionsContractsEndsWithItsRows)
{
    Feldauswahl_Tabellen t = katalog();
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(10, 1, "KAUFPREIS", "VD_", 1));
    m.Feld_Anhaengen(feld(11, 1, "GUTACHTERAUSSCHUSSKENNUNG", "VD_", 5));
    m.Feld_Anhaengen(feld(12, 3, "GFZ", "UB_", 1));
    // Marking table 3 adds its key column UB_ID and its join.
    t[2].auswahl = true;
    Selektion_Optionen o;
    o.Seitengroesse = 50;
    // With 50 rows a page, page 3 starts at (3 - 1) * 50 + 1 = 101 and ends at 3 * 50 = 150.
    o.Seite = 3;
    o.GAA_Kennung_Aktiv = true;
    const QStringList sql = Erzeuge_Selektion_SQL(t, m, o);
    // The order is fixed contract columns, key columns of the tables taken in, the fields as they
    // were appended, then the table joins, the lookup join, the session filter, the sort and the
    // page. VD_ID appears twice, once as a fixed column and once as the key of table 1. The last
    // column, UB_GFZ, carries no comma.
    const QStringList erwartet {
        "SELECT",
        "  VERTRAGSDATEN.ID AS VD_ID,",
        "  VERTRAGSDATEN.REG_NR_STR AS VERTRAG_REG_NR_STR,",
        "  VERTRAGSDATEN.REG_NR AS VERTRAG_REG_NR,",
        "  VERTRAGSDATEN.REG_JAHR AS VERTRAG_REG_JAHR,",
        "  VERTRAGSDATEN.VIEW_OBJEKTART AS VERTRAG_OBJEKTART,",
        "  VERTRAGSDATEN.ID AS VD_ID,",
        "  UBBL.ID AS UB_ID,",
        "  VERTRAGSDATEN.KAUFPREIS AS VD_KAUFPREIS,",
        "  N_GUTACHTERAUSSCHUSSKENNUNGV0.BEZ AS VD_GUTACHTERAUSSCHUSSKENNUNG,",
        "  UBBL.GFZ AS UB_GFZ",
        "FROM",
        "VERTRAGSDATEN",
        "LEFT OUTER JOIN UNBEBAUTES_BAUREIFES_LAND UBBL ON UBBL.ID = VERTRAGSDATEN.ID",
        " LEFT OUTER JOIN N_GUTACHTERAUSSCHUSSKENNUNG N_GUTACHTERAUSSCHUSSKENNUNGV0 ON "
        "N_GUTACHTERAUSSCHUSSKENNUNGV0.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG",
        "  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id",
        "where STATISTIK_TEMP.id_session=:IDSession",
        "ORDER BY",
        "N_GUTACHTERAUSSCHUSSKENNUNG.BEZ, VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.ID",
        "rows 101 to 150",
    };
    EXPECT_EQ(sql, erwartet);
    // the parties were not needed
    EXPECT_FALSE(t[1].auswahl);
}

TEST(SelektionSql, PagesAndOrderItems)
{
    // The last line shows both rules at once. With a page size there is a rows clause; with size 0
    // there is none, whatever the page number (7 here), so the sort list comes last.
    // VERTRAGSDATEN.ID closes that list and gives contracts of the same year a fixed order across
    // pages.
    const struct {
        int groesse, seite;
        bool gaa;
        const char *letzte;
    } faelle[] = {
        {50, 3, true, "rows 101 to 150"},
        {100, 1, true, "rows 1 to 100"},
        {0, 7, true, "N_GUTACHTERAUSSCHUSSKENNUNG.BEZ,VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.ID"},
        // the committee's order item goes with the setting; the others stay
        {0, 1, false, "VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.ID"},
    };
    for (const auto &f : faelle) {
        Feldauswahl_Tabellen t = katalog();
        // The blanks around the item must go and the text must be capitalised before the items of
        // tables 1 and 3 are joined by a bare comma.
        t[0].order = QStringLiteral(" n_gutachterausschusskennung.bez ");
        t[2].order = QStringLiteral("vertragsdaten.reg_jahr");
        t[2].auswahl = true;
        TStatistikmodulBerechnungspalten m;
        m.Feld_Anhaengen(feld(10, 3, "GFZ", "UB_", 1));
        Selektion_Optionen o;
        o.Seitengroesse = f.groesse;
        o.Seite = f.seite;
        o.GAA_Kennung_Aktiv = f.gaa;
        EXPECT_EQ(Erzeuge_Selektion_SQL(t, m, o).last(), QString::fromLatin1(f.letzte));
    }
}

TEST(SelektionSql, RelationModeAggregatesTablesOfSeveralRowsPerContract)
{
    Feldauswahl_Tabellen t = katalog();
    // The table is marked although the statement must leave it out: joining it would repeat a
    // contract for each of its parties.
    t[1].auswahl = true;
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(20, 2, "NACHNAME", "KV_", 4, true));
    Selektion_Optionen o;
    o.Relationsmodus = true;
    // Stands in for the real subquery so that the text is predictable. The alias is prefix plus
    // field name, KV_NACHNAME, the same one the ordinary column gets further down.
    o.Relation_Unterabfrage = [](const TEingabefeld &f) {
        return QStringLiteral("(SELECT LIST(%1) FROM X) as %2").arg(f.Feldname(), Selektion_Spaltenalias(f));
    };
    const QString sql = Erzeuge_Selektion_SQL(t, m, o).join(QLatin1Char('\n'));
    EXPECT_TRUE(sql.contains("  (SELECT LIST(NACHNAME) FROM X) as KV_NACHNAME\nFROM")) << sql.toStdString();
    // the parties' table, its join and its ID column stay out
    EXPECT_FALSE(sql.contains("KAEUFER_VERKAEUFER")) << sql.toStdString();
    EXPECT_FALSE(sql.contains("KV.ID AS KV_ID")) << sql.toStdString();
    // without relation mode the same field is an ordinary column
    Feldauswahl_Tabellen t2 = katalog();
    t2[1].auswahl = true;
    // The callback stays set; the flag alone switches back to the joined column.
    o.Relationsmodus = false;
    const QString ohne = Erzeuge_Selektion_SQL(t2, m, o).join(QLatin1Char('\n'));
    EXPECT_TRUE(ohne.contains("  KV.NACHNAME AS KV_NACHNAME\nFROM")) << ohne.toStdString();
    EXPECT_TRUE(ohne.contains("KV.ID AS KV_ID")) << ohne.toStdString();
}

// An aggregated choice-list field of a table below another table brings
// its parent's join in before its own.
TEST(SelektionSql, RelationModeLookupJoinsItsParentsFirst)
{
    Feldauswahl_Tabellen t = katalog();
    TStatistikmodulBerechnungspalten m;
    // No table is marked here. The field belongs to table 4, whose join refers to UBBL, so table 3
    // has to be joined earlier or the database would not know that alias.
    m.Feld_Anhaengen(feld(21, 4, "GAA", "UX_", 5, true));
    Selektion_Optionen o;
    o.Relationsmodus = true;
    const QStringList sql = Erzeuge_Selektion_SQL(t, m, o);
    // indexOf gives -1 for a line that is not there. The first check proves that the parent join
    // exists, and a larger index for the child then proves both its presence and its place.
    const qsizetype eltern =
        sql.indexOf("LEFT OUTER JOIN UNBEBAUTES_BAUREIFES_LAND UBBL ON UBBL.ID = VERTRAGSDATEN.ID");
    const qsizetype kind = sql.indexOf("LEFT OUTER JOIN UBBL_EXTRA UBX ON UBX.ID_UBBL = UBBL.ID");
    EXPECT_GE(eltern, 0) << sql.join('\n').toStdString();
    EXPECT_GT(kind, eltern) << sql.join('\n').toStdString();
    // Climbing from table 4 ends at table 1, which already stands after FROM and must not be added
    // again. The count matches whole lines, not parts of them.
    EXPECT_EQ(sql.count("VERTRAGSDATEN"), 1) << sql.join('\n').toStdString();
}

TEST(SelektionSql, CatalogueFaultsAreNamed)
{
    TStatistikmodulBerechnungspalten m;
    // Table 9 is not in the catalogue; the message has to name both that number and the field's
    // caption.
    m.Feld_Anhaengen(feld(30, 9, "X", "X_", 1));
    Feldauswahl_Tabellen t = katalog();
    EXPECT_EQ(meldung([&] { Erzeuge_Selektion_SQL(t, m, {}); }),
              QString::fromUtf8("Tabelle (9)zu Spalte \"Feld 30\" konnte nicht gefunden werden."));
    Feldauswahl_Tabellen verwaist = katalog();
    // The parent 77 does not exist. The table is marked and the field list is empty, so the error
    // comes from the search for the parent and not from a field.
    verwaist.push_back(tabelle(5, 77, "Y", "Y_", "join y"));
    verwaist.back().auswahl = true;
    TStatistikmodulBerechnungspalten leer;
    EXPECT_EQ(meldung([&] { Erzeuge_Selektion_SQL(verwaist, leer, {}); }),
              QString::fromUtf8("Übergeordnete Tabelle (77) konnte nicht gefunden werden."));
}

TEST(SelektionSql, RowKeyComesFromTheNearestTableWithAnIdOfItsOwn)
{
    const Feldauswahl_Tabellen t = katalog();
    // Table 3 has its own ID. Table 4 has none, so the search climbs to its parent and finds the
    // same column.
    EXPECT_EQ(Selektion_Zeilen_ID_Spalte(t, 3), "UB_ID");
    EXPECT_EQ(Selektion_Zeilen_ID_Spalte(t, 4), "UB_ID");
    Feldauswahl_Tabellen ohne = t;
    for (Feldauswahl_Tabelle &x : ohne)
        x.eigeneId = false;
    // When no table on the way up has an ID, and also for the unknown table 99, the contract's key
    // is the fallback; neither case throws.
    EXPECT_EQ(Selektion_Zeilen_ID_Spalte(ohne, 4), "VD_ID");
    EXPECT_EQ(Selektion_Zeilen_ID_Spalte(t, 99), "VD_ID");
}

TEST(SelektionVergleich, TextsAsWholeNumbersInGermanForm)
{
    // Dots are dropped as thousands separators and decimals are cut off, not rounded: "1.234,56"
    // gives 1234. Outer blanks and leading zeros do no harm. A sign, a letter or a missing whole
    // part gives no number.
    const struct {
        const char *text;
        std::optional<qint64> zahl;
    } faelle[] = {
        {"1.234,56", 1234}, {" 900 ", 900},       {"1.500", 1500},      {"12a", std::nullopt},
        {"", std::nullopt}, {",5", std::nullopt}, {"-3", std::nullopt}, {"007", 7},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Text_als_Ganzzahl(QString::fromUtf8(f.text)), f.zahl) << f.text;
}

TEST(SelektionVergleich, AscendingListsTheSmallestFirst)
{
    // Owns the values, as the rows only get raw pointers. It is declared before the rows, so it is
    // destroyed after them and no row outlives its value.
    std::vector<std::unique_ptr<TStatistikmodulBerechnungsWert>> werte;
    auto zeile = [&](TStatistikmodulBerechnungsWert *w, int jahr = 2020, int nr = 1) {
        auto l = std::make_unique<TGridLine>(1, QString::number(nr), nr, jahr);
        // the first data column orders by register number: the value stands
        // in the second
        l->Setze_Anzahl(2);
        // Cells count from 0 and the compared columns from 1, so cell 1 is column 2 in the calls
        // below.
        l->Setze_Zelle(1, w);
        werte.emplace_back(w);
        return l;
    };
    auto text = [](const char *t) { return new TStatistikmodulBerechnungsWertString(1, QString::fromUtf8(t)); };
    // texts that are whole numbers compare by value: 900 before 1.500
    auto a = zeile(text("1.500"));
    auto b = zeile(text("900"));
    // As plain text "1.500" would come before "900"; as numbers 1500 is the larger.
    EXPECT_GT(Vergleiche_Zeilen(a.get(), b.get(), 2), 0);
    EXPECT_LT(Vergleiche_Zeilen(b.get(), a.get(), 2), 0);
    // other texts case-insensitively
    auto c = zeile(text("apfel"));
    auto d = zeile(text("Birne"));
    // By character code the capital B would come before the small a.
    EXPECT_LT(Vergleiche_Zeilen(c.get(), d.get(), 2), 0);
    // a row without a value before one with
    auto leer = zeile(nullptr);
    EXPECT_LT(Vergleiche_Zeilen(leer.get(), a.get(), 2), 0);
    // A row compared with itself must give 0, also when both cells are null; sorting relies on
    // that.
    EXPECT_EQ(Vergleiche_Zeilen(leer.get(), leer.get(), 2), 0);
    // decimals within the tolerance are equal
    auto e = zeile(TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(1, 1.0));
    auto f = zeile(TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(1, 1.0 + 1e-14));
    EXPECT_EQ(Vergleiche_Zeilen(e.get(), f.get(), 2), 0);
    // the first data column orders by year, then number
    auto g = zeile(nullptr, 2019, 9);
    auto h = zeile(nullptr, 2020, 1);
    // The number alone would put 9 after 1; the year decides first.
    EXPECT_LT(Vergleiche_Zeilen(g.get(), h.get(), 1), 0);
}

TEST(SelektionMatrix, RepeatedContractsAndCells)
{
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(1, 1, "KAUFPREIS", "VD_", 1));
    for (int i = 0; i < 10; ++i)
        m.Zeile_Anhaengen(i == 2 || i == 5 || i == 9 ? 17 : 100 + i, QString(), i, 2020, 1);
    // Rows 0 to 4 share the value ID 7, so row 4 repeats the cell above it, while row 6 differs
    // from row 5.
    for (int i = 0; i < 10; ++i)
        m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i < 5 ? 7 : i, 1.0));
    // in two steps, as the grid reads its rows in blocks
    m.Gleiche_Zeilen_Markieren(0);
    // The second call starts in the middle. Row 9 must still be recognised as contract 17, first
    // seen in row 2, and the total must stay right: 10 rows less 2 repeats are 8.
    m.Gleiche_Zeilen_Markieren(6);
    EXPECT_FALSE(m.IstDoppelt(2));
    EXPECT_TRUE(m.IstDoppelt(5));
    EXPECT_TRUE(m.IstDoppelt(9));
    EXPECT_EQ(m.Anzahl_Eindeutige_Zeilen(), 8);
    EXPECT_FALSE(m.GetSpalte(0)->Get_Wert(0)->Wiederholung);
    EXPECT_TRUE(m.GetSpalte(0)->Get_Wert(4)->Wiederholung);
    EXPECT_FALSE(m.GetSpalte(0)->Get_Wert(6)->Wiederholung);
    // captions: the first free letter, the alias when none is left
    EXPECT_EQ(m.GetSpalte(0)->Kuerzel(), "A");
    // Together with the first column this uses up the letters A to Z, so the next field falls back
    // to its alias. Z is at index 25, and the search ignores case and outer blanks.
    for (int i = 0; i < 25; ++i)
        m.Feld_Anhaengen(feld(2 + i, 1, "F", "VD_", 1));
    m.Feld_Anhaengen(feld(99, 1, "GFZ", "UB_", 1));
    EXPECT_EQ(m.Letzte_Spalte()->Kuerzel(), "UB_GFZ");
    EXPECT_EQ(m.SpaltenindexVonKuerzel(" z "), 25);
    m.Matrix_Aufbauen();
    // Rows already built must lose their cell along with the column, or later cells would stand
    // under the wrong heading.
    m.Spalte_Loeschen(3);
    EXPECT_EQ(m.Get_Zeile(0)->Anzahl(), m.Spaltenanzahl());
}

TEST(Seitensteuerung, PageCountsAndTheFieldsCorrections)
{
    Seitensteuerung s;
    // 250 hits at 100 a page make 3 pages, the last one holding 50.
    s.Setze_Treffer(250, 100);
    EXPECT_EQ(s.Seitentext(), "/ 3");
    EXPECT_EQ(s.Knopf_Seite(Seitensteuerung::Knopf::Letzte, "1"), 3);
    const Seitensteuerung::Knoepfe letzte = s.Knopfzustand("3");
    EXPECT_FALSE(letzte.naechste);
    EXPECT_FALSE(letzte.letzte);
    EXPECT_TRUE(letzte.vorherige);
    const Seitensteuerung::Knoepfe erste = s.Knopfzustand("1");
    EXPECT_FALSE(erste.erste);
    EXPECT_TRUE(erste.naechste);
    // typing 7 shows page 3 on key release
    const Seitensteuerung::Ergebnis t = s.Taste_Losgelassen("7");
    EXPECT_EQ(t.text, "3");
    EXPECT_EQ(t.seite, 3);
    // leaving: empty or 0 become "1" without a new page, above the count
    // the count without a new page, a page in range is shown
    const struct {
        // A set seite asks for that page to be shown; an empty one means that only the text is
        // corrected. Leaving with 9 therefore differs from releasing a key after 7.
        const char *feld, *text;
        std::optional<int> seite;
    } faelle[] = {{"", "1", std::nullopt}, {"0", "1", std::nullopt}, {"9", "3", std::nullopt}, {"2", "2", 2}};
    for (const auto &f : faelle) {
        const Seitensteuerung::Ergebnis e = s.Verlassen(QString::fromLatin1(f.feld));
        EXPECT_EQ(e.text, f.text) << f.feld;
        EXPECT_EQ(e.seite, f.seite) << f.feld;
    }
    EXPECT_FALSE(s.Knopfzustand("").naechste);
    EXPECT_TRUE(Seitensteuerung::Zeichen_Erlaubt(QLatin1Char('5'), false));
    EXPECT_FALSE(Seitensteuerung::Zeichen_Erlaubt(QLatin1Char('x'), false));
    s.Setze_Treffer(0, 100);
    // No hits means 0 pages, not one empty page.
    EXPECT_EQ(s.Seitentext(), "/ 0");
}
