#pragma once

#include "core/auswahllisten.h"
#include "core/qzexception.h"

#include <QObject>
#include <QPointer>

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

// The extendable selection lists of empty/yes/no values, sub-markets,
// object kinds and committee codes on the main database, with the
// designation of a committee code. One instance for the run.
class TdmDBXNachschlagErweiterbareAuswahlfelder : public QObject, public qz::Auswahllisten
{
    Q_OBJECT
public:
    explicit TdmDBXNachschlagErweiterbareAuswahlfelder(qz::fb::Database *database, QObject *owner = nullptr);
    ~TdmDBXNachschlagErweiterbareAuswahlfelder() override;

    void Open_Vertrag_Listen() override;
    void Close_Vertrag_Listen() override;
    void Open_GAA_Kennungen() override;
    void Close_GAA_Kennungen() override;
    qz::data::DataSet *GAA_Kennungen() override;
    qz::data::DataSet *Teilmarkt_Liste() override;
    qz::data::DataSet *Objektart_Liste() override;
    // The designation of a committee code; raises qz::Exception when the
    // list is closed, for -1 and for an unknown code.
    void Get_GAA_Kennung(int id, QString &bezeichnung);
    // Reads an open list again when its table was written elsewhere.
    void Liste_Gespeichert(const QString &Tabelle);

    // Datasets and their sources, as the windows bind to them.
    std::unique_ptr<qz::fb::Transaction> IBTransactionNachschlagReadOnly;
    // where the committee codes' list writes what is added to it
    std::unique_ptr<qz::fb::Transaction> IBTransactionGAAKennung;
    std::unique_ptr<qz::data::Query> sqldsN_BOOLEAN_LEER;
    std::unique_ptr<qz::data::Query> cdsN_VERTRAG_TEILMARKT;
    std::unique_ptr<qz::data::Query> cdsn_VERTRAG_OBJEKTART_TEXT;
    std::unique_ptr<qz::data::Query> cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    qz::data::DataSource *dsN_BOOLEAN_LEER;
    qz::data::DataSource *DS_N_VERTRAG_TEILMARKT;
    qz::data::DataSource *ds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;

private:
    void cds_INI_N_GUTACHTERAUSSCHUSSKENNUNGNewRecord();
    static void oeffnenVorlesen(qz::data::Query &query);

    QPointer<qz::fb::Database> m_database;
    std::unique_ptr<qz::data::UpdateSQL> m_gaaUpdate;
    int m_beobachter = 0;
};
