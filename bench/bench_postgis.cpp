// The PostGIS mirror of the SC GIS link: the first copy of a contract of 20
// parcels (4 x 5 squares that touch, so that the graphics rebuild merges
// them into one area) into the history and graphics tables, against the raw
// statements of the same run: the contract's parcels read from the main
// database, per parcel the cadastre read and the history insert, the
// graphics rows deleted, the history read back, the same union statements
// and the graphics insert, in one transaction, each statement written out
// as text and sent once. Bound 1.5x in real time.
//
// Needs a PostGIS server as scripts/pgserver.sh starts it:
//   scripts/pgserver.sh start /tmp/pg && QZ_TEST_POSTGIS=/tmp/pg bench_postgis
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "core/dienste.h"
#include "core/geheimablage.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "gis/postgis/tpostgisabgleich.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/gis/postgis_testserver.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace qz;

namespace {

// The SQL texts below write this contract's number as a literal 1, in the setup inserts as well as
// in roh(), so a different number here has to be carried into them.
constexpr int kVertrag = 1;
// The count is tied to the contract's total area: 20 parcels of 150 give the 3000 stored as
// GR_GESAMTFLAECHE and written again by roh().
constexpr int kFlurstuecke = 20;

// One data set shared by both benchmarks. The members are destroyed in reverse order, so
// einstellungen, which is handed a pointer to the database reached through platz, goes before
// platz does.
struct Stand {
    bench::Arbeitsplatz platz {0};
    std::unique_ptr<test::PostGISTabellen> tabellen;
    std::unique_ptr<TSCGISEinstellungen> einstellungen;

    Stand()
    {
        QString grund;
        const auto zugang = test::postgisZugang(&grund);
        // Without a server a probe run ends the process here with code 77, while a real run throws
        // further down. The throw leaves the static in stand() uninitialised, so a later call
        // would start the construction again.
        if (!zugang && bench::Probelauf()) {
            // (CTest counts the probe run as skipped)
            std::fprintf(stderr, "Probelauf übersprungen: %s\n", qPrintable(grund));
            std::exit(77);
        }
        if (!zugang)
            throw std::runtime_error(grund.toStdString());
        // The tables have to exist before the rest of the setup, which takes their names for the
        // settings and puts the cadastre parcels into them.
        tabellen = std::make_unique<test::PostGISTabellen>(*zugang);
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        auto einstellung = [&db](const QString &k, const QString &w) {
            TDBEinstellungen e;
            e.setIBDatabase(&db);
            e.WriteString(QStringLiteral("SCGIS"), k, w);
        };
        // Both connections go to the same server with the same user and differ only in the
        // database name set after the loop. For "Alk" the keys become PGAlkServer, PGAlkPort and
        // so on. The password goes through Geheimablage, under the name Passwortname forms, and
        // not into the settings.
        for (const char *p : {"Alk", "Kps"}) {
            einstellung(QStringLiteral("PG%1Server").arg(p), zugang->server);
            einstellung(QStringLiteral("PG%1Port").arg(p), zugang->port);
            einstellung(QStringLiteral("PG%1Benutzername").arg(p), zugang->benutzer);
            Geheimablage::Schreiben(TSCGISEinstellungen::Passwortname(QStringLiteral("PG%1Passwort").arg(p)),
                                    zugang->passwort);
        }
        einstellung(QStringLiteral("PGAlkDatenbank"), QStringLiteral("alk"));
        einstellung(QStringLiteral("PGKpsDatenbank"), QStringLiteral("kps"));
        einstellung(QStringLiteral("PGHistorieTab"), tabellen->historie);
        einstellung(QStringLiteral("PGGrafikTab"), tabellen->grafik);
        einstellung(QStringLiteral("PGFlurstTab"), tabellen->flurstuecke);
        // The figures agree with each other: 900000 / 3000 = 300 per square metre. roh() repeats
        // them, the date and the register number as literals, so a change here must be made there
        // too or the two sides write different rows.
        QStringList sql {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, "
                                        "KAUFPREIS, KAUFPREIS_QM, GR_GESAMTFLAECHE) VALUES (1, 1, '1', 2024, "
                                        "'2024-03-01', 900000, 300, 3000)"),
                         QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 1)")};
        // Each parcel is entered twice under the same district, Flur and number: in the cadastre
        // with its position, and in the main database under the contract. For k = 7 that is number
        // 107 at (30, 10), stored as FLURSTUECKE row 8.
        for (int k = 0; k < kFlurstuecke; ++k) {
            tabellen->flurstueck(1234, 3, 100 + k, 0, (k % 4) * 10, (k / 4) * 10);
            sql << QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                                  "FLURSTUCK_1, FLAECHE) VALUES (%1, 1, 'Mitte', '1234', '3', '%2', 150)")
                       .arg(k + 1)
                       .arg(100 + k);
        }
        for (const QString &s : sql)
            db.executeImmediate(s);
        // Created last, when every setting it may ask for has been written.
        einstellungen = std::make_unique<TSCGISEinstellungen>(&db);
    }

    // Makes the next run a first copy again. Only the history and graphics tables are emptied; the
    // cadastre parcels from the constructor stay.
    void leeren()
    {
        tabellen->ausfuehren(tabellen->kps,
                             QStringLiteral("TRUNCATE %1, %2").arg(tabellen->historie, tabellen->grafik));
    }

    // The run's statements written out as text, sent one by one.
    void roh()
    {
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        fb::Transaction t(&db);
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(
            QStringLiteral("SELECT V.ID, V.REG_NR_STR, V.REG_JAHR, V.VERTRAGSDATUM, V.KAUFPREIS, V.KAUFPREIS_QM,"
                           " V.GR_GESAMTFLAECHE, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, F.GEMARKUNGSSCHLUESSEL,"
                           " F.GEMARKUNG, F.TEILFLAECHE, F.FLAECHE FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON "
                           "F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID = 1"
                           " ORDER BY GB.ID, F.ID"));
        s.execute();
        QList<QStringList> parzellen;
        while (!s.eof()) {
            // Picks FLUR, FLURSTUCK_1, GEMARKUNGSSCHLUESSEL and GEMARKUNG by position, so the
            // SELECT's column order matters. The first parcel gives "3", "100", "1234", "Mitte",
            // used below as p[0] to p[3].
            parzellen << QStringList {s.asString(7), s.asString(8), s.asString(10), s.asString(11)};
            s.next();
        }
        s.close();
        t.commit();
        QSqlDatabase kps = QSqlDatabase::database(tabellen->kps);
        QSqlDatabase alk = QSqlDatabase::database(tabellen->alk);
        // Two query objects are needed because the history insert runs on q while the cadastre
        // result in a is still being stepped through.
        QSqlQuery q(kps);
        QSqlQuery a(alk);
        // A failed statement throws with its text, so a run that skipped work cannot pass as a
        // fast one.
        auto los = [](QSqlQuery &q, const QString &sql) {
            if (!q.exec(sql))
                throw std::runtime_error(sql.toStdString());
        };
        // Covers the history and graphics tables only; the cadastre is read over the other
        // connection.
        kps.transaction();
        for (const QStringList &p : parzellen) {
            los(a, QStringLiteral("SELECT objektname, gemarkung, flur, zaehler, nenner, ST_AsText(geometrie) AS "
                                  "geometrie, ST_SRID(geometrie) AS gsrid FROM %1 WHERE flur = '%2' AND nenner IS NULL "
                                  "AND zaehler = '%3' AND gemarkung = '%4'")
                       .arg(tabellen->flurstuecke, p[0], p[1], p[2]));
            while (a.next())
                los(q, QStringLiteral(
                           "INSERT INTO %1 (objektname, gemarkung, gemktext, flur, zaehler, nenner, geometrie, "
                           "id_vertragsdaten, reg_nr_str, reg_jahr, vertragsdatum, objektart, teilmarkt, "
                           "geb_bezeichnung, kaufpreis_qm, kaufpreis, stadt, memo, teilflaeche, flaeche, "
                           "gesamtteilflaeche, kaufpreis_bereinigt, kaufpreis_bereinigt_qm, geeignet) VALUES ('%2', "
                           "%3, '%4', %5, %6, null, ST_GeomFromText('%7', %8), 1, '1', 2024, '2024-03-01', '', '', "
                           "'', 300, 900000, '', '', null, 150, 3000, null, null, '')")
                           .arg(tabellen->historie, a.value(0).toString(), a.value(1).toString(), p[3],
                                a.value(2).toString(), a.value(3).toString(), a.value(5).toString(),
                                a.value(6).toString()));
        }
        // Finds no rows after leeren(), but the statement's cost belongs to the run being
        // compared.
        los(q, QStringLiteral("DELETE FROM %1 WHERE quendra_id = 1").arg(tabellen->grafik));
        // Runs in the still open transaction and therefore sees the history rows just inserted.
        los(q, QStringLiteral("SELECT ST_AsText(geometrie) AS geometrie, ST_SRID(geometrie) AS gsrid, teilmarkt,"
                              " id_vertragsdaten, vertragsdatum, kaufpreis, kaufpreis_qm, stadt, memo, geb_bezeichnung,"
                              " reg_nr_str, reg_jahr, objektart, teilflaeche, gesamtteilflaeche, kaufpreis_bereinigt,"
                              " kaufpreis_bereinigt_qm, geeignet FROM %1 WHERE id_vertragsdaten = 1 ORDER BY hid")
                   .arg(tabellen->historie));
        QStringList flaechen;
        QString srid;
        while (q.next()) {
            flaechen << q.value(0).toString();
            srid = q.value(1).toString();
        }
        // Every pass either replaces two areas by their union or moves i on, so the loop ends.
        // Twenty areas need 19 merges to become one; i then finds no partner, moves to 1 and the
        // loop stops.
        qsizetype i = 0;
        while (i < flaechen.size()) {
            bool vereint = false;
            for (qsizetype j = 0; j < flaechen.size(); ++j) {
                if (j == i)
                    continue;
                los(q, QStringLiteral("SELECT ST_AsText(ST_Union(ST_GeomFromText('%1', %3), ST_GeomFromText('%2', "
                                      "%3))) AS union_geom")
                           .arg(flaechen[i], flaechen[j], srid));
                q.next();
                const QString u = q.value(0).toString();
                // Areas that are apart or share only a corner unite to a MULTIPOLYGON, which fails
                // this test, and the next partner is tried. Parcels 100 and 101 share an edge and
                // pass.
                if (!u.startsWith(QLatin1String("POLYGON")))
                    continue;
                // The larger index goes first, since removing the smaller one would shift the
                // other. The union is appended at the end, and i stays to test the area that has
                // moved into its place.
                flaechen.removeAt(std::max(i, j));
                flaechen.removeAt(std::min(i, j));
                flaechen << u;
                vereint = true;
                break;
            }
            if (!vereint)
                ++i;
        }
        for (const QString &f : flaechen)
            los(q, QStringLiteral("INSERT INTO %1 (quendra_id, vertragsdatum, status, geometrie, kaufpreis_qm, "
                                  "kaufpreis, art, gebaeude_bezeichnung, stadt, memo, reg_nr_str, reg_jahr, objektart, "
                                  "gesamtteilflaeche, kaufpreis_bereinigt, kaufpreis_bereinigt_qm, geeignet) VALUES "
                                  "(1, '2024-03-01', '1', ST_GeomFromText('%2', %3), 300, 900000, '', '', '', '', '1', "
                                  "2024, '', 3000, null, null, '')")
                       .arg(tabellen->grafik, f, srid));
        // The commit is part of the measured time.
        kps.commit();
    }
};

Stand &stand()
{
    // Built on the first call, which both benchmarks make ahead of their loop, so the setup stays
    // out of the measured time.
    static Stand s;
    return s;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        state.PauseTiming();
        s.leeren();
        state.ResumeTiming();
        s.roh();
    }
}

void BM_Abgleich(benchmark::State &state)
{
    Stand &s = stand();
    qz::Dienste &d = s.platz.dm().Dienste();
    for (auto _ : state) {
        state.PauseTiming();
        s.leeren();
        state.ResumeTiming();
        // A new object for each iteration, with its construction inside the measured time.
        TPostGISAbgleich lauf(d.Datenbank, d.Anmeldung, kVertrag, *s.einstellungen);
        lauf.Abgleich_Ausfuehren();
        if (lauf.Warnung())
            state.SkipWithError(lauf.Protokoll().join(QLatin1Char('\n')).toStdString().c_str());
    }
}

// The names must match those registered below. Real time is compared because the server does its
// share of the work in another process, which this one's processor time would not show.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Spiegelung eines Vertrags mit 20 Flurstücken / rohe Anweisungen (Zeit)", "BM_Abgleich", "BM_Roh", 1.5},
};

} // namespace

// The initialiser registers both benchmarks before main runs. The iteration count is fixed at 3,
// each starting from emptied tables.
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Abgleich", BM_Abgleich}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(3); });
