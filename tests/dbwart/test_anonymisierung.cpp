/*
 * Checks that anonymising selected contracts empties their personal data, and that the declared
 * list of personal columns keeps up with the database schema. The criteria and the splitting of ID
 * lists are tested without a database; the other tests use a fresh main database with the
 * delivered lists. A TAnonymizer first takes a selection through Selektieren, and Anweisungen and
 * Anonymisieren then work on the latest one, so the order of these calls matters. Spalten reads
 * the columns from the system tables and Erfasst tells whether the declaration covers one; the
 * schema test and the full run share both, so a new column enters both tests by itself.
 */
#include "core/qzexception.h"
#include "dbwart/anonymizer.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/dbwart/hauptdatenbank.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace qz;
using namespace qz::dbwart;

namespace {

// The statements are compared as whole strings, blanks included. This part ends with a blank and
// each condition starts with one, so two blanks stand in front of WHERE, and in front of ORDER BY
// when there is no condition.
const QString kAnfang = QStringLiteral("SELECT ID, REG_NR, REG_JAHR, VERTRAGSDATUM FROM VERTRAGSDATEN V ");
const QString kEnde = QStringLiteral(" ORDER BY REG_JAHR, REG_NR");

} // namespace

// The selection statement of each kind of criteria, with its bound values.
TEST(DBWartAnonymisierung, Selektionsanweisung)
{
    struct Fall {
        TAnonymizerSelektionskriterien k;
        QString bedingung;
        // The number of values that must be bound, one for each placeholder in the condition.
        int werte;
    };
    // A lower bound alone gives a one-sided comparison.
    TAnonymizerSelektionskriterien nurVon;
    nurVon.RegNrVon = QStringLiteral("17");
    // Both number bounds give BETWEEN, while the year has only its lower bound and stays
    // one-sided. The condition on the year comes first in the text.
    TAnonymizerSelektionskriterien beideMitJahr;
    beideMitJahr.RegNrVon = QStringLiteral("1");
    beideMitJahr.RegNrBis = QStringLiteral("9");
    beideMitJahr.RegJahrVon = QStringLiteral("2004");
    TAnonymizerSelektionskriterien bisDatum;
    // Mode 2 selects by contract date; the cases above leave the mode at its default and select by
    // registration number and year.
    bisDatum.Modus = 2;
    bisDatum.DatumBis = QDate(2004, 3, 1);
    const Fall faelle[] = {
        {{}, QString(), 0},
        {nurVon, QStringLiteral(" WHERE  V.REG_NR >= :NR_VON"), 1},
        {beideMitJahr, QStringLiteral(" WHERE  V.REG_JAHR >= :JAHR_VON AND V.REG_NR BETWEEN :NR_VON AND :NR_BIS"), 3},
        {bisDatum, QStringLiteral(" WHERE  V.VERTRAGSDATUM <= :DATUM_BIS"), 1},
    };
    for (const Fall &f : faelle) {
        // The list is filled along with the text. The value itself, such as 17, must not stand in
        // the statement, only its placeholder :NR_VON, and the count of bound values has to match.
        QList<std::pair<QString, QVariant>> werte;
        EXPECT_EQ(f.k.SQL_Erzeugen(&werte), kAnfang + f.bedingung + kEnde);
        EXPECT_EQ(werte.size(), f.werte) << f.bedingung.toStdString();
    }
    // The loop above only counts the values; this checks that the date itself arrives unchanged in
    // the bound value.
    QList<std::pair<QString, QVariant>> werte;
    bisDatum.SQL_Erzeugen(&werte);
    EXPECT_EQ(werte.first().second.toDate(), QDate(2004, 3, 1));
}

// A registration bound that is no whole number is refused with a message.
TEST(DBWartAnonymisierung, KeineGanzeZahlAbgelehnt)
{
    // Three ways to miss a whole number: digits followed by more SQL, digits followed by a letter,
    // and a decimal comma. A conversion that stopped at the first foreign character would accept
    // all three.
    for (const char *text : {"1 OR 1=1", "12a", "1,5"}) {
        TAnonymizerSelektionskriterien k;
        k.RegJahrBis = QLatin1String(text);
        try {
            // Called without a list for the values, so the check has to take place whether or not
            // the caller asks for them. The message quotes the input as it was typed.
            k.SQL_Erzeugen();
            ADD_FAILURE() << text;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Das Registrierjahr \"%1\" ist keine ganze Zahl.").arg(QLatin1String(text)));
        }
    }
}

// 3000 IDs make blocks of 1499, 1499 and 2.
TEST(DBWartAnonymisierung, BloeckeVon1499)
{
    // The IDs are added as 0 to 2999, so an ID is also its position, which makes the limits of the
    // blocks easy to read off.
    TIdListContainer c;
    for (int i = 0; i < 3000; ++i)
        c.Hinzufuegen(QString::number(i));
    EXPECT_EQ(c.Anzahl(), 3000);
    const QStringList b = c.Bloecke();
    ASSERT_EQ(b.size(), 3);
    // n IDs are joined by n - 1 commas, so 1498 commas mean 1499 IDs. The blocks end up in IN
    // lists, whose length Firebird limits.
    EXPECT_EQ(b[0].count(QLatin1Char(',')), 1498);
    EXPECT_EQ(b[1].count(QLatin1Char(',')), 1498);
    // The first two blocks take 2 * 1499 = 2998 IDs, 0 to 2997, which leaves 2998 and 2999. The
    // order of adding is kept and there is no comma at the end.
    EXPECT_EQ(b[2], QStringLiteral("2998,2999"));
    c.Leeren();
    EXPECT_EQ(c.Anzahl(), 0);
}

// The field list: 118 entries in nine groups (the parties with salutation and
// contacts); all over three blocks give 405 statements (a memo entry one per
// referring column), the party columns restricted to their kind.
TEST(DBWartAnonymisierung, FeldlisteUndAnweisungen)
{
    test::Hauptdatenbank_Mit_Listen db;
    {
        fb::Transaction t(&db.dm.Quendra());
        fb::Statement s(&db.dm.Quendra(), &t);
        // The one parameter fills both ID and REG_NR, so a registration number in the criteria
        // below is also the ID of the contract it finds.
        s.setSql(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (:I, :I, 2020)"));
        for (int i = 1; i <= 3000; ++i) {
            s.param(QStringLiteral("I")).setValue(i);
            s.execute();
        }
        // The rows have to be committed, because the selection below reads them in a transaction
        // other than this one.
        t.commit();
    }
    TAnonymizer a(db.dm);
    // Stops here if the size differs, since the lines below use fixed indexes up to 117.
    ASSERT_EQ(a.Felder().size(), 118u);
    // These samples pin the order of the list as well as its content: the checks on the statements
    // below find a field's statement by its index.
    EXPECT_EQ(a.Felder()[6].Gruppe, QStringLiteral("Käufer"));
    EXPECT_EQ(a.Felder()[20].Tabelle, QStringLiteral("KAEUFER_KONTAKT"));
    EXPECT_EQ(a.Felder()[21].Art, 1);
    EXPECT_EQ(a.Felder()[51].Spalte, QStringLiteral("FREI_TEXT_1_LABEL"));
    EXPECT_EQ(a.Felder()[90].Beschriftung, QStringLiteral("Zahlfeld 8 Merkmal"));
    EXPECT_EQ(a.Felder()[117].Beschriftung, QStringLiteral("Fotos, Dokumente und Verweise"));
    // Empty criteria select every contract.
    EXPECT_EQ(a.Selektieren({}).size(), 3000);
    const QStringList anweisungen = a.Anweisungen();
    // 3000 IDs make 3 blocks, and 405 / 3 = 135 statements for each block. That is 17 more than
    // the 118 entries, because memo entries with several referring columns count more than once.
    EXPECT_EQ(anweisungen.size(), 405);
    // The statements are ordered by entry and then by block, so with three blocks entry 6 starts
    // at index 18. The entries before it must give one statement per block each for this to hold.
    EXPECT_TRUE(anweisungen[3 * 6].startsWith(QStringLiteral("update KAEUFER_VERKAUEFER set VORNAME = null where "
                                                             "ID_VERTRAGSDATEN in (1,2,")));
    // Buyers, sellers and other parties share this table; without the restriction on the kind,
    // emptying a buyer's field would empty it for the other parties too.
    EXPECT_TRUE(anweisungen[3 * 6].endsWith(QStringLiteral("\n AND art = 0 ")));
    // Contacts are deleted as whole rows. They are reached through the party they belong to, and
    // the party's kind is tested inside the subselect.
    EXPECT_TRUE(anweisungen[3 * 20].startsWith(
        QStringLiteral("delete from KAEUFER_KONTAKT where ID_KAEUFER_VERKAUEFER in (select ID from KAEUFER_VERKAUEFER "
                       "where ID_VERTRAGSDATEN in (1,2,")));
    EXPECT_TRUE(anweisungen[3 * 20].endsWith(QStringLiteral(") and ART = 0)")));
    // A memo's text lies in MEMOFELDER and the contract holds only its ID, so the block loops over
    // the references and empties each memo. 2999 and 3000 are the third block, after 1 to 1499 and
    // 1500 to 2998.
    EXPECT_TRUE(anweisungen.contains(
        QStringLiteral("execute block as declare variable i integer; begin for select O.ID_MEMO_GIS from "
                       "VERTRAGSDATEN O where O.ID in (2999,3000) into :i do update MEMOFELDER set TEXT = null "
                       "where ID = :i; end")));
    // A new selection replaces the former one instead of adding to it: two IDs fit into one block,
    // which gives the 135 statements of a single block.
    TAnonymizerSelektionskriterien k;
    k.RegNrVon = QStringLiteral("2999");
    EXPECT_EQ(a.Selektieren(k).size(), 2);
    EXPECT_EQ(a.Anweisungen().size(), 135);
}

namespace {

// A text or blob column of the schema.
struct Textspalte {
    QString tabelle, spalte;
    int typ = 0; // RDB$FIELD_TYPE: 14 char, 37 varchar, 261 blob
    int laenge = 0; // characters of a char or varchar
    int untertyp = 0; // of a blob: 1 text
};

// Reads the whole result into memory in a transaction of its own. The rows stay usable after it
// ends, and each call sees what has been committed by then. A query without rows gives an empty
// list.
QList<QVariantList> Zeilen(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    QList<QVariantList> out;
    for (s.execute(); !s.eof(); s.next()) {
        QVariantList z;
        for (int i = 0; i < s.columnCount(); ++i)
            z << s.value(i);
        out << z;
    }
    s.close();
    t.commit();
    return out;
}

// The tables that hold a contract's data: those whose foreign keys lead to
// the contract, those keyed by a contract, building, parcel, party or cost
// row without a foreign key, and what they point to (cost rows and memos).
QSet<QString> Vertragstabellen(fb::Database &db)
{
    // BWK and MEMOFELDER are named here because the contract's rows point to them and not the
    // other way round; following foreign keys towards the contract would not find them.
    QSet<QString> out {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("BWK"), QStringLiteral("MEMOFELDER")};
    // The names are trimmed because the system tables pad them with blanks, which would spoil the
    // comparisons with plain names. Views and system tables are left out, as they hold no data of
    // their own to be emptied.
    for (const QVariantList &z :
         Zeilen(db, QStringLiteral("SELECT DISTINCT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F JOIN "
                                   "RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME WHERE "
                                   "R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND "
                                   "TRIM(F.RDB$FIELD_NAME) IN ('ID_VERTRAGSDATEN', 'ID_GEBAEUDE', 'ID_GRUNDBUCH', "
                                   "'ID_FLURSTUECKE', 'ID_KAEUFER_VERKAUEFER', 'ID_BWK')")))
        out.insert(z[0].toString());
    // Each pair names the table that holds a foreign key and the table whose primary or unique key
    // it refers to, in this order.
    const QList<QVariantList> schluessel =
        Zeilen(db, QStringLiteral("SELECT TRIM(K.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) FROM "
                                  "RDB$REF_CONSTRAINTS V JOIN RDB$RELATION_CONSTRAINTS K ON K.RDB$CONSTRAINT_NAME = "
                                  "V.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                                  "V.RDB$CONST_NAME_UQ"));
    // Repeats until a pass adds nothing, because the pairs come in no particular order. If the
    // pair C to B is read before B to A, the first pass adds only B and the second adds C. It ends
    // because the set only grows and the tables are limited in number; a table that refers to
    // itself or is already in the set adds nothing.
    for (bool neu = true; neu;) {
        neu = false;
        for (const QVariantList &z : schluessel)
            if (out.contains(z[1].toString()) && !out.contains(z[0].toString())) {
                out.insert(z[0].toString());
                neu = true;
            }
    }
    return out;
}

// Every column of the contract's tables, with its type.
QList<Textspalte> Spalten(fb::Database &db)
{
    const QSet<QString> tabellen = Vertragstabellen(db);
    QList<Textspalte> out;
    // A column's type and length are stored with its domain, which RDB$FIELD_SOURCE names. The
    // length is counted in characters, not bytes, and is 0 for types that have none.
    for (const QVariantList &z :
         Zeilen(db, QStringLiteral("SELECT TRIM(F.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME), T.RDB$FIELD_TYPE, "
                                   "COALESCE(T.RDB$CHARACTER_LENGTH, 0), COALESCE(T.RDB$FIELD_SUB_TYPE, 0) FROM "
                                   "RDB$RELATION_FIELDS F JOIN RDB$FIELDS T ON "
                                   "T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE ORDER BY 1, F.RDB$FIELD_POSITION")))
        if (tabellen.contains(z[0].toString()))
            out << Textspalte {z[0].toString(), z[1].toString(), z[2].toInt(), z[3].toInt(), z[4].toInt()};
    return out;
}

// A blob counts as text only with subtype 1. Binary blobs and numbers have to be recognised by the
// column's name instead, as the schema test does for references and coordinates.
bool IstText(const Textspalte &s)
{
    return s.typ == 14 || s.typ == 37 || (s.typ == 261 && s.untertyp == 1);
}

// The text columns of the contract's tables that name no person and no plot:
// lists' texts, descriptions of the building and the land, the evaluation,
// and the committee's own staff who processed the contract.
QSet<QString> Sachangaben()
{
    // The names have the form TABLE.COLUMN and are compared letter by letter with those from the
    // system tables. A column entered here no longer has to be declared as personal, so an entry
    // is a decision that its content identifies nobody.
    QSet<QString> out;
    // Each entry must be spelled as the schema spells it, oddities included, because the schema
    // test also fails for a name that does not exist.
    const char *const spalten[] = {"ABW_TEILBEREICHE.BEZ",
                                   "AUSSENANLAGEN.BEZEICHUNG",
                                   "BAUTEILEINRICHTUNG.BEZEICHNUNG",
                                   "BESONDERHEITEN.BEZ",
                                   "BESONDERHEITEN_WERT.BEZ",
                                   "BETRIEBSKOSTEN.BEZ15",
                                   "BETRIEBSKOSTEN.BEZ16",
                                   "BRWABLEITUNGSCHRITT2AUSR.WERT",
                                   "DATENKIOSK.AUSSTATTUNG",
                                   "DATENKIOSK.BODENWERT",
                                   "ERBBAU.NUTZUNGSZWECK",
                                   "ERBBAU.ANPASSUNGSMASSTAB",
                                   "FLURSTUECKE.GEMARKUNG",
                                   "FLURSTUECKE.GEMARKUNGSSCHLUESSEL",
                                   "FLURSTUECKE.FLUR",
                                   "FLURSTUECKE.KATASTERKARTE",
                                   "FLURSTUECKE.NUTZUNG",
                                   "FLURSTUECKE.BODENSCHAETZUNG",
                                   "GEBAEUDE.BEZEICHNUNG",
                                   "GEBAEUDE.FOLGENUTZUNG",
                                   "GEBAEUDE.ASF_DG_AUSBAU",
                                   "GEBAEUDE.ASF_KG_AUSBAU",
                                   "GEBAEUDE.BPI_TABELLE",
                                   "GRDST_ABSCHLAG.BEZ",
                                   "GRUNDBUCH.GRUNDBUCHBEZIRK",
                                   "HEIMFALL.BEZ",
                                   "LAGE_FL_SONSTIGE.BEZ",
                                   "MIETEINHEITEN.LAGE",
                                   "MIETEINHEITEN.ETAGE",
                                   "MIETEINHEITEN.NUTZUNG",
                                   "MIETEINHEITEN.TATNET_TXT",
                                   "MIETEINHEITEN.AUSSTATTUNG",
                                   "MIETEINHEITEN.ORIENTIERUNG",
                                   "MIETEINHEITEN.PLAN_NR",
                                   "MIETEINHEITEN.MIETE_AV",
                                   "NHK2000_SONSTIGE.BEZ",
                                   "NHK2010_SONSTIGE.BEZ",
                                   "NHK_2000.NUTZUNGSGRUPPE",
                                   "NHK_2000.GEBAEUDEART",
                                   "NHK_2000.STANDARD",
                                   "NHK_2000.GEBAEUDETYP",
                                   "NHK_2010.NUTZUNGSGRUPPE",
                                   "NHK_2010.GEBAEUDEART",
                                   "NHK_2010.GEBAEUDETYP",
                                   "NHK_2010.GEBAEUDETYP_MIX",
                                   "NHK_ZUABSCHLAG.BEZ",
                                   "NUTZUNGEN.TEILFLAECHE",
                                   "NUTZUNGEN.NUTZUNGSART",
                                   "NUTZUNGEN.BODENSCHAETZUNG",
                                   "RND_BESTIMMUNG.GEBAEUDETEIL",
                                   "RND_BESTIMMUNG.MODERNISIERUNG_RND",
                                   "RND_BESTIMMUNG.PUNKTRASTERMETHODE",
                                   "RND_BESTIMMUNG.KERNSANIERUNG",
                                   "RND_BESTIMMUNG.MODERNISIERUNGSSTANDARD",
                                   "SONDERNUTZUNG.BEZ",
                                   "STELLPLAETZE.ART",
                                   "STELLPLAETZE.EIGENTUMSFORM",
                                   "TEILEIGENTUM.STANDARD",
                                   "TEILEIGENTUM.WOHNLAGE",
                                   "VERHAELTNISSE.BEZ",
                                   "VERTRAGSDATEN.REG_NR_STR",
                                   "VERTRAGSDATEN.USER_ERSTELLT",
                                   "VERTRAGSDATEN.USER_GEAENDERT",
                                   "VERTRAGSDATEN.VOLLSTAENDIG_DURCH",
                                   "VERTRAGSDATEN.AUSGEWERTET_DURCH",
                                   "VERTRAGSDATEN.FRAGEBOGEN_AN",
                                   "VERTRAGSDATEN.FRAGEBOGEN_DURCH",
                                   "VERTRAGSDATEN.FRAGEBOGEN_ER_DURCH",
                                   "VERTRAGSDATEN.SONST_TEXT",
                                   "VERTRAGSDATEN.TEXT_SONST1",
                                   "VERTRAGSDATEN.TEXT_SONST2",
                                   "VERTRAGSDATEN.TEXT_SONST3",
                                   "VERTRAGSDATEN.PLAUSI_MELDUNGSART",
                                   "VERTRAGSDATEN.LEERFELD",
                                   "VERTRAG_USER.USER_GESPERRT",
                                   "VERGLEICHSWERT.ZONE",
                                   "VERGLEICHSWERT.BEZ",
                                   "VERGLEICHSWERT.VERGLEICHSGROESSE",
                                   "VERGLEICHSWERT.VERGLEICHSGROESSE_BEZ"};
    for (const char *s : spalten)
        out.insert(QString::fromLatin1(s));
    // Two tables with the same four columns give eight names, such as NHK2000_MODIFIZIER.GEM_BEZ.
    for (const char *m : {"NHK2000_MODIFIZIER", "NHK_2010_MODIFIZIER"})
        for (const char *s : {"BNDL_BEZ", "GEM_BEZ", "LANDKREIS_BEZ", "INDIVIDUELL_BEZ"})
            out.insert(QStringLiteral("%1.%2").arg(QLatin1String(m), QLatin1String(s)));
    // the twelve characteristics of a comparison
    for (int i = 1; i <= 12; ++i)
        for (const QString &s : {QStringLiteral("M%1_BEZ"), QStringLiteral("M%1_QUELLE"), QStringLiteral("M%1_GRUPPE"),
                                 QStringLiteral("M%1_FORMEL"), QStringLiteral("W%1"), QStringLiteral("W%1_BO")})
            out.insert(QStringLiteral("VERGLEICHSWERT.") + s.arg(i));
    // the land's standard land value, its location and its adjustments
    const char *const unbebaut[] = {"BRW_ZONE",
                                    "BRW_GEMARKUNGSSCHLUESSEL",
                                    "BRW_HAENGIGKEIT",
                                    "BRW_GUETEKLASSE",
                                    "BRW_AUFWUCHS",
                                    "BRW_ERSCHLVERHAELTNISSE",
                                    "BRW_VERFAHRENSGRUND",
                                    "BRW_SONSTIGE",
                                    "BR_ZONE",
                                    "BR_GEMARKUNGSSCHLUESSEL",
                                    "BR_HAENGIGKEIT",
                                    "BR_GUETEKLASSE",
                                    "BR_AUFWUCHS",
                                    "BR_ERSCHLVERHAELTNISSE",
                                    "BR_VERFAHRENSGRUND",
                                    "BR_SONSTIGE",
                                    "BP_ANP_BASIS_BRW_ZONE",
                                    "BP_ANP_BASIS_BRW_GEMSCHL",
                                    "BP_ANP_BASIS_BRW_HAENGIGKEIT",
                                    "BP_ANP_BASIS_BRW_GUETEKLASSE",
                                    "BP_ANP_BASIS_BRW_AUFWUCHS",
                                    "BP_ANP_BASIS_BRW_ERSCHLV",
                                    "BP_ANP_BASIS_BRW_VERFAHRENSG",
                                    "BP_ANP_BASIS_BRW_SONSTIGE",
                                    "LAGEQUALITAET",
                                    "BODENPREISINDEX_GEBIET",
                                    "GEBIETSGLIEDERUNG",
                                    "VERFAHRENSGEBIET",
                                    "LAGE_RELATIV_TXT",
                                    "LAGE_HIMMEL_TXT",
                                    "LAGE_ERSCHLIESS_TXT",
                                    "LAGE_SONSTIGE_TXT",
                                    "LAGE_WEGEERSCHL",
                                    "LAGE_WALDRAND",
                                    "LAGE_FNP_DARSTELLUNG",
                                    "BES_FL_LF_WEGEN_TEXT",
                                    "UEBERW_NUTZUNGSART",
                                    "ANP_SONST1_TEXT",
                                    "ANP_SONST2_TEXT",
                                    "GRDST_ZUSCHNITT_TXT",
                                    "GRDST_HAENGIGKEIT",
                                    "GRDST_GUETEKLASSE",
                                    "WZEIT_WARTEZ_TXT",
                                    "RISIKEN_FREI_TXT"};
    for (const char *s : unbebaut)
        out.insert(QStringLiteral("UNBEBAURLAND.") + QLatin1String(s));
    // Builds names such as UNBEBAURLAND.BW_ANP_GFZ_QUELLE from six adjustments and two endings.
    for (const char *g : {"ZEIT", "BAULNUTZ", "GFZ", "GRZ", "FLAECHE", "BAUWEISE"})
        for (const char *e : {"QUELLE", "GRUPPE"}) {
            out.insert(QStringLiteral("UNBEBAURLAND.BW_ANP_%1_%2").arg(QLatin1String(g), QLatin1String(e)));
            // qstrcmp returns 0 for equal texts, so the BP_ANP_ names are added for all
            // adjustments but ZEIT. A name added without a column behind it would fail the check
            // for existence.
            if (qstrcmp(g, "ZEIT") != 0)
                out.insert(QStringLiteral("UNBEBAURLAND.BP_ANP_%1_%2").arg(QLatin1String(g), QLatin1String(e)));
        }
    return out;
}

// Whether the declaration empties the column (or deletes its rows).
bool Erfasst(const std::vector<TFeldModel> &felder, const QString &tabelle, const QString &spalte)
{
    // An entry can cover a column in two ways, directly or as a reference to a memo, so both are
    // tried for each entry before the next one.
    for (const TFeldModel &f : felder) {
        // An entry without a column stands for deleting whole rows and therefore covers each
        // column of its table, keys included.
        if (f.Tabelle == tabelle && (f.Spalte.isEmpty() || f.Spalte == spalte))
            return true;
        // For a memo the referring table and its columns stand apart from the table that holds the
        // text. ID_MEMO_GIS of VERTRAGSDATEN counts as covered in this way, although the column
        // itself is not emptied directly.
        if (f.Verweistabelle == tabelle && f.Verweise.contains(spalte))
            return true;
    }
    return false;
}

} // namespace

// Every column of a contract's tables that can hold a person's or the
// plot's identity is in the one declaration of personal columns: texts and
// memos unless reviewed as factual, memo references, coordinates. A new
// column of such a table fails here until it is declared or reviewed.
TEST(DBWartAnonymisierung, DeklarationDecktDasSchema)
{
    test::Hauptdatenbank_Mit_Listen db;
    const std::vector<TFeldModel> felder = Anonymisierungsfelder();
    const QSet<QString> sachlich = Sachangaben();
    const QList<Textspalte> spalten = Spalten(db.dm.Quendra());
    // Guards against a scan that finds too little: with an empty list of columns nothing would be
    // missing and the test would pass without checking anything.
    ASSERT_GT(spalten.size(), 300);
    QStringList fehlt;
    QSet<QString> vorhanden;
    // One pass collects three things: the names that exist, the columns that nobody has decided
    // on, and the contradictions between the two lists.
    for (const Textspalte &s : spalten) {
        const QString name = s.tabelle + QLatin1Char('.') + s.spalte;
        vorhanden.insert(name);
        // References to memos are plain numbers, so IstText does not catch them and the beginning
        // of the name has to decide.
        const bool verweis =
            s.spalte.startsWith(QLatin1String("ID_MEMO")) || s.spalte.startsWith(QLatin1String("ID_BEMERKUNG"));
        // Coordinates are recognised by name too, as they can be stored as numbers or as binary
        // data.
        const bool lage = s.spalte == QLatin1String("GK_R") || s.spalte == QLatin1String("GK_H")
                          || s.spalte.contains(QLatin1String("KOORD")) || s.spalte.contains(QLatin1String("GEOMETRIE"));
        // The list of factual columns excuses texts only. A memo reference or a coordinate must be
        // declared even if someone enters it in that list.
        if ((IstText(s) && !sachlich.contains(name)) || verweis || lage)
            if (!Erfasst(felder, s.tabelle, s.spalte))
                fehlt << name;
        // A column in both lists would be emptied by the run although it was judged to be factual,
        // so the lists must not overlap.
        if (sachlich.contains(name))
            EXPECT_FALSE(Erfasst(felder, s.tabelle, s.spalte)) << name.toStdString() << " is both";
    }
    EXPECT_TRUE(fehlt.isEmpty()) << "neither declared nor reviewed: " << fehlt.join(QStringLiteral(", ")).toStdString();
    // and the declaration names only what exists
    for (const TFeldModel &f : felder) {
        // Entries that delete rows have no column to look up. The set holds only columns of the
        // contract's tables, so an entry for an unrelated table fails here too.
        if (!f.Spalte.isEmpty())
            EXPECT_TRUE(vorhanden.contains(f.Tabelle + QLatin1Char('.') + f.Spalte)) << f.Spalte.toStdString();
        for (const QString &v : f.Verweise)
            EXPECT_TRUE(vorhanden.contains(f.Verweistabelle + QLatin1Char('.') + v)) << v.toStdString();
    }
    // Finds entries left behind after a column was renamed or dropped.
    for (const QString &s : sachlich)
        EXPECT_TRUE(vorhanden.contains(s)) << s.toStdString();
}

// One contract with its buyer, seller and other party, their contacts, the
// plot's address, land register, parcel with coordinates, building with its
// costs and remaining life, hereditary building right, free fields, memos
// and an attachment, all naming Erika Musterfrau, her telephone and address;
// a second contract holds the same kinds of data of another person. After
// the run no text column and no memo of any contract table holds her name,
// telephone or address, no declared column of the contract holds a value,
// and the second contract keeps all of its own.
TEST(DBWartAnonymisierung, NichtsNenntDiePersonMehr)
{
    test::Hauptdatenbank_Mit_Listen db;
    fb::Database &d = db.dm.Quendra();
    // Commits after each statement, so the rows are visible to the later transactions.
    auto aus = [&d](const QString &sql) { test::Ausfuehren(d, sql); };
    // Contract v keeps its other rows in the numbers from v * 100 to v * 100 + 99, which lets a
    // simple range of IDs tell the two contracts apart.
    for (int v : {1, 2}) {
        const int b = v * 100;
        // $V becomes the contract's number and $B its base. For contract 2 "$B + 7" turns into
        // "200 + 7", and the database works out 207. Any %1 is left for arg() afterwards.
        auto sql = [b, v](const char *text) {
            QString s = QString::fromLatin1(text);
            return s.replace(QLatin1String("$V"), QString::number(v)).replace(QLatin1String("$B"), QString::number(b));
        };
        // The memos are numbered so that each of the 23 references points to one of its own. A
        // referring column that the run skipped would leave exactly its memo filled and be
        // noticed.
        aus(sql("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ID_MEMO, ID_MEMO_HISTORIE, ID_MEMO_ERFASSUNG, "
                "ID_MEMO_GIS) VALUES ($V, $V, 2025, $B + 1, $B + 2, $B + 3, $B + 4)"));
        // One party of each kind, 0 to 2, each with one contact, so the statements for all three
        // kinds have something to work on.
        for (int art = 0; art < 3; ++art) {
            aus(sql("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART) VALUES ($B + 10 + %1, $V, %1)")
                    .arg(art));
            aus(sql("INSERT INTO KAEUFER_KONTAKT (ID, ID_KAEUFER_VERKAUEFER, ART) VALUES ($B + 20 + %1, $B + 10 + "
                    "%1, 'Telefon')")
                    .arg(art));
        }
        // This table and UNBEBAURLAND get no ID here; their rows are found again by the contract's
        // number.
        aus(sql("INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN) VALUES ($V)"));
        aus(sql("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ID_BEMERKUNGEN) VALUES ($V, $B + 5)"));
        aus(sql("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN, ID_BEMERKUNGEN) VALUES ($B + 30, $V, $B + 6)"));
        aus(sql("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES ($B + 40, $V)"));
        aus(sql("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES ($B + 41, $B + 40)"));
        // The cost rows carry no contract number. The first is reached through the building and
        // the second, below, through the rental unit, so both paths to the memos are covered.
        aus(sql("INSERT INTO BWK (ID, ID_MEMO_BETRIEB, ID_MEMO_INST, ID_MEMO_MIETA, ID_MEMO_SCHOEN, ID_MEMO_TGR, "
                "ID_MEMO_VERW) VALUES ($B + 50, $B + 7, $B + 8, $B + 9, $B + 10, $B + 11, $B + 12)"));
        aus(sql("INSERT INTO BWK (ID, ID_MEMO_BETRIEB) VALUES ($B + 51, $B + 13)"));
        aus(sql("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, ID_BWK) VALUES ($B + 60, $V, 1, $B + 50)"));
        aus(sql("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG_PRIVAT, ID_BWK) VALUES ($B + "
                "61, $B + 60, $V, 0, $B + 51)"));
        aus(sql("INSERT INTO RND_BESTIMMUNG (ID, ID_GEBAEUDE, ID_MEMO_AUSSENWAENDE, ID_MEMO_BAEDER, "
                "ID_MEMO_DACHEINDECKUNG, ID_MEMO_FENSTER, ID_MEMO_GRUNDRISSGESTALTUNG, ID_MEMO_HEIZUNG, "
                "ID_MEMO_INNENAUSBAU, ID_MEMO_LEITUNGSSYSTEME, ID_MEMO_MODERN_BAEDER, ID_MEMO_GESAMTABSCHLAG) VALUES "
                "($B + 70, $B + 60, $B + 14, $B + 15, $B + 16, $B + 17, $B + 18, $B + 19, $B + 20, $B + 21, $B + 22, "
                "$B + 23)"));
        aus(sql("INSERT INTO ZUS_OBJEKTE (ID, ID_VERTRAGSDATEN, EXTERN) VALUES ($B + 80, $V, 0)"));
        // Creates the 23 memos that the rows above refer to, still without text.
        for (int m = 1; m <= 23; ++m)
            aus(sql("INSERT INTO MEMOFELDER (ID) VALUES ($B + %1)").arg(m));
    }
    // the rows of contract v: the contract itself, its rows numbered from v * 100
    auto zeilenVon = [](const QString &tabelle, int v) {
        if (tabelle == QLatin1String("VERTRAGSDATEN"))
            return QStringLiteral("ID = %1").arg(v);
        if (tabelle == QLatin1String("FREIE_DEFINITION") || tabelle == QLatin1String("UNBEBAURLAND"))
            return QStringLiteral("ID_VERTRAGSDATEN = %1").arg(v);
        // Sufficient for the remaining tables because the highest number given above is base + 80;
        // contract 2 gives the range 200 to 299.
        return QStringLiteral("ID BETWEEN %1 AND %2").arg(v * 100).arg(v * 100 + 99);
    };
    // a person's name, telephone and address, its postcode and a short mark
    struct Person {
        // Three texts of different length, so that a shorter column can still take at least one of
        // them.
        QStringList texte;
        QString plz, kurz;
    };
    const Person person {
        {QStringLiteral("Erika Musterfrau"), QStringLiteral("0171 5550123"), QStringLiteral("Musterweg 7")},
        QStringLiteral("12345"),
        QStringLiteral("X7Q")};
    const Person andere {
        {QStringLiteral("Hans Zweitmann"), QStringLiteral("0228 4440000"), QStringLiteral("Andere Gasse")},
        QStringLiteral("53111"),
        QStringLiteral("ZZZ")};
    // Counts the texts handed out, so that name, telephone and address take turns over the columns
    // instead of the first one filling them all.
    int n = 0;
    // the person's data as far as the column holds it
    auto inhalt = [&n](const Textspalte &s, const Person &p) -> QString {
        // A blob has room for everything, so each memo can later be found by any of the three
        // texts.
        if (s.typ == 261)
            return QStringLiteral("Kaeuferin %1, Tel. %2, %3").arg(p.texte[0], p.texte[1], p.texte[2]);
        // Starts with the text whose turn it is and takes the first that fits. With n = 0 and 12
        // characters the name (16) is too long and the telephone number (12) is taken.
        for (int i = 0; i < 3; ++i)
            if (const QString &t = p.texte[(n + i) % 3]; t.size() <= s.laenge) {
                ++n;
                return t;
            }
        // Where none of the texts fits, five characters or more take the postcode and shorter
        // columns the mark, cut to length. A column of one character gets "X", which the search
        // for the full mark cannot find; the check for null below covers it.
        return s.laenge >= 5 ? p.plz : p.kurz.left(s.laenge);
    };
    const std::vector<TFeldModel> felder = Anonymisierungsfelder();
    const QList<Textspalte> spalten = Spalten(d);
    // every declared value of both contracts filled
    QList<std::pair<QString, QString>> erfasst; // table, "<column> IS NOT NULL AND "
    {
        fb::Transaction t(&d);
        for (const Textspalte &s : spalten) {
            // Keys and references must keep the numbers given above, or the rows would lose their
            // contract and their memos. Types 7 and 8 are Firebird's small and normal integers and
            // are left alone too.
            if (!Erfasst(felder, s.tabelle, s.spalte) || s.spalte.startsWith(QLatin1String("ID")) || s.typ == 7
                || s.typ == 8)
                continue;
            for (int v : {1, 2}) {
                fb::Statement st(&d, &t);
                // Table, column and row condition go into the text because names cannot be bound;
                // the value itself is bound.
                st.setSql(
                    QStringLiteral("UPDATE %1 SET %2 = :W WHERE %3").arg(s.tabelle, s.spalte, zeilenVon(s.tabelle, v)));
                // A binary blob takes the text as UTF-8 bytes, a text column takes it as it is,
                // and what is left are numbers such as coordinates, which get a fixed value.
                if (s.typ == 261 && !IstText(s))
                    st.param(QStringLiteral("W")).setValue(inhalt(s, v == 1 ? person : andere).toUtf8());
                else if (IstText(s))
                    st.param(QStringLiteral("W")).setValue(inhalt(s, v == 1 ? person : andere));
                else
                    st.param(QStringLiteral("W")).setValue(3456789.5);
                st.execute();
                st.close();
            }
            // Noted once per column, not once per contract. The condition ends in AND so that the
            // rows of either contract can be appended to it.
            erfasst << std::pair {s.tabelle, QStringLiteral("%1 IS NOT NULL AND ").arg(s.spalte)};
        }
        t.commit();
    }
    // If the query gave no row, the defaults of value(0) would lead to 0 instead of an access
    // beyond the end.
    auto anzahl = [&d](const QString &sql) { return Zeilen(d, sql).value(0).value(0).toInt(); };
    // Filled in for the buyers' first names this reads: SELECT COUNT(*) FROM KAEUFER_VERKAUEFER
    // WHERE VORNAME IS NOT NULL AND ID BETWEEN 100 AND 199.
    const QString zaehle = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2%3");
    // Makes sure that the loop above filled a fair number of columns, since the comparisons after
    // the run go through this list only.
    ASSERT_GT(erfasst.size(), 80);
    QList<int> vorherZwei;
    for (const auto &[tabelle, bedingung] : erfasst) {
        // A column that was empty before the run would prove nothing by being empty after it.
        ASSERT_GT(anzahl(zaehle.arg(tabelle, bedingung, zeilenVon(tabelle, 1))), 0) << bedingung.toStdString();
        // Kept in the same order as the list of columns, because the comparison after the run goes
        // by the index.
        vorherZwei << anzahl(zaehle.arg(tabelle, bedingung, zeilenVon(tabelle, 2)));
    }
    // The telephone number is in all 23 memos of the first contract and in none of the second,
    // whose texts name the other person.
    ASSERT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER WHERE TEXT CONTAINING '5550123'")), 23);

    TAnonymizer a(db.dm);
    TAnonymizerSelektionskriterien k;
    // Equal bounds select the single contract with registration number 1.
    k.RegNrVon = QStringLiteral("1");
    k.RegNrBis = QStringLiteral("1");
    ASSERT_EQ(a.Selektieren(k).size(), 1);
    a.Anonymisieren();

    // no text and no memo of any contract table names her any more
    QMap<QString, QStringList> suche;
    // Looks through all text columns of the contract's tables, declared or not, so a copy of her
    // data in a column that nobody declared would show up too. Parts of the texts are searched,
    // such as the surname that mid(6) leaves after "Erika ", so a remnant is found as well.
    for (const Textspalte &s : spalten)
        if (IstText(s))
            for (const QString &g : {person.texte[0].mid(6), QStringLiteral("5550123"), QStringLiteral("Musterweg"),
                                     person.plz, person.kurz})
                suche[s.tabelle] << QStringLiteral("%1 CONTAINING '%2'").arg(s.spalte, g);
    // One query per table with its conditions joined by OR. It needs no restriction to the first
    // contract, because the other person's data contains none of the searched texts.
    for (auto it = suche.cbegin(); it != suche.cend(); ++it)
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                             .arg(it.key(), it.value().join(QStringLiteral(" OR ")))),
                  0)
            << it.key().toStdString();
    for (qsizetype i = 0; i < erfasst.size(); ++i) {
        const auto &[tabelle, bedingung] = erfasst[i];
        // Checks for null, which also finds numbers and cut marks that the search for texts cannot
        // see.
        EXPECT_EQ(anzahl(zaehle.arg(tabelle, bedingung, zeilenVon(tabelle, 1))), 0) << bedingung.toStdString();
        // The same count as before the run: the statements must not reach beyond the selected
        // contract.
        EXPECT_EQ(anzahl(zaehle.arg(tabelle, bedingung, zeilenVon(tabelle, 2))), vorherZwei[i])
            << bedingung.toStdString();
    }
    // contacts and attachments go as rows, the contract's other rows stay
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM KAEUFER_KONTAKT")), 3);
    // Each contract had one attachment, so the remaining one belongs to the second contract.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM ZUS_OBJEKTE")), 1);
    // Three parties for each of two contracts: their fields are emptied, but the rows remain.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM KAEUFER_VERKAUEFER")), 6);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE")), 2);
    // Counts the texts and not only the rows, so the second contract's memos are shown to be still
    // in place with their content.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER WHERE TEXT CONTAINING 'Zweitmann'")), 23);
}
