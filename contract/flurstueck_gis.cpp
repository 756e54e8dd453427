/*
 * Keeps the registered GIS retrievals in a map by kind and runs those that fit the configured one.
 * Key 0 is reserved for the additional link, which also needs its own query to agree.
 */
#include "contract/flurstueck_gis.h"

#include <map>

namespace qz::contract {

namespace {

std::map<int, Flurstueck_GIS_Abruf> &fgAbrufe()
{
    static std::map<int, Flurstueck_GIS_Abruf> r;
    return r;
}

std::function<bool()> &fgZusatz()
{
    static std::function<bool()> z;
    return z;
}

bool fgZusatzMoeglich()
{
    // The order matters: calling an empty std::function would throw.
    return fgZusatz() && fgZusatz()() && fgAbrufe().count(0) > 0;
}

} // namespace

void Flurstueck_GIS_Registrieren(int GIS_Art, Flurstueck_GIS_Abruf Abruf)
{
    // An empty function is never stored, so each entry found can be called.
    if (Abruf)
        fgAbrufe()[GIS_Art] = std::move(Abruf);
    else
        fgAbrufe().erase(GIS_Art);
}

void Flurstueck_GIS_Zusatz_Moeglich(std::function<bool()> Moeglich)
{
    fgZusatz() = std::move(Moeglich);
}

bool Flurstueck_GIS_Sichtbar(int GIS_Art)
{
    return GIS_Art == 6 || GIS_Art == 13 || fgZusatzMoeglich();
}

bool Flurstueck_GIS_Abrufen(int GIS_Art, const QString &Vertrag, const QString &Flurstueck)
{
    bool gelaufen = false;
    if (GIS_Art == 6 || GIS_Art == 13 || GIS_Art == 14) {
        const auto it = fgAbrufe().find(GIS_Art);
        if (it != fgAbrufe().end()) {
            it->second(Vertrag, Flurstueck);
            gelaufen = true;
        }
    }
    // Runs in addition to the step above, so kind 13 with an active link makes two calls.
    if (fgZusatzMoeglich()) {
        fgAbrufe()[0](Vertrag, Flurstueck);
        gelaufen = true;
    }
    return gelaufen;
}

} // namespace qz::contract
