// A type-1 entry of the market report (number of sales, area and money
// turnover by object type) over 1,000,000 contracts of ten registration
// years, against a hand-written GROUP BY over the same contracts that gives
// the same figures, read into a vector of rows by the raw layer: within 2x
// in time. The entry's selection is the text the free selection gives for a
// committee criterion (the engine's run before it costs the same whatever
// the number of contracts).
#include "bench/datenbankdienst.h"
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

#include <vector>

using namespace qz;

namespace {

// QZ_BENCH_VERTRAEGE measures another number of contracts (a machine that
// cannot fill a million in reasonable time).
const int kVertraege = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_VERTRAEGE", &ok);
    return ok && n > 0 ? n : 1000000;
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

// The contracts: kept in the benchmark folder under a name with the count.
QString Datei()
{
    return bench::Eigener_Bestand(QStringLiteral("marktbericht_%1.fdb").arg(kVertraege), [](fb::Database &db) {
        fb::Transaction t(&db);
        t.start();
        t.executeImmediate(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'GAA')"));
        t.executeImmediate(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (2, 'Andere')"));
        // object types 1 to 14 and 19, ten years, committees 1 (nine in ten) and 2
        t.executeImmediate(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < %1) DO BEGIN "
                           "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, "
                           "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (:I + 1, :I + 1, 2014 + MOD(:I, 10), "
                           "MOD(:I, 15) + 1, IIF(MOD(:I, 10) = 3, 2, 1), 100 + MOD(:I, 977), "
                           "1000 * (50 + MOD(:I, 911))); I = I + 1; END END")
                .arg(kVertraege));
        t.commit();
    });
}

struct Stand {
    fb::Database db;
    bench::Datenbankdienst dienst {db};
    Auswahl auswahl;
    gmb::Eintragsdienste dienste {dienst, auswahl};
    TEintragNodeDataTyp1 eintrag {dienste, QStringLiteral("Umsätze"), QStringLiteral("2.1")};

    Stand()
    {
        db.setDatabaseName(Datei());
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
        if (zeilen.size() != 150)
            state.SkipWithError("wrong row count");
    }
}

void BM_Eintrag(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        s.eintrag.Berechnen(false);
        // nine in ten contracts belong to committee 1
        if (s.eintrag.Tabelle_Anzahl().Element(7, 11).Get_Ganzzahl() != kVertraege / 10)
            state.SkipWithError("wrong count");
    }
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Typ-1-Eintrag / GROUP BY, 10 Jahre", "BM_Eintrag", "BM_Roh", 2.0},
};

} // namespace

BENCHMARK(BM_Roh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eintrag)->Unit(benchmark::kMillisecond);
