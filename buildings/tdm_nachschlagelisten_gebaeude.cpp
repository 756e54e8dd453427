/*
 * Builds the lookup queries once and then opens and closes them in three independent groups: the
 * five building lists, the modernisation pair and the running costs. All queries read through one
 * shared read-only transaction; just the running costs also have a write transaction, which
 * closing that group commits. The open methods answer false instead of throwing and close their
 * group again on an error, so a caller finds a group either fully open or closed. The constructor
 * publishes the instance in the global pointer and the destructor withdraws it.
 */
#include "buildings/tdm_nachschlagelisten_gebaeude.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"

using namespace qz;

TDM_Nachschlagelisten_Gebaeude *DM_Nachschlagelisten_Gebaeude = nullptr;

// The class declares both transactions before the queries, so they exist when the queries are
// built and are destroyed after them. Keep that order when adding members.
TDM_Nachschlagelisten_Gebaeude::TDM_Nachschlagelisten_Gebaeude(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    // read-only read committed: a snapshot that could write, kept for the
    // session, would keep the engine from collecting any old row version
    // while the program runs
    , m_lesen(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra, fb::TransactionOptions::lists()))
    , m_schreiben(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra, fb::TransactionOptions::editing()))
{
    m_lesen->setDefaultAction(fb::TransactionAction::Rollback);
    // Entries written here last only through the explicit commit in Close_Betriebskosten; a
    // transaction ended in another way rolls them back.
    m_schreiben->setDefaultAction(fb::TransactionAction::Rollback);
    setObjectName(QStringLiteral("DM_Nachschlagelisten_Gebaeude"));
    DM_Nachschlagelisten_Gebaeude = this;
    // With "N_DACHFORM_AUSBAU" the statement becomes SELECT ID, BEZ FROM N_DACHFORM_AUSBAU ORDER
    // BY SORT_ORDER, ID, where ID settles equal sort values. With nullptr the statement stays
    // unset for the caller to fill. A table name cannot be a bound parameter, so it is put into
    // the text; pass literals only.
    auto liste = [&](const char *tabelle) {
        auto q = std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, m_lesen.get());
        if (tabelle)
            q->sql().setText(
                QStringLiteral("SELECT ID, BEZ FROM %1 ORDER BY SORT_ORDER, ID").arg(QLatin1String(tabelle)));
        return q;
    };
    m_gewerblichPrivat = liste("N_GEWERBLICH_PRIVAT");
    m_objektzustand = liste("N_OBJEKTZUSTAND");
    m_energiebedarf = liste("N_ENERGIEBEDARF_NACH");
    m_dachform = liste("N_DACHFORM_AUSBAU");
    m_vermietung = liste("N_VERMIETUNGSSITUATION");
    m_baupreisindex = liste(nullptr);
    m_modernisierung = liste(nullptr);
    m_modernisierung->sql().setText(
        QStringLiteral("SELECT BEZ, ID, SORT_ORDER FROM N_MODERNISIERUNG_RND ORDER BY SORT_ORDER"));
    m_gebaeudeteil = liste(nullptr);
    m_gebaeudeteil->sql().setText(QStringLiteral("SELECT BEZ, SORT_ORDER, ID FROM N_GEBAEUDETEIL ORDER BY SORT_ORDER"));
    DS_Gebaeudeteil = new data::DataSource(m_gebaeudeteil.get(), this);
    m_betriebskosten = liste(nullptr);
    m_betriebskosten->sql().setText(
        QStringLiteral("SELECT BEZ, ID, SORT_ORDER FROM N_BETRIEBSKOSTEN ORDER BY SORT_ORDER"));
    m_betriebskosten->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_BETRIEBSKOSTEN")};
    m_betriebskostenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("N_BETRIEBSKOSTEN"));
    m_betriebskosten->setUpdateObject(m_betriebskostenUpdate.get());
    // The query reads through m_lesen, which cannot write, so its changes need this second
    // transaction.
    m_betriebskosten->setWriteTransaction(m_schreiben.get());
    DS_N_Betriebskosten = new data::DataSource(m_betriebskosten.get(), this);
}

TDM_Nachschlagelisten_Gebaeude::~TDM_Nachschlagelisten_Gebaeude()
{
    // If a later instance has taken over the pointer, it must stay as it is.
    if (DM_Nachschlagelisten_Gebaeude == this)
        DM_Nachschlagelisten_Gebaeude = nullptr;
}

bool TDM_Nachschlagelisten_Gebaeude::Open_Gebaeude()
{
    try {
        // An open list stays as it is from contract to contract (these
        // lists change with a new version of the program only).
        for (data::Query *q : {m_gewerblichPrivat.get(), m_objektzustand.get(), m_energiebedarf.get(), m_dachform.get(),
                               m_vermietung.get()}) {
            // A list that is already open only goes back to its first row, which spares a new
            // read.
            if (q->isActive())
                q->first();
            else
                q->open();
        }
        return true;
    } catch (const std::exception &e) {
        // m_dm is a QPointer and turns null once the database module is destroyed; the error then
        // goes unlogged, but the lists are still closed.
        if (m_dm)
            m_dm->Protokolliere_Fehler(QStringLiteral("TDM_Nachschlagelisten_Gebaeude.Open_Gebaeude"), e);
        // If the third list fails, the two already opened are closed as well.
        Close_Gebaeude();
        return false;
    }
}

void TDM_Nachschlagelisten_Gebaeude::Close_Gebaeude()
{
    for (data::Query *q :
         {m_gewerblichPrivat.get(), m_objektzustand.get(), m_energiebedarf.get(), m_dachform.get(), m_vermietung.get()})
        q->close();
}

bool TDM_Nachschlagelisten_Gebaeude::Open_Modernisierung()
{
    // Unlike the other two open methods, a failure here leaves no log line; the caller learns of
    // it only from the false.
    try {
        m_modernisierung->open();
        m_gebaeudeteil->open();
        return true;
    } catch (const std::exception &) {
        Close_Modernisierung();
        return false;
    }
}

void TDM_Nachschlagelisten_Gebaeude::Close_Modernisierung()
{
    m_modernisierung->close();
    m_gebaeudeteil->close();
}

bool TDM_Nachschlagelisten_Gebaeude::Open_Betriebskosten()
{
    try {
        // Closing first forces a fresh read, where Open_Gebaeude would keep an open list.
        m_betriebskosten->close();
        m_betriebskosten->open();
        return true;
    } catch (const std::exception &e) {
        if (m_dm)
            m_dm->Protokolliere_Fehler(QStringLiteral("TDM_Nachschlagelisten_Gebaeude.Open_Betriebskosten"), e);
        m_betriebskosten->close();
        return false;
    }
}

void TDM_Nachschlagelisten_Gebaeude::Close_Betriebskosten()
{
    if (!m_betriebskosten->isActive())
        return;
    // A row still in edit has to be settled before the close and the commit. If this throws, the
    // list stays open and nothing is committed.
    m_betriebskosten->checkBrowseMode();
    m_betriebskosten->close();
    // entries the clerk added stay
    if (m_schreiben->inTransaction())
        m_schreiben->commit();
}
