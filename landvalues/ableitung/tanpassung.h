#pragma once

// The adjustment settings of one characteristic of the derivation, one row
// of BRWABLEITUNGANPASSUNGEN.

#include "landvalues/ableitung/brwmerkmal.h"

#include <QString>

namespace qz::brw {

class TAnpassung
{
public:
    explicit TAnpassung(TBRWMerkmal Merkmal)
        : Merkmal(Merkmal)
    { }
    // no factor any more (the percentage stays)
    void Leeren()
    {
        Faktor = 0;
        Faktor_leer = true;
    }
    void Setze_Faktor(double x)
    {
        Faktor = x;
        Faktor_leer = false;
    }
    void Setze_Prozent(double x)
    {
        Prozent = x;
        Prozent_leer = false;
    }

    TBRWMerkmal Merkmal;
    TBRWBerechnungsart Art_Berechnung = TBRWBerechnungsart::Oertlich;
    QString Quelle;
    QString Gruppe;
    double Faktor = 0;
    bool Faktor_leer = true;
    double Prozent = 0;
    bool Prozent_leer = false;
};

} // namespace qz::brw
