#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/beispielbericht.h"
#include "schema/beispielbestand.h"
#include "tests/schema/abfragen.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

using namespace qz;

namespace {

// Every row of the example tables as text, table by table in key order.
QStringList bb_Inhalt(const QString &datei)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    QStringList zeilen;
    fb::Transaction t(&db);
    for (const QString &tabelle : schema::Beispieltabellen()) {
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabelle));
        s.execute();
        for (; !s.eof(); s.next()) {
            QStringList felder {tabelle};
            for (int i = 0; i < s.columnCount(); ++i)
                felder << s.value(i).toString();
            zeilen << felder.join(QLatin1Char('|'));
        }
        s.close();
    }
    t.commit();
    return zeilen;
}

int bb_Zahl(const QString &datei, const QString &sql)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    return test::scalar(db, sql).toInt();
}

} // namespace

TEST(Beispielbestand, EineSaatGibtDieselbeDatenbank)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.fdb"));
    const QString b = dir.filePath(QStringLiteral("b.fdb"));
    const QString c = dir.filePath(QStringLiteral("c.fdb"));
    schema::Beispieldatenbank_Anlegen(a, 150, 7);
    schema::Beispieldatenbank_Anlegen(b, 150, 7);
    schema::Beispieldatenbank_Anlegen(c, 150, 8);
    const QStringList inhalt = bb_Inhalt(a);
    EXPECT_EQ(bb_Zahl(a, QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")), 150);
    EXPECT_EQ(inhalt, bb_Inhalt(b));
    EXPECT_NE(inhalt, bb_Inhalt(c));
}

// What makes a contract one consistent case, each a count of the contracts
// that break it (written from the names of the delivered lists).
const struct {
    const char *pruefung;
    const char *sql;
} kEinFall[] = {
    // a built plot's type of building use is that of its main building: its
    // NHK 2010 kind and its flats (units used privately)
    {"Gebäudetyp und Hauptgebäude",
     "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON "
     "G.ID_VERTRAGSDATEN = V.ID AND G.HAUPTGEBAEUDE = 1 JOIN NHK_2010 N ON N.ID_GEBAEUDE = G.ID LEFT JOIN "
     "N_TYP_BAUL_NUTZ B ON B.ID = U.BAUW_TYP WHERE V.ART IN (2, 8, 10) AND NOT ((SELECT COUNT(*) FROM MIETEINHEITEN M "
     "WHERE M.ID_GEBAEUDE = G.ID AND M.NUTZUNG_PRIVAT = 1) = G.ANZ_EINHEITEN_WOHNEN AND ("
     "(B.BEZ IN ('Einfamilienhaus (freistehend)', 'individuelle Bauweise') AND N.GEBAEUDEART = 'freistehend' AND "
     "G.ANZ_EINHEITEN_WOHNEN = 1) OR "
     "(B.BEZ = 'Zweifamilienhaus' AND N.GEBAEUDEART = 'freistehend' AND G.ANZ_EINHEITEN_WOHNEN = 2) OR "
     "(B.BEZ IN ('Doppelhaushälfte (Einfamilienhaus)', 'Reihenendhaus (Einfamilienhaus)') AND N.GEBAEUDEART "
     "STARTING WITH 'Doppel- und Reihenendh' AND G.ANZ_EINHEITEN_WOHNEN = 1) OR "
     "(B.BEZ = 'Reihenhaus (Einfamilienhaus)' AND N.GEBAEUDEART STARTING WITH 'Reihenmittelh' AND "
     "G.ANZ_EINHEITEN_WOHNEN = 1) OR "
     "(B.BEZ = 'Dreifamilienhaus' AND N.GEBAEUDEART STARTING WITH 'Mehrfamilienh' AND G.ANZ_EINHEITEN_WOHNEN = 3) OR "
     "(B.BEZ = 'Mehrfamilienhaus (Mietwohnungen)' AND N.GEBAEUDEART STARTING WITH 'Mehrfamilienh' AND "
     "G.ANZ_EINHEITEN_WOHNEN >= 4) OR "
     "(B.BEZ = 'Büro/Verwaltung' AND N.GEBAEUDEART STARTING WITH 'Bürogebäude' AND G.ANZ_EINHEITEN_WOHNEN = 0) OR "
     "(B.BEZ = 'Gewerbe' AND N.GEBAEUDEART STARTING WITH 'Betriebs-/' AND G.ANZ_EINHEITEN_WOHNEN = 0)))"},
    // a condominium's block is a block of flats
    {"Gebäudetyp der Wohnungen",
     "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID LEFT JOIN N_TYP_BAUL_NUTZ "
     "B ON B.ID = U.BAUW_TYP WHERE V.ART IN (5, 6, 11, 12, 13, 14) AND B.BEZ IS DISTINCT FROM "
     "'Mehrfamilienhaus (Eigentumswohnungen)'"},
    // houses stand detached or in groups with their side distances
    {"Bauweise der Häuser",
     "SELECT COUNT(*) FROM UNBEBAURLAND U JOIN N_TYP_BAUL_NUTZ B ON B.ID = U.BAUW_TYP LEFT JOIN N_BAUWEISE W ON W.ID "
     "= U.BAUWEISE WHERE (B.BEZ STARTING WITH 'Einfamilienhaus' OR B.BEZ STARTING WITH 'Doppelhaushälfte' OR B.BEZ "
     "STARTING WITH 'Reihen' OR B.BEZ IN ('Zweifamilienhaus', 'Dreifamilienhaus', 'individuelle Bauweise')) AND "
     "W.BEZ IS DISTINCT FROM 'offen'"},
    // every key of the land row is one of its list
    {"Listen der Landzeile",
     "SELECT COUNT(*) FROM UNBEBAURLAND U WHERE (U.BAUW_PLANUNGSRECHT IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
     "N_BAUW_PLANUNGSRECHT L WHERE L.ID = U.BAUW_PLANUNGSRECHT)) OR (U.BAUW_TYP IS NOT NULL AND NOT EXISTS (SELECT 1 "
     "FROM N_TYP_BAUL_NUTZ L WHERE L.ID = U.BAUW_TYP)) OR (U.BAUWEISE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
     "N_BAUWEISE L WHERE L.ID = U.BAUWEISE)) OR (U.BAUW_ART_NUTZUNG IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
     "N_ART_BAUL_NUTZ L WHERE L.ID = U.BAUW_ART_NUTZUNG)) OR NOT EXISTS (SELECT 1 FROM N_ENTWICKLUNGSSTUFE L WHERE "
     "L.ID = U.BRW_ENTWICKLUNGSSTUFE) OR (U.WBAUL_ENTWICKLUNGSSTUFE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
     "N_WERDBAUL_ENTWSTUFE L WHERE L.ID = U.WBAUL_ENTWICKLUNGSSTUFE))"},
    // the stage agrees with the object type: agricultural land, developing
    // land of its own stage, other areas, building land ready for building
    {"Entwicklungsstufe und Objektart",
     "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN N_VERTRAG_OBJEKTART "
     "O ON O.ID = V.VIEW_OBJEKTART JOIN N_ENTWICKLUNGSSTUFE E ON E.ID = U.BRW_ENTWICKLUNGSSTUFE LEFT JOIN "
     "N_WERDBAUL_ENTWSTUFE W ON W.ID = U.WBAUL_ENTWICKLUNGSSTUFE WHERE NOT ("
     "(O.BEZ = 'Flächen der Land- und Forstwirtschaft' AND E.BEZ = 'Flächen der Land- oder Forstwirtschaft' AND W.ID "
     "IS NULL) OR (O.BEZ STARTING WITH 'werdendes Bauland' AND W.BEZ STARTING WITH E.BEZ AND E.BEZ IN "
     "('Bauerwartungsland', 'Rohbauland')) OR (O.BEZ = 'Sonstige Flächen' AND E.BEZ = 'sonstige Fläche' AND W.ID IS "
     "NULL) OR (O.BEZ NOT IN ('Flächen der Land- und Forstwirtschaft', 'Sonstige Flächen') AND O.BEZ NOT STARTING "
     "WITH 'werdendes Bauland' AND E.BEZ = 'baureifes Land' AND W.ID IS NULL))"},
    // developing land: binding planning law (a development plan) and a type
    // of building use make Rohbauland, neither Bauerwartungsland
    {"Planungsrecht des werdenden Baulands",
     "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN N_WERDBAUL_ENTWSTUFE "
     "W ON W.ID = U.WBAUL_ENTWICKLUNGSSTUFE LEFT JOIN N_BAUW_PLANUNGSRECHT P ON P.ID = U.BAUW_PLANUNGSRECHT WHERE "
     "V.ART = 3 AND NOT ((W.BEZ STARTING WITH 'Rohbauland' AND U.PLRECHT_VERBINDL_FLAG = 1 AND P.BEZ STARTING WITH "
     "'Bebauungsplan' AND U.BAUW_TYP IS NOT NULL) OR (W.BEZ STARTING WITH 'Bauerwartungsland' AND "
     "U.PLRECHT_VERBINDL_FLAG = 0 AND U.BAUW_PLANUNGSRECHT IS NULL AND U.BAUW_TYP IS NULL))"},
    // one parcel key, one parcel
    {"Flurstückskennzeichen", "SELECT COUNT(*) - COUNT(DISTINCT GIS_INFOTEXT) FROM FLURSTUECKE"},
};

TEST(Beispielbestand, VertraegePassenZuDenListen)
{
    QTemporaryDir dir;
    const QString d = dir.filePath(QStringLiteral("beispiel.fdb"));
    schema::Beispieldatenbank_Anlegen(d, 400, schema::kBeispielSaat);
    const struct {
        const char *pruefung;
        const char *sql;
    } faelle[] = {
        // sub-market and object kind are a pair of the delivered lists
        {"Objektart", "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE NOT EXISTS (SELECT 1 FROM N_VERTRAG_OBJEKTART O "
                      "WHERE O.ID = V.VIEW_OBJEKTART AND O.ID_N_VERTRAG_TEILMARKT = V.VIEW_TEILMARKT)"},
        {"Vertragstyp", "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE NOT EXISTS (SELECT 1 FROM N_VERTRAGSTYP T "
                        "WHERE T.ID = V.VERTRAGSTYP)"},
        {"Gutachterausschuss", "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE NOT EXISTS (SELECT 1 FROM "
                               "N_GUTACHTERAUSSCHUSSKENNUNG G WHERE G.ID = V.GUTACHTERAUSSCHUSSKENNUNG)"},
        // a price unless the contract type has none
        {"Kaufpreis", "SELECT COUNT(*) FROM VERTRAGSDATEN WHERE (VERTRAGSTYP = 3) <> (KAUFPREIS IS NULL) "
                      "OR KAUFPREIS <= 0"},
        // built plots and condominiums have their main building with its
        // NHK 2010 row and rental units; condominiums their own row
        {"Gebäude", "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.ART IN (2, 5, 6, 8, 10, 13, 14) AND NOT EXISTS "
                    "(SELECT 1 FROM GEBAEUDE G JOIN NHK_2010 N ON N.ID_GEBAEUDE = G.ID WHERE G.ID_VERTRAGSDATEN = V.ID "
                    "AND G.HAUPTGEBAEUDE = 1 AND G.NHK > 0 AND EXISTS (SELECT 1 FROM MIETEINHEITEN M "
                    "WHERE M.ID_GEBAEUDE = G.ID))"},
        // a condominium that is not let has no actual rent
        {"Vermietung", "SELECT COUNT(*) FROM TEILEIGENTUM T JOIN MIETEINHEITEN M ON M.ID_VERTRAGSDATEN = "
                       "T.ID_VERTRAGSDATEN WHERE T.VERMIETUNGSSITUATION = 2 AND (M.MIETE_TAT_QM IS NOT NULL OR "
                       "M.MIETE_TAT_GES IS NOT NULL)"},
        // every building has its NHK 2000 record (the building overview
        // lists it from there), its year that of the NHK 2010 row
        {"NHK 2000", "SELECT COUNT(*) FROM GEBAEUDE G WHERE NOT EXISTS (SELECT 1 FROM NHK_2000 N JOIN NHK_2010 Z ON "
                     "Z.ID_GEBAEUDE = N.ID_GEBAEUDE WHERE N.ID_GEBAEUDE = G.ID AND N.BAUJAHR = Z.BAUJAHR)"},
        {"Wohnungseigentum", "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.ART IN (5, 6, 11, 12, 13, 14) AND NOT "
                             "EXISTS (SELECT 1 FROM TEILEIGENTUM T WHERE T.ID_VERTRAGSDATEN = V.ID AND T.TEILMARKT "
                             "BETWEEN 1 AND 3)"},
        {"Flurstück",
         "SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE NOT EXISTS (SELECT 1 FROM GRUNDBUCH G JOIN "
         "FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID WHERE G.ID_VERTRAGSDATEN = V.ID AND F.HAUPTFLURSTUECK = 1)"},
        // every parcel carries its key for the GIS links: "FS", district key,
        // Flur, numerator, denominator and sequence, padded with zeros
        {"GIS-Schlüssel",
         "SELECT COUNT(*) FROM FLURSTUECKE F WHERE F.GIS_INFOTEXT IS DISTINCT FROM 'FS' || "
         "LPAD(F.GEMARKUNGSSCHLUESSEL, 6, '0') || LPAD(F.FLUR, 3, '0') || LPAD(F.FLURSTUCK_1, 5, '0') || "
         "LPAD(COALESCE(F.FLURSTUCK_2, ''), 3, '0') || '00' OR CHAR_LENGTH(F.GIS_INFOTEXT) <> 21"},
        // the building page finds the NHK 2010 row's usage group, kind and
        // type in the lists, the building is valued by NHK 2010 on the gross
        // floor area and has its real and its fictitious age
        {"NHK 2010 Gruppe, Art und Typ",
         "SELECT COUNT(*) FROM NHK_2010 N WHERE NOT EXISTS (SELECT 1 FROM N_NHK2010_GEBAEUDETYP T "
         "JOIN N_NHK2010_GEBAEUDEART A ON A.ID = T.ID_GEBAEUDEART JOIN N_NHK2010_NUTZUNGSGRUPPE G ON "
         "G.ID = A.ID_NUTZUNGSGRUPPE JOIN N_NHK2010_GEBAEUDETYP_BEZ B ON B.ID = T.ID_N_TYP_BEZ "
         "WHERE G.BEZ = N.NUTZUNGSGRUPPE AND A.BEZ = N.GEBAEUDEART AND B.BEZ = N.GEBAEUDETYP)"},
        {"NHK-Modell und Alter",
         "SELECT COUNT(*) FROM GEBAEUDE WHERE NHK_BASISTABELLE IS DISTINCT FROM 3 OR NHK_BASISJAHR <> 2010 "
         "OR NHK_BERART IS DISTINCT FROM 2 OR FLAECHE IS DISTINCT FROM BGF OR ALTER_GEB IS NULL "
         "OR GEB_ALTER IS DISTINCT FROM GND - RND_OLD OR RND_OLD IS DISTINCT FROM RND"},
        // a parcel without denominator has none (NULL: the GIS links find it so), not an empty text
        {"Nenner", "SELECT COUNT(*) FROM FLURSTUECKE WHERE FLURSTUCK_2 = '' OR (HAUPTFLURSTUECK = 1 AND "
                   "FLURSTUCK_2 IS NOT NULL)"},
        // registration numbers do not repeat within a year
        {"Reg.-Nr.", "SELECT COUNT(*) - COUNT(DISTINCT REG_JAHR * 100000 + REG_NR) FROM VERTRAGSDATEN"},
        // what the outputs read: the yields and the price per m² of living
        // area of a built plot, the waiting time and risks of developing
        // land, the soil quality of agricultural land, the modernisation
        // points of a building, the local rents of the units
        {"Erträge", "SELECT COUNT(*) FROM SACHWERT S JOIN VERTRAGSDATEN V ON V.ID = S.ID_VERTRAGSDATEN WHERE "
                    "V.KAUFPREIS > 0 AND (S.BER_KP_WFNF IS NULL OR S.REINERTRAG IS NULL OR S.REINERTRAG <= 0)"},
        {"Wartezeit und Risiken", "SELECT COUNT(*) FROM UNBEBAURLAND U JOIN VERTRAGSDATEN V ON V.ID = "
                                  "U.ID_VERTRAGSDATEN WHERE V.ART = 3 AND (U.WBAUL_WARTEZEIT IS NULL OR "
                                  "U.WBAUL_RISIKEN IS NULL)"},
        {"Bonität", "SELECT COUNT(*) FROM VERTRAGSDATEN WHERE (ART = 4) <> (BONITAET IS NOT NULL)"},
        {"Modernisierung", "SELECT COUNT(*) FROM GEBAEUDE G WHERE NOT EXISTS (SELECT 1 FROM RND_BESTIMMUNG R WHERE "
                           "R.ID_GEBAEUDE = G.ID AND R.RND_NACH_MODERNISIERUNG IS NOT NULL)"},
        {"Mieten", "SELECT COUNT(*) FROM MIETEINHEITEN WHERE MIETE_ORT_GES IS NULL OR MIETE_ORT_GES <= 0"},
        // only agricultural land and other areas keep uses of their parcels
        // (the clean-up of a save removes the others)
        {"Nutzungen", "SELECT COUNT(*) FROM NUTZUNGEN N JOIN FLURSTUECKE F ON F.ID = N.ID_FLURSTUECKE JOIN GRUNDBUCH G "
                      "ON G.ID = F.ID_GRUNDBUCH JOIN VERTRAGSDATEN V ON V.ID = G.ID_VERTRAGSDATEN WHERE V.ART NOT IN "
                      "(4, 19)"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(bb_Zahl(d, QString::fromUtf8(f.sql)), 0) << f.pruefung;
    // each contract is one case as a clerk captures it: counted by the
    // names of the lists, the contracts that do not agree
    for (const auto &f : kEinFall)
        EXPECT_EQ(bb_Zahl(d, QString::fromUtf8(f.sql)), 0) << f.pruefung;
    // the cases occur: houses of every kind and of two flats, blocks,
    // offices and workshops; developing land of both stages
    for (const char *typ :
         {"Einfamilienhaus (freistehend)", "individuelle Bauweise", "Zweifamilienhaus",
          "Doppelhaushälfte (Einfamilienhaus)", "Reihenendhaus (Einfamilienhaus)", "Reihenhaus (Einfamilienhaus)",
          "Mehrfamilienhaus (Mietwohnungen)", "Büro/Verwaltung", "Gewerbe"})
        EXPECT_GT(bb_Zahl(d, QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                            "U.ID_VERTRAGSDATEN = V.ID JOIN N_TYP_BAUL_NUTZ B ON B.ID = U.BAUW_TYP "
                                            "WHERE V.ART = 2 AND B.BEZ = '%1'")
                                 .arg(QString::fromUtf8(typ))),
                  0)
            << typ;
    for (const char *stufe : {"Bauerwartungsland", "Rohbauland"})
        EXPECT_GT(bb_Zahl(d, QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                            "U.ID_VERTRAGSDATEN = V.ID JOIN N_WERDBAUL_ENTWSTUFE W ON W.ID = "
                                            "U.WBAUL_ENTWICKLUNGSSTUFE WHERE V.ART = 3 AND W.BEZ STARTING WITH '%1'")
                                 .arg(QLatin1String(stufe))),
                  0)
            << stufe;
    // every sub-market and the common object types occur
    EXPECT_EQ(bb_Zahl(d, QStringLiteral("SELECT COUNT(DISTINCT VIEW_TEILMARKT) FROM VERTRAGSDATEN")), 4);
    EXPECT_GE(bb_Zahl(d, QStringLiteral("SELECT COUNT(DISTINCT ART) FROM VERTRAGSDATEN")), 10);
    // the upper committee's condominium table: first sales of new flats of
    // 60 to 100 m² in blocks of 4 to 16
    EXPECT_GT(bb_Zahl(d, QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN TEILEIGENTUM T ON "
                                        "T.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN = V.ID WHERE "
                                        "V.ART = 5 AND T.TEILMARKT = 1 AND T.ANZAHL_WTE BETWEEN 4 AND 16 AND "
                                        "G.FLAECHE_MEH_P BETWEEN 60 AND 100 AND G.BAUJAHR = EXTRACT(YEAR FROM "
                                        "V.VERTRAGSDATUM)")),
              0);
    // prices rise with the years: building land per square metre
    EXPECT_LT(
        bb_Zahl(d, QStringLiteral("SELECT AVG(KAUFPREIS_QM) FROM VERTRAGSDATEN WHERE ART = 1 AND REG_JAHR < 2016")),
        bb_Zahl(d, QStringLiteral("SELECT AVG(KAUFPREIS_QM) FROM VERTRAGSDATEN WHERE ART = 1 AND REG_JAHR > 2021")));
}

// The lookup database of the examples: its place list holds every place
// and post code of the example contracts, and new places get keys after
// them.
TEST(Beispielbestand, OrteDerVertraegeStehenInDerOrtsliste)
{
    QTemporaryDir dir;
    const QString haupt = dir.filePath(QStringLiteral("quendra.gdb"));
    const QString nachschlag = dir.filePath(QStringLiteral("nachschlag.gdb"));
    schema::Beispieldatenbank_Anlegen(haupt, 120, schema::kBeispielSaat);
    schema::Beispiel_Nachschlagedatenbank_Anlegen(nachschlag);
    auto paare = [](const QString &datei, const QString &sql) {
        fb::Database db;
        db.setDatabaseName(datei);
        db.open();
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        QSet<QString> ergebnis;
        for (; !s.eof(); s.next())
            ergebnis.insert(s.value(0).toString() + QLatin1Char(' ') + s.value(1).toString());
        s.close();
        t.commit();
        return ergebnis;
    };
    const QSet<QString> vertraege =
        paare(haupt, QStringLiteral("SELECT DISTINCT GR_POSTLEITZAHL, GR_ORTSNAME FROM VERTRAGSDATEN"));
    const QSet<QString> orte = paare(nachschlag, QStringLiteral("SELECT POSTLEITZAHL, ORTSNAME FROM N_ORT"));
    ASSERT_FALSE(vertraege.isEmpty());
    EXPECT_TRUE(orte.contains(vertraege)) << QStringList(vertraege.values()).join('|').toStdString();
    EXPECT_EQ(bb_Zahl(nachschlag, QStringLiteral("SELECT GEN_ID(G_N_ORT, 0) - MAX(ID) FROM N_ORT")), 0);
}

// The text chapters of the example's standard report carry a text, which a
// copy of the report takes along, and are text modules of their chapters;
// a second run writes nothing twice and keeps a text of the office.
TEST(Beispielbestand, TextkapitelDesStandardberichtsHabenText)
{
    QTemporaryDir dir;
    const QString d = dir.filePath(QStringLiteral("beispiel.fdb"));
    schema::Beispieldatenbank_Anlegen(d, 0, schema::kBeispielSaat);
    for (const int untertyp : {1, 4, 7}) {
        EXPECT_EQ(bb_Zahl(d, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE ART = 0 AND UNTERTYP = "
                                            "%1 AND ID_GMB IS NOT NULL AND BESCHREIBUNG LIKE '{\\rtf1%'")
                                 .arg(untertyp)),
                  1)
            << untertyp;
        EXPECT_EQ(bb_Zahl(d, QStringLiteral("SELECT COUNT(*) FROM N_GMB_TEXTBAUSTEINE WHERE TYP = 0 AND UNTERTYP = %1")
                                 .arg(untertyp)),
                  1)
            << untertyp;
    }
    fb::Database db;
    db.setDatabaseName(d);
    db.open();
    db.executeImmediate(
        QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET BESCHREIBUNG = 'eigen' WHERE ART = 0 AND UNTERTYP = 1"));
    schema::Beispieltexte_Eintragen(db);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_GMB_TEXTBAUSTEINE")).toInt(), 3);
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT CAST(BESCHREIBUNG AS VARCHAR(20)) FROM GMB_INHALTSVERZEICHNIS "
                                              "WHERE ART = 0 AND UNTERTYP = 1"))
                  .toString(),
              QStringLiteral("eigen"));
    // the text's words as the document shows them: umlauts by their code
    EXPECT_TRUE(test::scalar(db, QStringLiteral("SELECT CAST(BESCHREIBUNG AS VARCHAR(2000)) FROM "
                                                "GMB_INHALTSVERZEICHNIS WHERE ART = 0 AND UNTERTYP = 4"))
                    .toString()
                    .contains(QStringLiteral("Der Gutachterausschuss ist ein unabh\\u228?ngiges")));
}
