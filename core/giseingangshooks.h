#pragma once

// The hooks of the GIS entry (gis/gis_eingang.h): what it asks of the main
// window and of the windows of other subsystems.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCSOGISEinstellungen;
class TGISBasis;
class TGISEinstellungen;

namespace qz::gis {
class CSO_Verbindung;
}

namespace qz {

// What the entry asks of the main window and of the windows of other
// subsystems. Readers that are not there are skipped with a log line. (In
// core, so that the main window fills it without the GIS links' headers.)
struct GisEingangHooks {
    // The found contracts and their search kind (220, 221: parcels from
    // the GIS; 222: contract IDs; 224: contract IDs, then the free
    // selection) for the search result window, created when needed.
    std::function<void(const QList<int> &vertragsIds, int suchart)> suchergebnisZeigen;
    // The windows of the close-or-ignore check.
    std::function<bool()> erfassungSichtbar; // contract entry window
    std::function<void()> erfassungSchliessen; // its close button
    std::function<bool()> kaufpreisauskuenfteSichtbar; // register of price information
    std::function<void()> kaufpreisauskuenfteSchliessen; // its close button
    std::function<bool()> suchergebnisSichtbar; // search result (kept and reused)
    // Brings the program to the front.
    std::function<void()> anwendungNachVorne;
    // Starts the main window's one-second timer (TimerProSek).
    std::function<void()> timerProSekStarten;
    // The readers of the purchase-price map: each reads the answer file
    // of its GIS and shows the contracts itself.
    std::function<void()> Lese_BTGIS_Selektion;
    std::function<void()> Lese_WebGIS_IDs;
    std::function<void()> Lese_GIS_Selektion;
    std::function<void()> Lese_GMViewer_Selektion;
    std::function<void()> Lese_Cismet_Selektion;
    std::function<void()> Lese_GIS_Austausch_Selektion;
    // The selections of the UVGIS, SC GIS and RBGIS links as contract
    // IDs (empty: none found); shown here with search kind 222.
    std::function<QStringList(const QStringList &befehle)> Lese_UVGIS_Selektion;
    std::function<QStringList(const QStringList &befehle)> Lese_SCGIS_Selektion;
    std::function<QStringList(const QStringList &befehle)> Lese_RBGIS_Selektion;
    // The link object of a GIS link in use (KML, KVWMAP, Poly-GIS, AED,
    // MapSolution, told apart by the group of the settings it gets and
    // keeps); null when the link is not available.
    std::function<std::unique_ptr<TGISBasis>(std::unique_ptr<TGISEinstellungen> einstellungen)> linkErzeugen;
    // The CSO link (its window with the TCP server), owning its settings.
    std::function<std::unique_ptr<gis::CSO_Verbindung>(std::unique_ptr<TCSOGISEinstellungen> einstellungen)>
        csoErzeugen;
};

} // namespace qz
