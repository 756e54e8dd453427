/*
 * Reads one contract at a time from the database and turns it into an export record.
 * Erzeuge_Vertrag prepares the run on first use, provides the rows for a block of announced
 * contracts, opens the contract's datasets, finds its sub-market and lets a fixed sequence of
 * steps write the elements. All queries share one transaction, and those whose statement stands in
 * kVorraete can serve rows read for many contracts at once. That needs a call of
 * Vertraege_Ankuendigen beforehand; without it the statements run contract by contract.
 * Vertrag_ID, Objektart, Teilmarkt and the pointer Vertrag are the state the steps share, and
 * Vertrag is set only while Erzeuge_Vertrag runs.
 */
#include "webexport/tdm_zkps_export.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "webexport/tvorratsabfrage.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>
#include <array>

// the protocol of a run: off unless switched on (QT_LOGGING_RULES)
Q_LOGGING_CATEGORY(lcZkps, "quendra.webexport", QtWarningMsg)

namespace qz::webexport {

namespace {

const QString kStammdaten = QStringLiteral("ZKPS_STAMMDATEN");

// The datasets of one contract, in the order they are opened, and whether
// an empty one stays open.
struct Mengenbeschreibung {
    // A pointer to the member that owns the query, so that construction, opening, closing and
    // destruction walk one table and a new dataset needs just one more row.
    std::unique_ptr<data::Query> TDM_ZKPS_Export::*Menge;
    const char *Sql;
    // If false, Menge_Oeffnen closes the dataset again when it has no row.
    bool Leer_Offen;
};
// The contract's own row stands first because Open_AllgemeineTabellen logs it and sets Objektart
// as soon as it is open. The texts have to equal those in kVorraete character by character;
// otherwise Neue_Abfrage creates a plain query that takes no part in the block reading.
const std::array<Mengenbeschreibung, 8> kMengen = {{
    {&TDM_ZKPS_Export::IBQuery_Vertragsdaten, "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID", true},
    {&TDM_ZKPS_Export::IBQuery_UnbebautesBaureifesLand, "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID", true},
    {&TDM_ZKPS_Export::IBQuery_Teileigentum, "SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID", false},
    {&TDM_ZKPS_Export::IBQuery_Gebaeude, "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", false},
    {&TDM_ZKPS_Export::IBQuery_Sachwert, "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID", false},
    {&TDM_ZKPS_Export::IBQuery_Vergleichswert, "SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID", false},
    {&TDM_ZKPS_Export::IBQuery_Freie_Definition, "SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID", false},
    {&TDM_ZKPS_Export::IBQuery_Erbbau, "SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID", false},
}};

// The statements whose rows are read for a block of contracts at once:
// the statement for one key as the steps use it, its parameter, the block
// statement (the key first, then the same columns; %1 the key list), and
// where the keys come from: the contracts of the block, or a column of the
// kept rows of an earlier statement of the table (plus 0 and -1, the keys
// the steps ask for when a row has none).
struct Schluesselquelle {
    // Null marks an unused place. If the first place is null, the keys of the statement are the
    // contract ids of the block themselves.
    const char *Sql = nullptr;
    const char *Spalte = nullptr;
};
struct Vorratsbeschreibung {
    const char *Sql;
    const char *Parameter;
    const char *Blocksql;
    // Six places are what the memo statement needs, which draws its keys from six columns; the
    // other entries leave the rest null.
    std::array<Schluesselquelle, 6> Quellen {};
};
// These statements are named because they are used in more than one place: as an entry of
// kVorraete and again as a key source, or, for kMemo, in Lese_Memotext. The queries are found by
// their text, so both places must use the same string.
constexpr const char *kVertragsdaten = "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID";
constexpr const char *kLand = "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID";
constexpr const char *kErbbau = "SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID";
constexpr const char *kMemo = "SELECT TEXT FROM MEMOFELDER WHERE ID=:ID";
constexpr const char *kGebaeude = "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID";
constexpr const char *kGrundbuch = "SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID";
constexpr const char *kEinheiten = "SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY ID";
// An entry that takes its keys from another has to stand after it, because the source rows must be
// held before their keys can be collected: buildings before units, units before their BWK rows.
// The first text of an entry is also what Neue_Abfrage compares, so a changed blank or parameter
// name in a caller takes that caller out of the block reading. The ORDER BY of a block statement
// sorts across all keys, which still leaves the rows of one key in the order the single statement
// asks for.
const Vorratsbeschreibung kVorraete[] = {
    {kVertragsdaten, "ID", "SELECT T.ID, T.* FROM VERTRAGSDATEN T WHERE T.ID IN %1"},
    {kLand, "ID", "SELECT T.ID_VERTRAGSDATEN, T.* FROM UNBEBAURLAND T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {"SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM TEILEIGENTUM T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {kGebaeude, "ID", "SELECT T.ID_VERTRAGSDATEN, T.* FROM GEBAEUDE T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM SACHWERT T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {"SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM VERGLEICHSWERT T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {"SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM FREIE_DEFINITION T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {kErbbau, "ID", "SELECT T.ID_VERTRAGSDATEN, T.* FROM ERBBAU T WHERE T.ID_VERTRAGSDATEN IN %1"},
    {"SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM VERHAELTNISSE T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM BESONDERHEITEN T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT BEZ, FLAECHE, WERT_QM, WERT FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.BEZ, T.FLAECHE, T.WERT_QM, T.WERT FROM ABW_TEILBEREICHE T "
     "WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM STELLPLAETZE T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {kGrundbuch, "ID", "SELECT T.ID_VERTRAGSDATEN, T.* FROM GRUNDBUCH T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT N.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID "
     "JOIN NUTZUNGEN N ON N.ID_FLURSTUECKE = F.ID WHERE G.ID_VERTRAGSDATEN = :ID ORDER BY N.ID_FLURSTUECKE, N.ID",
     "ID",
     "SELECT G.ID_VERTRAGSDATEN, N.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID "
     "JOIN NUTZUNGEN N ON N.ID_FLURSTUECKE = F.ID WHERE G.ID_VERTRAGSDATEN IN %1 ORDER BY N.ID_FLURSTUECKE, N.ID"},
    {"SELECT * FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM KAEUFER_VERKAUEFER T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT m.NUTZUNG, m.MIETE_ORT_GES, g.BEZEICHNUNG FROM GEBAEUDE g JOIN MIETEINHEITEN m ON m.ID_GEBAEUDE = g.ID "
     "WHERE g.ID_VERTRAGSDATEN = :ID ORDER BY g.ID, m.ID",
     "ID",
     "SELECT g.ID_VERTRAGSDATEN, m.NUTZUNG, m.MIETE_ORT_GES, g.BEZEICHNUNG FROM GEBAEUDE g "
     "JOIN MIETEINHEITEN m ON m.ID_GEBAEUDE = g.ID WHERE g.ID_VERTRAGSDATEN IN %1 ORDER BY g.ID, m.ID"},
    {"SELECT BEZ FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.BEZ FROM SONDERNUTZUNG T WHERE T.ID_VERTRAGSDATEN IN %1 ORDER BY T.ID"},
    {"SELECT * FROM TEILEIGENTUM_AUSST_STD_2010 WHERE ID_VERTRAGSDATEN=:ID ORDER BY AUSSTD_NR ASC", "ID",
     "SELECT T.ID_VERTRAGSDATEN, T.* FROM TEILEIGENTUM_AUSST_STD_2010 T WHERE T.ID_VERTRAGSDATEN IN %1 "
     "ORDER BY T.AUSSTD_NR ASC"},
    // per parcel sheet
    {"SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID",
     "ID",
     "SELECT T.ID_GRUNDBUCH, T.* FROM FLURSTUECKE T WHERE T.ID_GRUNDBUCH IN %1 ORDER BY T.ID",
     {{{kGrundbuch, "ID"}}}},
    // per building
    {kEinheiten,
     "ID",
     "SELECT T.ID_GEBAEUDE, T.* FROM MIETEINHEITEN T WHERE T.ID_GEBAEUDE IN %1 ORDER BY T.ID",
     {{{kGebaeude, "ID"}}}},
    {"SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:IDG ORDER BY ID",
     "IDG",
     "SELECT T.ID_GEBAEUDE, T.* FROM MIETEINHEITEN T WHERE T.ID_GEBAEUDE IN %1 ORDER BY T.ID",
     {{{kGebaeude, "ID"}}}},
    {"SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE=:ID",
     "ID",
     "SELECT T.ID_GEBAEUDE, T.* FROM NHK_2010 T WHERE T.ID_GEBAEUDE IN %1",
     {{{kGebaeude, "ID"}}}},
    {"SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID ORDER BY ID",
     "ID",
     "SELECT T.ID_GEBAEUDE, T.* FROM RND_BESTIMMUNG T WHERE T.ID_GEBAEUDE IN %1 ORDER BY T.ID",
     {{{kGebaeude, "ID"}}}},
    {"SELECT * FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID ORDER BY AUSSTD_NR ASC",
     "ID",
     "SELECT T.ID_GEBAEUDE, T.* FROM NHK_2010_AUSST_STD T WHERE T.ID_GEBAEUDE IN %1 ORDER BY T.AUSSTD_NR ASC",
     {{{kGebaeude, "ID"}}}},
    // cost rows of the buildings and of their units
    {"SELECT ART_BERECHNUNG, ART_FORM, ART_ANSATZ FROM BWK WHERE ID = :ID",
     "ID",
     "SELECT T.ID, T.ART_BERECHNUNG, T.ART_FORM, T.ART_ANSATZ FROM BWK T WHERE T.ID IN %1",
     {{{kGebaeude, "ID_BWK"}}}},
    {"SELECT * FROM BWK WHERE ID = :ID",
     "ID",
     "SELECT T.ID, T.* FROM BWK T WHERE T.ID IN %1",
     {{{kEinheiten, "ID_BWK"}}}},
    // the remark memos of the contract, its land row and hereditary right
    {kMemo,
     "ID",
     "SELECT T.ID, T.TEXT FROM MEMOFELDER T WHERE T.ID IN %1",
     {{{kVertragsdaten, "ID_MEMO_ERFASSUNG"},
       {kVertragsdaten, "ID_MEMO_HISTORIE"},
       {kVertragsdaten, "ID_MEMO_GIS"},
       {kVertragsdaten, "ID_MEMO"},
       {kLand, "ID_BEMERKUNGEN"},
       {kErbbau, "ID_BEMERKUNGEN"}}}},
};

// The sub-markets and the names the web edition knows them by.
struct Teilmarktname {
    int Code;
    const char *Name;
};
// Teilmarkt_Name searches this table. A code without a row, such as 6 or 15, gives an empty name,
// and Fuelle_Vertrag then writes no name.
constexpr Teilmarktname kTeilmaerkte[] = {
    {3, "VERTRAG_ARRON"},
    {4, "VERTRAG_BEB_GEMEINBEDARF"},
    {5, "VERTRAG_BEB_GS"},
    {7, "VERTRAG_EBGS"},
    {8, "VERTRAG_EBR"},
    {9, "VERTRAG_FLUF"},
    {10, "VERTRAG_SONSTFLAECHEN"},
    {11, "VERTRAG_TE"},
    {12, "VERTRAG_TEEBR"},
    {13, "VERTRAG_UNBEB_BAUGS"},
    {14, "VERTRAG_UNBEB_GEMEINBEDARF"},
    {16, "VERTRAG_WE"},
    {17, "VERTRAG_WEBR"},
    {18, "VERTRAG_WERDBAUL"},
};

// The object types and their protocol texts.
constexpr const char *kObjektarten[] = {
    "unbebautes baureifes Land",
    "bebaute Grundstücke",
    "werdendes Bauland (Bauerwartungsland, Rohbauland)",
    "Flächen der Land- und Forstwirtschaft",
    "Wohnungseigentum",
    "Teileigentum",
    "Erbbaurecht, unbebaut",
    "Erbbaurecht, bebaut",
    "Erbbaugrundstück, unbebaut",
    "Erbbaugrundstück, bebaut",
    "Wohnungserbbaurecht, unbebaut",
    "Teileigentumserbbaurecht, unbebaut",
    "Wohnungserbbaurecht, bebaut",
    "Teileigentumserbbaurecht, bebaut",
};

// The prevailing land uses that make a contract one of other areas.
const QStringList &Sonstige_Nutzungen()
{
    // The entries have to be in lower case, because Ist_Sonstige_Flaeche lowers its text before
    // searching; an entry with a capital letter would not be found. The list is built on the first
    // call and shared by later ones.
    static const QStringList liste = {
        QStringLiteral("ablagerungsfläche"),
        QStringLiteral("ausgleichsfläche im b-plan festgelegt"),
        QStringLiteral("bienenzucht (imkerei)"),
        QStringLiteral("biogas"),
        QStringLiteral("biotop"),
        QStringLiteral("braunkohlegewinnung"),
        QStringLiteral("campingplatz"),
        QStringLiteral("dauerkleingarten"),
        QStringLiteral("energieanlage"),
        QStringLiteral("fläche für bahnanlage"),
        QStringLiteral("fläche für ver- u. entsorgung"),
        QStringLiteral("flächen für autobahnausbau"),
        QStringLiteral("flächen für flughafenausbau"),
        QStringLiteral("flächen für wasserwirtschaftsverband fließendes gewässer"),
        QStringLiteral("freihaltefläche für windenergieanlage"),
        QStringLiteral("freizeitgewerbe"),
        QStringLiteral("friedhof"),
        QStringLiteral("golfplatz"),
        QStringLiteral("hafenfläche"),
        QStringLiteral("jagdbezirk"),
        QStringLiteral("kanalfläche"),
        QStringLiteral("kiesgrube"),
        QStringLiteral("lärmschutzwall bzw. -wand"),
        QStringLiteral("mergelgrube"),
        QStringLiteral("öffentliche grünfläche"),
        QStringLiteral("parkanlage"),
        QStringLiteral("parkplatz, stellplatz"),
        QStringLiteral("photovoltaik"),
        QStringLiteral("priv. nutzgarten mit gartenhaus"),
        QStringLiteral("priv. nutzgarten ohne gartenhaus"),
        QStringLiteral("private wegefläche"),
        QStringLiteral("regenrückhaltebecken"),
        QStringLiteral("sandgrube"),
        QStringLiteral("sonstiges"),
        QStringLiteral("spielplatz"),
        QStringLiteral("sportflächen (gewerblich)"),
        QStringLiteral("sportflächen (nicht gewerblich)"),
        QStringLiteral("steinbruch"),
        QStringLiteral("sumpf"),
        QStringLiteral("tierzucht"),
        QStringLiteral("tongrube"),
        QStringLiteral("torfgewinnung"),
        QStringLiteral("trafostation"),
        QStringLiteral("unbekannt"),
        QStringLiteral("unland (sonstige fläche)"),
        QStringLiteral("unland"),
        QStringLiteral("versickerungsfläche für oberflächenwasser als erschließungsanlage"),
        QStringLiteral("wasseraufbereitung"),
        QStringLiteral("wasserfläche für fischerei"),
        QStringLiteral("wasserfläche für gewerbliche nutzung ohne fischerei (jachthafen, badestrand ...)"),
        QStringLiteral("wasserfläche für nicht gewerbliche nutzung (see, teich, weiher)"),
        QStringLiteral("wasserfläche mit uferflächen"),
        QStringLiteral("windkraft"),
        QStringLiteral("deichfläche"),
        QStringLiteral("deichvorlandfläche"),
        QStringLiteral("lagerplatz"),
        QStringLiteral("burg, schloss, festung"),
        QStringLiteral("ausgleichsfläche gem. §§135a, 200a baugb"),
        QStringLiteral("garage"),
        QStringLiteral("verkehrsfläche"),
        QStringLiteral("abbaufläche"),
        QStringLiteral("halde"),
        QStringLiteral("sportanlage"),
        QStringLiteral("sportplatz"),
    };
    return liste;
}

} // namespace

TDM_ZKPS_Export::TDM_ZKPS_Export(qz::Datenbankdienst &datenbank)
    : m_db(datenbank)
{
    // The first call makes Neue_Abfrage create the shared transaction. No dataset is opened yet,
    // since the key of a contract is not known.
    for (const Mengenbeschreibung &m : kMengen)
        this->*m.Menge = Neue_Abfrage(QString::fromLatin1(m.Sql));
    // Kept apart from kMengen because its key is a building and not the contract: Menge_Oeffnen
    // would look for a parameter ID, while this statement names it IDG.
    IBQuery_Mieteinheiten =
        Neue_Abfrage(QStringLiteral("SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:IDG ORDER BY ID"));
}

TDM_ZKPS_Export::~TDM_ZKPS_Export()
{
    // Datasets are closed first, then the queries are destroyed, and the transaction they point to
    // is ended last.
    Close_AllgemeineTabellen();
    // This map holds borrowed pointers to queries owned by m_abfragen and by the members, so it is
    // emptied before its targets go.
    m_vorraete.clear();
    m_abfragen.clear();
    for (const Mengenbeschreibung &m : kMengen)
        (this->*m.Menge).reset();
    IBQuery_Mieteinheiten.reset();
    // The transaction served reading alone, so the rollback discards nothing.
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
}

// Gives a statement listed in kVorraete a stock query and any other a plain one; the caller owns
// the result in both cases. The choice depends on the text alone, so callers need not know which
// kind they hold.
std::unique_ptr<data::Query> TDM_ZKPS_Export::Neue_Abfrage(const QString &sql)
{
    if (!m_transaktion) {
        // one read-only snapshot for the whole run: every contract is read
        // as the database stood when the run began
        m_transaktion = m_db.Create_IBTransaction();
        m_transaktion->setOptions(fb::TransactionOptions::reports());
    }
    for (const Vorratsbeschreibung &v : kVorraete)
        if (sql == QLatin1String(v.Sql)) {
            auto q =
                std::make_unique<TVorratsabfrage>(&m_db.Hauptdatenbank(), m_transaktion.get(), sql,
                                                  QString::fromLatin1(v.Parameter), QString::fromLatin1(v.Blocksql));
            // Borrowed, not owned. A second query with the same text replaces this entry, and
            // Vorrat_Bereitstellen then supplies the newer one.
            m_vorraete[sql] = q.get();
            return q;
        }
    auto q = std::make_unique<data::Query>(&m_db.Hauptdatenbank(), m_transaktion.get());
    q->sql().setText(sql);
    return q;
}

// Announces the contracts in the order in which they will be asked for. Nothing is read here; the
// first Erzeuge_Vertrag for one of them starts the reading.
void TDM_ZKPS_Export::Vertraege_Ankuendigen(const std::vector<int> &ids)
{
    m_angekuendigt = ids;
    m_position.clear();
    // try_emplace keeps the first place of an id that is announced twice: 7, 9, 7 gives place 0
    // for 7 and place 1 for 9.
    for (size_t i = 0; i < ids.size(); ++i)
        m_position.try_emplace(ids[i], i);
    // With nothing marked as held, the next announced contract starts a new block.
    m_imVorrat.clear();
}

// Reads ahead for a whole block when the contract asked for is not yet covered by one. An id that
// was not announced returns without reading, and its datasets are then queried singly.
void TDM_ZKPS_Export::Vorrat_Bereitstellen(int vertragId)
{
    if (m_imVorrat.count(vertragId))
        return;
    const auto pos = m_position.find(vertragId);
    if (pos == m_position.end())
        return;
    // the announced contracts from this one on, as many as one block
    // statement takes
    std::vector<qint64> block;
    // The marks of the old block go before the new ones are set, because the reading below
    // replaces what the stock queries hold.
    m_imVorrat.clear();
    // The block begins at the contract asked for and not at a fixed multiple, so announced
    // contracts that were passed over before it are not read. insert reports whether the id is
    // new: the announced ids 5, 5, 8 give the block 5, 8, and a repeated id does not use up a
    // place of kBlock.
    for (size_t i = pos->second; i < m_angekuendigt.size() && block.size() < size_t(TVorratsabfrage::kBlock); ++i)
        if (m_imVorrat.insert(m_angekuendigt[i]).second)
            block.push_back(m_angekuendigt[i]);
    try {
        // The order of the table matters here: the sources of an entry have been read by the time
        // their columns are collected.
        for (const Vorratsbeschreibung &v : kVorraete) {
            const QString sql = QString::fromLatin1(v.Sql);
            // A statement that no step has asked for yet gets its query now. The call is made for
            // its side effect: Abfrage goes through Neue_Abfrage, which enters the query in
            // m_vorraete, so the at below finds it.
            if (!m_vorraete.count(sql))
                Abfrage(sql);
            TVorratsabfrage *q = m_vorraete.at(sql);
            if (!v.Quellen[0].Sql) {
                q->Vorrat_Lesen(block);
                continue;
            }
            // the keys the kept rows of the sources point to, and those the
            // steps ask for when a row has none
            std::vector<qint64> schluessel {0, -1};
            for (const Schluesselquelle &quelle : v.Quellen)
                if (quelle.Sql)
                    m_vorraete.at(QString::fromLatin1(quelle.Sql))
                        ->Vorrat_Werte(QString::fromLatin1(quelle.Spalte), schluessel);
            // unique removes only neighbouring duplicates, hence the sort. Rows naming 12, 7 and
            // 12 together with the two fixed keys give 0, -1, 12, 7, 12, and after both steps -1,
            // 0, 7, 12.
            std::sort(schluessel.begin(), schluessel.end());
            schluessel.erase(std::unique(schluessel.begin(), schluessel.end()), schluessel.end());
            // The number of keys depends on the rows found, as a contract can have several
            // buildings, so it can exceed the number of contracts in the block.
            q->Vorrat_Lesen(schluessel);
        }
    } catch (const std::exception &e) {
        // the contracts of the block are read one by one, as without
        // announcement: a contract that cannot be read is named alone
        for (auto &[sql, q] : m_vorraete)
            q->Vorrat_Leeren();
        // The ids of the failed block stay in m_imVorrat, so its other contracts do not start the
        // same block reading again; they find the stock emptied and are read singly.
        Protokolliere(2, QStringLiteral("Fehler 'Vorrat_Bereitstellen': ") + QString::fromUtf8(e.what()));
    }
}

// Hands out the one query kept for this text, closed and ready for new parameters. It remains
// owned by m_abfragen. A second call with the same text closes it again, so a caller must have
// finished with its rows before anything it calls asks for the same statement.
data::Query &TDM_ZKPS_Export::Abfrage(const QString &sql)
{
    // The entry goes together with the rows that are closed below, just as
    // Close_AllgemeineTabellen clears the whole map when it closes all queries.
    m_zeilenParameter.erase(sql);
    auto &q = m_abfragen[sql];
    if (!q)
        q = Neue_Abfrage(sql);
    q->close();
    return *q;
}

// Loads the settings and the key tables that all contracts of the run share. Erzeuge_Vertrag calls
// it for each contract, and the flag lets it work only the first time.
void TDM_ZKPS_Export::Lauf_Beginnen()
{
    if (m_begonnen)
        return;
    m_begonnen = true;
    m_stammdaten.clear();
    data::Query &q = Abfrage(QStringLiteral("SELECT KUERZEL, WERT FROM EINSTELLUNGEN WHERE GRUPPE=:GRUPPE"));
    q.paramByName(QStringLiteral("GRUPPE")).setAsString(kStammdaten);
    q.open();
    for (data::Walk walk(q); !q.eof(); q.next())
        m_stammdaten.insert(q.fieldByName(QStringLiteral("KUERZEL")).asString(),
                            q.fieldByName(QStringLiteral("WERT")).asString());
    q.close();
    // Both look-ups below read m_stammdaten, so the loop above has to be finished first. A setting
    // that is not there comes back as an empty text.
    m_tabellen.Nachkommastellen = TZKPS_Schluesseltabellen::Nachkommastellen_aus_Text(
        Lese_Stammdatum(QStringLiteral("Nachkommastellen_Nummerischer_Felder")));
    m_tabellen.Laden(Lese_Stammdatum(QStringLiteral("Pfad_Schluesseltabellen")));
}

// --- the datasets of one contract ------------------------------------------------------------------

void TDM_ZKPS_Export::Menge_Oeffnen(data::Query &menge, bool leerOffen)
{
    // The query is reused from contract to contract, so the old rows are closed before the new key
    // is bound. Vertrag_ID must already be set.
    menge.close();
    menge.paramByName(QStringLiteral("ID")).setAsInteger(Vertrag_ID);
    menge.open();
    menge.first();
    // A dataset closed here needs no special treatment in the steps: Feld gives null for it, so
    // Text is empty and Zahl is 0.
    if (!leerOffen && menge.isEmpty())
        menge.close();
}

// Opens the datasets in table order and turns an exception into false. Those opened before the
// failure stay open, which lets Registrierung still read the contract row; the guard in
// Erzeuge_Vertrag closes them.
bool TDM_ZKPS_Export::Open_AllgemeineTabellen()
{
    try {
        for (const Mengenbeschreibung &m : kMengen) {
            Menge_Oeffnen(*(this->*m.Menge), m.Leer_Offen);
            // Done inside the loop and not after it, so that the protocol already names the
            // contract if a later dataset fails to open.
            if (m.Menge == &TDM_ZKPS_Export::IBQuery_Vertragsdaten)
                Protokolliere_Vertrag();
        }
        return true;
    } catch (const std::exception &e) {
        Protokolliere(2, QStringLiteral("Fehler 'Open_AllgemeineTabellen': ") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Runs after each contract and once more from the destructor, so it accepts queries that are
// already closed and members that are not set.
void TDM_ZKPS_Export::Close_AllgemeineTabellen()
{
    for (const Mengenbeschreibung &m : kMengen)
        if (const auto &q = this->*m.Menge)
            q->close();
    // the datasets the steps open themselves
    if (IBQuery_Mieteinheiten)
        IBQuery_Mieteinheiten->close();
    for (auto &[sql, q] : m_abfragen)
        q->close();
    // What was derived from the rows of this contract is dropped with them. If m_bemerkungen or
    // m_memotexte stayed, the next contract would be given the remarks and memos of this one.
    // m_nachschlag and m_verhaeltnisse come from tables that do not depend on a contract and are
    // kept, and so is m_imVorrat, which covers a whole block.
    m_einheitBWK = nullptr;
    m_zeilenParameter.clear();
    m_kostenlagen.clear();
    m_garagenmiete.reset();
    m_bemerkungen.reset();
    m_memotexte.reset();
}

void TDM_ZKPS_Export::Protokolliere(int stufe, const QString &text)
{
    // The level is printed in front of the text and filters nothing. Whether a line appears
    // depends on lcZkps, whose default threshold of warning suppresses debug output.
    qCDebug(lcZkps).noquote() << stufe << text;
}

// Has an effect beyond the protocol: it sets Objektart, which Ermittle_Teilmarkt and later steps
// use. It therefore has to run whenever the contract row has been opened.
void TDM_ZKPS_Export::Protokolliere_Vertrag()
{
    Protokolliere(2, QStringLiteral("** Reg.-Nr.: ") + Text(*IBQuery_Vertragsdaten, QStringLiteral("REG_NR"))
                         + QLatin1Char('/') + Text(*IBQuery_Vertragsdaten, QStringLiteral("REG_JAHR"))
                         + QStringLiteral(" **"));
    // A missing row and a null column both read as 0, which is outside the range below and so
    // leads to Objektart -1.
    const int art = int(Zahl(*IBQuery_Vertragsdaten, QStringLiteral("ART")));
    if (art >= 1 && art <= 14) {
        Objektart = art;
        // ART counts from 1 and the array from 0: ART 5 takes entry 4, Wohnungseigentum. The limit
        // of 14 in the condition is the length of kObjektarten, so both have to change together.
        Protokolliere(2, QStringLiteral("Objektart: ") + QString::fromUtf8(kObjektarten[art - 1]));
    } else {
        Objektart = -1;
        Protokolliere(2, QStringLiteral("Objektart: keine vorhanden"));
    }
}

// Names a contract in the list of those left out. The number 0017 with the year 19 gives 0017/19;
// if the number is empty or the contract row could not be read, the text is built from Vertrag_ID,
// for instance ID 512.
QString TDM_ZKPS_Export::Registrierung() const
{
    const QString nr = Text(*IBQuery_Vertragsdaten, QStringLiteral("REG_NR_STR"));
    if (nr.isEmpty())
        return QStringLiteral("ID %1").arg(Vertrag_ID);
    return nr + QLatin1Char('/') + Text(*IBQuery_Vertragsdaten, QStringLiteral("REG_JAHR"));
}

// --- reading ---------------------------------------------------------------------------------------------

const data::Field *TDM_ZKPS_Export::Feld(const data::Query &menge, const QString &spalte)
{
    // The common guard for reading. A closed, empty or exhausted dataset gives null, and so Text,
    // Zahl and F can be used on datasets that have no row for this contract. The result points
    // into the dataset and follows its current row, so it should not be kept across next or close.
    if (!menge.isActive() || menge.isEmpty() || menge.eof())
        return nullptr;
    return menge.findField(spalte);
}

QString TDM_ZKPS_Export::Text(const data::Query &menge, const QString &spalte)
{
    const data::Field *f = Feld(menge, spalte);
    return f ? f->asString() : QString();
}

double TDM_ZKPS_Export::Zahl(const data::Query &menge, const QString &spalte)
{
    const data::Field *f = Feld(menge, spalte);
    // Null counts as 0 here; a caller that has to tell the two apart must use Feld.
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

void TDM_ZKPS_Export::F(const QString &feldname, const data::Query &menge, const QString &spalte)
{
    // Without a row or column the element keeps what an earlier step wrote.
    if (const data::Field *f = Feld(menge, spalte))
        Vertrag->Setze_Feldwert(feldname, *f);
}

void TDM_ZKPS_Export::W(const QString &feldname, const QString &text)
{
    // Setze_Wert lets an empty text overwrite nothing, so steps can pass on the result of a
    // look-up without testing whether it found anything.
    Vertrag->Setze_Wert(feldname, text);
}

// --- look-ups ------------------------------------------------------------------------------------------------

QString TDM_ZKPS_Export::Lese_Nachschlagewert(const QString &tabelle, const QString &code, const QString &spalte)
{
    // An empty code is an ordinary case and not an error: it gives an empty text without a query
    // and without a message.
    if (code.trimmed().isEmpty())
        return {};
    // The column belongs to the key because one row can be asked for different columns. The code
    // goes in as it came, so 5 with and without a leading blank are two entries that lead to the
    // same row.
    const QString schluessel = tabelle + QLatin1Char('|') + spalte + QLatin1Char('|') + code;
    if (const auto it = m_nachschlag.constFind(schluessel); it != m_nachschlag.cend())
        return *it;
    QString ergebnis;
    try {
        bool ok = false;
        const qint64 id = code.trimmed().toLongLong(&ok);
        // A code that is no integer takes the same way out as a database error: the message below
        // and an empty result.
        if (!ok)
            throw std::runtime_error("no key");
        // table and column are the program's own names; the code is bound
        data::Query &q = Abfrage(QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + tabelle
                                 + QStringLiteral(" WHERE ID = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsInteger(id);
        q.open();
        // An ID without a row leaves the result empty. That is no error, and the empty text is
        // stored as well, so the same ID is not queried again.
        if (!q.isEmpty())
            ergebnis = q.fieldAt(0).asString();
        q.close();
    } catch (const std::exception &) {
        // This way out skips the insert below, so a failed look-up is tried again the next time
        // the code occurs.
        ShowMessage(QStringLiteral("Fehler beim Auslesen der Nachschlagetabelle ") + tabelle
                    + QStringLiteral(" bei ID ") + code);
        return {};
    }
    // Entries are kept for the life of the object. As all queries read from one snapshot, a stored
    // text cannot differ from what a new query would find.
    m_nachschlag.insert(schluessel, ergebnis);
    return ergebnis;
}

QString TDM_ZKPS_Export::Lese_Stammdatum(const QString &schluessel)
{
    return m_stammdaten.value(schluessel);
}

QString TDM_ZKPS_Export::Lese_Mandant(const QString &kennung)
{
    return Lese_Nachschlagewert(QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"), kennung,
                                QStringLiteral("BEZ_QUENDRAWEB"));
}

// Tries three sources in turn: the rows read for the block, the memos read together for this
// contract, and last a query for the single id. Any of them gives an empty text for a memo that
// does not exist.
QString TDM_ZKPS_Export::Lese_Memotext(const QString &memoId)
{
    if (memoId.trimmed().isEmpty())
        return {};
    const qint64 id = memoId.toLongLong();
    // read with the block of the contract
    if (const auto m = m_vorraete.find(QString::fromLatin1(kMemo));
        m != m_vorraete.end() && m->second->Vorrat_Haelt(id)) {
        const data::Query &q = Zeilen(QString::fromLatin1(kMemo), QStringLiteral("ID"), id);
        return q.isEmpty() ? QString() : q.fieldAt(0).asString();
    }
    // the memos the contract's rows name are read together, once
    if (!m_memotexte && IBQuery_Vertragsdaten->isActive())
        Lese_Memotexte_des_Vertrags();
    // Ids holds what was asked for and Texte what was found. If 31 and 40 were asked for and only
    // 31 has a row, 40 gives an empty text here and needs no further query.
    if (m_memotexte && m_memotexte->Ids.contains(id))
        return m_memotexte->Texte.value(id);
    // Reached for an id that none of the six memo columns names, or when the contract row is not
    // open.
    data::Query &q = Abfrage(QStringLiteral("SELECT TEXT FROM MEMOFELDER WHERE ID=:ID"));
    q.paramByName(QStringLiteral("ID")).setAsInteger(id);
    q.open();
    const QString text = q.isEmpty() ? QString() : q.fieldAt(0).asString();
    q.close();
    return text;
}

void TDM_ZKPS_Export::Lese_Memotexte_des_Vertrags()
{
    // the memo columns of the contract, its land row and its hereditary
    // building right
    const std::pair<const data::Query *, const char *> spalten[] = {
        {IBQuery_Vertragsdaten.get(), "ID_MEMO_ERFASSUNG"},
        {IBQuery_Vertragsdaten.get(), "ID_MEMO_HISTORIE"},
        {IBQuery_Vertragsdaten.get(), "ID_MEMO_GIS"},
        {IBQuery_Vertragsdaten.get(), "ID_MEMO"},
        {IBQuery_UnbebautesBaureifesLand.get(), "ID_BEMERKUNGEN"},
        {IBQuery_Erbbau.get(), "ID_BEMERKUNGEN"},
    };
    // Filled locally and moved into m_memotexte at the end, so an exception on the way leaves no
    // half-filled result that would pass for complete.
    Memotexte m;
    // One statement replaces up to six. Its number of parameters has to match the list of columns
    // above.
    data::Query &q =
        Abfrage(QStringLiteral("SELECT ID, TEXT FROM MEMOFELDER WHERE ID IN (:M1, :M2, :M3, :M4, :M5, :M6)"));
    int n = 0;
    for (const auto &[menge, spalte] : spalten) {
        // The counter is raised before use, so the names run from M1 to M6 in the order of the
        // list.
        fb::Param &p = q.paramByName(QStringLiteral("M%1").arg(++n));
        const data::Field *f = Feld(*menge, QString::fromLatin1(spalte));
        bool ok = false;
        // ok becomes true only for a readable number; a missing row, a null or a text that is no
        // number leaves it false.
        const qint64 id = f && !f->isNull() ? f->asString().trimmed().toLongLong(&ok) : 0;
        if (ok) {
            p.setAsInteger(id);
            m.Ids.insert(id);
        } else {
            // The query is kept from contract to contract, so a place without an id has to be
            // cleared, or it would still hold the id of an earlier contract.
            p.clear();
        }
    }
    // Without any id the query is not opened, but the empty result is stored all the same. That
    // marks the memos of this contract as read and saves Lese_Memotext a second attempt.
    if (!m.Ids.isEmpty()) {
        q.open();
        for (data::Walk walk(q); !q.eof(); q.next())
            m.Texte.insert(q.fieldAt(0).asLargeInt(), q.fieldAt(1).asString());
        q.close();
    }
    m_memotexte = std::move(m);
}

// Decides where a circumstance goes: it is exportable if it is among the names with the IDs 0 to
// 14 and the key table of l_verkaufsumstand has a translation for it. Ermittle_Bemerkungen puts
// the others into the remarks. It translates through Vertrag and so needs a contract in progress.
bool TDM_ZKPS_Export::Ist_Exportierbarer_Umstand(const QString &bez)
{
    if (!m_verhaeltnisseGelesen) {
        // A flag of its own, not a test for an empty list, so that a table without matching rows
        // is read just once.
        m_verhaeltnisseGelesen = true;
        data::Query &q = Abfrage(QStringLiteral("SELECT BEZ FROM N_VERHAELTNISSE WHERE ID BETWEEN 0 AND 14"));
        q.open();
        for (data::Walk walk(q); !q.eof(); q.next())
            m_verhaeltnisse << q.fieldAt(0).asString();
        q.close();
    }
    return m_verhaeltnisse.contains(bez)
           && !Vertrag->Uebersetze_Schluessel(QStringLiteral("l_verkaufsumstand"), bez).isEmpty();
}

// Joins the four memos of the contract, those of its land row and its hereditary building right,
// and the circumstances that are not exportable. Empty parts are skipped and each other part is
// followed by a blank: "A", an empty memo and "B" give "A B ", with the blank at the end.
QString TDM_ZKPS_Export::Ermittle_Bemerkungen(int vertragId)
{
    Q_UNUSED(vertragId); // the contract's datasets are open for it
    // several steps write the remarks: they are read once per contract
    if (m_bemerkungen)
        return *m_bemerkungen;
    QString text;
    const auto anhaengen = [&text](const QString &teil) {
        if (!teil.isEmpty())
            text += teil + QLatin1Char(' ');
    };
    for (const char *spalte : {"ID_MEMO_ERFASSUNG", "ID_MEMO_HISTORIE", "ID_MEMO_GIS", "ID_MEMO"})
        anhaengen(Lese_Memotext(Text(*IBQuery_Vertragsdaten, QString::fromLatin1(spalte))));
    anhaengen(Lese_Memotext(Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("ID_BEMERKUNGEN"))));
    anhaengen(Lese_Memotext(Text(*IBQuery_Erbbau, QStringLiteral("ID_BEMERKUNGEN"))));
    QStringList umstaende;
    data::Query &q = Zeilen(QStringLiteral("SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    for (; !q.eof(); q.next())
        umstaende << Text(q, QStringLiteral("BEZ"));
    for (const QString &bez : std::as_const(umstaende))
        if (!Ist_Exportierbarer_Umstand(bez))
            anhaengen(bez);
    // Stored even if there are no remarks, so an empty text also counts as read.
    // Close_AllgemeineTabellen resets it for the next contract.
    m_bemerkungen = text;
    return text;
}

// --- one contract ------------------------------------------------------------------------------------------------

QString TDM_ZKPS_Export::Teilmarkt_Name(int teilmarkt)
{
    for (const Teilmarktname &t : kTeilmaerkte)
        if (t.Code == teilmarkt)
            return QString::fromLatin1(t.Name);
    return {};
}

// Produces the record of one contract. One that could not be read still yields a record,
// recognisable by teilmarkt -1, and is also entered in Ausgelassen. An exception from one of the
// steps is passed on to the caller after the guard has tidied up.
std::unique_ptr<TVertrag> TDM_ZKPS_Export::Erzeuge_Vertrag(int vertragId)
{
    // Has to come before the record is built, because TVertrag is constructed with m_tabellen,
    // which is loaded here.
    Lauf_Beginnen();
    Vorrat_Bereitstellen(vertragId);
    Protokolliere(1, QString());
    Protokolliere(2, QStringLiteral("*** Start: ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                         + QStringLiteral(" ***"));
    Bauteile_geschrieben = false;
    // Must be set before the datasets are opened, since Menge_Oeffnen binds it as their key.
    Vertrag_ID = vertragId;
    auto vertrag = std::make_unique<TVertrag>(m_tabellen);
    // F, W and the steps write through this pointer, while the local unique_ptr keeps the
    // ownership.
    Vertrag = vertrag.get();
    // The destructor of this guard runs on each way out, whether an early return, the normal end
    // or an exception. It closes the datasets and clears Vertrag, so that nothing can be written
    // through it once the record belongs to the caller.
    struct Aufraeumen {
        TDM_ZKPS_Export &dm;
        ~Aufraeumen()
        {
            dm.Close_AllgemeineTabellen();
            dm.Vertrag = nullptr;
        }
    } aufraeumen {*this};
    // The registration is read before the return, while the contract row, if it could be opened,
    // is still open; the guard closes it afterwards.
    if (!Open_AllgemeineTabellen()) {
        // a contract that cannot be read whole is not exported half
        Ausgelassen << Registrierung();
        vertrag->Setze_Wert(QStringLiteral("teilmarkt"), QStringLiteral("-1"));
        return vertrag;
    }
    Teilmarkt = Ermittle_Teilmarkt();
    // The object type and the flags can fail to give a sub-market together. Object type 5 with
    // GEMEINBEDARF_FLAG 1 yields -1 and becomes 14 here; no object type and neither flag set
    // becomes 10.
    if (Teilmarkt == -1) {
        if (Text(*IBQuery_Vertragsdaten, QStringLiteral("ARRONDIERUNG_FLAG")) == QLatin1String("1"))
            Teilmarkt = 3;
        else if (Text(*IBQuery_Vertragsdaten, QStringLiteral("GEMEINBEDARF_FLAG")) == QLatin1String("1"))
            Teilmarkt = 14;
        else if (Objektart == -1)
            Teilmarkt = 10;
        else if (Text(*IBQuery_Vertragsdaten, QStringLiteral("GEMEINBEDARF_FELD_1")) != QLatin1String("3")) {
            vertrag->Setze_Wert(QStringLiteral("teilmarkt"), QStringLiteral("-1"));
            return vertrag;
        }
    }
    // Teilmarkt has to be final at this point, because the steps choose their elements by it.
    Fuelle_Vertrag();
    return vertrag;
}

void TDM_ZKPS_Export::Fuelle_Vertrag()
{
    // The sums are members that the steps share, so they start from 0 for each contract; otherwise
    // amounts of the one before would be carried over.
    Summe_ZW_Einrichtungen = 0;
    Summe_Rechte = 0;
    Summe_Kaufpreiskorrekturen = 0;
    Summe_Bauteile_HG = 0;
    Summe_Hausanschluesse = 0;
    Summe_ZW_Einrichtungen_NG = 0;
    Summe_Garagenwert = 0;
    Wert_Nebengebaeude = 0;
    Wert_Hauptgebaeude = 0;
    Summe_Nebengebaeudewert = 0;
    // Created up front for each contract that gets this far, independent of the rows the steps
    // find later.
    for (TVertrag::Liste l : {TVertrag::Liste::Garagen_stellplaetze_hg, TVertrag::Liste::Bes_bauteile_hg,
                              TVertrag::Liste::ZW_BesondereEinrichtung_HG, TVertrag::Liste::Kaufpreiskorrektur,
                              TVertrag::Liste::RechteBelastungen, TVertrag::Liste::Hausanschluss_HG})
        Vertrag->Erzeuge_Liste(l);
    // the steps in the order the elements depend on each other: later
    // steps replace what earlier ones wrote into the same element
    using Schritt = void (TDM_ZKPS_Export::*)();
    // A step added here has to be placed with regard to the elements it shares with others, as the
    // last value written stays, except that an empty text replaces nothing.
    static constexpr Schritt kSchritte[] = {
        &TDM_ZKPS_Export::Schreibe_Vertragsdaten,
        &TDM_ZKPS_Export::Schreibe_Grundstueck,
        &TDM_ZKPS_Export::Schreibe_Lage,
        &TDM_ZKPS_Export::Schreibe_Grundbuch,
        &TDM_ZKPS_Export::Schreibe_Beteiligte,
        &TDM_ZKPS_Export::Schreibe_Gebaeude,
        &TDM_ZKPS_Export::Schreibe_Wohnungseigentum,
        &TDM_ZKPS_Export::Schreibe_Besonderheiten,
        &TDM_ZKPS_Export::Schreibe_Nebenflaechen,
        &TDM_ZKPS_Export::Schreibe_Stellplaetze,
        &TDM_ZKPS_Export::Schreibe_Bodenwerte,
        &TDM_ZKPS_Export::Schreibe_Sachwert,
        &TDM_ZKPS_Export::Schreibe_Bearbeitung,
        &TDM_ZKPS_Export::Schreibe_Indexwerte,
        &TDM_ZKPS_Export::Schreibe_Freie_Felder,
        &TDM_ZKPS_Export::Schreibe_Fotos,
        &TDM_ZKPS_Export::Schreibe_Verfahrensgebiet,
        &TDM_ZKPS_Export::Schreibe_Stammdaten,
        &TDM_ZKPS_Export::Schreibe_Erbbaurecht,
        &TDM_ZKPS_Export::Zaehle_Gebaeude_OGA,
    };
    for (Schritt schritt : kSchritte) {
        // The photo step is the one that can be switched off; the others run for each contract
        // that reaches this method.
        if (schritt == &TDM_ZKPS_Export::Schreibe_Fotos && !Mit_Fotos)
            continue;
        (this->*schritt)();
    }
    // Written after the loop, so the name replaces anything a step put into the same element.
    // Without a name for the sub-market the element stays as it is.
    const QString name = Teilmarkt_Name(Teilmarkt);
    if (!name.isEmpty())
        W(QStringLiteral("teilmarkt"), name);
}

// --- sub-market ------------------------------------------------------------------------------------------------

int TDM_ZKPS_Export::Ermittle_Teilmarkt()
{
    // The tests go from the strongest to the weakest: ARRONDIERUNG_FLAG decides alone, then garden
    // land and other areas are singled out, and what remains is decided by object type and
    // GEMEINBEDARF_FLAG. The datasets must be open and Objektart set.
    const data::Query &v = *IBQuery_Vertragsdaten;
    const QString a = Text(v, QStringLiteral("ARRONDIERUNG_FLAG"));
    const QString g = Text(v, QStringLiteral("GEMEINBEDARF_FLAG"));
    // This branch also writes an element, so Vertrag must be set before the sub-market is
    // determined.
    if (a == QLatin1String("1")) {
        F(QStringLiteral("arrondierungstyp"), v, QStringLiteral("ARRONDIERUNG_ART"));
        return 3;
    }
    // The flag has to be the text 0 for this test. An empty flag skips it and goes on to the
    // switch, where it counts as not set.
    if (g == QLatin1String("0") && (Ist_Gartenland() || Ist_Sonstige_Flaeche(Vertrag_ID)))
        return 10;
    const bool weder = g != QLatin1String("1") && a != QLatin1String("1");
    const bool gemeinbedarf = g == QLatin1String("1");
    // Object type 2 without the flag gives 5 and with it 4. From 5 on the flag leads to -1, which
    // Erzeuge_Vertrag then turns into 14.
    switch (Objektart) {
    case 1: return weder ? 13 : gemeinbedarf ? 14 : -1;
    case 2: return weder ? 5 : gemeinbedarf ? 4 : -1;
    case 3: return gemeinbedarf ? 14 : weder ? 18 : -1;
    case 4: return gemeinbedarf ? 14 : weder ? 9 : -1;
    case 5: return weder ? 16 : -1;
    case 6: return weder ? 11 : -1;
    // From here on the unbuilt and the built form of the same right share a sub-market: 7 and 8
    // give 8, 9 and 10 give 7, 11 and 13 give 17, 12 and 14 give 12.
    case 7:
    case 8: return weder ? 8 : -1;
    case 9:
    case 10: return weder ? 7 : -1;
    case 11:
    case 13: return weder ? 17 : -1;
    case 12:
    case 14: return weder ? 12 : -1;
    default: return -1;
    }
}

// Answers from the open rows where it can. The uses gartenland and fläche für die versorgung are
// enough by themselves, while verkehrsfläche also needs VIEW_TEILMARKT 1 and VIEW_OBJEKTART 4.
bool TDM_ZKPS_Export::Ist_Gartenland()
{
    const data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    const data::Query &v = *IBQuery_Vertragsdaten;
    const QString un = Text(land, QStringLiteral("UEBERW_NUTZUNGSART")).toLower();
    const QString vt = Text(v, QStringLiteral("VIEW_TEILMARKT"));
    const QString vo = Text(v, QStringLiteral("VIEW_OBJEKTART"));
    const QString a = Text(v, QStringLiteral("ARRONDIERUNG_FLAG"));
    if (un == QLatin1String("gartenland") || un == QStringLiteral("fläche für die versorgung"))
        return true;
    if (un == QStringLiteral("verkehrsfläche") && vt == QLatin1String("1") && vo == QLatin1String("4"))
        return true;
    // Keeps the look-up below to contracts with VIEW_TEILMARKT 1, VIEW_OBJEKTART 2 and
    // ARRONDIERUNG_FLAG 0.
    if (vt != QLatin1String("1") || vo != QLatin1String("2") || a != QLatin1String("0"))
        return false;
    // The column holds a code whose text has to be looked up; an empty code gives an empty text
    // and so false.
    return Lese_Nachschlagewert(QStringLiteral("N_ART_BAUL_NUTZ"), Text(land, QStringLiteral("BAUW_ART_NUTZUNG")))
               .toLower()
           == QLatin1String("garten");
}

bool TDM_ZKPS_Export::Ist_Sonstige_Flaeche(int vertragId)
{
    QString n;
    // The land row of the current contract is open already, so a query is needed only for a
    // different one.
    if (vertragId == Vertrag_ID) {
        n = Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("UEBERW_NUTZUNGSART"));
    } else {
        data::Query &q =
            Abfrage(QStringLiteral("SELECT UEBERW_NUTZUNGSART AS N FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsInteger(vertragId);
        q.open();
        n = Text(q, QStringLiteral("N"));
        q.close();
    }
    // Two key tables are tried in turn, and if neither knows the use, the database text itself is
    // compared. Steinbruch without a translation becomes steinbruch and is found in the list.
    QString text = m_tabellen.Uebersetze_Schluessel(QStringLiteral("l_nichtbaul_nutzung"), n).trimmed();
    if (text.isEmpty())
        text = m_tabellen.Uebersetze_Schluessel(QStringLiteral("l_nutzungsart_sonstflaechen"), n).trimmed();
    if (text.isEmpty())
        text = n;
    return Sonstige_Nutzungen().contains(text.toLower());
}

// --- the contract head ------------------------------------------------------------------------------------------

void TDM_ZKPS_Export::Schreibe_Vertragsdaten()
{
    const data::Query &v = *IBQuery_Vertragsdaten;
    const auto t = [&v](const char *spalte) { return Text(v, QString::fromLatin1(spalte)); };
    // Mandant is a member of the record and not one of its fields, so it is assigned directly and
    // passes through no key table.
    Vertrag->Mandant = Lese_Mandant(t("GUTACHTERAUSSCHUSSKENNUNG"));
    F(QStringLiteral("regnr"), v, QStringLiteral("REG_NR_STR"));
    F(QStringLiteral("nrjahr"), v, QStringLiteral("REG_JAHR"));
    F(QStringLiteral("l_notar"), v, QStringLiteral("NOTAR_AMTSGERICHT"));
    // The number and the year of the deed are both taken from the one column URKUNDENNR.
    W(QStringLiteral("urkundenr"), Ermittle_Urkundennummer(t("URKUNDENNR")));
    W(QStringLiteral("urkundejahr"), Ermittle_Urkundenjahr(t("URKUNDENNR")));
    F(QStringLiteral("eingangsdatum"), v, QStringLiteral("EINGANGSDATUM"));
    F(QStringLiteral("vertragdatum"), v, QStringLiteral("VERTRAGSDATUM"));
    W(QStringLiteral("l_rechtsvorgang"), Lese_Nachschlagewert(QStringLiteral("N_VERTRAGSTYP"), t("VERTRAGSTYP")));
    F(QStringLiteral("plzerwerber"), v, QStringLiteral("POSTLEITZAHL"));
    F(QStringLiteral("gesamtkaufpreis"), v, QStringLiteral("KAUFPREIS"));
    F(QStringLiteral("plz"), v, QStringLiteral("GR_POSTLEITZAHL"));
    F(QStringLiteral("l_strasse"), v, QStringLiteral("GR_STRASSE"));
    F(QStringLiteral("hausnr"), v, QStringLiteral("GR_HAUSNUMMER"));
    // For the sub-markets 3, 6 and 9 this step leaves baulandflaeche unset.
    if (Teilmarkt != 3 && Teilmarkt != 6 && Teilmarkt != 9)
        F(QStringLiteral("baulandflaeche"), *IBQuery_UnbebautesBaureifesLand,
          QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT"));
    if (t("GEMEINBEDARF_FLAG") == QLatin1String("1") && Teilmarkt == 14) {
        const QString feld1 = t("GEMEINBEDARF_FELD_1");
        // GEMEINBEDARF_FELD_1 says which column holds the code: 1 and 3 lead to
        // GEMEINBEDARF_FELD_3, 2 to GEMEINBEDARF_FELD_2. Both codes are looked up in the same
        // table, and any other value leaves the element unset.
        if (feld1 == QLatin1String("3") || feld1 == QLatin1String("1"))
            W(QStringLiteral("l_nutzungsart_gemeinbedarf"),
              Lese_Nachschlagewert(QStringLiteral("N_GEMEINBEDARF_2"), t("GEMEINBEDARF_FELD_3")));
        else if (feld1 == QLatin1String("2"))
            W(QStringLiteral("l_nutzungsart_gemeinbedarf"),
              Lese_Nachschlagewert(QStringLiteral("N_GEMEINBEDARF_2"), t("GEMEINBEDARF_FELD_2")));
    }
    F(QStringLiteral("gesamtgrundstuecksflaeche"), v, QStringLiteral("GR_GESAMTFLAECHE"));
    if (Teilmarkt == 4 || Teilmarkt == 14)
        W(QStringLiteral("l_gemeinbedarfsflaeche"), Ermittle_Gemeinbedarf());
    // Starting values: the contract counts as the whole object, 1 of 1, unless a later step writes
    // another share.
    W(QStringLiteral("grossinvestition"), QStringLiteral("false"));
    W(QStringLiteral("anteilgesamtobjekt_zaehler"), QStringLiteral("1"));
    W(QStringLiteral("anteilgesamtobjekt_nenner"), QStringLiteral("1"));
}

void TDM_ZKPS_Export::Schreibe_Bearbeitung()
{
    const data::Query &v = *IBQuery_Vertragsdaten;
    F(QStringLiteral("bearbeitungsdatum"), v, QStringLiteral("DATUM_GEAENDERT"));
    F(QStringLiteral("l_sachbearbeiter"), v, QStringLiteral("USER_ERSTELLT"));
    // Seven sub-markets qualify by themselves; others, except 7, qualify through the object type.
    // Sub-market 14 with object type 1 passes, sub-market 18 with object type 3 does not.
    const bool eignung = Teilmarkt == 4 || Teilmarkt == 5 || Teilmarkt == 8 || Teilmarkt == 11 || Teilmarkt == 12
                         || Teilmarkt == 16 || Teilmarkt == 17
                         || (Teilmarkt != 7
                             && (Objektart == 1 || Objektart == 6 || Objektart == 7 || Objektart == 8 || Objektart == 10
                                 || Objektart == 11));
    if (eignung) {
        const QString marktanp = Text(v, QStringLiteral("FLAG_MARKTANP")).trimmed();
        // Written only if the flag is set; otherwise the element stays unset and does not become
        // false.
        if (marktanp == QLatin1String("1"))
            W(QStringLiteral("sachwert_maf_geeignet"), Ermittle_Wahrheitswert(marktanp));
        const QString liegzins = Text(v, QStringLiteral("FLAG_LIEGZINS")).trimmed();
        // Narrower than the test above: sub-market 13 with object type 1 passes eignung and can
        // get sachwert_maf_geeignet, but not lzs_geeignet.
        if (liegzins == QLatin1String("1") && Teilmarkt != 3 && Teilmarkt != 10 && Teilmarkt != 13 && Teilmarkt != 14)
            W(QStringLiteral("lzs_geeignet"), Ermittle_Wahrheitswert(liegzins));
    }
    W(QStringLiteral("bemerkungen_vertragsdaten"), Ermittle_Bemerkungen(Vertrag_ID));
}

void TDM_ZKPS_Export::Schreibe_Stammdaten()
{
    const data::Query &v = *IBQuery_Vertragsdaten;
    // For these three the name of the setting and the name of the element are the same text.
    for (const char *name : {"gakenz", "l_entwicklungszustand_baureif", "l_gabez"})
        W(QString::fromLatin1(name), Lese_Stammdatum(QString::fromLatin1(name)));
    const QString verkaeufer = Text(v, QStringLiteral("VERKAEUFER_TYP"));
    // The contract's own code comes first, and the setting of the run stands in only when the
    // column is empty. A code that is present but has no text in the look-up table does not fall
    // back to the setting; the element then keeps its earlier value.
    W(QStringLiteral("l_verkaeufer"), !verkaeufer.isEmpty()
                                          ? Lese_Nachschlagewert(QStringLiteral("N_KAEUFER_TYP"), verkaeufer)
                                          : Lese_Stammdatum(QStringLiteral("l_verkaeufer")));
    const QString erwerber = Text(v, QStringLiteral("KAEUFER_TYP"));
    // Buyer and seller types share one look-up table.
    W(QStringLiteral("l_erwerber"), !erwerber.isEmpty()
                                        ? Lese_Nachschlagewert(QStringLiteral("N_KAEUFER_TYP"), erwerber)
                                        : Lese_Stammdatum(QStringLiteral("l_erwerber")));
    // This column holds the name itself and not a code, so it is written without a look-up.
    if (!Text(v, QStringLiteral("GR_ORTSNAME")).isEmpty())
        F(QStringLiteral("l_gemeinde"), v, QStringLiteral("GR_ORTSNAME"));
    else
        W(QStringLiteral("l_gemeinde"), Lese_Stammdatum(QStringLiteral("l_gemeinde")));
    const QString geeignet = Text(v, QStringLiteral("GEEIGNET"));
    // The same rule as for the seller: the code of the contract first, the setting for an empty
    // column.
    W(QStringLiteral("l_kauffallgeeignet"), !geeignet.isEmpty()
                                                ? Lese_Nachschlagewert(QStringLiteral("N_GEEIGNET"), geeignet)
                                                : Lese_Stammdatum(QStringLiteral("l_kauffallgeeignet")));
}

} // namespace qz::webexport
