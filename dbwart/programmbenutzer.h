#pragma once

// The rules of the program users (BENUTZERVERWALTUNG) and of the committee
// codes (N_GUTACHTERAUSSCHUSSKENNUNG) as the administration tool edits them.

#include <QObject>
#include <QString>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::dbwart {

// Every right of the current row that is empty gets its default (granted
// or refused); a right holding a value keeps it.
void Setze_Rechte_Vorgaben(data::DataSet &benutzer);
// The program users' dataset fills the empty rights whenever a row is
// inserted or put into edit mode.
void Richte_Programmzugang_Ein(data::DataSet &benutzer);
// Deletes the current program user (nothing when there is none). A deletion
// the database refuses leaves the row and gives the German message to show;
// empty when it was deleted.
QString Loesche_Programmbenutzer(data::DataSet &benutzer);

inline const QString kGaaNichtLoeschen = QStringLiteral("Diese Gutachterausschusskennung darf nicht gelöscht werden.");

// The committee codes in a transaction of their own: the built-in code
// (ID 0) cannot be deleted, a code saved without a sort order gets its ID.
class TGutachterausschusskennungen : public QObject
{
    Q_OBJECT
public:
    TGutachterausschusskennungen(fb::Database &db, QObject *parent = nullptr);
    ~TGutachterausschusskennungen() override;

    data::Query &Kennungen() const { return *m_query; }
    data::DataSource *Quelle() const { return m_quelle; }
    // Open_Gutachterausschusskennung / Close_Gutachterausschusskennung:
    // closing posts a pending edit and commits.
    void Oeffnen();
    void Schliessen();

private:
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<data::UpdateSQL> m_update;
    std::unique_ptr<data::Query> m_query;
    data::DataSource *m_quelle;
};

} // namespace qz::dbwart
