#pragma once

// The mapping of a reference value record onto the columns of a dataset row.

#include "landvalues/tirwfelder.h"

struct TIrwDbZuordnung {
    TArtIrwFeld IrwFeldArt = IrwDummyeintrag;
    QString Feldname;
};

class TIrwDbZuordnungsliste : public qz::richtwert::DbZuordnungsListe<TArtIrwFeld, TIrwFelder, TIrwDbZuordnung,
                                                                      &TIrwDbZuordnung::IrwFeldArt, IrwStichtag>
{ };
