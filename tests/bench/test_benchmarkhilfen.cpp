// The helpers the benchmarks set up their databases with: the field
// catalogue they add to a new database's own, and the working copy that
// keeps what a measurement writes away from the kept file.
#include "bench/arbeitskopie.h"
#include "bench/feldkatalog.h"
#include "bench/vertragsbestand.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/startlisten.h"
#include "tests/support/vertragsdatenbank.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace qz;

namespace {

class BenchmarkhilfenTest : public test::VertragsDatenbankTest
{
protected:
    std::unique_ptr<fb::Database> oeffnen(const QString &datei)
    {
        auto db = std::make_unique<fb::Database>();
        db->setDatabaseName(datei);
        db->open();
        return db;
    }
};

QByteArray pruefsumme(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

} // namespace

TEST_F(BenchmarkhilfenTest, CatalogueFieldsFollowTheKeysOfTheStarterCatalogue)
{
    // a new database starts with the delivered catalogue, whose contract
    // table and first fields take the small keys
    {
        auto db = oeffnen(path());
        schema::Startlisten_Einspielen(*db, schema::DatabaseKind::Main);
    }
    const int wurzeln = scalar(QStringLiteral("SELECT COUNT(*) FROM N_FELDAUSWAHL_TABELLEN WHERE TABELLE = "
                                              "'VERTRAGSDATEN' AND ID_N_FELDAUSWAHL_TABELLEN IS NULL"))
                            .toInt();
    ASSERT_EQ(wurzeln, 1);
    const int hoechster = scalar(QStringLiteral("SELECT MAX(ID) FROM N_FELDAUSWAHL_FELD")).toInt();
    ASSERT_GT(hoechster, 0);

    const std::vector<bench::Katalogfeld> felder = {
        {QStringLiteral("REG_NR"), 0, QStringLiteral("Reg.-Nr.")},
        {QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"),
         5,
         {},
         {},
         QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"),
         QStringLiteral("ID"),
         QStringLiteral("BEZ")},
    };
    std::vector<int> erste, zweite;
    {
        auto db = oeffnen(path());
        ASSERT_NO_THROW(erste = bench::Katalogfelder_Anlegen(*db, felder));
        // a second program on the same database adds its own
        ASSERT_NO_THROW(zweite = bench::Katalogfelder_Anlegen(*db, felder));
    }
    EXPECT_EQ(erste, (std::vector<int> {hoechster + 1, hoechster + 2}));
    EXPECT_EQ(zweite, (std::vector<int> {hoechster + 3, hoechster + 4}));
    // under the delivered contract table, not a second one
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM N_FELDAUSWAHL_TABELLEN WHERE TABELLE = 'VERTRAGSDATEN'")).toInt(),
        1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.TABELLE FROM N_FELDAUSWAHL_FELD F JOIN N_FELDAUSWAHL_TABELLEN T ON "
                                    "T.ID = F.ID_N_FELDAUSWAHL_TABELLEN WHERE F.ID = %1")
                         .arg(erste[0]))
                  .toString(),
              QStringLiteral("VERTRAGSDATEN"));
    // the text of a field without its own is its column; a lookup names its list
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BEZEICHNUNG FROM N_FELDAUSWAHL_FELD WHERE ID = %1").arg(erste[1])).toString(),
        QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT REF_TABELLE FROM N_FELDAUSWAHL_FELD WHERE ID = %1").arg(erste[1])).toString(),
        QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT MASKE FROM N_FELDAUSWAHL_FELD WHERE ID = %1").arg(erste[0])).isNull());
}

TEST_F(BenchmarkhilfenTest, CatalogueFieldsGetAContractTableWhereNoneIsListed)
{
    exec(QStringLiteral("DELETE FROM N_FELDAUSWAHL_TABELLEN"));
    std::vector<int> ids;
    {
        auto db = oeffnen(path());
        ids = bench::Katalogfelder_Anlegen(*db, {{QStringLiteral("KAUFPREIS"), 1}});
    }
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.TABELLE FROM N_FELDAUSWAHL_FELD F JOIN N_FELDAUSWAHL_TABELLEN T ON "
                                    "T.ID = F.ID_N_FELDAUSWAHL_TABELLEN WHERE F.ID = %1")
                         .arg(ids[0]))
                  .toString(),
              QStringLiteral("VERTRAGSDATEN"));
}

TEST_F(BenchmarkhilfenTest, WritesOnTheWorkingCopyLeaveTheKeptFileAsItWas)
{
    const QByteArray vorher = pruefsumme(path());
    ASSERT_FALSE(vorher.isEmpty());
    {
        bench::Arbeitskopie kopie(path());
        EXPECT_NE(kopie.datei(), path());
        EXPECT_EQ(QFileInfo(kopie.datei()).fileName(), QFileInfo(path()).fileName());
        auto db = oeffnen(kopie.datei());
        fb::Transaction t(db.get());
        t.start();
        t.executeImmediate(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (987654, 1, 2024)"));
        t.commit();
        db->close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID = 987654"), kopie.datei()).toInt(),
                  1);
    }
    EXPECT_EQ(pruefsumme(path()), vorher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID = 987654")).toInt(), 0);
}

// A run takes the kept contract database as it is and brings only its
// copy up to the schema: the kept file's checksum stays the same.
TEST_F(BenchmarkhilfenTest, TheKeptContractDatabaseIsNotChangedByARun)
{
    QTemporaryDir ordner;
    const QString datei = bench::Bestand(ordner.path(), 2);
    const QByteArray vorher = pruefsumme(datei);
    ASSERT_FALSE(vorher.isEmpty());
    EXPECT_EQ(bench::Bestand(ordner.path(), 2), datei);
    {
        bench::Arbeitskopie kopie(datei);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN"), kopie.datei()).toInt(), 2);
    }
    EXPECT_EQ(pruefsumme(datei), vorher);
}

TEST_F(BenchmarkhilfenTest, AWorkingCopyOfAMissingFileIsRefused)
{
    EXPECT_THROW(bench::Arbeitskopie(path() + QStringLiteral(".fehlt")), std::runtime_error);
}
