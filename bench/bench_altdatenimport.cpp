// The import of an older database: 10,000 contracts of building land (each
// with its memo, party, land-register entry, two parcels, land row and free
// fields) read through the SQLite ODBC driver and copied into a main
// database, against raw statements reading the same source rows with the
// same queries and inserting them with prepared statements, one
// transaction per contract. Within 2x in time.
#include "altdaten/tdm_old_db_import.h"
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/dienste.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <benchmark/benchmark.h>

#include <memory>

using namespace qz;

namespace {

const int kVertraege = bench::Umfang(10000, 50);

// the source tables with their child key and the rows a contract has
const char *const kTabellen[] = {
    "VERTRAGSDATEN (ID INTEGER PRIMARY KEY, REG_NR_STR VARCHAR(20), REG_JAHR INTEGER, ART INTEGER, KAUFPREIS DOUBLE, "
    "VERTRAGSDATUM DATE, GR_ORTSNAME VARCHAR(50), ID_MEMO INTEGER, ID_MEMO_HISTORIE INTEGER, ID_MEMO_ERFASSUNG "
    "INTEGER)",
    "MEMOFELDER (ID INTEGER PRIMARY KEY, F_TEXT TEXT)",
    "KAEUFER_VERKAUEFER (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, ART INTEGER, NUMMER INTEGER, NACHNAME "
    "VARCHAR(50))",
    "KAEUFER_KONTAKT (ID INTEGER PRIMARY KEY, ID_KAEUFER_VERKAUEFER INTEGER, EINTRAG VARCHAR(50))",
    "ZUS_OBJEKTE (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER)",
    "GRUNDBUCH (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, GRUNDBUCHBLATT VARCHAR(20))",
    "FLURSTUECKE (ID INTEGER PRIMARY KEY, ID_GRUNDBUCH INTEGER, FLAECHE DOUBLE, GK_R DOUBLE, GK_H DOUBLE)",
    "NUTZUNGEN (ID INTEGER PRIMARY KEY, ID_FLURSTUECKE INTEGER)",
    "FREIE_DEFINITION (ID_VERTRAGSDATEN INTEGER, FREI_TEXT_1 VARCHAR(100))",
    "BESONDERHEITEN (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "ABW_TEILBEREICHE (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "VERHAELTNISSE (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "UNBEBAURLAND (ID_VERTRAGSDATEN INTEGER, ID_BEMERKUNGEN INTEGER, BRW_ZONE VARCHAR(20), BRW_WERT DOUBLE)",
    "LAGE_FL_SONSTIGE (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER)",
    "GRDST_ABSCHLAG (ID INTEGER PRIMARY KEY, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
};

// the older database, made once and kept with the other kept databases
// (the import only reads it)
QString Quelle()
{
    QDir().mkpath(bench::Bestandsordner());
    // The number of contracts is part of the name, so a run of another size builds a source of its
    // own instead of reading one with the wrong row count.
    const QString datei = QDir(bench::Bestandsordner()).filePath(QStringLiteral("qz_altdaten_%1.db").arg(kVertraege));
    // Only the file's existence is tested, not its content: after a change to kTabellen or to the
    // rows below, the kept file has to be deleted to be built anew.
    if (QFileInfo::exists(datei))
        return datei;
    odbc::Verbindung v;
    v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
    for (const char *t : kTabellen)
        v.Abfrage(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t));
    // Each entry serves twice: the part before the blank names the index, the whole is its target,
    // as in IX_GRUNDBUCH ON GRUNDBUCH (ID_VERTRAGSDATEN). MEMOFELDER needs none, being read by its
    // primary key.
    for (const char *i :
         {"KAEUFER_VERKAUEFER (ID_VERTRAGSDATEN)", "KAEUFER_KONTAKT (ID_KAEUFER_VERKAUEFER)",
          "ZUS_OBJEKTE (ID_VERTRAGSDATEN)", "GRUNDBUCH (ID_VERTRAGSDATEN)", "FLURSTUECKE (ID_GRUNDBUCH)",
          "NUTZUNGEN (ID_FLURSTUECKE)", "FREIE_DEFINITION (ID_VERTRAGSDATEN)", "BESONDERHEITEN (ID_VERTRAGSDATEN)",
          "ABW_TEILBEREICHE (ID_VERTRAGSDATEN)", "VERHAELTNISSE (ID_VERTRAGSDATEN)", "UNBEBAURLAND (ID_VERTRAGSDATEN)",
          "LAGE_FL_SONSTIGE (ID_VERTRAGSDATEN)", "GRDST_ABSCHLAG (ID_VERTRAGSDATEN)"})
        v.Abfrage(QStringLiteral("CREATE INDEX IX_%1 ON %2")
                      .arg(QString::fromLatin1(i).section(QLatin1Char(' '), 0, 0), QString::fromLatin1(i)));
    // One transaction around all rows; without it SQLite would commit each insert on its own,
    // which is far slower.
    v.Beginnen();
    for (int id = 1; id <= kVertraege; ++id) {
        // The contract's number is also its register number and the key of its memo, so contract 7
        // has REG_NR_STR '7', price 100007 and memo 7. The other two memo references stay NULL,
        // which takes both copies through the case of a missing memo.
        v.Abfrage(
            QStringLiteral("INSERT INTO VERTRAGSDATEN VALUES (?, ?, 2023, 1, ?, '2023-05-01', 'Altdorf', ?, NULL, "
                           "NULL)"),
            {id, QString::number(id), 100000 + id, id});
        v.Abfrage(QStringLiteral("INSERT INTO MEMOFELDER VALUES (?, 'Bemerkung zum Vertrag')"), {id});
        v.Abfrage(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER VALUES (?, ?, 0, 1, 'Käufer')"), {id, id});
        v.Abfrage(QStringLiteral("INSERT INTO GRUNDBUCH VALUES (?, ?, '4711')"), {id, id});
        // Doubling the contract's number keeps the parcel keys unique: contract 1 gets 2 and 3,
        // contract 2 gets 4 and 5.
        for (int p = 0; p < 2; ++p)
            v.Abfrage(QStringLiteral("INSERT INTO FLURSTUECKE VALUES (?, ?, 500.5, 2512345.6, 5712345.1)"),
                      {id * 2 + p, id});
        v.Abfrage(QStringLiteral("INSERT INTO FREIE_DEFINITION VALUES (?, 'frei')"), {id});
        v.Abfrage(QStringLiteral("INSERT INTO UNBEBAURLAND VALUES (?, NULL, 'Z1', 250)"), {id});
    }
    v.Commit();
    return datei;
}

struct Stand {
    bench::Arbeitsplatz platz {1};
    QString quelle = Quelle();
    int vorher = 0;

    // removes what an earlier run imported
    void Aufraeumen()
    {
        // The year is the one Quelle() gives every source contract, and it is the only mark by
        // which imported contracts are found here. The two places have to change together.
        fb::Database &db = platz.dm().Dienste().Datenbank.Hauptdatenbank();
        fb::Transaction t(&db);
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE REG_JAHR = 2023"));
        s.execute();
        t.commit();
    }
};

Stand &stand()
{
    // Built on the first call, which messen() makes before its timing loop, so making the
    // databases is not part of a measured time. Both benchmarks then share the one workstation and
    // source.
    static Stand s;
    return s;
}

// The same reads as the import of a building-land contract, and inserts of
// the same rows through prepared statements.
int roh(Stand &s)
{
    fb::Database &db = s.platz.dm().Dienste().Datenbank.Hauptdatenbank();
    odbc::Verbindung v;
    // The source is opened inside the measured run, as importieren() does through Open_Datenbank.
    v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(s.quelle));
    // REG_NR_STR is text, so within the year the order is 1, 10, 100 and not 1, 2, 3. The columns
    // are used by position from here on, in the order kTabellen declares them.
    const QList<QVariantList> vertraege =
        v.Abfrage(QStringLiteral("SELECT * FROM VERTRAGSDATEN ORDER BY REG_JAHR, REG_NR_STR"));
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    // Prepared statements by their SQL text. Declared after t, so they are destroyed before the
    // transaction they refer to.
    QHash<QString, std::shared_ptr<fb::Statement>> anweisungen;
    const auto anweisung = [&](const QString &sql) -> fb::Statement & {
        auto &a = anweisungen[sql];
        if (!a) {
            // The statement lives on the heap, so a reference handed out earlier stays valid when
            // the hash grows. Equal text gives the same object: both memo inserts below share one
            // statement and its parameters.
            a = std::make_shared<fb::Statement>(&db, &t);
            a->setSql(sql);
        }
        return *a;
    };
    const auto schluessel = [&](const char *tabelle) {
        // RDB$DATABASE has exactly one row, so the generator advances by one per call. Generators
        // stand outside transactions: the numbers are not given back, and the keys go on rising
        // from run to run.
        fb::Statement &g =
            anweisung(QStringLiteral("SELECT GEN_ID(G_%1, 1) FROM RDB$DATABASE").arg(QLatin1String(tabelle)));
        g.execute();
        const qint64 k = g.asInteger(0);
        // Closes the cursor so that the cached statement can be executed again for the next key.
        g.close();
        return k;
    };
    const auto einfuegen = [&](const QString &sql, const QVariantList &werte) {
        fb::Statement &e = anweisung(sql);
        // The values go in by position, so their order and number must match the question marks in
        // the SQL.
        for (int i = 0; i < werte.size(); ++i)
            e.param(i).setValue(werte.at(i));
        e.execute();
    };
    int kopiert = 0;
    for (const QVariantList &q : vertraege) {
        const QVariant alt = q.at(0);
        t.start();
        // the register-number test
        fb::Statement &doppelt = anweisung(
            QStringLiteral("SELECT REG_NR_STR FROM VERTRAGSDATEN WHERE REG_NR = ? AND REG_JAHR = ? AND ID <> -1"));
        doppelt.param(0).setValue(q.at(1).toInt());
        doppelt.param(1).setValue(q.at(2));
        doppelt.execute();
        // The answer is not looked at; the query is executed because its cost belongs to the
        // comparison.
        doppelt.close();
        const qint64 neu = schluessel("VERTRAGSDATEN");
        // Copies one memo under a new key and returns that key. A NULL number becomes 0, which no
        // source memo has since they count from 1; the result is then empty and an empty memo is
        // inserted, so the caller gets a key in either case.
        const auto memo = [&](const QVariant &nummer) {
            const QList<QVariantList> m =
                v.Abfrage(QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID = ?"), {nummer.toInt()});
            const qint64 k = schluessel("MEMOFELDER");
            einfuegen(QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (?, ?)"),
                      {k, m.isEmpty() ? QString() : m.first().value(1).toString()});
            return k;
        };
        // The memos come before the contract because its row carries their new keys. With the rows
        // of Quelle() m1 has the text, m2 and m3 are empty.
        const qint64 m1 = memo(q.at(7)), m2 = memo(q.at(8)), m3 = memo(q.at(9));
        // The fourth memo, for ID_MEMO_GIS, has no column in the source, so it is inserted empty
        // without a read.
        const qint64 m4 = schluessel("MEMOFELDER");
        einfuegen(QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (?, ?)"), {m4, QString()});
        einfuegen(
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART, KAUFPREIS, "
                           "VERTRAGSDATUM, GR_ORTSNAME, ID_MEMO, ID_MEMO_HISTORIE, ID_MEMO_ERFASSUNG, ID_MEMO_GIS, "
                           "GUTACHTERAUSSCHUSSKENNUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {neu, q.at(1), q.at(1).toInt(), q.at(2), q.at(3), q.at(4), q.at(5), q.at(6), m1, m2, m3, m4});
        // One query per ART, though Quelle() writes only ART 0: the reads for 1 and 2 find nothing
        // but still count in the time.
        for (int art : {0, 1, 2}) {
            for (const QVariantList &p : v.Abfrage(QStringLiteral("SELECT * FROM KAEUFER_VERKAUEFER WHERE "
                                                                  "ID_VERTRAGSDATEN = ? AND ART = ? ORDER BY NUMMER"),
                                                   {alt, art})) {
                const qint64 k = schluessel("KAEUFER_VERKAUEFER");
                einfuegen(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART, NUMMER, NACHNAME) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {k, neu, art, p.at(3), p.at(4)});
                // Reads whose result is dropped, here and below, go to tables Quelle() leaves
                // empty: there is nothing to insert, only the cost of asking.
                v.Abfrage(QStringLiteral("SELECT * FROM KAEUFER_KONTAKT WHERE ID_KAEUFER_VERKAUEFER = ?"), {p.at(0)});
            }
        }
        v.Abfrage(QStringLiteral("SELECT * FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {alt});
        for (const QVariantList &g :
             v.Abfrage(QStringLiteral("SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {alt})) {
            // The children are looked up by the old key g.at(0) and written with the new key k;
            // mixing the two would attach parcels to the wrong entry.
            const qint64 k = schluessel("GRUNDBUCH");
            einfuegen(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (?, ?, ?)"),
                      {k, neu, g.at(2)});
            for (const QVariantList &f :
                 v.Abfrage(QStringLiteral("SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH = ? ORDER BY ID"), {g.at(0)}))
                einfuegen(
                    QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLAECHE, GK_R, GK_H) VALUES (?, ?, "
                                   "?, ?, ?)"),
                    {schluessel("FLURSTUECKE"), k, f.at(2), f.at(3), f.at(4)});
        }
        const QList<QVariantList> frei =
            v.Abfrage(QStringLiteral("SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = ?"), {alt});
        // The row is inserted even when the source has none, then with a NULL text; of several
        // source rows the last one counts.
        einfuegen(QStringLiteral("INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN, ART, FREI_TEXT_1) VALUES (?, 1, ?)"),
                  {neu, frei.isEmpty() ? QVariant() : frei.last().value(1)});
        for (const char *b : {"BESONDERHEITEN", "ABW_TEILBEREICHE", "VERHAELTNISSE"})
            v.Abfrage(
                QStringLiteral("SELECT * FROM %1 WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER").arg(QLatin1String(b)),
                {alt});
        const QList<QVariantList> land =
            v.Abfrage(QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = ?"), {alt});
        v.Abfrage(QStringLiteral("SELECT * FROM LAGE_FL_SONSTIGE WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {alt});
        v.Abfrage(QStringLiteral("SELECT * FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER"), {alt});
        const qint64 bemerkung = memo(land.isEmpty() ? QVariant() : land.first().value(1));
        // value(0) on an empty list gives an empty row and value(2) of that an invalid QVariant,
        // so a contract without a land row needs no branch of its own here.
        einfuegen(
            QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ID_BEMERKUNGEN, BRW_ZONE, BRW_WERT) VALUES "
                           "(?, ?, ?, ?)"),
            {neu, bemerkung, land.value(0).value(2), land.value(0).value(3)});
        t.commit();
        ++kopiert;
    }
    return kopiert;
}

// The import through the data module: contracts copied without an error.
int importieren(Stand &s)
{
    Dienste &d = s.platz.dm().Dienste();
    // The module is made anew for each copy, so its construction and the opening of the source are
    // timed too.
    TDM_Old_DB_Import modul(d.Datenbank, d.Anmeldung, d.Vertrag);
    modul.Treiber = QStringLiteral("SQLite3");
    modul.Dateiattribut = QStringLiteral("Database");
    modul.Open_Datenbank(s.quelle);
    QStringList protokoll;
    int kopiert = 0;
    for (int i = 0; i < modul.Anzahl(); ++i) {
        modul.Gehe_Zu(i);
        modul.Kopiere_Vertrag(protokoll, false, QString());
        // Adds 1 only if no line contains "Fehler" and the protocol has exactly two lines. The
        // list is declared outside the loop, so this count relies on Kopiere_Vertrag starting it
        // afresh for each contract.
        kopiert += protokoll.filter(QStringLiteral("Fehler")).isEmpty() && protokoll.size() == 2;
    }
    return kopiert;
}

// Times one copy per iteration into a main database cleared of the last
// one's contracts; the contracts of the last copy.
int messen(benchmark::State &state, int (*kopieren)(Stand &))
{
    Stand &s = stand();
    int kopiert = 0;
    for (auto _ : state) {
        // Clearing the target is kept out of the time, but it has to come before every copy, so
        // that each one starts without the contracts of the one before.
        state.PauseTiming();
        s.Aufraeumen();
        state.ResumeTiming();
        kopiert = kopieren(s);
    }
    state.counters["Vertraege"] = kopiert;
    return kopiert;
}

void BM_Roh(benchmark::State &state)
{
    messen(state, roh);
}

void BM_Import(benchmark::State &state)
{
    // A run that drops contracts would look fast, so it is reported as an error instead of a time.
    // The expected number follows kVertraege and thus also holds for the small size.
    if (messen(state, importieren) != kVertraege)
        state.SkipWithError("not every contract was imported");
}

// The two benchmark names must be spelled as in the registration below.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Altdatenimport / roh, 10.000 Verträge", "BM_Import", "BM_Roh", 2.0},
};

} // namespace

// the raw copy and the import in turn (each run clears the last one's
// contracts first)
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Import", BM_Import}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
