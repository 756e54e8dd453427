#pragma once

#include "core/mainwindowlink.h"

#include <QString>

namespace qz::contract {

// Which GIS buttons the entry window shows, with the captions and hints of
// the two buttons of a link that offers two.
struct GIS_Knopfzustand {
    bool Grafiksystem = false;
    bool Grafik1 = false;
    bool Grafik2 = false;
    bool Bemerkungen = false; // the GIS remarks
    QString Text1, Hinweis1, Text2, Hinweis2;
};

// By the GIS kind of the module settings and the links the main window has
// active: "Grafiksystem" for the kinds 1-11 and 13-16, for the CSO link and
// for a link object of the settings table; a two-button link object, and
// VA-DIR together with RBGIS, show two buttons in its place; the GIS
// remarks belong to the kinds 10 and 11.
GIS_Knopfzustand GIS_Knoepfe_Bestimmen(int Art, const MainWindowLink::Erfassungsumgebung &Umgebung);

// The caption of the second button while VA-DIR and RBGIS are both active.
inline const QString kRBGIS_Knopftext = QStringLiteral("RBGIS");

} // namespace qz::contract
