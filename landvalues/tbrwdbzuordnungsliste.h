#pragma once

// The mapping of a standard land value record onto the columns of a
// dataset row: one entry per field kind with the column name.

#include "landvalues/tbrwfelder.h"

struct TBrwDbZuordnung {
    TArtBrwFeld BrwFeldArt = brwDummyeintrag;
    QString Feldname;
};

// Lese_Datensatz reads the bound dataset's current row into a record,
// Schreibe_Datensatz writes a record into it and posts it. The list owns
// its entries; the dataset stays its owner's.
class TBrwDbZuordnungsliste : public qz::richtwert::DbZuordnungsListe<TArtBrwFeld, TBrwFelder, TBrwDbZuordnung,
                                                                      &TBrwDbZuordnung::BrwFeldArt, brwStichtag>
{ };
