#pragma once

// The rules of the free-selection window that need no widget: the object
// type of an object kind, the caption, which object-type tabs a type shows,
// the coding of the chosen party kinds and the ranges of a radius search.

#include <QString>

#include <array>
#include <optional>

namespace qz::search {

// The window caption: "freie Selektion" followed by the suffix of the
// sub-market (for a kind that covers its whole sub-market, type 0) or of
// the object type.
QString FS_Titel(int Teilmarkt, int ART);

// The object-type tabs of the window, in tab order.
enum class FS_Karte { Boden, BodenII, Erbbaurecht, Objekt, Gebaeude, Vergleichswert, Ergebnis };
inline constexpr std::array<FS_Karte, 7> kFS_Karten = {FS_Karte::Boden,   FS_Karte::BodenII,  FS_Karte::Erbbaurecht,
                                                       FS_Karte::Objekt,  FS_Karte::Gebaeude, FS_Karte::Vergleichswert,
                                                       FS_Karte::Ergebnis};
// Whether the tab shows for ART (the result tab also when the permanent
// public-use test holds, which the window adds).
bool FS_Karte_Sichtbar(FS_Karte Karte, int ART);

// The party kinds ticked in the party dialog, coded as the search reads
// them: all three "\ ", two of them "\" and the digit of the third, one of
// them its digit ("0" buyer, "1" seller, "2" other), none empty.
struct FS_Parteien {
    bool Kaeufer = false;
    bool Verkaeufer = false;
    bool Sonstige = false;
    bool operator==(const FS_Parteien &) const = default;
};
QString FS_Kaeuferart_Kodieren(const FS_Parteien &Parteien);
// The boxes for a stored code (trimmed "\": all three; unknown: none).
FS_Parteien FS_Kaeuferart_Lesen(const QString &Kode);

// The range "lower:upper" of one axis of a radius search: the centre less
// and plus the radius, in whole numbers (lower rounded down, upper up). An
// empty centre gives an empty range; nullopt when the centre or the radius
// is no number.
std::optional<QString> FS_Radiusbereich(const QString &Mitte, const QString &Radius);

// The permanent public-use test: sub-market key 1 or 2, the text holds
// "bleibende" and no object kind is shown.
bool FS_Bleibende_Gemeinbedarfsflaeche(int Teilmarkt, const QString &Text, const QString &Objektart_Text);

} // namespace qz::search
