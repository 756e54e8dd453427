#include "buildings/baupreisindexreihe.h"

#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "schema/baupreisindex_daten.h"

#include <QDate>
#include <QStringList>

#include <stdexcept>

namespace qz::buildings {

Baupreisindexreihe::Baupreisindexreihe(fb::Database *Datenbank, fb::Transaction *Transaktion)
    : m_update(std::make_unique<data::UpdateSQL>())
    , m_abfrage(std::make_unique<data::Query>(Datenbank, Transaktion))
{
    m_abfrage->setObjectName(QStringLiteral("Query_Baupreisindex"));
    // a row without key gets the next number of its own table
    m_abfrage->beforePost = [this](data::DataSet &ds) {
        data::Field &id = ds.fieldByName(QStringLiteral("ID"));
        if (id.isNull())
            id.setAsInteger(++m_laufend);
        else if (id.asInteger() > m_laufend)
            m_laufend = id.asInteger();
        // the cost approach finds a row by the day it applies from: a row
        // typed by hand gets the day of its year and quarter
        data::Field &datum = ds.fieldByName(QStringLiteral("DATUM"));
        const data::Field &jahr = ds.fieldByName(QStringLiteral("JAHR"));
        if (datum.isNull() && !jahr.isNull()) {
            const data::Field &quartal = ds.fieldByName(QStringLiteral("QUARTAL"));
            datum.setValue(schema::Indexdatum(
                jahr.asInteger(), quartal.isNull() ? std::nullopt : std::optional<int>(quartal.asInteger())));
        }
    };
}

Baupreisindexreihe::~Baupreisindexreihe() = default;

QString Baupreisindexreihe::Indextabelle(const QString &Gebaeudeart)
{
    return QLatin1String(schema::Indextabelle(schema::Reihe_Aus_Name(Gebaeudeart)));
}

bool Baupreisindexreihe::Ist_Indextabelle(const QString &Tabelle)
{
    return Tabelle == Tabelle.trimmed().toUpper() && schema::Reihe_Aus_Tabelle(Tabelle).has_value();
}

void Baupreisindexreihe::Oeffnen(const QString &Tabelle)
{
    const QString t = Tabelle.trimmed().toUpper();
    if (!Ist_Indextabelle(t))
        throw std::invalid_argument("keine Baupreisindextabelle");
    Schliessen();
    m_tabelle = t;
    // the statements follow the table read, so no other series is touched
    m_update->setTable(t);
    m_abfrage->setUpdateObject(m_update.get());
    m_abfrage->sql().setText(QStringLiteral("SELECT * FROM ") + t
                             + QStringLiteral(" WHERE ID > 0 ORDER BY JAHR, QUARTAL"));
    m_abfrage->open();
    m_laufend = 0;
    // the highest key, also of rows not read (ID <= 0 or beyond the order)
    data::Query hoechste(m_abfrage->database(), m_abfrage->transaction());
    hoechste.sql().setText(QStringLiteral("SELECT MAX(ID) FROM ") + t);
    hoechste.open();
    if (!hoechste.isEmpty() && !hoechste.fieldAt(0).isNull())
        m_laufend = hoechste.fieldAt(0).asInteger();
    hoechste.close();
}

void Baupreisindexreihe::Schliessen()
{
    m_abfrage->close();
}

} // namespace qz::buildings
