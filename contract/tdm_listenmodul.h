#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class TDM_Datenbanken;
namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data

// A lookup data module of one shape: read-only lists, one query and one
// data source per row of a table of statements, in a transaction of its own
// on the main database, opened and closed together.
class TDM_Listenmodul : public QObject
{
    Q_OBJECT
public:
    // One list: its table, the object names of its query and data source,
    // its statement.
    struct Listendefinition {
        const char *tabelle, *query, *quelle, *sql;
    };

    ~TDM_Listenmodul() override;

    // A list's data source and query by the list table's name (without
    // case); null for an unknown one.
    qz::data::DataSource *Quelle(const QString &Tabelle) const;
    qz::data::Query *Liste(const QString &Tabelle) const;

protected:
    TDM_Listenmodul(TDM_Datenbanken *Datenbanken, QObject *owner, const QString &Name,
                    std::span<const Listendefinition> Listen);

    // Opens every list in the order of the table (the first rows fetched);
    // false, logged under Kopf in the central error list and every list
    // closed, when one cannot open.
    bool Listen_Oeffnen(const QString &Kopf);
    void Listen_Schliessen();

    std::unique_ptr<qz::fb::Transaction> m_transaktion;

private:
    struct Eintrag {
        const Listendefinition *definition = nullptr;
        std::unique_ptr<qz::data::Query> query;
        qz::data::DataSource *quelle = nullptr;
    };
    const Eintrag *Finde(const QString &Tabelle) const;

    std::vector<Eintrag> m_listen;
    QPointer<TDM_Datenbanken> m_dm;
};
