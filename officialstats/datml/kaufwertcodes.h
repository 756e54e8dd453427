#pragma once

// The code tables and value rules of the purchase-values records that need
// no database: legal form (R), family relation (F), kind of building area
// (B), kind of plot (G), legal state (Z), the coordinate text, the
// Gemarkung, the parcel number and the whole numbers.

#include <QString>

#include <optional>

struct Kaufwertvertrag;

namespace qz::officialstats::kaufwerte {

// Table R: a party type code (trimmed) to "1", "2" or "3"; none for any
// other code, "14" and empty.
std::optional<QString> Rechtsform(const QString &typ);
// Table F: either type empty "3", either "7" "1", else "2".
QString Familiaere_Beziehung(const QString &kaeufer, const QString &verkaeufer);
// Table B of BAUW_ART_NUTZUNG.
std::optional<QString> Art_Bauflaeche(int artNutzung);
// Table G of VIEW_OBJEKTART, BAUW_TYP and WBAUL_ENTWICKLUNGSSTUFE.
std::optional<QString> Art_Grundstueck(int viewObjektart, int bauwTyp, int stufe);
// Table Z of VIEW_OBJEKTART, WBAUL_ENTWICKLUNGSSTUFE and ERSCHL_BEITRAG.
std::optional<QString> Rechtlicher_Zustand(int viewObjektart, int stufe, int erschlBeitrag);
// Easting then northing, each with exactly three decimals and without a
// separator; prefix "32" for recipient "16". Empty when one is missing.
QString Geokoordinate(const Kaufwertvertrag &v);
// The Gemarkung key; recipient "13" drops the first two of six characters.
QString Gemarkung(const Kaufwertvertrag &v);
// Numerator "/" denominator, or the numerator alone.
QString Flurstueck(const Kaufwertvertrag &v);
// Rounded half to even and written as decimal digits.
QString Ganzzahl(double wert);
// dd.MM.yyyy
QString Datum(const Kaufwertvertrag &v);

} // namespace qz::officialstats::kaufwerte
