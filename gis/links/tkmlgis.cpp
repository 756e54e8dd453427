/*
 * Changes two steps of the base link; settings of another type leave the land code out.
 */
#include "gis/links/tkmlgis.h"

#include "gis/gis_einstellungsgruppen.h"

QStringList TKMLGIS::Lese_Selektion(const QStringList &)
{
    return {};
}

QString TKMLGIS::Landeskennung() const
{
    const auto *e = dynamic_cast<const TKMLGISEinstellungen *>(&Einstellungen());
    return e ? e->Bundesland.value : QString();
}
