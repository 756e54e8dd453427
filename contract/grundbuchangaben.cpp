#include "contract/grundbuchangaben.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"

namespace qz::contract {

namespace {

int grundbuchangabenID(const data::DataSet &ds)
{
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    const data::Field &f = ds.fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

void Oeffne_Flurstuecke_Grundbuch(TDM_Datenbanken &dm)
{
    const int flurstueck = grundbuchangabenID(*dm.IBQuery_Flurstueck);
    dm.Open_Flurstuecke();
    if (flurstueck > 0)
        dm.IBQuery_Flurstueck->locate(QStringLiteral("ID"), QVariant(flurstueck));
}

void Positioniere_Flurstueck(TDM_Datenbanken &dm, int Grundbuch_ID, int Flurstueck_ID)
{
    data::Query &g = *dm.IBQuery_Grundbuch;
    for (g.first(); !g.eof(); g.next())
        if (grundbuchangabenID(g) == Grundbuch_ID)
            break;
    if (g.eof())
        g.first();
    dm.Open_Flurstuecke();
    if (!dm.IBQuery_Flurstueck->locate(QStringLiteral("ID"), QVariant(Flurstueck_ID)))
        dm.IBQuery_Flurstueck->first();
}

bool Hauptflurstueck_Festlegen(TDM_Datenbanken &dm)
{
    data::Query &g = *dm.IBQuery_Grundbuch;
    data::Query &fs = *dm.IBQuery_Flurstueck;
    if (dm.Get_Read_Only() || !fs.isActive())
        return false;
    if (!fs.isEmpty() && fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).asInteger() == 1)
        return false;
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
        for (g.first(); !g.eof(); g.next()) {
            dm.Open_Flurstuecke();
            for (fs.first(); !fs.eof(); fs.next()) {
                if (grundbuchangabenID(fs) == haupt
                    || fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).asInteger() == 0)
                    continue;
                fs.edit();
                fs.fieldByName(QStringLiteral("HAUPTFLURSTUECK")).setAsInteger(0);
                fs.post();
            }
        }
    } catch (...) {
        zurueck();
        throw;
    }
    zurueck();
    return true;
}

} // namespace qz::contract
