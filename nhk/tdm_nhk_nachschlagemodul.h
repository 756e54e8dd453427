#pragma once

// What the lookup modules of the NHK 2000 and NHK 2010 cost approaches
// share: a read transaction of their own, the level list, the flat-size
// table, the building-part rows with their descriptions, the other factors
// and the individual weighting shares, which they write in a second
// transaction of their own.

#include "nhk/nhk_abfragen.h"

#include <QObject>
#include <QString>

#include <memory>

namespace qz {
struct Dienste;
}

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Field;
class Query;
class UpdateSQL;
} // namespace qz::data

class TDM_NHK_Nachschlagemodul : public QObject
{
    Q_OBJECT
public:
    ~TDM_NHK_Nachschlagemodul() override;

    qz::data::Query &IBQuery_Standard() const { return *m_standard; }
    qz::data::Query &IBQuery_WHN_GR() const { return *m_whnGr; }
    qz::data::Query &IBQuery_Ausst_Std() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_Ausst_Std_Texte() const { return *m_ausstStdTexte; }
    qz::data::Query &IBQueryLoadAusstStdProz() const { return *m_ladeProz; }
    qz::data::Query &IBQuery_NHK2000_Sonstige() const { return *m_sonstige; }
    qz::data::DataSource *DS_NHK2000_Sonstige = nullptr;

    void Close_Ausstattungen();
    void Close_Wohnungsgroessen();
    void Open_Proz_Individuell(int Gebaeudeart);
    void Close_Proz_Individuell();
    void Open_Sonstige();
    void Close_Sonstige();

    // The individual weighting shares are written in the module's own
    // transaction, which the form commits.
    void Start_Transaktion_Individuell();
    void Commit_Transaktion_Individuell();

protected:
    TDM_NHK_Nachschlagemodul(qz::Dienste &Dienste, QObject *owner);

    // A query in the given transaction (the read transaction without one);
    // an empty statement leaves its text empty.
    std::unique_ptr<qz::data::Query> Abfrage(const QString &sql, qz::fb::Transaction *t = nullptr);
    // A query in the edit transaction of the main database (the open
    // contract's).
    std::unique_ptr<qz::data::Query> Bearbeitungsabfrage(const QString &sql);
    // The first column of the first row, read in the read transaction.
    QVariant Wert(const QString &sql, qz::nhk::Parameter parameter);

    qz::Dienste &m_dienste;
    std::unique_ptr<qz::fb::Transaction> m_lesen;
    std::unique_ptr<qz::fb::Transaction> m_individuell;
    std::unique_ptr<qz::data::Query> m_standard;
    std::unique_ptr<qz::data::Query> m_whnGr;
    std::unique_ptr<qz::data::Query> m_ausstStd;
    std::unique_ptr<qz::data::Query> m_ausstStdTexte;
    std::unique_ptr<qz::data::Query> m_ladeProz;
    std::unique_ptr<qz::data::Query> m_sonstige;
};
