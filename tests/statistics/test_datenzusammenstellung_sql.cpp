/*
 * Checks the text of the SELECT statement that fetches the data of a compilation, without a
 * database. A table catalogue and the fields of a column matrix are built in memory and handed to
 * the generator, which returns the statement line by line. The tables follow from the fields in
 * use, together with their parents up to the root. One test compares a whole statement, one looks
 * at the parents and the ID columns, and the last one covers references to tables that are not in
 * the catalogue.
 */
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "statistics/datenzusammenstellung_sql.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <gtest/gtest.h>

namespace {

using namespace qz;
using namespace qz::statistics;

// The tables form a tree through their parent numbers: 2, 3 and 4 hang below the root 1, and 5
// hangs below 3. Joins and sort orders are in lower case and partly padded with blanks, while the
// expected statement has them trimmed and in capitals.
Feldauswahl_Tabellen katalog()
{
    auto t = [](int id, int eltern, const char *as, const char *prefix, bool eigeneId, bool pflicht, const char *join,
                const char *order) {
        Feldauswahl_Tabelle x;
        x.id = id;
        x.eltern = eltern;
        x.tabelle = x.tabelleAs = QString::fromLatin1(as);
        x.prefix = QString::fromLatin1(prefix);
        x.eigeneId = eigeneId;
        x.pflicht = pflicht;
        x.join = QString::fromLatin1(join);
        x.order = QString::fromLatin1(order);
        return x;
    };
    return {
        t(1, 0, "VERTRAGSDATEN", "vd_", true, true, " vertragsdaten ", "vertragsdaten.reg_jahr, vertragsdaten.reg_nr"),
        t(2, 1, "FLURSTUECKE", "FL_", true, false,
          "left outer join flurstuecke on flurstuecke.id_vertragsdaten=vertragsdaten.id", "flurstuecke.id"),
        t(3, 1, "UNBEBAURLAND", "UL_", false, false,
          "left outer join unbebaurland on unbebaurland.id_vertragsdaten=vertragsdaten.id", ""),
        t(4, 1, "GEBAEUDE", "GB_", true, false,
          "left outer join gebaeude on gebaeude.id_vertragsdaten=vertragsdaten.id", "gebaeude.id"),
        t(5, 3, "BODENWERT", "BW_", true, false,
          "left outer join bodenwert on bodenwert.id_unbebaurland=unbebaurland.id", ""),
    };
}

// Builds a field without a database. The reference table stays empty for a plain field; with one,
// the statement shows BEZEICHNUNG of the row whose ID the field holds.
std::unique_ptr<TEingabefeld> feld(int id, int tabelle, const char *prefix, const char *name, quint8 art,
                                   const char *refTabelle = "")
{
    TEingabefeld::Daten d;
    d.id = id;
    d.tabellenId = tabelle;
    d.tabellenpraefix = QString::fromLatin1(prefix);
    d.feldname = QString::fromLatin1(name);
    d.bezeichnung = QString::fromLatin1(name);
    d.art = art;
    d.refTabelle = QString::fromLatin1(refTabelle);
    d.refFeld = QStringLiteral("ID");
    d.refErgebnis = QStringLiteral("BEZEICHNUNG");
    return std::make_unique<TEingabefeld>(d, 18);
}

// The result alias of a field is its name followed by the table prefix, as in KAUFPREISVD_.
// GEBAEUDE and BODENWERT are in the catalogue but no field uses them, so they do not appear.
TEST(DatenzusammenstellungSqlTest, FixedCatalogueGivesTheExactStatement)
{
    Feldauswahl_Tabellen tabellen = katalog();
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(1, 1, "VD_", "KAUFPREIS", 1));
    m.Feld_Anhaengen(feld(2, 2, "FL_", "FLAECHE", 0));
    // A calculated column sits between the fields and must leave no trace in the statement.
    m.Spalte_Hinzufuegen(QStringLiteral("A/B"), QString(), 2);
    // two lookups of one long reference table share the alias base
    m.Feld_Anhaengen(feld(3, 3, "UL_", "NUTZUNG", 5, "N_SEHR_LANGE_NACHSCHLAGETABELLE"));
    // The alias base is reference table, field name and prefix, cut to 28 characters. For NUTZUNG
    // and LAGE the cut falls inside the table name, so both bases are equal and the numbers 0 and
    // 1 tell them apart. The base for ERSCHLIESSUNG has 8 + 13 + 3 = 24 characters, stays whole
    // and starts at 0 again.
    m.Feld_Anhaengen(feld(4, 3, "UL_", "LAGE", 5, "N_SEHR_LANGE_NACHSCHLAGETABELLE"));
    m.Feld_Anhaengen(feld(5, 3, "UL_", "ERSCHLIESSUNG", 7, "N_ERSCHL"));

    const QStringList sql = Erzeuge_Datenzusammenstellung_SQL(tabellen, m);
    // UNBEBAURLAND is joined but has no ID column of its own in the list, because its eigeneId is
    // false. Its empty sort order adds nothing to the end, while the main parcel is put ahead of
    // the catalogue order of FLURSTUECKE.
    const QStringList erwartet {
        "SELECT DISTINCT",
        "  VERTRAGSDATEN.REG_NR_STR AS VERTRAG_REG_NR_STR, ",
        "  VERTRAGSDATEN.REG_NR AS VERTRAG_REG_NR, ",
        "  VERTRAGSDATEN.REG_JAHR AS VERTRAG_REG_JAHR, ",
        "  VERTRAGSDATEN.ID AS VD_ID,",
        "  FLURSTUECKE.ID AS FL_ID,",
        "  VERTRAGSDATEN.KAUFPREIS AS KAUFPREISVD_,",
        "  FLURSTUECKE.FLAECHE AS FLAECHEFL_,",
        "  N_SEHR_LANGE_NACHSCHLAGETABE0.BEZEICHNUNG AS NUTZUNGUL_,",
        "  N_SEHR_LANGE_NACHSCHLAGETABE1.BEZEICHNUNG AS LAGEUL_,",
        "  N_ERSCHLERSCHLIESSUNGUL_0.BEZEICHNUNG AS ERSCHLIESSUNGUL_",
        "FROM",
        "  VERTRAGSDATEN",
        "  LEFT OUTER JOIN FLURSTUECKE ON FLURSTUECKE.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID",
        "  LEFT OUTER JOIN UNBEBAURLAND ON UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID",
        " LEFT OUTER JOIN N_SEHR_LANGE_NACHSCHLAGETABELLE N_SEHR_LANGE_NACHSCHLAGETABE0 ON "
        "N_SEHR_LANGE_NACHSCHLAGETABE0.ID=UNBEBAURLAND.NUTZUNG",
        " LEFT OUTER JOIN N_SEHR_LANGE_NACHSCHLAGETABELLE N_SEHR_LANGE_NACHSCHLAGETABE1 ON "
        "N_SEHR_LANGE_NACHSCHLAGETABE1.ID=UNBEBAURLAND.LAGE",
        " LEFT OUTER JOIN N_ERSCHL N_ERSCHLERSCHLIESSUNGUL_0 ON "
        "N_ERSCHLERSCHLIESSUNGUL_0.ID=UNBEBAURLAND.ERSCHLIESSUNG",
        "  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id",
        "where STATISTIK_TEMP.id_session=:IDSession",
        "order by",
        "  VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR,",
        "  FLURSTUECKE.HAUPTFLURSTUECK DESC,",
        "  FLURSTUECKE.ID",
    };
    EXPECT_EQ(sql.join(u'\n').toStdString(), erwartet.join(u'\n').toStdString());
}

TEST(DatenzusammenstellungSqlTest, ChildTableBringsItsParentsIn)
{
    Feldauswahl_Tabellen tabellen = katalog();
    TStatistikmodulBerechnungspalten m;
    // The only field belongs to table 5, so table 3 can enter the statement only as its parent.
    // Without that join the condition of BODENWERT would refer to a table that is not there.
    m.Feld_Anhaengen(feld(1, 5, "BW_", "WERT", 1));
    const QString sql = Erzeuge_Datenzusammenstellung_SQL(tabellen, m).join(u'\n');
    EXPECT_TRUE(sql.contains(QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN")));
    EXPECT_TRUE(sql.contains(QStringLiteral("BODENWERT.ID AS BW_ID")));
    EXPECT_FALSE(sql.contains(QStringLiteral("GEBAEUDE")));
    EXPECT_EQ(Datenzusammenstellung_ID_Spalte(tabellen, 5, QString()), QStringLiteral("BW_ID"));
    // Table 3 has no ID of its own, so the search moves up to its parent and ends at the contract.
    EXPECT_EQ(Datenzusammenstellung_ID_Spalte(tabellen, 3, QString()), QStringLiteral("VD_ID"));
}

TEST(DatenzusammenstellungSqlTest, CatalogueFaultsRaiseGermanMessages)
{
    Feldauswahl_Tabellen tabellen = katalog();
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(1, 99, "X_", "WERT", 1));
    // The FAIL after the call is reached only if no exception comes, so a missing error cannot
    // pass unnoticed.
    try {
        Erzeuge_Datenzusammenstellung_SQL(tabellen, m);
        FAIL();
    } catch (const qz::Exception &e) {
        EXPECT_STREQ(e.what(), "Es wird auf eine nicht existierende Tabelle (99) verwiesen!");
    }
    try {
        // The third argument is the caption of the column, which appears in the message; the
        // lookups above that succeed can leave it empty.
        Datenzusammenstellung_ID_Spalte(tabellen, 99, QStringLiteral("Wert"));
        FAIL();
    } catch (const qz::Exception &e) {
        EXPECT_STREQ(e.what(), "Tabelle (99)zu Spalte \"Wert\" konnte nicht gefunden werden.");
    }
    // BODENWERT now points to a parent that does not exist. It is selected by hand because the
    // column list is empty, and the fault must be found on the way up to the root even without a
    // field.
    tabellen[4].eltern = 42;
    tabellen[4].auswahl = true;
    TStatistikmodulBerechnungspalten leer;
    EXPECT_THROW(Erzeuge_Datenzusammenstellung_SQL(tabellen, leer), qz::Exception);
}

} // namespace
