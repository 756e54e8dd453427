#include "schema/beispielbestand.h"
#include "schema/indexstatistik.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace qz::schema {

namespace {

// Contracts per transaction: few commits, bounded memory.
constexpr int kJeTransaktion = 20000;
// memo rows of a contract: remark, history, capture, GIS; of its land row: remark
constexpr int kMemosJeVertrag = 5;
constexpr int kErstesJahr = 2012;
constexpr int kLetztesJahr = 2025;
// the committee code a contract gets while committee codes are off: the
// delivered list holds it, so that the search lists its contracts
constexpr int kGutachterausschuss = 0;

// Numbers from a seed, the same on every platform: mt19937 is fully
// specified, the standard distributions are not, so none is used.
class be_Zufall
{
public:
    explicit be_Zufall(quint32 saat)
        : m_rng(saat)
    { }
    int zahl(int von, int bis) { return von + static_cast<int>(m_rng() % static_cast<quint32>(bis - von + 1)); }
    double wert(double von, double bis) { return von + (bis - von) * (m_rng() / 4294967296.0); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
    template <class T, size_t N>
    const T &eines(const T (&a)[N])
    {
        return a[zahl(0, int(N) - 1)];
    }

private:
    std::mt19937 m_rng;
};

// Invented places of one committee's district, with the level of their
// land values for building land in 2015 (euros per square metre).
struct be_Ort {
    const char *plz, *name, *gemarkung;
    int bodenwert;
};
const be_Ort kOrte[] = {
    {"34580", "Weilingen", "Weilingen", 340}, {"34581", "Weilingen", "Weilingen-Nord", 290},
    {"34567", "Lindenau", "Lindenau", 180},   {"34568", "Birkenfelde", "Birkenfelde", 95},
    {"34569", "Eichstedt", "Eichstedt", 140}, {"34570", "Neuhagen", "Neuhagen", 260},
    {"34571", "Altmühlen", "Altmühlen", 70},  {"34572", "Rosental", "Rosental", 210},
    {"34573", "Haselbach", "Haselbach", 120}, {"34574", "Steinbrück", "Steinbrück", 160},
};
const char *const kStrassen[] = {"Hauptstraße", "Bahnhofstraße", "Lindenweg",     "Am Anger",
                                 "Schulstraße", "Gartenstraße",  "Birkenallee",   "Mühlenweg",
                                 "Kirchplatz",  "Feldstraße",    "Am Sportplatz", "Wiesengrund",
                                 "Bergstraße",  "Ringstraße",    "Eichenweg",     "Sonnenhang"};
const char *const kNotare[] = {"Notar Dr. Albers, Weilingen", "Notarin Brandt, Weilingen", "Notar Claußen, Rosental",
                               "Notarin Dietz, Neuhagen", "Notar Ebert, Lindenau"};

// Object types with their sub-market and object kind (the delivered
// lists' codes) and how often they occur.
struct be_Objekttyp {
    int art, teilmarkt, objektart, gewicht;
};
const be_Objekttyp kObjekttypen[] = {{1, 1, 2, 24},  {3, 1, 3, 4},   {4, 1, 4, 6},   {19, 1, 19, 2}, {2, 2, 6, 34},
                                     {5, 4, 13, 20}, {6, 4, 14, 3},  {7, 3, 8, 1},   {8, 3, 9, 2},   {9, 3, 10, 1},
                                     {10, 3, 11, 1}, {11, 3, 15, 1}, {12, 3, 16, 1}, {13, 3, 17, 1}, {14, 3, 18, 1}};

bool be_Bebaut(int art)
{
    return art == 2 || art == 5 || art == 6 || art == 8 || art == 10 || art == 13 || art == 14;
}

bool be_Wohnungseigentum(int art)
{
    return art == 5 || art == 6 || (art >= 11 && art <= 14);
}

bool be_Erbbau(int art)
{
    return art >= 7 && art <= 14;
}

// The NHK 2010 building types the examples use, with the published cost
// figures of standard levels 2 to 4 (read from the shipped table).
struct be_Gebaeudetyp {
    QString typ, gruppe, art, bezeichnung;
    double nhk[6] = {};
};

std::vector<be_Gebaeudetyp> be_Gebaeudetypen()
{
    QFile f(QStringLiteral(":/schema/data/nhk2010_kostenkennwerte.csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("NHK 2010 Kostenkennwerte nicht lesbar");
    const std::vector<QStringList> zeilen = Lies_Csv(QString::fromUtf8(f.readAll()));
    std::vector<be_Gebaeudetyp> typen;
    for (const char *gesucht : {"1.01", "1.11", "2.11", "3.11", "4.1"})
        for (const QStringList &z : zeilen)
            if (z.value(0) == QLatin1String(gesucht)) {
                be_Gebaeudetyp t;
                t.typ = z.value(0);
                const QString bez = z.value(1);
                t.bezeichnung = bez.section(QLatin1Char(';'), 1).trimmed();
                t.art = bez.section(QLatin1Char(';'), 0, 0).trimmed();
                t.gruppe = t.typ.startsWith(QLatin1String("4")) ? t.art : QStringLiteral("Ein- und Zweifamilienhäuser");
                if (t.bezeichnung.isEmpty())
                    t.bezeichnung = t.art;
                for (int s = 1; s <= 5; ++s)
                    t.nhk[s] = z.value(1 + s).toDouble();
                typen.push_back(t);
            }
    if (typen.size() != 5)
        throw std::runtime_error("NHK 2010 Kostenkennwerte unvollständig");
    return typen;
}

// The names the database's NHK 2010 lists give the types (usage group,
// building kind, type), so that the building page finds its entries: a
// kind of group 1 carries the catalogue prefix ("1.") and its types the
// rest ("01"), every later kind its whole number and the one type
// "Bauwerk". Without the lists (a database without reference data) the
// file's names stay.
void be_Namen_Der_Datenbank(fb::Database &db, std::vector<be_Gebaeudetyp> &typen)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT A.KATALOGTYP, B.KATALOGTYP, G.BEZ, A.BEZ, B.BEZ FROM N_NHK2010_GEBAEUDETYP T "
                            "JOIN N_NHK2010_GEBAEUDEART A ON A.ID = T.ID_GEBAEUDEART "
                            "JOIN N_NHK2010_NUTZUNGSGRUPPE G ON G.ID = A.ID_NUTZUNGSGRUPPE "
                            "JOIN N_NHK2010_GEBAEUDETYP_BEZ B ON B.ID = T.ID_N_TYP_BEZ"));
    s.execute();
    for (; !s.eof(); s.next()) {
        const QString art = s.value(0).toString().trimmed();
        const QString nummer = art.endsWith(QLatin1Char('.')) ? art + s.value(1).toString().trimmed() : art;
        for (be_Gebaeudetyp &g : typen)
            if (g.typ == nummer) {
                g.gruppe = s.value(2).toString();
                g.art = s.value(3).toString();
                g.bezeichnung = s.value(4).toString();
            }
    }
    s.close();
    t.commit();
}

// One contract as planned, before it gets its keys.
struct be_Vertrag {
    be_Objekttyp typ;
    int ort = 0, jahr = 0, regNr = 0, vertragstyp = 1, geeignet = 1, kaeufer = 1, verkaeufer = 1;
    QDate datum, eingang;
    QVariant kaufpreis; // none for a contract without a price
    double flaeche = 0, bodenwert = 0, wohnflaeche = 0;
    QString strasse, hausnummer, notar;
    bool abgeschlossen = true;
    std::vector<double> flurstuecke; // areas; the first is the main parcel
    int flur = 1, flurstueck = 1, blatt = 1;
    // building
    int gebaeudetyp = -1, standard = 3, baujahr = 0, zustand = 2;
    std::vector<double> einheiten; // rental units' areas
    double miete = 0; // per square metre and month
    // condominium
    int teTeilmarkt = 0, raeume = 0, anzahlWte = 0;
};

// The insert statement of a table: its columns in the order the values
// are given.
struct be_Tabellendef {
    const char *tabelle;
    const char *spalten;
};
enum be_T {
    tMemo,
    tVertrag,
    tLand,
    tFrei,
    tGrundbuch,
    tFlurstueck,
    tNutzung,
    tSperre,
    tGebaeude,
    tNhk,
    tMieteinheit,
    tSachwert,
    tTeileigentum,
    tAnzahl
};
const be_Tabellendef kTabellen[tAnzahl] = {
    {"MEMOFELDER", "ID"},
    {"VERTRAGSDATEN",
     "ID,REG_NR_STR,REG_NR,REG_JAHR,GUTACHTERAUSSCHUSSKENNUNG,ART,VIEW_TEILMARKT,VIEW_OBJEKTART,NOTAR_AMTSGERICHT,"
     "URKUNDENNR,VERTRAGSDATUM,EINGANGSDATUM,VERTRAGSTYP,VERKAEUFER_TYP,KAEUFER_TYP,KAUFPREIS,KAUFPREIS_QM,"
     "POSTLEITZAHL,GR_POSTLEITZAHL,GR_ORTSNAME,GR_STRASSE,GR_HAUSNUMMER,GR_GESAMTFLAECHE,GEEIGNET,USER_ERSTELLT,"
     "DATUM_ERSTELLT,VERTRAGABGESCHLOSSEN,ID_MEMO,ID_MEMO_HISTORIE,ID_MEMO_ERFASSUNG,ID_MEMO_GIS"},
    {"UNBEBAURLAND",
     "ID_VERTRAGSDATEN,ID_BEMERKUNGEN,BRW_STICHTAG,BRW_WERT,BRW_ENTWICKLUNGSSTUFE,BRW_ART,BAUW_ART_NUTZUNG,"
     "BAUW_PLANUNGSRECHT,ERSCHL_ZUSTAND,WBAUL_ENTWICKLUNGSSTUFE,GRUNDSTUECKSFLAECHE_BEREINIGT,KAUFPREIS_BEREINIGT,"
     "KAUFPREIS_BEREINIGT_QM"},
    {"FREIE_DEFINITION", "ID_VERTRAGSDATEN,ART"},
    {"GRUNDBUCH", "ID,ID_VERTRAGSDATEN,GRUNDBUCHBEZIRK,GRUNDBUCHBLATT"},
    {"FLURSTUECKE", "ID,ID_GRUNDBUCH,GEMARKUNG,FLUR,FLURSTUCK_1,FLURSTUCK_2,FLAECHE,HAUPTFLURSTUECK,LAGE"},
    {"NUTZUNGEN", "ID,ID_FLURSTUECKE,NUTZUNGSART,FLAECHE"},
    {"VERTRAG_USER", "ID_VERTRAGSDATEN"},
    {"GEBAEUDE",
     "ID,ID_VERTRAGSDATEN,BEZEICHNUNG,HAUPTGEBAEUDE,OBJEKTZUSTAND,ANZ_EINHEITEN,ANZ_EINHEITEN_WOHNEN,"
     "ANZ_EINHEITEN_GEWERBE,ANZ_GESCHOSSE,BGF,WF_NF,BAUJAHR,ALTER_GEB,GEB_ALTER,GND,RND_OLD,RND,NHK,NHK_BASIS,"
     "NHK_BASISTABELLE,NHK_BASISJAHR,NHK_BERART,FLAECHE,AWM_ART,HERSTELLUNGSWERT,GEBAEUDEWERT,MIETE_ORT_MONAT,"
     "MIETE_ORT_JAHR,MIETE_TAT_MONAT,MIETE_TAT_JAHR,FLAECHE_MEH_P,FLAECHE_MEH_G,FLAECHE_MIETEINHEITEN"},
    {"NHK_2010", "ID,ID_GEBAEUDE,NUTZUNGSGRUPPE,GEBAEUDEART,GEBAEUDETYP,STANDARD,STANDARD_WERT,BAUJAHR"},
    {"MIETEINHEITEN",
     "ID,ID_GEBAEUDE,ID_VERTRAGSDATEN,LFD_NR,LAGE,ETAGE,NUTZUNG,NUTZUNG_PRIVAT,FLAECHE,MIETE_TAT_QM,MIETE_TAT_GES"},
    {"SACHWERT", "ID_VERTRAGSDATEN,GEBAEUDEWERT,ZEITWERT,FLAECHE_MEH_P,FLAECHE_MEH_G,MIETE_ORT_MONAT,MIETE_ORT_JAHR,"
                 "MIETE_TAT_MONAT,MIETE_TAT_JAHR"},
    {"TEILEIGENTUM",
     "ID_VERTRAGSDATEN,TEILMARKT,ME_ANTEIL,ME_VON,RAUMANZAHL,VERMIETUNGSSITUATION,REL_KAUFPREIS,ANZAHL_WTE,"
     "ANZAHL_GESCHOSSE"},
};

// The prepared insert statements of one transaction.
class be_Schreiber
{
public:
    be_Schreiber(fb::Database &db, fb::Transaction &t)
    {
        for (const be_Tabellendef &d : kTabellen) {
            const QStringList spalten = QString::fromLatin1(d.spalten).split(QLatin1Char(','));
            QStringList marken;
            for (qsizetype i = 0; i < spalten.size(); ++i)
                marken << QStringLiteral(":P%1").arg(i);
            auto s = std::make_unique<fb::Statement>(&db, &t);
            s->setSql(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QLatin1String(d.tabelle), spalten.join(QLatin1Char(',')), marken.join(QLatin1Char(','))));
            s->prepare();
            m_anweisungen.push_back(std::move(s));
        }
    }

    void operator()(be_T tabelle, std::initializer_list<QVariant> werte)
    {
        fb::Statement &s = *m_anweisungen[tabelle];
        int i = 0;
        for (const QVariant &w : werte)
            s.param(i++).setValue(w);
        s.execute();
    }

private:
    std::vector<std::unique_ptr<fb::Statement>> m_anweisungen;
};

// The next `anzahl` keys of a table's generator; the first returned.
qint64 be_Schluessel(fb::Database &db, fb::Transaction &t, const char *tabelle, qint64 anzahl)
{
    if (anzahl == 0)
        return 0;
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(QLatin1String(tabelle)).arg(anzahl));
    s.execute();
    const qint64 letzter = s.asInteger(0);
    s.close();
    return letzter - anzahl + 1;
}

QVariant be_Null()
{
    return QVariant();
}

double be_Runden(double wert, double auf)
{
    return std::round(wert / auf) * auf;
}

// Plans the contracts; the generator's state runs on from block to block.
class be_Planer
{
public:
    be_Planer(quint32 saat, std::map<int, int> regNr, std::vector<be_Gebaeudetyp> typen)
        : m_z(saat)
        , m_regNr(std::move(regNr))
        , m_typen(std::move(typen))
    {
        for (const be_Objekttyp &o : kObjekttypen)
            m_summe += o.gewicht;
    }

    const std::vector<be_Gebaeudetyp> &gebaeudetypen() const { return m_typen; }

    be_Vertrag planen()
    {
        be_Vertrag v;
        int w = m_z.zahl(1, m_summe);
        for (const be_Objekttyp &o : kObjekttypen)
            if ((w -= o.gewicht) <= 0) {
                v.typ = o;
                break;
            }
        v.ort = m_z.zahl(0, int(std::size(kOrte)) - 1);
        v.jahr = m_z.zahl(kErstesJahr, kLetztesJahr);
        v.datum = QDate(v.jahr, 1, 1).addDays(m_z.zahl(0, 364));
        v.eingang = v.datum.addDays(m_z.zahl(3, 40));
        v.regNr = ++m_regNr[v.eingang.year()];
        v.strasse = QString::fromUtf8(m_z.eines(kStrassen));
        v.hausnummer = QString::number(m_z.zahl(1, 120)) + (m_z.ja(10) ? QStringLiteral("a") : QString());
        v.notar = QString::fromUtf8(m_z.eines(kNotare));
        v.abgeschlossen = v.jahr < kLetztesJahr || m_z.ja(40);
        const int t = m_z.zahl(1, 100);
        v.vertragstyp = t <= 90 ? 1 : t <= 93 ? 2 : t <= 98 ? 3 : 4;
        const int g = m_z.zahl(1, 100);
        v.geeignet = v.vertragstyp > 2 ? 2 : g <= 80 ? 1 : g <= 90 ? 3 : 2;
        v.kaeufer = m_z.ja(70) ? 1 : m_z.zahl(2, 10);
        v.verkaeufer = m_z.ja(70) ? 1 : m_z.zahl(2, 10);

        // the land value level of the place in the contract's year
        const double index = std::pow(1.045, v.jahr - 2015);
        v.bodenwert = be_Runden(kOrte[v.ort].bodenwert * index * m_z.wert(0.85, 1.15), 5);
        const int art = v.typ.art;
        double preis = 0;
        if (be_Bebaut(art))
            gebaeudePlanen(v);
        switch (art) {
        case 1:
        case 7:
        case 9:
            v.flaeche = m_z.zahl(350, 1100);
            preis = v.flaeche * v.bodenwert * (art == 1 ? 1.0 : m_z.wert(0.25, 0.5));
            break;
        case 3:
            v.flaeche = m_z.zahl(1500, 15000);
            preis = v.flaeche * v.bodenwert * m_z.wert(0.15, 0.45);
            break;
        case 4:
            v.flaeche = m_z.zahl(3000, 60000);
            preis = v.flaeche * m_z.wert(1.5, 4.5) * index;
            break;
        case 19:
            v.flaeche = m_z.zahl(200, 3000);
            preis = v.flaeche * m_z.wert(3.0, 25.0);
            break;
        case 11:
        case 12:
            v.flaeche = m_z.zahl(800, 4000);
            preis = v.flaeche * v.bodenwert * m_z.wert(0.02, 0.06);
            break;
        default: { // built: land and building
            const double alter = std::max(0.4, 1.0 - (v.jahr - v.baujahr) / 90.0);
            if (be_Wohnungseigentum(art)) {
                v.flaeche = m_z.zahl(800, 4000);
                preis = v.wohnflaeche * m_z.wert(art == 6 || art == 14 ? 1200 : 1700, 3400) * index * alter;
            } else {
                v.flaeche = m_z.zahl(350, 1000);
                preis = v.flaeche * v.bodenwert + v.wohnflaeche * m_z.wert(1300, 2500) * index * alter;
            }
            if (be_Erbbau(art))
                preis *= m_z.wert(0.6, 0.8);
        }
        }
        if (be_Wohnungseigentum(art)) {
            v.teTeilmarkt = m_z.zahl(1, 3);
            v.raeume = std::max(1, int(v.wohnflaeche / 28));
            v.anzahlWte = m_z.zahl(6, 40);
        }
        if (v.vertragstyp != 3)
            v.kaufpreis = be_Runden(preis, 500);
        // one parcel, sometimes a second (a garden or a garage plot)
        v.flurstuecke.push_back(v.flaeche);
        if (m_z.ja(15)) {
            const double zweites = be_Runden(v.flaeche * m_z.wert(0.05, 0.3), 1);
            v.flurstuecke.front() -= zweites;
            v.flurstuecke.push_back(zweites);
        }
        v.flur = m_z.zahl(1, 40);
        v.flurstueck = m_z.zahl(1, 900);
        v.blatt = m_z.zahl(1, 9000);
        return v;
    }

private:
    void gebaeudePlanen(be_Vertrag &v)
    {
        const int art = v.typ.art;
        const bool wohnungen = be_Wohnungseigentum(art);
        // detached, semi-detached and terraced houses; some blocks of flats
        v.gebaeudetyp = wohnungen || m_z.ja(12) ? 4 : m_z.zahl(0, 3);
        // levels 1 and 2 are not published for every type
        v.standard = m_z.zahl(2, 4);
        if (m_typen[size_t(v.gebaeudetyp)].nhk[v.standard] <= 0)
            v.standard = 3;
        v.baujahr = m_z.zahl(1950, v.jahr - 1);
        v.zustand = m_z.zahl(1, 3);
        v.miete = be_Runden(m_z.wert(5.5, 11.0) * std::pow(1.025, v.jahr - 2015), 0.1);
        if (wohnungen) {
            v.wohnflaeche = m_z.zahl(art == 6 || art == 14 ? 20 : 35, art == 6 || art == 14 ? 250 : 140);
            v.einheiten.push_back(v.wohnflaeche);
        } else if (v.gebaeudetyp == 4) {
            const int n = m_z.zahl(3, 6);
            for (int i = 0; i < n; ++i)
                v.einheiten.push_back(m_z.zahl(45, 95));
            v.wohnflaeche = 0;
            for (double e : v.einheiten)
                v.wohnflaeche += e;
        } else {
            v.wohnflaeche = m_z.zahl(95, 220);
            v.einheiten.push_back(v.wohnflaeche);
        }
    }

    be_Zufall m_z;
    std::map<int, int> m_regNr;
    std::vector<be_Gebaeudetyp> m_typen;
    int m_summe = 0;
};

std::map<int, int> be_Hoechste_RegNr(fb::Database &db)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(
        QStringLiteral("SELECT REG_JAHR, MAX(REG_NR) FROM VERTRAGSDATEN WHERE REG_JAHR IS NOT NULL GROUP BY REG_JAHR"));
    s.execute();
    std::map<int, int> regNr;
    for (; !s.eof(); s.next())
        regNr[int(s.asInteger(0))] = int(s.asInteger(1));
    s.close();
    t.commit();
    return regNr;
}

const char *be_Nutzungsart(int art)
{
    switch (art) {
    case 3: return "Bauerwartungsland";
    case 4: return "Ackerland";
    case 19: return "Gartenland";
    default: return "Wohnbaufläche";
    }
}

// Development stage (the delivered list's keys) of an object type.
int be_Entwicklungsstufe(int art)
{
    return art == 4 ? 1 : art == 3 ? 2 : art == 19 ? 5 : 4;
}

// Every building has its NHK 2000 record, as the building page writes one
// for a new building: the building overview lists a building with its
// (fictitious) year of construction from there, also in a contract that is
// closed and no longer written. The year is that of the NHK 2010 row.
// (The first row of a building is sorted out of its own rows: ordered by
// the key alone, the engine would walk the key's index from its start for
// every building.)
void be_NHK2000_Zeilen_Anlegen(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) SELECT GEN_ID(G_NHK_2000, 1), G.ID, "
                            "COALESCE((SELECT FIRST 1 N.BAUJAHR FROM NHK_2010 N WHERE N.ID_GEBAEUDE = G.ID ORDER BY "
                            "N.ID + 0), G.BAUJAHR) FROM GEBAEUDE G WHERE NOT EXISTS (SELECT 1 FROM NHK_2000 X WHERE "
                            "X.ID_GEBAEUDE = G.ID) ORDER BY G.ID"));
    s.execute();
    t.commit();
}

// A condominium that is not let (its letting situation "unvermietet") has
// no actual rent: the actual rent of its units and building then stays
// empty, as the entry window asks.
bool be_Unvermietet(int art, int zustand)
{
    return be_Wohnungseigentum(art) && zustand != 1;
}

QVariant be_Tatsaechliche_Miete(bool unvermietet, const QVariant &miete)
{
    return unvermietet ? be_Null() : miete;
}

// Writes the planned contracts of one block in one transaction.
void be_Block_Schreiben(fb::Database &db, const std::vector<be_Vertrag> &block,
                        const std::vector<be_Gebaeudetyp> &gebaeudetypen)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    qint64 nFlurstuecke = 0, nGebaeude = 0, nEinheiten = 0;
    for (const be_Vertrag &v : block) {
        nFlurstuecke += qint64(v.flurstuecke.size());
        nGebaeude += v.gebaeudetyp >= 0 ? 1 : 0;
        nEinheiten += qint64(v.einheiten.size());
    }
    const qint64 n = qint64(block.size());
    qint64 vertrag = be_Schluessel(db, t, "VERTRAGSDATEN", n);
    qint64 memo = be_Schluessel(db, t, "MEMOFELDER", n * kMemosJeVertrag);
    qint64 grundbuch = be_Schluessel(db, t, "GRUNDBUCH", n);
    qint64 flurstueck = be_Schluessel(db, t, "FLURSTUECKE", nFlurstuecke);
    qint64 nutzung = be_Schluessel(db, t, "NUTZUNGEN", nFlurstuecke);
    qint64 gebaeude = be_Schluessel(db, t, "GEBAEUDE", nGebaeude);
    qint64 nhk = be_Schluessel(db, t, "NHK_2010", nGebaeude);
    qint64 einheit = be_Schluessel(db, t, "MIETEINHEITEN", nEinheiten);

    be_Schreiber zeile(db, t);
    for (const be_Vertrag &v : block) {
        for (int m = 0; m < kMemosJeVertrag; ++m)
            zeile(tMemo, {memo + m});
        const be_Ort &ort = kOrte[v.ort];
        const int art = v.typ.art;
        const bool unvermietet = be_Unvermietet(art, v.zustand);
        const QVariant preisQm = v.kaufpreis.isNull() || v.flaeche <= 0
                                     ? be_Null()
                                     : QVariant(be_Runden(v.kaufpreis.toDouble() / v.flaeche, 0.01));
        const QString plz = QString::fromLatin1(ort.plz);
        const QString ortsname = QString::fromUtf8(ort.name);
        zeile(tVertrag, {vertrag,
                         QString::number(v.regNr),
                         v.regNr,
                         v.eingang.year(),
                         kGutachterausschuss,
                         art,
                         v.typ.teilmarkt,
                         v.typ.objektart,
                         v.notar,
                         QStringLiteral("UR %1/%2").arg(v.regNr % 997 + 1).arg(v.jahr),
                         v.datum,
                         v.eingang,
                         v.vertragstyp,
                         v.verkaeufer,
                         v.kaeufer,
                         v.kaufpreis,
                         preisQm,
                         plz,
                         plz,
                         ortsname,
                         v.strasse,
                         v.hausnummer,
                         v.flaeche,
                         v.geeignet,
                         QStringLiteral("Beispiel"),
                         v.eingang,
                         v.abgeschlossen ? 1 : 0,
                         memo,
                         memo + 1,
                         memo + 2,
                         memo + 3});
        const bool land = !be_Bebaut(art) && !v.kaufpreis.isNull();
        zeile(tLand,
              {vertrag, memo + 4, QDate(v.jahr, 1, 1), v.bodenwert, be_Entwicklungsstufe(art),
               art == 4 ? QVariant(21) : QVariant(4), art == 4 ? QVariant(21) : QVariant(4), 1,
               art == 1 ? QVariant(1) : be_Null(), art == 3 ? QVariant(1) : be_Null(),
               land ? QVariant(v.flaeche) : be_Null(), land ? v.kaufpreis : be_Null(), land ? preisQm : be_Null()});
        zeile(tFrei, {vertrag, art});
        zeile(tGrundbuch, {grundbuch, vertrag, QString::fromUtf8(ort.name), QString::number(v.blatt)});
        for (size_t i = 0; i < v.flurstuecke.size(); ++i) {
            zeile(tFlurstueck,
                  {flurstueck, grundbuch, QString::fromUtf8(ort.gemarkung), QString::number(v.flur),
                   QString::number(v.flurstueck + int(i)),
                   // the main parcel has no denominator (NULL, as the GIS links look for)
                   i == 0 ? QVariant() : QVariant(QStringLiteral("1")), v.flurstuecke[i], i == 0 ? 1 : 0, v.strasse});
            zeile(tNutzung, {nutzung, flurstueck, QString::fromUtf8(be_Nutzungsart(art)), v.flurstuecke[i]});
            ++flurstueck;
            ++nutzung;
        }
        zeile(tSperre, {vertrag});
        if (v.gebaeudetyp >= 0) {
            const be_Gebaeudetyp &g = gebaeudetypen[size_t(v.gebaeudetyp)];
            const int wohneinheiten = art == 6 || art == 14 ? 0 : int(v.einheiten.size());
            const int gewerbe = int(v.einheiten.size()) - wohneinheiten;
            const double bgf = be_Runden(v.wohnflaeche * (v.gebaeudetyp == 4 ? 1.3 : 1.45), 1);
            const int alter = v.jahr - v.baujahr;
            const double mieteMonat = be_Runden(v.wohnflaeche * v.miete, 1);
            const double wohnen = wohneinheiten > 0 ? v.wohnflaeche : 0.0;
            // cost figure of 2010 times area, reduced by the age (linear over
            // the total useful life): an example value, not a valuation
            const int gnd = 80;
            const int rnd = std::max(15, gnd - alter);
            const double herstellung = be_Runden(g.nhk[v.standard] * bgf, 100);
            const double sachwert = be_Runden(herstellung * rnd / gnd, 100);
            zeile(tGebaeude, {gebaeude,
                              vertrag,
                              g.art.left(50),
                              1,
                              v.zustand,
                              int(v.einheiten.size()),
                              wohneinheiten,
                              gewerbe,
                              v.gebaeudetyp == 4 ? 3 : 2,
                              bgf,
                              v.wohnflaeche,
                              v.baujahr,
                              alter,
                              gnd - rnd, // the age the remaining life gives
                              gnd,
                              rnd,
                              rnd,
                              g.nhk[v.standard],
                              g.nhk[v.standard],
                              3, // NHK 2010
                              2010,
                              2, // gross floor area
                              bgf,
                              1, // linear depreciation
                              herstellung,
                              sachwert,
                              mieteMonat,
                              mieteMonat * 12,
                              be_Tatsaechliche_Miete(unvermietet, mieteMonat),
                              be_Tatsaechliche_Miete(unvermietet, mieteMonat * 12),
                              wohnen,
                              v.wohnflaeche - wohnen,
                              v.wohnflaeche});
            zeile(tNhk, {nhk, gebaeude, g.gruppe.left(100), g.art.left(100), g.bezeichnung.left(100), v.standard,
                         double(v.standard), v.baujahr});
            static const char *const kEtagen[] = {"EG", "1. OG", "2. OG", "DG"};
            for (size_t i = 0; i < v.einheiten.size(); ++i) {
                const bool privat = wohneinheiten > 0;
                zeile(tMieteinheit, {einheit, gebaeude, vertrag, int(i + 1),
                                     i % 2 ? QStringLiteral("rechts") : QStringLiteral("links"),
                                     QString::fromLatin1(kEtagen[(i / 2) % 4]),
                                     privat ? QStringLiteral("Wohnung") : QStringLiteral("Laden"), privat ? 1 : 0,
                                     v.einheiten[i], be_Tatsaechliche_Miete(unvermietet, v.miete),
                                     be_Tatsaechliche_Miete(unvermietet, be_Runden(v.einheiten[i] * v.miete, 0.01))});
                ++einheit;
            }
            zeile(tSachwert, {vertrag, sachwert, sachwert, wohnen, v.wohnflaeche - wohnen, mieteMonat, mieteMonat * 12,
                              be_Tatsaechliche_Miete(unvermietet, mieteMonat),
                              be_Tatsaechliche_Miete(unvermietet, mieteMonat * 12)});
            ++gebaeude;
            ++nhk;
        }
        if (be_Wohnungseigentum(art))
            zeile(tTeileigentum, {vertrag, v.teTeilmarkt,
                                  v.wohnflaeche > 0 ? QVariant(be_Runden(1000.0 / v.anzahlWte, 0.1)) : be_Null(), 1000,
                                  v.raeume, v.zustand == 1 ? 1 : 2,
                                  v.kaufpreis.isNull() || v.wohnflaeche <= 0
                                      ? be_Null()
                                      : QVariant(be_Runden(v.kaufpreis.toDouble() / v.wohnflaeche, 1)),
                                  v.anzahlWte, v.anzahlWte > 12 ? 5 : 3});
        ++vertrag;
        ++grundbuch;
        memo += kMemosJeVertrag;
    }
    t.commit();
}

// --- what the official statistics deliveries read --------------------------------------
//
// The deliveries look contracts up by district key, place and post code in
// key tables the office receives from its statistics office; the shipped
// sample tables (officialstats/schluesseltabellen) hold the districts below
// with these keys. The fields are set by rule from the contract's key, so
// that the same seed keeps giving the same database.

// District -> its four-digit key and the centre of its parcels (easting,
// northing in metres).
struct be_Gemarkung {
    const char *name, *schluessel;
    int ost, nord;
};
const be_Gemarkung kGemarkungen[] = {
    {"Weilingen", "4101", 421000, 5652000}, {"Weilingen-Nord", "4102", 421500, 5655000},
    {"Lindenau", "4103", 425000, 5649000},  {"Birkenfelde", "4104", 428000, 5646000},
    {"Eichstedt", "4105", 418000, 5647000}, {"Neuhagen", "4106", 416000, 5651000},
    {"Altmühlen", "4107", 430000, 5652000}, {"Rosental", "4108", 424000, 5657000},
    {"Haselbach", "4109", 419000, 5658000}, {"Steinbrück", "4110", 427000, 5659000},
};

// The statements that fill in the fields, in order.
const char *const kStatistikangaben[] = {
    // every contract: no public-need sale unless marked
    "UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FLAG = 0 WHERE GEMEINBEDARF_FLAG IS NULL",
    // the kind of building: houses of the four groups for building land and
    // built plots, now and then a commercial one; blocks of flats for
    // condominiums
    "UPDATE UNBEBAURLAND U SET BAUW_TYP = (SELECT CASE WHEN V.ART IN (1, 2) THEN CASE MOD(V.ID, 10) WHEN 0 THEN 1 "
    "WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 5 WHEN 4 THEN 6 WHEN 5 THEN 1 WHEN 6 THEN 3 WHEN 7 THEN 7 WHEN 8 THEN "
    "CASE WHEN V.ART = 2 THEN 9 ELSE 4 END ELSE CASE WHEN V.ART = 2 THEN 12 ELSE 18 END END WHEN V.ART IN (5, 6, 7, "
    "8, 9, 10, 11, 12, 13, 14) THEN 7 ELSE NULL END FROM VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN)",
    "UPDATE UNBEBAURLAND SET BAUWEISE = CASE WHEN MOD(ID_VERTRAGSDATEN, 5) = 0 THEN 2 ELSE 1 END, ERSCHL_BEITRAG = "
    "CASE WHEN MOD(ID_VERTRAGSDATEN, 3) = 0 THEN 2 ELSE 1 END, LAGEQUALITAET = CASE MOD(ID_VERTRAGSDATEN, 3) WHEN 0 "
    "THEN 'einfach' WHEN 1 THEN 'mittel' ELSE 'gut' END, GEBIETSGLIEDERUNG = CASE WHEN MOD(ID_VERTRAGSDATEN, 2) = 0 "
    "THEN 'Ortskern' ELSE 'Ortsrand' END, BRW_ZONE = CASE WHEN MOD(ID_VERTRAGSDATEN, 2) = 0 THEN '1' ELSE '2' END",
    // land expected to be built on: every stage from expectation to raw
    // building land
    "UPDATE UNBEBAURLAND U SET WBAUL_ENTWICKLUNGSSTUFE = MOD(U.ID_VERTRAGSDATEN, 8) + 1 WHERE EXISTS (SELECT 1 FROM "
    "VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN AND V.ART = 3)",
    // agricultural land: arable or grassland, its parcels with soil figures
    "UPDATE UNBEBAURLAND U SET UEBERW_NUTZUNGSART = CASE WHEN MOD(U.ID_VERTRAGSDATEN, 3) = 0 THEN 'Grünland' ELSE "
    "'Ackerland' END WHERE EXISTS (SELECT 1 FROM VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN AND V.ART = 4)",
    // now and then a special agricultural area: a vineyard
    // (joined through the key: an IN over the numbered list would number
    // the list again for every land row)
    "MERGE INTO UNBEBAURLAND U USING (SELECT L.ID FROM (SELECT V.ID, ROW_NUMBER() OVER (ORDER BY V.ID) AS NR FROM "
    "VERTRAGSDATEN V WHERE V.ART = 4) L WHERE MOD(L.NR, 5) = 0) W ON U.ID_VERTRAGSDATEN = W.ID WHEN MATCHED THEN "
    "UPDATE SET UEBERW_NUTZUNGSART = 'Weinbau', BES_FL_LF_WEGEN_FLAG = 1",
    "UPDATE FREIE_DEFINITION F SET FREI_TEXT_3 = (SELECT U.UEBERW_NUTZUNGSART FROM UNBEBAURLAND U WHERE "
    "U.ID_VERTRAGSDATEN = F.ID_VERTRAGSDATEN) WHERE F.ART = 4",
    "UPDATE NUTZUNGEN N SET AZ = 30 + MOD(N.ID, 40), GZ = 0, EMZ = CAST(N.FLAECHE * (30 + MOD(N.ID, 40)) / 100 AS "
    "INTEGER) WHERE N.NUTZUNGSART = 'Ackerland'",
    "UPDATE VERTRAGSDATEN V SET BONITAET = 30 + MOD(V.ID, 40) WHERE V.ART = 4",
    // built plots: the price per m² of living area the valuation finds,
    // without outbuildings
    "UPDATE SACHWERT S SET BERKP_O_NG_WF = (SELECT ROUND(V.KAUFPREIS / S.FLAECHE_MEH_P, 2) FROM VERTRAGSDATEN V "
    "WHERE V.ID = S.ID_VERTRAGSDATEN) WHERE S.BERKP_O_NG_WF IS NULL AND S.FLAECHE_MEH_P > 0 AND EXISTS (SELECT 1 "
    "FROM VERTRAGSDATEN V WHERE V.ID = S.ID_VERTRAGSDATEN AND V.ART = 2 AND V.KAUFPREIS > 0)",
    // built plots and condominiums: nothing to adjust, the adjusted price
    // and area are the contract's
    "UPDATE UNBEBAURLAND U SET KAUFPREIS_BEREINIGT = (SELECT V.KAUFPREIS FROM VERTRAGSDATEN V WHERE V.ID = "
    "U.ID_VERTRAGSDATEN), GRUNDSTUECKSFLAECHE_BEREINIGT = (SELECT V.GR_GESAMTFLAECHE FROM VERTRAGSDATEN V WHERE V.ID "
    "= U.ID_VERTRAGSDATEN) WHERE U.KAUFPREIS_BEREINIGT IS NULL",
    "UPDATE UNBEBAURLAND SET KAUFPREIS_BEREINIGT_QM = KAUFPREIS_BEREINIGT / GRUNDSTUECKSFLAECHE_BEREINIGT WHERE "
    "KAUFPREIS_BEREINIGT_QM IS NULL AND GRUNDSTUECKSFLAECHE_BEREINIGT > 0",
    // condominiums: the number of flats in the block and their situation
    "UPDATE TEILEIGENTUM SET ANZAHL_ANLAGE = ANZAHL_WTE, WOHNLAGE = CASE MOD(ID_VERTRAGSDATEN, 3) WHEN 0 THEN "
    "'einfach' WHEN 1 THEN 'mittel' ELSE 'gut' END",
};

// Fills in what the deliveries read: district keys and coordinates of the
// parcels, the district lists, the kinds of building and of agricultural
// use.
void be_Statistikangaben_Setzen(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    auto ausfuehren = [&](const QString &sql, const std::vector<QVariant> &werte) {
        fb::Statement s(&db, &t);
        s.setSql(sql);
        for (size_t i = 0; i < werte.size(); ++i)
            s.param(int(i)).setValue(werte[i]);
        s.execute();
    };
    for (const be_Gemarkung &g : kGemarkungen) {
        const QString name = QString::fromUtf8(g.name), schluessel = QString::fromLatin1(g.schluessel);
        // the use as the land register's code "21-xxx"
        ausfuehren(QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNGSSCHLUESSEL = :P0, GK_R = :P1 + MOD(ID * 37, "
                                  "1500), GK_H = :P2 + MOD(ID * 53, 1500), NUTZUNG = '21-110' WHERE GEMARKUNG = :P3"),
                   {schluessel, double(g.ost), double(g.nord), name});
        ausfuehren(QStringLiteral("UPDATE OR INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) "
                                  "VALUES (:P0, :P1) MATCHING (GEMARKUNG, GEMARKUNGSSCHLUESSEL)"),
                   {name, schluessel});
        // the place of a district is the district's name before "-"
        ausfuehren(QStringLiteral("UPDATE OR INSERT INTO N_ORTGEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL, "
                                  "GEMEINDE) VALUES (:P0, :P1, :P2) MATCHING (GEMARKUNG, GEMARKUNGSSCHLUESSEL, "
                                  "GEMEINDE)"),
                   {name, schluessel, name.section(QLatin1Char('-'), 0, 0)});
    }
    for (const char *sql : kStatistikangaben)
        ausfuehren(QString::fromUtf8(sql), {});
    t.commit();
}

} // namespace

void Beispielvertraege_Anlegen(fb::Database &db, int anzahl, quint32 saat, const std::function<void(int)> &fortschritt)
{
    std::vector<be_Gebaeudetyp> typen = be_Gebaeudetypen();
    be_Namen_Der_Datenbank(db, typen);
    be_Planer planer(saat, be_Hoechste_RegNr(db), std::move(typen));
    for (int geschrieben = 0; geschrieben < anzahl;) {
        const int n = std::min(kJeTransaktion, anzahl - geschrieben);
        std::vector<be_Vertrag> block;
        block.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            block.push_back(planer.planen());
        be_Block_Schreiben(db, block, planer.gebaeudetypen());
        geschrieben += n;
        if (fortschritt)
            fortschritt(geschrieben);
    }
    // once over all buildings: per block it read every building written so far
    be_NHK2000_Zeilen_Anlegen(db);
    be_Statistikangaben_Setzen(db);
    // the indexes were made on fewer rows: the optimiser's view of them
    // after the load
    Indexstatistik_Neu_Berechnen(db, Beispieltabellen());
}

// --- the lookup database of the examples -----------------------------------------------------

void Beispielorte_Eintragen(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("UPDATE OR INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME, NATION) VALUES (:P0, :P1, :P2, "
                            "'D') MATCHING (POSTLEITZAHL, ORTSNAME)"));
    int id = 0;
    for (const be_Ort &o : kOrte) {
        s.param(0).setValue(++id);
        s.param(1).setValue(QString::fromLatin1(o.plz));
        s.param(2).setValue(QString::fromUtf8(o.name));
        s.execute();
    }
    t.commit();
    // new places of the clerk get keys after these
    db.executeImmediate(QStringLiteral("SET GENERATOR G_N_ORT TO %1").arg(id));
}

QStringList Beispieltabellen()
{
    QStringList tabellen;
    for (const be_Tabellendef &d : kTabellen)
        tabellen << QString::fromLatin1(d.tabelle);
    return tabellen;
}

void Beispiel_Nachschlagedatenbank_Anlegen(const QString &datei, const QString &user, const QString &password)
{
    SchemaUpdater::createDatabase(datei, DatabaseKind::Lookup, user, password);
    fb::Database db;
    db.setDatabaseName(datei);
    db.setUserName(user);
    db.setPassword(password);
    db.setSqlDialect(1);
    db.open();
    Beispielorte_Eintragen(db);
    db.close();
}

void Beispieldatenbank_Anlegen(const QString &datei, int anzahl, quint32 saat, const QString &user,
                               const QString &password, const std::function<void(int)> &fortschritt)
{
    SchemaUpdater::createDatabase(datei, DatabaseKind::Main, user, password);
    fb::Database db;
    db.setDatabaseName(datei);
    db.setUserName(user);
    db.setPassword(password);
    // filled without waiting for the disk, handed over with forced writes
    db.setForcedWrites(false);
    db.open();
    Beispielvertraege_Anlegen(db, anzahl, saat, fortschritt);
    db.close();
    db.setForcedWrites(true);
    db.open();
    db.close();
}

} // namespace qz::schema
