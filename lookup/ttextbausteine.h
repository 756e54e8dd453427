#pragma once

// The stored text modules: per topic (ID) one row of N_TEXTBAUSTEINE with
// the chosen selection text and three free texts, and the selection texts
// of N_TEXTBAUSTEINE_AUSWAHL, on a lookup transaction of their own. The
// text-module picker works on them while it is shown.

#include <QObject>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

class TTextbausteine : public QObject
{
    Q_OBJECT
public:
    explicit TTextbausteine(qz::fb::Database &Datenbank, QObject *owner = nullptr);
    ~TTextbausteine() override;

    // Opens the selection texts and the row of the topic (first row).
    void Oeffnen(int Thema);
    // Closes both; the posted rows are committed then, so that nothing
    // typed and taken over is lost.
    void Schliessen();

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Nachschlag;
    std::unique_ptr<qz::data::Query> Table_TEXTBAUSTEINE;
    std::unique_ptr<qz::data::Query> Table_TEXTBAUSTEINE_AUSWAHL;
    qz::data::DataSource *DS_TEXTBAUSTEINE;
    qz::data::DataSource *DS_TEXTBAUSTEINE_AUSWAHL;

private:
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::UpdateSQL> m_auswahlUpdate;
};
