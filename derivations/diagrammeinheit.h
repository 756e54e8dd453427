#pragma once

// The point styles of the symbol codes stored with diagram groups and the
// table of the 20 named colours of the charts. Colour values are stored in
// the Windows form $00BBGGRR.

#include <QString>
#include <QtGlobal>

#include <array>

namespace qz::derivations {

// The point styles in the order of the chart library.
enum class Punktstil { Rechteck, Kreis, Dreieck, Dreieck_Unten, Kreuz, Diagonalkreuz, Stern, Raute, Kleiner_Punkt };

// Codes 1 to 9 give the styles 0 to 8, every other code the diamond (7).
int Punktstil_Aus_Symbol(quint16 Symbol);

struct Farbeintrag {
    quint32 Farbe; // $00BBGGRR
    const char *Name;
};
const std::array<Farbeintrag, 20> &Farbtabelle();

// A stored colour value as 0xRRGGBB.
quint32 Rgb_Aus_Farbwert(quint32 Farbwert);

} // namespace qz::derivations
