#pragma once

// The stored SQL profiles (SUCHPROFILE_SQL): named fragments of further
// tables and conditions that the SQL selection (search kind 230) puts into
// its statement. The list is edited in memory while the SQL profile dialog
// is shown and written back in one step when it closes.

#include <QObject>
#include <QStringList>

#include <memory>

namespace qz {
class Datenbankdienst;
}

namespace qz::fb {
class Database;
}
namespace qz::data {
class ClientDataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

class TDM_SuchprofileSQL : public QObject
{
    Q_OBJECT
public:
    // The shared store of the run (DM_SuchprofileSQL) on the main database.
    explicit TDM_SuchprofileSQL(qz::Datenbankdienst &Datenbank);
    explicit TDM_SuchprofileSQL(qz::fb::Database *Datenbank, QObject *owner = nullptr);
    ~TDM_SuchprofileSQL() override;

    qz::data::ClientDataSet &cdsSuchprofileSQL() const { return *m_cds; }
    qz::data::DataSource *dsSuchprofileSQL = nullptr;

    // Closes, then reads the list.
    void Oeffnen();
    // Posts a pending row, writes the changes (all or none) and closes.
    void Schliessen();
    // The fragments of one profile, each split into lines; false (lists
    // unchanged) when no row has that ID. Read in a read-only transaction.
    bool Lese_SQL(int ID, QStringList &SQL_From, QStringList &SQL_Where);

    static QString Meldung_Bezeichnung_Leer();

private:
    void Initialisieren();
    void cdsSuchprofileSQLNewRecord();
    void cdsSuchprofileSQLBeforePost();

    qz::fb::Database *m_db = nullptr;
    std::unique_ptr<qz::data::Query> m_sqlDataSet;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::ClientDataSet> m_cds;
};

// The shared module of the run (null before the main window's first show).
extern TDM_SuchprofileSQL *DM_SuchprofileSQL;
