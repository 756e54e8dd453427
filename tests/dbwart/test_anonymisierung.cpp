#include "core/qzexception.h"
#include "dbwart/anonymizer.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/dbwart/hauptdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::dbwart;

namespace {

const QString kAnfang = QStringLiteral("SELECT ID, REG_NR, REG_JAHR, VERTRAGSDATUM FROM VERTRAGSDATEN V ");
const QString kEnde = QStringLiteral(" ORDER BY REG_JAHR, REG_NR");

} // namespace

// The selection statement of each kind of criteria, with its bound values.
TEST(DBWartAnonymisierung, Selektionsanweisung)
{
    struct Fall {
        TAnonymizerSelektionskriterien k;
        QString bedingung;
        int werte;
    };
    TAnonymizerSelektionskriterien nurVon;
    nurVon.RegNrVon = QStringLiteral("17");
    TAnonymizerSelektionskriterien beideMitJahr;
    beideMitJahr.RegNrVon = QStringLiteral("1");
    beideMitJahr.RegNrBis = QStringLiteral("9");
    beideMitJahr.RegJahrVon = QStringLiteral("2004");
    TAnonymizerSelektionskriterien bisDatum;
    bisDatum.Modus = 2;
    bisDatum.DatumBis = QDate(2004, 3, 1);
    const Fall faelle[] = {
        {{}, QString(), 0},
        {nurVon, QStringLiteral(" WHERE  V.REG_NR >= :NR_VON"), 1},
        {beideMitJahr, QStringLiteral(" WHERE  V.REG_JAHR >= :JAHR_VON AND V.REG_NR BETWEEN :NR_VON AND :NR_BIS"), 3},
        {bisDatum, QStringLiteral(" WHERE  V.VERTRAGSDATUM <= :DATUM_BIS"), 1},
    };
    for (const Fall &f : faelle) {
        QList<std::pair<QString, QVariant>> werte;
        EXPECT_EQ(f.k.SQL_Erzeugen(&werte), kAnfang + f.bedingung + kEnde);
        EXPECT_EQ(werte.size(), f.werte) << f.bedingung.toStdString();
    }
    QList<std::pair<QString, QVariant>> werte;
    bisDatum.SQL_Erzeugen(&werte);
    EXPECT_EQ(werte.first().second.toDate(), QDate(2004, 3, 1));
}

// A registration bound that is no whole number is refused with a message.
TEST(DBWartAnonymisierung, KeineGanzeZahlAbgelehnt)
{
    for (const char *text : {"1 OR 1=1", "12a", "1,5"}) {
        TAnonymizerSelektionskriterien k;
        k.RegJahrBis = QLatin1String(text);
        try {
            k.SQL_Erzeugen();
            ADD_FAILURE() << text;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Registrierjahr \"%1\" ist keine ganze Zahl.").arg(QLatin1String(text)));
        }
    }
}

// 3000 IDs make blocks of 1499, 1499 and 2.
TEST(DBWartAnonymisierung, BloeckeVon1499)
{
    TIdListContainer c;
    for (int i = 0; i < 3000; ++i)
        c.Hinzufuegen(QString::number(i));
    EXPECT_EQ(c.Anzahl(), 3000);
    const QStringList b = c.Bloecke();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].count(QLatin1Char(',')), 1498);
    EXPECT_EQ(b[1].count(QLatin1Char(',')), 1498);
    EXPECT_EQ(b[2], QStringLiteral("2998,2999"));
    c.Leeren();
    EXPECT_EQ(c.Anzahl(), 0);
}

// The field list: 85 columns in six groups; all 85 over three blocks give
// 255 statements, the party columns restricted to their kind.
TEST(DBWartAnonymisierung, FeldlisteUndAnweisungen)
{
    test::Hauptdatenbank_Mit_Listen db;
    {
        fb::Transaction t(&db.dm.Quendra());
        fb::Statement s(&db.dm.Quendra(), &t);
        s.setSql(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (:I, :I, 2020)"));
        for (int i = 1; i <= 3000; ++i) {
            s.param(QStringLiteral("I")).setValue(i);
            s.execute();
        }
        t.commit();
    }
    TAnonymizer a(db.dm);
    ASSERT_EQ(a.Felder().size(), 85u);
    EXPECT_EQ(a.Felder()[6].Gruppe, QStringLiteral("Käufer"));
    EXPECT_EQ(a.Felder()[19].Art, 1);
    EXPECT_EQ(a.Felder()[45].Spalte, QStringLiteral("FREI_TEXT_1_LABEL"));
    EXPECT_EQ(a.Felder()[84].Beschriftung, QStringLiteral("Zahlfeld 8 Merkmal"));
    EXPECT_EQ(a.Selektieren({}).size(), 3000);
    const QStringList anweisungen = a.Anweisungen();
    EXPECT_EQ(anweisungen.size(), 255);
    EXPECT_TRUE(anweisungen[3 * 6].startsWith(QStringLiteral("update KAEUFER_VERKAUEFER set VORNAME = null where "
                                                             "ID_VERTRAGSDATEN in (1,2,")));
    EXPECT_TRUE(anweisungen[3 * 6].endsWith(QStringLiteral("\n AND art = 0 ")));
    TAnonymizerSelektionskriterien k;
    k.RegNrVon = QStringLiteral("2999");
    EXPECT_EQ(a.Selektieren(k).size(), 2);
    EXPECT_EQ(a.Anweisungen().size(), 85);
}
