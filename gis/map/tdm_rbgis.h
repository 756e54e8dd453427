#pragma once

// The RBGIS web link (settings group RBGIS): shows contracts in the browser
// at GIS_URL "?ID=" with their IDs (and "&SCALE=" with the scale), and reads
// the contract IDs a user selected from the exchange file
// (response/show/quendra_id). Created by the purchase-price map for one
// operation.

#include <QString>
#include <QStringList>

#include <functional>

class TRBGISEinstellungen;

class TDM_RBGIS
{
public:
    explicit TDM_RBGIS(const TRBGISEinstellungen &einstellungen);

    // The web browser of the display settings.
    std::function<QString()> Browserpfad;

    void Zeige_Vertraege(const QString &vertragsIds);
    // The IDs of the exchange file (whole numbers only); messages to the clerk.
    QStringList Lese_Selektion();
    QString Erzeuge_URL(const QString &vertragsIds) const;
    QStringList Lese_Austauschdatei();

private:
    const TRBGISEinstellungen &m_einstellungen;
};
