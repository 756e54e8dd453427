// A type-1 entry of the market report (number of sales, area and money
// turnover by object type) over 1,000,000 contracts of ten registration
// years, against a hand-written GROUP BY over the same contracts that gives
// the same figures, read into a vector of rows by the raw layer: within 2x
// in time. The entry's selection is the text the free selection gives for a
// committee criterion (the engine's run before it costs the same whatever
// the number of contracts).
#include "bench/arbeitskopie.h"
#include "bench/datenbankdienst.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/dienste.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace qz;

namespace {

// QZ_BENCH_VERTRAEGE measures another number of contracts (a machine that
// cannot fill a million in reasonable time).
const int kVertraege = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_VERTRAEGE", &ok);
    return ok && n > 0 ? n : bench::Umfang(1000000, 3000);
}();
const QString kJahre = QStringLiteral("2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023");

// The free selection's text for "committee 1".
class Auswahl final : public gmb::Profilselektion
{
public:
    gmb::Profiltext Selektion(int, const QStringList &, const QStringList &) override
    {
        return {{QStringLiteral(" VERTRAGSDATEN"), QStringLiteral("WHERE 1=1"),
                 QStringLiteral("AND (VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG = 1)")},
                false};
    }
};

// The contracts: the I-th (from 0) is registered in year 2014 + I mod 10,
// has object type (I div 10) mod 15 + 1 and belongs to committee 2 where
// (I div 150) mod 10 is 3, else to committee 1. The three are independent,
// so every year holds every object type of both committees once there are
// 1,500 contracts; `Vertrag` gives the same three for the checks.
struct Vertragsmerkmale {
    int jahr, art, ausschuss;
};
Vertragsmerkmale Vertrag(int i)
{
    return {2014 + i % 10, i / 10 % 15 + 1, i / 150 % 10 == 3 ? 2 : 1};
}

// Writes contracts `von` up to `bis` (excluded) in one block. The
// statements run in dialect 1, where "/" divides into a double: the
// quotients are taken from multiples, so they stay whole numbers.
QString Fuellblock(int von, int bis)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE Z INTEGER; DECLARE H INTEGER; BEGIN "
                          "WHILE (I < %2) DO BEGIN "
                          "Z = (I - MOD(I, 10)) / 10; H = (I - MOD(I, 150)) / 150; "
                          "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, "
                          "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (:I + 1, :I + 1, 2014 + MOD(:I, 10), "
                          "MOD(:Z, 15) + 1, IIF(MOD(:H, 10) = 3, 2, 1), 100 + MOD(:I, 977), "
                          "1000 * (50 + MOD(:I, 911))); I = I + 1; END END")
        .arg(von)
        .arg(bis);
}

// The indexes of the contracts that no constraint holds.
QStringList Nebenindizes(fb::Database &db)
{
    fb::Transaction t(&db);
    t.start();
    fb::Statement q(&db, &t);
    q.setSql(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = "
                            "'VERTRAGSDATEN' AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE "
                            "C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"));
    q.execute();
    QStringList namen;
    for (; !q.eof(); q.next())
        namen << q.value(0).toString();
    q.close();
    t.commit();
    return namen;
}

// The contracts: kept in the benchmark folder under a name with the count
// (and the version of their make-up, so that no file of older contracts is
// read as these).
QString Datei()
{
    return bench::Eigener_Bestand(QStringLiteral("marktbericht_v2_%1.fdb").arg(kVertraege), [](fb::Database &db) {
        // written without waiting for each page on the disk and without the
        // secondary indexes, which are built afterwards in one sort each;
        // handed back with forced writes
        db.close();
        db.setForcedWrites(false);
        db.open();
        const QStringList indizes = Nebenindizes(db);
        for (const QString &index : indizes)
            db.executeImmediate(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(index));
        {
            fb::Transaction t(&db);
            t.start();
            t.executeImmediate(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'GAA')"));
            t.executeImmediate(
                QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (2, 'Andere')"));
            t.commit();
        }
        constexpr int kBlock = 100000;
        for (int von = 0; von < kVertraege; von += kBlock) {
            fb::Transaction t(&db);
            t.start();
            t.executeImmediate(Fuellblock(von, std::min(kVertraege, von + kBlock)));
            t.commit();
        }
        for (const QString &index : indizes)
            db.executeImmediate(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(index));
        db.close();
        db.setForcedWrites(true);
        db.open();
    });
}

// What the checks expect of the contracts: the (year, object type) groups
// of committee 1 and its contracts of 2023.
struct Erwartung {
    size_t gruppen = 0;
    int vertraege2023 = 0;
};
Erwartung Erwarten()
{
    Erwartung e;
    std::set<std::pair<int, int>> gruppen;
    for (int i = 0; i < kVertraege; ++i) {
        const Vertragsmerkmale v = Vertrag(i);
        if (v.ausschuss != 1)
            continue;
        gruppen.insert({v.jahr, v.art});
        if (v.jahr == 2023)
            ++e.vertraege2023;
    }
    e.gruppen = gruppen.size();
    return e;
}

struct Stand {
    bench::Arbeitskopie kopie {Datei()};
    fb::Database db;
    bench::Datenbankdienst dienst {db};
    Auswahl auswahl;
    gmb::Eintragsdienste dienste {dienst, auswahl};
    TEintragNodeDataTyp1 eintrag {dienste, QStringLiteral("Umsätze"), QStringLiteral("2.1")};
    Erwartung erwartet = Erwarten();

    Stand()
    {
        db.setDatabaseName(kopie.datei());
        db.open();
        eintrag.Set_Untertyp(1);
        eintrag.Set_Jahr(2023);
        eintrag.Set_Anzahl(10);
        eintrag.Set_ID_Suchprofil(1);
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        fb::Transaction t(&s.db, fb::TransactionOptions::reports());
        fb::Statement q(&s.db, &t);
        q.setSql(QStringLiteral("SELECT ART, REG_JAHR, COUNT(*), SUM(GR_GESAMTFLAECHE), SUM(KAUFPREIS) FROM "
                                "VERTRAGSDATEN WHERE GUTACHTERAUSSCHUSSKENNUNG = 1 AND REG_JAHR IN (%1) "
                                "GROUP BY ART, REG_JAHR")
                     .arg(kJahre));
        q.execute();
        std::vector<std::vector<QVariant>> zeilen;
        for (; !q.eof(); q.next())
            zeilen.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        q.close();
        t.commit();
        if (zeilen.size() != s.erwartet.gruppen)
            state.SkipWithError("wrong row count");
    }
}

void BM_Eintrag(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        s.eintrag.Berechnen(false);
        // the sum row of 2023
        if (s.eintrag.Tabelle_Anzahl().Element(7, 11).Get_Ganzzahl() != s.erwartet.vertraege2023)
            state.SkipWithError("wrong count");
    }
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Typ-1-Eintrag / GROUP BY, 10 Jahre", "BM_Eintrag", "BM_Roh", 2.0},
};

} // namespace

// the GROUP BY and the entry in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Eintrag", BM_Eintrag}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
