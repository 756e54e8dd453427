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
} // namespace qz::data

// The one lookup list of the condominium pages: the sub-markets N_TEILMARKT
// (key ID, text BEZ), in a transaction of its own on the main database.
class TDM_Nachschlagelisten_Teileigentum : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_Teileigentum(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_Teileigentum() override;

    // False (logged in the central error list) when the list cannot open.
    bool Open_Teileigentum();
    void Close_Teileigentum();

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Teileigentum;
    std::unique_ptr<qz::data::Query> IBQuery_N_TEILMARKT;
    qz::data::DataSource *DS_N_TEILMARKT;

private:
    QPointer<TDM_Datenbanken> m_dm;
};
