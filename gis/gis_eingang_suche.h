#pragma once

// The contracts of parcels that a GIS program selected, found as the search
// result's re-selections find them: by the GIS info texts of the parcels
// (search kind 221) or by district, Flur, numerator and denominator of one
// parcel (search kind 220). The hits are the contracts with a committee
// designation, each once, ordered by registration year and number. The
// values from the GIS are bound as parameters, never put into the SQL text.

#include <QList>
#include <QStringList>

namespace qz::fb {
class Database;
}

namespace qz {

class GisFlurstueckSuche
{
public:
    explicit GisFlurstueckSuche(qz::fb::Database *datenbank);

    // Parcels whose GIS_INFOTEXT equals one of the lines; no line, no hit.
    QList<int> Suche_GIS_Infotexte(const QStringList &zeilen) const;
    // The first four lines are district (GEMARKUNG), Flur, numerator
    // (FLURSTUCK_1) and denominator (FLURSTUCK_2), each trimmed; an empty
    // one matches an empty column. The Flur is a whole number and matches
    // regardless of leading zeros; any other Flur raises qz::Exception with
    // a message for the clerk. Database errors pass to the caller.
    QList<int> Suche_Flurstueck(const QStringList &felder) const;

private:
    qz::fb::Database *m_datenbank;
};

} // namespace qz
