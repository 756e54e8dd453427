/*
 * Maps stored chart settings to drawable values: symbol codes to point styles and colour values to
 * RGB, beside a fixed table of named colours.
 */
#include "statistics/diagrammeinheit.h"

namespace qz::statistics {

Punktstil Punktstil_Aus_Symbol(qint16 symbol)
{
    // Codes start at 1 and styles at 0: code 4 becomes style 3, Dreieck_Unten.
    return symbol >= 1 && symbol <= 9 ? Punktstil(symbol - 1) : Punktstil::Raute;
}

const std::array<Farbeintrag, 20> Farbtabelle {{
    {0, "clBlack"},        {128, "clMaroon"},          {32768, "clGreen"},
    {32896, "clOlive"},    {8388608, "clNavy"},        {8388736, "clPurple"},
    {8421376, "clTeal"},   {8421504, "clGray"},        {12632256, "clSilver"},
    {255, "clRed"},        {65280, "clLime"},          {65535, "clYellow"},
    {16711680, "clBlue"},  {16711935, "clFuchsia"},    {16776960, "clAqua"},
    {16777215, "clWhite"}, {12639424, "clMoneyGreen"}, {15780518, "clSkyBlue"},
    {15793151, "clCream"}, {10789024, "clMedGray"},
}};

quint32 Rgb_Aus_Farbwert(quint32 Farbwert)
{
    // Swaps the outer bytes, keeps green and drops the top byte: clSkyBlue, 0xF0CAA6, becomes
    // 0xA6CAF0.
    return ((Farbwert & 0xFF) << 16) | (Farbwert & 0xFF00) | ((Farbwert >> 16) & 0xFF);
}

} // namespace qz::statistics
