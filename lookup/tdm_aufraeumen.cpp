#include "lookup/tdm_aufraeumen.h"

#include "core/dialogs.h"
#include "core/eine_von.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsregeln.h"
#include "platform/firebird/statement.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace qz;
using namespace qz::ungenutzt;

namespace {

// Developing land, by its options.
const Spalten kBauweise = {"BAUW_ART_NUTZUNG", "BAUW_TYP", "BAUWEISE", "BAUW_VOLLGESCHOSSE"};
const Spalten kMass = {"MASS_1",       "MASS_2",      "MASS_3",      "MASS_BPLAN_1", "MASS_BPLAN_2",
                       "MASS_BPLAN_3", "MASS_TATS_1", "MASS_TATS_2", "MASS_TATS_3",  "BAUW_PLANUNGSRECHT"};
const Spalten kErschliessung = {"ERSCHL_ZUSTAND",  "ERSCHL_BEITRAG",  "ANP_ZUSCHLAEGE",  "ANP_ERSCHL",
                                "ANP_STR_AUSBAU",  "ANP_KANALBAU",    "ANP_NATURSCHUTZ", "ANP_SONST1_WERT",
                                "ANP_SONST2_WERT", "ANP_SONST1_TEXT", "ANP_SONST2_TEXT"};
const Spalten kGrundstuecksform = {"GRDST_BREITE", "GRDST_TIEFE", "GRDST_ZUSCHNITT_TXT", "GRDST_ZUSCHNITT_FAKT"};

// Building law that has no meaning for agricultural land and other areas.
const Spalten kBaurecht = {"BAUW_ART_NUTZUNG",   "BAUWEISE",      "BAUW_TYP",
                           "BAUW_VOLLGESCHOSSE", "GENEHMIGUNG35", "BAUW_PLANUNGSRECHT"};

// The entry kinds of special parts, fittings and inventory: a kind other
// than 0 (itemised) loses the items of its kind.
struct Erfassungsart {
    const char *spalte;
    int art; // BAUTEILEINRICHTUNG.ART
};
const Erfassungsart kGebaeudeArten[] = {{"BBW_ART", 1}, {"BBZ_ART", 2}, {"BEW_ART", 3}, {"BEZ_ART", 4}};
const Erfassungsart kTeileigentumArten[] = {{"BESBAUT_ART", 1}, {"BESEINR_ART", 3}, {"INVENTAR_ART", 5}};

// Per entry kind of a row: 1 when the kind is not itemised (other than 0)
// and items of the kind are still there to delete, else 0; named as the
// kind's column.
template <size_t N>
QString Teile_Zu_Loeschen(const Erfassungsart (&arten)[N], const char *schluessel, const char *verweis)
{
    QStringList spalten;
    for (const Erfassungsart &e : arten)
        spalten << QStringLiteral("CASE WHEN %1<>0 AND EXISTS(SELECT 1 FROM BAUTEILEINRICHTUNG B WHERE B.%2=%3 AND "
                                  "B.ART=%4) THEN 1 ELSE 0 END AS %1")
                       .arg(QString::fromLatin1(e.spalte), QString::fromLatin1(verweis),
                            QString::fromLatin1(schluessel))
                       .arg(e.art);
    return spalten.join(QStringLiteral(", "));
}

// The object types of condominiums.
bool istTeileigentum(int art)
{
    return vertragsregeln::Hat_Miteigentumsanteil(art);
}

// Object types without buildings, and those with buildings.
bool ohneGebaeude(int art)
{
    return Eine_Von(art, {0, 1, 3, 4, 7, 9, 19});
}
bool mitGebaeude(int art)
{
    return vertragsregeln::Hat_Gebaeude(art);
}
bool keinTeileigentum(int art)
{
    return !istTeileigentum(art);
}
// object types without a hereditary building right
bool ohneErbbau(int art)
{
    return art < 7 || art > 14;
}
bool ohneLandwirtschaft(int art)
{
    return !Nutzt_Landwirtschaft(art);
}

// The condition of the statement that holds for the contracts whose type
// the rule takes (an empty type counts as 0). The rules ask the type's
// number only within 0 to 19; beyond it they answer as for 99.
QString artBedingung(bool (*gilt)(int art))
{
    const bool sonst = gilt(99);
    QStringList arten;
    for (int art = 0; art <= 19; ++art)
        if (gilt(art) != sonst)
            arten << QString::number(art);
    if (arten.isEmpty())
        return sonst ? QStringLiteral("1=1") : QStringLiteral("1=0");
    return QStringLiteral("COALESCE(V.ART, 0) %1 (%2)")
        .arg(sonst ? QStringLiteral("NOT IN") : QStringLiteral("IN"), arten.join(QStringLiteral(", ")));
}

using Werte = std::initializer_list<std::pair<const char *, QVariant>>;

// A row read: its values by column name in upper case (empty without a row).
struct Zeile {
    std::shared_ptr<const QHash<QString, int>> namen;
    QVariantList werte;

    bool isEmpty() const { return werte.isEmpty(); }
    QVariant value(const QString &spalte) const
    {
        const int i = namen ? namen->value(spalte, -1) : -1;
        return i < 0 ? QVariant() : werte.at(i);
    }
    // By a name of static storage (a literal or an entry of the static
    // lists): its place is found once per thread and statement and kept by
    // the text's address.
    QVariant value(const char *spalte) const
    {
        thread_local std::unordered_map<const char *, std::pair<const QHash<QString, int> *, int>> orte;
        auto &ort = orte[spalte];
        if (ort.first != namen.get())
            ort = {namen.get(), namen ? namen->value(QString::fromLatin1(spalte), -1) : -1};
        return ort.second < 0 ? QVariant() : werte.at(ort.second);
    }
};

// Columns of the contract row the clean-up empties by the object type.
const Spalten kBonitaet = {"BONITAET"};
const Spalten kAufteilungsplan = {"AUFTEILUNGSPLAN_NR"};

// The groups of land-row columns the clean-up empties together. The
// state it reads tells per group whether one of its columns holds a value.
const Spalten kAnzahlBauplaetze = {"ANZAHL_BAUPLAETZE"};
const Spalten kGenehmigung35 = {"GENEHMIGUNG35"};
const Spalten *const kLandgruppen[] = {
    &kLandwirtschaft, &kUmrechnung,    &kAnzahlBauplaetze, &kGFZ10,    &kWerdendesBauland, &kBauweise,
    &kMass,           &kErschliessung, &kGrundstuecksform, &kBaurecht, &kGenehmigung35};

// The place of a group in the list above (-1: none), by its static storage.
int Landgruppe(Spalten g)
{
    for (size_t i = 0; i < std::size(kLandgruppen); ++i)
        if (kLandgruppen[i]->begin() == g.begin())
            return static_cast<int>(i);
    return -1;
}

// The name of a group's flag in the state read; static, as Zeile::value
// keeps the place of a name by the text's address.
const char *Landgruppenflag(int i)
{
    static const char *const namen[] = {"LG_0", "LG_1", "LG_2", "LG_3", "LG_4", "LG_5",
                                        "LG_6", "LG_7", "LG_8", "LG_9", "LG_10"};
    static_assert(std::size(namen) == std::size(kLandgruppen));
    return namen[i];
}

// The statements of one run, all in the edit transaction of the central
// data module, each bound to the contract's key. The statements are the
// module's prepared ones of the session: each reads through the indexes of
// the contract's keys and writes only rows that change.
class Lauf
{
public:
    Lauf(TDM_Datenbanken &dm, int id)
        : m_dm(dm)
        , m_id(id)
    { }

    // The executed statement with the contract's key as parameter ID (and
    // further named values); a select stands on its first row, its cursor
    // is the caller's to close.
    fb::Statement &oeffnen(const QString &sql, Werte werte = {})
    {
        fb::Statement &s = m_dm.Vorbereitete_Anweisung(sql);
        if (fb::Param *id = s.params().find(QStringLiteral("ID")))
            id->setValue(m_id);
        for (const auto &[name, wert] : werte)
            s.param(QString::fromLatin1(name)).setValue(wert);
        s.execute();
        return s;
    }

    void ausfuehren(const QString &sql, Werte werte = {}) { oeffnen(sql, werte).close(); }

    // The first row of a select with the contract's key; the values by
    // column name (empty when there is no row).
    Zeile zeile(const QString &sql)
    {
        fb::Statement &s = oeffnen(sql);
        Zeile z;
        if (!s.eof()) {
            // the column names of a statement, indexed once per thread
            // (workstations on two threads clean up side by side)
            thread_local QHash<QString, std::shared_ptr<const QHash<QString, int>>> namen;
            auto &n = namen[sql];
            if (!n) {
                auto index = std::make_shared<QHash<QString, int>>();
                for (int i = 0; i < s.columnCount(); ++i)
                    index->insert(s.column(i).name.toUpper(), i);
                n = std::move(index);
            }
            z.namen = n;
            z.werte.reserve(s.columnCount());
            for (int i = 0; i < s.columnCount(); ++i)
                z.werte << s.value(i);
        }
        s.close();
        return z;
    }

    // Sets the columns of the contract's row of a table to NULL; a row
    // whose columns are all empty already is not written.
    void leeren(const char *tabelle, const char *schluessel, const QStringList &spalten)
    {
        QStringList zuweisungen, gefuellt;
        for (const QString &s : spalten) {
            zuweisungen << s + QStringLiteral("=NULL");
            gefuellt << s + QStringLiteral(" IS NOT NULL");
        }
        ausfuehren(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:ID AND (%4)")
                       .arg(QString::fromLatin1(tabelle), zuweisungen.join(QStringLiteral(", ")),
                            QString::fromLatin1(schluessel), gefuellt.join(QStringLiteral(" OR "))));
    }
    void leereVertrag(const QStringList &spalten) { leeren("VERTRAGSDATEN", "ID", spalten); }
    void leereLand(const QStringList &spalten)
    {
        if (m_hatLand)
            leeren("UNBEBAURLAND", "ID_VERTRAGSDATEN", spalten);
    }
    // Deletes the contract's rows of a table that holds some.
    void loeschen(bool hat, const char *tabelle)
    {
        if (hat)
            ausfuehren(QStringLiteral("DELETE FROM %1 WHERE ID_VERTRAGSDATEN=:ID").arg(QString::fromLatin1(tabelle)));
    }

    int id() const { return m_id; }
    bool m_hatLand = false;

private:
    TDM_Datenbanken &m_dm;
    int m_id;
};

int ganzzahl(const Zeile &zeile, const char *spalte)
{
    // an empty value counts as 0
    return zeile.value(spalte).toInt();
}

// The columns of one row the clean-up empties, gathered in order: it keeps
// the lists, not their columns, so every list it takes is one of static
// storage.
class Leerung
{
public:
    void dazu(Spalten spalten) { m_gruppen.push_back(spalten); }
    bool enthaelt(const char *spalte) const
    {
        const std::string_view name(spalte);
        return std::any_of(m_gruppen.begin(), m_gruppen.end(), [name](Spalten g) {
            return std::any_of(g.begin(), g.end(), [name](const char *s) { return name == s; });
        });
    }
    // the columns, each once, in the order they came
    QStringList spalten() const
    {
        QStringList namen;
        QSet<QString> gesehen;
        for (Spalten g : m_gruppen)
            for (const char *s : g) {
                const QString n = QString::fromLatin1(s);
                if (!gesehen.contains(n)) {
                    gesehen.insert(n);
                    namen << n;
                }
            }
        return namen;
    }
    // Whether one of the columns still holds a value in the row as read.
    bool gefuellt(const Zeile &zeile) const
    {
        return std::any_of(m_gruppen.begin(), m_gruppen.end(), [&zeile](Spalten g) {
            return std::any_of(g.begin(), g.end(), [&zeile](const char *s) {
                const QVariant v = zeile.value(s);
                return v.isValid() && !v.isNull();
            });
        });
    }
    // The same of the land row, whose groups the row as read answers with
    // one flag each (a group it does not know counts as holding a value:
    // the emptying statement itself asks for one).
    bool gruppeGefuellt(const Zeile &zeile) const
    {
        return std::any_of(m_gruppen.begin(), m_gruppen.end(), [&zeile](Spalten g) {
            const int i = Landgruppe(g);
            return i < 0 || zeile.value(Landgruppenflag(i)).toInt() != 0;
        });
    }

private:
    std::vector<Spalten> m_gruppen;
};

// The tables whose rows of the contract the clean-up may delete, with the
// object types for which it does.
const struct Loeschtabelle {
    const char *tabelle;
    bool (*fuer)(int art);
} kLoeschtabellen[] = {{"SACHWERT", ohneGebaeude},
                       {"GEBAEUDE", ohneGebaeude},
                       {"AUSSENANLAGEN", ohneGebaeude},
                       {"SONDERNUTZUNG", keinTeileigentum},
                       {"STELLPLAETZE", keinTeileigentum},
                       {"TEILEIGENTUM", keinTeileigentum},
                       {"ERBBAU", ohneErbbau},
                       {"LAGE_FL_SONSTIGE", ohneLandwirtschaft},
                       {"GRDST_ABSCHLAG", Nutzt_Werdendes_Bauland}};

// The one read of a clean-up: the contract's type and public use, its land
// row's options and every land and contract column the clean-up may empty,
// the settings flag of the GFZ 1.0 results, the free definition's type, and
// whether each table the clean-up may write holds rows of the contract to
// change; every part through the keys of the contract.
const QString &Bestandsabfrage()
{
    static const QString sql = [] {
        QStringList spalten {QStringLiteral("V.ART")};
        for (const char *s :
             {"GEMEINBEDARF_FELD_1", "GEMEINBEDARF_FELD_2", "GEMEINBEDARF_FELD_3", "BONITAET", "AUFTEILUNGSPLAN_NR"})
            spalten << QStringLiteral("V.") + QString::fromLatin1(s);
        spalten << QStringLiteral("CASE WHEN L.ID_VERTRAGSDATEN IS NULL THEN 0 ELSE 1 END AS HAT_LAND");
        // of the land row the values the clean-up decides by, and per group
        // of columns it may empty whether one of them holds a value
        for (const char *s : {"PLRECHT_VERBINDL_FLAG", "PLRECHT_SICHERUNG_FLAG", "PLRECHT_BODENORD_FLAG",
                              "ENTWICKLUNGSSTUFE_AUTOM", "BAUW_PLANUNGSRECHT"})
            spalten << QStringLiteral("L.") + QString::fromLatin1(s);
        for (size_t i = 0; i < std::size(kLandgruppen); ++i) {
            QStringList gefuellt;
            for (const char *s : *kLandgruppen[i])
                gefuellt << QStringLiteral("L.%1 IS NOT NULL").arg(QString::fromLatin1(s));
            spalten << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS %2")
                           .arg(gefuellt.join(QStringLiteral(" OR ")),
                                QString::fromLatin1(Landgruppenflag(static_cast<int>(i))));
        }
        const QString gfz = QStringLiteral("FROM EINSTELLUNGEN E WHERE E.GRUPPE='INFOANZEIGEN' AND E.KUERZEL='GFZ'");
        spalten << QStringLiteral("(SELECT COUNT(*) %1) AS GFZ_ZEILEN").arg(gfz)
                << QStringLiteral("(SELECT FIRST 1 E.WERT %1) AS GFZ_WERT").arg(gfz);
        const QString frei = QStringLiteral("FROM FREIE_DEFINITION F WHERE F.ID_VERTRAGSDATEN=V.ID");
        spalten << QStringLiteral("(SELECT COUNT(*) %1) AS FREI_ZEILEN").arg(frei)
                << QStringLiteral("(SELECT FIRST 1 F.ART %1) AS FREI_ART").arg(frei);
        // (each asked only of the types whose clean-up uses the answer: the
        // engine looks at no other row for the rest)
        auto hat = [&spalten](const QString &name, bool (*fuer)(int art), const QString &bedingung) {
            spalten << QStringLiteral("CASE WHEN %1 AND EXISTS(%2) THEN 1 ELSE 0 END AS HAT_%3")
                           .arg(artBedingung(fuer), bedingung, name);
        };
        for (const Loeschtabelle &t : kLoeschtabellen)
            hat(QString::fromLatin1(t.tabelle), t.fuer,
                QStringLiteral("SELECT 1 FROM %1 X WHERE X.ID_VERTRAGSDATEN=V.ID").arg(QString::fromLatin1(t.tabelle)));
        const QString flurstuecke =
            QStringLiteral("SELECT 1 FROM GRUNDBUCH GR JOIN FLURSTUECKE FL ON FL.ID_GRUNDBUCH=GR.ID ");
        hat(QStringLiteral("NUTZUNGEN"), ohneLandwirtschaft,
            flurstuecke
                + QStringLiteral("JOIN NUTZUNGEN NU ON NU.ID_FLURSTUECKE=FL.ID WHERE GR.ID_VERTRAGSDATEN=V.ID"));
        hat(QStringLiteral("FLURSTUECKSNUTZUNG"), Nutzt_Landwirtschaft,
            flurstuecke
                + QStringLiteral("WHERE GR.ID_VERTRAGSDATEN=V.ID AND (FL.KATASTERKARTE IS NOT NULL OR "
                                 "FL.BODENSCHAETZUNG IS NOT NULL OR FL.NUTZUNG IS NOT NULL)"));
        hat(QStringLiteral("NHK_BAUJAHR"), mitGebaeude,
            QStringLiteral("SELECT 1 FROM GEBAEUDE G JOIN NHK_2000 N ON N.ID_GEBAEUDE=G.ID WHERE "
                           "G.ID_VERTRAGSDATEN=V.ID AND G.BAUJAHR IS NOT NULL AND N.BAUJAHR IS NULL"));
        // of a condominium (only of one: the engine asks nothing of the
        // other types): per entry kind that is not itemised, whether items
        // of the kind are there to delete, and its number of buildings
        const QString istTe = artBedingung(istTeileigentum);
        for (const Erfassungsart &e : kTeileigentumArten)
            spalten << QStringLiteral(
                           "CASE WHEN %1 AND EXISTS(SELECT 1 FROM TEILEIGENTUM T WHERE "
                           "T.ID_VERTRAGSDATEN=V.ID AND T.%2<>0) AND EXISTS(SELECT 1 FROM BAUTEILEINRICHTUNG "
                           "B WHERE B.ID_VERTRAGSDATEN=V.ID AND B.ART=%3) THEN 1 ELSE 0 END AS TE_%2")
                           .arg(istTe, QString::fromLatin1(e.spalte))
                           .arg(e.art);
        spalten << QStringLiteral("CASE WHEN %1 THEN (SELECT COUNT(*) FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=V.ID) "
                                  "ELSE 0 END AS TE_GEBAEUDE")
                       .arg(istTe);
        // whether the buildings give the clean-up work: items of a kind that
        // is not itemised, no main building, or a condominium's first
        // building that is not its main building
        // (the item kinds in one pass over the buildings)
        QStringList teile;
        for (const Erfassungsart &e : kGebaeudeArten)
            teile << QStringLiteral("(G.%1<>0 AND EXISTS(SELECT 1 FROM BAUTEILEINRICHTUNG B WHERE B.ID_GEBAEUDE=G.ID "
                                    "AND B.ART=%2))")
                         .arg(QString::fromLatin1(e.spalte))
                         .arg(e.art);
        QStringList arbeit;
        arbeit << QStringLiteral("EXISTS(SELECT 1 FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=V.ID AND (%1))")
                      .arg(teile.join(QStringLiteral(" OR ")));
        arbeit << QStringLiteral("NOT EXISTS(SELECT 1 FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=V.ID AND "
                                 "G.HAUPTGEBAEUDE<>0)")
               << QStringLiteral("V.ART IN (5, 6) AND EXISTS(SELECT 1 FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=V.ID "
                                 "AND COALESCE(G.HAUPTGEBAEUDE, 0)=0 AND NOT EXISTS(SELECT 1 FROM GEBAEUDE F WHERE "
                                 "F.ID_VERTRAGSDATEN=V.ID AND F.ID<G.ID))");
        spalten << QStringLiteral("CASE WHEN %1 AND EXISTS(SELECT 1 FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=V.ID) "
                                  "AND (%2) THEN 1 ELSE 0 END AS GEBAEUDE_ARBEIT")
                       .arg(artBedingung(mitGebaeude), arbeit.join(QStringLiteral(" OR ")));
        return QStringLiteral("SELECT %1 FROM VERTRAGSDATEN V LEFT JOIN UNBEBAURLAND L ON L.ID_VERTRAGSDATEN=V.ID "
                              "WHERE V.ID=:ID")
            .arg(spalten.join(QStringLiteral(", ")));
    }();
    return sql;
}

void bereinigeGebaeude(Lauf &lauf, int art)
{
    struct Gebaeude {
        int id;
        bool haupt;
        QString bezeichnung;
    };
    std::vector<Gebaeude> liste;
    std::vector<std::pair<int, int>> loeschen; // building, item kind
    {
        fb::Statement &s =
            lauf.oeffnen(QStringLiteral("SELECT G.ID, G.HAUPTGEBAEUDE, G.BEZEICHNUNG, ")
                         + Teile_Zu_Loeschen(kGebaeudeArten, "G.ID", "ID_GEBAEUDE")
                         + QStringLiteral(" FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN=:ID ORDER BY G.ID"));
        for (; !s.eof(); s.next()) {
            const int id = static_cast<int>(s.asInteger(0));
            liste.push_back({id, s.asInteger(1) != 0, s.asString(2)});
            for (int i = 0; i < 4; ++i)
                if (s.asInteger(3 + i) != 0)
                    loeschen.emplace_back(id, kGebaeudeArten[i].art);
        }
        s.close();
    }
    if (liste.empty())
        return;
    auto markiere = [&lauf](Gebaeude &g) {
        lauf.ausfuehren(QStringLiteral("UPDATE GEBAEUDE SET HAUPTGEBAEUDE=1 WHERE ID=:IDGeb"), {{"IDGeb", g.id}});
        g.haupt = true;
    };
    // a condominium's building is its main building
    if ((art == 5 || art == 6) && !liste.front().haupt)
        markiere(liste.front());
    for (const auto &[gebaeude, teilart] : loeschen)
        lauf.ausfuehren(QStringLiteral("DELETE FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:IDGeb AND ART=:Art"),
                        {{"IDGeb", gebaeude}, {"Art", teilart}});
    if (std::any_of(liste.begin(), liste.end(), [](const Gebaeude &g) { return g.haupt; }))
        return;
    // the first building that is no garage, else the first of all
    auto haupt = std::find_if(liste.begin(), liste.end(), [](const Gebaeude &g) {
        return !g.bezeichnung.toUpper().contains(QLatin1String("GARAGE"));
    });
    markiere(haupt != liste.end() ? *haupt : liste.front());
}

} // namespace

TDM_Aufraeumen::TDM_Aufraeumen(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Aufraeumen"));
    if (m_dm)
        m_dm->Registriere_Vertragsmodul(this);
}

TDM_Aufraeumen::~TDM_Aufraeumen()
{
    if (m_dm)
        m_dm->Entferne_Vertragsmodul(this);
}

void TDM_Aufraeumen::Vor_Commit(int vertragId)
{
    Bereinige_Vertrag(vertragId);
}

void TDM_Aufraeumen::Nach_Commit(int vertragId)
{
    // the synchronisation reads the committed contract
    if (SCGIS_Aktiv && PostGIS_Synchronisieren && SCGIS_Aktiv())
        PostGIS_Synchronisieren(vertragId);
}

void TDM_Aufraeumen::Vertrag_Geloescht(int vertragId)
{
    if (SCGIS_Aktiv && PostGIS_Loeschen && SCGIS_Aktiv())
        PostGIS_Loeschen(vertragId);
}

void TDM_Aufraeumen::Bereinige_Vertrag(int ID)
{
    if (!m_dm)
        return;
    TDM_Datenbanken &dm = *m_dm;
    Lauf lauf(dm, ID);
    // everything the clean-up decides by, in one statement: a contract it
    // finds clean costs this read and nothing else
    const Zeile stand = lauf.zeile(Bestandsabfrage());
    if (stand.isEmpty())
        return;
    auto ja = [&stand](const QString &spalte) { return stand.value(spalte).toInt() != 0; };
    auto hat = [&](const char *tabelle) { return ja(QStringLiteral("HAT_") + QString::fromLatin1(tabelle)); };
    lauf.m_hatLand = ja(QStringLiteral("HAT_LAND"));
    const int art = ganzzahl(stand, "ART");
    // the setting whether the results normalised to a floor-space index of
    // 1.0 are kept, read as the settings store reads a flag (no entry: on)
    const QString gfzText = stand.value(QStringLiteral("GFZ_WERT")).toString().trimmed();
    const bool gfz = !ja(QStringLiteral("GFZ_ZEILEN")) || (!gfzText.isEmpty() && StrToInt(gfzText) == 1);

    std::unique_ptr<WaitWindow> warten;
    if (!MainWindowLink::current().Stiller_Import())
        warten = Dialogs::current().showWait(QStringLiteral("Vertrag wird aufgeräumt."), WaitPlacement::MdiChild);

    // The columns to empty are gathered per row and written at the end in
    // one statement each, when one of them still holds a value.
    Leerung vertrag, land;

    // public-use fields by the kind in use
    vertrag.dazu(Gemeinbedarf_Ungenutzt(ganzzahl(stand, "GEMEINBEDARF_FELD_1")));

    // uses of parcels and agricultural data
    if (Nutzt_Landwirtschaft(art)) {
        // the parcels of the contract's land-register entries, joined
        // through their keys
        if (hat("FLURSTUECKSNUTZUNG"))
            lauf.ausfuehren(QStringLiteral(
                "MERGE INTO FLURSTUECKE FL USING (SELECT ID FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID) GR "
                "ON FL.ID_GRUNDBUCH=GR.ID WHEN MATCHED AND (FL.KATASTERKARTE IS NOT NULL OR FL.BODENSCHAETZUNG IS "
                "NOT NULL OR FL.NUTZUNG IS NOT NULL) THEN UPDATE SET KATASTERKARTE=NULL, BODENSCHAETZUNG=NULL, "
                "NUTZUNG=NULL"));
    } else {
        if (hat("NUTZUNGEN"))
            lauf.ausfuehren(
                QStringLiteral("MERGE INTO NUTZUNGEN NU USING (SELECT FL.ID FROM GRUNDBUCH GR JOIN FLURSTUECKE FL "
                               "ON FL.ID_GRUNDBUCH=GR.ID WHERE GR.ID_VERTRAGSDATEN=:ID) FL ON NU.ID_FLURSTUECKE=FL.ID "
                               "WHEN MATCHED THEN DELETE"));
        vertrag.dazu(kBonitaet);
        land.dazu(kLandwirtschaft);
        lauf.loeschen(hat("LAGE_FL_SONSTIGE"), "LAGE_FL_SONSTIGE");
    }

    // conversion to the standard land value belongs to undeveloped land
    if (!Nutzt_Umrechnung(art)) {
        land.dazu(kUmrechnung);
        land.dazu(kAnzahlBauplaetze);
    }

    // object types without buildings
    if (ohneGebaeude(art))
        for (const char *tabelle : {"SACHWERT", "GEBAEUDE", "AUSSENANLAGEN"})
            lauf.loeschen(hat(tabelle), tabelle);

    if (!gfz)
        land.dazu(kGFZ10);

    if (istTeileigentum(art)) {
        // (what the clean-up decides by here came with its one read)
        for (const Erfassungsart &e : kTeileigentumArten)
            if (ja(QStringLiteral("TE_") + QString::fromLatin1(e.spalte)))
                lauf.ausfuehren(
                    QStringLiteral("DELETE FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID\nAND ART=:Art"),
                    {{"Art", e.art}});
        // a condominium contract keeps one building, the oldest
        if (ganzzahl(stand, "TE_GEBAEUDE") >= 2) {
            const Zeile erstes =
                lauf.zeile(QStringLiteral("SELECT ID FROM\nGEBAEUDE\nWHERE ID_VERTRAGSDATEN=:ID\nORDER BY ID"));
            lauf.ausfuehren(QStringLiteral("DELETE FROM\nGEBAEUDE\nWHERE ID_VERTRAGSDATEN=:ID\nAND ID<>:IDGeb"),
                            {{"IDGeb", erstes.value(QStringLiteral("ID"))}});
        }
    } else {
        vertrag.dazu(kAufteilungsplan);
        for (const char *tabelle : {"SONDERNUTZUNG", "STELLPLAETZE", "TEILEIGENTUM"})
            lauf.loeschen(hat(tabelle), tabelle);
    }

    // no hereditary building right
    if (ohneErbbau(art))
        lauf.loeschen(hat("ERBBAU"), "ERBBAU");

    if (Nutzt_Werdendes_Bauland(art)) {
        // developing land by its options (no land row: all off)
        const int verbindlich = ganzzahl(stand, "PLRECHT_VERBINDL_FLAG");
        if (verbindlich == 1 && ganzzahl(stand, "BAUW_PLANUNGSRECHT") != 5)
            land.dazu(kGenehmigung35);
        if (verbindlich == 0 && ganzzahl(stand, "ENTWICKLUNGSSTUFE_AUTOM") == 1)
            land.dazu(kBauweise);
        if (verbindlich == 0)
            land.dazu(kMass);
        if (ganzzahl(stand, "PLRECHT_SICHERUNG_FLAG") == 0)
            land.dazu(kErschliessung);
        if (ganzzahl(stand, "PLRECHT_BODENORD_FLAG") == 0) {
            land.dazu(kGrundstuecksform);
            lauf.loeschen(hat("GRDST_ABSCHLAG"), "GRDST_ABSCHLAG");
        }
    } else {
        land.dazu(kWerdendesBauland);
    }

    // object types with buildings
    if (mitGebaeude(art)) {
        // years of construction of the NHK 2000 records
        if (hat("NHK_BAUJAHR"))
            lauf.ausfuehren(QStringLiteral(
                "MERGE INTO NHK_2000 N USING (SELECT ID, BAUJAHR FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID AND "
                "BAUJAHR IS NOT NULL) G ON N.ID_GEBAEUDE=G.ID WHEN MATCHED AND N.BAUJAHR IS NULL THEN UPDATE SET "
                "BAUJAHR=G.BAUJAHR"));
        // (buildings the steps above deleted can leave the rest without
        // its main building)
        if (ja(QStringLiteral("GEBAEUDE_ARBEIT")) || (istTeileigentum(art) && ganzzahl(stand, "TE_GEBAEUDE") >= 2))
            bereinigeGebaeude(lauf, art);
    }

    // building law without meaning for the object type (the planning law
    // as the steps above leave it)
    if (Nutzt_Landwirtschaft(art)) {
        land.dazu(kBaurecht);
    } else if (art == 1 && lauf.m_hatLand
               && (land.enthaelt("BAUW_PLANUNGSRECHT") ? 0 : ganzzahl(stand, "BAUW_PLANUNGSRECHT")) != 5) {
        land.dazu(kGenehmigung35);
    }

    if (land.gruppeGefuellt(stand))
        lauf.leereLand(land.spalten());
    if (vertrag.gefuellt(stand))
        lauf.leereVertrag(vertrag.spalten());

    // free definitions of another object type
    if (ja(QStringLiteral("FREI_ZEILEN")) && ganzzahl(stand, "FREI_ART") != art) {
        QStringList spalten;
        for (const char *muster :
             {"FREI_TEXT_%1_LABEL", "FREI_TEXT_%1", "FREI_ZAHL_%1_EINHEIT", "FREI_ZAHL_%1", "FREI_ZAHL_%1_LABEL"})
            for (int i = 1; i <= 8; ++i)
                spalten << QString::fromLatin1(muster).arg(i) + QStringLiteral("=NULL");
        lauf.ausfuehren(QStringLiteral("UPDATE FREIE_DEFINITION SET %1 WHERE ID_VERTRAGSDATEN=:ID")
                            .arg(spalten.join(QStringLiteral(", "))));
    }
}
