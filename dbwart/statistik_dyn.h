#pragma once

// The column definitions of the real-estate market report exports
// (STATISTIK_DYN, STATISTIK_DYN_LAENDER, STATISTIK_DYN_MARKTSEGMENTE), each
// edited in a transaction of its own with keys from G_STATISTIK_DYN. A row
// needs a default value or a statement.

#include <QString>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSet;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::dbwart {

inline const QString kStatistikDynLeer =
    QStringLiteral("Eines der Felder Vorgabewert oder SQL - Statement muss gefüllt sein!");

// The posting rule of the three datasets: a row whose VORGABEWERT and SQL
// are both empty is refused with the information above (the post is
// aborted silently afterwards).
void Pruefe_Statistik_Dyn_Zeile(data::DataSet &ds);

enum class StatistikDynArt { Allgemein, Laender, Marktsegmente };

class TStatistikDynSpalten
{
public:
    TStatistikDynSpalten(fb::Database &db, StatistikDynArt art);
    ~TStatistikDynSpalten();

    static QString Tabelle(StatistikDynArt art);

    data::Query &Spalten() const { return *m_query; }
    // Rolls back what the transaction still holds, starts it anew and opens
    // the rows in descending column order.
    void Oeffnen();
    // Posts a pending edit, closes and commits (nothing when closed).
    void Schliessen();

private:
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<data::UpdateSQL> m_update;
    std::unique_ptr<data::Query> m_query;
};

} // namespace qz::dbwart
