#pragma once

// Kinds of the fields of a standard land value record and the data types of
// the record's fields. Both are stored and compared by their ordinals.

enum TBrwFeldTyp {
    ftString = 0,
    ftInteger = 1,
    ftBoolean = 2,
    ftFloat = 3,
    ftDate = 4,
    ftTime = 5,
    ftDateTime = 6,
};

// The reference value record uses the same seven data types.
using TIrwFeldTyp = TBrwFeldTyp;

enum TArtBrwFeld {
    brwDummyeintrag = 0, // kind not set yet; never mapped
    brwWert = 1,
    brwStichtag = 2,
    brwEntwicklungsStufe = 3,
    brwGemarkungsSchluessel = 4,
    brwZone = 5,
    brwBaZustand = 6,
    brwArtDerNutzung = 7,
    brwBauweise = 8,
    brwMass1Text = 9,
    brwMass1Fakt = 10,
    brwMass2Text = 11,
    brwMass2Fakt = 12,
    brwVollgeschosse = 13,
    brwWertzahl = 14,
    brwFlaeche = 15,
    brwTiefe = 16,
    brwBreite = 17,
    brwHAENGIGKEIT = 18,
    brwGUETEKLASSE = 19,
    brwAufwuchs = 20,
    brwErschliessungsverhaeltnisse = 21,
    brwVERFAHRENSGRUND = 22,
    brwSONSTIGE = 23,
    brwBEITRAEGE = 24,
    brwDamitIstBaZustand = 25,
    brwGK_R = 26,
    brwGK_H = 27,
    brwLAGEQUALITAET = 28,
    brwBODENPREISINDEX_GEBIET = 29,
    brwGEBIETSGLIEDERUNG = 30,
    brwBW_GS = 31,
    brwArtDerNutzungErg = 32,
};
