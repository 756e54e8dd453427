// The path of a contract's save as the main program runs it: opened for
// editing with every data module the program attaches, changed, saved,
// committed with its clean-up and closed. Every statement of that path
// reads through an index of the contract's keys (the engine's own plan says
// so), is prepared once in the session, and the clean-up writes nothing
// when there is nothing to clean up.

#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_aufraeumen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/transaction.h"
#include "schema/indexstatistik.h"
#include "schema/schemaupdater.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <map>

using namespace qz;

namespace {

// Tables whose rows do not grow with the contracts: read whole, they cost
// the same at any size (lookup lists, settings, the engine's own tables).
bool waechstNicht(const QString &tabelle)
{
    static const QSet<QString> einstellungen = {QStringLiteral("EINSTELLUNGEN"), QStringLiteral("DEFAULTVALUES")};
    return tabelle.startsWith(QLatin1String("N_")) || tabelle.startsWith(QLatin1String("RDB$"))
           || tabelle.startsWith(QLatin1String("MON$")) || einstellungen.contains(tabelle);
}

// The tables a plan (the engine's explained form) reads whole: a table's
// full scan, or a walk over a whole index of it, unless the statement
// stops after its first rows.
QStringList ganzeTabellen(const QString &plan)
{
    static const QRegularExpression tabelleMuster(QStringLiteral(R"x(Table "([^"]+)")x"));
    const bool ersteZeilen = plan.contains(QLatin1String("First N Records"));
    QStringList ganz;
    QString tabelle;
    for (const QString &zeile : plan.split(QLatin1Char('\n'))) {
        if (const auto m = tabelleMuster.match(zeile); m.hasMatch())
            tabelle = m.captured(1);
        if (!zeile.contains(QLatin1String("Full Scan")))
            continue;
        if (zeile.contains(QLatin1String("-> Index")) && ersteZeilen)
            continue;
        if (!waechstNicht(tabelle))
            ganz << tabelle;
    }
    return ganz;
}

class SpeicherpfadTest : public test::VertragsDatenbankTest
{
protected:
    // A new contract of the sub-market and object kind with the rows each
    // branch of the clean-up works on.
    int vertrag(int teilmarkt, int objektart)
    {
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(teilmarkt);
        v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(objektart);
        const int id = v.fieldByName(QStringLiteral("ID")).asInteger();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        const QString n = QString::number(id);
        exec(QStringList {
            QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (GEN_ID(G_GRUNDBUCH, 1), %1)").arg(n),
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, KATASTERKARTE) SELECT GEN_ID(G_FLURSTUECKE, 1), "
                           "ID, 'K' FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=%1")
                .arg(n),
            QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART) SELECT GEN_ID(G_NUTZUNGEN, 1), "
                           "F.ID, 'Acker' FROM FLURSTUECKE F JOIN GRUNDBUCH G ON F.ID_GRUNDBUCH=G.ID "
                           "WHERE G.ID_VERTRAGSDATEN=%1")
                .arg(n),
            // two buildings without a main building, itemised parts of a kind given as a lump sum
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BBW_ART, BAUJAHR) "
                           "VALUES (GEN_ID(G_GEBAEUDE, 1), %1, 'Garage', 0, 1, 1990)")
                .arg(n),
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BBW_ART, BAUJAHR) "
                           "VALUES (GEN_ID(G_GEBAEUDE, 1), %1, 'Wohnhaus', 0, 1, 1991)")
                .arg(n),
            QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, ART) SELECT "
                           "GEN_ID(G_BAUTEILEINRICHTUNG, 1), ID, %1, 1 FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=%1")
                .arg(n),
            QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE) SELECT ID + 800000, ID FROM GEBAEUDE "
                           "WHERE ID_VERTRAGSDATEN=%1")
                .arg(n),
            QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, BESBAUT_ART) VALUES (%1, 1)").arg(n),
            QStringLiteral("UPDATE FREIE_DEFINITION SET ART=99 WHERE ID_VERTRAGSDATEN=%1").arg(n),
        });
        return id;
    }

    // The clerk's cycle: open for editing, change the price, save, commit
    // with the clean-up as the entry window's close does, close.
    void zyklus(int id)
    {
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(dm->Get_Read_Only());
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        data::Field &preis = v.fieldByName(QStringLiteral("KAUFPREIS"));
        preis.setValue(preis.asFloat() + 1);
        dm->Save_Vertrag();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }

    // One contract of every object type the clean-up tells apart.
    std::vector<int> jedeArt()
    {
        std::vector<int> ids;
        // ART 1, 2, 3, 4, 5 (condominium), 8 (hereditary building right, built on)
        for (const auto &[teilmarkt, objektart] :
             std::initializer_list<std::pair<int, int>> {{1, 2}, {2, 6}, {1, 3}, {1, 4}, {4, 13}, {3, 9}})
            ids.push_back(vertrag(teilmarkt, objektart));
        return ids;
    }

    // The statements prepared on the workstation's attachment while `tun` runs.
    template <class Tun>
    QStringList vorbereitet(Tun &&tun)
    {
        QStringList texte;
        dm->IBDatabase_Quendra->setPrepareObserver([&texte](const QString &sql) { texte << sql; });
        tun();
        dm->IBDatabase_Quendra->setPrepareObserver({});
        return texte;
    }

    // Rows the workstation's attachment changed so far (updates and deletes).
    qint64 geschrieben()
    {
        fb::Transaction t(dm->IBDatabase_Quendra, fb::TransactionOptions::reports());
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(QStringLiteral("SELECT R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES FROM MON$RECORD_STATS R "
                                "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = R.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        s.execute();
        const qint64 n = s.asInteger(0);
        s.close();
        t.commit();
        return n;
    }

    // Rows updated per table by the workstation's attachment so far.
    std::map<QString, qint64> tabellenAenderungen()
    {
        fb::Transaction t(dm->IBDatabase_Quendra, fb::TransactionOptions::reports());
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_UPDATES FROM MON$TABLE_STATS T "
                                "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        std::map<QString, qint64> n;
        for (s.execute(); !s.eof(); s.next())
            n[s.asString(0)] = s.asInteger(1);
        s.close();
        t.commit();
        return n;
    }

    // The statements of a contract's third cycle: the first cleans up and
    // writes the defaults and stamps of the day, the second meets every
    // statement prepared. QZ_ANWEISUNGEN_ZEIGEN=1 lists them.
    struct Zyklusanweisungen {
        int anweisungen = 0;
        int vorbereitet = 0;
        std::string liste;
    };
    Zyklusanweisungen dritterZyklus(int id)
    {
        zyklus(id);
        zyklus(id);
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        zyklus(id);
        Zyklusanweisungen z {spur.statementCount(), spur.count(fb::StatementTrace::Kind::Prepare), {}};
        for (const auto &e : spur.entries())
            z.liste += (e.kind == fb::StatementTrace::Kind::Transaction ? "  -- " : "  ")
                       + e.text.simplified().toStdString() + "\n";
        if (qEnvironmentVariableIsSet("QZ_ANWEISUNGEN_ZEIGEN"))
            std::printf("%d Anweisungen:\n%s", z.anweisungen, z.liste.c_str());
        return z;
    }

    test::Vertragsmodule programm;
    TDM_Datenbanken *dm = programm.dm;
};

} // namespace

TEST_F(SpeicherpfadTest, EveryStatementOfTheSavePathReadsThroughAnIndex)
{
    // from the first statement of the session on: each is prepared once
    const QStringList texte = vorbereitet([&] {
        for (const int id : jedeArt())
            zyklus(id);
    });
    // the clean-up ran on the rows of every branch
    EXPECT_TRUE(texte.filter(QStringLiteral("MERGE INTO NUTZUNGEN")).size() == 1);
    EXPECT_TRUE(texte.filter(QStringLiteral("MERGE INTO FLURSTUECKE")).size() == 1);
    EXPECT_TRUE(texte.filter(QStringLiteral("DELETE FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE")).size() == 1);

    // each statement's plan, as the engine gives it
    fb::Transaction t(dm->IBDatabase_Quendra);
    int geprueft = 0;
    for (const QString &sql : QSet<QString>(texte.begin(), texte.end())) {
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(sql);
        const QString plan = s.plan(true);
        EXPECT_TRUE(ganzeTabellen(plan).isEmpty())
            << "reads a whole table: " << ganzeTabellen(plan).join(QStringLiteral(", ")).toStdString() << "\n  "
            << sql.toStdString() << "\n  " << plan.toStdString();
        ++geprueft;
    }
    EXPECT_GT(geprueft, 30);
    t.rollback();
}

TEST_F(SpeicherpfadTest, StatementsArePreparedOncePerSession)
{
    const std::vector<int> ids = jedeArt();
    // two rounds over the contracts: no statement of their cycle is
    // prepared twice (a text first met in the second round is prepared
    // there once), the settings values and the engine's catalogue included
    const QStringList texte = vorbereitet([&] {
        for (int runde = 0; runde < 2; ++runde)
            for (const int id : ids)
                zyklus(id);
    });
    std::map<QString, int> anzahl;
    for (const QString &sql : texte)
        ++anzahl[sql];
    EXPECT_FALSE(anzahl.empty());
    for (const auto &[sql, n] : anzahl)
        EXPECT_EQ(n, 1) << sql.toStdString();
}

TEST_F(SpeicherpfadTest, CleanUpWritesNothingWhenNothingIsLeftToCleanUp)
{
    const std::vector<int> ids = jedeArt();
    auto *modul = qobject_cast<TDM_Aufraeumen *>(programm.module.Modul(QStringLiteral("TDM_Aufraeumen")));
    ASSERT_NE(modul, nullptr);
    for (const int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false));
        modul->Bereinige_Vertrag(id);
        // a second run finds every row as the first left it
        const qint64 vorher = geschrieben();
        modul->Bereinige_Vertrag(id);
        EXPECT_EQ(geschrieben() - vorher, 0);
        dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(SpeicherpfadTest, AMassImportLeavesIndexStatisticsThatFitTheRows)
{
    auto wert = [&](const QString &sql) {
        fb::Transaction t(dm->IBDatabase_Quendra, fb::TransactionOptions::reports());
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(sql);
        s.execute();
        const QVariant v = s.eof() ? QVariant() : s.value(0);
        s.close();
        t.commit();
        return v;
    };
    auto statistik = [&] {
        return wert(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                   "'IX_VERTRAGSDATEN_KAUFPREIS'"))
            .toDouble();
    };
    auto markiert = [&] {
        return wert(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = 'DATENBANK' AND "
                                   "KUERZEL = 'INDEXSTATISTIK'"))
            .isValid();
    };
    // the rows an import brought, past the contract module
    QStringList zeilen;
    for (int i = 1; i <= 4; ++i)
        zeilen << QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, KAUFPREIS) VALUES (GEN_ID(G_VERTRAGSDATEN, 1), %1)")
                      .arg(i * 1000);
    exec(zeilen);
    EXPECT_EQ(statistik(), 0.0); // as measured on the empty table
    dm->Indexstatistik_Nach_Import();
    // the program's user may not alter the tables: the error log says so,
    // and the next update of the database, run by its owner, recomputes them
    ASSERT_EQ(dm->Fehlerliste.size(), 1);
    EXPECT_TRUE(dm->Fehlerliste.first().contains(QLatin1String("Datenbankaktualisierung")));
    EXPECT_TRUE(markiert());
    fb::Database eigentuemer;
    eigentuemer.setDatabaseName(path());
    eigentuemer.open();
    schema::SchemaUpdater updater(eigentuemer, schema::DatabaseKind::Main);
    updater.setReferenzdaten(false);
    EXPECT_TRUE(updater.apply().contains(QStringLiteral("Indexstatistik nach einem Import neu berechnet")));
    EXPECT_GT(statistik(), 0.0);
    EXPECT_LE(statistik(), 0.25); // four prices at least, each as selective
    EXPECT_FALSE(markiert());
    // with the right, the statistics are recomputed at once
    EXPECT_TRUE(schema::Indexstatistik_Nach_Massenladen(eigentuemer));
    EXPECT_FALSE(markiert());
}

TEST_F(SpeicherpfadTest, ASaveWritesEachRowOnceAtMost)
{
    const std::vector<int> ids = jedeArt();
    for (const int id : ids)
        zyklus(id); // the defaults and stamps of the day written once
    auto aenderungen = [this] { return tabellenAenderungen(); };
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const auto vorher = aenderungen();
        zyklus(id);
        // The price changes the contract row and what follows from it (the
        // adjusted price of the land row, the market factor of the
        // buildings): no default is written that the clean-up empties
        // again, no row twice. The contract row takes its lock at the
        // opening and again after the save's retaining commit, each an
        // update of its own.
        for (const auto &[tabelle, n] : aenderungen()) {
            const qint64 geschrieben = n - (vorher.count(tabelle) ? vorher.at(tabelle) : 0);
            EXPECT_LE(geschrieben, tabelle == QLatin1String("VERTRAGSDATEN") ? 3 : 1) << tabelle.toStdString();
        }
    }
}

TEST_F(SpeicherpfadTest, ConversionResultsStayEmptyWhereTheCleanUpEmptiesThem)
{
    // Contracts with a price and an area, so that the adjusted price per m²
    // and with it the contribution-free price have a value: the conversion
    // to the standard land value keeps it for undeveloped land (ART 1)
    // only, the clean-up of the commit empties it for every other type.
    struct Fall {
        int teilmarkt, objektart;
        bool umrechnung;
    };
    const Fall faelle[] = {{1, 2, true}, {2, 6, false}, {1, 3, false}, {1, 4, false}, {4, 13, false}};
    for (const Fall &f : faelle) {
        const int id = vertrag(f.teilmarkt, f.objektart);
        SCOPED_TRACE(id);
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS=250000, GR_GESAMTFLAECHE=500 WHERE ID=%1").arg(id));
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET GRUNDSTUECKSFLAECHE_BEREINIGT=500 WHERE ID_VERTRAGSDATEN=%1")
                 .arg(id));
        zyklus(id); // the defaults and stamps of the day, the clean-up
        const auto vorher = tabellenAenderungen();
        // the clerk sees the contribution-free price of every type while the
        // contract is open, before and after the saving
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false));
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        v.fieldByName(QStringLiteral("KAUFPREIS")).setValue(v.fieldByName(QStringLiteral("KAUFPREIS")).asFloat() + 1);
        const data::Field &gezeigt =
            dm->IBQuery_UnbebautesBaureifesLand->fieldByName(QStringLiteral("BP_ANP_KAUFPREIS_BAFREI"));
        EXPECT_FALSE(gezeigt.isNull());
        dm->Save_Vertrag();
        EXPECT_FALSE(gezeigt.isNull());
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        // the land row takes its new adjusted price once; the clean-up
        // finds nothing to empty again
        const qint64 land =
            tabellenAenderungen()[QStringLiteral("UNBEBAURLAND")] - vorher.at(QStringLiteral("UNBEBAURLAND"));
        EXPECT_EQ(land, 1);
        const QVariant bafrei = scalar(
            QStringLiteral("SELECT BP_ANP_KAUFPREIS_BAFREI FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id));
        EXPECT_EQ(bafrei.isNull(), !f.umrechnung) << bafrei.toString().toStdString();
    }
}

TEST_F(SpeicherpfadTest, TheCleanUpOfACondominiumReadsWhatItDecidesByOnce)
{
    const int id = vertrag(4, 13); // ART 5
    zyklus(id); // the first clean-up does its work
    ASSERT_TRUE(dm->Open_Vertragsdaten(id, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("KAUFPREIS")).setAsFloat(300000);
    dm->Save_Vertrag();
    fb::StatementTrace spur(dm->IBDatabase_Quendra);
    dm->Commit_Vertrag();
    // the statements of the clean-up: from its savepoint on
    std::string liste;
    int bereinigung = 0;
    for (const auto &e : spur.entries()) {
        liste += e.text.simplified().left(120).toStdString() + "\n";
        if (e.kind == fb::StatementTrace::Kind::Statement || e.kind == fb::StatementTrace::Kind::Immediate)
            if (bereinigung > 0 || e.text.startsWith(QLatin1String("SAVEPOINT")))
                ++bereinigung;
    }
    // the savepoint and the one read of the contract and its rows (the
    // condominium's items and buildings with it, and whether its buildings
    // need work: the main building is in place)
    EXPECT_EQ(bereinigung, 2) << liste;
    dm->Close_Vertragsdaten();
}

TEST_F(SpeicherpfadTest, ACondominiumsCycleReadsItsRowsValuesOnce)
{
    const int id = vertrag(4, 13); // ART 5
    exec(QStringLiteral("UPDATE TEILEIGENTUM SET ME_ANTEIL=250, ME_VON=1000 WHERE ID_VERTRAGSDATEN=%1").arg(id));
    const Zyklusanweisungen z = dritterZyklus(id);
    // the values of the condominium row the price chain and the share of
    // the co-ownership ask for at every step of the cycle: read once (with
    // the memo texts and the sums at the opening)
    int gelesen = 0;
    for (const QString &zeile : QString::fromStdString(z.liste).split(QLatin1Char('\n')))
        if (zeile.contains(QLatin1String("TEILEIGENTUM")) && zeile.contains(QLatin1String("ME_ANTEIL")))
            ++gelesen;
    EXPECT_EQ(gelesen, 1) << z.liste;
}

TEST_F(SpeicherpfadTest, ALandContractsCycleSendsFewStatements)
{
    const Zyklusanweisungen z = dritterZyklus(vertrag(1, 2));
    // The lock with the holder's name (1), the rows the entry window holds
    // read once (5), the comparison of the catalogue tables kept between
    // contracts (1), the memo texts with the sums of special features and
    // sub-areas and the condominium values, once while the contract is open
    // (1), the place name of the settings the empty place asks for (2), the
    // contract row and the land row written once each (2), the lock taken
    // again after the save (1), the clean-up's savepoint and its one read,
    // which finds nothing to do (2).
    EXPECT_LE(z.anweisungen, 15) << z.liste;
    EXPECT_EQ(z.vorbereitet, 0) << z.liste;
}

TEST_F(SpeicherpfadTest, ABuiltUpContractsCycleSendsFewStatements)
{
    // two buildings with their NHK rows
    const Zyklusanweisungen z = dritterZyklus(vertrag(2, 6));
    // Besides what a land contract's cycle sends: the Sachwert summary and
    // the buildings, the NHK rows and the rental units with their
    // operating costs of the first building, each read once (the summary
    // takes its figures from the buildings read, the building and NHK lists
    // were read at the first cycle), the rents of the rental units summed at
    // the opening and at the commit; the summary written once; the key of
    // the NHK 2010 record made for the building that has none (a save
    // stores no empty record, so each opening makes it again).
    EXPECT_LE(z.anweisungen, 25) << z.liste;
    EXPECT_EQ(z.vorbereitet, 0) << z.liste;
}

// Between contracts the workstation keeps only read-only transactions: one
// that could write and outlived its work would keep the engine from
// collecting any old row version of the database while the program runs.
TEST_F(SpeicherpfadTest, BetweenContractsTheWorkstationHoldsNoTransactionThatCouldWrite)
{
    auto koennenSchreiben = [this] {
        fb::Transaction t(dm->IBDatabase_Quendra, fb::TransactionOptions::reports());
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                "AND MON$READ_ONLY = 0 AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"));
        s.execute();
        const qint64 n = s.asInteger(0);
        s.close();
        t.commit();
        return n;
    };
    const std::vector<int> ids = jedeArt();
    // the lists a clerk meets besides the contract's: the committee codes,
    // the lookup lists of buildings and NHK, a running cost added to its list
    ASSERT_NE(dm->Auswahllisten(), nullptr);
    dm->Auswahllisten()->Open_GAA_Kennungen();
    ASSERT_NE(DM_Nachschlagelisten_Gebaeude, nullptr);
    ASSERT_TRUE(DM_Nachschlagelisten_Gebaeude->Open_Gebaeude());
    ASSERT_TRUE(DM_Nachschlagelisten_Gebaeude->Open_Betriebskosten());
    data::Query &kosten = DM_Nachschlagelisten_Gebaeude->IBQuery_N_Betriebskosten();
    kosten.append();
    kosten.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Winterdienst"));
    kosten.post();
    EXPECT_EQ(koennenSchreiben(), 1); // the entry's, until the list closes
    DM_Nachschlagelisten_Gebaeude->Close_Betriebskosten();
    ASSERT_NE(DM_Nachschlagelisten_NHK_2000, nullptr);
    DM_Nachschlagelisten_NHK_2000->Open_Sonstige();
    for (int id : ids)
        zyklus(id);
    EXPECT_EQ(koennenSchreiben(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_BETRIEBSKOSTEN WHERE BEZ = 'Winterdienst'")).toInt(), 1);
    dm->Auswahllisten()->Close_GAA_Kennungen();
    DM_Nachschlagelisten_NHK_2000->Close_Sonstige();
}
