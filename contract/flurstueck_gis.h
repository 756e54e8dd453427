#pragma once

// The retrieval of parcel data from a GIS, as the parcel dialogs offer it
// on "GIS-Datenabruf". The GIS links register what they can do: by the
// configured GIS kind (6 BTGIS coordinates, 13 and 14 GeoMedia exchange
// files) and the additional link of the main window that offers the
// coordinate request. Without a registration the button tells that the
// function is not available.

#include <QString>

#include <functional>

namespace qz::contract {

// What a GIS does for a parcel: contract ID and parcel ID as texts.
using Flurstueck_GIS_Abruf = std::function<void(const QString &Vertrag, const QString &Flurstueck)>;

// The retrieval of a GIS kind (0: the additional link of the main window);
// an empty function removes it.
void Flurstueck_GIS_Registrieren(int GIS_Art, Flurstueck_GIS_Abruf Abruf);
// Whether the additional link offers the retrieval (asked when the dialog is created).
void Flurstueck_GIS_Zusatz_Moeglich(std::function<bool()> Moeglich);

// The button is shown for the GIS kinds 6 and 13, or when the additional link offers the retrieval.
bool Flurstueck_GIS_Sichtbar(int GIS_Art);
// The steps of the button for the configured kind, in their order: kind 6,
// 13 or 14, then the additional link. False when no step was registered
// (the caller says that the function is not available).
bool Flurstueck_GIS_Abrufen(int GIS_Art, const QString &Vertrag, const QString &Flurstueck);

} // namespace qz::contract
