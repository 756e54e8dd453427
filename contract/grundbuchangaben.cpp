/*
 * Reloads the parcel set of a contract for its current land-register row and moves the single
 * main-parcel mark. The parcel query holds the parcels of one land-register row at a time, so a
 * change of that row must be followed by the Flurstuecke_Oeffnen step. Since the step leaves no
 * dependable position, the functions note IDs beforehand and locate them afterwards.
 */
#include "contract/grundbuchangaben.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

namespace qz::contract {

namespace {

// Gives 0 for a closed or empty set and for a null ID, so callers can test for "no row" with a
// plain comparison.
int grundbuchangabenID(const data::DataSet &ds)
{
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    const data::Field &f = ds.fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

void Oeffne_Flurstuecke_Grundbuch(Vertragssitzung &dm)
{
    const int flurstueck = grundbuchangabenID(dm.Menge(Vertragsmenge::Flurstueck));
    dm.Rechnen(Vertragsschritt::Flurstuecke_Oeffnen);
    if (flurstueck > 0)
        dm.Menge(Vertragsmenge::Flurstueck).locate(QStringLiteral("ID"), QVariant(flurstueck));
}

void Positioniere_Flurstueck(Vertragssitzung &dm, int Grundbuch_ID, int Flurstueck_ID)
{
    data::Query &g = dm.Menge(Vertragsmenge::Grundbuch);
    if (!g.locate(QStringLiteral("ID"), QVariant(Grundbuch_ID)))
        g.first();
    dm.Rechnen(Vertragsschritt::Flurstuecke_Oeffnen);
    if (!dm.Menge(Vertragsmenge::Flurstueck).locate(QStringLiteral("ID"), QVariant(Flurstueck_ID)))
        dm.Menge(Vertragsmenge::Flurstueck).first();
}

bool Hauptflurstueck_Festlegen(Vertragssitzung &dm)
{
    data::Query &g = dm.Menge(Vertragsmenge::Grundbuch);
    data::Query &fs = dm.Menge(Vertragsmenge::Flurstueck);
    if (dm.Get_Read_Only() || !fs.isActive())
        return false;
    if (!fs.isEmpty() && fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).asInteger() == 1)
        return false;
    // Pending input is posted before the ID is read, because the walk below reloads this query.
    Post_DataSet(fs);
    const int haupt = grundbuchangabenID(fs);
    if (haupt <= 0)
        return false;
    const int grundbuch = grundbuchangabenID(g);
    g.disableControls();
    fs.disableControls();
    const auto zurueck = [&] {
        fs.enableControls();
        g.enableControls();
        Positioniere_Flurstueck(dm, grundbuch, haupt);
    };
    try {
        Edit_DataSet(fs);
        fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).setAsInteger(1);
        fs.post();
        // Each land-register row gets its own parcel reload, as the inner walk sees nothing but
        // the parcels of the current row. The new main parcel is skipped by its ID.
        for (data::Walk walk(g); !g.eof(); g.next()) {
            dm.Rechnen(Vertragsschritt::Flurstuecke_Oeffnen);
            for (data::Walk walk(fs); !fs.eof(); fs.next()) {
                if (grundbuchangabenID(fs) == haupt
                    || fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).asInteger() == 0)
                    continue;
                fs.edit();
                fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).setAsInteger(0);
                fs.post();
            }
        }
    } catch (...) {
        // Controls and position are restored before the error goes on to the caller.
        zurueck();
        throw;
    }
    zurueck();
    return true;
}

} // namespace qz::contract
