#pragma once

// The KML web-GIS link (settings group KML_GIS): the twin of the KVWMAP link
// whose land code is the group's "Bundesland" and which takes no selection
// back.

#include "gis/links/tkmgis.h"

class TKMLGIS : public TKMGIS
{
public:
    using TKMGIS::TKMGIS;
    QStringList Lese_Selektion(const QStringList &befehle) override;

protected:
    QString Landeskennung() const override;
};
