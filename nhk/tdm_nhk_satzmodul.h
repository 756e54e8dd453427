#pragma once

// What the NHK 2000 and NHK 2010 modules of a building's record share: the
// record (NHK_2000 or NHK_2010), its equipment-standard rows, its
// modification rows and its other factors or corrections, each a query in
// the edit transaction of the main database. The edit modules write
// their tables through update objects that a read-only contract takes
// away; the text modules only read.

#include "nhk/nhk_abfragen.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace qz {
struct Dienste;
}

namespace qz::data {
class DataSet;
class DataSource;
class Field;
class Query;
class UpdateSQL;
} // namespace qz::data

class TDM_NHK_Satzmodul : public QObject
{
    Q_OBJECT
public:
    ~TDM_NHK_Satzmodul() override;

    void Close_Ausst_Std();

protected:
    TDM_NHK_Satzmodul(qz::Dienste &Dienste, QObject *owner);

    // A query of the module in the edit transaction, named for the log; an
    // empty statement leaves its text empty.
    std::unique_ptr<qz::data::Query> Abfrage(const char *name, const QString &sql);
    // A query of a table the module writes: new rows draw their ID from the
    // generator, the table's update object follows Schreibschutz.
    std::unique_ptr<qz::data::Query> Satzabfrage(const char *name, const QString &sql, const char *tabelle,
                                                 const char *generator);
    // Takes the update objects away (read-only) or gives them back.
    void Schreibschutz(bool Read_Only);
    // The first column of the first row, read in the edit transaction.
    QVariant Wert(const QString &sql, qz::nhk::Parameter parameter);

    qz::Dienste &m_dienste;

private:
    struct Schreibbar {
        qz::data::Query *query;
        std::unique_ptr<qz::data::UpdateSQL> update;
    };
    // before the queries: an update object outlives its query
    std::vector<Schreibbar> m_schreibbar;

protected:
    std::unique_ptr<qz::data::Query> m_nhk;
    std::unique_ptr<qz::data::Query> m_ausstStd;
    std::unique_ptr<qz::data::Query> m_modifizier;
    std::unique_ptr<qz::data::Query> m_sonstige;
};
