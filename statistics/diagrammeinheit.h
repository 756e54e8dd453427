#pragma once

#include <QString>

#include <array>

// The shared pieces of the charts: the point style of a stored symbol code
// and the table of 20 named colours.
namespace qz::statistics {

// Point styles in the order of the stored codes 1 to 9.
enum class Punktstil { Rechteck = 0, Kreis, Dreieck, Dreieck_Unten, Kreuz, Diagonalkreuz, Stern, Raute, Punkt };

// Codes 1 to 9 give the styles 0 to 8, every other code a diamond.
Punktstil Punktstil_Aus_Symbol(qint16 symbol);

struct Farbeintrag {
    qint32 Farbe; // 0x00BBGGRR
    const char *Name;
};
// clBlack, clMaroon, ... clMedGray in their classic order.
extern const std::array<Farbeintrag, 20> Farbtabelle;

// A stored colour value ($00BBGGRR) as 0xRRGGBB.
quint32 Rgb_Aus_Farbwert(quint32 Farbwert);

} // namespace qz::statistics
