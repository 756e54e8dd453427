/*
 * Works out what a caption adds to its kind's standard caption, and builds fresh requests that
 * carry only the kind and the handed-over lines, leaving criteria, statement and hit list at their
 * defaults.
 */
#include "search/engine/suchanfrage.h"

#include "search/engine/suchanweisungen.h"

namespace qz::search {

QString Suchanfrage::Beschriftung_Zusatz() const
{
    const QString eigene = Suchart_Beschriftung(Suchart());
    if (eigene.isEmpty() || !Beschriftung.startsWith(eigene))
        return {};
    // "freie Selektion" has 15 characters, so the rest starts at index 15.
    return Beschriftung.mid(eigene.size());
}

Suchanfrage Suchanfrage::Wiederholung(int Suchart) const
{
    Suchanfrage a;
    a.Art = Sucharten(Suchart);
    a.ID_Liste = ID_Liste;
    a.SQL_Liste = SQL_Liste;
    return a;
}

Suchanfrage Suchanfrage::Mit_IDListe(int Suchart, const QStringList &ID_Liste)
{
    Suchanfrage a;
    a.Art = Sucharten(Suchart);
    a.ID_Liste = ID_Liste;
    return a;
}

Suchanfrage Suchanfrage::Mit_SQL(int Suchart, const QStringList &SQL_Liste)
{
    Suchanfrage a;
    a.Art = Sucharten(Suchart);
    a.SQL_Liste = SQL_Liste;
    return a;
}

} // namespace qz::search
