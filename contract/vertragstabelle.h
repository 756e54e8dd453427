#pragma once

// One table of child rows of the open contract as the data modules of the
// contract pages hold it: a query in the central data module's edit
// transaction with its update statements (keyed by ID unless told) and its
// data source. Read-only mode takes the update statements away, so that
// nothing can be stored.

#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"

#include <memory>

namespace qz::contract {

struct Vertragstabelle {
    Vertragstabelle(TDM_Datenbanken &dm, QObject *owner, const QString &name, const QString &sql, const QString &table,
                    const QString &generator = {}, const QString &key = QStringLiteral("ID"))
        : query(std::make_unique<qz::data::Query>(dm.IBDatabase_Quendra, dm.IBTransaction_Edit.get()))
        , update(std::make_unique<qz::data::UpdateSQL>(table, key))
        , source(new qz::data::DataSource(query.get(), owner))
    {
        query->setObjectName(name);
        query->sql().setText(sql);
        if (!generator.isEmpty())
            query->generatorField = {key, generator};
        Setze_Read_Only(dm.Get_Read_Only());
    }

    void Setze_Read_Only(bool readOnly) { query->setUpdateObject(readOnly ? nullptr : update.get()); }
    bool Offen() const { return query->isActive(); }

    std::unique_ptr<qz::data::Query> query;
    std::unique_ptr<qz::data::UpdateSQL> update;
    qz::data::DataSource *source;
    // The highest running number NUMMER of the contract (the tag of the
    // dataset), for the tables that number their rows.
    int Nummer = 0;
};

} // namespace qz::contract
