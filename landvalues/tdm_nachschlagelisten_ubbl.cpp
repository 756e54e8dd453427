/*
 * Supplies the lookup lists of the contract pages, the editable two-level selection lists, and
 * checks on single land values and reference values. A constant table defines the read-only lists;
 * the constructor turns it into queries, and the Open and Close methods handle them by name in
 * families, which partly share lists. Lower levels and supplementary kinds of use are narrowed by
 * closing a query, changing its parameter or text and opening it again. The editable pair runs in
 * a transaction of its own, where event handlers make the lower list follow the upper one and the
 * caller decides on commit or rollback. The module registers itself with the data module on
 * construction and withdraws in the destructor.
 */
#include "landvalues/tdm_nachschlagelisten_ubbl.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/fehlereintrag.h"
#include "core/qzexception.h"
#include "landvalues/richtwertstandard.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"

#include <QDate>

using namespace qz;

namespace {

// Selects which of the two read-only transactions a list's query runs in; the editable lists use a
// third one that is not selectable here.
enum Transaktion { Nach_UBBL, Doppelauswahl2 };

// One row of the table below. The name is the key by which Suche_Liste finds the list, so the name
// lists further down must spell it alike apart from case.
struct Listendefinition {
    const char *name;
    const char *sql;
    const char *quelle; // empty: none
    Transaktion transaktion;
};

// The read-only lists: the N_ lists of the pages and the two-level lists of
// the land-use-II page.
const Listendefinition kListen[] = {
    {"IBQuery_N_ERSCHL_BEITRAG", "select * from N_ERSCHL_BEITRAG ORDER BY SORT_ORDER", "DS_N_ERSCHL_BEITRAG",
     Nach_UBBL},
    {"IBQuery_N_BAUWEISE", "select BEZ, ID from N_BAUWEISE", "DS_N_Bauweise", Nach_UBBL},
    {"IBQuery_N_BAUW_PLANUNGSRECHT", "select * from N_BAUW_PLANUNGSRECHT", "DS_N_BAUW_PLANUNGSRECHT", Nach_UBBL},
    {"IBQuery_N_GENEHMIGUNG_35", "select * from N_GENEHMIGUNG_35", "DS_N_GENEHMIGUNG_35", Nach_UBBL},
    {"IBQuery_N_ART_BAUL_NUTZ", "SELECT * FROM N_ART_BAUL_NUTZ ORDER BY SORT_ORDER", "DS_N_ART_BAUL_NUTZ", Nach_UBBL},
    {"IBQuery_N_TYP_BAUL_NUTZ", "select * from N_TYP_BAUL_NUTZ order by SORT_ORDER", "DS_N_TYP_BAUL_NUTZ", Nach_UBBL},
    {"IBQuery_N_MASS_BAUL_NUTZUNG", "select * from N_MASS_BAUL_NUTZUNG", "DS_N_MASS_BAUL_NUTZUNG", Nach_UBBL},
    {"IBQuery_N_ERSCHL_ZUSTAND", "select * from N_ERSCHL_ZUSTAND", "DS_N_ERSCHL_ZUSTAND", Nach_UBBL},
    {"IBQuery_N_ERSCHL_DETAILS", "select ID,BEZ from N_ERSCHL_DETAILS order by id", "DS_N_ERSCHL_DETAILS", Nach_UBBL},
    {"IBQuery_N_ENTWICKLUNGSSTUFE", "select * from N_ENTWICKLUNGSSTUFE", "DS_N_ENTWICKLUNGSSTUFE", Nach_UBBL},
    {"IBQuery_N_BW_GS", "select * from N_BW_GS", "DS_N_BW_GS", Nach_UBBL},
    {"IBQuery_N_WERDBAUL_ENTWSTUFE", "select * from N_WERDBAUL_ENTWSTUFE", "DS_N_WERDBAUL_ENTWSTUFE", Nach_UBBL},
    {"IBQuery_N_NUTZUNG_A", "select * from N_NUTZUNG_A", "DS_N_NUTZUNG_A", Nach_UBBL},
    {"IBQuery_N_NUTZUNG_B", "select * from N_NUTZUNG_B", "DS_N_NUTZUNG_B", Nach_UBBL},
    {"IBQuery_ZN_ART_BAUL_NUTZ",
     "SELECT * FROM N_ART_BAUL_NUTZ\nWHERE (SORT_ORDER BETWEEN 19 AND 41) or (SORT_ORDER IN "
     "(46,47,48,49,51,52,53,55,56,57,73,74,75,76,77))\nORDER BY SORT_ORDER",
     "DS_ZN_ART_BAUL_NUTZ", Nach_UBBL},
    {"IBQuery_N_BW_ANP_FLAECHE_ART", "select * from N_BW_ANP_FLAECHE_ART", "DS_N_BW_ANP_FLAECHE_ART", Nach_UBBL},
    {"IBQuery_N_BW_ANP_STICHTAG", "select * from N_BW_ANP_STICHTAG", "DS_N_BW_ANP_STICHTAG", Nach_UBBL},
    {"IBQuery_N_GRDST_ABSCHLAG", "select * from N_GRDST_ABSCHLAG ORDER BY SORT_ORDER", "", Nach_UBBL},
    {"IBQuery_N_GRDST_REGELGR", "", "", Nach_UBBL},
    {"IBQueryN_Feldauswahl_Feld", "select * from N_FELDAUSWAHL_FELD", "DS_N_Feldauswahl_Feld", Nach_UBBL},
    {"IBDataSetLagequalitaet",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL IS NULL AND ART=1 ORDER BY ID", "DS_Lagequalitaet",
     Doppelauswahl2},
    {"IBDataSetQuartiercharakter1",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL IS NULL AND ART=2 ORDER BY ID",
     "DS_Quartiercharakter1", Doppelauswahl2},
    {"IBDataSetQuartiercharakter2",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL=:ID AND ART=2 ORDER BY ID", "DS_Quartiercharakter2",
     Doppelauswahl2},
    {"IBDataSetSiedlungscharakter1",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL IS NULL AND ART=3 ORDER BY ID",
     "DS_Siedlungscharakter1", Doppelauswahl2},
    {"IBDataSetSiedlungscharakter2",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL=:ID AND ART=3 ORDER BY ID", "DS_Siedlungscharakter2",
     Doppelauswahl2},
    {"IBDataSetNutzungsartOben",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL IS NULL AND ART=9 ORDER BY ID", "DS_NutzungsartOben",
     Doppelauswahl2},
    {"IBDataSetNutzungsartUnten",
     "select ID,BEZ from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL=:ID AND ART=9 ORDER BY ID", "DS_NutzungsartUnten",
     Doppelauswahl2},
};

// Turns the literals into a QStringList, keeping their order, which is also the order of opening
// and closing.
QStringList Namen(std::initializer_list<const char *> namen)
{
    QStringList l;
    for (const char *n : namen)
        l << QString::fromLatin1(n);
    return l;
}

// Built once on the first call and shared afterwards. Open_WerdendesBauland and its Close
// counterpart extend a copy of it by one list.
const QStringList &Liste_UBBL()
{
    static const QStringList l = Namen(
        {"IBQuery_N_BAUWEISE", "IBQuery_N_BAUW_PLANUNGSRECHT", "IBQuery_N_GENEHMIGUNG_35", "IBQuery_N_ART_BAUL_NUTZ",
         "IBQuery_N_TYP_BAUL_NUTZ", "IBQuery_N_MASS_BAUL_NUTZUNG", "IBQuery_N_ERSCHL_ZUSTAND",
         "IBQuery_N_ERSCHL_DETAILS", "IBQuery_N_ENTWICKLUNGSSTUFE", "IBQuery_N_BW_GS"});
    return l;
}

// Four of these lists also belong to Liste_UBBL: development stage, kind of use, measure of use
// and BW_GS. Closing one family therefore closes them for the other as well.
const QStringList &Liste_FlLandForst()
{
    static const QStringList l = Namen({"IBQuery_N_NUTZUNG_A", "IBQuery_N_NUTZUNG_B", "IBQuery_N_ENTWICKLUNGSSTUFE",
                                        "IBQuery_N_ART_BAUL_NUTZ", "IBQuery_N_MASS_BAUL_NUTZUNG", "IBQuery_N_BW_GS"});
    return l;
}

// The upper levels only. Their lower levels need the ID of a chosen upper row and are opened by
// the Filter methods.
const QStringList &Liste_BodenII_Oben()
{
    static const QStringList l = Namen({"IBDataSetLagequalitaet", "IBDataSetQuartiercharakter1",
                                        "IBDataSetSiedlungscharakter1", "IBDataSetNutzungsartOben"});
    return l;
}

// Upper and lower levels together, for closing, so that no lower list stays open with the ID of an
// earlier choice.
const QStringList &Liste_BodenII_Alle()
{
    static const QStringList l =
        Namen({"IBDataSetLagequalitaet", "IBDataSetQuartiercharakter1", "IBDataSetQuartiercharakter2",
               "IBDataSetSiedlungscharakter1", "IBDataSetSiedlungscharakter2", "IBDataSetNutzungsartOben",
               "IBDataSetNutzungsartUnten"});
    return l;
}

// The condition of the supplementary kinds of use by the SORT_ORDER of the
// main kind; empty when none fits.
QString Bedingung_ZN(int sortOrder)
{
    // Both bounds are inclusive, and the row with SORT_ORDER 0 is let through in addition to the
    // range.
    auto zwischen = [](int von, int bis) {
        return QStringLiteral("WHERE (SORT_ORDER BETWEEN %1 AND %2) OR (SORT_ORDER=0)").arg(von).arg(bis);
    };
    // A main kind with SORT_ORDER 7 gets the rows 19 to 41. The later main kinds stand directly
    // before their own supplements: 45 gets 46 to 49, and 72 gets 73 to 77.
    if (sortOrder >= 1 && sortOrder <= 18)
        return zwischen(19, 41);
    switch (sortOrder) {
    case 45: return zwischen(46, 49);
    case 50: return zwischen(51, 53);
    case 54: return zwischen(55, 57);
    case 72: return zwischen(73, 77);
    // Also reached by 0 and by the supplementary kinds themselves, for example 30.
    // Filter_ZN_Art_Baul_Nutz then leaves the list closed.
    default: return {};
    }
}

// Counts days from 30 December 1899 as day 0, so 1 January 1900 is 2. GetLast_Stichtag returns
// this number alongside STICHTAG values, which are whole day numbers too.
int Tageszahl(const QDate &d)
{
    return static_cast<int>(QDate(1899, 12, 30).daysTo(d));
}

// Moves ahead by the given number of rows and back to the first, so that these rows are fetched at
// opening and not while the user scrolls. A dataset with scroll handlers may run them during these
// moves.
void Oeffne_Vorausgelesen(data::DataSet &ds, int zeilen)
{
    ds.open();
    ds.moveBy(zeilen);
    ds.first();
}

} // namespace

// A lookup list built from one Listendefinition. The query is owned here, while the data source is
// a QObject child of the module and merely pointed to; it stays null when the definition names
// none.
struct TDM_Nachschlagelisten_ubbl::Nachschlageliste {
    QString name;
    std::unique_ptr<data::Query> query;
    data::DataSource *quelle = nullptr;
};

// The data module must not be null, as its connections are used at once. Transactions are created
// ahead of the queries that run in them, and datasets ahead of the data sources that point at
// them; a change in the order of the members has to preserve this.
TDM_Nachschlagelisten_ubbl::TDM_Nachschlagelisten_ubbl(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Nach_UBBL(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , IBTransactionDoppelauswahl(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , IBTransactionDoppelauswahl2(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , IBDataSetDoppelauswahl1(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransactionDoppelauswahl.get()))
    , IBDataSetDoppelauswahl2(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransactionDoppelauswahl.get()))
    , dsDoppelauswahl1(new data::DataSource(IBDataSetDoppelauswahl1.get(), this))
    , dsDoppelauswahl2(new data::DataSource(IBDataSetDoppelauswahl2.get(), this))
    , cdsBRWListe(std::make_unique<data::ClientDataSet>())
    , cdsIRWListe(std::make_unique<data::ClientDataSet>())
    , cdsIRWArt(std::make_unique<data::ClientDataSet>())
    , cdsIRWListe_Alle(std::make_unique<data::ClientDataSet>())
    , DS_BRW_Liste(new data::DataSource(cdsBRWListe.get(), this))
    , DS_IRW_Liste(new data::DataSource(cdsIRWListe.get(), this))
    , DS_IRW_Art(new data::DataSource(cdsIRWArt.get(), this))
    , DS_IRW_Liste_Alle(new data::DataSource(cdsIRWListe_Alle.get(), this))
    , m_dm(Datenbanken)
    , m_brwQuelle(std::make_unique<data::Query>(Datenbanken->SQLConnectionQuendra))
    , m_irwQuelle(std::make_unique<data::Query>(Datenbanken->SQLConnectionQuendra))
    , m_irwArtQuelle(std::make_unique<data::Query>(Datenbanken->SQLConnectionQuendra))
    , m_irwAlleQuelle(std::make_unique<data::Query>(Datenbanken->SQLConnectionQuendra))
    , m_brwUpdate(
          std::make_unique<data::UpdateSQL>(QStringLiteral("N_BODENRICHTWERTE"), QStringLiteral("ZONE;STICHTAG")))
    , m_irwUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("N_IMMOBILIENRICHTWERTE")))
    , m_irwArtUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("N_IRW_IMMOBILIENART")))
    , m_doppel1Update(std::make_unique<data::UpdateSQL>(QStringLiteral("N_DOPPELAUSWAHL")))
    , m_doppel2Update(std::make_unique<data::UpdateSQL>(QStringLiteral("N_DOPPELAUSWAHL")))
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_ubbl"));
    for (fb::Transaction *t :
         {IBTransaction_Nach_UBBL.get(), IBTransactionDoppelauswahl.get(), IBTransactionDoppelauswahl2.get()}) {
        // A transaction that ends without an explicit decision is rolled back, so edits of the
        // two-level lists last only through Commit_Doppelauswahl.
        t->setDefaultAction(fb::TransactionAction::Rollback);
    }
    // The list options go to the two read-only transactions. IBTransactionDoppelauswahl is left
    // out because its datasets write.
    IBTransaction_Nach_UBBL->setOptions(fb::TransactionOptions::lists());
    IBTransactionDoppelauswahl2->setOptions(fb::TransactionOptions::lists());

    for (const Listendefinition &d : kListen) {
        auto l = std::make_unique<Nachschlageliste>();
        l->name = QString::fromLatin1(d.name);
        // Lists with the same Transaktion value share one transaction, so the first one opened
        // starts it for the others.
        l->query = std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra,
                                                 d.transaktion == Nach_UBBL ? IBTransaction_Nach_UBBL.get()
                                                                            : IBTransactionDoppelauswahl2.get());
        l->query->setObjectName(l->name);
        l->query->sql().setText(QString::fromLatin1(d.sql));
        // Without a data source name the list is reachable through Liste alone, and Quelle returns
        // null for it.
        if (*d.quelle) {
            l->quelle = new data::DataSource(l->query.get(), this);
            l->quelle->setObjectName(QString::fromLatin1(d.quelle));
        }
        // The data source already holds a pointer to the query. Moving the unique_ptr into the
        // container leaves the query at its address, so that pointer stays valid.
        m_listen.push_back(std::move(l));
    }

    // the editable two-level lists: the lower level follows the upper
    IBDataSetDoppelauswahl1->setObjectName(QStringLiteral("IBDataSetDoppelauswahl1"));
    // Rows without a parent ID form the upper level. ART separates the various selections kept in
    // the same table.
    IBDataSetDoppelauswahl1->sql().setText(QStringLiteral(
        "select ID,BEZ,ART from N_DOPPELAUSWAHL WHERE ID_N_DOPPELAUSWAHL IS NULL AND ART=:Art ORDER BY ID"));
    // Both levels live in one table and draw their ID from the same generator, so a new upper row
    // and a new lower row cannot receive the same key.
    IBDataSetDoppelauswahl1->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_DOPPELAUSWAHL")};
    IBDataSetDoppelauswahl1->setUpdateObject(m_doppel1Update.get());
    IBDataSetDoppelauswahl2->setObjectName(QStringLiteral("IBDataSetDoppelauswahl2"));
    IBDataSetDoppelauswahl2->sql().setText(QStringLiteral("select ID,ID_N_DOPPELAUSWAHL,BEZ,ART from N_DOPPELAUSWAHL "
                                                          "WHERE ID_N_DOPPELAUSWAHL=:ID AND ART=:Art ORDER BY ID"));
    IBDataSetDoppelauswahl2->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_DOPPELAUSWAHL")};
    IBDataSetDoppelauswahl2->setUpdateObject(m_doppel2Update.get());
    // A new row takes the ART the list was opened with; otherwise it would be missing from the
    // list at the next opening.
    IBDataSetDoppelauswahl1->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ART"))
            .setValue(IBDataSetDoppelauswahl1->paramByName(QStringLiteral("Art")).value());
    };
    // A lower row additionally needs its parent. The ID comes from the parameter the list was
    // opened with, that is, from the upper row that Untere_Liste_Folgen last followed.
    IBDataSetDoppelauswahl2->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ART"))
            .setValue(IBDataSetDoppelauswahl2->paramByName(QStringLiteral("Art")).value());
        ds.fieldByName(QStringLiteral("ID_N_DOPPELAUSWAHL"))
            .setValue(IBDataSetDoppelauswahl2->paramByName(QStringLiteral("ID")).value());
    };
    IBDataSetDoppelauswahl1->afterOpen = [this](data::DataSet &) { Untere_Liste_Folgen(); };
    // Scrolling runs the same handler as opening, so the lower list follows each change of the
    // upper row.
    IBDataSetDoppelauswahl1->afterScroll = IBDataSetDoppelauswahl1->afterOpen;

    Richte_Wertlisten_Ein();
    // Registration comes last, when the lists and their handlers are set up.
    m_dm->Set_UBBL_Listen_Dienst(this);
    m_dm->Set_UBBL_Filter_Dienst(this);
}

// Null when there is no data module.
qz::Dienste *TDM_Nachschlagelisten_ubbl::Dienste() const
{
    return m_dm ? &m_dm->Dienste() : nullptr;
}

int TDM_Nachschlagelisten_ubbl::Server_Hauptversion() const
{
    return m_dm ? m_dm->Server_Hauptversion() : 0;
}

// Withdraws both registrations, since the data module would otherwise keep pointers to a destroyed
// object.
TDM_Nachschlagelisten_ubbl::~TDM_Nachschlagelisten_ubbl()
{
    if (m_dm) {
        m_dm->Set_UBBL_Listen_Dienst(nullptr);
        m_dm->Set_UBBL_Filter_Dienst(nullptr);
    }
}

// Prefixes the routine's name with the module's, so callers pass the bare method name.
void TDM_Nachschlagelisten_ubbl::Protokolliere(const QString &Routine, const std::exception &Fehler)
{
    qz::Fehler_Eintragen(*m_dm, QStringLiteral("function TDM_Nachschlagelisten_UBBL.") + Routine, Fehler);
}

// --- lookup lists of the pages -------------------------------------------------------------

TDM_Nachschlagelisten_ubbl::Nachschlageliste *TDM_Nachschlagelisten_ubbl::Suche_Liste(const QString &Name) const
{
    // A linear search that ignores case and returns the first match, null when there is none.
    for (const auto &l : m_listen)
        if (l->name.compare(Name, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

// Null for an unknown name. The methods of this module dereference the result without a check, so
// the names they pass must exist in kListen.
data::Query *TDM_Nachschlagelisten_ubbl::Liste(const QString &Name) const
{
    Nachschlageliste *l = Suche_Liste(Name);
    return l ? l->query.get() : nullptr;
}

// Accepts the name of the data source or that of its list: "DS_N_BAUWEISE" and
// "IBQuery_N_BAUWEISE" lead to the same source. Data source names are tried first.
data::DataSource *TDM_Nachschlagelisten_ubbl::Quelle(const QString &Name) const
{
    for (const auto &l : m_listen)
        if (l->quelle && l->quelle->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return l->quelle;
    Nachschlageliste *l = Suche_Liste(Name);
    return l ? l->quelle : nullptr;
}

// Opens a family completely or not at all: if one list fails, the error is logged, the lists
// already open are closed again and the result is false. The transaction stays active in either
// case.
bool TDM_Nachschlagelisten_ubbl::Oeffne_Familie(const QString &Routine, const QStringList &Listen)
{
    // Closing first makes a repeated call a fresh read. It stands outside the try block, so an
    // error raised here reaches the caller.
    Schliesse_Listen(Listen);
    try {
        for (const QString &name : Listen) {
            data::Query &q = *Liste(name);
            // Only the first list that finds the transaction idle starts it; the remaining ones
            // join it.
            if (q.transaction() && !q.transaction()->isActive())
                q.transaction()->start();
            Oeffne_Vorausgelesen(q, 20);
        }
        return true;
    } catch (const std::exception &e) {
        Protokolliere(Routine, e);
        Schliesse_Listen(Listen);
        return false;
    }
}

// Closes the datasets but leaves their transaction running, because lists outside this family may
// still be open in it.
void TDM_Nachschlagelisten_ubbl::Schliesse_Listen(const QStringList &Listen)
{
    for (const QString &name : Listen)
        Liste(name)->close();
}

bool TDM_Nachschlagelisten_ubbl::Open_Allgemein()
{
    return Oeffne_Familie(QStringLiteral("Open_Allgemein"), {QStringLiteral("IBQuery_N_ERSCHL_BEITRAG")});
}

void TDM_Nachschlagelisten_ubbl::Close_Allgemein()
{
    Schliesse_Listen({QStringLiteral("IBQuery_N_ERSCHL_BEITRAG")});
}

bool TDM_Nachschlagelisten_ubbl::Open_UBBL()
{
    return Oeffne_Familie(QStringLiteral("Open_UBBL"), Liste_UBBL());
}

void TDM_Nachschlagelisten_ubbl::Close_UBBL()
{
    Schliesse_Listen(Liste_UBBL());
}

bool TDM_Nachschlagelisten_ubbl::Open_WerdendesBauland()
{
    // The sum creates a new list, so the shared static one stays as it is.
    return Oeffne_Familie(QStringLiteral("Open_WerdendesBauland"),
                          Liste_UBBL() + QStringList {QStringLiteral("IBQuery_N_WERDBAUL_ENTWSTUFE")});
}

void TDM_Nachschlagelisten_ubbl::Close_WerdendesBauland()
{
    Schliesse_Listen(Liste_UBBL() + QStringList {QStringLiteral("IBQuery_N_WERDBAUL_ENTWSTUFE")});
}

bool TDM_Nachschlagelisten_ubbl::Open_FlLandForst()
{
    return Oeffne_Familie(QStringLiteral("Open_FlLandForst"), Liste_FlLandForst());
}

void TDM_Nachschlagelisten_ubbl::Close_FlLandForst()
{
    Schliesse_Listen(Liste_FlLandForst());
}

bool TDM_Nachschlagelisten_ubbl::OpenDoppelauswahlBodenII()
{
    // Oeffne_Familie would close only the upper lists it is given, hence the separate close of all
    // seven, lower levels included.
    CloseDoppelauswahlBodenII();
    return Oeffne_Familie(QStringLiteral("OpenDoppelauswahlBodenII"), Liste_BodenII_Oben());
}

void TDM_Nachschlagelisten_ubbl::CloseDoppelauswahlBodenII()
{
    Schliesse_Listen(Liste_BodenII_Alle());
}

// Opens the lower list for one upper row. It does nothing while the upper list is closed, and it
// catches no exceptions, so a failed opening goes to the caller.
void TDM_Nachschlagelisten_ubbl::Filter_Unten(const QString &Oben, const QString &Unten, int Oben_ID)
{
    if (!Liste(Oben)->isActive())
        return;
    data::Query &u = *Liste(Unten);
    // The lower query is closed before its parameter changes and reopened afterwards, so the rows
    // shown belong to the new ID.
    u.close();
    u.paramByName(QStringLiteral("ID")).setValue(Oben_ID);
    u.open();
}

void TDM_Nachschlagelisten_ubbl::Filter_Nutzungsart_Unten(int Oben_ID)
{
    Filter_Unten(QStringLiteral("IBDataSetNutzungsartOben"), QStringLiteral("IBDataSetNutzungsartUnten"), Oben_ID);
}

void TDM_Nachschlagelisten_ubbl::Filter_Quartiercharakter2(int Oben_ID)
{
    Filter_Unten(QStringLiteral("IBDataSetQuartiercharakter1"), QStringLiteral("IBDataSetQuartiercharakter2"), Oben_ID);
}

void TDM_Nachschlagelisten_ubbl::Filter_Siedlungscharakter2(int Oben_ID)
{
    Filter_Unten(QStringLiteral("IBDataSetSiedlungscharakter1"), QStringLiteral("IBDataSetSiedlungscharakter2"),
                 Oben_ID);
}

void TDM_Nachschlagelisten_ubbl::Open_Nutzungsart()
{
    // Opens just this pair outside Oeffne_Familie, so the transaction has to be started here.
    if (!IBTransactionDoppelauswahl2->isActive())
        IBTransactionDoppelauswahl2->start();
    data::Query &oben = *Liste(QStringLiteral("IBDataSetNutzungsartOben"));
    oben.open();
    // An empty upper list has no ID to read; -1 is passed in its place.
    Filter_Nutzungsart_Unten(oben.isEmpty() ? -1 : oben.fieldByName(QStringLiteral("ID")).asInteger());
}

// Restricts the supplementary kinds of use to those that fit the main kind. The main list must be
// open, as the ID is looked up in its rows; with it closed, the supplementary list stays
// untouched.
void TDM_Nachschlagelisten_ubbl::Filter_ZN_Art_Baul_Nutz(int Art_ID)
{
    data::Query &art = *Liste(QStringLiteral("IBQuery_N_ART_BAUL_NUTZ"));
    if (!art.isActive())
        return;
    // An invalid result means that no row has this ID, and the list is left as it was. A row whose
    // SORT_ORDER is null counts as 0, for which no condition exists.
    const QVariant sortOrder = art.lookup(QStringLiteral("ID"), {Art_ID}, QStringLiteral("SORT_ORDER"));
    if (!sortOrder.isValid())
        return;
    data::Query &zn = *Liste(QStringLiteral("IBQuery_ZN_ART_BAUL_NUTZ"));
    zn.close();
    const QString bedingung = Bedingung_ZN(sortOrder.isNull() ? 0 : sortOrder.toInt());
    // The statement is kept in three lines: select, condition, order. Only the middle one is
    // exchanged; for SORT_ORDER 50 it becomes "WHERE (SORT_ORDER BETWEEN 51 AND 53) OR
    // (SORT_ORDER=0)".
    QStringList zeilen = zn.sql().lines();
    // With fewer than three lines, index 1 might not exist or might not be the condition, so the
    // basic form is restored first.
    if (zeilen.size() < 3)
        zeilen = {QStringLiteral("SELECT * FROM N_ART_BAUL_NUTZ"), QString(), QStringLiteral("ORDER BY SORT_ORDER")};
    zeilen[1] = bedingung;
    zn.sql().setLines(zeilen);
    // The list stays closed here. Opened without a condition it would offer the whole table.
    if (bedingung.isEmpty())
        return;
    if (!IBTransaction_Nach_UBBL->isActive())
        IBTransaction_Nach_UBBL->start();
    Oeffne_Vorausgelesen(zn, 8);
}

// Puts back the condition the list has in kListen, covering the supplements of all main kinds. The
// two texts must be changed together.
void TDM_Nachschlagelisten_ubbl::ZN_Art_Baul_Nutz_Standard()
{
    data::Query &zn = *Liste(QStringLiteral("IBQuery_ZN_ART_BAUL_NUTZ"));
    // Noted before the close, so that a list that was closed stays closed and only its statement
    // changes.
    const bool offen = zn.isActive();
    zn.close();
    QStringList zeilen = zn.sql().lines();
    if (zeilen.size() < 3)
        zeilen = {QStringLiteral("SELECT * FROM N_ART_BAUL_NUTZ"), QString(), QStringLiteral("ORDER BY SORT_ORDER")};
    zeilen[1] = QStringLiteral("WHERE (SORT_ORDER BETWEEN 19 AND 41) or (SORT_ORDER IN "
                               "(46,47,48,49,51,52,53,55,56,57,73,74,75,76,77))");
    zn.sql().setLines(zeilen);
    if (!offen)
        return;
    if (!IBTransaction_Nach_UBBL->isActive())
        IBTransaction_Nach_UBBL->start();
    zn.open();
}

// --- two-level editable lists -----------------------------------------------------------------

void TDM_Nachschlagelisten_ubbl::Untere_Liste_Folgen()
{
    // Handler for opening and scrolling the upper list: reopens the lower list for the current
    // upper row, with the same ART.
    data::Query &oben = *IBDataSetDoppelauswahl1;
    data::Query &unten = *IBDataSetDoppelauswahl2;
    // With an empty upper list the ID is a null value. An SQL comparison with null matches no row,
    // so the lower list opens empty.
    const QVariant id = oben.isEmpty() ? QVariant() : oben.fieldByName(QStringLiteral("ID")).value();
    // Skips the reload while the parent is unchanged. Only the ID is compared, not ART, so a
    // change of ART relies on OpenDoppelauswahl having closed the lower list beforehand.
    if (unten.isActive() && unten.paramByName(QStringLiteral("ID")).value() == id)
        return;
    // Pending edits still belong to the previous parent and have to be posted before the close and
    // the change of parameter.
    Post_DataSet(unten);
    unten.close();
    unten.paramByName(QStringLiteral("ID")).setValue(id);
    unten.paramByName(QStringLiteral("Art")).setValue(oben.paramByName(QStringLiteral("Art")).value());
    Oeffne_Vorausgelesen(unten, 20);
}

bool TDM_Nachschlagelisten_ubbl::OpenDoppelauswahl(int Art)
{
    try {
        // The order matters: pending edits are dealt with first, then the transaction is ensured,
        // then ART is set, because the lower list copies it as soon as the upper one opens. The
        // lower list is opened by the afterOpen handler, not here.
        CloseDoppelauswahl();
        Starte_Transaktion_Doppelauswahl();
        IBDataSetDoppelauswahl1->paramByName(QStringLiteral("Art")).setValue(Art);
        Oeffne_Vorausgelesen(*IBDataSetDoppelauswahl1, 20);
        return true;
    } catch (const std::exception &e) {
        Protokolliere(QStringLiteral("OpenDoppelauswahl"), e);
        // Closes directly and does not call CloseDoppelauswahl, whose posting could raise again
        // inside the handler.
        IBDataSetDoppelauswahl2->close();
        IBDataSetDoppelauswahl1->close();
        return false;
    }
}

// Posts both levels before closing either. The transaction stays open, so the posted rows still
// await Commit_Doppelauswahl or Rollback_Doppelauswahl.
void TDM_Nachschlagelisten_ubbl::CloseDoppelauswahl()
{
    Post_DataSet(*IBDataSetDoppelauswahl2);
    Post_DataSet(*IBDataSetDoppelauswahl1);
    IBDataSetDoppelauswahl2->close();
    IBDataSetDoppelauswahl1->close();
}

void TDM_Nachschlagelisten_ubbl::Starte_Transaktion_Doppelauswahl()
{
    if (!IBTransactionDoppelauswahl->isActive())
        IBTransactionDoppelauswahl->start();
}

// Does nothing without an active transaction, so it can be called when no list was ever opened.
void TDM_Nachschlagelisten_ubbl::Commit_Doppelauswahl()
{
    if (IBTransactionDoppelauswahl->isActive())
        IBTransactionDoppelauswahl->commit();
}

void TDM_Nachschlagelisten_ubbl::Rollback_Doppelauswahl()
{
    if (IBTransactionDoppelauswahl->isActive())
        IBTransactionDoppelauswahl->rollback();
}

// --- single standard land values and reference values --------------------------------------------

bool TDM_Nachschlagelisten_ubbl::Lese_BRW_Zone_Stichtag(const QString &Zone, int Stichtag, TBrwFelder *Felder)
{
    // The leading :: selects the free function; without it the member of the same name would be
    // found instead.
    return ::Lese_BRW_Zone_Stichtag(*m_dm, Zone, Stichtag, Felder);
}

// Apart from the check, a hit has a side effect: the supplementary kinds of use are filtered by
// the ART of the row found. Without a hit that list stays as it is.
bool TDM_Nachschlagelisten_ubbl::Pruefe_BRW_Zone_Stichtag(const QString &Zone, int Stichtag)
{
    std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
    q->sql().setText(QStringLiteral("select * from N_BODENRICHTWERTE WHERE ZONE=:Zone AND STICHTAG=:Stichtag"));
    q->paramByName(QStringLiteral("Zone")).setValue(Zone);
    q->paramByName(QStringLiteral("Stichtag")).setValue(Stichtag);
    q->open();
    // The comparison is repeated in code because the database ignores trailing blanks: a stored
    // "12 " satisfies the query for "12" but is rejected here.
    const bool gefunden = !q->isEmpty() && q->fieldByName(QStringLiteral("ZONE")).asString() == Zone
                          && q->fieldByName(QStringLiteral("STICHTAG")).asInteger() == Stichtag;
    // Read while the query is still open; the filter runs after the close.
    const int art = gefunden ? q->fieldByName(QStringLiteral("ART")).asInteger() : 0;
    q->close();
    if (gefunden)
        Filter_ZN_Art_Baul_Nutz(art);
    return gefunden;
}

// Here the key also includes the name of the property kind, which the join finds through irw_art.
// Zone and name are compared again in code, so differing trailing blanks count as no hit.
bool TDM_Nachschlagelisten_ubbl::Pruefe_IRW_Zone_Stichtag(const QString &Zone, const QString &Bezeichnung, int Stichtag)
{
    std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
    q->sql().setText(QStringLiteral("select w.*, a.bez from N_IMMOBILIENRICHTWERTE w, n_irw_immobilienart a WHERE "
                                    "ZONE=:Zone AND STICHTAG=:Stichtag AND a.bez =:Bezeichnung and a.id = w.irw_art"));
    q->paramByName(QStringLiteral("Zone")).setValue(Zone);
    q->paramByName(QStringLiteral("Stichtag")).setValue(Stichtag);
    q->paramByName(QStringLiteral("Bezeichnung")).setValue(Bezeichnung);
    q->open();
    const bool gefunden = !q->isEmpty() && q->fieldByName(QStringLiteral("ZONE")).asString() == Zone
                          && q->fieldByName(QStringLiteral("STICHTAG")).asInteger() == Stichtag
                          && q->fieldByName(QStringLiteral("BEZ")).asString() == Bezeichnung;
    q->close();
    return gefunden;
}

bool TDM_Nachschlagelisten_ubbl::StichtageVorhanden()
{
    // COUNT(*) yields one row even for an empty table, so the first field can be read without a
    // check for emptiness. A database error is logged and reported like an empty table.
    try {
        std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
        q->sql().setText(QStringLiteral("select COUNT(*) from N_BODENRICHTWERTE"));
        q->open();
        const bool vorhanden = q->fieldAt(0).asInteger() > 0;
        q->close();
        return vorhanden;
    } catch (const std::exception &e) {
        Protokolliere(QStringLiteral("StichtageVorhanden"), e);
        return false;
    }
}

int TDM_Nachschlagelisten_ubbl::GetLast_Stichtag()
{
    // Today's day number stands in when there are no land values. An error inside
    // StichtageVorhanden is caught there and leads here as well; -1 results only if the code in
    // this try block raises.
    const int heute = Tageszahl(QDate::currentDate());
    try {
        if (!StichtageVorhanden())
            return heute;
        std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
        // Sorted in descending order, so the first row carries the latest key date and no others
        // are read.
        q->sql().setText(QStringLiteral("select STICHTAG from N_BODENRICHTWERTE ORDER BY STICHTAG DESC"));
        q->open();
        const int tag = q->isEmpty() ? heute : q->fieldAt(0).asInteger();
        q->close();
        return tag;
    } catch (const std::exception &e) {
        Protokolliere(QStringLiteral("GetLast_Stichtag"), e);
        return -1;
    }
}

// --- records and mappings -------------------------------------------------------------------

std::unique_ptr<TBrwFelder> TDM_Nachschlagelisten_ubbl::Erzeuge_BRW_Felder()
{
    return ::Erzeuge_BRW_Felder();
}

std::unique_ptr<TBrwDbZuordnungsliste> TDM_Nachschlagelisten_ubbl::Erzeuge_BRW_DB_Zuordnung()
{
    auto liste = ::Erzeuge_BRW_DB_Zuordnung();
    // Binds the mapping to the module's own land value list. The caller owns the mapping but not
    // the dataset, so it must not use the mapping after this module is gone.
    liste->SetDataSet(cdsBRWListe.get());
    return liste;
}

std::unique_ptr<TIrwFelder> TDM_Nachschlagelisten_ubbl::Erzeuge_IRW_Felder()
{
    return ::Erzeuge_IRW_Felder();
}

std::unique_ptr<TIrwDbZuordnungsliste> TDM_Nachschlagelisten_ubbl::Erzeuge_IRW_DB_Zuordnung()
{
    // Bound to cdsIRWListe_Alle, not cdsIRWListe; the position before _NSL is the one meant for
    // the joined list. The same limit on lifetime applies as for the land value mapping.
    auto liste = ::Erzeuge_IRW_DB_Zuordnung(IRW_Vergleichsgroesse::Vor_NSL);
    liste->SetDataSet(cdsIRWListe_Alle.get());
    return liste;
}
