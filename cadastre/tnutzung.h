#pragma once

#include <QString>

// One land-use section of a parcel.
class TNutzung
{
public:
    QString Nutzungsart;
    QString Bodenschaetzung;
    double Flaeche = 0; // m²; 0 when not delivered
    qint32 Ackerzahl = 0;
    qint32 Gruenlandzahl = 0;
};
