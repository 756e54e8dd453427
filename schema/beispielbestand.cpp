#include "schema/beispielbestand.h"
#include "schema/beispielbericht.h"
#include "schema/indexstatistik.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/baupreisindex_daten.h"
#include "schema/referenzdaten.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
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

// The places of the office and workshop buildings in the list of the
// building types below.
constexpr int kBuero = 5;
constexpr int kWerkstatt = 6;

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
    // the total useful lives of the kind's standard levels (the delivered
    // table); none when the list holds none for the kind
    std::optional<double> gnd[6];
};

std::vector<be_Gebaeudetyp> be_Gebaeudetypen()
{
    QFile f(QStringLiteral(":/schema/data/nhk2010_kostenkennwerte.csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("NHK 2010 Kostenkennwerte nicht lesbar");
    const std::vector<QStringList> zeilen = Lies_Csv(QString::fromUtf8(f.readAll()));
    std::vector<be_Gebaeudetyp> typen;
    const std::vector<NHK2010_Name> namen = NHK2010_Namen();
    // the program's name of a kind or type where the published text differs
    auto name = [&namen](NHK2010_Name::Art art, const QString &veroeffentlicht) {
        for (const NHK2010_Name &n : namen)
            if (n.art == art && n.frueher == veroeffentlicht)
                return n.jetzt;
        return veroeffentlicht;
    };
    for (const char *gesucht : {"1.01", "1.11", "2.11", "3.11", "4.1", "6.1", "15.1"})
        for (const QStringList &z : zeilen)
            if (z.value(0) == QLatin1String(gesucht)) {
                be_Gebaeudetyp t;
                t.typ = z.value(0);
                const QString bez = z.value(1);
                t.bezeichnung = name(NHK2010_Name::Gebaeudetyp, bez.section(QLatin1Char(';'), 1).trimmed());
                t.art = name(NHK2010_Name::Gebaeudeart, bez.section(QLatin1Char(';'), 0, 0).trimmed());
                t.gruppe = t.typ.section(QLatin1Char('.'), 0, 0).toInt() > 3
                               ? t.art
                               : QStringLiteral("Ein- und Zweifamilienhäuser");
                if (t.bezeichnung.isEmpty())
                    t.bezeichnung = t.art;
                for (int s = 1; s <= 5; ++s)
                    t.nhk[s] = z.value(1 + s).toDouble();
                typen.push_back(t);
            }
    if (typen.size() != 7)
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
    // the useful lives of the kind by level, as the recalculation reads them
    // (the kind found by its usage group and name, its first row)
    fb::Statement gnd(&db, &t);
    gnd.setSql(QStringLiteral("SELECT FIRST 1 G.GND1, G.GND2, G.GND3, G.GND4, G.GND5 FROM N_NHK2010_GEBAEUDEART A "
                              "JOIN N_NHK2010_NUTZUNGSGRUPPE N ON N.ID = A.ID_NUTZUNGSGRUPPE JOIN N_NHK2010_GND G ON "
                              "G.ID_GEBAEUDEART = A.ID WHERE N.BEZ = :P0 AND A.BEZ = :P1 ORDER BY G.ID"));
    for (be_Gebaeudetyp &g : typen) {
        gnd.param(0).setValue(g.gruppe);
        gnd.param(1).setValue(g.art);
        gnd.execute();
        if (!gnd.eof())
            for (int k = 1; k <= 5; ++k)
                if (!gnd.isNull(k - 1))
                    g.gnd[k] = gnd.asDouble(k - 1);
        gnd.close();
    }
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
    bool zweifamilienhaus = false; // a detached house of two flats
    std::vector<double> einheiten; // rental units' areas
    double miete = 0, mieteTat = 0; // local and actual rent per square metre and month
    double modernisierung = 0; // modernisation points (0 to 20)
    // condominium
    int teTeilmarkt = 0, raeume = 0, anzahlWte = 0;
    // agricultural land: the yield figure of each parcel's use
    std::vector<int> ackerzahl;
    // developing land: the waiting times and risks of its stage (wait until
    // the development plan, until it is binding, until the readjustment, until
    // the development; risks of development, binding plan, land-use plan)
    double wartezeit[4] = {}, risiko[3] = {};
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
    tRnd,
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
     "DATUM_ERSTELLT,VERTRAGABGESCHLOSSEN,ID_MEMO,ID_MEMO_HISTORIE,ID_MEMO_ERFASSUNG,ID_MEMO_GIS,BODENWERT_RELATIV,"
     "BODENWERT_REL_ORT,BONITAET,PLAUSI_MELDUNGSART"},
    {"UNBEBAURLAND",
     "ID_VERTRAGSDATEN,ID_BEMERKUNGEN,BRW_STICHTAG,BRW_WERT,BRW_ENTWICKLUNGSSTUFE,BRW_ART,BAUW_ART_NUTZUNG,"
     "BAUW_PLANUNGSRECHT,BAUWEISE,BAUW_TYP,ERSCHL_ZUSTAND,ERSCHL_BEITRAG,SUMME_BESONDERHEITEN,FLAECHE_ABW_TEILB,"
     "GRUNDSTUECKSFLAECHE_BEREINIGT,KAUFPREIS_BEREINIGT,KAUFPREIS_BEREINIGT_QM,BP_ANP_KAUFPREIS_BAFREI,BER_KP_BRW,"
     "BRW_BAFREI,BW_BA_ZUST_FREI,BODENWERT,PLRECHT_SICHERUNG_FLAG,PLRECHT_VERBINDL_FLAG,PLRECHT_BODENORD_FLAG,"
     "ENTWICKLUNGSSTUFE_AUTOM,WBAUL_ENTWICKLUNGSSTUFE,WZEIT_BPLANAUF_BIS,WZEIT_BPLAN_BIS,WZEIT_BODEN_BIS,"
     "WZEIT_BODEN_NACH,WBAUL_WARTEZEIT,RISIKEN_ERSCHLIESS,RISIKEN_RECHTSKRAFT,RISIKEN_FNP,WBAUL_RISIKEN,"
     "BP_ANP_BRW_BAFREI,KAUFPREIS_ANGEPASST,KAUFPREIS_ANGEPASST_10,BODENPREIS_AENDERUNG"},
    {"FREIE_DEFINITION", "ID_VERTRAGSDATEN,ART"},
    {"GRUNDBUCH", "ID,ID_VERTRAGSDATEN,GRUNDBUCHBEZIRK,GRUNDBUCHBLATT"},
    {"FLURSTUECKE", "ID,ID_GRUNDBUCH,GEMARKUNG,FLUR,FLURSTUCK_1,FLURSTUCK_2,FLAECHE,HAUPTFLURSTUECK,LAGE"},
    {"NUTZUNGEN", "ID,ID_FLURSTUECKE,NUTZUNGSART,FLAECHE,AZ,GZ,EMZ"},
    {"VERTRAG_USER", "ID_VERTRAGSDATEN"},
    {"GEBAEUDE",
     "ID,ID_VERTRAGSDATEN,BEZEICHNUNG,HAUPTGEBAEUDE,OBJEKTZUSTAND,ANZ_EINHEITEN,ANZ_EINHEITEN_WOHNEN,"
     "ANZ_EINHEITEN_GEWERBE,ANZ_GESCHOSSE,BGF,WF_NF,BAUJAHR,ALTER_GEB,GEB_ALTER,GND,GND_GERUNDET,RND_OLD,RND,NHK,"
     "NHK_BASIS,NHK10_NHKGEW,NHK10_BASIS_NRUND,NHK_BASISTABELLE,NHK_BASISJAHR,NHK_BERART,FLAECHE,NHK_BAUPREISINDEXB,"
     "NHK_BAUPREISINDEX,NHK_STICHTAG,NHK_WERT_O_ZUAB,HERSTELLUNGSWERT,HERSTELLUNGSWERT_OBNK,BKFR,"
     "HERSTELLUNGSWERT_IBNK,AWM_ART,AWM_PROZ,AWM_WERT,ZEITWERT,GEBAEUDEWERT,MIETE_ORT_MONAT,MIETE_ORT_JAHR_P,"
     "MIETE_ORT_JAHR_G,MIETE_ORT_JAHR,MIETE_TAT_MONAT,MIETE_TAT_JAHR_P,MIETE_TAT_JAHR_G,MIETE_TAT_JAHR,"
     "GEW_ANTEIL_RE,FLAECHE_MEH_P,FLAECHE_MEH_G,FLAECHE_MIETEINHEITEN,BWK_PROZ,BWK_WERT,BWK_WERT_QM"},
    {"NHK_2010",
     "ID,ID_GEBAEUDE,NUTZUNGSGRUPPE,GEBAEUDEART,GEBAEUDETYP,STANDARD,STANDARD_WERT,FLAG_GEWICHTETE_NHK,GEWICHT_1,"
     "GEWICHT_2,GEWICHT_3,GEWICHT_4,GEWICHT_5,BAUJAHR"},
    {"RND_BESTIMMUNG", "ID,ID_GEBAEUDE,CHECK_PUNKTRASTER,RND_NACH_MODERNISIERUNG"},
    {"MIETEINHEITEN",
     "ID,ID_GEBAEUDE,ID_VERTRAGSDATEN,LFD_NR,LAGE,ETAGE,NUTZUNG,NUTZUNG_PRIVAT,FLAECHE,MIETE_ORT_QM,MIETE_ORT_GES,"
     "MIETE_TAT_QM,MIETE_TAT_GES"},
    {"SACHWERT",
     "ID_VERTRAGSDATEN,GEBAEUDEWERT,AAN_PROZ,ZEITWERT,ZWSUMME1,WERT,WERT_RD,MIETE_ORT_JAHR,MIETE_ORT_JAHR_G,"
     "MIETE_ORT_JAHR_P,MIETE_ORT_MONAT,MIETE_TAT_JAHR,MIETE_TAT_JAHR_G,MIETE_TAT_JAHR_P,MIETE_TAT_MONAT,"
     "FLAECHE_MEH_G,FLAECHE_MEH_P,FLAECHE_MIETEINHEITEN,BWK_WERT,REINERTRAG,BER_KP_ROHERTRAG,BER_KP_REINERTRAG,"
     "BER_KP_BRIBGFUR_EINHEIT,BER_KP_BRIBGFUR_GROESSE,BER_KP_BRIBGFUR,BER_KP_WFNF,BERKP_O_NG,BERKP_O_NG_WF,"
     "ANTEIL_BAUL_ANLAGEN,MARKTANPASSUNGSFAKTOR,LIEGENSCHAFTSZINS,LZS_NEGATIV"},
    {"TEILEIGENTUM",
     "ID_VERTRAGSDATEN,TEILMARKT,ME_ANTEIL,ME_VON,RAUMANZAHL,VERMIETUNGSSITUATION,REL_KAUFPREIS,ANZAHL_WTE,"
     "ANZAHL_GESCHOSSE,MODERNISIERUNGSGRAD"},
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
        if (qsizetype(werte.size()) != s.params().count())
            throw std::logic_error(std::string("Beispielbestand: Wertezahl passt nicht zu ")
                                   + kTabellen[tabelle].tabelle);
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
        // a condominium's sub-market first: a first sale is a new building
        if (be_Wohnungseigentum(art))
            v.teTeilmarkt = m_z.zahl(1, 3);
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
            v.raeume = std::max(1, int(v.wohnflaeche / 28));
            // small blocks as well (4 to 16 flats: the upper committee's table)
            v.anzahlWte = m_z.zahl(4, v.teTeilmarkt == 1 ? 16 : 40);
        }
        if (art == 3)
            for (int i = 0; i < 4; ++i) {
                v.wartezeit[i] = m_z.zahl(1, 6) * 0.5;
                if (i < 3)
                    v.risiko[i] = m_z.zahl(0, 10);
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
        if (art == 4)
            for (size_t i = 0; i < v.flurstuecke.size(); ++i)
                v.ackerzahl.push_back(m_z.zahl(30, 69));
        v.flur = m_z.zahl(1, 40);
        v.flurstueck = flurstueckVergeben(v.ort, v.flur, m_z.zahl(1, kHoechstesGezogenes), v.flurstuecke.size());
        v.blatt = m_z.zahl(1, 9000);
        return v;
    }

    // A parcel already held by a contract of the database (its district
    // and Flur, the number's numerator).
    void belegen(int ort, int flur, int nummer) { m_belegt.insert(flurstueckSchluessel(ort, flur, nummer)); }

private:
    static constexpr int kHoechstesGezogenes = 900;

    static qint64 flurstueckSchluessel(int ort, int flur, int nummer)
    {
        return (qint64(ort) * 1000 + flur) * 1000000 + nummer;
    }

    // The number of a contract's first parcel: the one drawn, unless it or
    // the numbers of the contract's further parcels (numbered on from it)
    // belong to another contract's parcels already; then the next free one
    // above the numbers drawn in this Flur. A parcel key stands for one
    // parcel.
    int flurstueckVergeben(int ort, int flur, int gezogen, size_t anzahl)
    {
        const auto frei = [&](int n) {
            for (size_t i = 0; i < anzahl; ++i)
                if (m_belegt.contains(flurstueckSchluessel(ort, flur, n + int(i))))
                    return false;
            return true;
        };
        int n = gezogen;
        if (!frei(n)) {
            int &naechste = m_naechste[flurstueckSchluessel(ort, flur, 0)];
            n = std::max(naechste, kHoechstesGezogenes + 1);
            while (!frei(n))
                ++n;
            naechste = n + int(anzahl);
        }
        for (size_t i = 0; i < anzahl; ++i)
            belegen(ort, flur, n + int(i));
        return n;
    }

    void gebaeudePlanen(be_Vertrag &v)
    {
        const int art = v.typ.art;
        const bool wohnungen = be_Wohnungseigentum(art);
        // detached, semi-detached and terraced houses; some blocks of flats,
        // of which two in three on built-up plots are office and workshop
        // buildings let to businesses (chosen by the register number: the
        // numbers drawn stay those of every other contract)
        v.gebaeudetyp = wohnungen || m_z.ja(12) ? 4 : m_z.zahl(0, 3);
        if (!wohnungen && v.gebaeudetyp == 4 && v.regNr % 3 != 0)
            v.gebaeudetyp = v.regNr % 3 == 1 ? kBuero : kWerkstatt;
        // and one house in six (by the register number) a block of flats
        // of the size of a house's plot, its flats made from the living area
        // drawn for a house
        const bool hausgross = !wohnungen && v.gebaeudetyp < 4 && v.regNr % 6 == 5;
        if (hausgross)
            v.gebaeudetyp = 4;
        // levels 1 and 2 are not published for every type
        v.standard = m_z.zahl(2, 4);
        if (m_typen[size_t(v.gebaeudetyp)].nhk[v.standard] <= 0)
            v.standard = 3;
        // buildings up to 60 years old, so that the total useful life of
        // their standard leaves a remaining life; a first sale of a
        // condominium is a new building, a conversion an older one
        v.baujahr = m_z.zahl(std::max(1950, v.jahr - 60), v.jahr - 1);
        if (v.teTeilmarkt == 1)
            v.baujahr = v.jahr;
        else if (v.teTeilmarkt == 2)
            v.baujahr = m_z.zahl(std::max(1950, v.jahr - 60), std::min(1995, v.jahr - 1));
        v.zustand = m_z.zahl(1, 3);
        // rents in quarter euros: the sums of the units are exact
        v.miete = be_Runden(m_z.wert(5.5, 11.0) * std::pow(1.025, v.jahr - 2015), 0.25);
        v.mieteTat = be_Runden(v.miete * m_z.wert(0.9, 1.05), 0.25);
        v.modernisierung = v.jahr - v.baujahr < 10 ? 0 : m_z.zahl(0, 20);
        // a quarter of the buildings (by the register number) half a century
        // older, as old as the places' centres: from 1900 on (the numbers
        // drawn stay those of every other contract); a first sale of a
        // condominium stays a new building
        if (v.regNr % 4 == 0 && v.teTeilmarkt != 1)
            v.baujahr -= 50;
        // one house or block of flats in ten (by the register number,
        // another than those above) a new building of the two years before
        // its sale, as the new estates of a town sell them
        if (!wohnungen && v.gebaeudetyp <= 4 && v.regNr % 10 == 7) {
            v.baujahr = v.jahr - 1 - v.regNr / 10 % 2;
            v.modernisierung = 0;
        }
        if (wohnungen) {
            // a first sale is mostly a flat of 60 to 100 m² in a small new block
            if (v.teTeilmarkt == 1 && (art == 5 || art == 13))
                v.wohnflaeche = m_z.zahl(60, 100);
            else
                v.wohnflaeche = m_z.zahl(art == 6 || art == 14 ? 20 : 35, art == 6 || art == 14 ? 250 : 140);
            v.einheiten.push_back(v.wohnflaeche);
        } else if (v.gebaeudetyp >= 4 && !hausgross) {
            const int n = m_z.zahl(3, 6);
            for (int i = 0; i < n; ++i)
                v.einheiten.push_back(m_z.zahl(45, 95));
            // a block of flats has four to six (three flats would make a
            // three-family house, which the reports count with the houses):
            // its fourth flat as large as its first
            if (v.gebaeudetyp == 4 && n == 3)
                v.einheiten.push_back(v.einheiten.front());
            v.wohnflaeche = 0;
            for (double e : v.einheiten)
                v.wohnflaeche += e;
        } else {
            v.wohnflaeche = m_z.zahl(95, 220);
            // one detached house in four (by the register number) a
            // two-family house: two flats, the upper one smaller
            v.zweifamilienhaus = v.gebaeudetyp <= 1 && (v.regNr / 4) % 4 == 1;
            if (hausgross) {
                // four to six flats of twice the area drawn
                const int n = 4 + int(v.wohnflaeche) % 3;
                const double gesamt = 2 * v.wohnflaeche;
                double verteilt = 0;
                for (int i = 0; i < n; ++i) {
                    const double flaeche = i + 1 < n ? std::round(gesamt / n) : gesamt - verteilt;
                    v.einheiten.push_back(flaeche);
                    verteilt += flaeche;
                }
                v.wohnflaeche = gesamt;
            } else if (v.zweifamilienhaus) {
                const double unten = std::round(v.wohnflaeche * 0.55);
                v.einheiten.push_back(unten);
                v.einheiten.push_back(v.wohnflaeche - unten);
            } else
                v.einheiten.push_back(v.wohnflaeche);
        }
    }

    be_Zufall m_z;
    std::map<int, int> m_regNr;
    std::vector<be_Gebaeudetyp> m_typen;
    int m_summe = 0;
    std::unordered_set<qint64> m_belegt;
    std::unordered_map<qint64, int> m_naechste; // per district and Flur
};

// The parcels the database's contracts hold already, in the districts of
// the examples.
void be_Belegte_Flurstuecke(fb::Database &db, be_Planer &planer)
{
    QHash<QString, int> orte;
    for (int i = 0; i < int(std::size(kOrte)); ++i)
        orte.insert(QString::fromUtf8(kOrte[i].gemarkung), i);
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT GEMARKUNG, FLUR, FLURSTUCK_1 FROM FLURSTUECKE"));
    for (s.execute(); !s.eof(); s.next()) {
        const auto ort = orte.constFind(s.value(0).toString().trimmed());
        if (ort != orte.constEnd())
            planer.belegen(*ort, s.value(1).toString().trimmed().toInt(), s.value(2).toString().trimmed().toInt());
    }
    s.close();
    t.commit();
}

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

// What the land pages capture of a contract's building law, as one case a
// clerk would capture: the type of building use (the delivered list
// N_TYP_BAUL_NUTZ), the building method (N_BAUWEISE), the planning law
// (N_BAUW_PLANUNGSRECHT), the kind of building use (N_ART_BAUL_NUTZ) and the
// development stages of the plot (N_ENTWICKLUNGSSTUFE) and of developing
// land (N_WERDBAUL_ENTWSTUFE). A key of 0 is none.
struct be_Baurecht {
    int typ = 0, bauweise = 0, planungsrecht = 0, artNutzung = 0;
    int stufe = 5, werdendStufe = 0;
    // developing land: the preconditions that give its stage
    bool sicherung = true, verbindlich = true, bodenordnung = false;
};

// Keys of the delivered lists the examples use.
enum be_Typ {
    tyReihenhaus = 2,
    tyReihenendhaus = 3,
    tyDoppelhaushaelfte = 4,
    tyEinfamilienhaus = 5,
    tyZweifamilienhaus = 6,
    tyDreifamilienhaus = 7,
    tyGewerbe = 10,
    tyHandel = 11,
    tyBuero = 14,
    tyEigentumswohnungen = 16,
    tyGarage = 17,
    tyIndividuell = 18,
    tyGeschosswohnungen = 19,
    tyMietwohnungen = 20,
    tyWochenendhaus = 24
};
constexpr int kOffen = 1, kGeschlossen = 2;
constexpr int kBebauungsplan = 1, kInnenbereich = 2;
constexpr int kWA = 11, kMI = 6, kMK = 7, kGE = 2;

bool be_Haus(int typ)
{
    return typ == tyEinfamilienhaus || typ == tyZweifamilienhaus || typ == tyDoppelhaushaelfte || typ == tyReihenendhaus
           || typ == tyReihenhaus || typ == tyIndividuell || typ == tyDreifamilienhaus || typ == tyWochenendhaus;
}

// The building method and kind of use a type of building use is built in:
// houses detached or in groups with their side distances (open), blocks of
// flats now and then and shops in a row (closed); shops and offices in a
// mixed or core area, workshops in an industrial estate.
void be_Bauweise_Setzen(be_Baurecht &b, qint64 id)
{
    b.bauweise = be_Haus(b.typ) || b.typ == tyGarage || b.typ == tyGewerbe ? kOffen
                 : b.typ == tyHandel || b.typ == tyBuero                   ? kGeschlossen
                 : id % 2 == 0                                             ? kGeschlossen
                                                                           : kOffen;
    b.artNutzung = b.typ == tyGewerbe ? kGE : b.typ == tyHandel ? kMK : b.typ == tyBuero ? kMI : kWA;
    // a development plan, or the built-up area of a place
    b.planungsrecht = id % 3 == 0 ? kInnenbereich : kBebauungsplan;
}

be_Baurecht be_Baurecht_Von(const be_Vertrag &v, qint64 id)
{
    be_Baurecht b;
    const int art = v.typ.art;
    if (art == 4 || art == 19) {
        // agricultural land and other areas: no building law
        b.stufe = art == 4 ? 1 : 7;
        return b;
    }
    if (art == 3) {
        // developing land: its stage from the preconditions that exist
        // (securing of the development, binding planning law, land
        // readjustment); with all three it would be ready for building
        static const bool kBedingungen[8][3] = {{false, false, false}, {false, false, false}, {true, false, false},
                                                {false, false, true},  {true, false, true},   {false, true, false},
                                                {true, true, false},   {false, true, true}};
        b.werdendStufe = int(id % 7) + 1;
        b.sicherung = kBedingungen[b.werdendStufe][0];
        b.verbindlich = kBedingungen[b.werdendStufe][1];
        b.bodenordnung = kBedingungen[b.werdendStufe][2];
        b.stufe = b.verbindlich ? 4 : 3; // Rohbauland, Bauerwartungsland
        if (!b.verbindlich)
            return b; // no plan yet: no building law on the page
        static const int kGeplant[] = {tyEinfamilienhaus, tyDoppelhaushaelfte, tyReihenhaus, tyMietwohnungen,
                                       tyZweifamilienhaus};
        b.typ = kGeplant[id % 5];
        be_Bauweise_Setzen(b, id);
        b.planungsrecht = kBebauungsplan;
        return b;
    }
    if (v.gebaeudetyp >= 0 && !be_Wohnungseigentum(art)) {
        // a built plot: the type of its main building and flats
        switch (v.gebaeudetyp) {
        case 0:
        case 1:
            // one one-family house in eight (by the register number) of an
            // individual design
            b.typ = v.zweifamilienhaus       ? tyZweifamilienhaus
                    : (v.regNr / 4) % 8 == 3 ? tyIndividuell
                                             : tyEinfamilienhaus;
            break;
        case 2: b.typ = id % 2 ? tyReihenendhaus : tyDoppelhaushaelfte; break;
        case 3: b.typ = tyReihenhaus; break;
        case kBuero: b.typ = tyBuero; break;
        case kWerkstatt: b.typ = tyGewerbe; break;
        default: b.typ = tyMietwohnungen;
        }
    } else if (be_Wohnungseigentum(art)) {
        b.typ = tyEigentumswohnungen;
    } else {
        // building land: what its buyer means to build, mostly houses
        static const int kBauland[] = {
            tyEinfamilienhaus, tyZweifamilienhaus,  tyDoppelhaushaelfte, tyReihenendhaus,    tyReihenhaus,
            tyEinfamilienhaus, tyDoppelhaushaelfte, tyMietwohnungen,     tyReihenhaus,       tyWochenendhaus,
            tyEinfamilienhaus, tyIndividuell,       tyDoppelhaushaelfte, tyDreifamilienhaus, tyReihenhaus,
            tyEinfamilienhaus, tyGeschosswohnungen, tyGewerbe,           tyHandel,           tyGarage};
        b.typ = kBauland[id % 20];
    }
    be_Bauweise_Setzen(b, id);
    return b;
}

QVariant be_Schluessel_Oder_Null(int schluessel)
{
    return schluessel > 0 ? QVariant(schluessel) : QVariant();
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

// --- the program's computations ----------------------------------------------------------
//
// The derived figures of the examples are what the program's field logic
// and its recalculation compute from the stored inputs, so that opening and
// saving a contract, or recalculating it, changes nothing. The program's
// rules live above this folder; they are followed here step by step, and
// the road tests of the contract's save and of the recalculation hold both
// sides to it.

// Runden: to n decimals, halves to even, in extended precision.
long double be_R(int stellen, long double wert)
{
    long double f = 1;
    for (int i = 0; i < stellen; ++i)
        f *= 10;
    return std::rint(wert * f) / f;
}

bool be_Ist_Null(double wert)
{
    return std::fabs(wert) < 1e-5;
}

// One row of the residential building price index series, base year 2010.
struct be_Indexzeile {
    QDate datum;
    std::optional<double> wert;
};

std::vector<be_Indexzeile> be_Indexreihe(fb::Database &db)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT JAHR, QUARTAL, B2010 FROM %1 WHERE ID > 0")
                 .arg(QLatin1String(Indextabelle(Baupreisindexreihe::Wohngebaeude))));
    std::vector<be_Indexzeile> zeilen;
    for (s.execute(); !s.eof(); s.next())
        zeilen.push_back(
            {Indexdatum(int(s.asInteger(0)), s.isNull(1) ? std::nullopt : std::optional<int>(int(s.asInteger(1)))),
             s.isNull(2) ? std::nullopt : std::optional<double>(s.asDouble(2))});
    s.close();
    t.commit();
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const be_Indexzeile &a, const be_Indexzeile &b) { return a.datum < b.datum; });
    return zeilen;
}

// 1 July or the 15th of February, May, August, November.
bool be_Indexstichtag(const QDate &d)
{
    return (d.month() == 7 && d.day() == 1) || (d.day() == 15 && d.month() % 3 == 2);
}

// The index at the contract date as the recalculation's index step finds
// it: a reference date with its own row takes that row's value to one
// decimal; otherwise the latest row not after the date, to one decimal,
// unrounded after the last row. None where the series holds no value there
// (nothing is invented).
std::optional<double> be_Index(const std::vector<be_Indexzeile> &reihe, const QDate &d)
{
    if (reihe.empty())
        return std::nullopt;
    if (be_Indexstichtag(d) && d <= reihe.back().datum)
        for (const be_Indexzeile &z : reihe)
            if (z.datum == d)
                return z.wert ? std::optional<double>(double(be_R(1, *z.wert))) : std::nullopt;
    const be_Indexzeile *gueltig = nullptr;
    for (const be_Indexzeile &z : reihe)
        if (z.datum <= d)
            gueltig = &z;
    if (!gueltig || !gueltig->wert)
        return std::nullopt;
    if (d > reihe.back().datum)
        return gueltig->wert;
    const double r = double(be_R(1, *gueltig->wert));
    return r < 0.01 ? *gueltig->wert : r;
}

// Three significant digits from 1,000 on (the rounded Sachwert).
double be_Drei_Stellen(double wert)
{
    const qint64 v = qint64(be_R(0, wert));
    const int k = int(QString::number(v).size());
    if (k <= 3)
        return double(v);
    const long double f = std::pow(10.0L, k - 3);
    return double(be_R(0, v / f) * f);
}

// The capitalisation rate in percent the price implies (the iteration of
// the Sachwert summary); none when it cannot be formed.
std::optional<double> be_Liegenschaftszins(double reinertrag, double kaufpreis, double bodenwert, double restnutzung)
{
    if (be_Ist_Null(kaufpreis))
        return std::nullopt;
    const long double re = reinertrag, kp = kaufpreis, a = kaufpreis - bodenwert, n = restnutzung;
    long double p = re / kp;
    for (int k = 1;; ++k) {
        const long double p0 = p;
        const long double q = 1 + p;
        if (std::fabs(double(1 - q)) < 1e-9)
            return std::nullopt;
        const long double qn = std::pow(q, n);
        if (!std::isfinite(double(qn)) || be_Ist_Null(double(qn - 1)))
            return std::nullopt;
        p = re / kp - (a / kp) * (q - 1) / (qn - 1);
        if (!std::isfinite(double(p)))
            return std::nullopt;
        if (std::fabs(double(p - p0)) < 1e-5 || k > 500)
            break;
    }
    return double(be_R(2, 100 * p));
}

QVariant be_Wert(std::optional<double> w)
{
    return w ? QVariant(*w) : QVariant();
}

// The building of a built-up contract, its rents from its units and its
// value by the cost approach.
struct be_Bau {
    QVariant index; // NHK_BAUPREISINDEX at the contract date
    QVariant stichtag, ohneZuschlag, herstellung, herstellungIbnk, awmProz, awmWert, zeitwert, wert;
    double gnd = 80;
    int alter = 0, rnd = 0;
    // rents: [local, actual] per month and year, private and commercial
    std::optional<double> monat[2], jahrP[2], jahrG[2], jahr[2];
    double gewerbeanteil = 0;
    double flaecheP = 0, flaecheG = 0;
};

be_Bau be_Bau_Rechnen(const be_Vertrag &v, const be_Gebaeudetyp &typ, double bgf, bool privat, bool unvermietet,
                      const std::vector<be_Indexzeile> &reihe)
{
    be_Bau b;
    b.gnd = typ.gnd[v.standard] ? std::nearbyint(*typ.gnd[v.standard]) : 80;
    b.alter = v.jahr - v.baujahr;
    // the linear remaining life the models give without modernisation points
    b.rnd = std::max(0, int(b.gnd) - b.alter);
    // production cost: NHK of the base year 2010 (index 100) to the contract date
    if (const std::optional<double> index = be_Index(reihe, v.datum)) {
        b.index = *index;
        const double stichtag = double(be_R(2, static_cast<long double>(typ.nhk[v.standard]) * *index / 100.0L));
        const long double ohne = static_cast<long double>(stichtag) * bgf;
        const double hw = double(be_R(2, ohne));
        const double obnk = double(be_R(2, static_cast<long double>(hw)));
        const double ibnk = double(be_R(2, 1.0L * obnk)); // regional factor 1, no incidental costs (NHK 2010)
        const double awm = double(be_R(2, (1 - b.rnd / static_cast<long double>(b.gnd)) * 100)); // linear
        // the depreciation never more than the cost: a building depreciated in full is worth 0
        const double awmWert = std::min(ibnk, double(be_R(1, be_R(2, awm) * (static_cast<long double>(ibnk) * 0.01L))));
        const double zeitwert = double(be_R(2, static_cast<long double>(ibnk) - awmWert));
        b.stichtag = stichtag;
        b.ohneZuschlag = double(ohne);
        b.herstellung = hw;
        b.herstellungIbnk = ibnk;
        b.awmProz = awm;
        b.awmWert = awmWert;
        b.zeitwert = zeitwert;
        b.wert = double(be_R(2, static_cast<long double>(zeitwert)));
    }
    // the units' rents summed as the buildings module sums them
    double ort[2] = {}, tat[2] = {}; // [commercial, private]
    for (double f : v.einheiten) {
        ort[privat] += v.miete * f;
        tat[privat] += v.mieteTat * f;
        (privat ? b.flaecheP : b.flaecheG) += f;
    }
    const auto summen = [&b](int i, const double s[2]) {
        b.monat[i] = s[0] + s[1] == 0.0 ? std::nullopt : std::optional<double>(s[0] + s[1]);
        b.jahrP[i] = 12 * s[1];
        b.jahrG[i] = 12 * s[0];
        b.jahr[i] = *b.jahrP[i] + *b.jahrG[i];
    };
    summen(0, ort);
    if (!unvermietet)
        summen(1, tat);
    b.gewerbeanteil = privat ? 0 : 100;
    return b;
}

// Writes the planned contracts of one block in one transaction.
void be_Block_Schreiben(fb::Database &db, const std::vector<be_Vertrag> &block,
                        const std::vector<be_Gebaeudetyp> &gebaeudetypen, const std::vector<be_Indexzeile> &reihe)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    qint64 nFlurstuecke = 0, nNutzungen = 0, nGebaeude = 0, nEinheiten = 0;
    for (const be_Vertrag &v : block) {
        nFlurstuecke += qint64(v.flurstuecke.size());
        // only agricultural land and other areas keep uses of their parcels
        if (v.typ.art == 4 || v.typ.art == 19)
            nNutzungen += qint64(v.flurstuecke.size());
        nGebaeude += v.gebaeudetyp >= 0 ? 1 : 0;
        nEinheiten += qint64(v.einheiten.size());
    }
    const qint64 n = qint64(block.size());
    qint64 vertrag = be_Schluessel(db, t, "VERTRAGSDATEN", n);
    qint64 memo = be_Schluessel(db, t, "MEMOFELDER", n * kMemosJeVertrag);
    qint64 grundbuch = be_Schluessel(db, t, "GRUNDBUCH", n);
    qint64 flurstueck = be_Schluessel(db, t, "FLURSTUECKE", nFlurstuecke);
    qint64 nutzung = be_Schluessel(db, t, "NUTZUNGEN", nNutzungen);
    qint64 gebaeude = be_Schluessel(db, t, "GEBAEUDE", nGebaeude);
    qint64 nhk = be_Schluessel(db, t, "NHK_2010", nGebaeude);
    qint64 rnd = be_Schluessel(db, t, "RND_BESTIMMUNG", nGebaeude);
    qint64 einheit = be_Schluessel(db, t, "MIETEINHEITEN", nEinheiten);

    be_Schreiber zeile(db, t);
    for (const be_Vertrag &v : block) {
        for (int m = 0; m < kMemosJeVertrag; ++m)
            zeile(tMemo, {memo + m});
        const be_Ort &ort = kOrte[v.ort];
        const int art = v.typ.art;
        const bool bebaut = be_Bebaut(art);
        const bool unvermietet = be_Unvermietet(art, v.zustand);
        const bool mitPreis = !v.kaufpreis.isNull() && v.flaeche > 0;
        const double kp = v.kaufpreis.toDouble();
        // the price per m² unrounded; the cleaned area and price (no special
        // features, no deviating sub-areas, no extras) and the relative land
        // value rounded to cents. A contract without a price
        // has the prices of 0 its save derives, but no relative land value.
        const double gfb = double(be_R(2, v.flaeche));
        QVariant preisQm, bereinigt, bereinigtQm, relativ;
        if (v.flaeche > 0) {
            preisQm = double(static_cast<long double>(kp) / v.flaeche);
            const long double b = be_R(2, be_R(2, kp));
            bereinigt = double(b);
            bereinigtQm = double(be_R(2, b / gfb));
        }
        if (mitPreis)
            relativ = double(be_R(2, static_cast<long double>(kp) / gfb));
        // agricultural land: the soil quality of its uses
        QVariant bonitaet;
        std::vector<double> emz;
        if (art == 4) {
            long double summeEmz = 0, summeFlaeche = 0;
            for (size_t i = 0; i < v.flurstuecke.size(); ++i) {
                emz.push_back(double(be_R(0, be_R(0, v.flurstuecke[i]) * v.ackerzahl[i] / 100)));
                summeEmz += emz.back();
                summeFlaeche += v.flurstuecke[i];
            }
            bonitaet = double(be_R(0, summeEmz / summeFlaeche * 100));
        }
        const QString plz = QString::fromLatin1(ort.plz);
        const QString ortsname = QString::fromUtf8(ort.name);
        zeile(tVertrag,
              {vertrag, QString::number(v.regNr), v.regNr, v.eingang.year(), kGutachterausschuss, art, v.typ.teilmarkt,
               v.typ.objektart, v.notar, QStringLiteral("UR %1/%2").arg(v.regNr % 997 + 1).arg(v.jahr), v.datum,
               v.eingang, v.vertragstyp, v.verkaeufer, v.kaeufer, v.kaufpreis, preisQm, plz, plz, ortsname, v.strasse,
               v.hausnummer, v.flaeche, v.geeignet, QStringLiteral("Beispiel"), v.eingang, v.abgeschlossen ? 1 : 0,
               memo, memo + 1, memo + 2, memo + 3, relativ,
               // the relative land value at its place (no surcharges)
               relativ, bonitaet,
               // no plausibility check ran yet, as with every new contract
               QStringLiteral("ungeprüft")});

        // the building law, and for developing land the preconditions that
        // give its stage (the page keeps only what they allow)
        const be_Baurecht recht = be_Baurecht_Von(v, vertrag);
        const bool werdend = art == 3;
        const bool sicherung = recht.sicherung;
        const bool landwirtschaft = art == 4 || art == 19;
        QVariant wartezeit, risiken;
        if (werdend) {
            wartezeit = v.wartezeit[0] + v.wartezeit[1] + v.wartezeit[2] + v.wartezeit[3];
            risiken = v.risiko[0] + v.risiko[1] + v.risiko[2];
        }
        auto nurWerdend = [werdend](const QVariant &w) { return werdend ? w : be_Null(); };
        // built-up plots: the land value from the standard land value, a
        // condominium's by its co-ownership share
        const bool wohnung = art == 5 || art == 6 || art == 13 || art == 14;
        const double anteil = v.wohnflaeche > 0 ? be_Runden(1000.0 / v.anzahlWte, 0.1) : 0;
        const double bafrei = double(be_R(2, v.bodenwert));
        // the other plots: the land value the entry window derives from the
        // standard land value (a condominium right without building has no
        // share, and no land value)
        const QVariant bodenwert =
            bebaut ? QVariant(double(be_R(2, static_cast<long double>(gfb) * bafrei * (wohnung ? anteil / 1000 : 1.0))))
            : art == 11 || art == 12 ? be_Null()
                                     : QVariant(double(be_R(2, static_cast<long double>(gfb) * v.bodenwert)));
        // building land: the price adjusted to the standard land value as
        // its result page derives it (no adjustment chosen, the reference
        // free of contributions); the adjusted price is the cleaned price
        // per m²
        QVariant brwBafrei, angepasst, aenderung;
        if (art == 1) {
            const long double referenz = be_R(2, v.bodenwert);
            const long double preis = bereinigtQm.toDouble();
            brwBafrei = double(referenz);
            angepasst = double(preis);
            if (!be_Ist_Null(double(preis)) && !be_Ist_Null(double(referenz)))
                aenderung = double(be_R(3, preis / referenz));
        }
        zeile(tLand, {vertrag, memo + 4, QDate(v.jahr, 1, 1), v.bodenwert, recht.stufe,
                      // the zone's kind of use: agricultural land (LW), else that of the plot or WA
                      art == 4 ? QVariant(26) : QVariant(recht.artNutzung > 0 ? recht.artNutzung : kWA),
                      be_Schluessel_Oder_Null(recht.artNutzung), be_Schluessel_Oder_Null(recht.planungsrecht),
                      be_Schluessel_Oder_Null(recht.bauweise), be_Schluessel_Oder_Null(recht.typ),
                      sicherung ? QVariant(1) : be_Null(), sicherung ? QVariant(vertrag % 3 == 0 ? 2 : 1) : be_Null(),
                      0.0, 0.0, gfb, bereinigt, bereinigtQm, art == 1 ? bereinigtQm : be_Null(),
                      werdend && !bereinigtQm.isNull()
                          ? QVariant(double(be_R(2, static_cast<long double>(bereinigtQm.toDouble()) / v.bodenwert)))
                          : be_Null(),
                      bebaut ? QVariant(bafrei) : be_Null(), bebaut ? QVariant(bafrei) : be_Null(), bodenwert,
                      nurWerdend(recht.sicherung ? 1 : 0), nurWerdend(recht.verbindlich ? 1 : 0),
                      nurWerdend(recht.bodenordnung ? 1 : 0), nurWerdend(1), nurWerdend(recht.werdendStufe),
                      nurWerdend(v.wartezeit[0]), nurWerdend(v.wartezeit[1]), nurWerdend(v.wartezeit[2]),
                      nurWerdend(v.wartezeit[3]), wartezeit, nurWerdend(v.risiko[0]), nurWerdend(v.risiko[1]),
                      nurWerdend(v.risiko[2]), risiken, brwBafrei, angepasst, angepasst, aenderung});
        zeile(tFrei, {vertrag, art});
        zeile(tGrundbuch, {grundbuch, vertrag, QString::fromUtf8(ort.name), QString::number(v.blatt)});
        for (size_t i = 0; i < v.flurstuecke.size(); ++i) {
            zeile(tFlurstueck,
                  {flurstueck, grundbuch, QString::fromUtf8(ort.gemarkung), QString::number(v.flur),
                   QString::number(v.flurstueck + int(i)),
                   // the main parcel has no denominator (NULL, as the GIS links look for)
                   i == 0 ? QVariant() : QVariant(QStringLiteral("1")), v.flurstuecke[i], i == 0 ? 1 : 0, v.strasse});
            if (landwirtschaft) {
                zeile(tNutzung, {nutzung, flurstueck, QString::fromUtf8(be_Nutzungsart(art)), v.flurstuecke[i],
                                 art == 4 ? QVariant(v.ackerzahl[i]) : be_Null(), be_Null(),
                                 art == 4 ? QVariant(emz[i]) : be_Null()});
                ++nutzung;
            }
            ++flurstueck;
        }
        zeile(tSperre, {vertrag});
        QVariant relKaufpreis;
        if (v.gebaeudetyp >= 0) {
            const be_Gebaeudetyp &g = gebaeudetypen[size_t(v.gebaeudetyp)];
            const int wohneinheiten = art == 6 || art == 14 || v.gebaeudetyp >= kBuero ? 0 : int(v.einheiten.size());
            const int gewerbe = int(v.einheiten.size()) - wohneinheiten;
            const bool privat = wohneinheiten > 0;
            const double bgf = be_Runden(v.wohnflaeche * (v.gebaeudetyp >= 4 ? 1.3 : 1.45), 1);
            const be_Bau b = be_Bau_Rechnen(v, g, bgf, privat, unvermietet, reihe);
            // the operating costs as a share of the local rent (a fifth of
            // a dwelling's, 15 % of a shop's), in cents as the recalculation
            // derives them from the share; per m² of the rental area
            const double bwkProz = privat ? 20.0 : 15.0;
            const double mieteOrt = b.jahr[0].value_or(0);
            const double flaecheMeh = b.flaecheP + b.flaecheG;
            const double bwk = double(be_R(2, static_cast<long double>(mieteOrt) * bwkProz / 100));
            zeile(tGebaeude, {gebaeude,
                              vertrag,
                              g.art.left(50),
                              1,
                              v.zustand,
                              int(v.einheiten.size()),
                              wohneinheiten,
                              gewerbe,
                              v.gebaeudetyp >= 4 ? 3 : 2,
                              bgf,
                              v.wohnflaeche,
                              v.baujahr,
                              b.alter,
                              int(b.gnd) - b.rnd, // the age the remaining life gives
                              b.gnd,
                              b.gnd,
                              b.rnd,
                              b.rnd,
                              g.nhk[v.standard],
                              g.nhk[v.standard],
                              g.nhk[v.standard],
                              g.nhk[v.standard],
                              3, // NHK 2010
                              2010,
                              2, // gross floor area
                              bgf,
                              100.0, // the base year's own index
                              b.index,
                              b.stichtag,
                              b.ohneZuschlag,
                              b.herstellung,
                              b.herstellung,
                              1.0, // regional factor
                              b.herstellungIbnk,
                              1, // linear depreciation
                              b.awmProz,
                              b.awmWert,
                              b.zeitwert,
                              b.wert,
                              be_Wert(b.monat[0]),
                              be_Wert(b.jahrP[0]),
                              be_Wert(b.jahrG[0]),
                              be_Wert(b.jahr[0]),
                              be_Wert(b.monat[1]),
                              be_Wert(b.jahrP[1]),
                              be_Wert(b.jahrG[1]),
                              be_Wert(b.jahr[1]),
                              b.gewerbeanteil,
                              b.flaecheP,
                              b.flaecheG,
                              flaecheMeh,
                              b.jahr[0] ? QVariant(bwkProz) : be_Null(),
                              b.jahr[0] ? QVariant(bwk) : be_Null(),
                              b.jahr[0] && !be_Ist_Null(flaecheMeh) ? QVariant(bwk / flaecheMeh) : be_Null()});
            zeile(tNhk, {nhk, gebaeude, g.gruppe.left(100), g.art.left(100), g.bezeichnung.left(100), v.standard,
                         double(v.standard), 0, v.standard == 1 ? QVariant(100.0) : be_Null(),
                         v.standard == 2 ? QVariant(100.0) : be_Null(), v.standard == 3 ? QVariant(100.0) : be_Null(),
                         v.standard == 4 ? QVariant(100.0) : be_Null(), v.standard == 5 ? QVariant(100.0) : be_Null(),
                         v.baujahr});
            // the modernisation points of the assessment (the remaining life
            // follows the age: no points method)
            zeile(tRnd, {rnd, gebaeude, 0, v.modernisierung});
            static const char *const kEtagen[] = {"EG", "1. OG", "2. OG", "DG"};
            for (size_t i = 0; i < v.einheiten.size(); ++i) {
                zeile(tMieteinheit, {einheit, gebaeude, vertrag, int(i + 1),
                                     i % 2 ? QStringLiteral("rechts") : QStringLiteral("links"),
                                     QString::fromLatin1(kEtagen[(i / 2) % 4]),
                                     privat                        ? QStringLiteral("Wohnung")
                                     : v.gebaeudetyp == kBuero     ? QStringLiteral("Büro")
                                     : v.gebaeudetyp == kWerkstatt ? QStringLiteral("Werkstatt")
                                                                   : QStringLiteral("Laden"),
                                     privat ? 1 : 0, v.einheiten[i], v.miete, v.miete * v.einheiten[i],
                                     be_Tatsaechliche_Miete(unvermietet, v.mieteTat),
                                     be_Tatsaechliche_Miete(unvermietet, v.mieteTat * v.einheiten[i])});
                ++einheit;
            }
            // the Sachwert summary: the building's sums, the land, the
            // income and price ratios
            const auto r2 = [](std::optional<double> w) { return double(be_R(2, w.value_or(0))); };
            const double gebaeudewert = r2(b.wert.isNull() ? std::nullopt : std::optional<double>(b.wert.toDouble()));
            const double mieteJahr = r2(b.jahr[0]);
            const double flaecheMe = r2(b.flaecheP + b.flaecheG);
            const double flaecheP = r2(b.flaecheP);
            const double zwsumme = gebaeudewert + bodenwert.toDouble();
            const double kpb = bereinigt.toDouble();
            const auto quotient = [](double a, double n) { return be_Ist_Null(n) ? be_Null() : QVariant(a / n); };
            const double bwkSumme = r2(b.jahr[0] ? std::optional<double>(bwk) : std::nullopt);
            const double reinertrag = mieteJahr - bwkSumme;
            QVariant zins, negativ;
            if (mieteJahr != 0.0)
                if (const std::optional<double> z =
                        be_Liegenschaftszins(double(be_R(2, static_cast<long double>(mieteOrt) - bwkSumme)), kpb,
                                             bodenwert.toDouble(), b.rnd)) {
                    zins = *z;
                    negativ = *z < 0 ? 1 : 0;
                }
            zeile(tSachwert,
                  {vertrag,
                   gebaeudewert,
                   0.0,
                   gebaeudewert,
                   zwsumme,
                   zwsumme,
                   be_Drei_Stellen(zwsumme),
                   mieteJahr,
                   r2(b.jahrG[0]),
                   r2(b.jahrP[0]),
                   r2(b.monat[0]),
                   r2(b.jahr[1]),
                   r2(b.jahrG[1]),
                   r2(b.jahrP[1]),
                   r2(b.monat[1]),
                   r2(b.flaecheG),
                   flaecheP,
                   flaecheMe,
                   bwkSumme,
                   reinertrag,
                   quotient(kpb, mieteJahr),
                   quotient(kpb, reinertrag),
                   2,
                   bgf,
                   quotient(kpb, bgf),
                   quotient(kpb, flaecheMe),
                   kpb,
                   quotient(kpb, flaecheP),
                   kpb - bodenwert.toDouble(),
                   b.wert.isNull() || be_Ist_Null(zwsumme) ? be_Null() : QVariant(double(be_R(2, kpb / zwsumme))),
                   zins,
                   negativ});
            // a condominium's price per m² of its living (or usable) area, in half euros
            if (wohnung)
                relKaufpreis = double(be_R(0, 2 * (static_cast<long double>(kp) / v.wohnflaeche)) / 2);
            ++gebaeude;
            ++nhk;
            ++rnd;
        }
        if (be_Wohnungseigentum(art))
            zeile(tTeileigentum, {vertrag, v.teTeilmarkt, anteil > 0 ? QVariant(anteil) : be_Null(), 1000, v.raeume,
                                  v.zustand == 1 ? 1 : 2, relKaufpreis, v.anzahlWte, v.anzahlWte > 12 ? 5 : 3,
                                  wohnung ? QVariant(v.modernisierung) : be_Null()});
        ++vertrag;
        ++grundbuch;
        memo += kMemosJeVertrag;
    }
    t.commit();
}

// --- what the program stores with every contract ---------------------------------------
//
// The defaults the program gives a contract's rows where the clerk enters
// nothing: an unchanged save of a stored contract fills each empty one (a
// land row those its contract's kind keeps), so every example holds them.
// The examples choose no conversion of the land value or of the price, as
// a clerk may: the two main switches are off, the others keep their
// defaults.
const char *const kVorgaben[] = {
    "UPDATE VERTRAGSDATEN SET FLAG_BPI = COALESCE(FLAG_BPI, 0), FLAG_LIEGZINS = COALESCE(FLAG_LIEGZINS, 0), "
    "FLAG_MARKTANP = COALESCE(FLAG_MARKTANP, 0), FLAG_VERGLEICH = COALESCE(FLAG_VERGLEICH, 0), FLAG_WERTFAKT = "
    "COALESCE(FLAG_WERTFAKT, 0), FLAG_SONST1 = COALESCE(FLAG_SONST1, 0), FLAG_SONST2 = COALESCE(FLAG_SONST2, 0), "
    "FLAG_SONST3 = COALESCE(FLAG_SONST3, 0), FLAG_BRW_VORSCHLAG = COALESCE(FLAG_BRW_VORSCHLAG, 0), FLAG_WERTFAKT_2 = "
    "COALESCE(FLAG_WERTFAKT_2, 0), FLAG_BEMERKUNG = COALESCE(FLAG_BEMERKUNG, 0), BESONDERHEITEN_FLAG = "
    "COALESCE(BESONDERHEITEN_FLAG, 0), GEMEINBEDARF_FELD_1 = COALESCE(GEMEINBEDARF_FELD_1, 0), ARRONDIERUNG_FLAG = "
    "COALESCE(ARRONDIERUNG_FLAG, 0)",
    // a condominium lists the plan numbers of its units
    "UPDATE VERTRAGSDATEN V SET AUFTEILUNGSPLAN_NR = (SELECT LEFT(LIST(COALESCE(M.PLAN_NR, ''), ', '), 50) FROM "
    "GEBAEUDE G JOIN MIETEINHEITEN M ON M.ID_GEBAEUDE = G.ID WHERE G.ID_VERTRAGSDATEN = V.ID) WHERE "
    "V.AUFTEILUNGSPLAN_NR IS NULL AND V.ART IN (5, 6, 11, 12, 13, 14)",
    "UPDATE UNBEBAURLAND SET BRW_NICHTENTHBEITR_FLAG = COALESCE(BRW_NICHTENTHBEITR_FLAG, 1), BES_FL_LF_WEGEN_FLAG = "
    "COALESCE(BES_FL_LF_WEGEN_FLAG, 0), BRW_ENTWICKLUNGSSTUFE = COALESCE(BRW_ENTWICKLUNGSSTUFE, 0), BRW_ART = "
    "COALESCE(BRW_ART, 0), BRW_BASITUATION = COALESCE(BRW_BASITUATION, 0), BW_ANP_FLAECHE_ART2 = "
    "COALESCE(BW_ANP_FLAECHE_ART2, 6), BW_ANP_FLAECHE_ART = COALESCE(BW_ANP_FLAECHE_ART, 1), BW_ANP_GRZ_ART2 = "
    "COALESCE(BW_ANP_GRZ_ART2, 3), BW_ANP_GFZ_ART2 = COALESCE(BW_ANP_GFZ_ART2, 1), BW_ANP_ZEIT_ART2 = "
    "COALESCE(BW_ANP_ZEIT_ART2, 8), BW_ANP_FLAECHE_QUELLE = COALESCE(BW_ANP_FLAECHE_QUELLE, ''), "
    "BW_ANP_FLAECHE_GRUPPE = COALESCE(BW_ANP_FLAECHE_GRUPPE, ''), BW_ANP_GRZ_QUELLE = COALESCE(BW_ANP_GRZ_QUELLE, "
    "''), BW_ANP_GRZ_GRUPPE = COALESCE(BW_ANP_GRZ_GRUPPE, ''), BW_ANP_GFZ_QUELLE = COALESCE(BW_ANP_GFZ_QUELLE, ''), "
    "BW_ANP_GFZ_GRUPPE = COALESCE(BW_ANP_GFZ_GRUPPE, ''), BW_ANP_ZEIT_QUELLE = COALESCE(BW_ANP_ZEIT_QUELLE, ''), "
    "BW_ANP_ZEIT_GRUPPE = COALESCE(BW_ANP_ZEIT_GRUPPE, ''), BW_ANP_BAUWEISE_QUELLE = "
    "COALESCE(BW_ANP_BAUWEISE_QUELLE, ''), BW_ANP_BAUWEISE_GRUPPE = COALESCE(BW_ANP_BAUWEISE_GRUPPE, ''), "
    "BW_ANP_BAULNUTZ_QUELLE = COALESCE(BW_ANP_BAULNUTZ_QUELLE, ''), BW_ANP_BAULNUTZ_GRUPPE = "
    "COALESCE(BW_ANP_BAULNUTZ_GRUPPE, ''), BW_ANPASSUNG_FLAG = COALESCE(BW_ANPASSUNG_FLAG, 0), BW_ANP_ZEIT_FLAG = "
    "COALESCE(BW_ANP_ZEIT_FLAG, 1), BW_ANP_LAGE_FLAG = COALESCE(BW_ANP_LAGE_FLAG, 1), BW_ANP_GFZ_FLAG = "
    "COALESCE(BW_ANP_GFZ_FLAG, 1), BW_ANP_GRZ_FLAG = COALESCE(BW_ANP_GRZ_FLAG, 1), BW_ANP_FLAECHE_FLAG = "
    "COALESCE(BW_ANP_FLAECHE_FLAG, 1), BW_ANP_BAULNUTZ_FLAG = COALESCE(BW_ANP_BAULNUTZ_FLAG, 1), "
    "BW_ANP_BAUWEISE_FLAG = COALESCE(BW_ANP_BAUWEISE_FLAG, 1), BW_ANP_GRDSTFORM_FLAG = "
    "COALESCE(BW_ANP_GRDSTFORM_FLAG, 1)",
    // agricultural land and other areas: the standard land value of
    // agricultural land, dated as the building land's at capture
    "UPDATE UNBEBAURLAND U SET NUTZUNG_A = COALESCE(NUTZUNG_A, 0), NUTZUNG_B = COALESCE(NUTZUNG_B, 0), "
    "BR_ENTWICKLUNGSSTUFE = COALESCE(BR_ENTWICKLUNGSSTUFE, 0), BR_ART = COALESCE(BR_ART, 0), BR_BASITUATION = "
    "COALESCE(BR_BASITUATION, 0), BR_STICHTAG = COALESCE(BR_STICHTAG, BRW_STICHTAG) WHERE EXISTS (SELECT 1 FROM "
    "VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN AND V.ART IN (4, 19))",
    // developing land: its planning-law preconditions
    "UPDATE UNBEBAURLAND U SET ENTWICKLUNGSSTUFE_AUTOM = COALESCE(ENTWICKLUNGSSTUFE_AUTOM, 1), PLRECHT_SICHERUNG_FLAG "
    "= COALESCE(PLRECHT_SICHERUNG_FLAG, 0), PLRECHT_VERBINDL_FLAG = COALESCE(PLRECHT_VERBINDL_FLAG, 0), "
    "PLRECHT_BODENORD_FLAG = COALESCE(PLRECHT_BODENORD_FLAG, 0), PLRECHT_VERBINDL_FNP = "
    "COALESCE(PLRECHT_VERBINDL_FNP, 0) WHERE EXISTS (SELECT 1 FROM VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN "
    "AND V.ART = 3)",
    // building land: the conversion of its price to the standard land value
    "UPDATE UNBEBAURLAND U SET BP_ANP_FLAECHE_ART2 = COALESCE(BP_ANP_FLAECHE_ART2, 6), BP_ANP_FLAECHE_ART = "
    "COALESCE(BP_ANP_FLAECHE_ART, 1), BP_ANP_GRZ_ART2 = COALESCE(BP_ANP_GRZ_ART2, 3), BP_ANP_GFZ_ART2 = "
    "COALESCE(BP_ANP_GFZ_ART2, 1), BP_ANP_FLAECHE_QUELLE = COALESCE(BP_ANP_FLAECHE_QUELLE, ''), "
    "BP_ANP_FLAECHE_GRUPPE = COALESCE(BP_ANP_FLAECHE_GRUPPE, ''), BP_ANP_GRZ_QUELLE = COALESCE(BP_ANP_GRZ_QUELLE, "
    "''), BP_ANP_GRZ_GRUPPE = COALESCE(BP_ANP_GRZ_GRUPPE, ''), BP_ANP_GFZ_QUELLE = COALESCE(BP_ANP_GFZ_QUELLE, ''), "
    "BP_ANP_GFZ_GRUPPE = COALESCE(BP_ANP_GFZ_GRUPPE, ''), BP_ANP_BAUWEISE_QUELLE = "
    "COALESCE(BP_ANP_BAUWEISE_QUELLE, ''), BP_ANP_BAUWEISE_GRUPPE = COALESCE(BP_ANP_BAUWEISE_GRUPPE, ''), "
    "BP_ANP_BAULNUTZ_QUELLE = COALESCE(BP_ANP_BAULNUTZ_QUELLE, ''), BP_ANP_BAULNUTZ_GRUPPE = "
    "COALESCE(BP_ANP_BAULNUTZ_GRUPPE, ''), BODENPREISAENDERUNG_FLAG = COALESCE(BODENPREISAENDERUNG_FLAG, 0), "
    "BP_ANPASSUNG_FLAG = COALESCE(BP_ANPASSUNG_FLAG, 0), BP_ANP_LAGE_FLAG = COALESCE(BP_ANP_LAGE_FLAG, 1), "
    "BP_ANP_GFZ_FLAG = COALESCE(BP_ANP_GFZ_FLAG, 1), BP_ANP_GRZ_FLAG = COALESCE(BP_ANP_GRZ_FLAG, 1), "
    "BP_ANP_FLAECHE_FLAG = COALESCE(BP_ANP_FLAECHE_FLAG, 1), BP_ANP_BAULNUTZ_FLAG = COALESCE(BP_ANP_BAULNUTZ_FLAG, "
    "1), BP_ANP_BAUWEISE_FLAG = COALESCE(BP_ANP_BAUWEISE_FLAG, 1), BP_ANP_GRDSTFORM_FLAG = "
    "COALESCE(BP_ANP_GRDSTFORM_FLAG, 1), BP_ANP_ZUSCHLAEGE_FLAG = COALESCE(BP_ANP_ZUSCHLAEGE_FLAG, 0) WHERE EXISTS "
    "(SELECT 1 FROM VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN AND V.ART = 1)",
    // buildings: special parts and fittings as amounts, surcharges in percent
    "UPDATE GEBAEUDE SET BBW_ART = COALESCE(BBW_ART, 1), BBZ_ART = COALESCE(BBZ_ART, 1), BEW_ART = COALESCE(BEW_ART, "
    "1), BEZ_ART = COALESCE(BEZ_ART, 1), NHK_ZUAB_ART = COALESCE(NHK_ZUAB_ART, 2), ZUSEINFLUSS_FLAG = "
    "COALESCE(ZUSEINFLUSS_FLAG, 0), ENERGIEBEDARF_NACH = COALESCE(ENERGIEBEDARF_NACH, 0)",
    "UPDATE NHK_2010 SET CHECK_KORR8_TH = COALESCE(CHECK_KORR8_TH, 0), CHECK_KORR9_TH = COALESCE(CHECK_KORR9_TH, 0), "
    "CHECK_KORR88_TH = COALESCE(CHECK_KORR88_TH, 0), CHECK_KORR99_TH = COALESCE(CHECK_KORR99_TH, 0)",
    "UPDATE TEILEIGENTUM SET BESBAUT_ART = COALESCE(BESBAUT_ART, 1), BESEINR_ART = COALESCE(BESEINR_ART, 1), "
    "INVENTAR_ART = COALESCE(INVENTAR_ART, 1)",
};

// Runs statements without parameters, in order.
void be_Ausfuehren(fb::Database &db, fb::Transaction &t, std::span<const char *const> anweisungen)
{
    for (const char *sql : anweisungen) {
        fb::Statement s(&db, &t);
        s.setSql(QString::fromUtf8(sql));
        s.execute();
    }
}

// Fills the defaults and gives every contract of a hereditary building
// right its ground-lease row, as its page makes one: with the remark's
// memo, the buyer kind 0 and the land value of the land row (where there
// is one).
void be_Vorgaben_Eintragen(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    be_Ausfuehren(db, t, kVorgaben);
    fb::Statement vertraege(&db, &t);
    vertraege.setSql(QStringLiteral("SELECT V.ID, U.BODENWERT FROM VERTRAGSDATEN V LEFT JOIN UNBEBAURLAND U ON "
                                    "U.ID_VERTRAGSDATEN = V.ID WHERE V.ART BETWEEN 7 AND 14 AND NOT EXISTS (SELECT 1 "
                                    "FROM ERBBAU E WHERE E.ID_VERTRAGSDATEN = V.ID) ORDER BY V.ID"));
    std::vector<std::pair<qint64, QVariant>> ohne;
    for (vertraege.execute(); !vertraege.eof(); vertraege.next())
        ohne.emplace_back(vertraege.asInteger(0),
                          vertraege.isNull(1) || be_Ist_Null(vertraege.asDouble(1)) ? be_Null() : vertraege.value(1));
    vertraege.close();
    const qint64 memo = be_Schluessel(db, t, "MEMOFELDER", qint64(ohne.size()));
    const qint64 erbbau = be_Schluessel(db, t, "ERBBAU", qint64(ohne.size()));
    fb::Statement m(&db, &t);
    m.setSql(QStringLiteral("INSERT INTO MEMOFELDER (ID) VALUES (:P0)"));
    fb::Statement e(&db, &t);
    e.setSql(QStringLiteral("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN, ID_BEMERKUNGEN, KAEUFER, BODENWERT) VALUES "
                            "(:P0, :P1, :P2, 0, :P3)"));
    for (size_t i = 0; i < ohne.size(); ++i) {
        m.param(0).setValue(memo + qint64(i));
        m.execute();
        e.param(0).setValue(erbbau + qint64(i));
        e.param(1).setValue(ohne[i].first);
        e.param(2).setValue(memo + qint64(i));
        e.param(3).setValue(ohne[i].second);
        e.execute();
    }
    t.commit();
}

// The lists of the extendable selection fields hold the values the
// contracts use (the notaries, the streets of each place), so that a clerk
// whose fields are restricted to their lists finds them there. Rows already
// in a list stay; new ones are sorted by their key.
const char *const kListenDerVertraege[] = {
    "INSERT INTO N_NOTAR (ID, BEZ) SELECT GEN_ID(G_N_NOTAR, 1), N.BEZ FROM (SELECT DISTINCT NOTAR_AMTSGERICHT AS BEZ "
    "FROM VERTRAGSDATEN WHERE TRIM(COALESCE(NOTAR_AMTSGERICHT, '')) <> '') N WHERE NOT EXISTS (SELECT 1 FROM N_NOTAR "
    "X WHERE X.BEZ = N.BEZ)",
    "UPDATE N_NOTAR SET SORT_ORDER = ID WHERE SORT_ORDER IS NULL",
    "INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) SELECT GEN_ID(G_N_ORT_STRASSE, 1), S.BEZ, S.ORT FROM (SELECT "
    "DISTINCT GR_STRASSE AS BEZ, GR_ORTSNAME AS ORT FROM VERTRAGSDATEN WHERE TRIM(COALESCE(GR_STRASSE, '')) <> '') S "
    "WHERE NOT EXISTS (SELECT 1 FROM N_ORT_STRASSE X WHERE X.BEZ = S.BEZ AND X.ORTNAME IS NOT DISTINCT FROM S.ORT)",
    "UPDATE N_ORT_STRASSE SET SORT_ORDER = ID WHERE SORT_ORDER IS NULL",
};

void be_Listen_Der_Vertraege(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    be_Ausfuehren(db, t, kListenDerVertraege);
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
    "UPDATE UNBEBAURLAND SET LAGEQUALITAET = CASE MOD(ID_VERTRAGSDATEN, 3) WHEN 0 THEN 'einfach' WHEN 1 THEN "
    "'mittel' ELSE 'gut' END, GEBIETSGLIEDERUNG = CASE WHEN MOD(ID_VERTRAGSDATEN, 2) = 0 THEN 'Ortskern' ELSE "
    "'Ortsrand' END, BRW_ZONE = CASE WHEN MOD(ID_VERTRAGSDATEN, 2) = 0 THEN '1' ELSE '2' END",
    // agricultural land: arable or grassland, its parcels with soil figures
    "UPDATE UNBEBAURLAND U SET UEBERW_NUTZUNGSART = CASE WHEN MOD(U.ID_VERTRAGSDATEN, 3) = 0 THEN 'Grünland' ELSE "
    "'Ackerland' END WHERE EXISTS (SELECT 1 FROM VERTRAGSDATEN V WHERE V.ID = U.ID_VERTRAGSDATEN AND V.ART = 4)",
    // now and then a special agricultural area: a vineyard, the first sale
    // of agricultural land of each year and every third after it
    // (joined through the key: an IN over the numbered list would number
    // the list again for every land row)
    "MERGE INTO UNBEBAURLAND U USING (SELECT L.ID FROM (SELECT V.ID, ROW_NUMBER() OVER (PARTITION BY V.REG_JAHR "
    "ORDER BY V.ID) AS NR FROM VERTRAGSDATEN V WHERE V.ART = 4) L WHERE MOD(L.NR, 3) = 1) W ON U.ID_VERTRAGSDATEN = "
    "W.ID WHEN MATCHED THEN "
    "UPDATE SET UEBERW_NUTZUNGSART = 'Weinbau', BES_FL_LF_WEGEN_FLAG = 1",
    // the parcels of grassland are used as grassland, with their grassland
    // figure in place of the arable figure
    "UPDATE NUTZUNGEN N SET NUTZUNGSART = 'Grünland', GZ = AZ, AZ = NULL WHERE EXISTS (SELECT 1 FROM FLURSTUECKE F "
    "JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = G.ID_VERTRAGSDATEN WHERE "
    "F.ID = N.ID_FLURSTUECKE AND U.UEBERW_NUTZUNGSART = 'Grünland')",
    "UPDATE FREIE_DEFINITION F SET FREI_TEXT_3 = (SELECT U.UEBERW_NUTZUNGSART FROM UNBEBAURLAND U WHERE "
    "U.ID_VERTRAGSDATEN = F.ID_VERTRAGSDATEN) WHERE F.ART = 4",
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
        // the use as the land register's code "21-xxx" (agricultural land and
        // other areas keep theirs in the uses of their parcels)
        ausfuehren(QStringLiteral("UPDATE FLURSTUECKE F SET GEMARKUNGSSCHLUESSEL = :P0, GK_R = :P1 + MOD(ID * 37, "
                                  "1500), GK_H = :P2 + MOD(ID * 53, 1500), NUTZUNG = CASE WHEN EXISTS (SELECT 1 FROM "
                                  "GRUNDBUCH G JOIN VERTRAGSDATEN V ON V.ID = G.ID_VERTRAGSDATEN WHERE G.ID = "
                                  "F.ID_GRUNDBUCH AND V.ART IN (4, 19)) THEN NULL ELSE '21-110' END WHERE GEMARKUNG = "
                                  ":P3"),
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
    // the parcel's key as the graphics system writes it and the entry keeps
    // it: "FS", district key (6), Flur (3), numerator (5), denominator (3),
    // sequence (2), each padded with leading zeros
    ausfuehren(QStringLiteral("UPDATE FLURSTUECKE SET GIS_INFOTEXT = 'FS' || LPAD(COALESCE(NULLIF(TRIM("
                              "GEMARKUNGSSCHLUESSEL), ''), GEMARKUNG), 6, '0') || LPAD(FLUR, 3, '0') || "
                              "LPAD(FLURSTUCK_1, 5, '0') || LPAD(COALESCE(FLURSTUCK_2, ''), 3, '0') || '00' WHERE "
                              "TRIM(COALESCE(GEMARKUNG, '')) <> '' AND TRIM(COALESCE(FLUR, '')) <> '' AND "
                              "TRIM(COALESCE(FLURSTUCK_1, '')) <> ''"),
               {});
    be_Ausfuehren(db, t, kStatistikangaben);
    t.commit();
}

// The columns of the national market report figures (the general variant
// of the real-estate market report files), as an office defines them: the
// period, then the counts of the year's sales and the mean prices the
// reports ask for; the program adds the period's condition to each
// statement. A count takes the purchases (contract type 1: no gift, exchange
// or forced sale), a mean price the purchases suitable for evaluation (yes or
// with reservations). Written only into a database that defines none.
struct be_Spalte {
    const char *bez, *sql;
};
#define BE_KAUF "vertragsdaten.VERTRAGSTYP = 1"
#define BE_GEEIGNET BE_KAUF " AND vertragsdaten.GEEIGNET IN (1, 3)"
const be_Spalte kBundesweiteSpalten[] = {
    {"Kaufverträge insgesamt", "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE " BE_KAUF},
    {"unbebaute Bauflächen: Anzahl",
     "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE vertragsdaten.ART = 1 AND " BE_KAUF},
    {"unbebaute Bauflächen: Ø Kaufpreis [€/m²]",
     "SELECT AVG(u.KAUFPREIS_BEREINIGT_QM) AS SPALTENWERT FROM VERTRAGSDATEN JOIN UNBEBAURLAND u ON "
     "u.ID_VERTRAGSDATEN = vertragsdaten.ID WHERE vertragsdaten.ART = 1 AND " BE_GEEIGNET},
    {"bebaute Grundstücke: Anzahl",
     "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE vertragsdaten.ART = 2 AND " BE_KAUF},
    // the price per m² of living area (without flat-rate outbuildings), which
    // only a sale with living area has (not one of an office or workshop)
    {"bebaute Grundstücke: Ø Kaufpreis je m² Wohnfläche [€/m²]",
     "SELECT AVG(s.BERKP_O_NG_WF) AS SPALTENWERT FROM VERTRAGSDATEN JOIN SACHWERT s ON s.ID_VERTRAGSDATEN = "
     "vertragsdaten.ID WHERE vertragsdaten.ART = 2 AND s.FLAECHE_MEH_P > 0 AND " BE_GEEIGNET},
    {"Wohnungseigentum: Anzahl",
     "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE vertragsdaten.ART = 5 AND " BE_KAUF},
    {"Wohnungseigentum: Ø Kaufpreis je m² Wohnfläche [€/m²]",
     "SELECT AVG(t.REL_KAUFPREIS) AS SPALTENWERT FROM VERTRAGSDATEN JOIN TEILEIGENTUM t ON t.ID_VERTRAGSDATEN = "
     "vertragsdaten.ID WHERE vertragsdaten.ART = 5 AND " BE_GEEIGNET},
};
#undef BE_GEEIGNET
#undef BE_KAUF

void be_Bundesweite_Spalten(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM STATISTIK_DYN) + (SELECT COUNT(*) FROM EINSTELLUNGEN WHERE "
                            "GRUPPE = 'IMBD') FROM RDB$DATABASE"));
    s.execute();
    const bool vorhanden = s.asInteger(0) > 0;
    s.close();
    if (vorhanden) {
        t.commit();
        return;
    }
    fb::Statement spalte(&db, &t);
    spalte.setSql(QStringLiteral("INSERT INTO STATISTIK_DYN (ID, SPALTENNR, BEZ, SQL) VALUES (GEN_ID(G_STATISTIK_DYN, "
                                 "1), :P0, :P1, :P2)"));
    int nr = 1; // the first column holds the period
    for (const be_Spalte &sp : kBundesweiteSpalten) {
        spalte.param(0).setValue(++nr);
        spalte.param(1).setValue(QString::fromUtf8(sp.bez));
        spalte.param(2).setValue(QString::fromLatin1(sp.sql));
        spalte.execute();
    }
    s.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) SELECT GEN, 'IMBD', "
                            "'GESAMTSPALTEN', :P0 FROM P_EINSTELLUNGEN"));
    s.param(0).setValue(QString::number(nr));
    s.execute();
    t.commit();
}

} // namespace

void Beispielvertraege_Anlegen(fb::Database &db, int anzahl, quint32 saat, const std::function<void(int)> &fortschritt)
{
    std::vector<be_Gebaeudetyp> typen = be_Gebaeudetypen();
    be_Namen_Der_Datenbank(db, typen);
    be_Planer planer(saat, be_Hoechste_RegNr(db), std::move(typen));
    be_Belegte_Flurstuecke(db, planer);
    const std::vector<be_Indexzeile> reihe = be_Indexreihe(db);
    for (int geschrieben = 0; geschrieben < anzahl;) {
        const int n = std::min(kJeTransaktion, anzahl - geschrieben);
        std::vector<be_Vertrag> block;
        block.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            block.push_back(planer.planen());
        be_Block_Schreiben(db, block, planer.gebaeudetypen(), reihe);
        geschrieben += n;
        if (fortschritt)
            fortschritt(geschrieben);
    }
    // once over all buildings: per block it read every building written so far
    be_NHK2000_Zeilen_Anlegen(db);
    be_Vorgaben_Eintragen(db);
    be_Listen_Der_Vertraege(db);
    be_Statistikangaben_Setzen(db);
    be_Bundesweite_Spalten(db);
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
    Beispieltexte_Eintragen(db);
    db.close();
    db.setForcedWrites(true);
    db.open();
    db.close();
}

} // namespace qz::schema
