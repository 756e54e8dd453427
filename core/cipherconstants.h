#pragma once

#include <QtGlobal>

#include <array>

// Parameters of the reversible password cipher (Text_Verschluesseln,
// Text_Entschluesseln) and of the settings scrambler (Text_Verwuerfeln).
// All three programs read and write the same stored values, so they share
// this one header; changing a value makes every stored secret unreadable.
namespace qz::cipher {

// The cipher alphabet as a set of WIN1252 bytes: every printable character
// of the code page (blank included). Control characters and the five bytes
// that the code page leaves undefined are not members; those are
// enciphered by exclusive-or with the key character instead of shifting.
constexpr bool isAlphabetByte(int b)
{
    if (b >= 0x20 && b <= 0x7E)
        return true;
    if (b >= 0xA0 && b <= 0xFF)
        return true;
    if (b >= 0x80 && b <= 0x9F)
        return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
    return false;
}

constexpr std::array<bool, 256> makeAlphabet()
{
    std::array<bool, 256> a {};
    for (int b = 0; b < 256; ++b)
        a[static_cast<std::size_t>(b)] = isAlphabetByte(b);
    return a;
}

inline constexpr std::array<bool, 256> kAlphabet = makeAlphabet();

// Added to the key character's byte value: odd positions move forward by
// (key + kOddOffset), even positions backward by (key + kEvenOffset).
inline constexpr int kOddOffset = 23;
inline constexpr int kEvenOffset = 41;
// Every step count is reduced modulo this cycle length.
inline constexpr int kCycleLength = 191;

// The 32-bit linear congruential generator of the settings scrambler:
// state = state * kMultiplier + kIncrement (mod 2^32); a draw in 0 .. n-1
// takes the high 32 bits of state * n.
inline constexpr quint32 kMultiplier = 22695477u;
inline constexpr quint32 kIncrement = 1u;

// The scrambler stores a blank as this byte (DEL), which never occurs in
// setting values, so blanks come back unchanged.
inline constexpr int kScrambledBlank = 0x7F;

// The fixed seed under which the access settings of outside services (the
// market-data shop's and the statistics connector's passwords) are stored
// scrambled.
inline constexpr qint32 kZugangsparameterSeed = 170327;

} // namespace qz::cipher
