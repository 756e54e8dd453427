#pragma once

// The AED GIS link (settings group AED_GIS): writes the parcels of the
// contracts with their keys and coordinates into the XML file ExportFile
// (ISO-8859-1) and starts ExportEXE with "datei=<file>" and "cmd=readXML";
// the GIS leaves a selection of parcel keys in ImportFile.
//
// Parcel key, 19 characters: land code (2), district key (4), Flur (3),
// numerator (5), denominator (3), sequence (2), each filled with zeros on
// the left; an empty land code or sequence is "00".

#include "gis/tgisbasis.h"

class TAEDGIS : public TGISBasis
{
public:
    TAEDGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank);

    void Zeige_Vertraege(const QString &vertragsIds) override;
    QStringList Lese_Selektion(const QStringList &befehle) override;

    // false (and nothing written) when the contracts have no parcels
    bool Schreibe_Exportdatei(const QString &vertragsIds);
    static QString Erzeuge_Kennzeichen(const QString &land, const QString &gemarkung, const QString &flur,
                                       const QString &zaehler, const QString &nenner, const QString &folge);
    QStringList Lese_Importdatei();
};
