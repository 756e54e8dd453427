// Step 3 of the standard land value derivation over 100,000 sales in 500
// zones of one group (index series, own location factor, area curve,
// depth coefficients, floor-space curve, an individual factor and both
// contributions chosen; the lookup tables as files), against the raw
// statements that read those sales and each zone's previous standard land
// values and write the same rows: prepared once, per zone one transaction
// that deletes the zone's old rows, reads its sales and previous values and
// inserts the rows the run computed, committed. Bound 2x in processor time.
// The counters "Anweisungen/Zone" and "Vorbereitungen/Zone" give the
// statements executed and prepared per zone, which do not depend on the
// machine's load.
#include "bench/arbeitsplatz.h"
#include "bench/verhaeltnis.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/brwschritt3rechnung.h"
#include "landvalues/ableitung/tbrwanpassungslauf.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementcounter.h"
#include "platform/firebird/transaction.h"
#include "schema/indexstatistik.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace qz;
using namespace qz::brw;

namespace {

constexpr int kZonen = 500;
constexpr int kVerkaeufeJeZone = 200;
constexpr int kGruppenArt = 2126;
const QDate kStichtag(2020, 1, 1);

// The settings of the group: ART, ART_BERECHNUNG, QUELLE, GRUPPE, FAKTOR.
struct Einstellung {
    int art;
    int berechnung;
    const char *quelle;
    const char *gruppe;
    double faktor;
};
const Einstellung kEinstellungen[] = {
    {1, 1, "Messung", "Bauland", 0}, // date: local index series
    {2, 1, nullptr, nullptr, 0}, // location: the sale's own factor
    {3, 7, nullptr, nullptr, 0}, // area: curve "GFZ bereinigt"
    {4, 1, "Messung", "Tiefe", 0}, // depth: local coefficients
    {7, 5, nullptr, nullptr, 0}, // floor-space index: WertR
    {30, 4, nullptr, nullptr, 1.05}, // other: individual
    {31, 1, nullptr, nullptr, 0}, // contribution of the sale
    {32, 1, nullptr, nullptr, 0}, // contribution of the previous value
};

// The zone's definition of the new value: ART and BRW_NEU.
const std::pair<int, const char *> kDefinition[] = {{3, "800"}, {4, "35"}, {7, "1,2"}};

void Datei(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        throw std::runtime_error("cannot write a lookup table");
}

// One zone as the raw side finds it, and the rows the run wrote for it.
struct Zone {
    int id = 0;
    int profil = 0;
    QString name;
    QList<TAnpassungszeile> vertraege, bodenrichtwerte;
};

fb::Statement &Anweisung(std::vector<std::unique_ptr<fb::Statement>> &alle, fb::Database *db, fb::Transaction *t,
                         const QString &sql)
{
    alle.push_back(std::make_unique<fb::Statement>(db, t));
    alle.back()->setSql(sql);
    alle.back()->prepare();
    return *alle.back();
}

struct Stand {
    bench::Arbeitsplatz platz {0};
    QTemporaryDir tabellen;
    int gruppe = 0;
    std::vector<Zone> zonen;
    QString sqlVertraege, sqlBodenrichtwerte;

    Stand()
    {
        Tabellen_Schreiben();
        Fuellen();
        // the first run gives the rows the raw side writes
        TDM_Bodenrichtwertableitung modul(platz.dm());
        sqlVertraege = modul.SQLDataSetAnpassungVertraege().sql().text();
        sqlBodenrichtwerte = modul.SQLDataSetAnpassungBodenrichtwerte().sql().text();
        TBRWAnpassungslauf lauf(modul, platz.dm());
        size_t i = 0;
        lauf.Zone_fertig = [&](const TBRWAnpassungszone &z) {
            if (i >= zonen.size() || zonen[i].id != z.ID)
                throw std::runtime_error("zones out of order");
            zonen[i].vertraege = z.Vertraege;
            zonen[i].bodenrichtwerte = z.Bodenrichtwerte;
            ++i;
        };
        lauf.Berechne(Vorgaben(), Nachschlag());
        if (i != zonen.size())
            throw std::runtime_error("not every zone was adjusted");
    }

    TBRWAnpassungslauf::Vorgaben Vorgaben() const
    {
        TBRWAnpassungslauf::Vorgaben v;
        v.Gruppen_ID = gruppe;
        v.Gruppen_Art = kGruppenArt;
        v.Stichtag = kStichtag;
        v.Kaufpreise_bereinigt = true;
        v.Rueckschau_BRW = 4;
        return v;
    }

    TAnpassungsnachschlag Nachschlag()
    {
        return Nachschlag_im_Ordner(tabellen.path(), Lese_Stichtagsreihe(platz.dm()));
    }

    void Tabellen_Schreiben()
    {
        QByteArray index = "[Tabelle]\r\nTabellenart=Bodenpreis-Indizes\r\nQuelle=Messung\r\nUpdate=0\r\n"
                           "[Gruppe_Bauland]\r\nDimSpalten=3\r\nDimZeilen=12\r\nDimFixedZeilen=1\r\n"
                           "0=|Quartal|Jahr|Index\r\n";
        for (int j = 0; j < 11; ++j)
            index += QStringLiteral("%1=||%2|%3\r\n").arg(j + 1).arg(2011 + j).arg(100 + 4 * j + j % 3).toLatin1();
        Datei(QDir(tabellen.path()).filePath(QStringLiteral("Bodenpreis-Indizes_1")), index);
        QByteArray tiefe = "[Tabelle]\r\nTabellenart=Tiefe-Umrechnungskoeffizienten\r\nQuelle=Messung\r\nUpdate=0\r\n"
                           "[Gruppe_Tiefe]\r\nDimSpalten=2\r\nDimZeilen=10\r\nDimFixedZeilen=1\r\n"
                           "0=|Tiefe|Koeffizient\r\n";
        for (int j = 0; j < 9; ++j)
            tiefe += QStringLiteral("%1=|%2|1,%3\r\n")
                         .arg(j + 1)
                         .arg(20 + 5 * j)
                         .arg(20 - 2 * j, 2, 10, QLatin1Char('0'))
                         .toLatin1();
        Datei(QDir(tabellen.path()).filePath(QStringLiteral("Tiefe-Umrechnungskoeffizienten_1")), tiefe);
    }

    // The derivation, its group with the settings, the zones with their
    // profiles, definitions and previous values, and the sales of every
    // zone chosen in its profile; written by the raw layer in one
    // transaction through an attachment of the database's owner, which
    // recomputes the index statistics afterwards (before the workstation
    // reads the tables).
    void Fuellen()
    {
        fb::Database eigner;
        eigner.setDatabaseName(platz.datei());
        eigner.open();
        fb::Database *db = &eigner;
        fb::Transaction t(db, fb::TransactionOptions::editing());
        t.start();
        std::vector<std::unique_ptr<fb::Statement>> alle;
        const auto neu = [&](const char *sql) -> fb::Statement & {
            return Anweisung(alle, db, &t, QString::fromLatin1(sql));
        };
        fb::Statement &profil =
            neu("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION, BODENPREISINDEX_DATUM) "
                "VALUES (GEN_ID(G_SUCHPROFILE, 1), :BEZEICHNUNG, :ART, :ELTERN, 0, :DATUM) RETURNING ID");
        const auto profil_anlegen = [&](const QString &name, int art, const QVariant &eltern) {
            profil.param(QStringLiteral("BEZEICHNUNG")).setValue(name);
            profil.param(QStringLiteral("ART")).setValue(art);
            profil.param(QStringLiteral("ELTERN")).setValue(eltern);
            profil.param(QStringLiteral("DATUM")).setValue(kStichtag);
            profil.execute();
            const int id = int(profil.asInteger(0));
            profil.close();
            return id;
        };
        const int ableitung = profil_anlegen(QStringLiteral("Messung"), 126, QVariant());
        gruppe = profil_anlegen(QStringLiteral("Bauland"), kGruppenArt, ableitung);

        fb::Statement &einstellung =
            neu("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, QUELLE, GRUPPE, "
                "FAKTOR) VALUES (?, ?, 1, ?, ?, ?, ?)");
        for (const Einstellung &e : kEinstellungen) {
            einstellung.param(0).setValue(gruppe);
            einstellung.param(1).setValue(e.art);
            einstellung.param(2).setValue(e.berechnung);
            einstellung.param(3).setValue(e.quelle ? QVariant(QString::fromLatin1(e.quelle)) : QVariant());
            einstellung.param(4).setValue(e.gruppe ? QVariant(QString::fromLatin1(e.gruppe)) : QVariant());
            einstellung.param(5).setValue(e.faktor != 0 ? QVariant(e.faktor) : QVariant());
            einstellung.execute();
        }

        fb::Statement &zone = neu("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) "
                                  "VALUES (GEN_ID(G_BRWABLEITUNG, 1), ?, ?) RETURNING ID");
        fb::Statement &definition = neu("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) "
                                        "VALUES (GEN_ID(G_BRWABLEITUNGSCHRITT2, 1), ?, ?, ?)");
        fb::Statement &bodenrichtwert =
            neu("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, FLAECHE, TIEFE, MASS_TEXT, MASS_FAKT, BEITRAEGE) "
                "VALUES (?, ?, ?, ?, ?, 1, ?, ?)");
        fb::Statement &vertrag = neu("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                                     "VALUES (GEN_ID(G_VERTRAGSDATEN, 1), ?, ?, ?, 1, ?) RETURNING ID");
        fb::Statement &land =
            neu("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, KAUFPREIS_BEREINIGT_QM, KAUFPREIS_ANGEPASST, "
                "ANP_ZUSCHLAEGE, MASS_1, MASS_TATS_1, GRDST_TIEFE, GRUNDSTUECKSFLAECHE_BEREINIGT, LAGE_RELATIV_FAKT) "
                "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)");
        fb::Statement &ergebnis = neu("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                      "VALUES (GEN_ID(G_SUCHERGEBNIS, 1), ?, ?, 1)");
        int n = 0;
        for (int z = 0; z < kZonen; ++z) {
            Zone neue;
            neue.name = QStringLiteral("Z%1").arg(z + 1, 4, 10, QLatin1Char('0'));
            neue.profil = profil_anlegen(neue.name, kGruppenArt + 500, gruppe);
            zone.param(0).setValue(gruppe);
            zone.param(1).setValue(neue.name);
            zone.execute();
            neue.id = int(zone.asInteger(0));
            zone.close();
            for (const auto &[art, text] : kDefinition) {
                definition.param(0).setValue(neue.id);
                definition.param(1).setValue(art);
                definition.param(2).setValue(QString::fromLatin1(text));
                definition.execute();
            }
            // the previous values of the last four years
            for (int j = 0; j < 4; ++j) {
                bodenrichtwert.param(0).setValue(neue.name);
                bodenrichtwert.param(1).setValue(Tageszahl(QDate(2016 + j, 1, 1)));
                bodenrichtwert.param(2).setValue(150.0 + z % 50 + 10 * j);
                bodenrichtwert.param(3).setValue(700.0 + 25 * (z % 7));
                bodenrichtwert.param(4).setValue(30.0 + 5 * (j % 3));
                bodenrichtwert.param(5).setValue(0.8 + 0.1 * (z % 5));
                bodenrichtwert.param(6).setValue(j % 2 ? QVariant(12.5) : QVariant());
                bodenrichtwert.execute();
            }
            for (int k = 0; k < kVerkaeufeJeZone; ++k, ++n) {
                const QDate datum = QDate(2015, 1, 1).addDays((n * 37) % 1800);
                vertrag.param(0).setValue(n + 1);
                vertrag.param(1).setValue(QString::number(n + 1));
                vertrag.param(2).setValue(datum.year());
                vertrag.param(3).setValue(datum);
                vertrag.execute();
                const int id = int(vertrag.asInteger(0));
                vertrag.close();
                land.param(0).setValue(id);
                land.param(1).setValue(neue.name);
                land.param(2).setValue(120.0 + (n * 13) % 180 + 0.25 * (n % 4));
                land.param(3).setValue(130.0 + (n * 11) % 170);
                land.param(4).setValue(n % 3 ? QVariant(8.0 + n % 5) : QVariant());
                land.param(5).setValue(0.6 + 0.05 * (n % 17));
                land.param(6).setValue(22.0 + (n % 37));
                land.param(7).setValue(450.0 + (n * 7) % 900);
                land.param(8).setValue(n % 4 ? QVariant(0.9 + 0.05 * (n % 5)) : QVariant());
                land.execute();
                ergebnis.param(0).setValue(neue.profil);
                ergebnis.param(1).setValue(id);
                ergebnis.execute();
            }
            zonen.push_back(std::move(neue));
        }
        alle.clear();
        t.commit();
        schema::Indexstatistik_Neu_Berechnen(eigner);
        eigner.close();
    }

    // Per zone one transaction: the old rows deleted, the sales and the
    // previous values read, the computed rows inserted; every statement
    // prepared once.
    size_t roh()
    {
        fb::Database *db = platz.dm().IBDatabase_Quendra;
        fb::Transaction t(db, fb::TransactionOptions::editing());
        t.start();
        std::vector<std::unique_ptr<fb::Statement>> alle;
        const auto neu = [&](const QString &sql) -> fb::Statement & { return Anweisung(alle, db, &t, sql); };
        fb::Statement &loeschenBRW = neu(QStringLiteral("DELETE FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=?"));
        fb::Statement &loeschenVertrag =
            neu(QStringLiteral("DELETE FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=?"));
        fb::Statement &vertraege = neu(sqlVertraege);
        fb::Statement &bodenrichtwerte = neu(sqlBodenrichtwerte);
        const auto einfuegen = [&](const QString &tabelle, const QString &schluessel, const QStringList &faktoren) {
            QStringList spalten {QStringLiteral("ID_BRWABLEITUNG"), schluessel,
                                 QStringLiteral("WERT_ALT"),        QStringLiteral("WERT_NEU"),
                                 QStringLiteral("FAKTOR"),          QStringLiteral("ERSCHLIESSUNG_BEITRAG")};
            spalten += faktoren;
            return &neu(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                            .arg(tabelle, spalten.join(QStringLiteral(", ")),
                                 QStringLiteral(", ?").repeated(spalten.size() - 1)));
        };
        const QStringList faktorenVertrag = Vertrag_Faktorspalten(), faktorenBRW = BRW_Faktorspalten();
        fb::Statement *insertVertrag =
            einfuegen(QStringLiteral("BRWABLEITUNGANPVERTRAG"), QStringLiteral("ID_VERTRAGSDATEN"), faktorenVertrag);
        fb::Statement *insertBRW =
            einfuegen(QStringLiteral("BRWABLEITUNGANPBRW"), QStringLiteral("STICHTAG"), faktorenBRW);
        const auto wert = [](const std::optional<double> &x) { return x ? QVariant(*x) : QVariant(); };
        const auto zeile = [&](fb::Statement &s, int zone, const QVariant &schluessel, const TAnpassungszeile &z,
                               const QStringList &faktoren) {
            s.param(0).setValue(zone);
            s.param(1).setValue(schluessel);
            s.param(2).setValue(wert(z.Wert_Alt));
            s.param(3).setValue(wert(z.Wert_Neu));
            s.param(4).setValue(wert(z.Faktor));
            s.param(5).setValue(wert(z.Erschliessung_Beitrag));
            for (int i = 0; i < faktoren.size(); ++i) {
                const auto it = z.Faktoren.constFind(faktoren[i]);
                s.param(6 + i).setValue(it == z.Faktoren.constEnd() ? QVariant() : QVariant(*it));
            }
            s.execute();
        };
        const TZeitraum zeitraum = Rueckschau_Zeitraum(kStichtag, 4);
        std::vector<std::vector<QVariant>> gelesen;
        const auto lesen = [&](fb::Statement &q) {
            for (q.execute(); !q.eof(); q.next()) {
                std::vector<QVariant> r;
                r.reserve(size_t(q.columnCount()));
                for (int c = 0; c < q.columnCount(); ++c)
                    r.push_back(q.value(c));
                gelesen.push_back(std::move(r));
            }
            q.close();
        };
        for (const Zone &z : zonen) {
            t.ensureStarted();
            loeschenBRW.param(0).setValue(z.id);
            loeschenBRW.execute();
            loeschenVertrag.param(0).setValue(z.id);
            loeschenVertrag.execute();
            vertraege.param(0).setValue(z.profil);
            lesen(vertraege);
            bodenrichtwerte.param(0).setValue(z.name);
            bodenrichtwerte.param(1).setValue(Tageszahl(zeitraum.Von));
            bodenrichtwerte.param(2).setValue(Tageszahl(zeitraum.Vor));
            lesen(bodenrichtwerte);
            for (const TAnpassungszeile &v : z.vertraege)
                zeile(*insertVertrag, z.id, v.ID_Vertragsdaten, v, faktorenVertrag);
            for (const TAnpassungszeile &b : z.bodenrichtwerte)
                zeile(*insertBRW, z.id, b.Stichtag, b, faktorenBRW);
            t.commit();
        }
        alle.clear();
        return gelesen.size();
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

// The statements executed and prepared per zone in the measured runs.
class Zaehlung
{
public:
    Zaehlung()
        : m_ausgefuehrt(fb::executedStatements())
        , m_vorbereitet(fb::preparedStatements())
    { }
    void Melden(benchmark::State &state) const
    {
        const double n = double(state.iterations()) * kZonen;
        state.counters["Anweisungen/Zone"] = double(fb::executedStatements() - m_ausgefuehrt) / n;
        state.counters["Vorbereitungen/Zone"] = double(fb::preparedStatements() - m_vorbereitet) / n;
    }

private:
    quint64 m_ausgefuehrt, m_vorbereitet;
};

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    const Zaehlung zaehlung;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.roh());
    zaehlung.Melden(state);
    state.counters["Verkaeufe"] = double(kZonen) * kVerkaeufeJeZone;
}

void BM_Anpassungslauf(benchmark::State &state)
{
    Stand &s = stand();
    const Zaehlung zaehlung;
    for (auto _ : state) {
        // as the run's dialog: the protocol kept, the lookup data per run
        QStringList protokoll;
        TDM_Bodenrichtwertableitung modul(s.platz.dm());
        TBRWAnpassungslauf lauf(modul, s.platz.dm());
        lauf.Protokoll = [&](const QString &z) { protokoll << z; };
        lauf.Berechne(s.Vorgaben(), s.Nachschlag());
        benchmark::DoNotOptimize(protokoll.size());
    }
    zaehlung.Melden(state);
    state.counters["Verkaeufe"] = double(kZonen) * kVerkaeufeJeZone;
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Anpassungslauf / roh, 100.000 Verkäufe in 500 Zonen (CPU)", "BM_Anpassungslauf", "BM_Roh", 2.0, "cpu"},
    {"Anpassungslauf / roh, 100.000 Verkäufe in 500 Zonen (Zeit)", "BM_Anpassungslauf", "BM_Roh", 2.0},
};

} // namespace

BENCHMARK(BM_Roh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Anpassungslauf)->Unit(benchmark::kMillisecond)->Iterations(1);
