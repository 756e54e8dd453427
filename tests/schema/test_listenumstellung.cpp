#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/listenumstellung.h"
#include "schema/referenzdaten.h"
#include "schema/schemaupdater.h"
#include "tests/schema/abfragen.h"
#include "tests/support/fruehere_listen.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qz;

namespace {

QString lu_Name(fb::Database &db, const QString &liste, const QString &sql)
{
    return test::scalar(db, QStringLiteral("SELECT L.BEZ FROM %1 L WHERE L.ID = (%2)").arg(liste, sql)).toString();
}

// What an earlier name says, in the names of the lists as delivered now.
const struct {
    const char *vorher, *jetzt;
} kTypen[] = {
    {"Einfamilienhaus", "Einfamilienhaus (freistehend)"},
    {"Zweifamilienhaus", "Zweifamilienhaus"},
    {"Doppelhaushälfte", "Doppelhaushälfte (Einfamilienhaus)"},
    {"Reihenhaus", "Reihenhaus (Einfamilienhaus)"},
    {"Reihenendhaus", "Reihenendhaus (Einfamilienhaus)"},
    {"Reihenmittelhaus", "Reihenhaus (Einfamilienhaus)"},
    {"Mehrfamilienhaus", "Mehrfamilienhaus (Mietwohnungen)"},
    {"Wohn- und Geschäftshaus", "gemischte Nutzung (überw. Wohnen)"},
    {"Geschäftshaus", "Handel"},
    {"Bürogebäude", "Büro/Verwaltung"},
    {"Einzelhandel", "Handel"},
    {"Gewerbe", "Gewerbe"},
    {"Industrie", "Industrie"},
    {"Lager", "Lager"},
    {"Hotel", "Hotel-, Gast- und Vergnügungsstätte"},
    {"Gaststätte", "Hotel-, Gast- und Vergnügungsstätte"},
    {"Freizeit", "sonstige Gebäude"},
    {"Wochenendhaus", "Wochenend-, Ferienhausgrundstück"},
    {"Garage", "Garage"},
    {"landwirtschaftliche Hofstelle", "Hofstelle"},
};

// A database as the set-up makes it, brought back to the lists an earlier
// version delivered.
class Listenumstellung : public ::testing::Test
{
protected:
    Listenumstellung()
        : neu(test::angelegt(dir.filePath(QStringLiteral("quendra.gdb")), schema::DatabaseKind::Main))
        , db(*neu)
    {
        test::Fruehere_Listen_Herstellen(db, false);
    }

    QTemporaryDir dir;
    std::unique_ptr<fb::Database> neu;
    fb::Database &db;
};

} // namespace

// A database made with the earlier lists: every contract keeps what its
// list named, its search profiles find the same rows, an office's own row
// keeps its name under a free key; a second update changes nothing.
TEST_F(Listenumstellung, FruehereDatenbankBehaeltWasIhreVertraegeMeinen)
{
    // the office added a party type of its own whose key the list now uses
    test::run(db, QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ, SORT_ORDER) VALUES (11, 'Erbe', 11)"));
    // one contract per earlier building type; the party, public-need and
    // contribution codes ride along
    const auto typen = schema::Fruehere_Listenzeilen(QStringLiteral("N_TYP_BAUL_NUTZ"));
    for (const schema::Fruehere_Listenzeile &z : typen) {
        test::run(db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, KAEUFER_TYP, "
                                     "VERKAEUFER_TYP, GEMEINBEDARF_FELD_1) VALUES (%1, %1, 2024, 1, %2, %3, %4)")
                          .arg(z.id)
                          .arg(z.id % 10 + 1)
                          .arg(z.id == 1 ? 11 : 2)
                          .arg(z.id % 4));
        test::run(db,
                  QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_TYP, BAUW_ART_NUTZUNG, BAUWEISE, "
                                 "ERSCHL_BEITRAG, MASS_1) VALUES (%1, %1, 4, 4, %2, 3)")
                      .arg(z.id)
                      .arg(z.id % 5 + 1));
    }
    // the names each contract's codes gave it
    struct Vorher {
        QString typ, kaeufer, verkaeufer, gemeinbedarf, beitrag;
    };
    QMap<int, Vorher> vorher;
    for (const schema::Fruehere_Listenzeile &z : typen) {
        const QString v = QStringLiteral("SELECT %2 FROM VERTRAGSDATEN WHERE ID = %1").arg(z.id);
        const QString u = QStringLiteral("SELECT %2 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(z.id);
        vorher[z.id] = {lu_Name(db, QStringLiteral("N_TYP_BAUL_NUTZ"), u.arg(QStringLiteral("BAUW_TYP"))),
                        lu_Name(db, QStringLiteral("N_KAEUFER_TYP"), v.arg(QStringLiteral("KAEUFER_TYP"))),
                        lu_Name(db, QStringLiteral("N_KAEUFER_TYP"), v.arg(QStringLiteral("VERKAEUFER_TYP"))),
                        lu_Name(db, QStringLiteral("N_GEMEINBEDARF_1"), v.arg(QStringLiteral("GEMEINBEDARF_FELD_1"))),
                        lu_Name(db, QStringLiteral("N_ERSCHL_BEITRAG"), u.arg(QStringLiteral("ERSCHL_BEITRAG")))};
    }
    EXPECT_EQ(vorher[1].typ, QStringLiteral("Einfamilienhaus"));
    EXPECT_EQ(vorher[1].verkaeufer, QStringLiteral("Erbe"));
    // a building of the first contract valued by NHK 2010 under the earlier names
    test::run(db, QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE) VALUES (1, 1, 1)"));
    test::run(db, QStringLiteral("INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, GEBAEUDETYP) "
                                 "SELECT 1, 1, G.BEZ, A.BEZ, B.BEZ FROM N_NHK2010_NUTZUNGSGRUPPE G, "
                                 "N_NHK2010_GEBAEUDEART A, N_NHK2010_GEBAEUDETYP_BEZ B WHERE G.ID = 1 AND "
                                 "A.KATALOGTYP = '1.' AND B.KATALOGTYP = '11'"));
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT GEBAEUDEART FROM NHK_2010")).toString(),
              QStringLiteral("freistehende Ein- und Zweifamilienhäuser"));
    test::run(db, QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (902, 'NHK', 2)"));
    test::run(db, QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) VALUES "
                                 "(903, 902, 'TForm_Suchen_Gebaeude', 'Ed_Gebaeudeart2010', "
                                 "'freistehende Ein- und Zweifamilienhäuser|Reihenmittelhäuser')"));
    // a stored search for detached and terraced houses without weekend houses
    test::run(db, QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Häuser', 209)"));
    test::run(db, QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) VALUES "
                                 "(901, 900, 'TForm_Suchen_UBBL', 'SE_Bauweise_Typ', "
                                 "'Einfamilienhaus|Reihenmittelhaus\\Wochenendhaus')"));

    const QStringList protokoll = schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Liste N_TYP_BAUL_NUTZ umgestellt")))
        << protokoll.join('\n').toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral(
        "UNBEBAURLAND.BAUW_TYP: 1 × 1 (\"Einfamilienhaus\") wird 5 (\"Einfamilienhaus (freistehend)\")")))
        << protokoll.join('\n').toStdString();

    for (const schema::Fruehere_Listenzeile &z : typen) {
        const QString v = QStringLiteral("SELECT %2 FROM VERTRAGSDATEN WHERE ID = %1").arg(z.id);
        const QString u = QStringLiteral("SELECT %2 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(z.id);
        const Vorher &w = vorher[z.id];
        QString erwartet;
        for (const auto &t : kTypen)
            if (w.typ == QString::fromUtf8(t.vorher))
                erwartet = QString::fromUtf8(t.jetzt);
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_TYP_BAUL_NUTZ"), u.arg(QStringLiteral("BAUW_TYP"))), erwartet) << z.id;
        // party types and public-need kinds keep their names
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_KAEUFER_TYP"), v.arg(QStringLiteral("KAEUFER_TYP"))), w.kaeufer);
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_KAEUFER_TYP"), v.arg(QStringLiteral("VERKAEUFER_TYP"))), w.verkaeufer);
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_GEMEINBEDARF_1"), v.arg(QStringLiteral("GEMEINBEDARF_FELD_1"))),
                  w.gemeinbedarf);
        // "not known" becomes the empty field, the others keep their names
        if (w.beitrag == QStringLiteral("nicht bekannt"))
            EXPECT_TRUE(test::scalar(db, u.arg(QStringLiteral("ERSCHL_BEITRAG"))).isNull());
        else
            EXPECT_EQ(lu_Name(db, QStringLiteral("N_ERSCHL_BEITRAG"), u.arg(QStringLiteral("ERSCHL_BEITRAG"))),
                      w.beitrag);
        // a general residential area is WA, single and semi-detached houses
        // the open style, the storeys a measure of their own
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_ART_BAUL_NUTZ"), u.arg(QStringLiteral("BAUW_ART_NUTZUNG"))),
                  QStringLiteral("WA"));
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_BAUWEISE"), u.arg(QStringLiteral("BAUWEISE"))),
                  QStringLiteral("offen"));
        EXPECT_EQ(lu_Name(db, QStringLiteral("N_MASS_BAUL_NUTZUNG"), u.arg(QStringLiteral("MASS_1"))),
                  QStringLiteral("Zahl der Vollgeschosse"));
    }
    // the office's own party type took a free key and kept its contracts
    EXPECT_EQ(
        test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_KAEUFER_TYP WHERE BEZ = 'Erbe' AND ID > 18")).toInt(),
        1);
    EXPECT_EQ(
        lu_Name(db, QStringLiteral("N_KAEUFER_TYP"), QStringLiteral("SELECT ID FROM N_KAEUFER_TYP WHERE ID = 11")),
        QStringLiteral("Kreditinstitut"));
    EXPECT_GT(test::scalar(db, QStringLiteral("SELECT GEN FROM p_N_KAEUFER_TYP")).toInt(), 19);
    // the stored criterion names the rows by their names of now
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID = 901")).toString(),
              QStringLiteral("Einfamilienhaus (freistehend)|Reihenhaus (Einfamilienhaus)\\Wochenend-, "
                             "Ferienhausgrundstück"));
    // each list is the delivered one, recorded once with its protocol
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_TYP_BAUL_NUTZ")).toInt(), 25);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT ERGEBNIS FROM LISTENUMSTELLUNG WHERE TABELLE = "
                                              "'N_TYP_BAUL_NUTZ'"))
                  .toString(),
              QStringLiteral("umgestellt"));
    EXPECT_TRUE(test::scalar(db, QStringLiteral("SELECT PROTOKOLL FROM LISTENUMSTELLUNG WHERE TABELLE = "
                                                "'N_TYP_BAUL_NUTZ'"))
                    .toString()
                    .contains(QStringLiteral("wird 5 (\"Einfamilienhaus (freistehend)\")")));
    // the NHK 2010 record names its group, kind and type as the catalogue
    // does now, the multi-family houses are group 2
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT NUTZUNGSGRUPPE || '|' || GEBAEUDEART || '|' || GEBAEUDETYP "
                                              "FROM NHK_2010"))
                  .toString(),
              QStringLiteral("Ein- und Zweifamilienhäuser|freistehend|KG, EG, OG, ausg. DG"));
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT G.ID FROM N_NHK2010_NUTZUNGSGRUPPE G JOIN N_NHK2010_GEBAEUDEART "
                                              "A ON A.ID_NUTZUNGSGRUPPE = G.ID WHERE A.KATALOGTYP = '4.1'"))
                  .toInt(),
              2);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GND_EIGEN E JOIN N_NHK2010_GEBAEUDEART "
                                              "A ON A.ID = E.ID_GEBAEUDEART_2 AND A.ID_NUTZUNGSGRUPPE = "
                                              "E.ID_GEBAEUDEART"))
                  .toInt(),
              test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GND_EIGEN")).toInt());
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID = 903")).toString(),
              QStringLiteral("freistehend|Reihenmittelhäuser"));
    EXPECT_EQ(schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply(), QStringList());
}

// A list whose delivered rows the office renamed is its own: nothing of it
// or of its codes changes, and no delivered row joins it.
TEST_F(Listenumstellung, GeaenderteListeBleibtDieDesAmtes)
{
    test::run(db, QStringLiteral("UPDATE N_BAUWEISE SET BEZ = 'o (offen)' WHERE ID = 1"));
    test::run(db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART) VALUES (1, 1, 2024, 1)"));
    test::run(db, QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUWEISE, BAUW_TYP) VALUES (1, 4, 1)"));
    const QStringList protokoll = schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply();
    EXPECT_TRUE(protokoll.join('\n').contains(QStringLiteral("Liste N_BAUWEISE von der Geschäftsstelle geändert")))
        << protokoll.join('\n').toStdString();
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT BAUWEISE FROM UNBEBAURLAND")).toInt(), 4);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_BAUWEISE")).toInt(), 4);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT BEZ FROM N_BAUWEISE WHERE ID = 4")).toString(),
              QStringLiteral("Einzel- und Doppelhäuser"));
    // the other lists are changed all the same
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT BAUW_TYP FROM UNBEBAURLAND")).toInt(), 5);
    EXPECT_EQ(schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply(), QStringList());
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_BAUWEISE")).toInt(), 4);
}
