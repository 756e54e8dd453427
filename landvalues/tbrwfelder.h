#pragma once

// The standard land value record: TBrwFelder holds one typed field per kind
// of TArtBrwFeld; the field classes follow the value semantics of dataset
// fields but hold their own value.

#include "landvalues/richtwertfeld.h"

class TBrwFelder;

class TBrwFeld : public qz::richtwert::FeldBasis<TArtBrwFeld>
{
public:
    using FeldBasis::FeldBasis;
    TArtBrwFeld BrwFeldArt() const { return feldArt(); }
    // Refused with "Doppelter Feldname ''" when the record holds the kind
    // already (this field included); the kind is then left unchanged.
    void SetBrwFeldArt(TArtBrwFeld art) { setFeldArt(art); }
    // The record that holds the field; null before it is added.
    TBrwFelder *Felder() const;
};

using TStringBrwFeld = qz::richtwert::StringFeld<TBrwFeld>;
using TNumericBrwFeld = qz::richtwert::NumericFeld<TBrwFeld>;
using TIntegerBrwFeld = qz::richtwert::IntegerFeld<TBrwFeld>;
using TFloatBrwFeld = qz::richtwert::FloatFeld<TBrwFeld>;
using TDateTimeBrwFeld = qz::richtwert::DateTimeFeld<TBrwFeld>;
using TDateBrwFeld = qz::richtwert::DateFeld<TBrwFeld>;

class TBrwFelder : public qz::richtwert::FelderListe<TArtBrwFeld, TBrwFeld>
{
public:
    // The first field of the kind, null when there is none.
    TBrwFeld *FindBrwFeld(TArtBrwFeld art) const { return finde(art); }
    // The field of the kind; raises "Das Feld '' wurde nicht gefunden".
    TBrwFeld &BrwFeldByArt(TArtBrwFeld art) const { return nachArt(art); }
    // Raises "Doppelter Feldname ''" when a field of the kind exists.
    void CheckBrwFeldArt(TArtBrwFeld art) const { pruefeArt(art); }

    // Adds a new field of the class with the kind (a convenience of the
    // builders: add, then set the kind).
    template <typename F>
    F *Neues_Feld(TArtBrwFeld art)
    {
        F *f = Add(std::make_unique<F>());
        f->SetBrwFeldArt(art);
        return f;
    }
};

inline TBrwFelder *TBrwFeld::Felder() const
{
    return static_cast<TBrwFelder *>(Felder_Basis());
}
