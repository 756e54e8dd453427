#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "schema/startlisten.h"
#include "tests/schema/abfragen.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qz;

namespace {

int sl_Zeilen(fb::Database &db, const QString &tabelle)
{
    return test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt();
}

} // namespace

// A database made the way the set-up makes it holds every list the entry
// window's required fields and the object-type pages choose from.
TEST(Startlisten, NeueDatenbankHatDieListenDerErfassung)
{
    QTemporaryDir dir;
    auto neu = test::angelegt(dir.filePath(QStringLiteral("quendra.gdb")), schema::DatabaseKind::Main);
    fb::Database &db = *neu;
    for (const char *liste :
         {"N_VERTRAGSTYP", "N_VERTRAG_TEILMARKT", "N_VERTRAG_OBJEKTART", "N_BOOLEAN", "N_BOOLEAN_LEER", "N_KAEUFER_TYP",
          "N_GEEIGNET", "N_GUTACHTERAUSSCHUSSKENNUNG", "N_ARRONDIERUNG", "N_ENTWICKLUNGSSTUFE", "N_ART_BAUL_NUTZ",
          "N_TYP_BAUL_NUTZ", "N_ERSCHL_ZUSTAND", "N_TEILMARKT", "N_VERMIETUNGSSITUATION", "N_PLAUSI_MELDUNGSART"})
        EXPECT_GT(sl_Zeilen(db, QString::fromLatin1(liste)), 0) << liste;
    for (const QString &liste : schema::Startlisten(schema::DatabaseKind::Main))
        EXPECT_GT(sl_Zeilen(db, liste), 0) << liste.toStdString();
    // the sub-markets are keyed from 0 without gaps (a list's position is
    // its key); the contract type without a price is there
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT MAX(ID) - COUNT(*) FROM N_VERTRAG_TEILMARKT")).toInt(), -1);
    EXPECT_FALSE(test::scalar(db, QStringLiteral("SELECT BEZ FROM N_VERTRAGSTYP WHERE ID = 3")).isNull());
    // the object kinds of the object types, each in its sub-market
    const struct {
        int objektart, teilmarkt;
    } arten[] = {{2, 1}, {3, 1}, {4, 1}, {19, 1}, {6, 2}, {8, 3}, {11, 3}, {15, 3}, {18, 3}, {13, 4}, {14, 4}};
    for (const auto &a : arten)
        EXPECT_EQ(
            test::scalar(
                db,
                QStringLiteral("SELECT ID_N_VERTRAG_TEILMARKT FROM N_VERTRAG_OBJEKTART WHERE ID = %1").arg(a.objektart))
                .toInt(),
            a.teilmarkt)
            << a.objektart;
    // the result list's standard field selection, its columns in the catalogue
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN S JOIN PROFILE P ON "
                                              "P.ID = S.ID_PROFILE JOIN N_FELDAUSWAHL_FELD F ON "
                                              "F.ID = S.ID_N_FELDAUSWAHL_FELD WHERE P.QZ_STANDARD = 1 AND P.ART = 4"))
                  .toInt(),
              9);
    // the "none" entries have the empty text, the other fields left empty are NULL
    EXPECT_EQ(test::scalar(db, QStringLiteral("SELECT COUNT(*) FROM N_VERTRAG_TEILMARKT WHERE BEZ = ''")).toInt(), 1);
    EXPECT_TRUE(test::scalar(db, QStringLiteral("SELECT REF_TABELLE FROM N_FELDAUSWAHL_FELD WHERE ID = 1")).isNull());
    // an office's new row takes a key after the delivered ones
    EXPECT_GT(test::scalar(db, QStringLiteral("SELECT GEN FROM p_N_VERTRAG_OBJEKTART")).toInt(), 19);
}

TEST(Startlisten, AktualisierungAendertKeineZeileDesAmtes)
{
    test::TestDatabase t; // a template without the lists
    auto db = t.attach();
    // a list an office kept before the lists were delivered
    test::run(*db, QStringLiteral("INSERT INTO N_VERTRAGSTYP (ID, BEZ) VALUES (1, 'Kauf (eigener Text)')"));
    const QStringList erste = schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply();
    EXPECT_TRUE(erste.contains(QStringLiteral("Startliste N_VERTRAG_TEILMARKT: 5 Zeilen")))
        << erste.join('\n').toStdString();
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT BEZ FROM N_VERTRAGSTYP WHERE ID = 1")).toString(),
              QStringLiteral("Kauf (eigener Text)"));
    // that list stays the office's own; the others are delivered
    EXPECT_EQ(sl_Zeilen(*db, QStringLiteral("N_VERTRAGSTYP")), 1);

    // the office renames one delivered row, deletes another and adds its own
    test::run(*db, QStringLiteral("UPDATE N_GEEIGNET SET BEZ = 'uneingeschränkt' WHERE ID = 1"));
    test::run(*db, QStringLiteral("DELETE FROM N_GEEIGNET WHERE ID = 3"));
    test::run(*db, QStringLiteral("INSERT INTO N_GEEIGNET (ID, BEZ) SELECT GEN, 'nach Rückfrage' FROM p_N_GEEIGNET"));
    const auto stand = [&] {
        QStringList zeilen;
        fb::Transaction tr(db.get());
        fb::Statement s(db.get(), &tr);
        s.setSql(QStringLiteral("SELECT ID, BEZ FROM N_GEEIGNET ORDER BY ID"));
        s.execute();
        for (; !s.eof(); s.next())
            zeilen << s.asString(0) + QLatin1Char('=') + s.asString(1);
        s.close();
        return zeilen;
    };
    const QStringList vorher = stand();
    EXPECT_EQ(vorher, (QStringList {QStringLiteral("1=uneingeschränkt"), QStringLiteral("2=nein"),
                                    QStringLiteral("4=nach Rückfrage")}));
    // the object types of the field catalogue came with their masks and
    // fields; those the office removed stay removed
    EXPECT_TRUE(erste.contains(QStringLiteral("Startliste N_FELDAUSWAHL_MASKE_ART: %1 Zeilen")
                                   .arg(sl_Zeilen(*db, QStringLiteral("N_FELDAUSWAHL_MASKE_ART")))))
        << erste.join('\n').toStdString();
    test::run(*db, QStringLiteral("DELETE FROM N_FELDAUSWAHL_FELD_ART WHERE ID_N_FELDAUSWAHL_FELD = 1"));
    const int feldArten = sl_Zeilen(*db, QStringLiteral("N_FELDAUSWAHL_FELD_ART"));
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply(), QStringList());
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(sl_Zeilen(*db, QStringLiteral("N_FELDAUSWAHL_FELD_ART")), feldArten);
}

TEST(Startlisten, NachschlagedatenbankHatIhreListen)
{
    test::TestDatabase t(schema::DatabaseKind::Lookup);
    auto db = t.attach();
    EXPECT_FALSE(schema::SchemaUpdater(*db, schema::DatabaseKind::Lookup).apply().isEmpty());
    for (const QString &liste : schema::Startlisten(schema::DatabaseKind::Lookup))
        EXPECT_GT(sl_Zeilen(*db, liste), 0) << liste.toStdString();
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT ANREDE FROM N_ANREDE WHERE ID = 2")).toString(),
              QStringLiteral("Frau"));
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Lookup).apply(), QStringList());
}

// The standard market report comes with the main database: one entry of
// every type and sub-type the market report knows, each type-1 to type-4
// entry with profiles of its own and their criteria, written once under
// keys of the database's own generators, so an office's reports and
// profiles stay as they are.
TEST(Startlisten, StandardberichtMitJedemEintragstyp)
{
    test::TestDatabase t; // a template without the lists
    auto db = t.attach();
    // rows an office kept before the report was delivered
    test::run(*db, QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (1, 1, 'Amtsprofil')"));
    test::run(*db,
              QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'Bericht 2019', 2019, 3)"));
    test::run(*db, QStringLiteral("SET GENERATOR G_GMB TO 1"));
    test::run(*db, QStringLiteral("SET GENERATOR G_SUCHPROFILE TO 1"));
    const QStringList erste = schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply();
    EXPECT_TRUE(erste.contains(QStringLiteral("Standardbericht: 45 Gliederungspunkte")))
        << erste.join('\n').toStdString();

    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT BEZEICHNUNG FROM GMB WHERE ID = 1")).toString(),
              QStringLiteral("Bericht 2019"));
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID = 1")).toString(),
              QStringLiteral("Amtsprofil"));
    const int bericht = test::scalar(*db, QStringLiteral("SELECT ID FROM GMB WHERE STANDARD = 1")).toInt();
    EXPECT_GT(bericht, 1);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT BEZEICHNUNG FROM GMB WHERE STANDARD = 1")).toString(),
              QStringLiteral("Standard-Grundstücksmarktbericht"));

    // every entry of the report: the top level hangs on the report, the rest
    // on entries of the report
    const QString eintraege =
        QStringLiteral("(SELECT * FROM GMB_INHALTSVERZEICHNIS E WHERE E.ID_GMB = %1 OR EXISTS (SELECT 1 FROM "
                       "GMB_INHALTSVERZEICHNIS O WHERE O.ID = E.ID_GMB_INHALTSVERZEICHNIS AND O.ID_GMB = %1))")
            .arg(bericht);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS")).toInt(), 45);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1 E").arg(eintraege)).toInt(), 45);
    const struct {
        int art, untertypen;
        bool detail;
    } typen[] = {{0, 7, false}, {1, 5, false}, {2, 15, true}, {3, 6, true}, {4, 11, true}};
    for (const auto &typ : typen)
        for (int u = 1; u <= typ.untertypen; ++u) {
            const QString bedingung = QStringLiteral("E.ART = %1 AND E.UNTERTYP = %2").arg(typ.art).arg(u);
            EXPECT_GE(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1 E WHERE %2").arg(eintraege, bedingung))
                          .toInt(),
                      1)
                << typ.art << '/' << u;
            // the entry's profiles exist, are of the free selection and its own
            const QString profile = QStringLiteral(
                "SELECT COUNT(*) FROM %1 E JOIN SUCHPROFILE P ON P.ID IN (E.ID_SUCHPROFIL, E.ID_SUCHPROFIL_DETAIL) "
                "WHERE %2 AND P.ART = 209");
            EXPECT_EQ(test::scalar(*db, profile.arg(eintraege, bedingung)).toInt(),
                      typ.art == 0 ? 0 : (typ.detail ? 2 : 1))
                << typ.art << '/' << u;
        }
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ART = 209")).toInt(), 69);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT P) FROM (SELECT ID_SUCHPROFIL P FROM "
                                               "GMB_INHALTSVERZEICHNIS UNION ALL SELECT ID_SUCHPROFIL_DETAIL FROM "
                                               "GMB_INHALTSVERZEICHNIS)"))
                  .toInt(),
              69);
    // the profiles hold the criteria their entry's heading names: every
    // entry but the turnover by sub-markets (which reads all contracts)
    // states some, the same in both of its profiles; no heading is a mere
    // number
    const QString felder = QStringLiteral("(SELECT COUNT(*) FROM SUCHFELDER F WHERE F.ID_SUCHPROFILE = %1)");
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS E WHERE E.ART > 0 AND "
                                               "%1 = 0")
                                    .arg(felder.arg(QStringLiteral("E.ID_SUCHPROFIL"))))
                  .toInt(),
              1);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT TEXT_INDIVIDUELL FROM GMB_INHALTSVERZEICHNIS E WHERE E.ART > 0 "
                                               "AND %1 = 0")
                                    .arg(felder.arg(QStringLiteral("E.ID_SUCHPROFIL"))))
                  .toString(),
              QStringLiteral("Umsätze nach Teilmärkten"));
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS E JOIN SUCHFELDER F ON "
                                               "F.ID_SUCHPROFILE = E.ID_SUCHPROFIL WHERE E.ID_SUCHPROFIL_DETAIL IS NOT "
                                               "NULL AND NOT EXISTS (SELECT 1 FROM SUCHFELDER D WHERE "
                                               "D.ID_SUCHPROFILE = E.ID_SUCHPROFIL_DETAIL AND D.FORMULAR = F.FORMULAR "
                                               "AND D.KOMPONENTE = F.KOMPONENTE AND D.WERT = F.WERT)"))
                  .toInt(),
              0);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER")).toInt(), 210);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER F JOIN SUCHPROFILE P ON P.ID = "
                                               "F.ID_SUCHPROFILE WHERE P.ART = 209 AND F.FORMULAR LIKE 'Form_Such%'"))
                  .toInt(),
              210);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE TEXT_INDIVIDUELL "
                                               "LIKE '%Auswertung%' OR TEXT_INDIVIDUELL LIKE '%Teilmarkt _'"))
                  .toInt(),
              0);
    // the means of a row are taken over the contracts its count counts: no
    // outlier bound drops one
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE ART > 1 AND "
                                               "(AUSREISSERSCHRANKE_1 IS DISTINCT FROM 0 OR AUSREISSERSCHRANKE_2 IS "
                                               "DISTINCT FROM 0 OR AUSREISSERSCHRANKE_3 IS DISTINCT FROM 0 OR "
                                               "(ART = 4 AND AUSREISSERSCHRANKE_4 IS DISTINCT FROM 0))"))
                  .toInt(),
              0);
    // the entries are predefined, ticked, numbered within their level
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE "
                                               "AUTOMATISCHER_EINTRAG = 1 AND AKTIV = 1 AND LFD_NR > 0"))
                  .toInt(),
              45);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT NR_STANDARD FROM GMB_INHALTSVERZEICHNIS WHERE ART = 4 AND "
                                               "UNTERTYP = 10"))
                  .toString(),
              QStringLiteral("8.2"));

    // a standard report delivered before holds the criteria of then: the
    // update gives it those delivered now (6.3 and 6.4 select by the stage
    // of the developing land, not by its planning law), but keeps what the
    // office chose itself
    const QString profilVon = QStringLiteral("(SELECT %1 FROM GMB_INHALTSVERZEICHNIS WHERE NR_STANDARD = '%2')");
    test::run(*db, QStringLiteral("UPDATE SUCHFELDER SET KOMPONENTE = 'CB_Planungsrecht', WERT = 'Nein' WHERE "
                                  "KOMPONENTE = 'SE_Entwicklungsstufe' AND WERT STARTING WITH 'Bauerwartungsland'"));
    test::run(*db, QStringLiteral("UPDATE SUCHFELDER SET KOMPONENTE = 'CB_Planungsrecht', WERT = 'Ja' WHERE "
                                  "ID_SUCHPROFILE = %1")
                       .arg(profilVon.arg(QStringLiteral("ID_SUCHPROFIL"), QStringLiteral("6.4"))));
    test::run(*db, QStringLiteral("UPDATE SUCHFELDER SET WERT = 'Rohbauland (R)' WHERE ID_SUCHPROFILE = %1")
                       .arg(profilVon.arg(QStringLiteral("ID_SUCHPROFIL_DETAIL"), QStringLiteral("6.4"))));
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply(),
              (QStringList {QStringLiteral("Standardbericht 6.3: 2 Kriterien wie geliefert ersetzt"),
                            QStringLiteral("Standardbericht 6.4: 1 Kriterien wie geliefert ersetzt")}));
    const auto kriterium = [&](const char *spalte, const char *nr) {
        return test::scalar(*db, QStringLiteral("SELECT KOMPONENTE || ': ' || WERT FROM SUCHFELDER WHERE "
                                                "ID_SUCHPROFILE = %1 AND FORMULAR = 'Form_Suche_werdendesbauland'")
                                     .arg(profilVon.arg(QLatin1String(spalte), QLatin1String(nr))))
            .toString();
    };
    for (const char *spalte : {"ID_SUCHPROFIL", "ID_SUCHPROFIL_DETAIL"})
        EXPECT_TRUE(kriterium(spalte, "6.3").startsWith(QStringLiteral("SE_Entwicklungsstufe: Bauerwartungsland (E)|")))
            << kriterium(spalte, "6.3").toStdString();
    EXPECT_TRUE(kriterium("ID_SUCHPROFIL", "6.4").startsWith(QStringLiteral("SE_Entwicklungsstufe: Rohbauland (R)|")));
    EXPECT_EQ(kriterium("ID_SUCHPROFIL_DETAIL", "6.4"), QStringLiteral("SE_Entwicklungsstufe: Rohbauland (R)"));
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply(), QStringList());

    // the office deletes the standard report: it is not delivered again
    test::run(*db, QStringLiteral("DELETE FROM GMB WHERE STANDARD = 1"));
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply(), QStringList());
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS")).toInt(), 0);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE")).toInt(), 1);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER")).toInt(), 0);
}
