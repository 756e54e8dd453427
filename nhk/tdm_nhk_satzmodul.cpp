/*
 * Pairs the queries of writable tables with update objects: Satzabfrage registers a pair in
 * m_schreibbar, and Schreibschutz later walks that list to attach or detach them. Queries from
 * plain Abfrage are not registered and stay unaffected.
 */
#include "nhk/tdm_nhk_satzmodul.h"

#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"

using namespace qz;

TDM_NHK_Satzmodul::TDM_NHK_Satzmodul(qz::Dienste &Dienste, QObject *owner)
    : QObject(owner)
    , m_dienste(Dienste)
{ }

TDM_NHK_Satzmodul::~TDM_NHK_Satzmodul() = default;

void TDM_NHK_Satzmodul::Close_Ausst_Std()
{
    m_ausstStd->close();
}

std::unique_ptr<data::Query> TDM_NHK_Satzmodul::Abfrage(const char *name, const QString &sql)
{
    return nhk::Abfrage(m_dienste.Datenbank, name, sql);
}

std::unique_ptr<data::Query> TDM_NHK_Satzmodul::Satzabfrage(const char *name, const QString &sql, const char *tabelle,
                                                            const char *generator)
{
    std::unique_ptr<data::Query> q = Abfrage(name, sql);
    q->generatorField = {QStringLiteral("ID"), QString::fromLatin1(generator)};
    // The update object is stored but not attached yet; that takes a call of Schreibschutz(false).
    // The list keeps a bare pointer, so the returned query must still exist whenever Schreibschutz
    // runs.
    m_schreibbar.push_back({q.get(), std::make_unique<data::UpdateSQL>(QString::fromLatin1(tabelle))});
    return q;
}

void TDM_NHK_Satzmodul::Schreibschutz(bool Read_Only)
{
    // Detaching leaves the update objects owned by m_schreibbar, so the same ones can be given
    // back later.
    for (const Schreibbar &s : m_schreibbar)
        s.query->setUpdateObject(Read_Only ? nullptr : s.update.get());
}

QVariant TDM_NHK_Satzmodul::Wert(const QString &sql, nhk::Parameter parameter)
{
    return nhk::Erster_Wert(m_dienste.Datenbank, sql, parameter);
}
