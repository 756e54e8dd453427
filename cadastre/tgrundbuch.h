#pragma once

#include "cadastre/talkisliste.h"
#include "cadastre/tflurstueck.h"

#include <QString>
#include <QUuid>

#include <memory>

// One land-register entry (sheet) of a cadastre exchange with its parcels.
class TGrundbuch
{
public:
    TGrundbuch();

    void Add_Flurstueck(std::unique_ptr<TFlurstueck> Flurstueck);
    // Frees the parcel at the index (none outside the list).
    void Entferne_Flurstueck(int Index);
    QString Get_Kurztext() const;

    QUuid ID;
    QString Grundbuchbezirk;
    QString Grundbuchbezirkschluessel;
    QString Band;
    QString Blatt;
    QString LaufendeNummer;
    TFlurstueckList Flurstuecke;
};
