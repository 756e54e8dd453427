#pragma once

// The UVGIS web link (settings group UVGIS): shows the parcels of contracts
// in the browser by an address of 18-character parcel keys (land code 2,
// district key 4, Flur 3, numerator 5, denominator 4, zeros in front), and
// reads the parcel keys a user selected from the exchange file
// (response/show/flstk_kennz), turning them into contracts. The lookups bind
// the key parts and compare them without leading zeros on both sides.

#include <QString>
#include <QStringList>

#include <functional>

class TUVGISEinstellungen;
class TGISBasis;

namespace qz {
class Datenbankdienst;
}

class TDM_UVGIS
{
public:
    TDM_UVGIS(const TUVGISEinstellungen &einstellungen, qz::Datenbankdienst *datenbank);

    std::function<QString()> Browserpfad;

    void Zeige_Vertraege(const QString &vertragsIds);
    QStringList Lese_Selektion();
    QString Erzeuge_URL(const QString &vertragsIds);
    QString Erzeuge_Schluesselliste(const QString &vertragsIds);
    QString Erzeuge_Kennzeichen(const QString &gemarkung, const QString &flur, const QString &zaehler,
                                const QString &nenner) const;
    QStringList Lese_Austauschdatei();
    void Suche_Vertraege_zu_Kennzeichen(const QString &kennzeichen, QStringList &ziel);

private:
    const TUVGISEinstellungen &m_einstellungen;
    qz::Datenbankdienst *m_datenbank;
};
