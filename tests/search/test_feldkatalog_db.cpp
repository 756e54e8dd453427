// The delivered field catalogue on a fresh main database with its start
// lists: every active field, alone in a result-list column set or a data
// compilation, gives a statement that runs; every mask holds a field or a
// sub-mask; the object types of masks and fields are the contract's.

#include "core/feldauswahltabellen.h"
#include "core/tdm_datenbanken.h"
#include "core/tobjektarten.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/startlisten.h"
#include "search/fields/feldauswahlbaum.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "statistics/datenzusammenstellung_sql.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Tests the delivered catalogue by using it: keys are read from the database and handed to the
// code that builds result lists, data compilations and the field tree. SetUp works in a fixed
// order, first the start lists, then two contracts with rows in their dependent tables, and last
// the workplace dm on the filled database. The statement test executes what is built for each
// active field. The consistency test mostly asks for rows that break a rule, so there an empty
// result is the pass. The tree test filters a newly read tree for one object type at a time.
class FeldkatalogDbTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        {
            // The block ends this connection's lifetime before the contract rows are inserted and
            // the workplace is created.
            fb::Database d;
            d.setDatabaseName(path());
            d.open();
            schema::Startlisten_Einspielen(d, schema::DatabaseKind::Main);
        }
        // a contract of undeveloped land and a built one with every page's rows
        exec(QStringList {
            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, "
            "GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSTYP, KAUFPREIS) VALUES (1, '1', 1, 2024, 2, 1, 2, 1, 1, 90000)",
            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, "
            "GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSTYP, KAUFPREIS) VALUES (2, '2', 2, 2024, 6, 2, 6, 1, 1, 350000)",
            "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT, BRW_ART) VALUES (1, 210, 1)",
            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (1, 1, '17')",
            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR, FLAECHE) VALUES (1, 1, '3', 450)",
            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR, FLAECHE) VALUES (2, 1, '3', 120)",
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, OBJEKTZUSTAND) VALUES (1, 2, 1, 1975, "
            "1)",
            "INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, STANDARD) VALUES (1, 1, 3)",
            "INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG_PRIVAT, FLAECHE) VALUES (1, 1, 2, "
            "1, 80)",
            "INSERT INTO SACHWERT (ID_VERTRAGSDATEN, GEBAEUDEWERT) VALUES (2, 150000)",
            "INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN, JAHR_VON) VALUES (1, 2, 1980)",
            "INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, WERT) VALUES (1, 2, 2500)",
        });
        dm = arbeitsplatz();
        // The statement test binds this key to the parameter IDSession of the data compilation.
        dm->Session_ID = dm->Get_Session_ID();
    }

    // Returns the first column of every row as int, so a caller puts the number it wants first in
    // the select list. Each call has its own transaction, finished before it returns. No rows give
    // an empty vector, which the consistency checks rely on.
    std::vector<int> ganzzahlen(const QString &sql)
    {
        std::vector<int> werte;
        fb::Transaction t(dm->IBDatabase_Quendra);
        t.start();
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(sql);
        s.execute();
        // The end is tested before the first read, so a query without rows never touches a column.
        for (; !s.eof(); s.next())
            werte.push_back(int(s.asInteger(0)));
        t.commit();
        return werte;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
};

} // namespace

TEST_F(FeldkatalogDbTest, JedesFeldAlleinGibtEineAnweisungDieLaeuft)
{
    const std::vector<int> felder = ganzzahlen(QStringLiteral("SELECT ID FROM N_FELDAUSWAHL_FELD WHERE AKTIV = 1"));
    // Without this bound an empty or barely filled catalogue would pass, because the loop below
    // would have little or nothing to run.
    ASSERT_GT(felder.size(), 150u);
    const QString suche = QStringLiteral("SELECT VERTRAGSDATEN.ID FROM VERTRAGSDATEN");
    for (const int id : felder) {
        // the result list, with the 1:n tables joined and aggregated per contract
        for (const bool relation : {false, true}) {
            // A new helper for each field and each setting keeps the column set down to this one
            // field, so a failing statement points to its catalogue row.
            TSelektion_Hilfsklasse s(*dm);
            s.Feldauswahl_Laden(-1, false);
            ASSERT_TRUE(s.Spalte_Hinzufuegen(id)) << id;
            s.Setze_Einstellungen({relation, false, 100});
            s.Setze_SQL(suche);
            // A statement that fails is reported with its key and text and the loop goes on, so
            // one run lists all broken fields. The ASSERTs before it end the test, since without
            // the column there is nothing to run.
            EXPECT_NO_THROW(s.Daten_Abrufen())
                << id << (relation ? " Relation\n" : "\n") << s.Letzte_Anweisung().join('\n').toStdString();
        }
        // the data compilation of the statistics module
        TStatistikmodulBerechnungspalten matrix;
        ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, id)) << id;
        // Loaded anew for each field, so nothing the statement builder may note in the list can
        // reach the next field.
        Feldauswahl_Tabellen tabellen = Feldauswahl_Tabellen_Laden(*dm);
        const QString sql = statistics::Erzeuge_Datenzusammenstellung_SQL(tabellen, matrix).join('\n');
        fb::Transaction t(dm->IBDatabase_Quendra);
        t.start();
        fb::Statement q(dm->IBDatabase_Quendra, &t);
        q.setSql(sql);
        // The compilation is limited by session and needs this value before it can execute. Only
        // the execution is checked; no row is fetched.
        q.param(QStringLiteral("IDSession")).setValue(dm->Session_ID);
        EXPECT_NO_THROW(q.execute()) << id << "\n" << sql.toStdString();
        t.commit();
    }
}

TEST_F(FeldkatalogDbTest, JedeMaskeHatFelderOderUntermaskenUndGueltigeObjektarten)
{
    // Lists the active masks that have neither an active field nor an active sub-mask. A mask
    // whose fields all have AKTIV = 0 and that has no sub-mask would be returned and fail the
    // test.
    EXPECT_TRUE(ganzzahlen(QStringLiteral("SELECT M.ID FROM N_FELDAUSWAHL_MASKE M WHERE M.AKTIV = 1 AND NOT EXISTS "
                                          "(SELECT 1 FROM N_FELDAUSWAHL_FELD F WHERE F.ID_N_FELDAUSWAHL_MASKE = M.ID "
                                          "AND F.AKTIV = 1) AND NOT EXISTS (SELECT 1 FROM N_FELDAUSWAHL_MASKE U "
                                          "WHERE U.ID_N_FELDAUSWAHL_MASKE = M.ID AND U.AKTIV = 1)"))
                    .empty());
    // every mask and field has object types, each a kind of its sub-market
    for (const char *tabelle : {"MASKE", "FELD"}) {
        // Replaces every %1 in the two queries. FELD, for example, reads N_FELDAUSWAHL_FELD_ART
        // through its column ID_N_FELDAUSWAHL_FELD.
        const QString t = QString::fromLatin1(tabelle);
        // There is no condition on AKTIV here, so inactive masks and fields need an object type
        // too.
        EXPECT_TRUE(ganzzahlen(QStringLiteral("SELECT X.ID FROM N_FELDAUSWAHL_%1 X WHERE NOT EXISTS (SELECT 1 FROM "
                                              "N_FELDAUSWAHL_%1_ART A WHERE A.ID_N_FELDAUSWAHL_%1 = X.ID)")
                                   .arg(t))
                        .empty())
            << tabelle;
        // The LEFT JOIN keeps each assignment even if its pair of object type and sub-market has
        // no match; O.ID is then null and the row is returned. A match with an empty designation
        // counts as an error as well.
        EXPECT_TRUE(ganzzahlen(QStringLiteral("SELECT A.OBJEKTART FROM N_FELDAUSWAHL_%1_ART A LEFT JOIN "
                                              "N_VERTRAG_OBJEKTART O ON O.ID = A.OBJEKTART AND "
                                              "O.ID_N_VERTRAG_TEILMARKT = A.TEILMARKT WHERE O.ID IS NULL OR O.BEZ = ''")
                                   .arg(t))
                        .empty())
            << tabelle;
    }
    // the fields delivered first keep their keys and meaning
    EXPECT_EQ(ganzzahlen(QStringLiteral("SELECT ID FROM N_FELDAUSWAHL_FELD WHERE FELDNAME IN ('REG_NR_STR', "
                                        "'KAUFPREIS', 'GUTACHTERAUSSCHUSSKENNUNG') AND ID_N_FELDAUSWAHL_TABELLEN = 1 "
                                        "ORDER BY ID")),
              (std::vector<int> {1, 7, 14}));
}

// The field tree of the selection windows: the masks of the pages an object
// type has, with their fields; the others hidden.
TEST_F(FeldkatalogDbTest, DerFeldbaumZeigtDieSeitenDerObjektart)
{
    // Each case names top-level masks that must be visible or hidden for one object type. A mask
    // in neither list is not checked, such as the one for flats in the case of type 9.
    const struct {
        int objektart;
        std::vector<const char *> sichtbar, verborgen;
    } faelle[] = {
        {2,
         {"Vertrag", "Grundbuch und Flurstücke", "Unbebaute Grundstücke", "Besonderheiten"},
         {"Bebaute Grundstücke", "Erbbaurecht", "Wohnungs- und Teileigentum"}},
        {6, {"Vertrag", "Bebaute Grundstücke", "Vergleichswert"}, {"Unbebaute Grundstücke", "Erbbaurecht"}},
        {13, {"Wohnungs- und Teileigentum", "Bebaute Grundstücke"}, {"Erbbaurecht", "Unbebaute Grundstücke"}},
        {9, {"Erbbaurecht", "Bebaute Grundstücke"}, {"Unbebaute Grundstücke"}},
    };
    for (const auto &f : faelle) {
        // Read again for each case, because the filter leaves its result in the nodes themselves,
        // as their sichtbar flag.
        search::Feldauswahlknoten_Liste baum = search::Feldbaum_Lesen(dm->Dienste().Datenbank, 19);
        TObjektarten auswahl(19);
        auswahl.Hinzufuegen(f.objektart);
        search::Feldbaum_Filtern(baum, auswahl, f.objektart, -1);
        // Holds plain pointers to nodes that baum owns, so it must not outlive baum. Only the top
        // level is entered, by caption; of two equal captions the later one would replace the
        // earlier.
        QMap<QString, const search::Feldauswahlknoten *> wurzeln;
        for (const auto &k : baum) {
            QString text;
            k->daten->Get_Bezeichnung(text);
            wurzeln.insert(text, k.get());
        }
        for (const char *m : f.sichtbar) {
            // value() gives a null pointer for an unknown caption, so a renamed or missing mask is
            // reported by name before it is dereferenced.
            const search::Feldauswahlknoten *k = wurzeln.value(QString::fromUtf8(m));
            ASSERT_NE(k, nullptr) << m;
            EXPECT_TRUE(k->sichtbar) << f.objektart << " " << m;
            // a visible mask shows a field or a sub-mask
            EXPECT_TRUE(std::any_of(k->kinder.begin(), k->kinder.end(), [](const auto &c) { return c->sichtbar; }))
                << f.objektart << " " << m;
        }
        for (const char *m : f.verborgen)
            EXPECT_FALSE(wurzeln.value(QString::fromUtf8(m))->sichtbar) << f.objektart << " " << m;
    }
}
