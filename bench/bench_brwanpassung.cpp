// Step 3 of the standard land value derivation over 100,000 sales in 500
// zones of a group of building land (index series, own location factor,
// area curve, depth coefficients, floor-space curve, an individual factor
// and both contributions chosen; the lookup tables as files), and over
// 20,000 sales in 100 zones of a group of farm land (percent per year, the
// other area curve, Ackerzahl and Grünlandzahl from the uses of the
// parcels, with the contract's rating where a sale has several), against the raw
// statements that read those sales and each zone's previous standard land
// values and write the same rows: prepared once, per zone one transaction
// that deletes the zone's old rows, reads its sales and previous values and
// inserts the rows the run computed, committed. Bound 2x in processor time.
// The counters "Anweisungen/Zone" and "Vorbereitungen/Zone" give the
// statements executed and prepared per zone, which do not depend on the
// machine's load.
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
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

const int kVerkaeufeJeZone = bench::Umfang(200, 5);
constexpr int kGruppenArt = 2126;
const QDate kStichtag(2020, 1, 1);

// The settings of a group: ART, ART_BERECHNUNG, QUELLE, GRUPPE, FAKTOR,
// PROZENT.
struct Einstellung {
    int art;
    int berechnung;
    const char *quelle;
    const char *gruppe;
    double faktor;
    double prozent = 0;
};
const Einstellung kBauland[] = {
    {1, 1, "Messung", "Bauland", 0}, // date: local index series
    {2, 1, nullptr, nullptr, 0}, // location: the sale's own factor
    {3, 7, nullptr, nullptr, 0}, // area: curve "GFZ bereinigt"
    {4, 1, "Messung", "Tiefe", 0}, // depth: local coefficients
    {7, 5, nullptr, nullptr, 0}, // floor-space index: WertR
    {30, 4, nullptr, nullptr, 1.05}, // other: individual
    {31, 1, nullptr, nullptr, 0}, // contribution of the sale
    {32, 1, nullptr, nullptr, 0}, // contribution of the previous value
};

const Einstellung kLandwirtschaft[] = {
    {1, 3, nullptr, nullptr, 0, 2.5}, // date: percent per year
    {3, 8, nullptr, nullptr, 0}, // area: curve "nicht GFZ bereinigt"
    {25, 1, "Messung", "Ackerzahl", 0}, // Ackerzahl: local coefficients
    {26, 1, "Messung", "Gruenlandzahl", 0}, // Grünlandzahl: local coefficients
    {30, 4, nullptr, nullptr, 0.97}, // other: individual
};

// A zone's definition of the new value: ART and BRW_NEU.
using Definition = std::pair<int, const char *>;
const Definition kBaulandDefinition[] = {{3, "800"}, {4, "35"}, {7, "1,2"}};
const Definition kLandwirtschaftDefinition[] = {{3, "5000"}, {25, "50"}, {26, "40"}};

// The two groups measured: name, zone prefix, zones, settings, definition,
// and whether the sales' parcels have uses with soil figures.
struct Gruppenart {
    const char *name;
    const char *zonen;
    int anzahl;
    const Einstellung *einstellungen;
    size_t einstellungsanzahl;
    const Definition *definition;
    size_t definitionsanzahl;
    bool boden;
};
const Gruppenart kGruppen[] = {
    {"Bauland", "Z", bench::Umfang(500, 10), kBauland, std::size(kBauland), kBaulandDefinition,
     std::size(kBaulandDefinition), false},
    {"Landwirtschaft", "L", bench::Umfang(100, 5), kLandwirtschaft, std::size(kLandwirtschaft),
     kLandwirtschaftDefinition, std::size(kLandwirtschaftDefinition), true},
};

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

struct Gruppe {
    int id = 0;
    std::vector<Zone> zonen;
};

struct Stand {
    bench::Arbeitsplatz platz {0};
    QTemporaryDir tabellen;
    Gruppe gruppen[std::size(kGruppen)];
    QString sqlVertraege, sqlBodenrichtwerte;

    Stand()
    {
        Tabellen_Schreiben();
        Fuellen();
        TDM_Bodenrichtwertableitung modul(platz.dm());
        sqlVertraege = modul.SQLDataSetAnpassungVertraege().sql().text();
        sqlBodenrichtwerte = modul.SQLDataSetAnpassungBodenrichtwerte().sql().text();
        // the first run of each group gives the rows the raw side writes
        for (Gruppe &g : gruppen) {
            TBRWAnpassungslauf lauf(modul, platz.dm());
            size_t i = 0;
            lauf.Zone_fertig = [&](const TBRWAnpassungszone &z) {
                if (i >= g.zonen.size() || g.zonen[i].id != z.ID)
                    throw std::runtime_error("zones out of order");
                g.zonen[i].vertraege = z.Vertraege;
                g.zonen[i].bodenrichtwerte = z.Bodenrichtwerte;
                ++i;
            };
            lauf.Berechne(Vorgaben(g), Nachschlag());
            if (i != g.zonen.size())
                throw std::runtime_error("not every zone was adjusted");
        }
    }

    TBRWAnpassungslauf::Vorgaben Vorgaben(const Gruppe &g) const
    {
        TBRWAnpassungslauf::Vorgaben v;
        v.Gruppen_ID = g.id;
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
        for (const char *art : {"Ackerzahl", "Grünlandzahl"}) {
            const QString name = QString::fromUtf8(art);
            QByteArray b = QStringLiteral("[Tabelle]\r\nTabellenart=%1 Umrechnung\r\nQuelle=Messung\r\nUpdate=0\r\n"
                                          "[Gruppe_%2]\r\nDimSpalten=2\r\nDimZeilen=10\r\nDimFixedZeilen=1\r\n"
                                          "0=|Wert|Koeffizient\r\n")
                               .arg(name, name == QStringLiteral("Ackerzahl") ? name : QStringLiteral("Gruenlandzahl"))
                               .toUtf8();
            for (int j = 0; j < 9; ++j)
                b += QStringLiteral("%1=|%2|0,%3\r\n").arg(j + 1).arg(20 + 10 * j).arg(60 + 5 * j).toLatin1();
            Datei(QDir(tabellen.path()).filePath(name + QStringLiteral(" Umrechnung_1")), b);
        }
    }

    // The derivation, its groups with their settings, the zones with their
    // profiles, definitions and previous values, and the sales of every
    // zone chosen in its profile (with a land-register entry, a parcel and
    // one or two uses for farm land); written by the raw layer in one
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
        // every insert with its values in order; the key of RETURNING, 0 without
        const auto einfuegen = [](fb::Statement &s, std::initializer_list<QVariant> werte) {
            int i = 0;
            for (const QVariant &w : werte)
                s.param(i++).setValue(w);
            s.execute();
            if (s.columnCount() == 0)
                return 0;
            const int id = int(s.asInteger(0));
            s.close();
            return id;
        };
        fb::Statement &profil =
            neu("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION, BODENPREISINDEX_DATUM) "
                "VALUES (GEN_ID(G_SUCHPROFILE, 1), ?, ?, ?, 0, ?) RETURNING ID");
        fb::Statement &einstellung =
            neu("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, QUELLE, GRUPPE, "
                "FAKTOR, PROZENT) VALUES (?, ?, 1, ?, ?, ?, ?, ?)");
        fb::Statement &zone = neu("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) "
                                  "VALUES (GEN_ID(G_BRWABLEITUNG, 1), ?, ?) RETURNING ID");
        fb::Statement &definition = neu("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) "
                                        "VALUES (GEN_ID(G_BRWABLEITUNGSCHRITT2, 1), ?, ?, ?)");
        fb::Statement &bodenrichtwert =
            neu("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, FLAECHE, TIEFE, MASS_TEXT, MASS_FAKT, BEITRAEGE) "
                "VALUES (?, ?, ?, ?, ?, 1, ?, ?)");
        fb::Statement &vertrag =
            neu("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, BONITAET) "
                "VALUES (GEN_ID(G_VERTRAGSDATEN, 1), ?, ?, ?, 1, ?, ?) RETURNING ID");
        fb::Statement &land =
            neu("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, KAUFPREIS_BEREINIGT_QM, KAUFPREIS_ANGEPASST, "
                "ANP_ZUSCHLAEGE, MASS_1, MASS_TATS_1, GRDST_TIEFE, GRUNDSTUECKSFLAECHE_BEREINIGT, LAGE_RELATIV_FAKT) "
                "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)");
        fb::Statement &ergebnis = neu("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                      "VALUES (GEN_ID(G_SUCHERGEBNIS, 1), ?, ?, 1)");
        fb::Statement &grundbuch = neu("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) "
                                       "VALUES (GEN_ID(G_GRUNDBUCH, 1), ?) RETURNING ID");
        fb::Statement &flurstueck = neu("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) "
                                        "VALUES (GEN_ID(G_FLURSTUECKE, 1), ?) RETURNING ID");
        fb::Statement &nutzung = neu("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) "
                                     "VALUES (GEN_ID(G_NUTZUNGEN, 1), ?, ?, ?)");
        const auto leer = [](bool da, const QVariant &w) { return da ? w : QVariant(); };
        const auto text = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        const int ableitung = einfuegen(profil, {QStringLiteral("Messung"), 126, QVariant(), kStichtag});
        int n = 0;
        for (size_t a = 0; a < std::size(kGruppen); ++a) {
            const Gruppenart &art = kGruppen[a];
            Gruppe &g = gruppen[a];
            g.id = einfuegen(profil, {QString::fromLatin1(art.name), kGruppenArt, ableitung, kStichtag});
            for (size_t i = 0; i < art.einstellungsanzahl; ++i) {
                const Einstellung &e = art.einstellungen[i];
                einfuegen(einstellung, {g.id, e.art, e.berechnung, text(e.quelle), text(e.gruppe),
                                        leer(e.faktor != 0, e.faktor), leer(e.prozent != 0, e.prozent)});
            }
            for (int z = 0; z < art.anzahl; ++z) {
                Zone neue;
                neue.name = QStringLiteral("%1%2").arg(QLatin1String(art.zonen)).arg(z + 1, 4, 10, QLatin1Char('0'));
                neue.profil = einfuegen(profil, {neue.name, kGruppenArt + 500, g.id, kStichtag});
                neue.id = einfuegen(zone, {g.id, neue.name});
                for (size_t i = 0; i < art.definitionsanzahl; ++i)
                    einfuegen(definition,
                              {neue.id, art.definition[i].first, QString::fromLatin1(art.definition[i].second)});
                // the previous values of the last four years
                for (int j = 0; j < 4; ++j)
                    einfuegen(bodenrichtwert,
                              {neue.name, Tageszahl(QDate(2016 + j, 1, 1)), 150.0 + z % 50 + 10 * j,
                               700.0 + 25 * (z % 7), 30.0 + 5 * (j % 3), 0.8 + 0.1 * (z % 5), leer(j % 2 != 0, 12.5)});
                for (int k = 0; k < kVerkaeufeJeZone; ++k, ++n) {
                    const QDate datum = QDate(2015, 1, 1).addDays((n * 37) % 1800);
                    const int id = einfuegen(
                        vertrag, {n + 1, QString::number(n + 1), datum.year(), datum, leer(n % 5 != 0, 30.0 + n % 50)});
                    einfuegen(land, {id, neue.name, 120.0 + (n * 13) % 180 + 0.25 * (n % 4), 130.0 + (n * 11) % 170,
                                     leer(n % 3 != 0, 8.0 + n % 5), 0.6 + 0.05 * (n % 17), 22.0 + (n % 37),
                                     450.0 + (n * 7) % 900, leer(n % 4 != 0, 0.9 + 0.05 * (n % 5))});
                    einfuegen(ergebnis, {neue.profil, id});
                    if (!art.boden)
                        continue;
                    // one use, or two (which take the rating)
                    const int parzelle = einfuegen(flurstueck, {einfuegen(grundbuch, {id})});
                    for (int u = 0; u < 1 + (n % 3 == 0); ++u)
                        einfuegen(nutzung, {parzelle, 25 + (n + 7 * u) % 70, leer(n % 2 == 0, 20 + (n + u) % 60)});
                }
                g.zonen.push_back(std::move(neue));
            }
        }
        alle.clear();
        t.commit();
        schema::Indexstatistik_Neu_Berechnen(eigner);
        eigner.close();
    }

    // Per zone one transaction: the old rows deleted, the sales and the
    // previous values read, the computed rows inserted; every statement
    // prepared once.
    size_t roh(const Gruppe &g)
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
        for (const Zone &z : g.zonen) {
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

// Before the time (each case runs once per repetition): the old versions
// the last run left in the result tables are removed, so that no run pays
// for the one before it.
void Aufraeumen(Stand &s)
{
    fb::Database *db = s.platz.dm().IBDatabase_Quendra;
    for (const char *tabelle : {"BRWABLEITUNGANPVERTRAG", "BRWABLEITUNGANPBRW"}) {
        fb::Transaction t(db, fb::TransactionOptions::reports());
        fb::Statement z(db, &t);
        z.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelle)));
        z.execute();
        z.close();
        t.commit();
    }
}

// The statements executed and prepared per zone in the measured runs.
class Zaehlung
{
public:
    Zaehlung()
        : m_ausgefuehrt(fb::executedStatements())
        , m_vorbereitet(fb::preparedStatements())
    { }
    void Melden(benchmark::State &state, const Gruppenart &art) const
    {
        const double n = double(state.iterations()) * art.anzahl;
        state.counters["Anweisungen/Zone"] = double(fb::executedStatements() - m_ausgefuehrt) / n;
        state.counters["Vorbereitungen/Zone"] = double(fb::preparedStatements() - m_vorbereitet) / n;
    }

private:
    quint64 m_ausgefuehrt, m_vorbereitet;
};

// The argument: the group (0 building land, 1 farm land).
void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    const size_t a = size_t(state.range(0));
    Aufraeumen(s);
    const Zaehlung zaehlung;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.roh(s.gruppen[a]));
    zaehlung.Melden(state, kGruppen[a]);
    state.counters["Verkaeufe"] = double(kGruppen[a].anzahl) * kVerkaeufeJeZone;
}

void BM_Anpassungslauf(benchmark::State &state)
{
    Stand &s = stand();
    const size_t a = size_t(state.range(0));
    Aufraeumen(s);
    const Zaehlung zaehlung;
    for (auto _ : state) {
        // as the run's dialog: the protocol kept, the lookup data per run
        QStringList protokoll;
        TDM_Bodenrichtwertableitung modul(s.platz.dm());
        TBRWAnpassungslauf lauf(modul, s.platz.dm());
        lauf.Protokoll = [&](const QString &z) { protokoll << z; };
        lauf.Berechne(s.Vorgaben(s.gruppen[a]), s.Nachschlag());
        benchmark::DoNotOptimize(protokoll.size());
    }
    zaehlung.Melden(state, kGruppen[a]);
    state.counters["Verkaeufe"] = double(kGruppen[a].anzahl) * kVerkaeufeJeZone;
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Anpassungslauf / roh, Bauland, 100.000 Verkäufe in 500 Zonen (CPU)", "BM_Anpassungslauf/0", "BM_Roh/0", 2.0,
     "cpu"},
    {"Anpassungslauf / roh, Bauland (Zeit)", "BM_Anpassungslauf/0", "BM_Roh/0", 2.0},
    {"Anpassungslauf / roh, Landwirtschaft, 20.000 Verkäufe in 100 Zonen (CPU)", "BM_Anpassungslauf/1", "BM_Roh/1", 2.0,
     "cpu"},
    {"Anpassungslauf / roh, Landwirtschaft (Zeit)", "BM_Anpassungslauf/1", "BM_Roh/1", 2.0},
};

// Group by group, the raw statements and the run in turn, each registered
// once per repetition, rather than interleaved at random: a ratio compares
// runs made seconds apart (the machine's speed changes from one minute to
// the next, and in random order a slow minute may fall on one side alone).
const bool kAngemeldet = [] {
    for (const int gruppe : {0, 1})
        bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Anpassungslauf", BM_Anpassungslauf}},
                          [gruppe](benchmark::internal::Benchmark *b) {
                              b->Arg(gruppe)->Unit(benchmark::kMillisecond)->Iterations(1);
                          });
    return true;
}();

} // namespace
