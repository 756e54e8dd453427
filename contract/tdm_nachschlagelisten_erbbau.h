#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class TDM_Datenbanken;
namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data

// The lookup lists of the hereditary building right page: reversion
// agreements, ways of payment, the buyer kinds of a building right and of
// a ground-lease plot and the particulars of a purchase, in a transaction
// of their own on the main database. One instance for the run.
class TDM_Nachschlagelisten_Erbbau : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_Erbbau(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_Erbbau() override;

    // Opens the five lists; false (logged in the central error list, all
    // closed) when one cannot open.
    bool Open_Erbbau();
    void Close_Erbbau();

    // A list's data source by the list table's name ("N_ZAHLWEISE" ...);
    // null for an unknown one.
    qz::data::DataSource *Quelle(const QString &Tabelle) const;
    qz::data::Query *Liste(const QString &Tabelle) const;

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Erbbau;

private:
    struct Eintrag {
        std::unique_ptr<qz::data::Query> query;
        qz::data::DataSource *quelle = nullptr;
    };
    std::array<Eintrag, 5> m_listen;
    QPointer<TDM_Datenbanken> m_dm;
};

// The instance of the run; null while there is none.
extern QPointer<TDM_Nachschlagelisten_Erbbau> DM_Nachschlagelisten_Erbbau;
