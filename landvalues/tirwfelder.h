/*
 * Binds the shared field and list templates to the kinds of TArtIrwFeld, so that a list can create
 * and find fields by kind and a field can reach its list.
 */
#pragma once

// The real-estate reference value record: the twin of the standard land
// value record under the kinds of TArtIrwFeld.

#include "landvalues/richtwertfeld.h"
#include "landvalues/tartirwfeld.h"

class TIrwFelder;

class TIrwFeld : public qz::richtwert::FeldBasis<TArtIrwFeld>
{
public:
    using FeldBasis::FeldBasis;
    TArtIrwFeld IrwFeldArt() const { return feldArt(); }
    void SetIrwFeldArt(TArtIrwFeld art) { setFeldArt(art); }
    TIrwFelder *Felder() const;
};

using TStringIrwFeld = qz::richtwert::StringFeld<TIrwFeld>;
using TNumericIrwFeld = qz::richtwert::NumericFeld<TIrwFeld>;
using TIntegerIrwFeld = qz::richtwert::IntegerFeld<TIrwFeld>;
using TFloatIrwFeld = qz::richtwert::FloatFeld<TIrwFeld>;
using TDateTimeIrwFeld = qz::richtwert::DateTimeFeld<TIrwFeld>;
using TDateIrwFeld = qz::richtwert::DateFeld<TIrwFeld>;

class TIrwFelder : public qz::richtwert::FelderListe<TArtIrwFeld, TIrwFeld>
{
public:
    TIrwFeld *FindIrwFeld(TArtIrwFeld art) const { return finde(art); }
    TIrwFeld &IrwFeldByArt(TArtIrwFeld art) const { return nachArt(art); }
    void CheckIrwFeldArt(TArtIrwFeld art) const { pruefeArt(art); }

    template <typename F>
    F *Neues_Feld(TArtIrwFeld art)
    {
        // The list takes ownership; the returned pointer is only borrowed and must not be deleted
        // by the caller.
        F *f = Add(std::make_unique<F>());
        f->SetIrwFeldArt(art);
        return f;
    }
};

inline TIrwFelder *TIrwFeld::Felder() const
{
    // Defined below TIrwFelder because the cast needs the complete class. It is unchecked, so a
    // field must sit in no other kind of list.
    return static_cast<TIrwFelder *>(Felder_Basis());
}
