#pragma once

// The KVWMAP web-GIS link (settings group KVWMAP_GIS): shows contracts by a
// web address made of the configured start and the parcel keys of their
// parcels, opened in the web browser, and takes a selection of parcel keys
// back from the command line "FlurstKennz=".
//
// Parcel key: land code (2, when set), district key (4), "-" Flur (3), "-"
// numerator (5), "/" denominator (3), "." sequence (2, when set); every part
// filled with zeros on the left and never cut: 051234-012-00045/001.00.

#include "gis/tgisbasis.h"

class TKMGIS : public TGISBasis
{
public:
    TKMGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank);

    void Zeige_Vertraege(const QString &vertragsIds) override;
    QStringList Lese_Selektion(const QStringList &befehle) override;

    QString Erzeuge_URL(const QString &vertragsIds);
    QString Erzeuge_Schluesselliste(const QString &vertragsIds);
    QString Erzeuge_Kennzeichen(const QString &gemarkung, const QString &flur, const QString &zaehler,
                                const QString &nenner) const;
    QStringList Werte_Flurstueckskennzeichen_aus(const QStringList &befehle);

protected:
    // The land code of the keys: the group's "LAND".
    virtual QString Landeskennung() const;
    QString GIS_URL() const;
};
