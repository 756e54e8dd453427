#pragma once

#include <QString>

#include <memory>

// One class (bin) of a classified column of the value matrix. Kind 0 is the
// first class (bounded above only), 1 the last (bounded below only), 2 an
// inner class; every class keeps both bounds, the kinds ignore the one they
// lack. A value on an edge belongs to the class whose upper bound it is.
class TStatistikmodulKlasseBasis
{
public:
    enum Klassenart : quint8 { Erste = 0, Letzte = 1, Innere = 2 };

    explicit TStatistikmodulKlasseBasis(quint8 art)
        : Art(art)
    { }
    virtual ~TStatistikmodulKlasseBasis() = default;

    // The bounds as display texts; empty for the bound the kind lacks.
    virtual QString Untergrenze_Text() const = 0;
    virtual QString Obergrenze_Text() const = 0;
    // 0 whole numbers, 1 decimal numbers, 2 dates.
    virtual int Werttyp() const = 0;
    virtual std::unique_ptr<TStatistikmodulKlasseBasis> Kopie() const = 0;
    virtual double Klassenmitte() const = 0;
    // The bounds as numbers (a date as its day number).
    virtual double Untergrenze_Wert() const = 0;
    virtual double Obergrenze_Wert() const = 0;
    // "Wert <= b", "a < Wert" or "a < Wert <= b", at most 255 characters.
    QString Bezeichnung() const;
    // Whether the class takes the number (a date as its day number), by the
    // comparisons of its type.
    bool Nimmt(long double wert) const;

    quint8 Art;

protected:
    virtual bool Ueber_Untergrenze(long double wert) const = 0;
    virtual bool Bis_Obergrenze(long double wert) const = 0;
};
