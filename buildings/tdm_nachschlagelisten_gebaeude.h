#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class TDM_Datenbanken;

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

// The lookup lists of the building pages (use, object state, energy
// demand, roof form, letting situation) and the shared query of the
// building price index tables, on a read transaction of their own. One
// instance for the run (DM_Nachschlagelisten_Gebaeude).
class TDM_Nachschlagelisten_Gebaeude : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_Gebaeude(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_Gebaeude() override;

    qz::data::Query &IBQuery_N_GewerblichPrivat() const { return *m_gewerblichPrivat; }
    qz::data::Query &IBQuery_N_Objektzustand() const { return *m_objektzustand; }
    qz::data::Query &IBQuery_N_Energiebedarf_Nach() const { return *m_energiebedarf; }
    qz::data::Query &IBQuery_N_Dachform_Ausbau() const { return *m_dachform; }
    qz::data::Query &IBQuery_N_Vermietungssituation() const { return *m_vermietung; }
    // Its users set the statement.
    qz::data::Query &Query_Baupreisindex() const { return *m_baupreisindex; }

    // The kinds of required modernisation and the building parts of the
    // remaining-life assistants (BEZ, ID, SORT_ORDER by SORT_ORDER).
    qz::data::Query &IBQuery_N_Modernisierung_RND() const { return *m_modernisierung; }
    qz::data::Query &IBQuery_N_Gebaeudeteil() const { return *m_gebaeudeteil; }
    qz::data::DataSource *DS_Gebaeudeteil = nullptr;
    bool Open_Modernisierung();
    void Close_Modernisierung();

    // The designations of the clerk's own itemised running costs (BEZ, ID,
    // SORT_ORDER of N_BETRIEBSKOSTEN; writable, in a transaction of the
    // module's own, which a close commits).
    qz::data::Query &IBQuery_N_Betriebskosten() const { return *m_betriebskosten; }
    qz::data::DataSource *DS_N_Betriebskosten = nullptr;
    bool Open_Betriebskosten();
    void Close_Betriebskosten();

    // Opens the five lists; false (a line in the central error list, the
    // lists closed) on an error.
    bool Open_Gebaeude();
    void Close_Gebaeude();

private:
    QPointer<TDM_Datenbanken> m_dm;
    std::unique_ptr<qz::fb::Transaction> m_lesen;
    std::unique_ptr<qz::fb::Transaction> m_schreiben; // what the clerk adds to the running costs
    std::unique_ptr<qz::data::Query> m_gewerblichPrivat;
    std::unique_ptr<qz::data::Query> m_objektzustand;
    std::unique_ptr<qz::data::Query> m_energiebedarf;
    std::unique_ptr<qz::data::Query> m_dachform;
    std::unique_ptr<qz::data::Query> m_vermietung;
    std::unique_ptr<qz::data::Query> m_baupreisindex;
    std::unique_ptr<qz::data::Query> m_modernisierung;
    std::unique_ptr<qz::data::Query> m_gebaeudeteil;
    std::unique_ptr<qz::data::UpdateSQL> m_betriebskostenUpdate;
    std::unique_ptr<qz::data::Query> m_betriebskosten;
};

// The one instance while it exists (set by its constructor).
extern TDM_Nachschlagelisten_Gebaeude *DM_Nachschlagelisten_Gebaeude;
