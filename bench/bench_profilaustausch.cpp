// Reading the exchange files of the general and the search profiles, 10 MB
// each, against a bare walk through the same XML that reads every text:
// pairing the columns with their profiles must not cost more than the
// parse itself.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "search/profiles/profilaustausch_allgemein.h"
#include "search/profiles/suchprofilaustausch.h"

#include <benchmark/benchmark.h>

#include <QXmlStreamReader>

using namespace qz;

namespace {

// Least length of each generated document in bytes. The first argument is the full 10 MB, the
// second the 64 KB of a probe run.
const qsizetype kGroesse = qz::bench::Umfang(10 * 1024 * 1024, 64 * 1024);
// Used both to build the profiles and to check what is read back, so a change here keeps the two
// in step.
constexpr int kFelder = 5; // columns or values per profile

// The document is built on the first call and shared afterwards. Callers fetch it before their
// timed loop, so that building it never counts as reading.
const QByteArray &allgemein()
{
    static const QByteArray daten = [] {
        QList<search::Allgemeinprofil> profile;
        QByteArray d;
        // Grows by whole blocks of 1000 profiles until the written document reaches kGroesse, so
        // it usually ends somewhat above it.
        for (int block = 0; d.size() < kGroesse; ++block) {
            for (int i = 0; i < 1000; ++i) {
                search::Allgemeinprofil p;
                // Numbers run on across the blocks without a gap or duplicate: block 2, i = 0
                // gives 2001.
                const int id = block * 1000 + i + 1;
                p.Werte = {{QStringLiteral("ID"), id},
                           {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Profil %1").arg(id)},
                           {QStringLiteral("BESCHREIBUNG"), QStringLiteral("Auswertung der Kaufpreise %1").arg(id)},
                           {QStringLiteral("ART"), 1}};
                // Each column carries the ID of its profile, the key by which it can be paired
                // again. For profile 2001 the fields are numbered 1 to 5 and the short names run
                // from S0 to S4.
                for (int f = 0; f < kFelder; ++f)
                    p.Felder << QVariantMap {{QStringLiteral("ID_PROFILE"), id},
                                             {QStringLiteral("ID_N_FELDAUSWAHL_FELD"), f + 1},
                                             {QStringLiteral("SPALTENKUERZEL"), QStringLiteral("S%1").arg(f)},
                                             {QStringLiteral("FORMEL"), QStringLiteral("[KAUFPREIS]/[FLAECHE]")}};
                profile << p;
            }
            // Writes the whole list again, not just the new block: d is replaced, so that it stays
            // one complete document.
            d = search::Profilaustausch_Allgemein::Schreiben(profile);
        }
        return d;
    }();
    return daten;
}

const QByteArray &suchprofile()
{
    static const QByteArray daten = [] {
        QList<search::Austauschprofil> profile;
        QByteArray d;
        for (int block = 0; d.size() < kGroesse; ++block) {
            for (int i = 0; i < 1000; ++i) {
                search::Austauschprofil p;
                p.ID = block * 1000 + i + 1;
                p.Bezeichnung = QStringLiteral("Suche %1").arg(p.ID);
                p.Art = 1;
                // Unlike the columns above, these values are given no profile ID here; they belong
                // to p only by standing in its list.
                for (int f = 0; f < kFelder; ++f)
                    p.Felder << search::Austauschfeld {QStringLiteral("TForm_Suche"), QStringLiteral("Edit_%1").arg(f),
                                                       QStringLiteral("100..200")};
                profile << p;
            }
            d = search::Suchprofilaustausch::Schreiben(profile);
        }
        return d;
    }();
    return daten;
}

void durchlaufen(benchmark::State &state, const QByteArray &daten)
{
    // A reader only moves forward, so every iteration needs a new one. Malformed XML also ends the
    // inner loop, since atEnd() turns true on an error.
    for (auto _ : state) {
        QXmlStreamReader r(daten);
        qsizetype zeichen = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::Characters)
                zeichen += r.text().size();
        // Keeps the compiler from dropping the sum, and with it the reading of the texts, as
        // unused.
        benchmark::DoNotOptimize(zeichen);
    }
    state.SetBytesProcessed(state.iterations() * daten.size());
}

void BM_AllgemeinDurchlauf(benchmark::State &state)
{
    durchlaufen(state, allgemein());
}

void BM_AllgemeinLesen(benchmark::State &state)
{
    const QByteArray &daten = allgemein();
    for (auto _ : state) {
        const QList<search::Allgemeinprofil> p = search::Profilaustausch_Allgemein::Lesen(daten, 1);
        // Looks at the last profile only, which keeps the check cheap inside the timed loop.
        // Freeing the list at the end of the iteration is timed too.
        if (p.isEmpty() || p.last().Felder.size() != kFelder)
            state.SkipWithError("columns not paired");
    }
    // Counts the same bytes as the bare walk, so the two throughputs can be compared directly.
    state.SetBytesProcessed(state.iterations() * daten.size());
}

void BM_SuchprofileDurchlauf(benchmark::State &state)
{
    durchlaufen(state, suchprofile());
}

void BM_SuchprofileLesen(benchmark::State &state)
{
    const QByteArray &daten = suchprofile();
    for (auto _ : state) {
        const QList<search::Austauschprofil> p = search::Suchprofilaustausch::Lesen(daten, 1);
        if (p.isEmpty() || p.last().Felder.size() != kFelder)
            state.SkipWithError("values not paired");
    }
    state.SetBytesProcessed(state.iterations() * daten.size());
}

// Reading is held against the walk over the same document, up to the factor given last: a walk of
// 20 ms allows 120 ms of reading. The names must match those registered below.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Allgemeine Profile lesen / XML-Durchlauf", "BM_AllgemeinLesen", "BM_AllgemeinDurchlauf", 6.0},
    {"Suchprofile lesen / XML-Durchlauf", "BM_SuchprofileLesen", "BM_SuchprofileDurchlauf", 6.0},
};

} // namespace

// each bare walk and the reading of the same file in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_AllgemeinDurchlauf", BM_AllgemeinDurchlauf},
                           {"BM_AllgemeinLesen", BM_AllgemeinLesen},
                           {"BM_SuchprofileDurchlauf", BM_SuchprofileDurchlauf},
                           {"BM_SuchprofileLesen", BM_SuchprofileLesen}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
