/*
 * Provides the catalogue lists of the main database and the searches that translate between
 * streets, places, land register districts, cadastral districts and their keys. One table of
 * descriptions drives the creation of most datasets, and a contract opening rereads three of them
 * only when their tables have changed. The searches funnel into Suche, which returns the single
 * hit or lets a picker choose among several. Catalogue reading, searching and list editing have
 * separate transactions; a search rolls back the latter two before and after its work, so nothing
 * edited in a picker survives it.
 */
#include "lookup/tdm_nachschlagelisten.h"

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <algorithm>

using namespace qz;

TDM_Nachschlagelisten *DM_Nachschlagelisten = nullptr;

// The connection must already exist in the central data module, because the transactions and
// queries here take its pointer. The registrations made at the end are undone by the destructor.
TDM_Nachschlagelisten::TDM_Nachschlagelisten(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    // read-only like the lists: a transaction that could write and lived as
    // long as the program would keep the engine from collecting any old
    // row version of the database while the program runs
    , IBTransaction_Suche(
          std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra, fb::TransactionOptions::lists()))
    , IBTransaction_Listenpflege(
          std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra, fb::TransactionOptions::editing()))
    , IBQuery_N_GEMARKUNGSSCHLUESSEL(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Suche.get()))
    , IBQuery_N_RWHWFLAECHE(std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Suche.get()))
    , dsN_GEMARKUNGSSCHLUESSEL(new data::DataSource(IBQuery_N_GEMARKUNGSSCHLUESSEL.get(), this))
    , dsN_RWHWFLAECHE(new data::DataSource(IBQuery_N_RWHWFLAECHE.get(), this))
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten"));
    IBTransaction_Suche->setDefaultAction(fb::TransactionAction::Rollback);
    IBTransaction_Listenpflege->setDefaultAction(fb::TransactionAction::Rollback);
    IBQuery_N_GEMARKUNGSSCHLUESSEL->setObjectName(QStringLiteral("IBQuery_N_GEMARKUNGSSCHLUESSEL"));
    // Only a starting text: Suche replaces the statement of this query with the lines of the
    // search at hand.
    IBQuery_N_GEMARKUNGSSCHLUESSEL->sql().setText(QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"));
    IBQuery_N_RWHWFLAECHE->setObjectName(QStringLiteral("IBQuery_N_RWHWFLAECHE"));
    IBQuery_N_RWHWFLAECHE->sql().setText(QStringLiteral("select * from N_RWHWFLAECHE"));
    // Has to follow the creation of the search and editing transactions, whose raw pointers go
    // into the lists built here.
    Erzeuge_Listen();
    Datenbanken->Set_Kataster_Dienst(this);
    Datenbanken->Registriere_Vertragsmodul(this);
    DM_Nachschlagelisten = this;
}

namespace {

// Selects the transaction a list reads in; Edit stands for the edit transaction of the central
// data module.
enum class Tr { Nachschlag, Edit, Suche };

// The lists of the module: dataset, data source, statement, transaction,
// the table of an editable list (with its key procedure when its keys are
// drawn before post).
struct Liste {
    // A pointer to member lets one static table describe the lists while Erzeuge_Listen fills the
    // members of the instance being built.
    std::unique_ptr<data::Query> TDM_Nachschlagelisten::*query;
    const char *name;
    // The name under which Quelle() finds the data source, so it must be unique among the entries.
    const char *quelle;
    const char *sql;
    Tr transaktion;
    const char *tabelle; // editable: the table ("" read-only)
    const char *schluessel; // key columns of the update object
    const char *prozedur; // "" when the keys need no procedure
};

// clang-format off
const Liste kListen[] = {
    {&TDM_Nachschlagelisten::IBQuery_N_NOTAR, "IBQuery_N_NOTAR", "DS_N_NOTAR", "select * from N_NOTAR ORDER BY SORT_ORDER", Tr::Nachschlag, "N_NOTAR", "ID", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_ARRONDIERUNG, "IBQuery_N_ARRONDIERUNG", "DS_N_ARRONDIERUNG", "select BEZ, ID from N_ARRONDIERUNG", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAGSTYP, "IBQuery_N_VERTRAGSTYP", "DS_N_VERTRAGSTYP", "select * from N_VERTRAGSTYP", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_KAEUFER_TYP, "IBQuery_N_KAEUFER_TYP", "DS_N_KAEUFER_TYP", "select * from N_KAEUFER_TYP", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_GEEIGNET, "IBQuery_N_GEEIGNET", "DS_N_GEEIGNET", "select * from N_GEEIGNET", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQueryN_BOOLEAN, "IBQueryN_BOOLEAN", "DS_N_BOOLEAN", "select * from N_BOOLEAN", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_1, "IBQuery_N_GEMEINBEDARF_1", "DS_N_GEMEINBEDARF_1", "select * from N_GEMEINBEDARF_1", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_2, "IBQuery_N_GEMEINBEDARF_2", "DS_N_GEMEINBEDARF_2", "select * from N_GEMEINBEDARF_2", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_TEILMARKT, "IBQuery_N_GEMEINBEDARF_TEILMARKT", "DS_N_GEMEINBEDARF_TEILMARKT", "select * from N_GEMEINBEDARF_TEILMARKT", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAG_OBJEKTART, "IBQuery_N_VERTRAG_OBJEKTART", "DS_N_VERTRAG_OBJEKTART", "select ID, BEZ, ID_N_VERTRAG_TEILMARKT from N_VERTRAG_OBJEKTART WHERE ID_N_VERTRAG_TEILMARKT=:ID ORDER BY SORT_ORDER", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAG_OBJEKTART_Suche, "IBQuery_N_VERTRAG_OBJEKTART_Suche", "DS_N_VERTRAG_OBJEKTART_Suche", "select ID, BEZ, ID_N_VERTRAG_TEILMARKT from N_VERTRAG_OBJEKTART WHERE ID_N_VERTRAG_TEILMARKT=:ID", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAG_OBJEKTARTSuche, "IBQuery_N_VERTRAG_OBJEKTARTSuche", "DS_N_VERTRAG_OBJEKTARTSuche", "select * from N_VERTRAG_OBJEKTART WHERE ID=:ID", Tr::Nachschlag, "", "", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAGSTYP_ERG, "IBQuery_N_VERTRAGSTYP_ERG", "DS_N_VERTRAGSTYP_ERG", "select * from N_VKAEUFERTYP_ERG ORDER BY SORT_ORDER", Tr::Nachschlag, "N_VKAEUFERTYP_ERG", "ID", ""},
    {&TDM_Nachschlagelisten::IBQuery_N_ORT_STRASSE, "IBQuery_N_ORT_STRASSE", "DS_N_ORT_STRASSE", "select * from N_ORT_STRASSE order by ORTNAME, BEZ", Tr::Suche, "N_ORT_STRASSE", "ID", "p_N_ORT_STRASSE"},
    {&TDM_Nachschlagelisten::IBQuery_N_ORT_GRUNDBUCHBEZ, "IBQuery_N_ORT_GRUNDBUCHBEZ", "DS_N_ORT_GRUNDBUCHBEZ", "select * from N_ORT_GRUNDBUCHBEZ", Tr::Suche, "N_ORT_GRUNDBUCHBEZ", "ID", "p_N_ORT_GRUNDBUCHBEZ"},
    {&TDM_Nachschlagelisten::IBQuery_N_GRUBU_GEMARKUNG, "IBQuery_N_GRUBU_GEMARKUNG", "DS_N_GRUBU_GEMARKUNG", "select * from N_GRUBU_GEMARKUNG", Tr::Suche, "N_GRUBU_GEMARKUNG", "ID", "p_N_GRUBU_GEMARKUNG"},
    {&TDM_Nachschlagelisten::IBQuery_N_MS_GEMARKUNG, "IBQuery_N_MS_GEMARKUNG", "DS_N_MS_GEMARKUNG", "select * from N_MARKTSEGMENTE_GEMARKUNG", Tr::Suche, "N_MARKTSEGMENTE_GEMARKUNG", "ID", "p_N_MARKTSEGMENTE_GEMARKUNG"},
    {&TDM_Nachschlagelisten::IBQueryGetOrtliste, "IBQueryGetOrtliste", "DS_GetOrtliste", "select BEZ from N_ORT_STRASSE", Tr::Nachschlag, "", "", ""},
};
// clang-format on

// the nine lists of a contract, in the order they are opened
const std::unique_ptr<data::Query> TDM_Nachschlagelisten::*const kVertragslisten[] = {
    &TDM_Nachschlagelisten::IBQuery_N_NOTAR,
    &TDM_Nachschlagelisten::IBQuery_N_ARRONDIERUNG,
    &TDM_Nachschlagelisten::IBQuery_N_VERTRAGSTYP,
    &TDM_Nachschlagelisten::IBQuery_N_KAEUFER_TYP,
    &TDM_Nachschlagelisten::IBQuery_N_GEEIGNET,
    &TDM_Nachschlagelisten::IBQueryN_BOOLEAN,
    &TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_1,
    &TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_2,
    &TDM_Nachschlagelisten::IBQuery_N_GEMEINBEDARF_TEILMARKT};

// The lists of the contract page a change on any workstation reaches at
// the next contract: kept open between contracts like the others, and read
// anew when the opening's comparison of the central data module's
// catalogue tables finds their rows changed.
const struct {
    std::unique_ptr<data::Query> TDM_Nachschlagelisten::*liste;
    // The same spelling registers the table for watching and later asks for its state.
    const char *tabelle;
} kGepruefteListen[] = {
    {&TDM_Nachschlagelisten::IBQuery_N_ARRONDIERUNG, "N_ARRONDIERUNG"},
    {&TDM_Nachschlagelisten::IBQuery_N_VERTRAGSTYP, "N_VERTRAGSTYP"},
    {&TDM_Nachschlagelisten::IBQuery_N_KAEUFER_TYP, "N_KAEUFER_TYP"},
};

// opened with the first rows fetched at once
void oeffnenVorlesen(data::Query &q)
{
    // Moving 20 rows ahead makes the dataset fetch them now instead of at first display;
    // afterwards the cursor stands on the first row again.
    q.open();
    q.moveBy(20);
    q.first();
}

} // namespace

void TDM_Nachschlagelisten::Erzeuge_Listen()
{
    IBTransaction_Nachschlag =
        std::make_unique<fb::Transaction>(m_dm->IBDatabase_Quendra, fb::TransactionOptions::lists());
    // Differs from the search and editing transactions, which roll back by default.
    IBTransaction_Nachschlag->setDefaultAction(fb::TransactionAction::Commit);
    for (const Liste &l : kListen) {
        fb::Transaction *t = l.transaktion == Tr::Nachschlag ? IBTransaction_Nachschlag.get()
                             : l.transaktion == Tr::Suche    ? IBTransaction_Suche.get()
                                                             : m_dm->IBTransaction_Edit.get();
        auto q = std::make_unique<data::Query>(m_dm->IBDatabase_Quendra, t);
        q->setObjectName(QString::fromLatin1(l.name));
        q->sql().setText(QString::fromLatin1(l.sql));
        // Tests the first character: an empty string starts with its terminator, which counts as
        // false, and the list stays read-only.
        if (*l.tabelle) {
            // editable: written in a transaction of its own
            q->setWriteTransaction(IBTransaction_Listenpflege.get());
            // The query receives only a raw pointer; m_updates takes over the object and keeps it
            // alive.
            auto u =
                std::make_unique<data::UpdateSQL>(QString::fromLatin1(l.tabelle), QString::fromLatin1(l.schluessel));
            q->setUpdateObject(u.get());
            m_updates.push_back(std::move(u));
        }
        // An entry with a procedure also needs a table name, since the handler below uses the
        // write transaction set there, and its select must deliver ID and SORT_ORDER. The four
        // present entries meet this with "select *".
        if (*l.prozedur) {
            // a new row gets -1 as its key, the procedure's number before post
            auto vorlaeufig = [](data::DataSet &ds) {
                data::Field &id = ds.fieldByName(QStringLiteral("ID"));
                // Only a missing key is replaced, so editing an existing row leaves its ID alone.
                if (id.isNull())
                    id.setAsInteger(-1);
            };
            q->afterInsert = vorlaeufig;
            q->afterEdit = vorlaeufig;
            const QString prozedur = QString::fromLatin1(l.prozedur);
            // The handler needs a pointer that outlives q, which is moved into the member below.
            // The query object itself stays at its address, and the handler is stored in that same
            // object.
            data::Query *liste = q.get();
            q->beforePost = [liste, prozedur](data::DataSet &ds) {
                data::Field &id = ds.fieldByName(QStringLiteral("ID"));
                // Example: an inserted row carries -1, the procedure returns 512, and ID becomes
                // 512; an empty SORT_ORDER then becomes 512 as well. A row that already has a real
                // key draws no number.
                if (id.isNull() || id.asInteger() == -1) {
                    fb::Statement s(liste->database(), liste->writeTransaction());
                    s.setSql(QStringLiteral("SELECT GEN FROM ") + prozedur);
                    s.execute();
                    // Taken over before the statement is closed, while its row is still at hand.
                    id.setValue(s.value(0));
                    s.close();
                }
                data::Field &sort = ds.fieldByName(QStringLiteral("SORT_ORDER"));
                // A sort position already entered by the user is kept.
                if (sort.isNull())
                    sort.setValue(id.value());
            };
        }
        // Must come before the move, after which q no longer points to the query.
        m_quellen[QString::fromLatin1(l.quelle)] = new data::DataSource(q.get(), this);
        this->*l.query = std::move(q);
    }
    for (const auto &l : kGepruefteListen)
        m_dm->Tabelle_Beobachten(QString::fromLatin1(l.tabelle));
}

data::DataSource *TDM_Nachschlagelisten::Quelle(const QString &Name) const
{
    // find() instead of the index operator, so an unknown name gives null and adds no empty entry
    // to the map.
    const auto it = m_quellen.find(Name);
    return it == m_quellen.end() ? nullptr : it->second;
}

bool TDM_Nachschlagelisten::Vertrag_Geoeffnet()
{
    // Stands outside the try block of Open_Vertragsdaten, so an exception from this start reaches
    // the caller instead of turning into false.
    if (!IBTransaction_Nachschlag->isActive())
        IBTransaction_Nachschlag->start();
    return Open_Vertragsdaten();
}

bool TDM_Nachschlagelisten::Open_Vertragsdaten()
{
    try {
        // the rows as committed now, compared before the lists are read, so
        // that a change committed in between is found again at the next
        // contract
        if (!IBTransaction_Nachschlag->isActive())
            IBTransaction_Nachschlag->start();
        // One state value for each checked table, in the order of kGepruefteListen; the comparison
        // with m_listenstand relies on that fixed order.
        std::vector<quint64> stand;
        m_dm->Tabellenstaende_Pruefen(*IBTransaction_Nachschlag);
        for (const auto &l : kGepruefteListen)
            stand.push_back(m_dm->Tabellenstand(QString::fromLatin1(l.tabelle)));
        // The lists may be kept only if all checked ones are still open and no state is 0; a 0
        // forces a new reading even when it equals the remembered value.
        const bool gelesen = std::all_of(std::begin(kGepruefteListen), std::end(kGepruefteListen),
                                         [this](const auto &l) { return (this->*l.liste)->isActive(); })
                             && std::none_of(stand.begin(), stand.end(), [](quint64 s) { return s == 0; });
        // Example: remembered 5, 7, 2 and now 5, 8, 2: all three lists are closed, not just the
        // second, and the loop below reads them again. With equal values and open lists nothing is
        // closed.
        if (stand != m_listenstand || !gelesen) {
            for (const auto &l : kGepruefteListen)
                (this->*l.liste)->close();
            m_listenstand = std::move(stand);
        }
        // Runs over all contract lists, including those just closed, and leaves each on its first
        // row.
        for (auto liste : kVertragslisten)
            oeffnenVorlesen(*(this->*liste));
        return true;
    } catch (const std::exception &) {
        // Never leaves half of the lists open. The remembered states may already be the new ones,
        // but the closed lists make the next opening read them again anyway.
        Close_Vertragsdaten();
        return false;
    }
}

void TDM_Nachschlagelisten::Close_Vertragsdaten()
{
    // The transaction stays as it is; only the datasets are closed.
    for (auto liste : kVertragslisten)
        (this->*liste)->close();
}

// Refills a list of object types for one market segment. The parameter is called ID but is
// compared with ID_N_VERTRAG_TEILMARKT, not with the key of the row. The list is closed first, so
// that the new value takes effect when it opens again.
void TDM_Nachschlagelisten::Oeffne_Objektarten(data::Query &Liste, int Teilmarkt)
{
    if (!IBTransaction_Nachschlag->isActive())
        IBTransaction_Nachschlag->start();
    Liste.close();
    Liste.paramByName(QStringLiteral("ID")).setValue(Teilmarkt);
    oeffnenVorlesen(Liste);
}

void TDM_Nachschlagelisten::Oeffne_Vertrag_Objektart(int Teilmarkt)
{
    Oeffne_Objektarten(*IBQuery_N_VERTRAG_OBJEKTART, Teilmarkt);
}

// Uses a dataset of its own, so a search can show another segment than the contract does. Unlike
// the contract's list, its statement sets no order.
void TDM_Nachschlagelisten::Oeffne_Vertrag_Objektart_Suche(int Teilmarkt)
{
    Oeffne_Objektarten(*IBQuery_N_VERTRAG_OBJEKTART_Suche, Teilmarkt);
}

// Here the ID parameter is the row's own key. An unknown key and a failed query look the same to
// the caller: Bezeichnung is empty and no exception leaves.
void TDM_Nachschlagelisten::Suche_Objektart(int ID, QString &Bezeichnung)
{
    Bezeichnung.clear();
    data::Query &q = *IBQuery_N_VERTRAG_OBJEKTARTSuche;
    try {
        if (!IBTransaction_Nachschlag->isActive())
            IBTransaction_Nachschlag->start();
        q.close();
        q.paramByName(QStringLiteral("ID")).setValue(ID);
        q.open();
        if (!q.isEmpty())
            Bezeichnung = q.fieldByName(QStringLiteral("BEZ")).asString();
        q.close();
    } catch (const std::exception &) {
        q.close();
        Bezeichnung.clear();
    }
}

namespace {

// The pickers of the place and district searches.
TDM_Nachschlagelisten::Gemarkungsauswahl Ortsauswahl(const QString &Dialog, const QString &Was)
{
    // ORTNAME is the column whose value becomes the result. The three texts read as one sentence,
    // so Was must be its beginning and lead into the second line.
    TDM_Nachschlagelisten::Gemarkungsauswahl a {
        QStringLiteral("ORTNAME"),
        QStringLiteral("Ort / Gemeinde(teil)"),
        {Was, QStringLiteral("Orten/Gemeinde(teile)n erfasst."),
         QStringLiteral("Bitte wählen Sie den für diesen Vertrag gültigen Ort/Gemeinde(teil) aus.")}};
    a.Dialog = Dialog;
    a.Caption = QStringLiteral("Ort / Gemeinde(teil)");
    a.Hilfekontext = 0;
    return a;
}

} // namespace

// The table name is joined into the statement because SQL takes no parameter in its place; callers
// must pass a fixed name, as both do here. The searched value is bound instead.
QString TDM_Nachschlagelisten::Suche_Ort(data::Query &Liste, const QString &Tabelle, const QString &Wert,
                                         const QString &Dialog, const QString &Hinweis)
{
    if (Wert.isEmpty())
        return QString();
    return Suche(Liste,
                 {QStringLiteral("select * from ") + Tabelle, QStringLiteral("WHERE BEZ=:Wert"),
                  QStringLiteral("ORDER BY ORTNAME,SORT_ORDER")},
                 {Wert}, Ortsauswahl(Dialog, Hinweis))
        .toString();
}

// Ort is overwritten in every case that returns normally: no hit, a cancelled picker or an empty
// street leaves it empty.
void TDM_Nachschlagelisten::Suche_Ort_zu_Strasse(const QString &Strasse, QString &Ort)
{
    Ort = Suche_Ort(*IBQuery_N_ORT_STRASSE, QStringLiteral("N_ORT_STRASSE"), Strasse,
                    QStringLiteral("TForm_Strasse_Orte"),
                    QStringLiteral("Die von Ihnen eingegebene Straße wurde zu mehreren "));
}

void TDM_Nachschlagelisten::Suche_Ort_zu_Grundbuchbezirk(const QString &Bezirk, QString &Ort)
{
    Ort = Suche_Ort(*IBQuery_N_ORT_GRUNDBUCHBEZ, QStringLiteral("N_ORT_GRUNDBUCHBEZ"), Bezirk,
                    QStringLiteral("TForm_Grundbuch_Ortsnamen"),
                    QStringLiteral("Der von Ihnen eingegebene Grundbuchbezirk wurde zu mehreren "));
}

// Rows without a land register district are filtered out in the statement, so they cannot trigger
// the picker. Example: of three rows for a district two are blank; one hit remains and is taken
// without asking.
void TDM_Nachschlagelisten::Suche_Grundbuchbezirk_zu_Gemarkung(const QString &Gemarkung, QString &Bezirk)
{
    Bezirk.clear();
    if (Gemarkung.isEmpty())
        return;
    Gemarkungsauswahl a {QStringLiteral("GRUNDBUCHBEZIRK"),
                         QStringLiteral("Grundbuchbezirk"),
                         {QStringLiteral("Die von Ihnen eingegebene Gemarkung wurde zu mehreren "),
                          QStringLiteral("Grundbuchbezirken erfasst."),
                          QStringLiteral("Bitte wählen Sie den für diese Gemarkung gültigen Grundbuchbezirk aus.")}};
    a.Dialog = QStringLiteral("TForm_Gemarkung_GruBuBez");
    a.Caption = QStringLiteral("Grundbuchbezirk");
    a.Hilfekontext = 0;
    const QVariant v = Suche(*IBQuery_N_GRUBU_GEMARKUNG,
                             {QStringLiteral("select * from N_GRUBU_GEMARKUNG"), QStringLiteral("WHERE BEZ=:Wert"),
                              QStringLiteral("AND NOT ((GRUNDBUCHBEZIRK='') OR (GRUNDBUCHBEZIRK IS NULL))"),
                              QStringLiteral("ORDER BY GRUNDBUCHBEZIRK,SORT_ORDER")},
                             {Gemarkung}, a);
    Bezirk = v.toString();
}

// Expects a statement that returns a column ANZAHL. The values are bound by position, so Werte
// must follow the order in which the parameters appear in Zeilen.
bool TDM_Nachschlagelisten::Existiert(const QStringList &Zeilen, const QVariantList &Werte)
{
    std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
    q->setTransaction(IBTransaction_Suche.get());
    Suche_Zuruecksetzen();
    q->sql().setLines(Zeilen);
    for (int i = 0; i < Werte.size(); ++i)
        q->params()[i].setValue(Werte.at(i));
    bool gefunden = false;
    try {
        q->open();
        // COUNT(*) delivers exactly one row even without matches, so the field can be read without
        // a test for an empty result.
        gefunden = q->fieldByName(QStringLiteral("ANZAHL")).asInteger() > 0;
    } catch (...) {
        // Closes and rolls back on the error path too, so the next search does not start on
        // leftovers; the exception then goes on to the caller.
        Suche_Beenden(*q);
        throw;
    }
    Suche_Beenden(*q);
    return gefunden;
}

bool TDM_Nachschlagelisten::Existiert_Ort_Grundbuchbezirk(const QString &Bezirk, const QString &Ort)
{
    // Without a district the answer is no, and the database is not asked; an empty Ort is still
    // looked up as given.
    if (Bezirk.isEmpty())
        return false;
    return Existiert({QStringLiteral("select Count(*) AS ANZAHL from N_ORT_GRUNDBUCHBEZ"),
                      QStringLiteral("WHERE BEZ=:Bezirk"), QStringLiteral("AND ORTNAME=:Ort")},
                     {Bezirk, Ort});
}

bool TDM_Nachschlagelisten::Existiert_Grundbuchbezirk_Gemarkung(const QString &Gemarkung, const QString &Bezirk)
{
    return Existiert({QStringLiteral("select COUNT(*) AS ANZAHL from N_GRUBU_GEMARKUNG"),
                      QStringLiteral("WHERE BEZ=:Gemarkung"), QStringLiteral("AND GRUNDBUCHBEZIRK=:Bezirk")},
                     {Gemarkung, Bezirk});
}

// Returns the street names of a place in alphabetical order. Equal names stay in the list as often
// as they are stored, since the statement does not remove duplicates.
QStringList TDM_Nachschlagelisten::Get_Strassenliste(const QString &Ort)
{
    data::Query &q = *IBQueryGetOrtliste;
    if (!IBTransaction_Nachschlag->isActive())
        IBTransaction_Nachschlag->start();
    q.close();
    QStringList zeilen {QStringLiteral("select BEZ from N_ORT_STRASSE"), QStringLiteral("WHERE ORTNAME=:Ort")};
    // A comparison with "=" never matches NULL in SQL, so streets stored without a place need
    // their own condition when Ort is empty.
    if (Ort.isEmpty())
        zeilen << QStringLiteral("OR ORTNAME IS NULL");
    zeilen << QStringLiteral(" ORDER BY BEZ");
    q.sql().setLines(zeilen);
    q.paramByName(QStringLiteral("Ort")).setValue(Ort);
    QStringList strassen;
    q.open();
    for (data::Walk walk(q); !q.eof(); q.next())
        strassen << q.fieldAt(0).asString();
    q.close();
    return strassen;
}

// Leaves the central data module before the datasets go, so it no longer holds a pointer to this
// object. Errors from closing are logged, because an exception must not escape a destructor.
TDM_Nachschlagelisten::~TDM_Nachschlagelisten()
{
    if (DM_Nachschlagelisten == this)
        DM_Nachschlagelisten = nullptr;
    if (m_dm) {
        m_dm->Set_Kataster_Dienst(nullptr);
        m_dm->Entferne_Vertragsmodul(this);
    }
    try {
        IBQuery_N_GEMARKUNGSSCHLUESSEL->close();
        IBQuery_N_RWHWFLAECHE->close();
        Suche_Zuruecksetzen();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Nachschlagelisten: Schließen beim Abbau");
    }
}

// Ends both the search and the editing transaction. The editable street and district lists read in
// the search transaction as well, so each search also ends the transaction they were opened in.
void TDM_Nachschlagelisten::Suche_Zuruecksetzen()
{
    if (IBTransaction_Suche->isActive())
        IBTransaction_Suche->rollback();
    // what a picker changed in an editable list is not kept
    if (IBTransaction_Listenpflege->isActive())
        IBTransaction_Listenpflege->rollback();
}

// The dataset is closed before the rollback, so it is no longer open when its transaction ends.
void TDM_Nachschlagelisten::Suche_Beenden(data::Query &Liste)
{
    Liste.close();
    Suche_Zuruecksetzen();
}

QVariant TDM_Nachschlagelisten::Suche(const QStringList &Zeilen, const QVariantList &Werte,
                                      const Gemarkungsauswahl &Auswahl)
{
    return Suche(*IBQuery_N_GEMARKUNGSSCHLUESSEL, Zeilen, Werte, Auswahl);
}

// Common core of the searches: it runs the statement and returns the column named by
// Auswahl.Spalte. The result is a null QVariant when nothing matches, when the picker is cancelled
// or when none is installed, so callers have to handle null.
QVariant TDM_Nachschlagelisten::Suche(data::Query &q, const QStringList &Zeilen, const QVariantList &Werte,
                                      const Gemarkungsauswahl &Auswahl)
{
    Suche_Zuruecksetzen();
    q.close();
    // the values are bound, never pasted into the statement
    q.sql().setLines(Zeilen);
    // Bound by position: the first value belongs to the first parameter in Zeilen, and there must
    // be no more values than parameters.
    for (int i = 0; i < Werte.size(); ++i)
        q.params()[i].setValue(Werte.at(i));
    QVariant ergebnis;
    try {
        q.open();
        // Going to the last row and back loads the complete result, so that recordCount() gives
        // the full number of hits.
        q.last();
        q.first();
        const int anzahl = q.recordCount();
        // A single hit needs no question. With several, the picker works on the open dataset
        // itself and must leave it on the chosen row, because the value is read from the current
        // row after it returns true.
        if (anzahl == 1)
            ergebnis = q.fieldByName(Auswahl.Spalte).value();
        else if (anzahl > 1 && Gemarkungsliste_Anzeigen && Gemarkungsliste_Anzeigen(q, Auswahl))
            ergebnis = q.fieldByName(Auswahl.Spalte).value();
    } catch (...) {
        Suche_Beenden(q);
        throw;
    }
    // whatever the picker changed in the list is discarded
    Suche_Beenden(q);
    return ergebnis;
}

namespace {

const QString kTitel = QStringLiteral("Gemarkungsschlüssel");

// Shared by the two searches for a key, so both offer the same column and wording.
TDM_Nachschlagelisten::Gemarkungsauswahl Schluesselauswahl()
{
    return {QStringLiteral("GEMARKUNGSSCHLUESSEL"),
            kTitel,
            {QStringLiteral("Zu der von Ihnen eingegebene Gemarkung wurden mehrere"),
             QStringLiteral("Gemarkungsschlüssel erfasst."),
             QStringLiteral("Bitte wählen Sie den gültigen Gemarkungsschlüssel aus.")}};
}

} // namespace

void TDM_Nachschlagelisten::Suche_Gemarkung_zu_Schluessel(const QString &Schluessel, QString &Gemarkung)
{
    // Cleared before the search, so a blank key or a missing hit yields an empty district, unlike
    // the reverse search, which keeps the caller's value.
    Gemarkung.clear();
    const QString schluessel = Schluessel.trimmed();
    if (schluessel.isEmpty())
        return;
    const QVariant v =
        Suche({QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"),
               QStringLiteral("WHERE GEMARKUNGSSCHLUESSEL=:Schluessel"), QStringLiteral("ORDER BY GEMARKUNG")},
              {schluessel},
              {QStringLiteral("GEMARKUNG"),
               QStringLiteral("Gemarkung"),
               {QStringLiteral("Der von Ihnen eingegebene Gemarkungsschlüssel wurde zu "),
                QStringLiteral("mehreren Gemarkungen erfasst."),
                QStringLiteral("Bitte wählen Sie die gültige Gemarkung aus.")}});
    if (!v.isNull())
        Gemarkung = v.toString();
}

// A blank district, a missing hit and a cancelled picker all leave Schluessel untouched, so a key
// typed by hand survives.
void TDM_Nachschlagelisten::Suche_Schluessel_zu_Gemarkung(const QString &Gemarkung, QString &Schluessel)
{
    const QString gemarkung = Gemarkung.trimmed();
    if (gemarkung.isEmpty())
        return;
    const QVariant v =
        Suche({QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"), QStringLiteral("WHERE GEMARKUNG=:Gemarkung"),
               QStringLiteral("ORDER BY GEMARKUNGSSCHLUESSEL")},
              {gemarkung}, Schluesselauswahl());
    // without a key the caller's value stays
    if (!v.isNull())
        Schluessel = v.toString();
}

bool TDM_Nachschlagelisten::Suche_Schluessel_zu_Gemarkung_Gemeinde(const QString &Gemeinde, const QString &Gemarkung,
                                                                   QString &Schluessel)
{
    Schluessel.clear();
    const QString gemeinde = Gemeinde.trimmed();
    const QString gemarkung = Gemarkung.trimmed();
    if (gemeinde.isEmpty() || gemarkung.isEmpty())
        return false;
    // Borrows the dataset of the key table for another table, which works because Suche replaces
    // the statement. The values stand in the order of the conditions, district before
    // municipality, the reverse of this method's parameters.
    const QVariant v = Suche({QStringLiteral("select GEMARKUNGSSCHLUESSEL from N_ORTGEMARKUNGSSCHLUESSEL"),
                              QStringLiteral("WHERE GEMARKUNG=:Gemarkung"), QStringLiteral("AND GEMEINDE=:Gemeinde"),
                              QStringLiteral("ORDER BY GEMARKUNGSSCHLUESSEL")},
                             {gemarkung, gemeinde}, Schluesselauswahl());
    if (v.isNull())
        return false;
    Schluessel = v.toString();
    // A hit whose stored key is blank counts as not found.
    return !Schluessel.isEmpty();
}

// Finds the coordinates and area of one parcel. The three results are written only when exactly
// one row matches; otherwise they keep the caller's values and the method returns false. It does
// not go through Suche, because it needs three columns and offers no picker.
bool TDM_Nachschlagelisten::Suche_RWHWFlaeche(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                              const QString &Nenner, double &Rechtswert, double &Hochwert,
                                              double &Flaeche)
{
    const QString gemarkung = Gemarkung.trimmed();
    const QString flur = Flur.trimmed();
    const QString zaehler = Zaehler.trimmed();
    const QString nenner = Nenner.trimmed();
    // District and parcel numerator are required; Flur and Nenner may be blank.
    if (gemarkung.isEmpty() || zaehler.isEmpty())
        return false;
    data::Query &q = *IBQuery_N_RWHWFLAECHE;
    Suche_Zuruecksetzen();
    q.close();
    QStringList zeilen {QStringLiteral("select * from N_RWHWFLAECHE"), QStringLiteral("WHERE GEMARKUNG=:Gemarkung")};
    // Without a Flur the condition is left out, so equal parcel numbers in two of them give two
    // rows, and the result is "not found".
    if (!flur.isEmpty())
        zeilen << QStringLiteral("AND FLUR=:Flur");
    zeilen << QStringLiteral("AND FLURSTUECK_1=:Zaehler");
    // A blank denominator means a parcel without one, not any. Example: 120 with a blank Nenner
    // matches only rows where FLURSTUECK_2 is NULL, so 120/3 is not among them.
    zeilen << (nenner.isEmpty() ? QStringLiteral("AND FLURSTUECK_2 IS NULL")
                                : QStringLiteral("AND FLURSTUECK_2=:Nenner"));
    zeilen << QStringLiteral("ORDER BY HW, RW, FLAECHE");
    q.sql().setLines(zeilen);
    // Bound by name, since the number of parameters varies. Each optional value needs the same
    // test here as the line that added its condition, or it would address a parameter the
    // statement does not have.
    q.paramByName(QStringLiteral("Gemarkung")).setValue(gemarkung);
    if (!flur.isEmpty())
        q.paramByName(QStringLiteral("Flur")).setValue(flur);
    q.paramByName(QStringLiteral("Zaehler")).setValue(zaehler);
    if (!nenner.isEmpty())
        q.paramByName(QStringLiteral("Nenner")).setValue(nenner);
    bool gefunden = false;
    try {
        q.open();
        // As in Suche, the whole result is loaded before the rows are counted.
        q.last();
        q.first();
        if (q.recordCount() == 1) {
            Rechtswert = q.fieldByName(QStringLiteral("RW")).asFloat();
            Hochwert = q.fieldByName(QStringLiteral("HW")).asFloat();
            Flaeche = q.fieldByName(QStringLiteral("FLAECHE")).asFloat();
            gefunden = true;
        }
    } catch (...) {
        Suche_Beenden(q);
        throw;
    }
    Suche_Beenden(q);
    return gefunden;
}
